/*
 * Drives the weather effects group one pass at a time on a small level and checks what it spawns,
 * moves and destroys. Most tests pick an area row, force a spawn tick, set a random seed whose
 * draws lead to one chosen particle, run a pass, and then replay the same draws from a copy of the
 * seed to work out the expected position and speed. This ties the expectations to the number and
 * order of the draws. Other tests place particles by hand or run many passes and look at the
 * outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace ambient_particles_test {

namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

// A level set to one area row, area and room, with the view's corner at a known place. The level
// makes one step before the constructor writes its values, so that step cannot change them. The
// level owns the objects, so the anchor and the sprites returned by of_kind are borrowed pointers.
struct AmbientLevel {
  AmbientLevel(double row, const std::string& area = "blocky", const std::string& room = "3+") {
    level.step();
    FrameObject& location = level.first(type_id::LocationObject);
    level.value(location, alt::LocationObject::area_row) = row;
    level.text(location, alt::LocationObject::area) = area;
    level.text(location, alt::LocationObject::room) = room;
    anchor = &level.first(type_id::ViewAnchor);
    // The view's top left corner in level coordinates. The expected positions below build on it:
    // 500 - 32 is 32 above the view, and 1000 + vw() + 32 is 32 past its right edge.
    anchor->set_position(1000, 500);
  }
  // The weather group alone; what it makes is committed to the lists afterwards.
  void run(int passes = 1) {
    // New objects join the lists after the group has run, so a particle made in one pass gets its
    // first weather step in the next. Time moves on last, by a sixtieth of a second.
    for (int i = 0; i < passes; ++i) {
      level.call([&] { run_weather_effects_group(level.f); });
      level.f.add_new_objects();
      level.f.total_time += 1.0 / 60.0;
    }
  }
  // The next pass is a spawn tick.
  void tick_next_pass() {
    // The first two calls make sure that both clock entries exist; the last one forces the value
    // even when the clock is already running. After a pass, bg_junk2 equal to 1 marks a spawn
    // tick.
    level.scene().set_double_if_absent("bg_junk", 1.0);
    level.scene().set_double_if_absent("bg_junk2", 0.0);
    level.scene().set_double("bg_junk", 1.0);
  }
  std::vector<Sprite*> of_kind(double kind) {
    std::vector<Sprite*> out;
    for (FrameObject* o : level.all(type_id::Effects)) {
      // The cast relies on every object of the Effects type being a Sprite.
      if (level.value(*o, E::type) == kind) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }
  double vw() { return level.global(global_value::view_width); }
  double vh() { return level.global(global_value::view_height); }
  LevelFixture level{LevelStart::game};
  FrameObject* anchor = nullptr;
};

// The first seed whose draws pass `wanted` (given a copy of the seed to draw from).
uint32_t seed_where(const std::function<bool(uint32_t&)>& wanted) {
  // The predicate advances the copy, while the untouched starting seed is returned. The search has
  // no upper limit, so a predicate that no seed can meet would loop for ever.
  for (uint32_t seed = 1;; ++seed) {
    uint32_t s = seed;
    if (wanted(s)) return seed;
  }
}

TEST(AmbientParticles, TheSpawnClockTicksTwiceInThreePassesOnceStarted) {
  AmbientLevel none(3);
  none.run(30);
  EXPECT_FALSE(none.level.scene().has("bg_junk")) << "no ambient row visited: no clock";

  AmbientLevel forest(1);
  // Two ticks in three passes give 60 * 2 / 3 = 40.
  int ticks = 0;
  for (int i = 0; i < 60; ++i) {
    forest.run();
    ticks += forest.level.scene().get_number_cached(HT_SLOT(), "bg_junk2") == 1.0;
  }
  EXPECT_EQ(ticks, 40);
  // The same level moves to the row that started no clock above, so these ticks come from the
  // clock made earlier.
  forest.level.value(forest.level.first(type_id::LocationObject), alt::LocationObject::area_row) = 3;
  ticks = 0;
  for (int i = 0; i < 60; ++i) {
    forest.run();
    ticks += forest.level.scene().get_number_cached(HT_SLOT(), "bg_junk2") == 1.0;
  }
  EXPECT_EQ(ticks, 40) << "once made, the clock ticks in every room";
}

TEST(AmbientParticles, ALeafEntersJustAboveOrJustRightOfTheView) {
  for (int face : {2, 3}) {
    AmbientLevel forest(1);
    const uint32_t seed = seed_where([&](uint32_t& s) { return random_int(s, 170) == face; });
    forest.tick_next_pass();
    // Set after the constructor's step, so the first draw of the pass is the 170-sided die that
    // the seed was chosen for.
    random_seed() = seed;
    forest.run();
    const std::vector<Sprite*> leaves = forest.of_kind(effect_kind::leaf_debris);
    ASSERT_EQ(leaves.size(), 1u) << face;
    Sprite& leaf = *leaves[0];
    // Replays the draws of the pass. Each expectation below that calls random_int uses up one
    // draw, so reordering them changes the expected numbers.
    uint32_t r = seed;
    random_int(r, 170);
    EXPECT_EQ(forest.level.value(leaf, E::movedir), 96 + random_int(r, 32));
    EXPECT_EQ(forest.level.value(leaf, E::movespeed), 100 + random_int(r, 301));
    EXPECT_TRUE(leaf.animation_is("Leaf"));
    // Face 2 puts the leaf above the view and draws its x; face 3 puts it to the right and draws
    // its y. Either way one position draw is made, so the firefly's die comes next.
    if (face == 2) {
      EXPECT_EQ(leaf.exact_x, 1000 + 96 + random_int(r, trunc_i32(forest.vw() - 96)));
      EXPECT_EQ(leaf.exact_y, 500 - 32);
    } else {
      EXPECT_EQ(leaf.exact_x, 1000 + forest.vw() + 32);
      EXPECT_EQ(leaf.exact_y, 500 + random_int(r, trunc_i32(forest.vh() - 96)));
    }
    random_int(r, 210);  // the firefly's die
    EXPECT_EQ(random_seed(), r) << "the draws, in their order";
  }
}

TEST(AmbientParticles, AFireflyFadesInSomewhereInTheView) {
  AmbientLevel forest(1);
  // The leaf die has to miss both faces, because a leaf would make further draws before the
  // firefly's die.
  const uint32_t seed = seed_where([](uint32_t& s) {
    const int leaf = random_int(s, 170);
    return leaf != 2 && leaf != 3 && random_int(s, 210) == 2;
  });
  forest.tick_next_pass();
  random_seed() = seed;
  forest.run();
  const std::vector<Sprite*> flies = forest.of_kind(effect_kind::firefly);
  ASSERT_EQ(flies.size(), 1u);
  uint32_t r = seed;
  random_int(r, 170);
  random_int(r, 210);
  const int y = 500 + random_int(r, trunc_i32(forest.vh()));
  const int x = 1000 + random_int(r, trunc_i32(forest.vw()));
  EXPECT_EQ(std::make_pair(flies[0]->x, flies[0]->y), std::make_pair(x, y)) << "the y is drawn first";
  EXPECT_EQ(flies[0]->color.a, 0);
  EXPECT_TRUE(flies[0]->animation_is("Firefly"));
}

TEST(AmbientParticles, QuietHouseRoomsRainAndTheWeatherSwitchKeepLeavesAway) {
  struct Case {
    const char* area;
    const char* room;
    double rain;
    double weather;
    // True when at least one leaf or firefly is expected; the two kinds are counted together.
    bool leaves;
  };
  // Rain clears blocky 3+ but not house 25+, and house 3+ stays empty even when dry.
  const Case cases[] = {
      {"blocky", "3+", 0, 1, true},   {"house", "3+", 0, 1, false}, {"house", "40+", 0, 1, true},
      {"blocky", "3+", 1, 1, false},  {"house", "25+", 1, 1, true}, {"blocky", "3+", 0, 0, false},
  };
  for (const Case& c : cases) {
    AmbientLevel forest(1, c.area, c.room);
    forest.level.story().set_double_if_absent("rain", c.rain);
    forest.level.global(global_value::weather_enabled) = c.weather;
    // No seed is chosen here. 1500 passes hold about 1000 spawn ticks, and with 2 faces in 170 for
    // a leaf and 1 in 210 for a firefly about 16 particles are expected, so an empty result by
    // chance is very unlikely.
    forest.run(1500);
    const size_t made = forest.of_kind(effect_kind::leaf_debris).size() + forest.of_kind(effect_kind::firefly).size();
    EXPECT_EQ(made > 0, c.leaves) << c.area << " " << c.room << " rain " << c.rain << " weather " << c.weather;
  }
}

TEST(AmbientParticles, AFishFromTheRightIsMirroredAndLeavesOnlyPastTheLeftEdge) {
  AmbientLevel sea(5);
  // The 30 and 80-sided dice must miss, so that the third draw is the fish's 250-sided die; its
  // face 3 brings the fish in from the right.
  const uint32_t seed = seed_where([](uint32_t& s) {
    const int speck = random_int(s, 30);
    return speck != 2 && speck != 3 && random_int(s, 80) != 2 && random_int(s, 250) == 3;
  });
  sea.tick_next_pass();
  random_seed() = seed;
  sea.run();
  const std::vector<Sprite*> fish = sea.of_kind(effect_kind::fish);
  ASSERT_EQ(fish.size(), 1u);
  Sprite& f = *fish[0];
  EXPECT_EQ(sea.level.value(f, E::movedir), 180);
  EXPECT_LT(f.get_width(), 0) << "drawn mirrored";
  // The mirrored width is negative, so subtracting it moves the fish outwards: a width of -40
  // would give 1000 + vw() + 40.
  EXPECT_EQ(f.exact_x, 1000 + sea.vw() - f.get_width());
  EXPECT_TRUE(f.animation_is("Fish"));

  sea.level.global(global_value::weather_enabled) = 0;  // the fish keep their ways without the spawners
  f.set_position(1000 + sea.vw() + 60, 40);
  sea.run();
  EXPECT_FALSE(f.is_destroyed()) << "never at the right edge it came from";
  EXPECT_EQ(f.exact_y, 140) << "held below the surface";
  // The limit itself still counts as inside: at x 952 the fish stays, and at 951.5 it goes.
  f.set_x(1000 - 48);
  sea.run();
  EXPECT_FALSE(f.is_destroyed());
  f.set_x(1000 - 48.5);
  sea.run();
  EXPECT_TRUE(f.is_destroyed());
}

TEST(AmbientParticles, SpecksAndBubblesFadeInAndGoAboveTheSurface) {
  // Row 3 starts no spawn clock, so the particles placed by hand are not joined by clocked ones.
  AmbientLevel sea(3);
  auto particle = [&](double kind, double y) {
    Sprite* p = sea.level.place(type_id::Effects, 300, y, 0);
    sea.level.value(*p, E::type) = kind;
    sea.level.value(*p, E::opacity) = 0;
    sea.level.value(*p, E::variable2) = 80;
    sea.level.value(*p, E::variable) = 300;
    return p;
  };
  Sprite* speck = particle(effect_kind::rising_speck, 400);
  Sprite* bubble = particle(effect_kind::bubble, 400);
  Sprite* high = particle(effect_kind::rising_speck, 127);
  sea.run();
  EXPECT_TRUE(high->is_destroyed()) << "above y 128, faded in or not";
  // Opacity rises by 200 a second, so one pass adds about 3.33 and a peak of 80 would take 24
  // passes.
  EXPECT_DOUBLE_EQ(sea.level.value(*speck, E::opacity), 200.0 / 60);
  EXPECT_EQ(speck->color.a, opacity_to_alpha(200.0 / 60));
  EXPECT_DOUBLE_EQ(sea.level.value(*speck, E::life), 1) << "specks age on top of the generic ageing";
  // The bubble swings 8 to either side of x 300, and 120 ticks of life make a full swing: life 0
  // gives 308, life 30 gives 300 and life 60 gives 292.
  EXPECT_DOUBLE_EQ(bubble->exact_x, 300 + 8 * cos_deg(3 * sea.level.value(*bubble, E::life)));

  // A pass adds one to the speck's life, so 74 becomes 75 in the next pass, where its fade-out is
  // expected to begin.
  sea.level.value(*speck, E::life) = 74;
  sea.level.value(*speck, E::opacity) = 80;
  sea.run();
  EXPECT_EQ(sea.level.value(*speck, E::subopacity), 60);
  EXPECT_EQ(sea.level.value(*speck, E::variable3), 1);
  EXPECT_EQ(sea.level.value(*bubble, E::subopacity), 0) << "bubbles wait until tick 100";
}

TEST(AmbientParticles, TrainSparklesComeOnTheClockAndBlink) {
  AmbientLevel train(7, "station", "4+");
  train.run();
  const std::vector<Sprite*> sparkles = train.of_kind(effect_kind::sparkle);
  ASSERT_EQ(sparkles.size(), 1u) << "the clock fires on the first pass";
  Sprite& s = *sparkles[0];
  EXPECT_EQ(s.get_frame(), 23);
  EXPECT_NEAR(s.get_width(), 4, 1e-3);
  EXPECT_EQ(std::make_tuple(s.color.r, s.color.g, s.color.b), std::make_tuple(87, 255, 255));
  EXPECT_EQ(s.color.a, opacity_to_alpha(train.level.value(s, E::opacity)));
  // No seed is set, so the fade speed is checked by its range and not by a replayed draw.
  EXPECT_GE(train.level.value(s, E::subopacity), 60);
  EXPECT_LE(train.level.value(s, E::subopacity), 150);

  // The sparkle joined the list after the first pass, so these are its first four steps. The
  // pattern matches a count of 1, 2, 3, 4 taken modulo 4, with 0 and 1 shown.
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    train.run();
    shown.push_back(s.is_visible());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true})) << "2 ticks shown, 2 hidden";

  AmbientLevel house(7, "house", "3+");
  house.run(60);
  EXPECT_TRUE(house.of_kind(effect_kind::sparkle).empty());
  EXPECT_TRUE(house.of_kind(effect_kind::mote_chain).empty());
}

TEST(AmbientParticles, CityBirdsFlyTowardsTheOtherSide) {
  AmbientLevel city(15, "city", "3+");
  // In this row the 300-sided bird die directly follows the leaf die, with no firefly die between
  // them.
  const uint32_t seed = seed_where([](uint32_t& s) {
    const int leaf = random_int(s, 170);
    return leaf != 2 && leaf != 3 && random_int(s, 300) == 1;
  });
  city.tick_next_pass();
  random_seed() = seed;
  city.run();
  std::vector<FrameObject*> birds;
  for (FrameObject* g : city.level.all(type_id::Gadget)) {
    if (city.level.value(*g, alt::Gadget::kind) == gadget_kind::bird) birds.push_back(g);
  }
  ASSERT_EQ(birds.size(), 1u);
  auto& bird = static_cast<Sprite&>(*birds[0]);
  uint32_t r = seed;
  random_int(r, 170);
  random_int(r, 300);
  const double y = 500 + 64 + random_int(r, 128);
  // A draw of 0 gives side 1, the right; a draw of 1 gives -1, the left.
  const double side = 1 - 2 * random_int(r, 2);
  const double half = static_cast<float>(city.vw()) * 0.5f;
  // Starts the bird 24 outside the view: x is 1000 + vw() + 24 from the right and 976 from the
  // left.
  EXPECT_EQ(bird.x, trunc_i32(1000 + half + side * (half + 24)));
  EXPECT_EQ(bird.y, trunc_i32(y));
  EXPECT_TRUE(bird.animation_is("Bird Fly"));
  EXPECT_EQ(city.level.value(bird, alt::Gadget::Bird::vaccel), -800);
  EXPECT_EQ(city.level.value(bird, alt::Gadget::Bird::vspeed), random_int(r, 300));
  // The opposite sign to side sends the bird across the view. The vertical speed is drawn before
  // this one.
  EXPECT_EQ(city.level.value(bird, alt::Gadget::Bird::hspeed), -(800 + random_int(r, 800)) * side);
  EXPECT_NEAR(bird.get_width(), -2 * bird.image_width() * side, 1e-3) << "mirrored when it flies left";

  AmbientLevel dark(17, "city", "3+");
  dark.level.story().set_int_if_absent("dark_city", 1);
  dark.run(600);
  // Gadgets of other kinds may be present, so each one is checked by its kind instead of expecting
  // an empty list.
  for (FrameObject* g : dark.level.all(type_id::Gadget)) {
    EXPECT_NE(dark.level.value(*g, alt::Gadget::kind), gadget_kind::bird);
  }
}

TEST(AmbientParticles, TheColdIdleEndsWithTheSnow) {
  AmbientLevel room(3);
  FrameObject& tavik = room.level.first(type_id::Tavik);
  room.level.value(tavik, alt::Tavik::idle) = 2;
  room.run();
  EXPECT_EQ(room.level.value(tavik, alt::Tavik::idle), 0);
  room.level.value(tavik, alt::Tavik::idle) = 4;
  room.run();
  EXPECT_EQ(room.level.value(tavik, alt::Tavik::idle), 4) << "only exactly 2 is reset";
}

}  // namespace
