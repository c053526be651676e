// The HUD reveal burst: a HUD piece of kind 51 that presents its frame with a flourish. On its
// first pass it flashes the view, puffs a cloud above itself, throws ten pieces of debris (unless
// its creator asked for a quiet burst) and hangs four sparkles on its action points 1 to 4; then
// it grows with a squash and stretch, wobbles with a decaying swing and sends up glints, while its
// sparkles spin and settle.

#include <string>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace H = alt::HudPiece::RevealBurst;

// A factor or a period of 0 means the default.
constexpr double kDefaultWobbleFactor = 1;
constexpr double kDefaultGlintMilliseconds = 100;
constexpr double kMillisecondsPerSecond = 1000;
// The start: 60 degrees of wobble, the sprite 32 wide and flat.
constexpr double kStarted = 1;
constexpr double kStartWobble = 60;
constexpr double kStartWidth = 32;
constexpr double kCloudAbove = 48;
// A creator's phase of -30 asks for a quiet burst; a loud one starts its phase at 90.
constexpr double kQuiet = -30;
constexpr double kLoudStartPhase = 90;
constexpr int kDebrisPieces = 10;
constexpr int kSparkles = 4;
// Sparkles: frame 119, made off screen and sized from nothing, swinging 60 degrees at first.
constexpr int kSparkleFrame = 119;
constexpr int kSparkleSpawnX = -200;
constexpr int kSparkleSpawnY = 0;
constexpr int kSparkleSwingPhases = 360;
constexpr double kSparkleStartSwing = 60;
constexpr double kSparkleGrowRate = 6;
constexpr double kSparkleSwingDecayPerSecond = 40;
constexpr double kSparkleSettledSwing = 5;
constexpr double kSparkleFastSpin = 700;
constexpr double kSparkleSlowSpin = 300;
// The growth clock runs to 100 ticks; the tween shapes the first 30.
constexpr double kGrowthEnd = 100;
// The wobble: -65 degrees of swing a second, 300 degrees of phase a second.
constexpr double kWobbleDecayPerSecond = 65;
constexpr double kWobblePhasePerSecond = 300;
// Glints rise from a random point of the upper part of the sprite.
constexpr int kGlintAngleSpread = 140;
constexpr double kGlintAngleBase = 20;
constexpr int kGlintSteps = 100;
constexpr float kGlintStepsF = 100.0f;
constexpr double kGlintReach = 0.65;

const char* const kCloud = "AnimFrame,7,Back,#Opacity,400,#SubOpacity,1600,Width*,0.25,Height*,0.25,Resize,1200";
const char* const kViewFlash = "AnimFrame,23,Back,#Opacity,25,#SubOpacity,60,Width,1280,Height,720,#Type,16";
// The glint's list is made once: glints come for as long as the piece is shown.
const std::string& glint_list() {
  static const std::string list = "AnimFrame,118,#Opacity,200,#SubOpacity,500,#MoveDir,90,#MoveSpeed,100";
  return list;
}

// spawn_effect_call_t220_layer_index
void spawn_on_layer(GameFrame& f, int layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::HudPiece});
}

void spawn_reveal_debris(GameFrame& f, Sprite& piece) {
  const int a = random_int(700), b = random_int(200), c = random_int(1200);
  const std::string list = "AnimFrame,44,Back,#Opacity,200,#CutsceneMade,1,#SubOpacity,200,Width*,2.25,Height*,2.25,#Angle," +
                           int_to_string(c - 600) + ",#MoveDir," + int_to_string(b - 100) +
                           ",#MoveSpeed,-1200,#Gravity," + int_to_string(-(200 + a));
  const int p = random_int(32), q = random_int(33);
  spawn_on_layer(f, flourish::layer_of(piece), piece.exact_x - 16 + q, piece.exact_y - p, list);
}

void spawn_reveal_sparkle(GameFrame& f, Sprite& piece, int number) {
  Sprite* sparkle = create_object_as<Sprite>(type_id::Effects, kSparkleSpawnX, kSparkleSpawnY);
  f.create_object(sparkle, flourish::layer_of(piece));
  sparkle->set_width(0);
  sparkle->set_height(0);
  value(*sparkle, E::variable) = number;
  value(*sparkle, E::variable2) = value(piece, H::burst_id);
  value(*sparkle, E::variable3) = random_int(kSparkleSwingPhases);
  value(*sparkle, E::variable4) = kSparkleStartSwing;
  sparkle->force_frame(kSparkleFrame);
}

// start_reveal_burst: debris for a loud burst, the four sparkles always.
void start_reveal_burst(GameFrame& f, Sprite& piece) {
  if (value(piece, H::phase) != kQuiet) {
    value(piece, H::phase) = kLoudStartPhase;
    for (int i = 0; i < kDebrisPieces; ++i) spawn_reveal_debris(f, piece);
  }
  for (int n = 1; n <= kSparkles; ++n) spawn_reveal_sparkle(f, piece, n);
}

