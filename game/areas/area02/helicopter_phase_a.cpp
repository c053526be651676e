// The helicopter fight's first phase: Grask on foot throws his bombs, the helicopter flies in,
// hovers and strafes, and three bombs struck back into it make it carry Grask away. Its root runs
// while "heli_mode" is below 11: the keys, Grask, the helicopter's step (HelicopterBossState, in
// three tables by where the step runs in the pass), the steering toward "heli_gox"/"heli_goy",
// the aiming of struck bombs, the body's blink and the hit test.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"

namespace helicopter {

namespace {

namespace H = alt::BossPart::Helicopter;
using State = HelicopterBossState;

// The entrance: in at full speed to the first point, then to the hover point.
constexpr double kEntranceTopSpeed = 1400, kHoverTopSpeed = 700;
constexpr double kFirstPointX = 4354, kFirstPointY = 192, kHoverPointX = 3520, kHoverPointY = 224;
constexpr double kArrivedX = 15;
constexpr double kIntroTicks = 450;
constexpr double kRotorArrivedDb = -6;
// The rise after a throw and its way back down.
constexpr double kRiseHeight = 96, kRiseTicks = 50;
// The steering: wanted speed per pixel still to go, acceleration, tilt goals.
constexpr double kSpeedPerPixel = 3, kAcceleration = 350, kTiltLeft = -20, kTiltRight = 20, kStrafeTilt = 30;
// The hover: a new point above Grask after arrival, at most once per 110 ticks.
constexpr double kHoverPick = 30, kHoverRepick = 110, kHoverSide = 132, kHoverTop = 160, kLowHover = 160, kHalfView = 640;
constexpr int kHoverRange = 49;
// The strafing run's marks on the hover clock, its points and its shots.
constexpr double kRunSetUp = 455, kRunArrived = 2000, kRunWaited = 2010, kRunAcross = 2075, kFireFrom = 2095, kRunOver = 4000;
constexpr double kAfterRun = -160, kRunStartX = 2304, kRunEndX = 4336, kRunY = 64;
constexpr double kShotEvery = 7, kShotSpeed = 1600, kShotAngle = 21;
// The blink: light blue, then pale cyan, in a cycle that shortens with each hit.
constexpr Color kBlinkBlue{87, 201, 255, kOpaque}, kBlinkCyan{160, 255, 255, kOpaque};
constexpr double kShieldCycle = 30, kBlinkShortening = 7.5;

void tint(FrameObject& o, Color c) { o.color = Color{c.r, c.g, c.b, o.color.a}; }

bool some_part_at_x(GameFrame& f, double x) {
  return count_where(f, type_id::BossPart, SelectionStart::select_all, [x](FrameObject& p) { return std::abs(p.exact_x - x) <= kArrivedX; }) > 0;
}

void init_grask_keys(GameFrame& f) {
  insert(f, Key::grask_mode, as_number(GraskMode::on_foot));
  insert(f, Key::grask_stuns, 0);
  insert(f, Key::grask_stun_boom, 0);
  insert(f, Key::grask_stun_shot, 0);
  insert(f, Key::grask_stun_wrench, 0);
  insert(f, Key::grask_throwtime, 150);
  insert(f, Key::grask_add, std::trunc(static_cast<float>(get(f, Key::grask_throwtime)) / 3.0F));
}

// --- the steps, by state ---

void entrance_end(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == 1; },
                 [](FrameObject& m) { value(m, alt::MenuElement::advance) = 1; });
  set_state(f, Key::heli_mode, State::introduction);
  set(f, Key::heli_mode2, 0);  // the introduction's clock, not a state
  request_line(f, line::introduction);
}

