// The desert launcher (kind 10): a hazard that waits, winds up and launches itself. The straight
// variant shoots along the way it was placed facing (its angle less a quarter turn) until it hits
// a wall, where it backs out, sticks in by its height, turns round and waits again; the jumping
// variant (`variable` 2) leaps straight up and falls back onto its start. Here the NPC moves and
// its body, a DesertEnemyBody, follows it and holds the phase.

#include <cmath>
#include <string>

#include "game/areas/area02/area02.h"
#include "game/areas/owner_bodies.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/movement_box.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace L = alt::DesertEnemyBody;
namespace E = alt::Effects;

enum class LauncherPhase : int { waiting = 0, launched = 1 };
bool in(const FrameObject& b, LauncherPhase p) { return state_is(value(b, L::launched), p); }
bool jumper(const FrameObject& b) { return value(b, L::jumper) == 1; }

const char* const kRedWeaknesses = "0,0,0,1,1,1,-1,3,0,0,1";
const char* const kPlainWeaknesses = "1,1,1,1,1,1,0,3,0,1,1";
constexpr double kSize = 56, kHealth = 35;
constexpr int kLaunchFrame = 6, kStuckFrame = 7, kWaitFrame = 1;
constexpr double kFlightSpeed = 800, kChallengeExtra = 200, kJumpSpeed = -1000, kJumpGravity = 2500;
constexpr double kWaitAfterFlight = 100, kWaitPerSecond = 60;
constexpr int kBackOutSteps = 30;
constexpr double kSmokeSpeed = 150, kSmokeSpread = 45, kQuarter = 90;
constexpr int kRedQuads = 4;
constexpr double kContactAbove = 48;

bool challenge(GameFrame& f) { return global_number(f, global_value::challenge_level) >= 1; }
double angle_of(FrameObject& n) { return sprite_of(n).get_angle(); }

void move_npc(FrameObject& n, double x, double y) {
  n.set_position(x, y);
  value(n, N::x) = x;
  value(n, N::y) = y;
}

void launcher_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::DesertEnemyBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  body.set_angle(static_cast<float>(angle_of(n)));
  body.move_to_back();
  value(body, L::wait_rate) = string_to_int(get_token_default(text(n, N::data), 2));
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::stompable) = 0;
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::hurtful) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::usurper) = 0;
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kPlainWeaknesses;
  if (value(n, N::variable) >= 1) {
    body.set_animation("Red");
    value(n, N::vulnerable) = -1;
    value(n, N::quads) = kRedQuads;
    value(n, N::seeme) = 0;
    text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
    if (value(n, N::variable) == 2) value(body, L::jumper) = 1;
  }
}

// Two puffs of smoke fanning out behind a launcher that has come to rest.
void rest_smoke(GameFrame& f, FrameObject& b, FrameObject& n) {
  for (const double spread : {kSmokeSpread, -kSmokeSpread}) {
    Sprite& puff = *make_effect(f, n.exact_x, n.exact_y, b.layer != nullptr ? b.layer->index : level_layer::sprites);
    puff.set_animation("Smoke 1");
    value(puff, E::movespeed) = kSmokeSpeed;
    value(puff, E::movedir) = angle_of(n) - kQuarter + spread;
  }
}

void come_to_rest(GameFrame& f, FrameObject& b, FrameObject& n) {
  set_state(value(b, L::launched), LauncherPhase::waiting);
  show_at_frame(sprite_of(b), sprite_of(b).get_animation_name().c_str(), kStuckFrame, true);
  value(b, L::countdown) = kWaitAfterFlight;
  rest_smoke(f, b, n);
}

// Clear of the wall again: pushed in by its height along its flight, turned round, at rest.
// Returns whether it came clear.
bool launcher_embed(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (player::overlaps_solid(f, n)) return false;
  const double a = angle_of(n) - kQuarter, h = sprite_of(n).get_height();
  move_npc(n, n.exact_x + h * cos_deg(a), n.exact_y + h * sin_deg(a));
  sprite_of(n).set_angle(static_cast<float>(angle_of(n) + kHalfTurn));
  come_to_rest(f, b, n);
  return true;
}

