// House room 2+, scene 3: the protagonist talks with the villagers, works the wrench on a bolt,
// a stranger comes in, the screen fades to black and the game moves to the blocky room 11+.

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scene_conventions.h"

namespace {

// The steps, by the tick where each begins.
enum class StrangerStep : int {
  start = 0,
  first_line = 25,  // text 120
  talk_begins = 30,
  actors_turn = 35,
  second_line = 80,  // text 121
  runs = 90,
  stops = 110,
  part_one_ends = 140,
  wrench_line = 220,  // text 125
  swing = 230,
  bolt_line = 335,  // text 127
  music_line = 440,  // text 128
  third_line = 545,  // text 135
  worry = 620,
  fourth_line = 710,  // text 142
  fifth_line = 775,  // text 145
  holds_pose = 785,
  part_two_ends = 790,
  stranger = 900,
  startled = 940,
  pose_ends = 945,
  stranger_line = 990,  // text 148
  // Lies past the stranger's entry and the startle but before the fade, so a skip still plays the
  // fade and the hand-over to the next room.
  skip_to = 995,
  fade = 1010,
  fade_ramp = 1015,
  hand_over = 1080,
};

// Demo "id"s: the worried villager, the frightened one, the one at the door, the stranger.
constexpr double kWorried = 1, kFrightened = 9, kDoorway = 12, kStranger = 13;
constexpr double kWorryX = 928;  // where the worried villager turns to worry
constexpr double kBoltX = 664;  // where the protagonist works the bolt
constexpr double kStrangerX = 480, kStrangerY = 544;
// This row is both what the hand-over asks for and what house2_scene3 compares the pending request
// with, so the two uses must stay the same string.
constexpr const char* kHandOver = "99,blocky,11+,1,1";

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
// The room must hold a ControlState, since the first one is dereferenced directly. The row
// replaces whatever request was waiting there.
void notice(GameFrame& f, const char* row) { text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = row; }
// Instances that are not sprites are passed over. The scene hides these while the doorway actor
// plays its "Wenzi" animation, and a skip shows them again.
void set_wenzi_visible(GameFrame& f, bool shown) {
  for_each_instance(f, type_id::N_Wenzi, [&](FrameObject& w) {
    if (Sprite* s = as_sprite(&w)) s->set_visible(shown);
  });
}

// Called from part3 at tick 900 or from a skip that comes no later than that, never from both in
// one run, so only one stranger is made.
void make_stranger(GameFrame& f) {
  text(scenes::make_actor(f, type_id::N_Black, kStrangerX, kStrangerY, kStranger), alt::Demo::animation) = "Default";
}

// Puts the actors, the music and the protagonist where the startle would have left them, because
// the jump to 995 passes over the one-shots of part3 that do this work in a full run.
void skip(GameFrame& f) {
  Sprite& h = hero(f);
  h.set_animation("Scared");
  h.force_frame(7);
  value(box(f), alt::Mother::x) = kBoltX;
  value(box(f), alt::Mother::direction) = -1;
  change_music_call(f, 0, 1, 2, 0, {type_id::HudPiece});
  set_wenzi_visible(f, true);
  notice(f, "5,2,0,1");
  scenes::for_each_driver(f, kDoorway, [](FrameObject& d) {
    scenes::pose(d, "Frustrated", 4, 4);
    value(d, alt::Demo::direction) = -1;
  });
  scenes::for_each_driver(f, kFrightened, [](FrameObject& d) { scenes::pose(d, "Scared", 3, 4); });
  scenes::for_each_driver(f, kWorried, [](FrameObject& d) {
    scenes::pose(d, "Default", 0);
    value(d, alt::Demo::forceframe) = 8;
    value(d, alt::Demo::direction) = -1;
    // One pixel past kWorryX, since worry() runs later in this same update and would otherwise
    // replace the pose just set.
    d.set_x(kWorryX + 1);
    value(d, alt::Demo::speedx) = 0;
  });
  // The clock must be read before the jump below: at 995 this test would be false, and a skip from
  // tick 50 would bring no stranger. At exactly 900 he is still missing, because the skip runs
  // ahead of part3 in the update. At 920 he is there and only his pose is reset.
  if (scenes::clock(f) <= as_number(StrangerStep::stranger)) {
    make_stranger(f);
  } else {
    scenes::for_each_driver(f, kStranger, [](FrameObject& d) { scenes::pose(d, "Default", 0); });
  }
  scenes::jump_clock(f, as_number(StrangerStep::skip_to));
}

void start(GameFrame& f) {
  set_wenzi_visible(f, false);
  scenes::start_clock(f);
  play_music_layers_call(f, 0, 6, 0, 0);
  scenes::play_from_start(hero(f), "Idle");
  scenes::for_each_driver(f, kDoorway, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Wenzi";
    // Start and end are the same frame, so the doorway actor is kept on frame 1 until the actors'
    // turn at tick 35 rewrites its animation.
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 1;
  });
}

