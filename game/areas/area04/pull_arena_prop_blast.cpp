// State 5 of the pull arena, its last attack once the creature is weak: the ground swells under one
// of the arena's floor props, which pulses red and smokes while a whine rises; a ring of light
// expands, flashes twice and the mound explodes in a wide ring. A wrench hit on the prop in time
// makes the creature erupt beside it instead, rise where it can be hit, hang and fall back.
//
// The clock "add" runs at 8 ticks a second up to 10, then at 60: the set-up at 0, the ring at 10
// (set to 60), the expansion at 260 (300), the flashes to 380, the blast at 390 (400), the end at
// 440; the counterattack runs from 1000.

#include <cmath>

#include "game/areas/area04/pull_arena.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace pull {

namespace {

constexpr double kSlowTicksPerSecond = 8, kFastExtra = 52;
constexpr double kFastFrom = 10;
constexpr double kRingAt = 60, kExpandFrom = 260, kExpanded = 300, kFlashFrom = 310;
constexpr double kBlastFrom = 390, kBlastAt = 400, kEndFrom = 440, kCounterAt = 1000;
constexpr double kPulseDegreesPerSecond = 1080;
constexpr double kMoundY = 432;
constexpr double kMoundReach = 320;
constexpr double kSideOffset = 320;
constexpr double kWhineEvery = 0.12, kSmokeEvery = 0.1;
constexpr double kRingSize = 1120;
constexpr uint8_t kRingFlash = 229;
constexpr double kBlastReach = 560;
constexpr double kBlastDamage = 20;
constexpr int kRays = 16;
constexpr int kRayBlasts = 7;
constexpr double kRayStep = 22.5, kRayRadiusStep = 70;
constexpr double kPropLift = 32;
constexpr double kEruptionOffset = 480, kEruptionHeight = 200;
constexpr double kRiseSpeed = 1200;
constexpr double kLandY = 484;
const char* const kBlastExplosion = "Animation,Explosion 2,Width*,2.5,Height*,2.5";

// The attack's pull point: point 2 for side 1, point 1 for any other side.
bool on_point2(GameFrame& f) { return get(f, Key::side) == 1; }
double pull_x(GameFrame& f) { return get(f, on_point2(f) ? Key::pullx2 : Key::pullx1); }

bool is_ring(const FrameObject& e) { return value(e, alt::Effects::PullRing::mark) == effect_mark::pull_ring; }
bool is_marker(const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::puff_emitter; }

template <class Test, class Fn>
void for_each_effect(GameFrame& f, Test test, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (test(e)) fn(e);
  });
}
template <class Fn>
void for_each_target_prop(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (is_floor_tile(p)) fn(p);
  });
}
bool any_target_prop(GameFrame& f) {
  bool found = false;
  for_each_target_prop(f, [&found](FrameObject&) { found = true; });
  return found;
}

// A colour component from a number: truncated, its low 8 bits.
uint8_t component(double c) { return static_cast<uint8_t>(trunc_i32(c)); }
double pulse_component(GameFrame& f) { return sin_deg(get(f, Key::value)) * 128 + 128; }

void silence(GameFrame& f, sound_channel::SoundChannel channel, SavedLists saved = {}) {
  play_channel_sound_call(f, sound_id::light_close, 8, 0, -99, channel, saved);
}

// The prop nearest to its side of the arena swells, with the invisible marker on it.
void prop_blast_setup(GameFrame& f) {
  const double side = get(f, Key::side);
  const double to_x = kArenaMiddle + side * kSideOffset;
  FrameObject* prop = nullptr;
  double nearest = 0;
  for_each_target_prop(f, [&](FrameObject& p) {
    const double dx = p.exact_x - to_x, dy = p.exact_y - kBaseY;
    const double d = dx * dx + dy * dy;
    if (prop == nullptr || d < nearest) {
      prop = &p;
      nearest = d;
    }
  });
  if (prop == nullptr) return;
  set(f, Key::multip, 15);
  set(f, Key::basey, kBaseY);
  set(f, Key::shaking, 1);
  set(f, Key::pullw1, kMoundReach);
  set(f, Key::pullw2, kMoundReach);
  shake_view(f, 10, 15);
  const bool two = on_point2(f);
  set(f, two ? Key::pullx2 : Key::pullx1, prop->exact_x);
  set(f, two ? Key::pully2 : Key::pully1, kMoundY);
  set(f, Key::sounding, two ? 2 : 1);
  const double x = prop->exact_x;
  play_sound_call(f, sound_id::crash, 0.7, x, 2, {type_id::RoomProp});
  spawn_effect_call(f, "Sprites", x, get(f, two ? Key::pully2 : Key::pully1), "#Type,31,Invisible", {type_id::RoomProp});
}

