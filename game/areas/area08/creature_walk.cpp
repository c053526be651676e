// The creature's two open-ended states: the idle sway (the torso breathes, the head bobs) and the
// walk (the feet trace ellipses in a step cycle that follows the distance walked, the body bobs,
// each footfall thuds, the arena limits turn the walk inwards), and the glide a walk leaves.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

// Speeds are per second and scaled by dt() where they are used. kWalkStride applies only to the
// move of mo_mainx, so a walk at the 450 limit covers 450 * 0.8 = 360 units a second.
constexpr double kWalkAcceleration = 800, kWalkTopSpeed = 450, kWalkStride = 0.8, kGlideDecay = 1100;
constexpr double kFeetEase = 12, kSwayEase = 10, kTailEase = 15;

// The part of a kind, or of an index, in the driver's selection.
template <class Fn>
void each_of_kind(GameFrame& f, int32_t kind, Fn fn) {
  // This goes through the current selection, not all instances, so a part the caller has
  // deselected keeps its old values.
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) == kind) fn(p);
  });
}
template <class Fn>
void each_of_index(GameFrame& f, int32_t index, Fn fn) {
  // The index alone does not decide: a part whose kind lies above leg_front is passed over even if
  // it carries the same part_index.
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::part_index) == index && value(p, B::kind) <= creature_part::leg_front) fn(p);
  });
}

// A foot's step: its ellipse offsets and, where given, its tilt.
struct FootStep {
  int32_t index;
  double reach_x, shift_x, phase_x, rise, phase_y;
  bool tilts;
  double tilt_phase;
};
// The phases keep the feet a quarter cycle apart. At phi 0 foot 15 is at x 60 and foot 4 at x -60,
// while foot 7 is at (20, 80) and foot 0 at (20, -80).
constexpr FootStep kFeet[] = {
    {15, 60, 0, 0, 70, 0, true, -90},
    {7, 40, 20, 90, 80, 90, false, 0},
    {4, 60, 0, -180, 80, -180, true, -270},
    {0, 40, 20, -90, 80, -90, false, 0},
};

// A contact of 1 is a landing not yet heard; raising it to 2 stops the same landing from thudding
// again in the next pass. Feet that land together share one shake and one sound, placed at the
// first one found.
void footfall(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) > creature_part::leg_front || value(p, B::foot_contact) != 1) return;
    if (first == nullptr) first = &p;
    value(p, B::foot_contact) = 2;
  });
  if (first == nullptr) return;
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 4;
  const float frequency = static_cast<float>(1100 + random_int(200)) / 1000.0f;
  play_sound_call(f, sound_id::crash, frequency, first->exact_x, -4, {type_id::BossPart});
}

}  // namespace

void animate_idle_sway(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  // Subtracting a turn instead of zeroing keeps the overshoot: 365 goes on as 5, so the sway does
  // not jerk.
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= 360) s.sub_int_cached(HT_SLOT(), "mo_animvar1", 360);
  const double phi = s.get_number_cached(HT_SLOT(), "mo_animvar1");
  each_of_kind(f, creature_part::tail, [](FrameObject& p) { value(p, B::ease_rate) = kTailEase; });
  each_of_kind(f, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    // The body's offset peaks at phi 90, the chest's at 100 and the head's at 120, so the motion
    // travels up the torso.
    value(p, B::offset_y) = 20 * sin_deg(phi);
    value(p, B::angle_offset) = 3 * sin_deg(phi - 10);
  });
  each_of_kind(f, creature_part::chest, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    value(p, B::offset_y) = 8 * sin_deg(phi - 10);
    value(p, B::angle_offset) = 3 * sin_deg(phi - 20);
  });
  each_of_kind(f, creature_part::head, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    value(p, B::offset_y) = 8 * sin_deg(phi - 30);
    value(p, B::angle_offset) = 4 * sin_deg(phi + 40);
  });
}

