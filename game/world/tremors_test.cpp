/*
 * Checks the tremor clock by counting passes against exact totals, first through a whole game
 * level and then with the tremor group called alone. The settings go into the story flags before
 * the first pass, since both runs read their timing from there. The full run tallies shake
 * requests and new particles after each step, while the small room places just the objects the
 * group looks up, which lets a case start in the middle of a tremor. The exact clock values rest
 * on a pass adding one frame unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "game/kit/testing/level_fixture.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace tremors_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr int kRumble = 91;

// The story flags of a save with tremors configured: wait W, length L, clock T. The title made
// the keys (all 0) before a game started; a room replaces them as a save holds them.
void tremor_keys(Hashtable& story, double wait, double length, double clock = 0, double severity = 7) {
  const std::pair<const char*, double> keys[] = {
      {"tremors", clock},      {"tremors_wait", wait},          {"tremors_last", length},
      {"tremors_count", 0},    {"tremors_severity", severity},  {"tremors_particles", 0},
      {"tremors_prevent", 0},
  };
  // The first call makes a key that is missing and the second overwrites one that is already
  // there, so the given numbers hold in both cases.
  for (const auto& [key, number] : keys) {
    story.set_double_if_absent(key, number);
    story.set_double(key, number);
  }
}

// The Level as the game runs it, counting the shake pulses and the particles of each pass.
struct TremorRun {
  // The level is stepped once here, so a clock that began at 0 stands at 1 when a test starts to
  // count. That is why 599 more passes, not 600, bring it to a wait of 600.
  explicit TremorRun(double wait, double length) {
    tremor_keys(level.story(), wait, length);
    level.step();
    scroll = &level.first(type_id::Scroll);
  }
  void run(int passes) {
    for (int i = 0; i < passes; ++i) {
      // The request is cleared before each pass; one left over from an earlier pulse would
      // otherwise be counted again.
      level.value(*scroll, alt::Scroll::shake) = 0;
      level.step();
      if (level.value(*scroll, alt::Scroll::shake) == 3) ++pulses;
      for (FrameObject* e : level.all(type_id::Effects)) {
        // The direction -90 tells tremor particles from other effects, and the serial number makes
        // a particle that lives for several passes count once. The direction is tested first, so
        // other effects never enter the set.
        if (level.value(*e, alt::Effects::movedir) != -90 || !seen.insert(e->serial()).second) continue;
        ++particles;
        const FrameObject& anchor = level.first(type_id::ViewAnchor);
        EXPECT_GE(e->exact_x, anchor.exact_x);
        EXPECT_LT(e->exact_x, anchor.exact_x + level.global(global_value::view_width));
        EXPECT_GE(e->exact_y, anchor.exact_y);
        EXPECT_LT(e->exact_y, anchor.exact_y + level.global(global_value::view_height));
        const double speed = level.value(*e, alt::Effects::movespeed);
        EXPECT_TRUE(speed >= 50 && speed <= 250) << speed;
        EXPECT_EQ(static_cast<Sprite*>(e)->get_frame(), 23);
      }
    }
  }
  int rumbles() const {
    int n = 0;
    for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == kRumble;
    return n;
  }
  double clock() { return level.story().get_number("tremors"); }
  LevelFixture level{LevelStart::game};
  FrameObject* scroll = nullptr;
  int pulses = 0;
  int particles = 0;
  std::set<uint32_t> seen;
};

TEST(Tremors, TenSecondsOfQuietThenATremorOf120PassesWith12PulsesAnd15Particles) {
  TremorRun t(600, 120);
  t.level.scene().set_int("basefx_vol", 1);
  t.run(599);
  EXPECT_EQ(t.pulses + t.particles + t.rumbles(), 0) << "the quiet phase";
  EXPECT_EQ(t.clock(), 600);
  t.run(1);
  EXPECT_EQ(t.clock(), 602) << "the quiet and the tremor clock both add in the pass the tremor starts";
  EXPECT_EQ(t.level.value(*t.scroll, alt::Scroll::shakevel), 7);
  // The tremor began in the pass before, so these make 120. A pulse leaves its counter at -9 and
  // the next comes ten passes later: passes 1, 11 .. 111, which is 12. A particle leaves -7:
  // passes 1, 9 .. 113, which is 15. The clock reaches 721, one past 720, and falls back to 1.
  t.run(119);
  EXPECT_EQ(t.pulses, 12);
  EXPECT_EQ(t.particles, 15);
  EXPECT_EQ(t.rumbles(), 1);
  EXPECT_EQ(t.clock(), 1) << "the next quiet phase starts with the remainder";
  // Both counters end the tremor at exactly 0, so no late pulse falls into the quiet. The sound
  // key goes once the clock is below the wait again, which lets the next tremor rumble.
  t.run(10);
  EXPECT_EQ(t.pulses, 12);
  EXPECT_FALSE(t.level.scene().has("tremors_sound"));
}

// A strength no room could use (a damaged save read before the check, a mod) still shakes the view
// by no more than a quarter of its height, the room staying in sight.
TEST(Tremors, AStrengthFarBeyondTheViewShakesItByAQuarterOfItsHeightAtMost) {
  for (const double severity : {2147483647.0, 1e300, -1e300}) {
    TremorRun t(1, 60);
    t.level.story().set_double("tremors_severity", severity);
    double farthest = 0;
    // With a wait of 1 these 60 passes span the whole tremor. The distance is taken after each
    // single pass, as the largest swing may come at any of them.
    for (int i = 0; i < 60; ++i) {
      t.run(1);
      farthest = std::max(farthest, std::abs(t.level.f.display_center_y - t.scroll->exact_y));
    }
    // Without a pulse the bound below would hold for a view that never moved.
    EXPECT_GT(t.pulses, 0) << severity;
    EXPECT_LE(farthest, t.level.global(global_value::view_height) / 4) << severity;
  }
}

// The tremor group alone on a small Level.
struct TremorRoom {
  // The group dereferences the first object of these types without a null test, so they must exist
  // before it runs. A clock above the wait starts the room inside a tremor.
  TremorRoom(double wait, double length, double clock) {
    tremor_keys(level.story(), wait, length, clock);
    level.place(type_id::Scroll, 0, 0, level_layer::collisions);
    level.place(type_id::ViewAnchor, 0, 0, level_layer::collisions);
    mother = level.place(type_id::Mother, 0, 0);
    location = level.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
  }
  void where(const std::string& area, const std::string& room) {
    level.text(*location, alt::LocationObject::area) = area;
    level.text(*location, alt::LocationObject::room) = room;
  }
  void run(int passes) {
    for (int i = 0; i < passes; ++i) level.call(run_tremors_group);
  }
  double clock() { return level.story().get_number("tremors"); }
  LevelFixture level{LevelStart::bare};
  FrameObject* mother = nullptr;
  FrameObject* location = nullptr;
};

TEST(Tremors, WithoutAWaitOrALengthARunningTremorEndsAtItsEndAndNoneStarts) {
  // The clock goes from 50 to 120 in 70 passes, which is not yet past the cycle of 120. The next
  // pass makes 121; the remainder 1 is above the wait of 0, so the clock is set to 0 and stays
  // there.
  TremorRoom no_wait(0, 120, 50);
  no_wait.run(70);
  EXPECT_GT(no_wait.clock(), 100) << "the running tremor goes on";
  no_wait.run(1000);
  EXPECT_EQ(no_wait.clock(), 0) << "it ends at W + L instead of running for ever";

  // One pass takes 700 to 701, past the cycle of 600 + 0, and leaves 101. That is below the wait,
  // so it is kept as the remainder.
  TremorRoom no_length(600, 0, 700);
  no_length.run(1);
  EXPECT_EQ(no_length.clock(), 101);
  no_length.run(100);
  EXPECT_EQ(no_length.clock(), 101) << "the quiet clock needs a length";

  TremorRoom never(0, 0, 0);
  never.run(100);
  EXPECT_EQ(never.clock(), 0);
  EXPECT_TRUE(never.level.created(type_id::Effects).empty());
}

TEST(Tremors, CutscenesAndStillRoomsStopTheQuietClockButNotATremor) {
  for (const int where : {0, 1, 2}) {
    TremorRoom quiet(600, 120, 100);
    // At 650 the clock is already past the wait, so the tremor's own step moves it and none of the
    // three conditions is asked: ten passes give 660.
    TremorRoom shaking(600, 120, 650);
    for (TremorRoom* r : {&quiet, &shaking}) {
      if (where == 0) r->level.value(*r->mother, alt::Mother::cutscene) = 1;
      if (where == 1) r->where("midway", "1+");
      if (where == 2) r->where("house", "22+");
      r->run(10);
    }
    EXPECT_EQ(quiet.clock(), 100) << where;
    EXPECT_EQ(shaking.clock(), 660) << where;
    EXPECT_EQ(quiet.level.global(global_value::scratch_toggle), where == 2 ? 1 : 0);
  }
}

TEST(Tremors, PreventingOrTheBossRushCutsATremorOffAndFreezesTheQuiet) {
  TremorRoom quiet(600, 120, 100);
  quiet.level.story().set_int("tremors_prevent", 1);
  quiet.run(10);
  EXPECT_EQ(quiet.clock(), 100);

  TremorRoom prevented(600, 120, 650);
  prevented.run(1);
  prevented.level.story().set_int("tremors_prevent", 1);
  prevented.run(1);
  EXPECT_EQ(prevented.clock(), 0);

  TremorRoom rush(600, 120, 650);
  // The key's presence alone marks the boss rush, so the value 0 is enough. The clock is cut to 0
  // before the quiet step adds 1.
  rush.level.story().set_int_if_absent("bossrush", 0);
  rush.run(1);
  EXPECT_EQ(rush.clock(), 1) << "cut off, and the quiet clock starts again in the same pass";
}

}  // namespace
