// The blocking pounder (kind 23): a tall, heavy enemy that stands its ground facing the
// protagonist, is knocked back and stunned by the hits it rejects, and once it has seen him close
// by winds up and pounds the ground in front of it. He cannot walk through it: it pushes him out
// sideways. A prop's crushing frame or a gadget hazard ends it; a linked shield gadget makes it
// reject every hit until the shield breaks. Its NPC box stands and falls by the common enemy
// motion; its body, an EyePounderBody, is drawn on the box.
//
// The body's `state` is idle (facing, blocking, falling, winding up towards an attack) or pounding.

#include <cmath>
#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace P = alt::EyePounderBody;

enum class PounderState : int { idle = 0, pounding = 1 };

const std::string kWeaknesses = "1,1,1,1,1,1,-1,1,1,1,1";
const std::string kWeakMulti = "0,0,0,0,0,0,0,0,0,1";
constexpr double kWidth = 32, kHeight = 120, kHealth = 30, kDecelerate = 500;
constexpr double kFindPlayer = -1, kSawPlayer = -2;
// The weak side: its back (5 facing left, 6 facing right).
constexpr double kWeakBack = 5;
// A rejected hit: a short stun and a knock-back away from its facing; stronger hits stun longer.
constexpr double kBlockStun = -15, kBlockKnock = 100, kStrongKnock = 300, kMissileKnock = 650;
constexpr double kChargedStun = -200, kBlastStun = -150, kMissileStun = -250;
constexpr double kAttackHeadStart = 35;
constexpr int kStunFrame = 2, kBlockEndFrame = 6;
// The attack: 40 ticks of seeing him within 520 pixels; the pound winds up on frame 4 for 30 ticks,
// sounds at frame 6, strikes at frame 7 and ends at frame 14, then 100 ticks before the next.
constexpr double kSightReach = 520, kAttackReady = 40, kWindUp = 30, kAfterPound = -60;
constexpr double kSwungMark = 500, kStruckMark = 1000;
constexpr int kWindUpFrame = 4, kSwingFrame = 5, kSoundFrame = 6, kStrikeFrame = 7, kEndFrame = 14;
constexpr double kStrikeReach = 64, kMarkRise = 1.2;
constexpr int kMarkFrame = 33;
constexpr double kLandShake = 4, kPoundShake = 10, kPoundShakeSpeed = 12;
// The push: within 60 pixels to the side and from 120 over its feet to a protagonist's height
// below, at 1.5 times his top speed.
constexpr double kPushReach = 60, kPushAbove = 120, kPushRate = 1.5;
constexpr int kCrushFrame = 7;
// Its kill is remembered when its data's first token is this.
constexpr int kRemembered = 9;

bool in(const FrameObject& b, PounderState s) { return state_is(value(b, P::state), s); }

constexpr auto play = kind_sound<type_id::NPC>;

void face_player(GameFrame& f, FrameObject& n) {
  const double mx = protagonist(f).exact_x;
  if (mx > n.exact_x) value(n, N::direction) = 1;
  if (mx < n.exact_x) value(n, N::direction) = -1;
}

// --- set-up ---

void pounder_create(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::EyePounderBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  value(body, P::setup_x) = value(n, N::x);
  value(body, P::setup_y) = value(n, N::y);
  body.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kWidth;
  value(n, N::height) = kHeight;
  value(n, N::maxhealth) = kHealth;
  value(n, N::quads) = kEnemyQuads;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::stompable) = 0;
  value(n, N::vulnerable) = 1;
  box.set_width(static_cast<float>(value(n, N::width)));
  value(n, N::weakangle) = 1;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::findplayer) = kFindPlayer;
  box.set_height(static_cast<float>(value(n, N::height)));
  value(n, N::seeme) = 1;
  value(n, N::enabled) = 1;
  value(n, N::decelerate) = kDecelerate;
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  link_shield_gadgets(f, n, false);
}

// --- a rejected hit ---

