// The hatching spawner (kind 26), which glides to its height and after 80 ticks hatches into an
// enemy of kind 6 with a puff and a sound, and the removal switch (kind 27), which goes when other
// code sets its "variable" to -1.

#include <string>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// Age in ticks at which a spawner hatches.
constexpr double kHatchAge = 80;
// It covers five times the remaining distance to its height per second.
constexpr double kGlideRate = 5;
// The three numbers that end the hatched enemy's data: the normal and the small variant (their
// meaning belongs to the enemy kind).
constexpr const char* kNormalData = ",200,200,1";
constexpr const char* kSmallData = ",50,50,0";
constexpr double kSmallVariant = 1;
// The puff: a goop generator, grey, of two drops.
constexpr double kPuffGrey = 1;
constexpr double kHatchFrequency = 1.8;
constexpr double kHatchVolume = 0;
// "variable" of a removal switch that asks to go.
constexpr double kRemove = -1;

std::string npc_data(const FrameObject& npc, const char* tail) {
  return number_to_string(npc.x) + "," + number_to_string(npc.y) + tail;
}

// hatch_spawner: the small variant's data, the puff, the sound, and the spawner goes.
void hatch_spawner(GameFrame& f, Sprite& npc, Sprite& spawner) {
  if (value(spawner, E::variable3) == kSmallVariant) text(npc, alt::NPC::data) = npc_data(npc, kSmallData);
  Sprite* puff = create_object_as<Sprite>(type_id::Randoms, trunc_i32(spawner.exact_x), trunc_i32(spawner.exact_y));
  f.create_object(puff, flourish::layer_of(spawner));
  value(*puff, alt::Randoms::type) = random_type::generator;
  value(*puff, alt::Randoms::grey) = kPuffGrey;
  value(*puff, alt::Randoms::Generator::kind) = generator_kind::spark_ring;
  play_sound_call(f, sound_id::clink, kHatchFrequency, spawner.exact_x, kHatchVolume, {type_id::Effects});
  spawner.destroy();
}

}  // namespace

void hatching_spawner_group(GameFrame& f, FrameObject& o) {
  Sprite& spawner = sprite_of(o);
  value(spawner, E::variable2) += frame_units();
  spawner.set_y(spawner.exact_y + (value(spawner, E::variable) - spawner.exact_y) * dt() * kGlideRate);
  if (value(spawner, E::variable2) < kHatchAge) return;
  Sprite* npc = create_object_as<Sprite>(type_id::NPC, trunc_i32(spawner.exact_x), trunc_i32(spawner.exact_y));
  f.create_object(npc, flourish::layer_of(spawner));
  value(*npc, alt::NPC::type) = npc_kind::first_area_enemy;
  text(*npc, alt::NPC::data) = npc_data(*npc, kNormalData);
  hatch_spawner(f, *npc, spawner);
}

void removal_switch_group(GameFrame& f) {
  flourish::each(f, [](Sprite& s) { return value(s, E::variable) == kRemove; }, [](Sprite& s) { s.destroy(); });
}
