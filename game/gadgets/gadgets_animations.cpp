// The animations the world gadgets select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kGadgetsAnimations[] = {
    // Gadgets: the city's birds and the heart pickups.
    {type_id::Gadget, "Bird Fly", 1},
    {type_id::Gadget, "Heart", 1},
    // The world gadgets: a gadget's own frames (the spring pad's 1-4, the bridge's pillar tops 5
    // and 6 and bodies 8, the tri-light gate's closed 65 and open 66, up to the vine door's 72), a bank that
    // stands still on the frame the room or the gadget's code gives (played, a wheel walked on
    // through the rocks and blocks of the frames after its own), the stills, the lights' looks,
    // and the lamps' light shapes of "Subtractive" (1, 3).
    {type_id::Gadget, "Default", 72, false, true},
    // The warp room's signs: the dial and the arrival sign show the chosen destination (1-8).
    {type_id::Gadget, "Warp Sign", 8, false, true},
    {type_id::Gadget, "Stills", 1},
    {type_id::Gadget, "Greenlight Off", 1},
    {type_id::Gadget, "Greenlight On", 1},
    {type_id::Gadget, "Greenlight Done", 1},
    {type_id::Gadget, "Trilight Red", 1},
    {type_id::Gadget, "Trilight Red Move", 1},
    {type_id::Gadget, "Trilight Green", 1},
    {type_id::Gadget, "Trilight Green Move", 1},
    {type_id::Effects, "Subtractive", 3},
    // The polarity puzzles' bars and nuts, and an electric trap's bolt segments.
    {type_id::Gadget, "Blue Bar", 1},
    {type_id::Gadget, "Red Bar", 1},
    {type_id::Gadget, "Plus Nut", 1},
    {type_id::Gadget, "Minus Nut", 1},
    {type_id::Effects, "Bolts", 1},
    // The chests: the bulb chest's lamp (lit at 4, unlit frames up to 7 go back to 1), the
    // protagonist holding a component up (the jingle at frame 5); the smoke of a broken rock.
    {type_id::Gadget, "Chest Lamp", 7},
    {type_id::Tavik, "Item", 5},
    {type_id::Effects, "Smoke 2", 1},
    // The wheels' cars (frame 2 on the wheels of frame 38), held on their frames; the red blocks'
    // smoke and their chain probes (frame 56 of "Default2"), the steam of heated boxes (68-70 of
    // "Default").
    {type_id::Effects, "Elevators", 2, false, true},
    {type_id::Effects, "Smoke 1", 1},
    {type_id::Effects, "Default2", 56},
    {type_id::Effects, "Default", 70},
    // The spring-mounted targets' tether (frame 111), the alien pods' blobs and goo, the enemy
    // controllers and the pieces they burst into, the guide flies' glows (56 of "Default3").
    {type_id::Effects, "Default", 111},
    {type_id::Effects, "Alien Controller", 1},
    {type_id::Effects, "Blue Goo", 1},
    {type_id::Effects, "Deathblock", 1},
    {type_id::Gadget, "Enemy Controller", 1},
    {type_id::Effects, "Default3", 56},
    // The pieces of growing trees (their looks "1" to "4", the goop "5"; a piece that starts at
    // frame 1 bursts) and the goop bursts.
    {type_id::GadgetPiece, "1", 3},
    {type_id::GadgetPiece, "2", 3},
    {type_id::GadgetPiece, "3", 3},
    {type_id::GadgetPiece, "4", 3},
    {type_id::GadgetPiece, "5", 3},
    {type_id::Effects, "Goop Blast", 1},
    // The help bubbles' pictures (a blinking picture shows the next frame too) and their trail.
    {type_id::PromptIcon, "Help 0", 2},
    {type_id::PromptIcon, "Help Balls", 3},
};

const IndexedAnimationRows kRegistered("gadgets", kGadgetsAnimations);

}  // namespace
