// The helicopter's pieces and what rides on its body, in every update of the fight: the body bobs
// and tilts, its action points go to the point keys ("pointx", "point2x", ...), each piece is put
// on the keys its string 0 names, the upper arms swing out from them and the forearms continue
// them, the six cable pieces lie along the lines from the body to the upper arms, the rotor turns
// with the body, and Grask hangs from the forearm as he is carried off. The cockpit: the seat with
// its pilot, the second actor, the hit box, the blinking light, the strafing shots (their hits on
// the protagonist and their smoke) and, in the second phase, the space in front of the wreck.

#include <cmath>
#include <string>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace helicopter {

namespace {

namespace H = alt::BossPart::Helicopter;
using State = HelicopterBossState;

// Angles here are in degrees and lengths in pixels. The bob phase gains 180 for each unit of dt(),
// so a full swing takes 360 / 180 = 2 units.
constexpr double kBobSpeed = 180, kBobTilt = 4, kBobEase = 5, kFullTurnDeg = 360;
constexpr double kRotorTurn = 29, kBodyTurn = 21, kArmSwing = 170, kArmReach = 88, kGraskHang = 32;
constexpr double kHangInset = 64;
constexpr double kSeatReach = 43, kSeatTurn = 59, kPilotNear = 6, kPilotFar = 18, kPilotTilt = 8;
constexpr double kBlinkHalf = 7, kBlinkCycle = 14, kBlinkRise = 2;
constexpr double kShotsEndX = 4256, kShotsEndY = 560;
constexpr double kWreckFront = 300, kWreckTop = 336, kWreckFloor = 400;
// The placement flag value that takes a piece out of placement on the point keys. Other values, 0
// included, leave it in.
constexpr int kUnplaced = 2;

// The point keys a piece's string 0 names, without building a key at run time for the usual ones.
struct PointKeys {
  // Compared whole with the piece's string 0, without the trailing "x" or "y" of the keys.
  const char* name;
  Key x;
  Key y;
};
constexpr PointKeys kPointKeys[] = {
    {"point", Key::pointx, Key::pointy},
    {"point2", Key::point2x, Key::point2y},
    {"point3", Key::point3x, Key::point3y},
    {"armpoint1", Key::armpoint1x, Key::armpoint1y},
    {"armpoint2", Key::armpoint2x, Key::armpoint2y},
};

// Puts the piece on its named point and makes it visible. The coordinates lose their fraction
// toward zero, so 100.9 becomes 100 and -0.9 becomes 0.
void place_on_point_keys(GameFrame& f, FrameObject& p) {
  const std::string& name = text(p, H::point_key);
  for (const PointKeys& keys : kPointKeys) {
    if (name == keys.name) {
      p.set_position(std::trunc(get(f, keys.x)), std::trunc(get(f, keys.y)));
      p.set_visible(true);
      return;
    }
  }
  // A name outside the table gets its keys built here: "point4" reads "point4x" and "point4y".
  const fight_keys::KeysIn points = fight_keys::scene_keys(f);
  p.set_position(std::trunc(points.get(name + "x")), std::trunc(points.get(name + "y")));
  p.set_visible(true);
}

double piece_of(const FrameObject& p) { return value(p, H::piece); }
bool placed(const FrameObject& p) { return value(p, H::placement_flag) != kUnplaced; }

// Wraps the phase, then eases the tilt toward 4 * sin(phase): the target is 4 degrees at phase 90
// and -4 at phase 270. One turn is added or taken per call, which is enough while a single step of
// the phase stays under 360.
void heli_body_bob(GameFrame& f, FrameObject& body) {
  // A reference into the body's own values, so the wrapped phase is kept for the next update.
  double& phase = value(body, H::bob_phase);
  if (phase >= kFullTurnDeg) phase -= kFullTurnDeg;
  if (phase < 0) phase += kFullTurnDeg;
  // From carried_off onward the tilt is left as it stands and only the phase is kept in range.
  if (get(f, Key::heli_mode) < as_number(State::carried_off)) {
    const double t = kBobTilt * sin_deg(phase);
    double& tilt = value(body, H::tilt_angle);
    // The step is a share of the remaining gap, so the tilt slows as it nears the target: with 4
    // degrees to go and dt() at 1/60, it is 4 * 5 / 60, about 0.33 degrees.
    tilt = rotate_towards(tilt, t, angle_between(tilt, t) * dt() * kBobEase);
  }
}

// Where the upper arms end and which way they point, for the forearms and the cables.
struct ArmPoints {
  // Filled by the upper arm pass and read by the forearm pass. If an upper arm is absent its angle
  // stays 0, and the forearm shows its own angle offset alone.
  double arm9_angle = 0, arm10_angle = 0;
};

// Moves a placed arm outward from where it stands, so it relies on place_on_point_keys having
// reset the arm in the same update. Without that reset the reach would be added again on each
// update and the arm would drift away.
void heli_upper_arm_placement(GameFrame& f, FrameObject& arm, double rotor_angle, ArmPoints& arms) {
  if (placed(arm)) {
    const double a = value(arm, H::tilt_angle) + kArmSwing + value(arm, H::angle_term);
    // For the upper arms this value is a length added to 88, while heli_cable_placement multiplies
    // by it. With 0 here and a total angle of 170, the arm lands about 86.7 to the left and 15.3
    // further along y.
    const double len = value(arm, H::length_fraction) + kArmReach;
    arm.set_position(arm.exact_x + len * cos_deg(a), arm.exact_y + len * sin_deg(a));
    set_angle(arm, value(arm, H::angle_offset) + rotor_angle);
  }
  // The keys are written for an unplaced arm too, so forearms and cables still follow it. They are
  // read after the move and the turn above, since the action point depends on both.
  Sprite& s = sprite_of(arm);
  const bool first = piece_of(arm) == 9;
  set(f, first ? Key::armpoint1x : Key::armpoint2x, s.action_point_x(0));
  set(f, first ? Key::armpoint1y : Key::armpoint2y, s.action_point_y(0));
  set(f, first ? Key::armpoint3x : Key::armpoint4x, arm.exact_x);
  set(f, first ? Key::armpoint3y : Key::armpoint4y, arm.exact_y);
  (first ? arms.arm9_angle : arms.arm10_angle) = angle_of(arm);
}

// Turns the cable toward its upper arm and sets it part of the way along the line. Pieces 1 to 3
// go to the arm of piece 9, pieces 4 to 6 to the arm of piece 10, so the upper arm pass must have
// written armpoint3 and armpoint4 first.
void heli_cable_placement(GameFrame& f, FrameObject& cable) {
  const bool near_arm = piece_of(cable) < 4;
  const double tx = std::trunc(get(f, near_arm ? Key::armpoint3x : Key::armpoint4x));
  const double ty = std::trunc(get(f, near_arm ? Key::armpoint3y : Key::armpoint4y));
  const double a = std::atan2(ty - std::trunc(cable.exact_y), tx - std::trunc(cable.exact_x)) * kDegreesPerRadian;
  set_angle(cable, a);
  // Measured before the cable is moved below, because it starts from the cable's present position.
  // With a length of 200 and a fraction of 0.5, the cable ends 100 from the body's point.
  value(cable, H::cable_length) = std::hypot(tx - cable.exact_x, ty - cable.exact_y);
  const double along = value(cable, H::cable_length) * value(cable, H::length_fraction);
  const double angle = angle_of(cable);
  cable.set_position(std::trunc(get(f, Key::pointx)) + along * cos_deg(angle), std::trunc(get(f, Key::pointy)) + along * sin_deg(angle));
}

// Takes piece 7 as the forearm and moves only a Grask sprite that is playing "Flip". The outer
// selection has to stay in force while the inner loop runs, since partner() picks the arm from it.
void hang_grask_from_forearm(GameFrame& f) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return piece_of(p) == 7; },
      [&](InstanceList&) {
        for_each_where(
            f, type_id::N_Grask, SelectionStart::select_all, [](FrameObject& g) { return sprite_of(g).animation_is("Flip"); },
            [&](FrameObject& g, int i) {
              FrameObject& arm = *partner(f, type_id::BossPart, i);
              const double a = angle_of(arm);
              g.set_position(arm.exact_x + kGraskHang * cos_deg(a), arm.exact_y + kGraskHang * sin_deg(a));
              // Puts him behind the arm in drawing order, so the arm covers him where they
              // overlap.
              g.move_behind(arm);
            });
      });
}

