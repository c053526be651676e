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

// The HUD's sheets: the top-left HUD and the boss bar ("NewHUD" up to the empty heart, 8), the gun
// icon per bullet type, two "Stacks" frames per stack item, the plain "Menu" pieces up to the
// cutscene bars (34), the party faces per face number, the kill-rate enemy kinds, the detector
// marker's frame of "LastInterface" (46; the menus use up to 50) and the partner markers' frames
// of "Default" (5). Effects: the moon timer's panel (frame 23 of "Default"), the spend warning's
// frame 28 of "Default2" and the charge burst's frame 39 of "Default3". Menus: the button prompts'
// "Extra" pictures (1, 2) and device buttons (5, 6), the yes/no icons' still frames (9, 10; 11 the
// spent one) and the tweak pictures; the wrench's icon at each upgrade level (frames 5 to 8 of
// the HudPiece's default sheet) and the key items by their ids. The pause map: the elevator icons
// and the roaming markers (frame 3 of "Elevator"), the landmark kinds.
constexpr AnimationFrameNeed kShownByFrame[] = {
    {type_id::HudPiece, "Default", 8},        {type_id::HudPiece, "keyitem", 16},
    {type_id::MapIcon, "Elevator", 3},        {type_id::MapIcon, "Landmarks", 8},
    {type_id::MapIcon, "Landmarked", 8},        {type_id::HudPiece, "NewHUD", 8},
    {type_id::HudPiece, "NewGun", 8},         {type_id::HudPiece, "Stacks", 40},
    {type_id::HudPiece, "Menu", 34},          {type_id::HudPiece, "Faces", 8},
    {type_id::HudPiece, "Faces2", 8},         {type_id::HudPiece, "Enemies", 16},
    {type_id::HudPiece, "LastInterface", 50}, {type_id::Effects, "Default", 23},
    {type_id::Effects, "Default2", 28},       {type_id::Effects, "Default3", 39},
    {type_id::ButtonPrompt, "Extra", 2},      {type_id::ButtonPrompt, "kb", 6},
    {type_id::ButtonPrompt, "xb", 6},         {type_id::ButtonPrompt, "ps", 6},
    {type_id::ButtonPrompt, "switch", 6},     {type_id::PromptIcon, "Default", 11},
    {type_id::PromptIcon, "Tweaks", 16},
};

// HudPiece: the HUD's sheets and the prompt's arrows, the key icon, skip prompt and checkpoint badge.
// The menu pages' button prompts per device family, and the yes/no icons' chosen animations. The
// key items and the stack-slot page's screw cursor; the pause map's sixteen cell tiles (by the
// sides they open), elevators and landmarks.
constexpr NamedAnimation kSelectedByName[] = {
    {type_id::HudPiece, "keyitem"}, {type_id::HudPiece, "Screw"},
    {type_id::MapIcon, "2"},  {type_id::MapIcon, "3"},  {type_id::MapIcon, "4"},  {type_id::MapIcon, "5"},
    {type_id::MapIcon, "6"},  {type_id::MapIcon, "7"},  {type_id::MapIcon, "8"},  {type_id::MapIcon, "9"},
    {type_id::MapIcon, "10"}, {type_id::MapIcon, "11"}, {type_id::MapIcon, "12"}, {type_id::MapIcon, "13"},
    {type_id::MapIcon, "14"}, {type_id::MapIcon, "15"}, {type_id::MapIcon, "16"}, {type_id::MapIcon, "Elevator"},
    {type_id::MapIcon, "Landmarks"}, {type_id::MapIcon, "Landmarked"},
    {type_id::HudPiece, "NewHUD"},  {type_id::HudPiece, "NewGun"},        {type_id::HudPiece, "Stacks"},
    {type_id::HudPiece, "Key"},     {type_id::HudPiece, "Menu"},          {type_id::HudPiece, "Skip"},
    {type_id::HudPiece, "Faces"},   {type_id::HudPiece, "Faces2"},        {type_id::HudPiece, "Checkpoint2"},
    {type_id::HudPiece, "Enemies"}, {type_id::HudPiece, "Arrow"},         {type_id::HudPiece, "Arrow2"},
    {type_id::HudPiece, "LastInterface"},
    {type_id::ButtonPrompt, "kb"},  {type_id::ButtonPrompt, "ps"},       {type_id::ButtonPrompt, "switch"},
    {type_id::ButtonPrompt, "Extra"}, {type_id::PromptIcon, "Nope"},     {type_id::PromptIcon, "Yep"},
    {type_id::PromptIcon, "Tweaks"},
};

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

}  // namespace

std::span<const char* const> tavik_animation_names() { return kTavikAnimations; }
std::span<const char* const> effects_animation_names() { return kEffectsAnimations; }
std::span<const FirstAnimation> types_without_default() { return kWithoutDefault; }
std::span<const AnimationFrameNeed> animations_shown_by_frame() { return kShownByFrame; }
std::span<const NamedAnimation> animations_selected_by_name() { return kSelectedByName; }
std::span<const int32_t> types_with_only_default() { return kOnlyDefault; }
std::span<const AnimationTiming> tavik_animation_timings() { return kTavikTimings; }
