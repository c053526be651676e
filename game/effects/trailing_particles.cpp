// Two small fading effects: the trailing particle, a tiny spinning sprite that drifts down, fades
// in and sheds still smaller copies of itself; and the dream afterimages, copies of the dream
// creature's body that stretch, keep to the creature (two of the three kinds) and fade out.

#include <cmath>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/kit/sign.h"
#include "runtime/scene/number_text.h"
#include "game/objects/kinds.h"
#include "game/player/movement_box.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace D = alt::DreamCreatureBody;
using flourish::layer_of;

// A particle sheds a copy every 4 or 5 ticks, up to 6 pixels either side and 9 above itself.
constexpr double kShedTicks = 5;
constexpr int kShedTicksRange = 2;
constexpr int kShedXSpread = 13;
constexpr double kShedXHalf = 6;
constexpr int kShedYSpread = 10;
// It fades in at 120 % a second; at 110 % it starts fading out as fast.
constexpr double kFadeInPerSecond = 120;
constexpr double kFadedIn = 110;
constexpr double kFadeOut = 120;

// The afterimages: how each kind stretches (pixels a second) and fades (percent a tick), from
// what opacity.
constexpr double kFollowsFast = -1;
constexpr double kStands = -2;
constexpr double kFollowsSlow = -3;
constexpr double kFastStretch = 500;
constexpr double kSlowStretch = 2500;
constexpr double kFollowingOpacity = 60;
constexpr double kFastFade = 4;
constexpr double kSlowFade = 3;
constexpr double kStandingOpacity = 100;
constexpr double kStandingFade = 3;

void trailing_particle_faded_in(Sprite& particle) {
  if (value(particle, E::opacity) >= kFadedIn) {
    value(particle, E::variable2) += 1;
    value(particle, E::subopacity) = kFadeOut;
  }
}

void shed_copy(GameFrame& f, Sprite& particle) {
  const int dy = random_int(kShedYSpread);
  const int dx = random_int(kShedXSpread);
  const float percent = static_cast<float>(particle.color.a) / 255.0f * 100.0f;
  spawn_effect_call(f, layer_of(particle), particle.exact_x - kShedXHalf + dx, particle.exact_y - dy,
                    property_text({"AnimFrame,8,Width*,0.05,Height*,0.05,Opacity,0,#Opacity,",
                                   number_to_string(static_cast<double>(percent)), ",#SubOpacity,110,#Angle,700"}),
                    {type_id::Effects});
}

void stretch(Sprite& afterimage, double per_second) {
  const double width = afterimage.get_width() + per_second * dt() * sign(afterimage.get_width());
  afterimage.set_width(static_cast<float>(width));
  if (afterimage.image_width() != 0) {
    afterimage.set_height(
        static_cast<float>(afterimage.image_height() * std::abs(afterimage.get_width()) / afterimage.image_width()));
  }
}

void follow_creature(GameFrame& f, Sprite& afterimage, double fade) {
  FrameObject* creature = flourish::first_where(
      f, type_id::NPC, [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::dream_creature; });
  if (creature != nullptr) {
    afterimage.set_position(round_half_up(value(*creature, alt::NPC::x)),
                            round_half_up(value(*creature, alt::NPC::y)));
  }
  value(afterimage, D::opacity) = kFollowingOpacity - fade * value(afterimage, D::age);
  afterimage.color.a = opacity_to_alpha(value(afterimage, D::opacity));
}

}  // namespace

void trailing_particle_effects_group(GameFrame& f) {
  flourish::with_effects(
      f, [](Sprite& p) { return value(p, E::variable) >= 0; },
      [&f](InstanceList& ready) {
        for_each_selected(ready, [](FrameObject& p) { value(p, E::variable) -= kShedTicks - random_int(kShedTicksRange); });
        shed_copy(f, sprite_of(*first_selected(ready)));
      });
  flourish::each(
      f, [](Sprite& p) { return value(p, E::variable2) == 0; },
      [](Sprite& p) {
        value(p, E::opacity) += kFadeInPerSecond * dt();
        p.color.a = opacity_to_alpha(value(p, E::opacity));
        trailing_particle_faded_in(p);
      });
}

void dream_afterimage_group(GameFrame& f, FrameObject& object) {
  Sprite& afterimage = sprite_of(object);
  const double kind = value(afterimage, D::npc_id);
  if (kind == kFollowsFast) {
    stretch(afterimage, kFastStretch);
    follow_creature(f, afterimage, kFastFade);
  }
  if (kind == kFollowsSlow) {
    stretch(afterimage, kSlowStretch);
    follow_creature(f, afterimage, kSlowFade);
  }
  if (kind == kStands) {
    value(afterimage, D::opacity) = kStandingOpacity - kStandingFade * value(afterimage, D::age);
    afterimage.color.a = opacity_to_alpha(value(afterimage, D::opacity));
  }
  if (value(afterimage, D::opacity) <= 0) afterimage.destroy();
}
