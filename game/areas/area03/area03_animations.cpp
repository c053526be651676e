// The animations the island's creatures show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea03Animations[] = {
    // The biter lurks, snaps on frame 5 of its bite, is stunned and shakes it off.
    {type_id::IsleBiterBody, "Default", 1},
    {type_id::IsleBiterBody, "Bite", 5},
    {type_id::IsleBiterBody, "Hurt", 1},
    {type_id::IsleBiterBody, "Shake", 1},
    // The walker turns back to "Default" on frame 6 of its turn.
    {type_id::IsleWalkerBody, "Default", 1},
    {type_id::IsleWalkerBody, "Walk", 1},
    {type_id::IsleWalkerBody, "Turn", 6},
    {type_id::IsleWalkerBody, "Shake", 1},
    {type_id::IsleWalkerBody, "Recover", 1},
    {type_id::IsleWalkerBody, "Hurt", 1},
    // The spitter's variants rest, crawl and spit on frame 3 of their own spit.
    {type_id::IsleSpitterBody, "Default1", 1},
    {type_id::IsleSpitterBody, "Move1", 1},
    {type_id::IsleSpitterBody, "Spit1", 3},
    {type_id::IsleSpitterBody, "Default2", 1},
    {type_id::IsleSpitterBody, "Move2", 1},
    {type_id::IsleSpitterBody, "Spit2", 3},
    // The shooter's shell: footfalls on frames 4 and 8 of its walk, the stomp held on frame 4 and
    // looping 5 to 9 before recovering on 13, the shot aimed on 5 and fired on 6, the overload
    // held on 1 and shaking from 2.
    {type_id::IsleShooterBody, "Default", 1},
    {type_id::IsleShooterBody, "Idle", 2},
    {type_id::IsleShooterBody, "Walk", 8},
    {type_id::IsleShooterBody, "Shake", 13},
    {type_id::IsleShooterBody, "Shoot", 6},
    // The soldier: its crouch held on 2 and rising on 3 to 5; the burst aimed on 3, firing on 4,
    // looping from 5 and done on 10; the grenade thrown on 6 and done on 11; the knockout's flip
    // looping 1 to 5 and lying on 5.
    {type_id::N_Soldier, "Default", 1},
    {type_id::N_Soldier, "Walk", 1},
    {type_id::N_Soldier, "Jump", 1},
    {type_id::N_Soldier, "Fall", 1},
    {type_id::N_Soldier, "Surprise", 1},
    {type_id::N_Soldier, "Crouch", 5},
    {type_id::N_Soldier, "Shoot", 10},
    {type_id::N_Soldier, "Throw", 11},
    {type_id::N_Soldier, "Flip", 5},
    // The shield soldier: seated, standing up and stepping on "Skip" (done on 6), the slam swung on
    // 4, landing on 5 and done on 8, the knockout's flip as the soldier's.
    {type_id::N_Shielder, "Default", 1},
    {type_id::N_Shielder, "Sit", 1},
    {type_id::N_Shielder, "Skip", 6},
    {type_id::N_Shielder, "Throw", 8},
    {type_id::N_Shielder, "Flip", 5},
    // White in the glasses scene: the beam's glasses held on frame 6, the arm up and the point held
    // on 3, the crouch held on 4; the companion's punch lands on frame 5.
    {type_id::N_White, "Default", 1},
    {type_id::N_White, "Walk", 1},
    {type_id::N_White, "Red Glasses", 6},
    {type_id::N_White, "Point Up", 3},
    {type_id::N_White, "Point", 3},
    {type_id::N_White, "Crouch", 4},
    {type_id::N_White, "Punched", 1},
    {type_id::N_White, "Aim", 1},  // room "20+"'s gunfire
    {type_id::N_Yeska, "Default", 1},
    {type_id::N_Yeska, "Punch", 5},
    {type_id::N_Yeska, "Shotgun Run", 1},
    {type_id::N_Yeska, "Aim", 1},
    // The shock machine tells its parts apart by frame (body 1, nozzle 2, swings 3, arms 4 to 6,
    // trolley 7, rails and wheels 8, cogs 9, levers 10, the beaten body and nozzle 13 and 14).
    {type_id::BossPart, "Sozak", 15, false, true},
    {type_id::BossPart, "Sozak Drum", 15},
    // The drum: unpowered "Sozak Drum", powered "Sozak Drum 2", each resting on frame 1 and ending
    // a strike on frame 11; its sparks are Effects frames 68 to 70, its puff "Blue Puff". The
    // machine's marker shows frame 109 once the pilot box is spent; the flash tiles are RoomProp
    // "5" frames 1 (dark) and 2 (lit).
    {type_id::BossPart, "Sozak Drum 2", 15},
    {type_id::Effects, "Blue Puff", 1},
    {type_id::Effects, "Default", 109},
    {type_id::RoomProp, "5", 2},
    // The character switch of the fight shows "Tag" frames 3, 4 and 8 on the protagonist; the cog
    // hit shows Gadget frame 26.
    {type_id::Tavik, "Tag", 8},
    {type_id::Gadget, "Default", 26},
    {type_id::N_Yeska, "Tag", 10},
    // The fight's tag switch claps on frame 3 of the protagonist's "Tag", bursts on 4 and hands
    // over on 8; the drive cog whose lever is exposed plays "Cog".
    {type_id::Tavik, "Tag", 8},
    {type_id::BossPart, "Cog", 1},
};

const IndexedAnimationRows kRegistered("area03", kArea03Animations);

}  // namespace
