// Room "19+" of the tower: the prison key and the second fight against the watchman. The first
// step into x 2124 .. 3170 hides the key, moves its trigger zone out of reach, closes the arena on
// its right, brings the watchman and starts the duel; once the duel reports the win ("watchman3"
// 2) the arena opens again and the key can be taken, which unlocks the prison's escape. In the
// boss rush the room starts the protagonist at x 3072 and sends the game back to the rush's room.

#include "game/areas/area05/area05.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {


// Runs the room as a small state machine on the story flag "watchman3": absent, then fighting, won
// and opened. second_watchman_room_events is the entry and handles the key pickup and the boss
// rush placement before it looks at the flag. It calls second_watchman_start on each pass until
// the protagonist is inside the arena, and second_watchman_end once after the win. The end undoes
// what the start hid, moved and built, finding those objects again by the same constants, so both
// halves must change together.
constexpr double kFromX = 2124, kToX = 3170;
constexpr double kBossX = 2344, kBossY = 512;
constexpr double kRushStartX = 3072;
constexpr double kZoneY = 512, kZoneDrop = 640;
constexpr double kWallX = 3200, kWallY = 384, kWallW = 64, kWallH = 128, kLowerBlockY = 448;
// The smoke point is the middle of the wall: 3200 + 64 / 2 = 3232 and 384 + 128 / 2 = 448.
constexpr double kDoorX = 3232, kDoorY = 448, kFarDoorX = 2144;
constexpr int kKeyPropFrame = 94;

bool boss_rush(GameFrame& f) { return story_table(f).has(story_flag::bossrush); }
// The key item is the pulsing glow the room places.
bool key_item(const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::pulsing_glow; }
bool key_zone(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::key_pickup; }
// This changes visibility and leaves the glow in the room, so the end can show the same object
// again. The pickup is held back by moving the trigger zone.
void show_key(GameFrame& f, bool on) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (key_item(e)) e.set_visible(on);
  });
}
// Both bounds are exclusive: x 2124 and x 3170 still count as outside.
bool in_arena(GameFrame& f) {
  const double x = protagonist(f).exact_x;
  return x > kFromX && x < kToX;
}
// The wall has no mark of its own and is recognised by its position, so it must be built at these
// same two constants.
bool arena_wall(const FrameObject& w) { return tower_arena_wall_at(w, kWallX, kWallY); }

void second_watchman_start(GameFrame& f) {
  show_key(f, false);
  // The y test makes this safe to repeat while the protagonist is still outside: a zone at 512
  // goes to 1152 and no longer matches. Without it the zone would sink another 640 on each pass,
  // and the single lift at the end could not bring it back.
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (key_zone(z) && z.exact_y == kZoneY) z.set_position(z.exact_x, z.exact_y + kZoneDrop);
  });
  if (global_number(f, global_value::challenge_level) == 0 && in_arena(f)) scenes::checkpoint(f);
  // Nothing above this return writes a story flag, so the caller keeps coming back here until he
  // steps in.
  if (!in_arena(f)) return;
  const GameTable s = story_table(f);
  s.set_double_if_absent("watchman3", as_number(ArenaState::fighting));
  s.set_double_if_absent("towerprisonkeyget", 1);
  s.set_double("watchman_battle", as_number(WatchmanFight::second));
  s.set_double("-watchman_b2", 1);
  s.set_double(story_flag::guideflies, 9);
  set_watchman_duel(f, true);
  tower_bring_watchman(f, kBossX, kBossY);
  tower_arena_wall(f, kWallX, kWallY, kWallW, kWallH);
  for (const double y : {kWallY, kLowerBlockY}) tower_arena_block(f, kWallX, y, level_layer::front);
  tower_arena_smoke(f, kDoorX, kDoorY);
  play_sound_call(f, sound_id::roar, 0.8, kDoorX, 0);
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  // If the first fight left no value, it is entered as won; an existing value is kept.
  s.set_double_if_absent("watchman2", as_number(ArenaState::won));
  s.set_double_if_absent("watchman_battle", as_number(WatchmanFight::second));
}

void second_watchman_end(GameFrame& f) {
  show_key(f, true);
  const bool rush = boss_rush(f);
  if (global_number(f, global_value::challenge_level) == 0 && !rush) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = tower::full_health;
  }
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (key_zone(z)) z.set_position(z.exact_x, z.exact_y - kZoneDrop);
  });
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    if (arena_wall(w)) w.destroy();
  });
  if (!rush) {
    tower_remove_arena_blocks(f);
    tower_arena_smoke(f, kDoorX, kDoorY);
    play_sound_call(f, sound_id::roar, 0.85, kFarDoorX, -8);
    play_sound_call(f, sound_id::roar, 0.8, kDoorX, -8);
    f.params.count = 0;
    unlock_player(f);
    scenes::checkpoint(f);
    return;
  }
  // The boss rush skips the block removal, the unlock and the checkpoint, and hands the duel's
  // state over instead.
  end_fight_for_boss_rush(f, f.state<Area05State>().duel, false);
}

}  // namespace

void second_watchman_room_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const bool taking = value(m, alt::Mother::move1) == special_state::key_pickup;
  if (taking) {
    bool took = false;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (!key_item(e)) return;
      e.destroy();
      took = true;
    });
    // The flag depends on a glow having been removed in this pass, so later passes of the same
    // pickup move do not write it again.
    if (took) story_table(f).set_double_if_absent("-towerprisonkey", 1);
    for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
      if (sprite_of(o).animation_is("8") && sprite_of(o).get_frame() == kKeyPropFrame) o.destroy();
    });
  }
  // The start x of 3072 lies between 2124 and 3170, so the arena test holds without a walk. The
  // scroll object's position and its three x values follow him, so that they agree from the room's
  // first pass.
  if (global_number(f, global_value::level_started) == 0 && boss_rush(f)) {
    m.set_position(kRushStartX, m.exact_y);
    value(m, alt::Mother::x) = m.exact_x;
    value(m, alt::Mother::direction) = -1;
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_position(m.exact_x, scroll.exact_y);
    value(scroll, alt::Scroll::x) = m.exact_x;
    value(scroll, alt::Scroll::gox) = m.exact_x;
    value(scroll, alt::Scroll::forcex) = m.exact_x;
  }
  const GameTable s = story_table(f);
  // Either flag blocks a restart, and the start writes both. The next two tests read the table
  // afresh, so the camera lock can apply in the pass that began the fight.
  if (!s.has("towerprisonkeyget") && !s.has("watchman3")) second_watchman_start(f);
  if (state_is(s.get_number("watchman3"), ArenaState::fighting)) tower_camera_lock(f);
  if (state_is(s.get_number("watchman3"), ArenaState::won)) {
    // Moving on from won first makes the pickups and the end run once.
    s.set_double("watchman3", as_number(ArenaState::opened));
    drop_quads_call(f, m.exact_x, m.exact_y - 0.5 * sprite_of(m).get_height(), tower::arena_pickups);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    second_watchman_end(f);
  }
}
