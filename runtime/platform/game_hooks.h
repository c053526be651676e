#pragma once
// What the runtime asks of the game it runs. The runtime knows nothing of the game's content;
// the game's entry registers these before start-up, and tests of the runtime leave them empty.

#include <string>

struct GameHooks {
  // Reads and checks the game's content file before the image preload. False, with the reason
  // for the player in `reason`, ends start-up.
  bool (*read_content)(std::string& reason) = nullptr;
  // After the preload: checks the content against the images and installs it. False ends
  // start-up the same way.
  bool (*install_content)(std::string& reason) = nullptr;
  // Asked after each pass's step, before its drawing: false leaves that pass undrawn (nothing
  // drawn, nothing presented; the game's state does not depend on drawing). Unset draws every
  // pass, as a player's run always does.
  bool (*draws_this_pass)() = nullptr;
};

GameHooks& game_hooks();
