// The spinning orbiter (kind 24): its body grows out of nothing and spins until its NPC box stands
// on the ground; then the box circles a fixed point, slowly at first, trailing small explosions
// and whirring the louder the nearer it is to the view's middle, and hurts the protagonist by
// touch. Its body, a ForestEnemyBodyA on the Front layer, is drawn on the box.
//
// The body's `phase` is falling (0) or orbiting (from 1, counting up).

#include <cmath>
#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_bank.h"

namespace {

namespace N = alt::NPC;
namespace A = alt::ForestEnemyBodyA;

enum class OrbiterPhase : int { falling = 0, orbiting = 1 };
// The placement option that puts the orbit round the arena's middle.
constexpr double kArenaOrbit = 1;

const std::string kWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr double kSize = 80, kHealth = 30, kQuads = 5, kDrop = 5;
constexpr int kBoxFrame = 2;
constexpr double kGrowRate = 300, kFallSpin = 150, kDefaultRate = 50, kBodySpin = 25;
// The arena's orbit: round (1920, 1088), 664 pixels out facing right, 968 facing left.
constexpr double kArenaX = 1920, kArenaY = 1088, kRightRadius = 664, kLeftRadius = 968;
// Any other placement circles a point one radius over where it landed, starting from there.
constexpr double kLocalRadius = 160;
// The first 50 ticks at a tenth of the speed; the phase then jumps to 100.
constexpr double kSlowTicks = 50, kFastPhase = 100, kSlowFactor = 10;
constexpr double kTrailTicks = 3, kWhirTicks = 6, kLoudest = -7, kWhirFalloff = 60;
constexpr double kContactMargin = 16, kContactDamage = 5, kChallengeContactDamage = 15;

double phase(const FrameObject& b) { return value(b, A::phase); }

constexpr auto play = kind_sound<type_id::NPC>;

void orbiter_create(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::ForestEnemyBodyA, value(n, N::x), value(n, N::y), level_layer::front);
  body.set_width(0);
  value(body, A::spin_rate) = string_to_int(get_token_default(text(n, N::data), 1));
  body.move_to_back();
  Sprite& box = sprite_of(n);
  box.force_frame(kBoxFrame);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::maxhealth) = kHealth;
  value(n, N::quads) = kQuads;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::enabled) = 1;
  value(n, N::seeme) = 1;
  value(n, N::drop) = kDrop;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  text_bank().assign(text(n, N::weaknesses), kWeaknesses);  // a new orbiter's text: room from the bank
}

// --- the phases ---

void land(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(n, N::air) != air_state::grounded) return;
  set_state(value(b, A::phase), OrbiterPhase::orbiting);
  value(n, N::enabled) = 0;
  spawn_effect_call(f, "Sprites", n.exact_x, n.exact_y,
                    "AnimFrame,7,Width*,0.2,Height*,0.2,Filter,255,#Resize,800,#SubOpacity,800", {type_id::NPC});
  play(f, sound_id::explosion, 3.5, n.exact_x, -8);
  if (value(n, N::variable) == kArenaOrbit) {
    value(b, A::orbit_centre_x) = kArenaX;
    value(b, A::orbit_centre_y) = kArenaY;
    value(b, A::orbit_angle) =
        std::atan2(trunc_i32(n.exact_y) - kArenaY, trunc_i32(n.exact_x) - kArenaX) * kDegreesPerRadian;
    if (value(n, N::direction) == 1) value(b, A::orbit_radius) = kRightRadius;
    if (value(n, N::direction) == -1) value(b, A::orbit_radius) = kLeftRadius;
  } else {
    // Without the arena's centre the orbit would circle the room's corner at no radius: it circles
    // over its landing point instead, the landing point at the bottom of the circle.
    value(b, A::orbit_centre_x) = n.exact_x;
    value(b, A::orbit_centre_y) = n.exact_y - kLocalRadius;
    value(b, A::orbit_angle) = kQuarterTurn;
    value(b, A::orbit_radius) = kLocalRadius;
  }
}

void falling_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  s.set_angle(static_cast<float>(s.get_angle() + kFallSpin * dt() * value(n, N::direction)));
  land(f, n, b);
}

