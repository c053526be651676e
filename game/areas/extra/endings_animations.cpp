// The animations the endings' screens show by name or at a frame (see
// game/objects/sprite_animation_facts.h): the results' numbers and signs, their panel, the grade
// picture, the boss rush's banner and the protagonist's picture that fades out at frame 10.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kEndingAnimations[] = {
    {type_id::Effects, "Default3", 53},     // leading zero 16, colon 17, point 51, percent 52, bonus 53
    {type_id::HudPiece, "NewHUD", 10},      // the results' panel 9, the final card 10
    {type_id::ResultsBanner, "1", 5},       // the grade pictures 2 to 5
    {type_id::ResultsBanner, "Rush", 1},
    {type_id::PortraitCard, "Tavik2", 10},  // shown to frame 10, where it fades
};

const IndexedAnimationRows kRegistered("endings", kEndingAnimations);

}  // namespace
