// The roulette mode and the light of dark places.
//
// While the story holds "roulette_mode", a handicap (the roulette type) is drawn every 20 to 60
// seconds of real time and announced by a "Warning" effect; this file applies types 0, 3, 6, 7, 9
// and 10, the other parts of the game read "roulette_type" for theirs. The clock counts real
// seconds (the frame time over the game's time scale); while the game stands still (time scale 0)
// it stands still too.
//
// In a place darker than 10 the protagonist is lit only inside a light ring (Effects kind 50,
// shown, at least half opaque): an ellipse (frame 1), its own box (frame 2) or a cone along its
// angle (frame 3) whose aperture grows with the ring's height over its image's; a cone whose image
// has no height lights nothing.

#include <algorithm>
#include <cmath>

#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// The slow roulette run, and the normal speed factor it replaces.
constexpr double kSlowFactor = 0.13, kNormalFactor = 1;
// "roulette_mode" counts up to 1 after a spin, then is 5 once the warning has shown.
constexpr double kWarnAt = 1, kWarned = 5;
constexpr const char* kWarning = "Animation,Warning,#Type,3,#Variable,1";
constexpr double kWarningX = -100, kWarningY = 0;
// A spin waits 20 to 60 seconds; another character gets a spin a second after it takes over.
constexpr double kSpinWaitLeast = 20;
constexpr int kSpinWaitSpread = 41;
constexpr double kOtherCharacterSpinIn = 1;
// The darkness of type 7, and the slow motion of type 9.
constexpr double kRouletteDarkness = 80;
constexpr double kSlowMotionHeld = 5;
// Type 10 fades the protagonist by 2 percent points an update.
constexpr double kFadePerUpdate = 2;
constexpr uint8_t kOpaque = 255;

// The ring's light shapes, by frame, and what lights the protagonist in each.
enum class LightShape : int { ellipse = 1, box = 2, cone = 3 };
constexpr double kEllipseReach = 0.35, kConeHalfWidth = 0.5;
constexpr double kConeAperture = 22.5;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRingSwitchedOff = -2;
constexpr double kLeastRingOpacity = 50;

double roulette(Hashtable& story, HashtableSlot slot, LiteralKey key) { return story.get_number_cached(slot, key); }
bool type_is(Hashtable& story, double type) { return story.get_number_cached(HT_SLOT(), "roulette_type") == type; }

void restore_darkness(Hashtable& story) {
  story.set_value_cached(HT_SLOT(), story_flag::subtractive_goal, story.get_value_cached(HT_SLOT(), story_flag::subtractive2));
  story.set_double_cached(HT_SLOT(), story_flag::subtractive_speed, 0);
}

void set_protagonist_alpha(GameFrame& f, uint8_t alpha) {
  tavik(f).color.a = alpha;
  player_arm(f).color.a = alpha;
  player_body(f).color.a = alpha;
}

void roulette_other_character(GameFrame& f, Hashtable& story) {
  if (box_value(f, M::multix) == kSlowFactor) box_value(f, M::multix) = kNormalFactor;
  if (type_is(story, roulette_type::darkness)) restore_darkness(story);
  story.set_double_cached(HT_SLOT(), "roulette_type", roulette_type::another_character);
  story.set_double_cached(HT_SLOT(), "roulette_time", kOtherCharacterSpinIn);
}

void roulette_warning(GameFrame& f, Hashtable& story) {
  if (roulette(story, HT_SLOT(), "roulette_mode") < kWarnAt) return;
  story.set_double_cached(HT_SLOT(), "roulette_mode", kWarned);
  spawn_effect_call(f, "Collisions", kWarningX, kWarningY, kWarning);
}

void roulette_spin(GameFrame& f, Hashtable& story) {
  if (type_is(story, roulette_type::slow_run) && box_value(f, M::multix) == kSlowFactor) box_value(f, M::multix) = kNormalFactor;
  if (type_is(story, roulette_type::darkness)) restore_darkness(story);
  if (type_is(story, roulette_type::fade_out)) set_protagonist_alpha(f, kOpaque);
  story.set_double_cached(HT_SLOT(), "roulette_mode", 0);
  story.set_double_cached(HT_SLOT(), "roulette_time", kSpinWaitLeast + random_int(kSpinWaitSpread));
  story.set_double_cached(HT_SLOT(), "roulette_type", random_int(roulette_type::kCount));
  if (type_is(story, roulette_type::slow_walk)) box_value(f, M::speed) = 0;
  Sprite& t = tavik(f);
  if (t.animation_is("Walk")) {
    play_animation(t, "Running");
    play_animation(player_body(f), "Running");
  }
}

