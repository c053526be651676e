// The shotgun companion's weapon, while it is played: a melee swing on the attack control, and on
// the shoot control an aiming stance whose angle the directions steer and a line of crawling dots
// shows; a second press fires. The melee hit box comes on the swing's frames.

#include <algorithm>
#include <cmath>

#include "game/common/player_hold.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/fight_tools.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace Y = alt::N_Yeska;
namespace C = alt::ControlState;
namespace E = alt::Effects;

// The stance (`move3`): 0 aiming, 1 fired.
constexpr double kAiming = 0, kFired = 1;
// Up aims stop just short of straight up; the angle never crosses the vertical.
constexpr double kUpRight = -89.99, kUpLeft = 269.99;
// Angles run clockwise on the screen: 0 is right, 90 down, 180 left and 270 up. Each facing keeps
// a tenth of a degree away from the vertical. The up aims above lie just outside these ranges, so
// the first steering step brings -89.99 back to -89.9.
constexpr double kRightLow = -89.9, kRightHigh = 89.9, kLeftLow = 90.1, kLeftHigh = 269.9;
// The aim turns 110 degrees per second; the dots crawl out 500 pixels per second, 60 apart,
// from 74 pixels out; they fade in over 150 pixels from the body.
constexpr double kTurnPerSecond = 110;
constexpr double kDotCrawlPerSecond = 500;
constexpr double kDotSpacing = 60;
constexpr double kMuzzleReach = 74;
constexpr double kDotAboveFeet = 56;
// Together with the division by 100 in place_aim_dot this makes the fade 150 pixels long.
constexpr float kDotFadeIn = 1.5f;
constexpr int kDotFrame = 124;
// The aim sound ticks every 5 units.
constexpr double kTickEvery = 5;
// The muzzle 48 above the feet; the shell flies back and falls.
constexpr double kMuzzleAboveFeet = 48;
constexpr int kShellFrame = 98;
constexpr int kShellFrameShown = 8;
constexpr int kStanceEndFrame = 12;
// The screen shake.
constexpr double kFireShake = 10;
// In the desert area ("vesh") the shot also hurts at the body.
constexpr MeleeHitBox kDesertBlast{70, 70, 100, 20, attack_kind::bomb, damage_type::shotgun_blast, false};
// The melee swing: ends on frame 13; sound on 6, hit box on 7, sound and smoke on 8.
constexpr int kMeleeEndFrame = 13;
constexpr int kMeleeSoundFrame = 6, kMeleeHitFrame = 7, kMeleeSmokeFrame = 8;
constexpr MeleeHitBox kMeleeBox{188, 160, 35, 20, attack_kind::wrench_swing, damage_type::wrench};
constexpr double kMeleeAhead = 24, kMeleeAboveFeet = 58;
constexpr double kSmokeSide = 10;
constexpr float kSmokeShrink = 0.7f;

constexpr SoundCue kAimTick{sound_id::tick, 3, -12};
constexpr SoundCue kFireSound{sound_id::blast, 1.2, -10};
constexpr SoundCue kShellSound{sound_id::shell, 1, -4};
constexpr SoundCue kSwingSound{sound_id::swing, 0.85, 0};
constexpr SoundCue kSwingHitSound{sound_id::boing, 1.1, -2};
// An animation frame can stay up for several updates. Each memo lets its effect come once, when
// such a run of updates begins, so one shot throws one shell and one swing makes one hit box.
struct ShotgunState {
  PassMemo shell;
  PassMemo melee_sound, melee_hit, melee_smoke;
};

