// The room events of the area key "veldraneb": one group per room, matched by the whole room
// string (or, for rooms "1" and "3", by its text before the first "+"). The rooms play the area's
// story scenes once per save, move the map marker and the objective, rewrite the party, serve the
// scenes' "goroom" and save their checkpoints; the escort ride ("16+"), room 7 and the boss rooms
// have groups of their own. The demo's beast room starts the beast here too.
//
// The marker, the objective, the party and "-splitup" are inserted before they are set: a save that
// has never had them would otherwise keep them absent and the story would not move on.

#include <string_view>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/beast_boss.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace area09_rooms {

bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

void serve_goroom(GameFrame& f, const char* request) {
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "goroom")) return;
  scene.remove("goroom");
  scenes::request_room(f, request);
}

}  // namespace area09_rooms

using BeastKey = beast::Key;
using namespace fight_keys::verbs;

namespace {

using namespace area09_rooms;

// The map's x where room 1's west train ends.
constexpr double kWestTrainEnd = 2320;
// Room 13's parallax layer.
constexpr float kParallaxRate = 1.3f, kParallaxTop = 220;
// The soldiers of room 30 keep no more health than this.
constexpr double kRoom30SoldierHealth = 1010;


// Keys passed in are read and written without a cache slot: one call site serves several keys.
void story_text(GameFrame& f, std::string_view key, const std::string& text) {
  story_table(f).set_string_if_absent(key, "");
  story_table(f).set_string(key, text);
}
void story_int(GameFrame& f, std::string_view key, int n) {
  story_table(f).set_int_if_absent(key, n);
  story_table(f).set_int(key, n);
}
void marker(GameFrame& f, const std::string& icons) {
  story_text(f, "map_icons", icons);
  f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "map_updated", 0);
}
void walk_to(GameFrame& f, double x) {
  value(protagonist(f), alt::Mother::move1) = special_state::walk_to_place;
  value(protagonist(f), alt::Mother::move3) = x;
}
void cutscene_1(GameFrame& f) { start_cutscene_call_flag(f, 1, 0); }
void yeska_to_front(GameFrame& f) {
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.move_to_front(); });
}
void place_actors(GameFrame& f, double id, double x, double y, bool move_x) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != id) return;
    if (move_x) d.set_x(x);
    d.set_y(y);
  });
}
bool actor_exists(GameFrame& f, double id) {
  bool found = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { found = found || value(d, alt::Demo::id) == id; });
  return found;
}
// A one-shot flag that stands at `from` moves on to `to`.
bool advance_flag(GameFrame& f, std::string_view key, int from, int to) {
  if (!story_table(f).has(key) || story_table(f).get_number(key) != from) return false;
  story_table(f).set_int(key, to);
  return true;
}

// Room 1's west train and the machine's cars: a first-comma-token read of a zone's record.
bool carry_spot_zone(const FrameObject& zone) {
  const std::string& record = text(zone, alt::TriggerZone::record);
  return string_to_int(get_token_default(record, 1)) == trigger_zone_kind::carry_spot;
}
bool train_piece(const FrameObject& g) {
  const double kind = value(g, alt::Gadget::kind);
  return kind >= gadget_kind::train_car && kind <= gadget_kind::train_door;
}

void area9_room1_setup(GameFrame& f) {
  if (story_table(f).has_cached(HT_SLOT(), "no_west_train")) {
    for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
      if (z.exact_x < kWestTrainEnd && carry_spot_zone(z)) z.destroy();
    });
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (train_piece(g) && g.exact_x < kWestTrainEnd) g.destroy();
    });
  }
  if (!story_table(f).has_cached(HT_SLOT(), "-harrikmachine")) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (train_piece(g) && g.exact_x > kWestTrainEnd) g.destroy();
    });
  }
  if (!story_table(f).has_cached(HT_SLOT(), "-back_east")) {
    load_cutscene_scripts_call(f, "eastcon_return");
    place_actors(f, 5, 0, 720, false);
    place_actors(f, 50, 0, 720, false);
  }
}

