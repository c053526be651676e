#include "runtime/scene/collision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/platform/images.h"
#include "runtime/scene/frame_object.h"
#include "runtime/scene/numbers.h"

namespace {

// 17.15 fixed point: one image pixel is this many units of U and V.
constexpr int64_t kFixedOne = 32768;
constexpr double kDegreesPerRadian = 57.29577951308232;

bool box_empty(const Box& b) { return b.x1 >= b.x2 || b.y1 >= b.y2; }

// The one-pixel box at the owner's position; rare, so kept out of the hot path.
[[gnu::noinline]] Box point_box(const CollisionBase& shape) {
  if (const auto* oc = dynamic_cast<const ObjectCollision*>(&shape); oc != nullptr && oc->owner != nullptr) {
    const int x = oc->owner->x;
    const int y = oc->owner->y;
    return Box{x, y, saturate_i32(int64_t(x) + 1), saturate_i32(int64_t(y) + 1)};
  }
  return shape.box;
}

inline Box test_box(const CollisionBase& shape) {
  return (shape.flags & kShapePointMode) != 0 ? point_box(shape) : shape.box;
}

// Floor and ceiling of a / b for b > 0.
int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// Narrows [first, end) to the j where f0 + j * d lies in [0, limit).
void narrow_to_span(int64_t f0, int64_t d, int64_t limit, int64_t& first, int64_t& end) {
  if (d == 0) {
    if (f0 < 0 || f0 >= limit) end = first;
    return;
  }
  const int64_t lo = d > 0 ? ceil_div(-f0, d) : ceil_div(f0 - (limit - 1), -d);
  const int64_t hi = d > 0 ? floor_div(limit - 1 - f0, d) : floor_div(f0, -d);
  first = std::max(first, lo);
  end = std::min(end, hi + 1);
}

// Narrows the columns [first, end) of row `local_y` of a transformed shape, counted from
// `local_x` in its box, to those whose inverse mapping lands inside the image: the same mapping,
// in the same integers, as `solid_at`, solved for the column instead of tried at each one.
void narrow_to_covered_columns(const SpriteCollision& s, int local_x, int local_y, int& first, int& end) {
  if (s.shape_type != kShapeTransformedMask || first >= end) return;
  const int iw = s.image != nullptr ? s.image->width : 0;
  const int ih = s.image != nullptr ? s.image->height : 0;
  const int64_t px = int64_t(local_x) + s.origin_x;
  const int64_t py = int64_t(local_y) + s.origin_y;
  int64_t lo = first;
  int64_t hi = end;
  narrow_to_span(px * s.inv_x_cos - py * s.inv_x_sin, s.inv_x_cos, iw * kFixedOne, lo, hi);
  narrow_to_span(py * s.inv_y_cos + px * s.inv_y_sin, s.inv_y_sin, ih * kFixedOne, lo, hi);
  if (lo >= hi) {
    end = first;
    return;
  }
  first = static_cast<int>(lo);
  end = static_cast<int>(hi);
}

}  // namespace

bool image_pixel_solid(const Image* image, int px, int py) {
  if (image == nullptr || px < 0 || py < 0 || px >= image->width || py >= image->height) return false;
  const size_t i = static_cast<size_t>(py) * static_cast<size_t>(image->width) + static_cast<size_t>(px);
  if (const uint32_t* mask = image->alpha_mask(); mask != nullptr) return ((mask[i >> 5] >> (i & 31)) & 1u) != 0;
  if (const uint8_t* rgba = image->pixel_data(); rgba != nullptr) return rgba[i * 4 + 3] != 0;
  return false;
}

// --- shapes ---------------------------------------------------------------------------------------

ObjectCollision::~ObjectCollision() {
  if (proxy_id != -1) remove_proxy(proxy_id, owner);
}

void ObjectCollision::sync_proxy() {
  if (proxy_id != -1) move_proxy(proxy_id, owner, box);
}

void ObjectCollision::translate(int dx, int dy) {
  box.x1 += dx;
  box.x2 += dx;
  box.y1 += dy;
  box.y2 += dy;
  sync_proxy();
}

void ObjectCollision::translate_x(int dx) {
  box.x1 += dx;
  box.x2 += dx;
  sync_proxy();
}

void ObjectCollision::translate_y(int dy) {
  box.y1 += dy;
  box.y2 += dy;
  sync_proxy();
}

void ObjectCollision::leave_grid() {
  if (proxy_id != -1) remove_proxy(proxy_id, owner);
  proxy_id = -1;
}

void BackdropCollision::update_box() {
  if (owner == nullptr) return;
  box = Box{owner->x, owner->y, saturate_i32(int64_t(owner->x) + owner->width),
            saturate_i32(int64_t(owner->y) + owner->height)};
  sync_proxy();
}

