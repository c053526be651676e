// The helicopter fight's first phase: Grask on foot throws his bombs, the helicopter flies in,
// hovers and strafes, and three bombs struck back into it make it carry Grask away. Its root runs
// while "heli_mode" is below 11: the keys, Grask, the helicopter's step (HelicopterBossState, in
// three tables by where the step runs in the pass), the steering toward "heli_gox"/"heli_goy",
// the aiming of struck bombs, the body's blink and the hit test.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_fight.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"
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
constexpr double kStrafeStart = 450;
// The blink: light blue, then pale cyan, in a cycle that shortens with each hit.
constexpr Color kBlinkBlue{87, 201, 255, kOpaque}, kBlinkCyan{160, 255, 255, kOpaque};
constexpr double kShieldCycle = 30, kBlinkShortening = 7.5;

double ticks() { return frame_units(); }

void request_line(GameFrame& f, int text) {
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = text;
}

void tint(FrameObject& o, Color c) { o.color = Color{c.r, c.g, c.b, o.color.a}; }

bool some_part_at_x(GameFrame& f, double x) {
  return count_where(f, type_id::BossPart, SelectionStart::select_all, [x](FrameObject& p) { return std::abs(p.exact_x - x) <= kArrivedX; }) > 0;
}

void init_grask_keys(const Keys& k) {
  k.insert("grask_mode", n(GraskMode::on_foot));
  k.insert("grask_stuns", 0);
  k.insert("grask_stun_boom", 0);
  k.insert("grask_stun_shot", 0);
  k.insert("grask_stun_wrench", 0);
  k.insert("grask_throwtime", 150);
  k.insert("grask_add", std::trunc(static_cast<float>(k.get("grask_throwtime")) / 3.0F));
}

// --- the steps, by state ---

void entrance_end(GameFrame& f, const Keys& k) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) == 1; },
                 [](FrameObject& m) { value(m, alt::MenuElement::advance) = 1; });
  k.set_state(State::introduction);
  k.set("heli_mode2", 0);
  request_line(f, line::introduction);
}

// "heli_mode2" is the entrance's step here: 0 spawn, 1 first point, 2 hover point.
void entrance_step(GameFrame& f) {
  const Keys k = keys(f);
  if (k.get("heli_mode2") == 0) {
    // A helicopter that a scene has already brought is not built twice.
    if (helicopter_body(f) == nullptr) {
      f.params.count = 0;
      section2_spawn_helicopter(f);
    }
    k.set("heli_volume2", kRotorArrivedDb);
    k.set("heli_mode2", 1);
    k.set("heli_gox", kFirstPointX);
    k.set("heli_goy", kFirstPointY);
    k.set("heli_topspeed", kEntranceTopSpeed);
    k.set("heli_speed", k.get("heli_topspeed"));
    k.set("heli_movespeed", k.get("heli_topspeed"));
    show_boss_health_bar_call(f, 0, 0);
  }
  if (k.get("heli_mode2") == 1 && some_part_at_x(f, k.get("heli_gox"))) {
    k.set("heli_mode2", 2);
    k.set("heli_gox", kHoverPointX);
    k.set("heli_goy", kHoverPointY);
    k.set("heli_topspeed", kHoverTopSpeed);
    k.set("heli_movespeed", 0);
  }
  if (k.get("heli_mode2") == 2 && some_part_at_x(f, k.get("heli_gox"))) entrance_end(f, k);
}

void introduction_step(GameFrame& f) {
  const Keys k = keys(f);
  k.add("heli_mode2", ticks());
  if (k.get("heli_mode2") >= kIntroTicks) {
    k.set_state(State::hovering);
    k.set("heli_mode2", 0);
    show_boss_health_bar_call(f, 0, 0);
  }
}

// Least body until the hover and the strafing runs come: the clocks run.
void hovering_step(GameFrame& f) {
  if (helicopter_body(f) == nullptr) return;
  const Keys k = keys(f);
  k.add("heli_mode2", ticks());
  k.add("heli_mode4", ticks());
}

// The rise after a throw: 96 px up, and down again after 50 ticks.
void rising_step(GameFrame& f) {
  const Keys k = keys(f);
  k.add("heli_mode2", ticks());
  if (k.get("heli_mode3") == 1 && k.get("heli_hp") == 0) {
    k.set("heli_mode3", 2);
    request_line(f, line::strike_back_hint);
  }
  if (k.get("heli_mode3") == 4) k.set("heli_mode3", 0);
  FrameObject* body = helicopter_body(f);
  if (k.get("heli_mode2") >= kRiseTicks && body != nullptr) {
    k.set_state(State::hovering);
    k.set("heli_mode2", 0);
    k.set("heli_goy", body->exact_y + kRiseHeight);
  }
}

// Least bodies until the hit reaction and the exit come: their clocks run.
void reaction_clocks(GameFrame& f) {
  const Keys k = keys(f);
  k.add("heli_mode2", ticks());
  k.add("heli_mode3", ticks());
}

using HeliStep = void (*)(GameFrame&);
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
    {State::hit_reaction, reaction_clocks},
    {State::carried_off, reaction_clocks},
};

void shield_blink(const Keys& k, FrameObject& body) {
  const double clock = k.get("heli_shield");
  if (clock >= 5 && clock < 9) tint(body, kBlinkBlue);
  if (clock >= 9 && clock < 13) tint(body, kBlinkCyan);
  const double cycle = kShieldCycle - kBlinkShortening * k.get("heli_hp");
  if (k.get("heli_shield") >= cycle) k.add("heli_shield", -cycle);
}

