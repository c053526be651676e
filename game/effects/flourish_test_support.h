#pragma once
// The stage of the tests of marks, HUD flourishes, glows, halos, particles and wheel platforms: a
// started Level on which a test places effects of a kind, runs a handler with its kind selected as
// the dispatcher does (or the dispatcher itself) and reads what was made.

#include <gtest/gtest.h>

#include <vector>

#include "game/effects/effects.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace flourish_test {

inline constexpr double kDt = 1.0 / 60.0;

struct Stage {
  Stage() { level.step(); }
  Sprite* effect(double kind, double x = 400, double y = 300, int layer = 2) {
    Sprite* e = level.place(type_id::Effects, x, y, layer);
    level.value(*e, alt::Effects::type) = kind;
    return e;
  }
  // The handler with the effects of its kind selected, as the dispatcher runs it.
  void run(void (*handler)(GameFrame&), double kind) {
    level.call([&] {
      SelectionGuard guard(level.f, type_id::Effects, SelectionStart::keep);
      keep_selected(level.f.instances(type_id::Effects),
                    [kind](FrameObject* o) { return value(*o, alt::Effects::type) == kind; });
      handler(level.f);
    });
  }
  // The dispatcher alone.
  void dispatch() { level.call([&] { run_effect_kinds_group(level.f); }); }
  // The objects of a type made since the last look; they join their lists.
  std::vector<Sprite*> made(int type) {
    std::vector<Sprite*> out = level.created(type);
    level.commit();
    return out;
  }
  // The sounds of one bank index played since the fixture began.
  int sounds_of(int sound) const {
    int n = 0;
    for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound;
    return n;
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  Sprite& mother() { return static_cast<Sprite&>(level.first(type_id::Mother)); }
  level_test::LevelFixture level{level_test::LevelStart::game};
};

}  // namespace flourish_test
