// The animations the fortress's enemy kinds, the blocker and the section boss show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea07Animations[] = {
    // The rusher: footsteps on frames 3 and 7 of its charge.
    {type_id::RusherBody, "Default", 1},
    {type_id::RusherBody, "Fall", 1},
    {type_id::RusherBody, "Rush", 8},
    {type_id::FactionEnemyBody, "Default", 1},
    // The thrower: held on frame 2 of its throw, back to rest at frame 8.
    {type_id::ThrowerBody, "Default", 1},
    {type_id::ThrowerBody, "Throw", 8},
    {type_id::ThrowerBody, "Fall", 1},
    // The hazard walker: turned from frame 4, its arm held on 4 and turned from 6, steps on 5 and
    // 10, its rifle held on 4.
    {type_id::N_HazardArmor, "Default", 1},
    {type_id::N_HazardArmor, "Turn", 4},
    {type_id::N_HazardArmor, "Outreach", 6},
    {type_id::N_HazardArmor, "Walk", 10},
    {type_id::N_HazardArmor, "Shoot", 4},
    // The blocker: stamps on frames 2 to 7, steps on 3 to 6, aims on 4, fires on 5 to 11, spins to
    // 17, turns on 6.
    {type_id::BlockerBossBody, "Walk", 7},
    {type_id::BlockerBossBody, "Default", 7},
    {type_id::BlockerBossBody, "Thump", 7},
    {type_id::BlockerBossBody, "Turn", 6},
    {type_id::BlockerBossBody, "Confused", 2},
    {type_id::BlockerBossBody, "Hurt", 2},
    {type_id::BlockerBossBody, "Shoot", 11},
    {type_id::BlockerBossBody, "Shoot Spin", 17},
    // The section boss: its landing run on from frame 4 and ended on its last, its body falling
    // at frame 7 of its slam (its grab loops frames 6 to 8), its defeat actor looping frames 1 and
    // 2; the punch held at 4, striking at 5, ended at 11; the throws releasing at 3, ended at 9;
    // the roar at 7 looping 9 to 11; the shot held at 4 and 7, ended at 11; the lunge at frame 7.
    {type_id::N_Black2, "Default", 1},
    {type_id::N_Black2, "Leap", 7},
    {type_id::N_Black2, "Land", 6},
    {type_id::N_Black2, "Leap Run", 1},
    {type_id::N_Black2, "Slamdunk", 8},
    {type_id::N_Black2, "Defeat", 2},
    {type_id::N_Black2, "Punch", 11},
    {type_id::N_Black2, "Throw", 9},
    {type_id::N_Black2, "Anger", 11},
    {type_id::N_Black2, "Shoot", 11},
    {type_id::N_Black2, "Stills", 1},
    {type_id::N_Black2, "Walk", 1},
    // The protagonist held by the boss: carried at frame 7 of his stills, thrown at 8.
    {type_id::Tavik, "Stills", 8},
    {type_id::Tavik, "Grabbed", 1},
    {type_id::Tavik, "Flip", 1},
    // The arena: its gate pieces shown at frame 66, its trap counting at frame 7.
    {type_id::RoomProp, "4", 66},
    {type_id::RoomProp, "a", 7},
    // The lobbed hand-bomb ticks on frame 2 once landed; the faction shooter's shot.
    {type_id::Effects, "Handlebomb", 2},
    {type_id::Effects, "Frown Shot", 1},
    {type_id::Effects, "Elite Ball", 1},
};

const IndexedAnimationRows kRegistered("area07", kArea07Animations);

}  // namespace
