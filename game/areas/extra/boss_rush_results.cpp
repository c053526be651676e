// The boss rush's results screen: the protagonist's picture flashes in, a patterned band opens,
// the time panel drops in with the run time and the course's name, a new best time is stored in
// the settings and blinks its notice, confetti falls; a held control fades to black and goes back
// to the title's boss-rush page. StoryFlags "bossrush_win" is the screen's clock (RushResultsStage).
//
// The run time shows whole minutes (floor of the clock / 60) and the seconds left over: one less
// than the minutes begun would show a run of exactly two minutes as 1:00 (and a clock of 0 as -1
// minutes), and that wrong time would be stored over a genuinely faster best time. A best time is
// one strictly below the stored one in hundredths; "BRush<c>hits" marks, once and for good, a best
// time set without a hit.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/extra/boss_rush.h"
#include "game/areas/extra/results_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/log.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using Stage = RushResultsStage;
namespace P = alt::PortraitCard;
namespace H = alt::HudPiece;
namespace M = alt::MenuElement;
namespace T = alt::Textbox;

// The confetti's two timers (the two entry points never run in one room, so one pair serves both).
struct RushResultsState {
  double confetti_quick = kNumberMemoReset;
  double confetti_slow = kNumberMemoReset;
};

constexpr double kFinaleCard = 2;         // PortraitCard role of the protagonist's picture
constexpr double kCardFramesPerSecond = 6;
// The finale card's counter gains two steps a pass, 12 a second in all, so the flash comes about
// 0.58 seconds after the card appears and the fade starts at about 0.83.
constexpr double kCardFlashFrame = 7;     // the flash once the frame counter passes it
constexpr double kCardFadeFrom = 10;
constexpr double kCardFadePerSecond = 400;
// The fade counts percent of opacity lost, so the card is destroyed while still half opaque, an
// eighth of a second after it starts to fade.
constexpr double kCardGone = 50;
constexpr double kBandGrowth = 1100;      // pixels a second
constexpr double kBandShare = 0.35;       // of the view's height
constexpr double kBandScroll = 20;        // pixels a second
constexpr double kBandWrap = 256;
constexpr uint8_t kBandAlpha = 229;
constexpr Color kBandColour{41, 36, 36, 0};
constexpr double kPanelFall = 1600;       // pixels a second
constexpr double kPanelRestShare = 0.4;   // of the view's height
constexpr int kPanelFrame = 9;
constexpr double kPanelClockPerSecond = 60;
// These are readings of the panel's value10, which gains 60 a second from the panel's creation.
// The notice shows from 80 to 100 and is parked off screen from 100 to 110; then 30 is taken off
// and it starts again at 80. One blink lasts half a second, two thirds of it visible.
constexpr double kRecordCheckAt = 80, kRecordHideAt = 100, kRecordCycleEnd = 110, kRecordCycle = 30;
constexpr double kHidden = -500;
constexpr double kRowRight = 754, kRowBelowPanel = 120, kDigitStep = 26;
constexpr double kCourseLabelBelow = 38, kRecordLabelBelow = 136;
constexpr double kLabelStartY = -400;
constexpr int kLastNamedCourse = 3;
constexpr double kQuickConfetti = 0.25, kSlowConfetti = 0.311;
constexpr int kConfettiFrame = 8, kConfettiSize = 64, kConfettiSpread = 32;
constexpr double kConfettiSpin = 1200, kConfettiShrink = -200;
constexpr double kMaxHundredths = 99, kSecondsPerMinute = 60;
constexpr int kFrameSeparator = 51, kFrameColon = 17, kFrameZero = 16;

double clock(GameFrame& f) { return story_table(f).get_number_cached(HT_SLOT(), "bossrush_win"); }
// Moving the clock forward is also how a step marks itself done: the Stage overload below sets it
// to the end of the step's own range, so the step's test fails from then on.
void set_clock(GameFrame& f, double v) { story_table(f).set_double_cached(HT_SLOT(), "bossrush_win", v); }
void set_clock(GameFrame& f, Stage stage) { set_clock(f, static_cast<int>(stage)); }
double view_w(GameFrame& f) { return global_number(f, global_value::view_width); }
double view_h(GameFrame& f) { return global_number(f, global_value::view_height); }
const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
std::string course_text(GameFrame& f) { return number_to_string(global_number(f, global_value::boss_rush_state)); }
// The course number is part of the key, so each course keeps its own record: course 2 with field
// "sec" gives "BRush2sec". boss_rush_state must still hold the course whenever a key is built.
std::string record_key(GameFrame& f, const char* field) { return "BRush" + course_text(f) + field; }