void orbit(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(b, A::sound_volume) > kLoudest) value(b, A::sound_volume) = kLoudest;
  double& angle = value(b, A::orbit_angle);
  if (phase(b) < kSlowTicks) {
    angle += value(b, A::spin_rate) / kSlowFactor * dt();
  } else {
    angle += value(b, A::spin_rate) * dt();
    if (phase(b) < kFastPhase) value(b, A::phase) = kFastPhase;
  }
  if (angle >= kFullTurn) angle -= kFullTurn;
  if (angle < 0) angle += kFullTurn;
  value(n, N::x) = value(b, A::orbit_radius) * cos_deg(angle) + value(b, A::orbit_centre_x);
  value(n, N::y) = value(b, A::orbit_radius) * sin_deg(angle) + value(b, A::orbit_centre_y);
  place_at(n, value(n, N::x), value(n, N::y));
  if (value(b, A::trail_timer) >= kTrailTicks) {
    value(b, A::trail_timer) -= kTrailTicks;
    const int dy = random_int(25);
    const int dx = random_int(25);
    spawn_effect_call(f, "Front", n.exact_x - 12 + dx, n.exact_y - 12 + dy, "Animation,Explosion 1,Back", {type_id::NPC});
  }
  if (value(b, A::sound_timer) >= kWhirTicks) {
    value(b, A::sound_timer) -= kWhirTicks;
    play(f, sound_id::swing, 4, n.exact_x, value(b, A::sound_volume));
  }
}

void orbiting_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double ticks = frame_units();
  value(b, A::phase) += ticks;
  Sprite& s = sprite_of(b);
  s.set_angle(static_cast<float>(s.get_angle() + value(b, A::spin_rate) * kBodySpin * dt() * value(n, N::direction)));
  value(b, A::trail_timer) += ticks;
  value(b, A::sound_timer) += ticks;
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double cx = view.exact_x + global_number(f, global_value::screen_width) / 2;
  const double cy = view.exact_y + global_number(f, global_value::screen_height) / 2;
  value(b, A::sound_volume) = -std::hypot(n.exact_x - cx, n.exact_y - cy) / kWhirFalloff;
  orbit(f, n, b);
}

using OrbiterStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
constexpr StateStep<OrbiterPhase, OrbiterStep> kOrbiterSteps[] = {
    {OrbiterPhase::falling, falling_step},
    {OrbiterPhase::orbiting, orbiting_step},
};

void orbiter_body(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  const double full = s.image_width() * 2.0;
  if (s.get_width() < full) s.set_width(static_cast<float>(s.get_width() + kGrowRate * dt()));
  if (s.get_width() > full) s.set_width(static_cast<float>(full));
  keep_proportions(s);
  // Landing moves it into its orbit, which starts in the same pass.
  if (phase(b) == 0) run_state_step(kOrbiterSteps, OrbiterPhase::falling, f, n, b);
  if (value(b, A::spin_rate) == 0) value(b, A::spin_rate) = kDefaultRate;
  if (phase(b) >= 1) run_state_step(kOrbiterSteps, OrbiterPhase::orbiting, f, n, b);
}

void contact(GameFrame& f, FrameObject& n) {
  FrameObject& m = protagonist(f);
  const double cx = m.exact_x, cy = m.exact_y - sprite_of(m).get_height() / 2;
  if (std::hypot(cx - n.exact_x, cy - n.exact_y) > sprite_of(n).get_width() + kContactMargin) return;
  protagonist_contact_box(
      f, global_number(f, global_value::challenge_level) > 0 ? kChallengeContactDamage : kContactDamage);
}

void follow(GameFrame& f, FrameObject& b, FrameObject& n) {
  const double rx = round_half_up(value(n, N::x)), ry = round_half_up(value(n, N::y));
  b.set_position(rx, ry);
  tint_body(b, kOpaque, kOpaque, kOpaque);
  if (npc_hurt(n)) shake_body_red(b, rx, ry);
  if (value(n, N::vulnerable) <= kNpcDying) {
    shake_body_white(b, rx, ry);
    b.set_layer(level_layer::front);
    npc_remove_when_dead(f, b);
  }
}

}  // namespace

void forest_kind24_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    orbiter_create(g, n);
  });
  for_each_instance(f, type_id::ForestEnemyBodyA, [&](FrameObject& b) {
    run_with_living_owner(f, b, [&](FrameObject& body, FrameObject& owner) { orbiter_body(f, body, owner); });
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (value(n, N::health) > 0) contact(f, n);
  });
  each_body_with_owner(f, type_id::ForestEnemyBodyA, [&](FrameObject& body, FrameObject& owner) { follow(f, body, owner); });
}
