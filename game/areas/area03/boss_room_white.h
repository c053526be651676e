#pragma once
// White's fight in the boss room "29+" (boss_room_white.cpp): its scene keys and the beats of its
// half-health timeline. The keys are numbers in the scene variables: "white", the scripts' timer
// (present while it counts to 40, when the beam marker, the flash and the box come); "white2",
// the timeline's clock (0 while it waits, counting from 1 once White drops below half health);
// "whiteywhite", the health bar's mark (present once the bar is shown).

#include "game/kit/fight_keys.h"

namespace boss_room_white {

// The fight's scene keys, by name.
enum class Key : int { white, white2, whiteywhite, count };
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// Where the timeline's clock "white2" stands, read from the clock each time (the beat is the
// window the clock stands in): each beat with a step jumps the clock on to the window's end,
// so a beat that ends where the next one begins lets that one run in the same pass.
enum class TimelineBeat : int {
  waiting = 0,        // before 30
  crouch = 1,         // 30 to 50: the actors crouch
  crouched = 2,       // 50 to 65
  charge = 3,         // 65 to 75: the charge's burst at the actor
  refill = 4,         // 75 to 175: the box's health refills toward its maximum
  glasses = 5,        // 175 to 185: the refill's last beat; the red glasses go on
  glasses_on = 6,     // 185 to 215
  over = 7,           // from 215: back to the timer "white" at 40
};

// The beat the clock stands at.
TimelineBeat timeline_beat(double clock);

}  // namespace boss_room_white
