// The mass-attack fighters' leaping attacks: the flip dive (three hops to the centre and a sword
// dive at the protagonist), the vault slam (a vault over him and a drop on him, with fighter 1's
// lunge and slide), the shockwave slam (across the centre and back, landing with two ground waves)
// and the together attack (both fighters regroup, hop side by side and land the mass attack).

#include <algorithm>
#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"
#include "runtime/scene/number_text.h"

namespace mass_attack {

namespace {

namespace C = alt::N_Corner;
namespace N = alt::NPC;
namespace R = alt::Randoms;



// Every body of the fighter at or below the floor is put on it; whether one was.
bool land_on_floor(GameFrame& f, Fighter& x) {
  const double floor = get(f, Key::cground);
  // y grows downward here, so a smaller y means the body is still in the air.
  if (x.body.exact_y < floor) return false;
  x.body.set_y(floor);
  return true;
}

// --- flip dive ---

struct FlipHop {
  // Reach is multiplied by the fighter's direction when the hop starts, so it always carries him
  // the way he faces.
  double speed, reach, height;
  const char* animation;
  double pitch;
};
// The step, 0 to 2, is the index. The third hop's full reach and height are not used up, because
// flip_dive_attack cuts its arc halfway.
constexpr FlipHop kFlipHops[] = {{1.75, 64, 400, "Sideflip", 1.4}, {2, 128, 200, "Buttflip", 1.3}, {1.75, 64, 500, "Sideflip", 1.4}};

// The caller comes here only while no arc is running. The step moves on as the hop starts, so
// while hop n is in the air the step already reads n + 1 and the running arc holds back the next
// one.
void flip_dive_hop(GameFrame& f, Fighter& x) {
  const int n = trunc_i32(x.step());
  // The step is a double that also serves as a clock, so a fraction or a value outside the table
  // is refused before it can pick a hop.
  if (n < 0 || n > 2 || x.step() != n) return;
  const FlipHop& h = kFlipHops[n];
  hop(f, x, h.speed, x.body.exact_x + h.reach * x.direction(), h.height);
  x.step() += 1;
  show(x, h.animation, false);
  fighter_smoke(f, x.id());
  fighter_sound(f, sound_id::energy_end, h.pitch, x.body.exact_x, -8);
}

// Turns the line to the protagonist's middle into a dive angle in degrees, where 90 points
// straight down. Facing right with dx 300 and dy 100 gives about 18, raised to 30; facing left
// with dx -100 and dy 300 gives about 108, which stands.
void flip_dive_aim(GameFrame& f, Fighter& x) {
  show(x, "Sword Flip", true);
  const double centre = get(f, Key::ccenter);
  FrameObject& m = protagonist(f);
  // The aim point stays inside the arena even when the protagonist does not, so the dive is not
  // drawn beyond its edges.
  const double aim_x = std::clamp(m.exact_x, centre - kArenaHalfWidth, centre + kArenaHalfWidth);
  const double dy = std::trunc(protagonist_middle_y(f)) - std::trunc(x.body.exact_y - 48);
  const double dx = std::trunc(aim_x) - std::trunc(x.body.exact_x);
  // From here until the dive ends this field holds an angle, not an x position; flip_dive_fall
  // reads it back on every update.
  double& angle = v(x.corner, C::arc_end_x);
  angle = std::atan2(dy, dx) * kDegreesPerRadian;
  // Both ranges lie between 0 and 180 degrees, so the dive always has a downward part and keeps
  // approaching the floor.
  if (x.direction() == 1) angle = std::clamp(angle, 30.0, 85.0);
  if (x.direction() == -1) angle = std::clamp(angle, 95.0, 150.0);
}

void flip_dive_land(GameFrame& f, Fighter& x) {
  if (!land_on_floor(f, x)) return;
  // 200 closes the movement window in flip_dive_fall, so the impact plays once and the rest of the
  // count, up to 230, is recovery.
  x.step() = 200;
  shake_view(f, 10);
  x.afterimages() = 0;
  show(x, "Slam", false);
  hold_frame(x, 5, true);
  fighter_sound(f, sound_id::crash, 1.25, x.body.exact_x, 0);
  fighter_sound(f, sound_id::boom, 0.9, x.body.exact_x, 2);
}

void flip_dive_fall(GameFrame& f, Fighter& x) {
  // The hover lasts from step 4 to 20. Adding 10 leaves this window at once, so the swing sounds a
  // single time: 20.5 becomes 30.5 and the dive starts in the same update.
  if (x.step() >= 20 && x.step() < 30) {
    x.step() += 10;
    fighter_sound(f, sound_id::swing, 0.8, x.body.exact_x, 0);
  }
  if (x.step() >= 30 && x.step() < 200) {
    const double angle = v(x.corner, C::arc_end_x);
    // 1800 pixels a second along the angle; at 60 degrees that is 900 across and about 1559 down.
    x.body.set_position(x.body.exact_x + cos_deg(angle) * 1800 * dt(), x.body.exact_y + sin_deg(angle) * 1800 * dt());
    flip_dive_land(f, x);
  }
  if (x.step() >= 230) reset_fighter(f, x.id());
}

// --- vault slam ---

void vault_slam_drop_hit(GameFrame& f, Fighter& x) {
  // Placed before the floor test, so the update that lands still hits.
  fighter_hit_box(f, x.body.exact_x, x.body.exact_y - kProtagonistReachAbove, 128, 112);
  // The gong goes with the change to frame 4; once that frame is held the test fails and the sound
  // is not repeated.
  if (frame(x) < 4) {
    hold_frame(x, 4, false);
    fighter_sound(f, sound_id::gong, 1, x.body.exact_x, 0);
  }
  if (!land_on_floor(f, x)) return;
  x.step() = 200;
  shake_view(f, 12);
  hold_frame(x, 5, true);
  fighter_sound(f, sound_id::roar, 0.85, x.body.exact_x, 0);
  fighter_sound(f, sound_id::boom, 0.9, x.body.exact_x, 2);
}

void vault_slam_drop(GameFrame& f, Fighter& x) {
  // Until step 30 the fighter hangs at the top of the vault with the pose held at frame 3.
  if (x.step() < 30 && frame(x) > 2) hold_frame(x, 3, false);
  if (x.step() >= 30 && x.step() < 200) {
    x.body.set_y(x.body.exact_y + 1500 * dt());
    vault_slam_drop_hit(f, x);
  }
  // The landing pause ends here and the fighters part ways: 1 goes to 210, which starts his lunge,
  // while 2 skips to 235 and only waits for the reset at 250.
  if (x.step() >= 205) x.step() = x.id() == 1 ? 210 : 235;
}

// Fighter 1 turns again before he leaps, so the lunge follows the protagonist's position after the
// drop, not the one the vault was aimed at.
void vault_slam_lunge(GameFrame& f, Fighter& x) {
  if (x.id() != 1) return;
  face_protagonist(f, x);
  hop(f, x, 2.5, x.body.exact_x + 380 * x.direction(), 70);
  show(x, "Sword Flip", true);
  fighter_sound(f, sound_id::swing, 0.8, x.body.exact_x, 0);
  fighter_smoke(f, x.id());
}

void vault_slam_dust(GameFrame& f, Fighter& x) {
  // The slide adds frame units to this timer and a puff takes 7 away, so dust comes about every 7
  // units whatever the frame rate, with at most one puff an update.
  double& puffs = v(x.corner, C::emission_timer);
  if (puffs < 0) return;
  puffs -= 7;
  const int angle = random_int(4) * 90;
  const int dy = random_int(7);
  const int dx = random_int(33);
  fighter_effect(f, "Sprites", x.body.exact_x - 16 + dx, x.body.exact_y + dy,
                 property_text({"Animation,Smoke 1,Angle,", int_to_string(angle)}));
}

void vault_slam_slide(GameFrame& f, Fighter& x) {
  // The slide runs from step 211 to 240, roughly half a second at 70 pixels a second, or some 34
  // pixels. Fighter 1 then stands still until 250.
  if (x.id() == 1 && x.step() < 240) {
    v(x.corner, C::emission_timer) += frame_units();
    x.body.set_x(x.body.exact_x + 70 * x.direction() * dt());
    x.afterimages() = 0;
    vault_slam_dust(f, x);
  }
  if (x.step() >= 250) reset_fighter(f, x.id());
}

// --- shockwave slam ---

void shockwave_slam_hop(GameFrame& f, Fighter& x) {
  const double centre = get(f, Key::ccenter);
  if (x.step() == 1) {
    face_centre(f, x);
    hop(f, x, 2, centre - 288 * x.direction(), 500);
    x.step() = 2;
    show(x, "Slam", true);
    x.sprite().set_animation_speed(10);
    fighter_smoke(f, x.id());
    fighter_sound(f, sound_id::energy_end, 1.4, x.body.exact_x, -8);
  } else if (x.step() == 0) {
    face_centre(f, x);
    hop(f, x, 1.5, centre + 512 * x.direction(), 400);
    x.step() = 1;
    show(x, "Buttflip", false);
    fighter_smoke(f, x.id());
    fighter_sound(f, sound_id::energy_end, 1.3, x.body.exact_x, -8);
  }
}

void spawn_slam_shockwaves(GameFrame& f, Fighter& x) {
  // Fighter 1's waves run much faster than fighter 2's; the sign of side sends one wave each way.
  const double speed = x.id() == 1 ? 800 : 300;
  for (double side : {1.0, -1.0}) {
    Sprite* wave = make_random(f, std::trunc(x.body.exact_x + 32 * side), std::trunc(x.body.exact_y), level_layer::sprites);
    v(*wave, R::type) = random_type::generator;
    v(*wave, R::Generator::kind) = generator_kind::fire_wave;
    v(*wave, R::Generator::FireWave::speed) = side * speed;
    v(*wave, R::Generator::FireWave::life) = 50;
    v(*wave, R::Generator::FireWave::damage) = 10;
    text(*wave, R::string) = "0,0,0,0,67";
  }
}

void shockwave_slam_land(GameFrame& f, Fighter& x) {
  hold_frame(x, 5, true);
  x.body.set_y(get(f, Key::cground));
  // Step 3 shuts the hop and landing tests in shockwave_slam_attack, so the waves are spawned once
  // per slam.
  x.step() = 3;
  x.afterimages() = 0;
  shake_view(f, 20, 15);
  fighter_sound(f, sound_id::roar, 0.85, x.body.exact_x, 0);
  fighter_sound(f, sound_id::boom, 0.9, x.body.exact_x, 2);
  spawn_slam_shockwaves(f, x);
  FrameObject& m = protagonist(f);
  // Only fighter 2's slam stuns, and only a protagonist standing on the ground outside a cutscene;
  // being in the air at the impact avoids it.
  if (v(m, alt::Mother::air) == air_state::grounded && v(m, alt::Mother::cutscene) != 1 && x.id() == 2) stun_protagonist(f, 215);
}

// --- together attack ---

struct TogetherHop {
  double speed, reach, height;
  const char* animation;
  double pitch;
};
constexpr TogetherHop kTogetherHops[] = {{1.5, 64, 400, "Sideflip", 1.4}, {1.75, 80, 200, "Buttflip", 1.3}, {0.7, 64, 600, "Sideflip", 1.4}};

void together_attack_hops(GameFrame& f, Fighter& x) {
  // Steps 10 to 12 pick the three hops. At step 11, n is 1: reach 80, height 200, and the step
  // becomes 12.
  const int n = trunc_i32(x.step()) - 10;
  if (n < 0 || n > 2 || x.step() != n + 10) return;
  const TogetherHop& h = kTogetherHops[n];
  hop(f, x, h.speed, x.body.exact_x + h.reach * x.direction(), h.height);
  x.step() += 1;
  show(x, h.animation, false);
  fighter_smoke(f, x.id());
  fighter_channel_sound(f, sound_id::energy_end, h.pitch, x.body.exact_x, -8, sound_channel::fighter_leap);
  if (n == 2) fighter_channel_sound(f, sound_id::landing_boom, 0.6, x.body.exact_x, -4, sound_channel::mass_impact);
}

// Runs from the start of the third hop. The rise keeps the hop's slow 0.7; past the halfway point
// the arc is sped up to 2 and hits on the way down. An arc speed of 0 means he has landed.
void together_attack_dive(GameFrame& f, Fighter& x) {
  if (x.arc_progress() >= 0.5 && x.arc_speed() > 0) {
    x.arc_speed() = 2;
    // Checked first so that the animation is not restarted on each update of the fall.
    if (!shows(x.corner, "Slam")) show(x, "Slam", true);
    if (frame(x) > 2) hold_frame(x, 3, false);
    fighter_hit_box(f, x.body.exact_x, x.body.exact_y - kProtagonistReachAbove, 128, 112);
  }
  if (x.arc_speed() != 0) return;
  x.step() = 14;
  hold_frame(x, 5, true);
  x.sprite().set_animation_speed(7);
  // Both fighters land, but the key is inserted only when absent, so the first landing fixes the
  // position and the second does not overwrite it.
  if (!has(f, Key::cmassattack)) insert(f, Key::cmassattack, x.body.exact_x);
}

void together_attack_start(GameFrame& f, Fighter& x) {
  set(f, Key::ctogether, random_int(9) + 3);
  x.direction() = v(x.corner, C::together_side);
  hold_box(x);
  text(x.box, N::weaknesses) = kFighterWeaknesses;
  x.afterimages() = kAfterimagesOn;
  const double body_id = v(x.body, alt::Demo::id);
  // Side by side, 32 pixels apart. With the centre at 1000 and direction 1, body 1 goes to 552 and
  // body 2 to 584; the three hops then carry each 208 further, to 760 and 792.
  hop(f, x, 1.25, get(f, Key::ccenter) - (448 - (body_id - 1) * 32) * x.direction(), 500);
  fighter_channel_sound(f, sound_id::energy_end, 1.2, x.body.exact_x, -8, sound_channel::fighter_leap);
  x.step() += 1;
  show(x, "Flip", true);
  x.corner.color = Color{255, 255, 255, x.corner.color.a};
  x.corner.set_layer(level_layer::sprites);
  // Fighter 2 goes to the back of the shared layer, so fighter 1 is drawn over him.
  if (x.id() == 2) x.corner.move_to_back();
}

}  // namespace

void flip_dive_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    face_centre(f, x);
    hold_box(x);
    x.afterimages() = kAfterimagesOn;
  }
  if (x.arc_speed() == 0 && x.step() < 3) flip_dive_hop(f, x);
  // Stopping the third arc at its halfway point leaves the fighter hanging in the air, from where
  // the dive is aimed.
  if (x.step() == 3 && x.arc_progress() >= 0.5) {
    x.step() = 4;
    x.arc_speed() = 0;
    flip_dive_aim(f, x);
  }
  if (x.step() >= 4) {
    x.step() += frame_units();
    flip_dive_fall(f, x);
  }
}

