// Blow-blocks (Gadget kind 17): heavy blocks that a blast (a hit box of damage type 4 or 5)
// shoves away. Blocks sharing a group id move as one rigid group: launched away from the blast
// along one of the directions the block's frame allows, sliding and slowing, carrying or shoving
// the protagonist, stopping at the first obstacle and backing off to a free place with a shake and
// a clunk. A spring-back group slides home again; a permanent group is recorded as a blow-door and
// stands moved, inert, on every later visit, its first opening dropping five quads.
//
// The parameter text (string 0): 1 group id, 2 sub-number, 3 deceleration, 4 "1" spring-back,
// 6 travel direction, 7 travel of a recorded group in tiles, 8 launch speed, 10 "1" permanent.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/player/movement_box.h"
#include "game/rooms/content_numbers.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace B = alt::Gadget::BlowBlock;

// The frames: the seven reactive ones (which say where the block may go), an inert solid one and
// a ghost that only moves with its group.
enum class BlowFrame : int {
  up_down = 21,
  left_right = 22,
  any_way = 23,
  up_only = 24,
  down_only = 25,
  left_only = 26,
  right_only = 27,
  inert = 28,
  ghost = 29,
};
// Value 17, by frame: reactive, inert solid, ghost.
constexpr double kReactive = 1, kGhost = -1;

// The only directions a push gives.
constexpr double kPushRight = 0, kPushDown = 90, kPushUp = -90, kPushLeft = -180;
// Bearing sectors of a blast, in degrees (the direction from the blast to the block).
constexpr double kDiagonal = 45, kSteep = 135;

// Set-up stages (value 2): parameters due, set up.
using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
// The group's bookkeeping key's resting number.
constexpr double kNoHit = -10;
// A hit box that hit a block is used up: its life is set to this, and every such box goes.
constexpr double kUsedHitBox = 2;
constexpr double kTile = 32;
// The protagonist is tested 2 pixels lower for standing on a block; a block shoves it twice as
// fast as it moves.
using gadget_steps::kStandProbe;
constexpr double kShoveFactor = 2;
using player::kCrouchHeight;
using player::kStandHeight;
// The group's boxes wait here while the blocks test what they ran into.
constexpr double kBoxAsideX = 0, kBoxAsideY = -64;
constexpr int kBackOffSteps = 81;
constexpr double kStopShake = 5;
constexpr double kRewardQuads = 5;
constexpr double kClunkFrequency = 1.2, kHitFrequency = 0.8;

// What one pass of the group shares between its blocks.
struct BlowPass {
  bool carried = false;      // the protagonist was carried or moved back already
  bool spring_touch = false;  // a returning spring-back block ran into the protagonist
};

int token(const FrameObject& b, int n) { return string_to_int(get_token_default(text(b, alt::Gadget::params), n)); }

// A speed of the block's record, held to what a room can use (content_numbers.h): the loader says
// in the log when a record's field lies beyond it.
double speed_token(const FrameObject& b, int n) {
  return std::clamp(static_cast<double>(token(b, n)), -kLargestContentNumber, kLargestContentNumber);
}
int frame_of(FrameObject& b) { return sprite_of(b).get_frame(); }
bool shows(FrameObject& b, BlowFrame fr) { return frame_of(b) == static_cast<int>(fr); }
bool is_ghost(FrameObject& b) { return shows(b, BlowFrame::ghost); }

FrameObject& movement_box(GameFrame& f) { return gadget_steps::movement_box(f); }

const std::string& group_key(GameFrame& f, const char* prefix, const FrameObject& b) {
  return gadget_steps::numbered_key(f, prefix, value(b, B::group));
}

bool overlaps_foreign_box(GameFrame& f, FrameObject& b) {
  return player::overlaps_any(f, type_id::ObstacleBox, b, [&](const FrameObject& box) {
    return value(box, alt::ObstacleBox::link_id) != value(b, alt::Gadget::id);
  });
}

// The blow-door key of a block's group, group "-" sub "-blowdoor": the rooms' events test and
// write the same key.
const std::string& door_key(GameFrame& f, const FrameObject& b) {
  std::string& key = f.state<GadgetState>().key;
  key = progress_key::blow_door_unscoped(number_to_string(value(b, B::group)), number_to_string(value(b, B::subnumber)));
  return key;
}
bool door_recorded(GameFrame& f, const FrameObject& b) { return story_has(f, door_key(f, b)); }
void record_door(GameFrame& f, const FrameObject& b) {
  if (Hashtable* story = f.story_flags()) story->set_int_if_absent(door_key(f, b), 0);
}