double& box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }
double& control(GameFrame& f, alt::ValueSlot slot) { return value(control_state(f), slot); }
bool pressed(GameFrame& f, alt::ValueSlot slot) { return pressed_now(control(f, slot)); }
// Both the aim and the swing start only through this check. Since each of them changes move1,
// neither can begin while the other is running.
bool free_on_ground(GameFrame& f) {
  return box_value(f, M::movestate) == movestate::normal && box_value(f, M::move1) == special_state::normal && box_value(f, M::air) == air_state::grounded &&
         box_value(f, M::stop) == 0;
}
// Clears the parameter count first, so the called group does not take over parameters left from an
// earlier call.
void hold_call(GameFrame& f, FunctionGroup group) {
  f.params.count = 0;
  group(f);
}

// Does nothing when there is no instance. The functions that use first_of(...) directly do need
// one, because they dereference its result.
template <class Fn>
void each_yeska(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& o) { fn(sprite_of(o)); });
}
// A null animation matches whichever one is playing, so that only the frame number counts.
bool any_yeska_at(GameFrame& f, const char* animation, int frame) {
  bool found = false;
  each_yeska(f, [&](Sprite& y) { found = found || ((animation == nullptr || y.animation_is(animation)) && y.get_frame() == frame); });
  return found;
}

void aim_shotgun_level(GameFrame& f) {
  // Direction 1 gives 0 degrees and direction -1 gives 180.
  const double level = 90 - 90 * box_value(f, M::direction);
  const bool steered = hold_horizontal(f) != 0;
  each_yeska(f, [&](Sprite& y) {
    // A keep_aim of 0 takes the level aim, and 1 keeps the last angle unless a horizontal
    // direction is held. Other values keep the angle even then.
    if (value(y, Y::keep_aim) == 0 || (steered && value(y, Y::keep_aim) == 1)) value(y, Y::aim_angle) = level;
  });
}

void aim_shotgun_up(GameFrame& f) {
  const double up = box_value(f, M::direction) == 1 ? kUpRight : kUpLeft;
  each_yeska(f, [&](Sprite& y) { value(y, Y::aim_angle) = up; });
}

// Reads the first instance only and needs it to exist. With it at (400, 500) and an aim of 0 the
// muzzle is at (474, 452).
void fire_shotgun(GameFrame& f) {
  Sprite& n = sprite_of(*first_of(f, type_id::N_Yeska));
  const double a = value(n, Y::aim_angle);
  const double mx = n.exact_x + kMuzzleReach * cos_deg(a), my = n.exact_y - kMuzzleAboveFeet + kMuzzleReach * sin_deg(a);
  constexpr double kParked = -200;
  Sprite& flash = new_sprite(f, type_id::Effects, kParked, kParked, level_layer::sprites);
  value(flash, E::type) = effect_kind::rocket_bomb;
  value(flash, E::movedir) = a;
  value(flash, E::variable) = 0;
  value(flash, E::variable4) = 1;
  // The flash is created at the parked point, and the muzzle is handed over in its x and y values.
  value(flash, E::x) = mx;
  value(flash, E::y) = my;
  Sprite& blast = new_sprite(f, type_id::Randoms, mx, my, level_layer::collisions);
  value(blast, alt::Randoms::type) = random_type::generator;
  value(blast, alt::Randoms::Generator::kind) = generator_kind::spark_fan;
  value(blast, alt::Randoms::Generator::SparkFan::heading) = a;
  blast.set_position(mx, my);
  shake_view(f, kFireShake);
  if (text(*first_of(f, type_id::LocationObject), alt::LocationObject::area) == "vesh") {
    spawn_melee_hit_box(f, n.exact_x, n.exact_y, level_layer::collisions, kDesertBlast);
  }
}

