// Enemies in the dark. While a room's darkness ("subtractive") is above 10, a tracked enemy
// (`light` above 0) counts as lit only inside a light: a shown, nearly opaque halo effect whose
// frame gives its shape (round, lighting what it overlaps, or a cone). The answer is left in
// `light` for the enemy's own code: 1 in the dark, 2 lit, recomputed every pass.

#include <cmath>
#include <cstdlib>

#include "game/kit/event_kit.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// Darkness at or below this level leaves every tracked enemy lit.
constexpr double kNoDarkness = 10;
// A light must be at least 90 % opaque; a halo marked -2 in `movedir` gives no light.
constexpr float kMinOpacityPercent = 90;
constexpr double kNoLight = -2;
// The shapes by the light's frame.
constexpr int kRoundLight = 1;
constexpr int kOverlapLight = 2;
constexpr int kConeLight = 3;
// A round light reaches 35 % of its size from its centre in each direction.
constexpr double kRoundReach = 0.35;
// A cone reaches half its width sideways and its height along; its half-angle is 10.25 degrees at
// its image's height and grows with the stretch.
constexpr double kConeHalfWidth = 0.5;
constexpr float kConeAngleAtImageHeight = 20.5f;

bool gives_light(FrameObject& e) {
  if (value(e, E::type) != effect_kind::halo || value(e, E::variable8) != 0) return false;
  if (!e.is_visible() || e.layer == nullptr || !e.layer->visible) return false;
  if (static_cast<float>(e.color.a) / 255.0f * 100.0f < kMinOpacityPercent) return false;
  return value(e, E::movedir) != kNoLight;
}

// The enemy's test point: its x and the middle of its sprite's height.
struct TestPoint {
  double x;
  double y;
};
TestPoint test_point(FrameObject& npc) {
  const float half = static_cast<float>(sprite_of(npc).get_height()) / 2.0f;
  return {npc.exact_x, npc.exact_y - static_cast<double>(half)};
}

bool in_round_light(TestPoint p, Sprite& light) {
  return std::abs(p.x - light.exact_x) <= light.get_width() * kRoundReach &&
         std::abs(p.y - light.exact_y) <= light.get_height() * kRoundReach;
}

bool in_cone(TestPoint p, Sprite& light) {
  if (std::abs(p.x - light.exact_x) > light.get_width() * kConeHalfWidth) return false;
  if (std::abs(p.y - light.exact_y) > light.get_height()) return false;
  const double towards = std::atan2(static_cast<double>(trunc_i32(p.y)) - trunc_i32(light.exact_y),
                                    static_cast<double>(trunc_i32(p.x)) - trunc_i32(light.exact_x)) *
                         kDegreesPerRadian;
  // A light whose frame image has no height has no cone (the quotient is NaN and fails).
  const float half_angle = kConeAngleAtImageHeight * static_cast<float>(light.get_height()) /
                           (2.0f * static_cast<float>(light.image_height()));
  return angle_between(light.get_angle(), towards) <= half_angle;
}

template <class Test>
bool any_light(GameFrame& f, Test test) {
  bool found = false;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    if (!found && test(sprite_of(e))) found = true;
  });
  return found;
}

}  // namespace

void test_npc_in_light(GameFrame& f, FrameObject& npc) {
  const TestPoint p = test_point(npc);
  if (any_light(f, [&](Sprite& l) { return l.get_frame() == kRoundLight && in_round_light(p, l); })) {
    value(npc, N::light) = npc_light::lit;
  }
  if (any_light(f, [](Sprite& l) { return l.get_frame() == kOverlapLight; })) {
    // Lights of this shape light every enemy they touch, tracked or not.
    for_each_instance(f, type_id::NPC, [&](FrameObject& other) {
      if (any_light(f, [&](Sprite& l) { return l.get_frame() == kOverlapLight && other.overlaps(l); })) {
        value(other, N::light) = npc_light::lit;
      }
    });
  }
  if (any_light(f, [&](Sprite& l) { return l.get_frame() == kConeLight && in_cone(p, l); })) {
    value(npc, N::light) = npc_light::lit;
  }
}

void find_npc_light(GameFrame& f, FrameObject& npc) {
  with_kept(f, type_id::Effects, SelectionStart::select_all, gives_light,
            [&](InstanceList&) { test_npc_in_light(f, npc); });
}

void run_npc_light_group(GameFrame& f) {
  Hashtable* story = f.story_flags();
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::light) > 0; },
      [&](FrameObject& n) {
        const double darkness = story != nullptr ? story->get_number_cached(HT_SLOT(), story_flag::subtractive) : 0;
        if (value(n, N::light) > npc_light::dark) value(n, N::light) = npc_light::dark;
        if (darkness <= kNoDarkness && value(n, N::light) == npc_light::dark) value(n, N::light) = npc_light::lit;
        if (darkness > kNoDarkness) find_npc_light(f, n);
      });
}
