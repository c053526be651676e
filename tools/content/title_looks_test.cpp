#include "tools/content/title_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/objects/object_types.h"
#include "tools/content/placeholder_looks.h"

namespace title_looks_test {

PackImage title_picture(int frame) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const auto found = std::find_if(images.begin(), images.end(), [&](const PlaceholderImage& p) {
    return p.type_id == type_id::TitleWidget && p.animation == "Default" && p.frame + 1 == frame;
  });
  EXPECT_NE(found, images.end()) << frame;
  return found == images.end() ? PackImage{} : placeholder_picture(*found);
}

// The pixel of `img` that a point (dx, dy) from the hot spot of the image shown turned by
// `degrees` and at `scale` falls on; null outside the picture.
const uint8_t* turned_pixel(const PackImage& img, double dx, double dy, double degrees, double scale) {
  const double a = -degrees * std::numbers::pi / 180.0;
  const double u = (dx * std::cos(a) - dy * std::sin(a)) / scale + img.hotspot_x;
  const double v = (dx * std::sin(a) + dy * std::cos(a)) / scale + img.hotspot_y;
  const int x = int(std::floor(u)), y = int(std::floor(v));
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return nullptr;
  return &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
}
bool shown(const uint8_t* p) { return p != nullptr && p[3] > 1; }

// The title's large cog is eight pieces at its centre, piece n turned n times 45 degrees, all
// shown at twice their picture and dyed the cog's colour: together they close the ring all
// round, with one tooth per piece standing out of it, and are drawn light enough for the dye
// to show (a numbered panel once stood where each piece was).
TEST(TitleLooks, TheEightCogPiecesMakeOneToothedCog) {
  const PackImage piece = title_picture(title_frame::cog_piece);
  ASSERT_EQ(piece.hotspot_x, 0) << "the hot spot is the cog's centre";
  ASSERT_EQ(piece.hotspot_y, piece.height / 2);
  auto covered = [&](double radius, double angle) {
    const double a = angle * std::numbers::pi / 180.0;
    for (int n = 0; n < 8; ++n) {
      if (shown(turned_pixel(piece, radius * std::cos(a), radius * std::sin(a), 45.0 * n, 2.0))) return true;
    }
    return false;
  };
  constexpr double kRing = 2 * 120, kTeeth = 2 * 148;  // on screen, from the centre
  int gaps = 0, teeth = 0;
  bool on_tooth = covered(kTeeth, -0.25);
  for (double angle = 0; angle < 360; angle += 0.25) {
    gaps += covered(kRing, angle) ? 0 : 1;
    const bool tooth = covered(kTeeth, angle);
    teeth += tooth && !on_tooth ? 1 : 0;
    on_tooth = tooth;
  }
  EXPECT_EQ(gaps, 0) << "the ring is whole";
  EXPECT_EQ(teeth, 8);
  long light = 0, drawn = 0;
  for (size_t i = 0; i < piece.rgba.size(); i += 4) {
    if (piece.rgba[i + 3] < 255) continue;
    ++drawn;
    light += piece.rgba[i] > 190 ? 1 : 0;
  }
  EXPECT_GT(light, drawn * 3 / 4);
}

// The two small gears stand at (920, 340) and (1080, 250), shown at twice their picture, and turn
// by the same angle the opposite ways (the one at (1080, 250) negated): at every angle their
// teeth mesh, so that the metal of one lies over the other's on a few pixels at most where a tip
// grazes a gap's corner (with the teeth out of phase it is hundreds), while they come close
// enough that the teeth reach into each other's gaps.
TEST(TitleLooks, TheSmallGearsMeshAtTheirPlaces) {
  const PackImage near = title_picture(title_frame::gear_b), far = title_picture(title_frame::gear_a);
  ASSERT_EQ(near.width, far.width);
  auto metal = [](const uint8_t* p) { return shown(p) && p[0] > 120; };  // not the dark outline
  for (double angle = 0; angle < 30; angle += 1.5) {
    int both = 0, reach = 0;
    for (int y = 200; y < 400; ++y) {
      for (int x = 900; x < 1100; ++x) {
        const uint8_t* a = turned_pixel(near, x + 0.5 - 920, y + 0.5 - 340, angle, 2.0);
        const uint8_t* b = turned_pixel(far, x + 0.5 - 1080, y + 0.5 - 250, -angle, 2.0);
        both += metal(a) && metal(b) ? 1 : 0;
        reach += shown(a) && shown(b) ? 1 : 0;
      }
    }
    EXPECT_LE(both, 8) << "at " << angle << " degrees";
    EXPECT_GT(reach, 0) << "at " << angle << " degrees";
  }
}

}  // namespace title_looks_test
