// The first area's village rooms: room 11, the village whose story steps play out over several
// visits (counted by "village17"); room 13, the aftermath of the night; room 18, the ally's
// farewell. Room 12, the village square, has its own file.

#include "game/areas/area01/area01.h"

#include "game/areas/home/home.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/tokens.h"

namespace {

namespace M = alt::Mother;

constexpr const char* kVarrowynRow = "5,4003,0,0,Varrowyn,100,2";
// Once the last text shown is 3995, the story stores 500, and room 11 then tests for that 500 to
// put the row above into its trigger.
constexpr double kVarrowynTextId = 3995, kVarrowynCalled = 500;
constexpr double kHintText = 1120;
constexpr double kNightSpeechFirst = 211, kNightSpeechLast = 218;

// The result is dereferenced at once, so a room that uses this must hold a ViewAnchor.
FrameObject& view_anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
double village(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::village17); }
void set_village(GameFrame& f, double n) { f.story_flags()->set_double_cached(HT_SLOT(), story_flag::village17, n); }

// Callers zero the player state or start a cutscene first, then set the walk here. The night walk
// also reads move1 to tell whether such a walk is already under way.
void walk_to(GameFrame& f, double x) {
  value(protagonist(f), M::move1) = special_state::walk_to_place;
  value(protagonist(f), M::move3) = x;
}

void face_player(GameFrame& f, double id) {
  const double x = protagonist(f).exact_x;
  for_each_instance(f, type_id::Demo, [&](FrameObject& a) {
    // An actor exactly level with the player keeps its direction, since neither side is right.
    if (value(a, alt::Demo::id) != id || a.exact_x == x) return;
    value(a, alt::Demo::direction) = x > a.exact_x ? 1 : -1;
  });
}

// The actors of `id` go, and with them their dialogue triggers.
void remove_actors(GameFrame& f, double id) {
  // The actors are only flagged for destruction, and the token matching runs inside the same
  // selection, so it works on these actors and not on the others in the room.
  with_kept(f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& a) { return value(a, alt::Demo::id) == id; },
            [&](InstanceList& actors) {
              for_each_selected(actors, [](FrameObject& a) { value(a, alt::Demo::destroy) = 1; });
              match_location_tokens(f);
            });
}

// Moves the camera in one step: x, gox, y and goy are all written from the position just set, so
// none of them keeps a value from before the jump.
void place_camera(GameFrame& f, double x, double y) {
  FrameObject& camera = *first_of(f, type_id::Scroll);
  camera.set_position(x, y);
  value(camera, alt::Scroll::x) = camera.exact_x;
  value(camera, alt::Scroll::gox) = camera.exact_x;
  value(camera, alt::Scroll::y) = camera.exact_y;
  value(camera, alt::Scroll::goy) = camera.exact_y;
}

Sprite& doubled_water(GameFrame& f, double x, double y) {
  Sprite& water = new_sprite(f, type_id::WaterSprite, x, y, level_layer::back);
  // The frame is forced before the size is set, because the doubled width and height are read from
  // the image.
  water.force_frame(6);
  water.set_width(static_cast<float>(water.image_width() * 2));
  water.set_height(static_cast<float>(water.image_height() * 2));
  return water;
}

// An actor (a Demo) bound to the sprite it drives, with its id and animation.
Sprite& bind_actor(GameFrame& f, Sprite& body, double x, double y, int layer, double id, const char* animation) {
  Sprite& actor = new_sprite(f, type_id::Demo, x, y, layer);
  // The identity value is the link between actor and sprite, so the body has to be created before
  // its actor.
  value(actor, alt::Demo::uid) = body.get_identity_value();
  value(actor, alt::Demo::id) = id;
  text(actor, alt::Demo::animation) = animation;
  return actor;
}

void room11_gate_blocker(GameFrame& f) {
  if (village(f) >= 10) return;
  // The wall spans 64 pixels from (2688, 480), and the prop stands at its middle: 2688 + 32 = 2720
  // and 480 + 32 = 512. Both are gone for good once the story count reaches 10.
  new_wall(f, 2688, 480, 64, 64, level_layer::collisions, WallLook::shown);
  new_sprite(f, type_id::RoomProp, 2720, 512, level_layer::collisions).force_frame(43);
}

