// The room events of the final area's two locations: the station ("midway") and the descent
// ("descent"). What every room of a location shares runs first, then the current room's events.

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/station.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace G = alt::Gadget;
namespace N = alt::NPC;

using namespace alt::Gadget::FloorPiece;
// A launch_clock of 200 or more takes a rocket gadget out of the pull toward worm parts. The two
// bases are added to each gadget's own reach and depth. The follow rate is per second: a pass of
// 1/60 s closes 15/60, a quarter, of the remaining gap.
constexpr double kOutOfPlayFrom = 200, kBaseReach = 64, kBaseDepth = 32, kFollowRate = 15;

// The "Omega" marks of the descent's rooms.
struct OmegaMark {
  const char* room;
  double x, y, angle;
};
// An angle of 0 leaves the sprite's own angle alone, so only the mark in "7+" is turned.
constexpr OmegaMark kOmegaMarks[] = {
    {"1+", -294, 590, 0}, {"4+", -294, 590, 0}, {"7+", 1574, 1180, 180}, {"8+", -294, 200, 0}};

constexpr double kStationVerticalFactor = 0.75;

// Needs a LocationObject in the scene, since the result of first_of is dereferenced unchecked. The
// match is on the whole key, so "1+" does not match "10+".
bool is_room(GameFrame& f, const char* key) {
  return text(*first_of(f, type_id::LocationObject), alt::LocationObject::room) == key;
}
bool level_start(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

// A range test with both ends included: it relies on the numeric order of the kinds, and a kind
// numbered between the two counts as a worm part too.
bool is_worm_part(const FrameObject& n) {
  const double k = value(n, N::type);
  return k >= npc_kind::enemy_controller && k <= npc_kind::marker_41;
}

// The gadget drawn toward the nearest worm part (the selected NPCs, their distance in `variable`).
void pull_kind32_gadget(GameFrame& f, FrameObject& g) {
  // Nearest is judged by the horizontal distance the caller stored in `variable`; on a tie the
  // first one visited stays.
  FrameObject* nearest = nullptr;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (nearest == nullptr || value(n, N::variable) < value(*nearest, N::variable)) nearest = &n;
  });
  if (nearest == nullptr) return;
  const float span = static_cast<float>(value(g, reach)) + static_cast<float>(kBaseReach);
  // Closeness uses the full distance, unlike the choice of the nearest part. It is 0 at the part
  // and is capped at 1, where the pull vanishes.
  const double distance = std::hypot(nearest->exact_x - g.exact_x, nearest->exact_y - g.exact_y);
  // A reach of 0 (value 14 at -64) would divide by zero: the piece then counts as out of reach.
  value(g, worm_closeness) = span != 0 ? distance / span : 1;
  value(g, worm_side) = value(g, home_height) >= nearest->exact_y ? 1 : -1;
  if (value(g, worm_closeness) > 1) value(g, worm_closeness) = 1;
  // The pull goes toward the part's side of the home height. With reach and depth 0, home height
  // 300 and a part straight at y 268, the distance is 32 of a span of 64, closeness 0.5 and side
  // 1, so the target is 300 - 0.5 * 32 = 284.
  value(g, height) = value(g, home_height) - (1 - value(g, worm_closeness)) * (value(g, depth) + kBaseDepth) * value(g, worm_side);
  g.set_position(g.exact_x, g.exact_y + (value(g, height) - g.exact_y) * kFollowRate * dt());
}

void place_omega_marks(GameFrame& f) {
  for (const OmegaMark& m : kOmegaMarks) {
    if (!is_room(f, m.room)) continue;
    Sprite& omega = new_sprite(f, type_id::BossPart, m.x, m.y, level_layer::front);
    omega.set_animation("Omega");
    if (m.angle != 0) omega.set_angle(static_cast<float>(m.angle));
  }
}

}  // namespace

void run_kind32_gadget(GameFrame& f, FrameObject& g) {
  // A home height of 0 means not recorded yet. It has to be taken before the first pull, because
  // exact_y drifts afterwards and could no longer tell where the gadget rests.
  if (value(g, home_height) == 0) value(g, home_height) = g.exact_y;
  double found = 0;
  // `found` turns 1 only if this body runs, and the return to the home height below depends on it.
  with_kept(f, type_id::NPC, SelectionStart::keep, is_worm_part, [&](InstanceList& parts) {
    found = 1;
    // The distances are relative to this one gadget and are overwritten for the next, so they must
    // be written right before the pull reads them.
    for_each_selected(parts, [&g](FrameObject& n) { value(n, N::variable) = std::fabs(n.exact_x - g.exact_x); });
    pull_kind32_gadget(f, g);
  });
  if (found == 0) g.set_position(g.exact_x, g.exact_y + (value(g, home_height) - g.exact_y) * kFollowRate * dt());
}

