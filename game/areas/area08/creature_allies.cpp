// The allies of the creature fight, on top of the shared companion logic: both companions keep
// away from the creature and hold back during its vomit; the shotgun companion shoots on a timer
// (three shots at the creature, then at city dashers on screen) and runs to the fallen rider to
// punch a seed in; the second companion casts in front of the rider in the rocks state and is then
// tired; Harrik strolls and sits at random.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/world/pixel_angle.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

namespace {

namespace N = alt::NPC;
namespace D = alt::Demo;

// A companion's mode (its story key "<kind>mode") as the fight's rules read and write it.
enum class AllyMode : int { follow = 1, attacking = 4, held_back = 5, away = 10, waiting = 11, scripted = 50 };

constexpr double kTooClose = 350, kFarEnough = 400, kNearProtagonist = 30, kLevelWithProtagonist = 64;
constexpr double kShotReady = 100, kShotHeld = 50, kCreatureShotCost = 150, kTargetShotCost = 250;
constexpr int kCreatureShots = 3;
constexpr double kCastSpot = 400, kCastReach = 20, kBesideRider = 64, kSeedReach = 40, kSeedRunFrom = 50;
constexpr double kCastSparkPeriod = 0.111;
constexpr int kSparkleFrame = 56;
constexpr int kEquipFrame = 6, kPunchDone = 11, kTiredLoopFrom = 5, kTiredLoopPast = 9;
constexpr float kAllyAnimationSpeed = 12;
constexpr double kStrollSpeed = 50, kStrollLeft = 3910, kStrollRight = 4310, kStrollDice = 500;
constexpr double kStartWalk = 100, kDicePause = -35, kTurnFrom = 200, kTurnTo = 202;

// A companion's two story keys, built without allocating; any NPC kind has them, but only the
// companions' exist, so the rules read 0 and write nothing for the others.
class AllyKeys {
 public:
  explicit AllyKeys(double kind)
      : mode_length_(make(mode_, kind, "mode")), attacking_length_(make(attacking_, kind, "attacking")) {}
  std::string_view mode() const { return {mode_.data(), mode_length_}; }
  std::string_view attacking() const { return {attacking_.data(), attacking_length_}; }

