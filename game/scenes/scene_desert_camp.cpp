// Desert room "18+", the soldier camp. Scene 1: the wind rises, the protagonist is startled, a
// question with three answers, three actors (placed by the room) walk off while the protagonist
// runs after them, and the box puzzle is set up (its sequence written into the story flags) before
// control comes back with a wrench attack. Scene 2, after the puzzle: its keys removed, a closing
// text, the area's progress, a trigger zone and a checkpoint request.

#include "game/areas/area02/soldier_camp.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"

namespace {

// Drives the camp's two scripted scenes from the tick clock kept on the view anchor, with the
// enums naming the ticks at which steps begin. On each call desert_room18_scene runs whatever is
// due: the startle, the question and its answers, actors_leave from tick 100, then puzzle_setup
// from 425 until that returns true. Ending or skipping this scene sets both scene_step and the
// clock to 0, and desert_room18_after_puzzle runs once scene_step is 2. The scenes share no local
// state: what must outlast an update sits in the anchor, the textbox globals, the scene variables
// and the story flags.
enum class CampStep : int {
  start = 0,
  scare = 20,  // the wind, the startle
  question = 70,  // text 271
  first_walks = 100,
  second_walks = 115,
  turns = 140,
  run_from = 180,
  stands = 250,
  run_until = 250,
  look_until = 420,
  third_turns = 420,
  puzzle = 425,
  puzzle_text = 440,  // text 283, or 550 on a second pass
  puzzle_starts = 465,
};
enum class AfterStep : int {
  start = 0,
  line = 10,  // text 300 or 304
  done = 30,
};

// The "once" test of the protagonist's run.
constexpr int kRunMark = 0;

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
// The room must hold a Scroll object, since the first one found is dereferenced directly.
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
Hashtable* story(GameFrame& f) { return f.story_flags(); }
// The choices handled are 0, 1 and 2. A negative value means no answer yet, so the scene tests for
// >= 0 before it calls an answer handler.
double& answer(GameFrame& f) { return global_number(f, global_value::dialogue_choice_result); }
double last_box(GameFrame& f) { return global_number(f, global_value::last_textbox_id); }

// The puzzle's solution, by the developer toggle that picks it.
const char* puzzle_sequence(double toggle) {
  // Any toggle other than 0 and 1 gives nullptr, and puzzle_setup then writes no sequence.
  if (toggle == 0) return "1,7,5,9,1,9,5,5,6,3,0,8";
  if (toggle == 1) return "5,3,7,5,7,3,2,9,3,8,0,7";
  return nullptr;
}

void first_answer(GameFrame& f) {
  const double a = answer(f);
  if (a == 0) scenes::say_from_centre(f, 276, -122, 310);
  if (a == 1) scenes::say_from_centre(f, 277, -122, 310);
  if (a == 2) {
    scenes::say_from_centre(f, 282, -122, 310);
    // The key's presence is the memory, not its value 0: second_answer just asks whether "man"
    // exists.
    if (Hashtable* s = story(f)) s->set_int_if_absent_cached(HT_SLOT(), "man", 0);
  }
}

// Choice 0 shows no line here. Choice 2 depends on the first question: after a first answer of 2
// it shows text 280, after 0 or 1 text 279.
void second_answer(GameFrame& f) {
  const double a = answer(f);
  if (a == 1) scenes::say_from_centre(f, 278, -122, 350);
  if (a == 2) scenes::say_from_centre(f, story_has(f, HT_SLOT(), "man") ? 280 : 279, -122, 350);
}

// The target is relative to where each driver stands now, so this must run once per walk; a repeat
// would push the target further away. Actor 2 standing at 780 with distance 850 gets the target
// 1630.
void walk_off(GameFrame& f, double id, double distance) {
  scenes::for_each_driver(f, id, [&](FrameObject& d) {
    text(d, alt::Demo::animation) = "Walk";
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::movex) = d.exact_x + distance;
    value(d, alt::Demo::speedx) = 250;
  });
}

