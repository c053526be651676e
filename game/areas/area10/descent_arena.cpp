// The descent's arena rooms ("2+", "3+", "5+" and "6+"): once the protagonist has crossed x 1280 in
// the arena's direction the camera slides over, walls with glowing markers close the way, the
// enemy waves come by each room's schedule until enough enemies are dead, and the walls open again.
// The arena key (a story flag) keeps the clock: 1-160 the intro, 160 the fight, 200-400 the outro,
// 400 done for good.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "game/areas/area10/station.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace S = alt::Gadget::AlienController;

// --- the waves ---

constexpr double kClockEnd = 200;

struct WaveEntry {
  double from, to, step;
  bool ends_wave;
  bool controller;  // an enemy controller made at once; otherwise a spawner
  double x, y;
  double npc_kind_or_speed;  // the spawner's NPC kind, or the controller's maxspeed
  double surface_or_health;  // the spawner's value 10, or the controller's maxhealth
  double size;               // the spawner's value 18 (0: left as created); the controller's variable
  double direction;          // the controller's direction (0: left as created)
};

struct RoomSchedule {
  const char* room;
  const WaveEntry* entries;
  int count;
};

constexpr WaveEntry kRoom2[] = {
    {0.3, 1.3, 1, true, false, 992, 524, npc_kind::first_area_charger, 1, 0.75, 0},
    {3, 4, 1, false, true, 992, 624, 700, 250, 0, 0},
    {11, 14, 3, false, false, 1504, 370, npc_kind::first_area_charger, 1, 0.75, 0},
    {15, 16, 1, true, false, 704, 450, npc_kind::first_area_charger, 1, 0.75, 0},
};
constexpr WaveEntry kRoom3[] = {
    {0.4, 1.4, 1, false, true, 864, 560, 700, 250, 0, 0},
    {3, 4, 1, false, false, 1000, 338, npc_kind::forest_critter, 0, 0.75, 0},
    {15, 16, 1, true, false, 1000, 338, npc_kind::forest_critter, 0, 0.75, 0},
};
constexpr WaveEntry kRoom5[] = {
    {0.4, 1.4, 1, false, true, 992, 624, 700, 200, 0, 0},
    {19, 20, 1, true, true, 992, 624, 200, 175, 0, 0},
    {2, 3, 1, false, false, 592, 384, npc_kind::spit_hopper, 1, 0, 0},
    {3.5, 4.5, 1, false, false, 1376, 384, npc_kind::spit_hopper, 1, 0, 0},
};
constexpr WaveEntry kRoom6[] = {
    {0.4, 1.4, 1, false, true, 1408, 560, 700, 250, 0, 0},
    {16, 17, 1, false, true, 560, 560, 800, 100, 1, -1},
    {8, 9, 1, false, false, 960, 314, npc_kind::spin_charger, 1, 0, 0},
    {26, 27, 1, true, false, 1744, 368, npc_kind::spin_charger, 1, 0, 0},
};
constexpr RoomSchedule kSchedules[] = {
    {"2+", kRoom2, 4},
    {"3+", kRoom3, 3},
    {"5+", kRoom5, 4},
    {"6+", kRoom6, 4},
};

void create_wave_entry(GameFrame& f, const WaveEntry& e) {
  if (e.controller) {
    Sprite& n = new_sprite(f, type_id::NPC, e.x, e.y, level_layer::collisions);
    value(n, N::type) = npc_kind::enemy_controller;
    value(n, N::maxspeed) = e.npc_kind_or_speed;
    if (e.direction != 0) value(n, N::direction) = e.direction;
    if (e.size != 0) value(n, N::variable) = e.size;
    value(n, N::maxhealth) = e.surface_or_health;
    return;
  }
  Sprite& g = new_sprite(f, type_id::Gadget, e.x, e.y, level_layer::sprites);
  g.set_visible(false);
  value(g, alt::Gadget::kind) = gadget_kind::alien_controller;
  value(g, S::npc_type) = e.npc_kind_or_speed;
  value(g, S::surface) = e.surface_or_health;
  if (e.size != 0) value(g, S::size) = e.size;
}