// Takes the distance by reference and moves it on by one spacing, so that repeated calls lay the
// dots out along the aim.
void place_aim_dot(GameFrame& f, double& d) {
  Sprite& n = sprite_of(*first_of(f, type_id::N_Yeska));
  const double a = value(n, Y::aim_angle);
  Sprite& dot = new_sprite(f, type_id::Effects, (d + kMuzzleReach) * cos_deg(a) + n.exact_x,
                           (d + kMuzzleReach) * sin_deg(a) + n.exact_y - kDotAboveFeet, level_layer::collisions);
  dot.force_frame(kDotFrame);
  value(dot, E::life) = 1;
  value(dot, E::death) = 1;
  dot.set_angle(static_cast<float>(a));
  const Sprite& box = movement_box(f);
  const double dx = dot.exact_x - box.exact_x, dy = dot.exact_y - (box.exact_y - box.get_height() / 2);
  const float e = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // The distance is taken from the middle of the body: at 75 pixels the alpha is 127 and from 150
  // on it is 255. The clamp matters because 300 pixels would give 510, which does not fit in a
  // byte.
  dot.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(e / kDotFadeIn / 100.0f * 255.0f), 0, 255));
  d += kDotSpacing;
}

void draw_aim_line(GameFrame& f) {
  // Copied before the phase is wrapped, so a wrap shows from the next update on: at 62 this line
  // still starts from 62 while 2 is stored.
  double d = value(*first_of(f, type_id::N_Yeska), Y::aim_line_phase);
  each_yeska(f, [](Sprite& y) {
    if (value(y, Y::aim_line_phase) >= kDotSpacing) value(y, Y::aim_line_phase) -= kDotSpacing;
  });
  // Enough dots to span the screen's width at this spacing: 1280 / 60 = 21.3 gives 22.
  const int dots = trunc_i32(std::ceil(static_cast<float>(global_number(f, global_value::screen_width)) /
                                       static_cast<float>(kDotSpacing)));
  for (int i = 0; i < dots; ++i) place_aim_dot(f, d);
}

// One update of the stance: steer, then fire or cancel, then draw the line. The order matters,
// because firing sets move3 to fired, and the cancels and the line below it are then skipped.
void update_shotgun_aim(GameFrame& f) {
  const bool aiming = box_value(f, M::move3) == kAiming;
  if (aiming) {
    each_yeska(f, [](Sprite& y) {
      value(y, Y::aim_sound_timer) += frame_units();
      y.set_width(2.0f * static_cast<float>(y.image_width()));
    });
    each_yeska(f, [&](Sprite& y) {  // tick_aim_sound
      if (value(y, Y::aim_sound_timer) >= kTickEvery) {
        // Takes off one interval instead of setting 0, so the remainder counts towards the next
        // tick: 5.5 leaves 0.5.
        value(y, Y::aim_sound_timer) -= kTickEvery;
        play_cue(f, kAimTick, 0, {type_id::N_Yeska});
      }
    });
  }
  const double horizontal = hold_horizontal(f);
  if (horizontal != 0) {
    box_value(f, M::direction) = sign(horizontal);
    const double level = 90 - 90 * box_value(f, M::direction);
    // A held horizontal direction levels the aim at each update. The vertical step comes after it,
    // so with both held the aim stays just one step off level.
    each_yeska(f, [&](Sprite& y) { value(y, Y::aim_angle) = level; });
  }
  const double vertical = hold_vertical(f);
  if (vertical != 0) {
    // The direction's sign mirrors the turn. Holding down raises the angle from 0 towards 90 when
    // facing right and lowers it from 180 towards 90 when facing left.
    const double turn = dt() * kTurnPerSecond * sign(vertical) * box_value(f, M::direction);
    const bool right = box_value(f, M::direction) == 1;
    each_yeska(f, [&](Sprite& y) {  // clamp_aim_angle
      double& a = value(y, Y::aim_angle);
      a += turn;
      a = right ? std::clamp(a, kRightLow, kRightHigh) : std::clamp(a, kLeftLow, kLeftHigh);
    });
  }
  if (pressed(f, C::Play::hold_shoot) && box_value(f, M::move3) == kAiming) {
    control(f, C::Play::hold_shoot) = kPressConsumed;
    box_value(f, M::move3) = kFired;
    const float facing = static_cast<float>(box_value(f, M::direction));
    // The aiming stance uses a positive width, whereas the fire animation is mirrored by the
    // facing, so a shot to the left gets a negative width.
    each_yeska(f, [&](Sprite& y) { y.set_width(2.0f * static_cast<float>(y.image_width()) * facing); });
    play_cue(f, kFireSound, movement_box(f).exact_x, {type_id::N_Yeska});
    each_yeska(f, [](Sprite& y) {
      play_animation(y, "Shotgun Fire");
      // Lets the next stance start from this angle. Moving in between clears it in
      // run_shotgun_aim_group.
      value(y, Y::keep_aim) = 1;
    });
    box_value(f, M::dirlock) = 0;
    fire_shotgun(f);
  }
  if (pressed(f, C::Play::hold_attack) && box_value(f, M::move3) == kAiming) {
    hold_call(f, zero_player_state);
    // Consumed so that the press that ends the aim does not also start a swing, which
    // run_shotgun_group looks for later in the same update.
    control(f, C::Play::hold_attack) = kPressConsumed;
  }
  // The jump press is left unconsumed here, unlike the attack press.
  if (pressed(f, C::Play::hold_jump) && box_value(f, M::move3) == kAiming) hold_call(f, zero_player_state);
  if (box_value(f, M::move3) == kAiming) {
    each_yeska(f, [](Sprite& y) { value(y, Y::aim_line_phase) += dt() * kDotCrawlPerSecond; });
    draw_aim_line(f);
  }
}

