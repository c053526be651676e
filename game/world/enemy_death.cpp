// The common death of enemies and what they leave behind: quads with an overkill bonus and its
// "Overstun" marker, hearts with a chance that falls as the protagonist's health rises, a
// keymaster's key, the "Deathblock" rays, explosions, flashes and hit-stop, the flight away from
// the protagonist and the final removal with the enemy memory's entry. The damage group
// (enemy_damage.cpp) runs these on the enemies it selects.

#include <string>
#include <vector>

#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/areas/extra/extra.h"
#include "game/objects/factories.h"
#include "game/world/enemies.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// The enemies the heart roll drew for in this pass (reused, so a death allocates nothing).
struct EnemyDeathState {
  std::vector<FrameObject*> rolled;
};

// `vulnerable` while dying: from -100 at the burst, removed at -110.
constexpr double kRemoved = -110;
// Death styles.
constexpr double kStyleFull = 0;
constexpr double kStyleSmall = 1;
constexpr double kStyleQuick = 2;
constexpr double kStyleSilent = 10;

// Overkill: every 3.5 points below -20 add quads in proportion to the enemy's toughness (per 150
// health); an enemy drops at most 20 quads. Enemies counted from 1000 start overkill at 980.
constexpr double kOverkillFrom = -20;
constexpr float kOverkillStep = 3.5f;
constexpr float kToughnessUnit = 150;
constexpr double kMaxQuads = 20;
constexpr double kCountedFrom = 1000;
constexpr double kCountedOverkillFrom = 980;
constexpr const char* kOverstunMarker =
    "Animation,Overstun,#MoveDir,-90,#MoveSpeed,50,#Opacity,500,#SubOpacity,500";

// Heart rolls: `drop` 1 rolls 10-50 (10-120 on challenge level 1); 5 and 45 always give a heart.
// The limit under which a roll drops a heart is (ability x 6 + 25) scaled by the missing health,
// plus 10; rolls up to 35 are spent, higher ones kept.
constexpr double kRollsAHeart = 1;
constexpr double kSureHeart = 5;
constexpr double kSureHeartToo = 45;
constexpr double kRollBase = 10;
constexpr int kRollSpread = 41;
constexpr int kHardRollSpread = 111;
constexpr double kHardChallenge = 1;
constexpr double kNoHeartsChallenge = 2;
constexpr double kHeartAbilityWeight = 6;
constexpr double kHeartLimitBase = 25;
constexpr double kRollSpentUpTo = 35;
// `data` token 1 = 1 marks a keymaster (and never drops a heart).
constexpr int kKeymaster = 1;
// The key of a keymaster falls from off screen; its body starts rising at 800 pixels a second.
constexpr int kKeyStartX = -200;
constexpr int kKeyStartY = 0;
constexpr double kKeyRise = -800;

// The flight away from the protagonist, pixels a second.
constexpr double kFlightSpeed = 1500;
// Hit-stop per unit of `deathpause`: the burst, and the small style's.
constexpr double kBurstHitStop = 8;
constexpr double kSmallHitStop = 5;
// Rays: four on the diagonals plus a shared random turn, stretched from their image.
constexpr int kRays = 4;
constexpr double kRayStep = 90;
constexpr double kFirstRay = 45;
constexpr float kRayWidth = 1.75f;
constexpr float kRayHeight = 4;
constexpr float kSmallRayWidth = 1.5f;
constexpr float kSmallRayHeight = 2;
// Flashes: frame 22 (the burst's large one) or 12, half opaque and fading fast.
constexpr int kLargeFlashFrame = 22;
constexpr double kDeathFlashOpacity = 125;
constexpr double kDeathFlashFade = 500;
constexpr double kLargeFlashShrink = -1000;
constexpr double kLargeFlashSpin = 800;
constexpr float kLargeFlashScale = 3;
// Explosions at the removal: five within 24 pixels; the small style's are smaller and slower.
constexpr int kExplosions = 5;
constexpr double kExplosionReach = 24;
constexpr int kExplosionSpread = 49;
constexpr double kExplosionSpeed = 250;
constexpr int kExplosionSpeedSpread = 151;
constexpr float kSmallExplosionScale = 0.7f;
constexpr double kRemovalShake = 7;
// Sounds: the burst (26, 45) and the removal (55).
constexpr double kBurstVolume = -7;
constexpr double kQuickBurstPitch = 0.7;
constexpr double kRemovalVolume = -2;
constexpr double kSmallRemovalPitch = 1.7;
constexpr double kSmallRemovalVolume = -4;
// The memory entry of a killed enemy.
constexpr int kRememberedKilled = 1;

