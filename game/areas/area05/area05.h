#pragma once
// Area 5, the tower: its enemy kinds, its effect kind, the watchman duel and the rooms that start
// it. The area dispatcher calls the section root, the room-event dispatcher the room events.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/sounds.h"

class GameFrame;
class FrameObject;

// The room events of the area key "tower", run by the room-event dispatcher on every pass.
void run_section5_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_tower" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// kinds 25, 26 and 27 each handed to its group with the NPCs of the kind, the stars over the
// elites' heads, then the watchman duel behind its byte.
void run_section5_events(GameFrame& f);

// The tower's own numbers of objects that only its groups read.
namespace tower {
inline constexpr int32_t watchman_box = -159;  // NPC `type` of the watchman's logic box
inline constexpr int32_t elite_stars = -232;   // Effects `type` of the stars over a knocked-down elite
inline constexpr int32_t elite_shield = -6985; // Effects `type` of the shield a blocking elite raises
inline constexpr int32_t dropped_baton = 10;   // Effects `cutscene` of the watchman's dropped baton
inline constexpr double arena_pickups = 20;    // the pickups an arena drops when its fight is won
inline constexpr double full_health = 100;     // the protagonist's health refilled after a fight
inline constexpr int32_t door_marker = -877;   // Effects `type` of the mark over room 10's door guard
inline constexpr int32_t theater_prop = -222;  // Effects `type` of the theater's scene prop
inline constexpr int32_t scene_faller = 2;     // Effects `cutscene` of what the black tower's scene drops
}  // namespace tower

// The section's state: the duel's group byte (it has no Level flag number; rooms switch it on, the
// duel's end and every room start switch it off) and the memories of the duel's one-shot events.
struct Area05State {
  bool duel = false;
  PassMemo strike_window, strike_swing, strike_over;  // the dash strike's frames 3, 6 and 8
  PassMemo stab_sound;                                // the stab's frame 4
  PassMemo defeat_music;                              // the defeat's music at 440
  PassMemo anger_roar;                                // the third fight's anger at frame 3
  bool prison_props_logged = false;                   // the prison's missing cell props were logged
  PassMemo guard_line;                                // the black tower guard's line, once per stop
  std::vector<FrameObject*> door_guards;              // room 10's guards, gathered for their marks
  std::array<std::string, 3> numbers;                 // numbers written into a property list
};

bool watchman_duel_on(GameFrame& f);
void set_watchman_duel(GameFrame& f, bool on);

// --- the watchman duel (watchman_duel.h) ---
// The duel's root: the first and second fights, the third fight, the body and the health bar.
void run_tower_duel_boss_group(GameFrame& f);

// Whether an object overlaps any wall or floor of the Solids group (thin platforms do not count),
// the ground the shocker crawls on and the elite's spots stand on.
bool tower_touches_solid(GameFrame& f, const FrameObject& o);

// --- the effect kind the root runs ---
// Stars of kind -232 stay 64 pixels above the elite whose value 0 is their value 16.
void tower_stars_follow(GameFrame& f, FrameObject& stars);

// --- the enemy kinds, each called with the NPCs of its kind selected ---
void tower_laser_turret_events(GameFrame& f);  // kind 25
void tower_shocker_events(GameFrame& f);       // kind 26 (tower_shocker.cpp)
void tower_elite_events(GameFrame& f);         // kind 27 (tower_elite.cpp)

// --- the rooms (room_events.cpp, watchman_arena_room.cpp) ---
// Rooms 2 and 6: the first fight's arena, started by crossing x 1920 after "setoff_watchman".
void watchman_arena_events(GameFrame& f);
// Room "18+": the elevator, the guards' march and the third fight's start (elevator_guard_room.cpp).
void elevator_guard_room_events(GameFrame& f);
// A scene's "leaved" asks to go back to the village.
void tower_leave_request(GameFrame& f);
// Room "19+": the prison key and the second fight (second_watchman_room.cpp).
void second_watchman_room_events(GameFrame& f);
// The story rooms, each in its own file: room "5+" the prison (tower_prison_room.cpp), rooms "10+"
// and "9+" the doors and the watchman's fly-by (tower_door_rooms.cpp), rooms "20+", "8+", "13+" and
// "16+" the crafter, the meeting, the argument and the bullets (crafter_rooms.cpp), room "17+" the
// theater (theater_room.cpp), room "22+" the black tower (black_tower_room.cpp).
void tower_prison_events(GameFrame& f);
void tower_door_room_events(GameFrame& f);
void tower_room9_events(GameFrame& f);
void crafter_room_events(GameFrame& f);
void tower_room8_events(GameFrame& f);
void gun_argument_room_events(GameFrame& f);
void bullets_room_events(GameFrame& f);
void theater_room_events(GameFrame& f);
void black_tower_room_events(GameFrame& f);
// Asks the world gadgets to open roadblock `number`, as a scene's "door" command does.
void tower_roadblock_request(GameFrame& f, int number);
// Room "6+" beyond x 2220: the two story actors go.
void tower_room6_cleanup(GameFrame& f);
// The room number: the first piece of the room string before "+", read as an integer.
int tower_room_number(GameFrame& f);
// What several rooms do: a checkpoint, the camera held at x 2688, smoke at the arena's doors.
void tower_camera_lock(GameFrame& f);
void tower_arena_smoke(GameFrame& f, double x, double y);
// The watchman's sprite made at (x, y) behind the protagonist, the camera handed over, the fight's
// music.
void tower_bring_watchman(GameFrame& f, double x, double y);
// The arena's walls stand at the place the fight gives, their top-left corner there (a wall's
// picture hangs from it), sized first in width and then in height; the opening finds each again
// at exactly that place.
Sprite& tower_arena_wall(GameFrame& f, double left, double top, double width, double height);
bool tower_arena_wall_at(const FrameObject& wall, double left, double top);
// The arena's blocks: a room prop of "4" held at frame 66, its box's top-left corner at (x, y)
// whatever the hot spot of its picture; the opening removes every one of them.
void tower_arena_block(GameFrame& f, double x, double y, int layer);
void tower_remove_arena_blocks(GameFrame& f);
