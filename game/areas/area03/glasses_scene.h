#pragma once
// The glasses scene's fight against White (glasses_scene.cpp): its scene keys, White's states and
// the choices its attacks keep.

#include "game/kit/fight_keys.h"

namespace glasses_fight {

// The fight's scene keys, named as stored. "behave" holds White's state, "behave2" the clock of
// his current state (a clock: the steps fire as it crosses their start).
enum class Key : int {
  behave, behave2, glasses, glasses2, endglasses, healthloss, seeds, seeds2, yeskashoot, makeyeskashoot,
  companion_mode, companion_attacking, count
};
const fight_keys::FightKey& key_entry(Key k);

// The shotgun companion's mode (StoryFlags "100mode") as White's fight drives it: none of the
// companion's own modes while the fight moves it, then following the protagonist again.
enum class CompanionMode : int { scripted = 0, follow = 1 };

// White's states in "behave".
enum class WhiteState : int { walking = 0, glasses_beam = 1, point_attack = 2, weakened = 3 };

// The next attack in "glasses", toggled as each attack starts (so the point attack comes first),
// and the beam's variant in "glasses2", drawn for each attack.
enum class NextAttack : int { beam = 0, point_attack = 1 };
enum class BeamVariant : int { first = 0, second = 1 };

}  // namespace glasses_fight
