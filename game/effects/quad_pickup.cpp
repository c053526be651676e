// Quads: the small spinning pickups defeated enemies and broken objects drop (kind 48, animation
// "Quad"). A quad flies out and brakes hard, rests a few ticks, then glides to the protagonist's
// middle while it shrinks, and is collected on arrival: the protagonist's quad values change, a
// sparkle and a chime play, and the story counter "stackcharge" grows. The dispatcher has resumed
// every quad's animation and spared it from the cutscene purge before this runs.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace T = alt::Tavik;

// "variable" is the quad's phase, a tick count while it rests: 0 flying out, 1 to 12.99 resting,
// 13 and more homing in. A value between 0 and 1 (set by a creator) is no phase: the quad stays.
constexpr double kFlyingOut = 0;
constexpr double kRestFirst = 1;
constexpr double kHoming = 13;

// A quad brakes at 2400 pixels a second per second and rests from tick 6 to 13 at the latest.
constexpr double kBrakePerSecond = 2400;
constexpr double kRestStart = 6;
constexpr int kRestStartRange = 8;
// The glide takes a third of a second and halves the quad's size on the way.
constexpr double kHomingPerSecond = 3;
constexpr double kShrinkOverGlide = 0.5;
constexpr double kArrived = 1;
// The spin slows by 1000 degrees a second each second.
constexpr double kSpinBrakePerSecond = 1000;
// Tavik "quad" after a collection: the pickup flash of the protagonist's sprite.
constexpr double kQuadCollected = 2;
// "variable9" 1: collected without sparkle and chime (quads left over while a room is set up).
constexpr double kSilent = 1;
// The sparkle: somewhere over the protagonist's upper body.
constexpr double kSparkleLeft = 24;
constexpr int kSparkleSpread = 49;
constexpr double kSparkleAbove = 8;
// The chime: sound 37 at 1.5 to 3 times its frequency, 8 dB down.
constexpr int kChimePitchBase = 3000;
constexpr int kChimePitchRange = 1500;
constexpr double kChimeVolume = -8;
// Each quad charges the stack by 60, by 40 in the challenge modes.
constexpr int kStackCharge = 60;
constexpr int kChallengeStackCharge = 40;

// Acts on each selected quad that passes the test; the selection comes back.
template <class Test, class Fn>
void where(GameFrame& f, Test test, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, test, fn);
}

void quad_settle(GameFrame& f) {
  where(f, [](FrameObject& q) { return value(q, E::movespeed) <= 0; }, [](FrameObject& q) {
    value(q, E::variable) = kRestStart + random_int(kRestStartRange);
    value(q, E::variable2) = q.exact_x;
    value(q, E::variable3) = q.exact_y;
    value(q, E::movespeed) = 0;
  });
}

// The glide from the resting place to the protagonist's middle, recomputed every pass from the
// resting place, shrinking from twice to once the image's size.
void home_in(GameFrame& f) {
  auto& tavik = sprite_of(*first_of(f, type_id::Tavik));
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kHoming; }, [&](FrameObject& q) {
    value(q, E::movedir) =
        std::atan2(trunc_i32(tavik.exact_y - protagonist_body::chest_above_feet) - trunc_i32(q.exact_y),
                   trunc_i32(tavik.exact_x) - trunc_i32(q.exact_x)) * kDegreesPerRadian;
  });
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kHoming; },
        [](FrameObject& q) { value(q, E::variable4) += kHomingPerSecond * dt(); });
  // An image without width has no size to scale: such a quad glides at the size it has.
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kHoming && sprite_of(q).image_width() > 0; },
        [](FrameObject& q) {
          Sprite& s = sprite_of(q);
          s.set_width(static_cast<float>(2.0 * s.image_width() * (1.0 - value(q, E::variable4) * kShrinkOverGlide)));
        });
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kHoming && sprite_of(q).image_width() > 0; },
        [](FrameObject& q) {
          Sprite& s = sprite_of(q);
          s.set_height(static_cast<float>(s.image_height()) * static_cast<float>(s.get_width()) /
                       static_cast<float>(s.image_width()));
        });
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kHoming; }, [&](FrameObject& q) {
    const double progress = value(q, E::variable4);
    const double rest_x = value(q, E::variable2);
    const double rest_y = value(q, E::variable3);
    const double middle_y = tavik.exact_y - tavik.get_height() / 2;
    q.set_position(rest_x + (tavik.exact_x - rest_x) * progress, rest_y + (middle_y - rest_y) * progress);
  });
}

void collect_quad(GameFrame& f, FrameObject& quad) {
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  if (value(quad, E::variable9) != kSilent) {
    const auto& mother = sprite_of(*first_of(f, type_id::Mother));
    const int ry = random_int(trunc_i32(mother.get_height()));
    const int rx = random_int(kSparkleSpread);
    spawn_effect_call(f, "Front", tavik.exact_x - kSparkleLeft + rx, tavik.exact_y - kSparkleAbove - ry,
                      "AnimFrame,122,#Resize,180,Width*,0.03,Height*,0.03,#Opacity,300,#SubOpacity,1200",
                      {type_id::Effects});
    const float pitch = static_cast<float>(kChimePitchBase - random_int(kChimePitchRange)) / 1000.0f;
    play_sound_call(f, sound_id::pickup_chime, pitch, tavik.exact_x, kChimeVolume, {type_id::Effects});
  }
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const bool challenge = global_number(f, global_value::challenge_level) >= 1;
  story->add_int_cached(HT_SLOT(), "stackcharge", challenge ? kChallengeStackCharge : kStackCharge);
  if (story->get_number_cached(HT_SLOT(), "stackactive") < story->get_number_cached(HT_SLOT(), "stackslots")) {
    for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* piece) {
      if (value(*piece, alt::HudPiece::kind) == hud_piece_kind::stack_cursor) {
        value(*piece, alt::HudPiece::value18) = 1;
      }
    });
  }
}

}  // namespace

void quad_effects_group(GameFrame& f) {
  // Quads present while a room is set up are collected silently in this same pass.
  if (global_number(f, global_value::level_started) == 0) {
    for_each_selected(f.instances(type_id::Effects), [](FrameObject& q) {
      value(q, E::variable4) = kArrived;
      value(q, E::variable9) = kSilent;
    });
  }
  auto flying_out = [](FrameObject& q) { return value(q, E::variable) == kFlyingOut; };
  where(f, flying_out, [&](FrameObject& q) { value(q, E::movespeed) -= kBrakePerSecond * dt(); });
  with_kept(f, type_id::Effects, SelectionStart::keep, flying_out, [&](InstanceList&) { quad_settle(f); });
  where(f, [](FrameObject& q) { return value(q, E::variable) >= kRestFirst && value(q, E::variable) < kHoming; },
        [](FrameObject& q) { value(q, E::variable) += frame_units(); });
  home_in(f);
  for_each_selected(f.instances(type_id::Effects),
                    [](FrameObject& q) { value(q, E::angle) -= kSpinBrakePerSecond * dt(); });

  FrameObject& tavik = *first_of(f, type_id::Tavik);
  where(f, [](FrameObject& q) { return value(q, E::variable4) >= kArrived; }, [&](FrameObject& q) {
    q.destroy();
    value(tavik, T::quad) = kQuadCollected;
    value(tavik, T::quadreserve) -= 1;
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "quad_bop", 0);
    collect_quad(f, q);
  });
}
