// The animations the second fortress's code shows by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea09Animations[] = {
    // The beast's fourteen body parts show frames 2 to 15, one part each.
    {type_id::BossPart, "Seltrine Beast", 15},
    // The climbing body's fifteen parts: frames 1 to 10, the segments all on frame 11.
    {type_id::BossPart, "Seltrine Beast 2", 15},
    // The cores, and the arena's growths (frame 8).
    {type_id::Gadget, "Beast Spot", 1},
    {type_id::Gadget, "Beast Spot 2", 1},
    {type_id::Effects, "Mother Tree", 8},
    // The pillars, the spray's drops and the lightning (frames 7, 9 and 11); the goop and its blast.
    {type_id::Effects, "Default3", 11},
    {type_id::Effects, "Goop Blast", 1},
    {type_id::Effects, "Goop 1", 1},
    {type_id::Effects, "Goop 2", 1},
    {type_id::Effects, "Goop 3", 1},
    {type_id::Effects, "Goop 4", 1},
    // The ally in the beast fight.
    {type_id::N_Pimbrel, "Summon", 1},
    {type_id::N_Pimbrel, "Tired", 11},
    {type_id::N_Pimbrel, "Stills", 2},
    {type_id::N_Pimbrel, "Crestfallen", 1},
    // Room 7's dying actor sounds at frames 17 and 26.
    {type_id::N_Grey, "Dying", 26},
    // The escort ride's flashing rails (frame 105) and spark rail (frame 7).
    {type_id::RoomProp, "9", 105},
    {type_id::RoomProp, "a", 7},
    // The brawler: his chase, his storey jump (frame 2 on), its landing held at frame 4 and ended at
    // frame 6, the lurching walk (frame 5 on), and the stagger held at frame 10 (up at 12).
    {type_id::N_Black2, "Fury Idle", 1},
    {type_id::N_Black2, "Fury Run", 1},
    {type_id::N_Black2, "Fury Jump", 2},
    {type_id::N_Black2, "Fury Land", 6},
    {type_id::N_Black2, "Fury Sick Walk", 5},
    {type_id::N_Black2, "Fury Hurt", 12},
    // His moves: the aim (frames 1 to 3) and recoil (4) of the gun, the leap, the pull (loose at
    // frame 3, done at 8), the slam (impact at 8, held at 11, up at 13), the punch (hit at 5, done
    // at 10), the glass punch (looped from 9 back to 6 until the heal, then up at 10, which the
    // seeded getting-up waits for) and the vomit (sounds at 6, done after 18).
    {type_id::N_Black2, "Fury Fire", 4},
    {type_id::N_Black2, "Fury Leap", 1},
    {type_id::N_Black2, "Fury Pull", 8},
    {type_id::N_Black2, "Fury Slam", 13},
    {type_id::N_Black2, "Fury Punch", 10},
    {type_id::N_Black2, "Fury Punch Glass", 10},
    {type_id::N_Black2, "Fury Vomit", 19},
    {type_id::Effects, "Blue Puff", 1},
    // The ally beside the protagonist in the brawler fights.
    {type_id::N_Pimbrel, "Action Idle", 1},
    {type_id::N_Pimbrel, "Fall", 1},
    {type_id::N_Pimbrel, "Run", 1},
    // The ally stands when the brawler falls; the protagonist's punch lets go at frame 9.
    {type_id::N_Pimbrel, "Default", 1},
    {type_id::Tavik, "Punch", 9},
    // The protagonist relaxes once the beast is beaten.
    {type_id::Tavik, "Relax", 1},
};

const IndexedAnimationRows kRegistered("area09", kArea09Animations);

}  // namespace
