// The end results after the credits: play time, loot and tweak percentages, difficulty and a
// grade picture; two achievements; the challenge mode unlocked in the settings once; the New
// Game+ question, then back to the title. SceneVariables "endresults" is the stage clock
// (EndResultsStage). The label rows keep their height in the screen's own state (not in a shared
// temporary), and the veil the question fades in is the one the screen spawns (one tag).

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/extra/ending_scenes.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/results_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/log.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using ending_keys::Key;

namespace {

using Stage = EndResultsStage;
namespace M = alt::MenuElement;
namespace T = alt::Textbox;

// Written once by end_results_setup and read by place_label_rows in each update, so setup must
// come first for the labels to stand at their rows.
struct EndResultsState {
  double label_top = 0;  // y of the play-time row in the view, from which the label rows are placed
};

// The scroll target is the centre of the view: with the corner at 0, 3600 and a view of 1280 by
// 720, the centre is 640, 3960.
constexpr double kResultsViewX = 640, kResultsViewY = 3960;
constexpr double kScreenLeft = 0, kScreenTop = 3600;
constexpr double kPanelX = 960, kPanelY = 3780, kCentreX = 640;
constexpr Color kPatternColour{0, 72, 149, 255};
// The play-time row is laid out leftwards from x 1110 in steps of 26, one step for each digit or
// separator.
constexpr double kRowRight = 1110, kRowTop = 3910, kStep = 26;
constexpr double kRowGap = 102, kLabelDrop = 156, kLabelSpace = 12, kPercentX = 960, kWiderDigit = 14;
// A label's line over its row of numbers (whose digits are 36 tall around the row's height).
constexpr double kLabelAbove = 48;
constexpr double kPercentSignGap = 26, kBonusMarkGap = 60, kBonusShift = 16;
constexpr int kFrameSeparator = 51, kFrameColon = 17, kFrameZero = 16, kFramePercent = 52, kFrameBonus = 53;
constexpr int kPanelFrame = 9;
constexpr int kGradePlain = 2, kGradeComplete = 3, kGradeFast = 4, kGradeChallenge = 5;
// The amount of loot that counts as 100 percent.
constexpr float kAllLoot = 150.0f;
constexpr int kBonusRowA = 16, kBonusRowB = 17, kTweakColumn = 1;
constexpr double kUnlockAt = 100, kUnlockPerSecond = 60, kNoticeX = 64, kNoticeY = 660;
constexpr double kQuestionY = 260, kVeilRate = 900, kVeilHold = 0.125;
constexpr uint8_t kVeilHeld = 204;
constexpr double kBackAfter = 1.5, kPatternScroll = 20;
constexpr double kFastHours = 2, kThreeHours = 3, kFastMinutes = 30;

// The stage is a running number: whole values are the points named in EndResultsStage, and the
// part above them is the seconds spent since.
double stage(GameFrame& f) { return scene_table(f).get_number_cached(HT_SLOT(), "endresults"); }
void set_stage(GameFrame& f, double v) { scene_table(f).set_double_cached(HT_SLOT(), "endresults", v); }
// The range includes its start and excludes its end, so neighbouring ranges never both match.
bool at(GameFrame& f, Stage from, Stage to) {
  return stage(f) >= static_cast<int>(from) && stage(f) < static_cast<int>(to);
}
const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

void destroy_all(GameFrame& f, int type) {
  for_each_instance(f, type, [](FrameObject& o) { o.destroy(); });
}
void destroy_tagged(GameFrame& f, int32_t tag) {
  for_each_instance(f, type_id::Effects, [tag](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == tag) e.destroy();
  });
}
template <class Fn>
void each_element(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) { fn(e, value(e, M::element_id)); });
}
// Both ends are included. The slots are negative and count downwards, so "from" is the slot
// further from zero, as in the call from difficulty_label to time_label.
void close_elements(GameFrame& f, double from, double to) {
  each_element(f, [&](FrameObject& e, double slot) {
    if (slot >= from && slot <= to) value(e, M::advance) = 1;
  });
}
const FrameObject* number_box(GameFrame& f, int32_t box) {
  const FrameObject* found = first_of_kind(f, type_id::Textbox, T::box_id, box);
  return found;
}
// A missing box reads as 0, the same as a box that shows 0. Where that difference matters the
// caller has to ask number_box as well.
double number_of(GameFrame& f, int32_t box) {
  const FrameObject* b = number_box(f, box);
  return b == nullptr ? 0 : value(*b, T::text_id);
}
// The x and y only place the object; where a label stands on the screen is set later through its
// offset values, in place_label_rows or end_results_events.
Sprite& make_label(GameFrame& f, double x, double y, int layer, int32_t slot, int32_t text) {
  Sprite& e = make_results_object<Sprite>(f, type_id::MenuElement, x, y, layer);
  value(e, M::element_id) = slot;
  value(e, M::text_id) = text;
  return e;
}

