// The renderer's state model, on the recording backend: slots, sampler-state caching, the
// coordinate transform, captures and render targets.

#include "runtime/platform/renderer.h"

#include <gtest/gtest.h>

#include "runtime/platform/recording_renderer.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"

namespace renderer_test {

// The start-up order of the game: game target, then the renderer's own textures.
class RendererTest : public ::testing::Test {
 protected:
  // The order fixes the slot numbers the tests count on: the game target exists before
  // init_renderer, so it holds slot 1 and the capture texture gets slot 2. The record is cleared
  // last so that start-up commands do not appear in a test's counts.
  void SetUp() override {
    game_target_.create(1280, 720);
    init_renderer();
    rec_.clear_record();
  }
  // The shader records are static and outlive the fixture, so they are reset here, while rec_
  // still exists to take its programs back.
  void TearDown() override {
    game_target_.release();
    unload_all_shaders();
  }

  RecordingRenderer rec_;
  // Declared after rec_ and therefore destroyed before it, so the scope does not outlast the
  // renderer it refers to.
  ScopedRenderer scope_{rec_};
  RenderTarget game_target_;
};

TEST_F(RendererTest, StartUpOrderGivesWhiteZeroGameTargetOneCaptureTwo) {
  EXPECT_EQ(rec_.white_texture_slot(), 0);
  EXPECT_EQ(game_target_.texture_slot(), 1);
  EXPECT_EQ(rec_.capture_texture_slot(), 2);
  EXPECT_EQ(rec_.texture_slot(2)->filter, TextureFilter::Linear);
  EXPECT_EQ(rec_.texture_slot(0)->filter, TextureFilter::Point);
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_EQ(create_texture(pixel, 1, 1), 3);
}

TEST_F(RendererTest, FullTableCreatesNothingAndReturnsZero) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  int last = 0;
  // Slots 0 to 2 are taken at start-up, so filling from 3 uses up the rest of the table and the
  // last slot given is kTextureTableSize - 1.
  for (int i = 3; i < kTextureTableSize; ++i) last = create_texture(pixel, 1, 1);
  EXPECT_EQ(last, kTextureTableSize - 1);
  rec_.clear_record();
  // A failed creation returns 0, which is also the white texture's slot, so the result still names
  // a texture that exists.
  EXPECT_EQ(create_texture(pixel, 1, 1), 0);
  EXPECT_TRUE(rec_.of_kind(RecordKind::CreateTexture).empty());
  // A slot freed anywhere is the first free one again, the lowest first.
  rec_.release_texture(9000);
  // Released after 9000 but handed out before it: reuse follows the slot number, not the order of
  // release.
  rec_.release_texture(500);
  EXPECT_EQ(create_texture(pixel, 1, 1), 500);
  EXPECT_EQ(create_texture(pixel, 1, 1), 9000);
  EXPECT_EQ(create_texture(pixel, 1, 1), 0);
}

TEST_F(RendererTest, SamplerStatesAreWrittenOnlyWhenTheyChange) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  const int a = create_texture(pixel, 1, 1);
  const int b = create_texture(pixel, 1, 1);
  rec_.set_texture_filter(a, TextureFilter::Point);
  rec_.set_texture_filter(b, TextureFilter::Point);
  const int before = rec_.sampler_state_writes();
  bind_texture(a);
  EXPECT_EQ(rec_.sampler_state_writes() - before, 2);  // filter and address, once each
  bind_texture(b);
  // b has the same filter and address mode as a, so changing the texture writes no sampler state.
  EXPECT_EQ(rec_.sampler_state_writes() - before, 2);
  rec_.set_texture_address_mode(b, TextureAddress::Wrap);
  bind_texture(b);
  // Only the address mode differs now, which adds one write: 2 + 1 = 3.
  EXPECT_EQ(rec_.sampler_state_writes() - before, 3);
  EXPECT_EQ(rec_.sampler_address(0), TextureAddress::Wrap);
  reset_render_states();
  bind_texture(b);
  // b's settings are unchanged, yet the reset and the bind together write both states again: 3 + 2
  // = 5.
  EXPECT_EQ(rec_.sampler_state_writes() - before, 5);
}