void vault_slam_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    face_protagonist(f, x);
    hold_box(x);
    x.afterimages() = kAfterimagesOn;
    show(x, "Flip", true);
    // The target mirrors his position across the protagonist: from 400 with the protagonist at 550
    // he aims for 700, so the halfway point, where the vault is cut, lies above 550.
    hop(f, x, 2, x.body.exact_x + 2 * (protagonist(f).exact_x - x.body.exact_x), 600);
    fighter_sound(f, sound_id::energy_end, 1.2, x.body.exact_x, -8);
    x.step() = 1;
  }
  if (x.step() == 1 && x.arc_progress() >= 0.5) {
    x.step() = 2;
    x.arc_speed() = 0;
    show(x, "Slam", true);
  }
  if (x.step() >= 2 && x.step() < 210) {
    x.step() += frame_units();
    vault_slam_drop(f, x);
  }
  // The step rests at exactly 211 while the lunge is in the air, so this runs once, on landing;
  // the block below then moves the step on.
  if (x.arc_speed() == 0 && x.step() == 211 && x.id() == 1) {
    show(x, "Land", true);
    fighter_smoke(f, x.id());
  }
  if (x.arc_speed() == 0 && x.step() >= 211) {
    x.step() += frame_units();
    vault_slam_slide(f, x);
  }
  if (x.step() == 210) {
    x.step() = 211;
    vault_slam_lunge(f, x);
  }
}

