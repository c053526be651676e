// The island town's room 1+, selector 1: the conversation. The protagonist fades in, Dunmo fades
// in while the camera pans to them, four questions follow (each answer moves the story counter
// "dunmo" and records the choice the first time), Dunmo fades out while the camera rises, two
// companions arrive (one throws a shirt, the other runs in scared and crouches), the screen fades to
// black and the scene hands over to room 3+.

#include <algorithm>

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

// Plays a long talk scene from one clock, with room1_talk_scene as the pass that drives it. On
// each pass it runs the hero's frames, the speaker's dialogue, the two companions and the shirt in
// that order, then advances the clock. Most steps fire at a mark below, but some wait for an actor
// to stop and then jump the clock forward, and the answers follow the last text box instead of the
// clock. The reply guard lives in the shared vesh state, so it lasts between passes. The normal
// end and a skip leave through the same closing block.
enum class TalkStep : int {
  start = 0,
  hero_fades_in = 70,
  hero_shown = 220,
  dunmo_fades_in = 400,
  dunmo_shown = 700,
  hero_moves = 850,
  hero_moves_end = 865,
  hold_ends = 960,  // text 469
  sits = 1010,
  week = 1100,  // question 470
  reply = 1250,  // text 474
  looks = 1260,
  mechanic = 1380,  // question 475
  love = 1430,  // question 480
  thanks = 1480,  // text 490
  farewell = 1525,  // text 491
  dunmo_fades_out = 1535,
  dunmo_gone = 1685,
  hero_frame10 = 1695,
  companions = 1705,
  music_from = 1715,
  music_end = 1720,
  flash_fades = 1725,
  speaks = 1860,  // actor 3, text 498; the skip prompt
  turns = 1870,
  second_line = 1910,  // text 499
  throws = 1935,
  runs_in = 2000,
  scared = 2150,  // text 500
  runs_to_hero = 2155,
  walks = 2170,
  settle_from = 2175,
  settled = 2275,  // text 506
  last_line = 2350,  // text 514
  fade = 2360,
  fade_ramp = 2365,
  done = 2420,
};

// Actor ids: companions() gives 2 and 3 to the actors it makes, and the lookups, poses and speech
// bubbles find them again by these numbers.
constexpr double kSpeaker = vesh::kRoomSpeaker, kYeska = 2, kPimbrel = 3;
// The camera's x before the pan, its y before the rise.
constexpr double kCameraFromX = 656, kCameraFromY = 480;
// The shirt blinks from age 20 with a period of 3 (shown for the first 1.5) and goes at 45; it
// slows at 120 px/s per second down to 30 px/s.
constexpr double kBlinkFrom = 20, kBlinkPeriod = 3, kShirtLife = 45, kShirtSlowest = 30;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }

// Clamped before the narrowing cast, so a percentage below 0 or above 100 stops at clear or opaque
// and cannot wrap round in the byte. 50 gives half of kOpaque, cut to a whole number.
uint8_t ramp_alpha(double percent) {
  return static_cast<uint8_t>(std::clamp(trunc_i32(percent / kPercent * kOpaque), 0, kOpaque));
}

void dunmo_alpha(GameFrame& f, uint8_t alpha) {
  for_each_instance(f, type_id::N_Dunmo, [&](FrameObject& d) { d.color.a = alpha; });
}

// --- the answers ---

struct Reply {
  // The offsets are handed to bubble() together with the actor who speaks.
  double text_id, dx, dy;
  int layer;
  // The step added to "dunmo" and the value stored under the answer's key. They are independent:
  // the first answer to 484 adds 1 but stores 0.
  double change, choice;
};
struct Answer {
  double question;
  const char* key;
  Reply replies[2];  // the first answer, the second
};
// Looked up by the id of the last text box, then indexed by the choice. Box 475 with choice 1
// shows text 478, adds 1 to "dunmo" and stores 1 under "dunmo_mechanic".
constexpr Answer kAnswers[] = {
    {470, "dunmo_week", {{472, -80, -190, level_layer::text, 1, 1}, {473, -80, -210, level_layer::hud, -1, 0}}},
    {475, "dunmo_mechanic", {{477, -80, -240, level_layer::hud, -1, 0}, {478, -40, -190, level_layer::text, 1, 1}}},
    {480, "dunmo_love", {{482, -80, -240, level_layer::hud, 1, 1}, {483, -40, -210, level_layer::text, -1, 0}}},
    {484, "dunmo_gone", {{486, -80, -270, level_layer::hud, 1, 0}, {487, -40, -240, level_layer::text, -1, 1}}},
};

