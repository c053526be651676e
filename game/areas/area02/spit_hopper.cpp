// The spit hopper (kind 7): the desert's first creature. It lies in wait; the hopping variant
// (`variable` 0) hops at the protagonist once it sees him (or is hit) and skids to a halt when he
// is out of sight or passed, the spitting variant (`variable` 1) spits a goop shot up whenever he
// comes near. Either may hold an item lying beside it, swallows a bomb that lands in its mouth and
// bursts from it, and can be stomped. Its body, a SpitHopperBody, holds the state.

#include <cmath>
#include <string>

#include "game/areas/area02/area02.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace H = alt::SpitHopperBody;
namespace E = alt::Effects;
namespace R = alt::Randoms;

enum class HopperState : int { waiting = 0, hop_requested = 1, hopping = 2, skidding = 3, stomped = 4, spitting = 6,
                               swallowed = 88 };
bool in(const FrameObject& b, HopperState s) { return state_is(value(b, H::state), s); }
void enter(FrameObject& b, HopperState s) {
  set_state(value(b, H::state), s);
  value(b, H::state_timer) = 0;
}
bool spitter(const FrameObject& b) { return value(b, H::variant) == 1; }
double& timer(FrameObject& b) { return value(b, H::state_timer); }
void tick(FrameObject& b) { timer(b) += 60 * dt(); }

const char* const kWeaknesses = "1,1,0,0,1,0,60,0,0,1,1";
const char* const kShieldedWeaknesses = "0,0,0,0,0,0,-1,0,0,0,0";
constexpr double kItemReach = 32;
constexpr int kItemDrop = 5;
// The live window of the spitter, and the hopper's wider sight window.
constexpr double kNearSide = 400, kNearVertical = 320, kWakeSide = 480, kWakeAbove = 480, kWakeBelow = 240;
constexpr double kHopSpeed = -500, kStompHop = -400, kStompTicks = 60, kRunAfter = 20, kDustEvery = 4;
constexpr double kSkidDustSpeed = 50;
constexpr int kDustRise = 13;
// The spit: held at frame 4 from 100 to 140 ticks, the goop leaves on frame 5, rest at 400.
constexpr int kHoldFrame = 4, kSpitFrame = 5, kRestFrame = 1;
constexpr double kHoldFrom = 100, kHoldTo = 140, kResume = 145, kRestFrom = 300, kSpitEnd = 400;
constexpr double kGoopRise = 12, kGoopHeading = -90, kGoopSpeed = 300, kGoopLife = 200;
// The swallow: a bomb within 48 to the side, from 48 above to 80 below the top of the body.
constexpr double kMouthSide = 48, kMouthAbove = 48, kMouthBelow = 80;
constexpr int kSwallowPuffs = 4, kSwallowPuffRoll = 101, kPuffAngleRoll = 41;
constexpr double kSwallowPuffSpeed = 200, kPuffAngle = -160, kPuffBelowTop = 24;
constexpr double kTrembleFrom = 80, kBurstAt = 120, kBurstSize = 48, kBurstPower = 50;
constexpr int kTrembleDivisor = 3641, kTrembleReach = 4;
constexpr double kWakingHit = 100;
constexpr double kTouchSide = 20, kTouchAbove = 64, kTouchShort = 8;

double box_top(const FrameObject& b) { return b.get_box_edge(BoxEdge::top); }

constexpr auto hopper_sound = kind_sound<type_id::NPC>;

void hopper_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::SpitHopperBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  body.move_to_back();
  value(body, H::variant) = value(n, N::variable);
  value(n, N::maxspeed) = global_number(f, global_value::challenge_level) >= 1 ? 450 : 400;
  value(n, N::maxfall) = 1500;
  value(n, N::enabled) = 1;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::decelerate) = 600;
  value(n, N::gravity) = 4000;
  value(n, N::width) = 38;
  value(n, N::quads) = 6;
  value(n, N::height) = 112;
  value(n, N::stompable) = 1;
  value(n, N::health) = 42;
  value(n, N::maxhealth) = 42;
  value(n, N::findplayer) = -1;
  value(n, N::vulnerable) = -1;
  value(n, N::weakangle) = 2;
  text(n, N::weaknesses) = kWeaknesses;
  value(n, N::seeme) = 0;
  if (value(n, N::variable) == 1) show_at_frame(body, "Spit", 1, false);
  // An item lying within reach is the hopper's to hold.
  const double before = value(n, N::drop);
  value(n, N::drop) = 0;
  link_shield_gadgets(f, n);
  if (value(n, N::drop) != 0) {
    value(body, H::holds_item) = 1;
  } else {
    value(n, N::drop) = before;
  }
}

