/*
 * Draws scene objects through a recording renderer and checks the quads they produce, then checks
 * how objects return to their pools. The drawing tests clear the record just before draw(), so
 * only that call's quads are counted. Expected coordinates are worked out by hand from image size,
 * object size and borders. The pool test compares block addresses, so its order of releases and
 * creations matters.
 */
#include "runtime/scene/backdrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/object_pool.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"

namespace backdrop_test {

// Member order matters: scope_ takes renderer_ and store_ takes pack_, so each must be declared
// after what it uses, and is destroyed before it.
class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override { renderer_.init_renderer(); }
  // Builds an opaque white image in memory, four bytes per pixel, and uploads it so that
  // texture_slot can be compared later.
  Image* textured(int handle, int w, int h) {
    Image* image = store_.get(handle);
    image->width = static_cast<int16_t>(w);
    image->height = static_cast<int16_t>(h);
    image->pixels.reset(new uint8_t[size_t(w) * size_t(h) * 4]);
    std::fill_n(image->pixels.get(), size_t(w) * size_t(h) * 4, uint8_t(255));
    image->upload_texture();
    return image;
  }
  // Texture coordinates of the recorded quad's corners TL, TR, BR, BL (vertices 0, 1, 2, 4).
  static std::vector<FloatPoint> uv_corners(const RecordedCommand& q) {
    // The six vertices take corners 0, 1, 2, 2, 3, 0, so vertex 3 repeats bottom-right and
    // bottom-left is vertex 4.
    return {{q.quad[0].u0, q.quad[0].v0}, {q.quad[1].u0, q.quad[1].v0}, {q.quad[2].u0, q.quad[2].v0},
            {q.quad[4].u0, q.quad[4].v0}};
  }

  RecordingRenderer renderer_;
  ScopedRenderer scope_{renderer_};
  AssetPack pack_{"/nonexistent/Assets.dat"};
  ImageStore store_{pack_};
};

void expect_uv(const std::vector<FloatPoint>& got, const std::vector<FloatPoint>& want) {
  // A size mismatch leaves this helper before the loop can index past the shorter list; the
  // calling test still continues.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << "corner " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << "corner " << i;
  }
}

TEST_F(KindsTest, TiledBackdropIsOneWrappedQuad) {
  TiledBackdrop b(0, 0, 5);
  b.image = textured(1, 64, 64);
  b.set_width(1280);
  b.set_height(720);
  EXPECT_EQ(b.collision_shape.box, (Box{0, 0, 1280, 720}));
  b.color = Color{10, 20, 30, 200};
  renderer_.clear_record();
  b.draw();
  const auto quads = renderer_.quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(renderer_.texture_slot(b.image->texture_slot)->address_mode, TextureAddress::Wrap);
  // 20 by 11.25 tiles from a full tile at the top-left.
  expect_uv(uv_corners(quads[0]), {{0, 0}, {20, 0}, {20, 11.25f}, {0, 11.25f}});
  for (const QuadVertex& v : quads[0].quad) EXPECT_EQ(v.color, device_color(b.color));

  FloatPoint uv[4];
  // Scaling works about the centre (10, 5.625): the left edge becomes -10 / 2 + 10 = 5 and the top
  // -5.625 / 2 + 5.625 = 2.8125.
  b.set_scale(2.0f, 2.0f);  // twice as large, still centred
  b.texture_corners(uv);
  expect_uv(std::vector<FloatPoint>(uv, uv + 4), {{5, 2.8125f}, {15, 2.8125f}, {15, 8.4375f}, {5, 8.4375f}});
  b.set_scale(1.0f, 1.0f);
  // At 90 degrees the top-left distances (-10, -5.625) from the centre turn into (-5.625, 10),
  // which gives (4.375, 15.625).
  b.set_texture_angle(90.0f);  // the u and v spans trade places
  b.texture_corners(uv);
  expect_uv(std::vector<FloatPoint>(uv, uv + 4),
            {{4.375f, 15.625f}, {4.375f, -4.375f}, {15.625f, -4.375f}, {15.625f, 15.625f}});
}

TEST_F(KindsTest, TiledBackdropOffsetsWrapByTheImageAndGuardSizeZero) {
  TiledBackdrop b(0, 0, 5);
  b.image = textured(2, 64, 64);
  // 70 wraps to 6 in a 64-pixel image; -10 is already within one period and keeps its sign.
  b.set_offset(70.0f, -10.0f);
  EXPECT_EQ(b.offset_x, 6.0f);
  EXPECT_EQ(b.offset_y, -10.0f);
  Image* empty = store_.get(3);  // size 0, no pixels
  b.image = empty;
  // The offset is wrapped when it is set, using the current image, so it has to be set again after
  // the image changes.
  b.set_offset(70.0f, -10.0f);
  EXPECT_EQ(b.offset_x, 0.0f);
  EXPECT_EQ(b.offset_y, 0.0f);
  renderer_.clear_record();
  b.draw();
  EXPECT_TRUE(renderer_.quads().empty());
}

