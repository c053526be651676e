#include <algorithm>
#include <climits>
#include <cmath>

#include "game/kit/event_kit.h"
#include "game/common/pause_and_hitstop.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"

// The leaves of the glyph group: each acts on the pieces of one element among the caller's
// TextBoxPiece selection (the pieces whose value 3 is the element's value 12).

namespace {

using namespace alt::TextBoxPiece;

// A hurried reveal stops at a gap of more than this between two neighbouring reveal times, so a
// pause the text asks for still shows.
constexpr double kLargestHurriedGap = 6;
// The loop index that ends the reveal loop after its current step.
constexpr int kEndOfLoop = INT_MAX - 1;
// Shaking glyphs stand up to a pixel off their place; waving ones 4 pixels up and down, their
// phase 10 degrees a glyph along the line and turning 400 degrees a real second.
constexpr int kShakeSpread = 3;
constexpr double kWaveHeight = 4;
constexpr double kPhasePerGlyph = 10;
constexpr double kPhasePerSecond = 400;
// The answers of a question, and the one under the cursor (answer n is on line n + 2).
constexpr Color kAnswerColour{254, 253, 160, 255};
constexpr Color kChosenColour{87, 140, 254, 255};
constexpr double kFirstAnswerLine = 2;

bool owned_by(const FrameObject& piece, const FrameObject& element) {
  return value(piece, owner_id) == value(element, alt::MenuElement::element_id);
}

// Calls fn on each of the element's pieces among the selected ones, with the list narrowed to them.
template <class Keep, class Fn>
int each_piece(GameFrame& f, FrameObject& element, Keep keep, Fn fn) {
  return for_each_where(
      f, type_id::TextBoxPiece, SelectionStart::keep,
      [&](FrameObject& p) { return owned_by(p, element) && keep(p); }, fn);
}
template <class Fn>
int each_piece(GameFrame& f, FrameObject& element, Fn fn) {
  return each_piece(f, element, [](FrameObject&) { return true; }, fn);
}

// Among the element's pieces that pass, the one that reveals first (the lowest value 2; the first
// in selection order on equal values).
template <class Keep>
FrameObject* first_to_reveal(GameFrame& f, FrameObject& element, Keep keep) {
  FrameObject* best = nullptr;
  each_piece(f, element, keep, [&](FrameObject& p) {
    if (best == nullptr || value(p, reveal_delay) < value(*best, reveal_delay)) best = &p;
  });
  return best;
}

// The elements whose id is the piece's owner lose one from their glyph counter; true when any.
bool count_off_owner(GameFrame& f, FrameObject& piece) {
  return for_each_where(
             f, type_id::MenuElement, SelectionStart::select_all,
             [&](FrameObject& e) { return owned_by(piece, e); },
             [](FrameObject& e) { value(e, alt::MenuElement::glyph_counter) -= 1; }) > 0;
}

void paint(FrameObject& o, Color c) { o.color = Color{c.r, c.g, c.b, o.color.a}; }

void place_on(FrameObject& piece, const FrameObject& element, double dx, double dy) {
  piece.set_position(element.exact_x + value(piece, offset_x) + dx, element.exact_y + value(piece, offset_y) + dy);
}

// Runs fn(list) once, with the list narrowed to the element's pieces among the selected ones, when
// it has any. A pass attaches every element's pieces and places them in up to four steps; each step
// matching the pieces again, piece by piece over every text shown, was most of the glyph group's
// time on a page of rows. The steps walk the narrowed list instead: none of them gives a piece
// another owner or changes the selection.
template <class Fn>
void with_pieces(GameFrame& f, FrameObject& element, Fn fn) {
  with_kept(f, type_id::TextBoxPiece, SelectionStart::keep, [&](FrameObject& p) { return owned_by(p, element); }, fn);
}

// Places the element's pieces (the list narrowed to them) on it.
void place_pieces(InstanceList& pieces, FrameObject& element) {
  for_each_selected(pieces, [&](FrameObject& p) {
    if (value(p, motion_type) == 0) place_on(p, element, 0, 0);
  });
  const double style = value(element, alt::MenuElement::style);
  if (style == 1 || style == 7) for_each_selected(pieces, [&](FrameObject& p) { p.move_in_front(element); });
  if (value(element, alt::MenuElement::element_id) < 0) {
    const float percent = static_cast<float>(element.color.a) / 255.0f * kPercent;
    const auto alpha = static_cast<uint8_t>(std::clamp(trunc_i32(percent / kPercent * 255.0f), 0, 255));
    for_each_selected(pieces, [alpha](FrameObject& p) { p.color.a = alpha; });
  }
}

// The state of one hurried reveal: the reveal times of the piece revealed and of the next one,
// and whether a marked piece comes next.
struct RevealStep {
  double revealed = 0;
  double next = 0;
  bool stop_mark_next = false;
};

}  // namespace

