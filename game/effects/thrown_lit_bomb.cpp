// The thrown lit bomb (kind 25): a bomb an enemy throws in an arc. It flies by the ballistic
// motion ("movedir" its x speed, "gravity" its y speed), spins, sputters its fuse, loops two
// frames, drops a hit box on the protagonist while live, and bursts on the first wall. The
// wrench's spin knocks a plain bomb away (it fizzles 15 ticks later) and sends a linked bomb back
// to its thrower. A linked bomb ("variable" 1) is tied to an invisible ExplosiveBody of the
// thrown-explosive code: it keeps the body on its own position and marks it when it bursts or is
// sent back, and raises a one-pass "Deflect" flash (kind 20) on the thrower.

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::ThrownBomb;
namespace Body = alt::ExplosiveBody;

// A live bomb spins 500 to 1500 degrees a second the way it flies.
constexpr double kMinSpin = 500;
constexpr int kSpinSpread = 1001;
// The hit box it drops while live.
constexpr float kHitBoxSide = 64;
// Struck: a plain bomb flies back twice as fast and fizzles once 15 ticks have passed since the
// strike (it starts that count at 1 to 8); a linked one starts and stays at 1.
constexpr double kStruckXSpeedFactor = -2;
constexpr int kStruckStartSpread = 8;
constexpr double kFizzleTicks = 15;
constexpr double kStrikeFrequency = 2;
constexpr double kStrikeVolume = 0;
// The fuse sputters on its lit frames, every 0.2 s, within 8 pixels; the two-frame loop steps
// every 0.1 s.
constexpr int kFirstLitFrame = 94;
constexpr int kLastLitFrame = 97;
constexpr double kFusePeriod = 0.2;
constexpr double kFramePeriod = 0.1;
constexpr int kFuseSpread = 17;
constexpr double kFuseOffset = 8;
constexpr double kRisingDirection = -90;
constexpr double kPuffSpeed = 50;
// The burst: a shake and a sound at 1.4 to 1.7 times its pitch.
constexpr double kBurstShake = 3;
constexpr int kBurstPitchBase = 1400;
constexpr int kBurstPitchSpread = 300;
constexpr double kBurstVolume = 2;
// The linked body: hidden, in the thrown-explosive code's parried state, with its fall speed
// pinned (-880, the game's own value).
constexpr double kBodyHeld = -880;
constexpr double kBodyParried = 1;
constexpr double kBodyDetonate = 1;
// The deflect flash goes after its third pass.
constexpr double kFlashLastPass = 3;

constexpr int kSmokeDirections = 360;

void smoke(GameFrame& f, double x, double y, const char* animation) {
  Sprite& puff = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  puff.set_animation(animation);
  value(puff, alt::Effects::movedir) = random_int(kSmokeDirections);
  value(puff, alt::Effects::movespeed) = kPuffSpeed;
}

// Every ExplosiveBody with this link number.
template <class Fn>
void for_linked_bodies(GameFrame& f, double link_number, Fn fn) {
  InstanceList& bodies = f.instances(type_id::ExplosiveBody);
  for (int i = 0; i < bodies.size(); ++i) {
    FrameObject& body = *bodies.instance(i);
    if (value(body, Body::npc_id) == link_number) fn(body);
  }
}

void link_thrown_bomb(GameFrame& f, FrameObject& bomb) {
  if (value(bomb, linked) != 1.0) return;
  Sprite* body = create_object_as<Sprite>(type_id::ExplosiveBody, 0, 0);
  f.create_object(body, level_layer::sprites);
  value(*body, Body::value36) = kBodyHeld;
  value(*body, Body::parried) = kBodyParried;
  body->set_visible(false);
  value(*body, Body::npc_id) = value(bomb, link_number);
  body->move_behind(bomb);
  // The flash stands on the thrower; with no enemy there is no thrower to flash.
  InstanceList& npcs = f.instances(type_id::NPC);
  if (npcs.empty()) return;
  Sprite& thrower = sprite_of(*npcs.first());
  Sprite& flash = new_sprite(f, type_id::Effects, thrower.exact_x, thrower.exact_y - 0.5 * thrower.get_width(), level_layer::sprites);
  value(flash, alt::Effects::type) = effect_kind::deflect_flash;
  value(flash, alt::Effects::DeflectFlash::body_link) = value(*body, Body::npc_id);
  flash.move_behind(*body);
}