bool holds_the_wave(const FrameObject& n) {
  return value(n, N::health) > 0 && value(n, N::notenemy) == 0;
}

void check_descent_wave_cleared(GameFrame& f, Hashtable& s) {
  double pending = 0;
  for_each_instance(f, type_id::Gadget, [&pending](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::alien_controller) pending = 1;
  });
  for_each_instance(f, type_id::NPC, [&pending](FrameObject& n) {
    if (holds_the_wave(n)) pending = 1;
  });
  if (pending == 0) s.set_double("descent_spawns2", 0);
}

void tick_descent_spawns(GameFrame& f, Hashtable& s) {
  if (s.get_number("descent_spawns2") == 1) check_descent_wave_cleared(f, s);
  if (s.get_number("descent_spawns2") == 0 && s.get_number("descent_spawns") < kClockEnd) s.add_double("descent_spawns", dt());
}

void run_room_schedule(GameFrame& f, Hashtable& s, const RoomSchedule& room) {
  for (int i = 0; i < room.count; ++i) {
    const WaveEntry& e = room.entries[i];
    const double clock = s.get_number("descent_spawns");
    if (clock < e.from || clock >= e.to) continue;
    s.add_double("descent_spawns", e.step);
    if (e.ends_wave) s.set_double("descent_spawns2", 1);
    create_wave_entry(f, e);
  }
}

// --- the arena ---

// The arena's clock stations (the arena key).
enum class ArenaClock : int {
  absent = 0,
  started = 1,
  walls_close = 40,
  walls_closed = 50,
  centred_from = 110,
  centred = 120,
  fight_from = 150,
  fight = 160,
  outro = 200,
  released = 210,
  glows_fade = 250,
  glows_faded = 260,
  camera_back = 310,
  camera_backed = 320,
  walls_open = 350,
  done = 400,
};
constexpr double at(ArenaClock c) { return static_cast<int>(c); }

constexpr double kCrossAt = 1280, kSlideSpan = 640, kKillPause = -50, kStartKills = 4;
constexpr double kGlowPulse = 360, kGlowSwing = 6, kGlowGrowth = 5, kGlowFade = -900;
constexpr int kGlowFrame = 74;

struct Glow {
  double x, y;
};
struct Wall {
  double x, y, w, h;
};
constexpr Glow kRightGlows[] = {{1952, 660}, {2000, 660}, {1904, 660}, {48, 596}};
constexpr Wall kRightWalls[] = {{64, 496, 64, 128}, {1792, 624, 256, 64}};
constexpr Glow kLeftGlows[] = {{100, 294}};
constexpr Wall kLeftWalls[] = {{64, 256, 64, 64}};

bool is_glow(const FrameObject& e) { return value(e, E::type) == effect_kind::arena_glow; }
bool is_arena_wall(const FrameObject& w) { return value(w, alt::ObstacleBox::wall_id) == box_class::descent_arena_wall; }

const std::string& arena_key(GameFrame& f) { return global_cell_value(f, global_cell::scratch_list).text_or_empty(); }
double clock_of(GameFrame& f, Hashtable& story) { return story.get_number(arena_key(f)); }
void set_clock(GameFrame& f, Hashtable& story, double v) { story.set_double(arena_key(f), v); }

void hold_the_protagonist(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  value(protagonist(f), alt::Mother::cutscene) = 1;
  value(protagonist(f), alt::Mother::anilock) = 0;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) =
      global_number(f, global_value::scratch_amount) * kSlideSpan + kCrossAt;
}

void let_the_protagonist_go(GameFrame& f) {
  f.params.count = 0;
  unlock_player(f);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::follow;
  value(protagonist(f), alt::Mother::cutscene) = 0;
}