// The name is the fifth item of a trigger's record, as in kVarrowynRow. The height test limits the
// removal to triggers below y 720, so one with the same name higher up stays.
void remove_klemmet_triggers(GameFrame& f) {
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (z.exact_y > 720 && get_token(text(z, alt::TriggerZone::record), 5, ",") == "Klemmet") z.destroy();
  });
}

void room11_actor_cleanup(GameFrame& f) {
  // Whether the three villagers' stories are all told.
  const bool all_told =
      story_number(f, HT_SLOT(), "sumira") == 3 && story_has(f, HT_SLOT(), story_flag::brindox) && story_has(f, HT_SLOT(), "vemmeli");
  if (all_told && village(f) >= 1) remove_actors(f, 1);
  // This has to come after the removal of actors 1 and before the tests on actors 3. With all told
  // at count 1, actors 1 go, the count becomes 2 and actors 3 stay for the scene that count 2
  // leads to.
  if (all_told && village(f) == 1) set_village(f, 2);
  if (!all_told && village(f) != 3) remove_actors(f, 3);
  if (village(f) >= 4) remove_actors(f, 3);
}

void player_behind_water(GameFrame& f) {
  FrameObject& m = protagonist(f);
  FrameObject* water = nullptr;
  for_each_instance(f, type_id::WaterSprite, [&](FrameObject& w) {
    // Only the first water sprite found to overlap counts; later ones are passed over.
    if (water == nullptr && m.overlaps(w)) water = &w;
  });
  if (water != nullptr) first_of(f, type_id::Tavik)->move_behind(*water);
}

void room11_night_setup(GameFrame& f) {
  doubled_water(f, 3188, 352);
  Sprite& vent = new_sprite(f, type_id::Gadget, 3584, 544, level_layer::back);
  vent.force_frame(15);
  value(vent, alt::Gadget::kind) = gadget_kind::puff_vent;
  // On the visit that plays the arrival, room11_night_step has already set cutscene to 1, so these
  // walls are left out. They appear when the room starts at count 11 with no cutscene running.
  // Together they form a pit: the sides end at 736 + 368 = 592 + 512 = 1104, as does the floor at
  // 1040 + 64, and the floor runs from 2432 to 2880, the right side's outer edge.
  if (value(protagonist(f), M::cutscene) != 1 && village(f) == 11) {
    new_wall(f, 2432, 736, 64, 368);
    new_wall(f, 2816, 592, 64, 512);
    new_wall(f, 2432, 1040, 448, 64);
  }
  Sprite& guard = new_sprite(f, type_id::N_Soldier, 2736, 1312, level_layer::sprites);
  guard.force_frame(3);
  guard.resume_animation();
  value(bind_actor(f, guard, 2736, 1312, level_layer::sprites, 27, "Default"), alt::Demo::direction) = -1;
  Sprite& second = new_sprite(f, type_id::N_Soldier, 2656, 1312, level_layer::sprites);
  bind_actor(f, second, 2656, 1312, level_layer::sprites, 26, "Default");
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    value(e, alt::MenuElement::life) = 10;
    value(e, alt::MenuElement::glyph_counter) = 2;
    value(e, alt::MenuElement::next_text_id) = 0;
  });
  // The lookout, mirrored by its negative width, and the soldier after it get no Demo actor,
  // unlike the two guards above.
  Sprite& lookout = new_sprite(f, type_id::N_Soldier, 2192, 544, level_layer::sprites);
  lookout.set_width(static_cast<float>(lookout.get_width() * -1));
  lookout.force_frame(3);
  lookout.resume_animation();
  new_sprite(f, type_id::N_Soldier, 2096, 544, level_layer::sprites);
}