// Every stronger block sets its own stun over the short one it starts with, so a weaker hit may
// cut a longer stun short: the game does so.
void block(FrameObject& n, FrameObject& b) {
  const double hit = value(n, N::hitby);
  const double away = -value(n, N::direction);
  if (hit < 0) {
    value(b, P::block_stun_timer) = kBlockStun;
    value(n, N::speed) = away * kBlockKnock;
    if (in(b, PounderState::pounding)) {
      set_state(value(b, P::state), PounderState::idle);
      value(b, P::step_counter) = kAttackHeadStart;
    }
  }
  if (hit == -damage_type::charged && value(b, P::block_stun_timer) > kChargedStun) {
    value(b, P::block_stun_timer) = kChargedStun;
    value(n, N::speed) = away * kStrongKnock;
  }
  if (hit == -damage_type::shotgun_blast || hit == -damage_type::rocket_bomb) {
    value(n, N::speed) = away * kStrongKnock;
    if (value(b, P::block_stun_timer) > kBlastStun) value(b, P::block_stun_timer) = kBlastStun;
  }
  if (hit == -damage_type::missile) {
    value(n, N::speed) = away * kMissileKnock;
    if (value(b, P::block_stun_timer) > kMissileStun) value(b, P::block_stun_timer) = kMissileStun;
  }
  Sprite& s = sprite_of(b);
  if (!s.animation_is("Block")) show_from_start(s, "Block");
}

// --- the states ---

void strike(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double bx = b.exact_x;
  play(f, sound_id::crumble, 1.2, bx, -5);
  play(f, sound_id::crash, 0.65, bx, -4);
  const double sx = n.exact_x + value(n, N::direction) * kStrikeReach, sy = n.exact_y;
  spawn_hitbox_call(f, "Collisions", sx, sy, "AnimFrame,5,Width,160,Height,160,HitPlayer,Damage,15", {type_id::NPC});
  spawn_effect_call(f, "Sprites", sx, sy, "AnimFrame,12,#SubOpacity,900,#Resize,2100", {type_id::NPC});
  const std::string push = number_to_string(value(n, N::direction) * kSwungMark);
  spawn_random_call(f, "Sprites", sx, sy, property_text({"#Value2,11,#Value3,", push, ",#Value5,1.5,#Value7,15,#Value6,50"}),
                    {type_id::NPC});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kPoundShake, kPoundShakeSpeed);
}

void pounding_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& clock = value(b, P::step_counter);
  if (clock == 0) {
    show_from_start(s, "Pound");
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    value(mark, alt::Effects::variable) = 1;
    value(mark, alt::Effects::x) = n.exact_x;
    value(mark, alt::Effects::y) = n.exact_y - kMarkRise * sprite_of(n).get_height();
    mark.force_frame(kMarkFrame);
    value(mark, alt::Effects::movedir) = value(n, N::id);
    face_player(f, n);
  }
  clock += frame_units();
  if (clock < kWindUp && s.get_frame() > kWindUpFrame) s.force_frame(kWindUpFrame);
  if (clock >= kWindUp && s.get_frame() < kSwingFrame) {
    s.force_frame(kSwingFrame);
    s.resume_animation();
  }
  if (s.get_frame() == kSoundFrame && clock < kSwungMark) {
    clock = kSwungMark;
    play(f, sound_id::gong, 1, b.exact_x, -2);
  }
  if (s.get_frame() == kStrikeFrame && clock < kStruckMark) {
    clock = kStruckMark;
    strike(f, n, b);
  }
  if (s.get_frame() >= kEndFrame) {
    clock = kAfterPound;
    set_state(value(b, P::state), PounderState::idle);
    show_from_start(s, "Default");
  }
}