void close_descent_arena(GameFrame& f) {
  const bool right = global_number(f, global_value::scratch_amount) == 1;
  const std::span<const Glow> glows = right ? std::span<const Glow>(kRightGlows) : std::span<const Glow>(kLeftGlows);
  const std::span<const Wall> walls = right ? std::span<const Wall>(kRightWalls) : std::span<const Wall>(kLeftWalls);
  for (const Glow& g : glows) {
    Sprite& e = new_sprite(f, type_id::Effects, g.x, g.y, level_layer::front);
    value(e, E::type) = effect_kind::arena_glow;
    value(e, E::variable) = random_int(kFullTurn);
    e.set_animation("Default2");
    e.force_frame(kGlowFrame);
    e.set_width(0);
    e.move_to_back();
  }
  for (const Wall& w : walls) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, w.x, w.y, level_layer::front);
    wall.set_width(static_cast<float>(w.w));
    wall.set_height(static_cast<float>(w.h));
    value(wall, alt::ObstacleBox::wall_id) = box_class::descent_arena_wall;
  }
}

void set_descent_kill_target(GameFrame& f, Hashtable& s) {
  const double room = global_number(f, global_value::scratch_counter);
  if (room == 3) s.set_double("descent_kills", 3);
  if (room == 5 || room == 6) s.set_double("descent_kills", 4);
}

void run_descent_arena_intro(GameFrame& f, Hashtable& story, Hashtable& s) {
  const double clock = clock_of(f, story);
  if (clock >= at(ArenaClock::walls_close) && clock < at(ArenaClock::walls_closed)) {
    set_clock(f, story, at(ArenaClock::walls_closed));
    play_sound_call(f, sound_id::burst, 0.45, 0, -4);
    play_sound_call(f, sound_id::pillar_start, 1.45, 0, 0);
    shake_view(f, 15);
    close_descent_arena(f);
  }
  if (clock >= at(ArenaClock::centred_from) && clock < at(ArenaClock::centred)) {
    value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = kCrossAt;
    set_clock(f, story, at(ArenaClock::centred));
  }
  if (clock >= at(ArenaClock::fight_from)) {
    let_the_protagonist_go(f);
    set_clock(f, story, at(ArenaClock::fight));
    set_level_flag(f, level_flag::descent_spawns, true);
    s.set_double_if_absent("descent_kills", kStartKills);
    set_descent_kill_target(f, s);
  }
}

void run_descent_arena_outro(GameFrame& f, Hashtable& story) {
  const double clock = clock_of(f, story);
  if (clock < at(ArenaClock::released)) hold_the_protagonist(f);
  if (clock >= at(ArenaClock::glows_fade) && clock < at(ArenaClock::glows_faded)) {
    set_clock(f, story, at(ArenaClock::glows_faded));
    play_sound_call(f, sound_id::pillar_start, 1.45, 0, 0);
    shake_view(f, 15);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_glow(e)) value(e, E::resize) = kGlowFade;
    });
  }
  if (clock >= at(ArenaClock::camera_back) && clock < at(ArenaClock::camera_backed)) {
    set_clock(f, story, at(ArenaClock::camera_backed));
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::slidex) = protagonist(f).exact_x;
    if (value(scroll, alt::Scroll::left) > value(scroll, alt::Scroll::slidex)) {
      value(scroll, alt::Scroll::slidex) = value(scroll, alt::Scroll::left);
    }
  }
  if (clock >= at(ArenaClock::walls_open)) {
    set_clock(f, story, at(ArenaClock::done));
    let_the_protagonist_go(f);
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& w) {
      if (is_arena_wall(w)) w.destroy();
    });
  }
}

void remove_wave_keys(Hashtable& s) {
  s.remove("descent_kills");
  s.remove("descent_spawns");
  s.remove("descent_spawns2");
}

// A Level that starts with this room's arena in its intro or fight (the protagonist died in the
// fight) has no walls, waves or kill count left, and its saved clock could never move again: the
// kill count that ends the fight is made only by the intro, which that clock has passed, so the
// arena would stay unfinished for the rest of the save. It starts over when he crosses the line
// again. One in its outro runs the outro on to the end.
void reset_unfinished_arena(GameFrame& f, Hashtable& story) {
  if (story.has(arena_key(f)) && clock_of(f, story) < at(ArenaClock::outro)) story.remove(arena_key(f));
}