template <class S>
S& make(GameFrame& f, int32_t type, double x, double y, int layer) {
  return make_results_object<S>(f, type, x, y, layer);
}

// The finale card is told apart by its animation, not by the role value it is given, so the
// animation has to be set before the first fade pass sees the card.
bool is_finale_card(FrameObject& o) { return sprite_of(o).animation_is("Tavik2"); }

// Advances each portrait card's frame and, for the finale card, triggers the flash and then the
// fade. The flash is only noted inside the loop and acted on after it, so its sounds, effect and
// shake happen once however many cards there are.
void boss_rush_portrait_fade(GameFrame& f) {
  const double step = kCardFramesPerSecond * dt();
  bool flash = false;
  for_each_instance(f, type_id::PortraitCard, [&](FrameObject& card) {
    value(card, P::frame_counter) += step;
    if (is_finale_card(card)) value(card, P::frame_counter) += step;
    sprite_of(card).force_frame(trunc_i32(std::ceil(value(card, P::frame_counter))));
    if (is_finale_card(card) && value(card, P::frame_counter) > kCardFlashFrame) flash = true;
  });
  // The counter stays above the flash frame on later passes, so the clock is the one-time latch:
  // setting it to Stage::flash closes this branch.
  if (flash && clock(f) < static_cast<int>(Stage::flash)) {
    set_clock(f, Stage::flash);
    const std::initializer_list<int> cards{type_id::PortraitCard};
    play_sound_call(f, sound_id::gong, 0.6, 0, -5, cards);
    play_sound_call(f, sound_id::warning, 1, 0, -5, cards);
    play_sound_call(f, sound_id::egg_crack, 0.7, 0, -3, cards);
    spawn_effect_call(f, "HUD", anchor(f).exact_x, anchor(f).exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Opacity,120,#SubOpacity,1200", cards);
    shake_view(f, 40, 20);
    for_each_instance(f, type_id::ResultsBanner, [](FrameObject& b) { b.set_visible(true); });
  }
  for_each_instance(f, type_id::PortraitCard, [&](FrameObject& card) {
    if (!is_finale_card(card) || value(card, P::frame_counter) < kCardFadeFrom) return;
    value(card, P::fade) += kCardFadePerSecond * dt();
    // Turns percent lost into an alpha byte: a fade of 25 gives 0.75 * 255 = 191.25, cut to 191.
    // The clamp keeps a long pass that overshoots 100 from wrapping round in the uint8_t.
    const float alpha = (100.0f - static_cast<float>(value(card, P::fade))) / 100.0f * 255.0f;
    card.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
    if (value(card, P::fade) >= kCardGone) card.destroy();
  });
}

// Opens the band from zero height to its share of the view, growing equally up and down because y
// is recomputed from the new height. A 720-pixel view takes a little under a quarter of a second.
void grow_results_band(GameFrame& f) {
  const double top = kBandShare * view_h(f);
  for_each_instance(f, type_id::ScrollingPattern, [&](FrameObject& o) {
    TiledBackdrop& band = static_cast<TiledBackdrop&>(o);
    if (band.get_height() < top) {
      band.set_height(trunc_i32(band.get_height() + kBandGrowth * dt()));
      // The target is cut to whole pixels. If the share is not whole, the band stays just under it
      // and this block runs every pass, settling on the same height: a view of 730 gives 255.5 and
      // a band of 255.
      if (band.get_height() >= top) band.set_height(trunc_i32(top));
      band.set_y(view_h(f) / 2 - band.get_height() / 2.0);
    }
    double& scroll = value(o, alt::ScrollingPattern::scroll_offset);
    // One subtraction is enough, since the offset grows by only 20 a second and takes 12.8 seconds
    // to reach the wrap.
    if (scroll >= kBandWrap) scroll -= kBandWrap;
  });
}

// The label starts above the view and is found again through its element_id, which centre_labels
// matches to place it.
void make_label(GameFrame& f, int32_t slot, int32_t text_id) {
  Sprite& label = make<Sprite>(f, type_id::MenuElement, 0, kLabelStartY, level_layer::hud);
  value(label, M::element_id) = slot;
  value(label, M::text_id) = text_id;
}

void place_course_labels(GameFrame& f) {
  make_label(f, menu_element_id::rush_record_label, rush_text::new_record);
  const int course = trunc_i32(global_number(f, global_value::boss_rush_state));
  // The last course has a text of its own; other numbers are held to 1 to 3, so course 2 takes the
  // second name and a number above 3 that is not the last takes the third.
  make_label(f, menu_element_id::rush_course_label,
             course == boss_rush_course::last ? rush_text::last_course_name
                                   : rush_text::course_name_before_first + std::clamp(course, 1, kLastNamedCourse));
}

bool is_time_panel(const FrameObject& o) { return value(o, H::kind) == hud_piece_kind::results_panel; }
double panel_bottom(FrameObject& panel) { return panel.exact_y + sprite_of(panel).get_height() / 2; }

void centre_labels(GameFrame& f, int32_t slot, double y) {
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (value(e, M::element_id) != slot) return;
    // Uses the label's width at the moment of the call: a 200-pixel label in a 1280-pixel view
    // goes to 640 - 100 = 540. The record label is placed again on each pass it is due, the course
    // label once, when the panel lands.
    value(e, M::offset_x) = view_w(f) / 2 - value(e, M::width) / 2;
    value(e, M::offset_y) = y;
  });
}

