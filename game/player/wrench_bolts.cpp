// Turning bolts: a wrench point at chest height in front of the protagonist is a bolt. A ground
// swing or a spin that reaches it locks the protagonist onto it, and each press turns it once,
// writing the bolt's id into Tavik's `interact` (",roadblock" or ",battery" after it) for the
// gadgets that open doors and charge batteries. A step, a jump or any vertical move ends it.
// The group also clears marks left on wrench points outside the wrench states.

#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/state_steps.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;
namespace WP = alt::Gadget::WrenchPoint;

// The turn's phases, in `move3`.
enum class TurnPhase { arriving = 0, waiting = 1, turning = 2, turning_queued = 3, start_queued = 4 };

// A bolt is within reach in this band above the feet and this far ahead (a little behind).
constexpr double kBandTop = 36;
constexpr double kBandBottom = 28;
constexpr double kReachAhead = 128;
constexpr double kReachBehind = 16;
constexpr double kStandOff = 40;  // the box stands this far from the bolt while turning
// The ground swing's frames in `move2` that reach for a bolt.
constexpr double kSwingReachFrom = 11;
constexpr double kSwingReachTo = 20;
// "Wrenching": frames 3 to 8 are one turn.
constexpr int kTurnFirstFrame = 3;
constexpr int kTurnLastFrame = 8;
constexpr float kWrenchingSpeed = 15;
constexpr float kSwimWrenchingSpeed = 10;

constexpr SoundCue kTurn{sound_id::bolt_turn, 1, -2};
constexpr SoundCue kEndTurning{sound_id::grab, 1.25, -4};


bool is_bolt(const FrameObject& g) { return is_wrench_point(g) && value(g, WP::turnable) == 0; }

FrameObject* first_marked(GameFrame& f) { return first_where(f, type_id::Gadget, is_marked_point); }

void clear_wrench_point_marks(GameFrame& f, double state) {
  for_each_instance(f, type_id::Gadget, [state](FrameObject& g) {
    if (!is_marked_point(g)) return;
    if (value(g, WP::keep_mark) != 1 || state != special_state::wrench_hang) value(g, WP::hooked) = 0;
  });
}

void mark_roadblock_bolt(GameFrame& f) {
  std::string& interact = text(tavik(f), T::interact);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_marked_point(g)) return;
    number_to_string_into(value(g, WP::bolt_id), interact);
    interact += ",roadblock";
  });
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_marked_point(g) || value(g, WP::battery_bolt) != 1) return;
    number_to_string_into(value(g, WP::bolt_id), interact);
    interact += ",battery";
  });
}

void start_wrenching(GameFrame& f, FrameObject& bolt) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  const double stand_x = bolt.exact_x - v(M::direction) * kStandOff;
  bool clear = !overlaps_solid(f, box);
  box.set_x(bolt.exact_x);
  if (overlaps_solid(f, box)) clear = false;
  box.set_x(stand_x);
  if (clear) {
    v(M::x) = stand_x;
    v(M::move1) = special_state::bolt_turn;
    v(M::move2) = v(M::move3) = 0;
    v(M::move7) = box.exact_y;
    v(M::speed) = v(M::speed2) = 0;
    play_animation(t, "Wrenching");
    t.set_animation_speed(kWrenchingSpeed);
    play_sound_call(f, sound_id::tick, 1, box.exact_x, -2, {type_id::Gadget});
    spawn_wrench_bite(f, bolt.exact_x, bolt.exact_y);
    Hashtable* story = f.story_flags();
    if (v(M::water) == 1 && (story == nullptr || !story->has_cached(HT_SLOT(), "active_ability14"))) {
      t.set_animation_speed(kSwimWrenchingSpeed);
    }
  }
  if (overlaps_solid(f, box)) undo_wrench_hook(f);
}

