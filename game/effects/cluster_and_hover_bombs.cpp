// One family of enemy projectiles shown with "Frown Shot" or "Elite Ball", all moved by the
// generic motion:
// - the frown shot (kind 58): a plain bullet that leaves fading puffs, hurts the protagonist on
//   contact, and vanishes on walls and 16 pixels outside the view;
// - the hover bomb (kind 60): it bobs in place once stopped, flashes red and white in its last 80
//   ticks and explodes into a falling-bomb blast;
// - the cluster bomb (kind 61): it brakes to a stop, burns its fuse twice as fast once stopped,
//   and bursts into eight shots of its own kind that fly outwards, hurt through their "damager"
//   and are knocked out by the wrench.

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
namespace E = alt::Effects;

// Shared by the frown shot's wall hit and the hover bomb's explosion; the cluster bomb's burst
// uses kBurstVolume instead.
constexpr double kClusterVolume = -4;

// --- frown shots ---
constexpr double kViewMargin = 16;
constexpr double kWallFrequency = 3.2;
// Taken off the puff timer at each puff rather than setting it to 0, so a fraction of a tick left
// over counts towards the next one.
constexpr double kPuffTicks = 5;
constexpr double kPuffFade = 800;
constexpr double kPuffSpeed = 300;
constexpr double kShotDamage = 7;

// --- hover bombs ---
constexpr double kBobPerSecond = 700;
// The bomb swings from 16 pixels above its rest line to 16 below. At 700 degrees a second one
// swing takes about half a second.
constexpr double kBobHeight = 16;
constexpr double kBlinkFrom = 80;  // ticks of fuse left
// The blink timer runs from 0 up to 16: below 8 the bomb is white, from 8 on red. The last 80
// ticks hold five such cycles.
constexpr double kBlinkCycle = 16;
constexpr double kBlinkRedFrom = 8;
constexpr double kSparkleTicks = 3;
// An odd spread less half of it centres the draw: 0 to 32 minus 16 gives -16 to 16. The ember and
// shrapnel offsets are built the same way.
constexpr int kSparkleSpread = 33;
constexpr double kSparkleOffset = 16;
constexpr double kExplosionFrequency = 1;
constexpr double kExplosionShake = 8;
constexpr double kExplosionShakeStrength = 10;
// The blast is a falling bomb thrown up at 1000 pixels a second that deals 10.
constexpr double kBlastRise = -1000;
constexpr double kBlastDamage = 10;

// --- cluster bombs ---
constexpr double kEmberTicks = 3;
constexpr int kEmberSpreadY = 61;
constexpr int kEmberSpreadX = 81;
constexpr double kEmberOffsetX = 40;
constexpr double kEmberOffsetY = 30;
constexpr int kFirstEmberFrame = 68;
constexpr int kEmberFrames = 3;
constexpr double kEmberOpacity = 200;
constexpr double kEmberFade = 1600;
constexpr int kRightAngles = 4;
constexpr double kRightAngle = 90;
constexpr double kBurstFrequency = 0.8;
constexpr double kBurstVolume = -3;
constexpr int kShrapnelShots = 8;
// Eight steps of 45 degrees make the full circle, so this and kShrapnelShots have to be changed
// together.
constexpr double kShrapnelDirectionStep = 45;
constexpr double kShrapnelDamage = 15;
constexpr double kShrapnelSpeed = 350;
constexpr double kShrapnelLife = 200;
constexpr double kShrapnelTrailTicks = 6;
constexpr int kShrapnelTrailSpread = 13;
constexpr double kShrapnelTrailOffset = 6;

// The puff looks like the shot but is not given its kind, and it takes the shot's layer, where it
// is moved to the back.
void frown_shot_trail_puff(GameFrame& f, FrameObject& shot) {
  Sprite& puff = new_sprite(f, type_id::Effects, shot.exact_x, shot.exact_y, layer_of(shot));
  puff.set_animation("Frown Shot");
  // Forcing the frame it already shows stops the animation, so the puff fades as a still picture.
  puff.force_frame(puff.get_frame());
  value(puff, E::subopacity) = kPuffFade;
  value(puff, E::movespeed) = kPuffSpeed;
  value(puff, E::movedir) = random_int(kFullTurn);
  puff.move_to_back();
}

