// The animations the pause menu and its pages select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kMenusAnimations[] = {
    // The menus: the button prompts' "Extra" pictures (1, 2) and device buttons (5, 6), the yes/no
    // icons' still frames (9, 10; 11 the spent one), their chosen looks and the tweak pictures.
    {type_id::ButtonPrompt, "Extra", 2},
    {type_id::ButtonPrompt, "kb", 6},
    {type_id::ButtonPrompt, "xb", 6},
    {type_id::ButtonPrompt, "ps", 6},
    {type_id::ButtonPrompt, "switch", 6},
    {type_id::PromptIcon, "Default", 17},  // 12 to 16 the save summary's slot number, 17 its New Game+ mark
    {type_id::PromptIcon, "Tweaks", 17},
    // The tweaks pages: the four component pictures; a schematic whose component is already known.
    {type_id::HudPiece, "Component1", 1},
    {type_id::HudPiece, "Component2", 1},
    {type_id::HudPiece, "Component3", 1},
    {type_id::HudPiece, "Component4", 1},
    {type_id::Gadget, "Schematic 2", 1},
    {type_id::PromptIcon, "Nope", 1},
    {type_id::PromptIcon, "Yep", 1},
    // The pause pages: the key items by their ids and the wrench's icon at each upgrade level
    // (frames 5 to 8 of the HudPiece's "Default"), the stack-slot page's screw cursor; the pause
    // map's sixteen cell tiles (by the sides they open), the elevator icons and the roaming markers
    // (frame 3 of "Elevator"), the landmark kinds found and unfound. The transition page's blades
    // show frame 38 of the Effects' "Default3".
    {type_id::HudPiece, "Default", 8},
    {type_id::HudPiece, "keyitem", 16},
    {type_id::HudPiece, "Screw", 1},
    // The save page's slot rows, one frame per slot, and the New Game+ slot's picture.
    {type_id::HudPiece, "SaveSlots", 5},
    {type_id::HudPiece, "SaveSlots2", 5},
    {type_id::MapIcon, "2", 1},
    {type_id::MapIcon, "3", 1},
    {type_id::MapIcon, "4", 1},
    {type_id::MapIcon, "5", 1},
    {type_id::MapIcon, "6", 1},
    {type_id::MapIcon, "7", 1},
    {type_id::MapIcon, "8", 1},
    {type_id::MapIcon, "9", 1},
    {type_id::MapIcon, "10", 1},
    {type_id::MapIcon, "11", 1},
    {type_id::MapIcon, "12", 1},
    {type_id::MapIcon, "13", 1},
    {type_id::MapIcon, "14", 1},
    {type_id::MapIcon, "15", 1},
    {type_id::MapIcon, "16", 1},
    {type_id::MapIcon, "Elevator", 3},
    {type_id::MapIcon, "Landmarks", 8},
    {type_id::MapIcon, "Landmarked", 8},
};

const IndexedAnimationRows kRegistered("menus", kMenusAnimations);

}  // namespace
