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
#include <optional>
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

// The number the game stores for a state (or any enum value): what a slot or a key holds.
template <class State>
constexpr double as_number(State state) {
  return static_cast<double>(static_cast<int>(state));
}

// For a slot or key that holds a clock or a fraction in some steps and a state in others: the
// state whose number it holds exactly, none for any other number (a row of an ordered run then
// matches nothing).
template <class State>
std::optional<State> exact_state_in(double stored) {
  const State state = state_in<State>(stored);
  return stored == as_number(state) ? std::optional<State>(state) : std::nullopt;
}

// Whether the stored number reads as `state`.
template <class State>
bool state_is(double stored, State state) {
  return state_in<State>(stored) == state;
}

// Stores `state` in a slot or a number.
template <class State>
void set_state(double& stored, State state) {
  stored = as_number(state);
}

// The ordered run, for a behaviour whose steps interleave in one pass: each row, in the table's
// order, runs when the state read just before it (`read()`) is its own, so a step that moves the
// state on lets a later row run in the same pass, while a row earlier in the table waits for the
// next one. Returns how many steps ran.
template <class State, class Step, size_t N, class Read, class... Args>
int run_steps_in_order(const StateStep<State, Step> (&table)[N], Read&& read, Args&&... args) {
  int ran = 0;
  for (const StateStep<State, Step>& row : table) {
    if (read() != row.state) continue;
    row.step(args...);
    ++ran;
  }
  return ran;
}
