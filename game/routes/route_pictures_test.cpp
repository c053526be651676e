// The route runs' picture check of the protagonist's place, on pictures laid out as the game draws
// them: the protagonist's figure at his feet, and over him the placeholder content's pictures at
// the places and sizes the game gives them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/pictures.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/placeholder_looks.h"

namespace route_pictures_test {

using demo_route::kPictureHeight;
using demo_route::kPictureWidth;
using demo_route::Picture;
using demo_route::placeholder_box_on_body;

// A view of sky with pictures laid over it, each at `scale` times its size with its hot spot at a
// place of the view, blended by its alpha.
class View {
 public:
  View() : rgba_(size_t(kPictureWidth) * kPictureHeight * 4) {
    for (size_t i = 0; i < rgba_.size(); i += 4) rgba_[i] = 120, rgba_[i + 1] = 140, rgba_[i + 2] = 190, rgba_[i + 3] = 255;
  }
  View& lay(const PackImage& img, int x, int y, int scale = 1) {
    for (int iy = 0; iy < img.height * scale; ++iy) {
      for (int ix = 0; ix < img.width * scale; ++ix) {
        const int vx = x - img.hotspot_x * scale + ix, vy = y - img.hotspot_y * scale + iy;
        if (vx < 0 || vy < 0 || vx >= kPictureWidth || vy >= kPictureHeight) continue;
        const uint8_t* s = &img.rgba[(size_t(iy / scale) * img.width + ix / scale) * 4];
        uint8_t* d = &rgba_[(size_t(vy) * kPictureWidth + vx) * 4];
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
      }
    }
    return *this;
  }
  Picture picture() const { return Picture(kPictureWidth, kPictureHeight, rgba_); }

 private:
  std::vector<unsigned char> rgba_;
};

PackImage look(const std::vector<PlaceholderImage>& images, int type, const char* animation, int frame) {
  const auto found = std::find_if(images.begin(), images.end(), [&](const PlaceholderImage& p) {
    return p.type_id == type && p.animation == animation && p.frame == frame;
  });
  EXPECT_NE(found, images.end()) << animation;
  return found == images.end() ? PackImage{} : placeholder_picture(*found);
}

// The protagonist stands with his feet at (600, 560): his own figure passes; a numbered tile over
// his body (an image that keeps it, 66 by 48 as the room props) is found, and so is the plain
// panel the HUD's pieces kept, as the arrow over his head where he can use a door was drawn (twice
// its 64 pixels, 112 over his feet), while the arrow drawn as what it is, and a numbered tile well
// above his head, pass.
TEST(RoutePictures, APlaceholdersBoxOnTheProtagonistsBodyIsFound) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  constexpr int kX = 600, kFeet = 560, kArrowOverFeet = 112;
  const PackImage figure = look(images, type_id::Tavik, "Idle", 0);
  const PackImage panel = look(images, type_id::HudPiece, "Default", 0);
  const PackImage arrow = look(images, type_id::HudPiece, "Arrow", 0);
  const PackImage tile = placeholder_image(5962, 66, 48);
  EXPECT_FALSE(placeholder_box_on_body(View().lay(figure, kX, kFeet).picture(), kX, kFeet));
  EXPECT_FALSE(placeholder_box_on_body(View().lay(figure, kX, kFeet).lay(arrow, kX, kFeet - kArrowOverFeet, 2).picture(), kX, kFeet));
  EXPECT_FALSE(placeholder_box_on_body(View().lay(figure, kX, kFeet).lay(tile, kX, kFeet - 200).picture(), kX, kFeet));
  EXPECT_TRUE(placeholder_box_on_body(View().lay(figure, kX, kFeet).lay(tile, kX, kFeet - 50).picture(), kX, kFeet));
  EXPECT_TRUE(placeholder_box_on_body(View().lay(figure, kX, kFeet).lay(panel, kX, kFeet - kArrowOverFeet, 2).picture(), kX, kFeet));
  // At the view's edge the part of the body inside it is looked at.
  EXPECT_TRUE(placeholder_box_on_body(View().lay(tile, 10, kFeet - 50).picture(), 10, kFeet));
}

}  // namespace route_pictures_test
