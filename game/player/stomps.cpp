// Stomping enemies: falling onto a stompable enemy, or diving onto it in a ground pound, squashes
// it; the protagonist stands on it while it flattens and springs back, then bounces off (higher
// with jump held). Hard enemies are squashed only by the ground pound, bouncy ones only bounce the
// protagonist off with a "Flip". The enemy learns of the stomp through its `stompable`.

#include "game/player/tool_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace CS = alt::ControlState;
namespace N = alt::NPC;

// NPC `stompable`.
constexpr double kBouncy = -1;
constexpr double kStompable = 1;
constexpr double kStompedByFall = 2;
constexpr double kStompedByPound = 3;
// The stomp mode the ground-pound group hands over.
constexpr double kPlainFall = 1;
constexpr double kDive = 2;

constexpr float kProbeHeight = 24;  // a flat, wide probe at the feet
constexpr float kProbeWidth = 64;
constexpr double kTopReach = 40;    // the feet must be less than this below the enemy's top
constexpr double kStandInTop = 16;  // the protagonist stands this far into the enemy's top
constexpr double kStunWait = 30;
constexpr double kHitStop = 15;
constexpr double kBounceSpeed = -450;
constexpr double kHighBounceSpeed = -650;
constexpr double kRecoilJump = -500;
constexpr double kHighRecoilJump = -800;
// The squash: the clock's phases in units, and the share of the enemy's height per second.
constexpr double kFlattenUntil = 6;
constexpr double kSettleUntil = 13;
constexpr double kSpringUntil = 17;
constexpr double kFlattenRate = 5;
constexpr double kSettleRate = 2.5;
constexpr double kSpringRate = 7.5;
constexpr double kDustBelow = 48;

constexpr SoundCue kStompHurt{sound_id::crumble, 0.7, -2};
constexpr SoundCue kBounce{sound_id::clink, 1, 0};
constexpr SoundCue kRecoil{sound_id::thump, 2, -6};
constexpr SoundCue kRecoilSquish{sound_id::squish, 1.6, -3};

bool near_top(const FrameObject& n, const FrameObject& box) { return n.get_box_edge(BoxEdge::top) + kTopReach > box.exact_y; }

bool stomp_guard_open(GameFrame& f, double mode) {
  const Sprite& box = movement_box(f);
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         player_group_bytes(f).ground_pound && value(box, M::character) == player_character::protagonist &&
         value(box, M::water) == 0 && mode >= 1;
}

// Runs `body` with only `npc` selected.
template <class Body>
void on_only(GameFrame& f, FrameObject& npc, Body body) {
  with_kept(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return &n == &npc; },
            [&](InstanceList&) { body(); });
}

void spawn_stomp_dust(GameFrame& f, double smoke_base, double particle_base, double sign) {
  const Sprite& box = movement_box(f);
  const double x = box.exact_x, y = box.exact_y + kDustBelow;
  Sprite* smoke = make_effect(f, x, y, level_layer::sprites);
  smoke->set_animation("Smoke 1");
  value(*smoke, alt::Effects::movedir) = smoke_base + sign * random_int(35);
  value(*smoke, alt::Effects::movespeed) = 200 + random_int(101);
  smoke->move_to_back();
  Sprite* particle = make_effect(f, -200, -200, level_layer::collisions);
  value(*particle, alt::Effects::type) = effect_kind::streak;
  value(*particle, alt::Effects::x) = x;
  value(*particle, alt::Effects::y) = y;
  value(*particle, alt::Effects::movedir) = particle_base + sign * random_int(35);
}
// Up and to the right: -(20 + r) and -(10 + r'); up and to the left: r - 160 and r' - 170.
void spawn_stomp_dust_right(GameFrame& f) { spawn_stomp_dust(f, -20, -10, -1); }
void spawn_stomp_dust_left(GameFrame& f) { spawn_stomp_dust(f, -160, -170, 1); }