void shockwave_slam_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    hold_box(x);
    x.afterimages() = kAfterimagesOn;
  }
  if (x.arc_speed() == 0 && x.step() < 2) shockwave_slam_hop(f, x);
  if (x.arc_speed() != 0 && x.step() == 2 && frame(x) > 2) hold_frame(x, 3, false);
  if (x.arc_speed() == 0 && x.step() == 2) shockwave_slam_land(f, x);
  if (x.step() >= 3) {
    x.step() += frame_units();
    // The end of the attack follows the landing animation, not the step count.
    if (frame(x) >= 13) {
      show(x, "Action Idle", true);
      reset_fighter(f, x.id());
    }
  }
}

void together_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) together_attack_start(f, x);
  if (x.arc_speed() == 0 && x.step() < 10) {
    if (x.step() == 0) x.step() = 1;
    // After the regrouping hop the step grows by seconds from 1 to 1.25, a quarter-second pause
    // before the hops begin.
    if (x.step() > 0) x.step() += dt();
    if (x.step() >= 1.25) x.step() = 10;
  }
  if (x.arc_speed() == 0 && x.step() >= 10 && x.step() < 13) together_attack_hops(f, x);
  if (x.step() == 13) together_attack_dive(f, x);
  if (x.step() >= 14 && x.step() < 210) {
    x.step() += frame_units();
    // After the landing he waits until step 80, then leaps to a random spot around the centre; the
    // reset below waits for that leap to end.
    if (x.step() >= 80 && x.step() < 210) {
      hop(f, x, 1.65, get(f, Key::ccenter) - 448 + random_int(896), 400);
      x.step() = 210;
      show(x, "Flip", true);
    }
  }
  if (x.arc_speed() == 0 && x.step() >= 210) reset_fighter(f, x.id());
}

}  // namespace mass_attack
