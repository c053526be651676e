// The animations the extra section's summoner boss shows by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kExtraAnimations[] = {
    // The summoner: steps on frames 2 to 7 of its walk; its strike held at 2, resumed at 3 and
    // ended past 12; its calling's bubbles past frame 6; its wake ended past 5; its falls splash
    // on frame 3.
    {type_id::N_Obrenn, "Default", 1},
    {type_id::N_Obrenn, "Walk", 10},
    {type_id::N_Obrenn, "Swing", 14},
    {type_id::N_Obrenn, "Stand", 8},
    {type_id::N_Obrenn, "Stand Fall", 3},
    {type_id::N_Obrenn, "Sit Fall", 3},
    {type_id::N_Obrenn, "Wake", 7},
    // The creature's 12 parts, each a frame of its sheet, and the wounded core (13) and its rider (14).
    {type_id::BossPart, "Obrenn", 14},
    // Sannivet sends the summoner's actors away from frame 3 of her sitting down.
    {type_id::N_Sannivet, "Sit", 3},
    // The fight's effects: the strike's column (frame 43 of "Default3"), its debris and the
    // cross's sparks (44), the beams (46), the arena's ground shadows (47); the bone cross. (The
    // steps' bubbles start at frame 7 of "White Bubble", clamped to what the content has.)
    {type_id::Effects, "Default3", 47},
    {type_id::Effects, "Bone Cross", 1},
};

const IndexedAnimationRows kRegistered("extra", kExtraAnimations);

}  // namespace
