// The shock machine's body in the boss room "29+": eighteen parts hanging from the rail at y 128
// (a trolley with its rail ends, two runners on their wheels, the swinging body with its two arms
// and nozzle, the braces, the drum on the floor), the pilot riding on the body and the marker on
// the nozzle. The room builds it at every entry; each unpaused update the parts ease their angles
// and distances and follow their parents. The fight writes the targets; this file only follows.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
namespace N = alt::NPC;
namespace E = alt::Effects;

constexpr double kCentreX = 1280, kBuiltY = 192, kRailY = 128;
constexpr double kDrumY = 384;
constexpr double kLeftRunnerX = 990, kRightRunnerX = 1570;
constexpr double kLeftBraceX = 768, kRightBraceX = 1792, kBraceY = 160, kLeftBraceAngle = -22;
constexpr double kLeftLeverX = 758, kRightLeverX = 1802, kLeverY = 224, kLeftLeverAngle = -20;
constexpr double kBoxSize = 96, kBoxHealth = 1000;
constexpr int kMarkerFrame = 108;
constexpr double kArmDistance = 96, kLeftArmOffset = 165, kRightArmOffset = 15;
constexpr double kNozzleDistance = 2, kNozzleOffset = 90;
constexpr double kRailEndDistance = 160, kLeftRailEnd = 180, kRightRailEnd = 0;
// The ease rate is the share of the remaining gap closed per unit of dt: with a dt of 0.02 a part
// covers 0.24 of what is left, so it slows as it nears its target.
constexpr double kEaseRate = 12, kWheelTurnRate = 600, kPilotRide = 16;
// Passed as the reference angle, this value keeps the reference out of the part's own rotation;
// see position_boss_part.
constexpr double kNoReferenceAngle = -1;

// The "Sozak" frames each part shows once set up.
constexpr int kBodyFrame = 1, kNozzleFrame = 2, kArmFrame = 3, kRunnerFrame = 4, kTrolleyFrame = 7, kRailFrame = 8;
constexpr int kBraceFrame = 9, kLeverFrame = 10, kBeatenBodyFrame = 13, kBeatenNozzleFrame = 14;
// Parts on these frames are turned by their own angle alone at the end of the update. Frames 8 to
// 10 are the rail ends, wheels, braces and levers; the swinging arms show frame 3 and fall outside
// both ranges.
constexpr int kFirstRunnerFrame = 4, kLastRunnerFrame = 6, kFirstSwingFrame = 8, kLastSwingFrame = 10;

bool beaten(GameFrame& f) { return story_has(f, HT_SLOT(), "veshboss"); }
bool is_part(const FrameObject& o, int part) { return value(o, P::part) == part; }
// Gives the first match in instance order, or null. A part destroyed earlier in the pass is still
// found until the destroyed objects are flushed, so children follow it for the rest of that pass.
FrameObject* first_part(GameFrame& f, int part) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (found == nullptr && is_part(o, part)) found = &o;
  });
  return found;
}
bool is_sozak(Sprite& s) { return s.animation_is("Sozak"); }
// A negative width flips the sprite. It is taken from the image and not from the present width, so
// a second call does not flip it back.
void mirror(Sprite& s) { s.set_width(static_cast<float>(s.image_width() * -2)); }
void behind_protagonist(GameFrame& f, Sprite& s) {
  s.set_layer(level_layer::sprites);
  // The room may hold no Tavik yet; then the layer alone is set.
  if (!f.instances(type_id::Tavik).empty()) s.move_behind(*first_of(f, type_id::Tavik));
}
void shows(Sprite& s, int frame, double x, double y) {
  s.force_frame(frame);
  s.set_position(x, y);
}

