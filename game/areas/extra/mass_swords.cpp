// The mass-attack fighters' sword attacks and their upkeep: the sword throw and its catch, the
// sword swing that chases the protagonist, the charged swing that releases an energy wave, and on
// every update the poses, flips, running, contact hits and step sounds.

#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/kit/spawners.h"
#include "game/world/world_call_wrappers.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/number_text.h"

namespace mass_attack {

namespace {

namespace C = alt::N_Corner;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The reach runs along the facing and the rise goes up: a body at x 600.7 facing left (-1) throws
// from trunc(552.7) = 552, with the y 54 above the body.
constexpr double kThrowReach = 48, kThrowRise = 54, kCatchReach = 48;

// The effects' property lists, made as the program starts: a fight's first catch or charge then
// allocates nothing on its pass.
const std::string kCatchFlash = "AnimFrame,5,#Angle,1300,#Resize,1200,#Opacity,110,#SubOpacity,900,Back";
const std::string kChargeGlow = "AnimFrame,122,Width*,2.5,Height*,2.5,Opacity,0,#Opacity,0,#SubOpacity,-450,#Resize,-1500";
const std::string kReleaseBurst = "AnimFrame,122,Width*,0.2,Height*,0.2,Opacity,0,#Opacity,150,#SubOpacity,600,#Resize,1500";
const std::string kReleaseFlash = "AnimFrame,23,#Type,16,Width,1280,Height,720,Back,Opacity,40,#SubOpacity,100,#Opacity,40";

// A new Effects of the fight in front of the fighter's body, hidden at the back of its layer.
Sprite& launch_from_hand(GameFrame& f, Fighter& x, int32_t kind) {
  Sprite& o = *make_effect(f, std::trunc(x.body.exact_x + kThrowReach * x.direction()), std::trunc(x.body.exact_y - kThrowRise),
                           level_layer::sprites);
  v(o, E::type) = kind;
  o.set_visible(false);
  return o;
}

// --- sword throw ---

void sword_throw_step(GameFrame& f, Fighter& x) {
  // Aiming ends at 50. The update that crosses it no longer turns the fighter, so the throw goes
  // the way it faced on the last update before.
  if (x.step() < 50) {
    face_protagonist(f, x);
    v(x.box, N::direction) = x.direction();
  }
  if (x.step() < 50 || x.step() >= 150) return;
  // The jump to 150 makes the throw happen once, because `sword_throw_attack` calls this step only
  // below 150. It also leaves 20 units of standing before the fighter starts moving at 170.
  x.step() = 150;
  show(x, "Throw", true);
  fighter_sound(f, sound_id::rider_jump, 1.2, x.body.exact_x, -3);
  Sprite& sword = launch_from_hand(f, x, effect_type::thrown_sword);
  v(sword, E::variable) = x.direction();
  // The owner's id is what `own_landed_sword` compares later. Without it one fighter could take
  // back the sword of the other.
  v(sword, E::variable2) = x.id();
  if (x.id() == 2) v(sword, E::variable4) = 1;
  sword.move_to_back();
}

// All three values must match: the kind, the owner's id and `variable3` at 2. A sword of this
// fighter whose `variable3` is not yet 2 is neither caught nor counted as waiting.
bool own_landed_sword(const Fighter& x, const FrameObject& e) {
  return v(e, E::type) == effect_type::thrown_sword && v(e, E::variable2) == x.id() && v(e, E::variable3) == 2;
}

// Takes back the swords that pass the `caught` filter and plays the catch. The filter decides only
// which swords are destroyed; the pose, effects and sounds come on every call, so callers must
// first know that a sword is there.
void sword_catch_step(GameFrame& f, Fighter& x, bool (*caught)(const Fighter&, const FrameObject&)) {
  v(x.box, N::moving) = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (own_landed_sword(x, e) && caught(x, e)) e.destroy();
  });
  // 500 is past the window in which `sword_throw_attack` looks for the sword, so the next update
  // does not catch again and only waits for the pose to end.
  x.step() = 500;
  show(x, "Catch", true);
  fighter_effect(f, "Sprites", x.body.exact_x, x.body.exact_y - 48, kCatchFlash, true);
  fighter_smoke(f, x.id(), true);
  fighter_sound(f, sound_id::crumble, 1.8, x.body.exact_x, -6, true);
  fighter_sound(f, sound_id::discovery, 3.5, x.body.exact_x, -6, true);
}