void grow_reveal_sprite(Sprite& piece) {
  const double t = value(piece, H::growth_clock);
  const double iw = piece.image_width(), ih = piece.image_height();
  const float rise = static_cast<float>(t) / 10.0f;
  const float fall = static_cast<float>(t - 10) / 10.0f;
  const float spread = static_cast<float>(t) / 30.0f;
  if (t <= 10) piece.set_height(static_cast<float>(3 * ih * rise));
  if (t >= 10 && t <= 20) piece.set_height(static_cast<float>(3 * ih - 2 * ih * fall));
  if (t < 30) piece.set_width(static_cast<float>(kStartWidth + (2.5 * iw - kStartWidth) * spread));
  if (t >= 20) piece.set_height(static_cast<float>(piece.get_height() + (2 * ih - piece.get_height()) * 10 * dt()));
  if (t >= 30) piece.set_width(static_cast<float>(piece.get_width() + (2 * iw - piece.get_width()) * 12 * dt()));
}

void orbit_reveal_sparkles(GameFrame& f, Sprite& piece) {
  using flourish::each;
  if (value(piece, H::phase) == kQuiet) each(f, [](Sprite& s) { value(s, E::variable4) = kSparkleSettledSwing; });
  each(f, [](Sprite& s) { return value(s, E::variable4) > kSparkleSettledSwing; },
       [](Sprite& s) { value(s, E::variable3) += kSparkleFastSpin * dt(); });
  each(f, [](Sprite& s) { return value(s, E::variable4) <= kSparkleSettledSwing; }, [](Sprite& s) {
    value(s, E::variable3) += kSparkleSlowSpin * dt();
    value(s, E::variable4) = kSparkleSettledSwing;
  });
  each(f, [](Sprite& s) { return value(s, E::variable3) >= kFullTurn; },
       [](Sprite& s) { value(s, E::variable3) -= kFullTurn; });
  each(f, [&](Sprite& s) {
    const int point = trunc_i32(value(s, E::variable));
    s.set_position(piece.action_point_x(point), piece.action_point_y(point));
  });
}

void spawn_glint(GameFrame& f, Sprite& piece) {
  const double spread = -(kGlintAngleBase + random_int(kGlintAngleSpread));
  const float reach = static_cast<float>(random_int(kGlintSteps)) / kGlintStepsF;
  const float r = static_cast<float>(random_int(kGlintSteps)) / kGlintStepsF;
  const double a = piece.get_angle() + spread;
  spawn_on_layer(f, flourish::layer_of(piece), piece.exact_x + piece.get_width() * kGlintReach * reach * cos_deg(a),
                 piece.exact_y + piece.get_height() * r * sin_deg(a), glint_list());
}

}  // namespace

void reveal_burst_group(GameFrame& f, FrameObject& o) {
  Sprite& piece = sprite_of(o);
  if (value(piece, H::wobble_factor) == 0) value(piece, H::wobble_factor) = kDefaultWobbleFactor;
  if (value(piece, H::glint_period) == 0) value(piece, H::glint_period) = kDefaultGlintMilliseconds;

  if (value(piece, H::started) == 0) {
    piece.force_frame(trunc_i32(value(piece, H::frame)));
    value(piece, H::wobble) = kStartWobble;
    value(piece, H::started) = kStarted;
    piece.set_visible(true);
    piece.set_width(static_cast<float>(kStartWidth));
    piece.set_height(0);
    double& next_id = global_number(f, global_value::next_object_id);
    next_id += 1;
    value(piece, H::burst_id) = next_id;
    spawn_on_layer(f, flourish::layer_of(piece), piece.exact_x, piece.exact_y - kCloudAbove, kCloud);
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y, kViewFlash, {type_id::HudPiece});
    start_reveal_burst(f, piece);
  }

  if (value(piece, H::growth_clock) < kGrowthEnd) {
    value(piece, H::growth_clock) += frame_units();
    grow_reveal_sprite(piece);
  }

  const double id = value(piece, H::burst_id);
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [&](FrameObject& s) { return value(s, E::variable2) == id && sprite_of(s).get_frame() == kSparkleFrame; },
      [&](InstanceList&) {
        flourish::each(f, [&](Sprite& s) {
          set_width_in_proportion(
              s, s.get_width() + (2.0 * s.image_width() - s.get_width()) * kSparkleGrowRate * dt());
          s.set_angle(static_cast<float>(value(s, E::variable4) * sin_deg(value(s, E::variable3))));
          value(s, E::variable4) -= kSparkleSwingDecayPerSecond * dt();
          s.move_in_front(piece);
        });
        orbit_reveal_sparkles(f, piece);
      });

  flourish::FlourishState& state = f.state<flourish::FlourishState>();
  if (every_seconds(state.glint_clock, f.total_time, value(piece, H::glint_period) / kMillisecondsPerSecond)) {
    spawn_glint(f, piece);
  }

  if (value(piece, H::phase) == kQuiet) {
    value(piece, H::wobble) = 0;
    value(piece, H::phase) = 0;
    value(piece, H::growth_clock) = kGrowthEnd;
    piece.set_width(static_cast<float>(2.0 * piece.image_width()));
    piece.set_height(static_cast<float>(2.0 * piece.image_height()));
  }
  if (value(piece, H::wobble) > 0) {
    value(piece, H::wobble) -= kWobbleDecayPerSecond * dt();
    if (value(piece, H::wobble) < 0) value(piece, H::wobble) = 0;
  }
  value(piece, H::wobble_angle) = value(piece, H::wobble) * sin_deg(value(piece, H::phase));
  value(piece, H::phase) += kWobblePhasePerSecond * dt();
  piece.set_angle(static_cast<float>(value(piece, H::wobble_angle) * value(piece, H::wobble_factor)));
  if (value(piece, H::phase) >= kFullTurn) value(piece, H::phase) -= kFullTurn;
}