void grant(GameFrame& f, const char* achievement) {
  set_steam_achievement(achievement);
  show_speech_bubble_call(f, achievement);
}

double tweak_owned(GameFrame& f, int row) {
  const Array* tweaks = f.first_data<Array>(type_id::TweakTable);
  return tweaks == nullptr ? 0 : tweaks->get2(kTweakColumn, row).as_number();
}
// The bonus needs both tweak rows to be exactly 1 and the story flag as well. It adds a mark
// beside the percentage and does not change the number.
bool tweak_bonus(GameFrame& f) {
  return tweak_owned(f, kBonusRowA) == 1 && tweak_owned(f, kBonusRowB) == 1 && story_has(f, HT_SLOT(), story_flag::obrenn_fight);
}
// Moves the box right by 14 for each digit beyond the first, as the number grows to the left: 7
// gives 0, 45 gives 14 and 100 gives 28.
double digits_shift(int percent) { return (percent >= 10 ? kWiderDigit : 0) + (percent >= 100 ? kWiderDigit : 0); }

void place_play_time_row(GameFrame& f) {
  const double x0 = kRowRight, y = kRowTop, s = kStep;
  const int32_t kind = effect_kind::digit_piece;
  results_digit_piece(f, kind, x0 - 2 * s, y, kFrameSeparator);
  results_digit_piece(f, kind, x0 - 5 * s, y, kFrameColon);
  results_digit_piece(f, kind, x0 - 8 * s, y, kFrameColon);
  int digit = 1;
  // The zeros stand at x 1084, 1006, 928 and 850, one step left of the fraction, seconds, minutes
  // and hours. Their numbers 1 to 4 must follow the same order as the boxes in end_results_events,
  // which pairs them up again.
  for (const double x : {x0 - s, x0 - 4 * s, x0 - 7 * s, x0 - 10 * s}) results_digit_piece(f, kind, x, y, kFrameZero, digit++);
  results_number_box(f, x0, y, end_results_box::fraction, global_number(f, global_value::play_clock_fraction));
  results_number_box(f, x0 - 3 * s, y, end_results_box::seconds, global_number(f, global_value::play_clock_seconds));
  results_number_box(f, x0 - 6 * s, y, end_results_box::minutes, global_number(f, global_value::play_clock_minutes));
  results_number_box(f, x0 - 9 * s, y, end_results_box::hours, global_number(f, global_value::play_clock_hours));
}

void percent_row(GameFrame& f, double x, double y, int32_t box, int percent) {
  Sprite& b = results_number_box(f, x, y, box, percent);
  // The sign is placed from the box's own position, so it follows any shift the caller put into x.
  results_digit_piece(f, effect_kind::digit_piece, b.exact_x + kPercentSignGap, b.exact_y, kFramePercent);
}

