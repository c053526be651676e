// The island's two rooms of the timed fight "veshfight1": room "25+" (the area's first key, the
// goo volley on the way back, the second scene, and the fight's first half, which opens the
// room's blocked passage) and room "27+" (the fight's second half behind three gates, the white
// scene's start and the late scene's parallax drift). The fight's counter counts ticks only while
// no enemy of the wave is left; each goo window fires once as the counter crosses it, so a long
// frame never skips one.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace G = alt::Gadget;

constexpr double kGateShake = 5;
constexpr double kGateSpark = generator_kind::spark_ring;
constexpr double kGateFrequency = 1;
// Room 25: the key at its right end, the volley and the second scene on the way back.
constexpr double kKeyPast = 5970, kKeyWalkTo = 5990, kVolleyPast = 3676, kSecondScenePast = 1650, kSecondWalkTo = 1630;
const std::string kKeyIcon = "vesh+58+30+2";
// Room "25+"'s key and scenes in "veshkey1" (absent while the key lies there).
enum class FirstKeyStep : int { taken = 1, volley_done = 2, second_scene = 3 };
// Room 25's fight: the goo at 50 (once, the counter goes on from 55), the passage at 95.
constexpr double kFightStart = 1, kFirstHalfOver = 200;
constexpr double kGooFrom = 50, kGooPast = 55, kPassageAt = 95, kRoom25GateVolume = -6;
constexpr double kGooY = 128, kGooDrop = 232;
// Room 27's fight: from 201 above y 578; goo at 250 and 290, the gates open at 340 and the fight
// is over at 400.
constexpr double kSecondHalf = 201, kFightOver = 400, kClimbAbove = 578;
constexpr double kGoo2From = 250, kGoo2Past = 255, kGoo3From = 290, kGoo3Past = 295, kGatesOpen = 340;
constexpr double kRoom27GateVolume = -9;
constexpr double kGateEase = 15;
constexpr double kSideGateWidth = 64, kSideGateHeight = 192, kFloorGateWidth = 192, kFloorGateHeight = 64;
constexpr double kLeftGateX = 64, kRightGateX = 3712, kSideGateY = 320, kFloorGateX = 1472, kFloorGateStartX = 1280,
                 kFloorGateY = 576;
constexpr int kSideGateFrame = 11, kFloorGateFrame = 12;
constexpr double kCloseFrequency = 1, kCloseVolume = -3;
// The late scene (story value 30): the parallax drifts 250 a second until the scene's clock is
// 1340, then 75 until 1400, when a goo volley comes once.
constexpr double kLateScene = 30, kDriftSlow = 75, kDriftFast = 175, kDriftFastUntil = 1340, kVolleyAt = 1400,
                 kVolleyPastClock = 1410;
constexpr double kWhiteStory = 21, kRowGone = 25;
constexpr double kWhiteScrollX = 3200, kWhiteScrollY = 360, kWhiteX = 3830, kWhiteY = 640, kShooterShift = 96;

bool story_in_fight(double counter, double from, double to) { return counter >= from && counter < to; }

// An enemy of the wave is left: a goo carrier still falling, a goop creature, or a claimed shell.
bool wave_enemy_left(GameFrame& f) {
  bool left = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    left = left || value(e, alt::Effects::type) == effect_kind::hatching_spawner;
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    left = left || value(n, alt::NPC::type) == npc_kind::first_area_enemy;
  });
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    left = left || value(s, alt::IsleShooterBody::claimed) > 0;
  });
  return left;
}

void goo_pair(GameFrame& f, double x1, double x2) {
  spawn_goop_burst_call3(f, x1, kGooY, kGooDrop);
  spawn_goop_burst_call3(f, x2, kGooY, kGooDrop);
}

