#include <string>

#include "game/areas/extra/ending_scenes.h"
#include "game/dialogue/dialogue.h"
#include "game/dialogue/dialogue_box.h"
#include "game/kit/event_kit.h"
#include "game/menus/menus.h"
#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

// The waiting half of the dialogue box: its timers, the player's hurry and advance presses,
// questions and their answers, closing a box and opening the follow-up a "{next" code asks for.

namespace {

using EndingKey = ending_keys::Key;

using namespace alt::MenuElement;
using namespace dialogue_box;

// The life timer counts 5 a second once the text is revealed; timers close their box at 10.
constexpr double kLifePerSecond = 5;
constexpr double kTimerCloses = 10;
// A consumed press: the confirm hold jumps so no other event reads it as fresh.
constexpr double kPressConsumed = hold_mark::menu_changed;
// The question's cursor: a "Menu" piece off the screen until the menus place it.
constexpr int kCursorX = -100, kCursorY = 0;
constexpr int kCursorFrame = 12;
// Choice sounds: sound 3 at these pitches and volumes, unpanned.
constexpr double kCursorDownPitch = 2.5, kCursorUpPitch = 2, kCursorVolume = -6;
constexpr double kConfirmPitch = 1.4, kConfirmVolume = -7;
// A question box laid out on n lines offers n - 1 answers (line 1 is its header line).
constexpr double kLinesBeforeAnswers = 2;
// Textboxes linked to a box (value 16 = minus its id) hear of its close from this kind on.
constexpr double kLinkedTextboxFrom = 1010;

enum class CloseKind { kill, life, advance };

// A new box on the HUD layer at the view place (scratch_x, scratch_y) for text id scratch_index,
// as question boxes and follow-ups are opened.
Sprite* open_box_at_scratch_place(GameFrame& f, const DialogueFrame& d) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double x = global_number(f, global_value::scratch_x);
  const double y = global_number(f, global_value::scratch_y);
  Sprite* box = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(x + anchor.exact_x), trunc_i32(y + anchor.exact_y));
  f.create_object(box, d.hud_layer);
  value(*box, text_id) = global_number(f, global_value::scratch_index);
  return box;
}

FrameObject& control_state(GameFrame& f) { return *first_of(f, type_id::ControlState); }


bool paused(GameFrame& f) { return global_number(f, global_value::pause_menu_code) != pause_page::none; }

// The confirm press of this update: ControlState value 25 is 1 only in the first update it is held.
bool fresh_confirm(GameFrame& f) { return value(control_state(f), alt::ControlState::confirm_cancel_hold) == 1; }

// A ForceScroll box hands on a follow-up place relative to its world position.
void force_scroll_place(GameFrame& f, FrameObject& box) {
  if (value(box, forcescroll) != 1) return;
  global_number(f, global_value::scratch_x) = box.exact_x + value(box, next_dx);
  global_number(f, global_value::scratch_y) = box.exact_y + value(box, next_dy);
}

bool has_quiet_style(const FrameObject& box) {
  const double s = value(box, style);
  return s == 1 || s == 2 || s == 3;
}

template <class Keep, class Fn>
void each_of(GameFrame& f, int type, Keep keep, Fn fn) {
  for_each_where(f, type, SelectionStart::select_all, keep, fn);
}

void close_box(GameFrame& f, const DialogueFrame& d, FrameObject& box, CloseKind kind) {
  FrameObject& controls = control_state(f);
  if (kind != CloseKind::advance || value(box, advance) == 1) {
    if (!has_quiet_style(box) && value(box, nosound) == 0) value(controls, alt::ControlState::sound_request) = kSoundClosed;
  }
  if (kind != CloseKind::advance) force_scroll_place(f, box);
  const double id = value(box, element_id);
  const bool follow_up = value(box, next_text_id) > 0;

  remove_box_parts(f, box);
  each_of(
      f, type_id::HudPiece,
      [&](FrameObject& o) {
        return value(o, alt::HudPiece::kind) == hud_piece_kind::panel_arrow &&
               value(o, alt::HudPiece::PanelArrow::owner) == id;
      },
      [](FrameObject& o) { o.destroy(); });
  each_of(
      f, type_id::Textbox,
      [&](FrameObject& o) {
        return value(o, alt::Textbox::link_code) == -id && value(o, alt::Textbox::owner_id) >= kLinkedTextboxFrom;
      },
      [&](FrameObject& o) {
        if (kind == CloseKind::kill) value(o, alt::Textbox::removal) = 1;
        if (kind != CloseKind::kill) value(o, alt::Textbox::flash) = 1;
        if (kind == CloseKind::advance && value(box, life) < kTimerCloses) value(o, alt::Textbox::removal) = 1;
      });

  if (follow_up) {
    const double x = global_number(f, global_value::scratch_x);
    const double y = global_number(f, global_value::scratch_y);
    Sprite* next = open_box_at_scratch_place(f, d);
    value(*next, speaker) = global_number(f, global_value::scratch_counter);
    value(*next, forcescroll) = global_number(f, global_value::scratch_amount);
    value(*next, carried_number) = trunc_i32(global_cell_value(f, global_cell::scratch_list).number());
    if (kind == CloseKind::kill) {
      value(*next, offset_x) = x;
      value(*next, offset_y) = y;
    }
    if (global_number(f, global_value::scratch_amount) == 1) next->set_position(x, y);
    if (kind == CloseKind::advance) {
      value(*first_of(f, type_id::Tavik), alt::Tavik::stilltalking) = 1;
      value(controls, alt::ControlState::sound_request) = 0;
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::hold_latch) = 1;
    }
  }
  box.destroy();
}

}  // namespace