// The entrance, by its sub-step in "heli_mode2": built, to the first point, to the hover point.
void entrance_step(GameFrame& f) {
  if (state_is(f, Key::heli_mode2, EntranceStep::spawn)) {
    // A helicopter that a scene has already brought is not built twice.
    if (helicopter_body(f) == nullptr) {
      f.params.count = 0;
      section2_spawn_helicopter(f);
    }
    set(f, Key::heli_volume2, kRotorArrivedDb);
    set_state(f, Key::heli_mode2, EntranceStep::to_first_point);
    set(f, Key::heli_gox, kFirstPointX);
    set(f, Key::heli_goy, kFirstPointY);
    set(f, Key::heli_topspeed, kEntranceTopSpeed);
    set(f, Key::heli_speed, get(f, Key::heli_topspeed));
    set(f, Key::heli_movespeed, get(f, Key::heli_topspeed));
    show_boss_health_bar_call(f, 0, 0);
  }
  if (state_is(f, Key::heli_mode2, EntranceStep::to_first_point) && some_part_at_x(f, get(f, Key::heli_gox))) {
    set_state(f, Key::heli_mode2, EntranceStep::to_hover_point);
    set(f, Key::heli_gox, kHoverPointX);
    set(f, Key::heli_goy, kHoverPointY);
    set(f, Key::heli_topspeed, kHoverTopSpeed);
    set(f, Key::heli_movespeed, 0);
  }
  if (state_is(f, Key::heli_mode2, EntranceStep::to_hover_point) && some_part_at_x(f, get(f, Key::heli_gox))) entrance_end(f);
}

void introduction_step(GameFrame& f) {
  add(f, Key::heli_mode2, frame_units());
  if (get(f, Key::heli_mode2) >= kIntroTicks) {
    set_state(f, Key::heli_mode, State::hovering);
    set(f, Key::heli_mode2, 0);  // the hover clock, not a state
    show_boss_health_bar_call(f, 0, 0);
  }
}

// --- the hover and the strafing runs ---

FrameObject* first_grask(GameFrame& f) {
  InstanceList& list = f.instances(type_id::N_Grask);
  return list.size() > 0 ? list.instance(0) : nullptr;
}

// A new hover point is kept inside the camera's limits, less the body's width.
void heli_a_clamp_target_x(GameFrame& f, FrameObject& body) {
  const FrameObject& cam = *first_of(f, type_id::Scroll);
  const double left = value(cam, alt::Scroll::left), right = value(cam, alt::Scroll::right);
  const double w = sprite_of(body).image_width();
  if (get(f, Key::heli_gox) > right + kHalfView - w) set(f, Key::heli_gox, right + kHalfView - w);
  if (get(f, Key::heli_gox) < w + left - kHalfView) set(f, Key::heli_gox, w + left - kHalfView);
  if (body.exact_y > kLowHover && get(f, Key::heli_hp) == 1 && get(f, Key::heli_text) == 0) {
    set(f, Key::heli_text, 1);
    request_line(f, line::one_hit_low);
  }
}

void heli_a_strafe_start(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::grask_stars; },
      [](FrameObject& e) { e.destroy(); });
  FrameObject* grask = first_grask(f);
  const double gx = grask != nullptr ? grask->exact_x : 0;
  Sprite& marker = new_sprite(f, type_id::Effects, kParkedX, kParkedX, level_layer::collisions);
  play_sound_call(f, sound_id::npc_alert, 1.4, gx, 3);
  value(marker, alt::Effects::type) = heli_effect::strafe_marker;
  value(marker, alt::Effects::variable) = 1;
  value(marker, alt::Effects::x) = gx;
  value(marker, alt::Effects::y) = grask != nullptr ? grask->exact_y - sprite_of(*grask).get_height() : 0;
  marker.force_frame(33);
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) > 0; },
            [&](InstanceList&) { release_selected_menu_elements(f); });
}

