// The damage model every enemy shares. Once per pass it ages the enemy memory at a room's start,
// keeps each enemy's angle from the protagonist, resolves the protagonist's hit boxes against the
// enemies they touch (deflected, damaging or passing by the enemy's weakness to the damage type
// and its weak side), shows the hit markers, sparks and puffs, turns damage into quads, applies
// the stomp attack, crushes enemies caught in walls, runs the invincibility and hurt timers, and
// hands enemies whose health is gone to the death sequence (enemy_death.cpp).

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;
namespace R = alt::Randoms;
namespace S = alt::PlayerShot;

// Weakness tokens: 0 deflects; 1 damages (from the weak side only, when the enemy has one); 2 and
// more damage from any side; negative values neither deflect nor damage, and -1 also lets the
// shot fly on.
constexpr int kDeflects = 0;
constexpr int kWeakSideOnly = 1;
constexpr int kShotPassesThrough = -1;
// The stomp's damage is the enemy's weakness to damage type 7.
constexpr int kStompDamageType = damage_type::stomp;

// `weakangle` and the side codes of a hit.
constexpr double kHitFromRight = 1;
constexpr double kHitFromAbove = 2;
constexpr double kHitFromLeft = 3;
constexpr double kHitFromBelow = 4;
constexpr double kLeftHalf = 5;
constexpr double kRightHalf = 6;
constexpr double kTopHalf = 7;
constexpr double kBottomHalf = 8;
constexpr double kFirstHalfCode = 5;
constexpr double kFirstVerticalCode = 7;

// `vulnerable`: normal, normal with a weak side, after a room start, hurt (counts down to -17),
// dying.
constexpr double kNormal = 1;
constexpr double kNormalWeakSide = 2;
constexpr double kRoomStart = -1;
constexpr double kHurt = -10;
constexpr double kHurtEnd = -17;
constexpr double kHurtFloor = -25;

// A deflect: 5 ticks of invincibility and the clink 3 passes later (heard in the next pass).
constexpr double kDeflectInvincible = 5;
constexpr double kDeflectSoundDelay = 3;
constexpr double kDeflectSoundDue = 1;
// A damaging hit's invincibility is the hit box's, kept between 2 and 30 ticks.
constexpr double kMinInvincible = 2;
constexpr double kMaxInvincible = 30;
// The stomp lands in ticks 13 to 16 of the recoil.
constexpr double kStompLandFirst = 13;
constexpr double kStompLandEnd = 17;
// Stomped enemies wait 30 ticks.
constexpr double kStompedWait = 30;
// `stompable` 2 and more: hit boxes pass, death is the enemy's own; 3: hurt by the stomp attack.
constexpr double kIgnoresHitBoxes = 2;
constexpr double kStompHurts = 3;
// A parry's "nodeflect" key silences markers and clinks while it runs.
constexpr double kNodeflectGone = 0;

// A reflected shot's speed, range and life.
constexpr double kReflectedSpeed = 847;
constexpr double kReflectedRange = 110;
constexpr double kReflectedLife = 5;
constexpr int kReflectSpread = 81;
constexpr double kReflectHalfSpread = 40;
constexpr double kSpentShot = 0;

// Sparks land within 12 pixels of their point.
constexpr int kSparkSpread = 25;
constexpr double kSparkOffset = 12;
// Red puffs: 100-150 pixels a second (250-350 for the stomp's five), any direction, 1.5 times
// their size.
constexpr double kPuffSpeed = 100;
constexpr int kPuffSpeedSpread = 51;
constexpr double kStompPuffSpeed = 250;
constexpr int kStompPuffSpeedSpread = 101;
constexpr int kStompPuffs = 5;
constexpr float kPuffScale = 1.5f;
// Hit markers: within the enemy's sprite (at most 128 pixels each way), rising at 100-199 pixels a
// second and fading.
constexpr double kMarkerMaxSize = 128;
constexpr double kMarkerSpeed = 100;
constexpr int kMarkerSpeedSpread = 100;
constexpr double kMarkerRise = -90;
constexpr double kMarkerOpacity = 150;
constexpr double kMarkerFade = 160;
constexpr double kDeflectMarker = 1;
constexpr double kDamageMarker = 0;

