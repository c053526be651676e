#pragma once
// A stage for the tests of the arm gun and the shots: the floor stage with the gun's values at
// hand, the live shots, and presses of the shoot control.

#include <vector>

#include "game/player/player_shots.h"
#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace shot_test {

using namespace player_test;
namespace A = alt::PlayerArm;
namespace S = alt::PlayerShot;
inline constexpr int kShoot = control_bit::button_40;

class GunStage : public FloorStage {
 public:
  double& arm_value(alt::ValueSlot slot) { return value(arm(), slot); }
  double& t(alt::ValueSlot slot) { return value(tavik(), slot); }

  // The shots that are not destroyed, in list order.
  std::vector<Sprite*> shots() {
    std::vector<Sprite*> out;
    for (FrameObject* o : all(type_id::PlayerShot)) {
      if (!o->is_destroyed()) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }
  // The thrown explosives (NPCs of kind 9), in list order.
  std::vector<FrameObject*> bombs() {
    std::vector<FrameObject*> out;
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, alt::NPC::type) == npc_kind::thrown_explosive) out.push_back(n);
    }
    return out;
  }
  // A shot placed directly, of a kind, flying at an angle.
  Sprite* shot(int kind, double x, double y, float angle, double speed, double life) {
    Sprite* s = place(type_id::PlayerShot, x, y, level_layer::collisions);
    value(*s, S::kind) = kind;
    value(*s, S::speed) = speed;
    value(*s, S::life) = life;
    s->set_angle(angle);
    return s;
  }
  // An NPC whose collision box is exactly (left, top, width, height).
  Sprite* npc(double left, double top, double width, double height) {
    return shaped(type_id::NPC, left, top, width, height);
  }
  // The bullet type in use, owned in "bullets".
  void bullet(int type) {
    story().set_string_if_absent("bullets", "1,1,1,0,");
    story().set_string("bullets", "1,1,1,0,");
    arm_value(A::bullet_type) = type;
  }
};

// The gun stage that runs the shot group on its own.
class ShotStage : public GunStage {
 public:
  // One run of the shot group, with the shots made so far in their list.
  void run_shots() {
    commit();
    call(run_player_shots_group);
    commit();
  }
  int trails(const char* animation) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += static_cast<Sprite*>(e)->animation_is(animation);
    return n;
  }
  std::vector<Sprite*> hitboxes(double id) {
    std::vector<Sprite*> out;
    for (FrameObject* r : all(type_id::Randoms)) {
      if (!r->is_destroyed() && value(*r, alt::Randoms::type) == random_type::hitbox && value(*r, alt::Randoms::id) == id) out.push_back(static_cast<Sprite*>(r));
    }
    return out;
  }
};

}  // namespace shot_test