// Runs on each tick while the count is 11, so its steps guard themselves: the walk by move1, its
// end by the exact position, and the speech markers by the cutscene value.
void room11_night_walk(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Testing move1 keeps a walk in progress from being started again, which would add another alert
  // mark and sound on each tick. The target of 2700 also lies outside the x limit of 2552, so the
  // finished walk doesn't set itself off again.
  if (value(m, M::move1) != special_state::walk_to_place && m.exact_x <= 2552 && m.exact_y <= 676) {
    f.params.count = 0;
    zero_player_state(f);
    walk_to(f, 2700);
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    value(mark, alt::Effects::variable) = 1;
    value(mark, alt::Effects::x) = m.exact_x + 6;
    value(mark, alt::Effects::y) = m.exact_y - 96;
    mark.force_frame(25);
    play_sound_call(f, sound_id::npc_alert, 1.4, m.exact_x + 6, 3);
  }
  // The comparison is exact, so control comes back only when the walk stops on 2700 itself, the
  // same number given to walk_to above.
  if (value(m, M::stop) != 0 && m.exact_x == 2700) {
    f.params.count = 0;
    unlock_player(f);
    value(m, M::cutscene) = 0;
    value(m, M::direction) = -1;
    if (value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_100) <= 0) {
      f.params.count = 0;
      zero_player_state(f);
    }
  }
  // The speech markers follow the actors who speak them.
  InstanceList& elements = f.instances(type_id::MenuElement);
  if (elements.size() > 0 && value(m, M::cutscene) != 1) {
    int k = 0;
    // Actors and markers are paired by order: the first actor tested is compared with the first
    // marker's speaker, the second with the second's. Only the matching actors stay selected, and
    // the inner loop then pairs the markers with that shorter list.
    with_kept(
        f, type_id::Demo, SelectionStart::select_all,
        [&](FrameObject& a) { return value(a, alt::Demo::id) == value(*partner(f, type_id::MenuElement, k++), alt::MenuElement::speaker); },
        [&](InstanceList&) {
          const FrameObject& anchor = view_anchor(f);
          int i = 0;
          for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
            FrameObject& a = *partner(f, type_id::Demo, i++);
            // Offsets are relative to the view anchor. An actor 300 pixels right of it and 300
            // below gives 300 - 242 = 58 and 300 - 210 = 90.
            value(e, alt::MenuElement::offset_x) = (a.exact_x - anchor.exact_x) - 242;
            value(e, alt::MenuElement::offset_y) = (a.exact_y - anchor.exact_y) - 210;
          });
        });
  }
  const bool night_speech = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& e) {
                              const double id = value(e, alt::MenuElement::text_id);
                              return id >= kNightSpeechFirst && id <= kNightSpeechLast;
                            }) > 0;
  // Smaller y is higher up, so the speech is cut short once the player has climbed to 704 or
  // above. The release isn't limited to the texts counted here.
  if (night_speech && m.exact_y <= 704) release_menu_elements(f);
}

// Sets actor 51 to loop within frames 4 and 5 of "Sit"; the other actors are left as they are.
void room11_seated_actor(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& a) {
    if (value(a, alt::Demo::id) != 51) return;
    text(a, alt::Demo::animation) = "Sit";
    value(a, alt::Demo::nextanim) = 0;
    value(a, alt::Demo::animspeed) = 13;
    value(a, alt::Demo::animstart) = 4;
    value(a, alt::Demo::animend) = 5;
  });
}

// Moves the count from 10 to 11 before anything else, so this arrival plays once. The caller runs
// room11_night_setup afterwards, which still matches because its range takes in both 10 and 11.
void room11_night_step(GameFrame& f) {
  set_village(f, 11);
  f.params.count = 0;
  lock_player(f);
  FrameObject& m = protagonist(f);
  play_sound_call(f, sound_id::jump, 1.5, m.exact_x, 0);
  value(m, M::x) = 2576;
  value(m, M::y) = 1137;
  value(m, M::direction) = 1;
  value(m, M::cutscene) = 1;
  // A negative vertical speed together with the rising state makes the player enter the scene
  // already on the way up.
  value(m, M::speed2) = -650;
  value(m, M::lockjump) = 1;
  value(m, M::air) = air_state::rising;
  FrameObject& anchor = view_anchor(f);
  value(anchor, alt::ViewAnchor::scene_step) = 4;
  value(anchor, alt::ViewAnchor::scene_timer) = 0;
  set_level_flag(f, level_flag::npc_scenes, true);
  place_camera(f, 2576, 1137);
  player_behind_water(f);
}