// The nearest bolt in reach is marked, unless an enemy stands on it; the protagonist steps to it.
void find_bolt_in_reach(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double dir = value(box, M::direction);
  const double x = box.exact_x, y = box.exact_y;
  const double left = dir == 1 ? x - kReachBehind : x - kReachAhead;
  const double right = dir == 1 ? x + kReachAhead : x + kReachBehind;
  double& found = global_number(f, global_value::scratch_index);
  if (dir == 1 || dir == -1) {
    FrameObject* nearest = nearest_where(f, type_id::Gadget, x, y, [&](const FrameObject& g) {
      return is_bolt(g) && g.exact_y >= y - kBandTop && g.exact_y <= y - kBandBottom && g.exact_x >= left &&
             g.exact_x <= right;
    });
    if (nearest != nullptr) {
      value(*nearest, WP::hooked) = 1;
      found = 1;
      const bool blocked = overlaps_any(f, type_id::NPC, *nearest,
                                        [](const FrameObject& n) { return value(n, alt::NPC::notenemy) == 0; });
      if (blocked) {
        found = 0;
        value(*nearest, WP::hooked) = 0;
      }
    }
  }
  FrameObject* bolt = first_marked(f);
  if (bolt != nullptr && found == 1) {
    box.set_x(bolt->exact_x - dir * kStandOff);
    start_wrenching(f, *bolt);
  }
}

void run_wrenching_turns(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  double& phase = value(box, M::move3);
  auto turn = [&] {
    play_cue(f, kTurn, 0);
    phase = as_number(TurnPhase::turning);
    t.resume_animation();
    mark_roadblock_bolt(f);
  };
  if (phase == as_number(TurnPhase::start_queued)) turn();
  const bool press = pressed_now(value(controls, CS::Play::hold_attack)) || pressed_now(value(controls, CS::hold_vertical)) ||
                     pressed_now(value(controls, CS::Play::hold_interact));
  if (press && phase == as_number(TurnPhase::turning)) phase = as_number(TurnPhase::turning_queued);
  if (press && phase == as_number(TurnPhase::waiting)) turn();
  if (t.get_frame() == kTurnLastFrame) {
    t.force_frame(kTurnFirstFrame);
    if (phase == as_number(TurnPhase::turning_queued)) {
      phase = as_number(TurnPhase::start_queued);
    } else if (phase == as_number(TurnPhase::turning)) {
      phase = as_number(TurnPhase::waiting);
    }
  }
  if (phase == as_number(TurnPhase::waiting)) t.force_frame(kTurnFirstFrame);
}

void end_wrenching(GameFrame& f) {
  Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  bool ends = v(M::air) != air_state::grounded;
  const double horizontal = value(controls, CS::hold_horizontal);
  if (value(t, T::movechanger) != 1 && (horizontal == frame_units() || horizontal == -frame_units())) ends = true;
  if (value(t, T::movechanger) != 1 && pressed_now(value(controls, CS::Play::hold_jump))) {
    value(controls, CS::Play::hold_jump) = 0;
    ends = true;
  }
  if (box.exact_y != v(M::move7)) ends = true;
  if (!ends) return;
  global_number(f, global_value::scratch_index) = 1;
  f.params.count = 0;
  unlock_player(f);
  play_cue(f, kEndTurning, 0);
  f.params.count = 0;
  zero_player_state(f);
  v(M::move1) = v(M::move2) = v(M::move3) = 0;
  v(M::move7) = 0;
}

}  // namespace

void run_bolt_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  double& search = global_number(f, global_value::scratch_x);

  // 1. Marks left outside the wrench states.
  const double state = v(M::move1);
  const bool wrench_state = state == special_state::wrench_attack || state == special_state::wrench_swing ||
                            state == special_state::wrench_grab || state == special_state::bolt_turn;
  if (!wrench_state && first_marked(f) != nullptr) clear_wrench_point_marks(f, state);
  // 2-3. The search, on the ground during a swing's reach or a spin.
  if (v(M::air) == air_state::grounded) {
    search = 0;
    if (v(M::move1) == special_state::wrench_attack && v(M::move2) >= kSwingReachFrom && v(M::move2) < kSwingReachTo) {
      search = 1;
    }
    if (v(M::move1) == special_state::wrench_spin) search = 1;
  }
  if (search == 1) {
    global_number(f, global_value::scratch_index) = 0;
    find_bolt_in_reach(f);
  }
  // 4-6. The turns.
  if (v(M::move1) == special_state::bolt_turn && v(M::move3) == as_number(TurnPhase::arriving) &&
      t.get_frame() >= kTurnFirstFrame) {
    v(M::move3) = as_number(TurnPhase::waiting);
    t.force_frame(kTurnFirstFrame);
  }
  if (v(M::move1) == special_state::bolt_turn && v(M::move3) >= 1) run_wrenching_turns(f);
  if (v(M::move1) == special_state::bolt_turn && v(M::move3) >= 1) {
    global_number(f, global_value::scratch_index) = 0;
    end_wrenching(f);
  }
}
