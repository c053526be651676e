#pragma once
// The two frame descriptors. A descriptor decides which handlers run for its frame; each of its
// handlers forwards to the frame's own function with the frames object.

#include "runtime/scene/frame.h"

class GameFrame;

inline constexpr const char* kStartFrameName = "START";
inline constexpr const char* kLevelFrameName = "Level";

// Logos, title, intro and menus.
class StartFrameData final : public FrameData {
 public:
  StartFrameData() : FrameData(kStartFrameName) {}
  void on_start(Frame& frame) override;
  void on_first_frame(Frame& frame) override;
  void on_end(Frame& frame) override;
  void handle_events(Frame& frame) override;
};

// The whole game after the title. Its start, first-frame and event handlers are the Level
// frame's start and event tree; it has no end handler.
class LevelFrameData final : public FrameData {
 public:
  LevelFrameData() : FrameData(kLevelFrameName) {}
  void on_start(Frame& frame) override;
  void on_first_frame(Frame& frame) override;
  void handle_events(Frame& frame) override;
};

// Each descriptor is built on first use and lives until the program ends.
FrameData& make_start_frame_data();
FrameData& make_level_frame_data();
