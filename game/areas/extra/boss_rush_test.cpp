// The boss rush: the course's start per course, the boss picked by the count, the hand-over
// between hub and bosses through a whole short course, and the results screen's best times.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/areas/extra/boss_rush.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/testing/temp_folder.h"

namespace boss_rush_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The hub (house "50+") with a run set up as the title's boss-rush page leaves it.
struct Hub {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother = level.place(type_id::Mother, 600, 500);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 3600, 10);
  FrameObject* controls = level.place(type_id::ControlState, 0, 0, 10);

  explicit Hub(int course) {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "50+";
    level.global(global_value::boss_rush_state) = course;
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    level.story().set_double_if_absent("bossrush", 0);
  }
  // One update of the extra section's groups (the area dispatcher's entry).
  void update(bool first_of_room) {
    level.global(global_value::level_started) = first_of_room ? 0 : 1;
    level.call([](GameFrame& f) { run_extra_groups(f, {[](GameFrame&) {}, "none", [](GameFrame&) {}, "none"}); });
    level.commit();
  }
  std::string request() { return level.text(*location, alt::LocationObject::room_change_request); }
  double story(const char* key) { return level.story().get_number(key); }
};

// The course's order and its stack slots per course; an unknown course keeps the default order.
TEST(BossRushCourse, TheFirstHubVisitStartsTheChosenCourse) {
  struct Case {
    int course;
    const char* order;
    bool refilled;
  };
  for (const Case& c : {Case{0, "2,1", true}, Case{1, "2,1,4,5,9,6,12,18", true},
                        Case{2, "3,7,10,11,8,14,16,13,19", true}, Case{3, "2,1,3,4,5,6,7,8,9,10,11,12,13,14,16,18,19", true},
                        Case{4, "2,1,3,4,5,6,7,8,9,10,11,12,13,14,16,18,19", false}}) {
    Hub hub(c.course);
    for (const char* key : {"stackslots", "stackslot1", "stackslot2", "stackslot3", "stackactive"}) {
      hub.level.story().set_double_if_absent(key, 1);
    }
    const std::string before = hub.request();
    hub.update(true);
    EXPECT_EQ(hub.story("bossrush"), 1) << c.course;
    EXPECT_EQ(hub.story("bossrush_go"), 1);
    EXPECT_EQ(hub.level.value(*hub.mother, alt::Mother::stayroom), 1);
    EXPECT_EQ(hub.level.story().get_string("bossrush_order"), c.order) << c.course;
    EXPECT_EQ(hub.story("stackslots"), c.refilled ? 3 : 1) << c.course;
    EXPECT_EQ(hub.story("stackslot2"), c.refilled ? 2 : 1);
    EXPECT_EQ(hub.story("stackactive"), c.refilled ? 3 : 1);
    EXPECT_EQ(hub.request(), before) << "the first update only starts the course";
  }
}

// The boss of the count (fractions truncated) and its room; keys the table only replaces stay
// absent; the scene table starts clean with the hand-over's four keys.
TEST(BossRushCourse, BetweenFightsTheHubSendsTheProtagonistToTheCountedBoss) {
  struct Case {
    double count;
    const char* request;
    int boss;
  };
  for (const Case& c : {Case{8, "1,house,19+,1,1,1", 18}, Case{2.5, "1,blocky,12+,1,1,1", 1}, Case{1, "1,blocky,5+,1,1,1", 2},
                        Case{5, "1,tower,19+,1,1,1", 9}}) {
    Hub hub(1);
    hub.update(true);
    hub.level.story().set_double("bossrush", c.count);
    hub.level.scene().set_double_if_absent("leftover", 1);
    hub.level.story().set_double_if_absent("boss1", 1);
    hub.update(false);
    EXPECT_EQ(hub.request(), c.request) << c.count;
    EXPECT_EQ(hub.level.global(global_value::scratch_counter), c.boss);
    EXPECT_FALSE(hub.level.scene().has("leftover"));
    EXPECT_EQ(hub.level.scene().get_number("newpause"), pause_page::room_change);
    EXPECT_TRUE(hub.level.scene().has("moontime") && hub.level.scene().has("transitype") &&
                hub.level.scene().has("preventmusic"));
    EXPECT_EQ(hub.level.value(*hub.mother, alt::Mother::stayroom), 0);
    EXPECT_FALSE(hub.level.story().has("night")) << "only replaced, never inserted";
    EXPECT_FALSE(hub.level.story().has("village17"));
    if (c.boss == 18) {
      EXPECT_EQ(hub.story("mad_black3"), 2);
      EXPECT_TRUE(hub.level.scene().has("seltrinerush"));
    }
    if (c.boss == 2) {
      EXPECT_FALSE(hub.level.story().has("boss1"));
    }
  }
}

