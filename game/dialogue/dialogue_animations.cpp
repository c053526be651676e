// The animations the dialogue box select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kDialogueAnimations[] = {
    // The dialogue box: its speaker marker (frame 30 of the Effects' "Default") and its advance
    // prompt ("Button"); the panel template's looks of the dialogue panels (frames 1, 5 and 8);
    // the digits of a Textbox number (0 to 9, minus and plus) in each digit font.
    {type_id::Effects, "Default", 30},
    {type_id::HudPiece, "Button", 1},
    {type_id::PanelTemplate, "Default", 8},
    {type_id::DialoguePortrait, "0", 12},
    {type_id::DialoguePortrait, "1", 12},
    {type_id::DialoguePortrait, "2", 12},
    {type_id::DialoguePortrait, "6", 12},
    {type_id::DialoguePortrait, "7", 12},
};

const IndexedAnimationRows kRegistered("dialogue", kDialogueAnimations);

}  // namespace
