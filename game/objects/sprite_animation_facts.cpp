/*
 * Serves fixed animation tables as read-only spans and gathers further rows that other code
 * registers at run time. Constructing an `IndexedAnimationRows` adds a list to a shared registry,
 * and the first call of `indexed_animations` sorts those lists by owner and joins them into one
 * vector. That vector is built once, so a list registered after the first call never appears in
 * it.
 */
#include "game/objects/sprite_animation_facts.h"

#include <algorithm>
#include <cstring>
#include <vector>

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
// A forgotten comma would silently join two neighbouring names into one string; the count then
// drops to 81 and the build stops here. Adding a name means raising the number.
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

// The `Tavik` entry repeats the first name of `kTavikAnimations`, so a change to the head of that
// list has to be made here too.
constexpr FirstAnimation kWithoutDefault[] = {
    {type_id::DialoguePortrait, "0"}, {type_id::BossPart, "Kerthunk"},   {type_id::Tavik, "Idle"},
    {type_id::PlayerBody, "Idle"},    {type_id::IsleSpitterBody, "Default1"}, {type_id::TextBoxPiece, "0"},
    {type_id::RoomProp, "1"},         {type_id::GadgetPiece, "1"},       {type_id::ButtonPrompt, "xb"},
    {type_id::MapIcon, "1"},          {type_id::Door, "1"},
};

constexpr int32_t kOnlyDefault[] = {type_id::Demo, type_id::Randoms, type_id::Mother, type_id::NPC, type_id::Scroll};

// Covers 13 of the 82 names in `kTavikAnimations`, so a lookup by name must allow for finding
// nothing.
constexpr AnimationTiming kTavikTimings[] = {
    {"Idle", 12, 17, 65535, 0},         {"Running", 10, 18, 65535, 0}, {"Jumping", 3, 19, 65535, 2},
    {"Falling", 5, 16, 65535, 3},       {"Stand", 3, 18, 1, 0},        {"Run Jump", 15, 15, 65535, 13},
    {"Land", 4, 15, 1, 0},              {"Ledge Hang", 4, 5, 65535, 0}, {"Ledge Climb", 9, 22, 1, 0},
    {"Wrench Hang", 24, 26, 65535, 21}, {"Swim", 1, 50, 65535, 0},     {"Stills", 12, 0, 65535, 0},
    {"Thump Sit", 14, 17, 1, 10},
};

// Each subsystem's rows, in the order of their owners' names so every build lists them alike.
struct RegisteredRows {
  // Neither the owner's name nor the rows are copied at registration, so both must stay valid
  // until `indexed_animations` has first run.
  const char* owner;
  std::span<const IndexedAnimation> rows;
};
// The list is created on first use, so a registration made during static initialisation finds it
// ready whichever source file is initialised first.
std::vector<RegisteredRows>& registered_rows() {
  static std::vector<RegisteredRows> lists;
  return lists;
}

}  // namespace

IndexedAnimationRows::IndexedAnimationRows(const char* owner, std::span<const IndexedAnimation> rows) {
  registered_rows().push_back({owner, rows});
}

// The returned span views a static vector that is not changed after it is built, so callers may
// keep it.
std::span<const IndexedAnimation> indexed_animations() {
  static const std::vector<IndexedAnimation> all = [] {
    // Sorting a copy leaves the registry itself in registration order.
    std::vector<RegisteredRows> lists = registered_rows();
    // Owners are compared by text, with capitals ahead of small letters in ASCII. Lists that share
    // an owner name have no fixed order between them, so distinct names are what keep the result
    // the same in every build.
    std::sort(lists.begin(), lists.end(),
              [](const RegisteredRows& a, const RegisteredRows& b) { return std::strcmp(a.owner, b.owner) < 0; });
    std::vector<IndexedAnimation> rows;
    // Rows keep their order within a list: if "b" registers two rows and then "a" three, the
    // result holds the three of "a" followed by the two of "b".
    for (const RegisteredRows& list : lists) rows.insert(rows.end(), list.rows.begin(), list.rows.end());
    return rows;
  }();
  return all;
}

// The span takes its length from the array's type, so these accessors need no change when a table
// grows.
std::span<const char* const> tavik_animation_names() { return kTavikAnimations; }
std::span<const char* const> effects_animation_names() { return kEffectsAnimations; }
std::span<const FirstAnimation> types_without_default() { return kWithoutDefault; }
std::span<const int32_t> types_with_only_default() { return kOnlyDefault; }
std::span<const AnimationTiming> tavik_animation_timings() { return kTavikTimings; }
