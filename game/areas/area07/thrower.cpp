// The thrower (kind 34): a heavy soldier that stands its ground behind a solid block it carries,
// turns to face the protagonist and on a fixed cycle winds up and throws an egg explosive the way
// it faces. Seized by the protagonist's usurp shot it leaps up, crashes down and dies. Its body, a
// ThrowerBody, keeps the throw cycle and the death.

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::ThrowerBody;

// `death_state`: alive, the leap, then from 2 on the ticks since the crash landing.
enum class ThrowerDeath : int { alive = 0, leap = 1, landed = 2 };

constexpr double kWidth = 70, kHeight = 80, kHealth = 200, kThrowerQuads = 5;
const std::string kWeaknesses = "1,1,1,1,1,1,80,1,1,1,1";
const std::string kWeakMulti = "0,0,0,0,0,0,0,0,0,0,2";
constexpr double kBlockWidth = 64, kBlockHeight = 72, kBlockLeft = 32, kCarriedBlock = 66;
// Marks on the throw timer. The wind-up starts at 50, the flash moves 65 to 75, the held pose is
// released at 130 with a jump to 140, and the egg leaves at 150 with a jump to 160. After the last
// frame the timer returns to -160, so the next wind-up is 210 units away.
constexpr double kWindUpFrom = 50, kThrowFrom = 130, kFlashFrom = 65, kFlashTo = 75, kResumeAt = 140;
constexpr double kThrowAt = 150, kThrown = 160, kNextCycle = -160, kFlashAbove = 48;
constexpr int kHoldFrame = 2, kLastFrame = 8;
constexpr double kEggSpeed = 400, kEggOut = 48;
constexpr double kEggExplosive = 6;  // the thrown explosives' egg
const std::string kEggData = "10,0,0";
constexpr double kLeapSpeed = -600, kDeathAfter = 17;
constexpr double kWeakFront = 5, kNoTurn = 0;

double death_state(const FrameObject& b) { return value(b, B::death_state); }

void thrower_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::ThrowerBody, n.exact_x, n.exact_y, level_layer::sprites);
  // A nonzero option keeps the thrower facing one way: thrower_states turns it only while `fixed`
  // is 0.
  value(body, B::fixed) = placement_option(n);
  Sprite& box = sprite_of(n);
  value(n, N::width) = kWidth;
  value(n, N::height) = kHeight;
  box.set_width(static_cast<float>(kWidth));
  box.set_height(static_cast<float>(kHeight));
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  // The 1 in `usurper` is the resting value: thrower_states takes anything other than 0 and 1 as
  // the seizure that starts the death leap.
  for (alt::ValueSlot s : {N::deathstyle, N::vulnerable, N::usurper, N::usurperlive}) value(n, s) = 1;
  value(n, N::quads) = kThrowerQuads;
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  Sprite& block = new_sprite(f, type_id::ObstacleBox, n.exact_x - kBlockLeft, n.exact_y - kBlockHeight, level_layer::collisions);
  // The link by id is how thrower_body_reactions finds this block again, to carry it along and to
  // destroy it on death.
  value(block, alt::ObstacleBox::link_id) = value(n, N::id);
  value(block, alt::ObstacleBox::wall_id) = kCarriedBlock;
  block.set_width(static_cast<float>(kBlockWidth));
  block.set_height(static_cast<float>(kBlockHeight));
}

void throw_egg(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double w = sprite_of(b).get_width();
  // The place follows the NPC's direction: facing -1 at x 500 the egg appears at 452, halfway up
  // the body. Its flight direction below comes from the sign of the body's width, which is
  // negative when the body is mirrored.
  Sprite& egg = new_sprite(f, type_id::NPC, b.exact_x + value(n, N::direction) * kEggOut,
                           b.exact_y - sprite_of(b).get_height() / 2, level_layer::sprites);
  value(egg, N::type) = npc_kind::thrown_explosive;
  value(egg, N::variable) = kEggExplosive;
  value(egg, N::maxspeed) = kEggSpeed;
  text(egg, N::data) = kEggData;
  value(egg, N::direction) = sign(w);
}

void thrower_cycle(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& timer = value(b, B::throw_timer);
  // Off screen the timer stands still below the wind-up. Once past 50 the branches below add their
  // own units, so a throw already begun goes on off screen, at half the speed it has on screen.
  if (value(n, N::onscreen) == 1) timer += frame_units();
  if (timer >= kWindUpFrom && timer < kThrowFrom) {
    timer += frame_units();
    if (!s.animation_is("Throw")) show_from_start(s, "Throw");
    if (timer >= kFlashFrom && timer < kFlashTo) {
      // Jumping to the end of the window makes the flash appear once; otherwise it would come
      // again on each pass between 65 and 75.
      timer = kFlashTo;
      spawn_burst_effect_call(f, b.exact_x, b.exact_y - kFlashAbove, {type_id::NPC, type_id::ThrowerBody});
    }
    // Holds the raised pose: when the animation runs past frame 2 it is put back there and
    // stopped, until the timer reaches 130.
    if (s.get_frame() > kHoldFrame) {
      s.force_frame(kHoldFrame);
      s.stop_animation();
    }
  }
  if (timer >= kThrowFrom) {
    timer += frame_units();
    if (timer < kResumeAt) {
      // The same kind of jump: the animation is resumed once and then left to run to its last
      // frame.
      timer = kResumeAt;
      s.resume_animation();
    }
    if (timer >= kThrowAt && timer < kThrown) {
      // Moves the timer out of the throwing window, so one wind-up gives one egg.
      timer = kThrown;
      play_sound_call(f, sound_id::gong, 1.25, b.exact_x, 0, {type_id::NPC, type_id::ThrowerBody});
      throw_egg(f, n, b);
    }
    // The animation, not the timer, ends the cycle; the negative value is the pause before the
    // next throw.
    if (s.get_frame() == kLastFrame) {
      timer = kNextCycle;
      show_from_start(s, "Default");
    }
  }
}