void place_percent_rows(GameFrame& f) {
  const float loot_share = static_cast<float>(story_number(f, HT_SLOT(), "all_loot")) / kAllLoot * 100.0f;
  // Truncating keeps 100 for a full count: 149 of 150 is 99.3 and shows as 99. update_grade_banner
  // relies on this, since it tests for exactly 100.
  const int loot = trunc_i32(loot_share);
  percent_row(f, kPercentX + digits_shift(loot), kRowTop + kRowGap, end_results_box::loot, loot);
  const int tweaks = tweak_percentage(f);
  double x = kPercentX + digits_shift(tweaks);
  // The number moves left to make room for the mark. At 100 percent the box stands at 960 + 28 -
  // 16 = 972, its sign at 998 and the mark at 1032.
  if (tweak_bonus(f)) x -= kBonusShift;
  percent_row(f, x, kRowTop + 2 * kRowGap, end_results_box::tweaks, tweaks);
  if (tweak_bonus(f)) {
    const FrameObject* b = number_box(f, end_results_box::tweaks);
    results_digit_piece(f, effect_kind::digit_piece, (b != nullptr ? b->exact_x : x) + kBonusMarkGap, kRowTop + 2 * kRowGap,
                        kFrameBonus);
  }
}

// Clears away what the credits left, then places the numbers and labels. It runs once, from
// build_screen, so the achievements are granted once per visit to the screen.
void end_results_setup(GameFrame& f) {
  grant(f, "OMMEL_DRAVISK");
  if (global_number(f, global_value::challenge_level) == 2 && !story_has(f, HT_SLOT(), "consistentchallenge")) {
    grant(f, "EPPO_TAL_VRESK");
  }
  destroy_tagged(f, effect_mark::follow_view_a);
  destroy_tagged(f, effect_mark::follow_view_b);
  each_element(f, [](FrameObject& e, double slot) {
    // The credit lines are closed the same way the roll closes them, by setting their advance
    // value; the elements with higher ids stay.
    if (slot <= end_results_slot::credit_lines_from) value(e, M::advance) = 1;
  });
  destroy_all(f, type_id::ResultsBackdrop);
  // The label rows stand where the text elements stand: relative to the view, so the play-time
  // row's height, a room y (3910), is taken in the view (310); as a view offset the room y put
  // every label 3600 pixels below the screen. The rows' height is left to the screen (it is read
  // from a shared temporary that other groups may change), and taken so that each label, 156
  // below that height, stands just above its numbers.
  f.state<EndResultsState>().label_top = kRowTop - kScreenTop - kLabelDrop - kLabelAbove;
  place_play_time_row(f);
  place_percent_rows(f);
  // Slots count down while texts count up: the first label has time_label, the next one slot less,
  // and so on. place_label_rows turns that distance into the row.
  for (int k = 0; k < 3; ++k) {
    make_label(f, 0, 0, level_layer::hud, end_results_slot::time_label - k, end_results_text::first_label + k);
  }
  const bool consistent = story_number(f, HT_SLOT(), "consistentchallenge2") == -2;
  // The level is added to the text just before the first difficulty, so level 1 picks the first.
  // The value -2 replaces this with the text of the consistent challenge.
  make_label(f, 0, 0, level_layer::hud, end_results_slot::difficulty_label,
             consistent ? end_results_text::consistent_challenge
                        : end_results_text::difficulty_before_first + trunc_i32(global_number(f, global_value::challenge_level)));
}