void area9_room1_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (advance_flag(f, "-black1beat", 1, 2)) marker(f, "veldraneb+48+55+2");
  if (entering(f)) area9_room1_setup(f);
  if (!s.has_cached(HT_SLOT(), "-back_east") && s.has_cached(HT_SLOT(), "-orrunfeld") && protagonist(f).exact_x <= 3408 &&
      cutscene_can_start(f)) {
    cutscene_1(f);
    s.set_int_if_absent_cached(HT_SLOT(), "-back_east", 1);
    marker(f, "veldraneb+52+51+2");
    story_int(f, story_flag::objective, area9_text::return_objective);
    s.set_int_if_absent_cached(HT_SLOT(), "veldraneb_2+", 1);
    s.set_int_if_absent_cached(HT_SLOT(), "veldraneb_3+", 1);
    walk_to(f, 3344);
  }
  const double line = global_number(f, global_value::last_text_id);
  if (line >= area9_text::first_quake && line <= area9_text::last_quake && line != area9_text::cat_moves) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  if (line == area9_text::cat_moves) place_actors(f, 50, 3492, 576, true);
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "cat") && actor_exists(f, 50)) {
    scene.remove("cat");
    place_actors(f, 50, 3492, 576, true);
  }
}

void area9_room3_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (entering(f) && s.has_cached(HT_SLOT(), "-orrunfeld") && !s.has_cached(HT_SLOT(), "-splitup")) {
    load_cutscene_scripts_call(f, "eastcon_splitup");
  }
  if (!s.has_cached(HT_SLOT(), "-splitup") && s.has_cached(HT_SLOT(), "-orrunfeld") && cutscene_can_start(f)) {
    cutscene_1(f);
    s.set_int_if_absent_cached(HT_SLOT(), "-splitup", 1);
    marker(f, "veldraneb+50+53+2");
    story_text(f, story_flag::party, "3");
    walk_to(f, 390);
    yeska_to_front(f);
  }
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "elevator")) return;
  const int lifts = count_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) {
    return value(g, alt::Gadget::kind) == gadget_kind::elevator && g.exact_y < 3260;
  });
  if (lifts == 0) return;
  scene.remove("elevator");
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::elevator && g.exact_y < 3260) g.set_y(3260);
  });
}

void area9_room6_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (s.has_cached(HT_SLOT(), "-harrikgone")) return;
  if (entering(f)) load_cutscene_scripts_call(f, "eastcon_wheresharrik");
  if (protagonist(f).exact_x <= 1130 && cutscene_can_start(f)) {
    cutscene_1(f);
    s.set_int_if_absent_cached(HT_SLOT(), "-harrikgone", 1);
    s.set_int_if_absent_cached(HT_SLOT(), "no_west_train", 1);
    marker(f, "veldraneb+48+56+2");
    walk_to(f, 1120);
  }
}

void area9_room8_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (entering(f) && !s.has_cached(HT_SLOT(), "-harrikmachine")) load_cutscene_scripts_call(f, "eastcon_machine");
  if (s.get_number_cached(HT_SLOT(), "-harrikmachine") == 1 && s.has_cached(HT_SLOT(), "-harrikmachine") && cutscene_can_start(f)) {
    cutscene_1(f);
    s.set_int_cached(HT_SLOT(), "-harrikmachine", 2);
    s.set_int_if_absent_cached(HT_SLOT(), "harrikmachine_", 1);
    marker(f, "veldraneb+51+50+2");
    story_text(f, story_flag::party, "4,3,2");
    story_int(f, story_flag::objective, area9_text::machine_objective);
    walk_to(f, 320);
  }
}

void area9_room12_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (entering(f)) {
    f.scene_variables()->remove("goroom");
    if (s.has_cached(HT_SLOT(), "-splitup") && s.get_number_cached(HT_SLOT(), "-splitup") == 1) {
      load_cutscene_scripts_call(f, "eastcon_splitup2");
    }
  }
  if (s.has_cached(HT_SLOT(), "-splitup") && !s.has_cached(HT_SLOT(), "-splitup_brindox") && !s.has_cached(HT_SLOT(), "-midway") &&
      s.get_number_cached(HT_SLOT(), "-splitup") == 1 && protagonist(f).exact_x <= 480 && cutscene_can_start(f)) {
    cutscene_1(f);
    story_int(f, "-splitup", 2);
    marker(f, "veldraneb+50+53+2");
    s.set_int_if_absent_cached(HT_SLOT(), "-splitup_brindox", 1);
    story_text(f, story_flag::party, "3");
    walk_to(f, 460);
    yeska_to_front(f);
  }
  serve_goroom(f, "1,veldraneb,13+,1,1,1");
}

void area9_room13_events(GameFrame& f) {
  if (entering(f)) {
    f.scene_variables()->clear();
    load_cutscene_scripts_call(f, "eastcon_trio");
    cutscene_1(f);
    end_character_switch_call(f, 1);
    value(protagonist(f), alt::Mother::stayroom) = 1;
  }
  // The parallax layer follows the view's top edge.
  const float top = static_cast<float>(first_of(f, type_id::ViewEdgeTop)->exact_y);
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& s) {
    if (sprite_of(s).get_frame() == 11) s.set_y(top / kParallaxRate + kParallaxTop);
  });
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "goroom")) {
    scene.remove("goroom");
    value(protagonist(f), alt::Mother::stayroom) = 1;
    scenes::request_room(f, "1,veldraneb,14+,1,1,1");
  }
}

