// Door openers (Gadget kind 13, the "Cog"): a wrench spin on the cog writes the trigger of its
// linked roadblock or wheel ("<id>,roadblock,1"), which the roadblocks take on the next update and
// the wheels on this one, and sets the cog spinning against the protagonist's facing; a wrench
// swing only jiggles it. After either the cog ignores hits for a while, and a cog a wheel has
// locked (or a padlock marked) ignores them for good.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::DoorOpener;

// The cooldown after a spin and after a swing, in ticks.
constexpr double kSpinCooldown = 7;
constexpr double kSwingCooldown = 6.5;
// The cog spins at 500 degrees a second against the facing, slowing by 500 each second.
constexpr double kSpinSpeed = 500;
constexpr double kSpinDecay = 500;
// The swing turns the cog by -5 to +5 degrees.
constexpr int kJiggleSpread = 11;
constexpr double kJiggleLeft = 5;
// The sounds: the spin's clink at 1.8 to 2.0, the swing's knock.
constexpr int kClinkPitchSpread = 201;
constexpr double kClinkPitchBase = 1800, kPitchScale = 1000;
constexpr double kClinkVolume = -2;
constexpr double kKnockPitch = 2, kKnockVolume = -3;
// The spark flies from 8 pixels out, in any direction; the swing's smoke drifts at 50 px/s.
constexpr double kSparkReach = 8;
constexpr int kOffscreen = -200;
constexpr double kSmokeSpeed = 50;

const std::string kSmoke = "Smoke 1";
const std::string kTriggerTail = ",roadblock,1";

// The door openers' memo of the swing, one for all of them.
struct DoorOpenerState {
  PassMemo swing;
  void reset() { swing.reset(); }
};

constexpr auto play_at = kind_sound<type_id::Randoms, type_id::Gadget>;

bool hit_by(GameFrame& f, FrameObject& opener, int attack) {
  return count_where(f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& h) {
           return value(h, alt::Randoms::type) == random_type::hitbox && value(h, alt::Randoms::HitBox::attack) == attack &&
                  h.overlaps(opener);
         }) > 0;
}

bool takes_hits(const FrameObject& opener) { return value(opener, cooldown) <= 0 && value(opener, disabled) == 0; }

void wrench_spin(GameFrame& f, FrameObject& opener) {
  value(opener, cooldown) = kSpinCooldown;
  value(opener, spin_speed) = value(gadget_steps::movement_box(f), alt::Mother::direction) * -kSpinSpeed;
  std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  interact = number_to_string(value(opener, link_id));
  interact += kTriggerTail;
  const int r = random_int(kClinkPitchSpread);
  play_at(f, sound_id::clink, (kClinkPitchBase + r) / kPitchScale, opener.exact_x, kClinkVolume);
  Sprite* spark = make_effect(f, kOffscreen, kOffscreen, level_layer::collisions);
  value(*spark, alt::Effects::type) = effect_kind::streak;
  const double direction = random_int(kFullTurn);
  value(*spark, alt::Effects::movedir) = direction;
  value(*spark, alt::Effects::x) = opener.exact_x + kSparkReach * cos_deg(direction);
  value(*spark, alt::Effects::y) = opener.exact_y + kSparkReach * sin_deg(direction);
  spark->move_to_back();
}

void wrench_swing(GameFrame& f, FrameObject& opener) {
  value(opener, cooldown) = kSwingCooldown;
  Sprite& cog = sprite_of(opener);
  cog.set_angle(static_cast<float>(cog.display_angle - kJiggleLeft + random_int(kJiggleSpread)));
  play_at(f, sound_id::parry, kKnockPitch, opener.exact_x, kKnockVolume);
  Sprite* smoke = make_effect(f, opener.exact_x, opener.exact_y, level_layer::collisions);
  smoke->set_animation(kSmoke);
  value(*smoke, alt::Effects::movedir) = random_int(kFullTurn);
  value(*smoke, alt::Effects::movespeed) = kSmokeSpeed;
}

void door_opener_update(GameFrame& f, FrameObject& opener) {
  if (takes_hits(opener) && hit_by(f, opener, attack_kind::wrench_spin)) wrench_spin(f, opener);
  // One stamp serves every cog: a swing that hit any of them in the update before is the same swing.
  if (takes_hits(opener) && hit_by(f, opener, attack_kind::wrench_swing) &&
      f.state<DoorOpenerState>().swing.starts_run(f.frame_counter)) {
    wrench_swing(f, opener);
  }
  double& spin = value(opener, spin_speed);
  if (spin != 0) {
    Sprite& cog = sprite_of(opener);
    cog.set_angle(static_cast<float>(cog.display_angle + spin * dt()));
    const double decay = kSpinDecay * dt();
    if (spin > decay) spin -= decay;
    if (spin < -decay) spin += decay;
    if (std::abs(spin) <= decay) spin = 0;
  }
  if (value(opener, cooldown) > 0) value(opener, cooldown) = std::max(0.0, value(opener, cooldown) - frame_units());
}

}  // namespace

void door_opener_events(GameFrame& f, FrameObject& opener) {
  opener.move_to_back();
  door_opener_update(f, opener);
}
