// The island town's room 3+, step 1: the landing. The protagonist's sprite plays its animation in
// two parts and lands; six lines are spoken; a mark shows above the protagonist twice (the second
// time scared, with a shake of the view); the companion runs off towards the ally and is removed.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/scene/hashtable.h"

namespace {

// Plays the landing as one timeline: room3_step1 runs on each pass while the scene step is 1 and
// hands stretches of the scene clock to landing, scare and leave, with the values below as clock
// marks. Fixed marks time most steps, but three waits depend on what is on screen: two sprite
// frames of the protagonist and the companion's stop. When one is met the clock jumps forward, so
// the marks after it keep their spacing. Playing out and skipping both go through end_landing; the
// skip then sets by hand what unplayed steps would have left.
enum class LandingStep : int {
  start = 0,
  skip_from = 50,
  skip_shown = 80,
  first_line = 130,  // actor 1, text 515
  resumes = 150,
  held_until = 300,
  second_line = 320,  // text 525
  resumes_again = 350,
  lands_by = 400,
  turns = 430,
  first_mark = 450,
  third_line = 530,  // text 526
  pan = 540,
  pan_end = 640,
  thumb = 640,
  scared = 710,
  fourth_line = 780,  // text 532
  companion_line = 860,  // actor 2, text 537
  companion_runs = 870,
  companion_gone_from = 975,
  // Text 538 is tested for equality with this value, which ties the line to the jump leave() makes
  // when the companion has stopped.
  companion_gone = 1000,  // text 538
  done = 1020,
};

constexpr double kSpeaker = vesh::kRoomSpeaker, kCompanion = 2, kAlly = 3;
constexpr int kHoldFrame = 13, kLandFrame = 19;

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }

void setup(GameFrame& f) {
  FrameObject& companion = scenes::make_actor(f, type_id::N_Yeska, 1610, 576, kCompanion);
  vesh::pose_with(companion, "Turn", 0, 4, 4);
  value(companion, alt::Demo::forceframe) = 4;
  // Brought in front for the scene only; end_landing moves them behind the protagonist again.
  for_each_instance(f, type_id::N_Tulvo, [](FrameObject& t) { t.move_to_front(); });
  scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) {
    vesh::pose_with(d, "Think", 0, 4, 4);
    value(d, alt::Demo::forceframe) = 4;
    value(d, alt::Demo::direction) = -1;
  });
  scenes::for_each_driver(f, kAlly, [](FrameObject& d) {
    vesh::pose_with(d, "Shirt Idle", 0);
    value(d, alt::Demo::direction) = -1;
  });
}

void landing(GameFrame& f) {
  Sprite& hero = scenes::protagonist_sprite(f);
  if (scenes::one_shot(f, as_number(LandingStep::resumes))) {
    hero.resume_animation();
    hero.set_animation_speed(9);
  }
  // The jump to 300 makes this test fail from then on, so the hold is set up once. If frame 13
  // shows at clock 210, the clock goes to 300 and the second line follows 20 ticks later, however
  // fast the animation ran.
  if (hero.get_frame() == kHoldFrame && scenes::clock(f) < as_number(LandingStep::held_until)) {
    hero.force_frame(kHoldFrame);
    scenes::jump_clock(f, as_number(LandingStep::held_until));
  }
  if (scenes::first_actor(f, kSpeaker) != nullptr && scenes::one_shot(f, as_number(LandingStep::second_line))) {
    vesh::bubble_of(f, kSpeaker, 525, -150, -180);
  }
  if (scenes::one_shot(f, as_number(LandingStep::resumes_again))) hero.resume_animation();
  // The landing is taken from the sprite, from clock 355 on: frame 19 moves the clock to 400,
  // which leaves 30 ticks before the protagonist turns.
  if (hero.get_frame() == kLandFrame && scenes::in_window(f, as_number(LandingStep::resumes_again) + 5, as_number(LandingStep::lands_by))) {
    scenes::jump_clock(f, as_number(LandingStep::lands_by));
    scenes::play_from_start(hero, "Land");
    value(hero, alt::Tavik::offy) = 0;
    play_sound_call(f, sound_id::landing, 1.25, box(f).exact_x, 0);
  }
}

