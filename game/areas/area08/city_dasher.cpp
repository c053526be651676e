// The city dasher (kind 36): a spinning body that drifts along its heading while it slows, then
// stops, aims at the protagonist, winds up and dashes in a straight line. Only the dash hurts; a
// wall shatters it with smoke and debris and leaving the view removes it. Its body is a
// CityEnemyBody on the NPC box; the body-follow routine here serves the spring trap too.
//
// The body's `state` is drifting (0), winding up (1) or dashing (2).

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/owner_bodies.h"
#include "game/dialogue/dialogue_box.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::CityEnemyBody;

enum class DasherState : int { drifting = 0, winding_up = 1, dashing = 2 };

constexpr double kSize = 70, kHealth = 50, kBigSize = 100, kBigHealth = 100;
constexpr int kBigFrame = 2;
constexpr double kBaseSpeed = 100, kMaxSpeed = 3000, kSlowing = 3, kDashSpeed = 1200;
constexpr double kDriftSpin = 200, kDashSpin = 1500;
constexpr double kWindUpTicks = 40, kSparkTicks = 8, kTintTicks = 2;
constexpr double kContactShare = 0.65;
constexpr int kPuffs = 4, kDebris = 5;
constexpr double kBreakShake = 10;
const char* const kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
const char* const kWeakMulti = "0,0,0,1,2,2,0,0,0,0,0";
// The spark every 8 ticks, kept as one text so that a spark allocates nothing.
const std::string kSpark = "AnimFrame,75,Filter,255,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,800,#Resize,-400,Back";

DasherState state(const FrameObject& b) { return state_in<DasherState>(value(b, D::state)); }
void set_state(FrameObject& b, DasherState s) { value(b, D::state) = as_number(s); }

void dasher_init(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::CityEnemyBody, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 2;
  value(n, N::seeme) = 1;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  value(n, N::enabled) = 0;
  value(n, N::quads) = 0;
  value(n, N::deathpause) = 0;
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  const std::string& data = text(n, N::data);
  value(body, D::state_timer) = string_to_int(get_token_default(data, 1));
  value(body, D::heading) = string_to_int(get_token_default(data, 2));
  value(body, D::speed) = string_to_int(get_token_default(data, 3));
  body.set_collision_type(collision_type::per_pixel);
  if (value(n, N::variable) == 1) {
    value(n, N::maxhealth) = kBigHealth;
    value(n, N::health) = kBigHealth;
    value(n, N::width) = kBigSize;
    value(n, N::height) = kBigSize;
    box.set_width(static_cast<float>(value(n, N::width)));
    box.set_height(static_cast<float>(value(n, N::height)));
    body.force_frame(kBigFrame);
  }
}

// --- the effects of a break (a wall or death) ---

void smoke_puff(GameFrame& f, const FrameObject& n, int layer) {
  const int d = random_int(360);
  const int s = 200 + random_int(200);
  spawn_effect_call(f, layer, n.exact_x, n.exact_y,
                    property_text({"Animation,Smoke 2,#AnimDestroy,1,#MoveSpeed,", number_to_string(s), ",#MoveDir,",
                                   number_to_string(d)}),
                    {type_id::NPC, type_id::CityEnemyBody});
  spawn_effect_call(f, layer, n.exact_x, n.exact_y, "AnimFrame,12,Width*,0.7,Height*,0.7,#SubOpacity,800",
                    {type_id::NPC, type_id::CityEnemyBody});
}

void debris(GameFrame& f, const FrameObject& n) {
  const int a = random_int(400) - 200;
  const int g = -500 - random_int(800);
  const int m = random_int(1000) - 500;
  const int frame = 10 + random_int(2);
  spawn_effect_call(f, "Front", n.exact_x, n.exact_y,
                    property_text({"AnimFrame,", number_to_string(frame), ",#Opacity,800,#SubOpacity,600,#MoveDir,",
                                   number_to_string(m), ",#Gravity,", number_to_string(g), ",#MoveSpeed,-3000,#Angle,",
                                   number_to_string(a)}),
                    {type_id::NPC});
}

// The break: the crash, a shake, four puffs on the body's layer and five pieces of debris.
void break_apart(GameFrame& f, const FrameObject& n, const FrameObject& body) {
  play_sound_call(f, sound_id::boom, 0.8, n.exact_x, 0, {type_id::NPC, group_id::Solids, type_id::CityEnemyBody});
  shake_view(f, kBreakShake);
  const int layer = layer_index_of(body);
  for (int i = 0; i < kPuffs; ++i) smoke_puff(f, n, layer);
  for (int i = 0; i < kDebris; ++i) debris(f, n);
}

// --- the states ---

void aim(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, D::state_timer) > 0) return;
  b.set_layer(level_layer::sprites);
  spawn_effect_call(f, layer_index_of(b), n.exact_x, n.exact_y,
                    "AnimFrame,122,Filter,255,Width*,0.2,Height*,0.2,#Opacity,300,#SubOpacity,1500,#Resize,1200",
                    {type_id::NPC, type_id::CityEnemyBody});
  set_state(b, DasherState::winding_up);
  value(b, D::speed) = 0;
  FrameObject& m = protagonist(f);
  const double dy = trunc_i32(m.exact_y - sprite_of(m).get_height() * 0.5) - trunc_i32(n.exact_y);
  const double dx = trunc_i32(m.exact_x) - trunc_i32(n.exact_x);
  value(b, D::heading) = std::atan2(dy, dx) * kDegreesPerRadian;
}