// The attack's prop pulses red and smokes; its position is noted for the ring.
void prop_blast_pulse(GameFrame& f) {
  if (get(f, Key::value) >= 360) add(f, Key::value, -360);
  for_each_target_prop(f, [](FrameObject& p) { tint_body(p, kOpaque, kOpaque, kOpaque); });
  const double x = pull_x(f);
  FrameObject* first = nullptr;
  const uint8_t c = component(pulse_component(f));
  for_each_target_prop(f, [&](FrameObject& p) {
    if (p.exact_x != x) return;
    if (first == nullptr) first = &p;
    tint_body(p, kOpaque, c, c);
  });
  if (first == nullptr) return;
  PullArenaState& arena = f.state<PullArenaState>();
  arena.blast_prop_x = first->exact_x;
  arena.blast_prop_y = first->exact_y;
  if (arena.blast_smoke[on_point2(f) ? 1 : 0].due(f.total_time, kSmokeEvery)) {
    std::string& speed = arena.number_text;
    number_to_string_into(random_int(51) + 50, speed);
    const double at = first->exact_x - 10 + random_int(21);
    spawn_effect_call(f, "Sprites", at, first->exact_y + 8, property_text({"Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,", speed}),
                      {type_id::RoomProp});
  }
}

void set_ring_alpha(GameFrame& f, uint8_t alpha) {
  for_each_effect(f, is_ring, [alpha](FrameObject& e) { e.color.a = alpha; });
}
void flash_sound(GameFrame& f) {
  play_channel_sound_call(f, sound_id::electric, 1.4, 0, 2, kBlastFlash, {type_id::Effects});
}

// The explosion ring around the pull point: sixteen rays of seven blasts and the blast's centre.
void explosion_ring(GameFrame& f) {
  const double cx = pull_x(f);
  f.state<PullArenaState>().blast_x = cx;
  double angle = 0;
  for (int ray = 0; ray < kRays; ++ray) {
    angle += kRayStep;
    double radius = 0;
    for (int i = 0; i < kRayBlasts; ++i) {
      radius += kRayRadiusStep;
      spawn_effect_call(f, "Sprites", cx + radius * cos_deg(angle), get(f, Key::pully1) + radius * sin_deg(angle), kBlastExplosion);
    }
  }
  const double cy = get(f, Key::pully1);
  spawn_effect_call(f, "Sprites", cx, cy, kBlastExplosion);
  spawn_effect_call(f, "Sprites", cx, cy, "AnimFrame,12,Width*,2.5,Height*,2.5,#Opacity,200,#SubOpacity,800");
  spawn_effect_call(f, "Sprites", cx, cy, "AnimFrame,7,#Opacity,300,#SubOpacity,400,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255");
  set(f, Key::pully1, get(f, Key::basey));
  set(f, Key::pully2, get(f, Key::basey));
  set(f, Key::shaking, 1);
  set(f, Key::multip, 5);
}