TEST_F(RendererTest, PixelRectangleMapsToClipSpaceWithTheBias) {
  set_viewport(0, 0, 1280, 720);
  set_draw_offset(0, 0);
  set_quad_rect(0, 0, 1280, 720);
  const QuadVertices& q = rec_.quad_vertices();
  // A pixel is 2 / 1280 wide in clip space, so -1.1 / 1280 shifts the quad left by 0.55 of a
  // pixel. The vertical bias is added before y is negated, so it shifts the quad up by the same
  // fraction.
  const float bx = float(-1.1 / 1280);
  const float by = float(-1.1 / 720);
  EXPECT_EQ(q[0].x, -1.0f + bx);
  EXPECT_EQ(q[0].y, -(-1.0f + by));
  // The sum comes to 1 plus the bias. It is left unsimplified because EXPECT_EQ compares floats
  // exactly, and a shorter form could round differently.
  EXPECT_EQ(q[2].x, (1280.0f * (2.0f / 1280.0f) - 1.0f) + bx);
  EXPECT_EQ(q[2].y, -((720.0f * (2.0f / 720.0f) - 1.0f) + by));
  // Corners in the order TL, TR, BR, BR, BL, TL.
  EXPECT_EQ(q[1].x, q[2].x);
  EXPECT_EQ(q[3].x, q[2].x);
  EXPECT_EQ(q[4].x, q[0].x);
  EXPECT_EQ(q[4].y, q[3].y);
  EXPECT_EQ(q[5].y, q[0].y);
  // The second coordinates never change.
  EXPECT_EQ(q[2].u1, 1.0f);
  EXPECT_EQ(q[4].v1, 1.0f);

  // The draw offset moves every position; the layer drawing puts its scroll there.
  set_draw_offset(-640, 0);
  set_quad_rect(640, 0, 1280, 720);
  // 640 - 640 = 0, so the left edge lands where it did for the rectangle at x = 0.
  EXPECT_EQ(rec_.quad_vertices()[0].x, -1.0f + bx);
}

TEST_F(RendererTest, DrawsRecordTheirRectanglesCoordinatesAndTarget) {
  game_target_.push();
  draw_texture_rect(10, 20, 30, 40, Color{1, 2, 3, 4}, 0, 0.25f, 0.5f, 0.75f, 1.0f);
  game_target_.pop();
  draw_color_rect(0, 0, 5, 5, kWhite, 0);
  const std::vector<RecordedCommand> quads = rec_.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].request.kind, QuadKind::TextureRect);
  EXPECT_EQ(quads[0].target_slot, game_target_.texture_slot());
  EXPECT_EQ(quads[0].request.x2, 30);
  // Vertex 2 is the bottom right corner and takes the right-hand u, 0.75; vertex 4 is the bottom
  // left and takes the lower v, 1.0.
  EXPECT_EQ(quads[0].quad[2].u0, 0.75f);
  EXPECT_EQ(quads[0].quad[4].v0, 1.0f);
  // The fourth colour component goes to the highest byte and the other three follow in order, so
  // {1, 2, 3, 4} packs to 0x04010203.
  EXPECT_EQ(quads[0].quad[0].color, 0x04010203u);
  // With the game target popped, the draw goes to the back buffer, which is recorded as slot -1.
  EXPECT_EQ(quads[1].target_slot, -1);
  EXPECT_EQ(quads[1].request.kind, QuadKind::ColorRect);
}

