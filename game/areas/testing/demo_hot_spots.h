#pragma once
// Tests that walk the demo's rooms: the game's hot spots on the placeholder pictures.

#include <cstdint>
#include <vector>

#include "runtime/platform/images.h"
#include "tools/content/content_file_writer.h"

namespace area_test {

// The packed game's placeholder pictures hold their hot spot in the middle (at the feet for those
// that stand, at a corner for those the game places by one, walls among them), where the room
// files' records put them; the test content leaves it at the corner. For the walk through the room
// (or a test of where the game stands what it makes) the hot spots are put where the game has
// them, and put back after.
class GameHotSpots {
 public:
  GameHotSpots() {
    for (const PlaceholderImage& p : placeholder_content_file().images) {
      Image* image = get_image_by_handle(p.handle);
      if (image == nullptr || p.feet_hotspot) continue;
      kept_.push_back({image, image->hotspot_x, image->hotspot_y});
      const auto [x, y] = placeholder_hotspot(p);
      image->hotspot_x = static_cast<int16_t>(x);
      image->hotspot_y = static_cast<int16_t>(y);
    }
  }
  ~GameHotSpots() {
    // Backwards, so an image listed twice gets its first value back.
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) k->image->hotspot_x = k->x, k->image->hotspot_y = k->y;
  }
  GameHotSpots(const GameHotSpots&) = delete;
  GameHotSpots& operator=(const GameHotSpots&) = delete;

 private:
  struct Kept {
    Image* image;
    int16_t x, y;
  };
  std::vector<Kept> kept_;
};

}  // namespace area_test