// A part's set-up by its number; `whole` is false for a beaten machine, whose trolley, runners,
// wheels and braces stay unconfigured.
void set_up_part(GameFrame& f, Sprite& s, int part, bool whole) {
  const bool is_beaten = !whole;
  switch (part) {
    case shock_part::drum:
      s.set_animation("Sozak Drum");
      shows(s, 1, kCentreX, kDrumY);
      s.set_visible(true);
      return;
    case shock_part::trolley:
    case shock_part::rail_end_left:
    case shock_part::rail_end_right:
      // Returning here leaves the part on frame 1 of "Sozak", which is the mark by which
      // shock_machine_linkage_events removes it from a beaten machine.
      if (is_beaten) return;
      s.force_frame(part == shock_part::trolley ? kTrolleyFrame : kRailFrame);
      s.set_layer(level_layer::sprites);
      return;
    case shock_part::left_arm:
    case shock_part::right_arm: {
      if (is_beaten) return;
      const double x = part == shock_part::left_arm ? kLeftRunnerX : kRightRunnerX;
      shows(s, kRunnerFrame, x, kRailY);
      s.set_visible(true);
      behind_protagonist(f, s);
      value(s, P::runner_random) = random_int(kFullTurn);
      value(s, P::arm_target_x) = x;
      value(s, P::home_y) = kRailY;
      if (part == shock_part::right_arm) mirror(s);
      return;
    }
    case shock_part::left_wheel:
    case shock_part::right_wheel:
      if (is_beaten) return;
      s.force_frame(kRailFrame);
      behind_protagonist(f, s);
      if (part == shock_part::right_wheel) mirror(s);
      return;
    case shock_part::left_swing:
    case shock_part::right_swing:
      s.force_frame(kArmFrame);
      if (part == shock_part::right_swing) mirror(s);
      return;
    case shock_part::lever_chooser:
      s.force_frame(is_beaten ? kBeatenNozzleFrame : kNozzleFrame);
      return;
    case shock_part::core:
      s.force_frame(is_beaten ? kBeatenBodyFrame : kBodyFrame);
      value(s, P::core_home_x) = kCentreX;
      value(s, P::home_y) = kBuiltY;
      return;
    default:
      break;
  }
  if (is_beaten) return;
  // From here on the parts come in pairs, and an odd number means the right side. The right one
  // mirrors the left: right_driven_cog gets -1 * -22 = 22 degrees.
  const bool right = part % 2 == 1;
  const double side = right ? -1 : 1;
  // These comparisons depend on the order of the part numbers: up to right_drive_cog a part is a
  // brace, above it a lever, and among the braces only those up to right_driven_cog start slanted.
  // Renumbering the parts changes their set-up.
  if (part <= shock_part::right_drive_cog) {
    shows(s, kBraceFrame, right ? kRightBraceX : kLeftBraceX, kBraceY);
    if (part <= shock_part::right_driven_cog) value(s, P::current_angle) = side * kLeftBraceAngle;
  } else {
    shows(s, kLeverFrame, right ? kRightLeverX : kLeftLeverX, kLeverY);
    value(s, P::current_angle) = side * kLeftLeverAngle;
  }
  if (right) mirror(s);
  behind_protagonist(f, s);
  s.set_visible(true);
}

// Both the building and position_boss_part ask this, so an open pause page also holds the parts
// placed through that function. The LocationObject is fetched ahead of the tests and must exist.
bool machine_gates_open(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  return level_flag_on(f, level_flag::gameplay_group_list) && f.state<HomeRoomsState>().room_events_on &&
         !scene_has(f, HT_SLOT(), "anusanusanus") && text(location, alt::LocationObject::area) == "vesh" &&
         text(location, alt::LocationObject::room) == "29+" &&
         global_number(f, global_value::pause_menu_code) == pause_page::none;
}

// A parent's place as the parts read it: whole pixels, and the angle as it prints.
struct Reference {
  double x = 0, y = 0, angle = 0;
};
Reference reference_of(GameFrame& f, FrameObject& parent) {
  // The area's built_list string serves as scratch space for the printed angle, so its former
  // content is lost with each call.
  std::string& printed = f.state<Area03State>().built_list;
  Reference r;
  r.x = parent.get_x();
  r.y = parent.get_y();
  number_to_string_into(static_cast<float>(parent.get_angle()), printed);
  r.angle = parse_double(printed);
  return r;
}

// Turning and moving are two passes in this order because the turn is read from the gap between
// the wheel's old place and its runner. Once the wheel has been moved there is no gap left.
void wheel_follow(GameFrame& f, int wheel, double target) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& w) {
    if (!is_part(w, wheel)) return;
    // The places were rounded at the end of the last update, so the target is rounded too; a
    // leftover fraction would otherwise keep a resting wheel turning.
    if (w.exact_x != round_half_up(target)) {
      // A wheel built at 1280 with its runner at 990 has a negative gap, so its angle grows: by 12
      // degrees for a dt of 0.02. On the next update both are at 990 and it rests.
      value(w, P::target_angle) -= sign(target - w.exact_x) * kWheelTurnRate * dt();
      // With both angles equal ease_parts finds nothing to close, and the wheel turns without lag.
      value(w, P::current_angle) = value(w, P::target_angle);
    }
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& w) {
    if (!is_part(w, wheel)) return;
    w.set_position(target, kRailY);
    w.set_visible(true);
  });
}

void braces_on_levers(GameFrame& f, int lever, int brace) {
  FrameObject* l = first_part(f, lever);
  if (l == nullptr) return;
  // The brace hangs on the lever image's action point 0, so it follows the lever's turn as well as
  // its place.
  const double x = sprite_of(*l).action_point_x(0), y = sprite_of(*l).action_point_y(0);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& b) {
    if (is_part(b, brace)) b.set_position(x, y);
  });
}