// In the second phase the upper arms hang from the forearms.
void heli_b_arm_hang(GameFrame& f) {
  // Each pair is a forearm and its upper arm. The order of the earlier passes is reversed here:
  // the forearm leads and the upper arm takes its position and angle from it.
  for (const auto& pieces : {std::pair{7.0, 9.0}, std::pair{8.0, 10.0}}) {
    const double forearm_piece = pieces.first, arm_piece = pieces.second;
    FrameObject* forearm = nullptr;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (forearm == nullptr && piece_of(p) == forearm_piece) forearm = &p;
    });
    // Without its forearm, an upper arm keeps the place the earlier passes gave it, and the other
    // pair is still handled.
    if (forearm == nullptr) continue;
    const double fx = forearm->exact_x, fy = forearm->exact_y, fa = angle_of(*forearm);
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (piece_of(p) != arm_piece) return;
      // The arm is set back along the forearm, at its angle minus 180, by its own width less 64: a
      // width of 164 gives 100.
      const double w = sprite_of(p).get_width() - kHangInset;
      p.set_position(fx + w * cos_deg(fa - kFullTurnDeg / 2), fy + w * sin_deg(fa - kFullTurnDeg / 2));
      set_angle(p, fa);
    });
  }
}

// --- the cockpit ---

bool is_demo(const FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }
bool is_effect(const FrameObject& e, double type) { return value(e, alt::Effects::type) == type; }

