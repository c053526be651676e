// The box physics every enemy shares: an NPC accelerates and slows horizontally, falls under its
// own gravity, is pushed out of walls and floors a pixel at a time, lands on the ground, on thin
// platforms and on standable boxes, and starts a fresh fall when it walks off a ledge. Rollers
// roll down slopes and bounce off walls; box enemies carry their body and their platform.
//
// The NPC's position is its feet. Its exact position lives in its values `x` and `y`; the object
// follows them rounded to the nearest pixel. The sprite height is changed for a step at a time to
// probe: shorter, so that the floor under a walker is not taken for a wall; 32 pixels, so that a
// landing finds the ground right under the feet.

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/sign.h"
#include "game/world/enemies.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;

// ObstacleBox value 1 of the walls that only enemies meet; they stand at their place only while
// the physics runs, and wait off screen otherwise.
constexpr double kEnemyOnlyWall = 66066;
constexpr double kEnemyWallParkX = -400;
constexpr double kEnemyWallParkY = 0;
// A platform of a box enemy that is carried or in the air waits off screen.
constexpr double kPlatformParkX = -200;
constexpr double kPlatformParkY = 0;

// A thrown enemy that lands slows six times as hard.
constexpr double kLandingBrake = 6;
// `roller`: a walker, a roller, a roller on a slope in this pass.
constexpr double kWalker = 0;
constexpr double kRoller = 1;
constexpr double kRollerOnSlope = 2;
// `fall`: standing, walked off a ledge.
constexpr double kNotStanding = 0;
constexpr double kStanding = 1;
constexpr double kOffLedge = 2;

// The pixels a walker is raised and shortened while it is pushed out of walls.
constexpr double kWallProbeLift = 16;
// How far an enemy is pushed out of a wall or a floor at most, a pixel at a time.
constexpr int kMaxWallSteps = 61;
constexpr int kMaxFloorSteps = 121;
// The box that finds the ground under the feet, and how tall a fast fall makes it at most.
constexpr float kLandingBoxHeight = 32.0f;
constexpr float kMaxLandingBoxHeight = 64.0f;
constexpr float kFallSpeedPerLandingPixel = 10.0f;
// How far below the feet a standing enemy feels for the ground.
constexpr double kGroundProbeDepth = 2;
// A rolling enemy probes the slope with a flat box.
constexpr float kRollerProbeHeight = 8.0f;
// A slope gives a roller this much of its deceleration on top of the step's.
constexpr double kSlopePull = 1.5;
// A roller on flat ground slows at twice its rate.
constexpr double kRollerFriction = 2;
// A roller that meets a wall comes back at half its speed, or stops below this speed.
constexpr float kBounceKeep = -0.5f;
constexpr double kBounceStopSpeed = 200;


bool overlaps_any(GameFrame& f, int list_id, const FrameObject& o) {
  const InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    const FrameObject* other = list.instance(i);
    if (other != &o && o.overlaps(*other)) return true;
  }
  return false;
}

void box_height(FrameObject& n, float h) { sprite_of(n).set_height(h); }
void own_height(FrameObject& n) { box_height(n, static_cast<float>(v(n, N::height))); }
void follow_x(FrameObject& n) { n.set_x(round_half_up(v(n, N::x))); }
void follow_y(FrameObject& n) { n.set_y(round_half_up(v(n, N::y))); }
void shift(FrameObject& n, double dx, double dy) { n.set_position(n.exact_x + dx, n.exact_y + dy); }

// The selected NPCs that pass keep, narrowed for the length of fn (run once when any pass).
template <class Keep, class Fn>
void with_npcs(GameFrame& f, Keep keep, Fn fn) {
  with_kept(f, type_id::NPC, SelectionStart::keep, keep, [&](InstanceList&) { fn(); });
}
template <class Fn>
void each_npc(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}

void land_thrown(FrameObject& n) {
  if (v(n, N::liftable) != lift_state::thrown) return;
  v(n, N::liftable) = lift_state::can_lift;
  v(n, N::decelerate) *= kLandingBrake;
}

void touch_ground(FrameObject& n) {
  if (v(n, N::air) == air_state::grounded) return;
  v(n, N::air) = air_state::grounded;
  if (v(n, N::fall) == kNotStanding) v(n, N::fall) = kStanding;
}

template <class Fn>
void each_enemy_only_wall(GameFrame& f, Fn fn) {
  for_each_of_kind(f, type_id::ObstacleBox, alt::ObstacleBox::wall_id, kEnemyOnlyWall, fn);
}

}  // namespace