void place_box_at_block(GameFrame& f, FrameObject& b) {
  gadget_steps::for_each_box_of(f, value(b, alt::Gadget::id), [&](FrameObject& box) {
    box.set_position(b.get_box_edge(BoxEdge::left), b.get_box_edge(BoxEdge::top));
  });
}

void blowblock_setup(GameFrame& f, FrameObject& b) {
  value(b, alt::Gadget::setup_stage) = kSetUpDone;
  value(b, B::group) = token(b, 1);
  value(b, B::subnumber) = token(b, 2);
  value(b, B::decel) = speed_token(b, 3);
  value(b, B::spring_back) = token(b, 4);
  value(b, B::direction) = token(b, 6);
  value(b, B::permanent) = token(b, 10);
  value(b, B::launch_speed) = speed_token(b, 8);
  value(b, B::x) = b.exact_x;
  value(b, B::y) = b.exact_y;
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent(group_key(f, "blowoneblock", b), kNoHit);
  if (!is_ghost(b)) {
    Sprite& box = new_sprite(f, type_id::ObstacleBox, b.get_box_edge(BoxEdge::left), b.get_box_edge(BoxEdge::top),
                             level_layer::collisions);
    box.set_width(static_cast<float>(sprite_of(b).get_width()));
    box.set_height(static_cast<float>(sprite_of(b).get_height()));
    value(box, alt::ObstacleBox::link_id) = value(b, alt::Gadget::id);
    value(box, alt::ObstacleBox::group_id) = value(b, B::group);
    value(box, alt::ObstacleBox::hangable) = 1;
  }
  if (value(b, B::permanent) == 1 && door_recorded(f, b)) {
    const double travel = kTile * token(b, 7);
    const double direction = token(b, 6);
    b.set_position(b.exact_x + travel * cos_deg(direction), b.exact_y + travel * sin_deg(direction));
    value(b, B::x) = b.exact_x;
    value(b, B::y) = b.exact_y;
    value(b, B::done) = 1;
  }
}

void blowblock_take_hit(GameFrame& f, FrameObject& b) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double damage = value(r, alt::Randoms::damagetype);
    if (value(r, alt::Randoms::type) != random_type::hitbox || damage < damage_type::shotgun_blast ||
        damage > damage_type::missile || !r.overlaps(b)) {
      return;
    }
    if (first == nullptr) first = &r;
    value(r, alt::Randoms::value1) = kUsedHitBox;
  });
  if (first == nullptr) return;
  const double distance = std::hypot(b.exact_x - first->exact_x, b.exact_y - first->exact_y);
  value(b, B::hit_distance) = distance;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& key = group_key(f, "blowoneblock", b);
  const double kept = scene->get_number(key);
  scene->set_double(key, kept == kNoHit ? distance : std::min(kept, distance));
}

// Whether any Randoms lies in the bearing sector (from it to the block).
template <class InSector>
bool blast_in(GameFrame& f, FrameObject& b, InSector in_sector) {
  bool found = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double a = std::atan2(trunc_i32(b.exact_y) - trunc_i32(r.exact_y), trunc_i32(b.exact_x) - trunc_i32(r.exact_x)) *
                     kDegreesPerRadian;
    if (in_sector(a)) found = true;
  });
  return found;
}

// The block tries a step of one pixel toward the blast; unless a foreign box stands there, its
// whole group is launched in `direction`.
void probe_and_push(GameFrame& f, FrameObject& b, double dx, double dy, double direction) {
  double blocked = 0;
  b.set_position(b.exact_x + dx, b.exact_y + dy);
  if (overlaps_foreign_box(f, b)) blocked = 1;
  b.set_position(b.exact_x - dx, b.exact_y - dy);
  if (blocked != 0) return;
  global_number(f, global_value::scratch_counter) = value(b, B::group);
  global_number(f, global_value::scratch_angle) = direction;
  f.params.count = 0;
  call_group(f, steer_linked_blow_blocks, {type_id::Gadget});
}

