// The sword boss's bird flocks: a front half that enters beyond the view's right edge low on the
// screen and flies up to the left, then a back half of smaller tinted birds on the rearmost layer
// that enters beyond its left edge and flies up to the right. Each half releases a bird on every
// pass its interval (a few milliseconds of frame time, longer in slow motion) has come round, so
// a faster update rate brings more birds; the world gadgets fly them and take them away.

#include "game/areas/area09/sword_boss.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/game_manager.h"

namespace {

using namespace sword_boss;
namespace G = alt::Gadget;

// The halves' intervals in milliseconds of frame time, shorter than a pass at the normal speed.
constexpr double kFrontEveryMs = 2, kBackEveryMs = 5;
constexpr double kBeyondEdge = 64, kLowOnScreen = 0.6, kBackScale = 0.75;
constexpr int kFrontSpread = 300, kBackSpread = 360;

// The halves' interval timers, from 0 at the Level start.
struct SwordBirdsState {
  EverySecondsMemo front{0}, back{0};
};

Sprite& new_bird(GameFrame& f, double x, double y, int layer, double rise, double speed) {
  Sprite& bird = new_sprite(f, type_id::Gadget, trunc_i32(x), trunc_i32(y), layer);
  value(bird, G::kind) = gadget_kind::bird;
  value(bird, G::value11) = 1;
  bird.set_animation("Bird Fly");
  value(bird, G::value8) = rise;
  value(bird, G::value9) = speed;
  return bird;
}

// An interval divided by the game's time scale, in whole milliseconds.
bool interval_due(GameFrame& f, EverySecondsMemo& memo, double every_ms) {
  const double ms = round_half_up(every_ms / static_cast<double>(game_manager().time_scale));
  return memo.due(f.total_time, ms / 1000.0);
}

void spawn_front_bird(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int r = random_int(kFrontSpread);
  const double x = global_number(f, global_value::view_width) + anchor.exact_x + kBeyondEdge;
  const double y = anchor.exact_y + global_number(f, global_value::view_height) * kLowOnScreen + r;
  const double rise = -200 - random_int(200);
  const double speed = -1200 - random_int(1500);
  Sprite& bird = new_bird(f, x, y, level_layer::collisions, rise, speed);
  bird.set_width(static_cast<float>(-bird.get_width()));
}

void spawn_back_bird(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int r = random_int(kBackSpread);
  const double rise = -100 - random_int(150);
  const double speed = 900 + random_int(1200);
  Sprite& bird = new_bird(f, anchor.exact_x - kBeyondEdge, anchor.exact_y + r, level_layer::far, rise, speed);
  bird.color = Color{228, 77, 30, bird.color.a};
  bird.set_width(static_cast<float>(bird.get_width() * kBackScale));
  bird.set_height(static_cast<float>(bird.get_height() * kBackScale));
}

}  // namespace

namespace sword_boss {

void run_sword_boss_birds(GameFrame& f) {
  SwordBirdsState& timers = f.state<SwordBirdsState>();
  if (get(f, Key::birds1) == as_number(Flock::front)) {
    add(f, Key::birds2, -60 * dt());
    if (interval_due(f, timers.front, kFrontEveryMs)) spawn_front_bird(f);
    if (get(f, Key::birds2) <= 0) {
      set_state(f, Key::birds1, Flock::back);
      set(f, Key::birds2, get(f, Key::birds3));
    }
  }
  if (get(f, Key::birds1) == as_number(Flock::back)) {
    add(f, Key::birds2, -60 * dt());
    if (interval_due(f, timers.back, kBackEveryMs)) spawn_back_bird(f);
    if (get(f, Key::birds2) <= 0) {
      set_state(f, Key::birds1, Flock::none);
      set(f, Key::birds2, 0);
    }
  }
}

}  // namespace sword_boss
