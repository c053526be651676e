// House room 2+: the room's scene group and its four short scenes. In scene 1 the protagonist
// startles a villager at work, whose pieces fly; in scene 2 a villager steps aside and back; in
// scene 5 the companion takes an item from the room and joins; in scene 6 the street fills with a
// soldier and two strangers and the companion runs after the protagonist.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/tokens.h"

namespace {

// The steps of scene 1, by the tick where each begins.
enum class StartleStep : int { start = 0, startle = 100, startle_end = 107, skip_to = 195, done = 200 };
// The steps of scene 2.
enum class AsideStep : int {
  start = 0,
  line = 50,  // text 114
  line_end = 105,
  steps_aside = 120,
  stands_aside = 170,
  steps_back = 270,
  // The end of the short window in which the villager is sent back. A skip puts him at his final
  // place instead, so he has no walk left to do.
  skip_to = 275,
  // When he stands again the clock is moved here, which leaves 50 ticks before the scene is done.
  stands_back = 400,
  done = 450,
};
// The steps of scene 5.
enum class ItemStep : int {
  start = 0,
  runs = 30,
  arrived = 100,
  first_line = 150,  // text 188
  takes = 170,
  second_line = 200,  // text 191
  returns = 210,
  ends = 215,
};
// The steps of scene 6.
enum class StreetStep : int { start = 0, line = 40, follows = 45, ends = 50 };

// The villagers of scene 1 and 2, and the companion of scenes 5 and 6 (Demo "id").
constexpr double kCrouching = 2, kWatching = 8, kStepping = 11, kCompanion = scenes::kCompanionActor;
constexpr double kStreetRunner = 3, kStreetWatcher = 4;
// The trigger zones that scene 1 rewrites carry this number as their sixth token.
constexpr int kRewrittenZone = 2;
constexpr double kArrivalX = 5952;  // where scene 5's run ends
// take_item compares a prop's position with these two values exactly, so they must match where the
// room puts the item.
constexpr double kItemX = 5766, kItemY = 1260;  // the item the companion takes
constexpr double kTimeout = 600;  // ticks a waiting step waits for an actor the room lost

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
double& scene_number(GameFrame& f) { return value(anchor(f), alt::ViewAnchor::scene_step); }
// Scenes 1, 2 and 6 do not start while this holds: their clock stays at 0 and the test is repeated
// in the next update.
bool walking_in(GameFrame& f) { return value(box(f), alt::Mother::move1) == special_state::walk_to_place; }
// A missing actor does not count as standing, so a step that waits for one goes on waiting. The
// callers rely on this to use the pointer without another check, and handle a lost actor by a
// timeout.
bool standing(FrameObject* d) { return d != nullptr && value(*d, alt::Demo::speedx) == 0; }

// The walk's target is set to the place just reached and the speed to 0, so the actor has nowhere
// left to go and standing() holds at once.
void stop_at(FrameObject& d, double x, double y) {
  d.set_position(x, y);
  value(d, alt::Demo::movex) = d.exact_x;
  value(d, alt::Demo::speedx) = 0;
}

void finish(GameFrame& f) {
  scenes::end_scene(f);
  set_level_flag(f, level_flag::npc_scenes, false);
}

// --- scene 1 ---

void startle_skip(GameFrame& f) {
  // From 195 the clock still has to reach 200, so a skipped scene ends through the same code as a
  // full one, and the zones are rewritten then too.
  scenes::jump_clock(f, as_number(StartleStep::skip_to));
  scenes::for_each_driver(f, kCrouching, [](FrameObject& d) {
    scenes::pose(d, "Crouch");
    value(d, alt::Demo::forceframe2) = 3;
    stop_at(d, 2082, 1248);
  });
  scenes::for_each_driver(f, kWatching, [](FrameObject& d) {
    scenes::pose(d, "Default", 0);
    stop_at(d, 2126, 1248);
    value(d, alt::Demo::direction) = -1;
  });
  // Removes the pieces whether they are still lying or already flying.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == scene_kind::flying_piece) e.destroy();
  });
}