// A whole default course ("2,1"): each fight's end goes back to the hub through the hand-over,
// the run clock survives the cleared scene table, and the visit after the last fight completes
// the course and opens the results screen in the same update.
TEST(BossRushCourse, AShortCourseRunsFromHubToEachBossAndToTheResults) {
  Hub hub(0);
  hub.update(true);
  std::vector<std::string> rooms;
  for (int fight = 1; fight <= 2; ++fight) {
    hub.update(false);
    rooms.push_back(hub.request());
    hub.level.scene().set_double_if_absent("moontime2", 30.0 * fight);
    // The boss's room: its fight ends in the boss rush.
    bool own_group = true;
    EXPECT_TRUE(hub.level.call([&](GameFrame& f) { return end_fight_for_boss_rush(f, own_group, false); }));
    EXPECT_EQ(hub.request(), "1,house,50+,1,1,1");
    hub.update(true);
  }
  EXPECT_EQ(rooms, (std::vector<std::string>{"1,blocky,5+,1,1,1", "1,blocky,12+,1,1,1"}));
  EXPECT_EQ(hub.story("bossrush"), 3);
  EXPECT_EQ(hub.story("bossrush_go"), 2);
  EXPECT_EQ(hub.story("bossrush_time"), 60);
  ASSERT_EQ(hub.level.all(type_id::ResultsBanner).size(), 1u);
  EXPECT_FALSE(hub.level.all(type_id::ResultsBanner)[0]->is_visible()) << "shown by the screen's flash";
  EXPECT_EQ(hub.level.all(type_id::PortraitCard).size(), 1u) << "the results screen began at once";
  hub.update(false);
  EXPECT_EQ(hub.request(), "1,house,50+,1,1,1") << "no further boss is requested";
}

// The results screen from its start to the title: the run time as shown, the best-time check
// against the stored time, the wait for a control, the settings saved, the title's page.
// In a folder of its own: the screen writes the settings file.
struct ResultsFolder {
  TempWorkingFolder folder{"qv_rush"};
};
struct Results : ResultsFolder, Hub {
  Results() : Hub(1) {
    level.story().set_double_if_absent("bossrush_go", 2);
    level.story().set_double_if_absent("bossrush_win", 0);
    level.f.state<ExtraSectionState>().boss_rush = true;
  }
  void stored(double minutes, double seconds, double hundredths) {
    for (const auto& [key, v] : {std::pair{"brush1min", minutes}, std::pair{"brush1sec", seconds}, std::pair{"brush1hundred", hundredths}}) {
      level.settings().set_double_if_absent(key, v);
    }
  }
  void clock(double seconds, double fraction) {
    level.scene().set_double_if_absent("moontime2", seconds);
    level.scene().set_double_if_absent("moontime3", fraction);
  }
  void run(int updates, int held = 0) {
    for (int i = 0; i < updates && level.f.pending_frame_index == kNoFrame; ++i) {
      level.value(*controls, alt::ControlState::hold_button_20) = held;
      update(false);
    }
  }
  double setting(const char* key) { return level.settings().get_number(key); }
};

