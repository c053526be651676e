// Enemy controllers (kind 49): a pulsing device riding above the head of the NPC it controls
// (its own while the NPC's "usurper" is 1), trailing particles. Losing its enemy, it spins, pops
// up, falls and bursts into four "Deathblock" pieces with a flash and a sound.

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace {

namespace C = alt::Gadget::EnemyController;
namespace E = alt::Effects;

// Value 10: riding its enemy, just let go, falling.
enum class FallState : int { riding = 0, detached = 1, falling = 2 };
// The state lives in an alterable value as a number; it is read through here and written back with
// as_number.
FallState fall_of(const FrameObject& c) { return state_in<FallState>(v(c, C::fall_state)); }

// In degrees, since the pulse feeds sin_deg: one full pulse takes 0.36 s.
constexpr double kPulsePerSecond = 1000;
constexpr double kRideHeight = 0.55;  // of the enemy's height, above its hot spot
constexpr double kPulsePixels = 16;
constexpr double kOwnedUsurper = 1;
constexpr double kTrailEvery = 5;
constexpr int kTrailFrame = 63;
constexpr double kSpinPerSecond = 850;
constexpr double kFallPulsePixels = 40;
// Speeds are positive downwards. From -600 to 500 at 1000 per second takes about 1.1 s: some 180
// pixels up, then 125 down, so the burst comes about 55 above the point of release.
constexpr double kPopSpeed = -600, kFallGravity = 1000, kBurstSpeed = 500;
constexpr int kDeathblocks = 4;
constexpr double kDeathblockWidth = 1.75, kDeathblockHeight = 4;
constexpr int kFlashFrame = 22;

// Emits at most one particle per call. Subtracting the interval instead of resetting keeps the
// remainder: a timer at 1 drops to -4 and is due again after 4 more units.
void enemy_controller_trail(GameFrame& f, FrameObject& c) {
  if (v(c, C::trail_timer) < 0) return;
  v(c, C::trail_timer) -= kTrailEvery;
  static const std::string kLook = "Default2";
  Sprite* p = create_object_as<Sprite>(type_id::Effects, trunc_i32(c.exact_x), trunc_i32(c.exact_y));
  f.create_object(p, gadget_steps::layer_of(c));
  p->set_animation(kLook);
  p->force_frame(kTrailFrame);
  p->stop_animation();
  v(*p, E::movedir) = random_int(kFullTurn);
  const bool loose = fall_of(c) != FallState::riding;
  v(*p, E::movespeed) = loose ? 1200 : 800;
  v(*p, E::slowdown) = loose ? 3000 : 2500;
  v(*p, E::angle) = random_int(1600) - 800;
  v(*p, E::resize) = loose ? -38 : -45;
  p->move_behind(c);
}

// Runs after the controller has been destroyed, and reads nothing from it but its position.
void enemy_controller_burst(GameFrame& f, FrameObject& c) {
  const double x = c.exact_x, y = c.exact_y;
  // The pieces stand square to one another, turned by whatever the x register holds.
  double& number = global_number(f, global_value::scratch_index);
  // The piece counter is a reference to a shared global register, so the loop overwrites that
  // register and leaves it at 4.
  number = 0;
  static const std::string kPiece = "Deathblock";
  for (int i = 0; i < kDeathblocks; ++i) {
    Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
    f.create_object(piece, level_layer::collisions);
    v(*piece, E::type) = effect_kind::deathblock_shard;
    piece->set_animation(kPiece);
    // With the x register at 0 the pieces face 45, 135, 225 and 315 degrees.
    piece->set_angle(static_cast<float>(number * kQuarterTurn + 45 + global_number(f, global_value::scratch_x)));
    piece->set_width(static_cast<float>(kDeathblockWidth * piece->image_width()));
    piece->set_height(static_cast<float>(kDeathblockHeight * piece->image_height()));
    const double a = piece->get_angle(), h = piece->get_height();
    // Needs the angle and scaled height set above. Each piece moves out by its own height, a
    // quarter turn back from its angle: at 45 degrees and height 40, about 28 right and 28 up.
    piece->set_position(x + h * cos_deg(a - kQuarterTurn), y + h * sin_deg(a - kQuarterTurn));
    number += 1;
  }
  play_channel_sound_call(f, sound_id::enemy_burst, 1, x, -7, sound_channel::enemy_burst, {type_id::Gadget});
  Sprite* flash = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(flash, level_layer::collisions);
  flash->force_frame(kFlashFrame);
  flash->stop_animation();
  v(*flash, E::opacity) = 125;
  v(*flash, E::subopacity) = 500;
  v(*flash, E::resize) = -800;
  v(*flash, E::angle) = 800;
  const int w = flash->image_width();
  flash->set_width(static_cast<float>(3 * w));
  flash->set_height(static_cast<float>(3 * flash->image_height()));
}

void enemy_controller_fall(GameFrame& f, FrameObject& c) {
  // Taken once per fall: the state moves on at once, so the upward kick is not given again.
  if (fall_of(c) == FallState::detached) {
    v(c, C::fall_state) = as_number(FallState::falling);
    v(c, C::vspeed) = kPopSpeed;
    v(c, C::gravity) = kFallGravity;
    c.set_layer(level_layer::front);
  }
  c.set_y(c.exact_y + v(c, C::vspeed) * dt());
  v(c, C::vspeed) += v(c, C::gravity) * dt();
  // The trigger is downward speed, not contact with ground.
  if (v(c, C::vspeed) >= kBurstSpeed) {
    c.destroy();
    enemy_controller_burst(f, c);
  }
}

}  // namespace