// What the pounder does in either state: blocks, the stun, falls and landings.
void shared_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const bool grounded = value(n, N::air) == air_state::grounded;
  if (grounded && value(n, N::invincisound) > 0) block(n, b);
  double& stun = value(b, P::block_stun_timer);
  if (in(b, PounderState::idle) && stun < 0) {
    stun += frame_units();
    if (s.get_frame() > kStunFrame) s.force_frame(kStunFrame);
    if (stun >= 0) {
      stun = 0;
      s.resume_animation();
    }
  }
  if (s.animation_is("Block") && s.get_frame() == kBlockEndFrame) show_from_start(s, "Default");
  if (!grounded && value(n, N::health) > 0) {
    stun = 0;
    set_state(value(b, P::state), PounderState::idle);
    if (!s.animation_is("Fall")) show_from_start(s, "Fall");
  }
  if (s.animation_is("Fall") && grounded) {
    show_from_start(s, "Default");
    shake_view(f, kLandShake);
    play(f, sound_id::thump, 1.1, b.exact_x, -1);
    spawn_random_call(f, b.layer != nullptr ? b.layer->index : level_layer::sprites, b.exact_x, b.exact_y,
                      "#Value2,3,#Value5,2.6", {type_id::NPC});
  }
}

// Idle: seeing him close by, on the ground, winds it up towards an attack.
void idle_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (value(n, N::air) != air_state::grounded || value(n, N::findplayer) != kSawPlayer) return;
  FrameObject& m = protagonist(f);
  const double dy = (m.exact_y - sprite_of(m).get_height() / 2) - (n.exact_y - sprite_of(n).get_height() / 2);
  if (std::hypot(m.exact_x - n.exact_x, dy) > kSightReach) return;
  value(b, P::step_counter) += frame_units();
  if (value(b, P::step_counter) >= kAttackReady && value(b, P::block_stun_timer) == 0) {
    value(b, P::step_counter) = 0;
    set_state(value(b, P::state), PounderState::pounding);
  }
}

using PounderStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
constexpr StateStep<PounderState, PounderStep> kPounderSteps[] = {
    {PounderState::idle, idle_step},
    {PounderState::pounding, pounding_step},
};

// Facing him while idle and unstunned; the attack called off when he gets behind it.
void pounder_body(GameFrame& f, FrameObject& b, FrameObject& n) {
  if (in(b, PounderState::idle) && value(b, P::block_stun_timer) == 0) face_player(f, n);
  if (in(b, PounderState::pounding)) {
    const double mx = protagonist(f).exact_x;
    for (double side : {1.0, -1.0}) {
      if ((mx - n.exact_x) * side > 0 && value(n, N::direction) == -side) {
        value(n, N::direction) = side;
        set_state(value(b, P::state), PounderState::idle);
        value(b, P::step_counter) = 0;
        show_from_start(sprite_of(b), "Default");
      }
    }
  }
  shared_step(f, n, b);
  // A pound that starts runs its first step in the same pass.
  run_steps_in_order(kPounderSteps, [&] { return state_in<PounderState>(value(b, P::state)); }, f, n, b);
}

// --- the protagonist pushed out ---

void push_player(GameFrame& f, FrameObject& n) {
  FrameObject& m = protagonist(f);
  for (double side : {1.0, -1.0}) {
    if ((m.exact_x - n.exact_x) * side < 0) continue;
    const double kept = m.exact_x;
    value(m, alt::Mother::x) += side * value(m, alt::Mother::maxspeed) * kPushRate * dt();
    place_at(m, value(m, alt::Mother::x), m.exact_y);
    if (overlaps_wall(f, m)) {
      value(m, alt::Mother::x) = kept;
      place_at(m, kept, m.exact_y);
    }
  }
}

// --- crushing ---

// Only living pounders are crushed or hit by a hazard: another kind's NPC is not this group's.
template <class Hits, class Then>
void hit_living_pounders(GameFrame& f, int hitter_type, Hits hits, Then then) {
  for_each_instance(f, hitter_type, [&](FrameObject& h) {
    if (!hits(h)) return;
    with_kept(
        f, type_id::NPC, SelectionStart::keep,
        [&](FrameObject& n) {
          return value(n, N::type) == npc_kind::blocking_pounder && value(n, N::health) > 0 && h.overlaps(n);
        },
        [&](InstanceList& npcs) { then(*first_selected(npcs), npcs); });
  });
}