void part1(GameFrame& f) {
  // Covers ticks 25 to 30, as part1 does not run earlier. The check on the animation keeps "Idle"
  // from being restarted in each update.
  if (scenes::clock(f) < as_number(StrangerStep::talk_begins) && !hero(f).animation_is("Idle")) {
    scenes::play_from_start(hero(f), "Idle");
  }
  if (scenes::one_shot(f, as_number(StrangerStep::first_line))) {
    show_skip_prompt(f);
    scenes::say(f, 120, 88, 318);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::actors_turn))) {
    // Reaches every Demo object in the room, not just the four ids above. The animation's end is
    // not written, so the doorway actor keeps the end of 1 that it got in start().
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      value(d, alt::Demo::nextanim) = 2;
      value(d, alt::Demo::animstart) = 0;
      text(d, alt::Demo::animation) = "Default";
    });
  }
  if (scenes::one_shot(f, as_number(StrangerStep::second_line))) scenes::say(f, 121, 64, 318);
  if (scenes::in_window(f, as_number(StrangerStep::runs), as_number(StrangerStep::stops))) {
    FrameObject& b = box(f);
    // The box itself is moved and its stored x copied from the result, so both agree when the run
    // stops. Scaling by dt() keeps the speed independent of the update rate.
    b.set_x(b.exact_x + dt() * 500);
    value(b, alt::Mother::x) = b.exact_x;
    scenes::keep_animation(hero(f), "Running");
  }
  if (scenes::one_shot_span(f, as_number(StrangerStep::stops), as_number(StrangerStep::part_one_ends))) {
    scenes::play_from_start(hero(f), "Hands on Hips");
    notice(f, "5,2,0,1");
  }
}

// The wrench on the bolt: the swing's sound once, then the turning loop over frames 3 to 8 with
// a click on frame 4 of each loop.
void wrench(GameFrame& f) {
  // The animation's name is the state here, not the clock: "Wrench Attack" turns into "Wrenching"
  // at frame 6, and the second block then keeps the loop going. The two once() slots differ so
  // that the swing and the click are tracked apart.
  Sprite& h = hero(f);
  // Read before the protagonist is moved to the bolt, so the sounds of that update still come from
  // the old place.
  const double x = value(box(f), alt::Mother::x);
  if (h.animation_is("Wrench Attack")) {
    if (scenes::once(f, 0, h.get_frame() == 2)) play_sound_call(f, sound_id::swing, 1, x, 0);
    if (h.get_frame() == 6) {
      h.set_animation("Wrenching");
      h.set_animation_speed(16);
      play_sound_call(f, sound_id::tick, 1, x, -2);
      value(box(f), alt::Mother::x) = kBoltX;
    }
  }
  if (h.animation_is("Wrenching")) {
    // Frames 0 to 2 are not part of the loop: after frame 8 the animation goes back to 3 and is
    // resumed there.
    if (h.get_frame() == 8) {
      h.force_frame(3);
      h.resume_animation();
    }
    if (scenes::once(f, 1, h.get_frame() == 4)) play_sound_call(f, sound_id::bolt_turn, 1, x, -10);
  }
}

void part2(GameFrame& f) {
  if (scenes::one_shot_span(f, as_number(StrangerStep::wrench_line), as_number(StrangerStep::wrench_line) + 5)) {
    scenes::say(f, 125, 14, 318);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::swing))) scenes::play_from_start(hero(f), "Wrench Attack");
  // Called in every update of part2 and after the one-shot, so an attack that has just started is
  // already watched in the same update.
  wrench(f);
  if (scenes::one_shot(f, as_number(StrangerStep::bolt_line))) scenes::say(f, 127, -10, 318);
  if (scenes::one_shot(f, as_number(StrangerStep::music_line))) {
    change_music_call(f, 2, 0.25, 1, 0.5);
    scenes::say(f, 128, -112, 318);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::third_line))) scenes::say(f, 135, -160, 318);
  // Set again in each update while text 138 shows, so the speed of 9 given with the worry below
  // lasts only once that line is gone.
  if (scenes::text_shows(f, 138)) hero(f).set_animation_speed(12);
  // The villager is looked up first: without one the one-shot is not asked for, and the
  // protagonist's speed stays as it was.
  if (scenes::first_actor(f, kFrightened) != nullptr && scenes::one_shot(f, as_number(StrangerStep::worry))) {
    scenes::for_each_driver(f, kFrightened, [](FrameObject& d) { scenes::pose(d, "Worry", 4, 5); });
    hero(f).set_animation_speed(9);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::fourth_line))) scenes::say(f, 142, -160, 318);
  if (scenes::one_shot(f, as_number(StrangerStep::fifth_line))) scenes::say(f, 145, 40, 318);
  // The frame is forced in each update, here up to 790 and from there by part3 up to 945, so the
  // pose holds across the change of parts.
  if (scenes::in_window(f, as_number(StrangerStep::holds_pose), as_number(StrangerStep::part_two_ends))) hero(f).force_frame(8);
}