void run_time_box(GameFrame& f, double x, double y, int32_t box, double number, LiteralKey key) {
  results_number_box(f, x, y, box, number);
  // The scene variable hands the shown number to check_boss_rush_record, so the record is compared
  // and stored from exactly what the player sees.
  f.scene_variables()->set_double_if_absent(key.view(), number);
}

// The run time as shown: hundredths of the running second, seconds and whole minutes.
struct ShownTime {
  double hundredths, seconds, minutes;
};

// Splits the run clock, whole seconds in "moontime2" and the fraction in "moontime3", into the
// three boxes: 125 and 0.25 give 2 minutes, 5 seconds and 25 hundredths. The parts are truncated,
// not rounded, so 59.99 seconds never shows as 60.
ShownTime shown_time(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  const double clock_seconds = scene.get_number_cached(HT_SLOT(), "moontime2");
  const double fraction = scene.get_number_cached(HT_SLOT(), "moontime3");
  const double seconds = std::fmod(clock_seconds, kSecondsPerMinute);
  return {std::clamp(std::trunc(fraction * 100), 0.0, kMaxHundredths), std::clamp(std::trunc(seconds), 0.0, 59.0),
          std::max(0.0, std::floor(clock_seconds / kSecondsPerMinute))};
}

void place_run_time_row(GameFrame& f, FrameObject& panel) {
  centre_labels(f, menu_element_id::rush_course_label, panel_bottom(panel) + kCourseLabelBelow);
  // The row is laid out from right to left in steps of 26: hundredths at 754, separator at 702,
  // seconds at 676, colon at 624, minutes at 598. The zero pieces fill the columns at 728, 650,
  // 572 and 546.
  const double x0 = kRowRight, y = panel.exact_y + kRowBelowPanel, s = kDigitStep;
  const int32_t kind = effect_kind::rush_digit_piece;
  results_digit_piece(f, kind, x0 - 2 * s, y, kFrameSeparator);
  results_digit_piece(f, kind, x0 - 5 * s, y, kFrameColon);
  int digit = 1;
  // The numbers 1 to 4 given here, from right to left, are the ones pad_run_time_digits uses to
  // address each zero, so the two lists must stay in step.
  for (const double at : {x0 - s, x0 - 4 * s, x0 - 7 * s, x0 - 8 * s}) results_digit_piece(f, kind, at, y, kFrameZero, digit++);
  const ShownTime t = shown_time(f);
  run_time_box(f, x0, y, rush_time_box::hundredths, t.hundredths, "checkrec_100");
  run_time_box(f, x0 - 3 * s, y, rush_time_box::seconds, t.seconds, "checkrec_sec");
  run_time_box(f, x0 - 6 * s, y, rush_time_box::minutes, t.minutes, "checkrec_min");
}