void thrower_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const bool alive = death_state(b) == as_number(ThrowerDeath::alive);
  // It turns only when alive, not fixed and on the ground, so it keeps its facing while falling or
  // leaping.
  if (value(n, N::health) > 0 && alive && value(b, B::fixed) == 0 && value(n, N::air) == air_state::grounded) {
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    // With the protagonist at exactly the same x the sign is 0; 1 is used instead, since a
    // direction of 0 would put the egg at the body's own x.
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  }
  thrower_cycle(f, n, b);
  // Leaving the ground breaks off a throw: the animation changes and the timer goes back to 0. The
  // test for "Fall" lets this happen once per fall, and a thrower that has crashed is left out.
  if (value(n, N::air) != air_state::grounded && !s.animation_is("Fall") && death_state(b) <= as_number(ThrowerDeath::leap)) {
    show_from_start(s, "Fall");
    value(b, B::throw_timer) = 0;
  }
  if (value(n, N::air) == air_state::grounded && !s.animation_is("Throw") && !s.animation_is("Default") &&
      death_state(b) == as_number(ThrowerDeath::alive)) {
    show_from_start(s, "Default");
  }
  // Set again on each pass once the death has begun, so the leap and the countdown do not stop
  // halfway.
  if (death_state(b) > as_number(ThrowerDeath::alive)) value(n, N::enabled) = 1;
  if (value(n, N::usurper) != 1 && value(n, N::usurper) != 0 && death_state(b) == as_number(ThrowerDeath::alive)) {
    value(n, N::speed2) = kLeapSpeed;
    // Must be written together with the death state: still grounded, the thrower would meet the
    // landing test below in this same pass and crash without having leapt.
    value(n, N::air) = air_state::rising;
    value(n, N::deathpause) = 0;
    set_state(value(b, B::death_state), ThrowerDeath::leap);
    show_from_start(s, "Fall");
  }
  // Only a landing after the death leap counts; an ordinary fall leaves the state at alive and
  // ends in "Default" above.
  if (value(n, N::air) == air_state::grounded && death_state(b) == as_number(ThrowerDeath::leap)) {
    set_state(value(b, B::death_state), ThrowerDeath::landed);
    play_sound_call(f, sound_id::thump, 0.7, b.exact_x, 1, {type_id::NPC, type_id::ThrowerBody});
    play_sound_call(f, sound_id::crumble, 0.8, b.exact_x, -2, {type_id::NPC, type_id::ThrowerBody});
    spawn_random_call(f, "Back", n.exact_x, n.exact_y, "#Value2,3", {type_id::NPC, type_id::ThrowerBody});
    shake_view(f, 5);
    s.force_frame(1);
    s.stop_animation();
  }
  if (death_state(b) >= as_number(ThrowerDeath::landed)) {
    // The state now serves as a clock. It starts at 2 and begins to count in the landing pass
    // itself, so about 15 units pass before 17 is reached.
    value(b, B::death_state) += frame_units();
    // Taking off the whole maximum brings health to 0 or below whatever was left of it: 200 - 200
    // = 0, or 120 - 200 = -80.
    if (death_state(b) >= kDeathAfter) value(n, N::health) -= value(n, N::maxhealth);
  }
}

void thrower_body_reactions(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  const double owner = value(b, B::npc_id);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
    if (value(o, alt::ObstacleBox::link_id) != owner) return;
    // The block is carried by moving its home place with the body, at the same offsets it was made
    // with: a body at x 500 puts it at 468.
    value(o, alt::ObstacleBox::home_x) = b.exact_x - kBlockLeft;
    value(o, alt::ObstacleBox::home_y) = b.exact_y - kBlockHeight;
  });
  if (npc_hurt(n)) shake_body_around_owner(b, n);
  if (value(n, N::vulnerable) <= kNpcDying) {
    shake_body_around_owner(b, n);
    // Sets the three colour parts to full but keeps the alpha, so a fade under way is not lost.
    s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
    b.set_layer(level_layer::front);
    show_at_frame(s, "Fall", 1, false);
    // The solid block goes with its thrower; left behind, it would still stand in the way with
    // nobody to move it.
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
      if (value(o, alt::ObstacleBox::link_id) == owner) o.destroy();
    });
    npc_remove_when_dead(f, b);
  }
}

}  // namespace

void thrower_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, thrower_init);
  // Comes after the setup, so a thrower made in this pass already has its body and goes through
  // its states at once.
  each_owner_with_bodies(f, type_id::ThrowerBody, [&](FrameObject& n, FrameObject& b) { thrower_states(f, n, b); });
  // The weak angle is written anew on each pass before it is turned to the facing, which also
  // brings it back after a throw has cleared it.
  for_each_selected(npcs, [](FrameObject& n) { value(n, N::weakangle) = kWeakFront; });
  npc_set_weak_angle_facing(f);
  // Has to follow the facing step, or that step would work on the cleared values. The count takes
  // in all thrower bodies, so one of them in "Throw" clears the angles of every selected NPC.
  if (count_where(f, type_id::ThrowerBody, SelectionStart::select_all,
                  [](FrameObject& b) { return sprite_of(b).animation_is("Throw"); }) > 0) {
    for_each_selected(npcs, [](FrameObject& n) {
      value(n, N::weakangle) = kNoTurn;
      value(n, N::angle) = 0;
    });
  }
  // Last, so the bodies follow the direction, air state and health that this pass has settled.
  for_each_instance(f, type_id::ThrowerBody, [&](FrameObject& b) { npc_body_follow_mirrored(f, b, thrower_body_reactions); });
}
