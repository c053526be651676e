#pragma once
// The ending's screens: the end results after the credits (end_results.cpp) and the names they
// share with the credits roll.

class GameFrame;

// The end results' stage clock (SceneVariables "endresults", in seconds): where each stage starts.
enum class EndResultsStage : int {
  opening = 0,     // counts up to 2
  waiting = 2,     // waits for a held control
  question = 5,    // the New Game+ question; counts up to 20, then holds
  question_end = 20,
  pause = 25,      // first answer: the save page (pause code 17) is asked for
  pause_asked = 26,
  title = 27,      // back to the title
  second_answer = 100,  // second answer: back to the title 1.5 seconds later
};

// The numbers of the endings' screens, which only their files read.
#include <cstdint>
namespace effect_mark {  // Effects value `cutscene` (561 and 562: the credits' fade and closing overlay)
inline constexpr int32_t credits_stray = 82;  // removed when the credits list is written
inline constexpr int32_t letterbox_first = 88;  // 88 to 90: the credits room's letterbox
inline constexpr int32_t letterbox_last = 90;
inline constexpr int32_t letterbox_panel = 88;  // the full-screen black panel; follows the view
inline constexpr int32_t letterbox_top = 89;  // the two bars
inline constexpr int32_t letterbox_bottom = 90;
inline constexpr int32_t opening_black = 87;  // the black screens the opening fades out
inline constexpr int32_t scene_prop = 101;  // one scene's effects, gone when the next starts
inline constexpr int32_t results_veil = 571;  // the black veil over the question
inline constexpr int32_t results_panel = 601;  // the translucent centre panel
}  // namespace effect_mark
namespace end_results_slot {  // MenuElement value 12
inline constexpr int32_t time_label = -984;
inline constexpr int32_t difficulty_label = -987;
inline constexpr int32_t question = -990;
inline constexpr int32_t unlock_notice = -4152;
inline constexpr int32_t credit_lines_from = -10000;  // slots at or below: the credits' lines
}  // namespace end_results_slot
namespace end_results_text {
inline constexpr int32_t first_label = 4145;  // 4145 .. 4147: time, loot, tweaks
inline constexpr int32_t difficulty_before_first = 3548;  // + challenge_level
inline constexpr int32_t consistent_challenge = 4228;
inline constexpr int32_t unlock_notice = 4152;
inline constexpr int32_t new_game_plus = 4148;
}  // namespace end_results_text
namespace end_results_box {  // Textbox value 2
inline constexpr int32_t fraction = -10040;
inline constexpr int32_t seconds = -10050;
inline constexpr int32_t minutes = -10060;
inline constexpr int32_t hours = -10070;
inline constexpr int32_t loot = -10080;
inline constexpr int32_t tweaks = -10090;
}  // namespace end_results_box
namespace results_banner_id {  // ResultsBanner value 2
inline constexpr int32_t grade = -2;
}  // namespace results_banner_id
