// The elite soldier's block and counter-slide. A deflected hit raises its guard behind a shield
// for 35 ticks; when a hidden countdown runs out while the guard is up, it counters with a fast
// slide towards the protagonist, otherwise it lowers the guard and goes straight to an attack.

#include <cmath>
#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/tower_elite.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::N_Elite;
namespace E = alt::Effects;

// Stays on the NPC after a slide until an attack state writes its own list.
constexpr const char* kAfterSlide = "0,0,0,0,0,0,0,0,0,0";
constexpr double kGuardTicks = 35, kCountdownBase = 15, kShieldAbove = 56, kShieldTurn = 1200;
constexpr int kCountdownRange = 120;
constexpr int kGuardLoopEnd = 2, kGuardLowered = 11;
constexpr double kBlockFrequency = 2, kBlockVolume = -5;
constexpr double kSlideBraking = 1000, kSlideSpeed = 1100, kSlideStops = 200, kSlideOver = 1000;
constexpr double kSlideFrequency = 1.2, kSlideVolume = -1, kPuffEvery = 8;
constexpr int kSlideLoopFrom = 3, kSlideLoopEnd = 5, kSlideDone = 8;
constexpr const char* kPuff = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,100";

bool in(const FrameObject& b, EliteState s) { return state_is(elite_state(b), s); }
// Matching the stored soldier id as well as the effect type keeps one soldier from moving or
// removing another's shield.
bool shield_of(const FrameObject& e, const FrameObject& b) {
  return value(e, E::type) == tower::elite_shield && value(e, E::variable2) == value(b, B::npc_id);
}
// The zeros matter to the next state: a clock of 0 makes the slide run its opening, and a value of
// 0 lets the attack pause end at its first step. The countdown is left running.
void clear_state_values(FrameObject& b) {
  value(b, B::state_clock) = 0;
  value(b, B::state_value) = 0;
  value(b, B::swing_thrown) = 0;
}
// Takes the shield away in the pass that ends the guard; elite_follow_shields has already run by
// then and would act only a pass later.
void elite_remove_shield(GameFrame& f, const FrameObject& b) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (shield_of(e, b)) e.destroy();
  });
}

void elite_start_block(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // A further hit during the animation keeps the first countdown and shield. Only the clock has
  // restarted, so repeated hits prolong the guard and make a counter likelier.
  if (s.animation_is("Block")) return;
  // Draws 15 to 134. With one-tick passes and a single hit, 33 reaches -1 at clock 34 and
  // counters; 34 is only 0 there, so the guard is lowered instead.
  value(b, B::counter_countdown) = kCountdownBase + random_int(kCountdownRange);
  set_elite_state(b, EliteState::block);
  show_from_start(s, "Block");
  play_sound_call(f, sound_id::charge, kBlockFrequency, b.exact_x, kBlockVolume, {type_id::NPC, type_id::N_Elite});
  const std::string kind = number_to_string(tower::elite_shield);
  const std::string id = number_to_string(value(n, N::id));
  const std::string angle = number_to_string(value(n, N::direction) * kShieldTurn);
  spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y - kShieldAbove,
                    property_text({"#Type,", kind, ",#Variable2,", id, ",#Angle,", angle, ",Animation,Default2,AnimFrame,32"}),
                    {type_id::NPC, type_id::N_Elite});
}

void elite_block(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // Holds the guard by looping the early frames. A hit while it is being lowered resets the clock,
  // so this also raises it again.
  if (s.get_frame() > kGuardLoopEnd && value(b, B::state_clock) < kGuardTicks) {
    s.force_frame(1);
    s.resume_animation();
  }
  if (value(b, B::state_clock) < kGuardTicks && value(b, B::counter_countdown) < 0) {
    set_elite_state(b, EliteState::counter_slide);
    clear_state_values(b);
    elite_remove_shield(f, b);
  }
  // The state is tested again because the counter above may just have changed it, and the pause
  // must not replace the slide.
  if (in(b, EliteState::block) && s.get_frame() > kGuardLowered) {
    set_elite_state(b, EliteState::attack_pause);
    clear_state_values(b);
    elite_remove_shield(f, b);
  }
}

}  // namespace

void elite_block_check(GameFrame& f, FrameObject& n, FrameObject& b) {
  // Runs from repositioning onwards, so a deflected hit also breaks off a shot, a swing or a
  // slide. Clearing the mark makes each hit count once.
  if (value(n, N::hitby) < 0) {
    set_elite_state(b, EliteState::block);
    clear_state_values(b);
    value(n, N::hitby) = 0;
    elite_start_block(f, n, b);
  }
  if (!in(b, EliteState::block)) return;
  value(b, B::state_clock) += frame_units();
  value(b, B::counter_countdown) -= frame_units();
  value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
  value(n, N::moving) = 0;
  elite_block(f, b);
}

void elite_follow_shields(GameFrame& f, FrameObject& b) {
  // Called before the block check in a pass, so it sees the state the previous pass left.
  const bool guard_up = in(b, EliteState::block);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!shield_of(e, b)) return;
    e.set_position(b.exact_x, b.exact_y - kShieldAbove);
    if (!guard_up) e.destroy();
  });
}

void elite_slide(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  // Direction and speed are set only here, so the slide does not steer after him. With both at the
  // same x the speed is 0 and the closing frames start in this pass.
  if (value(b, B::state_clock) == 0) {
    value(n, N::decelerate) = kSlideBraking;
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    value(n, N::speed) = value(n, N::direction) * kSlideSpeed;
    show_from_start(s, "Slide");
    play_sound_call(f, sound_id::slide, kSlideFrequency, b.exact_x, kSlideVolume, {type_id::NPC, type_id::N_Elite});
  }
  value(b, B::state_clock) += frame_units();
  // The caller adds the ticks first. From 0, a one-tick pass gives 1, puffs and leaves -7;
  // subtracting instead of resetting carries the remainder over.
  if (value(b, B::effect_clock) >= 0) {
    value(b, B::effect_clock) -= kPuffEvery;
    spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y, kPuff, {type_id::NPC, type_id::N_Elite});
  }
  if (value(b, B::state_clock) < kSlideOver && s.get_frame() >= kSlideLoopEnd) {
    s.force_frame(kSlideLoopFrom);
    s.resume_animation();
  }
  // Once slow enough, the clock jumps to 1000 as a marker: the loop above stops, this branch
  // cannot repeat, and the animation runs out to its last frames.
  if (std::abs(value(n, N::speed)) <= kSlideStops && value(b, B::state_clock) < kSlideOver) {
    value(b, B::state_clock) = kSlideOver;
    s.force_frame(kSlideLoopEnd);
    s.resume_animation();
  }
  // Leaving the ground ends the slide early. The value is still 0 from the block, so repositioning
  // picks a fresh spot.
  if (value(n, N::air) != air_state::grounded) {
    set_elite_state(b, EliteState::repositioning);
    value(b, B::state_clock) = 0;
    text(n, N::weaknesses) = kAfterSlide;
  }
  // Tested last, so it wins if the soldier is also in the air. The pause step precedes the slide
  // in the step table, so the attack is chosen in the next pass.
  if (s.get_frame() >= kSlideDone) {
    set_elite_state(b, EliteState::attack_pause);
    value(b, B::state_clock) = 0;
    value(b, B::effect_clock) = 0;
    text(n, N::weaknesses) = kAfterSlide;
  }
}