void animate_walk(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= 360) s.sub_int_cached(HT_SLOT(), "mo_animvar1", 360);
  // The phase can also run backwards, so -5 becomes 355.
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") < 0) s.add_int_cached(HT_SLOT(), "mo_animvar1", 360);
  // The speed is copied before this pass changes it; decay_glide later winds this copy down, not
  // mo_animvar2.
  s.set_double_cached(HT_SLOT(), "mo_slowdown", s.get_number_cached(HT_SLOT(), "mo_animvar2"));
  // The push accelerates along the facing (1) or against it (-1).
  const double facing = s.get_number_cached(HT_SLOT(), "mo_maind"), push = s.get_number_cached(HT_SLOT(), "mo_animvar3");
  if (facing == 1 || facing == -1) {
    // A push equal to the facing raises the speed even when both are -1, so a positive mo_animvar2
    // means a growing mo_mainx whichever way the creature faces. A push of 0 leaves the speed as
    // it is.
    if (push == facing) s.add_double_cached(HT_SLOT(), "mo_animvar2", kWalkAcceleration * dt());
    if (push == -facing) s.sub_double_cached(HT_SLOT(), "mo_animvar2", kWalkAcceleration * dt());
  }
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") > kWalkTopSpeed) s.set_double_cached(HT_SLOT(), "mo_animvar2", kWalkTopSpeed);
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") < -kWalkTopSpeed) s.set_double_cached(HT_SLOT(), "mo_animvar2", -kWalkTopSpeed);
  const double phi = s.get_number_cached(HT_SLOT(), "mo_animvar1");
  // The doubled phase gives two bobs per step cycle: the body is at ground - 183 at phi 45 and at
  // ground - 197 at phi 135.
  s.set_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_ground") + 7 * sin_deg(2 * phi) - 190);
  s.add_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "mo_animvar2") * kWalkStride * dt());
  each_of_kind(f, creature_part::main_body, [&](FrameObject& p) { value(p, B::angle_offset) = 2 * sin_deg(phi); });
  each_of_kind(f, creature_part::chest, [&](FrameObject& p) { value(p, B::angle_offset) = 4 * sin_deg(phi - 45); });
  each_of_kind(f, creature_part::head, [&](FrameObject& p) { value(p, B::angle_offset) = 4 * sin_deg(phi - 90); });
  for (const FootStep& foot : kFeet) {
    each_of_index(f, foot.index, [&](FrameObject& p) {
      value(p, B::ease_rate) = kFeetEase;
      value(p, B::offset_x) = foot.reach_x * cos_deg(phi + foot.phase_x) + foot.shift_x;
      value(p, B::offset_y) = foot.rise * sin_deg(phi + foot.phase_y);
      if (foot.tilts) value(p, B::angle_offset) = 22 * sin_deg(phi + foot.tilt_phase);
    });
  }
  footfall(f);
  // Beyond a limit the walk always pushes back into the arena, whichever way the creature faces.
  const double x = s.get_number_cached(HT_SLOT(), "mo_mainx");
  if (facing != 1 && facing != -1) return;
  // Only the push changes here, and it acts from the next pass. A walk at -450 needs 450 / 800,
  // about 0.56 seconds, to stop, so the creature runs some way past the limit before it returns.
  if (x < s.get_number_cached(HT_SLOT(), "mo_limitl")) s.set_double_cached(HT_SLOT(), "mo_animvar3", facing);
  if (x > s.get_number_cached(HT_SLOT(), "mo_limitr")) s.set_double_cached(HT_SLOT(), "mo_animvar3", -facing);
}

void decay_glide(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_slowdown") > 0) {
    s.sub_double_cached(HT_SLOT(), "mo_slowdown", kGlideDecay * dt());
    // Stopping at 0 keeps the glide from changing sign. With 10 left and a step of 18 the value
    // would be -8, and the block below would start pushing it back up.
    if (s.get_number_cached(HT_SLOT(), "mo_slowdown") < 0) s.set_int_cached(HT_SLOT(), "mo_slowdown", 0);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_slowdown") < 0) {
    s.add_double_cached(HT_SLOT(), "mo_slowdown", kGlideDecay * dt());
    if (s.get_number_cached(HT_SLOT(), "mo_slowdown") > 0) s.set_int_cached(HT_SLOT(), "mo_slowdown", 0);
  }
}
