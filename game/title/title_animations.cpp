// The animations the title frame select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kTitleAnimations[] = {
    // The title frame: its widgets' frames (logos 33 to 36, the intro's 6, 16 and 28 to 32, the
    // title scene's 8 to 19, 42 and 43, the record panel's 44, the demo's end text 21); the intro's
    // portrait cards (the second card loops four frames, then plays on; the title's card zooms away
    // from frame 9); the button prompt families (button n on frame n + 3, confirm and cancel on 5
    // and 6); the death screen's poses (the protagonist rises through frames 10 to 15).
    {type_id::TitleWidget, "Default", 44},
    // The title pages' list: a row's three pieces (its face on frame 2, or 4 under the cursor), the
    // shine over the cursor row, one preview picture per demo; the option pages' sliders (a
    // volume step 0 to 9 on frames 1 to 10) and window scale (four scales).
    {type_id::TitleWidget, "Slides", 4},
    {type_id::SlidePreview, "Slide Shine", 1},
    {type_id::SlidePreview, "Preview", 3},
    {type_id::TitleWidget, "Slider", 10},
    {type_id::TitleWidget, "Window", 4},
    {type_id::PortraitCard, "Default", 9},
    {type_id::PortraitCard, "Tavik", 10},
    {type_id::PortraitCard, "Tavik2", 8},
    {type_id::ButtonPrompt, "kb", 8},  // the binding pages show the keys' pictures up to frame 8
    {type_id::ButtonPrompt, "xb", 7},
    {type_id::ButtonPrompt, "ps", 7},
    {type_id::ButtonPrompt, "switch", 7},
    {type_id::ButtonPrompt, "Extra", 2},
    {type_id::Tavik, "Bed", 15},
    {type_id::Tavik, "Stills", 10},
    {type_id::N_Yeska, "Fall", 4},
    {type_id::N_Harrik3, "Fall", 5},
};

const IndexedAnimationRows kRegistered("title", kTitleAnimations);

}  // namespace