// The hopping variant wakes when its NPC has seen the protagonist inside its window.
void hopper_wake(GameFrame& f, FrameObject& body, FrameObject& owner) {
  const FrameObject& m = protagonist(f);
  if (spitter(body) || !in(body, HopperState::waiting)) return;
  if (!(body.exact_x > m.exact_x - kWakeSide && body.exact_x < m.exact_x + kWakeSide &&
        body.exact_y > m.exact_y - kWakeAbove && body.exact_y < m.exact_y + kWakeBelow)) {
    return;
  }
  if (value(owner, N::findplayer) != -2) return;
  show_from_start(sprite_of(body), "Hop");
  set_state(value(body, H::state), HopperState::hop_requested);
}

void keep_in_room(GameFrame& f) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (n.exact_x < 0) {
      n.set_position(0, n.exact_y);
      value(n, N::x) = 0;
    }
    if (n.exact_x > f.width) {
      n.set_position(f.width, n.exact_y);
      value(n, N::x) = f.width;
    }
  });
}

void skid_dust(GameFrame& f, FrameObject& owner) {
  const double speed = value(owner, N::speed), facing = value(owner, N::direction);
  if ((facing == 1 && speed > kSkidDustSpeed) || (facing == -1 && speed < -kSkidDustSpeed)) {
    Sprite& puff = *make_effect(f, owner.exact_x, owner.exact_y - random_int(kDustRise), level_layer::sprites);
    puff.set_animation("Smoke 1");
  }
}

// The skid: out of sight or past the protagonist, the hopper stops running and slides to a halt.
void stop_hopping(GameFrame& f, FrameObject& b, FrameObject& owner) {
  value(owner, N::moving) = 0;
  hopper_sound(f, sound_id::slide, 1.8, owner.exact_x, -3);
  enter(b, HopperState::skidding);
  show_from_start(sprite_of(b), "Default");
}

void hopper_spit(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  if (timer(b) == 60 * dt()) s.resume_animation();
  if (s.get_frame() == kHoldFrame && timer(b) < kHoldFrom) {
    s.force_frame(kHoldFrame);
    timer(b) = kHoldFrom;
  }
  if (timer(b) >= kHoldFrom && timer(b) < kHoldTo) s.force_frame(kHoldFrame);
  if (timer(b) >= kHoldTo && timer(b) < kResume) {
    s.resume_animation();
    timer(b) = kResume;
  }
  if (s.get_frame() == kSpitFrame && f.state<Area02State>().hopper_spit_frame.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::finale, 0.9, b.exact_x, -3, {type_id::NPC});
    Sprite& goop = *make_random(f, b.exact_x, box_top(b) - kGoopRise, level_layer::sprites);
    value(goop, R::type) = random_type::generator;
    value(goop, R::Generator::kind) = generator_kind::poison_cloud;
    value(goop, R::value3) = kGoopHeading;
    value(goop, R::value4) = kGoopSpeed;
    value(goop, R::value5) = kGoopLife;
  }
  if (s.get_frame() == kRestFrame && timer(b) >= kResume && timer(b) < kRestFrom) timer(b) = kRestFrom;
  if (timer(b) >= kRestFrom) s.force_frame(kRestFrame);
  if (timer(b) >= kSpitEnd) enter(b, HopperState::waiting);
}

void hopper_states(GameFrame& f, FrameObject& b, FrameObject& owner) {
  const FrameObject& m = protagonist(f);
  Sprite& s = sprite_of(b);
  if (value(owner, N::stompable) > 1) {
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
    value(owner, N::hurtful) = 0;
    enter(b, HopperState::stomped);
    if (spitter(b)) {
      s.force_frame(1);
    } else {
      show_from_start(s, "Default");
    }
  }
  if (in(b, HopperState::stomped)) {
    tick(b);
    const bool stood = value(owner, N::stompable) == 1;
    if (!spitter(b) && stood && f.state<Area02State>().hopper_stomp_hop.starts_run(f.frame_counter)) {
      value(owner, N::speed2) = kStompHop;
    }
    if (timer(b) >= kStompTicks) {
      enter(b, HopperState::waiting);
      value(owner, N::hurtful) = 1;
    }
  }
  if (in(b, HopperState::hop_requested)) {
    enter(b, HopperState::hopping);
    show_from_start(s, "Hop");
    value(owner, N::direction) = sign(m.exact_x - owner.exact_x);
    value(owner, N::speed2) = kHopSpeed;
    spawn_alert_mark(f, owner);
  }
  if (in(b, HopperState::hopping)) {
    tick(b);
    if (timer(b) >= kRunAfter) {
      value(owner, N::moving) = 1;
      if (!s.animation_is("Run")) show_from_start(s, "Run");
    }
    const double facing = value(owner, N::direction);
    if (value(owner, N::findplayer) == -1 || (facing == 1 && b.exact_x > m.exact_x) ||
        (facing == -1 && m.exact_x > b.exact_x)) {
      stop_hopping(f, b, owner);
    }
  }
  if (in(b, HopperState::skidding)) {
    tick(b);
    if (timer(b) >= kDustEvery) {
      timer(b) -= kDustEvery;
      skid_dust(f, owner);
    }
    if (value(owner, N::speed) == 0) enter(b, HopperState::waiting);
  }
  if (in(b, HopperState::spitting)) {
    tick(b);
    hopper_spit(f, b);
  }
}

