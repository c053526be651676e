// Move 3, Flips: the fire boss flips up to a high point (y 196) on the side of the arena away from
// the protagonist, holds there in a crouch, fires two blue fireballs down into the arena (the
// second flatter and faster) and leaps back down onto the side marker on his side. Each shot
// ricochets once, up and back, the first time it meets a solid or a platform while the move runs.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_groups.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// "me-move2": the legs of the move; from `landed` on it counts ticks until `end`.
enum class FlipsStep : int { start = 0, flip_up = 1, up_high = 2, turn = 3, leap_down = 4, landed = 5, end = 25 };
// A shot's `variable5`: flying, touched a solid or platform on this pass, ricocheted.
enum class ShotBounce : int { flying = 0, touched = 1, ricocheted = 2 };

constexpr double kSideReach = 480, kHighY = 196, kPeakY = 80;
constexpr double kUpRate = 1.1, kDownRate = 1.2;
constexpr double kFirstShot = 40, kShooting = 150, kLeave = 220, kSecondShotDelay = 20;
constexpr double kAimTilt = 40, kSecondShotTurn = 29, kMuzzleReach = 40;
constexpr double kShotSpeed = 1100, kSecondShotGain = 300;
constexpr double kBounceSpread = 0.15, kBounceSpeed = -1500, kBounceRise = -800;
constexpr int kLandFromFlipFrame = 11, kHeldLandFrame = 4, kBackflipSpeed = 20;

bool step_is(GameFrame& f, FlipsStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, FlipsStep s) { set(f, Key::move2, static_cast<int>(s)); }
bool below_leap_down(GameFrame& f) { return get(f, Key::move2) < static_cast<int>(FlipsStep::leap_down); }

void start_flips(GameFrame& f) {
  set_step(f, FlipsStep::flip_up);
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  FrameObject* mother = first_of(f, type_id::Mother);
  const double center = get(f, Key::center);
  const double protagonist_x = mother != nullptr ? mother->exact_x : center;
  set(f, Key::gox, center + kSideReach * sign(center - protagonist_x));
  const double facing = sign(center - get(f, Key::gox));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
  set(f, Key::goy, kHighY);
  set(f, Key::peakx, path_midpoint(f));
  set(f, Key::peaky, kPeakY);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -4);
  each_body(f, [](Sprite& b) {
    b.set_animation("Flips");
    b.restart_animation();
  });
  // The burning boss rises straight up before curving over to the target.
  if (get(f, Key::ignited) == static_cast<int>(Burning::burning)) set(f, Key::peakx, get(f, Key::wasx));
}

void fire_boss_flips_leap(GameFrame& f) {
  if (get(f, Key::lerp) >= 1) {
    set_step(f, FlipsStep::up_high);
    set(f, Key::lerp, 1);
  }
  place_on_path(f);
  if (step_is(f, FlipsStep::up_high)) {
    set(f, Key::lerp, 0);
    set(f, Key::move5, kQuarterTurn - kAimTilt * value(boss_box(f), N::direction));
  }
}

void fire_boss_flips_shot(GameFrame& f) {
  set(f, Key::move3, kShooting);
  shake_view(f, 10);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shakevel) = 20;
  const double a = get(f, Key::move5);
  const double second = get(f, Key::move4);
  FrameObject& n = boss_box(f);
  const double x = n.exact_x + cos_deg(a) * kMuzzleReach;
  const double y = n.exact_y - boss_height(f) / 2 + sin_deg(a) * kMuzzleReach;
  const std::string angle = number_to_string(a);
  boss_random(f, "Back", x, y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,400,#Value9,1000,#Grey,16");
  boss_random(f, "Sprites", x, y, property_text({"#Value2,1,#Value3,", angle, ",#Value4,800,#Value5,240,#Value11,0.35"}));
  boss_effect(f, "Sprites", x, y,
              property_text({"#Type,68,AnimFrame,76,#MoveDir,", angle, ",#MoveSpeed,",
                             number_to_string(kShotSpeed + kSecondShotGain * second), ",#Death,150"}));
  boss_effect(f, "Sprites", x, y, "AnimFrame,12,Width*,0.5,Height*,0.5,#Opacity,200,#SubOpacity,800");
  boss_sound(f, sound_id::pillar_start, 1.5, -4);
  boss_sound(f, sound_id::blast, 0.8 - 0.1 * second, -8);
  each_body(f, [](Sprite& b) {
    b.set_animation("Backflip");
    b.restart_animation();
    b.set_animation_speed(kBackflipSpeed);
  });
  if (second == 0) {
    set(f, Key::move3, kSecondShotDelay);
    set(f, Key::move4, 1);
    add(f, Key::move5, -kSecondShotTurn * value(boss_box(f), N::direction));
  }
}