void enemy_controller_events(GameFrame& f, FrameObject& c) {
  Sprite& s = sprite_of(c);
  if (v(c, C::size) == 0) v(c, C::size) = 1;
  // Cleared on every update and set again only if the NPC is found, so a vanished NPC counts as a
  // loss.
  v(c, C::attached) = 0;
  v(c, C::pulse) += kPulsePerSecond * dt();
  static const std::string kLook = "Enemy Controller";
  if (!s.animation_is(kLook)) {
    s.set_animation(kLook);
    s.restart_animation();
  }
  if (v(c, C::pulse) >= kFullTurn) v(c, C::pulse) -= kFullTurn;
  if (fall_of(c) == FallState::riding) {
    FrameObject* enemy = nullptr;
    bool lost = false;
    // The first NPC with the id is the one ridden, but a usurper value other than 1 on any NPC
    // sharing that id means the controller is lost.
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (v(n, alt::NPC::id) != v(c, C::npc_id)) return;
      if (enemy == nullptr) enemy = &n;
      lost = lost || v(n, alt::NPC::usurper) != kOwnedUsurper;
    });
    if (enemy != nullptr) {
      v(c, C::attached) = 1;
      c.set_position(enemy->exact_x, enemy->exact_y - kRideHeight * sprite_of(*enemy).get_height());
      const double size = v(c, C::size), facing = v(*enemy, alt::NPC::direction);
      // Facing -1 makes the base width negative and so mirrors the sprite. With a 64 pixel image,
      // facing 1 and size 1, the width swings between 96 and 128; the height runs a quarter turn
      // ahead.
      s.set_width(static_cast<float>(((2.0 * s.image_width() - kPulsePixels) * facing + kPulsePixels * sin_deg(v(c, C::pulse))) * size));
      s.set_height(static_cast<float>((2.0 * s.image_height() - kPulsePixels + kPulsePixels * sin_deg(v(c, C::pulse) + kQuarterTurn)) * size));
      // Cleared only after placement, so the controller still lets go from its spot above the NPC.
      if (lost) v(c, C::attached) = 0;
    }
  }
  v(c, C::trail_timer) += frame_units();
  enemy_controller_trail(f, c);
  // A controller whose npc_id is 0 stays in the riding state and never falls. Detaching before the
  // check below starts the fall in this same update.
  if (v(c, C::attached) == 0 && fall_of(c) == FallState::riding && v(c, C::npc_id) != 0) {
    v(c, C::fall_state) = as_number(FallState::detached);
  }
  if (fall_of(c) != FallState::riding) {
    s.set_angle(static_cast<float>(s.get_angle() + kSpinPerSecond * dt()));
    s.set_width(static_cast<float>(2.0 * s.image_width() + kFallPulsePixels * sin_deg(3 * v(c, C::pulse))));
    // Half a turn times three is one and a half turns, so the height shrinks while the width
    // grows.
    s.set_height(static_cast<float>(2.0 * s.image_height() + kFallPulsePixels * sin_deg(3 * (v(c, C::pulse) + kHalfTurn))));
    enemy_controller_fall(f, c);
  }
}
