#pragma once
// Writes the placeholder content file: every sprite and tiled-backdrop type with the animation
// names, counts and timings the game relies on, placeholder sizes where the game fixes none, and
// frames whose images are numbered in order, so that a picture showing its own handle number
// tells which type, animation and frame is on screen. A user with the real content replaces the
// file (docs/content-file.md).

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/objects/content_file.h"

// Size given to sprite types whose size the game leaves to the content.
inline constexpr int32_t kPlaceholderSpriteSize = 64;
// The story characters' size: a person as tall as the protagonist above the hot spot.
inline constexpr int32_t kPlaceholderCharacterWidth = 96, kPlaceholderCharacterHeight = 200;
// Size of every placeholder tiled backdrop and of its tile image.
inline constexpr int32_t kPlaceholderBackdropSize = 100;
inline constexpr int32_t kPlaceholderTileSize = 50;

// Every image handle the placeholder content names, with the size to draw it at so that each
// object shows at scale 1 (tiles at their tile size). In handle order, each handle once.
struct PlaceholderImage {
  uint16_t handle;
  int32_t width;
  int32_t height;
  // The hot spot at the bottom centre (sprites that stand on their feet), else in the middle.
  bool feet_hotspot = false;
  // What the image is first shown as: its object type, the animation (empty for a backdrop's
  // tile) and the frame's place in it from 0; the placeholder picture is drawn to suit.
  int32_t type_id = -1;
  std::string animation;
  int32_t frame = 0;
};

// The placeholder content made in code, with every image handle it names. Tests install
// it directly: building it costs a fraction of writing and parsing the file.
struct PlaceholderContent {
  std::unique_ptr<ContentFile> content;
  std::vector<PlaceholderImage> images;
};
PlaceholderContent placeholder_content_file();

// A content file's document, as the game reads it from data/content.json.
nlohmann::json content_file_json(const ContentFile& content);

// The placeholder content as a document (tests change single entries of it to make bad files).
nlohmann::json placeholder_content();

std::vector<PlaceholderImage> placeholder_images();

// Writes `content_dir`/data/content.json (through a temporary file); false with a message on
// standard error when that fails.
bool write_placeholder_content(const std::string& content_dir);