// Works from parent to child: body to arms, nozzle and trolley, trolley to rail ends, runners to
// wheels, levers to braces. Each parent must be placed before its children read it, or they trail
// by one update.
void shock_machine_linkage_events(GameFrame& f) {
  if (beaten(f)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
      Sprite& s = sprite_of(o);
      // Parts that were never set up still show this frame. The drum is on frame 1 too, but of
      // "Sozak Drum", so it stays, along with the body, the nozzle and the two arms: five of
      // eighteen.
      if (is_sozak(s) && s.get_frame() == 1) o.destroy();
    });
  }
  if (FrameObject* drum = first_part(f, shock_part::drum)) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& box) {
      if (value(box, N::type) != isle_box::drum_box) return;
      box.set_position(drum->exact_x, drum->exact_y + sprite_of(*drum).image_height());
    });
  }
  FrameObject* body = first_part(f, shock_part::core);
  Reference r;
  if (body != nullptr) r = reference_of(f, *body);
  // The key holds the two arms alone; the nozzle, trolley and rail ends go on following the body.
  if (!scene_has(f, HT_SLOT(), "stop_sozak")) {
    position_boss_part(f, shock_part::left_swing, r.x, r.y, r.angle, kArmDistance, kLeftArmOffset);
    position_boss_part(f, shock_part::right_swing, r.x, r.y, r.angle, kArmDistance, kRightArmOffset);
  }
  position_boss_part(f, shock_part::lever_chooser, r.x, r.y, r.angle, kNozzleDistance, kNozzleOffset);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& t) {
    if (is_part(t, shock_part::trolley)) t.set_position(r.x, kRailY);
  });
  if (FrameObject* trolley = first_part(f, shock_part::trolley)) {
    // The reference changes from the body to the trolley, which has just been moved. With the body
    // at 1300 the left rail end lands at 1300 - 160 = 1140.
    r = reference_of(f, *trolley);
    for_each_instance(f, type_id::BossPart, [&](FrameObject& t) {
      if (is_part(t, shock_part::trolley)) t.set_visible(true);
    });
  }
  position_boss_part(f, shock_part::rail_end_left, r.x, r.y, r.angle, kRailEndDistance, kLeftRailEnd);
  position_boss_part(f, shock_part::rail_end_right, r.x, r.y, r.angle, kRailEndDistance, kRightRailEnd);
  if (FrameObject* runner = first_part(f, shock_part::left_arm)) wheel_follow(f, shock_part::left_wheel, runner->get_x());
  if (FrameObject* runner = first_part(f, shock_part::right_arm)) wheel_follow(f, shock_part::right_wheel, runner->get_x());
  braces_on_levers(f, shock_part::left_lever, shock_part::left_drive_cog);
  braces_on_levers(f, shock_part::right_lever, shock_part::right_drive_cog);
}

void ease_parts(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    // The machine's parts count from 0; a BossPart with a negative number is not eased.
    if (value(o, P::part) < 0) return;
    double& angle = value(o, P::current_angle);
    angle = rotate_towards(angle, value(o, P::target_angle), angle_between(angle, value(o, P::target_angle)) * dt() * kEaseRate);
    double& extra = value(o, P::extra_angle);
    extra = rotate_towards(extra, value(o, P::target_extra_angle),
                           angle_between(extra, value(o, P::target_extra_angle)) * dt() * kEaseRate);
    // With a dt of 0.02 a gap of 50 shrinks to 38 in one update.
    value(o, P::extra_distance) += (value(o, P::target_distance) - value(o, P::extra_distance)) * dt() * kEaseRate;
  });
}

bool shows_frame_in(FrameObject& o, int first, int last) {
  Sprite& s = sprite_of(o);
  return s.get_frame() >= first && s.get_frame() <= last;
}

void riders_follow(GameFrame& f) {
  FrameObject* body = first_part(f, shock_part::core);
  if (body != nullptr) {
    const double a = body->get_angle();
    for_each_instance(f, type_id::N_Controller, [&](FrameObject& pilot) {
      // A pilot given a vertical offset is released from the body: neither place, order nor angle
      // is touched.
      if (value(pilot, C::pilot_offset_y) != 0) return;
      // The quarter turn back points out of the body's top: at angle 0 the pilot sits 16 above the
      // body's centre, at 90 he sits 16 to its right.
      pilot.set_position(body->exact_x + kPilotRide * cos_deg(a - kQuarterTurn) + value(pilot, C::pilot_offset_x),
                         body->exact_y + kPilotRide * sin_deg(a - kQuarterTurn) + value(pilot, C::pilot_offset_y));
      pilot.move_to_front();
      pilot.set_angle(static_cast<float>(a));
    });
  }
  FrameObject* nozzle = first_part(f, shock_part::lever_chooser);
  if (nozzle == nullptr) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& marker) {
    if (value(marker, E::type) != isle_effect::machine_marker) return;
    // variable3 lifts the marker above the nozzle, whose place has already been rounded by the
    // time this runs.
    marker.set_position(nozzle->exact_x, nozzle->exact_y - value(marker, E::variable3));
    marker.move_in_front(*nozzle);
    marker.set_angle(static_cast<float>(nozzle->get_angle()));
  });
}

}  // namespace