// Sounds: the clink of a deflect, the hit (with a random pitch), the crush.
constexpr double kClinkPitch = 1.8;
constexpr double kClinkVolume = -2;
constexpr double kHitVolume = -6.5;
constexpr double kStompVolume = -1;
constexpr double kCrushPitch = 0.8;
constexpr double kCrushVolume = -3;
constexpr double kPitchBase = 1000;
constexpr int kPitchSpread = 200;

// Every 30 points of accepted damage buy one quad; a hit drops at most two, the excess is lost.
constexpr double kDamagePerQuad = 30;
constexpr double kDamageQuadsCap = 60;
// Roulette type 5 makes every blow weak.
constexpr double kWeakRoulette = 5;
constexpr double kWeakRouletteFactor = 0.15;

// The enemy memory's ageing at a room's start: a killed enemy's 1 survives one room change; a 99
// left by registration comes back round to 1.
constexpr int kMemoryWrap = 100;
constexpr int kMemoryRestart = 1;
constexpr int kMemoryForget = 3;
// Room the memory keeps at each room start for the entries of enemies made in new places (a
// fight's spawner makes its enemies where its machine stands, so a long fight meets many), under
// keys as long as the longest area and room names make them.
constexpr size_t kMemoryEntriesKept = 256;
constexpr size_t kMemoryKeyRoom = 63;

double npc_centre_y(FrameObject& npc) {
  return npc.exact_y - static_cast<double>(static_cast<float>(sprite_of(npc).get_height()) / 2.0f);
}

// The angle from the protagonist's aim point to the enemy's centre, both in whole pixels.
double angle_from_player(GameFrame& f, FrameObject& npc) {
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const double px = trunc_i32(mother.exact_x);
  const double py = trunc_i32(mother.exact_y - protagonist_body::chest_above_feet);
  return std::atan2(trunc_i32(npc_centre_y(npc)) - py, trunc_i32(npc.exact_x) - px) * kDegreesPerRadian;
}

int weakness(const FrameObject& npc, double damage_type) {
  return string_to_int(get_token_default(text(npc, N::weaknesses), trunc_i32(damage_type)));
}

double roulette_factor(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->has_cached(HT_SLOT(), "roulette_mode") &&
      story->get_number_cached(HT_SLOT(), "roulette_type") == kWeakRoulette) {
    return kWeakRouletteFactor;
  }
  return 1;
}

int rand_int(double n) { return random_int(trunc_i32(n)); }

Sprite* effect_at(GameFrame& f, double x, double y, int layer, const char* animation) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(e, layer);
  e->set_animation(animation);
  return e;
}

// A point within 12 pixels of (x, y), y's number drawn first.
struct Point {
  double x;
  double y;
};
Point scattered(double x, double y) {
  const double dy = random_int(kSparkSpread);
  const double dx = random_int(kSparkSpread);
  return {x - kSparkOffset + dx, y - kSparkOffset + dy};
}

Sprite* red_puff(GameFrame& f, double x, double y, int layer, double speed, int spread) {
  Sprite* puff = effect_at(f, x, y, layer, "Red Puff");
  value(*puff, alt::Effects::movespeed) = speed + random_int(spread);
  value(*puff, alt::Effects::movedir) = random_int(360);
  puff->set_width(static_cast<float>(puff->get_width()) * kPuffScale);
  puff->set_height(static_cast<float>(puff->get_height()) * kPuffScale);
  return puff;
}

int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : level_layer::sprites; }

// Runs fn with the enemy and the hit box alone selected (the marker and the wrappers read them).
template <class Fn>
void with_pair_selected(GameFrame& f, FrameObject& npc, FrameObject& box, Fn fn) {
  SelectionGuard guard(f, {type_id::NPC, type_id::Randoms}, SelectionStart::select_all);
  keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return &n == &npc; });
  keep_selected(f.instances(type_id::Randoms), [&](FrameObject& r) { return &r == &box; });
  fn();
}

void call_hit_marker(GameFrame& f, double kind) {
  set_param(f, 1, kind);
  f.params.count = 1;
  show_hit_marker(f);
}

