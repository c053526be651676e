// The animations the projectiles and effects select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include <array>

#include "game/effects/one_shot_puffs.h"
#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kEffectsAnimations[] = {
    // Effects: the impact sheet "Default" up to the quad's sparkle (frame 122; the moon timer's
    // panel is its frame 23), "Default2" up to the knife's trail (118; the spend warning's frame is
    // 28, the drifting motes 1-3), "Default3" up to the charge burst's frame 39 (the swaying drop's
    // is 9), the quad's five looks and the red shot's flash (122).
    {type_id::Effects, "Default", 122},
    {type_id::Effects, "Default2", 118},
    {type_id::Effects, "Default3", 39},
    {type_id::Effects, "Quad", 5},
    {type_id::Effects, "Redshot", 122},
    // The laser emitters' beam, selected by name; its frame 3 keeps its own colours.
    {type_id::HudPiece, "Laser", 3},
    // Marks, glows and halos: the glows of "Default2" (40, the red eye's 62, the blinker's 92 and the
    // energy burst's 100), the halo's box frame of "Subtractive" (2), the lamps of the link
    // indicators, and the lamp props whose glows are set up with the room ("1" at 91 and 95, "4"
    // at 24).
    {type_id::Effects, "Default2", 100},
    {type_id::Effects, "Subtractive", 2},
    {type_id::Gadget, "Chest Lamp", 1},
    {type_id::RoomProp, "1", 95},
    {type_id::RoomProp, "4", 24},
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
};

const IndexedAnimationRows kRegistered("effects", kEffectsAnimations);

// The puffs that end their effect play once.
constexpr auto kOneShotPuffs = [] {
  std::array<IndexedAnimation, kOneShotPuffAnimations.size()> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {type_id::Effects, kOneShotPuffAnimations[i], 1, true};
  return rows;
}();

const IndexedAnimationRows kRegisteredPuffs("effects puffs", kOneShotPuffs);

}  // namespace