 private:
  static size_t make(std::array<char, 32>& buffer, double kind, const char* word) {
    const int n = std::snprintf(buffer.data(), buffer.size(), "%d%s", trunc_i32(kind), word);
    return static_cast<size_t>(n > 0 ? std::min<int>(n, static_cast<int>(buffer.size()) - 1) : 0);
  }
  std::array<char, 32> mode_{}, attacking_{};
  size_t mode_length_, attacking_length_;
};

struct Ally {
  GameFrame& f;
  Hashtable& story;  // the companions' keys
  FrameObject& c;
  AllyKeys keys;
  bool dasher_seen = false;  // a dasher on screen this update, which the shotgun companion aims at
  double kind() const { return value(c, N::type); }
  double mode() const { return story.get_value(keys.mode()).number(); }
  void set_mode(AllyMode next) { story.set_int(keys.mode(), static_cast<int>(next)); }
  double attacking() const { return story.get_value(keys.attacking()).number(); }
  void face(double target_x) { value(c, N::direction) = sign(target_x - c.exact_x); }
  // Stops 64 pixels in front of the rider (at rider_x, facing `facing`) and turns to it.
  void stand_beside(double rider_x, double facing) {
    value(c, N::moving) = 0;
    value(c, N::speed) = 0;
    c.set_x(rider_x + facing * kBesideRider);
    value(c, N::x) = c.exact_x;
    face(rider_x);
  }
};

template <class Fn>
void each_sprite(GameFrame& f, int type, Fn fn) {
  for_each_instance(f, type, [&](FrameObject& o) { fn(sprite_of(o)); });
}
void play_from_start(Sprite& s, const char* animation) {
  s.set_animation(animation);
  s.restart_animation();
}

FrameObject* first_present(GameFrame& f, int list_id) {
  return f.instances(list_id).empty() ? nullptr : first_of(f, list_id);
}

using ModeStep = void (*)(Ally&, double distance, const FrameObject& hero);

void follow_step(Ally& a, double d, const FrameObject&) {
  if (d <= kTooClose) a.set_mode(AllyMode::away);
}

void away_step(Ally& a, double d, const FrameObject& hero) {
  value(a.c, N::moving) = 1;
  a.face(hero.exact_x);
  if (d <= kFarEnough) return;
  value(a.c, N::moving) = 0;
  a.set_mode(AllyMode::waiting);
  if (a.kind() != npc_kind::shotgun_companion) return;
  each_sprite(a.f, type_id::N_Yeska, [](Sprite& y) {
    if (y.animation_is("Equip")) return;
    y.set_animation("Equip");
    y.force_frame(kEquipFrame);
    y.resume_animation();
    y.set_animation_speed(kAllyAnimationSpeed);
  });
}

void waiting_step(Ally& a, double, const FrameObject& hero) {
  a.face(hero.exact_x);
  const double dx = std::abs(hero.exact_x - a.c.exact_x), dy = std::abs(hero.exact_y - a.c.exact_y);
  if (dx >= kNearProtagonist && dx <= kFarEnough && dy <= kLevelWithProtagonist) a.set_mode(AllyMode::follow);
  const FrameObject& anchor = *first_of(a.f, type_id::ViewAnchor);
  if (anchor.exact_x >= a.c.exact_x) a.set_mode(AllyMode::follow);
  if (a.c.exact_x > anchor.exact_x + global_number(a.f, global_value::view_width)) a.set_mode(AllyMode::follow);
}

// Too close to the creature a companion walks away, far enough it waits, and it follows again once
// the protagonist is near or it is off the view; a mode a step moves on to runs in the same pass.
constexpr StateStep<AllyMode, ModeStep> kModeSteps[] = {
    {AllyMode::follow, follow_step},
    {AllyMode::away, away_step},
    {AllyMode::waiting, waiting_step},
};

void follow_modes(Ally& a) {
  const double d = std::abs(get(a.f, Key::mainx) - a.c.exact_x);
  const FrameObject& hero = protagonist(a.f);
  run_steps_in_order(kModeSteps, [&] { return state_in<AllyMode>(a.mode()); }, a, d, hero);
}

void yeska_fire(Ally& a) {
  GameFrame& f = a.f;
  const bool at_target = get(f, Key::yeska_shootx) >= kCreatureShots;
  add(f, Key::yeska_shoot, -(at_target ? kTargetShotCost : kCreatureShotCost));
  insert(f, Key::makeyeskashoot, 0);
  if (at_target) {
    const Area08State& area = a.f.state<Area08State>();
    value(a.c, N::variable) = area.dasher_aim;
    value(a.c, N::direction) = area.dasher_side;
  } else {
    const double mx = get(f, Key::mainx), my = get(f, Key::mainy);
    value(a.c, N::variable) = pixel_angle(a.c.exact_x, a.c.exact_y - kCityAimHeight, mx, my);
    a.face(mx);
  }
  a.set_mode(AllyMode::follow);
  a.story.set_int(a.keys.attacking(), 1);
  if (!at_target) add(f, Key::yeska_shootx, 1);
}

void yeska_shot_timer(Ally& a) {
  GameFrame& f = a.f;
  if (!a.dasher_seen && get(f, Key::yeska_shootx) >= kCreatureShots &&
      get(f, Key::yeska_shoot) >= kShotHeld) {
    set(f, Key::yeska_shoot, trunc_i32(kShotHeld));
  }
  if (get(f, Key::yeska_shoot) >= kShotReady) yeska_fire(a);
}

bool reached(double facing, double rider_x, double spot, double reach, double x) {
  return (facing == 1 && std::abs(rider_x + spot - x) <= reach) || (facing == -1 && std::abs(rider_x - spot - x) <= reach);
}

bool creature_animating(GameFrame& f, CreatureAnimation state) {
  return get(f, Key::animation) == as_number(state);
}

// The steps of the companions' runs to the rider, at rider_x `r` with the creature facing `m`.
// A run sets off for a spot `spot` pixels in front of the rider, held by the fight's script, and
// walks on until it is within `reach` of it.
void set_off_for(Ally& a, double r, double m, double spot) {
  a.face(m * spot + r);
  a.set_mode(AllyMode::scripted);
}
bool walk_to(Ally& a, double r, double m, double spot, double reach) {
  value(a.c, N::moving) = 1;
  return reached(m, r, spot, reach, a.c.exact_x);
}

using RiderRunStep = void (*)(Ally&, double r, double m);

void cast_idle_step(Ally& a, double r, double m) {
  if (!creature_animating(a.f, CreatureAnimation::rocks)) return;
  set_state(a.f, Key::pimbrel_behave, CastStep::running);
  set_off_for(a, r, m, kCastSpot);
}

void cast_running_step(Ally& a, double r, double m) {
  if (walk_to(a, r, m, kCastSpot, kCastReach)) set_state(a.f, Key::pimbrel_behave, CastStep::arrived);
}

void cast_arrived_step(Ally& a, double r, double m) {
  set_state(a.f, Key::pimbrel_behave, CastStep::casting);
  a.stand_beside(r, m);
  each_sprite(a.f, type_id::N_Pimbrel, [](Sprite& p) { play_from_start(p, "Summon"); });
}

void cast_casting_step(Ally& a, double, double) {
  if (!a.f.state<Area08State>().cast_sparks.due(a.f.total_time, kCastSparkPeriod)) return;
  if (FrameObject* pimbrel = first_present(a.f, type_id::N_Pimbrel)) spawn_rising_sparkle(a.f, *pimbrel);
}

// In the rocks state she runs to her spot in front of the rider and casts; a step that ends runs
// the next one in the same pass.
constexpr StateStep<CastStep, RiderRunStep> kCastSteps[] = {
    {CastStep::idle, cast_idle_step},
    {CastStep::running, cast_running_step},
    {CastStep::arrived, cast_arrived_step},
    {CastStep::casting, cast_casting_step},
};

void pimbrel_summon_help(Ally& a, double r, double m) {
  GameFrame& f = a.f;
  auto step = [&] { return get(f, Key::pimbrel_behave); };
  // Out of the rocks state a cast not yet done is called off.
  if (!creature_animating(f, CreatureAnimation::rocks) && step() > as_number(CastStep::idle) &&
      step() < as_number(CastStep::tired)) {
    set_state(f, Key::pimbrel_behave, CastStep::idle);
    a.set_mode(AllyMode::follow);
  }
  run_steps_in_order(kCastSteps, [&] { return state_in<CastStep>(step()); }, a, r, m);
  // Tired, she counts on to her rest.
  if (step() >= as_number(CastStep::tired)) {
    add(f, Key::pimbrel_behave, 60 * dt());
    each_sprite(a.f, type_id::N_Pimbrel, [](Sprite& p) {
      if (!p.animation_is("Tired")) play_from_start(p, "Tired");
    });
    each_sprite(a.f, type_id::N_Pimbrel, [](Sprite& p) {
      if (p.get_frame() < kTiredLoopPast) return;
      p.force_frame(kTiredLoopFrom);
      p.resume_animation();
    });
  }
  if (step() >= as_number(CastStep::rested)) {
    set_state(f, Key::pimbrel_behave, CastStep::idle);
    a.set_mode(AllyMode::follow);
  }
}

void seed_idle_step(Ally& a, double r, double m) {
  if (get(a.f, Key::animvar3) < kSeedRunFrom) return;
  set_state(a.f, Key::yeska_seed, SeedRun::running);
  set_off_for(a, r, m, kBesideRider);
}

void seed_running_step(Ally& a, double r, double m) {
  if (walk_to(a, r, m, kBesideRider, kSeedReach)) set_state(a.f, Key::yeska_seed, SeedRun::arrived);
}

void seed_arrived_step(Ally& a, double r, double m) {
  set_state(a.f, Key::yeska_seed, SeedRun::punching);
  a.stand_beside(r, m);
  each_sprite(a.f, type_id::N_Yeska, [](Sprite& y) {
    play_from_start(y, "Punch");
    y.set_animation_speed(kAllyAnimationSpeed);
  });
}

void seed_landed_step(Ally& a, double, double) {
  bool done = false;
  each_sprite(a.f, type_id::N_Yeska, [&](Sprite& y) { done = done || y.get_frame() >= kPunchDone; });
  if (!done) return;
  set_state(a.f, Key::yeska_seed, SeedRun::recovering);
  each_sprite(a.f, type_id::N_Yeska, [](Sprite& y) {
    if (y.get_frame() < kPunchDone) return;
    play_from_start(y, "Equip");
    y.set_animation_speed(kAllyAnimationSpeed);
  });
}

// Once the rider has fallen she runs to it and punches the seed in (the head-down state takes the
// punch on); a step that ends runs the next one in the same pass.
constexpr StateStep<SeedRun, RiderRunStep> kSeedSteps[] = {
    {SeedRun::idle, seed_idle_step},
    {SeedRun::running, seed_running_step},
    {SeedRun::arrived, seed_arrived_step},
    {SeedRun::landed, seed_landed_step},
};

void yeska_seed_run(Ally& a, double r, double m) {
  GameFrame& f = a.f;
  auto run = [&] { return get(f, Key::yeska_seed); };
  run_steps_in_order(kSeedSteps, [&] { return state_in<SeedRun>(run()); }, a, r, m);
  // Recovering, she counts on to the end of the run.
  if (run() >= as_number(SeedRun::recovering)) add(f, Key::yeska_seed, 60 * dt());
  if (run() >= as_number(SeedRun::done)) {
    set_state(f, Key::yeska_seed, SeedRun::idle);
    a.set_mode(AllyMode::follow);
  }
}

void run_ally_companion(Ally& a) {
  GameFrame& f = a.f;
  const double kind = a.kind();
  if (kind == npc_kind::shotgun_companion || kind == npc_kind::bomb_ally) {
    const double actor = kind == npc_kind::shotgun_companion ? 14 : 13;
    for_each_instance(a.f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, D::id) == actor) d.set_position(a.c.exact_x, a.c.exact_y);
    });
  }
  const double m = a.mode();
  if (m != as_number(AllyMode::attacking) && m != as_number(AllyMode::held_back) && m != as_number(AllyMode::scripted) && a.attacking() <= 0) {
    follow_modes(a);
  }
  const bool vomit = get(f, Key::animation) == as_number(CreatureAnimation::vomit);
  if (a.attacking() <= 0) {
    if (a.mode() != as_number(AllyMode::held_back) && vomit) a.set_mode(AllyMode::held_back);
    if (a.mode() == as_number(AllyMode::held_back) && !vomit) a.set_mode(AllyMode::follow);
  }
  const bool yeska = kind == npc_kind::shotgun_companion;
  if (yeska && a.mode() != as_number(AllyMode::held_back) && a.attacking() <= 0 && get(f, Key::yeska_seed) == as_number(SeedRun::idle)) {
    add(f, Key::yeska_shoot, 60 * dt());
    yeska_shot_timer(a);
  }
  const FrameObject* rider = first_present(a.f, type_id::N_Mother);
  const double r = rider == nullptr ? 0 : rider->exact_x, facing = get(f, Key::maind);
  // Without the rider's sprite there is no spot to run to.
  if (kind == npc_kind::bomb_ally && rider != nullptr) pimbrel_summon_help(a, r, facing);
  const bool head_down = get(f, Key::animation) == as_number(CreatureAnimation::head_down);
  if (yeska && head_down && get(f, Key::animvar3) < as_number(SeedPhase::seeded) && rider != nullptr) yeska_seed_run(a, r, facing);
  if (yeska && !head_down && get(f, Key::yeska_seed) > as_number(SeedRun::idle)) {
    set_state(f, Key::yeska_seed, SeedRun::idle);
    a.set_mode(AllyMode::follow);
  }
}

