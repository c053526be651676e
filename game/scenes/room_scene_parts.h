#pragma once
// The scenes of the house room 2+ and the blocky room 12+ that live in files of their own, called
// by their room's scene group (for this directory only).

#include <cstdint>

class GameFrame;

// The kinds that only these scenes make and read (Effects "type", Gadget value 0, ObstacleBox
// value 1).
namespace scene_kind {
inline constexpr int32_t flying_piece = 125478;  // the pieces the startled villager drops (house 2+)
inline constexpr int32_t spinning_gadget = -7;  // the gadget that spins and rises in the quake (house 2+)
inline constexpr int32_t carried_item = -20;  // the item the soldier carries in (blocky 12+)
inline constexpr int32_t thrown_grenade = -23;  // the soldier's grenade (blocky 12+)
inline constexpr int32_t arena_wall = 990;  // the walls round the arena boss's fight (blocky 12+)
}  // namespace scene_kind

namespace scenes {

void house2_scene3(GameFrame& f);  // the stranger (scene_house2_stranger.cpp)
void house2_scene4(GameFrame& f);  // the quake and the rescue (scene_house2_quake.cpp)
void blocky12_scene2(GameFrame& f);  // after the boss fight (scene_scooter_ride.cpp)
void blocky12_scene3(GameFrame& f);  // the scooter ride (scene_scooter_ride.cpp)

// The scene ends while the protagonist is still held by a scene: the clock advances while the
// movement box's "cutscene" is 1 and the dialogue hold is off.
void advance_clock_while_held(GameFrame& f);

}  // namespace scenes