// Runs the panel's fall, its landing and the record notice's blink. value10 counts during the fall
// too, but the landing comes well before it reaches 80: 1.33 seconds at 1600 pixels a second is
// over 2100 pixels. The record check depends on this, as the landing writes the numbers it reads.
void drop_time_panel(GameFrame& f) {
  const double rest = kPanelRestShare * view_h(f);
  FrameObject* landed = nullptr;
  bool record = false, hide = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& panel) {
    if (!is_time_panel(panel)) return;
    value(panel, H::value10) += kPanelClockPerSecond * dt();
    if (panel.exact_y < rest) {
      panel.set_y(panel.exact_y + kPanelFall * dt());
      if (panel.exact_y >= rest) {
        // Snapping to the rest height makes the test above false on later passes, so the landing
        // sounds, shake and time row happen once.
        panel.set_y(rest);
        landed = &panel;
      }
    }
  });
  if (landed != nullptr) {
    const std::initializer_list<int> hud{type_id::HudPiece};
    play_sound_call(f, sound_id::crumble, 1.1, 0, -4, hud);
    play_sound_call(f, sound_id::roar, 0.75, 0, -4, hud);
    shake_view(f, 10, 18);
    place_run_time_row(f, *landed);
  }
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& panel) {
    if (!is_time_panel(panel) || value(panel, H::value10) < kRecordCheckAt) return;
    if (value(panel, H::value11) == 1) {
      centre_labels(f, menu_element_id::rush_record_label, panel_bottom(panel) + kRecordLabelBelow);
      record = true;
    }
    if (value(panel, H::value10) >= kRecordHideAt) hide = true;
  });
  // Runs after the loop has centred the notice, so in the hidden part of the cycle this x wins. In
  // the visible part the centring brings it back.
  if (record && hide) {
    for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
      if (value(e, M::element_id) == menu_element_id::rush_record_label) value(e, M::offset_x) = kHidden;
    });
  }
  for_each_instance(f, type_id::HudPiece, [](FrameObject& panel) {
    if (is_time_panel(panel) && value(panel, H::value10) >= kRecordCycleEnd) value(panel, H::value10) -= kRecordCycle;
  });
}

// A number below 10 (or, for the minutes' second zero, below 100) shows its leading zero.
void pad_run_time_digits(GameFrame& f) {
  const int32_t kind = effect_kind::rush_digit_piece;
  // For a run of 2 minutes, 5 seconds and 7 hundredths all four zeros show, and the row reads 002,
  // 05 and 07.
  pad_results_digit(f, kind, rush_time_box::hundredths, 1, 10);
  pad_results_digit(f, kind, rush_time_box::seconds, 2, 10);
  pad_results_digit(f, kind, rush_time_box::minutes, 3, 10);
  pad_results_digit(f, kind, rush_time_box::minutes, 4, 100);
}

double whole(Hashtable& h, const std::string& key) { return std::trunc(h.get_number(key)); }

