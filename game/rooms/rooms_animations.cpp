// The animations the room loader and the named objects select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kRoomsAnimations[] = {
    // Room records: the room cover shows frame 23 of the effects' first animation and the hazard
    // piece frame 107; the borders show frame 24 of a prop's first animation; the turned tiles
    // show frame 2, the water pictures frames up to 43. The effects' first animation is a bank of
    // pictures: the end of every pause lets the room's markers (hazards, ladders, triggers) play
    // again, and played on from their frame they would walk into the pictures other effects are
    // told apart by (the rail ride's glow, frame 121, goes whenever no ride is on).
    {type_id::Effects, "Default", 107, false, true},
    {type_id::SolidTileA, "Default", 2},
    {type_id::SolidTileB, "Default", 2},
    {type_id::SolidTileC, "Default", 2},
    {type_id::SolidTileD, "Default", 2},
    {type_id::WaterSprite, "Default", 43},
    // The named objects of the rooms: the gadget sheet "Default" up to the vine door's frame 72,
    // the chests (the numbered chest's opened frame 7, the locked chest's 8), the opened hatch's
    // frame 9, the six elevators, the lid, the green lights, the four gadget markers, the four
    // subtractive lights and the candles; the named animations with one frame at least.
    {type_id::Gadget, "Default", 72},
    {type_id::Gadget, "Chest", 8},
    {type_id::Gadget, "Hatch", 9},
    {type_id::Gadget, "Elecvators", 6},
    {type_id::Gadget, "Lid", 4},
    {type_id::Gadget, "Greenlight Off", 4},
    {type_id::Gadget, "Greenlight Ele", 1},
    {type_id::Gadget, "Padlock", 1},
    {type_id::Gadget, "Cog", 1},
    {type_id::Gadget, "Polarity Switch", 1},
    {type_id::Gadget, "Train Door", 1},
    {type_id::Gadget, "Bird Sit", 4},
    {type_id::Gadget, "Trilight Red", 1},
    {type_id::Gadget, "Workbench", 1},
    {type_id::Gadget, "Schematic", 1},
    {type_id::Gadget, "Flag", 1},
    {type_id::Gadget, "Flag Wind", 1},
    {type_id::Gadget, "Guidefly1", 1},
    {type_id::Gadget, "Guidefly2", 1},
    {type_id::GadgetMarker, "Default", 4},
    {type_id::Effects, "Subtractive", 4},
    {type_id::Effects, "Candle", 4},
};

const IndexedAnimationRows kRegistered("rooms", kRoomsAnimations);

}  // namespace
