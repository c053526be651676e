// The island town's room 1+: the room's scene group (the story counter "dunmo" kept, selector 1
// the conversation, selector 2 the summon) and the summon: the room's actors sit in a summoning
// pose while sparks rise from the summoner, a burst with smoke rises beside the first actor, one
// line is spoken, the screen fades to black and the scene hands over to room 3+.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

// Marks on the scene clock, in ticks, so the gap between two values is the length of a phase:
// sparks get 350 - 250 = 100 ticks, the fade's ramp 735 - 635 = 100.
enum class SummonStep : int {
  start = 0,
  sit = 200,
  sparks_from = 250,
  burst = 350,
  rest = 400,
  line = 470,  // text 628
  fade = 630,
  fade_ramp = 635,
  fade_end = 735,
  done = 800,
};
constexpr double at(SummonStep s) { return static_cast<double>(s); }

constexpr double kSparkStep = 9;
constexpr const char* kSummonPose = "Shirt Sit Summon";

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }

bool summoning(FrameObject& p) { return sprite_of(p).animation_is(kSummonPose); }

// Makes at most one spark per call. The spark rises from the actor found in the summoning pose,
// while its sound is placed by first_actor, which may be another object.
void sparks(GameFrame& f, FrameObject& first_actor) {
  double& timer = value(anchor(f), alt::ViewAnchor::scene_timer2);
  if (timer < kSparkStep) return;
  // Subtracting instead of zeroing keeps the remainder: a timer of 9.5 leaves 0.5 towards the next
  // spark, so the rate does not depend on the length of a frame.
  timer -= kSparkStep;
  FrameObject* summoner = nullptr;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p) {
    if (summoner == nullptr && summoning(p)) summoner = &p;
  });
  if (summoner == nullptr) return;
  const Sprite& from = sprite_of(*summoner);
  const int dy = random_int(4);
  const int dx = random_int(9);
  Sprite& spark = *make_effect(f, from.action_point_x(0) - 4 + dx, from.action_point_y(0) - 2 + dy, level_layer::sprites);
  play_sound_call(f, sound_id::inventory_chime, 7, first_actor.exact_x, -8, {type_id::N_Pimbrel});
  spark.force_frame(56);
  value(spark, alt::Effects::movedir) = -90;
  value(spark, alt::Effects::movespeed) = 40;
  value(spark, alt::Effects::subopacity) = 100;
  value(spark, alt::Effects::angle) = random_int(100) + 200;
  spark.set_width(static_cast<float>(0.25 * spark.image_width()));
  spark.set_height(static_cast<float>(0.25 * spark.image_height()));
}

// The burst beside the first actor, and three puffs of smoke at -104, -72 and -40 from it.
void burst(GameFrame& f, FrameObject& first_actor) {
  play_sound_call(f, sound_id::clank, 2.2, first_actor.exact_x, -4);
  Sprite& b = *make_effect(f, first_actor.exact_x - 72, first_actor.exact_y, level_layer::sprites);
  b.force_frame(88);
  // raise_bursts finds the burst by this type. The starting y is stored beside it because exact_y
  // changes as the burst rises.
  value(b, alt::Effects::type) = scene_kind::summon_burst;
  value(b, alt::Effects::variable) = b.exact_y;
  for (double offset = -32; offset <= 32; offset += 32) {
    Sprite& puff = *make_effect(f, first_actor.exact_x - 72 + offset, first_actor.exact_y - 4, level_layer::sprites);
    puff.set_animation("Smoke 1");
    value(puff, alt::Effects::movedir) = -90;
    value(puff, alt::Effects::movespeed) = 50;
  }
}

// The burst rises until its bottom stands 2 pixels above where it started, slowing as it nears.
void raise_bursts(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != scene_kind::summon_burst) return;
    // With a start of 576 and a height of 100 the goal is 576 - 100 - 2 = 474. At a dt() of 0.02
    // an update covers 30% of what is left, so the first step is 30.6 of 102 pixels.
    const double top = value(e, alt::Effects::variable) - sprite_of(e).get_height() - 2;
    e.set_y(e.exact_y + (top - e.exact_y) * dt() * 15);
  });
}