// Returns early when the animation is already set, because this is called on every update and
// would otherwise keep writing the start and next values again. A null end leaves animend as it
// was.
void set_seat_animation(FrameObject& seat, const char* animation, double next, double start, const double* end) {
  if (text(seat, alt::Demo::animation) == animation) return;
  text(seat, alt::Demo::animation) = animation;
  value(seat, alt::Demo::nextanim) = next;
  value(seat, alt::Demo::animstart) = start;
  if (end != nullptr) value(seat, alt::Demo::animend) = *end;
}

// The seat counts as talking while a menu element has the seat's id as its speaker. The talking
// pose starts and ends on frame 4, so it holds still.
void heli_seat_phase_a(GameFrame& f, FrameObject& seat, FrameObject& body) {
  const bool talking = count_where(f, type_id::MenuElement, SelectionStart::select_all,
                                   [&](FrameObject& m) { return value(m, alt::MenuElement::speaker) == value(seat, alt::Demo::id); }) > 0;
  constexpr double kTalkFrame = 4;
  if (talking) set_seat_animation(seat, "Heli Sit2", 0, kTalkFrame, &kTalkFrame);
  else set_seat_animation(seat, "Heli Sit", 2, 0, nullptr);
  const double a = angle_of(body) + kBodyTurn;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e, int) {
    if (is_effect(e, heli_effect::pilot_piece) || is_effect(e, heli_effect::pilot_piece2)) {
      InstanceList& pilots = f.instances(type_id::N_Chrome);
      // Without a pilot there is nothing to measure from, and the pieces stay where they are.
      if (pilots.size() == 0) return;
      const FrameObject& pilot = *pilots.instance(0);
      // The two pieces lie on opposite sides of the pilot along one line. With the body at angle 0
      // the line is at 21 degrees: the first piece is offset by about (5.6, 2.2), the second by
      // (-16.8, -6.5).
      if (is_effect(e, heli_effect::pilot_piece)) {
        e.set_position(pilot.exact_x + kPilotNear * cos_deg(a), pilot.exact_y + kPilotNear * sin_deg(a));
      } else {
        e.set_position(pilot.exact_x + kPilotFar * cos_deg(a - kFullTurnDeg / 2), pilot.exact_y + kPilotFar * sin_deg(a - kFullTurnDeg / 2));
        set_angle(e, angle_of(body) + kPilotTilt);
      }
    }
  });
}

// The piece now follows the pilot's own action point, which turns with the pilot, so the pilot
// must be turned before this runs.
void heli_seat_phase_b(GameFrame& f) {
  InstanceList& pilots = f.instances(type_id::N_Chrome);
  if (pilots.size() == 0) return;
  Sprite& pilot = sprite_of(*pilots.instance(0));
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_effect(e, heli_effect::pilot_piece)) return;
    e.set_position(pilot.action_point_x(0), pilot.action_point_y(0));
    sprite_of(e).force_frame(78);
  });
}

// Before the crash the seat sits exactly on the body's seat point. From the crash on it is set 43
// away from it: at body angle 0 the direction is 21 - 59 = -38 degrees, an offset of about (33.9,
// -26.5).
void place_seat(GameFrame& f, FrameObject& body) {
  Sprite& b = sprite_of(body);
  for_each_instance(f, type_id::Demo, [&](FrameObject& seat) {
    if (!is_demo(seat, 2)) return;
    if (get(f, Key::heli_mode) < as_number(State::crash)) {
      seat.set_position(b.action_point_x(heli_point::seat), b.action_point_y(heli_point::seat));
      heli_seat_phase_a(f, seat, body);
    } else {
      const double a = angle_of(body) + kBodyTurn;
      seat.set_position(b.action_point_x(heli_point::seat) + kSeatReach * cos_deg(a - kSeatTurn), b.action_point_y(heli_point::seat) + kSeatReach * sin_deg(a - kSeatTurn));
      // Comes before heli_seat_phase_b, which would otherwise read the action point of the
      // previous angle.
      for_each_instance(f, type_id::N_Chrome, [&](FrameObject& c) { set_angle(c, a); });
      heli_seat_phase_b(f);
    }
  });
}

