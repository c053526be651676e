#pragma once
// The names of the alterable slots of every object type that has named slots: one namespace per
// type (`alt::Mother`, `alt::Gadget`, ...), a typed constant per slot (alterable_slot.h), one
// header per family under alterable_names/. Event code includes the family headers of the names it
// uses (the event kit includes none, so an edit of a family recompiles only its users) and never
// numbers a slot itself; this header gathers them all, for code that reads every type by name.
//
// - The seven types whose slots the game also addresses by name in property lists and scene data
//   (Demo, Randoms, Mother, NPC, Effects, Tavik, Scroll) carry those names, slots 0 .. N-1 without
//   gaps, and their counts kValueCount and kStringCount. The by-name setters of
//   alterables_by_name.cpp know only these names; the names below for the other types are code
//   names and are no property keys.
// - Where a slot means one thing, it has one name. Where its meaning depends on the object's kind
//   or on the fight that uses it (gadgets, HUD pieces, boss parts, fight controllers, thrown
//   explosives), the slot has a neutral name in the type's namespace (`alt::Gadget::value12`,
//   `alt::BossPart::target_x`) and each user has its own names in a nested namespace
//   (`alt::Gadget::Chest::state`). Both name the same slot. The names one fight or one area gives
//   the neutral slots are in its area's header or its own (`alt::BossPart::Beast` in beast_boss.h).
//
// Complete and stable: a new event finds its slot here; adding a user's names for a slot that
// already has a neutral name is the only edit these headers should ever need.

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/alterable_slot.h"