void tilt_toward(FrameObject& body, double goal) {
  double& tilt = value(body, H::tilt_angle);
  tilt = rotate_towards(tilt, goal, angle_between(tilt, goal) * dt() * 2);
  value(body, H::bob_phase) = tilt;
}

void tilt_events(const Keys& k, FrameObject& body) {
  if (k.get("heli_movex") <= -k.get("heli_tilt")) tilt_toward(body, kTiltLeft);
  if (k.get("heli_movex") >= k.get("heli_tilt")) tilt_toward(body, k.get("heli_mode4") < kStrafeStart ? kTiltRight : kStrafeTilt);
}

void move_body(const Keys& k, FrameObject& body) {
  if (k.get("heli_speed") > k.get("heli_topspeed")) k.set("heli_speed", k.get("heli_topspeed"));
  k.add("heli_movespeed", dt() * kAcceleration);
  if (k.get("heli_movespeed") > k.get("heli_speed")) k.set("heli_movespeed", k.get("heli_speed"));
  const double c = cos_deg(k.get("heli_moveangle")), s = sin_deg(k.get("heli_moveangle"));
  const double speed = k.get("heli_movespeed");
  body.set_position(body.exact_x + speed * c * dt(), body.exact_y + speed * s * dt());
  k.set("heli_movex", speed * c);
}

void aim_at_target(const Keys& k, FrameObject& body) {
  if (k.get("heli_gox") == -1 || k.get("heli_goy") == -1) return;
  const double gx = k.get("heli_gox"), gy = k.get("heli_goy");
  k.set("heli_speed", kSpeedPerPixel * std::hypot(gx - body.exact_x, gy - body.exact_y));
  k.set("heli_moveangle", std::atan2(std::trunc(gy) - std::trunc(body.exact_y), std::trunc(gx) - std::trunc(body.exact_x)) * kDegreesPerRadian);
  move_body(k, body);
}

bool is_grask(const FrameObject& npc) { return value(npc, alt::NPC::type) == npc_kind::helicopter_rider; }

}  // namespace

// Least body until Grask's own behaviour comes.
void grask_events(GameFrame&) {}
// Least body until the bomb hits come.
void heli_a_bomb_hit_events(GameFrame&) {}

void init_helicopter_a_keys(GameFrame& f) {
  const Keys k = keys(f);
  if (k.has("heli_topspeed")) return;
  k.insert("heli_mode", n(State::opening_first));
  for (const char* key : {"heli_mode2", "heli_mode3", "heli_mode4", "heli_hp"}) k.insert(key, 0);
  k.insert("heli_maxhp", 3);
  for (const char* key : {"heli_shield", "heli_movemode"}) k.insert(key, 0);
  k.insert("heli_topspeed", kHoverTopSpeed);
  for (const char* key : {"heli_speed", "heli_movespeed", "heli_moveangle"}) k.insert(key, 0);
  k.insert("heli_gox", -1);
  k.insert("heli_goy", -1);
  k.insert("heli_movex", 0);
  k.insert("heli_tilt", 50);
  k.insert("heli_text", 0);
}

void heli_a_steering_events(GameFrame& f) {
  const Keys k = keys(f);
  FrameObject* body = helicopter_body(f);
  if (body == nullptr || k.get("heli_movemode") != 0) return;
  aim_at_target(k, *body);
  tilt_events(k, *body);
}

void heli_a_aim_struck_bombs(GameFrame& f) {
  // Without the hit box there is nothing to aim at: the bombs keep flying straight up.
  FrameObject* box = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    if (box == nullptr && value(npc, alt::NPC::type) == npc_kind::helicopter_body) box = &npc;
  });
  if (box == nullptr) return;
  const double cx = box->exact_x, cy = box->exact_y - sprite_of(*box).get_height() / 2.0;
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& b) {
        return value(b, alt::NPC::type) == npc_kind::thrown_explosive && value(b, alt::NPC::variable) == kGraskBombVariant &&
               value(b, alt::NPC::maxspeed) == kStruckBombMark;
      },
      [&](FrameObject& b) {
        value(b, alt::NPC::maxspeed) = std::atan2(std::trunc(cy) - std::trunc(b.exact_y), std::trunc(cx) - std::trunc(b.exact_x)) * kDegreesPerRadian;
      });
}

void helicopter_phase_a_events(GameFrame& f) {
  const Keys k = keys(f);
  if (!k.has("grask_mode")) init_grask_keys(k);
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_grask, [&](InstanceList&) {
    if (k.get("grask_mode") != n(GraskMode::taken_away)) grask_events(f);
  });
  init_helicopter_a_keys(f);
  run_state_step(kLeadSteps, k.state(), f);
  heli_a_steering_events(f);
  if (k.mode() > 0) heli_a_aim_struck_bombs(f);
  run_state_step(kFlightSteps, k.state(), f);
  if (FrameObject* body = helicopter_body(f); body != nullptr && k.mode() < n(State::between_phases)) {
    k.add("heli_shield", ticks());
    tint(*body, Color{255, 255, 255, kOpaque});
    shield_blink(k, *body);
  }
  if (k.mode() > 0 && k.mode() <= n(State::rising) && k.get("heli_mode4") < kStrafeStart) heli_a_bomb_hit_events(f);
  run_state_step(kReactionSteps, k.state(), f);
}

}  // namespace helicopter
