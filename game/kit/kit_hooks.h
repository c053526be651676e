#pragma once
// What the kit needs of the game built on it. The kit includes nothing above itself: each service
// below is a hook whose default here (kit_hooks.cpp) does nothing, and the subsystem that owns the
// service fills it when the program starts, from its own file:
//
//   const bool kSaveHooked = (kit_hooks().save_game = save_game, true);
//
// Every object file of the game is linked (cmake/modules.cmake), so a hook is filled alike in the
// game, the tests, the benchmarks and the fuzz targets. Only the kit calls through these.

class FrameData;
class GameFrame;

struct KitHooks {
  using Group = void (*)(GameFrame&);
  using Descriptor = FrameData& (*)();

  // The two frame descriptors GameFrame chooses between (game/frames/frame_data.cpp). The default,
  // until that file fills them: a descriptor with the frame's name and no handlers.
  Descriptor start_frame_data;
  Descriptor level_frame_data;
  // The bodies of the music requests (game/rooms/music_channels.cpp).
  Group change_music_body;
  Group restart_music_slot_body;
  // The save group (game/rooms/save_record.cpp).
  Group save_game;
  // The quad drop's body and the debug speech bubble (game/areas/extra/extra.cpp).
  Group drop_quads_body;
  Group show_speech_bubble;
  // How a new game leaves the title (game/title/title_menu.cpp); the test fixture's game start
  // leaves it the same way.
  Group start_game_from_title;
};

KitHooks& kit_hooks();
