#include "game/areas/extra/extra.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

// Least bodies: the full behaviour comes with the extra section, which replaces these in place.

void drop_quads_body(GameFrame& f) { global_number(f, global_value::scratch_counter) = 1; }

void show_speech_bubble(GameFrame&) {}

void boss_rush_group(GameFrame&) {}

namespace {

constexpr Color kNightGrey{148, 169, 191, 255};
constexpr Color kNightBlue{14, 134, 254, 255};

void tint_keeping_alpha(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}

// Runs fn on the props of the caller's selection whose frame passes the test, then gives the
// caller its selection back.
template <class Test, class Fn>
void on_props_where(GameFrame& f, Test test, Fn fn) {
  for_each_where(
      f, type_id::RoomProp, SelectionStart::keep, [&](FrameObject& o) { return test(sprite_of(o).get_frame()); }, fn);
}

}  // namespace

void update_sky_sprites(GameFrame& f) {
  on_props_where(f, [](int n) { return n >= 14 && n <= 17; },
                 [](FrameObject* o) { tint_keeping_alpha(*o, kNightGrey); });
  on_props_where(f, [](int n) { return n == 18 || n == 42 || n == 43; },
                 [](FrameObject* o) { tint_keeping_alpha(*o, kNightBlue); });
  // The three lit windows go dark: each frame has its night twin in animation "1".
  struct Swap {
    int day_frame;
    int night_frame;
  };
  for (Swap swap : {Swap{29, 81}, Swap{30, 85}, Swap{31, 84}}) {
    on_props_where(
        f, [&](int n) { return n == swap.day_frame; },
        [&](FrameObject& o) {
          sprite_of(o).set_animation("1");
          sprite_of(o).force_frame(swap.night_frame);
        });
  }
}
