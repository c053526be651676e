#include "runtime/scene/collision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "runtime/scene/frame_object.h"

namespace collision_test {

ActionPoint g_points[kMaxActionPoints];

// A 4x4 L: column 0 and the bottom row are solid.
//   X . . .
//   X . . .
//   X . . .
//   X X X X
std::unique_ptr<Image> make_l_image(bool with_mask) {
  auto image = std::make_unique<Image>(nullptr, 1, g_points);
  image->width = 4;
  image->height = 4;
  image->pixels.reset(new uint8_t[4 * 4 * 4]());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      if (x == 0 || y == 3) image->pixels[(y * 4 + x) * 4 + 3] = 1;  // alpha 1 is solid
    }
  }
  if (with_mask) image->upload_texture();
  return image;
}

// A sprite-like owner with its shape.
struct SpriteShape {
  FrameObject object;
  SpriteCollision shape;
  SpriteShape(int x, int y, const Image* image, uint32_t flags = 0) : object(x, y, 1), shape(&object) {
    object.collision = &shape;
    shape.flags = flags;
    shape.image = image;
    if (image != nullptr) {
      shape.hotspot_x = image->hotspot_x;
      shape.hotspot_y = image->hotspot_y;
    }
    shape.update_transform();
  }
  ~SpriteShape() { object.collision = nullptr; }
  void scale(float sx, float sy) {
    shape.scale_x = sx;
    shape.scale_y = sy;
    shape.update_transform();
  }
};

struct BoxShape {
  FrameObject object;
  BackdropCollision shape;
  BoxShape(int x, int y, int w, int h) : object(x, y, 2), shape(&object) {
    object.collision = &shape;
    object.width = w;
    object.height = h;
    shape.update_box();
  }
  ~BoxShape() { object.collision = nullptr; }
};

class CollisionTest : public ::testing::Test {
 protected:
  RecordingRenderer renderer_;
  ScopedRenderer scope_{renderer_};
  std::unique_ptr<Image> l_ = make_l_image(true);
  std::unique_ptr<Image> l_pixels_ = make_l_image(false);
};

TEST_F(CollisionTest, MaskAgainstBoxesTestsOnlyTheIntersection) {
  for (const Image* image : {l_.get(), l_pixels_.get()}) {
    SpriteShape l(100, 100, image);
    ASSERT_EQ(l.shape.shape_type, kShapeImageMask);
    EXPECT_EQ(l.shape.box, (Box{100, 100, 104, 104}));
    const struct { Box box; bool hit; } cases[] = {
        {{101, 100, 104, 103}, false},  // the empty corner of the L
        {{101, 100, 104, 104}, true},   // reaches the bottom row
        {{99, 99, 101, 101}, true},     // the top of the column
        {{104, 100, 110, 104}, false},  // only touches: x2 == x1
        {{90, 90, 100, 100}, false},
    };
    for (const auto& c : cases) {
      BoxShape box(c.box.x1, c.box.y1, c.box.x2 - c.box.x1, c.box.y2 - c.box.y1);
      EXPECT_EQ(collide(l.shape, box.shape), c.hit) << c.box.x1 << "," << c.box.y1;
      EXPECT_EQ(collide(box.shape, l.shape), c.hit) << "reversed " << c.box.x1 << "," << c.box.y1;
    }
  }
}

TEST_F(CollisionTest, PointModeTestsThePixelUnderThePosition) {
  SpriteShape l(100, 100, l_.get());
  // Flags 9: box mode and point mode; the probe's own image does not matter.
  const struct { int x, y; bool hit; } cases[] = {{100, 101, true}, {102, 101, false}, {103, 103, true}, {104, 103, false}};
  for (const auto& c : cases) {
    SpriteShape probe(c.x, c.y, l_.get(), kShapeBoxMode | kShapePointMode);
    EXPECT_EQ(probe.shape.shape_type, kShapeSpriteBox);
    EXPECT_EQ(collide(probe.shape, l.shape), c.hit) << c.x << "," << c.y;
  }
}

TEST_F(CollisionTest, MaskAgainstMaskNeedsACommonSolidPixel) {
  SpriteShape a(0, 0, l_.get());
  SpriteShape hole(1, -1, l_.get());  // its column runs through a's empty area, its row misses a
  SpriteShape row(2, 0, l_.get());    // its column meets a's bottom row at (2, 3)
  EXPECT_FALSE(collide(a.shape, hole.shape));
  EXPECT_TRUE(collide(a.shape, row.shape));
  EXPECT_TRUE(collide(row.shape, a.shape));
}