bool in_mouth(const FrameObject& bomb, const FrameObject& b) {
  const double top = box_top(b);
  return value(bomb, alt::ExplosiveBody::body_class) == 2 && bomb.exact_y <= top + kMouthBelow &&
         bomb.exact_y >= top - kMouthAbove && bomb.exact_x >= b.exact_x - kMouthSide &&
         bomb.exact_x <= b.exact_x + kMouthSide;
}

void hopper_swallow(GameFrame& f, FrameObject& b, FrameObject& owner) {
  if (!in(b, HopperState::swallowed) && value(b, H::holds_item) != 1 && value(owner, N::stompable) == 1) {
    with_kept(f, type_id::ExplosiveBody, SelectionStart::select_all,
              [&](FrameObject& bomb) { return in_mouth(bomb, b); },
              [&](InstanceList& bombs) {
                play_sound_call(f, sound_id::squish, 0.8, b.exact_x, -1, {type_id::ExplosiveBody, type_id::NPC});
                enter(b, HopperState::swallowed);
                value(owner, N::moving) = 0;
                for_each_selected(bombs, [](FrameObject& bomb) { value(bomb, alt::ExplosiveBody::detonate) = 1; });
                value(owner, N::hurtful) = 0;
                value(owner, N::invincible) = 1;
                value(owner, N::stompable) = 0;
                value(owner, N::deathpause) = 0;
                if (!spitter(b)) show_from_start(sprite_of(b), "Swallow");
                for (int i = 0; i < kSwallowPuffs; ++i) {
                  Sprite& puff = *make_effect(f, b.exact_x, box_top(b) + kPuffBelowTop, level_layer::sprites);
                  puff.set_animation("Smoke 2");
                  value(puff, E::movespeed) = kSwallowPuffSpeed + random_int(kSwallowPuffRoll);
                  value(puff, E::movedir) = random_int(kPuffAngleRoll) + kPuffAngle;
                }
              });
  }
  if (!in(b, HopperState::swallowed)) return;
  tick(b);
  if (spitter(b)) sprite_of(b).force_frame(kHoldFrame);
  if (timer(b) >= kBurstAt && value(owner, N::health) > 0) {
    const double half = sprite_of(owner).get_height() / 2;
    Sprite& burst = *make_random(f, owner.exact_x, owner.exact_y - half, level_layer::sprites);
    value(burst, R::type) = random_type::generator;
    value(burst, R::Generator::kind) = generator_kind::heavy_bomb_blast;
    value(burst, R::value5) = 0;
    value(burst, R::value6) = kBurstPower;
    burst.set_width(static_cast<float>(kBurstSize));
    burst.set_height(static_cast<float>(kBurstSize));
    value(owner, N::health) = 0;
  }
}

// Right after the body is put on its NPC: a hit wakes a waiting hopper, a stomp squashes the
// body, a hurt NPC shakes it red, a swallowed bomb makes it tremble before the burst.
void hopper_body_effects(GameFrame& f, FrameObject& b, FrameObject& owner) {
  Sprite& s = sprite_of(b);
  if (!spitter(b) && in(b, HopperState::waiting)) {
    const int waking = count_where(f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& r) {
      return r.overlaps(owner) && value(r, R::value6) == kWakingHit;
    });
    if (waking > 0) {
      show_from_start(s, "Hop");
      set_state(value(b, H::state), HopperState::hop_requested);
    }
  }
  if (value(owner, N::stompable) > 1) {
    s.set_width(static_cast<float>(s.image_width() * 2 * owner_scale_x(owner) * 0.5 * value(owner, N::direction)));
  }
  hurt_shake_body(f, b, owner, 0);
  if (in(b, HopperState::swallowed) && timer(b) >= kTrembleFrom) {
    const int q1 = random_int(32768) / kTrembleDivisor;
    const int q2 = random_int(32768) / kTrembleDivisor;
    b.set_position(round_half_up(value(owner, N::x)) + q2 - kTrembleReach,
                   round_half_up(value(owner, N::y)) + q1 - kTrembleReach);
  }
}

