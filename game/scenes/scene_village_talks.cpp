// Blocky room 11+: four scenes of the village below the cliff. Scenes 1 and 2 are short talks
// with a villager, the camera between the two; in scene 3 the protagonist is taken away at night;
// in scene 4 the protagonist falls in and the companion runs up and joins.

#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"

namespace {

// The steps of the two talks.
enum class TalkStep : int { start = 0, line = 20, done = 35 };
// The steps of the night scene.
enum class NightStep : int {
  start = 0,
  black_lifts = 5,
  first_line = 40,   // text 151
  second_line = 105, // text 155
  // A skip lands here and not at done: both lines are passed, but the dragging off, the fade and
  // the room change still play.
  skip_to = 125,
  dragged = 130,     // the protagonist is dragged off
  others_follow = 150,
  fade = 290,
  fade_ramp = 325,
  done = 425,
};
// The steps of the fall and the companion.
enum class FallInStep : int {
  start = 0,
  companion = 20,
  greets = 25,       // text 209 once the companion stands
  runs = 75,
  joined = 80,
};

constexpr double kCompanion = scenes::kCompanionActor;
constexpr double kTimeout = 600;  // ticks a waiting step waits for an actor the room lost

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }

// Brings the stored position and the goal into line with where the camera stands after talk has
// slid it.
void camera_targets_here(GameFrame& f) {
  FrameObject& c = camera(f);
  value(c, alt::Scroll::x) = c.exact_x;
  value(c, alt::Scroll::gox) = c.exact_x;
  value(c, alt::Scroll::y) = c.exact_y;
  value(c, alt::Scroll::goy) = c.exact_y;
}

// Leaves direction, forceframe and animend as they are, so a caller that needs a certain facing
// sets it itself, as night does.
void release_actor(GameFrame& f, double id) {
  scenes::for_each_driver(f, id, [](FrameObject& d) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
  });
}

// --- scenes 1 and 2 ---

struct Talk {
  int villager;
  double facing;
  // Picks everything that differs between the talks: true gives text 93, a notice at the end and
  // the release of actor 3; false gives text 47, no notice and actor 1.
  bool second;
};

void talk(GameFrame& f, const Talk& t) {
  FrameObject& a = anchor(f);
  // While this walk lasts neither the setup nor the camera slide runs; the setup waits for the
  // first update with the clock at 0 and the walk over.
  const bool walking_up = value(box(f), alt::Mother::move1) == special_state::walk_to_place;
  // The skip has no cleanup of its own. It moves the clock to 35, and the ending further down runs
  // in the same update.
  if (scenes::skip_confirmed(f)) scenes::jump_clock(f, as_number(TalkStep::done));
  if (scenes::clock(f) == as_number(TalkStep::start) && !walking_up) {
    scenes::start_clock(f);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    value(box(f), alt::Mother::direction) = t.facing;
    scenes::play_from_start(hero(f), "Idle");
  }
  if (!walking_up) {
    FrameObject& c = camera(f);
    // With the villager at 899 and the protagonist at 700 this is (899 + 1 + 700) * 0.5 = 800.
    const double between = (first_of(f, t.villager)->exact_x + 1 + hero(f).exact_x) * 0.5;
    // An update covers dt() * 10 of the distance, rounded to whole pixels. At a dt() of 0.02, 100
    // pixels give a step of 20, while 2 pixels give 0.4, which rounds to 0, so the camera can rest
    // just short of the middle.
    c.set_x(c.exact_x + round_half_up((between - c.exact_x) * dt() * 10));
  }
  if (scenes::one_shot(f, as_number(TalkStep::line))) {
    show_skip_prompt(f);
    if (t.second) {
      scenes::say_at(f, 93, a.exact_x + 410, a.exact_y + 384, level_layer::hud);
    } else {
      // A view of 1024 by 768 with the anchor at 0, 0 puts the box at x 512 - 24 = 488 and y 384 +
      // 46 = 430.
      const double x = global_number(f, global_value::view_width) * 0.5 + a.exact_x - 24;
      const double y = global_number(f, global_value::view_height) * 0.5 + a.exact_y + 46;
      value(scenes::say_at(f, 47, x, y, level_layer::hud), alt::MenuElement::speaker) = 1;
    }
  }
  if (scenes::clock(f) >= as_number(TalkStep::done)) {
    scenes::end_scene(f);
    if (t.second) text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = "5,1,101,0";
    camera_targets_here(f);
    set_level_flag(f, level_flag::npc_scenes, false);
    release_actor(f, t.second ? 3 : 1);
    // Returning here keeps advance_clock from moving the clock of a scene that has just ended.
    return;
  }
  scenes::advance_clock(f, true);
}