// The zones whose sixth token reads 2 move right and speak the next line.
void rewrite_zones(GameFrame& f) {
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    // A reference, so the assignment below writes into the zone itself. The new row again has 2 as
    // its sixth token, so a second call would match the same zones and move them another 150
    // pixels. It must run once, when the scene ends.
    std::string& row = text(z, alt::TriggerZone::record);
    if (string_to_int(get_token_default(row, 6)) != kRewrittenZone) return;
    z.set_x(z.exact_x + 150);
    row = "5,88,-160,-180,Sumira,2";
  });
}

void startle(GameFrame& f) {
  if (scenes::skip_confirmed(f)) startle_skip(f);
  if (scenes::clock(f) == as_number(StartleStep::start) && !walking_in(f)) {
    f.params.count = 0;
    show_skip_prompt(f);
    value(box(f), alt::Mother::direction) = 1;
    scenes::start_clock(f);
    scenes::say(f, 77, -24, 300);
    scenes::play_from_start(hero(f), "Hands on Hips");
  }
  // The window spans several updates. The check for "Scared" makes the sound and the launch of the
  // pieces happen in the first of them, while the step back to the left goes on in each.
  if (scenes::in_window(f, as_number(StartleStep::startle), as_number(StartleStep::startle_end))) {
    if (!hero(f).animation_is("Scared")) {
      scenes::play_from_start(hero(f), "Scared");
      play_sound_call(f, sound_id::hurt, 0.8, 0, 0);
      for_each_instance(f, type_id::Effects, [](FrameObject& e) {
        if (value(e, alt::Effects::type) != scene_kind::flying_piece) return;
        value(e, alt::Effects::movedir) = -40;
        value(e, alt::Effects::movespeed) = 500;
        value(e, alt::Effects::subopacity) = 300;
        value(e, alt::Effects::angle) = 1400;
      });
    }
    value(box(f), alt::Mother::x) -= dt() * 300;
  }
  // Takes the first worker that is on frame 1 of "Stills", the moment at which a piece is laid
  // out.
  Sprite* worker = nullptr;
  for_each_instance(f, type_id::N_Klemmet, [&](FrameObject& k) {
    Sprite* s = as_sprite(&k);
    if (worker == nullptr && s != nullptr && s->animation_is("Stills") && s->get_frame() == 1) worker = s;
  });
  // The body uses the worker without a check, so it depends on once() firing only while its
  // condition is true.
  if (scenes::once(f, 0, worker != nullptr)) {
    Sprite& piece = *make_effect(f, worker->exact_x - 24, worker->exact_y - 32, level_layer::sprites);
    piece.force_frame(35);
    // The type is how the startle above and the skip find the piece among the room's effects.
    // Until the startle gives it a speed, this function does not move it.
    value(piece, alt::Effects::type) = scene_kind::flying_piece;
  }
  if (scenes::text_shows(f, 84) && !hero(f).animation_is("Arms Crossed")) scenes::play_from_start(hero(f), "Arms Crossed");
  // The rewrite follows in the same update as the end of the scene, so the zones change only when
  // the scene is over.
  if (scenes::clock(f) >= as_number(StartleStep::done)) {
    finish(f);
    rewrite_zones(f);
  }
  scenes::advance_clock_while_held(f);
}

// --- scene 2 ---

