// The island town's room 7+: the companion's question. The companion comes out of the protagonist,
// runs a little way and stops; the player answers a three-way question (who told Veldrane), which
// the story flags keep under "who_told_veldrane" and one of three lines answers; then the companion
// runs back to the protagonist and her actor is removed.

#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "game/kit/state_steps.h"

namespace {

enum class QuestionStep : int {
  start = 0,
  arrived_by = 50,  // the skip prompt
  asks = 70,  // text 640, which leads to question 644
  runs_back = 80,
  runs_back_end = 85,
};

constexpr double kCompanion = 1;
constexpr double kQuestion = 644;
// A companion that never gets back to the protagonist does not hold it for good: the scene ends
// this long after she was sent back.
constexpr double kReturnTimeout = 600;

struct Reply {
  double text_id, dy;
};
constexpr Reply kReplies[] = {{646, -40}, {647, -70}, {648, -130}};

void answer(GameFrame& f) {
  const double result = global_number(f, global_value::dialogue_choice_result);
  if (global_number(f, global_value::last_textbox_id) != kQuestion || result < 0) return;
  double& answered = vesh::state(f).answered;
  if (global_number(f, global_value::last_textbox_id) != answered) answered = 0;
  if (answered == kQuestion) return;
  if (result != 0 && result != 1 && result != 2) return;
  answered = kQuestion;
  const Reply& r = kReplies[static_cast<size_t>(trunc_i32(result))];
  if (FrameObject* first = vesh::first_demo(f)) vesh::bubble(f, *first, r.text_id, 140, r.dy);
  // Replaced only where it exists: the companion's guess put it there when she stopped.
  if (Hashtable* story = f.story_flags()) story->set_double("who_told_veldrane", result);
}

void stopped_actors_go(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::stopped) != 0) value(d, alt::Demo::destroy) = 1;
  });
}

}  // namespace

namespace vesh {

void room7_scene(GameFrame& f) {
  FrameObject& box = scenes::movement_box(f);
  if (starting(f, true)) {
    scenes::start_clock(f);
    value(box, alt::Mother::direction) = 1;
    state(f).answered = 0;
    Sprite* companion = nullptr;
    FrameObject& d = scenes::make_actor(f, type_id::N_Yeska, box.exact_x, box.exact_y, kCompanion, &companion);
    text(d, alt::Demo::animation) = "Run";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::speedx) = 400;
    value(d, alt::Demo::movex) = box.exact_x + 80;
    companion->move_behind(scenes::protagonist_sprite(f));
  }
  if (any_actor_stopped(f) && scenes::in_window(f, 1, as_number(QuestionStep::arrived_by))) {
    scenes::jump_clock(f, as_number(QuestionStep::arrived_by));
    // The companion's guess (0, 1 or 2), until the player answers; a skip keeps it.
    vesh::insert_story(f, "who_told_veldrane", random_int(3));
    f.params.count = 0;
    show_skip_prompt(f);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, alt::Demo::stopped) == 0) return;
      pose_with(d, "Cross Arms", 0, 4, 4);
      value(d, alt::Demo::direction) = -1;
    });
  }
  if (scenes::one_shot(f, as_number(QuestionStep::asks))) {
    if (FrameObject* first = first_demo(f)) bubble(f, *first, 640, 140, -70);
  }
  answer(f);
  if (scenes::one_shot(f, as_number(QuestionStep::runs_back))) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) { scenes::walk(d, box.exact_x, 400, "Run"); });
  }
  if (any_actor_stopped(f) && scenes::clock(f) >= as_number(QuestionStep::runs_back_end)) {
    finish(f);
    stopped_actors_go(f);
    return;
  }
  if (scenes::clock(f) >= as_number(QuestionStep::runs_back_end) + kReturnTimeout) {
    log_write_string("Story scene: the companion of room 7+ never got back, ending without her\n");
    finish(f);
    scenes::destroy_actors(f);
    return;
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  finish(f);
  scenes::destroy_actors(f);
}

}  // namespace vesh