double npc_centre_y(FrameObject& npc) {
  return npc.exact_y - static_cast<double>(static_cast<float>(sprite_of(npc).get_height()) / 2.0f);
}

bool is_keymaster(const FrameObject& npc) {
  return string_to_int(get_token_default(text(npc, N::data), 1)) == kKeymaster;
}

Sprite* effect_at(GameFrame& f, double x, double y, int layer) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(e, layer);
  return e;
}

Sprite* flash_at(GameFrame& f, double x, double y, int frame) {
  Sprite* flash = effect_at(f, x, y, level_layer::collisions);
  flash->force_frame(frame);
  value(*flash, E::opacity) = kDeathFlashOpacity;
  value(*flash, E::subopacity) = kDeathFlashFade;
  return flash;
}

void remember_killed(GameFrame& f, FrameObject& npc) {
  if (Hashtable* memory = f.enemy_memory()) memory->set_int(text(npc, N::memory), kRememberedKilled);
}

// The overkill bonus of the selected enemies that `pays` names and whose health lies below
// `overkill_from` (`bonus` gives the quads each adds), the marker when the first of them gained,
// the cap, and one drop: the first enemy still holding quads drops them, so enemies dying together
// leave the quads of one.
template <class Pays, class Bonus, class Marker, class Drop>
void pay_death_quads(GameFrame& f, Pays pays, double overkill_from, Bonus bonus, Marker marker, Drop drop) {
  double& before = global_number(f, global_value::scratch_counter);
  FrameObject* overkilled = nullptr;
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) { return pays(n) && value(n, N::quads) > 0 && value(n, N::health) < overkill_from; },
      [&](FrameObject& n) {
        if (overkilled == nullptr) {
          overkilled = &n;
          before = value(n, N::quads);
        }
        value(n, N::quads) += bonus(n);
      });
  if (overkilled != nullptr && value(*overkilled, N::quads) > before &&
      value(*first_of(f, type_id::Mother), alt::Mother::character) == player_character::protagonist) {
    marker(*overkilled);
  }
  FrameObject* payer = nullptr;
  for_each_where(f, type_id::NPC, SelectionStart::keep, pays, [&](FrameObject& n) {
    if (value(n, N::quads) > kMaxQuads) value(n, N::quads) = kMaxQuads;
    if (payer == nullptr && value(n, N::quads) > 0) payer = &n;
  });
  if (payer != nullptr) drop(*payer);
}

void roll_hearts(GameFrame& f) {
  std::vector<FrameObject*>& rolled = f.state<EnemyDeathState>().rolled;
  rolled.clear();
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::drop) == kRollsAHeart; },
      [&](FrameObject& n) {
        value(n, N::drop) = kRollBase + random_int(kRollSpread);
        rolled.push_back(&n);
      });
  if (global_number(f, global_value::challenge_level) == kHardChallenge) {
    for (FrameObject* n : rolled) value(*n, N::drop) = kRollBase + random_int(kHardRollSpread);
  }
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, N::drop) == kSureHeart || value(n, N::drop) == kSureHeartToo; },
      [](FrameObject& n) { value(n, N::drop) = kRollBase; });
}

void drop_hearts(GameFrame& f) {
  Hashtable* story = f.story_flags();
  const double health = value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health);
  if (global_number(f, global_value::challenge_level) >= kNoHeartsChallenge || health >= protagonist_health::full ||
      (story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush))) {
    return;
  }
  const double ability = story != nullptr ? story->get_number_cached(HT_SLOT(), "active_ability12") : 0;
  const double missing = 1 - static_cast<double>(static_cast<float>(health) / 100.0f);
  const double limit = (ability * kHeartAbilityWeight + kHeartLimitBase) * missing + kRollBase;
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) {
        return value(n, N::drop) >= kRollBase && value(n, N::drop) <= limit && !is_keymaster(n);
      },
      [&](FrameObject& n) {
        Sprite& s = sprite_of(n);
        const double half = static_cast<double>(static_cast<float>(s.get_height()) / 2.0f);
        const double turn = s.get_angle() + 270;
        spawn_heart_pickup(f, n.exact_x + half * cos_deg(turn), n.exact_y + half * sin_deg(turn));
      });
}

