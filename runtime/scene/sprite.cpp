/*
 * Plays table-driven frame animations and keeps the embedded collision shape in step with the
 * image shown. Choosing an animation or turning the sprite leads to pick_direction, which takes
 * the direction nearest to direction_angle and resets timer, speed and loop count.
 * update_animation then steps the frame number, and update_frame turns that number into an image,
 * a size and shape data. Angles reach the shape through update_shape_angle, which reads the
 * direction and so must run after pick_direction. Animation tables are held by bare pointer and
 * must outlive the sprites using them.
 */
#include "runtime/scene/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/platform/images.h"
#include "runtime/platform/log.h"
#include "runtime/scene/frame_draw.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/object_pool.h"
#include "runtime/scene/value.h"

namespace {

// A-Z to a-z, nothing else: the case the game ignores in names (the program runs in the C locale).
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(const char* a, const std::string& b) {
  if (a == nullptr) return false;
  // Effects test their animation against many names every pass, and most differ in the first
  // letter: that is tried before the name's length is measured.
  if (!b.empty() && folded(a[0]) != folded(b[0])) return false;
  // Equal lengths also bound the loop below, which indexes both names by b's size.
  if (std::strlen(a) != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i) {
    if (folded(a[i]) != folded(b[i])) return false;
  }
  return true;
}

// Into [0, 360) by whole turns, as the game does it.
float normalise_degrees(float degrees) {
  // NaN and infinity become 0 here, since fmod would give NaN and both loops would let it through.
  // Finite angles keep their place on the circle: 725 becomes 5 and -90 becomes 270.
  if (!std::isfinite(degrees)) return 0.0f;
  // Whole turns at once first, so a huge angle does not loop for ever.
  if (degrees >= 360.0f || degrees < 0.0f) degrees = static_cast<float>(std::fmod(static_cast<double>(degrees), 360.0));
  while (degrees >= 360.0f) degrees -= 360.0f;
  while (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees = 0.0f;  // -tiny + 360 rounds to 360 in single precision
  return degrees;
}

}  // namespace

Sprite::Sprite(int x_, int y_, int type_id_) : FrameObject(x_, y_, type_id_), collision_shape(this) {
  collision = &collision_shape;
}

Sprite::~Sprite() {
  // The shape's destructor leaves the grid; the base must not see a dangling pointer meanwhile.
  collision = nullptr;
}

// Destroys exactly a Sprite and returns the block to Sprite's pool. A derived type built by
// pool_new in its own pool needs its own override, or its block would land on the wrong stack with
// only the Sprite part destroyed.
void Sprite::dealloc() { pool_delete(this); }

Sprite* new_sprite(int x, int y, int type_id) { return pool_new<Sprite>(x, y, type_id); }

void Sprite::draw() {
  if (image == nullptr || color.a == 0) return;
  draw_image_shaded(*image, x, y, color, collision_shape.angle, scale_x, scale_y);
}

void Sprite::set_animation_index(int index) {
  log_write_string("Sprite: Set animation index not implemented: ");
  log_write_int(index);
  log_write_char('\n');
}

// Keeps the pointer without copying the table. A null table or a negative count gives a count of
// 0, so set_animation then finds nothing to search. The animation already playing is not changed.
void Sprite::set_animation_table(const Animation* table, int count) {
  animations = table;
  animation_count = table != nullptr ? std::max(count, 0) : 0;
}

void Sprite::set_animation(const std::string& name) {
  const Animation* found = nullptr;
  for (int i = 0; i < animation_count; ++i) {
    if (equal_ignoring_case(animations[i].name, name)) {
      found = &animations[i];
      break;
    }
  }
  // An unknown name leaves the current animation alone; a sprite that has none yet takes the first
  // of its table.
  if (found == nullptr) {
    if (animation != nullptr || animation_count == 0) return;
    found = &animations[0];
  }
  // Asking again for the current animation changes nothing, so events may repeat the call every
  // pass without restarting it or releasing a stopped one.
  if (found == animation) return;
  sprite_flags &= ~kSpriteStopped;
  animation = found;
  pick_direction();
  update_shape_angle();
}

void Sprite::set_animation_value(const Value& name) {
  if (name.is_text()) set_animation(name.as_string());
}

bool Sprite::animation_is(const std::string& name) const {
  return animation != nullptr && equal_ignoring_case(animation->name, name);
}

// The case of the name must match here, unlike in animation_is. The finished flag lasts until the
// next update_animation clears it.
bool Sprite::animation_finished_is(const std::string& name) const {
  return is_animation_finished() && animation != nullptr && animation->name != nullptr && name == animation->name;
}

std::string Sprite::get_animation_name() const {
  return animation != nullptr && animation->name != nullptr ? std::string(animation->name) : std::string();
}

void Sprite::pick_direction() {
  if (animation == nullptr || animation->direction_count <= 0 || animation->directions == nullptr) return;
  const AnimationDirection* best = &animation->directions[0];
  float best_gap = std::fabs(direction_angle - best->angle);
  for (int i = 1; i < animation->direction_count; ++i) {
    const float gap = std::fabs(direction_angle - animation->directions[i].angle);
    // The strict test lets the earlier entry win a tie: at 45 degrees, with directions 0 then 90,
    // both gaps are 45 and 0 is kept.
    if (gap < best_gap) {
      best_gap = gap;
      best = &animation->directions[i];
    }
  }
  // Turning within the reach of the same direction keeps the timer, the loops left and any speed
  // set by set_animation_speed. A new direction replaces all three but keeps the frame number.
  if (best == direction) return;
  frame_timer = 0.0f;
  direction = best;
  speed = best->speed;
  loops_left = best->loop_count;
  update_frame();
}

void Sprite::update_frame() {
  if (direction == nullptr || direction->frame_count <= 0 || direction->frames == nullptr) return;
  // A frame number kept from a longer direction may lie past this one's end; the first image is
  // shown then, and frame itself stays as it is.
  const int used = frame < direction->frame_count ? frame : 0;
  image = load_image_by_handle(direction->frames[used].image);
  width = trunc_i32(static_cast<float>(image->width) * scale_x);
  height = trunc_i32(static_cast<float>(image->height) * scale_y);
  collision_shape.image = image;
  collision_shape.hotspot_x = image->hotspot_x;
  collision_shape.hotspot_y = image->hotspot_y;
  collision_shape.update_transform();
}

// With kSpriteRotateWithDirection the images are taken as already drawn at their direction's
// angle, so only the difference is turned: direction 90 and display angle 100 give -10. Otherwise
// the whole display angle is applied, negated.
void Sprite::update_shape_angle() {
  float a;
  if ((sprite_flags & kSpriteShapeNeverRotated) != 0) {
    a = 0.0f;
  } else if ((sprite_flags & kSpriteRotateWithDirection) != 0) {
    a = (direction != nullptr ? direction->angle : 0.0f) - display_angle;
  } else {
    a = -display_angle;
  }
  if (a != collision_shape.angle) collision_shape.set_angle(a);
}

void Sprite::update_animation(double frame_time) {
  sprite_flags &= ~kSpriteFinished;
  // Without a direction, or with one that has no frames, there is nothing to play.
  if (direction == nullptr || direction->frame_count <= 0 || direction->frames == nullptr) return;
  const int count = direction->frame_count;
  // Must come before frame_length, which indexes frames by this number.
  if (frame >= count) frame = 0;
  if ((sprite_flags & kSpriteStopped) != 0 || speed == 0.0f) return;
  frame_timer = static_cast<float>(static_cast<double>(frame_timer) + frame_time);
  // Reads the current frame at each call, as durations differ between frames. The floor of 0.001
  // seconds keeps a zero duration from looping without end, and the sign of speed has no effect.
  auto frame_length = [&] {
    return std::max(0.001f, std::fabs(direction->frames[frame].duration / speed));
  };
  // One long update may pass several frames, and the rest carries over: with frames of 0.1 at
  // speed 2, a timer of 0.12 steps twice and keeps about 0.02.
  for (float d = frame_length(); d <= frame_timer; d = frame_length()) {
    frame_timer -= d;
    ++frame;
    if (frame >= count) {
      // A loop count of 2 goes to 1 at the first end and back to loop_start, then to 0 at the
      // second, where the sprite stops on its last frame.
      --loops_left;
      if (loops_left == 0) {
        sprite_flags |= kSpriteStopped | kSpriteFinished;
        frame = static_cast<uint16_t>(count - 1);
        break;
      }
      frame = direction->loop_start < count ? direction->loop_start : 0;
    }
  }
  update_frame();
}

void Sprite::force_frame(int n) {
  frame_timer = 0.0f;
  sprite_flags |= kSpriteStopped;
  const int last = get_frame_count() - 1;
  if (last < 0) return;
  // Frames are numbered from 1; n - 1 is taken only where it cannot overflow (n from a
  // property text can be any int).
  const int index = n < 1 ? 0 : std::min(n - 1, last);
  if (index == frame) return;
  frame = static_cast<uint16_t>(index);
  update_frame();
}

void Sprite::restart_animation() {
  sprite_flags &= ~kSpriteStopped;
  frame_timer = 0.0f;
  // A finished animation left this at 0; unless refilled, the next end would wrap it to 65535
  // instead of counting the loops again.
  loops_left = direction != nullptr ? direction->loop_count : 0;
  frame = 0;
  update_frame();
}

void Sprite::set_angle(float degrees) {
  degrees = normalise_degrees(degrees);
  display_angle = degrees;
  // With this flag both angles move together; without it only the display angle changes and the
  // chosen direction stays.
  if ((sprite_flags & kSpriteRotateWithDirection) != 0) {
    direction_angle = degrees;
    pick_direction();
  }
  update_shape_angle();
}

void Sprite::set_direction(float degrees) {
  degrees = normalise_degrees(degrees);
  if ((sprite_flags & kSpriteRotateWithDirection) != 0) display_angle = degrees;
  direction_angle = degrees;
  pick_direction();
  update_shape_angle();
}

int Sprite::image_width() const { return image != nullptr ? image->width : 0; }
int Sprite::image_height() const { return image != nullptr ? image->height : 0; }

void Sprite::set_width(float w) {
  // An image of width 0 has no scale that reaches a width: keep the one there is.
  if (image_width() == 0) return;
  // The scale is what lasts, not the width: 96 on an image 64 wide gives 1.5, and a later frame 32
  // wide then shows at 48.
  scale_x = w / static_cast<float>(image_width());
  width = trunc_i32(static_cast<float>(image_width()) * scale_x);
  collision_shape.scale_x = scale_x;
  collision_shape.update_transform();
}

void Sprite::set_height(float h) {
  // Also covers a sprite without an image, whose image_height is 0.
  if (image_height() == 0) return;
  scale_y = h / static_cast<float>(image_height());
  height = trunc_i32(static_cast<float>(image_height()) * scale_y);
  collision_shape.scale_y = scale_y;
  collision_shape.update_transform();
}

int Sprite::action_point_x(int i) const {
  if (image == nullptr || i < 0 || i >= kMaxActionPoints) return x;
  const SpriteCollision& c = collision_shape;
  const ActionPoint p = image->points[i];
  // These shape types use the point as stored in the image, with no scale, turn or origin.
  if (c.shape_type == kShapeImageMask || c.shape_type == kShapeSpriteBox) return x + p.x - c.hotspot_offset_x;
  // A mirrored shape is built from the flipped image: flip the point the same way.
  const float px = c.mirrored_x ? float(image->width - p.x) * std::fabs(scale_x) : float(p.x) * scale_x;
  const float py = c.mirrored_y ? float(image->height - p.y) * std::fabs(scale_y) : float(p.y) * scale_y;
  return x + trunc_i32(py * c.sin_a + px * c.cos_a) - c.origin_x - c.hotspot_offset_x;
}

int Sprite::action_point_y(int i) const {
  if (image == nullptr || i < 0 || i >= kMaxActionPoints) return y;
  const SpriteCollision& c = collision_shape;
  const ActionPoint p = image->points[i];
  if (c.shape_type == kShapeImageMask || c.shape_type == kShapeSpriteBox) return y + p.y - c.hotspot_offset_y;
  const float px = c.mirrored_x ? float(image->width - p.x) * std::fabs(scale_x) : float(p.x) * scale_x;
  const float py = c.mirrored_y ? float(image->height - p.y) * std::fabs(scale_y) : float(p.y) * scale_y;
  // Same turn as in action_point_x: with sin_a 1 and cos_a 0, a scaled point (10, 4) becomes (4,
  // -10) before the offsets.
  return y + trunc_i32(py * c.cos_a - px * c.sin_a) - c.origin_y - c.hotspot_offset_y;
}

void Sprite::set_collision_type(int type) {
  // Both this flag and the shape's mode bits are cleared first, so nothing of the previous type
  // lingers when switching, say, from 1 to 2.
  flags &= ~kFlagNoCollision;
  collision_shape.flags &= ~(kShapeBoxMode | kShapePointMode);
  switch (type) {
    case 0:
      flags |= kFlagNoCollision;
      return;
    case 1:
      collision_shape.flags |= kShapeBoxMode | kShapePointMode;
      break;
    case 2:
      collision_shape.flags |= kShapeBoxMode;
      break;
    default:
      break;  // pixel tests
  }
  collision_shape.update_transform();
}

void Sprite::set_collision_mode(const std::string& mode) {
  log_write_string("Sprite: set collision mode not implemented: ");
  log_write_string(mode);
  log_write_char('\n');
}

void Sprite::flash(float a, float b) {
  log_write_string("Sprite: Flash not implemented");
  log_write_float(a);
  log_write_char(' ');
  log_write_float(b);
  log_write_char('\n');
}
