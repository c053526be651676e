/*
 * Checks the frame drawing by the commands it issues, not by pixels: a recording renderer stands
 * in for the display and keeps each clear and quad with its target slot and draw offset. The
 * fixture builds one small image and puts sprites that use it on layers of a bare frame. The tests
 * set up layers and objects, empty the record so that only the drawing counts, run the drawer and
 * compare what was recorded.
 */
#include "runtime/scene/frame_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/sprite.h"

namespace frame_draw_test {

// Frame leaves set_frame_index pure, so a concrete class is needed; no test here changes frames.
class TestFrame : public Frame {
 public:
  void set_frame_index(int) override {}
};

class FrameDrawTest : public ::testing::Test {
 protected:
  // The pack path names no real file, so the image is filled in by hand: 10 x 10 pixels of 4 bytes
  // make the 400 bytes, all opaque white.
  void SetUp() override {
    renderer_.init_renderer();
    image_ = store_.get(1);
    image_->width = 10;
    image_->height = 10;
    image_->pixels.reset(new uint8_t[400]);
    std::fill_n(image_->pixels.get(), 400, uint8_t(255));
    image_->upload_texture();
  }
  // The frame holds plain pointers to the sprites, so they are released here while the frame and
  // renderer still exist.
  void TearDown() override { frame_.clear_instances(); }

  // The image goes to both the sprite and its shape, and the transform is updated before the
  // sprite is added. add_object enters the instance lists directly, so no commit is needed.
  Sprite* place(Layer& layer, int x, int y) {
    Sprite* s = new_sprite(x, y, 1);
    s->image = image_;
    s->shape().image = image_;
    s->shape().update_transform();
    frame_.add_object(s, &layer);
    return s;
  }
  Layer& layer(const char* name) { return frame_.add_layer(name, 1.0, 1.0, true); }
  // The quads drawn at the given pixel position (the sprites' rectangles).
  static std::vector<RecordedCommand> sprite_quads(const std::vector<RecordedCommand>& quads) {
    // An unturned sprite is recorded as a ColorRect and a layer composite as a TextureRect, so
    // this filter drops the composites. A turned sprite would be dropped too.
    std::vector<RecordedCommand> out;
    for (const auto& q : quads)
      if (q.request.kind == QuadKind::ColorRect) out.push_back(q);
    return out;
  }