void consume_end_piece(GameFrame& f, FrameObject& piece) {
  if (count_off_owner(f, piece)) piece.destroy();
}

void type_textbox_pieces(GameFrame& f, FrameObject& element) {
  if (each_piece(f, element, [](FrameObject&) {}) == 0) return;
  value(element, alt::MenuElement::reveal_step) = 0;
  const int last = trunc_i32(value(element, alt::MenuElement::glyph_count));
  for (f.loop_index = 0; f.loop_index <= last; ++f.loop_index) reveal_next_textbox_piece(f, element);
}

void reveal_next_textbox_piece(GameFrame& f, FrameObject& element) {
  // The decision reads the reveal times of this step's own pieces; a step that finds no next
  // piece sees no gap (the globals it also writes could hold anything from earlier events).
  RevealStep step;
  auto waiting = [](FrameObject& p) { return value(p, reveal_delay) > 0; };
  FrameObject* current = first_to_reveal(f, element, waiting);
  if (current != nullptr) {
    step.revealed = step.next = value(*current, reveal_delay);
    value(*current, pick_mark) = 1;
  }
  FrameObject* next = first_to_reveal(f, element, [](FrameObject& p) { return value(p, pick_mark) == 0 && value(p, reveal_delay) > 0; });
  if (next != nullptr) {
    step.next = value(*next, reveal_delay);
    value(*next, pick_mark) = 1;
    if (value(*next, stop_mark) == 1) {
      step.stop_mark_next = true;
    }
  }
  if (current != nullptr) {
    value(element, alt::MenuElement::reveal_step) += value(*current, pace);
    value(*current, reveal_delay) = 0;
  }
  if (step.next - step.revealed > kLargestHurriedGap || step.stop_mark_next) {
    value(element, alt::MenuElement::hurry) = 0;
    skip_glyph_countdowns(f, element);
  }
}

void skip_glyph_countdowns(GameFrame& f, FrameObject& element) {
  const double advance = value(element, alt::MenuElement::reveal_step);
  each_piece(f, element, [](FrameObject& p) { return value(p, reveal_delay) > 0; },
             [&](FrameObject& p) { value(p, reveal_delay) -= advance; });
  f.loop_index = kEndOfLoop;
}

void show_revealed_textbox_piece(GameFrame& f, FrameObject& piece) {
  if (!count_off_owner(f, piece)) return;
  piece.set_visible(true);
}

void attach_textbox_pieces(GameFrame& f, FrameObject& element) {
  with_pieces(f, element, [&](InstanceList& pieces) {
    for_each_selected(pieces, [&](FrameObject& p) {
      p.move_in_front(element);
      value(p, keep_alive) = 0;
    });
    place_pieces(pieces, element);
  });
}

void place_textbox_pieces(GameFrame& f, FrameObject& element) {
  with_pieces(f, element, [&](InstanceList& pieces) { place_pieces(pieces, element); });
}

void shake_textbox_pieces(GameFrame& f, FrameObject& element) {
  each_piece(f, element, [&](FrameObject& p) { place_on(p, element, 1, 1); });
  each_piece(f, element, [](FrameObject& p) {
    const int dy = random_int(kShakeSpread);
    const int dx = random_int(kShakeSpread);
    p.set_position(p.exact_x - 2 + dx, p.exact_y - 2 + dy);
  });
}

void wave_textbox_pieces(GameFrame& f, FrameObject& element) {
  each_piece(f, element, [&](FrameObject& p) { place_on(p, element, 0, 0); });
  each_piece(f, element, [](FrameObject& p) {
    p.set_y(p.exact_y + sin_deg(value(p, glyph_in_line) * kPhasePerGlyph + value(p, phase)) * kWaveHeight);
  });
  const double step = kPhasePerSecond * game_manager().frame_time / time_scale_divisor();
  each_piece(f, element, [step](FrameObject& p) { value(p, phase) += step; });
  wrap_textbox_piece_phase(f, element);
}

void wrap_textbox_piece_phase(GameFrame& f, FrameObject& element) {
  each_piece(f, element, [](FrameObject& p) { return value(p, phase) >= kFullTurn; },
             [](FrameObject& p) { value(p, phase) -= kFullTurn; });
}

void tint_choice_pieces(GameFrame& f, FrameObject& element) {
  with_kept(f, type_id::TextBoxPiece, SelectionStart::keep,
            [&](FrameObject& p) { return owned_by(p, element) && p.exact_y > element.exact_y; }, [&](InstanceList& answers) {
              for_each_selected(answers, [](FrameObject& p) { paint(p, kAnswerColour); });
              highlight_choice_pieces(f, element);
            });
}

void highlight_choice_pieces(GameFrame& f, FrameObject& element) {
  const double line = global_number(f, global_value::dialogue_choice_cursor) + kFirstAnswerLine;
  each_piece(f, element, [line](FrameObject& p) { return value(p, line_index) == line; },
             [](FrameObject& p) { paint(p, kChosenColour); });
}
