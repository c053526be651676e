// The dream's nightmare spots: the large dark shapes of its scene, NightmareSpots told apart by
// their kind (value 0). The two main spots (kind 1) fall in at every stage's start with a shake
// and two sounds; the stages' own spots fall in (kind 2), sway (3 and 5), show for a moment (4) or
// orbit (6); in a stage's outro each kind grows or collapses and fades out.

#include <algorithm>

#include "game/areas/area10/dream_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace S = alt::NightmareSpot;

// The spots' kinds (NightmareSpot value 0).
enum class SpotKind : int { main = 1, falling = 2, swaying = 3, flash = 4, turning = 5, orbiting = 6 };

// The "From" and "Before" names are marks on the stage clock, and the "Rate" and "FadeIn" values
// are multiplied by dt(), so they count per second. kStartHeight and kLandedHeight are multiples
// of the spot's image height, not pixels.
constexpr double kMainFallBefore = 40, kFallFrom = 10, kFallBefore = 50, kShownFrom = 25, kFlashBefore = 35;
constexpr double kMainFallRate = 2500, kFallRate = 3000, kStartHeight = 4, kLandedHeight = 2, kLandShake = 5;
constexpr double kSwayRate = 50, kSway = 1.5, kSwayFadeIn = 80, kTurnFadeIn = 50;
constexpr double kOrbitFadeIn = 800, kOrbitRate = 20, kOrbitShrink = 3000, kOrbitRadius = 64, kOrbitBelow = 400;
constexpr double kOrbitTurn = 180;

bool of_kind(const FrameObject& spot, SpotKind kind) { return value(spot, S::kind) == static_cast<int>(kind); }

template <class Fn>
void each_spot(GameFrame& f, SpotKind kind, Fn fn) {
  // Destroyed spots are passed over, so a callback may destroy its spot and a later walk in the
  // same pass will not touch it again.
  for_each_instance(f, type_id::NightmareSpot, [&](FrameObject& spot) {
    if (!spot.is_destroyed() && of_kind(spot, kind)) fn(sprite_of(spot));
  });
}

double image_h(Sprite& s) { return s.image_height(); }
void width_follows_height(Sprite& s) {
  // Keeps the image's proportions: an image 200 wide and 100 high drawn at height 300 gets a width
  // of 600. With an image height of 0 the width is left alone, which avoids a division by zero.
  if (s.image_height() != 0) s.set_width(static_cast<float>(s.image_width() * s.get_height() / s.image_height()));
}

void shake(GameFrame& f) { value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kLandShake; }

// The fall-in shared by the main spots and kind 2: shrinking and fading in toward twice the image.
void fall_in(Sprite& spot, double rate) {
  spot.set_height(static_cast<float>(spot.get_height() - rate * dt()));
  // Worked out from the height just set. For an image 100 high, height 400 gives 0, 300 gives 25
  // and 200 gives 50. The fall alone therefore reaches half opacity, and landed_now raises it to
  // full.
  value(spot, S::opacity) = (1 - spot.get_height() / (kStartHeight * image_h(spot))) * kPercent;
  spot.set_visible(true);
}

// Not only a test: on landing it sets the height back to exactly twice the image, so an overshoot
// to 190 becomes 200 for an image 100 high. It also makes the spot opaque and marks it as landed,
// so callers must not ask twice for one landing.
bool landed_now(Sprite& spot) {
  if (spot.get_height() > kLandedHeight * image_h(spot)) return false;
  spot.set_height(static_cast<float>(kLandedHeight * image_h(spot)));
  value(spot, S::opacity) = kPercent;
  value(spot, S::landed) = 1;
  return true;
}

void play_spot_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double volume) {
  play_sound_call(f, sound, frequency, 0, volume, {type_id::NightmareSpot});
}

void clamp_spot_opacity(Sprite& spot) {
  // Limits the top only. The timeline later clamps both ends while the outro is not running.
  value(spot, S::opacity) = std::min(value(spot, S::opacity), static_cast<double>(kPercent));
  set_alpha_percent(spot, value(spot, S::opacity));
}

}  // namespace