void drifting_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, D::state_timer) -= frame_units();
  const double speed = value(b, D::speed);
  value(b, D::speed) = std::clamp(speed - speed * dt() * kSlowing, 0.0, kMaxSpeed);
  b.set_layer(level_layer::front);
  Sprite& s = sprite_of(b);
  s.set_angle(static_cast<float>(s.get_angle() + dt() * kDriftSpin));
  aim(f, n, b);
}

void winding_up_step(GameFrame&, FrameObject&, FrameObject& b) {
  value(b, D::state_timer) += frame_units();
  if (value(b, D::state_timer) < kWindUpTicks) return;
  set_state(b, DasherState::dashing);
  value(b, D::speed) = kDashSpeed;
}

void dashing_step(GameFrame&, FrameObject&, FrameObject& b) {
  Sprite& s = sprite_of(b);
  s.set_angle(static_cast<float>(s.get_angle() + dt() * kDashSpin));
}

using DasherStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
constexpr StateStep<DasherState, DasherStep> kDasherSteps[] = {
    {DasherState::drifting, drifting_step},
    {DasherState::winding_up, winding_up_step},
    {DasherState::dashing, dashing_step},
};

void move_along_heading(FrameObject& n, const FrameObject& b) {
  const double speed = value(b, D::speed) + kBaseSpeed;
  const double h = value(b, D::heading);
  n.set_position(n.exact_x + speed * cos_deg(h) * dt(), n.exact_y + speed * sin_deg(h) * dt());
}

void dash_end(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(n, N::onscreen) == 0) {
    b.destroy();
    n.destroy();
    return;
  }
  if (!projectile::overlaps_any(f, n, group_id::Solids)) return;
  b.destroy();
  n.destroy();
  break_apart(f, n, b);
}

// Only the dash hurts, and only within 65% of the box; also in the pass the dash shatters on a wall
// (the destroyed dasher stays in its list to the pass's end).
void contact(GameFrame& f, FrameObject& n, const FrameObject& b) {
  Sprite& box = sprite_of(n);
  box.set_width(static_cast<float>(box.get_width() * kContactShare));
  box.set_height(static_cast<float>(box.get_height() * kContactShare));
  if (state(b) == DasherState::dashing && n.overlaps(protagonist(f))) city_contact_hit_box(f);
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
}

void spark(GameFrame& f, const FrameObject& n, FrameObject& b) {
  if (value(b, D::spark_timer) < 0) return;
  value(b, D::spark_timer) -= kSparkTicks;
  const int ry = random_int(32);
  const int rx = random_int(32);
  spawn_effect_call(f, layer_index_of(b), n.exact_x - 16 + rx, n.exact_y - 16 + ry,
                    kSpark, {type_id::NPC, type_id::CityEnemyBody});
  value(b, D::tint_timer) = kTintTicks;
}

void body_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  spark(f, n, b);
  // A state a step leaves for runs its own step in the same pass (the aim winds up at once).
  run_steps_in_order(kDasherSteps, [&] { return state(b); }, f, n, b);
  if (state(b) != DasherState::winding_up) move_along_heading(n, b);
  if (state(b) == DasherState::dashing) dash_end(f, n, b);
  contact(f, n, b);
}

void dasher_update(GameFrame& f, FrameObject& n) {
  FrameObject* body = city_body_of(f, type_id::CityEnemyBody, n);
  if (body == nullptr) return;
  value(*body, D::spark_timer) += frame_units();
  body_states(f, n, *body);
}

void dasher_body_damage(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (value(n, N::health) <= 0) {
    b.destroy();
    break_apart(f, n, b);
  }
  if (value(b, D::tint_timer) > 0 && value(n, N::vulnerable) > -10) {
    b.color = Color{87, 201, kOpaque, b.color.a};
    value(b, D::tint_timer) -= frame_units();
  }
}

}  // namespace

void city_contact_hit_box(GameFrame& f) {
  FrameObject& m = protagonist(f);
  Sprite* hit = make_random(f, m.exact_x, m.exact_y - sprite_of(m).get_height() * 0.5, level_layer::sprites);
  if (hit == nullptr) return;
  hit->set_width(kCityContactBox);
  hit->set_height(kCityContactBox);
  value(*hit, alt::Randoms::type) = random_type::hitbox;
  value(*hit, alt::Randoms::HitBox::damage) = kCityContactDamage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

// A body destroyed earlier in the pass (a group taking the room's enemy bodies away) is still the
// NPC's body until the pass ends: its update still runs on it.
FrameObject* city_body_of(GameFrame& f, int body_type, const FrameObject& npc) {
  return first_of_kind(f, body_type, alt::EnemyBody::npc_id, value(npc, N::id));
}

// Every body follows, those whose dash ended on this pass included (they stay in their list to the
// pass's end): a dasher at 0 health on the pass its dash ends still breaks apart with its burst.
void city_bodies_follow(GameFrame& f, int body_type, void (*damage)(GameFrame&, FrameObject& body, FrameObject& npc)) {
  each_body_with_owner(f, body_type, [&](FrameObject& b, FrameObject& owner) {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
    });
    b.set_position(round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)));
    b.color = Color{kOpaque, kOpaque, kOpaque, b.color.a};
    if (npc_hurt(owner)) {
      jitter_body(b, round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)), kHurtShakeReach);
      b.color = Color{kOpaque, 0, 0, b.color.a};
    }
    damage(f, b, owner);
  });
}

void run_npc_kind36(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  if (!npcs.any_selected()) return;
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    dasher_init(g, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) { dasher_update(f, n); });
  city_bodies_follow(f, type_id::CityEnemyBody, dasher_body_damage);
}