bool overlaps_wall(GameFrame& f, const FrameObject& o) { return overlaps_any(f, group_id::Solids, o); }
bool overlaps_platform(GameFrame& f, const FrameObject& o) { return overlaps_any(f, type_id::Platform, o); }

void run_npc_scale_group(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) { v(n, N::colliding) = 0; });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return v(n, N::stompable) <= 1; },
      [](FrameObject& n) {
        sprite_of(n).set_width(static_cast<float>(v(n, N::width)));
        own_height(n);
      });
  npc_default_direction(f);
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::enabled) == 1 && v(n, N::usurper) < 2; },
      [&] { run_npc_physics(f); });
}

void run_npc_physics(GameFrame& f) {
  each_enemy_only_wall(f, [](FrameObject& b) {
    b.set_position(value(b, alt::ObstacleBox::home_x), value(b, alt::ObstacleBox::home_y));
  });
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::decelerate) != 0; }, [&] { move_npcs_horizontally(f); });
  each_npc(f, [&](FrameObject& n) { stand_npc_on_box(f, n); });
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::gravity) != 0 && v(n, N::liftable) != lift_state::carried; },
      [&] { apply_npc_gravity(f); });
  with_npcs(
      f,
      [](FrameObject& n) {
        return v(n, N::moving) == 1 && v(n, N::roller) == kRoller && v(n, N::speed) != 0;
      },
      [&] {
        each_npc(f, [](FrameObject& n) {
          v(n, N::colliding) = 0;
          shift(n, 0, -kWallProbeLift);
          box_height(n, static_cast<float>(v(n, N::height) - kWallProbeLift));
        });
        bounce_rollers_off_walls(f);
        each_npc(f, [](FrameObject& n) {
          follow_x(n);
          shift(n, 0, kWallProbeLift);
          own_height(n);
        });
      });
  each_npc(f, [&](FrameObject& n) { carry_npc_companions(f, n); });
  each_enemy_only_wall(f, [](FrameObject& b) { b.set_position(kEnemyWallParkX, kEnemyWallParkY); });
}

void move_npcs_horizontally(GameFrame& f) {
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::moving) == 1 && v(n, N::roller) == kWalker; },
      [&] {
        each_npc(f, [](FrameObject& n) { v(n, N::speed) += v(n, N::decelerate) * dt() * v(n, N::direction); });
        clamp_npc_speed(f);
      });
  for (double facing : {1.0, -1.0}) {
    with_npcs(
        f,
        [facing](FrameObject& n) {
          return v(n, N::moving) == 0 && v(n, N::roller) == kWalker && v(n, N::direction) == facing;
        },
        [&] { decelerate_npcs(f); });
  }
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::roller) == kRoller; },
      [&] {
        each_npc(f, [](FrameObject& n) { v(n, N::direction) = sign(v(n, N::speed)); });
        npc_default_direction(f);
      });
  with_npcs(
      f,
      [](FrameObject& n) {
        return v(n, N::moving) == 1 && v(n, N::roller) == kRoller && v(n, N::air) == air_state::grounded;
      },
      [&] {
        each_npc(f, [](FrameObject& n) { box_height(n, kRollerProbeHeight); });
        roll_npcs_on_slopes(f);
      });
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::checkagainst) == 0; },
      [&] {
        each_npc(f, [](FrameObject& n) {
          v(n, N::x) += v(n, N::speed) * dt();
          follow_x(n);
        });
        push_npcs_out_of_walls(f);
      });
}

void clamp_npc_speed(GameFrame& f) {
  each_npc(f, [](FrameObject& n) {
    const double top = v(n, N::maxspeed);
    if (v(n, N::direction) == 1 && v(n, N::speed) > top) v(n, N::speed) = top;
    if (v(n, N::direction) == -1 && v(n, N::speed) < -top) v(n, N::speed) = -top;
  });
}

void decelerate_npcs(GameFrame& f, double factor) {
  each_npc(f, [factor](FrameObject& n) {
    const double step = factor * v(n, N::decelerate) * dt();
    double& speed = v(n, N::speed);
    if (speed > 0) {
      speed -= step;
      if (speed <= 0) speed = 0;
    }
    if (speed < 0) {
      speed += step;
      if (speed >= 0) speed = 0;
    }
  });
}