// Compares the run with the course's stored best and, if it is better, sets the panel's value11,
// which starts the notice, and updates the settings in memory; leave_boss_rush_results writes them
// to disk. The hitless mark is withheld if the story key "rushnohits" merely exists, whatever its
// value.
void check_boss_rush_record(GameFrame& f, FrameObject& panel) {
  Hashtable& scene = *f.scene_variables();
  Hashtable* stored = f.settings();
  if (stored == nullptr) return;
  Hashtable& settings = *stored;
  // Both times become hundredths so one comparison covers all three parts: 2 minutes, 5 seconds
  // and 25 hundredths is 12000 + 500 + 25 = 12525.
  const double run = scene.get_number_cached(HT_SLOT(), "checkrec_100") + scene.get_number_cached(HT_SLOT(), "checkrec_sec") * 100 +
                     scene.get_number_cached(HT_SLOT(), "checkrec_min") * 6000;
  const double best = whole(settings, record_key(f, "hundred")) + 100 * whole(settings, record_key(f, "sec")) +
                      6000 * whole(settings, record_key(f, "min"));
  // A best of 0 counts as no record yet; without that case no run could beat it. An equal time is
  // not a new best.
  if (best > run || best == 0) value(panel, H::value11) = 1;
  if (value(panel, H::value11) != 1) return;
  struct Field {
    const char* name;
    double shown;
  };
  for (const Field& field : {Field{"hundred", scene.get_number_cached(HT_SLOT(), "checkrec_100")},
                             Field{"sec", scene.get_number_cached(HT_SLOT(), "checkrec_sec")},
                             Field{"min", scene.get_number_cached(HT_SLOT(), "checkrec_min")}}) {
    settings.set_double_if_absent(record_key(f, field.name), field.shown);
    settings.set_double(record_key(f, field.name), field.shown);
  }
  // The hitless mark is earned once for the course and kept: a later best time with hits leaves it.
  if (!story_table(f).has_cached(HT_SLOT(), "rushnohits")) settings.set_double_if_absent(record_key(f, "hits"), 1);
}

void spawn_results_confetti(GameFrame& f) {
  RushResultsState& state = f.state<RushResultsState>();
  // Two streams with unrelated periods, about 4 and 3.2 pieces a second, so the confetti does not
  // fall in a regular beat. Each keeps its own memo.
  for (double* last : {&state.confetti_quick, &state.confetti_slow}) {
    const double period = last == &state.confetti_quick ? kQuickConfetti : kSlowConfetti;
    if (!every_seconds(*last, f.total_time, period)) continue;
    const double y = anchor(f).exact_y + random_int(trunc_i32(view_h(f)));
    const double x = anchor(f).exact_x + random_int(trunc_i32(view_w(f)));
    Sprite& bit = make<Sprite>(f, type_id::Effects, x, y, level_layer::collisions);
    bit.force_frame(kConfettiFrame);
    const double width = kConfettiSize - random_int(kConfettiSpread);
    bit.set_width(static_cast<float>(width));
    // The height uses the scale that setting the width has just produced, which keeps the
    // picture's proportions, so the width must be set first.
    bit.set_height(static_cast<float>(bit.image_height()) * bit.scale_x);
    bit.set_angle(static_cast<float>(random_int(360)));
    value(bit, alt::Effects::angle) = kConfettiSpin;
    value(bit, alt::Effects::resize) = kConfettiShrink;
  }
}

// Tests for a control being down, not newly pressed, so one already held when the waiting stage
// begins leaves the screen at once.
bool control_held(GameFrame& f) {
  const FrameObject& c = *first_of(f, type_id::ControlState);
  namespace C = alt::ControlState;
  return value(c, C::confirm_cancel_hold) != 0 || value(c, C::hold_button_20) > 0 || value(c, C::hold_button_40) > 0 ||
         value(c, C::hold_button_80) > 0;
}

void leave_boss_rush_results(GameFrame& f) {
  if (!control_held(f)) return;
  // Moving the clock out of the waiting range makes the sound, fade and save happen once, even
  // while the control stays down.
  set_clock(f, Stage::leaving);
  play_sound_call(f, sound_id::back, 1, 0, 0);
  spawn_effect_call(f, "Top", anchor(f).exact_x, anchor(f).exact_y,
                    "AnimFrame,23,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-200,Filter,0");
  Hashtable* settings = f.settings();
  // Missing settings and a failed save are both only logged; the return to the title goes ahead
  // either way.
  if (settings == nullptr || !settings->save(app_path() + "data\\settings")) {
    log_write_string("Boss rush: the best time could not be saved to data\\settings\n");
  }
}

// The range includes from and excludes to. A step that sets the clock to its own end therefore
// runs once, and needs no exact hit on its starting value.
bool in_stage(GameFrame& f, Stage from, Stage to) {
  return clock(f) >= static_cast<int>(from) && clock(f) < static_cast<int>(to);
}

}  // namespace