// Adding "endresults" both starts the stage clock at 0 and keeps end_results_events from building
// the screen again. The old banners must go first, because the grade picture made further down has
// the same type.
void build_screen(GameFrame& f) {
  destroy_all(f, type_id::ResultsBanner);
  const GameTable s = scene_table(f);
  s.set_int_if_absent_cached(HT_SLOT(), "endresults", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "unlocker", 0);
  remove(f, Key::credit_roll_x);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::forcex) = kResultsViewX;
  value(scroll, alt::Scroll::forcey) = kResultsViewY;
  change_music_call(f, 3, 1, 1, 0);
  TiledBackdrop& pattern = make_results_object<TiledBackdrop>(f, type_id::ScrollingPattern, kCentreX, kScreenTop, level_layer::hud);
  // Only the colour channels are replaced; the alpha the object was made with is kept.
  pattern.color = Color{kPatternColour.r, kPatternColour.g, kPatternColour.b, pattern.color.a};
  pattern.set_scale(2, 2);
  pattern.set_width(trunc_i32(global_number(f, global_value::view_width)));
  pattern.set_height(trunc_i32(global_number(f, global_value::view_height)));
  spawn_effect_call(f, "HUD", kCentreX, kPanelY, "AnimFrame,23,Filter,0,Width,640,Height,360,Opacity,65,#Cutscene,601");
  Sprite& panel = make_results_object<Sprite>(f, type_id::HudPiece, kPanelX, kPanelY, level_layer::top);
  panel.set_animation("NewHUD");
  panel.force_frame(kPanelFrame);
  value(panel, alt::HudPiece::kind) = hud_piece_kind::results_panel;
  Sprite& grade = make_results_object<Sprite>(f, type_id::ResultsBanner, kScreenLeft, kScreenTop, level_layer::hud);
  grade.set_animation("1");
  // The plain grade is the starting frame and remains if none of the rules in update_grade_banner
  // apply.
  grade.force_frame(kGradePlain);
  value(grade, alt::ResultsBanner::banner_id) = results_banner_id::grade;
  spawn_effect_call(f, "Top", kScreenLeft, kScreenTop, "AnimFrame,23,Filter,0,Width,1280,Height,720,#SubOpacity,80,#Opacity,150");
  end_results_setup(f);
}

// Later rules override earlier ones; without any the picture keeps its frame.
void update_grade_banner(GameFrame& f) {
  for_each_instance(f, type_id::ResultsBanner, [&](FrameObject& o) {
    if (value(o, alt::ResultsBanner::banner_id) != results_banner_id::grade) return;
    Sprite& grade = sprite_of(o);
    if (number_of(f, end_results_box::loot) == 100 && number_of(f, end_results_box::tweaks) == 100) grade.force_frame(kGradeComplete);
    // The box must exist, because a missing one reads as 0 hours and would pass as a fast run.
    if (number_box(f, end_results_box::hours) != nullptr && number_of(f, end_results_box::hours) <= kFastHours) grade.force_frame(kGradeFast);
    // Extends the fast limit to three and a half hours. Seconds are not looked at, so 3:30:59
    // still counts and 3:31:00 does not.
    if (number_of(f, end_results_box::hours) == kThreeHours && number_of(f, end_results_box::minutes) <= kFastMinutes) {
      grade.force_frame(kGradeFast);
    }
    // Tested last, so a run on challenge level 2 with neither story flag set gets this picture
    // even when it was also complete or fast.
    if (global_number(f, global_value::challenge_level) == 2 && !story_has(f, HT_SLOT(), "tweak_was_used") &&
        !story_has(f, HT_SLOT(), "consistentchallenge")) {
      grade.force_frame(kGradeChallenge);
    }
  });
}

// The presence of "challenge" in the settings is what marks the mode as unlocked, whatever its
// value. The counter rises by 60 a second to 100, so the unlock and its notice come about 1.7 s
// after the screen opens.
void unlock_challenge_mode(GameFrame& f) {
  Hashtable* stored = f.settings();
  if (stored == nullptr || stored->has_cached(HT_SLOT(), "challenge")) return;
  Hashtable& settings = *stored;
  scene_table(f).add_double_cached(HT_SLOT(), "unlocker", kUnlockPerSecond * dt());
  if (scene_table(f).get_number_cached(HT_SLOT(), "unlocker") < kUnlockAt) return;
  settings.set_int_if_absent_cached(HT_SLOT(), "challenge", 0);
  // A failed save is only logged. The key stays in the settings in memory, so the notice still
  // appears and the save is not tried again in the next update.
  if (!settings.save(app_path() + "data\\settings")) {
    log_write_string("End results: the unlocked challenge mode could not be saved to data\\settings\n");
  }
  make_label(f, anchor(f).exact_x + kNoticeX, anchor(f).exact_y + kNoticeY, level_layer::top, end_results_slot::unlock_notice,
             end_results_text::unlock_notice);
}

