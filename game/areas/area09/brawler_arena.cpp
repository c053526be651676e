// The brawler arena's own effects: the electric bolts that the slam makes flare settle back to
// their resting length, flicker and throw sparks; the glass panel of the second fight shatters
// once, with sounds, a flash, dust and twelve shards.

#include "game/areas/area09/brawler.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace brawler;
namespace E = alt::Effects;

// A bolt rests at this many times its image's height and shrinks back to it at 800 pixels a second.
constexpr double kRestingHeight = 2.5, kSettleSpeed = 800;
constexpr int kFlicker = 32;
constexpr double kSparkEvery = 0.1;
constexpr int kShards = 12;

double resting(const Sprite& bolt) { return kRestingHeight * bolt.image_height(); }

void settle_bolts(GameFrame& f) {
  InstanceList& bolts = f.instances(type_id::Effects);
  for_each_selected(bolts, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    if (bolt.get_height() <= resting(bolt)) return;
    bolt.set_height(static_cast<float>(bolt.get_height() - dt() * kSettleSpeed));
    if (bolt.get_height() < resting(bolt)) bolt.set_height(static_cast<float>(resting(bolt)));
  });
  for_each_selected(bolts, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    if (bolt.get_height() <= resting(bolt)) bolt.set_height(static_cast<float>(resting(bolt) - random_int(kFlicker)));
  });
}

void bolt_sparks(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& bolts = f.instances(type_id::Effects);
  keep_selected(bolts, [](FrameObject& e) { return e.is_visible() && e.layer != nullptr; });
  FrameObject* chosen = select_random_one(bolts);
  if (chosen == nullptr || !f.state<Area09State>().bolt_spark.due(f.total_time, kSparkEvery)) return;
  shake_view(f, 2);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const int width = trunc_i32(global_number(f, global_value::view_width));
  const int gravity = -200 - random_int(300);
  const int dir = random_int(600) - 300;
  const int dy = random_int(32);
  const int dx = random_int(width);
  spawn_effect_call(f, "Front", view.exact_x + dx, chosen->exact_y + 8 - dy,
                    property_text({"AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-150,#MoveDir,", int_to_string(dir),
                                   ",#MoveSpeed,-2000,#Gravity,", int_to_string(gravity)}),
                    {type_id::Effects});
  const int speed = 800 + random_int(1000);
  const int puff_dy = random_int(32);
  const int puff_dx = random_int(width);
  spawn_effect_call(f, "Back", view.exact_x + puff_dx, chosen->exact_y + 40 - puff_dy,
                    property_text({"Animation,Blue Puff,#MoveDir,-90,AnimSpeed,20,#MoveSpeed,", int_to_string(speed)}),
                    {type_id::Effects});
}

void glass_debris(GameFrame& f, double x, double y) {
  double side = 1;
  for (int i = 0; i < kShards; ++i) {
    side = -side;
    const int dy = random_int(64);
    const int dx = random_int(64);
    Sprite& shard = *make_effect(f, x + dx * side, y - 32 - dy, level_layer::front);
    shard.set_animation("Default3");
    shard.force_frame(2 + random_int(2));
    value(shard, E::movedir) = (random_int(800) + 400) * side;
    value(shard, E::movespeed) = -2000;
    value(shard, E::opacity) = 800;
    value(shard, E::subopacity) = 500;
    value(shard, E::angle) = random_int(4000) - 2000;
    value(shard, E::gravity) = -random_int(650) - 400;
  }
}

}  // namespace

namespace brawler {

void charged_bolt_effects(GameFrame& f) {
  settle_bolts(f);
  bolt_sparks(f);
}

void brawler_glass_break(GameFrame& f) {
  namespace G = alt::Gadget::GlassPanel;
  InstanceList& panels = f.instances(type_id::Gadget);
  if (keep_selected(panels, [](FrameObject& g) { return value(g, G::shattered) == 0; }) == 0) return;
  for_each_selected(panels, [](FrameObject& g) { value(g, G::shattered) = 1; });
  const FrameObject& panel = *first_selected(panels);
  const double x = panel.exact_x, y = panel.exact_y;
  const SavedLists gadgets = {type_id::Gadget};
  play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7, gadgets);
  play_sound_call(f, sound_id::shine, 0.4, 0, -8, gadgets);
  play_sound_call(f, sound_id::shine, 0.8, 0, -8, gadgets);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,1"}), gadgets);
  spawn_random_call(f, "Back", x, y - 64, property_text({"#Value2,21,#Value4,2,#Value5,2"}), gadgets);
  spawn_effect_call(f, "Front", x, y - 64, property_text({"AnimFrame,12,#Opacity,110,#SubOpacity,1500"}), gadgets);
  global_number(f, global_value::slow_motion_timer) = 60;
  glass_debris(f, x, y);
}

}  // namespace brawler