void actors_leave(GameFrame& f) {
  // The actor is looked up first, so without an actor 1 neither the walk nor the music change
  // happens.
  if (scenes::first_actor(f, 1) != nullptr && scenes::one_shot(f, as_number(CampStep::first_walks))) {
    walk_off(f, 1, 1140);
    change_music_call(f, 0, 1, 0.5, 0, {type_id::Demo});
  }
  if (scenes::first_actor(f, 2) != nullptr && scenes::one_shot(f, as_number(CampStep::second_walks))) walk_off(f, 2, 850);
  if (scenes::one_shot(f, as_number(CampStep::turns))) value(box(f), alt::Mother::direction) = 1;
  const bool running = scenes::in_window(f, as_number(CampStep::run_from), as_number(CampStep::run_until));
  if (running) {
    // Scaled by the frame time: at 60 updates a second the 70 ticks from 180 to 250 carry the box
    // about 583 pixels.
    value(box(f), alt::Mother::x) += 500 * dt();
    value(scenes::anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  }
  // Started once for the whole run, because restarting the animation on each update would hold it
  // at its beginning.
  if (scenes::once(f, kRunMark, running)) scenes::play_from_start(hero(f), "Running");
  if (scenes::one_shot(f, as_number(CampStep::stands))) scenes::play_from_start(hero(f), "Idle");
  // The camera keeps sliding to tick 420, long after the run ends at 250.
  if (scenes::in_window(f, as_number(CampStep::run_from), as_number(CampStep::look_until))) {
    FrameObject& cam = camera(f);
    cam.set_x(cam.exact_x + 200 * dt());
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      // Actors still walking are left alone. The loop repeats through the window, so each actor is
      // picked up on the first update after it has stopped; actor 3 keeps its direction until tick
      // 420.
      if (value(d, alt::Demo::stopped) != 1) return;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      const double id = value(d, alt::Demo::id);
      if (id == 1 || id == 2) value(d, alt::Demo::direction) = -1;
    });
  }
  if (scenes::first_actor(f, 3) != nullptr && scenes::one_shot(f, as_number(CampStep::third_turns))) {
    scenes::for_each_driver(f, 3, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
  }
}

// Returns whether the puzzle started (the scene's end).
bool puzzle_setup(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // Read before the key is inserted below. From the next update on it is true even on a first
  // pass, so it can be relied on just inside the puzzle_text step.
  const bool second_pass = scene_has(f, HT_SLOT(), "desertpuzzle");
  if (scenes::one_shot_span(f, as_number(CampStep::puzzle_text), as_number(CampStep::puzzle_text) + 5)) {
    if (!second_pass && scene != nullptr) {
      scene->set_int_if_absent_cached(HT_SLOT(), "desertpuzzle", 0);
      scene->set_int_if_absent_cached(HT_SLOT(), "desertpuzzlex", 0);
    }
    scenes::say_from_centre(f, second_pass ? 550 : 283, -162, 450);
    lock_player(f);
  }
  if (!scenes::one_shot(f, as_number(CampStep::puzzle_starts))) return false;
  FrameObject& a = scenes::anchor(f);
  FrameObject& m = box(f);
  value(a, alt::ViewAnchor::scene_timer2) = 1;
  value(m, alt::Mother::move1) = special_state::wrench_attack;
  value(m, alt::Mother::move3) = 2;
  Sprite& h = hero(f);
  scenes::play_from_start(h, "Wrench Attack");
  value(h, alt::Tavik::land) = 0;
  value(h, alt::Tavik::movechanger) = 1;
  // Toggle 0 gives speed 19, 5 gives about 25.7 and 9 gives 31.
  h.set_animation_speed(static_cast<float>(global_number(f, global_value::scratch_toggle) / 9 * 12 + 19));
  value(a, alt::ViewAnchor::scene_step) = 0;
  // The caller returns as soon as this function reports true, so the clock set to 0 here is not
  // advanced in the same update. The after-puzzle scene does its opening work at exactly 0.
  scenes::jump_clock(f, 0);
  value(m, alt::Mother::cutscene) = 0;
  set_level_flag(f, level_flag::npc_scenes, false);
  using soldier_camp::Key;
  for (Key key : {Key::desertpuzzle2, Key::desertpuzzle3, Key::des, Key::des2, Key::des4, Key::des5}) fight_keys::insert(f, key, 0);
  restart_music_slot_call(f, 2);
  change_music_call(f, 2, 1, 0, 0);
  // The scene variable "desertpuzzle" stays. It makes a later set-up count as a second pass until
  // the after-puzzle scene removes it.
  if (scene != nullptr) scene->remove("desertpuzzlex");
  if (const char* sequence = puzzle_sequence(global_number(f, global_value::debug_toggle_5))) {
    // Same name as the scene variable but a different table: this one holds the sequence, and one
    // already stored is kept.
    if (Hashtable* s = story(f)) s->set_string_if_absent_cached(HT_SLOT(), "desertpuzzle", sequence);
  }
  scenes::for_each_driver(f, 2, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
  scenes::for_each_driver(f, 1, [](FrameObject& d) {
    value(d, alt::Demo::nextanim) = 0;
    text(d, alt::Demo::animation) = "Walk";
  });
  return true;
}

// Ends the scene without going through puzzle_setup, so this path writes neither the sequence nor
// the puzzle keys, and it unlocks the player.
void camp_skip(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  change_music_call(f, 2, 1, 0, 0, {type_id::HudPiece});
  value(box(f), alt::Mother::cutscene) = 0;
  unlock_player(f);
  set_level_flag(f, level_flag::npc_scenes, false);
}

}  // namespace