void hover_bomb_bob(FrameObject& bomb) {
  using namespace alt::Effects::HoverBomb;
  // A rest_y of 0 means "not stored yet". The line is taken once, when the bomb has stopped; the
  // swing is then worked out from it and not from the last position, so it does not drift.
  if (value(bomb, rest_y) == 0.0) value(bomb, rest_y) = bomb.exact_y;
  value(bomb, bob_phase) += kBobPerSecond * dt();
  bomb.set_y(value(bomb, rest_y) + sin_deg(value(bomb, bob_phase)) * kBobHeight);
}

// Runs after the bomb has been destroyed and still reads its position, which is why the bomb must
// stay readable until the pass ends. The level must hold a Scroll object, as the result of
// first_of is used unchecked.
void hover_bomb_explode(GameFrame& f, FrameObject& bomb) {
  play_sound_call(f, sound_id::explosion, kExplosionFrequency, bomb.exact_x, kClusterVolume, {type_id::Effects});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kExplosionShake, kExplosionShakeStrength);
  Sprite& goop = new_sprite(f, type_id::Randoms, bomb.exact_x, bomb.exact_y, level_layer::sprites);
  value(goop, alt::Randoms::type) = random_type::generator;
  value(goop, alt::Randoms::Generator::kind) = generator_kind::spark_ring;
  // The damage is left to the falling-bomb kind: this function fills in its start speed and damage
  // and deals none itself.
  Sprite& blast = new_sprite(f, type_id::Effects, bomb.exact_x, bomb.exact_y, level_layer::collisions);
  value(blast, E::type) = effect_kind::falling_bomb;
  value(blast, E::FallingBomb::y_speed) = kBlastRise;
  value(blast, E::FallingBomb::damage) = kBlastDamage;
}

// An ember of the bomb's fire; the y offset is drawn first.
void cluster_bomb_ember(GameFrame& f, FrameObject& bomb) {
  // The draws stand in statements of their own because C++ leaves the order in which call
  // arguments are evaluated open. Swapping them would give other positions for the same random
  // seed.
  const int dy = random_int(kEmberSpreadY);
  const int dx = random_int(kEmberSpreadX);
  // The offsets reach 40 pixels to either side and 30 up or down, and the result is cut to whole
  // pixels: at x 400.7 with dx 0 the ember lands on 440.
  Sprite& ember = new_sprite(f, type_id::Effects, trunc_i32(bomb.exact_x + kEmberOffsetX - dx), trunc_i32(bomb.exact_y + kEmberOffsetY - dy),
                             level_layer::front);
  ember.force_frame(kFirstEmberFrame + random_int(kEmberFrames));
  value(ember, E::opacity) = kEmberOpacity;
  value(ember, E::subopacity) = kEmberFade;
  // One of 0, 90, 180 or 270 degrees.
  ember.set_angle(static_cast<float>(random_int(kRightAngles) * kRightAngle));
}

void cluster_bomb_burst(GameFrame& f, FrameObject& bomb) {
  double direction = 0;
  for (int i = 0; i < kShrapnelShots; ++i, direction += kShrapnelDirectionStep) {
    Sprite& shot = new_sprite(f, type_id::Effects, bomb.exact_x, bomb.exact_y, level_layer::front);
    shot.set_animation("Frown Shot");
    value(shot, E::type) = effect_kind::cluster_bomb;
    // This flag tells a shot from a bomb, as both share one kind. Without it the shot would be run
    // as a bomb, and with its fuse still at 0 it would burst in turn.
    value(shot, E::ClusterBomb::is_shot) = 1;
    value(shot, E::damager) = kShrapnelDamage;
    value(shot, E::movedir) = direction;
    value(shot, E::movespeed) = kShrapnelSpeed;
    value(shot, E::death) = kShrapnelLife;
  }
  static const std::string kRing =
      "AnimFrame,122,Width*,0.1,Height*,0.1,#Resize,200,#Opacity,100,#SubOpacity,100,Filter,16701791";
  static const std::string kFlash = "Animation,Default2,AnimFrame,4,#Resize,-1000";
  spawn_effect_call(f, "Front", bomb.exact_x, bomb.exact_y, kRing, {type_id::Effects});
  spawn_effect_call(f, "Front", bomb.exact_x, bomb.exact_y, kFlash, {type_id::Effects});
}