int held_items(GameFrame& f, const FrameObject& n) {
  const double id = value(n, N::id);
  return count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) {
    return value(g, alt::Gadget::Item::holder_id) == id && value(g, alt::Gadget::kind) == gadget_kind::enemy_controller;
  });
}

// The held item: while it holds, the hopper takes no damage and pulses blue, and a resting hopper
// turns to the protagonist; a knocked-loose item is let go and the hopper is vulnerable again. Any
// item let go ends the bodies' hold, one of two held included: from then on the hopper swallows.
void hopper_item(GameFrame& f, FrameObject& n) {
  const int held = held_items(f, n);
  if (held == 0) return;
  const double id = value(n, N::id);
  for_each_instance(f, type_id::SpitHopperBody, [&](FrameObject& b) {
    if (value(b, H::npc_id) == id && in(b, HopperState::waiting) && value(n, N::speed) == 0) {
      value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    }
  });
  shield_gadget_step(f, n, type_id::SpitHopperBody, global_cell_value(f, global_cell::scratch_list2).text_or_empty());
  if (held_items(f, n) == held) return;
  for_each_instance(f, type_id::SpitHopperBody, [&](FrameObject& b) {
    if (value(b, H::npc_id) == id) value(b, H::holds_item) = 0;
  });
}

void hopper_live(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  global_cell_value(f, global_cell::scratch_list2).set_string(kWeaknesses);
  start_new_npcs(f, hopper_setup);
  for_each_selected(npcs, [](FrameObject& n) { value(n, N::weakangle) = 2; });
  each_body_with_owner(f, type_id::SpitHopperBody, [&](FrameObject& b, FrameObject& n) { hopper_wake(f, b, n); });
  for_each_instance(f, type_id::SpitHopperBody, [&](FrameObject& b) { copy_global_string_to_npcs(f, b); });
  const FrameObject& m = protagonist(f);
  for_each_instance(f, type_id::SpitHopperBody, [&](FrameObject& b) {
    if (!spitter(b) || !in(b, HopperState::waiting)) return;
    sprite_of(b).force_frame(1);
    if (b.exact_x > m.exact_x - kNearSide && b.exact_x < m.exact_x + kNearSide && b.exact_y > m.exact_y - kNearVertical &&
        b.exact_y < m.exact_y + kNearVertical) {
      set_state(value(b, H::state), HopperState::spitting);
    }
  });
  each_body_with_owner(f, type_id::SpitHopperBody, [&](FrameObject&, FrameObject&) { keep_in_room(f); });
  each_body_with_owner(f, type_id::SpitHopperBody, [&](FrameObject& body, FrameObject& owner) { hopper_states(f, body, owner); });
  each_body_with_owner(f, type_id::SpitHopperBody, [&](FrameObject& body, FrameObject& owner) { hopper_swallow(f, body, owner); });
  for_each_selected(npcs, [&](FrameObject& n) { desert_contact_damage(f, n); });
  for_each_instance(f, type_id::SpitHopperBody, [&](FrameObject& b) {
    sync_body_to_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { hopper_body_effects(f, body, owner); });
  });
  for_each_selected(npcs, [&](FrameObject& n) { hopper_item(f, n); });
}

bool living(FrameObject& n) { return value(n, N::health) > 0; }

}  // namespace

void desert_contact_damage(GameFrame& f, FrameObject& npc) {
  const FrameObject& m = protagonist(f);
  const double height = sprite_of(protagonist(f)).get_height();
  const bool reach = m.exact_x >= npc.exact_x - kTouchSide && m.exact_x <= npc.exact_x + kTouchSide &&
                     m.exact_y >= npc.exact_y - kTouchAbove && m.exact_y <= npc.exact_y + height - kTouchShort;
  npc_contact_hit_box(f, npc, reach, kDesertTouchBox, kDesertTouchDamage);
}

void spit_hopper_events(GameFrame& f) {
  if (area02_kind_on(f, npc_kind::spit_hopper)) {
    with_kept(f, type_id::NPC, SelectionStart::keep, living, [&](InstanceList&) { hopper_live(f); });
  }
  // A dying body finds its owner by id, not by pairing the k-th body with the k-th dying NPC: with
  // two hoppers dying in one pass behind a living one's body in the list, that pairing matches
  // none of their bodies: none would shake white, nor go with its owner's marks, while both die.
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return !living(n); },
            [&](InstanceList&) {
              npc_body_death(f, type_id::SpitHopperBody, {.remove = npc_remove_with_effects});
            });
}
