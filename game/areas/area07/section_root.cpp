// The root of the first fortress's section: each enemy kind handed to its group with the NPCs of
// that kind, then the blocker and the section boss behind their bytes; the section boss's first
// pass and, in debug mode, its letter keys.

#include <SDL2/SDL_keycode.h>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/kind_groups.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

// Row order is part of the data: area07_kind_on takes a row's index as the index into
// Area07State::kind_on, and run_kind_groups gets the same table and flags. Moving a row therefore
// makes a flag answer for another kind. The rusher's flag is kind_on[0], the hazard walker's
// kind_on[3].
constexpr KindGroup kGroups[] = {
    {npc_kind::rusher, "rusher_events", rusher_events},
    {npc_kind::faction_shooter, "faction_shooter_events", faction_shooter_events},
    {npc_kind::thrower, "thrower_events", thrower_events},
    {npc_kind::hazard_walker, "hazard_walker_events", hazard_walker_events},
};

// The section boss's logic box and its hall.
constexpr double kBossWidth = 32, kBossHeight = 72, kBossHealth = 1500;
const std::string kBossWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
const std::string kBossWeakMulti = "0,-0.5,0,0,-0.5,0,0,0,0,0,0";
// The middle plus or minus the reach gives the two places the boss can be sent to: 1264 - 448 =
// 816 and 1264 + 448 = 1712.
constexpr double kHallMiddle = 1264, kHallReach = 448, kHallFloor = 638, kSideSpeed = 1.2;
constexpr double kBossBarKind = 0, kBossBarShown = 1;

// May be null; the functions here test it before they write the fight's keys.
Hashtable* scene(GameFrame& f) { return f.scene_variables(); }

// A debug key's writes: each replaces only a key that exists.
void set_mode(GameFrame& f, black::Mode mode, bool clear_count) {
  Hashtable* s = scene(f);
  if (s == nullptr) return;
  fight_keys::set_state(f, black::Key::mode, mode);
  // Punch, leap_throw, grab, anger and shoot start with the count at 0; idle, chase and free leave
  // it as it stood.
  if (clear_count) fight_keys::set(f, black::Key::count, 0);
}

void section7_debug_keys(GameFrame& f) {
  Hashtable* s = scene(f);
  if (s == nullptr) return;
  if (is_key_pressed(SDLK_m)) {
    set_mode(f, black::Mode::idle, false);
    debug_black_move_to_side(f);
  }
  if (is_key_pressed(SDLK_b)) {
    set_mode(f, black::Mode::chase, false);
    fight_keys::set(f, black::Key::runthing, 1);
  }
  if (is_key_pressed(SDLK_j)) set_mode(f, black::Mode::punch, true);
  if (is_key_pressed(SDLK_h)) set_mode(f, black::Mode::leap_throw, true);
  if (is_key_pressed(SDLK_g)) set_mode(f, black::Mode::grab, true);
  if (is_key_pressed(SDLK_k)) {
    set_mode(f, black::Mode::free, false);
    // Stops every NPC in the room, not just the boss's box.
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::moving) = 0; });
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { show_from_start(sprite_of(b), "Default"); });
  }
  if (is_key_pressed(SDLK_t)) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      // Several kinds share the NPC type, so the box is told apart by its `type` value; the other
      // NPCs keep their health.
      if (value(n, N::type) == fortress_box::section_boss) value(n, N::health) = 0;
    });
  }
  if (is_key_pressed(SDLK_l)) set_mode(f, black::Mode::anger, true);
  if (is_key_pressed(SDLK_i)) set_mode(f, black::Mode::shoot, true);
  // `behave` is not among the keys that start_section7_boss creates, so it goes through insert; a
  // plain set would do nothing while the key is absent.
  if (is_key_pressed(SDLK_u)) fight_keys::insert(f, black::Key::behave, as_number(black::BehaviourTurn::counting));
}

}  // namespace

// A kind without a row gives a negative index and counts as off; the test comes first so that the
// flags are not read at that index.
bool area07_kind_on(GameFrame& f, int kind) {
  const int i = kind_group_index(kGroups, kind);
  return i >= 0 && f.state<Area07State>().kind_on[static_cast<size_t>(i)];
}
bool blocker_boss_on(GameFrame& f) { return f.state<Area07State>().blocker_boss; }
void set_blocker_boss_on(GameFrame& f, bool on) { f.state<Area07State>().blocker_boss = on; }
bool section7_boss_on(GameFrame& f) { return f.state<Area07State>().section7_boss; }
// The flag lasts only while the level is started: run_section7_events clears it on a pass where
// level_started is 0, so it has to be set after that.
void set_section7_boss_on(GameFrame& f, bool on) { f.state<Area07State>().section7_boss = on; }

