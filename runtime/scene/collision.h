#pragma once
// Collision shapes and the overlap test. Every drawable object owns a shape: an axis-aligned box in
// layer coordinates that follows the object, and what is needed to test its pixels. Two shapes in
// box mode are decided by their boxes; otherwise the pixels of the boxes' intersection are tested,
// through the 1-bit mask of an unscaled, unrotated image, or through an inverse mapping in 17.15
// fixed point for a scaled or rotated one.

#include <cstdint>

#include "runtime/scene/broadphase.h"

class FrameObject;
class Image;

// Shape types; the numbers are the ones the object-type tables use.
enum ShapeType : int {
  kShapeImageMask = 3,        // unscaled, unrotated image: test the mask bits directly
  kShapeTransformedMask = 4,  // scaled or rotated image: inverse-map each pixel
  kShapeSpriteBox = 5,        // a sprite in box mode without scale or rotation
  kShapeBackdropBox = 6,      // tiled backdrops, nine-slices, the default objects
};

// Shape flag bits.
inline constexpr uint32_t kShapeBoxMode = 0x1;    // both sides in box mode: the boxes decide
inline constexpr uint32_t kShapePointMode = 0x8;  // tested as the one pixel at the owner's position

class CollisionBase {
 public:
  CollisionBase(uint32_t flags_, int shape_type_) : flags(flags_), shape_type(shape_type_) {}
  virtual ~CollisionBase() = default;
  CollisionBase(const CollisionBase&) = delete;
  CollisionBase& operator=(const CollisionBase&) = delete;

  bool is_box_shape() const { return shape_type != kShapeImageMask && shape_type != kShapeTransformedMask; }
  // The sprite shape behind a mask shape type; null for box shapes.
  virtual const class SpriteCollision* as_sprite() const { return nullptr; }

  Box box;  // layer coordinates, x2/y2 exclusive
  uint32_t flags;
  int shape_type;
};

class ObjectCollision : public CollisionBase {
 public:
  ObjectCollision(FrameObject* owner_, uint32_t flags_, int shape_type_)
      : CollisionBase(flags_, shape_type_), owner(owner_) {}
  // Leaves the broadphase grid when the shape still has a proxy.
  ~ObjectCollision() override;

  // Recomputes the box from the owner and moves the proxy with it.
  virtual void update_box() = 0;

  // Shifts the box by an integer delta (position setters) and moves the proxy.
  void translate(int dx, int dy);
  void translate_x(int dx);
  void translate_y(int dy);
  // Gives up the grid entry (object leaving its layer); proxy_id becomes -1.
  void leave_grid();

  FrameObject* owner;
  int proxy_id = -1;

 protected:
  void sync_proxy();
};

// Box of a tiled backdrop or nine-slice: the owner's integer position and size.
class BackdropCollision final : public ObjectCollision {
 public:
  explicit BackdropCollision(FrameObject* owner_) : ObjectCollision(owner_, kShapeBoxMode, kShapeBackdropBox) {}
  void update_box() override;
};

class SpriteCollision final : public ObjectCollision {
 public:
  explicit SpriteCollision(FrameObject* owner_) : ObjectCollision(owner_, 0, kShapeImageMask) {}
  const SpriteCollision* as_sprite() const override { return this; }

  // Degrees; exact cos/sin at the four right angles.
  void set_angle(float degrees);
  // Recomputes shape type, inverse factors and box geometry from image, angle and scale.
  void update_transform();
  void update_box() override;

  // Whether the pixel at (local_x, local_y) from the box's top-left is solid: a mask shape reads
  // its image there, a transformed one maps the point back into the image.
  bool solid_at(int local_x, int local_y) const;

  const Image* image = nullptr;
  float angle = 0.0f;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  int hotspot_x = 0;
  int hotspot_y = 0;
  float cos_a = 1.0f;
  float sin_a = 0.0f;
  // The inverse transform, 17.15 fixed point.
  int inv_x_cos = 0;
  int inv_x_sin = 0;
  int inv_y_cos = 0;
  int inv_y_sin = 0;
  int origin_x = 0;  // top-left of the transformed bounding box relative to the image origin
  int origin_y = 0;
  int box_width = 0;
  int box_height = 0;
  int hotspot_offset_x = 0;  // from the box's top-left to the sprite's position
  int hotspot_offset_y = 0;
  // Set when the transform mirrors the image (a negative scale): the pixel test then samples the
  // image mirrored, so a mirrored sprite collides with the pixels it shows.
  bool mirrored_x = false;
  bool mirrored_y = false;
};

// Whether pixel (px, py) of the image is solid: its mask bit, or for an image without a mask its
// alpha byte. A missing image, or one with neither mask nor pixels, is never solid.
bool image_pixel_solid(const Image* image, int px, int py);

// The overlap test of two shapes.
bool collide(const CollisionBase& a, const CollisionBase& b);
