// The bouncing bomb (kind 33): a spinning bomb an enemy lobs. It moves itself in straight
// segments (its movespeed stays 0), one axis at a time, reversing the speed of the axis on which
// it meets Solids; it hurts the protagonist on contact and explodes after its last counted bounce
// (floor and ceiling bounces, or wall bounces for a horizontal flyer), or at once, without the
// blast, when the wrench strikes it. It leaves after-images, at most one every 0.07 s for all
// bouncing bombs together, and goes when it is a view's width away from the view's centre.
//
// A bomb destroyed during its step (out of range, or exploded) runs the rest of it: it stays in its
// list to the pass's end, and still drops its contact hit box (beside the blast's) and may leave
// an after-image.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::BouncingBomb;
namespace E = alt::Effects;

// What happened to the bomb in this pass.
enum class Bounce { none = 0, bounced = 1, last_bounce = 2, struck = 3 };

constexpr double kKeepsOwnPosition = 6;
// The bounce tests use a box 2.5 times smaller than the sprite, upright.
constexpr float kTestBoxDivisor = 2.5f;
constexpr double kSpinPerSecond = 500;
constexpr double kStrikeFrequency = 1.0;
constexpr double kBounceFrequency = 3.0;
constexpr double kExplosionFrequency = 1.65;
constexpr double kBombVolume = -4;
constexpr double kExplosionShake = 8;
constexpr int kPuffDirections = 360;
constexpr double kAfterImagePeriod = 0.07;
// The debris: three pieces thrown up and out, then a puff of "Explosion 2".
constexpr int kDebrisPieces = 3;
constexpr int kDebrisXSpread = 801;
constexpr int kDebrisXOffset = 400;
constexpr int kDebrisRiseBase = -400;
constexpr int kDebrisRiseSpread = 800;
constexpr int kDebrisLifeBase = 30;
constexpr int kDebrisLifeSpread = 21;

void bomb_explosion(GameFrame& f, FrameObject& bomb, Bounce outcome) {
  const double x = bomb.exact_x;
  const double y = bomb.exact_y;
  for (int i = 0; i < kDebrisPieces; ++i) {
    const int a = random_int(kDebrisXSpread) - kDebrisXOffset;
    const int b = kDebrisRiseBase - random_int(kDebrisRiseSpread);
    const int c = kDebrisLifeBase + random_int(kDebrisLifeSpread);
    spawn_random_call(f, "Sprites", x, y,
                          ListText(f, "!String,Explosion 1,#Type,5,#Value2,17,#Value10,")
                              << c << ",#Value5," << b << ",#Value3," << a, {type_id::Effects});
  }
  static const std::string kPuff = "!String,Explosion 2,#Type,5,#Value2,15,#Value8,200,#Value1,6,#Value9,80";
  spawn_random_call(f, "Sprites", x, y, kPuff, {type_id::Effects});
  static const std::string kFlash = "AnimFrame,12,#SubOpacity,800";
  spawn_effect_call(f, "Sprites", x, y, kFlash, {type_id::Effects});
  if (outcome == Bounce::last_bounce) {
    static const std::string kBlast = "HitPlayer,Damage,15,Width,128,Height,128";
    spawn_hitbox_call(f, "Sprites", x, y, kBlast, {type_id::Effects});
  }
}

// Whether the bomb's (shrunk) box meets Solids.
bool hits_solids(GameFrame& f, FrameObject& bomb) { return overlaps_any(f, bomb, group_id::Solids); }

// Counts a bounce: the last one when none are left.
Bounce count_bounce(FrameObject& bomb) {
  value(bomb, bounces_left) -= 1;
  return value(bomb, bounces_left) <= 0.0 ? Bounce::last_bounce : Bounce::bounced;
}

Bounce move_and_bounce(GameFrame& f, Sprite& bomb) {
  Bounce outcome = Bounce::none;
  value(bomb, exact_x) += value(bomb, x_speed) * dt();
  bomb.set_x(round_half_up(value(bomb, exact_x)));
  if (hits_solids(f, bomb)) {
    value(bomb, exact_x) -= value(bomb, x_speed) * dt();
    bomb.set_x(round_half_up(value(bomb, exact_x)));
    value(bomb, x_speed) = -value(bomb, x_speed);
    outcome = Bounce::bounced;
    if (value(bomb, horizontal_flyer) == 1.0) outcome = count_bounce(bomb);
  }
  if (value(bomb, horizontal_flyer) == 0.0) {
    value(bomb, exact_y) += value(bomb, y_speed) * dt();
    bomb.set_y(round_half_up(value(bomb, exact_y)));
    if (hits_solids(f, bomb)) {
      value(bomb, exact_y) -= value(bomb, y_speed) * dt();
      bomb.set_y(round_half_up(value(bomb, exact_y)));
      value(bomb, y_speed) = -value(bomb, y_speed);
      outcome = count_bounce(bomb);
    }
  }
  return outcome;
}