void run_section10_descent_room_events(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& g) { return value(g, G::kind) == gadget_kind::rocket && value(g, launch_clock) < kOutOfPlayFrom; },
      [&f](FrameObject& g) { run_kind32_gadget(f, g); });
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string& room = text(location, alt::LocationObject::room);
  {
    // The arena key: area key, "_", room key, "_fight".
    Value& key = global_cell_value(f, global_cell::scratch_list);
    // Area "descent" and room "3+" give "descent_3+_fight".
    std::string& built = f.state<Area10State>().arena_key;
    built.assign(text(location, alt::LocationObject::area)).append("_").append(room).append("_fight");
    key.set_string(built);
  }
  double& digit = global_number(f, global_value::scratch_counter);
  // Only the first character counts: "3+" gives 3, "10+" gives 1, and an empty or non-digit key
  // gives 0.
  digit = !room.empty() && room[0] >= '0' && room[0] <= '9' ? room[0] - '0' : 0;
  double& direction = global_number(f, global_value::scratch_amount);
  direction = digit == 3 || digit == 6 ? -1 : 1;
  // Lets through the digits 2, 3, 5 and 6, and only with no pause page open. The key, digit and
  // direction above are already set for this room when the arena runs.
  if (digit >= 2 && digit != 4 && digit <= 6 && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    run_descent_arena(f);
  }
  if (level_start(f)) {
    place_omega_marks(f);
    Hashtable* story = f.story_flags();
    // The presence of the story key decides, not its value of 0, so the checkpoint is made once
    // per story. The key is stored before the checkpoint call.
    if (is_room(f, "1+") && story != nullptr && !story->has_cached(HT_SLOT(), "reach_descent")) {
      story->set_int_if_absent_cached(HT_SLOT(), "reach_descent", 0);
      scenes::checkpoint(f);
    }
  }
  if (is_room(f, "10+")) run_final_battle_room(f);
}

void run_section10_station_room_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // The door walk is cleared here and may be requested again further down, after the check that
  // runs it, so a new walk begins on a later pass.
  if (level_start(f)) scene->remove("pimbreldoors1");
  double& factor = value(*first_of(f, type_id::Mother), alt::Mother::multiy);
  // Replaces only a factor of exactly 1; any other value set elsewhere stays.
  if (factor == 1) factor = kStationVerticalFactor;
  if (scene->has_cached(HT_SLOT(), "pimbreldoors1")) {
    with_kept(f, type_id::Demo, SelectionStart::select_all, is_pimbrel_actor, [&f](InstanceList&) { run_pimbrel_door_walk(f); });
  }
  if (scene->has_cached(HT_SLOT(), "decompression") && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    // The clock advances before the decompression runs and stands still while a pause page is
    // open.
    scene->add_double_cached(HT_SLOT(), "decompression2", frame_units());
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
      // Repeated every pass of the decompression; without a Tavik only this reordering is skipped.
      for_each_instance(f, type_id::N_Pimbrel, [tavik](FrameObject& p) { p.move_in_front(*tavik); });
    }
    run_station_decompression(f);
  }
  // Debug shortcut: N starts the decompression from the next pass, as its check has already gone
  // by. One that is under way keeps its value.
  if (global_number(f, global_value::debug_mode) == 1 && is_key_pressed(SDLK_n)) {
    scene->set_int_if_absent_cached(HT_SLOT(), "decompression", 0);
    if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "-mooncrack", 1);
  }
  place_pimbrel_emote(f);
  if (is_room(f, "3+")) run_station_room3(f);
  if (is_room(f, "2+")) run_station_room2(f);
  Hashtable* story = f.story_flags();
  // Rooms "1+" and "6+" request the door walk at their start until the story holds that door's
  // key.
  if (level_start(f) && story != nullptr) {
    if (is_room(f, "1+") && !story->has_cached(HT_SLOT(), "-midway_door_1+")) {
      scene->set_int_if_absent_cached(HT_SLOT(), "pimbreldoors1", 0);
    }
    if (is_room(f, "6+") && !story->has_cached(HT_SLOT(), "-midway_door_6+")) {
      scene->set_int_if_absent_cached(HT_SLOT(), "pimbreldoors1", 0);
    }
  }
  if (is_room(f, "7+")) run_station_room7(f);
}
