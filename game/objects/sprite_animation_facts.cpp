#include "game/objects/sprite_animation_facts.h"

#include "game/objects/object_types.h"

namespace {

constexpr const char* kTavikAnimations[] = {
    "Idle", "Running", "Jumping", "Falling", "Crouch Down", "Stand", "Run Jump", "Turn", "Land",
    "Slide", "Slide Jump", "Ledge Swing", "Ledge Hang", "Ledge Grab", "Ledge Climb", "Ledge Turn",
    "Wall Cling", "Wrench Attack", "Wrench Spin", "Hurt", "Swing Wrench", "Wrenching", "Battler",
    "Scared", "Balance", "Look Down", "Crawl", "Dive", "Wrench Hang", "Thump", "Lift", "Throw",
    "Stomp", "Flip", "Bed", "Stills", "Item", "Hands on Hips", "Arms Crossed", "Lean", "Smackdown",
    "Smackland", "Bound", "Swim", "Tread Water", "Tag", "Grabbed", "Thump Sit", "Hang Travel",
    "Wrench Attack Air", "Sad Away", "Hands Up", "Walk", "Buff", "Ladder", "Make Point", "Windy",
    "Relax", "Eek", "Gas", "Crouch Shot", "Ladder Top", "Sit Couch", "Sit Scared", "Shocked",
    "Punch", "Sit Rocket", "Sit Rocket 2", "Moon Idle", "Moon Walk", "Moon Jump", "Moon Fall",
    "Moon Lift", "Capsule Crawl", "Headshake", "Anger", "Dress", "Dress Walk", "Punch Start",
    "Panting", "Ladder Top 2", "Meditate",
};
static_assert(std::size(kTavikAnimations) == 82);

constexpr const char* kEffectsAnimations[] = {
    "Default", "Explosion 1", "Explosion 2", "Warning", "Stars", "Combo", "Blue Puff", "Red Puff",
    "Reticule", "Guns", "Tools", "Heart", "Smoke 1", "Smoke 2", "Trail 1", "Trail 2", "Deathblock",
    "Get Tools", "Get Bullets", "Gull", "Leaf", "Firefly", "Grenade", "Green Puff", "Elevators",
    "Explosion 3", "Splat", "EMP", "Fish", "Deflect", "Spit", "Bolts", "Laser", "Default2",
    "Mindbox", "HitSkull", "HitCross", "Pink Electric", "Elite Ball", "Subtractive", "Quad",
    "Overstun", "Trail 1b", "Trail 2b", "Alien Controller", "Blue Goo", "Bluegrass", "Frown Shot",
    "Handlebomb", "Candle", "Purple Puff", "Heater", "Seltrine Spout", "Mother Head",
    "Mother Tree", "Chrome Clothes", "Satellite", "Fireball", "Flame", "Handlebomb 2", "Druvix",
    "Hunting Knife", "RPG", "Default3", "Goop 1", "Goop 2", "Goop 3", "Goop 4", "Goop Blast",
    "Pallisund", "His Eye", "His Eye 2", "His Bolt", "His Saturn", "Grey Leaf", "Redshot",
    "Blue Flame", "Dice", "End Cracks", "Fueltube", "FlashPointer", "Briefcase", "Elec Machine",
    "Chrome Grave", "Bone Nail", "Bone Cross", "White Bubble",
};
static_assert(std::size(kEffectsAnimations) == 87);

constexpr FirstAnimation kWithoutDefault[] = {
    {type_id::DialoguePortrait, "0"}, {type_id::BossPart, "Kerthunk"},   {type_id::Tavik, "Idle"},
    {type_id::PlayerBody, "Idle"},    {type_id::IsleSpitterBody, "Default1"}, {type_id::TextBoxPiece, "0"},
    {type_id::RoomProp, "1"},         {type_id::GadgetPiece, "1"},       {type_id::ButtonPrompt, "xb"},
    {type_id::MapIcon, "1"},          {type_id::Door, "1"},
};

constexpr int32_t kOnlyDefault[] = {type_id::Demo, type_id::Randoms, type_id::Mother, type_id::NPC, type_id::Scroll};

constexpr AnimationTiming kTavikTimings[] = {
    {"Idle", 12, 17, 65535, 0},         {"Running", 10, 18, 65535, 0}, {"Jumping", 3, 19, 65535, 2},
    {"Falling", 5, 16, 65535, 3},       {"Stand", 3, 18, 1, 0},        {"Run Jump", 15, 15, 65535, 13},
    {"Land", 4, 15, 1, 0},              {"Ledge Hang", 4, 5, 65535, 0}, {"Ledge Climb", 9, 22, 1, 0},
    {"Wrench Hang", 24, 26, 65535, 21}, {"Swim", 1, 50, 65535, 0},     {"Stills", 12, 0, 65535, 0},
    {"Thump Sit", 14, 17, 1, 10},
};

constexpr IndexedAnimation kIndexedAnimations[] = {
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
    {type_id::HudPiece, "LastInterface", 50},
    {type_id::HudPiece, "Skip", 1},
    // Room records: the room cover shows frame 23 of the effects' first animation and the hazard
    // piece frame 107; the borders show frame 24 of a prop's first animation; the turned tiles
    // show frame 2, the water pictures frames up to 43.
    {type_id::Effects, "Default", 107},
    {type_id::SolidTileA, "Default", 2},
    {type_id::SolidTileB, "Default", 2},
    {type_id::SolidTileC, "Default", 2},
    {type_id::SolidTileD, "Default", 2},
    {type_id::WaterSprite, "Default", 43},
    // The end of a room load: marker props become decorations by animation and frame; the area
    // backdrops show sky-band frames up to 11, sun frames up to 6, the tint's frame 2 and effect
    // frames up to 110 of the second effect animation, 15 of the third.
    {type_id::RoomProp, "3", 3},
    {type_id::RoomProp, "4", 43},
    {type_id::RoomProp, "5", 96},
    {type_id::RoomProp, "8", 86},
    {type_id::RoomProp, "9", 102},
    {type_id::RoomProp, "10", 51},
    {type_id::AnimatedDecor, "EyesL", 1},
    {type_id::AnimatedDecor, "EyesC1", 1},
    {type_id::AnimatedDecor, "EyesC2", 1},
    {type_id::AnimatedDecor, "EyesR", 1},
    {type_id::AnimatedDecor, "Seltrine Color", 1},
    {type_id::SkyBand, "Default", 11},
    {type_id::SkyBand, "Sun", 1},
    {type_id::StraitSprite, "Default", 6},
    {type_id::TintOverlay, "Default", 2},
    {type_id::Effects, "Default2", 110},
    {type_id::Effects, "Default3", 15},
    {type_id::HudPiece, "Key", 1},
    {type_id::HudPiece, "Checkpoint2", 1},
    {type_id::HudPiece, "Arrow2", 1},
    // Effects: the impact sheet "Default" up to the quad's sparkle (frame 122; the moon timer's
    // panel is its frame 23), "Default2" up to the knife's trail (118; the spend warning's frame is
    // 28, the drifting motes 1-3), "Default3" up to the charge burst's frame 39 (the swaying drop's
    // is 9), the quad's five looks and the red shot's flash (122).
    {type_id::Effects, "Default", 122},
    {type_id::Effects, "Default2", 118},
    {type_id::Effects, "Default3", 39},
    // The dialogue box: its speaker marker (frame 30 of the Effects' "Default") and its advance
    // prompt ("Button"); the panel template's looks of the dialogue panels (frames 1, 5 and 8);
    // the digits of a Textbox number (0 to 9, minus and plus) in each digit font.
    {type_id::Effects, "Default", 30},
    {type_id::HudPiece, "Button", 1},
    {type_id::PanelTemplate, "Default", 8},
    {type_id::DialoguePortrait, "0", 12},
    {type_id::DialoguePortrait, "1", 12},
    {type_id::DialoguePortrait, "2", 12},
    {type_id::DialoguePortrait, "7", 12},
    {type_id::Effects, "Quad", 5},
    {type_id::Effects, "Redshot", 122},
    // The menus: the button prompts' "Extra" pictures (1, 2) and device buttons (5, 6), the yes/no
    // icons' still frames (9, 10; 11 the spent one), their chosen looks and the tweak pictures.
    {type_id::ButtonPrompt, "Extra", 2},
    {type_id::ButtonPrompt, "kb", 6},
    {type_id::ButtonPrompt, "xb", 6},
    {type_id::ButtonPrompt, "ps", 6},
    {type_id::ButtonPrompt, "switch", 6},
    {type_id::PromptIcon, "Default", 11},
    {type_id::PromptIcon, "Tweaks", 17},
    // The tweaks pages: the four component pictures; a schematic whose component is already known.
    {type_id::HudPiece, "Component1", 1},
    {type_id::HudPiece, "Component2", 1},
    {type_id::HudPiece, "Component3", 1},
    {type_id::HudPiece, "Component4", 1},
    {type_id::Gadget, "Schematic 2", 1},
    {type_id::PromptIcon, "Nope", 1},
    {type_id::PromptIcon, "Yep", 1},
    // Gadgets: the city's birds and the heart pickups.
    {type_id::Gadget, "Bird Fly", 1},
    {type_id::Gadget, "Heart", 1},
    // The laser emitters' beam, selected by name; its frame 3 keeps its own colours.
    {type_id::HudPiece, "Laser", 3},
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
    // Marks, glows and halos: the glows of "Default2" (40, the red eye's 62, the blinker's 92 and the
    // energy burst's 100), the halo's box frame of "Subtractive" (2), the lamps of the link
    // indicators, and the lamp props whose glows are set up with the room ("1" at 91 and 95, "4"
    // at 24).
    {type_id::Effects, "Default2", 100},
    {type_id::Effects, "Subtractive", 2},
    {type_id::Gadget, "Chest Lamp", 1},
    {type_id::RoomProp, "1", 95},
    {type_id::RoomProp, "4", 24},
    // The named objects of the rooms: the gadget sheet "Default" up to the vine door's frame 72,
    // the chests (the numbered chest's opened frame 7, the locked chest's 8), the opened hatch's
    // frame 9, the six elevators, the lid, the green lights, the four gadget markers, the four
    // subtractive lights and the candles; the named animations with one frame at least.
    {type_id::Gadget, "Default", 72},
    {type_id::Gadget, "Chest", 8},
    {type_id::Gadget, "Hatch", 9},
    {type_id::Gadget, "Elecvators", 6},
    {type_id::Gadget, "Lid", 4},
    {type_id::Gadget, "Greenlight Off", 4},
    {type_id::Gadget, "Greenlight Ele", 1},
    {type_id::Gadget, "Padlock", 1},
    {type_id::Gadget, "Cog", 1},
    {type_id::Gadget, "Polarity Switch", 1},
    {type_id::Gadget, "Train Door", 1},
    {type_id::Gadget, "Bird Sit", 4},
    {type_id::Gadget, "Trilight Red", 1},
    {type_id::Gadget, "Workbench", 1},
    {type_id::Gadget, "Schematic", 1},
    {type_id::Gadget, "Flag", 1},
    {type_id::Gadget, "Flag Wind", 1},
    {type_id::Gadget, "Guidefly1", 1},
    {type_id::Gadget, "Guidefly2", 1},
    {type_id::GadgetMarker, "Default", 4},
    {type_id::Effects, "Subtractive", 4},
    {type_id::Effects, "Candle", 4},
    // The pause pages: the key items by their ids and the wrench's icon at each upgrade level
    // (frames 5 to 8 of the HudPiece's "Default"), the stack-slot page's screw cursor; the pause
    // map's sixteen cell tiles (by the sides they open), the elevator icons and the roaming markers
    // (frame 3 of "Elevator"), the landmark kinds found and unfound. The transition page's blades
    // show frame 38 of the Effects' "Default3".
    {type_id::HudPiece, "Default", 8},
    {type_id::HudPiece, "keyitem", 16},
    {type_id::HudPiece, "Screw", 1},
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
    // Thrown explosives and skull bombs: the body's look of each kind.
    {type_id::ExplosiveBody, "Default", 1},
    {type_id::ExplosiveBody, "Grenade", 1},
    {type_id::ExplosiveBody, "Bomb", 1},
    {type_id::ExplosiveBody, "Napalm", 1},
    {type_id::ExplosiveBody, "EMP", 1},
    {type_id::ExplosiveBody, "Shocker", 1},
    {type_id::ExplosiveBody, "Egg", 1},
    {type_id::ExplosiveBody, "Bomb Elec", 1},
    {type_id::ExplosiveBody, "Skullbomb", 1},
    // The companions: the shotgun held ready (from frame 6), the crouch and the seat held at
    // frame 4, the idle and the run.
    {type_id::N_Yeska, "Equip", 6},
    {type_id::N_Yeska, "Shotgun Run", 6},
    {type_id::N_Yeska, "Crouch", 5},
    {type_id::N_Pimbrel, "Action Idle", 1},
    {type_id::N_Pimbrel, "Run", 1},
    {type_id::N_Pimbrel, "Sit", 4},
    {type_id::N_Harrik2, "Action Idle", 1},
    {type_id::N_Harrik2, "Run", 1},
    // The world gadgets: a gadget's own frames (the spring pad's 1-4, the warp signs' and dial's
    // 1-8, the tri-light gate's closed 65 and open 66), the stills, the lights' looks, and the
    // lamps' light shapes of "Subtractive" (1, 3).
    {type_id::Gadget, "Default", 66},
    {type_id::Gadget, "Stills", 1},
    {type_id::Gadget, "Greenlight Off", 1},
    {type_id::Gadget, "Greenlight On", 1},
    {type_id::Gadget, "Greenlight Done", 1},
    {type_id::Gadget, "Trilight Red", 1},
    {type_id::Gadget, "Trilight Red Move", 1},
    {type_id::Gadget, "Trilight Green", 1},
    {type_id::Gadget, "Trilight Green Move", 1},
    {type_id::Effects, "Subtractive", 3},
    // Enemy damage, death and drops: hit markers, sparks, puffs, the death rays and explosions,
    // the overkill marker, the key; the sight probe shows frame 91 of the first animation and the
    // lights are told apart by their frame of "Subtractive" (1 round, 2 by overlap, 3 a cone).
    {type_id::Effects, "HitSkull", 1},
    {type_id::Effects, "HitCross", 1},
    {type_id::Effects, "Explosion 1", 1},
    {type_id::Effects, "Explosion 2", 1},
    {type_id::Effects, "Deathblock", 1},
    {type_id::Effects, "Overstun", 1},
    {type_id::Effects, "Default", 91},
    {type_id::Effects, "Subtractive", 3},
    {type_id::Gadget, "Keys", 1},
    // The boss-fight hazards: the six pieces of the growing tree are frames 2 to 7 of "Mother
    // Tree"; the creature apparition's afterimages show its own frame of "Druvix"; fire, goop and
    // puffs play their first frame on.
    {type_id::Effects, "Mother Tree", 7},
    {type_id::Effects, "Druvix", 1},
    {type_id::Effects, "Fireball", 1},
    {type_id::Effects, "Flame", 1},
    {type_id::Effects, "Blue Flame", 1},
    {type_id::Effects, "Goop 1", 1},
    {type_id::Effects, "Goop 2", 1},
    {type_id::Effects, "Goop 3", 1},
    {type_id::Effects, "Goop 4", 1},
    {type_id::Effects, "Purple Puff", 1},
    // The title frame: its widgets' frames (logos 33 to 36, the intro's 6, 16 and 28 to 32, the
    // title scene's 8 to 19, 42 and 43, the record panel's 44, the demo's end text 21); the intro's
    // portrait cards (the second card loops four frames, then plays on; the title's card zooms away
    // from frame 9); the button prompt families (button n on frame n + 3, confirm and cancel on 5
    // and 6); the death screen's poses (the protagonist rises through frames 10 to 15).
    {type_id::TitleWidget, "Default", 44},
    {type_id::PortraitCard, "Default", 9},
    {type_id::PortraitCard, "Tavik", 10},
    {type_id::PortraitCard, "Tavik2", 8},
    {type_id::ButtonPrompt, "kb", 7},
    {type_id::ButtonPrompt, "xb", 7},
    {type_id::ButtonPrompt, "ps", 7},
    {type_id::ButtonPrompt, "switch", 7},
    {type_id::ButtonPrompt, "Extra", 2},
    {type_id::Tavik, "Bed", 15},
    {type_id::Tavik, "Stills", 10},
    {type_id::N_Yeska, "Fall", 4},
    {type_id::N_Harrik3, "Fall", 5},
};

}  // namespace

std::span<const IndexedAnimation> indexed_animations() { return kIndexedAnimations; }

std::span<const char* const> tavik_animation_names() { return kTavikAnimations; }
std::span<const char* const> effects_animation_names() { return kEffectsAnimations; }
std::span<const FirstAnimation> types_without_default() { return kWithoutDefault; }
std::span<const int32_t> types_with_only_default() { return kOnlyDefault; }
std::span<const AnimationTiming> tavik_animation_timings() { return kTavikTimings; }