void every_actor_poses(GameFrame& f, const char* animation, double nextanim, double animstart, double animend) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { vesh::pose_with(d, animation, nextanim, animstart, animend); });
}

void summon(GameFrame& f) {
  if (scenes::clock(f) == at(SummonStep::start)) {
    scenes::start_clock(f);
    change_music_call(f, 4, 0.5, 2, 0.5);
    value(scenes::movement_box(f), alt::Mother::direction) = 1;
    f.params.count = 0;
    show_skip_prompt(f);
    f.params.count = 0;
    lock_player(f);
  }
  // May be null. Sparks, burst and spoken line are then left out, but the fade and the hand-over
  // depend on the clock alone and still come.
  FrameObject* first = vesh::first_demo(f);
  if (scenes::one_shot(f, at(SummonStep::sit))) every_actor_poses(f, kSummonPose, 0, 4, 4);
  if (scenes::in_window(f, at(SummonStep::sparks_from), at(SummonStep::burst)) &&
      count_where(f, type_id::N_Pimbrel, SelectionStart::select_all, summoning) > 0 && first != nullptr) {
    // Counts only inside the window and while someone holds the pose, so waiting time does not
    // pile up into a rush of sparks.
    value(anchor(f), alt::ViewAnchor::scene_timer2) += frame_units();
    sparks(f, *first);
  }
  if (first != nullptr && scenes::one_shot(f, at(SummonStep::burst))) burst(f, *first);
  if (scenes::one_shot(f, at(SummonStep::rest))) every_actor_poses(f, "Shirt Sit", 2, 0, -1);
  if (first != nullptr && scenes::one_shot(f, at(SummonStep::line))) vesh::bubble(f, *first, 628, -25, -150);
  if (scenes::one_shot(f, at(SummonStep::fade))) scenes::black_overlay(f, 0);
  scenes::size_black_overlays(f, 1280, 720);
  if (scenes::in_window(f, at(SummonStep::fade_ramp), at(SummonStep::fade_end))) {
    scenes::fade_in_black_overlays(f, at(SummonStep::fade_ramp), 1);
  }
  raise_bursts(f);
  // The player stays locked through this hand-over. There is no return, so the skip test below
  // still runs in this update, and its request for room 7+ then replaces the one for 3+.
  if (scenes::clock(f) >= at(SummonStep::done)) {
    value(anchor(f), alt::ViewAnchor::scene_step) = 0;
    scenes::jump_clock(f, 0);
    change_music_call(f, 0, 1, 0.25, 0);
    scenes::request_room(f, "99,vesh,3+,1,1");
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  FrameObject& a = anchor(f);
  text(a, alt::ViewAnchor::newsong).clear();
  // scene_step is the selector that room1_scene reads, so zeroing it keeps the summon from being
  // entered again.
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer, alt::ViewAnchor::scene_timer2,
                           alt::ViewAnchor::camera_mode}) {
    value(a, s) = 0;
  }
  scenes::jump_clock(f, 0);
  change_music_call(f, 0, 1, 2, 0, {type_id::HudPiece});
  // A recorded "vesh" of 3 becomes 9; a story without that entry does not gain one.
  vesh::skip_town_progress(f);
  scenes::request_room(f, "99,vesh,7+,1,1");
  vesh::finish(f);
}

}  // namespace

namespace vesh {

void room1_scene(GameFrame& f) {
  if (Hashtable* story = f.story_flags()) story->set_double_if_absent_cached(HT_SLOT(), "dunmo", 0);
  const double selector = value(anchor(f), alt::ViewAnchor::scene_step);
  if (selector == 1) room1_talk_scene(f);
  // Read again instead of using the copy above, so a talk that sets the selector to 2 is followed
  // by the summon in the same update.
  if (value(anchor(f), alt::ViewAnchor::scene_step) == 2) summon(f);
}

}  // namespace vesh
