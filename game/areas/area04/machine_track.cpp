// The blade machine on its circular track: the front angle moves by "speed", the engine loop and
// its pitch follow, the hand strikes a step every 15 degrees, the wheels turn and smoke, the loose
// parts rock, and every body segment takes its place on the track; then the running behaviour's
// step (machine_behaviours.cpp).

#include <cmath>

#include "game/areas/area04/blade_machine.h"

#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

void machine_wheel_smoke(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return shows_frame(p, carver_frame::wheel); }) == 0) return;
  FrameObject* wheel = select_random_one(parts);
  if (wheel == nullptr) return;
  spawn_effect_call(f, "Sprites", wheel->exact_x, wheel->exact_y, "Animation,Smoke 2", {type_id::BossPart});
}

// A step sound and shake for every 15 degrees of the hand's travel, either way.
void machine_hand_step(GameFrame& f, const FrameObject& hand) {
  const hunt::Keys k = keys(f);
  for (double side : {1.0, -1.0}) {
    if (k.get("hand_hits") * side < 15) continue;
    k.add("hand_hits", -15 * side);
    const double frequency = static_cast<float>(random_int(450) + 400) / 1000.0f;
    play_sound_call(f, sound_id::boom, frequency, hand.exact_x, -6, {type_id::BossPart});
    shake_view(f, 8, 10);
  }
}

void wrap_turn(double& angle) {
  if (angle >= kFullTurn) angle -= kFullTurn;
  if (angle < 0) angle += kFullTurn;
}

void machine_motion_effects(GameFrame& f) {
  const hunt::Keys k = keys(f);
  double angle = k.get("angle");
  wrap_turn(angle);
  k.set("angle", angle);
  const bool sound_on = scene_number(f, HT_SLOT(), "basefx_vol") > 0;
  if (!is_channel_playing(forest_sound::machine_engine) && sound_on) {
    play_sound_by_index(sound_id::rail_ride, forest_sound::machine_engine, true);
    mark_channel(forest_sound::machine_engine);
    set_effects_volume(f, forest_sound::machine_engine, -12);
    k.insert("trainy", 0);
  }
  if (k.has("trainy") && sound_on) {
    const float pitch = static_cast<float>(std::fabs(k.get("speed"))) / 200.0f;
    set_channel_frequency(forest_sound::machine_engine, pitch < 0.3f ? 0.2f : pitch);
  }
  // "move_shake" is made by no event: without it these shakes stay still.
  if (k.get("move_shake") >= 10) {
    k.add("move_shake", -10);
    shake_view(f, 4);
  }
  if (k.get("move_shake") <= -10) {
    k.add("move_shake", 10);
    shake_view(f, 4);
  }
  if (FrameObject* hand = first_part(f, part::hand); hand != nullptr && story_has(f, HT_SLOT(), "forest_carver")) {
    machine_hand_step(f, *hand);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) < part::first_loose || !ordinary(p)) return;
    value(p, wheel_turn) = 10 * sin_deg(value(p, rocking_phase));
    wrap_turn(value(p, rocking_phase));
  });
  for (double side : {1.0, -1.0}) {
    if (k.get("wheelsmoke") * side < 2) continue;
    k.add("wheelsmoke", -2 * side);
    machine_wheel_smoke(f);
  }
}

// The segment at `offset` degrees behind the front; the next one follows a body distance further.
void place_body_segment(GameFrame& f, FrameObject& segment, double& offset) {
  const hunt::Keys k = keys(f);
  value(segment, track_angle) = k.get("angle") - 90 + offset;
  const double a = k.get("angle") + offset;
  value(segment, target_x) = k.get("radius") * cos_deg(a) + kTrackX;
  value(segment, target_y) = k.get("radius") * sin_deg(a) + kTrackY;
  offset += k.get("body_distance");
}

void machine_circle_motion(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const double speed = k.get("speed");
  if (speed != 0) {
    const double step = speed * dt();
    for (const char* key : {"angle", "move_shake", "hand_hits", "wheelsmoke"}) k.add(key, step);
    for_each_instance(f, type_id::BossPart, [step](FrameObject& p) { value(p, rocking_phase) += step * 8; });
    machine_motion_effects(f);
  }
  if (k.has("trainy") && k.get("speed") == 0) {
    k.remove("trainy");
    pause_channel(forest_sound::machine_engine);
    play_sound_call(f, sound_id::clank, 0.5, 0, -8);
    play_sound_call(f, sound_id::slide, 0.75, 0, -8);
    shake_view(f, 25, 15);
  }
  if (k.get("speed") != 0) {
    const double turn = k.get("speed") * dt() * 12;
    for_each_instance(f, type_id::BossPart, [turn](FrameObject& p) {
      if (!is_kind(p, part::hand)) return;
      value(p, swing_phase) -= turn;
      wrap_turn(value(p, swing_phase));
    });
    for_each_instance(f, type_id::BossPart, [turn](FrameObject& p) {
      if (!shows_frame(p, carver_frame::wheel)) return;
      value(p, wheel_turn) -= turn;
      wrap_turn(value(p, wheel_turn));
    });
  }
  // The segments in ascending part number; segments that share a number keep their list order.
  double offset = 0;
  int placed = 0;
  for (double number = -1e300;;) {
    double next = 1e300;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, segment_flag) == 1 && kind_of(p) > number && kind_of(p) < next) next = kind_of(p);
    });
    if (next == 1e300) break;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, segment_flag) != 1 || kind_of(p) != next) return;
      f.loop_index = ++placed;
      place_body_segment(f, p, offset);
    });
    number = next;
  }
}

using BehaviourStep = void (*)(GameFrame&);
constexpr StateStep<MachineBehaviour, BehaviourStep> kBehaviourSteps[] = {
    {MachineBehaviour::travel, machine_travel_behaviour},
    {MachineBehaviour::charge, machine_charge_behaviour},
    {MachineBehaviour::sway, machine_sway_behaviour},
    {MachineBehaviour::burst, machine_burst_behaviour},
};

}  // namespace

void machine_circle_mode(GameFrame& f) {
  machine_circle_motion(f);
  // Each test reads "behave" after the step before it: a behaviour that hands over to a later
  // one in this order runs it in the same update.
  for (const auto& row : kBehaviourSteps) {
    if (behaving(f, row.state)) row.step(f);
  }
}

}  // namespace machine
