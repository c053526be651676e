// The animations the forest's enemy kinds show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea04Animations[] = {
    // The critter: upset from frame 5 of its turn, calm again at frame 6 of its recovery.
    {type_id::ForestCritterBody, "Default", 1},
    {type_id::ForestCritterBody, "IdleToUpset", 5, true},
    {type_id::ForestCritterBody, "Upset", 1},
    {type_id::ForestCritterBody, "Small", 1},
    {type_id::ForestCritterBody, "SmallToIdle", 6, true},
    // The track spinner's box shows frame 3.
    {type_id::ForestEnemyBodyC, "Default", 1},
    {type_id::NPC, "Default", 3},
    // The shock crawler resting, walking and shocking.
    {type_id::ForestShockerBody, "Default", 1},
    {type_id::ForestShockerBody, "Walk", 1},
    {type_id::ForestShockerBody, "Shock", 1},
    // The pounder: held on frame 2 while stunned, a block ends at frame 6, the pound winds up on
    // frame 4, sounds at 6, strikes at 7 and ends at 14.
    {type_id::EyePounderBody, "Default", 3},
    {type_id::EyePounderBody, "Block", 6, true},
    {type_id::EyePounderBody, "Fall", 1},
    {type_id::EyePounderBody, "Pound", 14, true},
    // The orbiter spins one picture.
    {type_id::ForestEnemyBodyA, "Default", 1},
    // The shooter rests on frame 1 and fires on frames 2 to 5.
    {type_id::ForestEnemyBodyB, "Default", 5},
    // A prop crushes a pounder on frame 7 of its "a".
    {type_id::RoomProp, "a", 7},
    // The hunter: its arm turned out (held on 4), hurt, holding and throwing the protagonist.
    {type_id::N_Ash, "Turn Arm Out", 4},
    {type_id::N_Ash, "Arm Out", 4},
    {type_id::N_Ash, "Hurt", 1},
    {type_id::N_Ash, "Throw", 1},
    // The hunt: the arm and its poses, the grass puffs and the leaves, the sonar ring, the hunt's
    // markers and the heart.
    {type_id::Effects, "Default2", 84},
    {type_id::Effects, "Bluegrass", 1},
    {type_id::Effects, "Default", 122},
    {type_id::HudPiece, "Character Pointer", 5},
    {type_id::Gadget, "Heart", 1},
    // The pair in the hunt: crawling, crouching in cover, ready for the hunter, caught and thrown.
    {type_id::Tavik, "Crawl", 1},
    {type_id::Tavik, "Crouch Down", 4},
    {type_id::Tavik, "Battler", 1},
    {type_id::Tavik, "Lean", 5},
    {type_id::Tavik, "Grabbed", 1},
    {type_id::Tavik, "Stills", 11},
    {type_id::N_Yeska, "Crouch", 4},
    {type_id::N_Yeska, "Shotgun Fire", 2},
    {type_id::N_Yeska, "Shotgun Idle", 1},
    {type_id::N_Yeska, "Grabbed", 1},
    {type_id::N_Yeska, "Stills", 5},
    // The pull arena: the creature's box on frame 2, the cave floor's tiles on frames 58 and 59 of
    // the props' "5", its floor boxes on frame 2.
    {type_id::RoomProp, "5", 59},
    {type_id::ObstacleBox, "Default", 2},
    // The blade machine: its parts' frames of "Carver" (1 main part, 2 segment, 3 core, 4 wheel, 5
    // link, 6 hand, 7 hand's rider, 8 limb, 9 limb's hand, 10 digger), the gadget marker, the
    // arena's raised floor (frame 66 of the props' "4") and the protagonist's balance at the crash.
    {type_id::BossPart, "Carver", 10},
    {type_id::Effects, "FlashPointer", 1},
    {type_id::RoomProp, "4", 66},
    {type_id::Tavik, "Balance", 1},
    // The ally in the machine's second phase: the sword leaves his hand at frame 4 of the throw
    // and the throw ends at frame 7; the stab that picks the sword up ends at frame 9; he
    // scratches at a sword stuck in the ground.
    {type_id::N_Harrik2, "Default", 1},
    {type_id::N_Harrik2, "Throw Sword", 8, true},
    {type_id::N_Harrik2, "Down Stab", 10, true},
    {type_id::N_Harrik2, "Scratch", 1},
    // The sword itself is frame 30 of the effects' bank of pictures: the end of every hit stop
    // sets the pausable sprites' animations going again, and a bank that played would walk the
    // sword through the other pictures (frame 56 is a red block's probe, which takes it away).
    {type_id::Effects, "Default2", 30, false, true},
};

const IndexedAnimationRows kRegistered("area04", kArea04Animations);

}  // namespace