void blowblock_push_vertical(GameFrame& f, FrameObject& b) {
  if (!shows(b, BlowFrame::down_only) && blast_in(f, b, [](double a) { return a >= -kSteep && a <= -kDiagonal; })) {
    probe_and_push(f, b, 0, 1, kPushUp);
  }
  if (!shows(b, BlowFrame::up_only) && blast_in(f, b, [](double a) { return a >= kDiagonal && a <= kSteep; })) {
    probe_and_push(f, b, 0, -1, kPushDown);
  }
}

// The horizontal push code: a blast on the right pushes left, one on the left pushes right.
enum class HorizontalPush : int { none = 0, left = 1, right = 2 };

void blowblock_push_horizontal(GameFrame& f, FrameObject& b) {
  double code = static_cast<int>(HorizontalPush::none);
  if (!shows(b, BlowFrame::left_only) && blast_in(f, b, [](double a) { return a > -kDiagonal && a < kDiagonal; })) {
    code = static_cast<int>(HorizontalPush::right);
  }
  if (!shows(b, BlowFrame::right_only) && blast_in(f, b, [](double a) { return a < -kSteep || a > kSteep; })) {
    code = static_cast<int>(HorizontalPush::left);
  }
  if (code == static_cast<int>(HorizontalPush::left)) probe_and_push(f, b, 1, 0, kPushLeft);
  if (code == static_cast<int>(HorizontalPush::right)) probe_and_push(f, b, -1, 0, kPushRight);
}

void blowblock_react(GameFrame& f, FrameObject& b) {
  const int fr = frame_of(b);
  if (fr < static_cast<int>(BlowFrame::up_down) || fr > static_cast<int>(BlowFrame::right_only)) return;
  if (Hashtable* scene = f.scene_variables()) {
    const std::string& key = group_key(f, "blowoneblock", b);
    global_number(f, global_value::scratch_counter) = scene->get_number(key);
    scene->set_double(key, kNoHit);
  }
  play_sound_call(f, sound_id::swing, kHitFrequency, b.exact_x, 0, {type_id::Gadget});
  if (!shows(b, BlowFrame::left_right) && !shows(b, BlowFrame::left_only) && !shows(b, BlowFrame::right_only)) {
    blowblock_push_vertical(f, b);
  }
  if (!shows(b, BlowFrame::up_down) && !shows(b, BlowFrame::up_only) && !shows(b, BlowFrame::down_only)) {
    blowblock_push_horizontal(f, b);
  }
}

// What a moving block ran into: a solid, the protagonist (unless it is a ghost) or a stopper;
// the stoppers mark every gadget on them.
void mark_obstacles(GameFrame& f, BlowPass& pass, FrameObject& b) {
  if (player::overlaps_solid(f, b) && !is_ghost(b)) value(b, B::blocked) = 1;
  if (b.overlaps(movement_box(f)) && value(b, B::reaction) != kGhost && !is_ghost(b)) {
    value(b, B::blocked) = 1;
    if (value(b, B::spring_back) == 1 && value(b, B::speed) < 0) pass.spring_touch = true;
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& stopper) {
    if (value(stopper, alt::Effects::type) != effect_kind::hazard_piece) return;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (g.overlaps(stopper) && !is_ghost(g)) value(g, B::blocked) = 1;
    });
  });
}

void blowblock_back_off(GameFrame& f, BlowPass& pass, FrameObject& b) {
  double steps = 0;
  const double d = value(b, B::direction) - kHalfTurn;
  const double s = sign(value(b, B::speed));
  for (int i = 0; i < kBackOffSteps; ++i) {
    b.set_position(b.exact_x + round_half_up(s * cos_deg(d)), b.exact_y + round_half_up(s * sin_deg(d)));
    steps += 1;
    value(b, B::blocked) = 0;
    mark_obstacles(f, pass, b);
    if (value(b, B::blocked) != 0) continue;
    b.set_position(value(b, B::x), value(b, B::y));
    if (Hashtable* scene = f.scene_variables()) scene->set_double(group_key(f, "blowdoor", b), steps);
    if (value(b, B::spring_back) == 1 && pass.spring_touch) steps = 0;
    if (steps >= 1) {
      shake_view(f, kStopShake);
      if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent("moved_blowblock", b.exact_x);
    }
    return;
  }
}

