// The animations the common enemies and the companions select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kWorldAnimations[] = {
    // Thrown explosives and skull bombs: the body's look of each kind.
    {type_id::ExplosiveBody, "Default", 1},
    {type_id::ExplosiveBody, "Grenade", 1},
    {type_id::ExplosiveBody, "Bomb", 1},
    {type_id::ExplosiveBody, "Napalm", 1},
    {type_id::ExplosiveBody, "EMP", 1},
    {type_id::ExplosiveBody, "Shocker", 1},
    {type_id::ExplosiveBody, "Egg", 1},
    {type_id::ExplosiveBody, "Bomb Elec", 1},
    {type_id::ExplosiveBody, "Skullbomb", 1},
    // The companions: the shotgun held ready (from frame 6), the crouch and the seat held at
    // frame 4, the idle and the run.
    {type_id::N_Yeska, "Equip", 6},
    {type_id::N_Yeska, "Shotgun Run", 6},
    {type_id::N_Yeska, "Crouch", 5},
    {type_id::N_Pimbrel, "Action Idle", 1},
    {type_id::N_Pimbrel, "Run", 1},
    {type_id::N_Pimbrel, "Sit", 4},
    {type_id::N_Harrik2, "Action Idle", 1},
    {type_id::N_Harrik2, "Run", 1},
    // Enemy damage, death and drops: hit markers, sparks, puffs, the death rays and explosions,
    // the overkill marker, the key; the sight probe shows frame 91 of the first animation and the
    // lights are told apart by their frame of "Subtractive" (1 round, 2 by overlap, 3 a cone).
    {type_id::Effects, "HitSkull", 1},
    {type_id::Effects, "HitCross", 1},
    {type_id::Effects, "Explosion 1", 1},
    {type_id::Effects, "Explosion 2", 1},
    {type_id::Effects, "Deathblock", 1},
    {type_id::Effects, "Overstun", 1},
    {type_id::Effects, "Default", 91},
    {type_id::Effects, "Subtractive", 3},
    {type_id::Gadget, "Keys", 1},
};

const IndexedAnimationRows kRegistered("world", kWorldAnimations);

}  // namespace