void scare(GameFrame& f) {
  FrameObject& b = box(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  if (scenes::one_shot(f, as_number(LandingStep::turns))) value(b, alt::Mother::direction) = -1;
  if (scenes::one_shot(f, as_number(LandingStep::first_mark))) scenes::emote_mark(f, 25);
  if (scenes::first_actor(f, kSpeaker) != nullptr && scenes::one_shot(f, as_number(LandingStep::third_line))) {
    vesh::bubble_of(f, kSpeaker, 526, -150, -180);
  }
  const double shown = global_number(f, global_value::last_text_id);
  // The range is half open: ids 526 to 532 reverse the facing on each pass, 533 no longer does.
  if (shown >= 526 && shown < 533) value(b, alt::Mother::direction) = -value(b, alt::Mother::direction);
  if (scenes::in_window(f, as_number(LandingStep::pan), as_number(LandingStep::pan_end))) {
    // This write has to stay below the reversal above, so that the protagonist faces right during
    // the pan whatever text is up.
    value(b, alt::Mother::direction) = 1;
    // The view moves 64 units in 100 ticks: x is 1728 at clock 540, 1760 at 590 and 1792 at 640.
    first_of(f, type_id::Scroll)->set_x((scenes::clock(f) - as_number(LandingStep::pan)) / 100 * 64 + 1728);
    scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
  }
  if (scenes::first_actor(f, kAlly) != nullptr && scenes::one_shot(f, as_number(LandingStep::thumb))) {
    scenes::for_each_driver(f, kAlly, [](FrameObject& d) { vesh::pose_with(d, "Shirt Thumb", 0, 4, 4); });
  }
  if (scenes::one_shot(f, as_number(LandingStep::scared))) {
    scenes::play_from_start(hero, "Scared");
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    scenes::emote_mark(f, 27);
    shake_view(f, 4);
  }
  if (scenes::first_actor(f, kSpeaker) != nullptr && scenes::one_shot(f, as_number(LandingStep::fourth_line))) {
    vesh::bubble_of(f, kSpeaker, 532, -150, -240);
  }
  // Tied to the dialogue and not to the clock: the scared animation gives way once the last text
  // id is 533.
  if (shown == 533) scenes::play_from_start(hero, "Idle");
}

void leave(GameFrame& f) {
  FrameObject& b = box(f);
  if (scenes::one_shot(f, as_number(LandingStep::companion_line))) {
    vesh::bubble_of(f, kCompanion, 537, -150, -240);
    value(b, alt::Mother::direction) = -1;
  }
  if (scenes::one_shot(f, as_number(LandingStep::companion_runs))) {
    FrameObject* ally = first_of(f, type_id::N_Pimbrel);
    // The run ends 128 units to the right of the ally: an ally at 1900 gives 2028. Without an ally
    // the target is 0.
    const double to = ally != nullptr ? ally->exact_x + 128 : 0;
    scenes::for_each_driver(f, kCompanion, [&](FrameObject& d) { vesh::run_to(d, to, 450, "Run"); });
    value(b, alt::Mother::direction) = 1;
  }
  if (vesh::actor_stopped(f, kCompanion) &&
      scenes::in_window(f, as_number(LandingStep::companion_gone_from), as_number(LandingStep::companion_gone))) {
    // The jump comes before the caller's test for 1000, so the closing line is spoken in the same
    // pass in which she is marked for removal.
    scenes::jump_clock(f, as_number(LandingStep::companion_gone));
    vesh::dismiss(f, kCompanion);
  }
}

// What both ends share: the scene's values cleared, the protagonist released and idle, the town's
// people behind the protagonist again, the scene group off.
void end_landing(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  // Clearing scene_step is what ends the scene: room3_scene tests it again after this step, so a
  // zero here also keeps steps 2 to 4 from starting in the same pass.
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer2, alt::ViewAnchor::scene_counter,
                           alt::ViewAnchor::scene_timer3, alt::ViewAnchor::camera_mode}) {
    value(a, s) = 0;
  }
  scenes::jump_clock(f, 0);
  f.params.count = 0;
  unlock_player(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  scenes::play_from_start(hero, "Idle");
  value(box(f), alt::Mother::cutscene) = 0;
  for_each_instance(f, type_id::N_Tulvo, [&](FrameObject& t) { t.move_behind(hero); });
  set_level_flag(f, level_flag::npc_scenes, false);
}

}  // namespace

namespace vesh {

void room3_step1(GameFrame& f) {
  if (scenes::clock(f) == as_number(LandingStep::start)) {
    scenes::start_clock(f);
    value(box(f), alt::Mother::direction) = 1;
    setup(f);
  }
  if (scenes::one_shot_span(f, as_number(LandingStep::skip_from), as_number(LandingStep::skip_shown))) {
    f.params.count = 0;
    show_skip_prompt(f);
  }
  if (scenes::first_actor(f, kSpeaker) != nullptr && scenes::one_shot(f, as_number(LandingStep::first_line))) {
    bubble_of(f, kSpeaker, 515, -150, -210);
  }
  if (scenes::in_window(f, as_number(LandingStep::resumes), as_number(LandingStep::lands_by))) landing(f);
  if (scenes::clock(f) >= as_number(LandingStep::turns)) scare(f);
  if (scenes::first_actor(f, kCompanion) != nullptr) leave(f);
  if (scenes::clock(f) == as_number(LandingStep::companion_gone)) bubble_of(f, kSpeaker, 538, -150, -270);
  // Tested before the clock advances, so a scene that has played out returns here and never
  // reaches the skip's extra work.
  if (scenes::clock(f) >= as_number(LandingStep::done)) {
    end_landing(f);
    return;
  }
  scenes::advance_clock(f, true);
  if (!scenes::skip_confirmed(f)) return;
  // A skip may come before the landing, the turn or the companion's run, so the offset, the facing
  // and the actors' poses are set here whatever had been reached. The checkpoint key is added on
  // this path alone, and a value already stored under it stays.
  end_landing(f);
  value(scenes::protagonist_sprite(f), alt::Tavik::offy) = 0;
  value(box(f), alt::Mother::direction) = 1;
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
  scenes::for_each_driver(f, kSpeaker, [](FrameObject& d) { pose_with(d, "Default", 0, 0); });
  dismiss(f, kCompanion);
  scenes::for_each_driver(f, kAlly, [](FrameObject& d) { pose_with(d, "Shirt Idle", 0, 0); });
}

}  // namespace vesh