void return_thrown_bomb(GameFrame& f, FrameObject& bomb) {
  InstanceList& npcs = f.instances(type_id::NPC);
  bool thrower_there = false;
  for (int i = 0; i < npcs.size(); ++i) thrower_there |= value(*npcs.instance(i), alt::NPC::id) == value(bomb, thrower_id);
  if (thrower_there) {
    value(bomb, y_speed) = -value(bomb, y_speed);
    value(bomb, x_speed) = -value(bomb, x_speed);
  }
  for_linked_bodies(f, value(bomb, link_number), [](FrameObject& body) { value(body, Body::detonate) = kBodyDetonate; });
}

void thrown_bomb_struck(GameFrame& f, FrameObject& bomb) {
  if (value(bomb, linked) == 0.0) {
    play_sound_call(f, sound_id::recoil, kStrikeFrequency, bomb.exact_x, kStrikeVolume, {type_id::Effects, type_id::Randoms});
    value(bomb, y_speed) = -value(bomb, y_speed);
    value(bomb, x_speed) = kStruckXSpeedFactor * value(bomb, x_speed);
    value(bomb, struck_ticks) = 1 + random_int(kStruckStartSpread);
  }
  if (value(bomb, linked) == 1.0) {
    parry_call(f, bomb.exact_x, bomb.exact_y, {type_id::Effects, type_id::Randoms});
    value(bomb, struck_ticks) = 1;
    return_thrown_bomb(f, bomb);
  }
  smoke(f, bomb.exact_x, bomb.exact_y, "Smoke 1");
}

// Among the Randoms that overlap the bomb, the wrench's spin strikes it.
void thrown_bomb_wrench_test(GameFrame& f, FrameObject& bomb) {
  SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
  InstanceList& randoms = f.instances(type_id::Randoms);
  if (keep_selected(randoms, [&](FrameObject* r) { return bomb.overlaps(*r); }) == 0) return;
  // The wrench's spin is the only hit box that strikes it.
  const int strikes = keep_selected(randoms, [](FrameObject* r) {
    return value(*r, alt::Randoms::type) == random_type::hitbox && value(*r, alt::Randoms::HitBox::attack) == attack_kind::wrench_spin;
  });
  if (strikes == 0) return;
  f.loop_index = 1;
  thrown_bomb_struck(f, bomb);
}

void fizzle_thrown_bomb(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, struck_ticks) > kFizzleTicks; }, [&](InstanceList& l) {
    FrameObject& first = *first_selected(l);
    const double x = first.exact_x;
    const double y = first.exact_y;
    each(l, [](FrameObject& o) { o.destroy(); });
    smoke(f, x, y, "Smoke 1");
  });
}

// The y offset is drawn first.
void thrown_bomb_fuse_puff(GameFrame& f, FrameObject& bomb) {
  const int a = random_int(kFuseSpread);
  const int b = random_int(kFuseSpread);
  Sprite& puff = new_sprite(f, type_id::Effects, bomb.exact_x + kFuseOffset - b, bomb.exact_y + kFuseOffset - a, level_layer::sprites);
  puff.set_animation("Explosion 1");
  value(puff, alt::Effects::movedir) = kRisingDirection;
  value(puff, alt::Effects::movespeed) = kPuffSpeed;
  puff.move_to_back();
}

void loop_thrown_bomb_frames(GameFrame& f) {
  where(f, [](FrameObject& o) { return sprite_of(o).get_frame() > value(o, loop_frame) + 1; }, [](InstanceList& l) {
    each(l, [](FrameObject& o) { sprite_of(o).force_frame(trunc_i32(value(o, loop_frame))); });
  });
}

void move_bomb_body(GameFrame& f, FrameObject& bomb) {
  for_linked_bodies(f, value(bomb, link_number), [&](FrameObject& body) { body.set_position(bomb.exact_x, bomb.exact_y); });
}