// Works in three passes: all four labels get a row and are centred, then the time label is moved
// left, then the difficulty label is put to its right. The passes are separate because each needs
// a value from the one before, whatever order the elements come in.
void place_label_rows(GameFrame& f) {
  const double top = f.state<EndResultsState>().label_top;
  double first_width = 0, difficulty_width = 0;
  each_element(f, [&](FrameObject& e, double slot) {
    if (slot < end_results_slot::difficulty_label || slot > end_results_slot::time_label) return;
    value(e, M::offset_x) = kPanelX - value(e, M::width) / 2;
    // The slot's distance from time_label is the row number. With label_top at 3910 - 3600 - 156 -
    // 48 = 106 the rows stand at 262, 364 and 466, each 48 above its numbers.
    value(e, M::offset_y) = (std::fabs(slot) + end_results_slot::time_label) * kRowGap + top + kLabelDrop;
    if (slot == end_results_slot::time_label) first_width = value(e, M::width);
    if (slot == end_results_slot::difficulty_label) difficulty_width = value(e, M::width);
  });
  // Up to here this is half the joint width of the two labels; the next pass turns it into the x
  // where the difficulty label begins. With widths 200 and 100 it is 150, the time label goes to
  // 810 and the difficulty label to 810 + 200 + 12 = 1022.
  double next_x = first_width / 2 + difficulty_width / 2;
  each_element(f, [&](FrameObject& e, double slot) {
    if (slot != end_results_slot::time_label) return;
    value(e, M::offset_x) = kPanelX - next_x;
    next_x = value(e, M::width) + value(e, M::offset_x) + kLabelSpace;
    // The height is stored the first time only and carries the time label's row over to the pass
    // below.
    scene_table(f).set_double_if_absent_cached(HT_SLOT(), "kwendel", value(e, M::offset_y));
  });
  each_element(f, [&](FrameObject& e, double slot) {
    if (slot != end_results_slot::difficulty_label) return;
    value(e, M::offset_x) = next_x;
    // Replaces the row of its own that the first pass gave this label, so both texts share one
    // line.
    value(e, M::offset_y) = scene_table(f).get_number_cached(HT_SLOT(), "kwendel");
  });
}

void scroll_patterns(GameFrame& f) {
  for_each_instance(f, type_id::ScrollingPattern, [&](FrameObject& o) {
    o.set_position(anchor(f).exact_x + kCentreX, anchor(f).exact_y);
    double& offset = value(o, alt::ScrollingPattern::scroll_offset);
    offset += kPatternScroll * dt();
    // The opposite signs make the pattern drift diagonally, at 20 a second along each axis.
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(-offset), static_cast<float>(offset));
  });
  scroll_menu_pattern(f);
}

// Called only while the stage lies between waiting and question. Setting the stage to question
// leaves that range, so one press spawns a single veil and a single question.
void end_results_wait_button(GameFrame& f) {
  if (!results_control_held(f)) return;
  set_stage(f, static_cast<int>(Stage::question));
  change_music_call(f, 0, 1, 2, 0);
  spawn_effect_call(f, "Top", anchor(f).exact_x, anchor(f).exact_y,
                    "AnimFrame,23,Filter,0,#Cutscene,571,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-200");
  close_elements(f, end_results_slot::unlock_notice, end_results_slot::unlock_notice);
  make_label(f, anchor(f).exact_x, anchor(f).exact_y, level_layer::top, end_results_slot::question, end_results_text::new_game_plus);
}

void fade_results_veil(GameFrame& f) {
  const double since = stage(f) - static_cast<int>(Stage::question);
  // The veil rises by 2295 a second: 0.05 s gives 114, and full black is reached after about 0.11
  // s. From 0.125 s it is held at 204, which is 80 percent.
  const uint8_t alpha = since >= kVeilHold ? kVeilHeld : static_cast<uint8_t>(std::clamp(trunc_i32(since * kVeilRate / 100 * 255), 0, 255));
  for_each_instance(f, type_id::Effects, [alpha](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == effect_mark::results_veil) e.color.a = alpha;
  });
}

