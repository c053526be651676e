// The rocket bomb (kind 13): a bomb that flies straight (the generic motion moves it along its
// direction), pulses and flashes red and white, and trails puffs. Its creator picks its mode:
// enemy-hurting ("variable4" 1: a large hit box against enemies and a burst on the first wall),
// hurting the protagonist ("variable" 2), or plain. Every kind-13 effect goes as soon as it
// leaves the view on any side.
//
// Events that create an object create one, at the first bomb of their selection, however many
// bombs the event selected: two enemy-hurting bombs make one hit box a pass between them.
//
// The mode and the protagonist hit box's damage share "variable4", and the default damage is
// applied after the mode test: an enemy-hurting bomb that also hurts the protagonist does so with
// 1. The game has it so, and it is kept.

#include "game/effects/kind_handlers.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/effects/projectile_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::RocketBomb;

constexpr double kEnemyHurtingMode = 1;
constexpr double kHurtsProtagonist = hit_target::protagonist;
constexpr double kDefaultSpeed = 1500;
constexpr double kDefaultDamage = 9;
// Against enemies while it flies: a 128-pixel box of 80 with 20 ticks of invincibility after.
constexpr float kFlightBoxSide = 128;
constexpr double kFlightBoxDamage = 80;
constexpr double kFlightBoxInvincibility = 20;
// In that mode the bomb tests walls with a quarter of its image's width.
constexpr double kWallTestScale = 0.25;
// The burst: a rumble, a goop blast along its flight, a shake and a 140-pixel blast box of 100
// that counts as a bomb's.
constexpr double kBurstFrequency = 1.35;
constexpr double kBurstVolume = -9;
constexpr double kBurstShake = 5;
constexpr float kBlastSide = 140;
constexpr double kBlastDamage = 100;
constexpr double kBlastInvincibility = 20;
// The protagonist hit box is 36 pixels.
constexpr float kProtagonistBoxSide = 36;
// One frame of the bomb sheet, flashing on a 6-tick cycle: 1.5 times its image wide from tick 2,
// its image's width and red from tick 4, half of it and white at tick 6.
constexpr int kBombFrame = 4;
constexpr FlashScales kFlashScales{1.5, 1, 0.5};
// The trail timer fires at 2 and steps down by 4: a puff every 4 ticks, within 20 pixels.
constexpr double kTrailDue = 2;
constexpr double kTrailTicks = 4;
constexpr int kPuffSpread = 41;
constexpr double kPuffOffset = 20;

void set_width_times_image(FrameObject& o, double scale) {
  sprite_of(o).set_width(static_cast<float>(scale * sprite_of(o).image_width()));
}

// The bombs that touched a wall this pass (a lasting contact counts on every other pass) are
// marked.
void rocket_bomb_wall_test(GameFrame& f, InstanceList& bombs) {
  SelectionGuard solids(f, group_id::Solids, SelectionStart::keep);
  if (keep_new_contacts(f, bombs, group_id::Solids, contact_mark::rocket_bomb_walls) == 0) return;
  each(bombs, [](FrameObject& o) { value(o, touched_wall) = 1; });
}

void enemy_hurting_flight(GameFrame& f, InstanceList& bombs) {
  FrameObject& first = *first_selected(bombs);
  Sprite& box = new_hit_box(f, first.exact_x, first.exact_y, layer_of(first), kFlightBoxSide, kFlightBoxDamage,
                            hit_target::enemies);
  value(box, alt::Randoms::HitBox::post_invincible) = kFlightBoxInvincibility;
  value(box, alt::Randoms::damagetype) = damage_type::rocket_bomb;
  each(bombs, [](FrameObject& o) { sprite_of(o).set_collision_type(2); });
  each(bombs, [](FrameObject& o) { set_width_times_image(o, kWallTestScale); });
  each(bombs, [](FrameObject& o) { keep_proportions(sprite_of(o)); });
  rocket_bomb_wall_test(f, bombs);
}

void burst(GameFrame& f, InstanceList& bombs) {
  FrameObject& first = *first_selected(bombs);
  const double x = first.exact_x;
  const double y = first.exact_y;
  play_sound_call(f, sound_id::explosion, kBurstFrequency, x, kBurstVolume, {type_id::Effects});
  Sprite& goop = new_sprite(f, type_id::Randoms, x, y, level_layer::back);
  value(goop, alt::Randoms::type) = random_type::generator;
  value(goop, alt::Randoms::Generator::kind) = generator_kind::spark_fan;
  value(goop, alt::Randoms::Generator::SparkFan::heading) = value(first, alt::Effects::movedir);
  shake_view(f, kBurstShake);
  Sprite& blast = new_hit_box(f, x, y, level_layer::collisions, kBlastSide, kBlastDamage, hit_target::enemies);
  value(blast, alt::Randoms::HitBox::post_invincible) = kBlastInvincibility;
  value(blast, alt::Randoms::HitBox::attack) = attack_kind::bomb;
  value(blast, alt::Randoms::damagetype) = damage_type::shotgun_blast;
  each(bombs, [](FrameObject& o) { o.destroy(); });
}

// One puff of "Explosion 1" around the point and on the layer given; the y offset is drawn first.
void rocket_bomb_trail_puff(GameFrame& f, double x, double y, int layer) {
  const int a = random_int(kPuffSpread);
  const int b = random_int(kPuffSpread);
  new_sprite(f, type_id::Effects, x - kPuffOffset + b, y - kPuffOffset + a, layer).set_animation("Explosion 1");
}

}  // namespace

void rocket_bomb_group(GameFrame& f) {
  namespace E = alt::Effects;
  where(f, [](FrameObject& o) { return value(o, touched_wall) == 0.0 && value(o, mode_or_damage) == kEnemyHurtingMode; },
        [&](InstanceList& l) { enemy_hurting_flight(f, l); });
  where(f, [](FrameObject& o) { return value(o, touched_wall) == 1.0 && value(o, burst_held) == 0.0; },
        [&](InstanceList& l) { burst(f, l); });
  where(f, [](FrameObject& o) { return value(o, E::movespeed) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, E::movespeed) = kDefaultSpeed; }); });
  where(f, [](FrameObject& o) { return value(o, mode_or_damage) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, mode_or_damage) = kDefaultDamage; }); });
  flash_bombs(f, kBombFrame, kFlashScales);
  where(f, [](FrameObject&) { return true; }, [](InstanceList& l) {
    each(l, [](FrameObject& o) {
      keep_proportions(sprite_of(o));
      value(o, trail_timer) += frame_units();
    });
  });
  where(f, [](FrameObject& o) { return value(o, target) == kHurtsProtagonist; }, [&](InstanceList& l) {
    FrameObject& first = *first_selected(l);
    new_hit_box(f, first.exact_x, first.exact_y, level_layer::back, kProtagonistBoxSide, value(first, mode_or_damage),
                value(first, target));
  });

  // Gone once past any edge of the view by its own image size.
  destroy_past_view(f, true, kOwnImageSize);

  where(f, [](FrameObject& o) { return value(o, trail_timer) >= kTrailDue; }, [&](InstanceList& l) {
    each(l, [](FrameObject& o) { value(o, trail_timer) -= kTrailTicks; });
    FrameObject& first = *first_selected(l);
    rocket_bomb_trail_puff(f, first.exact_x, first.exact_y, layer_of(first));
  });
}
