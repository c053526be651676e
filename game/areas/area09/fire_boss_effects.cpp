// The fire boss fight's effect rules and his after-images: effects that touch him are marked once,
// the dive's falling fire trails puffs and leaves a floor flame where it lands, fireballs stop on
// the side markers' height, floor flames run to their target, and while "me-trail" is 1 he leaves
// red copies of himself that fade in about half a second.

#include <algorithm>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/effects/projectile_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/kit/spawners.h"

namespace fire_boss {

namespace {

namespace E = alt::Effects;

constexpr double kFloorLine = 656, kFireballStop = 432;
// Distances from the center line. With the center at 1280 the bands are x 1472 to 1600 on the
// right and 960 to 1088 on the left.
constexpr double kBandNear = 192, kBandFar = 320;
// Falling fire earns 60 units a second and pays 1.5 for a puff, which gives about 40 puffs a
// second; at 60 passes a second that is two passes out of three.
constexpr double kPuffCost = 1.5, kFlameAcceleration = 200, kFlameReach = 64;
constexpr double kAfterimagePeriod = 0.07, kAfterimageFade = 190;
constexpr int kAfterimageJitter = 9;
// The burst: debris every 0.03 s at 2000 to 2300 px/s, burning pieces (frames 68 to 70) every
// 0.06 s over a box 129 x 97 px whose top left lies 64 px left of and 48 px above its centre.
constexpr double kDebrisPeriod = 0.03, kPiecePeriod = 0.06;
constexpr int kDebrisSpeed = 2000, kDebrisSpeedSpread = 301;
constexpr int kFirstPieceFrame = 68, kPieceFrames = 3, kPieceWidth = 129, kPieceHeight = 97;
constexpr double kPieceReach = 64, kPieceRise = 48;

bool of_kind(const FrameObject& e, double kind) { return !e.is_destroyed() && value(e, E::type) == kind; }
// The copies have the same object type as his body; only the role tells them apart.
bool is_afterimage(const FrameObject& b) { return !b.is_destroyed() && value(b, alt::N_Bluvanek::role) == 1; }

// Only bombs whose variable6 is still 0 are tested, so a mark is set once and stays after the
// contact ends.
void mark_effects_touching_boss(GameFrame& f) {
  SelectionGuard effects(f, type_id::Effects, SelectionStart::select_all);
  keep_selected(f.instances(type_id::Effects),
                [](FrameObject& e) { return of_kind(e, effect_kind::rocket_bomb) && value(e, E::variable6) == 0; });
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    const int touched = count_where(f, type_id::NPC, SelectionStart::select_all,
                                    [&](const FrameObject& n) { return is_boss(n) && n.overlaps(e); });
    if (touched > 0) value(e, E::variable6) = 1;
  });
}

void update_falling_fire(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, [](FrameObject& e) { return of_kind(e, fire_boss_effect::falling_fire); });
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable3) += dt() * 60; });
  {
    // The inner guard limits the narrowing to the puffs. When it ends, the selection is all the
    // falling fire again, and the landing test below also sees pieces that were not due a puff.
    SelectionGuard puffs(f, type_id::Effects, SelectionStart::keep);
    if (keep_selected(effects, [](FrameObject& e) { return value(e, E::variable3) >= 0; }) > 0) {
      // Each piece that is due pays, but only the first of them gives off a puff in this pass.
      for_each_selected(effects, [](FrameObject& e) { value(e, E::variable3) -= kPuffCost; });
      FrameObject& first = *first_selected(effects);
      const int speed = 50 + random_int(51);
      const int jitter = random_int(9);
      // The jitter of 0 to 8 shifts the puff from 4 px right to 4 px left of the fire.
      spawn_effect_call(f, projectile::layer_of(first), first.exact_x + 4 - jitter, first.exact_y,
                        property_text({"Animation,Explosion 1,Width*,0.6,Height*,0.6,#MoveDir,-90,#MoveSpeed,",
                                       number_to_string(speed)}),
                        {type_id::Effects});
    }
  }
  // variable is 0 until a piece has landed and is set to 1 below; without that it would leave a
  // new flame on each pass spent on the floor.
  if (keep_selected(effects, [](FrameObject& e) { return value(e, E::variable) == 0 && e.exact_y >= kFloorLine; }) == 0) {
    return;
  }
  // Snapped before the flame is placed, so the flame stands on y 656 however far the fall
  // overshot.
  for_each_selected(effects, [](FrameObject& e) { e.set_y(kFloorLine); });
  FrameObject& first = *first_selected(effects);
  spawn_effect_call(f, "Front", first.exact_x, first.exact_y, "#Type,69,Invisible,#Variable4,800", {type_id::Effects});
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable) = 1; });
}