void classify_side(FrameObject& npc, FrameObject& box) {
  const double weak = value(npc, N::weakangle);
  double& side = value(npc, N::angle);
  if (weak < kFirstHalfCode) {
    side = kHitFromRight;
    const double a = std::atan2(trunc_i32(npc_centre_y(npc)) - static_cast<double>(trunc_i32(box.exact_y)),
                                trunc_i32(npc.exact_x) - static_cast<double>(trunc_i32(box.exact_x))) *
                     kDegreesPerRadian;
    if (a >= -35 && a < 55) side = kHitFromLeft;
    if (a >= 55 && a < 125) side = kHitFromAbove;
    if (a > -125 && a <= -35) side = kHitFromBelow;
  } else if (weak < kFirstVerticalCode) {
    side = npc.exact_x > box.exact_x ? kRightHalf : kLeftHalf;
  } else {
    side = npc.exact_y > box.exact_y ? kBottomHalf : kTopHalf;
  }
}

// The shots that a hit box belongs to, by kind, still able to hit.
template <class Fn>
int for_each_live_shot(GameFrame& f, FrameObject& box, double kind, Fn fn) {
  const double id = value(box, R::id);
  return for_each_where(
      f, type_id::PlayerShot, SelectionStart::select_all,
      [&](FrameObject& s) { return value(s, S::shot_id) == id && value(s, S::kind) == kind && value(s, S::life) > 0; },
      fn);
}

// A plain shot bounces back towards the protagonist, within 40 degrees.
void reflect_plain_shot(GameFrame& f, FrameObject& npc, FrameObject& box) {
  const int shots = for_each_live_shot(f, box, player_shot_kind::standard_shot, [](FrameObject& s) { value(s, S::life) = kSpentShot; });
  if (shots == 0) return;
  Sprite& hit = sprite_of(box);
  const double a = hit.get_angle();
  const double w = hit.get_width();
  const double tip_x = box.exact_x + w * cos_deg(a);
  const double tip_y = box.exact_y + w * sin_deg(a);
  const Point spark = scattered(tip_x, tip_y);
  effect_at(f, spark.x, spark.y, layer_of(box), "Explosion 1");
  const Point from = scattered(tip_x, tip_y);
  Sprite* shot = create_object_as<Sprite>(type_id::PlayerShot, trunc_i32(from.x), trunc_i32(from.y));
  f.create_object(shot, layer_of(box));
  value(*shot, S::speed) = kReflectedSpeed;
  value(*shot, S::range_left) = kReflectedRange;
  shot->set_angle(static_cast<float>(random_int(kReflectSpread) + (value(npc, N::angle) - kReflectHalfSpread) - 180));
  value(*shot, S::life) = kReflectedLife;
  value(*shot, S::kind) = player_shot_kind::standard_shot;
  value(*shot, S::no_hitbox) = 1;
  value(box, R::HitBox::life) = 1;
}

void deflect(GameFrame& f, FrameObject& npc, FrameObject& box) {
  with_pair_selected(f, npc, box, [&] { call_hit_marker(f, kDeflectMarker); });
  const double attack = value(box, R::HitBox::attack);
  if (attack != attack_kind::plain_shot) {
    const Point spark = scattered(box.exact_x, box.exact_y);
    effect_at(f, spark.x, spark.y, layer_of(box), "Explosion 1");
  }
  if (attack == attack_kind::plain_shot) reflect_plain_shot(f, npc, box);
  if (attack == attack_kind::charge_shot) {
    const double id = value(box, R::id);
    for_each_where(
        f, type_id::PlayerShot, SelectionStart::select_all,
        [&](FrameObject& s) { return value(s, S::shot_id) == id && value(s, S::kind) == player_shot_kind::charged_shot; },
        [](FrameObject& s) { value(s, S::life) = kSpentShot; });
  }
}

