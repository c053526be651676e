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
#include <utility>
#include <vector>

#include "game/objects/content_file.h"

// Size given to sprite types whose size the game leaves to the content.
inline constexpr int32_t kPlaceholderSpriteSize = 64;
// The heading band the key items page's tweaks panel carries over its grid, in picture pixels.
inline constexpr int32_t kTweaksPanelHeading = 12;
// The story characters' size: a person as tall as the protagonist above the hot spot.
inline constexpr int32_t kPlaceholderCharacterWidth = 96, kPlaceholderCharacterHeight = 200;
// The fire fighter's picture, shorter than a story character's (content_file_writer.cpp).
inline constexpr int32_t kFireFighterWidth = 96, kFireFighterHeight = 160;
// Size of every placeholder tiled backdrop and of its tile image.
inline constexpr int32_t kPlaceholderBackdropSize = 100;
inline constexpr int32_t kPlaceholderTileSize = 50;

// The bullet of the soldiers, the blocker and the sword boss: frame 74 (from 1) of the effects'
// "Default", drawn at a bullet's size (its hit box is a square as high as the picture).
inline constexpr int32_t kShotFrame = 74;
inline constexpr int32_t kShotWidth = 48, kShotHeight = 16;

// The corner (or edge) a picture hangs from, for those that the game places by one: the
// full-screen pieces it puts at the view's top-left and stretches over the view, the borders
// around a room, the intro's layers and cards, the title's side panels, the bars along the view's
// edges, the health bars that grow from one end.
enum class PictureCorner : uint8_t { none, top_left, top_middle, top_right, bottom_left, bottom_right, left_middle, right_middle };

// Every image handle the placeholder content names, with the size to draw it at so that each
// object shows at scale 1 (tiles at their tile size). In handle order, each handle once.
struct PlaceholderImage {
  uint16_t handle;
  int32_t width;
  int32_t height;
  // The hot spot at the bottom centre (sprites that stand on their feet), else in the middle
  // unless the picture hangs from a corner.
  bool feet_hotspot = false;
  PictureCorner corner = PictureCorner::none;
  // What the image is first shown as: its object type, the animation (empty for a backdrop's
  // tile) and the frame's place in it from 0; the placeholder picture is drawn to suit.
  int32_t type_id = -1;
  std::string animation;
  int32_t frame = 0;
  // How far the picture hangs below the place its corner gives it (negative: above), for the
  // pictures the game places off their middle: the key pictures beside a menu's rows, the save
  // statue whose foot stays where the gadgets' box has it.
  int32_t drop = 0;
};

// The hot spot of a placeholder picture of that size (x, y from its top-left corner).
inline std::pair<int32_t, int32_t> placeholder_hotspot(const PlaceholderImage& p) {
  switch (p.corner) {
    case PictureCorner::top_left: return {0, -p.drop};
    case PictureCorner::top_middle: return {p.width / 2, -p.drop};
    case PictureCorner::top_right: return {p.width, -p.drop};
    case PictureCorner::bottom_left: return {0, p.height - p.drop};
    case PictureCorner::bottom_right: return {p.width, p.height - p.drop};
    case PictureCorner::left_middle: return {0, p.height / 2 - p.drop};
    case PictureCorner::right_middle: return {p.width, p.height / 2 - p.drop};
    case PictureCorner::none: break;
  }
  return {p.width / 2, (p.feet_hotspot ? p.height : p.height / 2) - p.drop};
}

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
