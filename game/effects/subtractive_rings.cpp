// The light rings of dark places (Effects kind 50) flatten while they show their second frame.

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr int kFlatteningFrame = 2;
constexpr double kFlattenPerUpdate = 0.8;

void squash_subtractive_rings(GameFrame& f) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& o) {
    Sprite& ring = sprite_of(o);
    if (value(ring, alt::Effects::type) != effect_kind::halo || ring.get_frame() != kFlatteningFrame) return;
    double& kept = value(ring, alt::Effects::variable9);
    kept = ring.get_height();
    ring.set_height(static_cast<float>(kept * kFlattenPerUpdate));
  });
}

}  // namespace

void squash_subtractive_rings_if_active(GameFrame& f) {
  if (level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
      level_flag_on(f, level_flag::subtractive_effect)) {  // the light rings' effect byte
    squash_subtractive_rings(f);
  }
}
