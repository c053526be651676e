#pragma once
// A state key read exactly, for the ordered runs of the area's fights whose keys also hold a clock
// or a fraction in some of their steps (the fire boss's "me-behave2" counts the opening's ticks,
// the gas boss's "me-move2" the middle floors' pause): such a key names a state only while it
// holds that state's number to the letter, as the fights have always compared it.

#include <optional>

#include "game/kit/fight_keys.h"
#include "game/kit/state_steps.h"

namespace fortress_fights {

// The state whose number the fight key `k` holds exactly; none for any other number.
template <class E, class K>
std::optional<E> exact_state(GameFrame& f, K k) {
  const double stored = fight_keys::get(f, k);
  const E e = state_in<E>(stored);
  return stored == as_number(e) ? std::optional<E>(e) : std::nullopt;
}

}  // namespace fortress_fights