void drop_keymaster_key(GameFrame& f, FrameObject& npc) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string key = "keymaster+" + text(location, alt::LocationObject::area) + "+" +
                          text(location, alt::LocationObject::room) + "+" + text(npc, N::startpos);
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->has(key)) return;
  Sprite* gadget = create_object_as<Sprite>(type_id::Gadget, kKeyStartX, kKeyStartY);
  f.create_object(gadget, level_layer::collisions);
  using namespace alt::Gadget::Key;
  value(*gadget, alt::Gadget::kind) = gadget_kind::key;
  value(*gadget, start_speed2) = kKeyRise;
  value(*gadget, body_x) = npc.exact_x;
  value(*gadget, body_y) = npc_centre_y(npc);
  text(*gadget, alt::Gadget::params) = key;
}

void remove_dead_npc(GameFrame& f, FrameObject& npc) {
  const double id = value(npc, N::id);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [&](FrameObject& e) { return value(e, E::type) == effect_kind::pulsing_npc_mark && value(e, E::movedir) == id; },
      [](FrameObject& e) { e.destroy(); });
  const double style = value(npc, N::deathstyle);
  const double cy = npc_centre_y(npc);
  if (style < kStyleSilent) {
    for (int i = 0; i < kExplosions; ++i) {
      const double dy = random_int(kExplosionSpread);
      const double dx = random_int(kExplosionSpread);
      Sprite* blast = effect_at(f, npc.exact_x + kExplosionReach - dx, cy + kExplosionReach - dy, level_layer::collisions);
      blast->set_animation("Explosion 2");
      value(*blast, E::movedir) = random_int(360);
      if (style == kStyleFull) value(*blast, E::movespeed) = kExplosionSpeed + random_int(kExplosionSpeedSpread);
      if (style == kStyleSmall) {
        value(*blast, E::movespeed) = (kExplosionSpeed + random_int(kExplosionSpeedSpread)) * kSmallExplosionScale;
        blast->set_width(static_cast<float>(blast->get_width()) * kSmallExplosionScale);
        blast->set_height(static_cast<float>(blast->get_height()) * kSmallExplosionScale);
      }
    }
    shake_view(f, kRemovalShake);
    flash_at(f, npc.exact_x, cy, effect_frame::flash);
    remember_killed(f, npc);
    npc.destroy();
    if (style == kStyleFull) {
      play_channel_sound_call(f, sound_id::clank, 1, npc.exact_x, kRemovalVolume, sound_channel::enemy_burst, {type_id::NPC});
    }
    if (style == kStyleSmall) {
      play_channel_sound_call(f, sound_id::clank, kSmallRemovalPitch, npc.exact_x, kSmallRemovalVolume,
                              sound_channel::enemy_removal, {type_id::NPC});
    }
  } else if (style == kStyleSilent) {
    remember_killed(f, npc);
    npc.destroy();
  }
}

}  // namespace

void start_npc_death(GameFrame& f) {
  pay_death_quads(
      f, [](FrameObject& n) { return value(n, N::type) > npc_kind::none; }, kOverkillFrom,
      [](FrameObject& e) {
        const float overkill = static_cast<float>(-value(e, N::health)) / kOverkillStep;
        return static_cast<double>(static_cast<float>(trunc_i32(overkill)) *
                                   (static_cast<float>(value(e, N::maxhealth)) / kToughnessUnit));
      },
      [&](FrameObject& e) { spawn_effect_call(f, "HUD", e.exact_x, npc_centre_y(e), kOverstunMarker, {type_id::NPC}); },
      [&](FrameObject& e) { drop_quads_call(f, e.exact_x, npc_centre_y(e), value(e, N::quads), {type_id::NPC}); });
  roll_hearts(f);
  drop_hearts(f);
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, N::drop) >= kRollBase && value(n, N::drop) <= kRollSpentUpTo; },
      [](FrameObject& n) { value(n, N::drop) = 0; });
}

void run_npc_dying(GameFrame& f) {
  for_each_where(f, type_id::NPC, SelectionStart::keep, is_keymaster,
                 [&](FrameObject& n) { drop_keymaster_key(f, n); });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject&) { return true; },
      [](FrameObject& n) { text(n, N::data).clear(); });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::deathstyle) == kStyleQuick; },
      [&](FrameObject& n) {
        remember_killed(f, n);
        n.destroy();
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::vulnerable) > kRemoved; },
      [](FrameObject& n) {
        const double a = value(n, N::angle);
        n.set_position(n.exact_x + cos_deg(a) * dt() * kFlightSpeed, n.exact_y + sin_deg(a) * dt() * kFlightSpeed);
        value(n, N::x) = n.exact_x;
        value(n, N::y) = n.exact_y;
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::vulnerable) <= kRemoved; },
      [&](FrameObject& n) { remove_dead_npc(f, n); });
}