// A shot whose variable is 1 has landed, and crouching avoids it. A shot still in flight hits him
// crouched or not.
void heli_shot_contact(GameFrame& f, FrameObject& shot) {
  FrameObject& box = protagonist(f);
  if (value(box, alt::Mother::movestate) == movestate::crouch && value(shot, alt::Effects::variable) == 1) return;
  hurt_box_on_protagonist(f, kHeliTouchDamage);
}

void heli_shot_puff(GameFrame& f, FrameObject& shot) {
  // The position is copied first, since the shot is destroyed before the smoke is made.
  const double x = shot.exact_x, y = shot.exact_y;
  shot.destroy();
  Sprite& smoke = *make_effect(f, x, y, level_layer::sprites);
  smoke.set_animation("Smoke 1");
  value(smoke, alt::Effects::movedir) = -kQuarterTurn;
  value(smoke, alt::Effects::movespeed) = 100 + random_int(51);
}

// Works in passes: shots past the limits or on a platform are marked with variable 1, then contact
// is tested, then marked shots turn to smoke. Contact comes before removal, so a shot can still
// hit in the update in which it lands.
void heli_shot_events(GameFrame& f) {
  FrameObject& box = protagonist(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& shot) {
    if (!is_effect(shot, heli_effect::strafe_shot)) return;
    if (shot.exact_x >= kShotsEndX || shot.exact_y >= kShotsEndY) value(shot, alt::Effects::variable) = 1;
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& shot) {
    if (!is_effect(shot, heli_effect::strafe_shot)) return;
    bool on_platform = false;
    for_each_instance(f, type_id::Platform, [&](FrameObject& p) { on_platform = on_platform || shot.overlaps(p); });
    if (on_platform) value(shot, alt::Effects::variable) = 1;
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& shot) {
    if (is_effect(shot, heli_effect::strafe_shot) && shot.overlaps(box)) heli_shot_contact(f, shot);
  });
  // Comes last because it destroys shots that the passes above still need to read.
  for_each_numbered(f, type_id::Effects, [&](FrameObject& shot) {
    if (is_effect(shot, heli_effect::strafe_shot) && value(shot, alt::Effects::variable) == 1) heli_shot_puff(f, shot);
  });
}

// From the crash on, guards the space up to 300 right of the body's x. At y 336 or above he is
// pushed out to the right, between 336 and 400 he is pushed down to 400, and from 400 down he may
// pass.
void keep_out_of_the_wreck(GameFrame& f, const FrameObject& body) {
  if (get(f, Key::heli_mode) < as_number(State::crash)) return;
  FrameObject& box = protagonist(f);
  if (box.exact_x >= body.exact_x + kWreckFront) return;
  if (box.exact_y <= kWreckTop) {
    // Rounding up puts him on or past the edge: with the body at 1000.5 the edge is 1300.5 and he
    // goes to 1301, so the next update leaves him alone. The logic x must follow, or the two
    // positions would disagree.
    box.set_x(std::ceil(body.exact_x + kWreckFront));
    value(box, alt::Mother::x) = box.exact_x;
  } else if (box.exact_y < kWreckFloor) {
    box.set_y(kWreckFloor);
    value(box, alt::Mother::y) = kWreckFloor;
    // Pushed down while hanging, he has to let go of the ledge as well. His logic y ends at 404, 4
    // below the 400 given to the object.
    if (value(box, alt::Mother::movestate) == movestate::ledge_hang) {
      value(box, alt::Mother::movestate) = movestate::normal;
      value(box, alt::Mother::multiy) = 1;
      value(box, alt::Mother::stop) = 0;
      value(box, alt::Mother::anilock) = 0;
      if (FrameObject* hero = first_of(f, type_id::Tavik)) value(*hero, alt::Tavik::noledge) = ledge_hold::released;
      value(box, alt::Mother::y) += 4;
      value(box, alt::Mother::move1) = special_state::normal;
    }
  }
}

}  // namespace

void hurt_box_on_protagonist(GameFrame& f, double damage) {
  FrameObject& box = protagonist(f);
  // While he is invincible after a hit the box would be absorbed: none is made, so a fast frame
  // rate does not pile up boxes on him.
  if (value(box, alt::Mother::invincible) > 0) return;
  // The box is centred on half the sprite's height above his position: at y 560 with a height of
  // 96 it is made at y 512.
  Sprite& hit = *make_random(f, box.exact_x, box.exact_y - sprite_of(box).get_height() / 2, level_layer::sprites);
  hit.set_width(8);
  hit.set_height(8);
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::value2) = damage;
  value(hit, alt::Randoms::value3) = 2;
}