void heli_a_strafe_fire(GameFrame& f, FrameObject& body) {
  if (get(f, Key::heli_mode4) >= kFireFrom) add(f, Key::heli_mode3, frame_units());
  if (get(f, Key::heli_mode3) >= kShotEvery) {
    add(f, Key::heli_mode3, -kShotEvery);
    play_sound_call(f, sound_id::blast, 2.4, body.exact_x, -16);
    shake_view(f, 3);
    Sprite& b = sprite_of(body);
    const double px = b.action_point_x(heli_point::cannon), py = b.action_point_y(heli_point::cannon);
    Sprite& shot = new_sprite(f, type_id::Effects, px, py, level_layer::sprites);
    shot.force_frame(74);
    value(shot, alt::Effects::movespeed) = kShotSpeed;
    value(shot, alt::Effects::movedir) = value(body, H::tilt_angle) + kShotAngle;
    shot.set_angle(static_cast<float>(value(shot, alt::Effects::movedir)));
    value(shot, alt::Effects::type) = heli_effect::strafe_shot;
    Sprite& flash = new_sprite(f, type_id::Effects, px, py, level_layer::sprites);
    flash.set_animation("Explosion 1");
  }
  if (at_target(f, body, kArrivedX)) {
    set(f, Key::heli_mode4, kAfterRun);
    set(f, Key::heli_mode3, 0);  // the shot clock, not a state
    set(f, Key::heli_gox, kHoverPointX);
    set(f, Key::heli_goy, kHoverPointY);
  }
}

// A run: to the upper left, a short wait, then across to the right, firing.
void heli_a_strafe_run(GameFrame& f, FrameObject& body) {
  const double clock = get(f, Key::heli_mode4);
  if (clock < kRunSetUp) {
    set(f, Key::grask_mode, as_number(GraskMode::taking_cover));
    set(f, Key::grask_add, 0);
    set(f, Key::heli_mode3, 0);  // the shot clock, not a state
    set(f, Key::heli_mode4, kRunSetUp);
    heli_a_strafe_start(f);
  }
  if (get(f, Key::heli_mode4) < kRunArrived) {
    set(f, Key::heli_gox, kRunStartX);
    set(f, Key::heli_goy, kRunY);
  }
  if (get(f, Key::heli_mode4) >= kRunSetUp && get(f, Key::heli_mode4) < kRunArrived && at_target(f, body, kArrivedX)) set(f, Key::heli_mode4, kRunArrived);
  if (get(f, Key::heli_mode4) >= kRunWaited && get(f, Key::heli_mode4) < kRunAcross) {
    set(f, Key::heli_mode4, kRunAcross);
    set(f, Key::heli_gox, kRunEndX);
  }
  if (get(f, Key::heli_mode4) >= kRunAcross && get(f, Key::heli_mode4) < kRunOver) heli_a_strafe_fire(f, body);
}

void hovering_step(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  if (body == nullptr) return;
  add(f, Key::heli_mode2, frame_units());
  add(f, Key::heli_mode4, frame_units());
  if (get(f, Key::heli_mode2) >= kHoverPick && get(f, Key::heli_mode4) < kStrafeStartTicks && at_target(f, *body, kArrivedX)) {
    add(f, Key::heli_mode2, -kHoverRepick);
    FrameObject* grask = first_grask(f);
    const double gx = grask != nullptr ? grask->exact_x : body->exact_x;
    set(f, Key::heli_gox, gx - kHoverSide + random_int(trunc_i32(2 * kHoverSide)));
    set(f, Key::heli_goy, kHoverTop + random_int(kHoverRange));
    heli_a_clamp_target_x(f, *body);
  }
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == 2; }) > 0) {
    set(f, Key::heli_goy, kHoverPointY);
  }
  if (get(f, Key::heli_mode4) >= kStrafeStartTicks) heli_a_strafe_run(f, *body);
}