void area9_room14_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (s.has_cached(HT_SLOT(), "-yeska_eastcon") || !entering(f) || !cutscene_can_start(f)) return;
  f.scene_variables()->clear();
  value(protagonist(f), alt::Mother::stayroom) = 0;
  load_cutscene_scripts_call(f, "eastcon_yeska");
  cutscene_1(f);
  s.set_int_if_absent_cached(HT_SLOT(), "-yeska_eastcon", 1);
  s.set_int_if_absent_cached(HT_SLOT(), "-leave_east", 1);
  story_text(f, "map_icons", "");
  story_text(f, story_flag::party, "");
}

void area9_room19_events(GameFrame& f) {
  const GameTable s = story_table(f);
  if (!s.has_cached(HT_SLOT(), "rocketcontrol")) {
    if (entering(f)) load_cutscene_scripts_call(f, "eastcon_launchroom1");
    if (protagonist(f).exact_x >= 570 && cutscene_can_start(f)) {
      cutscene_1(f);
      s.set_int_if_absent_cached(HT_SLOT(), "rocketcontrol", 1);
      set_array_cell_flag_call(f, 71, 51);
      walk_to(f, 900);
    }
  }
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "goroom")) {
    end_character_switch_call(f, 0);
    scene.remove("goroom");
    scenes::request_room(f, "1,veldraneb,20+,1,1,1");
  }
}

// Rooms 20+ and 28+: a scene on the first visit, and the view's hand-over value that the escort
// ride and the camera read.
void scene_on_first_visit(GameFrame& f, std::string_view flag, const std::string& scene_file) {
  const GameTable s = story_table(f);
  if (s.has(flag) || !entering(f) || !cutscene_can_start(f)) return;
  load_cutscene_scripts_call(f, scene_file);
  cutscene_1(f);
  s.set_int_if_absent(flag, 1);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
}

void checkpoint_room(GameFrame& f, std::string_view flag) {
  if (advance_flag(f, flag, 1, 2)) scenes::checkpoint(f);
}

void area9_room30_events(GameFrame& f) {
  checkpoint_room(f, "harrikcheck2");
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::soldier && value(n, alt::NPC::health) > kRoom30SoldierHealth) {
      value(n, alt::NPC::health) = kRoom30SoldierHealth;
    }
  });
}

// The demo's beast room: its trigger (StoryFlags "seltrine_demo" 1) asks for the fight while none
// has been set up, and the scene key "itbegins" switches the beast's byte on, as in the home
// village's storm room. The beast's rise stops the view following the protagonist; in the storm
// room the camera's limits hold the view's middle on the beast's wall (x 1856) by then, so the
// barrier that keeps him from the beast begins 30 px short of the wall and the arm gun's shots
// reach the cores from before it. Here the view is held on the wall's line while the fight runs.
//
// Beaten, the beast holds the protagonist where it put him; in the storm room its closing scene
// lets him go: its "goroom" switches the fight off, clears the scene keys and leaves the room with
// his health full. The demo room ends the fight the same way. At the defeat (the fight's
// "blackrush") the story key goes to 2, so the fight is asked for no more, and the storm's closing
// scene plays; its "goroom" loads the room afresh at door 17, beside the arena, where the ride's
// scenery stands as the room has it.
constexpr double kBeastAsked = 1, kBeastBeaten = 2;

void end_fortress_demo_fight(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  const GameTable s = story_table(f);
  if (has(f, BeastKey::blackrush) && s.get_number_cached(HT_SLOT(), "seltrine_demo") == kBeastAsked) {
    s.set_double_cached(HT_SLOT(), "seltrine_demo", kBeastBeaten);
    load_cutscene_scripts_call2(f, "darkbattle3", "darkbattle3end");
    start_cutscene_call_flag(f, 2, 0);
    if (global_number(f, global_value::challenge_level) == 0) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  }
  if (s.get_number_cached(HT_SLOT(), "seltrine_demo") == kBeastBeaten && scene.has_cached(HT_SLOT(), "goroom")) {
    set_beast_boss_on(f, false);
    // The scene's keys go with the rest, so its end never comes: it lets the protagonist go here,
    // or the room would load with him still held for a scene (no gun, no harm).
    scenes::end_scene(f);
    scene.clear();
    scenes::request_room(f, "17,veldraneb,5+,1,1,1");
    if (global_number(f, global_value::challenge_level) != 1) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  }
}

