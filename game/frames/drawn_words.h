#pragma once
// The layout check of what a pass draws, read from the glyphs and interface pictures the next
// draw draws, in its order, without drawing: every text shown (the glyphs of a dialogue box, a menu
// row, a caption, a label) and every key prompt lies inside the view; a text standing on a menu
// panel lies inside one of the panels it stands on; and nothing drawn after a text covers its
// glyphs' inked pixels, but for that text's own panel. A scripted run makes it at every pass
// (game/frames/input_script.cpp), so that slide-ins, scrolled lists and pages opening are looked
// at pass by pass, drawn or not.

#include <string>
#include <vector>

class GameFrame;

// A finding that holds its place this many passes (a quarter of a second) is one a player meets:
// a row or a prompt sliding in across the view's edge moves on from pass to pass, and a panel
// grows round its words in less.
inline constexpr long kLastingPasses = 15;
// A finding that is gone for at most this many passes and back at the same place lasts on: a
// prompt's animation frame or a blinking piece.
inline constexpr long kLastingGap = 8;

struct DrawnWordsFinding {
  // What is wrong, the same on every pass it lasts: "text 3593 crosses the view's left edge",
  // "text 15 crosses its panel", "text 3421 under HudPiece kind 2020 (Default)".
  std::string what;
  // Where, in view pixels: "-40,600 to 300,640" (the text's or the prompt's box, or the box of
  // what covers it).
  std::string where;
  // The box of the text, or the place of the prompt, the finding is about: while it holds its
  // place, so does the finding (what covers it may sway or blink, a prompt play its frames).
  std::string held;
};

// The findings of the frame as it stands: what its next draw would show.
std::vector<DrawnWordsFinding> drawn_words_findings(GameFrame& frame);