void stomp_npc_body(GameFrame& f, double mode) {
  Sprite& box = movement_box(f);
  InstanceList& npcs = f.instances(type_id::NPC);
  const double stomped = mode + 1;
  for_each_selected(npcs, [stomped](FrameObject& n) { value(n, N::stompable) = stomped; });
  value(player_arm(f), alt::PlayerArm::stomp_lock) = 1;
  value(box, M::move1) = special_state::stomp_recoil;
  for (alt::ValueSlot slot : {M::move2, M::move3, M::move4, M::move5, M::multiy, M::movestate, M::speed, M::speed2}) {
    value(box, slot) = 0;
  }
  play_animation(tavik(f), "Stomp");
  for_each_selected(npcs, [](FrameObject& n) {
    value(n, N::speed2) = 0;
    value(n, N::speed) = 0;
    value(n, N::enabled) = 0;
  });
  // The hurt flash: an enemy the pound hurts (its weakness to stomps is not negative).
  FrameObject* hurt = nullptr;
  for_each_selected(npcs, [&](FrameObject& n) {
    const bool hurts = value(n, N::stompable) == kStompedByPound &&
                       string_to_int(get_token_default(text(n, N::weaknesses), damage_type::stomp)) >= 0;
    if (hurt == nullptr && hurts) hurt = &n;
  });
  if (hurt != nullptr) {
    play_sound_call(f, kStompHurt.id, kStompHurt.frequency, box.exact_x, kStompHurt.volume, {type_id::NPC});
    global_number(f, global_value::hit_stop_timer) = kHitStop;
    Sprite* flash = make_effect(f, hurt->exact_x, hurt->exact_y - sprite_of(*hurt).get_height() / 2, level_layer::sprites);
    flash->force_frame(12);
    value(*flash, alt::Effects::subopacity) = 1000;
    flash->move_to_back();
    flash->color.r = 255;
    flash->color.g = 0;
    flash->color.b = 0;
  }
  spawn_stomp_dust_right(f);
  spawn_stomp_dust_right(f);
  spawn_stomp_dust_left(f);
  spawn_stomp_dust_left(f);
}

void bounce_off_npc_body(GameFrame& f) {
  Sprite& box = movement_box(f);
  FrameObject* npc = first_selected(f.instances(type_id::NPC));
  if (npc == nullptr) return;
  value(box, M::air) = air_state::rising;
  value(box, M::speed2) = kBounceSpeed;
  value(box, M::y) = npc->get_box_edge(BoxEdge::top) + kStandInTop;
  value(box, M::lockjump) = 1;
  play_animation(tavik(f), "Flip");
  play_sound_call(f, kBounce.id, kBounce.frequency, box.exact_x, kBounce.volume, {type_id::NPC});
  if (value(box, M::move1) == special_state::ground_pound) {
    {
      SelectionGuard every_npc(f, type_id::NPC, SelectionStart::select_all);
      f.params.count = 0;
      unlock_player(f);
    }
    value(box, M::move1) = value(box, M::move2) = value(box, M::move3) = value(box, M::move4) = 0;
    value(box, M::multiy) = 1;
  }
  if (value(control_state(f), CS::Play::hold_jump) > 0) value(box, M::speed2) = kHighBounceSpeed;
}

void stomp_npc_if_active(GameFrame& f, double mode) {
  if (stomp_guard_open(f, mode)) stomp_npc_body(f, mode);
}
void bounce_off_npc_if_active(GameFrame& f, double mode) {
  if (stomp_guard_open(f, mode)) bounce_off_npc_body(f);
}

void stomp_npc(GameFrame& f, FrameObject& npc, double mode) {
  const double hard = value(npc, N::hardstomp);
  if (hard == 0 && mode == kPlainFall) {
    on_only(f, npc, [&] { stomp_npc_if_active(f, mode); });
    f.params.count = 0;
    lock_player(f);
  }
  if (hard == 1 && mode == kPlainFall) on_only(f, npc, [&] { bounce_off_npc_if_active(f, mode); });
  if (mode == kDive) {
    on_only(f, npc, [&] { stomp_npc_if_active(f, mode); });
    f.params.count = 0;
    lock_player(f);
  }
}

