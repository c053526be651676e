#pragma once
// Sprite: the animated image object. A sprite shows one frame image of one direction of one of
// its named animations; its type gives it an animation table, a start animation and its initial
// size, flags and collision mode. Each update advances the animation by the frame delta time;
// events select animations by name, force frames, stop and resume, set speed, scale to a target
// size, rotate, and read the action points of the current frame image. The embedded collision
// shape follows every change of frame, scale and angle, and the sprite is drawn turned by the same
// angle as its shape, so pixels and pixel tests always agree. Main thread only.

#include <cstdint>
#include <string>

#include "runtime/scene/collision.h"
#include "runtime/scene/frame_object.h"

class Image;
class Value;

// Static animation data, defined by the object types.
struct AnimationFrame {
  uint16_t image = 0;     // image handle
  float duration = 0.0f;  // seconds at speed 1
};

struct AnimationDirection {
  float speed = 1.0f;
  float angle = 0.0f;       // degrees
  uint16_t loop_count = 0;  // 0 and 65535 loop for ever; n plays n times
  uint16_t loop_start = 0;  // frame index a loop goes back to
  int frame_count = 0;
  const AnimationFrame* frames = nullptr;
};

struct Animation {
  const char* name = "";
  int direction_count = 0;
  const AnimationDirection* directions = nullptr;
};

// Sprite flag bits.
inline constexpr uint32_t kSpriteStopped = 0x1;
inline constexpr uint32_t kSpriteRotateWithDirection = 0x2;  // the display angle follows the direction
inline constexpr uint32_t kSpriteFinished = 0x4;             // set in the update in which the last loop ended
inline constexpr uint32_t kSpriteShapeNeverRotated = 0x80;

// The collision types of Sprite::set_collision_type.
namespace collision_type {
inline constexpr int none = 0;       // takes part in no overlap test
inline constexpr int point = 1;      // a single point; the box decides
inline constexpr int box = 2;        // the bounding box alone
inline constexpr int per_pixel = 3;  // the image mask ("Per Pixel" in property lists)
}  // namespace collision_type

class Sprite : public FrameObject {
 public:
  Sprite(int x, int y, int type_id);
  ~Sprite() override;

  void dealloc() override;
  void draw() override;
  void set_animation_index(int index) override;

  // --- animation table and selection ---
  void set_animation_table(const Animation* table, int count);
  void set_animation(const std::string& name);
  void set_animation_value(const Value& name);
  bool animation_is(const std::string& name) const;
  bool animation_finished_is(const std::string& name) const;
  bool is_animation_finished() const { return (sprite_flags & kSpriteFinished) != 0; }
  std::string get_animation_name() const;

  // --- playback ---
  // One update: the frame delta time in seconds.
  void update_animation(double frame_time);
  void force_frame(int n);
  void restart_animation();
  void stop_animation() { sprite_flags |= kSpriteStopped; }
  void resume_animation() { sprite_flags &= ~kSpriteStopped; }
  void set_animation_speed(float value) { speed = value; }
  int get_frame() const { return frame + 1; }
  int get_frame_count() const { return direction != nullptr ? direction->frame_count : 0; }

  // --- angle, direction, size ---
  void set_angle(float degrees) override;
  double get_angle() override { return display_angle; }
  void set_direction(float degrees);
  void set_width(float w);
  void set_height(float h);
  double get_width() const { return double(image_width()) * double(scale_x); }
  double get_height() const { return double(image_height()) * double(scale_y); }
  int image_width() const;
  int image_height() const;

  // --- action points and collision ---
  int action_point_x(int i) const;
  int action_point_y(int i) const;
  void set_collision_type(int type);
  void set_collision_mode(const std::string& mode);
  void flash(float a, float b);

  SpriteCollision& shape() { return collision_shape; }
  const SpriteCollision& shape() const { return collision_shape; }

  Image* image = nullptr;
  SpriteCollision collision_shape;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  const Animation* animation = nullptr;
  const AnimationDirection* direction = nullptr;
  uint16_t frame = 0;
  float direction_angle = 0.0f;
  float display_angle = 0.0f;
  int animation_count = 0;
  const Animation* animations = nullptr;
  uint32_t sprite_flags = 0;
  float frame_timer = 0.0f;
  float speed = 0.0f;
  uint16_t loops_left = 0;

  void pick_direction();
  void update_frame();
  void update_shape_angle();
};

// A sprite from the sprite pool (the factories of the object types use this).
Sprite* new_sprite(int x, int y, int type_id);
