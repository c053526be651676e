// The animations the dream shows by name or at a frame (see game/objects/sprite_animation_facts.h):
// compiled with the object types, so the content file is checked for them and the placeholder
// content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kDreamAnimations[] = {
    // The creature's poses: the walker's hop and slam, the flyer, the column's three faces, the
    // crawler.
    {type_id::DreamCreatureBody, "Attack", 11},
    {type_id::DreamCreatureBody, "Walk", 5},
    {type_id::DreamCreatureBody, "Turn", 5},
    {type_id::DreamCreatureBody, "Hop Attack", 1},
    {type_id::DreamCreatureBody, "Default", 1},
    {type_id::DreamCreatureBody, "Fly Charge", 5},
    {type_id::DreamCreatureBody, "Fly Attack", 5},
    {type_id::DreamCreatureBody, "Tri Front", 4},
    {type_id::DreamCreatureBody, "Tri Turn", 4},
    {type_id::DreamCreatureBody, "Tri Side", 7},
    {type_id::DreamCreatureBody, "Crawl", 1},
    // The spots are frames 1 to 12 of one animation.
    {type_id::NightmareSpot, "Default", 12},
    // The trails, puffs, leaves, wisps, streaks and motes; the full-screen flashes show frame 23 of
    // the effects' first animation.
    {type_id::Effects, "Red Puff", 1},
    {type_id::Effects, "Redshot", 1},
    {type_id::Effects, "Grey Leaf", 1},
    {type_id::Effects, "Smoke 2", 1},
    {type_id::Effects, "Default", 23},
    {type_id::Effects, "Default2", 107},
    {type_id::Effects, "Default3", 25},
    // The stalks (segments at frames 1-3 and 5, the top at 4) and the cogs.
    {type_id::Gadget, "Stalk", 5},
    {type_id::Gadget, "Cog", 1},
    // The flyer's tail: five segments, one frame each.
    {type_id::Gadget, "Vesh Nightmare", 5},
};

const IndexedAnimationRows kRegistered("area10 dream", kDreamAnimations);

}  // namespace
