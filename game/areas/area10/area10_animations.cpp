// The animations the final area's rooms and its final boss show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea10Animations[] = {
    // The final boss: every body part is a frame of "Plenmaw 2" (1-13, and 15 for the hit point
    // after the skip); the hit point, the eyes; the rising boss's own sheets.
    {type_id::BossPart, "Plenmaw 2", 15},
    {type_id::BossPart, "Plenmaw Hitpoint", 1},
    {type_id::BossPart, "Plenmaw", 1},
    {type_id::BossPart, "Plenmaw Hole", 1},
    {type_id::Gadget, "Plenmaw Eyes", 1},
    // The descent's marks and the battle room's fuel tubes.
    {type_id::BossPart, "Omega", 1},
    {type_id::Effects, "Fueltube", 1},
    // The orbs and their sparks.
    {type_id::Effects, "His Saturn", 1},
    {type_id::Effects, "His Eye", 1},
    {type_id::Effects, "His Eye 2", 1},
    {type_id::Effects, "His Bolt", 1},
    // The protagonist at the later opening: waking from the bed (held at 15), standing, angry.
    {type_id::Tavik, "Bed", 15},
    {type_id::Tavik, "Stand", 1},
    {type_id::Tavik, "Anger", 1},
    // The red trail copies show frame 19 of "Default3"; the planted sprays frame 63 of "Default2",
    // the collapse's rings frame 107 and its floor debris frame 112.
    {type_id::Effects, "Default3", 19},
    {type_id::Effects, "Default2", 112},
    {type_id::Effects, "Blue Puff", 1},
    // The collapse: the mouth opening (held at 3 and 6, played on from 4 and 7) and closing, the
    // die it spits, the rider's jump.
    {type_id::BossPart, "Plenmaw Open", 7},
    {type_id::BossPart, "Plenmaw Close", 1},
    {type_id::Effects, "Dice", 1},
    {type_id::R_Oduzereze, "Jump", 1},
    // The last phase: the rider's landing (back to "Default" at frame 4) and its tall poses, the
    // head closed at frame 2 when the rider steps in, the measuring rods, the masher's goop.
    {type_id::R_Oduzereze, "Default", 1},
    {type_id::R_Oduzereze, "Land", 4},
    {type_id::R_Oduzereze, "Stand", 1},
    {type_id::R_Oduzereze, "Button", 1},
    {type_id::R_Oduzereze, "Stomp", 1},
    {type_id::R_Oduzereze, "Leg Up", 1},
    {type_id::BossPart, "Plenmaw Close", 2},
    {type_id::Gadget, "Seltrine Measure", 1},
    {type_id::Effects, "Goop Blast", 1},
    // The rider's attacks: held at frame 9 of "Default" before a blow, the turn done at frame 4, the
    // swing at 6 and the impact at 7 of "Attack" (over at 11), the spin's stop over at 6, the stand
    // held at 7 and 8 and over at 12, the leg held at 4 (the feint from 9), the stomp at 4 (over at
    // 6), the button's press at 3 (over at 8).
    {type_id::R_Oduzereze, "Default", 9},
    {type_id::R_Oduzereze, "Turn", 4, true},
    {type_id::R_Oduzereze, "Attack", 11, true},
    {type_id::R_Oduzereze, "Spin", 1},
    {type_id::R_Oduzereze, "Stop Spin", 6, true},
    {type_id::R_Oduzereze, "Stand", 12, true},
    {type_id::R_Oduzereze, "Leg Up", 9, true},
    {type_id::R_Oduzereze, "Stomp", 6, true},
    {type_id::R_Oduzereze, "Button", 8, true},
    // The shotgun ally: the shell ejected at frame 8 of its fire, thrown down onto frame 5, lying on
    // 8 and 9, getting up from 10; its hurt puffs.
    {type_id::N_Yeska, "Aim", 1},
    {type_id::N_Yeska, "Shotgun Fire", 8},
    {type_id::N_Yeska, "Hurt", 1},
    {type_id::N_Yeska, "Devastated", 12, true},
    {type_id::N_Yeska, "Shotgun Idle", 1},
    {type_id::N_Yeska, "Shotgun Run", 1},
    {type_id::N_Yeska, "Shotgun Jump", 1},
    {type_id::N_Yeska, "Shotgun Fall", 1},
    {type_id::Effects, "Red Puff", 1},
};

const IndexedAnimationRows kRegistered("area10", kArea10Animations);

}  // namespace