// Only the horizontal distance counts, with both ends included: a corner at x 700 accepts swords
// from 652 to 748 at any height.
bool within_reach(const Fighter& x, const FrameObject& sword) {
  return sword.exact_x >= x.corner.exact_x - kCatchReach && sword.exact_x <= x.corner.exact_x + kCatchReach;
}

// The fighter takes its sword back once the sword has come within reach, or after a while
// wherever it is (both can come in one update: the catch then flashes twice).
void sword_catch_check(GameFrame& f, Fighter& x) {
  // The first pass only looks and destroys nothing. Both decisions below therefore rest on the
  // same picture of the landed swords.
  bool any = false, near = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!own_landed_sword(x, e)) return;
    any = true;
    near = near || within_reach(x, e);
  });
  // With no own landed sword there is nothing to catch, not even after 420. The step keeps
  // counting in the caller, which ends the attack from 500 on without a catch.
  if (!any) return;
  if (near) sword_catch_step(f, x, within_reach);
  // A catch by reach has just set the step to 500, so this test holds as well in that update. The
  // filter here accepts any distance, so own landed swords further away go too.
  if (x.step() >= 420) sword_catch_step(f, x, [](const Fighter&, const FrameObject&) { return true; });
}

// --- charged swing ---

void charged_swing_start_effects(GameFrame& f, Fighter& x) {
  // The marker's `variable` is 0 for this charge and 1 for the sword throw. Fighter 1 gets the
  // marker and the glow, fighter 2 a burst at its box instead.
  if (x.id() == 1) {
    v(spawn_fighter_marker(f, x), E::variable) = 0;
    fighter_effect(f, "Back", x.body.exact_x, x.body.exact_y - 48, kChargeGlow);
  }
  if (x.id() == 2) spawn_burst_effect_call(f, x.box.exact_x, x.box.exact_y - 42, {type_id::Demo, type_id::NPC, type_id::N_Corner});
}

void charged_swing_release(GameFrame& f, Fighter& x) {
  // Moves the step past the range in which `charged_swing_attack` runs the charge, so the wave
  // leaves once. The attack can then end 60 units later at the earliest, at 210.
  x.step() = 150;
  show(x, "Sword Swing", true);
  fighter_sound(f, sound_id::rider_jump, 1, x.body.exact_x, -6);
  fighter_sound(f, sound_id::charged_release, 0.65, x.body.exact_x, 4);
  fighter_effect(f, "Back", x.body.exact_x, x.body.exact_y - 48, kReleaseBurst);
  // The flash is placed on the view, not on the fighter. A ViewAnchor must exist, since the result
  // is used without a test.
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  fighter_effect(f, "HUD", view.exact_x, view.exact_y, kReleaseFlash);
  Sprite& wave = launch_from_hand(f, x, effect_type::energy_wave);
  // Only fighter 1's wave gets these two values. `variable7` carries the facing in its sign: 300
  // to the right, -300 to the left.
  if (x.id() == 1) {
    v(wave, E::variable4) = 1;
    v(wave, E::variable7) = 300 * x.direction();
  }
}

void charged_swing_step(GameFrame& f, Fighter& x) {
  // The caller adds the frame units to this timer before each call, and each puff takes 6 off, so
  // there is one puff per 6 units on average and at most one per update. From 0 with 1 unit per
  // update: 1 puffs and leaves -5, then five updates later 0 puffs and leaves -6.
  double& puffs = v(x.corner, C::emission_timer);
  if (puffs >= 0) {
    puffs -= 6;
    // The draws stand in statements of their own, which fixes their order; as arguments of one
    // call C++ would leave it open. They give a speed of 100 to 199, a height of 16 to 111 above
    // the body and an x within 32 of it on either side.
    const int speed = random_int(100) + 100;
    const int dy = random_int(96);
    const int dx = random_int(65);
    fighter_effect(f, "Sprites", x.body.exact_x - 32 + dx, x.body.exact_y - 16 - dy,
                   property_text({"Animation,Purple Puff,#MoveDir,-90,#MoveSpeed,", int_to_string(speed), ",AnimSpeed,20,Back"}));
  }
  // Fighter 1 charges for 80 units where fighter 2 needs 100. Lifting the step to 100 lets it pass
  // the next test in this same update.
  if (x.step() >= 80 && x.step() < 100 && x.id() == 1) x.step() = 100;
  if (x.step() < 100 || x.step() >= 150) return;
  // Marks the waves already out, whichever fighter sent them. This has to come before the release,
  // so that the new wave is not among those marked.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (v(e, E::type) == effect_type::energy_wave) v(e, E::variable8) = 1;
  });
  charged_swing_release(f, x);
}

