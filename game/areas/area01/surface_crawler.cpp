// The surface crawler (kind 2): a small crawler that clings to a floor, a ceiling or a wall and
// creeps along it at 100 pixels per second, turning back at obstacles and at the surface's end,
// resting and starting again at random. It does not use the common enemy motion: its body, a
// FirstAreaWalkerBody, moves, and its NPC box is put back on the body every pass.
//
// A crawler rests or creeps (the body's `walking`); the pass runs what both share, then the step
// of its state.

#include <cmath>
#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace W = alt::FirstAreaWalkerBody;

enum class CrawlerState : int { resting = 0, creeping = 1 };
// The surface it clings to, found at set-up and kept.
enum class Surface : int { floor = 0, ceiling = 1, wall_right = 2, wall_left = 3 };

const std::string kWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr double kSize = 32, kHealth = 13;
constexpr double kCreepSpeed = 100;
constexpr double kBodySize = 48;
// The rolls: 5 turns it about, 10 starts or stops it; 600 is a turn request.
constexpr int kRollRange = 70, kTurnRoll = 5, kWalkRoll = 10;
constexpr double kCoolDown = -20, kTurnRequest = 600;
constexpr double kContactReach = 24;

bool creeping(const FrameObject& b) { return state_is(value(b, W::walking), CrawlerState::creeping); }

// --- set-up ---

struct SurfaceFit {
  Surface surface;
  double side, angle, dx, dy;
};
void take_surface(FrameObject& body, const SurfaceFit& fit) {
  set_state(value(body, W::surface), fit.surface);
  value(body, W::side) = fit.side;
  sprite_of(body).set_angle(static_cast<float>(fit.angle));
  value(body, W::offset_x) = fit.dx;
  value(body, W::offset_y) = fit.dy;
}

void find_surface(GameFrame& f, FrameObject& n, FrameObject& body) {
  const double x = n.exact_x, y = n.exact_y;
  // A later match overrides an earlier one.
  n.set_position(x, y - 1);
  if (overlaps_wall(f, n)) take_surface(body, {Surface::ceiling, -1, 180, 0, -32});
  n.set_position(x + 1, y);
  if (overlaps_wall(f, n)) take_surface(body, {Surface::wall_right, 1, 270, 16, -16});
  n.set_position(x - 1, y);
  if (overlaps_wall(f, n)) take_surface(body, {Surface::wall_left, -1, 90, -16, -16});
  n.set_position(x, y);
}

void crawler_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::FirstAreaWalkerBody, value(n, N::x), value(n, N::y),
                                 level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::health) = kHealth;
  value(n, N::maxhealth) = kHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 1;
  value(n, N::seeme) = 1;
  value(n, N::usurper) = 0;
  text(n, N::weaknesses) = kWeaknesses;
  sprite_of(n).set_width(static_cast<float>(kSize));
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  value(body, W::heading) = value(n, N::direction);
  find_surface(f, n, body);
}

// --- the timers ---

void crawler_timers(GameFrame& f) {
  const double t = frame_units();
  for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
    if (value(b, W::decision) < 0) value(b, W::decision) += t;
  });
  for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
    if (value(b, W::decision) < 0) return;
    value(b, W::tick_pile) += t;
    if (value(b, W::tick_pile) < 1) return;
    value(b, W::tick_pile) -= 1;
    value(b, W::decision) = random_int(kRollRange);
  });
  for_each_instance(f, type_id::FirstAreaWalkerBody, [](FrameObject& b) {
    if (value(b, W::decision) == kTurnRoll) {
      value(b, W::heading) = -value(b, W::heading);
      value(b, W::decision) = kCoolDown;
    }
    if (value(b, W::decision) == kWalkRoll) {
      value(b, W::walking) = 1 - value(b, W::walking);
      value(b, W::decision) = kCoolDown;
    }
  });
}

// --- creeping ---