TEST_F(CollisionTest, BoxModeOnBothSidesIgnoresPixels) {
  // b's box covers only a's empty corner.
  SpriteShape a(0, 0, l_.get(), kShapeBoxMode);
  SpriteShape b(1, -1, l_.get(), kShapeBoxMode);
  EXPECT_TRUE(collide(a.shape, b.shape));
  // With a in mask mode, a's pixels decide against b's full rectangle.
  SpriteShape a_mask(0, 0, l_.get());
  EXPECT_FALSE(collide(a_mask.shape, b.shape));
  EXPECT_FALSE(collide(b.shape, a_mask.shape));
}

TEST_F(CollisionTest, ScaledMaskMapsEachPixelBack) {
  SpriteShape l(0, 0, l_.get());
  l.scale(2.0f, 2.0f);
  EXPECT_EQ(l.shape.shape_type, kShapeTransformedMask);
  EXPECT_EQ(l.shape.box, (Box{0, 0, 8, 8}));
  const struct { Box box; bool hit; } cases[] = {
      {{2, 0, 8, 6}, false}, {{0, 0, 2, 2}, true}, {{6, 6, 8, 8}, true}, {{2, 5, 8, 6}, false}};
  for (const auto& c : cases) {
    BoxShape box(c.box.x1, c.box.y1, c.box.x2 - c.box.x1, c.box.y2 - c.box.y1);
    EXPECT_EQ(collide(l.shape, box.shape), c.hit) << c.box.x1 << "," << c.box.y1;
  }
  // Scaled against scaled: the corner blocks of two doubled L's meet.
  SpriteShape other(6, 0, l_.get());
  other.scale(2.0f, 2.0f);
  EXPECT_TRUE(collide(l.shape, other.shape));
}

TEST_F(CollisionTest, RotatedNinetyIsExactAndSwapsTheBox) {
  auto tall = std::make_unique<Image>(nullptr, 2, g_points);
  tall->width = 4;
  tall->height = 10;
  tall->pixels.reset(new uint8_t[4 * 10 * 4]());
  SpriteShape s(50, 50, tall.get());
  s.shape.set_angle(90.0f);
  EXPECT_EQ(s.shape.cos_a, 0.0f);
  EXPECT_EQ(s.shape.sin_a, 1.0f);
  EXPECT_EQ(s.shape.box.x2 - s.shape.box.x1, 10);
  EXPECT_EQ(s.shape.box.y2 - s.shape.box.y1, 4);

  // The L turned by 90: local (j, i) reads image pixel (4 - i, j).
  SpriteShape l(0, 0, l_.get());
  l.shape.set_angle(90.0f);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int u = 4 - i;
      const int v = j;
      const bool expected = u < 4 && (u == 0 || v == 3);
      EXPECT_EQ(l.shape.solid_at(j, i), expected) << j << "," << i;
    }
  }
}

TEST_F(CollisionTest, MirroredSpriteCollidesWithThePixelsItShows) {
  // Hotspot at the image's left edge: mirrored, the image lies left of the position.
  SpriteShape m(10, 0, l_.get());
  m.scale(-1.0f, 1.0f);
  EXPECT_EQ(m.shape.box, (Box{6, 0, 10, 4}));
  // Mirrored, the solid column is the rightmost one (x = 9).
  BoxShape right_column(9, 0, 1, 3);
  BoxShape left_top(6, 0, 1, 3);
  EXPECT_TRUE(collide(m.shape, right_column.shape));
  EXPECT_FALSE(collide(m.shape, left_top.shape));
  // Upside down as well: the row is now on top.
  m.scale(-1.0f, -1.0f);
  EXPECT_EQ(m.shape.box, (Box{6, -4, 10, 0}));
  BoxShape top_row(6, -4, 3, 1);
  BoxShape bottom_left(6, -1, 1, 1);
  EXPECT_TRUE(collide(m.shape, top_row.shape));
  EXPECT_FALSE(collide(m.shape, bottom_left.shape));
}