void aside_steps(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot_span(f, as_number(AsideStep::line), as_number(AsideStep::line_end))) scenes::say(f, 114, 114, 300);
  const auto step = [&](double direction, double by) {
    value(d, alt::Demo::direction) = direction;
    // The target is counted from where he is now, and the call repeats during a five-tick window.
    // If he starts at 8288 and has reached 8290 at the last call, he walks to 8354, not 8352.
    scenes::walk(d, d.exact_x + by, 150, "Walk");
    value(d, alt::Demo::animstart) = 0;
  };
  if (scenes::in_window(f, as_number(AsideStep::steps_aside), as_number(AsideStep::steps_aside) + 5)) step(1, 64);
  // His coming to a stop, not a fixed walking time, ends this step: the clock is then set to 170
  // and the steps after it are timed from there.
  if (scenes::span_reached(f, as_number(AsideStep::steps_aside), as_number(AsideStep::stands_aside)) && standing(&d)) {
    scenes::jump_clock(f, as_number(AsideStep::stands_aside));
    scenes::pose(d, "Default");
  }
  if (scenes::in_window(f, as_number(AsideStep::steps_back), as_number(AsideStep::skip_to))) step(-1, -64);
  if (scenes::span_reached(f, as_number(AsideStep::steps_back), as_number(AsideStep::stands_back)) && standing(&d)) {
    scenes::jump_clock(f, as_number(AsideStep::stands_back));
    scenes::pose(d, "Default");
    text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = "5,2,100,0";
    scenes::play_from_start(hero(f), "Idle");
    // The prompt goes when he is back, 50 ticks before the scene is finished.
    scenes::remove_skip_prompt(f);
  }
  if (scenes::clock(f) >= as_number(AsideStep::done)) finish(f);
}

void aside(GameFrame& f) {
  if (scenes::skip_confirmed(f)) {
    scenes::jump_clock(f, as_number(AsideStep::skip_to));
    scenes::for_each_driver(f, kStepping, [](FrameObject& d) {
      scenes::pose(d, "Default");
      // Only x is fixed. He keeps his own y, so a skip does not lift him off the ground he stands
      // on.
      stop_at(d, 8288, d.exact_y);
      value(d, alt::Demo::direction) = -1;
    });
    scenes::play_from_start(hero(f), "Idle");
  }
  if (scenes::clock(f) == as_number(AsideStep::start) && !walking_in(f)) {
    f.params.count = 0;
    // The menu elements are released before the scene's own notice is requested and its clock
    // started.
    release_menu_elements(f);
    text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = "5,1,0,1";
    value(box(f), alt::Mother::direction) = 1;
    scenes::start_clock(f);
    scenes::play_from_start(hero(f), "Hands on Hips");
  }
  // aside_steps holds the scene's usual end, so without the villager it would not be reached and
  // the protagonist would stay held. The timeout branch ends the scene instead. It asks for a
  // clock above 0 so that waiting for the walk-in does not count as a missing villager.
  if (FrameObject* d = scenes::actor(f, kStepping)) {
    aside_steps(f, *d);
  } else if (scenes::clock(f) > 0 && scenes::actor_missing_too_long(f, kStepping, "villager 11", kTimeout)) {
    finish(f);
  }
  scenes::advance_clock_while_held(f);
}

// --- scene 5 ---

// The companion is done with the room: the scene ends, and the party of two is recorded where
// the key exists.
void item_end(GameFrame& f) {
  // Shared by the full run, the timeout and the skip, so all three leave the same state. A room
  // without story flags just leaves the party unrecorded. The player's state is zeroed before the
  // player is unlocked.
  scenes::end_scene(f);
  if (Hashtable* story = f.story_flags()) story->set_string_cached(HT_SLOT(), story_flag::party, "2");
  f.params.count = 0;
  zero_player_state(f);
  unlock_player(f);
  set_level_flag(f, level_flag::npc_scenes, false);
}

// Calling it again is harmless: if the item is already gone, no prop matches. A skip after tick
// 170 depends on that.
void take_item(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (p.exact_x == kItemX && p.exact_y == kItemY) p.destroy();
  });
}

