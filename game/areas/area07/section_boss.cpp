// The section boss of the first fortress: a large brawler whose visible character (N_Black2)
// follows a hidden logic box (an NPC of `type` 5002). This file holds the fight's root group: the
// short intro, the start of the fight, the behaviour timers that alternate a chase with one of
// three special attacks, the grabs at two thirds and one third of its health, the dispatch of the
// behaviour mode, the character on its box, the camera's slide point and the health bar. The leap
// and the chase are in section_boss_moves.cpp, the defeat and the death group in
// section_boss_defeat.cpp.

#include <algorithm>
#include <array>
#include <cmath>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace black {

namespace N = alt::NPC;

const fight_keys::FightKey& key_entry(Key k) {
  static const std::array<fight_keys::FightKey, static_cast<size_t>(Key::key_count)> table = {{
      {"black_start", HashtableSlot::allocate()},   {"black_stage", HashtableSlot::allocate()},
      {"black_behave", HashtableSlot::allocate()},  {"black_behave2", HashtableSlot::allocate()},
      {"black_behave3", HashtableSlot::allocate()}, {"black_dontbehave", HashtableSlot::allocate()},
      {"black_mode", HashtableSlot::allocate()},    {"black_count", HashtableSlot::allocate()},
      {"black_runthing", HashtableSlot::allocate()}, {"black_grabs", HashtableSlot::allocate()},
      {"black_go", HashtableSlot::allocate()},      {"black_gos", HashtableSlot::allocate()},
      {"black_lerp", HashtableSlot::allocate()},    {"black_wasx", HashtableSlot::allocate()},
      {"black_wasy", HashtableSlot::allocate()},    {"black_gox", HashtableSlot::allocate()},
      {"black_goy", HashtableSlot::allocate()},     {"black_cocky", HashtableSlot::allocate()},
      {"black_enemies", HashtableSlot::allocate()}, {"black_death", HashtableSlot::allocate()},
      {"bezierx", HashtableSlot::allocate()},       {"beziery", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

int with_boss_npcs(GameFrame& f, void (*fn)(GameFrame&)) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count =
      keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == fortress_box::section_boss; });
  if (count > 0) fn(f);
  return count;
}

void each_selected_boss(GameFrame& f, void (*fn)(GameFrame&, FrameObject&)) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (value(n, N::type) == fortress_box::section_boss) fn(f, n);
  });
}

double body_x(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  return b == nullptr ? 0 : b->exact_x;
}

void bodies_show(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { show_from_start(sprite_of(b), animation); });
}

}  // namespace black

namespace {

using namespace black;
namespace N = alt::NPC;

constexpr double kIntroTicks = 40;
constexpr double kGrabCheckTicks = 100, kSpecialTicks = 120;
constexpr double kTwoThirds = 0.66, kOneThird = 0.33;
constexpr double kSlideRise = 80, kSlideLeft = 1168, kSlideRight = 1392, kSlideTop = 360, kSlideBottom = 664;
constexpr double kSlideReach = 540;
constexpr int kHurtShake = 3;
// What the enemies the goop drops bring into the fight leave when they die.
constexpr double kDroppedEnemyDrop = 45;

bool grabs_allowed(GameFrame& f) {
  return global_number(f, global_value::challenge_level) != 2 && global_number(f, global_value::challenge_flag) == 0 &&
         !story_has(f, HT_SLOT(), "bossrush");
}

void opening_grab(GameFrame& f) {
  if (!grabs_allowed(f)) return;
  set_mode(f, Mode::grab);
  set(f, Key::count, 0);
}

// Whether a boss box's health has fallen to the next grab's share.
bool grab_health_due(GameFrame& f) {
  const auto below = [&](double share) {
    return count_where(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) {
             return value(n, N::type) == fortress_box::section_boss && value(n, N::health) <= value(n, N::maxhealth) * share;
           }) > 0;
  };
  return (get(f, Key::grabs) == 0 && below(kTwoThirds)) || (get(f, Key::grabs) == 1 && below(kOneThird));
}

void pick_special_mode(GameFrame& f) {
  static constexpr Mode kSpecials[] = {Mode::leap_throw, Mode::anger, Mode::shoot};
  const double pick = get(f, Key::behave3);
  for (int i = 0; i < 3; ++i) {
    if (pick != i) continue;
    set_mode(f, kSpecials[i]);
    set(f, Key::count, 0);
  }
}

void choose_behaviour(GameFrame& f) {
  const bool grab_due =
      get(f, Key::behave) == 0 && mode_is(f, Mode::free) && get(f, Key::behave2) >= kGrabCheckTicks && grab_health_due(f);
  if (grabs_allowed(f) && grab_due) {
    add(f, Key::grabs, 1);
    set_mode(f, Mode::grab);
    set(f, Key::count, 0);
    set(f, Key::behave, 1);
    set(f, Key::behave2, 0);
  }
  if (get(f, Key::behave) == 0 && mode_is(f, Mode::free) && get(f, Key::behave2) >= kSpecialTicks) {
    set(f, Key::behave, 1);
    set(f, Key::behave2, 0);
    set(f, Key::behave3, random_int(3));
    pick_special_mode(f);
  }
}

