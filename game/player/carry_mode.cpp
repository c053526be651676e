// Carry mode: while the story flag "carry_pimbrel" is present the protagonist can lift the injured
// ally at a carry spot (a TriggerZone of kind carry_spot beside a Demo of id 1) by pressing down,
// walk and jump with him (state 52; the movement core moves, this only picks the "Moon"
// animations), and put him down again with another press on the ground. A press is a hold timer
// between 0 and 500; writing 500 uses it up.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace C = alt::ControlState;

// The carry's steps (Mother `move3`).
enum class CarryStep : int { lifting = 0, carrying = 1 };

constexpr double kUsedPress = 500;
constexpr int kLiftedFrame = 4, kPutDownFrame = 4, kStepFrame = 1, kSecondStepFrame = 5;
constexpr SoundCue kLift{sound_id::climb, 1.3, 0}, kPutDown{sound_id::thump, 1.3, 0};
constexpr SoundCue kStep{sound_id::footstep, 1, 1}, kSecondStep{sound_id::footstep, 0.9, 1};

struct CarryMemos {
  PassMemo step;
  PassMemo second_step;
};

bool held_briefly(double timer) { return timer > 0 && timer < kUsedPress; }
// The press test of this update: down or the interact control, freshly held.
bool carry_press(GameFrame& f) {
  const FrameObject& c = control_state(f);
  return held_briefly(value(c, C::hold_vertical)) || held_briefly(value(c, C::Play::hold_interact));
}
void use_up_presses(GameFrame& f) {
  FrameObject& c = control_state(f);
  value(c, C::hold_vertical) = kUsedPress;
  value(c, C::Play::hold_interact) = kUsedPress;
}

// A spot or an ally destroyed earlier in the pass still counts: the lift's rule sees every
// instance, and the runtime takes them away only at the pass's end.
bool is_carry_spot(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }
bool is_waiting_ally(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }

// Standing still on the spot: the feet exactly on its bottom line, within its width.
bool stands_on_spot(GameFrame& f, const FrameObject& spot) {
  const Sprite& box = movement_box(f);
  if (value(box, M::stop) != 0 || value(box, M::move1) != special_state::normal || value(box, M::air) != air_state::grounded) {
    return false;
  }
  if (box.exact_y != spot.get_box_edge(BoxEdge::bottom)) return false;
  const double centre = (spot.get_box_edge(BoxEdge::left) + spot.get_box_edge(BoxEdge::right)) / 2.0;
  const double half = spot.get_width() / 2.0;
  return box.exact_x >= centre - half && box.exact_x <= centre + half;
}

void start_lift(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  play_animation(tavik(f), "Moon Lift");
  use_up_presses(f);
  play_cue(f, kLift, movement_box(f).exact_x, {type_id::TriggerZone, type_id::Demo});
  box_value(f, M::move1) = special_state::carry_ally;
  box_value(f, M::speed) = 0;
  box_value(f, M::movestate) = movestate::normal;
}

void carry_walk_footsteps(GameFrame& f) {
  CarryMemos& m = f.state<CarryMemos>();
  const int frame = tavik(f).get_frame();
  const double x = movement_box(f).exact_x;
  // Each step sounds once as its frame comes up.
  if (frame == kStepFrame && m.step.starts_run(f.frame_counter)) play_cue(f, kStep, x);
  if (frame == kSecondStepFrame && m.second_step.starts_run(f.frame_counter)) play_cue(f, kSecondStep, x);
}

void carry_ground_anim(GameFrame& f) { play_unless_showing(tavik(f), hold_horizontal(f) == 0 ? "Moon Idle" : "Moon Walk"); }
void carry_air_anim(GameFrame& f) { play_unless_showing(tavik(f), box_value(f, M::speed2) < 0 ? "Moon Jump" : "Moon Fall"); }

void put_down(GameFrame& f) {
  play_cue(f, kPutDown, movement_box(f).exact_x);
  f.params.count = 0;
  zero_player_state(f);
  box_value(f, M::movestate) = movestate::crouch;
  use_up_presses(f);
  Sprite& t = tavik(f);
  t.set_animation("Crouch Down");
  t.force_frame(kPutDownFrame);
  value(t, alt::Tavik::land) = 0;
}

void carry_state(GameFrame& f) {
  Sprite& t = tavik(f);
  double& step = box_value(f, M::move3);
  if (step == static_cast<int>(CarryStep::lifting) && t.get_frame() == kLiftedFrame) {
    step = static_cast<int>(CarryStep::carrying);
    f.params.count = 0;
    unlock_player(f);
    box_value(f, M::anilock) = 1;
    play_animation(t, "Moon Idle");
  }
  if (t.animation_is("Moon Walk")) carry_walk_footsteps(f);
  const bool carrying = step == static_cast<int>(CarryStep::carrying);
  const bool grounded = box_value(f, M::air) == air_state::grounded;
  if (carrying && grounded) carry_ground_anim(f);
  if (carrying && !grounded) carry_air_anim(f);
  if (carrying && carry_press(f) && grounded) put_down(f);
}

}  // namespace

void carry_mode_group(GameFrame& f) {
  if (carry_press(f)) {
    FrameObject* spot = nullptr;
    for_each_instance(f, type_id::TriggerZone, [&spot](FrameObject& z) {
      if (spot == nullptr && is_carry_spot(z)) spot = &z;
    });
    bool ally = false;
    for_each_instance(f, type_id::Demo, [&ally](FrameObject& d) { ally = ally || is_waiting_ally(d); });
    if (spot != nullptr && ally && stands_on_spot(f, *spot)) start_lift(f);
  }
  if (box_value(f, M::move1) == special_state::carry_ally) carry_state(f);
}