namespace scenes {

void desert_room18_scene(GameFrame& f) {
  FrameObject& m = box(f);
  const double c = clock(f);
  if (c < as_number(CampStep::scare) && value(m, alt::Mother::air) != air_state::grounded) value(m, alt::Mother::anilock) = 0;
  // The scene waits until the protagonist is no longer being walked into place and stands on
  // ground below y 384 (y grows downwards). Grounded at y 500 passes; in mid-air does not.
  if (c == as_number(CampStep::start) && value(m, alt::Mother::move1) != special_state::walk_to_place && m.exact_y > 384 &&
      value(m, alt::Mother::air) == air_state::grounded) {
    start_clock(f);
    value(m, alt::Mother::direction) = -1;
  }
  if (one_shot(f, as_number(CampStep::scare))) {
    text(anchor(f), alt::ViewAnchor::newsong) = "wind,4,1,1";
    value(m, alt::Mother::anilock) = 1;
    play_from_start(hero(f), "Scared");
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    emote_mark(f, 27);
    shake_view(camera(f), 4);
    release_menu_elements(f);
  }
  if (one_shot(f, as_number(CampStep::question))) say_from_centre(f, 271, -122, 350);
  // The animation test keeps Idle from being restarted on each update while the text shows.
  if (text_shows(f, 274) && !hero(f).animation_is("Idle")) play_from_start(hero(f), "Idle");
  // The last textbox decides which question an answer belongs to: 274 is the first, 276 and 277
  // the second.
  if (last_box(f) == 274 && answer(f) >= 0) first_answer(f);
  if (last_box(f) >= 276 && last_box(f) <= 277 && answer(f) >= 0) second_answer(f);
  if (in_window(f, as_number(CampStep::first_walks), as_number(CampStep::puzzle))) actors_leave(f);
  if (clock(f) >= as_number(CampStep::puzzle) && puzzle_setup(f)) return;
  if (skip_confirmed(f)) {
    camp_skip(f);
    return;
  }
  advance_clock(f, true);
}

void desert_room18_after_puzzle(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (clock(f) == as_number(AfterStep::start)) {
    start_clock(f);
    text(a, alt::ViewAnchor::newsong) = "desert,4,1";
    restart_music_slot_call(f, 1);
    using soldier_camp::Key;
    // The list also covers the sequence itself and des3, which the set-up's own key loop does not
    // insert.
    for (Key key : {Key::desertpuzzle, Key::desertpuzzle2, Key::desertpuzzle3, Key::des, Key::des2, Key::des3, Key::des4,
                    Key::des5}) {
      fight_keys::remove(f, key);
    }
  }
  if (one_shot(f, as_number(AfterStep::line))) {
    change_music_call(f, 1, 1, 0, 0);
    const bool flawed = story_has(f, HT_SLOT(), "flawed_boxpuzzle");
    say_from_centre(f, flawed ? 304 : 300, -132, flawed ? 380 : 480);
  }
  if (one_shot(f, as_number(AfterStep::done))) {
    change_music_call(f, 1, 1, 0, 0);
    // Overwrites an existing value, so 20 becomes 26, but never creates the key.
    if (Hashtable* s = story(f); s != nullptr && s->has_cached(HT_SLOT(), story_flag::village17)) {
      s->set_int_cached(HT_SLOT(), story_flag::village17, 26);
    }
    Hashtable* scene = f.scene_variables();
    if (scene != nullptr) scene->remove("desertpuzzle");
    FrameObject& m = box(f);
    // The reward (an item zone) stands on the protagonist's feet: an item is taken from the bottom
    // edge of its zone, and the zone's point is its middle.
    Sprite& zone = new_sprite(f, type_id::TriggerZone, m.exact_x, m.exact_y, level_layer::sprites);
    // Shifts the zone by the gap between its bottom edge and the feet. With the feet at 500 and
    // the edge at 516, y goes from 500 to 484 and the edge lands on 500.
    zone.set_y(zone.exact_y + m.exact_y - zone.get_box_edge(BoxEdge::bottom));
    text(zone, alt::TriggerZone::record) = "4,10,3590";
    value(zone, alt::TriggerZone::kind) = trigger_zone_kind::item_pickup;
    value(m, alt::Mother::cutscene) = 0;
    set_level_flag(f, level_flag::npc_scenes, false);
    value(hero(f), alt::Tavik::movechanger) = 0;
    if (scene != nullptr) scene->set_int_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
    FrameObject& cam = *first_of(f, type_id::Scroll);
    // The stored x and the actual position are set together so that the two agree.
    value(cam, alt::Scroll::x) = m.exact_x;
    cam.set_x(m.exact_x);
  }
  // Jumps to the last step instead of ending here, so the progress, the reward and the checkpoint
  // request still happen. A closing line not yet shown is left out.
  if (skip_confirmed(f)) jump_clock(f, as_number(AfterStep::done));
  advance_clock(f, true);
}

}  // namespace scenes
