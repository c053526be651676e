// The animations the station's rooms, the rise, the passing worm and the carry show by name or at a
// frame (see game/objects/sprite_animation_facts.h).

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kStationAnimations[] = {
    // The rising worm: one frame per body part; the worm swimming past: head, neck, segment.
    {type_id::BossPart, "Plenmaw", 6},
    {type_id::Gadget, "Plen Maw", 3},
    // The moon prop (frame 86 whole, 88 cracked, 89 the shuttle's hatch).
    {type_id::RoomProp, "10", 89},
    {type_id::Gadget, "Shuttle Door", 1},
    {type_id::Gadget, "Escape Shuttle", 1},
    // The decompression's streams, the moon's end and the shuttle's smoke.
    {type_id::Effects, "Leaf", 1},
    {type_id::Effects, "Smoke 1", 1},
    {type_id::Effects, "Smoke 2", 1},
    {type_id::Effects, "Explosion 1", 1},
    {type_id::Effects, "Explosion 2", 1},
    // The protagonist in the wind, boarding, and carrying Pimbrel (the lift ends at frame 4; the
    // walk's steps fall on frames 1 and 5; the put-down crouch is held at frame 4).
    {type_id::Tavik, "Windy", 1},
    {type_id::Tavik, "Falling", 1},
    {type_id::Tavik, "Moon Lift", 4},
    {type_id::Tavik, "Moon Idle", 1},
    {type_id::Tavik, "Moon Walk", 5},
    {type_id::Tavik, "Moon Jump", 1},
    {type_id::Tavik, "Moon Fall", 1},
    {type_id::Tavik, "Crouch Down", 4},
};

const IndexedAnimationRows kRegistered("area10_station", kStationAnimations);

}  // namespace
