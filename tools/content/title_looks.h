#pragma once
// The title scene's placeholder pictures, drawn as what they are: the large cog of eight pieces,
// each a 45-degree sector of the ring with a tooth and a spoke whose hot spot is the cog's centre
// (the scene turns piece n a further 45 degrees, so the eight make one toothed cog); the two small
// gears, toothed wheels whose teeth mesh at their places on the title, turning opposite ways;
// the corner mark, a small cog badge; the panels at the bottom left as bands and the right panel
// as a see-through panel (the gears behind it show); the shades beside and under the row list
// as plain dark fills, which the game makes see-through; the cover that fades the view to black
// when the title is left, a plain white fill the game dyes; and the cog pattern's tile. The game
// multiplies the cog's and one gear's pictures by a colour, so they are drawn light.

#include <cstdint>

#include "tools/content/content_file_writer.h"
#include "tools/content/placeholder_canvas.h"

// The frames of the title widgets' "Default" animation drawn here (frame numbers from 1).
namespace title_frame {
inline constexpr int exit_cover = 2;  // dyed black, it fades the view out when the title is left
inline constexpr int cog_piece = 8;
inline constexpr int lower_panel = 9;
inline constexpr int shade = 10;
inline constexpr int right_panel = 11;
inline constexpr int gear_a = 12;  // at (1080, 250), turned the other way
inline constexpr int gear_b = 13;  // at (920, 340)
inline constexpr int lower_strip = 15;
inline constexpr int corner_mark = 42;
}  // namespace title_frame

// The cog piece's picture: from its hot spot at the left middle (the cog's centre) out to the
// tooth's tip; the scene shows it at twice this size.
inline constexpr int32_t kCogPieceWidth = 160, kCogPieceHeight = 110;
// The small gears' pictures, shown at twice this size with their hot spot in the middle.
inline constexpr int32_t kGearSize = 112;
inline constexpr int32_t kCornerMarkSize = 40;
// The cog pattern's tile: the scene scrolls it by 512 pixels at a tile scale of 2 before it wraps.
inline constexpr int32_t kCogPatternTile = 256;

// Draws the picture of `image` on `canvas` (at the image's size) when it is one of the title's;
// false, leaving the canvas alone, for any other.
bool draw_title_look(placeholder::Canvas& canvas, const PlaceholderImage& image);