void roll_npcs_on_slopes(GameFrame& f) {
  // Counts the free probe boxes in `moving`, which starts at 1; a platform under the probe means
  // flat ground.
  auto probe = [&](FrameObject& n, double first_dx, double second_dx) {
    double& counter = v(n, N::moving);
    counter = 1;
    shift(n, first_dx, 0);
    if (!overlaps_wall(f, n)) counter += 1;
    shift(n, second_dx, 0);
    if (!overlaps_wall(f, n)) counter += 1;
    if (overlaps_platform(f, n)) counter = 1;
    return counter;
  };
  auto pull = [](FrameObject& n, double counter, double direction) {
    const double rate = v(n, N::decelerate);
    if (counter == 3) v(n, N::speed) += direction * rate * dt();
    if (counter >= 2) {
      v(n, N::speed) += direction * (kSlopePull * rate) * dt();
      v(n, N::roller) = kRollerOnSlope;
    }
  };
  each_npc(f, [&](FrameObject& n) {
    // Right: one pixel down, two and then one pixel ahead. Left: three and then two behind.
    shift(n, 0, 1);
    pull(n, probe(n, 2, -1), 1);
    pull(n, probe(n, -3, 1), -1);
    v(n, N::moving) = 1;
    shift(n, 1, -1);
    own_height(n);
  });
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::roller) == kRoller; }, [&] { apply_roller_friction(f); });
  each_npc(f, [](FrameObject& n) { v(n, N::roller) = kRoller; });
}

void apply_roller_friction(GameFrame& f) { decelerate_npcs(f, kRollerFriction); }

void push_npcs_out_of_walls(GameFrame& f) {
  auto raised = [](FrameObject& n) { return v(n, N::speed2) >= 0; };
  each_npc(f, [&](FrameObject& n) {
    if (!raised(n)) return;
    shift(n, 0, -kWallProbeLift);
    box_height(n, static_cast<float>(v(n, N::height) - kWallProbeLift));
  });
  each_npc(f, [&](FrameObject& n) {
    if (overlaps_wall(f, n)) step_npc_out_of_wall(f, n);
  });
  each_npc(f, [&](FrameObject& n) {
    if (raised(n)) shift(n, 0, kWallProbeLift);
    own_height(n);
  });
}

void step_npc_out_of_wall(GameFrame& f, FrameObject& n) {
  for (int i = 0; i < kMaxWallSteps; ++i) {
    v(n, N::x) -= sign(v(n, N::speed));
    follow_x(n);
    if (overlaps_wall(f, n)) continue;
    v(n, N::colliding) = sign(v(n, N::speed));
    if (v(n, N::roller) != kRoller && v(n, N::liftable) != lift_state::thrown) v(n, N::speed) = 0;
    return;
  }
}

void apply_npc_gravity(GameFrame& f) {
  each_npc(f, [](FrameObject& n) {
    v(n, N::speed2) += v(n, N::gravity) * dt();
    if (v(n, N::speed2) > v(n, N::maxfall)) v(n, N::speed2) = v(n, N::maxfall);
  });
  each_npc(f, [](FrameObject& n) {
    v(n, N::y) += v(n, N::speed2) * dt();
    follow_y(n);
  });
  land_npcs(f);
  each_npc(f, [](FrameObject& n) {
    const double speed2 = v(n, N::speed2);
    v(n, N::air) = speed2 < 0 ? air_state::rising : (speed2 > 0 ? air_state::falling : air_state::grounded);
  });
  with_npcs(
      f, [](FrameObject& n) { return v(n, N::speed2) > 0; },
      [&] {
        each_npc(f, [](FrameObject& n) { shift(n, 0, kGroundProbeDepth); });
        probe_npc_ground(f);
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return v(n, N::air) == air_state::grounded && v(n, N::fall) == kOffLedge; },
      [](FrameObject& n) { v(n, N::fall) = kNotStanding; });
}

void land_npcs(GameFrame& f) {
  each_npc(f, [&](FrameObject& n) {
    if (overlaps_wall(f, n)) step_npc_out_of_floor(f, n);
  });
  each_npc(f, [](FrameObject& n) { box_height(n, kLandingBoxHeight); });
  size_npc_landing_box(f);
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "noplatforms")) {
    each_npc(f, [&](FrameObject& n) { land_npc_on_platforms(f, n); });
  }
  each_npc(f, [](FrameObject& n) { own_height(n); });
}

void step_npc_out_of_floor(GameFrame& f, FrameObject& n) {
  land_thrown(n);
  for (int i = 0; i < kMaxFloorSteps; ++i) {
    v(n, N::y) -= sign(v(n, N::speed2));
    follow_y(n);
    if (!overlaps_wall(f, n)) return;
  }
}