// --- upkeep ---

void flip_frame_from_arc(Fighter& x) {
  // While the fighter is in the air, the flip's frame follows the arc and not the clock, so the
  // turn fits a jump of any length. With 8 frames, a progress of 0.3 shows ceil(2.4) = 3.
  for (const char* flip : {"Sideflip", "Buttflip"}) {
    if (shows(x.corner, flip)) x.sprite().force_frame(trunc_i32(std::ceil(x.sprite().get_frame_count() * x.arc_progress())));
  }
}

bool running(Fighter& x) { return shows(x.corner, "Run") || shows(x.corner, "Run Unarmed"); }

// During the sword throw the sword is away from the hand, hence the unarmed run. Clearing the last
// sound frame lets the first footfall sound even if another pose left a number there.
void fighter_run_animation(Fighter& x) {
  show(x, x.state() == FighterState::sword_throw ? "Run Unarmed" : "Run", true);
  v(x.corner, C::last_sound_frame) = 0;
}

// Only the two run poses are replaced. An attack or landing pose of a standing fighter must stay,
// as upkeep calls this on every update in which the box does not move.
void fighter_stop_animation(Fighter& x) {
  if (shows(x.corner, "Run")) show(x, "Action Idle", true);
  if (shows(x.corner, "Run Unarmed")) show(x, "Action Idle", true);
}

// The reach is tested here, 90 to either side and 96 up or down, and the small hit box is then put
// on the protagonist, not on the sword. It is made anew on each update that the flip is within
// reach.
void sword_flip_hit(GameFrame& f, Fighter& x) {
  FrameObject& m = protagonist(f);
  const double middle = protagonist_middle_y(f);
  if (std::abs(x.corner.exact_x - m.exact_x) <= 90 && std::abs(x.corner.exact_y - kProtagonistReachAbove - middle) <= 96) {
    fighter_hit_box(f, m.exact_x, static_cast<float>(middle), 8, 8);  // the flip's box takes the middle in single precision
  }
}

// Tests only the height and the two striking frames. The box goes 60 ahead of the body whatever
// the horizontal distance, so the box's place decides whether the swing connects.
void sword_swing_hit(GameFrame& f, Fighter& x) {
  const bool level = std::abs(x.corner.exact_y - kProtagonistReachAbove - protagonist_middle_y(f)) <= 128;
  if (level && (frame(x) == 1 || frame(x) == 2)) {
    fighter_hit_box(f, x.body.exact_x + 60 * x.direction(), x.body.exact_y - 40, 180, 128);
  }
}

// `last` is a latch: 0 is ready, 1 or 4 is the footfall already heard. Frame 1 sounds and stores
// 1, staying on it is silent, frame 2 clears the latch, frame 4 sounds. If the pose skips straight
// from 1 to 4, the first update on 4 only clears the latch and the next one sounds.
void run_footsteps(GameFrame& f, Fighter& x) {
  double& last = v(x.corner, C::last_sound_frame);
  if (frame(x) == 1 && last == 0) {
    last = 1;
    fighter_sound(f, sound_id::dress_step, 1.1, x.corner.exact_x, 1);
  }
  if (frame(x) == 4 && last == 0) {
    last = 4;
    fighter_sound(f, sound_id::dress_step, 1.2, x.corner.exact_x, 1);
  }
  if (frame(x) != last) last = 0;
}

// Sounds on each change of frame, using the same field as the footsteps but without their return
// to 0. The pitch runs from 1.20 to 1.69, and each fighter has its own channel.
void sword_flip_whoosh(GameFrame& f, Fighter& x) {
  double& last = v(x.corner, C::last_sound_frame);
  if (frame(x) == last) return;
  last = frame(x);
  const double pitch = (random_int(50) + 120) / 100.0;
  fighter_channel_sound(f, sound_id::gong, pitch, x.corner.exact_x, 0,
                        x.id() == 2 ? sound_channel::fighter2_whoosh : sound_channel::fighter1_whoosh);
}

void fighter_step_sounds(GameFrame& f, Fighter& x) {
  if (running(x)) run_footsteps(f, x);
  if (shows(x.corner, "Sword Flip")) sword_flip_whoosh(f, x);
}

}  // namespace

