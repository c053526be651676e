#include "runtime/scene/backdrop.h"

#include <cmath>

#include "runtime/platform/images.h"
#include "runtime/scene/object_pool.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kCornerOfVertex[6] = {0, 1, 2, 2, 3, 0};

// The renderer keeps its quad to itself; these two per-corner writes are what a tiled backdrop
// needs beyond the rectangle draws, so they reach the quad through its member pointer.
struct QuadAccess : Renderer {
  using Renderer::quad_;
};

QuadVertices& current_quad() {
  constexpr QuadVertices Renderer::*quad = &QuadAccess::quad_;
  return renderer().*quad;
}

}  // namespace

void set_quad_colors(const Color colors[4]) {
  QuadVertices& q = current_quad();
  for (int i = 0; i < 6; ++i) q[static_cast<size_t>(i)].color = device_color(colors[kCornerOfVertex[i]]);
}

void set_quad_texture_coords(const FloatPoint uv[4]) {
  QuadVertices& q = current_quad();
  for (int i = 0; i < 6; ++i) {
    q[static_cast<size_t>(i)].u0 = uv[kCornerOfVertex[i]].x;
    q[static_cast<size_t>(i)].v0 = uv[kCornerOfVertex[i]].y;
  }
}

TiledBackdrop::TiledBackdrop(int x_, int y_, int type_id_) : FrameObject(x_, y_, type_id_), collision_shape(this) {
  collision = &collision_shape;
}

TiledBackdrop::~TiledBackdrop() { collision = nullptr; }

void TiledBackdrop::dealloc() { pool_delete(this); }

TiledBackdrop* new_tiled_backdrop(int x, int y, int type_id) { return pool_new<TiledBackdrop>(x, y, type_id); }

void TiledBackdrop::set_width(int w) {
  width = w;
  collision_shape.update_box();
}

void TiledBackdrop::set_height(int h) {
  height = h;
  collision_shape.update_box();
}

void TiledBackdrop::set_offset(float x_offset, float y_offset) {
  // An image of size 0 has no period to wrap by: the offset is 0 rather than NaN.
  const int iw = image != nullptr ? image->width : 0;
  const int ih = image != nullptr ? image->height : 0;
  offset_x = iw != 0 ? static_cast<float>(std::fmod(static_cast<double>(x_offset), static_cast<double>(iw))) : 0.0f;
  offset_y = ih != 0 ? static_cast<float>(std::fmod(static_cast<double>(y_offset), static_cast<double>(ih))) : 0.0f;
}

void TiledBackdrop::texture_corners(FloatPoint out[4]) const {
  const float iw = static_cast<float>(image != nullptr ? image->width : 0);
  const float ih = static_cast<float>(image != nullptr ? image->height : 0);
  const float su = static_cast<float>(width) / iw;
  const float sv = static_cast<float>(height) / ih;
  const FloatPoint corners[4] = {{0.0f, 0.0f}, {su, 0.0f}, {su, sv}, {0.0f, sv}};
  const float cu = 0.5f * su;
  const float cv = 0.5f * sv;
  const double a = static_cast<double>(texture_angle);
  // Exact zeros at the right angles, so turned tiles stay on whole texels.
  const double c = (a == 90.0 || a == 270.0) ? 0.0 : std::cos(a / kDegreesPerRadian);
  const double s = (a == 180.0) ? 0.0 : std::sin(a / kDegreesPerRadian);
  for (int i = 0; i < 4; ++i) {
    const float du = corners[i].x - cu;
    const float dv = corners[i].y - cv;
    const float ru = static_cast<float>(du * c + dv * s);
    const float rv = static_cast<float>(dv * c - du * s);
    out[i].x = (offset_x / iw * tile_scale_x + ru) / tile_scale_x + cu;
    out[i].y = (rv + offset_y / ih * tile_scale_y) / tile_scale_y + cv;
  }
}

void TiledBackdrop::draw() {
  if (image == nullptr) return;
  image->upload_texture();
  // Without a texture (an image without pixels, or of size 0) there is nothing to tile.
  if (image->texture_slot == 0 || image->width <= 0 || image->height <= 0) return;
  Renderer& r = renderer();
  r.set_texture_address_mode(image->texture_slot, TextureAddress::Wrap);
  FloatPoint uv[4];
  texture_corners(uv);
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  const float fw = static_cast<float>(width);
  const float fh = static_cast<float>(height);
  const FloatPoint corners[4] = {{fx, fy}, {fx + fw, fy}, {fx + fw, fy + fh}, {fx, fy + fh}};
  const Color colors[4] = {color, color, color, color};
  begin_shader();
  r.bind_texture(image->texture_slot);
  set_quad_colors(colors);
  set_quad_texture_coords(uv);
  r.set_quad_positions(corners);
  r.draw_quad();
  end_shader();
}