TEST_F(KindsTest, NineSliceKeepsCornersUpToHalfTheSize) {
  NineSlice n(100, 50, 6);
  n.image = textured(4, 64, 32);
  // Left and right borders of 30 exceed half the width of 40, so each is drawn 20 wide and the
  // middle column gets no width. The borders of 8 fit within half the height and stay 8.
  n.border_left = 30;
  n.border_right = 30;
  n.border_top = 8;
  n.border_bottom = 8;
  n.set_width(40);
  n.set_height(100);
  n.color = Color{0, 0, 0, 0};  // drawn without its colour, even when invisible by alpha
  renderer_.clear_record();
  n.draw();
  const auto quads = renderer_.quads();
  ASSERT_EQ(quads.size(), 9u);
  const int xs[4] = {100, 120, 120, 140};  // columns 20, 0, 20 wide
  const int ys[4] = {50, 58, 142, 150};
  // Texture edges still use the full borders, 30 and 64 - 30 = 34 across, so a narrowed corner is
  // squeezed rather than cropped.
  const float us[4] = {0.0f, 30.0f / 64, 34.0f / 64, 1.0f};
  const float vs[4] = {0.0f, 8.0f / 32, 24.0f / 32, 1.0f};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const QuadRequest& q = quads[size_t(i * 3 + j)].request;  // column by column, top to bottom
      EXPECT_EQ(q.kind, QuadKind::TextureRect);
      EXPECT_EQ(q.x1, xs[i]);
      EXPECT_EQ(q.x2, xs[i + 1]);
      EXPECT_EQ(q.y1, ys[j]);
      EXPECT_EQ(q.y2, ys[j + 1]);
      EXPECT_FLOAT_EQ(q.left, us[i]);
      EXPECT_FLOAT_EQ(q.right, us[i + 1]);
      EXPECT_FLOAT_EQ(q.top, vs[j]);
      EXPECT_FLOAT_EQ(q.bottom, vs[j + 1]);
      EXPECT_EQ(q.color, kWhite);
      EXPECT_EQ(q.slot, n.image->texture_slot);
    }
  }
}

TEST_F(KindsTest, TextHolderPrintsNumbersAsTheGameDoes) {
  TextHolder t(0, 0, 7);
  t.set_number(2.5);
  EXPECT_EQ(t.text, "2.5");
  // A large value switches to exponent form with six decimals, whereas 2.5 prints without trailing
  // zeros.
  t.set_number(1e10);
  EXPECT_EQ(t.text, "1.000000e+10");
}

TEST_F(KindsTest, EachKindGoesBackToItsOwnPoolLastInFirstOut) {
  Sprite* a = new_sprite(0, 0, 1);
  // Read after the first creation, so one release and one new creation must bring the free stack
  // back to this level.
  const int32_t free_after_first = object_pool_of<Sprite>().top();
  a->dealloc();
  Sprite* b = new_sprite(5, 5, 2);  // another type of the same class reuses the block
  EXPECT_EQ(static_cast<void*>(b), static_cast<void*>(a));
  EXPECT_EQ(b->type_id, 2);
  EXPECT_EQ(b->collision, &b->collision_shape);
  EXPECT_EQ(object_pool_of<Sprite>().top(), free_after_first);

  TextHolder* t = new_text_holder(0, 0, 3);
  TiledBackdrop* d = new_tiled_backdrop(0, 0, 4);
  NineSlice* n = new_nine_slice(0, 0, 5);
  EXPECT_EQ(object_pool_of<TextHolder>().total(), ObjectPool::kFirstRefill);
  // The sprite is released last: if the kinds shared one pool, the next text holder would receive
  // its block instead of t's.
  for (FrameObject* o : std::initializer_list<FrameObject*>{t, d, n, b}) o->dealloc();
  EXPECT_EQ(new_text_holder(0, 0, 3), t);
  EXPECT_EQ(new_tiled_backdrop(0, 0, 4), d);
  EXPECT_EQ(new_nine_slice(0, 0, 5), n);
  // Hands the recreated objects back, so the test leaves none of them in use.
  for (FrameObject* o : std::initializer_list<FrameObject*>{t, d, n}) o->dealloc();
}

}  // namespace