void crushed_sound(GameFrame& f, FrameObject& first, SavedLists saved) {
  play_channel_sound_call(f, sound_id::enemy_hit, (800.0 + random_int(200)) / 1000.0, first.exact_x, -4.5,
                          sound_channel::enemy_hit, saved);
}

// --- the body's look ---

void body_visuals(GameFrame& f, FrameObject& b, FrameObject& n) {
  Sprite& s = sprite_of(b);
  if (value(n, N::stompable) > 1) {
    s.set_width(static_cast<float>(s.image_width() * owner_scale_x(n) * value(n, N::direction)));
  }
  const double rx = round_half_up(value(n, N::x)), ry = round_half_up(value(n, N::y));
  if (npc_hurt(n)) shake_body_red(b, rx, ry);
  if (value(b, P::block_stun_timer) < kBlockStun) {
    const int dy = random_int(5);
    const int dx = random_int(5);
    b.set_position(rx + dx - 2, ry + dy);
  }
  if (value(n, N::vulnerable) <= kNpcDying) {
    jitter_body(b, rx, ry, 8);
    value(b, P::block_stun_timer) = 0;
    tint_body(b, kOpaque, kOpaque, kOpaque);
    b.set_layer(level_layer::front);
    s.set_animation("Fall");
    npc_remove_when_dead(f, b);
  }
}

void record_kill(GameFrame& f, FrameObject& n) {
  if (string_to_int(get_token_default(text(n, N::data), 1)) != kRemembered) return;
  const double id = value(n, N::id);
  FrameObject* body = first_of_kind(f, type_id::EyePounderBody, P::npc_id, id);
  Hashtable* story = f.story_flags();
  if (body == nullptr || story == nullptr) return;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  story->set_double_if_absent("bizumbo_" + text(location, alt::LocationObject::area) + "_" +
                                  text(location, alt::LocationObject::room) + "_" +
                                  number_to_string(value(*body, P::setup_x)) + "_" +
                                  number_to_string(value(*body, P::setup_y)),
                              0);
}

}  // namespace

void forest_kind23_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    pounder_create(g, n);
  });
  for_each_instance(f, type_id::EyePounderBody, [&](FrameObject& b) {
    run_with_living_owner(f, b, [&](FrameObject& body, FrameObject& owner) { pounder_body(f, body, owner); });
  });
  for_each_selected(npcs, [](FrameObject& n) { value(n, N::weakangle) = kWeakBack; });
  npc_set_weak_angle_facing(f);
  for_each_selected(npcs, [&](FrameObject& n) {
    FrameObject& m = protagonist(f);
    if (m.exact_x >= n.exact_x - kPushReach && m.exact_x <= n.exact_x + kPushReach &&
        m.exact_y >= n.exact_y - kPushAbove && m.exact_y <= n.exact_y + sprite_of(m).get_height() &&
        value(n, N::stompable) <= 1) {
      push_player(f, n);
    }
  });
  hit_living_pounders(
      f, type_id::RoomProp,
      [](FrameObject& p) { return sprite_of(p).animation_is("a") && sprite_of(p).get_frame() == kCrushFrame; },
      [&](FrameObject& first, InstanceList& hit) {
        for_each_selected(hit, [](FrameObject& n) { value(n, N::health) -= value(n, N::maxhealth); });
        crushed_sound(f, first, {type_id::RoomProp, type_id::NPC});
      });
  hit_living_pounders(
      f, type_id::Effects, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::gadget_hazard; },
      [&](FrameObject& first, InstanceList& hit) {
        for_each_selected(hit, [](FrameObject& n) { value(n, N::health) = 0; });
        crushed_sound(f, first, {type_id::NPC, type_id::Effects});
      });
  for_each_instance(f, type_id::EyePounderBody, [&](FrameObject& b) {
    sync_body_to_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { body_visuals(f, body, owner); });
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (value(n, N::health) <= 0) record_kill(f, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) { shield_gadget_step(f, n, type_id::EyePounderBody, kWeaknesses); });
}