// Call it once per entry: each call makes a full new set, and first_part would then read parents
// from the first set only.
void build_shock_machine(GameFrame& f) {
  if (!machine_gates_open(f)) return;
  Sprite& pilot = new_sprite(f, type_id::N_Controller, kCentreX, kBuiltY, level_layer::front);
  pilot.set_visible(false);
  // A beaten machine gets the pilot but no box and no marker; the later steps search for these two
  // and do nothing when none is found.
  const bool whole = !beaten(f);
  if (whole) {
    Sprite& box = new_sprite(f, type_id::NPC, kParkedX, 0, level_layer::collisions);
    value(box, N::type) = isle_box::pilot_box;
    text(box, N::weaknesses) = "0,0,0,0,0,0,0,0,0";
    value(box, N::width) = kBoxSize;
    value(box, N::height) = kBoxSize;
    value(box, N::health) = kBoxHealth;
    value(box, N::maxhealth) = kBoxHealth;
    Sprite& marker = new_sprite(f, type_id::Effects, kParkedX, 0, level_layer::front);
    marker.force_frame(kMarkerFrame);
    marker.set_visible(false);
    value(marker, E::type) = isle_effect::machine_marker;
  }
  for (int part = 0; part < shock_part::count; ++part) {
    Sprite& s = new_sprite(f, type_id::BossPart, kCentreX, kBuiltY, level_layer::front);
    s.set_animation("Sozak");
    value(s, P::part) = part;
    // Hidden first, because all parts start stacked on one point. set_up_part runs afterwards and
    // shows those that already have their place; the others appear when the first update positions
    // them.
    s.set_visible(false);
    set_up_part(f, s, part, whole);
  }
}

// Places every part of this number on a circle around (x, y). For the nozzle, with the body at
// (1300, 200) and angle 0, distance 2 and offset 90 give (1300, 202). The part's extra distance
// and extra angle are added on top, so a part can swing out without its parent moving.
void position_boss_part(GameFrame& f, int part, double x, double y, double angle, double distance, double offset) {
  if (!machine_gates_open(f)) return;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (!is_part(o, part)) return;
    o.set_visible(true);
    const double d = angle + offset + value(o, P::extra_angle);
    o.set_position(x + (value(o, P::extra_distance) + distance) * cos_deg(d),
                   y + (distance + value(o, P::extra_distance)) * sin_deg(d));
    // The extra angle shifts the place but not the rotation. With a reference of -1 the part keeps
    // its own angle, yet the -1 still counts in the place: -1 with offset 91 hangs straight down.
    o.set_angle(static_cast<float>(angle != kNoReferenceAngle ? value(o, P::current_angle) + angle
                                                               : value(o, P::current_angle)));
  });
}

// The order matters: the angles are eased first, then the body takes its angle, since the linkage
// reads the body's actual angle. Rounding follows the linkage, and the riders come after both so
// that they sit on the final places.
void room29_machine_events(GameFrame& f) {
  ease_parts(f);
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    if (!is_part(o, shock_part::core)) return;
    o.set_angle(static_cast<float>(value(o, P::current_angle)));
    o.set_visible(true);
  });
  shock_machine_linkage_events(f);
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    // The body keeps its fractions. The parts hung from a parent are placed afresh each update, so
    // their rounding does not add up.
    if (!is_part(o, shock_part::core)) o.set_position(round_half_up(o.exact_x), round_half_up(o.exact_y));
  });
  for (const auto& frames : {std::pair{kFirstRunnerFrame, kLastRunnerFrame}, std::pair{kFirstSwingFrame, kLastSwingFrame}}) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
      // Overrides the sum of angles that position_boss_part gave the rail ends, so they do not
      // tilt with their parent. For runners, wheels, braces and levers this is where the eased
      // angle reaches the sprite at all.
      if (shows_frame_in(o, frames.first, frames.second)) o.set_angle(static_cast<float>(value(o, P::current_angle)));
    });
  }
  riders_follow(f);
  bool box = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { box = box || (value(n, N::type) == isle_box::pilot_box); });
  // Runs after the body has its angle and parts are placed; a beaten machine has no pilot box and
  // skips it, while the drum and tiles are handled either way.
  if (box) pilot_box_events(f);
  drum_and_tile_events(f);
}