// --- scene 3 ---

void night_actors(GameFrame& f) {
  global_number(f, global_value::scratch_counter) = 0;
  Sprite& h = hero(f);
  Sprite* who = nullptr;
  FrameObject& black = scenes::make_actor(f, type_id::N_Black, 1308, 1312, 10, &who);
  who->move_behind(h);
  text(black, alt::Demo::animation) = "Default";
  FrameObject& white = scenes::make_actor(f, type_id::N_White, 1390, 1312, 11, &who);
  who->move_behind(h);
  text(white, alt::Demo::animation) = "Default";
  value(white, alt::Demo::direction) = -1;
  // The counter, zeroed above, numbers the soldiers in list order: 1 to 4 plus 11 gives ids 12 to
  // 15 at x 1232, 1136, 850 and 1520. The code below and the later steps address them by id, so
  // reordering this list changes who looks away, walks or turns.
  for (double x : {1232.0, 1136.0, 850.0, 1520.0}) {
    double& n = global_number(f, global_value::scratch_counter);
    n += 1;
    FrameObject& soldier = scenes::make_actor(f, type_id::N_Soldier, x, 1312, n + 11);
    text(soldier, alt::Demo::animation) = "Default";
  }
  scenes::for_each_driver(f, 12, [](FrameObject& s) {
    text(s, alt::Demo::animation) = "Look Away";
    value(s, alt::Demo::forceframe) = 5;
    value(s, alt::Demo::animstart) = 5;
    value(s, alt::Demo::animend) = 5;
  });
  scenes::for_each_driver(f, 14, [](FrameObject& s) { scenes::walk(s, 1056, 150, "Walk"); });
  scenes::for_each_driver(f, 15, [](FrameObject& s) { value(s, alt::Demo::direction) = -1; });
}

void march_off(GameFrame& f, FrameObject& d, double speed) {
  text(d, alt::Demo::animation) = "Walk";
  value(d, alt::Demo::nextanim) = 0;
  value(d, alt::Demo::animstart) = 0;
  value(d, alt::Demo::direction) = 1;
  // The goal is worked out once per call: a view width of 1024 and an anchor x of 1000 give 512 +
  // 1000 + 736 = 2248. Later movement of the anchor does not shift it.
  value(d, alt::Demo::movex) = global_number(f, global_value::view_width) * 0.5 + anchor(f).exact_x + 736;
  value(d, alt::Demo::speedx) = speed;
}

void night_steps(GameFrame& f) {
  scenes::for_each_driver(f, 14, [](FrameObject& s) {
    // Runs in every update. A speedx of 0 while "Walk" still plays means soldier 14 has arrived,
    // so he goes back to standing; once march_off gives him a speed again, the test leaves him
    // alone.
    if (text(s, alt::Demo::animation) != "Walk" || value(s, alt::Demo::speedx) != 0) return;
    text(s, alt::Demo::animation) = "Default";
    value(s, alt::Demo::nextanim) = 0;
  });
  if (scenes::one_shot(f, as_number(NightStep::first_line))) {
    show_skip_prompt(f);
    scenes::say(f, 151, -110, 385);
  }
  if (scenes::one_shot(f, as_number(NightStep::second_line))) scenes::say(f, 155, -110, 385);
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    // Not a one-shot: sound and shake repeat in each update for as long as a box with text 163 is
    // in a phase below 3.
    if (value(m, alt::MenuElement::text_id) == 163 && value(m, alt::MenuElement::phase) < 3) {
      play_sound_call(f, sound_id::hurt, 0.8, 0, 0, {type_id::MenuElement});
      shake_view(camera(f), 20);
    }
  });
  if (scenes::clock(f) >= as_number(NightStep::dragged)) {
    // Set again in every update from 130 on, so the protagonist's box keeps following 20 pixels to
    // the left of the N_White object as it marches off.
    value(box(f), alt::Mother::x) = first_of(f, type_id::N_White)->exact_x - 20;
    double& dust = value(anchor(f), alt::ViewAnchor::scene_timer2);
    dust += frame_units();
    if (dust >= 5) {
      // Keeps the remainder, so 6.2 makes one puff and leaves 1.2. An update makes at most one
      // puff.
      dust -= 5;
      const double x = box(f).exact_x - 16;
      const double y = box(f).exact_y - 4 - random_int(13);
      make_effect(f, x, y, level_layer::front)->set_animation("Smoke 1");
    }
  }
  // Without actor 11 the whole step is left out, including its sounds, the music change and the
  // removal of the prompt.
  if (scenes::first_actor(f, 11) != nullptr && scenes::one_shot(f, as_number(NightStep::dragged))) {
    scenes::for_each_driver(f, 11, [&](FrameObject& white) { march_off(f, white, 400); });
    play_sound_call(f, sound_id::slide, 0.8, box(f).exact_x, -2, {type_id::Demo});
    change_music_call(f, 0, 1, 0.5, 0, {type_id::Demo});
    for_each_instance(f, type_id::N_White, [](FrameObject& w) { w.move_to_front(); });
    // Has to come after the loop above: the last object moved to the front ends up foremost, so
    // the protagonist is drawn over N_White.
    hero(f).move_to_front();
    scenes::remove_skip_prompt(f);
  }
  if (scenes::one_shot(f, as_number(NightStep::others_follow))) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      // Ids 10 to 15 are the ones night_actors made. Actor 11 is left out because it has been
      // marching at 400 since 130, and a second march_off would slow it to 150.
      if (value(d, alt::Demo::id) >= 10 && value(d, alt::Demo::id) != 11) march_off(f, d, 150);
    });
  }
}