// An answer moves "dunmo" and records the choice the first time. The reply's text box becomes the
// last text box, which ends the question's test; until the dialogue box has made it the answer is
// not taken twice.
void answers(GameFrame& f) {
  const double box = global_number(f, global_value::last_textbox_id);
  const double result = global_number(f, global_value::dialogue_choice_result);
  // A reference into the shared state, so the assignments below are still there on the next pass.
  double& answered = vesh::state(f).answered;
  // Another box clears the guard, so a question can be answered again if it comes back later. With
  // box 470 answered, the guard is 470 and the next pass returns; once the box is 472 the guard
  // drops to 0.
  if (answered != box) answered = 0;
  if (result < 0 || answered == box) return;
  for (const Answer& a : kAnswers) {
    if (box != a.question) continue;
    // Keeps the index inside the two replies. The guard is not set on this path, so the same box
    // is looked at again on the next pass.
    if (result != 0 && result != 1) return;
    answered = box;
    const Reply& r = a.replies[static_cast<size_t>(trunc_i32(result))];
    FrameObject* who = scenes::first_actor(f, kSpeaker);
    if (who == nullptr) who = vesh::first_demo(f);
    // Only the bubble needs an actor; the counter and the key below are written even when nobody
    // is there to speak.
    if (who != nullptr) vesh::bubble(f, *who, r.text_id, r.dx, r.dy, r.layer);
    vesh::add_story(f, "dunmo", r.change);
    vesh::insert_story(f, a.key, r.choice);
  }
}

void dialogue(GameFrame& f) {
  if (scenes::one_shot(f, as_number(TalkStep::hold_ends))) vesh::bubble_of(f, kSpeaker, 469, -80, -210);
  if (scenes::one_shot(f, as_number(TalkStep::sits))) {
    scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) {
      vesh::pose_with(d, "Sit", 0, 4, 4);
      value(d, alt::Demo::direction) = 1;
    });
  }
  if (scenes::one_shot(f, as_number(TalkStep::week))) vesh::bubble_of(f, kSpeaker, 470, -80, -280);
  if (scenes::one_shot(f, as_number(TalkStep::reply))) vesh::bubble_of(f, kSpeaker, 474, -80, -240);
  if (scenes::one_shot(f, as_number(TalkStep::looks))) {
    scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) {
      vesh::pose_with(d, "Sit Look", 2, 4, 4);
      value(d, alt::Demo::forceframe) = 4;
    });
  }
  if (scenes::one_shot(f, as_number(TalkStep::mechanic))) vesh::bubble_of(f, kSpeaker, 475, -80, -240);
  if (scenes::one_shot(f, as_number(TalkStep::love))) vesh::bubble_of(f, kSpeaker, 480, -80, -270);
  // Called on every pass of the dialogue, without a clock window, because the player may choose at
  // any moment.
  answers(f);
  if (scenes::one_shot(f, as_number(TalkStep::thanks))) vesh::bubble_of(f, kSpeaker, 490, -80, -190);
  if (scenes::one_shot(f, as_number(TalkStep::farewell))) vesh::bubble_of(f, kSpeaker, 491, -80, -210);
  if (scenes::in_window(f, as_number(TalkStep::dunmo_fades_out), as_number(TalkStep::dunmo_gone))) {
    const double c = scenes::clock(f);
    // The fade takes 150 units, hence the division by 1.5. At 1610, 75 units in, the alpha is at
    // 50 percent and the camera's y is 480 - 75 / 150 * 120 = 420; it ends at 360. Both come from
    // the clock and fixed start values, so no error builds up from pass to pass.
    dunmo_alpha(f, ramp_alpha(100 - static_cast<float>(c - as_number(TalkStep::dunmo_fades_out)) / 1.5));
    camera(f).set_y(kCameraFromY - static_cast<float>(c - as_number(TalkStep::dunmo_fades_out)) / 150 * 120);
  }
  // The speaker goes in the last step here, as room1_talk_scene enters dialogue() only while that
  // actor is found.
  if (scenes::one_shot(f, as_number(TalkStep::dunmo_gone))) {
    vesh::dismiss(f, kSpeaker);
    scenes::protagonist_sprite(f).force_frame(12);
  }
}

// --- the companions and the shirt ---

bool throwing(FrameObject& p) { return sprite_of(p).animation_is("Throw Shirt"); }

