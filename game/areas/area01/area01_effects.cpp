// The effects that more than one of the first area's enemy kinds throw.

#include "game/areas/area01/area01.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr double kDebrisAngle = 200;
constexpr int kDebrisSpread = 141;
constexpr double kSmokeScale = 3500, kScaleUnit = 1000;
constexpr int kSmokeScaleSpread = 1001;

}  // namespace

void spawn_npc_debris(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  // The caller's NPC selection decides where the debris starts; first_of is asked only when
  // nothing is selected. One NPC must exist, since its position is read below.
  FrameObject* first = first_selected(npcs);
  if (first == nullptr) first = first_of(f, type_id::NPC);
  Sprite& chunk = *make_effect(f, kParkedX, kParkedX, level_layer::sprites);
  value(chunk, alt::Effects::type) = effect_kind::streak;  // debris
  // The sprite itself stays at the parked spot here; the NPC's position goes only into the
  // effect's own x and y values.
  value(chunk, alt::Effects::x) = first->exact_x;
  value(chunk, alt::Effects::y) = first->exact_y;
  value(chunk, alt::Effects::movedir) = kDebrisAngle + random_int(kDebrisSpread);
}

Sprite& spawn_big_smoke(GameFrame& f, double x, double y) {
  Sprite& puff = *make_effect(f, x, y, level_layer::sprites);
  puff.set_animation("Smoke 1");
  // Measured after set_animation, so the size comes from the smoke's image: 40 px wide with a
  // random part of 500 gives 40 * 4000 / 1000 = 160.
  const double width = puff.image_width() * (kSmokeScale + random_int(kSmokeScaleSpread)) / kScaleUnit;
  puff.set_width(static_cast<float>(width));
  // Height grows by the same factor as width, keeping the proportions: a 40 by 30 image widened to
  // 160 becomes 120 high.
  puff.set_height(static_cast<float>(puff.image_height() * safe_divide(width, puff.image_width())));
  return puff;
}