// The order of the passes carries the data: the body writes the point keys, the pieces are put on
// them, the upper arms swing out and write the arm keys, and forearms and cables read those.
// Without a body the keys keep their last values and the rest still runs.
void helicopter_piece_placement(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  double rotor_angle = 0;
  if (body != nullptr) {
    const double movex = get(f, Key::heli_movex);
    // The body bobs only while steered before the crash and while movex lies within plus or minus
    // heli_tilt, ends included: with a tilt of 10, -10 bobs and 11 does not.
    if (get(f, Key::heli_mode) < as_number(State::crash) && get(f, Key::heli_movemode) == as_number(MoveMode::steered) && get(f, Key::heli_tilt) >= movex && movex >= -get(f, Key::heli_tilt)) {
      value(*body, H::bob_phase) += dt() * kBobSpeed;
      heli_body_bob(f, *body);
    }
    // The turn comes before the action points are read, so the keys match the angle shown in this
    // update.
    set_angle(*body, value(*body, H::tilt_angle) + value(*body, H::angle_term));
    Sprite& b = sprite_of(*body);
    set(f, Key::pointx, b.action_point_x(0));
    set(f, Key::pointy, b.action_point_y(0));
    set(f, Key::point2x, b.action_point_x(2));
    set(f, Key::point2y, b.action_point_y(2));
    set(f, Key::point3x, b.action_point_x(3));
    set(f, Key::point3y, b.action_point_y(3));
    body->set_visible(true);
    // Despite its name this angle goes to the upper arms; piece 11 takes the body's angle plus 21
    // further down.
    rotor_angle = angle_of(*body) + kRotorTurn;
  }
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // Piece 0 is the body, which must not be moved onto a point taken from itself.
    if (piece_of(p) > 0 && placed(p)) place_on_point_keys(f, p);
  });
  ArmPoints arms;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (piece_of(p) == 9 || piece_of(p) == 10) heli_upper_arm_placement(f, p, rotor_angle, arms);
  });
  // The forearms are placed a second time because the first pass could read arm keys left from the
  // previous update. The upper arms have rewritten them since, and without this pass the forearms
  // would trail behind.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!placed(p) || (piece_of(p) != 7 && piece_of(p) != 8)) return;
    place_on_point_keys(f, p);
    set_angle(p, value(p, H::angle_offset) + (piece_of(p) == 7 ? arms.arm9_angle : arms.arm10_angle));
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (piece_of(p) >= 1 && piece_of(p) <= 6) heli_cable_placement(f, p);
  });
  if (body != nullptr) {
    const double turn = angle_of(*body) + kBodyTurn;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (piece_of(p) == 11) set_angle(p, turn);
    });
  }
  if (get(f, Key::heli_mode) == as_number(State::carried_off)) hang_grask_from_forearm(f);
  // Stays last, since it replaces the position and angle that the upper arms were given above.
  if (get(f, Key::heli_mode) >= as_number(State::rise_on_arms)) heli_b_arm_hang(f);
}

// Hangs everything on the body's action points, so the body should already have its position and
// angle for this update. Without a body none of it runs, the shots included.
void heli_cockpit_events(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  if (body == nullptr) return;
  Sprite& b = sprite_of(*body);
  place_seat(f, *body);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (is_demo(d, 3)) d.set_position(b.action_point_x(4), b.action_point_y(4));
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& box) {
    if (value(box, alt::NPC::type) != npc_kind::helicopter_body) return;
    box.set_position(body->exact_x, body->exact_y);
    // The box's logic position is kept equal to the object's.
    value(box, alt::NPC::x) = box.exact_x;
    value(box, alt::NPC::y) = box.exact_y;
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_effect(e, heli_effect::rotor_light)) return;
    e.set_position(b.action_point_x(4), b.action_point_y(4));
    // The light stays on its point until the clock reaches 7, then sits 2 higher until 14. It is
    // put back on the point on each update, so the rise does not add up. Subtracting 14 keeps the
    // remainder: 14.5 goes on from 0.5.
    value(e, alt::Effects::variable) += frame_units();
    if (value(e, alt::Effects::variable) >= kBlinkHalf) e.set_y(e.exact_y - kBlinkRise);
    if (value(e, alt::Effects::variable) >= kBlinkCycle) value(e, alt::Effects::variable) -= kBlinkCycle;
  });
  heli_shot_events(f);
  keep_out_of_the_wreck(f, *body);
}

}  // namespace helicopter