void throw_shirt(GameFrame& f) {
  FrameObject* thrower = nullptr;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p) {
    if (thrower == nullptr && throwing(p) && sprite_of(p).get_frame() == 3) thrower = &p;
  });
  // once() is asked on passes without a thrower too, so one entry into frame 3 makes one shirt
  // however many passes the frame lasts. The dereference below relies on it returning false for a
  // false condition.
  if (!scenes::once(f, 1, thrower != nullptr)) return;
  const Sprite& from = sprite_of(*thrower);
  const double x = from.action_point_x(0);
  Sprite& shirt = *make_effect(f, x, from.action_point_y(0), level_layer::sprites);
  value(shirt, alt::Effects::type) = scene_kind::thrown_shirt;
  shirt.force_frame(87);
  value(shirt, alt::Effects::movedir) = -35;
  value(shirt, alt::Effects::movespeed) = 150;
  shirt.move_behind(*thrower);
  play_sound_call(f, sound_id::swing, 2.3, x, -5, {type_id::Demo, type_id::N_Pimbrel});
}

// Does nothing until companions() has made actor 3 at 1705. It runs before actor2(), which reacts
// in the same pass to the clock jump made below.
void actor3(GameFrame& f) {
  if (scenes::first_actor(f, kPimbrel) == nullptr) return;
  if (scenes::one_shot(f, as_number(TalkStep::speaks))) {
    scenes::protagonist_sprite(f).set_layer(level_layer::sprites);
    vesh::bubble_of(f, kPimbrel, 498, -80, -190);
    f.params.count = 0;
    show_skip_prompt(f);
  }
  if (scenes::one_shot(f, as_number(TalkStep::turns))) {
    scenes::for_each_driver(f, kPimbrel, [](FrameObject& d) {
      value(d, alt::Demo::direction) = 1;
      vesh::pose_with(d, "Default", 2, 0);
    });
  }
  if (scenes::one_shot(f, as_number(TalkStep::second_line))) vesh::bubble_of(f, kPimbrel, 499, -160, -210);
  if (scenes::one_shot(f, as_number(TalkStep::throws))) {
    scenes::for_each_driver(f, kPimbrel, [](FrameObject& d) { vesh::pose_with(d, "Throw Shirt", 0, 6, 6); });
  }
  // Text 500 is opened by actor2() when the runner stops, so the throw pose ends on the other
  // actor's cue. The pose is set again on each pass for as long as 500 is the last text.
  if (global_number(f, global_value::last_text_id) == 500) {
    scenes::for_each_driver(f, kPimbrel, [](FrameObject& d) { vesh::pose_with(d, "Shirt Idle", 0, 0); });
  }
  throw_shirt(f);
  if (scenes::one_shot(f, as_number(TalkStep::walks))) {
    scenes::for_each_driver(f, kPimbrel, [](FrameObject& d) { vesh::run_to(d, d.exact_x + 114, 150, "Shirt Walk"); });
  }
  if (scenes::in_window(f, as_number(TalkStep::settle_from), as_number(TalkStep::settled)) && vesh::actor_stopped(f, kPimbrel)) {
    // Ends the wait as soon as the walk is over: a stop at 2200 saves the remaining 75 units.
    scenes::jump_clock(f, as_number(TalkStep::settled));
    scenes::for_each_driver(f, kPimbrel, [](FrameObject& d) {
      vesh::pose_with(d, "Shirt Idle", 0, 0);
      value(d, alt::Demo::direction) = -1;
    });
  }
}