void room11_night_start(GameFrame& f) {
  // Raising the count from 5 to 6 keeps the scene from starting again on the next visit.
  set_village(f, 6);
  f.params.count = 0;
  lock_player(f);
  FrameObject& m = protagonist(f);
  value(m, M::x) = 1400;
  value(m, M::y) = 1408;
  value(m, M::direction) = -1;
  value(m, M::cutscene) = 1;
  FrameObject& anchor = view_anchor(f);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(anchor, alt::ViewAnchor::scene_step) = 3;
  value(anchor, alt::ViewAnchor::scene_timer) = 0;
  Sprite& dark = *make_effect(f, 0, 0, level_layer::hud);
  home::tint_keeping_alpha(dark, 0, 0, 0);
  value(dark, alt::Effects::type) = effect_kind::view_overlay;
  dark.force_frame(23);
  set_level_flag(f, level_flag::npc_scenes, true);
  // The camera starts at y 1056, well above the player at 1408, with its mode set to slide.
  place_camera(f, 1328, 1056);
}

// --- rooms 13 and 18 ---

void harrik_meets_gavrosh_scene(GameFrame& f) {
  // The cast is set up once, on the starting tick, while the test further down runs on later ticks
  // too. The scripts are loaded here so that they are ready when start_cutscene_call runs.
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "harrik_to_gavrosh");
    FrameObject& hero = *first_of(f, type_id::Tavik);
    Sprite& harrik = new_sprite(f, type_id::N_Harrik2, 0, 0, level_layer::sprites);
    harrik.move_behind(hero);
    Sprite& ally = bind_actor(f, harrik, 390, 528, level_layer::collisions, 1, "Cross Arms");
    value(ally, alt::Demo::nextanim) = 0;
    value(ally, alt::Demo::animstart) = 4;
    value(ally, alt::Demo::animend) = 4;
    value(ally, alt::Demo::direction) = -1;
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, 0, 0, level_layer::sprites);
    yeska.move_behind(hero);
    value(bind_actor(f, yeska, 0, 100, level_layer::collisions, 2, "Run"), alt::Demo::nextanim) = 0;
  }
  if (protagonist(f).exact_x < 622) {
    Hashtable* story = f.story_flags();
    // Removing the key ends the scene's own condition in area1_room18_events, so the cutscene
    // starts once. The two keys set after it keep any value they already have.
    story->remove("go_gavrosh");
    story->set_int_if_absent_cached(HT_SLOT(), "glad_for_harrik", random_int(2));
    story->set_int_if_absent_cached(HT_SLOT(), "party_at_yorrendal", 1);
    start_cutscene_call(f, 1);
    walk_to(f, 558);
    f.params.count = 0;
    release_menu_elements(f);
  }
}

void harrik_hint_marker(GameFrame& f) {
  if (protagonist(f).exact_x >= 874) return;
  // Going from 2 to 3 means the marker is made once, yet 3 still lies within the range that keeps
  // the farewell scene running.
  f.story_flags()->set_int_cached(HT_SLOT(), "go_gavrosh", 3);
  FrameObject* ally = first_of(f, type_id::N_Harrik2);
  // The sprite is dereferenced, so this relies on the farewell scene having created it when the
  // room started. The same 88 and 48 are used again in area1_room18_events to keep the marker
  // beside him.
  Sprite& marker = new_sprite(f, type_id::MenuElement, trunc_i32(ally->exact_x + 88), trunc_i32(ally->exact_y - 48),
                              level_layer::text);
  value(marker, alt::MenuElement::text_id) = kHintText;
}

}  // namespace

