/*
 * Draws a frame in two passes over its layers. The first renders the layers that need blending or
 * an effect into off-screen targets and notes the target numbers in layer_target_; the second
 * walks the layers again in drawing order and draws each directly or composites its target, so the
 * overlap between layers is kept. Both passes go through draw_layer, which collects objects from
 * the layer's grid and has them draw themselves. The FrameObject functions put an object's own
 * effect around its drawing and return to effect 0.
 */
#include "runtime/scene/frame_draw.h"

#include <algorithm>
#include <cmath>

#include "runtime/platform/effects.h"
#include "runtime/platform/images.h"
#include "runtime/platform/shader.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/shader_parameters.h"

namespace {

// What an effect reads of the object it draws.
class ObjectEffectSubject final : public EffectSubject {
 public:
  explicit ObjectEffectSubject(const FrameObject& object) : object_(object) {}
  double shader_parameter(int id) const override {
    return object_.shader_params != nullptr ? object_.shader_params->get_or(id, 0.0) : 0.0;
  }
  FrameBox frame_box() const override { return object_.get_frame_box(); }

 private:
  const FrameObject& object_;
};

// Shader id 0 means no shader; the flag switches a shader off while the object keeps its id.
bool shaded(const FrameObject& object) { return object.shader_id != 0 && (object.flags & kFlagShaderOff) == 0; }

// The flip parameter is written first because the effect reads the object's parameters through the
// subject. The subject holds a reference and lives only until this call returns.
void apply_object_effect(FrameObject& object, int width, int height) {
  object.set_shader_flip_parameter();
  renderer().set_current_effect(object.shader_id);
  const ObjectEffectSubject subject(object);
  apply_effect(object.shader_id, &subject, width, height);
}

// Transparent white: what a layer target holds where nothing was drawn.
constexpr Color kClearLayerTarget{255, 255, 255, 0};

}  // namespace

void FrameObject::draw_image_shaded(const Image& image, int draw_x, int draw_y, Color colour, float angle,
                                    float scale_x, float scale_y) {
  // An image uploads itself on its first draw; the record is shared program state, not the
  // object's, so drawing through a const reference may still complete it.
  Image& img = const_cast<Image&>(image);
  if (!shaded(*this)) {
    img.draw(draw_x, draw_y, colour, angle, scale_x, scale_y);
    return;
  }
  apply_object_effect(*this, image.width, image.height);
  img.draw(draw_x, draw_y, colour, angle, scale_x, scale_y);
  renderer().set_current_effect(0);
}

// Sizes the effect by the object, where draw_image_shaded uses the image. end_shader repeats the
// shaded test, so shader id and flag must stay unchanged in between, or the effect remains set for
// later draws.
void FrameObject::begin_shader() {
  if (shaded(*this)) apply_object_effect(*this, width, height);
}

void FrameObject::end_shader() {
  if (shaded(*this)) renderer().set_current_effect(0);
}

void FrameDrawer::draw_layer(Layer& layer, int scroll_x, int scroll_y) {
  if (!layer.visible) return;
  const double ox = scroll_x * layer.coef_x;
  const double oy = scroll_y * layer.coef_y;
  // The offset is the negated scroll, rounded down: scroll 101 with coefficient 0.5 gives 50.5, so
  // objects shift by -50.
  renderer().set_draw_offset(-trunc_i32(std::floor(ox)), -trunc_i32(std::floor(oy)));
  const int qx = trunc_i32(ox);
  const int qy = trunc_i32(oy);
  found_.clear();
  layer.grid.query(Box{qx, qy, qx + kViewWidth, qy + kViewHeight}, found_);
  std::sort(found_.begin(), found_.end(), compare_depth);
  for (FrameObject* object : found_) object->draw();
}

void FrameDrawer::draw(Frame& frame) {
  Renderer& r = renderer();
  r.set_viewport(0, 0, kViewWidth, kViewHeight);
  r.begin_draw_part(DrawPart::Background, 0);
  r.clear(frame.background_color);

  const int count = frame.layer_count();
  // Starts every layer at -1, so no target number survives from the previous draw.
  layer_target_.assign(static_cast<size_t>(count), -1);
  int next_target = 0;
  for (int i = 0; i < count; ++i) {
    Layer& layer = frame.layer(i);
    // Such a layer keeps -1, which also means "drawn directly"; the second pass therefore has to
    // repeat this test.
    if (!layer.visible || layer.blend_color.a == 0) continue;
    if (layer.blend_color.a == 255 && layer.shader_id == 0) continue;
    if (next_target >= kLayerTargetCount) continue;  // drawn directly below
    const int k = next_target++;
    layer_target_[static_cast<size_t>(i)] = k;
    RenderTarget& target = targets_[static_cast<size_t>(k)];
    // Slot 0 marks a target not yet created; once made, it is kept for later draws.
    if (target.texture_slot() == 0) target.create(kViewWidth, kViewHeight);
    r.begin_draw_part(DrawPart::LayerInTarget, i);
    target.push();
    r.clear(kClearLayerTarget);
    draw_layer(layer, frame.applied_scroll_x, frame.applied_scroll_y);
    target.pop();
  }

  for (int i = 0; i < count; ++i) {
    Layer& layer = frame.layer(i);
    if (!layer.visible || layer.blend_color.a == 0) continue;
    const int k = layer_target_[static_cast<size_t>(i)];
    if (k < 0) {
      r.begin_draw_part(DrawPart::Layer, i);
      draw_layer(layer, frame.applied_scroll_x, frame.applied_scroll_y);
      continue;
    }
    r.begin_draw_part(DrawPart::Composite, i);
    // draw_layer leaves its scroll offset set, and the composite must cover the view exactly from
    // 0, 0.
    r.set_draw_offset(0, 0);
    r.set_current_effect(layer.shader_id);
    apply_effect(layer.shader_id, nullptr, 0, 0);
    r.draw_texture_rect(0, 0, kViewWidth, kViewHeight, layer.blend_color, targets_[static_cast<size_t>(k)].texture_slot(),
                        0.0f, 0.0f, 1.0f, 1.0f);
    r.set_current_effect(0);
  }
}

FrameDrawer& frame_drawer() {
  // Lives for the whole run: its targets must not be released after the display is gone.
  static FrameDrawer* drawer = new FrameDrawer();
  return *drawer;
}

void draw_frame(Frame& frame) { frame_drawer().draw(frame); }