// The rise after a throw: 96 px up, and down again after 50 ticks.
void rising_step(GameFrame& f) {
  add(f, Key::heli_mode2, frame_units());
  if (get(f, Key::heli_mode3) == as_number(ThrowTally::first) && get(f, Key::heli_hp) == 0) {
    set_state(f, Key::heli_mode3, ThrowTally::hinted);
    request_line(f, line::strike_back_hint);
  }
  if (get(f, Key::heli_mode3) == as_number(ThrowTally::wrap)) set_state(f, Key::heli_mode3, ThrowTally::none);
  FrameObject* body = helicopter_body(f);
  if (get(f, Key::heli_mode2) >= kRiseTicks && body != nullptr) {
    set_state(f, Key::heli_mode, State::hovering);
    set(f, Key::heli_mode2, 0);  // the hover clock, not a state
    set(f, Key::heli_goy, body->exact_y + kRiseHeight);
  }
}

// The hit reaction and the exit run on two clocks.
void reaction_clocks(GameFrame& f) {
  add(f, Key::heli_mode2, frame_units());
  add(f, Key::heli_mode3, frame_units());
}
void hit_reaction_step(GameFrame& f) {
  reaction_clocks(f);
  heli_a_hit_shake(f);
}
void carried_off_step(GameFrame& f) {
  reaction_clocks(f);
  heli_a_exit_events(f);
}

using HeliStep = void (*)(GameFrame&);
// Each table runs in its order, each row on the step that the rows before it left: an entrance
// that ends runs the introduction's first tick in the same update, a last hit the exit's.
// Before the steering: the entrance and the introduction.
constexpr StateStep<State, HeliStep> kLeadSteps[] = {
    {State::entrance, entrance_step},
    {State::introduction, introduction_step},
};
// After the steering and the aiming: the hover and the rise.
constexpr StateStep<State, HeliStep> kFlightSteps[] = {
    {State::hovering, hovering_step},
    {State::rising, rising_step},
};
// After the hit test: the hit reaction and the exit.
constexpr StateStep<State, HeliStep> kReactionSteps[] = {
    {State::hit_reaction, hit_reaction_step},
    {State::carried_off, carried_off_step},
};

void shield_blink(GameFrame& f, FrameObject& body) {
  const double clock = get(f, Key::heli_shield);
  if (clock >= 5 && clock < 9) tint(body, kBlinkBlue);
  if (clock >= 9 && clock < 13) tint(body, kBlinkCyan);
  const double cycle = kShieldCycle - kBlinkShortening * get(f, Key::heli_hp);
  if (get(f, Key::heli_shield) >= cycle) add(f, Key::heli_shield, -cycle);
}

void tilt_toward(FrameObject& body, double goal) {
  double& tilt = value(body, H::tilt_angle);
  tilt = rotate_towards(tilt, goal, angle_between(tilt, goal) * dt() * 2);
  value(body, H::bob_phase) = tilt;
}

void tilt_events(GameFrame& f, FrameObject& body) {
  if (get(f, Key::heli_movex) <= -get(f, Key::heli_tilt)) tilt_toward(body, kTiltLeft);
  if (get(f, Key::heli_movex) >= get(f, Key::heli_tilt)) tilt_toward(body, get(f, Key::heli_mode4) < kStrafeStartTicks ? kTiltRight : kStrafeTilt);
}

void move_body(GameFrame& f, FrameObject& body) {
  if (get(f, Key::heli_speed) > get(f, Key::heli_topspeed)) set(f, Key::heli_speed, get(f, Key::heli_topspeed));
  add(f, Key::heli_movespeed, dt() * kAcceleration);
  if (get(f, Key::heli_movespeed) > get(f, Key::heli_speed)) set(f, Key::heli_movespeed, get(f, Key::heli_speed));
  const double c = cos_deg(get(f, Key::heli_moveangle)), s = sin_deg(get(f, Key::heli_moveangle));
  const double speed = get(f, Key::heli_movespeed);
  body.set_position(body.exact_x + speed * c * dt(), body.exact_y + speed * s * dt());
  set(f, Key::heli_movex, speed * c);
}

