#pragma once
// The cave boss's silver creature: its states and the groups its root hands them to
// (silver_creature.cpp: the root, idle and the attack choice; silver_stun.cpp: the stun and the
// defeat).

#include <string_view>

#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/hashtable.h"

// "e_silverbehave".
enum class SilverState : int {
  idle = 0,
  flip = 1,
  slash_down = 2,
  energy_ball = 3,
  stunned = 4,
  defeat = 5,
  defeated = 99,
};

// With the creature's boxes (kind -696) selected: the stun's entry, course, recovery, and the move
// to the defeat when the orbit box has no health left (`orbit_health`, 0 without the box).
void silver_stun_events(GameFrame& f, double orbit_health);
// State 5: the orbit piece swings loose and sheds debris, the cave brightens; then state 99.
void silver_defeat_events(GameFrame& f);
// The wait before the next attack, set at each attack's start and at the stun: 25 to 124 ticks.
double next_attack_wait();
// The attacks, each run every update of its state (silver_attacks.cpp).
void silver_flip_attack(GameFrame& f);
void silver_slashdown_attack(GameFrame& f);
// The energy ball with its parry rally (silver_energy_ball.cpp).
void silver_energy_ball_attack(GameFrame& f);
// At an attack's start: the eye's own behaviour stopped and held, the next attack's wait drawn.
void silver_attack_interrupts_eye(GameFrame& f);
// The marker over the creature at an attack's start; the silver group keeps it over the sprite.
void silver_attack_marker(GameFrame& f);

// The creature's keys, its body (the first `Demo`) and its state, for its groups.
inline Hashtable& silver_scene(GameFrame& f) { return *f.scene_variables(); }
inline double silver_key(GameFrame& f, std::string_view name) { return silver_scene(f).get_number(name); }
inline void set_silver_key(GameFrame& f, std::string_view name, double v) { silver_scene(f).set_double(name, v); }
inline FrameObject& silver_body(GameFrame& f) { return *first_of(f, type_id::Demo); }
inline bool in_silver_state(GameFrame& f, SilverState s) {
  return state_in<SilverState>(silver_key(f, "e_silverbehave")) == s;
}
