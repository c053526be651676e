/*
 * Draws an image as a three-by-three grid of textured rectangles and keeps a collision box in step
 * with the object's size. Drawing works out the grid afresh from position, size, borders and
 * image, so only size changes need a setter, which updates the box. Taking a sprite's image leaves
 * the size alone.
 */
#include "runtime/scene/nine_slice.h"

#include <algorithm>

#include "runtime/platform/images.h"
#include "runtime/platform/renderer.h"
#include "runtime/scene/object_pool.h"
#include "runtime/scene/sprite.h"

NineSlice::NineSlice(int x_, int y_, int type_id_) : FrameObject(x_, y_, type_id_), collision_shape(this) {
  collision = &collision_shape;
}

// Members are destroyed before the base class, so the base's pointer to collision_shape is cleared
// first.
NineSlice::~NineSlice() { collision = nullptr; }

// Pairs with the pool_new in new_nine_slice.
void NineSlice::dealloc() { pool_delete(this); }

NineSlice* new_nine_slice(int x, int y, int type_id) { return pool_new<NineSlice>(x, y, type_id); }

void NineSlice::set_width(int w) {
  width = w;
  collision_shape.update_box();
}

void NineSlice::set_height(int h) {
  height = h;
  collision_shape.update_box();
}

void NineSlice::set_image_from_object(FrameObject& other) {
  if (auto* sprite = dynamic_cast<Sprite*>(&other); sprite != nullptr && sprite->image != nullptr) image = sprite->image;
}

void NineSlice::draw() {
  if (image == nullptr) return;
  image->upload_texture();
  if (image->texture_slot == 0 || image->width <= 0 || image->height <= 0) return;
  const int w = width;
  const int h = height;
  // Halving stops opposite borders overlapping: width 11 with borders of 8 gives columns 5, 1 and
  // 5.
  const int c0 = std::min(border_left, w / 2);
  const int c2 = std::min(border_right, w / 2);
  const int r0 = std::min(border_top, h / 2);
  const int r2 = std::min(border_bottom, h / 2);
  const int xs[4] = {x, x + c0, x + w - c2, x + w};
  const int ys[4] = {y, y + r0, y + h - r2, y + h};
  const float iw = static_cast<float>(image->width);
  const float ih = static_cast<float>(image->height);
  // Uses the full borders, so a clamped corner shrinks its picture instead of cropping it.
  const float us[4] = {0.0f, float(border_left) / iw, float(image->width - border_right) / iw, 1.0f};
  const float vs[4] = {0.0f, float(border_top) / ih, float(image->height - border_bottom) / ih, 1.0f};
  Renderer& r = renderer();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.draw_texture_rect(xs[i], ys[j], xs[i + 1], ys[j + 1], kWhite, image->texture_slot, us[i], vs[j], us[i + 1],
                          vs[j + 1]);
    }
  }
}
