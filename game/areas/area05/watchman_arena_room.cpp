// Rooms 2 and 6 of the tower: the room side of the first fight against the watchman. Once a scene
// has set "setoff_watchman", crossing x 1920 saves, clears the room's laser turrets, brings the
// watchman, closes the arena with walls and blocks, holds the camera and starts the duel; when the
// duel reports the watchman beaten ("watchman2" 2), the room drops pickups, opens the arena with
// smoke, saves again and frees the protagonist.

#include <array>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/watchman_duel.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// The strip is open on the left and closed on the right: x 1920 does not count, while 1920.5 and
// 3128 do.
constexpr double kTriggerX = 1920, kTriggerEnd = 3128;
constexpr double kBossX = 2240, kBossY = 512;
constexpr double kCameraX = 2688;
constexpr double kPropX = 2176, kPropY = 368;
constexpr double kRightDoorX = 3232, kRightDoorY = 448, kLeftDoorX = 2144, kLeftDoorY = 288;
constexpr int kBlockFrame = 66;

struct Box {
  double x, y, w, h;
};
// Left, top, width and height of the walls that shut the arena. watchman_battle_end finds them
// again by the same corners, so closing and opening must share this table.
constexpr std::array<Box, 4> kWalls = {{{2112, 256, 64, 64}, {3200, 384, 64, 128}, {3072, 128, 128, 64},
                                        {2240, 512, 64, 64}}};
struct Block {
  double x, y;
  int layer;
};
// Pictures for kWalls, set 64 apart: the 64 by 128 wall at 3200, 384 gets blocks at y 384 and 448,
// and the 128 wide one at 3072, 128 gets blocks at x 3072 and 3136. A changed wall needs its
// blocks changed too.
constexpr std::array<Block, 6> kBlocks = {{{2240, 512, level_layer::back}, {3072, 128, level_layer::back},
                                           {3136, 128, level_layer::back}, {2112, 256, level_layer::back},
                                           {3200, 384, level_layer::front}, {3200, 448, level_layer::front}}};


double arena_state(GameFrame& f) { return story_table(f).get_number("watchman2"); }
bool in_trigger(GameFrame& f) {
  const double x = protagonist(f).exact_x;
  return x > kTriggerX && x <= kTriggerEnd;
}

void remove_story_prop(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
    if (sprite_of(o).animation_is("6") && o.exact_x == kPropX && o.exact_y == kPropY) o.destroy();
  });
}

// A turret goes with its body and its emitter; one that lacks either stays.
void remove_laser_turret(GameFrame& f, FrameObject& turret) {
  const double id = value(turret, alt::NPC::id);
  // Both counts are taken before anything is destroyed, so a turret with a missing part is left
  // whole instead of half removed.
  const int bodies = count_where(f, type_id::TowerEnemyBodyA, SelectionStart::select_all,
                                 [&](FrameObject& b) { return value(b, alt::EnemyBody::npc_id) == id; });
  if (bodies == 0) return;
  const int emitters = count_where(f, type_id::HudPiece, SelectionStart::select_all,
                                   [&](FrameObject& h) { return value(h, alt::HudPiece::piece_id) == id; });
  if (emitters == 0) return;
  turret.destroy();
  for_each_instance(f, type_id::TowerEnemyBodyA, [&](FrameObject& b) {
    if (value(b, alt::EnemyBody::npc_id) == id) b.destroy();
  });
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (value(h, alt::HudPiece::piece_id) == id) h.destroy();
  });
}

void remove_laser_turrets(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& o) {
    if (value(o, alt::NPC::type) == npc_kind::tower_laser_turret) remove_laser_turret(f, o);
  });
}

// Nothing here looks for walls already standing, so a second call would add a second set. The
// story key "watchman2" prevents that, because watchman_battle_start is no longer reached once the
// key exists.
void watchman_arena_close(GameFrame& f) {
  const int room = tower_room_number(f);
  if (room != 2 && room != 6) return;
  for (const Box& w : kWalls) tower_arena_wall(f, w.x, w.y, w.w, w.h);
  for (const Block& b : kBlocks) tower_arena_block(f, b.x, b.y, b.layer);
}

// Called on every pass while "watchman2" is absent and the scene has armed the fight. The prop and
// the turrets go even when the protagonist is outside the strip; the rest waits until in_trigger
// holds.
void watchman_battle_start(GameFrame& f) {
  // The checkpoint comes before the story keys are written, so it is taken with the fight not yet
  // begun.
  if (in_trigger(f)) scenes::checkpoint(f);
  remove_story_prop(f);
  remove_laser_turrets(f);
  if (!in_trigger(f)) return;
  const GameTable s = story_table(f);
  // Writing this key ends the calls to this function and lets the fighting branch of
  // watchman_arena_events run later in the same pass.
  s.set_double_if_absent("watchman2", as_number(ArenaState::fighting));
  s.set_double_if_absent("watchman_battle", as_number(WatchmanFight::first));
  s.set_double_if_absent("-watchman_b1", 1);
  s.set_double(story_flag::guideflies, 4);
  set_watchman_duel(f, true);
  tower_bring_watchman(f, kBossX, kBossY);
  tower_arena_smoke(f, kRightDoorX, kRightDoorY);
  play_sound_call(f, sound_id::roar, 0.8, kRightDoorX, 0);
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  watchman_arena_close(f);
}