void item(GameFrame& f) {
  // Unlike the other scenes of this file, this one starts without waiting for a walk-in, as its
  // own run brings the protagonist into place.
  if (scenes::clock(f) == as_number(ItemStep::start)) scenes::start_clock(f);
  FrameObject* d = scenes::actor(f, kCompanion);
  if (scenes::in_window(f, as_number(ItemStep::runs), as_number(ItemStep::arrived))) {
    value(box(f), alt::Mother::x) += dt() * 500;
    scenes::keep_animation(hero(f), "Running");
    // The last step of the run can go too far, so the position is set back to the exact place: a
    // step that ends at 5958 is put at 5952. Moving the clock to 100 also closes the running
    // window, so this block is done once.
    if (value(box(f), alt::Mother::x) >= kArrivalX) {
      scenes::jump_clock(f, as_number(ItemStep::arrived));
      show_skip_prompt(f);
      scenes::play_from_start(hero(f), "Arms Crossed");
      value(box(f), alt::Mother::direction) = -1;
      value(box(f), alt::Mother::x) = kArrivalX;
      // Her target is 5 pixels right of the item at 5766.
      if (d != nullptr) scenes::walk(*d, 5771, 500, "Run");
    }
  }
  // Text 188 waits until the companion has stopped, however long her run takes, and the clock is
  // then moved on to 150.
  if (scenes::span_reached(f, as_number(ItemStep::arrived), as_number(ItemStep::first_line)) && standing(d)) {
    scenes::jump_clock(f, as_number(ItemStep::first_line));
    scenes::say(f, 188, -216, 424);
  }
  // The companion is checked before the one-shot is asked for. Without her neither the sounds nor
  // the taking of the item happens.
  if (d != nullptr && scenes::one_shot(f, as_number(ItemStep::takes))) {
    play_sound_call(f, sound_id::grab, 1, d->exact_x, 0, {type_id::Demo});
    play_sound_call(f, sound_id::swing, 0.8, d->exact_x, 0, {type_id::Demo});
    scenes::pose(*d, "Equip", 6, 6);
    take_item(f);
  }
  if (scenes::span_reached(f, as_number(ItemStep::second_line), as_number(ItemStep::second_line) + 5) && standing(d)) {
    scenes::jump_clock(f, as_number(ItemStep::second_line) + 5);
    scenes::say(f, 191, -216, 424);
  }
  // The target is read when she sets off. The protagonist stands at 5952 since his arrival, so
  // that is where she runs.
  if (d != nullptr && scenes::one_shot(f, as_number(ItemStep::returns))) scenes::walk(*d, value(box(f), alt::Mother::x), 500, "Run");
  // Her driver is marked for removal through its own value, not destroyed here. While she is still
  // running neither branch ends the scene, and the second one covers a companion that the room has
  // lost.
  if (scenes::clock(f) >= as_number(ItemStep::ends) && standing(d)) {
    value(*d, alt::Demo::destroy) = 1;
    item_end(f);
  } else if (scenes::clock(f) >= as_number(ItemStep::ends) &&
             scenes::actor_missing_too_long(f, kCompanion, "the companion", kTimeout)) {
    item_end(f);
  }
  scenes::advance_clock_while_held(f);
  // The skip is looked at last here, so the scene may have ended earlier in this very update. The
  // test of the scene number keeps item_end from running a second time.
  if (scene_number(f) == 5 && scenes::skip_confirmed(f)) {
    scenes::play_from_start(hero(f), "Default");
    scenes::for_each_driver(f, kCompanion, [](FrameObject& c) { value(c, alt::Demo::destroy) = 1; });
    take_item(f);
    item_end(f);
  }
}

// --- scene 6 ---