void aim_at_target(GameFrame& f, FrameObject& body) {
  if (get(f, Key::heli_gox) == -1 || get(f, Key::heli_goy) == -1) return;
  const double gx = get(f, Key::heli_gox), gy = get(f, Key::heli_goy);
  set(f, Key::heli_speed, kSpeedPerPixel * std::hypot(gx - body.exact_x, gy - body.exact_y));
  set(f, Key::heli_moveangle, std::atan2(std::trunc(gy) - std::trunc(body.exact_y), std::trunc(gx) - std::trunc(body.exact_x)) * kDegreesPerRadian);
  move_body(f, body);
}

bool is_grask(const FrameObject& npc) { return value(npc, alt::NPC::type) == npc_kind::helicopter_rider; }

}  // namespace

void heli_a_rise_on_throw(GameFrame& f, FrameObject&) {
  FrameObject* body = helicopter_body(f);
  if (get(f, Key::heli_mode) != as_number(State::hovering) || body == nullptr) return;
  set_state(f, Key::heli_mode, State::rising);
  add(f, Key::heli_mode3, 1);
  set(f, Key::heli_mode2, 0);  // the rise clock, not a state
  set(f, Key::heli_gox, body->exact_x);
  set(f, Key::heli_goy, body->exact_y - kRiseHeight);
}

void init_helicopter_a_keys(GameFrame& f) {
  if (has(f, Key::heli_topspeed)) return;
  insert(f, Key::heli_mode, as_number(State::opening_first));
  insert_helicopter_defaults(f);
}

void heli_a_steering_events(GameFrame& f) {
  FrameObject* body = helicopter_body(f);
  if (body == nullptr || get(f, Key::heli_movemode) != as_number(MoveMode::steered)) return;
  aim_at_target(f, *body);
  tilt_events(f, *body);
}

void heli_a_aim_struck_bombs(GameFrame& f) {
  // The aim point is the hit box's centre, kept in the scratch values; without a hit box they hold
  // whatever they held, and the bombs are aimed there.
  double& cx = global_number(f, global_value::scratch_counter);
  double& cy = global_number(f, global_value::scratch_angle);
  FrameObject* box = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    if (box == nullptr && value(npc, alt::NPC::type) == npc_kind::helicopter_body) box = &npc;
  });
  if (box != nullptr) {
    cx = box->exact_x;
    cy = box->exact_y - sprite_of(*box).get_height() / 2.0;
  }
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& b) {
        return value(b, alt::NPC::type) == npc_kind::thrown_explosive && value(b, alt::NPC::variable) == kGraskBombVariant &&
               value(b, alt::NPC::maxspeed) == explosive::kStruckEmpMark;
      },
      [&](FrameObject& b) {
        value(b, alt::NPC::maxspeed) = std::atan2(std::trunc(cy) - std::trunc(b.exact_y), std::trunc(cx) - std::trunc(b.exact_x)) * kDegreesPerRadian;
      });
}

void helicopter_phase_a_events(GameFrame& f) {
  if (!has(f, Key::grask_mode)) init_grask_keys(f);
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_grask, [&](InstanceList&) {
    if (get(f, Key::grask_mode) != as_number(GraskMode::taken_away)) grask_events(f);
  });
  init_helicopter_a_keys(f);
  run_steps_in_order(kLeadSteps, [&] { return boss_state(f); }, f);
  heli_a_steering_events(f);
  if (get(f, Key::heli_mode) > 0) heli_a_aim_struck_bombs(f);
  run_steps_in_order(kFlightSteps, [&] { return boss_state(f); }, f);
  if (FrameObject* body = helicopter_body(f); body != nullptr && get(f, Key::heli_mode) < as_number(State::between_phases)) {
    add(f, Key::heli_shield, frame_units());
    tint(*body, Color{255, 255, 255, kOpaque});
    shield_blink(f, *body);
  }
  if (get(f, Key::heli_mode) > 0 && get(f, Key::heli_mode) <= as_number(State::rising) && get(f, Key::heli_mode4) < kStrafeStartTicks) heli_a_bomb_hit_events(f);
  run_steps_in_order(kReactionSteps, [&] { return boss_state(f); }, f);
}

}  // namespace helicopter