// The fight's end: its walls go, and each gate breaks with a shake, sparks and a crash.
void open_fight_gates(GameFrame& f, double volume) {
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == gadget_kind::fight_gate) o.destroy();
  });
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, G::kind) != gadget_kind::fight_gate) return;
    shake_view(f, kGateShake);
    Sprite& s = sprite_of(g);
    const float half_w = static_cast<float>(s.get_width()) / 2, half_h = static_cast<float>(s.get_height()) / 2;
    Sprite& spark = *make_random(f, std::trunc(g.exact_x + half_w), std::trunc(g.exact_y + half_h), level_layer::front);
    value(spark, alt::Randoms::type) = random_type::generator;
    value(spark, alt::Randoms::value2) = kGateSpark;
    play_sound_call(f, sound_id::big_explosion, kGateFrequency, g.exact_x, volume, {type_id::Gadget});
    g.destroy();
  });
}

Sprite& fight_wall(GameFrame& f, double x, double y, double width, double height) {
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
  wall.set_width(static_cast<float>(width));
  wall.set_height(static_cast<float>(height));
  value(wall, alt::ObstacleBox::wall_id) = gadget_kind::fight_gate;
  return wall;
}

Sprite& fight_gate(GameFrame& f, double x, double y, int frame) {
  Sprite& gate = new_sprite(f, type_id::Gadget, x, y, level_layer::front);
  value(gate, G::kind) = gadget_kind::fight_gate;
  gate.force_frame(frame);
  return gate;
}

void walk_protagonist_to(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = x;
  value(m, alt::Mother::cutscene) = 1;
}

void start_room_scene(GameFrame& f, double scene, double walk_to) {
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = scene;
  walk_protagonist_to(f, walk_to);
  set_level_flag(f, level_flag::npc_scenes, true);
}

// --- room 25 ---

void room25_key1_event(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) == 0) {
    save_game_call(f, -1);
  }
  rebuild_map_icons_call(f, kKeyIcon);
  f.story_flags()->set_double_if_absent("veshkey1", as_number(FirstKeyStep::taken));
  start_room_scene(f, 1, kKeyWalkTo);
}

void room25_fight_events(GameFrame& f, double& counter) {
  const double ticks = frame_units();
  counter += ticks;
  if (clock_step_due(counter, ticks, kGooFrom, kGooPast)) {
    counter = kGooPast;
    goo_pair(f, 960, 1600);
  }
  if (counter >= kPassageAt) {
    counter = kFirstHalfOver;
    open_fight_gates(f, kRoom25GateVolume);
  }
}

// --- room 27 ---

void room27_fight_start_event(GameFrame& f, Hashtable& story) {
  if (protagonist(f).exact_y >= kClimbAbove) return;
  story.set_double("veshfight1", kSecondHalf);
  fight_wall(f, kLeftGateX, kSideGateY, kSideGateWidth, kSideGateHeight);
  fight_wall(f, kRightGateX, kSideGateY, kSideGateWidth, kSideGateHeight);
  fight_wall(f, kFloorGateX, kFloorGateY, kFloorGateWidth, kFloorGateHeight);
  fight_gate(f, kLeftGateX, kSideGateY, kSideGateFrame);
  fight_gate(f, kRightGateX, kSideGateY, kSideGateFrame);
  Sprite& floor_gate = fight_gate(f, kFloorGateStartX, kFloorGateY, kFloorGateFrame);
  value(floor_gate, G::value7) = kFloorGateX;
  floor_gate.move_to_back();
  play_sound_call(f, sound_id::light_close, kCloseFrequency, 0, kCloseVolume);
}

void room27_fight_events(GameFrame& f, double& counter) {
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  const double ticks = frame_units();
  counter += ticks;
  if (clock_step_due(counter, ticks, kGoo2From, kGoo2Past)) {
    counter = kGoo2Past;
    goo_pair(f, 1888, 1248);
  }
  if (clock_step_due(counter, ticks, kGoo3From, kGoo3Past)) {
    counter = kGoo3Past;
    goo_pair(f, 640, 3200);
  }
  if (counter >= kGatesOpen) {
    counter = kFightOver;
    open_fight_gates(f, kRoom27GateVolume);
  }
}