void harrik_idle(GameFrame& f, InstanceList& actors) {
  auto dice = [&] { return get(f, Key::harrik_behave2); };
  if (get(f, Key::harrik_behave) == as_number(StrollDice::rolling)) {
    if (dice() < 0) add(f, Key::harrik_behave2, 60 * dt());
    if (dice() >= 0) set(f, Key::harrik_behave2, random_int(trunc_i32(kStrollDice)));
  }
  if (dice() == kStartWalk) {
    for_each_selected(actors, [](FrameObject& d) {
      text(d, D::animation) = "Walk";
      text(d, D::animwas) = "";
      value(d, D::nextanim) = 0;
      value(d, D::animstart) = 0;
      value(d, D::animspeed) = 9;
    });
    set(f, Key::harrik_behave2, trunc_i32(kDicePause));
  }
  with_kept(
      f, type_id::Demo, SelectionStart::keep, [](FrameObject& d) { return text(d, D::animation) != "Sit"; },
      [&](InstanceList& walkers) {
        for_each_selected(walkers, [](FrameObject& d) { d.set_x(d.exact_x + kStrollSpeed * value(d, D::direction) * dt()); });
        for_each_selected(walkers, [&](FrameObject& d) {
          if (d.exact_x > kStrollLeft && d.exact_x < kStrollRight) return;
          set(f, Key::harrik_behave2, trunc_i32(kStartWalk));
          value(d, D::direction) = -value(d, D::direction);
        });
        if (dice() == kStartWalk) {
          for_each_selected(walkers, [](FrameObject& d) {
            text(d, D::animation) = "Sit";
            value(d, D::nextanim) = 0;
            value(d, D::animstart) = 4;
            value(d, D::animend) = 4;
            value(d, D::animspeed) = 9;
          });
          set(f, Key::harrik_behave2, trunc_i32(kDicePause));
        }
        if (dice() >= kTurnFrom && dice() <= kTurnTo) {
          for_each_selected(walkers, [](FrameObject& d) { value(d, D::direction) = -value(d, D::direction); });
        }
      });
}

}  // namespace

