// The brawler's fire move: he turns to the protagonist, takes aim and fires a fan of three shots,
// each 22.5 degrees further round, with smoke, a muzzle flash and a shake at each.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"

namespace {

using namespace brawler;

// The clock: aim fixed at 20 (to 100), a shot at 110 (back to 80), 300 after the third, end at 340.
enum class FireStep : int { aim_fixed = 20, aimed = 100, reload = 80, shoot = 110, fired = 300, done = 340 };
constexpr double at(FireStep s) { return static_cast<double>(s); }
// After the third shot the recoil plays this long before the boss stands idle again.
constexpr double kRecoilTicks = 20;
constexpr double kFanStep = 22.5;

// The angle from 56 above the boss to 48 above the protagonist, each point cut to whole pixels.
double aim_angle(GameFrame& f) {
  const FrameObject& b = boss(f);
  const FrameObject& m = protagonist(f);
  const double dx = std::trunc(m.exact_x) - std::trunc(b.exact_x);
  const double dy = std::trunc(m.exact_y - 48) - std::trunc(b.exact_y - 56);
  return std::atan2(dy, dx) * kDegreesPerRadian;
}

// Straight up is no aim for the gun: it snaps to 45 degrees off the vertical on the right side.
void snap_fire_aim(GameFrame& f) {
  const double a = get(f, Key::move4);
  if (a >= -90 && a < -45) set(f, Key::move4, -45);  // not a state: an aim angle
  if (get(f, Key::move4) >= -135 && get(f, Key::move4) < -90) set(f, Key::move4, -135);  // not a state: an aim angle
  add(f, Key::move4, value(boss(f), N::direction) * kFanStep);
}

void fire_aimed_shot(GameFrame& f) {
  if (get(f, Key::move3) < 3) {
    set(f, Key::move2, at(FireStep::reload));
    add(f, Key::move3, 1);
    shake_view(f, 5);
    fire_gun(f, get(f, Key::move4), -4, "#Type,73,Invisible,#Death,220,#MoveSpeed,800,#MoveDir,",
             "Animation,Smoke 2,#MoveSpeed,500,#MoveDir,");
    add(f, Key::move4, -value(boss(f), N::direction) * kFanStep);
    each_body(f, [](Sprite& s) {
      s.force_frame(4);
      s.resume_animation();
    });
  }
  if (get(f, Key::move3) == 3) set(f, Key::move2, at(FireStep::fired));
}

void set_fire_aim_frame(GameFrame& f) {
  const double a = get(f, Key::move6);
  if (a >= -145 && a <= -35) each_body(f, [](Sprite& s) { s.force_frame(3); });
  if (a >= 35 && a <= 145) each_body(f, [](Sprite& s) { s.force_frame(1); });
}

void end_fire(GameFrame& f) { end_move(f, -random_int(60)); }

}  // namespace

namespace brawler {

void brawler_move_fire(GameFrame& f) {
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    const FrameObject& b = boss(f);
    play_sound_call(f, sound_id::shell, 0.7, b.exact_x, -4, {type_id::NPC});
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,7,Width,100,Height,100,#Resize,2500,Filter,5759741,#SubOpacity,300"}),
                      {type_id::NPC});
    each_body(f, [](Sprite& s) { s.set_animation("Fury Fire"); });
    set(f, Key::move6, aim_angle(f));
  }
  add(f, Key::move2, dt() * 60);
  const auto clock = [&] { return get(f, Key::move2); };
  if (clock() < at(FireStep::aim_fixed)) face_protagonist(f);
  if (clock() >= at(FireStep::aim_fixed) && clock() < 50) {
    set(f, Key::move2, at(FireStep::aimed));
    set(f, Key::move4, aim_angle(f));
    set(f, Key::move6, aim_angle(f));
    snap_fire_aim(f);
  }
  if (clock() >= at(FireStep::shoot) && clock() < at(FireStep::fired)) fire_aimed_shot(f);
  if (clock() < at(FireStep::fired) && get(f, Key::move3) == 0) {
    each_body(f, [](Sprite& s) { s.force_frame(2); });
    set_fire_aim_frame(f);
  }
  // The recoil of the third shot played, the boss lowers the gun.
  if (get(f, Key::move3) == 3 && clock() >= at(FireStep::fired) + kRecoilTicks) {
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Fire")) show_from_start(s, "Fury Idle");
    });
  }
  if (clock() >= at(FireStep::done)) end_fire(f);
  if (get(f, Key::floorx) != 0 && clock() >= at(FireStep::aim_fixed)) {
    end_fire(f);
    if (has(f, Key::seedfull)) set(f, Key::behave3, -60);  // not a state: a clock
  }
}

}  // namespace brawler