// The storm room saves a checkpoint as the protagonist comes up to its fights, before their
// story key goes in; the demo room does the same as its trigger asks for the beast: the record
// holds no ask, so a game continued or tried again from it comes in by the room's door and walks
// past the trigger again, which raises the beast afresh (a death in the fight no longer sends a
// walk's game back to its last checkpoint, rooms away).
void checkpoint_before_the_ask(GameFrame& f) {
  const GameTable s = story_table(f);
  s.remove("seltrine_demo");
  scenes::checkpoint(f);
  s.set_double_if_absent("seltrine_demo", kBeastAsked);
}

// A room that loads afresh in the middle of the fight (a knock-back that throws the protagonist
// past the held view's edge leaves the room) keeps the scene keys, the fight's among them, while
// the beast's byte goes off; the keys left over would keep the trigger from asking again. The room
// starts clean instead, as a restarted room does, and the fight is set up anew.
void ask_for_the_demo_beast(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (entering(f) && story_table(f).get_number_cached(HT_SLOT(), "seltrine_demo") == kBeastAsked &&
      has(f, BeastKey::start)) {
    scene.clear();
  }
  if (story_table(f).get_number_cached(HT_SLOT(), "seltrine_demo") == kBeastAsked && !beast_boss_on(f) &&
      !has(f, BeastKey::start)) {
    if (!scene.has_cached(HT_SLOT(), "itbegins")) checkpoint_before_the_ask(f);
    scene.set_int_if_absent_cached(HT_SLOT(), "itbegins", 0);
  }
}

// The storm scene's cue starts the beast wherever it plays.
void start_the_beast_on_its_cue(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "itbegins")) return;
  scene.remove("itbegins");
  set_beast_boss_on(f, true);
}

// While the fight holds the view, its left edge is the arena's wall: a knock-back that threw the
// protagonist past it would take him out of the room and away from the fight.
constexpr double kArenaEdgeInsideView = 24;

void run_the_demo_beast_fight(GameFrame& f) {
  if (!beast_boss_on(f) || !has(f, BeastKey::center)) {
    end_fortress_demo_fight(f);
    return;
  }
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  if (value(view, alt::ViewAnchor::camera_mode) == camera_control::slide) {
    value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = get(f, BeastKey::center);
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::x) < view.exact_x + kArenaEdgeInsideView) {
    beast::hold_protagonist_x(mother, view.exact_x + kArenaEdgeInsideView);
  }
  end_fortress_demo_fight(f);
}

}  // namespace

void run_section9_room_events(GameFrame& f) {
  if (f.scene_variables() == nullptr || f.story_flags() == nullptr) return;
  const std::string_view room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  const std::string_view token = room.substr(0, room.find('+'));
  if (token == "1") area9_room1_events(f);
  if (token == "3") area9_room3_events(f);
  if (room == "6+") area9_room6_events(f);
  if (room == "7+") area9_room7_events(f);
  if (room == "8+") area9_room8_events(f);
  if (room == "12+") area9_room12_events(f);
  if (room == "13+") {
    for_each_instance(f, type_id::N_Trastel, [](FrameObject& o) { o.flags |= kFlagShaderOff; });
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& o) { sprite_of(o).set_animation("Default"); });
    area9_room13_events(f);
  }
  if (room == "14+") area9_room14_events(f);
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "swingdom") && room != "16+") scene.remove("swingdom");
  if (room == "16+") area9_escort_room_events(f);
  if (room == "17+") area9_fire_boss_room_events(f);
  if (room == "19+") area9_room19_events(f);
  if (room == "20+") scene_on_first_visit(f, "-tavik_eastcon", "eastcon_tavik");
  if (room == "24+") checkpoint_room(f, "tavikpuzcheck1");
  if (room == "26+") area9_gas_challenge_room_events(f);
  if (room == "27+") area9_lunch_room_events(f);
  if (room == "28+") scene_on_first_visit(f, "-harrikpath_eastcon", "eastcon_harrikpath");
  if (room == "29+") checkpoint_room(f, "harrikcheck1");
  if (room == "30+") area9_room30_events(f);
  if (room == "31+") area9_sword_boss_room_events(f);
  if (room == "5+") ask_for_the_demo_beast(f);
  start_the_beast_on_its_cue(f);
  if (room == "5+") run_the_demo_beast_fight(f);
}