  // Members are destroyed in reverse order, so the drawer, frame and images go before the scope
  // and the renderer they were used with.
  RecordingRenderer renderer_;
  ScopedRenderer scope_{renderer_};
  AssetPack pack_{"/nonexistent/Assets.dat"};
  ImageStore store_{pack_};
  Image* image_ = nullptr;
  TestFrame frame_;
  FrameDrawer drawer_;
};

TEST_F(FrameDrawTest, TranslucentAndShadedLayersGoThroughTargets) {
  frame_.width = 1280;
  frame_.height = 720;
  Layer& opaque = layer("opaque");
  Layer& half = layer("half");
  half.blend_color.a = 128;
  Layer& gone = layer("gone");
  gone.blend_color.a = 0;
  // The shader alone would call for a target; zero alpha must win, as invisibility must for the
  // hidden layer below.
  gone.shader_id = 5;
  Layer& hidden = layer("hidden");
  hidden.visible = false;
  hidden.shader_id = 5;
  place(opaque, 10, 10);
  place(half, 20, 20);
  place(gone, 30, 30);
  place(hidden, 40, 40);
  frame_.background_color = Color{1, 2, 3, 255};
  renderer_.clear_record();
  drawer_.draw(frame_);

  // Only the half-transparent layer gets a target, number 0. The count of two clears below
  // confirms it: one for the background, one for that target.
  EXPECT_EQ(drawer_.layer_targets(), (std::vector<int>{-1, 0, -1, -1}));
  const auto clears = renderer_.of_kind(RecordKind::Clear);
  ASSERT_EQ(clears.size(), 2u);
  EXPECT_EQ(clears[0].color, (Color{1, 2, 3, 255}));
  EXPECT_EQ(clears[1].color, (Color{255, 255, 255, 0}));  // the layer target, transparent white
  const int target_slot = drawer_.target(0).texture_slot();
  EXPECT_EQ(clears[1].target_slot, target_slot);

  const auto quads = renderer_.quads();
  ASSERT_EQ(quads.size(), 3u);
  // The translucent layer is drawn into its target first, then the opaque layer directly, then
  // the target composited at half opacity over the whole game image.
  EXPECT_EQ(quads[0].request.x1, 20);
  EXPECT_EQ(quads[0].target_slot, target_slot);
  EXPECT_EQ(quads[1].request.x1, 10);
  EXPECT_EQ(quads[1].target_slot, -1);
  const QuadRequest& comp = quads[2].request;
  EXPECT_EQ(comp.kind, QuadKind::TextureRect);
  EXPECT_EQ(comp.slot, target_slot);
  EXPECT_EQ(comp.color.a, 128);
  EXPECT_EQ(comp.x2, 1280);
  EXPECT_EQ(comp.y2, 720);
  EXPECT_EQ(comp.right, 1.0f);
  EXPECT_EQ(quads[2].target_slot, -1);

  // The same layer at full alpha and without shader is drawn directly.
  half.blend_color.a = 255;
  renderer_.clear_record();
  drawer_.draw(frame_);
  EXPECT_EQ(drawer_.layer_targets(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(sprite_quads(renderer_.quads()).size(), 2u);
}

TEST_F(FrameDrawTest, LayersBeyondTheTargetsAreDrawnDirectly) {
  std::vector<Layer*> layers;
  // Two more layers than targets: with 11 targets, layers 0 to 10 take them in order and layers 11
  // and 12 are left at -1.
  for (int i = 0; i < FrameDrawer::kLayerTargetCount + 2; ++i) {
    Layer& l = layer("l");
    l.blend_color.a = 100;
    place(l, i, 0);
    layers.push_back(&l);
  }
  renderer_.clear_record();
  drawer_.draw(frame_);
  const auto& map = drawer_.layer_targets();
  for (int i = 0; i < FrameDrawer::kLayerTargetCount; ++i) EXPECT_EQ(map[size_t(i)], i);
  EXPECT_EQ(map[11], -1);
  EXPECT_EQ(map[12], -1);
  // Every layer's sprite was drawn once.
  EXPECT_EQ(sprite_quads(renderer_.quads()).size(), layers.size());
}

TEST_F(FrameDrawTest, ScrollSetsTheDrawOffsetAndTheQueryBox) {
  frame_.width = 1280;
  frame_.height = 720;
  Layer& l = layer("world");
  Layer& fixed = frame_.add_layer("hud", 0.0, 0.0, true);
  place(l, -5, 0);    // box -5..5: meets a view starting at -3
  place(l, -20, 0);   // box -20..-10: outside
  place(fixed, 0, 0);
  frame_.view_left = -3;
  // The drawer reads the applied scroll, not view_left, so the new view position has to be carried
  // over before drawing.
  frame_.update_layer_scroll();
  renderer_.clear_record();
  drawer_.draw(frame_);
  const auto quads = sprite_quads(renderer_.quads());
  ASSERT_EQ(quads.size(), 2u);
  // The quad keeps its frame position and the offset is recorded apart from it: -5 with offset 3
  // lands at -2, so the sprite is partly in view.
  EXPECT_EQ(quads[0].request.x1, -5);
  EXPECT_EQ(quads[0].draw_offset_x, 3);
  EXPECT_EQ(quads[1].draw_offset_x, 0);  // a layer that does not scroll
}

TEST_F(FrameDrawTest, ObjectsDrawBackToFrontByDepthKey) {
  Layer& l = layer("world");
  Sprite* a = place(l, 1, 0);
  Sprite* b = place(l, 2, 0);
  Sprite* c = place(l, 3, 0);
  // Added as a, b, c, the sprites become c, b, a after these two moves, which gives the x
  // positions 3, 2, 1 expected below.
  c->move_to_back();
  a->move_to_front();
  Sprite* hidden = place(l, 4, 0);
  hidden->set_visible(false);
  renderer_.clear_record();
  drawer_.draw(frame_);
  const auto quads = sprite_quads(renderer_.quads());
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].request.x1, 3);
  EXPECT_EQ(quads[1].request.x1, 2);
  EXPECT_EQ(quads[2].request.x1, 1);
  (void)b;
}

TEST_F(FrameDrawTest, SpritesDrawTurnedAndScaledLikeTheirShape) {
  Layer& l = layer("world");
  Sprite* s = place(l, 100, 100);
  s->color.a = 0;  // invisible by alpha: not drawn
  renderer_.clear_record();
  drawer_.draw(frame_);
  EXPECT_TRUE(renderer_.quads().empty());
  s->color.a = 255;
  // The turn makes the sprite a TextureQuad. Its 10 pixel top edge starts at 100, 100 and now
  // points down, so corner 1 lies at 100, 110.
  s->set_angle(90.0f);
  renderer_.clear_record();
  drawer_.draw(frame_);
  const auto quads = renderer_.quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].request.kind, QuadKind::TextureQuad);
  // Drawn at the shape's angle (-90): the image's top edge now runs down the right side.
  EXPECT_NEAR(quads[0].request.corners[1].x, 100.0f, 1e-4);
  EXPECT_NEAR(quads[0].request.corners[1].y, 110.0f, 1e-4);
}

}  // namespace