void behaviour_timers(GameFrame& f) {
  const bool cocky = has(f, Key::cocky);
  if (get(f, Key::stage) == 1) {
    choose_behaviour(f);
  }
  if (!cocky && get(f, Key::behave) == 0 && mode_is(f, Mode::free) && get(f, Key::dontbehave) <= 0) {
    set_mode(f, Mode::chase);
    set(f, Key::runthing, 1);
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, N::usurper) = 1; });
  }
  if (get(f, Key::dontbehave) > 0) add(f, Key::dontbehave, -frame_units());
  if (!cocky && get(f, Key::behave) == 1 && get(f, Key::dontbehave) <= 0 && mode_is(f, Mode::free)) set(f, Key::behave, 0);
  if (!cocky && get(f, Key::behave) == 0 && get(f, Key::dontbehave) <= 0) add(f, Key::behave2, frame_units());
}

void mode_dispatch(GameFrame& f) {
  run_attack_mode(f);
  if (mode_is(f, Mode::grab)) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) { value(e, alt::Effects::damager) = 0; });
    run_grab_mode(f);
  }
  run_special_mode(f);
  if (has(f, Key::cocky)) {
    add(f, Key::cocky, frame_units());
    taunt_walk(f);
  }
  if (has(f, Key::enemies)) {
    add(f, Key::enemies, frame_units());
    enemy_drops(f);
  }
}

void update_modes(GameFrame& f) {
  if (get(f, Key::go) > 0) {
    // A leap rate of 0 would leave the boss hanging at its start for good: it leaps at the
    // default rate of one leap a second instead.
    const double rate = get(f, Key::gos) == 0 ? 1 : get(f, Key::gos);
    add(f, Key::lerp, rate * dt());
    leap_step(f);
  }
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    if (mode_is(f, Mode::chase)) with_boss_npcs(f, run_mode);
    with_boss_npcs(f, mode_dispatch);
    const bool grab_lunge = mode_is(f, Mode::grab) && get(f, Key::count) == 1;
    const auto dropped = [](FrameObject& n) { return value(n, N::type) == npc_kind::first_area_enemy; };
    SelectionGuard enemies(f, type_id::NPC, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::NPC), dropped) > 0) {
      for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
        if (grab_lunge) value(n, N::health) = 0;
        value(n, N::drop) = kDroppedEnemyDrop;
      });
      drop_enemy_limits(f);
    }
  }
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    if (s.animation_is("Land") && s.get_frame() == s.get_frame_count()) show_from_start(s, "Default");
  });
}

void body_facing_and_hurt(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  });
  int k = 0;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    FrameObject* owner = partner(f, type_id::NPC, k++);
    Sprite& s = sprite_of(b);
    s.set_width(static_cast<float>(2 * s.image_width() * value(*owner, N::direction)));
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (!npc_hurt(n)) return;
    for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
      jitter_body(b, b.exact_x, b.exact_y, kHurtShake);
      Sprite& s = sprite_of(b);
      s.color = Color{kOpaque, 0, 0, s.color.a};
    });
  });
}

void body_follow(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count = keep_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    return value(n, N::health) > 0 && value(n, N::type) == fortress_box::section_boss;
  });
  if (count == 0) return;
  int k = 0;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    FrameObject* owner = partner(f, type_id::NPC, k++);
    b.set_position(round_half_up(value(*owner, N::x)), round_half_up(value(*owner, N::y)));
  });
  body_facing_and_hurt(f);
}

void camera_slide(GameFrame& f) {
  FrameObject* b = first_present(f, type_id::N_Black2);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  FrameObject& m = mother(f);
  const double bx = b == nullptr ? 0 : b->exact_x, by = b == nullptr ? 0 : b->exact_y;
  double& slidex = value(scroll, alt::Scroll::slidex);
  double& slidey = value(scroll, alt::Scroll::slidey);
  slidex = static_cast<double>(static_cast<float>(bx + m.exact_x)) * 0.5;
  slidey = static_cast<double>(static_cast<float>(m.exact_y - kSlideRise + by - kSlideRise)) * 0.5;
  slidex = std::clamp(slidex, kSlideLeft, kSlideRight);
  if (std::abs(scroll.exact_x - m.exact_x) >= kSlideReach) slidex = m.exact_x - sign(m.exact_x - scroll.exact_x) * kSlideReach;
  slidey = std::clamp(slidey, kSlideTop, kSlideBottom);
}

void health_bar_values(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == fortress_box::section_boss; }) == 0) {
    return;
  }
  int k = 0;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    const double kind = value(p, alt::HudPiece::kind);
    if (kind < 7 || kind > 10) return;
    FrameObject* owner = partner(f, type_id::NPC, k++);
    value(p, alt::HudPiece::BossBar::health) = value(*owner, N::health);
    value(p, alt::HudPiece::BossBar::max_health) = value(*owner, N::maxhealth);
  });
}

}  // namespace

void run_section7_boss_group(GameFrame& f) {
  if (get(f, Key::start) < kIntroTicks) add(f, Key::start, frame_units());
  if (get(f, Key::start) >= kIntroTicks && get(f, Key::stage) == 0) {
    insert(f, Key::behave, 1);
    set(f, Key::stage, 1);
    opening_grab(f);
  }
  if (has(f, Key::behave)) behaviour_timers(f);
  update_modes(f);
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a};
  });
  body_follow(f);
  camera_slide(f);
  health_bar_values(f);
  defeat_check(f);
}
