#pragma once
// A behaviour's states as a named enum with one step function per state, found in a table of
// (state, step) rows: the shape of every boss and enemy kind (docs/event-groups.md, "Bosses and
// enemy kinds"). The state lives in the game's own slot or key as a number; `state_in` reads it
// as the enum.
//
//   enum class SkullBombState : int { flying = 0, resting = 1 };
//   constexpr StateStep<SkullBombState, SkullStep> kSkullSteps[] = {
//       {SkullBombState::flying, fly_step},
//       {SkullBombState::resting, resting_step},
//   };
//   run_state_step(kSkullSteps, state_in<SkullBombState>(value(body, S::resting)), f, npc, body);

#include <cstddef>
#include <utility>

#include "runtime/scene/numbers.h"

template <class State, class Step>
struct StateStep {
  State state;
  Step step;
};

// The step of `state`, or null when the table has none.
template <class State, class Step, size_t N>
constexpr Step step_for(const StateStep<State, Step> (&table)[N], State state) {
  for (const StateStep<State, Step>& row : table) {
    if (row.state == state) return row.step;
  }
  return nullptr;
}

// Runs the step of `state` with the arguments; a state without a row runs nothing. Returns
// whether a step ran.
template <class State, class Step, size_t N, class... Args>
bool run_state_step(const StateStep<State, Step> (&table)[N], State state, Args&&... args) {
  const Step step = step_for(table, state);
  if (step == nullptr) return false;
  step(std::forward<Args>(args)...);
  return true;
}

// A state kept as a number (a value slot, a table key): its whole part read as the enum.
template <class State>
State state_in(double number) {
  return static_cast<State>(trunc_i32(number));
}
