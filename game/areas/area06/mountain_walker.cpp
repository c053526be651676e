// The mountain walker (kind 30): a small walker whose NPC box the common enemy code moves, hits and
// removes; its body, a MountainWalkerBody, is drawn on the box, mirrored by its facing, shaken and
// reddened while it is hurt, and taken away when its health is gone.
//
// It has one state: the body follows its box.

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

const std::string kWeaknesses = "1,1,1,1,1,1,30,1,1,1";
constexpr double kSize = 48, kWalkerHealth = 30, kQuads = 3;
constexpr int kWalkerBoxFrame = 2;

void mountain_walker_setup(GameFrame& f, FrameObject& n) {
  Sprite& b = make_owner_body(f, n, type_id::MountainWalkerBody, n.exact_x, n.exact_y, level_layer::sprites);
  b.move_to_back();
  Sprite& box = sprite_of(n);
  box.force_frame(kWalkerBoxFrame);
  box.stop_animation();
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::maxhealth) = kWalkerHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = 1;
  value(n, N::stompable) = 1;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  value(n, N::quads) = kQuads;
  text(n, N::weaknesses) = kWeaknesses;
}

// The body on its box: twice its image, scaled as the box is drawn, mirrored by the facing, white;
// shaken red while hurt (the common hurt shake), gone with the box's health.
void mountain_walker_follow_npc(GameFrame& f, FrameObject& b, FrameObject& n) {
  place_body_on_owner(b, n, 0, true);
  npc_hurt_shake(f, b);
  if (value(n, N::health) <= 0) b.destroy();
}

}  // namespace

void mountain_walker_events(GameFrame& f) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n, int i) {
    f.loop_index = i + 1;
    if (!npc_is_new(n)) return;
    set_state(value(n, N::set), NpcSetup::set_up);
    mountain_walker_setup(f, n);
  });
  for_each_numbered(f, type_id::MountainWalkerBody, [&](FrameObject& b) {
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& n) { mountain_walker_follow_npc(f, body, n); });
  });
}