TEST_F(CollisionTest, ShapesThatShowNothingNeverCollide) {
  BoxShape big(-100, -100, 1000, 1000);
  SpriteShape zero(0, 0, l_.get());
  zero.scale(0.0f, 1.0f);
  EXPECT_TRUE(zero.shape.box.x1 == zero.shape.box.x2);
  EXPECT_FALSE(collide(zero.shape, big.shape));
  SpriteShape zero_box(0, 0, l_.get(), kShapeBoxMode);
  zero_box.scale(1.0f, 0.0f);
  BoxShape big_box(-100, -100, 1000, 1000);
  EXPECT_FALSE(collide(zero_box.shape, big_box.shape));

  SpriteShape no_image(0, 0, nullptr);
  EXPECT_FALSE(collide(no_image.shape, big.shape));
  // An image with neither mask nor pixels: its box is there, its pixels are not.
  Image bare(nullptr, 3, g_points);
  bare.width = 4;
  bare.height = 4;
  SpriteShape ghost(0, 0, &bare);
  EXPECT_FALSE(collide(ghost.shape, big.shape));
}

TEST_F(CollisionTest, OverlapsRefusesSelfNoCollisionAndShapelessObjects) {
  SpriteShape a(0, 0, l_.get());
  SpriteShape b(0, 0, l_.get());
  EXPECT_TRUE(a.object.overlaps(b.object));
  EXPECT_FALSE(a.object.overlaps(a.object));
  b.object.flags |= kFlagNoCollision;
  EXPECT_FALSE(a.object.overlaps(b.object));
  FrameObject shapeless(0, 0, 3);
  EXPECT_FALSE(a.object.overlaps(shapeless));
  EXPECT_FALSE(shapeless.overlaps(a.object));
}

TEST_F(CollisionTest, FarPixelsOfExtremeScalesDoNotWrapAround) {
  // 2 x 400 at x-scale 0.05 and y-scale 10, turned 30 degrees: the inverse factors are large and
  // the box is thousands of pixels, so 32-bit products would wrap and report stray solid pixels.
  std::vector<uint8_t> opaque(2 * 400 * 4, 255);
  auto image = std::make_unique<Image>(nullptr, 4, g_points);
  image->width = 2;
  image->height = 400;
  image->pixels.reset(new uint8_t[opaque.size()]);
  std::copy(opaque.begin(), opaque.end(), image->pixels.get());
  SpriteShape s(0, 0, image.get());
  s.shape.scale_x = 0.05f;
  s.shape.scale_y = 10.0f;
  s.shape.set_angle(30.0f);
  const SpriteCollision& c = s.shape;
  const int bw = c.box.x2 - c.box.x1;
  const int bh = c.box.y2 - c.box.y1;
  ASSERT_GT(bw, 1000);
  ASSERT_GT(bh, 1000);
  const double co = std::cos(30.0 / 57.29577951308232);
  const double si = std::sin(30.0 / 57.29577951308232);
  int solid = 0;
  for (int i = 0; i < bh; i += 3) {
    for (int j = 0; j < bw; ++j) {
      if (!c.solid_at(j, i)) continue;
      ++solid;
      const double x = j + c.origin_x;
      const double y = i + c.origin_y;
      const double u = (x * co - y * si) / 0.05;
      const double v = (y * co + x * si) / 10.0;
      ASSERT_TRUE(u > -1.0 && u < 3.0 && v > -1.0 && v < 401.0) << "stray pixel at " << j << "," << i;
    }
  }
  EXPECT_GT(solid, 0);
}

// The overlap as its definition reads: some pixel of the two boxes' intersection is solid in both
// shapes (a box shape is solid everywhere), tried one pixel at a time; two shapes in box mode
// are decided by their boxes.
bool overlap_by_plain_scan(const SpriteCollision& a, const CollisionBase& b) {
  const int x1 = std::max(a.box.x1, b.box.x1);
  const int y1 = std::max(a.box.y1, b.box.y1);
  const int x2 = std::min(a.box.x2, b.box.x2);
  const int y2 = std::min(a.box.y2, b.box.y2);
  if ((a.flags & b.flags & kShapeBoxMode) != 0) return x1 < x2 && y1 < y2;
  const SpriteCollision* sb = b.is_box_shape() ? nullptr : b.as_sprite();
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (!a.solid_at(x - a.box.x1, y - a.box.y1)) continue;
      if (sb != nullptr && !sb->solid_at(x - b.box.x1, y - b.box.y1)) continue;
      return true;
    }
  }
  return false;
}