void stash_follow_up(GameFrame& f, FrameObject& box) {
  global_number(f, global_value::scratch_counter) = value(box, speaker);
  global_number(f, global_value::scratch_index) = value(box, next_text_id);
  global_number(f, global_value::scratch_x) = value(box, offset_x) + value(box, next_dx);
  global_number(f, global_value::scratch_y) = value(box, offset_y) + value(box, next_dy);
  set_global_variant_number(f, global_cell::scratch_list, value(box, carried_number));
  global_number(f, global_value::scratch_amount) = value(box, forcescroll);
}

void consume_confirm_press(GameFrame& f) {
  FrameObject& controls = control_state(f);
  value(controls, alt::ControlState::hold_button_20) = kPressConsumed;
  value(controls, alt::ControlState::charge_ready) = 0;
}

void create_question_box(GameFrame& f, const DialogueFrame& d) {
  const double x = global_number(f, global_value::scratch_x);
  const double y = global_number(f, global_value::scratch_y);
  Sprite* box = open_box_at_scratch_place(f, d);
  value(*box, question) = kIsQuestionBox;
  value(*box, lock) = kQuestionBoxLock;
  value(*box, font) = 2;
  value(*box, style) = kQuestionStyle;
  value(*box, offset_x) = x;
  value(*box, offset_y) = y;
  Sprite* cursor = create_object_as<Sprite>(type_id::HudPiece, kCursorX, kCursorY);
  f.create_object(cursor, d.top_layer);
  cursor->set_animation("Menu");
  cursor->force_frame(kCursorFrame);
  value(*cursor, alt::HudPiece::kind) = hud_piece_kind::choice_cursor;
}

void move_choice_cursor(GameFrame& f, const DialogueFrame& d) {
  const double vertical = value(control_state(f), alt::ControlState::hold_vertical);
  const double step = frame_units();
  double& cursor = global_number(f, global_value::dialogue_choice_cursor);
  const double highest = global_number(f, global_value::dialogue_choice_max);
  if (vertical == step) {
    cursor += 1;
    play_box_sound(f, d, type_id::HudPiece, sound_id::blip, kCursorDownPitch, 0, kCursorVolume);
    if (cursor > highest) cursor = 0;
  }
  if (vertical == -step) {
    cursor -= 1;
    play_box_sound(f, d, type_id::HudPiece, sound_id::blip, kCursorUpPitch, 0, kCursorVolume);
    if (cursor < 0) cursor = highest;
  }
}

