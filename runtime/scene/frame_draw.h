#pragma once
// Drawing a frame: the layers in order, and within a layer the objects whose boxes meet the view,
// found through the layer's grid and sorted back to front. A layer that is translucent or carries
// a shader is drawn into an off-screen target first and then composited with its blend colour and
// shader. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "runtime/platform/render_target.h"
#include "runtime/platform/renderer.h"
#include "runtime/scene/frame_object.h"

class Frame;
class Image;
class Layer;

// Back to front: ascending depth keys (unsigned).
inline bool compare_depth(const FrameObject* a, const FrameObject* b) { return a->depth_key < b->depth_key; }

class FrameDrawer {
 public:
  // Off-screen targets for translucent or shaded layers. Layers beyond these are drawn straight
  // into the game image (without their blend colour or shader) rather than not at all.
  static constexpr int kLayerTargetCount = 11;
  static constexpr int kViewWidth = 1280;
  static constexpr int kViewHeight = 720;

  FrameDrawer() = default;
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  void draw(Frame& frame);
  // Draws one layer's visible objects at the given applied scroll.
  void draw_layer(Layer& layer, int scroll_x, int scroll_y);

  // Target number of each layer in the last draw (-1: drawn directly).
  const std::vector<int>& layer_targets() const { return layer_target_; }
  RenderTarget& target(int k) { return targets_[static_cast<size_t>(k)]; }

 private:
  std::array<RenderTarget, kLayerTargetCount> targets_;
  std::vector<int> layer_target_;
  std::vector<FrameObject*> found_;  // reused by every layer and every pass
};

// The game's frame drawing (GameManager::draw calls it once the game image is bound).
FrameDrawer& frame_drawer();
void draw_frame(Frame& frame);

// FrameObject::draw_image_shaded, begin_shader and end_shader are defined with this drawing.