void actor2(GameFrame& f) {
  if (scenes::first_actor(f, kYeska) == nullptr) return;
  if (scenes::one_shot(f, as_number(TalkStep::runs_in))) {
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) {
      // Worked out from where the actor stands: for the runner made at x 1488 this is 880.
      value(d, alt::Demo::movex) = d.exact_x - 608;
      value(d, alt::Demo::speedx) = 400;
      value(d, alt::Demo::staygrounded) = 1;
    });
  }
  if (scenes::in_window(f, as_number(TalkStep::runs_in), as_number(TalkStep::scared)) && vesh::actor_stopped(f, kYeska)) {
    // The line and the scared pose come with the stop, not with a fixed time; the clock is moved
    // to 2150 so that the later marks follow from here.
    scenes::jump_clock(f, as_number(TalkStep::scared));
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Scared";
      value(d, alt::Demo::animstart) = 6;
      value(d, alt::Demo::animend) = 6;
    });
    vesh::bubble_of(f, kYeska, 500, -160, -210);
  }
  if (scenes::one_shot(f, as_number(TalkStep::runs_to_hero))) {
    // Read once, when the run starts, so the goal does not follow the box if it moves afterwards.
    const double to = scenes::movement_box(f).exact_x + 72;
    scenes::for_each_driver(f, kYeska, [&](FrameObject& d) { vesh::run_to(d, to, 400, "Run"); });
  }
  // Sets the pose only and leaves the clock alone; the jump to 2275 belongs to actor3().
  if (scenes::in_window(f, as_number(TalkStep::settle_from), as_number(TalkStep::settled)) && vesh::actor_stopped(f, kYeska)) {
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) { vesh::pose_with(d, "Crouch", 0, 4, 4); });
  }
  // An exact compare, met when actor3() has jumped the clock to 2275 earlier in this pass and
  // advance_clock() has not yet run.
  if (scenes::clock(f) == as_number(TalkStep::settled)) vesh::bubble_of(f, kYeska, 506, -160, -210);
  if (scenes::one_shot(f, as_number(TalkStep::last_line))) vesh::bubble_of(f, kYeska, 514, -160, -240);
  if (global_number(f, global_value::last_text_id) == 501) change_music_call(f, 3, 1, 0, 0, {type_id::Demo});
}

// The shirt ages, blinks from age 20, goes at 45 and slows down to about 30 px/s; a shirt destroyed
// earlier in the pass (a room change) still takes the step, as it stays listed until the next.
void shirt_motion(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != scene_kind::thrown_shirt) return;
    // Adds this pass's time and reads the new age in one go, so the tests below already count the
    // current pass.
    const double age = value(e, alt::Effects::variable) += frame_units();
    if (age >= kBlinkFrom) {
      double& phase = value(e, alt::Effects::variable2);
      phase += frame_units();
      e.set_visible(true);
      // Tested before the wrap, or a phase of 3 would become 0 and show the shirt. With steps of 1
      // the phases 1, 2, 3 give shown, hidden, hidden. Subtracting the period keeps the remainder,
      // so 3.4 goes on from 0.4.
      if (phase >= kBlinkPeriod / 2) e.set_visible(false);
      if (phase >= kBlinkPeriod) phase -= kBlinkPeriod;
    }
    if (age >= kShirtLife) e.destroy();
    double& speed = value(e, alt::Effects::movespeed);
    // The limit is checked before the step, so the last one may end a little below it: 31 less a
    // step of 2 leaves 29.
    if (speed > kShirtSlowest) speed -= dt() * 120;
  });
}

// Called once, at 1705. The sitter's first and last frame are both 4, which leaves a single frame
// to show.
void companions(GameFrame& f) {
  FrameObject& sitter = scenes::make_actor(f, type_id::N_Pimbrel, 704, 640, kPimbrel);
  value(sitter, alt::Demo::direction) = -1;
  text(sitter, alt::Demo::animation) = "Sit";
  value(sitter, alt::Demo::animstart) = 4;
  value(sitter, alt::Demo::animend) = 4;
  FrameObject& runner = scenes::make_actor(f, type_id::N_Yeska, 1488, 640, kYeska);
  value(runner, alt::Demo::direction) = -1;
  text(runner, alt::Demo::animation) = "Run";
}

bool front_effect_exists(GameFrame& f) {
  return count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) {
           return value(e, alt::Effects::type) == effect_kind::front_effect;
         }) > 0;
}

