/*
 * Looks up dye colours and line heights for dialogue text. Input outside the tables gives an empty
 * optional rather than a default, so callers can tell "no value" from a number.
 */
#include "game/dialogue/text_markup.h"

#include <iterator>

#include "runtime/scene/numbers.h"

namespace {

// The glyph group dereferences the results for dyes 1 to 10 without a test, so the table needs at
// least ten entries.
constexpr Color kDyes[] = {
    {254, 14, 14, 255},  {254, 253, 160, 255}, {87, 140, 254, 255}, {254, 252, 87, 255},
    {14, 254, 14, 255},  {87, 201, 255, 255},  {165, 165, 165, 255}, {127, 127, 127, 255},
    {14, 254, 254, 255}, {254, 14, 250, 255},
};

}  // namespace

std::optional<Color> dye_colour(int dye) {
  if (dye < 1 || dye > static_cast<int>(std::size(kDyes))) return std::nullopt;
  return kDyes[dye - 1];
}

namespace {
// A font number as a switch label: -1 for a font that is not a small whole number.
int font_label(double font) { return font >= 0 && font <= 8 && font == trunc_i32(font) ? trunc_i32(font) : -1; }
}  // namespace

// Fonts such as 7, 9 or 2.5 end in the default case and have no height.
std::optional<int> line_break_height(double font) {
  switch (font_label(font)) {
    case 0: return 28;
    case 1: return 18;
    case 2: return 20;
    case 3: return 6;
    case 4: return 52;
    case 5:
    case 6: return 20;
    default: return std::nullopt;
  }
}

std::optional<int> last_line_height(double font) {
  switch (font_label(font)) {
    case 0:
    case 2:
    case 5:
    case 6: return 20;
    case 1: return 18;
    case 4: return 52;
    default: return std::nullopt;
  }
}