// Runs on each tick. Steps under `starting` happen once per visit, and the others rely on a story
// value that they change themselves. The order matters: defaults and new-game values come before
// the cleanup that reads them, and the count is raised by one step for a later one to see.
void area1_room11_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  const bool starting = home::room_starts(f);
  // The restart is only requested here; the rest of the function still runs on this tick.
  if (starting && global_number(f, global_value::demo_mode) == 1) {
    global_number(f, global_value::restart_request) = 1;
    global_number(f, global_value::restart_param) = 0;
    f.pending_frame_index = kStartFrameIndex;
  }
  if (global_number(f, global_value::last_text_id) == kVarrowynTextId) {
    story->set_double_cached(HT_SLOT(), "varrowyn", kVarrowynCalled);
  }
  // The value is kept in the story, so the trigger at (3328, 544) gets its new row on later visits
  // as well, not just after the text has been shown.
  if (story->get_number_cached(HT_SLOT(), "varrowyn") == kVarrowynCalled) {
    for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
      if (z.exact_x == 3328 && z.exact_y == 544) text(z, alt::TriggerZone::record) = kVarrowynRow;
    });
  }
  if (scene->has_cached(HT_SLOT(), "checkfuck")) {
    // The flag is removed before saving, so one request gives one checkpoint.
    scene->remove("checkfuck");
    save_area01_checkpoint(f, "the village");
  }
  // With brindox already set to 1, room11_actor_cleanup counts that story as told, and only the
  // other two remain to be finished. This must therefore come before the cleanup.
  if (starting && story->has_cached(HT_SLOT(), "newgameplus") && !story->has_cached(HT_SLOT(), story_flag::brindox)) {
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::brindox, 1);
    story->set_int_if_absent_cached(HT_SLOT(), "firstworkbench", 0);
  }
  if (starting) room11_gate_blocker(f);
  story->set_int_if_absent_cached(HT_SLOT(), story_flag::village17, 0);
  face_player(f, 1);
  // The count test ties the trigger removal to the actor's presence: with no actor 2 in the room,
  // the triggers are left alone.
  if (story->get_number_cached(HT_SLOT(), "sumira") >= 1 &&
      count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& a) { return value(a, alt::Demo::id) == 2; }) > 0) {
    for_each_instance(f, type_id::Demo, [](FrameObject& a) {
      if (value(a, alt::Demo::id) == 2) value(a, alt::Demo::destroy) = 1;
    });
    remove_klemmet_triggers(f);
  }
  face_player(f, 3);
  FrameObject& m = protagonist(f);
  FrameObject& anchor = view_anchor(f);
  // Waits until the player is free to move and past the starting tick. Raising the count to 1
  // first makes this a single event, and the walk brings the player back to the edge at 926.
  if (!starting && village(f) == 0 && value(m, M::stop) == 0 && m.exact_x >= 926 && m.exact_y >= 1000) {
    set_village(f, 1);
    value(anchor, alt::ViewAnchor::scene_step) = 1;
    f.params.count = 0;
    zero_player_state(f);
    walk_to(f, 926);
    story->set_int_cached(HT_SLOT(), story_flag::objective, 1727);
    story->set_int_if_absent_cached(HT_SLOT(), "vemmeli", 0);
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  // The cleanup further down can raise the count to 2, and since it runs after this test, the
  // scene begins on a later tick at the earliest. The walk ends at 1406, just outside the limit of
  // 1400.
  if (village(f) == 2 && m.exact_x <= 1400) {
    set_village(f, 3);
    story->set_int_cached(HT_SLOT(), story_flag::objective, 1728);
    value(anchor, alt::ViewAnchor::scene_step) = 2;
    f.params.count = 0;
    zero_player_state(f);
    walk_to(f, 1406);
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  if (starting) room11_actor_cleanup(f);
  if (starting && village(f) == 5) room11_night_start(f);
  if (starting && village(f) >= 10 && village(f) <= 11) text(anchor, alt::ViewAnchor::autoplay) = "yeska,3,1";
  // Must come before the setup: it sets the cutscene value that the setup tests when deciding on
  // the walls.
  if (starting && village(f) == 10) room11_night_step(f);
  if (starting && village(f) >= 10 && village(f) <= 11) room11_night_setup(f);
  if (village(f) == 11) room11_night_walk(f);
  // The key "sad_tavik" is the mark that this scene has been played; its presence counts, not its
  // value of 0.
  if (story->has_cached(HT_SLOT(), "blocky2") && !story->has_cached(HT_SLOT(), "sad_tavik") && m.exact_x > 1032 &&
      m.exact_x < 1602 && m.exact_y >= 560) {
    story->set_int_if_absent_cached(HT_SLOT(), "sad_tavik", 0);
    load_cutscene_scripts_call(f, "sad_tavik");
    start_cutscene_call(f, 1);
    walk_to(f, 1380);
  }
  // The has_cached test rules out a missing key, which the numeric test alone might let through.
  // Values 0 and 1 qualify, and writing 2 closes the scene.
  if (story->has_cached(HT_SLOT(), "sumira_out") && story->get_number_cached(HT_SLOT(), "sumira_out") <= 1 &&
      m.exact_x > 3488 && m.exact_y >= 888) {
    f.params.count = 0;
    zero_player_state(f);
    story->set_int_cached(HT_SLOT(), "sumira_out", 2);
    story->set_int_cached(HT_SLOT(), story_flag::objective, 1741);
    load_cutscene_scripts_call(f, "sad_sumira");
    start_cutscene_call(f, 1);
    walk_to(f, 3524);
  }
  if (starting && story->has_cached(HT_SLOT(), "town3")) room11_seated_actor(f);
}

void area1_room13_events(GameFrame& f) {
  if (!home::room_starts(f)) return;
  // The backdrops are cleared on each entry, whatever the story count; the scene below needs a
  // count from 13 to 15.
  for (int type : {type_id::FirstAreaBackdropB, type_id::FirstAreaBackdropA, type_id::VillageParallax,
                   type_id::FirstAreaBackdropC}) {
    for_each_instance(f, type, [](FrameObject& o) { o.destroy(); });
  }
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == 2) b.destroy();
  });
  const double step = village(f);
  if (step < 13 || step > 15) return;
  // Each qualifying visit moves the count on by one: 13, 14 and 15 become 14, 15 and 16. At 16
  // this block no longer runs.
  set_village(f, step + 1);
  for_each_instance(f, type_id::FirstAreaBackdropC, [](FrameObject& o) { home::tint_keeping_alpha(o, 14, 134, 254); });
  FrameObject& anchor = view_anchor(f);
  text(anchor, alt::ViewAnchor::newsong) = "";
  value(anchor, alt::ViewAnchor::scene_step) = 1;
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  set_level_flag(f, level_flag::npc_scenes, true);
  // This reads the count after the increase, so it applies to the visit that began at 15. That one
  // gets scene step 2 in place of 1 and a camera moved to x 1568.
  if (village(f) == 16) {
    value(anchor, alt::ViewAnchor::scene_step) = 2;
    first_of(f, type_id::Scroll)->set_x(1568);
  }
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == 1) sprite_of(b).force_frame(3);
  });
}