void night(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (scenes::skip_confirmed(f)) {
    scenes::jump_clock(f, as_number(NightStep::skip_to));
    // These two are also turned to direction 1, since release_actor does not touch the facing.
    // Actor 11 keeps its own until march_off turns it.
    for (double id : {10.0, 12.0}) {
      release_actor(f, id);
      scenes::for_each_driver(f, id, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
    }
    release_actor(f, 11);
  }
  if (scenes::clock(f) == as_number(NightStep::start)) {
    scenes::start_clock(f);
    hero(f).set_animation("Stills");
    hero(f).force_frame(2);
    play_music_layers_call(f, 0, 0, 8, 0);
    change_music_call(f, 3, 1, 0, 0);
    night_actors(f);
  }
  scenes::size_black_overlays(f, 1024, 768);
  if (scenes::in_window(f, as_number(NightStep::black_lifts), as_number(NightStep::black_lifts) + 5)) {
    scenes::fade_out_black_overlays(f, 200);
  }
  if (scenes::clock(f) >= as_number(NightStep::black_lifts)) night_steps(f);
  if (scenes::in_window(f, as_number(NightStep::fade), as_number(NightStep::fade_ramp))) {
    // Jumping to the end of the window closes it at once, so just one overlay is made; the ticks
    // between 290 and 325 are not waited out.
    scenes::jump_clock(f, as_number(NightStep::fade_ramp));
    scenes::black_overlay(f, 0);
    text(a, alt::ViewAnchor::newsong).clear();
  }
  scenes::size_black_overlays(f, 1280, 720, as_number(NightStep::fade_ramp), 2);
  // The scene leaves by a room request alone: unlike the talks it neither calls end_scene nor
  // clears npc_scenes. Without story flags the "night" mark is not written, but the room still
  // changes.
  if (scenes::clock(f) >= as_number(NightStep::done)) {
    value(a, alt::ViewAnchor::scene_step) = 0;
    scenes::jump_clock(f, 0);
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    value(a, alt::ViewAnchor::scene_counter) = 0;
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "night", 1);
    scenes::request_room(f, "99,house,2+,1,0");
    return;
  }
  scenes::advance_clock(f, true);
}

// --- scene 4 ---

void walls(GameFrame& f) {
  struct Wall {
    double x, y, w, h;
  };
  // The three boxes join into a pit open at the top: both sides and the floor end at y 1104, and
  // the floor spans x 2432 to 2880, the outer edges of the sides. Changing one means adjusting the
  // others.
  for (const Wall& w : {Wall{2432, 736, 64, 368}, Wall{2816, 592, 64, 512}, Wall{2432, 1040, 448, 64}}) {
    new_wall(f, w.x, w.y, w.w, w.h);
  }
}