// Makes the pair once for the whole dream, centred on the band's lower edge. They start at opacity
// 0, and the height for their fall is set by run_main_spot_intro when a stage is at clock 0.
void create_main_spots(GameFrame& f) {
  const double x = global_number(f, global_value::view_width) * 0.5;
  const double y = 2 * global_number(f, global_value::view_height);
  for (int frame : {1, 2}) {
    Sprite& spot = new_sprite(f, type_id::NightmareSpot, x, y, level_layer::back);
    spot.force_frame(frame);
    value(spot, S::opacity) = 0;
    value(spot, S::landed) = 0;
    value(spot, S::kind) = static_cast<int>(SpotKind::main);
  }
}

void run_main_spot_intro(GameFrame& f) {
  const double clock = dream_clock_now(f);
  // The pair is reused by each stage, and the outro has changed its height and width, so both are
  // put back along with the landed mark. Without this the spots would not fall again.
  if (clock == 0) {
    each_spot(f, SpotKind::main, [](Sprite& spot) {
      spot.set_height(static_cast<float>(kStartHeight * image_h(spot)));
      spot.set_width(static_cast<float>(2.0 * spot.image_width()));
      value(spot, S::opacity) = 0;
      value(spot, S::landed) = 0;
    });
  }
  // The fall gets only the first 40 units of the stage. A spot that has not landed by then stays
  // at the height it has reached.
  if (clock >= kMainFallBefore) return;
  bool fell = false, landed = false;
  each_spot(f, SpotKind::main, [&](Sprite& spot) {
    if (spot.get_height() <= kLandedHeight * image_h(spot) || value(spot, S::landed) != 0) return;
    fell = true;
    fall_in(spot, kMainFallRate);
    if (landed_now(spot)) landed = true;
  });
  if (!fell) return;
  // Acted on after the walk, so two spots landing in the same pass give one shake and one pair of
  // sounds.
  if (landed) {
    shake(f);
    play_spot_sound(f, sound_id::landing_boom, 0.85, -6);
    play_spot_sound(f, sound_id::crumble, 0.7, -9);
  }
  // Reached in each pass where a main spot is still falling, not just on landing, so the player is
  // released again and again until the scene has "enter".
  if (!scene_has(f, HT_SLOT(), "enter")) {
    f.params.count = 0;
    unlock_player(f);
  }
}

void run_shrinking_spot_intro(GameFrame& f) {
  const double clock = dream_clock_now(f);
  if (clock < kFallFrom || clock >= kFallBefore) return;
  // Only the stored opacity changes here. It reaches the screen through apply_spot_opacity, which
  // run_dream_stage calls right after this. The width is taken last, so it matches the height
  // after a landing has corrected it.
  each_spot(f, SpotKind::falling, [&](Sprite& spot) {
    if (value(spot, S::landed) != 0) return;
    fall_in(spot, kFallRate);
    if (landed_now(spot)) shake(f);
    width_follows_height(spot);
  });
}

void apply_spot_opacity(GameFrame& f) {
  for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) { set_alpha_percent(spot, value(spot, S::opacity)); });
}

void reset_dream_spots(GameFrame& f) {
  for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) {
    // The main spots are kept because the dream's set-up makes them only once. Their height is not
    // touched here, as the next stage sets it at clock 0.
    if (of_kind(spot, SpotKind::main)) {
      value(spot, S::opacity) = 0;
      value(spot, S::landed) = 0;
    } else {
      spot.destroy();
    }
  });
}

void run_stage1_spots(GameFrame& f) {
  const double clock = dream_clock_now(f);
  if (clock >= kShownFrom) {
    each_spot(f, SpotKind::swaying, [](Sprite& spot) {
      spot.set_visible(true);
      value(spot, S::opacity) += kSwayFadeIn * dt();
      value(spot, S::angle) += kSwayRate * dt();
      // The stored angle is a phase, not the drawn rotation: the spot rocks 1.5 degrees to either
      // side and takes 360 / 50 = 7.2 seconds for one swing and back. From 0 the fade in takes 100
      // / 80 = 1.25 seconds.
      spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle))));
      clamp_spot_opacity(spot);
    });
  }
  // This window turns the spot on and brings it to the front. The outro destroys it without a
  // fade.
  if (clock >= kShownFrom && clock < kFlashBefore) {
    each_spot(f, SpotKind::flash, [](Sprite& spot) {
      spot.set_visible(true);
      spot.move_to_front();
    });
  }
}

