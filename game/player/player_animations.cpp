// The animations the protagonist's code (its sprites, body, arm, tools, shots and the played companions) select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kPlayerAnimations[] = {
    // The movement box: 1 on land, 2 in water, 3 the shape it collides with while rising.
    {type_id::Mother, "Default", 3},
    // The protagonist's sprite, besides its timed animations.
    {type_id::Tavik, "Turn", 6},
    {type_id::Tavik, "Crouch Down", 4, true},
    // The ledge: a grab or swing ends in "Ledge Hang"; the turn is held at frame 4 and turns back
    // from 5.
    {type_id::Tavik, "Ledge Grab", 1, true},
    {type_id::Tavik, "Ledge Swing", 1, true},
    {type_id::Tavik, "Ledge Turn", 5, true},
    // Footsteps: the walk's steps on frames 1 and 6, the crawl's and the gas run's on 1 and 5.
    {type_id::Tavik, "Walk", 6},
    {type_id::Tavik, "Crawl", 5},
    {type_id::Tavik, "Gas", 5},
    {type_id::Tavik, "Battler", 1},
    // The body shown while shooting on land keeps step with the protagonist's sprite.
    {type_id::PlayerBody, "Idle", 12},
    {type_id::PlayerBody, "Running", 10},
    {type_id::PlayerBody, "Jumping", 3},
    {type_id::PlayerBody, "Falling", 5},
    {type_id::PlayerBody, "Turn", 6},
    {type_id::PlayerBody, "Land", 4},
    {type_id::PlayerBody, "Battler", 1},
    {type_id::PlayerBody, "Fast Fall", 1},
    // The arm overlay: "Lift" shows frame 1 facing right and 2 facing left.
    {type_id::PlayerArm, "Default", 1},
    {type_id::PlayerArm, "Lift", 2},
    {type_id::PlayerArm, "Swim", 1},
    {type_id::PlayerArm, "Hang Shoot", 1},
    // The shotgun companion and the sword ally when they are played: runs and walks step on frames
    // 1 and 6, a crouch holds at frame 4, a clap sounds at frame 3; a landing and a standing up end
    // in the idle pose.
    {type_id::N_Yeska, "Shotgun Idle", 1},
    {type_id::N_Yeska, "Shotgun Run", 6},
    {type_id::N_Yeska, "Shotgun Turn", 1},
    {type_id::N_Yeska, "Shotgun Jump", 1},
    {type_id::N_Yeska, "Shotgun Fall", 1},
    {type_id::N_Yeska, "Shotgun Land", 1, true},
    {type_id::N_Yeska, "Stand", 1, true},
    {type_id::N_Yeska, "Crouch", 5},
    {type_id::N_Yeska, "Clap", 3},
    {type_id::N_Harrik3, "Sword Idle", 1},
    {type_id::N_Harrik3, "Sword Walk", 6},
    {type_id::N_Harrik3, "Jump", 1},
    {type_id::N_Harrik3, "Fall", 1},
    {type_id::N_Harrik3, "Sword Stand", 1, true},
    {type_id::N_Harrik3, "Sword Crouch", 1},
    // Wall puffs show frame 4 of the effect's first animation; the slide's smoke starts at frame 2.
    // The tools' effects show frames of it up to the rail ride's travel glow at 121, and the
    // spin's glow and the ride's afterimages frames of "Default2".
    {type_id::Effects, "Default", 121},
    {type_id::Effects, "Default2", 8},
    {type_id::Effects, "Smoke 1", 2},
    // Room props: "a" at frame 7 is a ceiling for standing up, "1" at frame 94 stops a wall slide.
    {type_id::RoomProp, "1", 94},
    {type_id::RoomProp, "a", 7},
    // A menu's prompt arrow keeps down from crouching the protagonist.
    {type_id::HudPiece, "Arrow", 1},
    // A hit box shows the tether to its shot on frame 6.
    {type_id::Randoms, "Default", 6},
    // Hurt, recoil, dive, pickups and ladders: the dive holds frame 5 in the air, smokes at 6 and
    // ends crouching at frame 11 of "Crouch Down"; the thump and the climb over a ladder's top end
    // at frame 11; the ladder's climb sounds at frames 4 and 8, and its entry from the top ends at 8.
    {type_id::Tavik, "Hurt", 1},
    {type_id::Tavik, "Dive", 11},
    {type_id::Tavik, "Crouch Down", 11, true},
    {type_id::Tavik, "Thump", 11},
    {type_id::Tavik, "Item", 1},
    {type_id::Tavik, "Tread Water", 1},
    {type_id::Tavik, "Ladder", 8},
    {type_id::Tavik, "Ladder Top", 11},
    {type_id::Tavik, "Ladder Top 2", 8},
    {type_id::N_Yeska, "Hurt", 1},
    {type_id::N_Yeska, "Turn", 4},
    // The item get: the item icon shows the tool's or bullet type's frame; the flash, sparkle,
    // overlay and glow show frames 12, 8, 23 and 31 of the effect's first animation; the hit's puffs.
    {type_id::Effects, "Get Tools", 9},
    {type_id::Effects, "Get Bullets", 4},
    {type_id::Effects, "Default", 31},
    {type_id::Effects, "Blue Puff", 1},
    {type_id::Effects, "Red Puff", 1},
    // The tools: the wrench's swings, spin, swing around a point and bolt turns; lifting and
    // throwing; the ground pound's wind-up and landing (frames the code shows or whose end it
    // waits for).
    {type_id::Tavik, "Wrench Attack", 8, true},
    {type_id::Tavik, "Wrench Attack Air", 8, true},
    {type_id::Tavik, "Wrench Spin", 12, true},
    {type_id::Tavik, "Swing Wrench", 10, true},
    {type_id::Tavik, "Wrenching", 8, true},
    {type_id::Tavik, "Hang Travel", 11},
    {type_id::Tavik, "Lift", 6, true},
    {type_id::Tavik, "Throw", 5, true},
    {type_id::Tavik, "Smackdown", 9, true},
    {type_id::Tavik, "Smackland", 6, true},
    // The wrench stuck in a point: "Menu" frame 31, 32 or 35 by the wrench's upgrade.
    {type_id::HudPiece, "Menu", 35},
    // The rails.
    {type_id::Gadget, "Blue Bar", 1},
    {type_id::Gadget, "Red Bar", 1},
    // The protagonist's shots: the missile shows frame 2 during the multi-charge power, the ray
    // frame 2.
    {type_id::PlayerShot, "Usurper", 1},
    {type_id::PlayerShot, "Charged", 1},
    {type_id::PlayerShot, "Missile", 1},
    {type_id::PlayerShot, "Missile2", 2},
    {type_id::PlayerShot, "Usurp Detect", 2},
    // Effects shown at a frame: muzzle flashes 1 and 12, sparks 68-70, the shell 98, the swap
    // flashes 122, the aim dots 124; on "Default2" the helix 86-88, bursts 89 and 92, beams 90
    // and 91, the swap trail 93.
    {type_id::Effects, "Default", 124},
    {type_id::Effects, "Default2", 93},
    // The shotgun companion: the aim, the shot (shell on 8, end on 12), the melee (hit on 7, end
    // on 13) and the slide; the sword ally's attack (hit on 6 and 7, end on 14) and block (end on 6).
    {type_id::N_Yeska, "Aim", 1},
    {type_id::N_Yeska, "Shotgun Fire", 12},
    {type_id::N_Yeska, "Melee", 13},
    {type_id::N_Yeska, "Slide", 1},
    {type_id::N_Harrik3, "Sword Attack", 14},
    {type_id::N_Harrik3, "Sword Block", 6},
    // Doors, beds, signs and statues: the protagonist seen from behind ("Stills" 1) and reading or
    // posing ("Stills" 12); the bed's creak on 6, lying still on 9, up on 19; the companion turned
    // to a sign or statue ("Turn" 4); the dress starts on frame 4 and its walk steps on 2 and 6.
    {type_id::Tavik, "Stills", 12},
    {type_id::Tavik, "Bed", 19},
    {type_id::Tavik, "Dress Walk", 6},
    {type_id::N_Yeska, "Run", 1},
    {type_id::N_Yeska, "Default", 1},
    // The padlock's flash (frame 12) and sparks (8), the shock's flash (76) and sparks (68 to 70),
    // the roulette's warning and the light rings' shapes (frames 1 to 3 of "Subtractive").
    {type_id::Effects, "Default", 76},
    {type_id::Effects, "Warning", 1},
    {type_id::Effects, "Subtractive", 3},
};

const IndexedAnimationRows kRegistered("player", kPlayerAnimations);

}  // namespace