// Accepted damage buys quads, 30 points each, at most two a hit.
void pay_damage_quads(GameFrame& f, FrameObject& npc) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->get_number_cached(HT_SLOT(), "damage_quads") < kDamagePerQuad) return;
  if (story->get_number_cached(HT_SLOT(), "damage_quads") > kDamageQuadsCap) {
    story->set_double_cached(HT_SLOT(), "damage_quads", kDamageQuadsCap);
  }
  const int quads = trunc_i32(story->get_number_cached(HT_SLOT(), "damage_quads") / kDamagePerQuad);
  for (int i = 0; i < quads; ++i) {
    story->sub_double_cached(HT_SLOT(), "damage_quads", kDamagePerQuad);
    drop_quads_call(f, npc.exact_x, npc_centre_y(npc), 1, {type_id::NPC, type_id::Randoms});
  }
}

void damage_reaction(GameFrame& f, FrameObject& npc, FrameObject& box) {
  value(npc, N::invincible) = std::clamp(value(npc, N::invincible), kMinInvincible, kMaxInvincible);
  if (value(box, R::HitBox::attack) != attack_kind::plain_shot) {
    const float mx = (static_cast<float>(npc.exact_x) + static_cast<float>(box.exact_x)) / 2.0f;
    const float my = (static_cast<float>(npc_centre_y(npc)) + static_cast<float>(box.exact_y)) / 2.0f;
    red_puff(f, mx, my, level_layer::back, kPuffSpeed, kPuffSpeedSpread);
  }
  pay_damage_quads(f, npc);
}

void damage(GameFrame& f, FrameObject& npc, FrameObject& box, double multiplier) {
  const double type = value(box, R::damagetype);
  value(npc, N::vulnerable) = kHurt;
  value(npc, N::invincible) = value(box, R::HitBox::post_invincible);
  value(npc, N::invincisound) = 0;
  const double extra = parse_double(get_token_default(text(npc, N::weakmulti), trunc_i32(type)));
  value(npc, N::lastdamage) = (extra + 1) * value(box, R::HitBox::damage);
  value(npc, N::health) -= multiplier * value(npc, N::lastdamage);
  if (Hashtable* story = f.story_flags()) story->add_double_cached(HT_SLOT(), "damage_quads", value(npc, N::lastdamage));
  value(npc, N::hitby) = type;
  const double pitch = (kPitchBase + random_int(kPitchSpread)) / kPitchBase;
  play_channel_sound_call(f, sound_id::enemy_hit, pitch, npc.exact_x, kHitVolume, sound_channel::enemy_hit, {type_id::NPC, type_id::Randoms});
  with_pair_selected(f, npc, box, [&] { call_hit_marker(f, kDamageMarker); });
  box.destroy();
  damage_reaction(f, npc, box);
}

// A shot that touched the enemy is spent (with a puff), unless its weakness lets it fly on.
void spend_shot(GameFrame& f, FrameObject& npc, FrameObject& box, int w) {
  FrameObject* first = nullptr;
  const int shots = for_each_live_shot(f, box, player_shot_kind::standard_shot, [&](FrameObject& s) {
    if (first == nullptr) first = &s;
  });
  if (shots == 0 || w == kShotPassesThrough) return;
  for_each_live_shot(f, box, player_shot_kind::standard_shot, [](FrameObject& s) { value(s, S::life) = kSpentShot; });
  if (value(npc, N::vulnerable) == kRoomStart) return;
  Sprite* puff = red_puff(f, first->exact_x, first->exact_y, level_layer::sprites, kPuffSpeed, kPuffSpeedSpread);
  puff->move_to_back();
}

void age_enemy_memory(GameFrame& f) {
  Hashtable* memory = f.enemy_memory();
  if (memory == nullptr) return;
  // The table's snapshot (shared, its storage kept from pass to pass), read while the table changes.
  const std::vector<std::pair<std::string, double>>& entries = memory->entries();
  for (const auto& [key, number] : entries) {
    if (trunc_i32(number) > 0) memory->add_double(key, 1);
    if (trunc_i32(memory->get_number(key)) == kMemoryWrap) memory->set_int(key, kMemoryRestart);
    if (trunc_i32(memory->get_number(key)) >= kMemoryForget) memory->remove(key);
  }
  memory->reserve_entries(kMemoryEntriesKept, kMemoryKeyRoom);
}