void prop_blast_charge(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  if (get(f, Key::add) < kRingAt) {
    set(f, Key::add, kRingAt);
    spawn_effect_call(f, "Sprites", arena.blast_prop_x, arena.blast_prop_y,
                      "Animation,Default2,AnimFrame,27,Opacity,15,#Opacity,15,#SubOpacity,-15,#Cutscene,3,#Resize,330,Back,Width,0,"
                      "Height,0");
  }
  if (arena.blast_whine.due(f.total_time, kWhineEvery) && get(f, Key::add) < kExpanded) {
    const double pitch = static_cast<double>(static_cast<float>(get(f, Key::add) * 0.6) / 100.0f);
    play_channel_sound_call(f, sound_id::wind_up, pitch, arena.blast_prop_x, 0, kBlastWhine);
  }
  const uint8_t c = component(pulse_component(f));
  for_each_effect(f, is_ring, [c](FrameObject& e) { tint_body(e, kOpaque, c, 0); });
  const double add = get(f, Key::add);
  if (add >= kExpandFrom && add < kExpanded) {
    silence(f, kBlastWhine, {type_id::Effects});
    silence(f, kBlastFlash, {type_id::Effects});
    set(f, Key::add, kExpanded);
    set(f, Key::shaking, 0);
    set(f, Key::sounding, 0);
    for_each_effect(f, is_ring, [](FrameObject& e) {
      value(e, alt::Effects::opacity) = 100;
      value(e, alt::Effects::subopacity) = 0;
      value(e, alt::Effects::resize) = 0;
      e.color.a = 0;
      sprite_of(e).set_width(static_cast<float>(kRingSize));
      sprite_of(e).set_height(static_cast<float>(kRingSize));
    });
  }
  if (get(f, Key::add) >= kFlashFrom) {
    for_each_effect(f, is_ring, [](FrameObject& e) { tint_body(e, kOpaque, kOpaque, kOpaque); });
    for_each_instance(f, type_id::RoomProp, [](FrameObject& p) { tint_body(p, kOpaque, kOpaque, kOpaque); });
  }
  // The ring's two flashes, each a jump of the clock past its window.
  struct Flash {
    double from, to, jump;
    bool on, last;
  };
  constexpr Flash kFlashes[] = {
      {310, 335, 337, true, false}, {340, 350, 352, false, false}, {355, 365, 367, true, false}, {370, 380, 380, false, true}};
  for (const Flash& flash : kFlashes) {
    if (get(f, Key::add) < flash.from || get(f, Key::add) >= flash.to) continue;
    if (flash.on) {
      flash_sound(f);
    } else {
      silence(f, kBlastFlash, {type_id::Effects});
    }
    set(f, Key::add, flash.jump);
    set_ring_alpha(f, flash.on ? kRingFlash : 0);
    if (flash.last) for_each_effect(f, is_ring, [](FrameObject& e) { e.destroy(); });
  }
  if (get(f, Key::add) >= kBlastFrom && get(f, Key::add) < kBlastAt) {
    play_sound_call(f, sound_id::crash, 0.7, 0, -2);
    play_sound_call(f, sound_id::big_explosion, 0.5, 0, -10);
    spawn_effect_call(f, "Text", first_x(f, type_id::ViewAnchor), first_y(f, type_id::ViewAnchor),
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,400");
    set(f, Key::add, kBlastAt);
    shake_view(f, 50, 25);
    explosion_ring(f);
  }
  if (get(f, Key::add) == kBlastAt) {
    FrameObject& m = protagonist(f);
    const double dx = f.state<PullArenaState>().blast_x - m.exact_x;
    const double dy = get(f, Key::pully1) - (m.exact_y - sprite_of(m).get_height() * 0.5);
    if (std::sqrt(dx * dx + dy * dy) <= kBlastReach) protagonist_contact_box(f, kBlastDamage);
  }
  if (get(f, Key::add) == kExpanded) for_each_effect(f, is_marker, [](FrameObject& e) { e.destroy(); });
}

// A swing's hit box lives the one update it is made in: the protagonist's group spends it (its
// hit-box lifetime step) before the forest's groups run, and it stays in the list, spent, until
// the update ends. A spent box counts here as it does for the enemies it strikes.
bool wrench_hit_on(GameFrame& f, FrameObject& prop) {
  bool hit = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    if (hit || value(r, alt::Randoms::type) != random_type::hitbox) return;
    const double attack = value(r, alt::Randoms::HitBox::attack);
    if (attack >= attack_kind::wrench_spin && attack <= attack_kind::wrench_swing && r.overlaps(prop)) hit = true;
  });
  return hit;
}

// A wrench hit on the attack's prop (lifted 32 px for the test) turns the attack around.
void prop_blast_hit_test(GameFrame& f) {
  const double x = pull_x(f);
  bool hit = false;
  for_each_target_prop(f, [&](FrameObject& p) {
    if (p.exact_x != x) return;
    p.set_y(p.exact_y - kPropLift);
    if (wrench_hit_on(f, p)) hit = true;
    p.set_y(p.exact_y + kPropLift);
  });
  if (hit) set(f, Key::add, kCounterAt);
}

void rings_fade(GameFrame& f) {
  for_each_effect(f, is_ring, [](FrameObject& e) {
    value(e, alt::Effects::subopacity) = 1200;
    value(e, alt::Effects::resize) = 0;
  });
}
void move_demos_y(GameFrame& f, double dy) {
  for_each_instance(f, type_id::Demo, [dy](FrameObject& d) { d.set_y(d.exact_y + dy); });
}