// Squash and stretch by shares of the enemy's height; the exact size returns at 17 units. An enemy
// with a zero size has no shape to squash its parts by, and they keep theirs. Returns whether one
// sprang back.
bool squash_stomped_npc(GameFrame& f, InstanceList& npcs) {
  bool sprung = false;
  const double clock = value(movement_box(f), M::move4);
  const double s = dt();
  for_each_selected(npcs, [&](FrameObject& n) {
    Sprite& body = sprite_of(n);
    const double h = value(n, N::height);
    double rate = 0;
    if (clock > 0 && clock < kFlattenUntil) rate = kFlattenRate;
    if (clock >= kFlattenUntil && clock < kSettleUntil) rate = kSettleRate;
    if (clock >= kSettleUntil && clock < kSpringUntil) rate = -kSpringRate;
    if (rate != 0) {
      body.set_height(static_cast<float>(body.get_height() - h * rate * s));
      body.set_width(static_cast<float>(body.get_width() + h * rate * s));
    }
    if (clock >= kSpringUntil) {
      value(n, N::stompable) = kStompable;
      value(n, N::enabled) = 1;
      body.set_height(static_cast<float>(value(n, N::height)));
      body.set_width(static_cast<float>(value(n, N::width)));
      sprung = true;
      value(player_arm(f), alt::PlayerArm::stomp_lock) = 0;
    }
  });
  // The enemy's parts follow its squash.
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g, int i) {
    FrameObject& n = *npcs.paired(i);
    if (value(g, alt::Gadget::id) != value(n, N::id)) return;
    const double w = value(n, N::width), h = value(n, N::height);
    if (w == 0 || h == 0) return;
    Sprite& part = sprite_of(g);
    const Sprite& body = sprite_of(n);
    part.set_width(static_cast<float>(2.0 * part.image_width() * (body.get_width() / w)));
    part.set_height(static_cast<float>(2.0 * part.image_height() * (body.get_height() / h)));
  });
  return sprung;
}

void stomp_recoil_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(control_state(f), CS::Play::hold_jump) <= 0) {
    play_sound_call(f, sound_id::jump, 1.6, box.exact_x, 0);
    value(box, M::speed2) = kRecoilJump;
    value(box, M::lockjump) = 1;
  } else {
    play_sound_call(f, sound_id::jump, 1.1, box.exact_x, 0);
    value(box, M::speed2) = kHighRecoilJump;
  }
}

}  // namespace

void run_stomp_test(GameFrame& f, double mode) {
  Sprite& box = movement_box(f);
  const float height = box.get_height();
  const float width = box.get_width();
  box.set_height(kProbeHeight);
  box.set_width(kProbeWidth);
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) { return value(n, N::stompable) == kStompable && near_top(n, box); },
      [&](FrameObject& n) {
        if (box.overlaps(n)) stomp_npc(f, n, mode);
      });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) { return value(n, N::stompable) == kBouncy && near_top(n, box); },
      [&](FrameObject& n) {
        if (box.overlaps(n)) on_only(f, n, [&] { bounce_off_npc_if_active(f, mode); });
      });
  box.set_height(height);
  box.set_width(width);
}

void run_stomp_recoil_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  // 1-2. The recoil's sounds from its second update; the clock.
  if (v(M::move3) == 0 && v(M::move4) > 0) {
    play_cue(f, kRecoil, box.exact_x);
    play_cue(f, kRecoilSquish, box.exact_x);
    v(M::move3) = 1;
  }
  v(M::move4) += frame_units();
  // 3. The stomped enemies squash and spring back. When none is left (removed by other code),
  // nothing would ever end the recoil: the protagonist bounces off at once. One destroyed earlier
  // in the pass is still in the list, and still squashed and stood on, to the pass's end.
  bool sprung = false;
  const int squashed = with_kept(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) {
        const double s = value(n, N::stompable);
        return s >= kStompedByFall && s <= kStompedByPound;
      },
      [&](InstanceList& npcs) {
        for_each_selected(npcs, [](FrameObject& n) { value(n, N::stompedwait) = kStunWait; });
        sprung = squash_stomped_npc(f, npcs);
      });
  if (squashed == 0) sprung = true;
  // 4. The protagonist stands on the first stomped enemy.
  FrameObject* under = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::stompable) <= 1) return;
    if (under == nullptr) under = &n;
    value(n, N::stompedwait) = kStunWait;
  });
  if (under != nullptr) {
    v(M::y) = under->get_box_edge(BoxEdge::top) + kStandInTop;
    v(M::speed2) = 0;
    v(M::air) = air_state::grounded;
  }
  // 5. Sprung back: the bounce off it.
  if (sprung) {
    release_player(f);
    v(M::move1) = v(M::move2) = v(M::move3) = v(M::move4) = 0;
    v(M::multiy) = 1;
    v(M::air) = air_state::rising;
    play_animation(tavik(f), "Flip");
    stomp_recoil_jump(f);
  }
}