// One creep along the surface's axis: a step, back from an obstacle, and a probe one body ahead
// for the surface's end. `along` moves the body by d along the surface, `probe` moves it to the
// probe point and back.
void creep(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const double heading = value(b, W::heading);
  const double side = value(b, W::side);
  const double step = dt() * kCreepSpeed * heading;
  const bool across = state_is(value(b, W::surface), Surface::floor) || state_is(value(b, W::surface), Surface::ceiling);
  // A crawler on a surface on its left or above keeps a pixel off it while it moves.
  const double off = side == -1 ? 1 : 0;
  auto move = [&](double dx, double dy) { b.set_position(b.exact_x + dx, b.exact_y + dy); };
  if (across) {
    move(0, off);
    move(step, 0);
    if (overlaps_wall(f, b)) {
      move(-step, 0);
      value(b, W::decision) = kTurnRequest;
    }
    // A floor crawler probes the floor under its feet (its surface lies below it).
    const double probe_y = side == 0 ? 2 : 2 * side;
    const double ahead = std::abs(s.get_width()) * heading;
    move(ahead, probe_y);
    if (!overlaps_wall(f, b)) value(b, W::decision) = kTurnRequest;
    move(-ahead, -probe_y);
    move(0, -off);
  } else {
    move(off, 0);
    move(0, step);
    if (overlaps_wall(f, b)) {
      move(0, -step);
      value(b, W::decision) = kTurnRequest;
    }
    const double ahead = std::abs(s.get_height()) * heading;
    move(2 * side, ahead);
    if (!overlaps_wall(f, b)) value(b, W::decision) = kTurnRequest;
    move(-2 * side, -ahead);
    move(-off, 0);
  }
}

void creeping_step(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  s.set_width(static_cast<float>(kBodySize));
  s.set_height(static_cast<float>(kBodySize));
  creep(f, b);
  if (value(b, W::decision) == kTurnRequest) {
    value(b, W::heading) = -value(b, W::heading);
    value(b, W::decision) = 0;
  }
  s.set_width(static_cast<float>(s.image_width() * 2.0 * value(b, W::heading)));
  s.set_height(static_cast<float>(s.image_height() * 2.0));
  if (!s.animation_is("Walking")) show_from_start(s, "Walking");
}

void resting_step(GameFrame&, FrameObject& b) {
  Sprite& s = sprite_of(b);
  if (!s.animation_is("Default")) show_from_start(s, "Default");
}

using CrawlerStep = void (*)(GameFrame&, FrameObject& body);
constexpr StateStep<CrawlerState, CrawlerStep> kCrawlerSteps[] = {
    {CrawlerState::resting, resting_step},
    {CrawlerState::creeping, creeping_step},
};

// --- the owner on the body ---

void follow(GameFrame&, FrameObject& body, FrameObject& owner) {
  const double dx = value(body, W::offset_x), dy = value(body, W::offset_y);
  owner.set_position(body.exact_x - dx, body.exact_y - dy);
  value(owner, N::x) = owner.exact_x;
  value(owner, N::y) = owner.exact_y;
  Sprite& s = sprite_of(body);
  s.color = Color{255, 255, 255, s.color.a};
  s.set_width(static_cast<float>(s.image_width() * 2.0 * value(body, W::heading)));
  if (npc_hurt(owner)) {
    jitter_body(body, value(owner, N::x) + dx, value(owner, N::y) + dy, 8);
    s.color = Color{255, 0, 0, s.color.a};
    set_state(value(body, W::walking), CrawlerState::resting);
  }
}

void body_offset(const FrameObject& body, double& dx, double& dy) {
  dx = value(body, W::offset_x);
  dy = value(body, W::offset_y);
}

}  // namespace

void crawler_events(GameFrame& f) {
  start_new_npcs(f, crawler_init);
  for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      body.set_position(value(owner, N::x) + value(body, W::offset_x), value(owner, N::y) + value(body, W::offset_y));
    });
  });
  crawler_timers(f);
  // Creeping first, then the pictures of both states, in the order of the pass.
  for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
    if (creeping(b)) run_state_step(kCrawlerSteps, CrawlerState::creeping, f, b);
  });
  for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
    if (!creeping(b)) run_state_step(kCrawlerSteps, CrawlerState::resting, f, b);
  });
  each_body_with_owner(f, type_id::FirstAreaWalkerBody, [&](FrameObject& body, FrameObject& owner) { follow(f, body, owner); });
  for (double angle : {180.0, 270.0}) {
    for_each_instance(f, type_id::FirstAreaWalkerBody, [&](FrameObject& b) {
      Sprite& s = sprite_of(b);
      if (s.get_angle() == angle) s.set_width(static_cast<float>(-s.get_width()));
    });
  }
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    npc_side_contact_hit_box(f, n, kContactReach);
  });
}

void crawler_deaths(GameFrame& f) {
  npc_body_death(f, type_id::FirstAreaWalkerBody,
                 {.offset = body_offset, .twice_image = false, .remove = npc_remove_when_dead});
}