void fire_boss_flips_wait(GameFrame& f) {
  if (get(f, Key::move3) >= kFirstShot && get(f, Key::move3) < kShooting) fire_boss_flips_shot(f);
  if (get(f, Key::move3) >= kLeave) {
    set_step(f, FlipsStep::turn);
    set(f, Key::move3, 0);
    set(f, Key::move4, 0);
  }
}

bool overlaps_any(GameFrame& f, const FrameObject& shot, int list_id) {
  return count_where(f, list_id, SelectionStart::select_all, [&](const FrameObject& o) { return shot.overlaps(o); }) > 0;
}

// The shot's one ricochet: back the way the boss faces, thrown up, with a hiss and a flash.
void fire_boss_shock_wave(GameFrame& f, FrameObject& shot) {
  auto bounce = [&] { return static_cast<ShotBounce>(trunc_i32(value(shot, E::variable5))); };
  if (bounce() == ShotBounce::flying && overlaps_any(f, shot, group_id::Solids)) {
    value(shot, E::variable5) = static_cast<int>(ShotBounce::touched);
  }
  if (bounce() == ShotBounce::flying && overlaps_any(f, shot, type_id::Platform)) {
    value(shot, E::variable5) = static_cast<int>(ShotBounce::touched);
  }
  if (bounce() != ShotBounce::touched) return;
  value(shot, E::variable5) = static_cast<int>(ShotBounce::ricocheted);
  value(shot, E::movedir) = value(shot, E::movespeed) * kBounceSpread * value(boss_box(f), N::direction);
  value(shot, E::movespeed) = kBounceSpeed;
  value(shot, E::gravity) = kBounceRise;
  const SavedLists lists = {type_id::NPC, type_id::Effects, type_id::N_Bluvanek};
  play_sound_call(f, sound_id::shot_hiss, 2, shot.exact_x, -6, lists);
  spawn_effect_call(f, "Sprites", shot.exact_x, shot.exact_y,
                    "AnimFrame,7,Filter,16700752,Width*,0.2,Height*,0.2,#Resize,1000,#Opacity,250,#SubOpacity,450", lists);
}

void ricochet_shots(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, [](const FrameObject& e) { return value(e, E::type) == effect_kind::blue_fireball; });
  for_each_selected(effects, [&](FrameObject& shot) { fire_boss_shock_wave(f, shot); });
}

void turn_to_land(GameFrame& f) {
  set_step(f, FlipsStep::leap_down);
  turn_for_landing_leap(f);
  aim_at_side_marker(f);
}

// Up high he lands into a crouch and holds it, until the leap down takes the sprite over.
void hold_crouch(GameFrame& f) {
  if (!below_leap_down(f)) return;
  with_kept(f, type_id::N_Bluvanek, SelectionStart::keep,
            [](FrameObject& o) { return sprite_of(o).get_frame() == kLandFromFlipFrame; }, [&](InstanceList&) {
              each_body(f, [](Sprite& b) {
                b.set_animation("Land 3");
                b.restart_animation();
              });
            });
  with_kept(
      f, type_id::N_Bluvanek, SelectionStart::keep,
      [](FrameObject& o) { return sprite_of(o).animation_is("Land 3") && sprite_of(o).get_frame() > kHeldLandFrame; },
      [&](InstanceList&) { each_body(f, [](Sprite& b) { b.force_frame(kHeldLandFrame); }); });
}

}  // namespace

void fire_boss_flips(GameFrame& f) {
  if (step_is(f, FlipsStep::start)) start_flips(f);
  if (step_is(f, FlipsStep::flip_up)) {
    add(f, Key::lerp, dt() * kUpRate);
    fire_boss_flips_leap(f);
  }
  if (step_is(f, FlipsStep::up_high)) {
    add(f, Key::move3, dt() * 60);
    fire_boss_flips_wait(f);
  }
  ricochet_shots(f);
  if (step_is(f, FlipsStep::turn)) turn_to_land(f);
  hold_crouch(f);
  if (step_is(f, FlipsStep::leap_down)) {
    add(f, Key::lerp, dt() * kDownRate);
    fire_boss_landing_leap(f);
  }
  if (get(f, Key::move2) >= static_cast<int>(FlipsStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= static_cast<int>(FlipsStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
