#pragma once
// Placeholder pictures a player can read. Each image of the placeholder content is drawn as what
// it shows, chosen by its object type, animation and frame: the protagonist and the story
// characters as a figure facing right (the game mirrors it to face left), a colour per
// character; enemies as a red, spiked shape with angry eyes, and a boss's hit point (the one part
// of its body that takes hits) as a yellow target; walls, tiles and platforms as plain
// tiles; water translucent; the demo rooms' props as ground, ladders with rungs, spikes, crates
// and signs; pickups and gadgets each with a simple mark; the glyphs of the text fonts and the
// digit sprites as the letters and digits they stand for, from our own bitmap font. Everything
// else keeps the numbered tile, the only picture that shows its image number (the title scene's
// pictures are drawn by `title_looks.*`). Sizes and hot spots are the content file's; every
// pixel keeps a non-zero alpha, so that collision masks stay the full rectangles the game was
// tuned with.

#include <string>

#include "tools/content/content_file_writer.h"
#include "tools/content/pack_writer.h"

// The frames of the demo rooms' prop animation "1" (frame numbers, as a room record names them).
namespace demo_prop {
inline constexpr const char* kAnimation = "1";
inline constexpr int ground = 1;    // earth with grass on top
inline constexpr int plank = 2;     // a wooden platform
inline constexpr int bricks = 3;    // a wall of bricks
inline constexpr int ladder = 4;    // two rails with rungs
inline constexpr int water = 5;     // translucent water
inline constexpr int spikes = 6;    // a hazard
inline constexpr int wrench = 7;    // the sign over the wrench's item zone
inline constexpr int arm_gun = 8;   // the sign over the arm gun's item zone
inline constexpr int crate = 9;     // a box
inline constexpr int arrow = 10;    // a sign pointing on
inline constexpr int roof = 11;     // the low roof over a crawl gap
inline constexpr int grass = 12;    // a patch of grass to hide in
inline constexpr int deep_grass = 13;  // deep grass, taller and darker
// The text test's board of its keys (house 28+): the room's help lines are data the game keeps but
// never draws, so the room shows them on a board of its own.
inline constexpr int text_test_keys = 14;
inline constexpr int kTextTestKeysWidth = 384, kTextTestKeysHeight = 232;
// The arena's lift floor, an iron deck: the game moves the props of frames 98 to 100 with the
// lift floor box they stand on (the box itself shows nothing).
inline constexpr int lift_deck = 98;
}  // namespace demo_prop

// The arena gate (a roadblock of named code 9, the gadgets' frame 12): a column of bars hung from
// its top-left corner, as the box the game gives it at the picture's size hangs, this wide and
// this far down from its place.
inline constexpr int kArenaGateFrame = 12, kArenaGateWidth = 32, kArenaGateDrop = 192;

// The electric trap (named code 28, the gadgets' frame 30, never drawn itself): its bolts are laid
// from its place along its length, so its box starts there too, and a room puts a trap by its
// left end; the strip that shocks is then the strip drawn.
inline constexpr int kElectricTrapFrame = 30;

// The picture of one placeholder image, at its size, with the hot spot where the content file
// expects it (bottom centre for images on their feet, else the middle).
PackImage placeholder_picture(const PlaceholderImage& image);

// Whether the image is drawn as what it shows; false for one that keeps the numbered tile.
bool placeholder_has_look(const PlaceholderImage& image);

// Whether the image shows only the plain panel that a HUD, menu or title piece without a look of
// its own falls back to: a box that says nothing of what it stands for.
bool placeholder_shows_plain_panel(const PlaceholderImage& image);

// Whether the image is a gadget's picture that shows only the plain yellow mark of a gadget without
// a look of its own kind.
bool placeholder_shows_plain_gadget_mark(const PlaceholderImage& image);

// The menu panel's own image (the nine-slice every text box and menu row stands on, at the size
// and borders its type gives): a box whose upper and lower borders are partly clear, so that the
// panel shows from a little above the text's line to a little below it, and rows 40 pixels apart
// do not cover each other.
PackImage menu_panel_picture();