// Expects the caller to have moved the fuse and both timers for this pass. A timer that starts at
// 0 reaches 1 in the first pass, fires and falls to -2, fires again in the third pass at 0, and
// then every third pass.
void cluster_bomb_step(GameFrame& f, FrameObject& bomb) {
  using namespace alt::Effects::ClusterBomb;
  if (value(bomb, ember_timer) >= 0.0) {
    value(bomb, ember_timer) -= kEmberTicks;
    cluster_bomb_ember(f, bomb);
  }
  if (value(bomb, sparkle_timer) >= 0.0) {
    value(bomb, sparkle_timer) -= kSparkleTicks;
    const int dy = random_int(kSparkleSpread);
    const int dx = random_int(kSparkleSpread);
    static const std::string kSparkle = "Animation,Default2,AnimFrame,4,#Resize,-200,Width*,0.3,Height*,0.3,Back,Filter,255";
    spawn_effect_call(f, "Front", bomb.exact_x - kSparkleOffset + dx, bomb.exact_y - kSparkleOffset + dy, kSparkle, {type_id::Effects});
  }
  // Stopped, the fuse burns twice as fast.
  if (value(bomb, E::movespeed) <= 0.0) value(bomb, fuse) -= frame_units();
  // Checked after the extra burn above. A stopped bomb with 2 ticks left loses one in the caller
  // and one here, so it bursts in this same pass.
  if (value(bomb, fuse) <= 0.0) {
    bomb.destroy();
    play_sound_call(f, sound_id::ignition, kBurstFrequency, bomb.exact_x, kBurstVolume, {type_id::Effects});
    cluster_bomb_burst(f, bomb);
  }
}

// Uses the same sparkle_timer field as the bomb but pays back 6 ticks instead of 3, so a shot
// sparkles half as often. It has no fuse; its life is set through E::death at the burst.
void cluster_shrapnel_step(GameFrame& f, FrameObject& shot) {
  using namespace alt::Effects::ClusterBomb;
  if (value(shot, sparkle_timer) >= 0.0) {
    value(shot, sparkle_timer) -= kShrapnelTrailTicks;
    const int dy = random_int(kShrapnelTrailSpread);
    const int dx = random_int(kShrapnelTrailSpread);
    static const std::string kTrail = "Animation,Default2,AnimFrame,4,#Resize,-50,Width*,0.2,Height*,0.2,Back,Filter,255";
    spawn_effect_call(f, "Front", shot.exact_x - kShrapnelTrailOffset + dx, shot.exact_y - kShrapnelTrailOffset + dy,
                          kTrail, {type_id::Effects});
  }
  // cluster_shrapnel_parry_check: the wrench knocks a shot out.
  if (touches_wrench_hit_box(f, shot)) shot.destroy();
}

}  // namespace