// Stops fireballs at y 432 only inside the two bands; elsewhere they fall on. The near or left
// edge counts by x order: the lower x is included and the higher one is not, so with the center at
// 1280 a fireball at 1472 stops and one at 1600 does not.
void land_fireballs_on_markers(GameFrame& f) {
  const double center = get(f, Key::center);
  for (double side : {1.0, -1.0}) {
    const double from = side > 0 ? center + kBandNear : center - kBandFar;
    const double to = side > 0 ? center + kBandFar : center - kBandNear;
    for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [&](const FrameObject& e) {
          return of_kind(e, effect_kind::falling_fireball) && e.exact_y >= kFireballStop && e.exact_x >= from && e.exact_x < to;
        },
        [](FrameObject& e) {
          e.set_y(kFireballStop);
          value(e, E::variable7) = 1;
        });
  }
}

// Moves only flames that fire_boss_dive_flame_target has given a target; variable6 at 0 means none
// yet. variable5 is the direction and variable7 the speed, which grows by 200 px/s each second. A
// flame 200 px away has 136 px to go before it is within reach, about 1.2 s from rest.
void move_floor_flames(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  if (keep_selected(effects, [](FrameObject& e) { return of_kind(e, effect_kind::light_pillar) && value(e, E::variable6) != 0; }) == 0) {
    return;
  }
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable7) += dt() * kFlameAcceleration; });
  for_each_selected(effects, [](FrameObject& e) { e.set_x(e.exact_x + value(e, E::variable7) * dt() * value(e, E::variable5)); });
  // Being within 64 px counts as arrival, since a flame moving in steps would rarely stand exactly
  // on its target.
  keep_selected(effects, [](FrameObject& e) { return std::abs(e.exact_x - value(e, E::variable6)) <= kFlameReach; });
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable2) = value(e, E::variable4); });
}

// Expects the caller to have selected his body; otherwise the first object of the type is used,
// which could be an older copy.
void spawn_fire_boss_afterimage(GameFrame& f) {
  FrameObject* first = first_selected(f.instances(type_id::N_Bluvanek));
  if (first == nullptr) first = first_of(f, type_id::N_Bluvanek);
  if (first == nullptr) return;
  const Sprite& source = sprite_of(*first);
  // Both random numbers are drawn before the timer is asked, so they are used up even on passes
  // that make no copy. Moving them below the timer would change the sequence that later random
  // calls get.
  const double x = source.exact_x - 4 + random_int(kAfterimageJitter);
  const double y = source.exact_y - 4 + random_int(kAfterimageJitter);
  if (!f.state<FireBossState>().afterimage.due(f.total_time, kAfterimagePeriod)) return;
  Sprite& copy = new_sprite(f, type_id::N_Bluvanek, std::trunc(x), std::trunc(y), projectile::layer_of(source));
  // The role has to be set for the fading below to find the copy and remove it.
  value(copy, alt::N_Bluvanek::role) = 1;
  copy.flags |= kFlagShaderOff;
  copy.set_animation(source.get_animation_name());
  // The copy is frozen on the frame he shows now, so the trail keeps his past poses instead of
  // playing along with him.
  copy.force_frame(source.get_frame());
  copy.stop_animation();
  copy.set_animation_speed(0);
  copy.color = Color{255, 0, 0, copy.color.a};
  copy.move_to_back();
  copy.set_width(static_cast<float>(source.get_width()));
}

