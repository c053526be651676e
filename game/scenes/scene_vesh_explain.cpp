// The island town's room 6+: the companion runs in from the left edge, explains in four lines (the
// protagonist crosses its arms at the third), crosses her own arms and runs back out, where her
// actor is removed. Actor 1 of the room watches.

#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"

namespace {

enum class ExplainStep : int {
  start = 0,
  running_from = 15,
  running = 20,
  arrived = 100,
  first_line = 150,  // text 586
  second_line = 230,  // text 589
  third_line = 550,  // text 595
  crosses_arms = 560,
  fourth_line = 620,  // text 602
  runs_off = 630,
  done = 760,
  done_before = 785,
};

constexpr double kWatcher = 1, kCompanion = 2;
// The companion comes in from and leaves to this x.
constexpr double kEdgeX = -96;

void companion_line(GameFrame& f, ExplainStep step, double text_id, double dx, double dy) {
  if (scenes::one_shot(f, as_number(step))) vesh::bubble_of(f, kCompanion, text_id, dx, dy);
}

void companion(GameFrame& f) {
  // Only the clock moves on, to 20.
  scenes::one_shot_span(f, as_number(ExplainStep::running_from), as_number(ExplainStep::running));
  if (vesh::actor_stopped(f, kCompanion) && scenes::in_window(f, as_number(ExplainStep::running), as_number(ExplainStep::arrived))) {
    scenes::jump_clock(f, as_number(ExplainStep::arrived));
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { vesh::pose_with(d, "Default", 0); });
  }
  if (scenes::one_shot(f, as_number(ExplainStep::first_line))) {
    vesh::bubble_of(f, kCompanion, 586, -50, -190);
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { vesh::pose_with(d, "Explain", 0, 4, 4); });
  }
  companion_line(f, ExplainStep::second_line, 589, 100, -210);
  companion_line(f, ExplainStep::third_line, 595, 100, -190);
  companion_line(f, ExplainStep::fourth_line, 602, 100, -270);
  if (scenes::one_shot(f, as_number(ExplainStep::runs_off))) {
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) {
      scenes::walk(d, kEdgeX, 450, "Run");
      value(d, alt::Demo::direction) = -1;
    });
  }
}

void watcher_default(GameFrame& f, double nextanim) {
  scenes::for_each_driver(f, kWatcher, [&](FrameObject& d) { vesh::pose_with(d, "Default", nextanim, 0); });
}

}  // namespace

namespace vesh {

void room6_scene(GameFrame& f) {
  if (starting(f, true)) {
    scenes::start_clock(f);
    f.params.count = 0;
    show_skip_prompt(f);
    FrameObject& runner = scenes::make_actor(f, type_id::N_Yeska, kEdgeX, 512, kCompanion);
    scenes::walk(runner, 480, 450, "Run");
    value(runner, alt::Demo::animstart) = 0;
    scenes::for_each_driver(f, kWatcher, [](FrameObject& d) {
      pose_with(d, "Look Out", 0, 4, 4);
      value(d, alt::Demo::forceframe) = 4;
    });
  }
  if (scenes::first_actor(f, kCompanion) != nullptr) companion(f);
  if (scenes::one_shot(f, as_number(ExplainStep::crosses_arms))) {
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { pose_with(d, "Cross Arms", 0, 4, 4); });
    watcher_default(f, 2);
  }
  if (global_number(f, global_value::last_text_id) == 595) {
    scenes::play_from_start(scenes::protagonist_sprite(f), "Arms Crossed");
  }
  if (scenes::span_reached(f, as_number(ExplainStep::done), as_number(ExplainStep::done_before))) {
    finish(f);
    watcher_default(f, 2);
    dismiss(f, kCompanion);
    return;
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  change_music_call(f, 0, 1, 2, 0);
  finish(f);
  watcher_default(f, 0);
  dismiss(f, kCompanion);
}

}  // namespace vesh