void boss_rush_results_events(GameFrame& f) {
  // Equality holds for a single pass, because the clock moves on at the end of it. The check that
  // the key exists keeps a missing clock from being taken for one at the first stage.
  if (story_table(f).get_number_cached(HT_SLOT(), "bossrush_win") == static_cast<int>(Stage::picture) &&
      story_table(f).has_cached(HT_SLOT(), "bossrush_win")) {
    Sprite& card = make<Sprite>(f, type_id::PortraitCard, anchor(f).exact_x, anchor(f).exact_y, level_layer::top);
    card.set_animation("Tavik2");
    value(card, P::role) = kFinaleCard;
    play_sound_call(f, sound_id::finale, 1, 0, -3);
    play_sound_call(f, sound_id::gong, 1, 0, -3);
  }
  if (!story_table(f).has_cached(HT_SLOT(), "bossrush_win")) return;
  for_each_instance(f, type_id::PortraitCard, [](FrameObject& card) { card.move_to_front(); });
  boss_rush_portrait_fade(f);
  if (in_stage(f, Stage::band_open, Stage::band)) {
    set_clock(f, Stage::band);
    TiledBackdrop& band = make<TiledBackdrop>(f, type_id::ScrollingPattern, 0, 3600, level_layer::hud);
    band.color = kBandColour;
    // Must follow the colour assignment, as kBandColour carries an alpha of 0.
    band.color.a = kBandAlpha;
    band.set_scale(2, 2);
    band.set_width(trunc_i32(view_w(f)));
    band.set_height(0);
  }
  for_each_instance(f, type_id::ScrollingPattern, [](FrameObject& o) {
    double& scroll = value(o, alt::ScrollingPattern::scroll_offset);
    scroll += kBandScroll * dt();
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(-scroll), static_cast<float>(scroll));
  });
  grow_results_band(f);
  // True only on the pass that opened the band, before the clock moves on, so each label is made
  // once.
  if (clock(f) == static_cast<int>(Stage::band)) place_course_labels(f);
  if (in_stage(f, Stage::panel_due, Stage::panel)) {
    set_clock(f, Stage::panel);
    Sprite& panel = make<Sprite>(f, type_id::HudPiece, 0, 0, level_layer::top);
    panel.set_animation("NewHUD");
    panel.force_frame(kPanelFrame);
    value(panel, H::kind) = hud_piece_kind::results_panel;
    // Needs the animation and frame set first, since the height comes from them. A panel 200 high
    // starts at y -100, its bottom edge level with the top of the view.
    panel.set_position(view_w(f) / 2, -panel.get_height() / 2);
  }
  drop_time_panel(f);
  if (in_stage(f, Stage::chime_due, Stage::chime)) {
    set_clock(f, Stage::chime);
    play_channel_sound_call(f, sound_id::item_jingle, 1, 0, 1, sound_channel::enemy_hit);  // the results' jingle shares the enemies' hit channel
  }
  pad_run_time_digits(f);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& panel) {
    // value10 keeps cycling between 80 and 110, so value12 is what limits the check to once per
    // panel. A second check would compare the run with its own stored time.
    if (!is_time_panel(panel) || value(panel, H::value10) < kRecordCheckAt || value(panel, H::value12) != 0) return;
    value(panel, H::value12) = 1;
    check_boss_rush_record(f, panel);
  });
  if (clock(f) >= static_cast<int>(Stage::panel)) spawn_results_confetti(f);
  if (in_stage(f, Stage::waiting, Stage::leaving)) leave_boss_rush_results(f);
  // Stage numbers are sixtieths of a second. The clock stops once it reaches the waiting stage,
  // which holds the screen until a control is held; the block below starts it again for the fade.
  if (clock(f) < static_cast<int>(Stage::waiting)) set_clock(f, clock(f) + 60 * dt());
  if (clock(f) >= static_cast<int>(Stage::leaving)) {
    set_clock(f, clock(f) + 60 * dt());
    if (clock(f) >= static_cast<int>(Stage::title)) {
      // The course is cleared only here, at the very end, because the labels and the record keys
      // read it while the screen runs.
      global_number(f, global_value::boss_rush_state) = boss_rush_course::none;
      global_number(f, global_value::restart_request) = 0;
      global_number(f, global_value::boss_rush_state2) = 1;
      f.pending_frame_index = kStartFrameIndex;
    }
  }
}