// Every enemy is counted once, as it dies (its death burst starts `vulnerable` at -100; it is
// removed at -110), while the fight needs kills. A count of every update in which a dead enemy's
// `vulnerable` is -210 or less would count nothing, since no enemy lives that long: the walls would
// never open. One just made, whose set-up has not given it its health yet, is not dying.
void count_descent_kills(GameFrame& f, Hashtable& s) {
  if (!s.has("descent_kills")) return;
  for_each_instance(f, type_id::NPC, [&s](FrameObject& n) {
    if (value(n, N::notenemy) != 0 || value(n, N::health) > 0 || value(n, N::vulnerable) > kNpcDying) return;
    if ((n.contact_marks & contact_mark::descent_kill) != 0) return;
    n.contact_marks |= contact_mark::descent_kill;
    s.add_double("descent_kills", -1);
  });
}

void pulse_descent_arena_glows(GameFrame& f) {
  const double step = dt();
  for_each_instance(f, type_id::Effects, [step](FrameObject& e) {
    if (!is_glow(e) || value(e, E::resize) != 0) return;
    Sprite& g = sprite_of(e);
    value(e, E::variable) += kGlowPulse * step;
    const double a = value(e, E::variable), size = value(e, E::variable2);
    g.set_width(static_cast<float>((g.image_width() * 2.0 + kGlowSwing * sin_deg(a)) * size));
    g.set_height(static_cast<float>((g.image_height() * 2.0 + kGlowSwing * sin_deg(a + kQuarterTurn)) * size));
    if (size < 1) value(e, E::variable2) = std::clamp(size + kGlowGrowth * step, 0.0, 1.0);
    if (value(e, E::variable) >= kFullTurn) value(e, E::variable) -= kFullTurn;
  });
}

}  // namespace

void run_descent_spawns_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (!s->has("descent_spawns")) {
    s->set_double_if_absent("descent_spawns", 0);
    s->set_double_if_absent("descent_spawns2", 0);
  }
  if (s->has("descent_spawns")) tick_descent_spawns(f, *s);
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  for (const RoomSchedule& r : kSchedules) {
    if (room == r.room) run_room_schedule(f, *s, r);
  }
}

void run_descent_arena(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* s = f.scene_variables();
  if (story == nullptr || s == nullptr) return;
  if (global_number(f, global_value::level_started) == 0) {
    remove_wave_keys(*s);
    reset_unfinished_arena(f, *story);
  }
  const double direction = global_number(f, global_value::scratch_amount);
  if (!story->has(arena_key(f))) {
    const double x = protagonist(f).exact_x;
    if ((direction == 1 && x > kCrossAt) || (direction == -1 && x < kCrossAt)) story->set_double_if_absent(arena_key(f), 1);
    if (clock_of(f, *story) == at(ArenaClock::started)) hold_the_protagonist(f);
  }
  if (clock_of(f, *story) >= at(ArenaClock::started) && clock_of(f, *story) < at(ArenaClock::fight)) {
    story->add_double(arena_key(f), frame_units());
    run_descent_arena_intro(f, *story, *s);
  }
  count_descent_kills(f, *s);
  if (s->has("descent_kills") && s->get_number("descent_kills") <= 0) {
    s->add_double("descent_kills", -frame_units());
    if (s->get_number("descent_kills") <= kKillPause) {
      remove_wave_keys(*s);
      set_level_flag(f, level_flag::descent_spawns, false);
      set_clock(f, *story, at(ArenaClock::outro));
    }
  }
  if (clock_of(f, *story) >= at(ArenaClock::outro) && clock_of(f, *story) < at(ArenaClock::done)) {
    story->add_double(arena_key(f), frame_units());
    run_descent_arena_outro(f, *story);
  }
  pulse_descent_arena_glows(f);
}