void update_dialogue_boxes(GameFrame& f, const DialogueFrame& d) {
  const double t = frame_units();
  // 1. and 2. The kill timers.
  if (!paused(f)) {
    each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, kill_timer) > 0; },
            [&](FrameObject& b) { value(b, kill_timer) -= t; });
  }
  if (!has(f, EndingKey::credit_roll_x)) {
    each_of(
        f, type_id::MenuElement,
        [](FrameObject& b) { return value(b, kill_timer) > 0 && value(b, kill_timer) <= kTimerCloses; },
        [&](FrameObject& b) {
          stash_follow_up(f, b);
          close_box_by_kill(f, d, b);
        });
  }
  // 3.
  run_box_life_timers(f, d);

  // 4. to 11. A confirm press answers a question, advances the waiting boxes and hurries the
  // revealing ones (consuming it leaves ControlState value 25 as it is), and does nothing while a
  // pause menu is open: a press meant for the page would answer the question behind it unseen.
  FrameObject& controls = control_state(f);
  const bool press = fresh_confirm(f) && !paused(f);
  if (value(controls, alt::ControlState::answer_lockout) <= 0 && press &&
      count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) {
        return value(o, alt::HudPiece::kind) == hud_piece_kind::choice_cursor;
      }) > 0) {
    each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, question) != 0; },
            [&](FrameObject& b) { confirm_choice(f, d, b); });
  }
  // 5. The advance prompts of waiting boxes show.
  each_of(
      f, type_id::HudPiece,
      [](FrameObject& o) {
        return value(o, alt::HudPiece::kind) == hud_piece_kind::panel_arrow &&
               (o.flags & (kFlagVisible | kFlagOnVisibleLayer)) != (kFlagVisible | kFlagOnVisibleLayer);
      },
      [&](FrameObject& o) { show_dialogue_choice_marker(f, o); });
  // 6. and 7.
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, min_display) > 0 && revealed(b); },
          [&](FrameObject& b) { value(b, min_display) -= t; });
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, reveal_time) > 1 && revealed(b); },
          [](FrameObject& b) { value(b, style) = -1; });
  // 8. and 9. A waiting box advances; each closes with the values stashed from itself.
  const bool may_press = press && !has(f, EndingKey::credit_roll);
  if (may_press) {
    for_each_numbered(f, type_id::MenuElement, [&](FrameObject& b) { stash_speaker_anchor(f, b); });
  }
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, advance) >= 1; }, [&](FrameObject& b) {
    stash_follow_up(f, b);
    offset_speaker_anchor(f, b);
    close_box_on_advance(f, d, b);
  });
  // 10. and 11. A press while a box reveals hurries it.
  if (may_press) {
    auto hurry_box = [&](FrameObject& b) {
      value(b, hurry) = 1;
      consume_confirm_press(f);
    };
    each_of(
        f, type_id::MenuElement,
        [](FrameObject& b) {
          return value(b, lock) == 0 && value(b, life) == 0 && value(b, kill_timer) == 0 && value(b, box_marker) <= 0 &&
                 value(b, glyph_counter) > 0;
        },
        hurry_box);
    each_of(
        f, type_id::MenuElement,
        [](FrameObject& b) {
          return value(b, question) != 0 && value(b, question) != kIsQuestionBox && value(b, glyph_counter) > 0;
        },
        hurry_box);
  }
  // 12. to 14. Question boxes stay revealed; closing counters climb back.
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, question) == kIsQuestionBox; },
          [&](FrameObject& b) {
            value(b, glyph_counter) = kQuestionHold;
            global_number(f, global_value::dialogue_choice_max) = value(b, line_index) - kLinesBeforeAnswers;
            update_textbox_pieces(f, b);
          });
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, glyph_counter) < kQuestionHold; },
          [](FrameObject& b) { value(b, glyph_counter) = kQuestionHold; });
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, glyph_counter) < kRevealedLow; },
          [&](FrameObject& b) { value(b, glyph_counter) += t; });
}

void run_box_life_timers(GameFrame& f, const DialogueFrame& d) {
  if (!paused(f)) {
    const double drain = kLifePerSecond * game_manager().frame_time;
    each_of(
        f, type_id::MenuElement,
        [](FrameObject& b) { return value(b, life) > 0 && value(b, box_marker) <= 0 && value(b, glyph_counter) <= 2; },
        [&](FrameObject& b) { value(b, life) -= drain; });
  }
  each_of(f, type_id::MenuElement, [](FrameObject& b) { return value(b, life) > 0; },
          [&](FrameObject& b) { check_box_life(f, d, b); });
}

void check_box_life(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  if (value(box, life) > kTimerCloses || value(box, box_marker) > 0 || value(box, glyph_counter) > 2) return;
  stash_follow_up(f, box);
  close_box_by_life(f, d, box);
}

void confirm_choice(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  if (value(box, question) == 0) return;
  global_number(f, global_value::dialogue_choice_result) = global_number(f, global_value::dialogue_choice_cursor);
  consume_confirm_press(f);
  play_box_sound(f, d, type_id::MenuElement, sound_id::blip, kConfirmPitch, 0, kConfirmVolume);
  destroy_textbox_frame(f, box);
}

void close_box_by_kill(GameFrame& f, const DialogueFrame& d, FrameObject& box) { close_box(f, d, box, CloseKind::kill); }
void close_box_by_life(GameFrame& f, const DialogueFrame& d, FrameObject& box) { close_box(f, d, box, CloseKind::life); }
void close_box_on_advance(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  close_box(f, d, box, CloseKind::advance);
}