void run_stage2_spots(GameFrame& f) {
  each_spot(f, SpotKind::falling, [](Sprite& spot) {
    // Taking 90 degrees off the phase starts the rocking at its far end: phase 0 gives -1.5
    // degrees, where the turning spots start from 0.
    spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle) - 90)));
    value(spot, S::angle) += kSwayRate * dt();
  });
  const bool shown = dream_clock_now(f) >= kShownFrom;
  each_spot(f, SpotKind::turning, [shown](Sprite& spot) {
    // The phase runs from the stage's start, before the spot is shown at 25, so the spot appears
    // already part way through its swing.
    value(spot, S::angle) += kSwayRate * dt();
    spot.move_to_back();
    if (!shown) return;
    spot.set_visible(true);
    value(spot, S::opacity) += kTurnFadeIn * dt();
    spot.set_angle(static_cast<float>(kSway * sin_deg(value(spot, S::angle))));
    clamp_spot_opacity(spot);
  });
}

void run_stage3_spots(GameFrame& f) {
  const double clock = dream_clock_now(f);
  // A held clock enters each pass at 4000 or above, so the orbit stops there and the spots keep
  // their last place, size and rotation.
  if (clock < kShownFrom || clock >= dream_clock::held) return;
  const double cx = global_number(f, global_value::view_width) * 0.5;
  const double cy = global_number(f, global_value::view_height) + kOrbitBelow;
  each_spot(f, SpotKind::orbiting, [&](Sprite& spot) {
    spot.set_visible(true);
    value(spot, S::opacity) += kOrbitFadeIn * dt();
    value(spot, S::angle) += kOrbitRate * dt();
    spot.set_height(static_cast<float>(spot.get_height() - kOrbitShrink * dt()));
    const double a = value(spot, S::angle);
    // With a view of 1280 by 720 the centre is at 640, 1120, and one round takes 360 / 20 = 18
    // seconds.
    spot.set_position(cx + kOrbitRadius * cos_deg(a), cy + kOrbitRadius * sin_deg(a));
    value(spot, S::opacity) = std::min(value(spot, S::opacity), static_cast<double>(kPercent));
    if (spot.get_height() <= kLandedHeight * image_h(spot)) {
      spot.set_height(static_cast<float>(kLandedHeight * image_h(spot)));
      value(spot, S::opacity) = kPercent;
      // The height is cut and clamped again in each pass, so this branch is entered time after
      // time once the spot is down. The landed mark keeps the shake to the first.
      if (value(spot, S::landed) == 0) {
        value(spot, S::landed) = 1;
        shake(f);
      }
    }
    set_alpha_percent(spot, value(spot, S::opacity));
    width_follows_height(spot);
    // The drawn rotation swings between 0 and 360 degrees: 180 at orbit angle 0, 360 at 90 and 0
    // at 270.
    spot.set_angle(static_cast<float>(kOrbitTurn * sin_deg(a) + kOrbitTurn));
  });
}

void run_spots_outro(GameFrame& f) {
  struct Leaving {
    SpotKind kind;
    double rate;       // height per second
    bool follows;      // the width follows the height
    bool collapses;    // destroyed at height 0 (else only when faded)
  };
  // A positive rate grows the spot and a negative one shrinks it. Kinds 2 and 3 keep their width,
  // so they flatten and are destroyed at height 0, while kinds 5 and 6 go on past that height
  // until dream_clock::faded.
  static constexpr Leaving kLeaving[] = {
      {SpotKind::main, 3000, true, false},     {SpotKind::falling, -3000, false, true},
      {SpotKind::swaying, -1000, false, true}, {SpotKind::turning, -2500, true, false},
      {SpotKind::orbiting, -3000, true, false},
  };
  const double clock = dream_clock_now(f);
  const double fade = outro_fade_percent(f);
  for (const Leaving& l : kLeaving) {
    each_spot(f, l.kind, [&](Sprite& spot) {
      spot.set_height(static_cast<float>(spot.get_height() + l.rate * dt()));
      // The fade goes straight to the alpha and leaves the stored opacity as it was.
      set_alpha_percent(spot, fade);
      if (l.follows) width_follows_height(spot);
      // The main spots grow and fade like this but are never destroyed, because the next stage
      // drops the same two again.
      if (l.kind == SpotKind::main) return;
      if (clock >= dream_clock::faded) {
        if (!l.collapses) spot.color.a = 0;
        spot.destroy();
      } else if (l.collapses && spot.get_height() <= 0) {
        spot.destroy();
      }
    });
  }
  each_spot(f, SpotKind::flash, [](Sprite& spot) { spot.destroy(); });
}