void hero_frames(GameFrame& f) {
  Sprite& hero = scenes::protagonist_sprite(f);
  const double c = scenes::clock(f);
  if (scenes::in_window(f, as_number(TalkStep::hero_fades_in), as_number(TalkStep::hero_shown))) {
    // 150 units from clear to opaque: at 145, 75 / 1.5 gives 50 percent.
    hero.color.a = ramp_alpha(static_cast<float>(c - as_number(TalkStep::hero_fades_in)) / 1.5);
  }
  if (scenes::one_shot(f, as_number(TalkStep::hero_shown))) {
    // The last pass inside the window may fall short of 100 percent, so full opacity is set
    // outright.
    hero.color.a = kOpaque;
    change_music_call(f, 4, 1, 4, 0.25);
  }
  if (scenes::in_window(f, as_number(TalkStep::dunmo_fades_in), as_number(TalkStep::dunmo_shown))) {
    dunmo_alpha(f, ramp_alpha(static_cast<float>(c - as_number(TalkStep::dunmo_fades_in)) / 3));
    if (FrameObject* dunmo = first_of(f, type_id::N_Dunmo)) {
      // Runs from 656 to Dunmo's x over 300 units. With Dunmo at 900, the clock at 550 gives 244 *
      // 150 / 300 + 656 = 778. Without a Dunmo the camera stays where it is.
      camera(f).set_x((dunmo->exact_x - kCameraFromX) * static_cast<float>(c - as_number(TalkStep::dunmo_fades_in)) / 300 +
                      kCameraFromX);
    }
  }
  // Five units wide, so a pass that steps over 700 itself still ends the fade at full opacity.
  if (scenes::in_window(f, as_number(TalkStep::dunmo_shown), as_number(TalkStep::dunmo_shown) + 5)) dunmo_alpha(f, kOpaque);
  if (scenes::one_shot_span(f, as_number(TalkStep::hero_moves), as_number(TalkStep::hero_moves_end))) {
    hero.resume_animation();
    hero.set_animation_speed(9);
  }
  // Holds the animation once it gets to frame 13, by forcing that frame on each pass until 960.
  if (hero.get_frame() == 13 && scenes::clock(f) < as_number(TalkStep::hold_ends)) hero.force_frame(13);
}

}  // namespace

namespace vesh {

void room1_talk_scene(GameFrame& f) {
  // Clock 0 marks the first pass. The reply guard is cleared here because the shared state may
  // still hold a question from an earlier run.
  if (scenes::clock(f) == as_number(TalkStep::start)) {
    scenes::start_clock(f);
    value(scenes::movement_box(f), alt::Mother::direction) = 1;
    state(f).answered = 0;
  }
  hero_frames(f);
  if (scenes::first_actor(f, kSpeaker) != nullptr) dialogue(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  // Follows frame 12, set in dialogue() at 1685; frame 9 comes with the companions at 1705.
  if (scenes::one_shot(f, as_number(TalkStep::hero_frame10))) hero.force_frame(10);
  if (scenes::one_shot(f, as_number(TalkStep::companions))) {
    hero.force_frame(9);
    companions(f);
  }
  if (scenes::in_window(f, as_number(TalkStep::music_from), as_number(TalkStep::music_end)) && front_effect_exists(f)) {
    change_music_call(f, 0, 1, 0.5, 0, {type_id::Effects});
  }
  // The effect is looked for first, so one_shot() is not even asked on a pass without one.
  if (front_effect_exists(f) && scenes::one_shot(f, as_number(TalkStep::flash_fades))) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == effect_kind::front_effect) value(e, alt::Effects::subopacity) = 50;
    });
  }
  actor3(f);
  actor2(f);
  shirt_motion(f);
  if (scenes::one_shot(f, as_number(TalkStep::fade))) {
    scenes::black_overlay(f, 0);
    change_music_call(f, 0, 1, 0.75, 0);
    f.params.count = 0;
    unlock_bgm(f);
  }
  // Called on every pass; the overlay itself is made at 2360 and the ramp starts from 2365.
  scenes::size_black_overlays(f, 1280, 720, as_number(TalkStep::fade_ramp), 2);
  scenes::advance_clock(f, true);
  if (scenes::skip_confirmed(f)) {
    // Placed after advance_clock() and before the end test, so a confirmed skip closes the scene
    // in this same pass through the block below.
    scenes::jump_clock(f, as_number(TalkStep::done));
    change_music_call(f, 0, 1, 2, 0, {type_id::HudPiece});
    f.params.count = 0;
    call_group(f, unlock_bgm, {type_id::HudPiece});
  }
  if (scenes::clock(f) < as_number(TalkStep::done)) return;
  FrameObject& a = anchor(f);
  // The anchor's scene values go back to 0 so that nothing of this scene's progress is carried
  // into the next one.
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::song_mark, alt::ViewAnchor::scene_timer2,
                           alt::ViewAnchor::scene_counter, alt::ViewAnchor::scene_timer3}) {
    value(a, s) = 0;
  }
  // 0 is also the value this function takes as its first pass, so a new run sets itself up again.
  scenes::jump_clock(f, 0);
  value(scenes::movement_box(f), alt::Mother::cutscene) = 0;
  set_level_flag(f, level_flag::npc_scenes, false);
  scenes::request_room(f, "99,vesh,3+,1,1");
}

}  // namespace vesh
