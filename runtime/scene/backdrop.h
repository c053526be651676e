#pragma once
// Tiled backdrops: an image repeated over the object's rectangle, with an offset, a tile scale and
// a texture rotation. The game uses them for walls, floors, skies and screen-wide overlays. A
// backdrop of any size is one quad: the tiling is done by the texture wrapping, not by drawing
// copies. Main thread only.

#include "runtime/platform/renderer.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

class Image;

class TiledBackdrop : public FrameObject {
 public:
  TiledBackdrop(int x, int y, int type_id);
  ~TiledBackdrop() override;

  void dealloc() override;
  void draw() override;

  void set_width(int w);
  void set_height(int h);
  // Kept within one image size (fmod keeps the sign of the value).
  void set_offset(float offset_x, float offset_y);
  void set_scale(float sx, float sy) {
    tile_scale_x = sx;
    tile_scale_y = sy;
  }
  void set_texture_angle(float degrees) { texture_angle = degrees; }

  // Texture coordinates of the four corners (top-left, top-right, bottom-right, bottom-left).
  void texture_corners(FloatPoint out[4]) const;

  BackdropCollision collision_shape;
  Image* image = nullptr;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  float tile_scale_x = 1.0f;
  float tile_scale_y = 1.0f;
  float texture_angle = 0.0f;
};

TiledBackdrop* new_tiled_backdrop(int x, int y, int type_id);

// The quad's four corner colours (vertices take corners 0, 1, 2, 2, 3, 0) and first texture
// coordinates, for draws the rectangle operations cannot express.
void set_quad_colors(const Color colors[4]);
void set_quad_texture_coords(const FloatPoint uv[4]);