TEST_F(RendererTest, CaptureFillsAndCopiesWhatLiesOnTheTarget) {
  game_target_.push();
  // The rectangle is 100 wide, but its first 10 columns lie left of the target. The texture keeps
  // the full size and is cleared, and the 90 columns that exist are copied to x = 10.
  EXPECT_EQ(capture_screen_rect(-10, 0, 90, 50), rec_.capture_texture_slot());
  EXPECT_EQ(rec_.capture_width(), 100);
  EXPECT_EQ(rec_.capture_height(), 50);
  ASSERT_EQ(rec_.of_kind(RecordKind::ClearTexture).size(), 1u);
  const std::vector<RecordedCommand> copies = rec_.of_kind(RecordKind::Copy);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].x, 0);
  EXPECT_EQ(copies[0].width, 90);
  EXPECT_EQ(copies[0].height, 50);
  EXPECT_EQ(copies[0].dest_x, 10);
  EXPECT_EQ(copies[0].dest_y, 0);

  float uv[4];
  // This form captures just the 90 columns on the target and describes the rest in uv as offset
  // and scale: the object's left edge maps to -10/90, its right edge to -10/90 + 100/90 = 1.
  capture_screen_rect_uv(-10, 0, 90, 50, uv);
  EXPECT_EQ(rec_.capture_width(), 90);
  EXPECT_FLOAT_EQ(uv[0], -10.0f / 90.0f);
  EXPECT_FLOAT_EQ(uv[1], 0.0f);
  EXPECT_FLOAT_EQ(uv[2], 100.0f / 90.0f);
  EXPECT_FLOAT_EQ(uv[3], 1.0f);

  // Empty and reversed rectangles have nothing to copy: slot 0, the white texture.
  rec_.clear_record();
  EXPECT_EQ(capture_screen_rect(5, 5, 5, 50), 0);
  EXPECT_EQ(capture_screen_rect(50, 5, 5, 50), 0);
  EXPECT_TRUE(rec_.of_kind(RecordKind::Copy).empty());

  // Wholly outside: a 1x1 transparent texture over the whole object, nothing copied.
  capture_screen_rect_uv(1300, 0, 1400, 50, uv);
  // The target is 1280 wide, so a box starting at 1300 misses it. The offset is then 0 and the
  // scale 1.
  EXPECT_EQ(rec_.capture_width(), 1);
  EXPECT_EQ(rec_.capture_height(), 1);
  EXPECT_EQ(uv[0], 0.0f);
  EXPECT_EQ(uv[2], 1.0f);
  EXPECT_EQ(uv[3], 1.0f);
  EXPECT_EQ(rec_.of_kind(RecordKind::ClearTexture).size(), 1u);
  EXPECT_TRUE(rec_.of_kind(RecordKind::Copy).empty());
  game_target_.pop();
}

TEST_F(RendererTest, RecreatingATargetKeepsSlotAndEntryAndReleasesTheOldTexture) {
  RenderTarget layer;
  layer.create(1280, 720);
  const int slot = layer.texture_slot();
  const int entry = layer.registry_index();
  rec_.clear_record();
  layer.create(640, 360);
  EXPECT_EQ(layer.texture_slot(), slot);
  EXPECT_EQ(layer.registry_index(), entry);
  const std::vector<RecordedCommand>& c = rec_.commands();
  ASSERT_GE(c.size(), 2u);
  // The old texture goes first, which frees the slot for the new one to take again.
  EXPECT_EQ(c[0].kind, RecordKind::ReleaseTexture);
  EXPECT_EQ(c[0].slot, slot);
  EXPECT_EQ(c[1].kind, RecordKind::CreateTexture);
  EXPECT_EQ(c[1].width, 640);
  layer.release();
  EXPECT_EQ(RenderTarget::registry_entry(entry), nullptr);
  EXPECT_FALSE(rec_.texture_slot(slot)->in_use());
}

TEST_F(RendererTest, TargetsNestAndPopBackToTheBackBuffer) {
  RenderTarget a;
  RenderTarget b;
  a.create(64, 64);
  b.create(32, 32);
  a.push();
  b.push();
  EXPECT_EQ(RenderTarget::current(), &b);
  // The target size follows the innermost pushed target.
  EXPECT_EQ(rec_.target_width(), 32);
  b.pop();
  EXPECT_EQ(RenderTarget::current(), &a);
  a.pop();
  EXPECT_EQ(RenderTarget::current(), nullptr);
  a.release();
  b.release();
}

TEST_F(RendererTest, DeviceResetRemakesTargetsAtTheirSizeAndTheCaptureAtOnePixel) {
  RenderTarget layer;
  layer.create(320, 200);
  const int slot = layer.texture_slot();
  // Grown past one pixel first, so that the width of 1 after the restore shows that the capture
  // size is not kept.
  ensure_capture_texture(40, 30);
  rec_.release_device_resources();
  EXPECT_FALSE(rec_.texture_slot(slot)->in_use());
  EXPECT_FALSE(rec_.texture_slot(rec_.capture_texture_slot())->in_use());
  rec_.restore_device_resources();
  // The target object outlives its texture and still knows its slot and size, so the restore can
  // remake it without the test calling create again.
  EXPECT_TRUE(layer.has_surface());
  EXPECT_EQ(rec_.texture_slot(slot)->width, 320);
  EXPECT_EQ(rec_.texture_slot(slot)->height, 200);
  EXPECT_EQ(rec_.texture_slot(game_target_.texture_slot())->width, 1280);
  EXPECT_EQ(rec_.capture_width(), 1);
  EXPECT_TRUE(rec_.texture_slot(rec_.capture_texture_slot())->in_use());
  layer.release();
}

}  // namespace
