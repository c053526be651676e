#pragma once

// A section's enemy kinds, each handed to its own group with the NPCs of that kind: the one loop
// every section root runs before its scripted groups.

#include <span>

#include "game/kit/event_kit.h"

// An enemy kind and the group that runs its NPCs (`name` is what the world trace records).
struct KindGroup {
  int kind;
  const char* name;
  void (*group)(GameFrame&);
};

// Where `kind` stands in `groups`, or -1.
int kind_group_index(std::span<const KindGroup> groups, int kind);

// Each kind in turn, from the caller's selection whatever the group before did to it (so an NPC
// whose kind an earlier group changed goes to the group of the kind it has now): `prepare`, when
// given, sees the kind's NPCs first; then its group runs unless `on` (one flag per kind, or empty
// for all on) holds false at its place.
void run_kind_groups(GameFrame& f, std::span<const KindGroup> groups, std::span<const bool> on = {},
                     void (*prepare)(int kind, InstanceList& npcs) = nullptr);