void blowblock_carry_player(GameFrame& f, BlowPass& pass, FrameObject& b, double step_x) {
  if (pass.carried || is_ghost(b) || value(b, B::no_carry) != 0 || value(b, B::reaction) == kGhost) return;
  FrameObject& mother = movement_box(f);
  mother.set_y(mother.exact_y + kStandProbe);
  if (!b.overlaps(mother)) {
    mother.set_y(mother.exact_y - kStandProbe);
    return;
  }
  double& mx = value(mother, alt::Mother::x);
  auto ride = [&](double by) {
    mx += by;
    mother.set_x(mx);
  };
  ride(step_x);
  pass.carried = true;
  mother.set_y(mother.exact_y - kStandProbe);
  if (player::overlaps_solid(f, mother)) ride(-step_x);
  if (b.overlaps(mother)) ride(-step_x);
}

void blowblock_push_player(GameFrame& f, FrameObject& b) {
  Sprite& mother = sprite_of(movement_box(f));
  const double speed = value(b, B::speed), direction = value(b, B::direction);
  double& mx = value(mother, alt::Mother::x);
  double& my = value(mother, alt::Mother::y);
  mother.set_x(mother.exact_x + kShoveFactor * speed * cos_deg(direction) * dt());
  if (!player::overlaps_solid(f, mother)) {
    mx = mother.exact_x;
  } else {
    value(b, B::blocked) = 1;
  }
  mother.set_x(mx);
  if (!b.overlaps(mother)) return;
  mother.set_y(mother.exact_y + kShoveFactor * speed * sin_deg(direction) * dt());
  if (!player::overlaps_solid(f, mother)) {
    my = mother.exact_y;
    mother.set_y(my);
    return;
  }
  mother.set_height(kCrouchHeight);
  if (!player::overlaps_solid(f, mother)) {
    my = mother.exact_y;
    mother.set_y(my);
    value(mother, alt::Mother::movestate) = movestate::crouch;
    return;
  }
  mother.set_y(my);
  mother.set_height(kStandHeight);
  value(b, B::blocked) = 1;
}

void blowblock_move(GameFrame& f, BlowPass& pass, FrameObject& b) {
  const double direction = value(b, B::direction), speed = value(b, B::speed);
  double step_x = 0;
  // In double: a block pushed to the edge of the int range moves by more than an int holds.
  const double before = b.x;
  value(b, B::x) += cos_deg(direction) * speed * dt();
  b.set_x(value(b, B::x));
  step_x = b.x - before;
  blowblock_carry_player(f, pass, b, step_x);
  value(b, B::y) += sin_deg(direction) * speed * dt();
  b.set_y(value(b, B::y));
  value(b, B::blocked) = 0;
  if (b.overlaps(movement_box(f)) && value(b, B::reaction) != kGhost && !is_ghost(b)) blowblock_push_player(f, b);
  const double group = value(b, B::group);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    if (value(box, alt::ObstacleBox::group_id) == group) box.set_position(kBoxAsideX, kBoxAsideY);
  });
  mark_obstacles(f, pass, b);
  if (value(b, B::blocked) >= 1) {
    if (Hashtable* scene = f.scene_variables()) {
      const std::string& key = group_key(f, "blowdoor", b);
      scene->remove(key);
      scene->set_double_if_absent(key, 0);
    }
    blowblock_back_off(f, pass, b);
  }
  place_box_at_block(f, b);
}

void blowblock_stop(GameFrame& f, BlowPass& pass, FrameObject& b, double dx, double dy) {
  FrameObject& mother = movement_box(f);
  if (!pass.carried && b.overlaps(mother)) {
    pass.carried = true;
    value(mother, alt::Mother::x) += dx;
    value(mother, alt::Mother::y) += dy;
    mother.set_position(value(mother, alt::Mother::x), value(mother, alt::Mother::y));
  }
  if (pass.spring_touch && value(b, B::spring_back) == 1) value(b, B::spring_stopped) = 1;
  double& speed = value(b, B::speed);
  if (value(b, B::spring_back) == 0) {
    speed = 0;
  } else {
    bool heading_home = false;
    if (speed > 0) {
      speed = -value(b, B::decel) * dt();
      heading_home = true;
    }
    if (!heading_home && speed <= 0) speed = 0;
    if (value(b, B::spring_stopped) == 1) speed = -1;
  }
  // Only the block that writes the record is done in this visit; the rest of its group are done
  // when the room next places them.
  if (value(b, B::permanent) == 1 && !door_recorded(f, b)) {
    record_door(f, b);
    value(b, B::done) = 1;
    if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent("blowdoor_quads", b.get_identity_value());
  }
  b.set_position(value(b, B::x), value(b, B::y));
}