// She starts at the protagonist's own position and is drawn behind, so she seems to come out from
// there before running 96 pixels to the right.
void companion_runs_up(GameFrame& f) {
  FrameObject& b = box(f);
  Sprite* yeska = nullptr;
  FrameObject& d = scenes::make_actor(f, type_id::N_Yeska, b.exact_x, b.exact_y, kCompanion, &yeska);
  yeska->move_behind(hero(f));
  scenes::walk(d, b.exact_x + 96, 500, "Run");
}

// Control comes back with the companion's line. The scene never takes the camera (the room's
// start leaves it following), so its skip leaves the camera's hand-over as it is; its end clears it.
Sprite& joined(GameFrame& f, bool skipped) {
  if (skipped) {
    // Clearing the selector keeps blocky_room11_scene from calling fall_in again in the next
    // update.
    value(anchor(f), alt::ViewAnchor::scene_step) = 0;
    scenes::jump_clock(f, 0);
    value(box(f), alt::Mother::cutscene) = 0;
    unlock_player(f);
  } else {
    scenes::end_scene(f);
  }
  Sprite& line = scenes::say(f, 211, -92, 200);
  set_level_flag(f, level_flag::npc_scenes, false);
  return line;
}

void fall_in(GameFrame& f) {
  FrameObject& a = anchor(f);
  Sprite& h = hero(f);
  if (scenes::skip_confirmed(f)) {
    Sprite& line = joined(f, true);
    scenes::for_each_driver(f, kCompanion, [](FrameObject& c) { value(c, alt::Demo::destroy) = 1; });
    // Replaces the place that say gave the line; this is the reason joined returns the sprite.
    if (scenes::first_actor(f, 26) != nullptr) line.set_position(2506, a.exact_y + 200);
    return;
  }
  // Restarted only when another animation has taken over; restarting it in every update would hold
  // the fall at its beginning.
  if (scenes::clock(f) == as_number(FallInStep::start) && !h.animation_is("Falling")) scenes::play_from_start(h, "Falling");
  // The clock is started by the landing, not by the fall, so the later marks count from the ground
  // however long the fall takes.
  if (scenes::clock(f) == as_number(FallInStep::start) && value(box(f), alt::Mother::air) == air_state::grounded) {
    scenes::start_clock(f);
    scenes::play_from_start(h, "Land");
    h.set_layer(level_layer::sprites);
    play_sound_call(f, sound_id::landing, 1.25, box(f).exact_x, 0);
    walls(f);
  }
  if (scenes::one_shot(f, as_number(FallInStep::companion))) {
    scenes::play_from_start(h, "Hands on Hips");
    show_skip_prompt(f);
    companion_runs_up(f);
  }
  // Looked up after the step that creates her, so she is found in that same update; before it the
  // result is null.
  FrameObject* companion = scenes::actor(f, kCompanion);
  if (scenes::in_window(f, as_number(FallInStep::greets), 70) && companion != nullptr &&
      value(*companion, alt::Demo::speedx) == 0) {
    // Leaves the waiting window, so the greeting is spoken once, and her run back follows 5 ticks
    // later at 75.
    scenes::jump_clock(f, 70);
    value(*companion, alt::Demo::direction) = -1;
    scenes::say(f, 209, -92, 200);
  }
  if (companion != nullptr && scenes::one_shot(f, as_number(FallInStep::runs))) {
    scenes::walk(*companion, box(f).exact_x, 500, "Run");
  }
  if (scenes::clock(f) >= as_number(FallInStep::joined)) {
    const bool arrived = companion != nullptr && value(*companion, alt::Demo::speedx) == 0;
    // A null companion never counts as arrived, so only the timeout can end the scene then, and
    // the line below has to test the pointer before marking her for removal.
    if (arrived || scenes::actor_missing_too_long(f, kCompanion, "the companion (25)", kTimeout)) {
      if (companion != nullptr) value(*companion, alt::Demo::destroy) = 1;
      joined(f, false);
      return;
    }
  }
  scenes::advance_clock(f, true);
}

}  // namespace

void blocky_room11_scene(GameFrame& f) {
  // Reads the selector anew for each test, so a scene that clears it is not followed by another in
  // the same update.
  auto number = [&] { return value(anchor(f), alt::ViewAnchor::scene_step); };
  if (number() == 1) talk(f, Talk{type_id::N_Drusanne, 1, false});
  if (number() == 2) talk(f, Talk{type_id::N_Harrik, -1, true});
  if (number() == 3) night(f);
  if (number() == 4) fall_in(f);
}