// The step is both clock and phase: aiming below 50, the throw jumps to 150, from 170 the fighter
// moves and the step jumps to 300, and up to 500 it looks for its sword. A catch jumps to 500, and
// the attack ends when the pose reaches frame 7. New waits must keep clear of these ranges.
void sword_throw_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    v(x.box, N::moving) = 0;
    x.sprite().set_animation_speed(0);
    v(spawn_fighter_marker(f, x), E::variable) = 1;
  }
  x.step() += frame_units();
  if (x.step() < 150) sword_throw_step(f, x);
  if (x.step() >= 170 && x.step() < 300) {
    v(x.box, N::moving) = 1;
    x.step() = 300;
  }
  if (x.step() >= 300 && x.step() < 500) sword_catch_check(f, x);
  if (x.step() >= 500 && frame(x) >= 7) {
    reset_fighter(f, x.id());
    face_centre(f, x);
    show(x, "Action Idle", true);
  }
}

void sword_swing_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) face_protagonist(f, x);
  // Below 10 the step is a short wait counted with dt() up to 0.3. The values 10, 11 and 12 are
  // exact marks compared with ==, so nothing may add a fraction to the step between them.
  if (x.step() < 10) {
    x.step() += dt();
    if (x.step() >= 0.3) x.step() = 10;
  }
  if (x.step() == 10) {
    v(x.box, N::moving) = 1;
    face_protagonist(f, x);
    v(x.box, N::direction) = x.direction();
    x.step() = 11;
  }
  const double px = protagonist(f).exact_x;
  // The protagonist's place is read anew on each update, while the running direction stays as set
  // at step 10. With the protagonist at 900 the swing starts once the body is between 836 and 964.
  if (x.step() == 11 && x.body.exact_x >= px - 64 && x.body.exact_x <= px + 64) x.step() = 12;
  // The tests follow one another without else, so a fighter that is already close goes from 10
  // through 13 and swings in a single update.
  if (x.step() == 12) {
    x.step() = 13;
    x.afterimages() = kAfterimagesOn;
    v(x.box, N::moving) = 0;
    v(x.box, N::decelerate) = 1800;
    show(x, "Sword Swing", true);
    fighter_sound(f, sound_id::rider_jump, 1, x.body.exact_x, -3);
  }
  if (x.step() >= 13) {
    x.step() += frame_units();
    // Both must hold: the 60 is a least duration, and the frame lets the pose play out when the
    // animation is slower than that.
    if (x.step() >= 60 && frame(x) >= 8) {
      x.afterimages() = 0;
      reset_fighter(f, x.id());
      show(x, "Action Idle", true);
    }
  }
}

void charged_swing_attack(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    v(x.box, N::moving) = 0;
    face_centre(f, x);
    // This attack faces the centre, not the protagonist, and nothing in it turns the fighter
    // again. The wave therefore leaves in the direction set here, at the start.
    v(x.box, N::direction) = x.direction();
    show(x, "Shaking", true);
    fighter_sound(f, sound_id::usurp_swap, 0.55, x.body.exact_x, -2);
    charged_swing_start_effects(f, x);
  }
  x.step() += frame_units();
  if (x.step() < 150) {
    v(x.corner, C::emission_timer) += frame_units();
    charged_swing_step(f, x);
  }
  if (x.step() >= 210 && frame(x) >= 8) {
    show(x, "Action Idle", true);
    reset_fighter(f, x.id());
  }
}

// Poses are settled before the hits and sounds, which go by the pose shown at that moment. An
// ended landing becomes idle first, so in the same update it can still turn into a run if the box
// is moving.
void fighter_upkeep(GameFrame& f, Fighter& x) {
  if (shows(x.corner, "Land") && frame(x) > 7) show(x, "Action Idle", true);
  if (shows(x.corner, "Slam") && frame(x) > 12) show(x, "Action Idle", true);
  if (x.arc_speed() > 0) flip_frame_from_arc(x);
  // In a cutscene neither running nor stopping changes the pose, so a pose given by the scene
  // stays. Hits and sounds still follow whatever pose is shown.
  const bool in_scene = v(protagonist(f), alt::Mother::cutscene) == 1;
  if (!in_scene && v(x.box, N::moving) == 1 && !running(x)) fighter_run_animation(x);
  if (!in_scene && v(x.box, N::moving) == 0) fighter_stop_animation(x);
  if (shows(x.corner, "Sword Flip")) sword_flip_hit(f, x);
  if (shows(x.corner, "Sword Swing")) sword_swing_hit(f, x);
  fighter_step_sounds(f, x);
}

}  // namespace mass_attack
