// The animations the mountain's enemy kinds and its cave boss show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea06Animations[] = {
    // The goo spitter: its box rests on frame 2, its eye flaps on frames 1 and 8 and shuts on 8.
    {type_id::GooSpitterBody, "Default", 8},
    {type_id::GooSpitterBody, "Eye", 8},
    // The eye pounder: spotted, running (steps on frames 1 and 5), pounding (a sound at 6, the
    // strike at 7, done from 13), blinded (held on 4 and 5, running on to 7).
    {type_id::EyePounderBody, "Eye Idle", 1},
    {type_id::EyePounderBody, "Eye Spot", 1},
    {type_id::EyePounderBody, "Eye Run", 8},
    {type_id::EyePounderBody, "Eye Pound", 13, true},
    {type_id::EyePounderBody, "Eye Blinded", 7, true},
    // The walker's body.
    {type_id::MountainWalkerBody, "Default", 1},
    // The cave boss's eleven pieces show frames 1 to 9; the silver creature lies "Downed".
    {type_id::BossPart, "Klonderb", 9},
    {type_id::N_Silver, "Downed", 1},
    // The silver creature: standing and walking with its blade (swipes on frames 2 and 6), the
    // flip (rings on frame 1), the slash-down (held on 5, swung from 6, the slam on 7), the stumble of its stun (the tendon
    // snaps at 8, it lands at 14, lies on 17, holds on 25 while getting up).
    {type_id::N_Silver, "Eye Slash", 8},
    {type_id::N_Silver, "Eye SlashF", 8},
    {type_id::N_Silver, "Eye SlashB", 8},
    {type_id::N_Silver, "Eye Slashdown", 7},
    {type_id::N_Silver, "Eye Flip", 8},
    {type_id::N_Silver, "Eye Stumble", 25},
    // The energy ball: standing on 6 (and on 1 in its room before the fight), the mad slashes
    // (swipes on frames 2 and 4), the throw.
    {type_id::N_Silver, "Eye Stand", 6},
    {type_id::N_Silver, "Eye Madslash", 4},
    {type_id::N_Silver, "Eye Slashaway", 1},
    // The rooms: the silver cave's blocker (frame 95 of "4"), the watch end's props (frame 99 of
    // "1"), the boat wreck's two pieces, the machine scene's stars.
    {type_id::RoomProp, "4", 95},
    {type_id::RoomProp, "1", 99},
    {type_id::BossPart, "Random", 2},
    {type_id::Effects, "Stars", 1},
    // The Omega rig: ring segments on frames 1 and 2, mid pieces on 3, outer pieces on 4 to 7;
    // the machine room's wave props (frames 58 and 59 of "5"); the eye's smoke and sparks
    // (frames 10 and 11 of the effects' sheet).
    {type_id::BossPart, "Omega", 7},
    {type_id::BossPart, "Omega Eye", 1},
    {type_id::RoomProp, "5", 59},
    // The Veldrane rooms: the camp's far and near scenery (frames 10 and 11), the companion's hug
    // (the protagonist shown again on frame 18).
    {type_id::ScenerySprite, "Default", 11},
    // The rock props that tremble in a quake (frames 102 to 113 of "6").
    {type_id::RoomProp, "6", 113},
    {type_id::N_Yeska, "Onion Hug", 18},
};

const IndexedAnimationRows kRegistered("area06", kArea06Animations);

}  // namespace