void size_npc_landing_box(GameFrame& f) {
  // A fast fall reaches further down for the ground, so a frame's fall cannot pass through it.
  each_npc(f, [](FrameObject& n) {
    if (v(n, N::liftable) != lift_state::not_liftable || v(n, N::speed2) <= 0) return;
    const float grown = kLandingBoxHeight + static_cast<float>(v(n, N::speed2)) / kFallSpeedPerLandingPixel;
    box_height(n, grown > kMaxLandingBoxHeight ? kMaxLandingBoxHeight : grown);
  });
  each_npc(f, [](FrameObject& n) {
    if (v(n, N::height) < sprite_of(n).get_height()) own_height(n);
  });
}

void land_npc_on_platforms(GameFrame& f, FrameObject& n) {
  if (v(n, N::speed2) <= 0) return;
  const double own_id = v(n, N::id);
  bool foreign = false;
  for_each_instance(f, type_id::Platform,
                    [&](FrameObject& p) { foreign = foreign || value(p, alt::Platform::link_id) != own_id; });
  if (!foreign || !overlaps_platform(f, n)) return;
  land_thrown(n);
  for (int i = 0; i < kMaxFloorSteps; ++i) {
    shift(n, 0, -1);
    if (overlaps_platform(f, n)) continue;
    v(n, N::speed2) = 0;
    v(n, N::y) = n.exact_y;
    return;
  }
}

void probe_npc_ground(GameFrame& f) {
  each_npc(f, [&](FrameObject& n) {
    if (overlaps_wall(f, n)) touch_ground(n);
  });
  each_npc(f, [&](FrameObject& n) {
    if (!overlaps_wall(f, n)) start_npc_ledge_fall(f, n);
  });
  each_npc(f, [](FrameObject& n) { box_height(n, kLandingBoxHeight); });
  each_npc(f, [&](FrameObject& n) {
    if (overlaps_platform(f, n)) touch_ground(n);
  });
  each_npc(f, [&](FrameObject& n) {
    if (!overlaps_wall(f, n)) start_npc_ledge_fall(f, n);
  });
  each_npc(f, [](FrameObject& n) {
    own_height(n);
    shift(n, 0, -kGroundProbeDepth);
  });
}

void start_npc_ledge_fall(GameFrame& f, FrameObject& n) {
  if (overlaps_platform(f, n) || v(n, N::fall) != kStanding) return;
  v(n, N::fall) = kOffLedge;
  v(n, N::speed2) = 0;
}

void bounce_rollers_off_walls(GameFrame& f) {
  each_npc(f, [&](FrameObject& n) {
    shift(n, sign(v(n, N::speed)), 0);
    if (!overlaps_wall(f, n)) return;
    double& speed = v(n, N::speed);
    speed = static_cast<double>(kBounceKeep * static_cast<float>(speed));
    if (speed > -kBounceStopSpeed && speed < kBounceStopSpeed) speed = 0;
    if (speed <= -kBounceStopSpeed) v(n, N::colliding) = 1;
    if (speed >= kBounceStopSpeed) v(n, N::colliding) = -1;
  });
}

void stand_npc_on_box(GameFrame& f, FrameObject& n) {
  // The first standable box it overlaps, in list order.
  FrameObject* box = nullptr;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (box == nullptr && n.overlaps(b) && value(b, alt::ObstacleBox::hangable) == 1) box = &b;
  });
  if (box == nullptr || v(n, N::liftable) == lift_state::carried) return;
  const int top = box->get_box_edge(BoxEdge::top);
  if (n.get_box_edge(BoxEdge::top) >= top) return;
  v(n, N::y) = top;
  follow_y(n);
}

void carry_npc_companions(GameFrame& f, FrameObject& n) {
  const double id = v(n, N::id);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::box_body && value(g, alt::Gadget::id) == id) {
      g.set_position(n.exact_x, n.exact_y);
    }
  });
  if (id == 0) return;
  const Sprite& s = sprite_of(n);
  const double left = n.exact_x - static_cast<double>(static_cast<float>(s.get_width()) / 2.0f);
  const double top = n.exact_y - s.get_height();
  for_each_instance(f, type_id::Platform, [&](FrameObject& p) {
    if (value(p, alt::Platform::link_id) == id) p.set_position(left, top);
  });
  park_npc_platforms(f, n);
}

void park_npc_platforms(GameFrame& f, FrameObject& n) {
  const double id = v(n, N::id);
  auto park = [&] {
    for_each_instance(f, type_id::Platform, [&](FrameObject& p) {
      if (value(p, alt::Platform::link_id) == id) p.set_position(kPlatformParkX, kPlatformParkY);
    });
  };
  if (v(n, N::liftable) > lift_state::can_lift) park();
  if (v(n, N::air) != air_state::grounded) park();
}