void burst_npc_death(GameFrame& f) {
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject&) { return true; },
      [&](FrameObject& n) {
        const double style = value(n, N::deathstyle);
        value(n, N::vulnerable) = kNpcDying;
        global_number(f, global_value::hit_stop_timer) = value(n, N::deathpause) * kBurstHitStop;
        double ray_index = 0;
        value(n, N::enabled) = 0;
        value(n, N::stompable) = 0;
        const double cy = npc_centre_y(n);
        for (int i = 0; i < kRays; ++i) {
          Sprite* ray = effect_at(f, n.exact_x, cy, level_layer::collisions);
          value(*ray, E::type) = effect_kind::deathblock_shard;
          ray->set_animation("Deathblock");
          ray->set_angle(static_cast<float>(ray_index * kRayStep + kFirstRay +
                                            global_number(f, global_value::scratch_x)));
          ray_index += 1;
          const bool small = style == kStyleSmall;
          ray->set_width(static_cast<float>(ray->image_width()) * (small ? kSmallRayWidth : kRayWidth));
          ray->set_height(static_cast<float>(ray->image_height()) * (small ? kSmallRayHeight : kRayHeight));
          const double along = ray->get_angle() - 90;
          ray->set_position(n.exact_x + ray->get_height() * cos_deg(along), n.exact_y + ray->get_height() * sin_deg(along));
        }
        if (style == kStyleFull) {
          play_channel_sound_call(f, sound_id::enemy_burst, 1, n.exact_x, kBurstVolume, sound_channel::enemy_burst, {type_id::NPC});
          Sprite* flash = flash_at(f, n.exact_x, cy, kLargeFlashFrame);
          value(*flash, E::resize) = kLargeFlashShrink;
          value(*flash, E::angle) = kLargeFlashSpin;
          flash->set_width(static_cast<float>(flash->get_width()) * kLargeFlashScale);
          flash->set_height(static_cast<float>(flash->get_height()) * kLargeFlashScale);
        }
        if (style == kStyleSmall) {
          play_channel_sound_call(f, sound_id::small_burst, 1, n.exact_x, kBurstVolume, sound_channel::enemy_burst, {type_id::NPC});
          global_number(f, global_value::hit_stop_timer) = value(n, N::deathpause) * kSmallHitStop;
          value(n, N::vulnerable) = kRemoved;
        }
        if (style == kStyleQuick) {
          play_sound_call(f, sound_id::enemy_burst, kQuickBurstPitch, n.exact_x, kBurstVolume, {type_id::NPC});
          flash_at(f, n.exact_x, cy, effect_frame::flash);
        }
      });
}

void run_function_if_mover_idle(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  if (value(*first_of(f, type_id::Mother), alt::Mother::character) != player_character::protagonist) return;
  // Enemies counted from 1000: overkill from 980, toughness from what lies above 1000.
  pay_death_quads(
      f, [](FrameObject&) { return true; }, kCountedOverkillFrom,
      [](FrameObject& e) {
        const float overkill = static_cast<float>(kCountedFrom - value(e, N::health)) / kOverkillStep;
        return static_cast<double>(static_cast<float>(trunc_i32(overkill)) *
                                   (static_cast<float>(value(e, N::maxhealth) - kCountedFrom) / kToughnessUnit));
      },
      [&](FrameObject& e) {
        spawn_effect_call(f, "HUD", e.exact_x, npc_centre_y(e), kOverstunMarker,
                          {type_id::NPC, type_id::N_Elite, type_id::N_Soldier, type_id::N_Shielder});
      },
      [&](FrameObject& e) {
        SelectionGuard guard(f, {type_id::NPC, type_id::N_Elite, type_id::N_Soldier, type_id::N_Shielder},
                             SelectionStart::select_all);
        set_param(f, 1, e.exact_x);
        set_param(f, 2, npc_centre_y(e));
        set_param(f, 3, value(e, N::quads));
        f.params.count = 3;
        global_number(f, global_value::scratch_counter) = 0;
        drop_quads_body(f);
      });
}
