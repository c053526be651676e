#pragma once
// The dialogue text's markup: what every text the game shows in a dialogue box, speech bubble or
// notice is written in. A text travels as a token list: tokens joined by "|", each either a glyph
// number (the frame, from 1, of the glyph sprite's font animation) or a code token beginning with
// "{" that sets the look and timing of the glyphs after it or the behaviour of the box. Event code
// that builds a text at run time writes plain Windows-1252 text with the codes inline (the source
// form) and the tokenizer turns it into a token list. This header holds the tables both forms and
// the glyph code share: glyph numbers by byte, the dye colours and the line heights by font.

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/platform/draw_types.h"

namespace glyph {
inline constexpr int exclamation = 1;  // also what a 0 or empty glyph token shows
inline constexpr int space = 2;        // consumed by the glyph group as soon as it exists
}  // namespace glyph

namespace markup_detail {

// The printable ASCII bytes from the double quote on are numbered from 3 in byte order; the
// exclamation mark and the space take 1 and 2 (the reverse of their byte order).
inline constexpr uint8_t kFirstOrderedByte = 0x22;
inline constexpr uint8_t kLastOrderedByte = 0x7E;
inline constexpr int kOrderedByteOffset = 31;

struct AccentedGlyph {
  uint8_t byte;
  uint8_t glyph;
};

// The accented letters of Windows-1252 that the fonts draw, by byte.
inline constexpr AccentedGlyph kAccented[] = {
    {0xC9, 96},  {0xE9, 97},  {0xED, 100}, {0xCD, 101}, {0xEF, 102}, {0xCF, 103}, {0xC1, 104},
    {0xDA, 105}, {0xC0, 106}, {0xD9, 107}, {0xC8, 108}, {0xC2, 109}, {0xD4, 110}, {0xCA, 111},
    {0xDB, 112}, {0xC3, 113}, {0xD1, 114}, {0xC4, 115}, {0xC5, 116}, {0xCE, 117}, {0x9F, 118},
    {0xD3, 119}, {0xDF, 120}, {0xD6, 121}, {0xDC, 122}, {0x8C, 123}, {0xC6, 124}, {0xD8, 125},
    {0xD5, 126}, {0xCC, 127}, {0xC7, 128}, {0xE1, 129}, {0xE0, 130}, {0xFA, 131}, {0xF9, 132},
    {0xE8, 133}, {0xE2, 134}, {0xF4, 135}, {0xEA, 136}, {0xFB, 137}, {0xE3, 138}, {0xF1, 139},
    {0xE4, 140}, {0xE5, 141}, {0x9C, 142}, {0xEE, 143}, {0xFF, 144}, {0xF3, 145}, {0xF2, 146},
    {0xF6, 147}, {0xFC, 148}, {0xE6, 149}, {0xF8, 150}, {0xE7, 151}, {0xEC, 152}, {0xD2, 155},
};

constexpr std::array<uint8_t, 256> build_glyph_table() {
  std::array<uint8_t, 256> table{};
  table['!'] = 1;
  table[' '] = 2;
  for (int b = kFirstOrderedByte; b <= kLastOrderedByte; ++b) {
    table[static_cast<size_t>(b)] = static_cast<uint8_t>(b - kOrderedByteOffset);
  }
  for (const AccentedGlyph& a : kAccented) table[a.byte] = a.glyph;
  return table;
}

inline constexpr std::array<uint8_t, 256> kGlyphs = build_glyph_table();

}  // namespace markup_detail

// The glyph number of a Windows-1252 byte of the source form; 0 for a byte that has none.
constexpr int glyph_number(uint8_t byte) { return markup_detail::kGlyphs[byte]; }
// The highest glyph number a character has (the fonts' frame count covers it).
inline constexpr int kLastGlyph = 155;

// The colours of the dye code ("{dye04}"), 1 to 10; any other dye leaves a glyph as created.
std::optional<Color> dye_colour(int dye);
// The dialogue box writes the speaker's name in this dye.
inline constexpr int kSpeakerNameDye = 7;

// How far a line break inside a text moves down (before the size and the 6 pixels of leading) in
// each font (a box's value 27); fonts without a height (7 and up, or not a whole number) do not
// move down.
std::optional<int> line_break_height(double font);
// The height the end of a layout adds for the text's last line, in each font; font 3 and fonts 7
// and up add nothing.
std::optional<int> last_line_height(double font);
// The leading under every line, in pixels.
inline constexpr int kLineLeading = 6;
