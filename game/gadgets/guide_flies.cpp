// Guide flies (kinds 58 and 59): small flickering glows that show the way. A fly is tested once,
// in its first pass: its route (value 7) must be 0 or the story's "guideflies", and none stay at
// the second challenge level. The glow follows one pass later, so a fly removed leaves none.

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/kit/state_steps.h"
#include "game/objects/story_flag_names.h"

namespace {

namespace F = alt::Gadget::GuideFly;
namespace E = alt::Effects;

// Value 8.
enum class FlyStage : int { fresh = 0, kept = 1, glowing = 2 };

constexpr int kGlowFrame = 56;
constexpr double kFlickerHalf = 3, kFlickerPeriod = 6;
constexpr uint8_t kBrightAlpha = 102, kDimAlpha = 51;
constexpr double kNoFliesChallenge = 2;

// Moves the fly on to the glowing stage, so it comes here once and gets one glow. The fly's id,
// written into the glow, is what flicker matches them by.
void light_up(GameFrame& f, FrameObject& fly) {
  static const std::string kLook = "Default3";
  Sprite* glow = create_object_as<Sprite>(type_id::Effects, trunc_i32(fly.exact_x), trunc_i32(fly.exact_y));
  f.create_object(glow, gadget_steps::layer_of(fly));
  glow->set_animation(kLook);
  glow->force_frame(kGlowFrame);
  v(*glow, E::type) = effect_kind::guide_fly_glow;
  v(*glow, E::variable) = v(fly, alt::Gadget::id);
  v(fly, F::stage) = as_number(FlyStage::glowing);
  v(fly, F::hover_angle) = random_int(kFullTurn);
}

void flicker(GameFrame& f, FrameObject& fly) {
  const double id = v(fly, alt::Gadget::id);
  for_each_instance(f, type_id::Effects, [&](FrameObject& glow) {
    if (v(glow, E::variable) != id || v(glow, E::type) != effect_kind::guide_fly_glow) return;
    glow.set_position(fly.exact_x, fly.exact_y);
    double& clock = v(glow, E::variable2);
    clock += frame_units();
    // The alpha is chosen before the clock wraps, so a clock of 6 still shows dim: at one unit a
    // pass, 1 and 2 are bright and 3 to 6 dim. Taking the period off instead of zeroing keeps any
    // fraction above 6.
    glow.color.a = clock >= kFlickerHalf ? kDimAlpha : kBrightAlpha;
    if (clock >= kFlickerPeriod) clock -= kFlickerPeriod;
  });
}

}  // namespace

// Lighting comes before the fresh flies are marked, so a fly marked kept in this call is lit in
// the next. The other order would light it in the pass that tests it.
void guide_fly_group(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& fly) {
    if (v(fly, F::stage) == as_number(FlyStage::kept)) light_up(f, fly);
    flicker(f, fly);
  });
  // One selection of fresh flies serves both loops: the first changes their stage, so filtering
  // for fresh again would find none left to test.
  with_kept(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return v(g, F::stage) == as_number(FlyStage::fresh); },
            [&](InstanceList& fresh_flies) {
              for_each_selected(fresh_flies, [](FrameObject& fly) {
                v(fly, F::stage) = as_number(FlyStage::kept);
                v(fly, F::home_x) = fly.exact_x;
                v(fly, F::home_y) = fly.exact_y;
              });
              const bool none = global_number(f, global_value::challenge_level) == kNoFliesChallenge;
              // Kept apart from the number because a fly with a route other than 0 must go when
              // the flag is absent, whatever number is read for it.
              const bool routed = story_has(f, HT_SLOT(), story_flag::guideflies);
              const double route = story_number(f, HT_SLOT(), story_flag::guideflies);
              for_each_selected(fresh_flies, [&](FrameObject& fly) {
                const double r = v(fly, F::route);
                if (none || (r != 0 && (!routed || r != route))) fly.destroy();
              });
            });
}

// Takes off at most one turn a call and keeps the remainder: 365 becomes 5, while 725 would still
// be 365.
void guide_fly_hover_wrap(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [](FrameObject& fly) {
    if (v(fly, alt::Gadget::GuideFlyHover::hover_angle) >= kFullTurn) v(fly, alt::Gadget::GuideFlyHover::hover_angle) -= kFullTurn;
  });
}