// Works on all selected frown shots at once, step by step, whereas the other two handlers get a
// single bomb. A step is finished for the whole list before the next one begins.
void frown_shot_effects_group(GameFrame& f) {
  using namespace alt::Effects::FrownShot;
  where(f, [](FrameObject&) { return true; }, [](InstanceList& l) {
    // Set ahead of the wall and protagonist tests below, so that they see the shot as a point.
    each(l, [](FrameObject& o) { sprite_of(o).set_collision_type(collision_type::point); });
    each(l, [](FrameObject& o) { value(o, puff_timer) += frame_units(); });
  });
  // A shot destroyed here stays selected until the pass ends, so it still goes through the steps
  // below and leaves its puff.
  destroy_past_view(f, true, kViewMargin);
  where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      // Leaves the function for this one shot; the loop goes on with the next.
      if (!overlaps_any(f, o, group_id::Solids)) return;
      o.destroy();
      static const std::string kSpark = "AnimFrame,12,#Opacity,200,#SubOpacity,2500,Width*,0.3,Height*,0.3,#Variable,1";
      spawn_effect_call(f, "Sprites", o.exact_x, o.exact_y, kSpark, {type_id::Effects, group_id::Solids});
      play_sound_call(f, sound_id::thump, kWallFrequency, o.exact_x, kClusterVolume, {type_id::Effects, group_id::Solids});
    });
  });
  where(f, [](FrameObject& o) { return value(o, puff_timer) >= 0.0; }, [&](InstanceList& l) {
    // The list was chosen while the timers were at 0 or more. Paying them back first therefore
    // does not drop a shot from the second loop.
    each(l, [](FrameObject& o) { value(o, puff_timer) -= kPuffTicks; });
    each(l, [&](FrameObject& o) { frown_shot_trail_puff(f, o); });
  });
  where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
    FrameObject& mother = *first_of(f, type_id::Mother);
    each(l, [&](FrameObject& o) {
      // Two shots touching in one pass make two hurt boxes. The shot is not destroyed by the hit,
      // so it makes another box in the next pass if it still touches.
      if (o.overlaps(mother)) spawn_protagonist_hurt_box(f, kShotDamage);
    });
  });
}

// The order matters: the bob comes before the sparkles and the explosion, so these appear at the
// position of this pass, and the fuse is moved first but judged last.
void hover_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  using namespace alt::Effects::HoverBomb;
  value(bomb, fuse) -= frame_units();
  value(bomb, sparkle_timer) += frame_units();
  if (value(bomb, E::movespeed) <= 0.0) hover_bomb_bob(bomb);
  // One subtraction is enough while a pass adds less than a full turn; at 60 passes a second it
  // adds about 11.7 degrees.
  if (value(bomb, bob_phase) >= kFullTurn) value(bomb, bob_phase) -= kFullTurn;
  if (value(bomb, fuse) <= kBlinkFrom) {
    value(bomb, blink_timer) += frame_units();
    set_rgb(bomb, 255, 255, 255);
    // The wrap must come before the red test. At 15.5 the timer goes to 16.5 and then to 0.5,
    // which is white; without the wrap it would count as red.
    if (value(bomb, blink_timer) >= kBlinkCycle) value(bomb, blink_timer) -= kBlinkCycle;
    if (value(bomb, blink_timer) >= kBlinkRedFrom) set_rgb(bomb, 255, 0, 0);
  }
  if (value(bomb, sparkle_timer) >= 0.0) {
    value(bomb, sparkle_timer) -= kSparkleTicks;
    const int dy = random_int(kSparkleSpread);
    const int dx = random_int(kSparkleSpread);
    static const std::string kSparkle = "Animation,Default2,AnimFrame,4,#Resize,-300,Width*,0.3,Height*,0.3,Back";
    spawn_effect_call(f, "Front", bomb.exact_x - kSparkleOffset + dx, bomb.exact_y - kSparkleOffset + dy, kSparkle, {type_id::Effects});
  }
  // Not reached by contact: this handler ends the bomb by its fuse alone.
  if (value(bomb, fuse) <= 0.0) {
    bomb.destroy();
    hover_bomb_explode(f, bomb);
  }
}

void cluster_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  using namespace alt::Effects::ClusterBomb;
  // While is_shot is 0 the object burns its fuse and drops embers; at 1 it runs the shot's step.
  // Another value would run neither branch.
  if (value(bomb, is_shot) == 0.0) {
    value(bomb, fuse) -= frame_units();
    value(bomb, ember_timer) += frame_units();
    value(bomb, sparkle_timer) += frame_units();
    cluster_bomb_step(f, bomb);
  }
  if (value(bomb, is_shot) == 1.0) {
    value(bomb, sparkle_timer) += frame_units();
    cluster_shrapnel_step(f, bomb);
  }
}