TEST(BossRushResults, TheRunTimeShowsWholeMinutesAndABestTimeIsStrictlyFaster) {
  struct Case {
    double seconds, fraction;
    double stored_min, stored_sec, stored_hundred;
    bool hit;
    double min, sec, hundred;  // shown
    bool best;
  };
  for (const Case& c : {Case{120, 0.25, 0, 0, 0, false, 2, 0, 25, true}, Case{59.5, 0.5, 1, 0, 0, false, 0, 59, 50, true},
                        Case{62.5, 0.5, 1, 2, 50, false, 1, 2, 50, false}, Case{62.5, 0.5, 1, 2, 51, true, 1, 2, 50, true},
                        Case{3600.9, 0.999, 9, 9, 9, false, 60, 0, 99, false}}) {
    Results r;
    r.clock(c.seconds, c.fraction);
    if (c.stored_min + c.stored_sec + c.stored_hundred > 0) r.stored(c.stored_min, c.stored_sec, c.stored_hundred);
    r.level.settings().set_double_if_absent("brush1hits", 1);
    if (c.hit) r.level.story().set_double_if_absent("rushnohits", 1);
    r.run(60 * 8);
    EXPECT_EQ(r.level.scene().get_number("checkrec_min"), c.min) << c.seconds;
    EXPECT_EQ(r.level.scene().get_number("checkrec_sec"), c.sec) << c.seconds;
    EXPECT_EQ(r.level.scene().get_number("checkrec_100"), c.hundred) << c.seconds;
    const double written = c.best ? c.min : c.stored_min;
    EXPECT_EQ(r.setting("brush1min"), written) << c.seconds;
    EXPECT_EQ(r.setting("brush1sec"), c.best ? c.sec : c.stored_sec);
    EXPECT_EQ(r.setting("brush1hundred"), c.best ? c.hundred : c.stored_hundred);
    EXPECT_EQ(r.setting("brush1hits"), 1) << "a best time with hits leaves the hitless mark";
  }
}

// "BRush<c>hits" = 1 is only inserted, by a best time set without a hit, and never cleared.
TEST(BossRushResults, TheHitlessMarkIsOnlyEverInserted) {
  struct Case {
    bool marked, hit;
    bool mark_after;
  };
  for (const Case& c : {Case{false, false, true}, Case{false, true, false}, Case{true, true, true}}) {
    Results r;
    r.clock(75, 0.5);
    if (c.marked) r.level.settings().set_double_if_absent("brush1hits", 1);
    if (c.hit) r.level.story().set_double_if_absent("rushnohits", 1);
    r.run(60 * 8);
    ASSERT_EQ(r.setting("brush1min"), 1) << "the run became the best time";
    EXPECT_EQ(r.level.settings().has("brush1hits"), c.mark_after) << c.marked << c.hit;
    if (c.mark_after) { EXPECT_EQ(r.setting("brush1hits"), 1); }
  }
}

// A settings file that cannot be written (a folder stands in its place): the screen says so in
// the log and still returns to the title.
TEST(BossRushResults, AHeldControlLeavesOnlyOnceTheScreenWaitsAndSavesTheTimes) {
  for (const bool writable : {true, false}) {
    Results r;
    std::filesystem::create_directories(writable ? "data" : "data/settings");
    r.clock(75, 0.5);
    r.run(60 * 5, 1);
    EXPECT_LT(r.story("bossrush_win"), 700) << "a control held early does nothing";
    r.run(60 * 10);
    EXPECT_GE(r.story("bossrush_win"), 700);
    EXPECT_LT(r.story("bossrush_win"), 701) << "the clock waits for a control";
    EXPECT_EQ(r.level.all(type_id::HudPiece).size(), 1u);
    r.run(1, 1);
    EXPECT_EQ(r.story("bossrush_win"), 1001) << "1000, and the update's second";
    r.run(60 * 3);
    EXPECT_EQ(r.level.f.pending_frame_index, kStartFrameIndex);
    EXPECT_EQ(r.level.global(global_value::boss_rush_state2), 1);
    EXPECT_EQ(r.level.global(global_value::boss_rush_state), 0);
    Hashtable saved(0, 0, type_id::Settings);
    if (writable) {
      ASSERT_TRUE(saved.load(app_path() + "data\\settings"));
      EXPECT_EQ(saved.get_number("brush1min"), 1);
      EXPECT_EQ(saved.get_number("brush1sec"), 15);
    }
    EXPECT_EQ(r.level.log().find("could not be saved") != std::string::npos, !writable);
  }
}

}  // namespace