void detect_hits(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::Randoms);
  InstanceList& npcs = f.instances(type_id::NPC);
  for (int i = 0; i < boxes.size(); ++i) {
    FrameObject& box = *boxes.instance(i);
    if (value(box, R::type) != random_type::hitbox || value(box, R::HitBox::damage) <= 0 ||
        value(box, R::HitBox::target) > hit_target::everyone) {
      continue;
    }
    // A hit box resolves against every enemy it touches, even after the first destroyed it.
    for (int j = 0; j < npcs.size(); ++j) {
      FrameObject& npc = *npcs.instance(j);
      if (text(npc, N::weaknesses).size() > 1 && value(npc, N::invincible) <= 0 && value(npc, N::health) > 0 &&
          value(npc, N::stompable) < kIgnoresHitBoxes && npc.overlaps(box)) {
        resolve_npc_hit(f, npc, box);
      }
    }
  }
}

void crush_npcs_in_walls(GameFrame& f) {
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [&](FrameObject& n) {
        return value(n, N::enabled) == 1 && value(n, N::notenemy) == 0 && value(n, N::invincible) <= 0 &&
               value(n, N::health) > 0 && state_is(value(n, N::set), NpcSetup::set_up) && overlaps_wall(f, n);
      },
      [&](FrameObject& n) {
        value(n, N::health) = 0;
        value(n, N::enabled) = 0;
        value(n, N::deathpause) = 0;
        play_sound_call(f, sound_id::enemy_hit, kCrushPitch, n.exact_x, kCrushVolume, {type_id::NPC});
      });
}

void run_timers(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::invincisound) > 0; },
      [&](FrameObject& n) {
        value(n, N::invincisound) -= 1;
        if (scene != nullptr && scene->has_cached(HT_SLOT(), "nodeflect")) value(n, N::invincisound) = 0;
        if (value(n, N::health) > 0 && value(n, N::invincisound) == kDeflectSoundDue) {
          play_sound_call(f, sound_id::clink, kClinkPitch, n.exact_x, kClinkVolume, {type_id::NPC});
          value(n, N::invincisound) = 0;
        }
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::invincible) > 0; },
      [](FrameObject& n) { value(n, N::invincible) -= frame_units(); });
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) { return value(n, N::vulnerable) > kHurtFloor && value(n, N::vulnerable) <= kHurt; },
      [](FrameObject& n) {
        value(n, N::vulnerable) -= frame_units();
        value(n, N::invincisound) = 0;
        if (value(n, N::vulnerable) > kHurtEnd) return;
        value(n, N::vulnerable) = value(n, N::weakangle) != 0 ? kNormalWeakSide : kNormal;
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::stompedwait) > 0; },
      [](FrameObject& n) { value(n, N::stompedwait) -= frame_units(); });
}

// The ground pound's landing hurts every stompable enemy at once, wherever it is.
void stomp_npcs(GameFrame& f) {
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const double move4 = value(mother, alt::Mother::move4);
  if (value(mother, alt::Mother::move1) == special_state::stomp_recoil && move4 >= kStompLandFirst && move4 < kStompLandEnd) {
    for_each_where(
        f, type_id::NPC, SelectionStart::select_all,
        [](FrameObject& n) {
          return value(n, N::stompable) == kStompHurts && value(n, N::vulnerable) >= kRoomStart &&
                 weakness(n, kStompDamageType) >= 1;
        },
        [](FrameObject& n) {
          value(n, N::vulnerable) = kHurt;
          value(n, N::stompedwait) = kStompedWait;
          value(n, N::hitby) = kStompDamageType;
        });
  }
  const double factor = roulette_factor(f);
  with_kept(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) { return value(n, N::vulnerable) == kHurt && value(n, N::stompable) > 1; },
      [&](InstanceList& stomped) {
        for_each_selected(stomped, [&](FrameObject& n) {
          value(n, N::health) -= weakness(n, kStompDamageType) * factor;
        });
        FrameObject& first = *first_selected(stomped);
        const double pitch = (kPitchBase + random_int(kPitchSpread)) / kPitchBase;
        play_sound_call(f, sound_id::enemy_hit, pitch, first.exact_x, kStompVolume, {type_id::NPC});
        for_each_selected(stomped, [](FrameObject& n) { value(n, N::stompedwait) = kStompedWait; });
        for (int i = 0; i < kStompPuffs; ++i) {
          const double y = first.exact_y - value(first, N::height) / 2;
          red_puff(f, first.exact_x, y, level_layer::front, kStompPuffSpeed, kStompPuffSpeedSpread);
          call_hit_marker(f, kDamageMarker);
        }
      });
}