void run_shotgun_aim_group(GameFrame& f) {
  if (box_value(f, M::move1) != special_state::shotgun_aim && box_value(f, M::speed) != 0) {
    each_yeska(f, [](Sprite& y) {
      if (value(y, Y::keep_aim) == 1) value(y, Y::keep_aim) = 0;
    });
  }
  if (pressed(f, C::Play::hold_shoot) && free_on_ground(f)) {
    hold_call(f, lock_player);
    each_yeska(f, [](Sprite& y) { y.set_animation("Aim"); });
    box_value(f, M::move1) = special_state::shotgun_aim;
    // The stance is updated further down in this same call, so without this the opening press
    // would fire the gun at once.
    control(f, C::Play::hold_shoot) = kPressConsumed;
    // With down held neither of these runs, and the stance opens at the angle it last had.
    if (hold_vertical(f) == 0) aim_shotgun_level(f);
    if (hold_vertical(f) < 0) aim_shotgun_up(f);
  }
  if (box_value(f, M::move1) == special_state::shotgun_aim) {
    // Set before the steering below, so the sprite shows the angle from before this update's turn.
    each_yeska(f, [](Sprite& y) { y.set_direction(static_cast<float>(value(y, Y::aim_angle))); });
    update_shotgun_aim(f);
  }
  ShotgunState& state = f.state<ShotgunState>();
  if (box_value(f, M::move1) == special_state::shotgun_aim && any_yeska_at(f, "Shotgun Fire", kShellFrameShown) &&
      state.shell.starts_run(f.frame_counter)) {
    // The search repeats the test that any_yeska_at has just passed, so a gun is found before it
    // is dereferenced.
    Sprite* gun = nullptr;
    each_yeska(f, [&](Sprite& y) {
      if (gun == nullptr && y.animation_is("Shotgun Fire") && y.get_frame() == kShellFrameShown) gun = &y;
    });
    play_cue(f, kShellSound, movement_box(f).exact_x, {type_id::N_Yeska});
    const double facing = box_value(f, M::direction);
    Sprite& shell = new_sprite(f, type_id::Effects, gun->action_point_x(0), gun->action_point_y(0), level_layer::sprites);
    shell.force_frame(kShellFrame);
    value(shell, E::subopacity) = 800;
    value(shell, E::opacity) = 300;
    // Spin and heading are multiplied by the facing, which mirrors the shell's flight when the
    // protagonist looks left.
    value(shell, E::angle) = facing * -1000;
    value(shell, E::movespeed) = -3000;
    value(shell, E::gravity) = -750;
    value(shell, E::movedir) = facing * -200;
  }
  if (box_value(f, M::move1) == special_state::shotgun_aim && any_yeska_at(f, "Shotgun Fire", kStanceEndFrame)) {
    hold_call(f, zero_player_state);
  }
}