void blowblock_settle(GameFrame& f, BlowPass& pass, FrameObject& b) {
  if (!scene_has(f, group_key(f, "blowdoor", b))) return;
  const double n = std::trunc(scene_number(f, group_key(f, "blowdoor", b)));
  const double d = value(b, B::direction) - kHalfTurn;
  const double s = sign(value(b, B::speed));
  const double dx = n * s * cos_deg(d), dy = n * s * sin_deg(d);
  b.set_position(b.exact_x + dx, b.exact_y + dy);
  value(b, B::x) = b.x;
  value(b, B::y) = b.y;
  blowblock_stop(f, pass, b, dx, dy);
}

void blowblock_update(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  auto all = [](FrameObject&) { return true; };
  each([](FrameObject& b) {
         return value(b, B::speed) == 0 && value(b, B::reaction) == kReactive && value(b, B::done) == 0;
       },
       [&](FrameObject& b) {
         if (player::overlaps_any(f, type_id::Randoms, b, [](const FrameObject&) { return true; })) blowblock_take_hit(f, b);
       });
  each([](FrameObject& b) { return value(b, B::hit_distance) != 0 && value(b, B::reaction) == kReactive; },
       [&](FrameObject& b) { blowblock_react(f, b); });
  each([](FrameObject& b) {
         return -value(b, B::launch_speed) < value(b, B::speed) && value(b, B::speed) < 0 && value(b, B::spring_back) == 1;
       },
       [](FrameObject& b) { value(b, B::speed) -= value(b, B::decel) * dt(); });
  BlowPass pass;
  global_number(f, global_value::scratch_index) = 0;
  global_number(f, global_value::scratch_state) = 0;
  each([](FrameObject& b) { return value(b, B::speed) != 0; }, [&](FrameObject& b) { blowblock_move(f, pass, b); });
  pass.carried = false;
  each(all, [&](FrameObject& b) { blowblock_settle(f, pass, b); });
  each(all, [&](FrameObject& b) {
    if (Hashtable* scene = f.scene_variables()) scene->remove(group_key(f, "blowdoor", b));
  });
  each([](FrameObject& b) { return value(b, B::speed) > 0; },
       [](FrameObject& b) {
         double& speed = value(b, B::speed);
         speed -= value(b, B::decel) * dt();
         if (speed >= 0) return;
         speed = value(b, B::spring_back) == 1 ? -1 : 0;
       });
  each([](FrameObject& b) { return value(b, B::spring_back) == 0 && value(b, B::speed) < 0; },
       [](FrameObject& b) {
         double& speed = value(b, B::speed);
         speed += value(b, B::decel) * dt();
         if (speed > 0) speed = 0;
       });
  each([](FrameObject& b) { return value(b, B::speed) < -value(b, B::launch_speed); },
       [](FrameObject& b) { value(b, B::speed) = -value(b, B::launch_speed); });
}

}  // namespace

void blowblock_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  each([](FrameObject& b) { return value(b, alt::Gadget::setup_stage) == kSetUpDue; },
       [&](FrameObject& b) { blowblock_setup(f, b); });
  each([](FrameObject&) { return true; }, [](FrameObject& b) { value(b, B::hit_distance) = 0; });
  blowblock_update(f);
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::value1) == kUsedHitBox) r.destroy();
  });
  each([](FrameObject&) { return true; }, [&](FrameObject& b) { place_box_at_block(f, b); });
}

void blowdoor_reward(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double identity = scene->get_number_cached(HT_SLOT(), "blowdoor_quads");
  FrameObject* door = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (door == nullptr && g.get_identity_value() == identity) door = &g;
  });
  if (door != nullptr) {
    const float cx = static_cast<float>(door->get_box_edge(BoxEdge::left) + door->get_box_edge(BoxEdge::right)) / 2.0f;
    const float cy = static_cast<float>(door->get_box_edge(BoxEdge::top) + door->get_box_edge(BoxEdge::bottom)) / 2.0f;
    drop_quads_call(f, cx, cy, kRewardQuads, {type_id::Gadget});
  }
  scene->remove("blowdoor_quads");
}