void answer_new_game_plus(GameFrame& f) {
  const double answer = global_number(f, global_value::dialogue_choice_result);
  // The last text box must be this question, so an answer given to an earlier one is not taken. A
  // negative result means that nothing has been chosen yet.
  if (global_number(f, global_value::last_textbox_id) != end_results_text::new_game_plus || answer < 0) return;
  // Moving to pause ends the stage range in which answers are read. It is the default for every
  // answer, and answer 1 overrides it at the end with second_answer.
  set_stage(f, static_cast<int>(Stage::pause));
  destroy_all(f, type_id::ScrollingPattern);
  close_elements(f, end_results_slot::difficulty_label, end_results_slot::time_label);
  destroy_tagged(f, effect_mark::results_panel);
  if (answer == 0) scene_table(f).set_int_if_absent_cached(HT_SLOT(), "newgame+", 0);
  if (answer == 1) set_stage(f, static_cast<int>(Stage::second_answer));
}

// The stage is read again for each step, so one update can pass through several of them; an answer
// of 1 starts its waiting time in the update it was given.
void run_stages(GameFrame& f) {
  // The clock stops at question_end and the veil with it, while the answer is still awaited until
  // the stage is moved to pause.
  if (at(f, Stage::question, Stage::question_end)) {
    set_stage(f, stage(f) + dt());
    fade_results_veil(f);
  }
  if (at(f, Stage::question, Stage::pause)) answer_new_game_plus(f);
  // The stage advances only while the pause menu is closed, so time spent in the menu does not
  // count towards the return to the title.
  if (at(f, Stage::pause, Stage::second_answer) && global_number(f, global_value::pause_menu_code) <= pause_page::none) {
    set_stage(f, stage(f) + dt());
    // Happens once, as the stage is then at pause_asked. The view's forced x moves from 640 to
    // 3200, away from the results, and the key asks for the save page.
    if (stage(f) < static_cast<int>(Stage::pause_asked)) {
      set_stage(f, static_cast<int>(Stage::pause_asked));
      value(*first_of(f, type_id::Scroll), alt::Scroll::forcex) += 2560;
      scene_table(f).set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::save);
    }
  }
  if (at(f, Stage::title, Stage::second_answer)) f.pending_frame_index = kStartFrameIndex;
  if (stage(f) >= static_cast<int>(Stage::second_answer)) {
    set_stage(f, stage(f) + dt());
    // Leaves for the start frame 1.5 s after the second answer.
    if (stage(f) >= static_cast<int>(Stage::second_answer) + kBackAfter) f.pending_frame_index = kStartFrameIndex;
  }
}

}  // namespace

void end_results_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  // Needs the roll's key as a sign that the credits ran. The steps below find nothing to work on
  // until the screen has been built.
  if (has(f, Key::credit_roll) && !s.has_cached(HT_SLOT(), "endresults")) build_screen(f);
  update_grade_banner(f);
  unlock_challenge_mode(f);
  place_label_rows(f);
  const int32_t kind = effect_kind::digit_piece;
  int digit = 1;
  for (const int32_t box : {end_results_box::fraction, end_results_box::seconds, end_results_box::minutes, end_results_box::hours}) {
    // Ten is the first value with two digits; below it the leading zero belonging to the box is
    // wanted.
    pad_results_digit(f, kind, box, digit++, 10);
  }
  scroll_patterns(f);
  if (!s.has_cached(HT_SLOT(), "endresults")) return;
  // Counts seconds up to the waiting stage and then stands still until a control is held, so a
  // press held over from the credits is not read at once.
  if (stage(f) < static_cast<int>(Stage::waiting)) set_stage(f, stage(f) + dt());
  if (at(f, Stage::waiting, Stage::question)) end_results_wait_button(f);
  each_element(f, [](FrameObject& e, double slot) {
    if (slot != end_results_slot::question) return;
    // Centred again in every update from the current width, so the question stays in the middle
    // when its width changes.
    value(e, M::offset_x) = kCentreX - value(e, M::width) / 2;
    value(e, M::offset_y) = kQuestionY;
  });
  run_stages(f);
}