void room27_white_start_event(GameFrame& f) {
  first_of(f, type_id::Scroll)->set_position(kWhiteScrollX, kWhiteScrollY);
  start_cutscene_call(f, 1);
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::x) = kWhiteX;
  value(m, alt::Mother::y) = kWhiteY;
  m.set_position(round_half_up(kWhiteX), round_half_up(kWhiteY));
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) != npc_kind::shooter) return;
    value(n, alt::NPC::x) += kShooterShift;
    n.set_x(value(n, alt::NPC::x));
  });
}

// The NPCs whose id is the body's link are destroyed, and the body with them when there was one.
void destroy_npcs_matching(GameFrame& f, FrameObject& body) {
  bool had = false;
  const double id = value(body, alt::IsleShooterBody::npc_id);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::id) != id) return;
    n.destroy();
    had = true;
  });
  if (had) body.destroy();
}

// Counts a fight's half on: the update passes only while no wave enemy is left.
template <class Fn>
void fight_step(GameFrame& f, Hashtable& story, Fn step) {
  if (wave_enemy_left(f)) return;
  double counter = story.get_number("veshfight1");
  step(counter);
  story.set_double("veshfight1", counter);
}

}  // namespace

void section3_room25_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  const double x = protagonist(f).exact_x;
  if (!story.has("veshkey1") && x > kKeyPast) room25_key1_event(f);
  if (state_is(story.get_number("veshkey1"), FirstKeyStep::taken) && protagonist(f).exact_x < kVolleyPast) {
    story.set_double("veshkey1", as_number(FirstKeyStep::volley_done));
    numbers_call(f, spawn_goop_volley, {}, {}, 0);
  }
  if (state_is(story.get_number("veshkey1"), FirstKeyStep::volley_done) && protagonist(f).exact_x < kSecondScenePast) {
    story.set_double("veshkey1", as_number(FirstKeyStep::second_scene));
    start_room_scene(f, 2, kSecondWalkTo);
  }
  if (story_in_fight(story.get_number("veshfight1"), kFightStart, kFirstHalfOver)) {
    fight_step(f, story, [&](double& counter) { room25_fight_events(f, counter); });
  }
}

void section3_room27_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  const double vesh = story.get_number("vesh");
  if (vesh == kLateScene && get(f, CutsceneKey::cutscene) < kVolleyAt) {
    double& parallax = value(*first_of(f, type_id::Scroll), alt::Scroll::xparallax);
    parallax -= dt() * kDriftSlow;
    if (get(f, CutsceneKey::cutscene) < kDriftFastUntil) parallax -= dt() * kDriftFast;
  }
  const double clock = get(f, CutsceneKey::cutscene);
  if (vesh == kLateScene && clock >= kVolleyAt && clock < kVolleyPastClock) {
    numbers_call(f, spawn_goop_volley, {}, {}, 0);
    set(f, CutsceneKey::cutscene, kVolleyPastClock);
  }
  if (story.get_number("veshfight1") == kFirstHalfOver) room27_fight_start_event(f, story);
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, G::kind) != gadget_kind::fight_gate || value(g, G::value7) == 0) return;
    g.set_x(g.exact_x + (value(g, G::value7) - g.exact_x) * dt() * kGateEase);
  });
  if (story_in_fight(story.get_number("veshfight1"), kSecondHalf, kFightOver)) {
    fight_step(f, story, [&](double& counter) { room27_fight_events(f, counter); });
  }
  if (global_number(f, global_value::level_started) == 0 && story.get_number("vesh") == kWhiteStory) {
    load_cutscene_scripts_call(f, "veshwhite5");
    story.set_double("vesh", kWhiteStory + 1);
    room27_white_start_event(f);
  }
  if (story.get_number("vesh") >= kRowGone) {
    for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) { destroy_npcs_matching(f, s); });
  }
  run_room27_toppling_row(f);
}
