#pragma once
// The shotgun ally's scene keys (final_ally.cpp holds their table).

#include "game/kit/fight_keys.h"

namespace final_ally_kit {

// "fyeska": the ally is set up; "fyeska_behave": its state (final_ally_state::); "fyeska_behave2":
// the clock of its shot or its knock-down; "fyeska_shoot": the time since its last shot.
enum class Key : int { spawned, behave, behave_clock, shot_clock, count };
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

}  // namespace final_ally_kit