TEST_F(CollisionTest, TurnedAndStretchedImagesMeetExactlyThePixelsAPlainScanFinds) {
  // 16 x 16 with holes, so that single pixels decide; hotspot off the middle.
  auto holed = std::make_unique<Image>(nullptr, 5, g_points);
  holed->width = 16;
  holed->height = 16;
  holed->hotspot_x = 5;
  holed->hotspot_y = 11;
  holed->pixels.reset(new uint8_t[16 * 16 * 4]());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((x * 3 + y * 5) % 7 != 0) holed->pixels[(y * 16 + x) * 4 + 3] = 255;
    }
  }
  holed->upload_texture();
  const float angles[] = {0.0f, 12.5f, 90.0f, 142.0f, 200.0f, 301.0f, -45.0f};
  const struct { float x, y; } scales[] = {{1, 1}, {39, 4}, {0.5f, 2}, {-1, 1}, {-2.5f, -0.7f}};
  int hits = 0;
  int misses_inside_the_box = 0;
  int solid_pixels = 0;
  for (const float angle : angles) {
    for (const auto& scale : scales) {
      for (const uint32_t flags : {0u, kShapeBoxMode}) {
        SpriteShape turned(300, 200, holed.get(), flags);
        turned.shape.scale_x = scale.x;
        turned.shape.scale_y = scale.y;
        turned.shape.set_angle(angle);
        const Box& tb = turned.shape.box;
        // A small mask, a second turned image and a plain box, stepped across the whole box
        // and a little past its edges.
        SpriteShape l(0, 0, l_.get());
        SpriteShape other(0, 0, holed.get());
        other.shape.scale_x = 1.5f;
        other.shape.scale_y = -0.8f;
        other.shape.set_angle(33.0f);
        BoxShape box(0, 0, 3, 2);
        // A one-pixel box reads single pixels, so a column lost at the edge of a row shows; the
        // largest shapes are read at every third pixel each way.
        BoxShape dot(0, 0, 1, 1);
        const int dot_step = (tb.x2 - tb.x1) * (tb.y2 - tb.y1) > 20000 ? 3 : 1;
        for (int y = tb.y1 - 1; y <= tb.y2; y += dot_step) {
          for (int x = tb.x1 - 1; x <= tb.x2; x += dot_step) {
            dot.object.x = x;
            dot.object.y = y;
            dot.shape.update_box();
            const bool expected = overlap_by_plain_scan(turned.shape, dot.shape);
            ASSERT_EQ(collide(turned.shape, dot.shape), expected)
                << "angle " << angle << " scale " << scale.x << "," << scale.y << " flags " << flags << " pixel " << x
                << "," << y;
            solid_pixels += expected;
          }
        }
        const int step_x = std::max(1, (tb.x2 - tb.x1 + 40) / 23);
        const int step_y = std::max(1, (tb.y2 - tb.y1 + 40) / 19);
        for (int y = tb.y1 - 20; y < tb.y2 + 20; y += step_y) {
          for (int x = tb.x1 - 20; x < tb.x2 + 20; x += step_x) {
            for (FrameObject* o : {&l.object, &other.object, &box.object}) {
              o->x = x;
              o->y = y;
              static_cast<ObjectCollision*>(o->collision)->update_box();
              const bool expected = overlap_by_plain_scan(turned.shape, *o->collision);
              ASSERT_EQ(collide(turned.shape, *o->collision), expected)
                  << "angle " << angle << " scale " << scale.x << "," << scale.y << " flags " << flags << " at "
                  << x << "," << y << " against type " << o->type_id;
              ASSERT_EQ(collide(*o->collision, turned.shape), expected) << "reversed";
              hits += expected;
              const Box& ob = o->collision->box;
              misses_inside_the_box += !expected && ob.x1 < tb.x2 && tb.x1 < ob.x2 && ob.y1 < tb.y2 && tb.y1 < ob.y2;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(solid_pixels, 10000);
  EXPECT_GT(hits, 300);
  EXPECT_GT(misses_inside_the_box, 300) << "the cases reach the parts of the boxes the images leave empty";
}

}  // namespace
