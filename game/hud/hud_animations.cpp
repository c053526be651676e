// The animations the HUD select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kHudAnimations[] = {
    // The HUD's sheets: the top-left HUD and the boss bar ("NewHUD" up to the empty heart, 8), the
    // gun icon per bullet type, two "Stacks" frames per stack item, the plain "Menu" pieces up to
    // the cutscene bars (34), the party faces per face number, the kill-rate enemy kinds, the
    // detector marker's frame of "LastInterface" (46; the menus use up to 50), the partner
    // markers' frames of "Default" (5); the skip prompt, the key icon, the checkpoint badge and the
    // prompt's arrows by name.
    {type_id::HudPiece, "Default", 5},
    {type_id::HudPiece, "NewHUD", 8},
    {type_id::HudPiece, "NewGun", 8},
    {type_id::HudPiece, "Stacks", 40},
    {type_id::HudPiece, "Menu", 34},
    {type_id::HudPiece, "Faces", 8},
    {type_id::HudPiece, "Faces2", 8},
    {type_id::HudPiece, "Enemies", 16},
    {type_id::HudPiece, "LastInterface", 53},  // 51 to 53: the demo's controls pictures
    {type_id::HudPiece, "Skip", 1},
    {type_id::HudPiece, "Key", 1},
    {type_id::HudPiece, "Checkpoint2", 1},
    {type_id::HudPiece, "Arrow2", 1},
};

const IndexedAnimationRows kRegistered("hud", kHudAnimations);

}  // namespace