void watchman_battle_hold(GameFrame& f) {
  remove_story_prop(f);
  remove_laser_turrets(f);
}

void watchman_battle_end(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) == 0) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = tower::full_health;
  }
  for_each_instance(f, type_id::SolidWall, [](FrameObject& o) {
    for (const Box& w : kWalls) {
      if (tower_arena_wall_at(o, w.x, w.y)) o.destroy();
    }
  });
  tower_remove_arena_blocks(f);
  tower_arena_smoke(f, kRightDoorX, kRightDoorY);
  tower_arena_smoke(f, kLeftDoorX, kLeftDoorY);
  play_sound_call(f, sound_id::roar, 0.85, kLeftDoorX, -8);
  play_sound_call(f, sound_id::roar, 0.8, kRightDoorX, -8);
  scenes::checkpoint(f);
  f.params.count = 0;
  unlock_player(f);
}

}  // namespace

// The slide target and both limits get the same x, 2688, which leaves the view no horizontal room.
// watchman_arena_events repeats the call on each pass of the fight.
void tower_camera_lock(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::skiproom) = 1;
  value(scroll, alt::Scroll::slidex) = kCameraX;
  value(scroll, alt::Scroll::left) = kCameraX;
  value(scroll, alt::Scroll::right) = kCameraX;
}

void tower_bring_watchman(GameFrame& f, double x, double y) {
  Sprite& boss = new_sprite(f, type_id::N_Silver, x, y, level_layer::sprites);
  boss.move_behind(*first_of(f, type_id::Tavik));
  change_music_call(f, 2, 1, 0.75, 0);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
}

Sprite& tower_arena_wall(GameFrame& f, double left, double top, double width, double height) {
  return new_wall(f, left, top, width, height, level_layer::sprites, WallLook::shown);
}

// The comparison is exact, with no tolerance, so a wall moved by even a fraction is no longer
// recognised as part of the arena.
bool tower_arena_wall_at(const FrameObject& wall, double left, double top) { return wall.exact_x == left && wall.exact_y == top; }

void tower_arena_block(GameFrame& f, double x, double y, int layer) {
  Sprite& block = new_sprite(f, type_id::RoomProp, x, y, layer);
  // Animation "4" at frame 66 is also the mark by which tower_remove_arena_blocks recognises a
  // block, so the two must change together, and another RoomProp showing that frame would be
  // removed as well.
  block.set_animation("4");
  block.force_frame(kBlockFrame);
  block.stop_animation();
  place_by_box_corner(block, x, y);
}

void tower_remove_arena_blocks(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
    if (sprite_of(o).animation_is("4") && sprite_of(o).get_frame() == kBlockFrame) o.destroy();
  });
}

void tower_arena_smoke(GameFrame& f, double x, double y) {
  spawn_random_call(f, "Front", x, y, "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100");
}

void watchman_arena_events(GameFrame& f) {
  const GameTable s = story_table(f);
  const bool armed = s.has("setoff_watchman");
  if (!s.has("watchman2") && armed && protagonist(f).exact_x <= kTriggerX) {
    s.set_double_if_absent("watchman2", as_number(ArenaState::won));
  }
  if (!s.has("watchman2") && armed) watchman_battle_start(f);
  if (state_is(arena_state(f), ArenaState::fighting)) {
    tower_camera_lock(f);
    watchman_battle_hold(f);
  }
  if (state_is(arena_state(f), ArenaState::won)) {
    // Moving on to opened first makes this branch run once; left at won, the pickups, smoke and
    // checkpoint would repeat on the next pass.
    s.set_double("watchman2", as_number(ArenaState::opened));
    FrameObject& m = protagonist(f);
    // The pickups appear half a sprite height above exact_y: at y 512 with a height of 80, that is
    // y 472.
    drop_quads_call(f, m.exact_x, m.exact_y - 0.5 * sprite_of(m).get_height(), tower::arena_pickups);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    watchman_battle_end(f);
  }
}

// Demo instances are marked through their destroy value, not destroyed here. Those with id 1 are
// marked first and release_menu_elements is called once for them, however many there were; id 2 is
// marked after that call.
void tower_room6_cleanup(GameFrame& f) {
  bool first_actor = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) == 1) {
      value(d, alt::Demo::destroy) = 1;
      first_actor = true;
    }
  });
  if (first_actor) {
    f.params.count = 0;
    call_group(f, release_menu_elements, {type_id::Demo});
  }
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == 2) value(d, alt::Demo::destroy) = 1;
  });
}
