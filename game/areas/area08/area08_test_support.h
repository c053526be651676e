#pragma once
// The city's tests: the shared enemy stage on "sh_lomburvin", the creature fight switched on, and
// lookups of the fight's parts, boxes and keys.

#include <algorithm>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/sounds.h"

namespace area08_test {

struct City : area_test::EnemyStage {
  explicit City(level_test::FixtureOptions options = {}) : EnemyStage("sh_lomburvin", run_section8_events, options) {
    f.width = 7680;  // room 15's six screens
  }
  // The fight switched on and built: set-up, boxes and depth, three passes.
  void build_fight(int passes = 3) {
    set_creature_fight_on(f, true);
    pass(passes);
  }
  double key(const char* name) { return scene().get_number(name); }
  void set_key(const char* name, double v) {
    scene().set_double_if_absent(name, v);
    scene().set_double(name, v);
  }
  int parts(double kind) {
    int n = 0;
    for (FrameObject* p : all(type_id::BossPart)) {
      n += !p->is_destroyed() && value(*p, alt::BossPart::CityCreature::kind) == kind ? 1 : 0;
    }
    return n;
  }
  Sprite* part(double index, double kind) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::CityCreature::part_index) == index &&
          value(*p, alt::BossPart::CityCreature::kind) == kind) {
        return static_cast<Sprite*>(p);
      }
    }
    return nullptr;
  }
  Sprite* box(double kind) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && value(*n, alt::NPC::type) == kind) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
  int boxes(double kind) {
    int n = 0;
    for (FrameObject* o : all(type_id::NPC)) n += !o->is_destroyed() && value(*o, alt::NPC::type) == kind ? 1 : 0;
    return n;
  }
};

namespace B8 = alt::BossPart::CityCreature;

// The animation driver alone, on the body as the section root selects it.
inline void animate(City& city, int passes = 1) {
  for (int i = 0; i < passes; ++i) {
    city.call([&] {
      with_kept(city.f, type_id::BossPart, SelectionStart::select_all,
                [](FrameObject& p) { return value(p, B8::kind) < creature_part::ball; },
                [&](InstanceList&) { run_creature_animation(city.f); });
    });
    city.commit();
  }
}

inline level_test::FixtureOptions recording(double frame_time) {
  level_test::FixtureOptions o;
  o.record_sounds = true;
  o.frame_time = frame_time;
  return o;
}

// A fight built and standing, put in an animation state from its start (the sounds recorded).
struct Stance : City {
  Sprite* scroll = nullptr;
  explicit Stance(CreatureAnimation state, double frame_time = 1.0 / 60.0) : City(recording(frame_time)) {
    scroll = place(type_id::Scroll, 0, 0);
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
    build_fight();
    for (const char* k : {"mo_animvar1", "mo_animvar2", "mo_animvar3", "mo_animvar4", "mo_jump2", "mo_jumpwasy"}) {
      set_key(k, 0);
    }
    set_key("mo_animation", static_cast<int>(state));
  }
  int animation() { return trunc_i32(key("mo_animation")); }
  // Passes until the state is no longer `state` (at most 1000).
  int passes_in(CreatureAnimation state) {
    int n = 0;
    while (animation() == static_cast<int>(state) && n < 1000) {
      animate(*this);
      ++n;
    }
    return n;
  }
  int played(sound_id::SoundId sound) {
    return static_cast<int>(
        std::count_if(sounds().begin(), sounds().end(), [&](const level_test::PlayedSound& p) { return p.sound == sound; }));
  }
};

// A jump asked as the chooser asks it.
struct Jump : Stance {
  Jump(double speed, double height) : Stance(CreatureAnimation::jump) {
    set_key("mo_jump1", speed);
    set_key("mo_jumpheight", height);
    set_key("mo_jumpgox", key("mo_mainx"));
  }
};

}  // namespace area08_test
