#pragma once
// The boss rush: its course from the hub (house "50+") to each boss and back, and the results
// screen after the last boss. `boss_rush_events` (extra.h) runs these behind the boss-rush byte.

#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"

class GameFrame;

// GlobalValues `boss_rush_state`: the course a run takes (`boss_rush_course::none` while no boss
// rush runs), each with its order of bosses and its music. The last course keeps the stack slots
// as they are and, at a challenge level, drops no quads.
enum class RushCourse : int {
  short_course = boss_rush_course::first,
  middle_course = 2,
  long_course = 3,
  last_course = boss_rush_course::last,
};

// StoryFlags "bossrush_go": where a run stands between the hub's visits.
enum class RushPhase : int {
  between_fights = 1,  // the hub sends the protagonist on to the next boss
  results = 2,         // the course is complete: the results screen (2 or more)
};

// The results screen's clock (StoryFlags "bossrush_win", +60 per second where it runs): the value
// each stage starts at, or jumps the clock to.
enum class RushResultsStage : int {
  picture = 0,     // the protagonist's picture appears
  flash = 100,     // the picture's frames passed 7: flash, shake, banner
  band_open = 110,
  band = 200,      // the band and the course labels
  panel_due = 225,
  panel = 250,     // the time panel drops in; confetti from here on
  chime_due = 280,
  chime = 400,
  waiting = 700,   // waits for a held control
  leaving = 1000,  // fade to black, settings saved
  title = 1100,    // back to the title's boss-rush page
};

// First update of a room while StoryFlags has "bossrush": starts the course ("bossrush" 0) and
// completes it when every boss of the course is beaten.
void boss_rush_room_start(GameFrame& f);
// The course of `boss_rush_state` into "bossrush_order", the stack slots refilled (not course 4)
// and the course's music.
void boss_rush_course_setup(GameFrame& f);
// The world put back to neutral when the course is complete.
void boss_rush_finish_reset(GameFrame& f);
// Every update between fights: a clean slate and the room request of the current boss.
void boss_rush_next_boss(GameFrame& f);
// The course's boss id at 1-based position `position` (fractions truncated) of `order`; 0 when
// there is none.
int boss_rush_boss_at(const char* order, double position);
// The results screen after the last boss (boss_rush_results.cpp).
void boss_rush_results_events(GameFrame& f);

// On a boss room's first update in the boss rush the fight starts at once: the protagonist is
// put at x (and y, when given) and the camera with him.
void place_for_boss_rush(GameFrame& f, double x);
void place_for_boss_rush(GameFrame& f, double x, double y);

// The numbers of the boss rush's results screen, which only its files read.
#include <cstdint>

namespace effect_kind {
inline constexpr int32_t rush_digit_piece = -3226;  // separators and leading zeros of the run time
}  // namespace effect_kind
namespace menu_element_id {
inline constexpr int32_t rush_course_label = -984;  // the course's name under the time panel
inline constexpr int32_t rush_record_label = -989;  // "new best time", blinking
}  // namespace menu_element_id
namespace rush_text {
inline constexpr int32_t course_name_before_first = 4224;  // + the course, for courses 1 to 3
inline constexpr int32_t last_course_name = 4230;
inline constexpr int32_t new_record = 4231;
}  // namespace rush_text
namespace rush_time_box {  // Textbox value 2 of the run time's three numbers
inline constexpr int32_t hundredths = -10040;
inline constexpr int32_t seconds = -10050;
inline constexpr int32_t minutes = -10060;
}  // namespace rush_time_box