void SpriteCollision::set_angle(float degrees) {
  angle = degrees;
  // Right angles are exact so that turned sprites keep whole-pixel boxes.
  const double turns = std::fmod(static_cast<double>(degrees), 360.0);
  const double a = turns < 0 ? turns + 360.0 : turns;
  if (a == 0.0) {
    cos_a = 1.0f;
    sin_a = 0.0f;
  } else if (a == 90.0) {
    cos_a = 0.0f;
    sin_a = 1.0f;
  } else if (a == 180.0) {
    cos_a = -1.0f;
    sin_a = 0.0f;
  } else if (a == 270.0) {
    cos_a = 0.0f;
    sin_a = -1.0f;
  } else {
    const double r = static_cast<double>(degrees) / kDegreesPerRadian;
    cos_a = static_cast<float>(std::cos(r));
    sin_a = static_cast<float>(std::sin(r));
  }
  update_transform();
}

void SpriteCollision::update_transform() {
  const int iw = image != nullptr ? image->width : 0;
  const int ih = image != nullptr ? image->height : 0;
  if (scale_x == 1.0f && scale_y == 1.0f && angle == 0.0f) {
    shape_type = (flags & kShapeBoxMode) != 0 ? kShapeSpriteBox : kShapeImageMask;
    inv_x_cos = inv_y_cos = int(kFixedOne);
    inv_x_sin = inv_y_sin = 0;
    box_width = iw;
    box_height = ih;
    origin_x = origin_y = 0;
    hotspot_offset_x = hotspot_x;
    hotspot_offset_y = hotspot_y;
    mirrored_x = mirrored_y = false;
    update_box();
    return;
  }
  shape_type = kShapeTransformedMask;
  // A mirrored sprite shows its image flipped about the hotspot, which is the flipped image with
  // the flipped hotspot at the positive scale. The shape is built that way, so its box is where the
  // pixels are drawn and its pixel test reads the image flipped, as it is seen.
  mirrored_x = scale_x < 0.0f;
  mirrored_y = scale_y < 0.0f;
  const float sx = std::fabs(scale_x);
  const float sy = std::fabs(scale_y);
  const float hx = static_cast<float>(mirrored_x ? iw - hotspot_x : hotspot_x);
  const float hy = static_cast<float>(mirrored_y ? ih - hotspot_y : hotspot_y);
  if (!(sx > 0.0f) || !(sy > 0.0f)) {
    // A scale of 0 (or NaN) shows nothing: an empty box that never collides.
    inv_x_cos = inv_x_sin = inv_y_cos = inv_y_sin = 0;
    origin_x = origin_y = 0;
    box_width = box_height = 0;
    hotspot_offset_x = hotspot_offset_y = 0;
    update_box();
    return;
  }
  const float W = static_cast<float>(iw) * sx;
  const float H = static_cast<float>(ih) * sy;
  const float inv_sx = 1.0f / sx;
  const float inv_sy = 1.0f / sy;
  if (angle == 0.0f) {
    inv_x_cos = trunc_i32(inv_sx * 32768.0f);
    inv_y_cos = trunc_i32(inv_sy * 32768.0f);
    inv_x_sin = inv_y_sin = 0;
    origin_x = origin_y = 0;
    box_width = trunc_i32(W);
    box_height = trunc_i32(H);
    hotspot_offset_x = trunc_i32(hx * sx);
    hotspot_offset_y = trunc_i32(hy * sy);
    update_box();
    return;
  }
  const float c = cos_a;
  const float s = sin_a;
  inv_x_cos = trunc_i32(c * inv_sx * 32768.0f);
  inv_x_sin = trunc_i32(s * inv_sx * 32768.0f);
  inv_y_cos = trunc_i32(c * inv_sy * 32768.0f);
  inv_y_sin = trunc_i32(s * inv_sy * 32768.0f);
  // Bounds of the scaled image's corners turned by (u, v) -> (u cos + v sin, v cos - u sin).
  int right = 0;
  int bottom = 0;
  if (c >= 0.0f && s >= 0.0f) {
    origin_x = 0;
    origin_y = trunc_i32(-(W * s));
    right = trunc_i32(W * c + H * s);
    bottom = trunc_i32(H * c);
  } else if (c >= 0.0f) {
    origin_x = trunc_i32(H * s);
    origin_y = 0;
    right = trunc_i32(W * c);
    bottom = trunc_i32(H * c - W * s);
  } else if (s >= 0.0f) {
    origin_x = trunc_i32(W * c);
    origin_y = trunc_i32(H * c - W * s);
    right = trunc_i32(H * s);
    bottom = 0;
  } else {
    origin_x = trunc_i32(W * c + H * s);
    origin_y = trunc_i32(H * c);
    right = 0;
    bottom = trunc_i32(-(W * s));
  }
  box_width = saturate_i32(int64_t(right) - origin_x);
  box_height = saturate_i32(int64_t(bottom) - origin_y);
  const float hxs = hx * sx;
  const float hys = hy * sy;
  hotspot_offset_x = saturate_i32(int64_t(trunc_i32(s * hys + c * hxs)) - origin_x);
  hotspot_offset_y = saturate_i32(int64_t(trunc_i32(c * hys - s * hxs)) - origin_y);
  update_box();
}