bool bomb_parry_check(GameFrame& f, FrameObject& bomb) {
  SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
  InstanceList& randoms = f.instances(type_id::Randoms);
  if (keep_selected(randoms, [&](FrameObject* r) { return bomb.overlaps(*r); }) == 0) return false;
  keep_selected(randoms, [](FrameObject* r) { return value(*r, alt::Randoms::type) == random_type::hitbox; });
  keep_selected(randoms, [](FrameObject* r) { return value(*r, alt::Randoms::HitBox::attack) >= attack_kind::wrench_spin; });
  if (keep_selected(randoms, [](FrameObject* r) { return value(*r, alt::Randoms::HitBox::attack) <= attack_kind::wrench_swing; }) == 0) {
    return false;
  }
  play_sound_call(f, sound_id::parry, kStrikeFrequency, bomb.exact_x, kBombVolume, {type_id::Effects, type_id::Randoms});
  return true;
}

// The after-image: the bomb's animation and then its frame and angle as loose pieces, so the pairs
// read are the animation, frame 2 and the fade; the image shows frame 2 upright.
void after_image(GameFrame& f, Sprite& bomb) {
  ListText list(f, "Animation,");
  list << bomb.get_animation_name() << ",AnimFrame,2," << bomb.get_frame() << ",#Opacity,100," << bomb.get_angle()
       << ",#Subopacity,600,Back";
  spawn_effect_call(f, "Sprites", bomb.exact_x, bomb.exact_y, list, {type_id::Effects});
}

void bouncing_bomb_step(GameFrame& f, Sprite& bomb) {
  const ViewCorner view = view_corner(f);
  const double view_w = global_number(f, global_value::view_width);
  const float half_w = static_cast<float>(view_w / 2);
  const float half_h = static_cast<float>(global_number(f, global_value::view_height) / 2);
  if (distance(bomb, view.x + half_w, view.y + half_h) >= view_w) bomb.destroy();
  if (value(bomb, started) < kKeepsOwnPosition) {
    value(bomb, started) = kKeepsOwnPosition;
    value(bomb, exact_x) = bomb.exact_x;
    value(bomb, exact_y) = bomb.exact_y;
  }
  const double width = bomb.get_width();
  const double height = bomb.get_height();
  bomb.set_width(static_cast<float>(width) / kTestBoxDivisor);
  bomb.set_height(static_cast<float>(height) / kTestBoxDivisor);
  value(bomb, spin_angle) += kSpinPerSecond * dt() * sign(value(bomb, x_speed));
  bomb.set_angle(0);

  Bounce outcome = move_and_bounce(f, bomb);
  if (bomb_parry_check(f, bomb)) outcome = Bounce::struck;

  bomb.set_width(static_cast<float>(width));
  bomb.set_height(static_cast<float>(height));
  bomb.set_angle(static_cast<float>(value(bomb, spin_angle)));

  if (outcome == Bounce::bounced) {
    static const std::string kSpark = "AnimFrame,7,Width*,0.15,Height*,0.15,#Opacity,400,#Subopacity,1600,#Resize,700";
    spawn_effect_call(f, "Sprites", bomb.exact_x, bomb.exact_y, kSpark, {type_id::Effects});
    spawn_effect_call(f, "Sprites", bomb.exact_x, bomb.exact_y,
                          ListText(f, "Animation,Explosion 1,#MoveSpeed,75,#MoveDir,") << random_int(kPuffDirections), {type_id::Effects});
    play_sound_call(f, sound_id::bounce, kBounceFrequency, bomb.exact_x, kBombVolume, {type_id::Effects});
  }
  if (outcome == Bounce::last_bounce || outcome == Bounce::struck) {
    play_sound_call(f, sound_id::big_explosion, kExplosionFrequency, bomb.exact_x, kBombVolume, {type_id::Effects});
    shake_view(f, kExplosionShake);
    bomb.destroy();
    bomb_explosion(f, bomb, outcome);
  }
  spawn_hitbox_call(f, "Sprites", bomb.exact_x, bomb.exact_y,
                        ListText(f, "HitPlayer,Damage,15,Width,") << bomb.get_height() << ",Height," << bomb.get_height(), {type_id::Effects});
  if (every_seconds(f.state<ProjectilesState>().after_image_clock, f.total_time, kAfterImagePeriod)) {
    after_image(f, bomb);
  }
}

}  // namespace

void bouncing_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  sprite_of(bomb).set_collision_type(2);
  bouncing_bomb_step(f, sprite_of(bomb));
}
