// The island town's room 3+, step 3: two blackouts. Two lines are spoken, the screen goes black,
// the actors take new poses in the dark (the protagonist and actor 1 beside the companion, actor 4
// reading, the ally added), the picture returns, more lines follow, the screen goes black again and
// the scene asks for room 1+. A skip raises the town's progress and moves on to room 7+.

#include <cstddef>

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

enum class BlackoutStep : int {
  start = 0,  // actor 1, text 611
  second_line = 50,  // text 612
  first_blackout = 60,
  first_fade = 65,
  first_fade_end = 165,
  picture_returns = 190,
  reader_line = 250,  // actor 4, text 614
  second_blackout = 425,
  second_fade = 430,
  second_fade_end = 530,
  done = 610,
};

constexpr double kLeaner = 1, kReader = 4, kAlly = 5;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }

bool is_overlay(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::view_overlay; }

// The i-th actor of an id stands by the i-th companion, counting again from the first.
void beside_companion(GameFrame& f, double id, double dx) {
  InstanceList& companions = f.instances(type_id::N_Yeska);
  if (companions.size() == 0) return;
  int i = 0;
  scenes::for_each_driver(f, id, [&](FrameObject& d) { d.set_x(companions.instance(i++ % companions.size())->exact_x + dx); });
}

void rest_pose(GameFrame& f) {
  scenes::for_each_driver(f, kLeaner, [](FrameObject& d) { vesh::pose_with(d, "Leaning", 0, 0); });
  beside_companion(f, kLeaner, 104);
  scenes::for_each_driver(f, kReader, [](FrameObject& d) {
    vesh::pose_with(d, "Sitting Book 2", 0, 4, 4);
    value(d, alt::Demo::forceframe) = 4;
  });
  beside_companion(f, kReader, -8);
  FrameObject& ally = scenes::make_actor(f, type_id::N_Pimbrel, 2032, 576, kAlly);
  vesh::pose_with(ally, "Shirt Idle", 0);
  value(ally, alt::Demo::direction) = -1;
}

void fade(GameFrame& f) {
  if (scenes::in_window(f, as_number(BlackoutStep::first_fade), as_number(BlackoutStep::first_fade_end))) {
    scenes::fade_in_black_overlays(f, as_number(BlackoutStep::first_fade), 1);
  }
  if (scenes::in_window(f, as_number(BlackoutStep::second_fade), as_number(BlackoutStep::second_fade_end))) {
    scenes::fade_in_black_overlays(f, as_number(BlackoutStep::second_fade), 1);
  }
  if (!scenes::one_shot(f, as_number(BlackoutStep::picture_returns))) return;
  scenes::fade_out_black_overlays(f, 120);
  if (FrameObject* companion = first_of(f, type_id::N_Yeska)) {
    const double x = companion->exact_x + 48;
    FrameObject& box = scenes::movement_box(f);
    box.set_x(x);
    value(box, alt::Mother::x) = x;
    first_of(f, type_id::Scroll)->set_x(x);
  }
  Sprite& hero = scenes::protagonist_sprite(f);
  hero.set_animation("Stills");
  hero.force_frame(5);
  rest_pose(f);
}

// Both ends: the music fades, the scene's values are cleared and the protagonist is released.
void leave_for(GameFrame& f, const char* request) {
  change_music_call(f, 0, 1, 2, 0);
  FrameObject& a = anchor(f);
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer2, alt::ViewAnchor::camera_mode}) {
    value(a, s) = 0;
  }
  scenes::jump_clock(f, 0);
  scenes::request_room(f, request);
  vesh::finish(f);
}

}  // namespace

namespace vesh {

void room3_step3(GameFrame& f) {
  if (starting(f, true)) {
    scenes::start_clock(f);
    value(scenes::movement_box(f), alt::Mother::direction) = -1;
    f.params.count = 0;
    show_skip_prompt(f);
    bubble_of(f, kLeaner, 611, -120, -180);
  }
  if (scenes::one_shot(f, as_number(BlackoutStep::second_line))) {
    if (FrameObject* first = first_demo(f)) bubble(f, *first, 612, -120, -210);
  }
  if (scenes::one_shot(f, as_number(BlackoutStep::first_blackout))) {
    change_music_call(f, 0, 1, 0.35, 0);
    value(anchor(f), alt::ViewAnchor::song_mark) = 0;
    scenes::black_overlay(f, 0);
  }
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_overlay) > 0) {
    scenes::size_black_overlays(f, 1280, 720);
    fade(f);
  }
  if (scenes::first_actor(f, kReader) != nullptr && scenes::one_shot(f, as_number(BlackoutStep::reader_line))) {
    bubble_of(f, kReader, 614, -160, -270);
  }
  if (scenes::one_shot(f, as_number(BlackoutStep::second_blackout))) scenes::black_overlay(f, 0);
  if (global_number(f, global_value::last_text_id) == 618) bubble_of(f, kAlly, 628, 72, -48);
  if (scenes::clock(f) >= as_number(BlackoutStep::done)) {
    leave_for(f, "99,vesh,1+,1,1");
    return;
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  vesh::skip_town_progress(f);
  leave_for(f, "99,vesh,7+,1,1");
}

}  // namespace vesh