// Runs in three rounds: show the opacity, lower it, remove what has run out. A copy is therefore
// drawn with its value from before this pass's drop; 50 gives 127.5, cut to an alpha of 127.
void fade_fire_boss_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (!is_afterimage(b)) return;
    const float share = static_cast<float>(value(b, alt::N_Bluvanek::opacity)) / 100.0f * 255.0f;
    b.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(share), 0, kOpaque));
  });
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (is_afterimage(b)) value(b, alt::N_Bluvanek::opacity) -= dt() * kAfterimageFade;
  });
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (is_afterimage(b) && value(b, alt::N_Bluvanek::opacity) <= 0) b.destroy();
  });
}

bool any_effect(GameFrame& f, double kind) {
  return count_where(f, type_id::Effects, SelectionStart::select_all, [&](const FrameObject& e) { return of_kind(e, kind); }) > 0;
}

}  // namespace

// The caller owns both timers, so bursts that are given separate timers keep separate rhythms. x
// and y are the centre of the burst.
void burst_of_sparks(GameFrame& f, EverySecondsMemo& debris, EverySecondsMemo& pieces, double x, double y,
                     SavedLists lists) {
  if (debris.due(f.total_time, kDebrisPeriod)) {
    const int speed = kDebrisSpeed + random_int(kDebrisSpeedSpread);
    // The minus sign keeps the direction at 0 or below, which limits the debris to one half of the
    // circle.
    const int direction = -random_int(kHalfTurn);
    spawn_effect_call(f, "Back", x, y,
                      property_text({"AnimFrame,76,Width*,0.2,Height*,0.2,#MoveDir,", int_to_string(direction),
                                     ",#MoveSpeed,", int_to_string(speed), ",#Slowdown,9000,#Resize,-90"}),
                      lists);
  }
  if (pieces.due(f.total_time, kPiecePeriod)) {
    const int angle = kQuarterTurn * random_int(4);
    const int frame = kFirstPieceFrame + random_int(kPieceFrames);
    // dy is drawn before dx; swapping the two lines would change where the pieces land for the
    // same random sequence.
    const int dy = random_int(kPieceHeight);
    const int dx = random_int(kPieceWidth);
    spawn_effect_call(f, "Front", x - kPieceReach + dx, y - kPieceRise + dy,
                      property_text({"AnimFrame,", int_to_string(frame), ",Width*,1,Height*,1,Angle,", int_to_string(angle),
                                     ",#Death,3"}),
                      lists);
  }
}

// Each rule first checks that there is something for it to work on, so a pass without such effects
// skips the selecting and moving.
void run_fire_boss_effects(GameFrame& f) {
  if (any_effect(f, effect_kind::rocket_bomb)) mark_effects_touching_boss(f);
  if (any_effect(f, fire_boss_effect::falling_fire)) update_falling_fire(f);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, [](const FrameObject& e) {
        return of_kind(e, effect_kind::falling_fireball) && e.exact_y >= kFireballStop;
      }) > 0) {
    land_fireballs_on_markers(f);
  }
  if (any_effect(f, effect_kind::light_pillar)) move_floor_flames(f);
}

void run_fire_boss_afterimages(GameFrame& f) {
  if (get(f, Key::trail) == 1) {
    // Selecting the body first keeps the copies from being taken as the source of new copies.
    with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body,
              [&](InstanceList&) { spawn_fire_boss_afterimage(f); });
  }
  // Does not depend on the trail key, so copies still on screen when the trail is switched off
  // fade out and are removed.
  if (count_where(f, type_id::N_Bluvanek, SelectionStart::select_all, is_afterimage) > 0) fade_fire_boss_afterimages(f);
}

}  // namespace fire_boss