void street_start(GameFrame& f) {
  scenes::for_each_driver(f, kStreetRunner, [](FrameObject& d) {
    value(d, alt::Demo::direction) = -1;
    d.set_x(4400);
  });
  scenes::for_each_driver(f, kStreetWatcher, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  const double x = value(box(f), alt::Mother::x);
  Sprite* who = nullptr;
  // She is made at the box's own position and drawn behind the protagonist, so she seems to run
  // out from behind him to a place 96 pixels to his right.
  FrameObject& companion = scenes::make_actor(f, type_id::N_Yeska, box(f).exact_x, box(f).exact_y, kCompanion, &who);
  who->move_behind(hero(f));
  scenes::walk(companion, x + 96, 500, "Run");
  for (const auto& [px, id] : {std::pair{4138.0, 29.0}, std::pair{4266.0, 30.0}, std::pair{4330.0, 31.0}}) {
    value(new_sprite(f, type_id::Demo, px, 544, level_layer::sprites), alt::Demo::id) = id;
  }
  Sprite& soldier = new_sprite(f, type_id::N_Soldier, 4202, 544, level_layer::sprites);
  Sprite& soldier_demo = new_sprite(f, type_id::Demo, 4234, 544, level_layer::sprites);
  // The soldier and its driver are made separately, 32 pixels apart, and this identity value is
  // what binds them. The driver must therefore be made after the soldier.
  value(soldier_demo, alt::Demo::uid) = soldier.get_identity_value();
  value(soldier_demo, alt::Demo::id) = 26;
  text(soldier_demo, alt::Demo::animation) = "Group";
  FrameObject& sitting = scenes::make_actor(f, type_id::N_Black, 3752, 544, 27);
  text(sitting, alt::Demo::animation) = "Sitting";
  value(sitting, alt::Demo::direction) = -1;
  // Bound to the stranger made beside it (the factory's object), not to a stranger made earlier.
  text(scenes::make_actor(f, type_id::N_White, 3648, 544, 28), alt::Demo::animation) = "Default";
}

void street_end(GameFrame& f) {
  scenes::end_scene(f);
  value(box(f), alt::Mother::direction) = -1;
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::village17, 10);
  set_level_flag(f, level_flag::npc_scenes, false);
}

void street(GameFrame& f) {
  if (scenes::clock(f) == as_number(StreetStep::start) && !walking_in(f)) {
    scenes::start_clock(f);
    // Written only if the key is absent, so progress already stored under it is kept.
    if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "78+roadblock", 0);
    street_start(f);
  }
  FrameObject* d = scenes::actor(f, kCompanion);
  // The window begins at 1 because 0 means the scene has not started. As soon as she stands, the
  // clock jumps to 40, so a short run also shortens the wait for the line.
  if (scenes::in_window(f, 1, as_number(StreetStep::line)) && standing(d)) {
    scenes::jump_clock(f, as_number(StreetStep::line));
    scenes::pose(*d, "Default");
    value(*d, alt::Demo::direction) = -1;
    value(box(f), alt::Mother::direction) = 1;
    scenes::say(f, 192, -276, 330);
  }
  // She runs back to the protagonist, and the end below waits for her to stop there before
  // removing her.
  if (d != nullptr && scenes::one_shot(f, as_number(StreetStep::follows))) scenes::walk(*d, value(box(f), alt::Mother::x), 500, "Run");
  if (scenes::clock(f) >= as_number(StreetStep::ends) && standing(d)) {
    value(*d, alt::Demo::destroy) = 1;
    street_end(f);
  } else if (scenes::clock(f) >= as_number(StreetStep::ends) &&
             scenes::actor_missing_too_long(f, kCompanion, "the companion", kTimeout)) {
    street_end(f);
  }
  scenes::advance_clock_while_held(f);
}

}  // namespace

namespace scenes {

// The scenes here are timed by the hold on the protagonist: if it is lifted in the middle of a
// scene, the steps stay at their tick and go on from there when it is set again.
void advance_clock_while_held(GameFrame& f) {
  if (value(movement_box(f), alt::Mother::cutscene) == 1) {
    advance_clock(f, true);
  } else {
    jump_clock(f, clock(f));  // the clock stands: nothing is carried over
  }
}

}  // namespace scenes

void house_room2_scene(GameFrame& f) {
  // The number is read anew for each test, so a scene that ends sets nothing else off, and a
  // change to a higher number is picked up in the same update.
  if (scene_number(f) == 1) startle(f);
  if (scene_number(f) == 2) aside(f);
  if (scene_number(f) == 3) scenes::house2_scene3(f);
  if (scene_number(f) == 4) scenes::house2_scene4(f);
  if (scene_number(f) == 5) item(f);
  if (scene_number(f) == 6) street(f);
}
