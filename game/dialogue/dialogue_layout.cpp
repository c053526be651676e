/*
 * Turns a dialogue box's token string into positioned glyph sprites. Each pass gives every box
 * that is being laid out its next token: one that opens with a brace changes the box's state, any
 * other becomes a sprite at the cursor unless the speaker header hides it. The box's alterable
 * values carry font, size, pace, cursor and header countdown from token to token, so the result
 * depends on token order. Reveal time adds up along the text and is copied into each sprite as its
 * delay. The numbered steps must keep their order, because codes set flags that later steps of the
 * same token consume.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/dialogue/dialogue.h"
#include "game/dialogue/dialogue_box.h"
#include "game/dialogue/text_markup.h"
#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/interface.h"

// The layout of a box's text: one glyph sprite (TextBoxPiece) per glyph token, in token order,
// with the font, size, opacity, dye, motion and reveal time the codes before it set.

namespace {

using namespace alt::MenuElement;

// The header code of the composed speaker header counts itself and the tokens after it; at 1 it
// has reached the name's line break.
constexpr double kHeaderCountdownEnd = 1;
// "{name,N,}" hides N + 3 tokens counted from the code itself.
constexpr int kHeaderTokensBeyondName = 3;
// The bubble style a header-less box in style 5 shows its name in (and breaks after it).
constexpr double kNameLineStyle = 5;
// "{life" and "{kill" timers close their box when they reach 10; the argument counts above it.
constexpr double kTimerFloor = 10;
// The pace pattern: a pace with whole part 5, then one with whole part 1, marks the next glyph.
constexpr int kPatternFirstPace = 5;
constexpr int kPatternSecondPace = 1;
constexpr double kPaceMarkIdle = 0, kPaceMarkArmed = 1, kPaceMarkFired = 2;
// Paces above this are doubled.
constexpr double kLongPace = 6;

// Positions count from 1: the argument of "{pace" starts at character 6, right after the
// five-character prefix.
int read_int(const std::string& code, int from, int length) { return string_to_int(string_mid(code, from, length)); }
double read_number(const std::string& code, int from, int length) { return parse_double(string_mid(code, from, length)); }

// Expects line break and reveal time to be settled for this token already; it copies the box's
// state as it stands and then moves the cursor on.
void place_glyph(GameFrame& f, FrameObject& box, const std::string& token) {
  value(box, glyph_in_line) += 1;
  value(box, glyph_counter) += 1;
  value(box, glyph_count) += 1;
  Sprite* piece = create_object_as<Sprite>(type_id::TextBoxPiece, trunc_i32(round_half_up(box.exact_x + value(box, cursor_x))),
                                    trunc_i32(round_half_up(box.exact_y + value(box, cursor_y))));
  f.create_object(piece, layer_index_of(box));
  piece->set_animation(number_to_string(value(box, font)));
  // The token is the frame number within the font's animation. Animation and frame come before the
  // scaling, which starts from the image's own size.
  piece->force_frame(string_to_int(token));

  const double scale = value(box, size);
  piece->set_width(static_cast<float>(round_half_up(piece->image_width() * scale)));
  piece->set_height(static_cast<float>(round_half_up(piece->image_height() * scale)));
  namespace piece_value = alt::TextBoxPiece;
  value(*piece, piece_value::offset_x) = piece->exact_x - box.exact_x;
  // Scaling adds a share of the scaled height: an image 20 high at size 1.5 becomes 30 high and
  // gets 0.5 * 15 = 7.5 extra. At size 1 the term is 0.
  value(*piece, piece_value::offset_y) = (scale - 1) * (piece->get_height() / 2) + (piece->exact_y - box.exact_y);
  value(*piece, piece_value::reveal_delay) = value(box, reveal_time);
  value(*piece, piece_value::owner_id) = value(box, element_id);
  value(*piece, alt::TextBoxPiece::motion_type) = value(box, alt::MenuElement::motion_type);
  value(*piece, alt::TextBoxPiece::glyph_in_line) = value(box, alt::MenuElement::glyph_in_line);
  value(*piece, alt::TextBoxPiece::dye) = value(box, alt::MenuElement::dye);
  value(*piece, piece_value::header_countdown) = value(box, header_tokens_left);
  value(*piece, alt::TextBoxPiece::style) = value(box, style_copy);
  value(*piece, piece_value::stop_mark) = 0;
  value(*piece, alt::TextBoxPiece::pace) = value(box, alt::MenuElement::pace);
  value(*piece, alt::TextBoxPiece::line_index) = value(box, alt::MenuElement::line_index);
  // Clamped before the cast, since an opacity above full would otherwise wrap round in eight bits.
  // Half opacity gives 127.5, truncated to 127.
  piece->color.a = static_cast<uint8_t>(std::clamp(trunc_i32(value(box, opacity) / kPercent * 255.0), 0, 255));

  piece->move_to_back();
  piece->move_in_front(box);
  value(box, cursor_x) += piece->get_width();
  // Has to follow the clearing of stop_mark above, as it may set it to 1.
  mark_glyph_after_pace(box, *piece, token);
}

}  // namespace

// The given box supplies only the number of passes; every box that qualifies takes one token in
// each.
void lay_out_box_tokens(GameFrame& f, const DialogueFrame& d, FrameObject& box) {
  // Read once, because each pass lowers tokens_left: comparing with the live value would stop a
  // box of 10 tokens after 5.
  const int passes = trunc_i32(value(box, tokens_left));
  for (int i = 1; i <= passes; ++i) {
    f.loop_index = i;
    if (d.may_lay_out(f)) lay_out_typing_boxes(f);
  }
}

void lay_out_typing_boxes(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& b) {
        return value(b, box_marker) == dialogue_box::kStepNow && value(b, advance) == 0 &&
               value(b, phase) == static_cast<double>(dialogue_box::laying_out);
      },
      [&](FrameObject& b) { lay_out_next_token(f, b); });
}

void lay_out_next_token(GameFrame& f, FrameObject& box) {
  // Tokens count from 1: with 8 tokens and 8 left this is token 1, with 7 left token 2. It must be
  // worked out before the decrement.
  const int index = trunc_i32(value(box, token_count) - value(box, tokens_left) + 1);
  value(box, tokens_left) -= 1;
  value(box, code_flag) = 0;
  const std::string& line = ::text(box, alt::MenuElement::text);
  const std::string token = get_token(line, index, "|");

  // 1. A bubble code right after the header sets the box's style.
  if (value(box, header_length) > -1) {
    // header_length is the number of characters before the bubble code: at 12, characters 13 to 16
    // are compared and 17 and 18 hold the style. Looking ahead in the whole line makes the style
    // known while the header's tokens are still passing through step 5.
    const int after_header = trunc_i32(value(box, header_length));
    if (string_mid(line, after_header + 1, 4) == "{bub") {
      value(box, style) = read_int(line, after_header + 5, 2);
      value(box, style_copy) = value(box, style);
      // -1 ends the look-ahead, so the bubble code is applied once.
      value(box, header_length) = -1;
      if (value(box, element_id) == dialogue_box::kSignBoxId) {
        value(box, style) = dialogue_box::kSignStyle;
        value(box, style_copy) = dialogue_box::kSignStyle;
      }
    }
  }
  // 2. and 3. Codes, and the question.
  if (token.starts_with("{")) {
    value(box, code_flag) = 1;
    apply_box_markup_code(f, box, token);
  }
  if (value(box, question) == 0 && token.starts_with("{ask")) {
    ::text(box, last_code) = token;
    // The second backslash field: 13 in "{ask\13\}". Once it is stored as non-zero, later ask
    // codes in the line are ignored.
    value(box, question) = string_to_int(get_token(token, 2, "\\"));
    value(box, lock) = dialogue_box::kAskedQuestion;
    value(box, font) = 2;
    value(box, code_flag) = 1;
    value(box, has_question) = 1;
    global_number(f, global_value::dialogue_choice_cursor) = 0;
  }
  // 4. A requested line break.
  if (value(box, line_break) == 1) {
    // A break requested by this very token is carried out here, before any glyph is placed.
    // glyph_in_line restarts, while glyph_counter and glyph_count run on across lines.
    value(box, cursor_x) = 0;
    value(box, line_break) = 0;
    value(box, glyph_in_line) = 0;
    value(box, line_index) += 1;
    advance_text_line(box);
  }
  // 5. The speaker header.
  if (value(box, header_tokens_left) > 0) {
    // Style 5 places the name but adds no pace for it, so its glyphs share one reveal time. In
    // other styles the flag keeps header tokens from being placed, though they still use up the
    // countdown.
    if (value(box, style) == kNameLineStyle) {
      value(box, pace_skip) = 1;
    } else {
      value(box, code_flag) = 1;
    }
  }
  // 6. Reveal time.
  if (value(box, code_flag) == 0 && value(box, pace_skip) == 0) value(box, reveal_time) += value(box, pace);
  // Codes use up skips too, starting with the skip code itself: "{skip0004}" leaves 3 after its
  // own token, so the next three tokens add no pace.
  if (value(box, pace_skip) > 0) value(box, pace_skip) -= 1;
  // 7. to 9.
  if (value(box, code_flag) == 0) place_glyph(f, box, token);
  if (value(box, cursor_x) > value(box, width)) value(box, width) = value(box, cursor_x);
  // Comes last, so the steps above see a count that still includes this token.
  if (value(box, header_tokens_left) > 0) value(box, header_tokens_left) -= 1;
}

void apply_box_markup_code(GameFrame&, FrameObject& box, const std::string& code) {
  auto is = [&](const char* prefix) { return code.starts_with(prefix); };
  // Inside the header a break is ignored here; the countdown check below decides on it.
  if (is("{new}") && value(box, header_tokens_left) <= 0) value(box, line_break) = 1;
  if (is("{pace")) {
    value(box, pace) = read_number(code, 6, 4);
    apply_pace_code(box);
  }
  if (is("{skip")) value(box, pace_skip) = read_int(code, 6, 4);
  if (is("{dye")) value(box, dye) = read_int(code, 5, 2);
  if (is("{type")) value(box, motion_type) = read_int(code, 6, 2);
  if (is("{size")) value(box, size) = read_number(code, 6, 4);
  if (is("{fade")) value(box, opacity) = read_int(code, 6, 3);
  if (is("{sound")) value(box, sound_code) = read_number(code, 7, 3);
  // "{life005}" stores 15. The offset keeps a timer with argument 0 distinct from the value 0,
  // which means no timer.
  if (is("{life")) value(box, life) = read_int(code, 6, 3) + kTimerFloor;
  if (is("{kill")) {
    value(box, kill_timer) = read_int(code, 6, 4) + kTimerFloor;
    value(box, lock) = dialogue_box::kLocked;
  }
  // Only a free box is locked, so the lock value of an asked question is not overwritten.
  if (is("{lock}") && value(box, lock) == dialogue_box::kFree) value(box, lock) = dialogue_box::kLocked;
  if (is("{font")) value(box, font) = read_int(code, 6, 2);
  if (is("{next")) {
    ::text(box, last_code) = code;
    value(box, next_text_id) = string_to_int(get_token(code, 2, "\\"));
    value(box, next_dx) = string_to_int(get_token(code, 3, "\\"));
    value(box, next_dy) = string_to_int(get_token(code, 4, "\\"));
  }
  if (is("{below")) value(box, placement) = 1;
  if (is("{right")) value(box, placement) = 2;
  if (is("{left")) value(box, placement) = 3;
  if (is("{top")) value(box, placement) = 4;
  if (is("{name")) {
    ::text(box, last_code) = code;
    // Summed as a double: a damaged line may name any int as the header's length.
    value(box, header_tokens_left) = static_cast<double>(string_to_int(get_token_default(code, 2))) + kHeaderTokensBeyondName;
  }
  // "{name,2,}" sets 5, and each token takes one off, so the fourth token after the code arrives
  // with 1. Only a token that is itself a code gets here. Style 5 alone breaks the line, since the
  // other styles placed no name.
  if (value(box, header_tokens_left) == kHeaderCountdownEnd) {
    value(box, header_tokens_left) = 0;
    if (value(box, style) == kNameLineStyle) value(box, line_break) = 1;
  }
  // Runs after every code, so a font code cannot change the font of a question box.
  if (value(box, question) == dialogue_box::kIsQuestionBox) value(box, font) = 2;
}

// Paces between the two of the pattern do not disarm it: whole parts 5, 3, 1 still fire the mark.
void apply_pace_code(FrameObject& box) {
  double& p = value(box, pace);
  // 7 becomes 14, while exactly 6 stays. The pattern is unaffected, as its paces 5 and 1 lie below
  // the limit.
  if (p > kLongPace) p *= 2;
  const double whole = std::trunc(p);
  double& mark = value(box, pace_mark);
  if (mark == kPaceMarkIdle && whole == kPatternFirstPace) {
    mark = kPaceMarkArmed;
  } else if (mark == kPaceMarkArmed && whole == kPatternSecondPace) {
    mark = kPaceMarkFired;
  }
}

void mark_glyph_after_pace(FrameObject& box, FrameObject& piece, const std::string& token) {
  // A space leaves the mark fired, so it waits for the next glyph that is not a space.
  if (value(box, pace_mark) != kPaceMarkFired || string_to_int(token) == glyph::space) return;
  value(piece, alt::TextBoxPiece::stop_mark) = 1;
  value(box, pace_mark) = kPaceMarkIdle;
}

void advance_text_line(FrameObject& box) {
  // A font without a line height leaves cursor_y alone, so the new line starts on the same row.
  if (const std::optional<int> height = line_break_height(value(box, font))) {
    value(box, cursor_y) += value(box, size) * *height + kLineLeading;
  }
}