void roulette_fade_out(GameFrame& f) {
  const double percent = tavik(f).color.a / 255.0 * 100;
  if (percent <= 0) return;
  set_protagonist_alpha(f, static_cast<uint8_t>(std::clamp(trunc_i32((percent - kFadePerUpdate) / 100 * 255), 0, 255)));
}

void apply_roulette_type(GameFrame& f, Hashtable& story) {
  const bool in_cutscene = box_value(f, M::cutscene) == 1;
  FrameObject& arm = player_arm(f);
  if (type_is(story, roulette_type::auto_bombs) && value(arm, alt::PlayerArm::overheated) != 1 && !in_cutscene) {
    value(arm, alt::PlayerArm::queued_shot) = 1;
  }
  if (type_is(story, roulette_type::slow_run) && box_value(f, M::multix) == kNormalFactor && !in_cutscene) box_value(f, M::multix) = kSlowFactor;
  if (type_is(story, roulette_type::darkness) && story.get_number_cached(HT_SLOT(), story_flag::subtractive) < kRouletteDarkness) {
    story.set_double_cached(HT_SLOT(), story_flag::subtractive_goal, kRouletteDarkness);
    story.set_double_cached(HT_SLOT(), story_flag::subtractive_speed, 0);
  }
  double& slow_motion = global_number(f, global_value::slow_motion_timer);
  if (type_is(story, roulette_type::slow_motion) && slow_motion <= kSlowMotionHeld && !in_cutscene) slow_motion = kSlowMotionHeld;
  if (type_is(story, roulette_type::fade_out)) roulette_fade_out(f);
}

bool lights(Sprite& ring, double p, double c, const Sprite& box) {
  const double w = ring.get_width(), h = ring.get_height();
  switch (static_cast<LightShape>(ring.get_frame())) {
    case LightShape::ellipse:
      return std::fabs(p - ring.exact_x) <= w * kEllipseReach && std::fabs(c - ring.exact_y) <= h * kEllipseReach;
    case LightShape::box:
      return ring.overlaps(box);
    case LightShape::cone: {
      if (ring.image_height() == 0) return false;
      if (std::fabs(p - ring.exact_x) > w * kConeHalfWidth || std::fabs(c - ring.exact_y) > h) return false;
      const double dy = trunc_i32(c) - trunc_i32(ring.exact_y);
      const double dx = trunc_i32(p) - trunc_i32(ring.exact_x);
      const double a = std::atan2(dy, dx) * kDegreesPerRadian;
      return angle_between(ring.get_angle(), a) <= kConeAperture * h / (2.0 * ring.image_height());
    }
  }
  return false;
}

bool is_light_ring(const FrameObject& e) {
  return value(e, alt::Effects::type) == effect_kind::halo && e.is_visible() &&
         e.color.a / 255.0 * 100 >= kLeastRingOpacity && value(e, alt::Effects::movedir) != kRingSwitchedOff;
}

}  // namespace

void darkness_light_test(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double p = box.exact_x;
  const double c = box.exact_y - box.get_height() / 2;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_light_ring(e) && lights(sprite_of(e), p, c, box)) box_value(f, M::light) = 1;
  });
}

void roulette_mode_group(GameFrame& f) {
  Hashtable* story_table = f.story_flags();
  if (story_table == nullptr) return;
  Hashtable& story = *story_table;
  if (box_value(f, M::character) != player_character::protagonist) roulette_other_character(f, story);
  if (roulette(story, HT_SLOT(), "roulette_mode") < kWarned) {
    story.add_double_cached(HT_SLOT(), "roulette_mode", frame_units());
    roulette_warning(f, story);
  }
  const double time_scale = game_manager().time_scale;
  if (roulette(story, HT_SLOT(), "roulette_time") > 0 && time_scale != 0) {
    story.sub_double_cached(HT_SLOT(), "roulette_time", dt() / time_scale);
  }
  if (roulette(story, HT_SLOT(), "roulette_time") <= 0) roulette_spin(f, story);
  apply_roulette_type(f, story);
}
