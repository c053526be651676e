// The island town's room 14+: the companion comes out of the protagonist, runs ahead to x 1920 and,
// once actor 1 has turned and spoken, runs back to the protagonist, where her actor is removed. A
// skip moves the clock to the end.

#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "game/kit/state_steps.h"

namespace {

enum class RunAheadStep : int {
  start = 0,
  arrived_by = 50,  // actor 1 turns
  line = 80,  // actor 1, text 695
  runs_back = 100,
  ran_back = 105,
  done = 160,
};

constexpr double kSpeaker = vesh::kRoomSpeaker, kCompanion = 3;
constexpr double kAheadX = 1920;

void companion(GameFrame& f) {
  const bool stopped = vesh::actor_stopped(f, kCompanion);
  if (stopped && scenes::in_window(f, 1, as_number(RunAheadStep::arrived_by))) {
    scenes::jump_clock(f, as_number(RunAheadStep::arrived_by));
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { vesh::pose_with(d, "Default", 0, 0); });
  }
  if (scenes::one_shot(f, as_number(RunAheadStep::runs_back))) {
    const double to = scenes::movement_box(f).exact_x;
    scenes::for_each_driver(f, kCompanion, [&](FrameObject& d) {
      scenes::walk(d, to, 400, "Run");
      value(d, alt::Demo::direction) = -1;
    });
  }
  if (stopped && scenes::in_window(f, as_number(RunAheadStep::ran_back), as_number(RunAheadStep::done))) {
    scenes::jump_clock(f, as_number(RunAheadStep::done));
  }
}

}  // namespace

namespace vesh {

void room14_scene(GameFrame& f) {
  FrameObject& box = scenes::movement_box(f);
  if (starting(f, true)) {
    scenes::start_clock(f);
    f.params.count = 0;
    show_skip_prompt(f);
    value(box, alt::Mother::direction) = 1;
    Sprite* runner = nullptr;
    FrameObject& d = scenes::make_actor(f, type_id::N_Yeska, box.exact_x, box.exact_y, kCompanion, &runner);
    text(d, alt::Demo::animation) = "Run";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::movex) = kAheadX;
    value(d, alt::Demo::speedx) = 400;
    runner->move_behind(scenes::protagonist_sprite(f));
  }
  if (global_number(f, global_value::last_text_id) == 701) {
    scenes::play_from_start(scenes::protagonist_sprite(f), "Arms Crossed");
  }
  if (scenes::first_actor(f, kCompanion) != nullptr) companion(f);
  if (scenes::clock(f) == as_number(RunAheadStep::arrived_by)) {
    scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  }
  if (scenes::one_shot(f, as_number(RunAheadStep::line))) bubble_of(f, kSpeaker, 695, -190, -252);
  if (scenes::skip_confirmed(f)) scenes::jump_clock(f, as_number(RunAheadStep::done));
  // Reached by the companion's return (or the skip); a companion that never arrives back does not
  // hold the protagonist for good: the scene ends once the clock has counted past the same mark.
  if (scenes::clock(f) >= as_number(RunAheadStep::done)) {
    finish(f);
    dismiss(f, kCompanion);
    return;
  }
  scenes::advance_clock(f, true);
}

}  // namespace vesh
