#pragma once
// Nine-slices: an image stretched by its nine regions. The corners keep their size (up to half
// the object's size), the edges stretch along one axis and the centre along both. Drawn as nine
// textured rectangles, without the object's shader or colour. Main thread only.

#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

class Image;

class NineSlice : public FrameObject {
 public:
  NineSlice(int x, int y, int type_id);
  ~NineSlice() override;

  void dealloc() override;
  void draw() override;

  void set_width(int w);
  void set_height(int h);
  // Takes the current frame image of a sprite; anything else leaves the image as it is.
  void set_image_from_object(FrameObject& other);

  int border_left = 0;
  int border_right = 0;
  int border_top = 0;
  int border_bottom = 0;
  BackdropCollision collision_shape;
  Image* image = nullptr;
};

NineSlice* new_nine_slice(int x, int y, int type_id);