void area1_room18_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double farewell = story->get_number_cached(HT_SLOT(), "go_gavrosh");
  if (story->has_cached(HT_SLOT(), "go_gavrosh") && farewell >= 2 && farewell <= 3) harrik_meets_gavrosh_scene(f);
  // The key is looked up again and `farewell` isn't reused, because the scene just above may have
  // removed it. In that case no marker is made.
  if (story->has_cached(HT_SLOT(), "go_gavrosh") && story->get_number_cached(HT_SLOT(), "go_gavrosh") == 2) {
    harrik_hint_marker(f);
  }
  const FrameObject& anchor = view_anchor(f);
  int i = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (value(e, alt::MenuElement::text_id) != kHintText) return;
    // The index rises only for hint markers, so other menu elements don't shift the pairing with
    // the ally.
    FrameObject& ally = *partner(f, type_id::N_Harrik2, i++);
    value(e, alt::MenuElement::offset_x) = (ally.exact_x - anchor.exact_x) + 88;
    value(e, alt::MenuElement::offset_y) = (ally.exact_y - anchor.exact_y) - 48;
  });
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "boobs")) {
    // Removed as it is acted on, so the party text is written once for each time the flag is set.
    scene->remove("boobs");
    story->set_string_cached(HT_SLOT(), story_flag::party, "4,2");
  }
}