void mark_bomb_body_burst(GameFrame& f, FrameObject& bomb) {
  for_linked_bodies(f, value(bomb, link_number), [](FrameObject& body) { value(body, Body::detonate) = kBodyDetonate; });
  smoke(f, bomb.exact_x, bomb.exact_y, "Smoke 2");
}

// The burst sound is panned by the first island shooter's body (the shells throw these bombs), or
// by the empty list's stand-in at x 0 where there is none.
void burst_thrown_bomb(GameFrame& f, FrameObject& bomb) {
  bomb.destroy();
  shake_view(f, kBurstShake);
  const float pitch = static_cast<float>(kBurstPitchBase + random_int(kBurstPitchSpread)) / 1000.0f;
  const double pan_x = first_of(f, type_id::IsleShooterBody)->exact_x;
  play_sound_call(f, sound_id::recoil, pitch, pan_x, kBurstVolume, {type_id::Effects, group_id::Solids});
  mark_bomb_body_burst(f, bomb);
}

}  // namespace

void thrown_bomb_group(GameFrame& f) {
  ProjectilesState& clocks = f.state<ProjectilesState>();
  where(f, [](FrameObject& o) { return value(o, started) == 0.0; }, [&](InstanceList& l) {
    int position = 0;
    each(l, [&](FrameObject& o) {
      f.loop_index = ++position;
      value(o, started) = 1;
      value(o, spin) = sign(value(o, x_speed)) * (kMinSpin + random_int(kSpinSpread));
      link_thrown_bomb(f, o);
    });
  });
  where(f, [](FrameObject& o) { return value(o, struck_ticks) == 0.0; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      if (overlaps_any(f, o, type_id::Randoms)) thrown_bomb_wrench_test(f, o);
    });
  });
  where(f, [](FrameObject& o) { return value(o, linked) == 0.0 && value(o, struck_ticks) > 0.0; },
        [&](InstanceList& l) {
          each(l, [](FrameObject& o) { value(o, struck_ticks) += frame_units(); });
          fizzle_thrown_bomb(f);
        });
  where(f, [](FrameObject& o) { return sprite_of(o).get_frame() >= kFirstLitFrame && sprite_of(o).get_frame() <= kLastLitFrame; },
        [&](InstanceList& l) {
          if (!every_seconds(clocks.bomb_fuse_clock, f.total_time, kFusePeriod)) return;
          each(l, [&](FrameObject& o) { thrown_bomb_fuse_puff(f, o); });
        });
  if (every_seconds(clocks.bomb_frame_clock, f.total_time, kFramePeriod)) {
    where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
      each(l, [](FrameObject& o) { sprite_of(o).force_frame(sprite_of(o).get_frame() + 1); });
      loop_thrown_bomb_frames(f);
    });
  }
  where(f, [](FrameObject& o) { return value(o, struck_ticks) == 0.0; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      new_hit_box(f, o.exact_x, o.exact_y, level_layer::sprites, kHitBoxSide, value(o, damage), hit_target::protagonist);
      move_bomb_body(f, o);
    });
  });
  where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      if (overlaps_any(f, o, group_id::Solids)) burst_thrown_bomb(f, o);
    });
  });
}

void deflect_flash_group(GameFrame& f, FrameObject& flash) {
  using namespace alt::Effects::DeflectFlash;
  // Gone at the next update: it shows for this one pass, and the steps below still place it.
  flash.destroy();
  bool on_body = false;
  bool body_done = false;
  for_linked_bodies(f, value(flash, body_link), [&](FrameObject& body) {
    if (!on_body) {
      flash.set_position(body.exact_x, body.exact_y);
      flash.move_behind(body);
      on_body = true;
    }
    body_done |= value(body, Body::detonate) != 0.0;
  });
  if (body_done) flash.destroy();
  Sprite& s = sprite_of(flash);
  if (!s.animation_is("Deflect")) {
    s.set_animation("Deflect");
    s.restart_animation();
    s.set_width(static_cast<float>(s.get_width() * 2));
    s.set_height(static_cast<float>(s.get_height() * 2));
  }
  if (value(flash, passes) >= 1) value(flash, passes) += 1;
  if (value(flash, passes) >= kFlashLastPass) flash.destroy();
}