// The worried villager turns to worry when it stands at its place; the step moves it a pixel on,
// so it turns once (a driver stops exactly at the place it walks to).
void worry(GameFrame& f) {
  scenes::for_each_driver(f, kWorried, [](FrameObject& d) {
    if (d.exact_x != kWorryX) return;
    scenes::pose(d, "Worry", 4, 4);
    d.set_x(kWorryX + 1);
  });
}

void startle(GameFrame& f) {
  scenes::for_each_driver(f, kWorried, [](FrameObject& d) {
    scenes::pose(d, "Default");
    value(d, alt::Demo::direction) = -1;
    value(d, alt::Demo::forceframe) = 8;
  });
  // The sound and the alert mark need a frightened villager. If several share the id, all are
  // posed but only the first gets a mark.
  if (FrameObject* first = scenes::first_actor(f, kFrightened)) {
    scenes::for_each_driver(f, kFrightened, [](FrameObject& d) { scenes::pose(d, "Scared", 3, 4); });
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0, {type_id::Demo});
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    value(mark, alt::Effects::x) = first->exact_x;
    // The mark is placed 96 pixels above the villager's own y: at y 544 it goes to 448.
    value(mark, alt::Effects::y) = first->exact_y - 96;
    mark.force_frame(27);
  }
  scenes::for_each_driver(f, kDoorway, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 2;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 1;
  });
}

// Has no upper end, so it runs until the clock is reset. Its work is split into one-shots and a
// window, which makes the repeated calls harmless.
void part3(GameFrame& f) {
  if (scenes::in_window(f, as_number(StrangerStep::part_two_ends), as_number(StrangerStep::pose_ends))) hero(f).force_frame(8);
  if (scenes::one_shot(f, as_number(StrangerStep::stranger))) {
    make_stranger(f);
    play_sound_call(f, sound_id::doorway, 1.25, kStrangerX, 0);
    change_music_call(f, 0, 1, 1, 0);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::startled))) {
    value(box(f), alt::Mother::direction) = -1;
    scenes::play_from_start(hero(f), "Scared");
    startle(f);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::stranger_line))) scenes::say(f, 148, -242, 348);
}

}  // namespace

namespace scenes {

void house2_scene3(GameFrame& f) {
  // The skip comes first so that everything below already sees the jumped clock in this update.
  if (skip_confirmed(f)) skip(f);
  // Once the hand-over is asked for, the scene does not start again before the room changes.
  if (clock(f) == as_number(StrangerStep::start) && room_request(f) != kHandOver) start(f);
  if (in_window(f, as_number(StrangerStep::first_line), as_number(StrangerStep::part_one_ends))) part1(f);
  if (in_window(f, as_number(StrangerStep::wrench_line), as_number(StrangerStep::part_two_ends))) part2(f);
  // Stands outside the tick windows because the villager's arrival, not the clock, decides when it
  // turns.
  worry(f);
  if (clock(f) >= as_number(StrangerStep::part_two_ends)) part3(f);
  // The overlay starts fully transparent. It is made before the sizing call, which runs in every
  // update and so takes in a new overlay at once.
  if (one_shot(f, as_number(StrangerStep::fade))) black_overlay(f, 0);
  size_black_overlays(f, 1280, 720, as_number(StrangerStep::fade_ramp), 2);
  if (one_shot(f, as_number(StrangerStep::hand_over))) {
    // Only the clock, the second timer and the counter are reset. The scene number and the scene
    // flag are left as they are for the next room, so this function is still called until the room
    // changes, and the pending request is what keeps start() from running again.
    jump_clock(f, 0);
    FrameObject& a = anchor(f);
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    value(a, alt::ViewAnchor::scene_counter) = 0;
    request_room(f, kHandOver);
  }
  advance_clock(f, true);
}

}  // namespace scenes