void SpriteCollision::update_box() {
  if (owner == nullptr) return;
  const int64_t a = int64_t(owner->x) - hotspot_offset_x;
  const int64_t b = a + box_width;
  const int64_t c = int64_t(owner->y) - hotspot_offset_y;
  const int64_t d = c + box_height;
  box = Box{saturate_i32(std::min(a, b)), saturate_i32(std::min(c, d)), saturate_i32(std::max(a, b)),
            saturate_i32(std::max(c, d))};
  sync_proxy();
}

bool SpriteCollision::solid_at(int local_x, int local_y) const {
  if (shape_type == kShapeImageMask) return image_pixel_solid(image, local_x, local_y);
  if (shape_type != kShapeTransformedMask) return true;
  const int iw = image != nullptr ? image->width : 0;
  const int ih = image != nullptr ? image->height : 0;
  // Wide products: small scales give large factors, and far pixels large coordinates.
  const int64_t px = int64_t(local_x) + origin_x;
  const int64_t py = int64_t(local_y) + origin_y;
  const int64_t u = px * inv_x_cos - py * inv_x_sin;
  const int64_t v = py * inv_y_cos + px * inv_y_sin;
  if (u < 0 || v < 0 || u >= iw * kFixedOne || v >= ih * kFixedOne) return false;
  if ((flags & kShapeBoxMode) != 0) return true;  // the whole turned rectangle is solid
  int ix = static_cast<int>(u / kFixedOne);
  int iy = static_cast<int>(v / kFixedOne);
  if (mirrored_x) ix = iw - 1 - ix;
  if (mirrored_y) iy = ih - 1 - iy;
  return image_pixel_solid(image, ix, iy);
}

// --- the overlap test ---------------------------------------------------------------------------

bool collide(const CollisionBase& a, const CollisionBase& b) {
  const Box ta = test_box(a);
  const Box tb = test_box(b);
  // An empty box (a scale of 0, an image of size 0) covers no pixel and meets nothing.
  if (box_empty(ta) || box_empty(tb)) return false;
  if (tb.x1 >= ta.x2 || tb.y1 >= ta.y2 || ta.x1 >= tb.x2 || ta.y1 >= tb.y2) return false;
  if ((a.flags & kShapeBoxMode) != 0 && (b.flags & kShapeBoxMode) != 0) return true;

  const SpriteCollision* sa = a.is_box_shape() ? nullptr : a.as_sprite();
  const SpriteCollision* sb = b.is_box_shape() ? nullptr : b.as_sprite();
  if (sa == nullptr && sb == nullptr) return true;  // box against box

  const int ix = std::max(ta.x1, tb.x1);
  const int iy = std::max(ta.y1, tb.y1);
  const int w = std::min(ta.x2, tb.x2) - ix;
  const int h = std::min(ta.y2, tb.y2) - iy;
  const int ax = ix - ta.x1, ay = iy - ta.y1;
  const int bx = ix - tb.x1, by = iy - tb.y1;
  for (int i = 0; i < h; ++i) {
    // A turned or stretched image covers only part of each row of its box: the pixels outside
    // that part are never solid, so only the columns both shapes can cover are tested.
    int first = 0;
    int end = w;
    if (sa != nullptr) narrow_to_covered_columns(*sa, ax, ay + i, first, end);
    if (sb != nullptr) narrow_to_covered_columns(*sb, bx, by + i, first, end);
    for (int j = first; j < end; ++j) {
      if (sa != nullptr && !sa->solid_at(ax + j, ay + i)) continue;
      if (sb != nullptr && !sb->solid_at(bx + j, by + i)) continue;
      return true;
    }
  }
  return false;
}

bool FrameObject::overlaps(const FrameObject& other) const {
  if (&other == this) return false;
  if (((flags | other.flags) & kFlagNoCollision) != 0) return false;
  // Only drawable objects have shapes; anything else overlaps nothing.
  if (collision == nullptr || other.collision == nullptr) return false;
  return collide(*collision, *other.collision);
}