// The creature erupts 480 px from the prop, toward the arena's middle, rises, hangs and falls.
void prop_blast_counterattack(GameFrame& f) {
  if (get(f, Key::add) == kCounterAt) {
    set(f, Key::sounding, 0);
    set(f, Key::shaking, 1);
    set(f, Key::multip, 15);
    shake_view(f, 20, 25);
    silence(f, kBlastFlash);
    silence(f, kBlastWhine);
    const double mx = protagonist(f).exact_x;
    play_sound_call(f, sound_id::boom, 0.8, mx, -3);
    play_sound_call(f, sound_id::crumble, 0.7, mx, -5);
    play_sound_call(f, sound_id::fizzle, 0.7, 0, 0);
    for_each_instance(f, type_id::RoomProp, [](FrameObject& p) { tint_body(p, kOpaque, kOpaque, kOpaque); });
    rings_fade(f);
    for_each_effect(f, is_marker, [](FrameObject& e) { e.destroy(); });
    const double base = get(f, Key::basey);
    double at = 0;
    if (!on_point2(f)) {
      set(f, Key::pullx2, get(f, Key::pullx1) + kEruptionOffset);
      set(f, Key::pully1, base);
      set(f, Key::pully2, base - kEruptionHeight);
      at = get(f, Key::pullx2);
    } else {
      set(f, Key::pullx1, get(f, Key::pullx2) - kEruptionOffset);
      set(f, Key::pully1, base - kEruptionHeight);
      set(f, Key::pully2, base);
      at = get(f, Key::pullx1);
    }
    for_each_instance(f, type_id::Demo, [at](FrameObject& d) { d.set_position(at, kBaseY); });
    set_parts_spin(f, 1200);
  }
  if (get(f, Key::add) >= 1015 && get(f, Key::add) < 1030) {
    set(f, Key::add, 1030);
    set(f, Key::pully1, get(f, Key::basey));
    set(f, Key::pully2, get(f, Key::basey));
    set(f, Key::multip, 8);
    set(f, Key::shaking, 0);
  }
  if (get(f, Key::add) >= kCounterAt && get(f, Key::add) < 1100) {
    move_demos_y(f, -kRiseSpeed * dt());
    set_npcs_vulnerable(f, 1);
    FrameObject* top = nullptr;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (d.exact_y > kPeakY) return;
      d.set_y(kPeakY);
      if (top == nullptr) top = &d;
    });
    if (top != nullptr) {
      set(f, Key::add, 1100);
      shake_view(f, 10, 15);
      const double x = top->exact_x;
      spawn_random_call(f, "Collisions", x, kPeakY, "#Value2,3", {type_id::Demo});
      play_sound_call(f, sound_id::big_explosion, 0.7, x, -10, {type_id::Demo});
      play_sound_call(f, sound_id::crash, 1.1, x, -2, {type_id::Demo});
    }
    set_parts_spin(f, 0);
    rings_fade(f);
  }
  if (get(f, Key::add) >= 1200) {
    move_demos_y(f, (get(f, Key::add) - 1200) * 18 * dt());
    set_parts_spin(f, (get(f, Key::add) - 1200) * 2);
    if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return d.exact_y >= kLandY; }) > 0) {
      set(f, Key::value, 0);
      set(f, Key::add, 0);
      set_state(f, PullState::dive);
      set_npcs_vulnerable(f, 0);
    }
  }
}

}  // namespace

void pull_prop_blast_events(GameFrame& f) {
  const bool props = any_target_prop(f);
  if (get(f, Key::add) == 0 && props) prop_blast_setup(f);
  add(f, Key::add, dt() * kSlowTicksPerSecond);
  if (get(f, Key::add) >= kFastFrom) add(f, Key::add, dt() * kFastExtra);
  if (get(f, Key::add) >= 0 && get(f, Key::add) < kExpanded) {
    add(f, Key::value, kPulseDegreesPerSecond * dt());
    if (props) prop_blast_pulse(f);
  }
  if (get(f, Key::add) >= kFastFrom && get(f, Key::add) < kCounterAt) prop_blast_charge(f);
  if (get(f, Key::add) >= kFastFrom && get(f, Key::add) < kExpanded && props) prop_blast_hit_test(f);
  if (get(f, Key::add) >= kCounterAt) prop_blast_counterattack(f);
  if (get(f, Key::add) >= kEndFrom && get(f, Key::add) < kCounterAt) {
    set(f, Key::add, 0);
    set(f, Key::value, 0);
    set_state(f, PullState::idle);
    set(f, Key::shaking, 0);
  }
}

}  // namespace pull