bool health_gone(FrameObject& n) {
  return value(n, N::vulnerable) > kNpcDying && value(n, N::health) <= 0 && value(n, N::stompable) <= 1;
}

}  // namespace

void resolve_npc_hit(GameFrame& f, FrameObject& npc, FrameObject& box) {
  const double type = value(box, R::damagetype);
  const int w = weakness(npc, type);
  const double weak = value(npc, N::weakangle);
  if (weak != 0) classify_side(npc, box);

  const bool deflected = (w == kWeakSideOnly && weak != 0 && value(npc, N::angle) != weak) || w == kDeflects;
  if (deflected) {
    value(npc, N::angle) = angle_from_player(f, npc);
    value(npc, N::invincible) = kDeflectInvincible;
    value(npc, N::invincisound) = kDeflectSoundDelay;
    value(npc, N::hitby) = -type;
    deflect(f, npc, box);
  }

  // The side test reads the angle the deflect may have just replaced; the two tests never both pass.
  const bool damaging = weak != 0 ? ((value(npc, N::angle) == weak && w > 0) || w > kWeakSideOnly) : w >= 1;
  const double multiplier = roulette_factor(f);
  if (damaging) damage(f, npc, box, multiplier);
  spend_shot(f, npc, box, w);
}

void show_hit_marker(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "nodeflect")) return;
  InstanceList& npcs = f.instances(type_id::NPC);
  FrameObject* npc = first_selected(npcs);
  if (npc == nullptr) npc = npcs.first();
  const Sprite& s = sprite_of(*npc);
  const double w = std::min(s.get_width(), kMarkerMaxSize);
  const double h = std::min(s.get_height(), kMarkerMaxSize);
  const double dy = rand_int(h / 2);
  const double dx = rand_int(w);
  Sprite* marker = effect_at(f, npc->exact_x - w / 2 + dx, npc->exact_y - h / 4 - dy, level_layer::text,
                             param(f, 1) == kDeflectMarker ? "HitCross" : "HitSkull");
  value(*marker, alt::Effects::movespeed) = kMarkerSpeed + random_int(kMarkerSpeedSpread);
  value(*marker, alt::Effects::movedir) = kMarkerRise;
  value(*marker, alt::Effects::subopacity) = kMarkerFade;
  value(*marker, alt::Effects::opacity) = kMarkerOpacity;
}

void run_npc_hit_group(GameFrame& f) {
  const bool room_start = global_number(f, global_value::level_started) == 0;
  if (room_start) age_enemy_memory(f);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { value(n, N::angle) = angle_from_player(f, n); });
  if (room_start) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, N::vulnerable) == kNormalWeakSide) value(n, N::vulnerable) = kRoomStart;
    });
  }
  if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has_cached(HT_SLOT(), "nodeflect")) {
    scene->sub_double_cached(HT_SLOT(), "nodeflect", frame_units());
    if (scene->get_number_cached(HT_SLOT(), "nodeflect") <= kNodeflectGone) scene->remove("nodeflect");
  }
  detect_hits(f);
  crush_npcs_in_walls(f);
  run_timers(f);
  stomp_npcs(f);
  with_kept(f, type_id::NPC, SelectionStart::select_all, health_gone, [&](InstanceList&) { start_npc_death(f); });
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::vulnerable) <= kNpcDying; },
      [&](InstanceList& dying) {
        for_each_selected(dying, [](FrameObject& n) { value(n, N::vulnerable) -= frame_units(); });
        run_npc_dying(f);
      });
  with_kept(f, type_id::NPC, SelectionStart::select_all, health_gone, [&](InstanceList&) {
    global_number(f, global_value::scratch_x) = random_int(46);
    burst_npc_death(f);
  });
}
