#pragma once
// What the enemy projectile handlers share besides the steps of projectile_steps.h: selections
// of the effects, overlap tests against whole lists, the objects they make, the view's corner and
// the reusable text of the property lists they build at run time.
//
// An effect destroyed during a pass (by an earlier step of its handler, or earlier in the pass)
// stays in its list to the pass's end, and the selections and walks below still take it: its later
// steps run once more on the pass it dies (a shot gone out of the view leaves its last puff).

#include <cstdint>
#include <string>
#include <string_view>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/kit/sign.h"
#include "game/kit/spawners.h"
#include "runtime/scene/sprite.h"

namespace projectile {

// Whether the object overlaps any instance of the list (every instance, whatever is selected).
bool overlaps_any(GameFrame& f, const FrameObject& o, int list_id);

// Narrows the caller's Effects selection to the effects that pass test and, when any remain, runs
// fn(list); the caller's selection comes back afterwards.
template <class Test, class Fn>
void where(GameFrame& f, Test test, Fn fn) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& effects = f.instances(type_id::Effects);
  if (keep_selected(effects, [&](FrameObject* o) { return test(*o); }) > 0) fn(effects);
}
// Each selected object of the list, in selection order, those destroyed by an earlier call of fn
// included.
template <class Fn>
void each(InstanceList& list, Fn fn) {
  for (FrameObject* o : list.selected()) {
    fn(*o);
  }
}

// The colour's red, green and blue; the alpha (the opacity) is kept.
void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b);
// The index of the object's layer (0 for an object on none).
int layer_of(const FrameObject& o);
// Whether the object is shown: its own visible flag and its layer's.
bool shown(const FrameObject& o);
// Distance between exact positions.
double distance(const FrameObject& a, double x, double y);

// A square hit box (height set first, then width), with its damage and whom it hits.
Sprite& new_hit_box(GameFrame& f, double x, double y, int layer, float side, double damage, double target);

// The bombs' flash, on a 6-tick cycle kept in "life": the frame of the bomb sheet, then from
// tick 2 the wide scale, from tick 4 the red scale and red, at tick 6 the white scale, white and
// the cycle starts again. Scales are of the image's width. Acts on the selected effects.
struct FlashScales {
  double wide;
  double red;
  double white;
};
void flash_bombs(GameFrame& f, int frame, FlashScales scales);

// Destroys the selected effects past the view's right, left and bottom edges, then its top when
// asked, by a fixed margin or, with kOwnImageSize, by their own image's width or height.
inline constexpr double kOwnImageSize = -1;
void destroy_past_view(GameFrame& f, bool top_too, double margin);

// The top-left corner of the visible play area.
struct ViewCorner {
  double x = 0.0;
  double y = 0.0;
};
ViewCorner view_corner(GameFrame& f);

// A property list built at run time, in a buffer the projectiles keep across passes: once grown it
// is reused, so building one allocates nothing. Start with list(f, "head"), then add pieces.
class ListText {
 public:
  ListText(GameFrame& f, const char* head);
  ListText& operator<<(const char* piece);
  ListText& operator<<(const std::string& piece);
  // A number as the game prints it (number_to_string).
  ListText& operator<<(double number);
  ListText& operator<<(int number) { return *this << static_cast<double>(number); }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }

 private:
  std::string& text_;
};

// The clocks and buffers of the projectile handlers; the clocks go back to their start at every
// frame start, the buffer keeps its storage.
struct ProjectilesState {
  // Last firing times of the every-N-seconds events, 0 at the start.
  double bomb_fuse_clock = 0.0;     // thrown bombs' fuse sparks, every 0.2 s
  double bomb_frame_clock = 0.0;    // thrown bombs' two-frame loop, every 0.1 s
  double explosion_rumble_clock = 0.0;  // explosions' rumble, every 0.2 s
  double after_image_clock = 0.0;   // bouncing bombs' after-images, every 0.07 s
  std::string list_text;
  void reset() {
    bomb_fuse_clock = bomb_frame_clock = explosion_rumble_clock = after_image_clock = 0.0;
  }
};
}  // namespace projectile
