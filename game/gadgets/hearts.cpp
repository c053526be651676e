// Hearts: gadgets that restore the protagonist's health. A heart bobs around the line it was
// dropped on, fades over its last 100 ticks and goes at 500 unless it is permanent (a negative
// lifetime), never exists during the boss rush, and is taken when the movement box comes within
// 48 pixels of its line: two sounds, 20 points of health, a flash and three pink puffs.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/gadgets/gadgets.h"
#include "game/gadgets/pickup_effects.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Heart;

// The bob: 560 degrees a second, 6 pixels either way.
constexpr double kBobDegreesPerSecond = 560;
constexpr double kBobReach = 6;
// Lifetime in ticks: fading from 400, gone at 500.
constexpr double kFadeFrom = 400;
constexpr double kGoneAt = 500;
constexpr float kFadeTicks = 100;
// Taken within 48 pixels of a point 48 pixels above the movement box's feet.
constexpr double kReach = 48;
// Health is a percentage: a heart gives 20 of it.
constexpr double kHealthGiven = 20;
// The pickup: a chime (13) and a pop (37), a flash at its own size, three pink puffs.
constexpr double kChimePitch = 1.5;
constexpr double kChimeVolume = -3;
constexpr int kPuffs = 3;
constexpr Color kPink{255, 192, 203, 255};

bool boss_rush(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush);
}

template <class Keep, class Fn>
void each_heart(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Gadget, SelectionStart::keep, keep, fn);
}

}  // namespace

void heart_pickup_puffs(GameFrame& f, FrameObject& heart) {
  const double y0 = value(heart, centre_y);
  for (int i = 0; i < kPuffs; ++i) pickup_puff(f, heart.exact_x, y0, kPink);
}

void heart_pickup_test(GameFrame& f, FrameObject& heart) {
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const double y0 = value(heart, centre_y);
  const double dx = heart.exact_x - mother.exact_x;
  const double dy = y0 - (mother.exact_y - protagonist_body::chest_above_feet);
  if (std::sqrt(dx * dx + dy * dy) > kReach || value(heart, taken) != 0 || boss_rush(f)) return;
  play_sound_call(f, sound_id::thump, kChimePitch, mother.exact_x, kChimeVolume, {type_id::Gadget});
  play_sound_call(f, sound_id::pickup_chime, 1, mother.exact_x, 0, {type_id::Gadget});
  double& health = value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health);
  // No upper limit here: health above full is a buffer the next hits take first; the health bar
  // draws at most its full width, and enemies drop no hearts at or above full health.
  health += kHealthGiven;
  Sprite* flash = pickup_flash(f, heart.exact_x, y0);
  flash->set_width(static_cast<float>(flash->image_width()));
  flash->set_height(static_cast<float>(flash->image_height()));
  value(heart, taken) = 1;
  heart.destroy();
  heart_pickup_puffs(f, heart);
}

void heart_events(GameFrame& f) {
  each_heart(
      f, [](FrameObject& h) { return value(h, taken) == 0; },
      [](FrameObject& h) {
        value(h, bob_phase) += kBobDegreesPerSecond * dt();
        h.set_y(kBobReach * sin_deg(value(h, bob_phase)) + value(h, centre_y));
      });
  each_heart(
      f, [](FrameObject& h) { return value(h, lifetime) >= 0; },
      [](FrameObject& h) { value(h, lifetime) += frame_units(); });
  each_heart(
      f, [](FrameObject& h) { return value(h, lifetime) >= kFadeFrom; },
      [](FrameObject& h) {
        const float left = kFadeTicks - static_cast<float>(value(h, lifetime) - kFadeFrom);
        const int alpha = trunc_i32(static_cast<double>(left / kFadeTicks * 255.0f));
        h.color.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
      });
  each_heart(
      f, [](FrameObject& h) { return value(h, lifetime) >= kGoneAt; }, [](FrameObject& h) { h.destroy(); });
  if (boss_rush(f)) each_heart(f, [](FrameObject&) { return true; }, [](FrameObject& h) { h.destroy(); });
  each_heart(f, [](FrameObject&) { return true; }, [&](FrameObject& h) { heart_pickup_test(f, h); });
}
