// The animations the city's creature fight, its enemy kinds and rooms show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea08Animations[] = {
    // The creature's parts: torso 2-5, legs 6-11, tail 12-13, ball 15-17, the scene's body 18.
    {type_id::BossPart, "Mother", 18},
    // The head sprite and the tree of room 15.
    {type_id::Effects, "Mother Head", 1},
    {type_id::Effects, "Mother Tree", 1},
    // The rider rides from frame 4 and rises and falls with the jumps.
    {type_id::N_Mother, "Ride", 4},
    {type_id::N_Mother, "Ride Up", 1},
    {type_id::N_Mother, "Ride Down", 1},
    // The rider hangs from the head, falls when pulled, takes the punch (frame 2) and summons.
    {type_id::N_Mother, "Ear Hang", 1},
    {type_id::N_Mother, "Fall", 2},
    {type_id::N_Mother, "Punched", 3},
    {type_id::N_Mother, "Summon", 1},
    // The companion arms herself when the fight starts (frame 6 when she waits) and punches a seed
    // in from frame 5 (back to "Equip" after frame 10).
    {type_id::N_Yeska, "Equip", 7},
    {type_id::N_Yeska, "Punch", 12},
    // The second companion casts, then is tired (frames 5 to 8 loop).
    {type_id::N_Pimbrel, "Summon", 1},
    {type_id::N_Pimbrel, "Tired", 10},
    // The head bar's frame (33) and fill (37); the tree gadget's frame 62.
    {type_id::HudPiece, "Menu", 37},
    {type_id::Gadget, "Default", 62},
    // The spring trap's head; the trap's zone and the gates' shards show frames 116 and 113.
    {type_id::CityTrapBody, "Default", 1},
    {type_id::CityTrapBody, "Triggered", 1},
    {type_id::Effects, "Default2", 117},
    // The gates: the fallers tumble on frames 1 and 2, the carrier lands under stars.
    {type_id::N_Huxol, "Fall", 3},
    {type_id::Effects, "Stars", 1},
    // The war-night satellite; room 29's actor melts down to frame 27 and drops his clothes.
    {type_id::Effects, "Satellite", 1},
    {type_id::N_Chrome, "Melt", 28},
    {type_id::Effects, "Chrome Clothes", 1},
};

const IndexedAnimationRows kRegistered("area08", kArea08Animations);

}  // namespace
