#pragma once
// A small bitmap font of our own for placeholder pictures: 5 x 7 cells for the printable ASCII
// characters, so that placeholder text, digits and labels read as what they stand for.

#include <array>
#include <cstdint>

inline constexpr int kBitmapFontWidth = 5;
inline constexpr int kBitmapFontHeight = 7;

// The rows of a character's cell, top first, bit 4 the left column. Characters outside the
// printable ASCII range (and the space) give an empty cell.
std::array<uint8_t, kBitmapFontHeight> bitmap_font_rows(char c);

// The ASCII character a Windows-1252 byte is drawn as: itself when printable, an accented
// letter's base letter, otherwise 0.
char bitmap_font_base_char(uint8_t byte);

// The rows a character of the game's text fonts is drawn with: those of bitmap_font_rows, except
// for the characters the dialogue markup shows the direction buttons with ("$" up, "@" down,
// "<" left, ">" right), which the game's fonts hold as arrows.
std::array<uint8_t, kBitmapFontHeight> text_glyph_rows(char c);