Sprite* spawn_rising_sparkle(GameFrame& f, const FrameObject& at) {
  const int d1 = random_int(96);
  const int d2 = random_int(48);
  Sprite* e = make_effect(f, trunc_i32(at.exact_x - 24 + d2), trunc_i32(at.exact_y - d1), level_layer::sprites);
  if (e == nullptr) return nullptr;
  e->force_frame(kSparkleFrame);
  value(*e, alt::Effects::movedir) = -90;
  value(*e, alt::Effects::movespeed) = 100;
  value(*e, alt::Effects::subopacity) = 100;
  value(*e, alt::Effects::angle) = 200 + random_int(100);
  e->set_width(static_cast<float>(e->image_width() * 0.75));
  e->set_height(static_cast<float>(e->image_height() * 0.75));
  return e;
}

void run_creature_allies(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  bool dasher_seen = false;
  with_kept(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& n) { return value(n, N::type) == npc_kind::city_dasher && value(n, N::onscreen) == 1; },
      [&](InstanceList& targets) {
        FrameObject* t = select_random_one(targets);
        if (t == nullptr) return;
        const FrameObject& yeska = *first_of(f, type_id::N_Yeska);
        dasher_seen = true;
        Area08State& area = f.state<Area08State>();
        area.dasher_aim = pixel_angle(yeska.exact_x, yeska.exact_y - kCityAimHeight, t->exact_x, t->exact_y);
        area.dasher_side = sign(yeska.exact_x - t->exact_x);
      });
  if (get(f, Key::start) == 1 && !has(f, Key::yeska_shoot)) {
    insert(f, Key::yeska_shoot, 0);
    insert(f, Key::yeska_shootx, 0);
    insert(f, Key::yeska_seed, as_number(SeedRun::idle));
    insert(f, Key::yeska_talk, 0);
    insert(f, Key::pimbrel_behave, as_number(CastStep::idle));
  }
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    Ally a{f, *story, n, AllyKeys(value(n, N::type)), dasher_seen};
    run_ally_companion(a);
  });
  if (has(f, Key::harrik_behave)) {
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, D::id) == 15; },
        [&](InstanceList& actors) { harrik_idle(f, actors); });
  }
}