// Without the boss's character in the room there is no side to send it to: nothing is written.
void debug_black_move_to_side(GameFrame& f) {
  Hashtable* s = scene(f);
  FrameObject* boss = first_present(f, type_id::N_Black2);
  FrameObject* box = first_present(f, type_id::NPC);
  if (s == nullptr || boss == nullptr || box == nullptr) return;
  // The start of the move is taken from the logic box, while the side is chosen from the
  // character's place.
  fight_keys::set(f, black::Key::wasx, box->exact_x);
  fight_keys::set(f, black::Key::wasy, box->exact_y);
  // The target lies across the middle from the character. At x 1000 the sign is 1 and the boss
  // goes to 1712; at x 1500 it is -1 and the boss goes to 816. Exactly on the middle the sign is 0
  // and the target is the middle itself.
  fight_keys::set(f, black::Key::gox, kHallMiddle + kHallReach * sign(kHallMiddle - boss->exact_x));
  fight_keys::set(f, black::Key::goy, kHallFloor);
  fight_keys::set(f, black::Key::go, 1);
  fight_keys::set(f, black::Key::gos, kSideSpeed);
}

// The boss's keys, then its logic box where its character stands. Without the character there is
// no place for the box: the keys and the bar come, the box does not.
void start_section7_boss(GameFrame& f) {
  if (scene(f) != nullptr) {
    // The keys must exist before anything changes them with fight_keys::set, which leaves an
    // absent key alone.
    fight_keys::insert(f, black::Key::gox, 0);
    fight_keys::insert(f, black::Key::goy, 0);
    fight_keys::insert(f, black::Key::wasx, 0);
    fight_keys::insert(f, black::Key::wasy, 0);
    fight_keys::insert(f, black::Key::lerp, 0);
    fight_keys::insert(f, black::Key::go, 0);
    fight_keys::insert(f, black::Key::gos, 0);
    fight_keys::insert(f, black::Key::mode, as_number(black::Mode::free));
    fight_keys::insert(f, black::Key::count, 0);
    fight_keys::insert(f, black::Key::runthing, 0);
    fight_keys::insert(f, black::Key::dontbehave, 0);
    fight_keys::insert(f, black::Key::behave2, 0);  // the turn clock, not a state
    fight_keys::insert(f, black::Key::behave3, 0);  // the pick, not a state
    fight_keys::insert(f, black::Key::stage, as_number(black::FightStage::intro));
    fight_keys::insert(f, black::Key::grabs, 0);
  }
  if (FrameObject* boss = first_present(f, type_id::N_Black2)) {
    // The box's place is cut to whole pixels: a character at x 1000.7 gets its box at 1000.
    Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(boss->exact_x), trunc_i32(boss->exact_y), level_layer::collisions);
    value(n, N::type) = fortress_box::section_boss;
    value(n, N::enabled) = 1;
    value(n, N::width) = kBossWidth;
    value(n, N::height) = kBossHeight;
    value(n, N::seeme) = 1;
    value(n, N::vulnerable) = 1;
    value(n, N::direction) = -1;
    value(n, N::health) = kBossHealth;
    // Health and its maximum come from the same constant, so the boss starts at full health.
    value(n, N::maxhealth) = kBossHealth;
    value(n, N::deathstyle) = 2;
    value(n, N::usurper) = 1;
    value(n, N::drop) = 0;
    text(n, N::weaknesses) = kBossWeaknesses;
    value(n, N::usurperlive) = 1;
    text(n, N::weakmulti) = kBossWeakMulti;
    if (FrameObject* tavik = first_present(f, type_id::Tavik)) {
      for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { b.move_behind(*tavik); });
    }
  }
  if (FrameObject* view = first_of(f, type_id::ViewAnchor)) {
    value(*view, alt::ViewAnchor::camera_mode) = camera_control::slide;
  }
  show_boss_health_bar_call(f, kBossBarKind, kBossBarShown);
}

// The kind groups run first and do not depend on level_started; the check below clears only the
// two boss flags.
void run_section7_events(GameFrame& f) {
  run_kind_groups(f, kGroups, f.state<Area07State>().kind_on);
  Area07State& area = f.state<Area07State>();
  if (global_number(f, global_value::level_started) == 0) {
    area.blocker_boss = false;
    area.section7_boss = false;
  }
  if (area.blocker_boss) {
    trace_world(f, "run_blocker_boss_group");
    run_blocker_boss_group(f);
  }
  if (!f.state<Area07State>().section7_boss) return;
  // The presence of the key decides, not its value: `start` is created as 0 and still counts. The
  // death test comes after the fight group, so a death key written by that group is answered in
  // the same pass.
  if (fight_keys::has(f, black::Key::start)) run_section7_boss_group(f);
  if (fight_keys::has(f, black::Key::death)) run_section7_boss_death_group(f);
  // With neither key present the fight has not been set up. Creating `start` here sends the next
  // pass to the fight group instead of setting up a second box.
  if (!fight_keys::has(f, black::Key::start) && !fight_keys::has(f, black::Key::death)) {
    if (scene(f) != nullptr) fight_keys::insert(f, black::Key::start, 0);
    start_section7_boss(f);
  }
  // Comes after the setup, so the fight's keys already exist when a debug key changes them, and is
  // reached only while the section boss is on.
  if (global_number(f, global_value::debug_mode) == 1) section7_debug_keys(f);
}