// Makes two puffs, 10 pixels to either side of the body's action point, and a core between them at
// 0.7 of its size. The headings -22 and -158 mirror each other, so the puffs drift up and
// outwards.
void puff_melee_smoke(GameFrame& f, Sprite& body) {
  const int x = body.action_point_x(0), y = body.action_point_y(0);
  constexpr double kRightPuffDir = -22, kLeftPuffDir = -158;
  for (double side : {kSmokeSide, -kSmokeSide}) {
    Sprite& puff = new_sprite(f, type_id::Effects, x + side, y, level_layer::sprites);
    play_animation(puff, "Smoke 1");
    value(puff, E::movespeed) = 150;
    value(puff, E::movedir) = side > 0 ? kRightPuffDir : kLeftPuffDir;
  }
  Sprite& core = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  value(core, E::subopacity) = 1000;
  core.set_width(static_cast<float>(core.get_width()) * kSmokeShrink);
  core.set_height(static_cast<float>(core.get_height()) * kSmokeShrink);
}

}  // namespace

// The aim and the swing have separate switches, and the aim runs first. An attack press used to
// cancel the aim, or a stance opened in this update, therefore already counts when the swing is
// considered.
void run_shotgun_group(GameFrame& f) {
  const PlayerGroupBytes& bytes = player_group_bytes(f);
  if (bytes.shotgun_aim) run_shotgun_aim_group(f);
  if (!bytes.shotgun_melee) return;
  if (pressed(f, C::Play::hold_attack) && free_on_ground(f)) {
    hold_call(f, lock_player);
    each_yeska(f, [](Sprite& y) { play_animation(y, "Melee"); });
    box_value(f, M::move1) = special_state::shotgun_melee;
    control(f, C::Play::hold_attack) = kPressConsumed;
  }
  // The animation is left open, as move1 already says that a swing is running; frame 13 then ends
  // it.
  if (box_value(f, M::move1) == special_state::shotgun_melee && any_yeska_at(f, nullptr, kMeleeEndFrame)) {
    SelectionGuard every(f, type_id::N_Yeska, SelectionStart::select_all);
    hold_call(f, unlock_player);
    box_value(f, M::move1) = special_state::normal;
    box_value(f, M::move2) = 0;
  }
}

// Needs a selected instance, because the first selected one is dereferenced unchecked. Only its
// frame number is tested here, not its animation or move1.
void run_melee_hits(GameFrame& f) {
  Sprite& body = sprite_of(*first_selected(f.instances(type_id::N_Yeska)));
  ShotgunState& state = f.state<ShotgunState>();
  const int frame = body.get_frame();
  const double facing = box_value(f, M::direction);
  // The frame is compared first, so the memo is asked only while that frame is up; this keeps the
  // runs of the three steps apart.
  if (frame == kMeleeSoundFrame && state.melee_sound.starts_run(f.frame_counter)) {
    play_cue(f, kSwingSound, body.exact_x, {type_id::N_Yeska});
  }
  if (frame == kMeleeHitFrame && state.melee_hit.starts_run(f.frame_counter)) {
    // The offset follows the facing: with the body at x 400 the box is placed at 424 to the right
    // or 376 to the left.
    spawn_melee_hit_box(f, body.exact_x + kMeleeAhead * facing, body.exact_y - kMeleeAboveFeet, level_layer::sprites,
                        kMeleeBox);
  }
  if (frame == kMeleeSmokeFrame && state.melee_smoke.starts_run(f.frame_counter)) {
    play_cue(f, kSwingHitSound, body.exact_x, {type_id::N_Yeska});
    puff_melee_smoke(f, body);
  }
}