// One pixel at a time back along its flight, at most 30; still inside after that, it flies on and
// is tested again next pass.
void launcher_back_out(GameFrame& f, FrameObject& n, FrameObject& b) {
  for (int i = 0; i < kBackOutSteps; ++i) {
    const double back = angle_of(n) + kQuarter;
    n.set_position(n.exact_x + cos_deg(back), n.exact_y + sin_deg(back));
    if (launcher_embed(f, n, b)) return;
  }
}

void launcher_jump(GameFrame& f, FrameObject& b, FrameObject& n) {
  const double step = value(b, L::countdown) * dt();
  b.set_position(b.exact_x, b.exact_y + step);
  move_npc(n, n.exact_x, n.exact_y + step);
  value(b, L::countdown) += kJumpGravity * dt();
  if (n.exact_y > value(b, L::land_y)) {
    move_npc(n, n.exact_x, value(b, L::land_y));
    come_to_rest(f, b, n);
  }
}

void launcher_states(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  double extra = 0;
  if (in(b, LauncherPhase::waiting) && s.get_frame() == kLaunchFrame) {
    set_state(value(b, L::launched), LauncherPhase::launched);
    if (jumper(b)) {
      value(b, L::countdown) = kJumpSpeed;
      value(b, L::land_y) = n.exact_y;
    }
  }
  if (challenge(f)) extra = kChallengeExtra;
  if (in(b, LauncherPhase::launched) && !jumper(b)) {
    s.force_frame(kLaunchFrame);
    const double a = angle_of(n) - kQuarter, v = extra + kFlightSpeed;
    move_npc(n, n.exact_x + v * dt() * cos_deg(a), n.exact_y + v * dt() * sin_deg(a));
    if (player::overlaps_solid(f, n)) launcher_back_out(f, n, b);
  } else if (in(b, LauncherPhase::launched)) {
    s.force_frame(kLaunchFrame);
    launcher_jump(f, b, n);
  }
  if (in(b, LauncherPhase::waiting) && value(b, L::countdown) > 0) {
    const double wind = (value(b, L::wait_rate) + kWaitPerSecond) * dt();
    value(b, L::countdown) -= wind;
    if (challenge(f)) value(b, L::countdown) -= wind;
    if (s.get_frame() == kWaitFrame) s.force_frame(kWaitFrame);
    if (value(b, L::countdown) <= 0) {
      value(b, L::countdown) = 0;
      s.resume_animation();
    }
  }
  if (value(n, N::variable) == 1) text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
}

void launcher_place_body(GameFrame& f, FrameObject& body, FrameObject& owner) {
  Sprite& s = sprite_of(body);
  s.set_angle(static_cast<float>(angle_of(owner)));
  s.set_position(round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)));
  s.color = Color{255, 255, 255, s.color.a};
  npc_hurt_shake(f, body);
}

// Within reach (the NPC's drawn width from the protagonist's aim point), a touch hurts him.
void launcher_contact(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const double half = sprite_of(m).get_height() / 2;
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) {
        return sprite_of(n).get_width() >= std::hypot(m.exact_x - n.exact_x, m.exact_y - kContactAbove - n.exact_y);
      },
      [&](FrameObject&) {
        if (count_where(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return m.overlaps(n); }) == 0) {
          return;
        }
        projectile::new_hit_box(f, m.exact_x, m.exact_y - half, level_layer::sprites, static_cast<float>(kDesertTouchBox), kDesertTouchDamage, hit_target::protagonist);
      });
}

}  // namespace

void desert_launcher_events(GameFrame& f) {
  if (!area02_kind_on(f, npc_kind::desert_launcher)) return;
  global_cell_value(f, global_cell::scratch_list2).set_string(kRedWeaknesses);
  start_new_npcs(f, launcher_setup);
  each_body_with_owner(f, type_id::DesertEnemyBody, [&](FrameObject& body, FrameObject& owner) { launcher_states(f, body, owner); });
  each_body_with_owner(f, type_id::DesertEnemyBody, [&](FrameObject& b, FrameObject& n) { launcher_place_body(f, b, n); });
  launcher_contact(f);
  for_each_instance(f, type_id::DesertEnemyBody, [&](FrameObject& b) { npc_remove_self_when_dead(f, b); });
}
