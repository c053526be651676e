/*
 * Runs record_loot on a prepared level and checks the map cell, the story tallies and the
 * achievement it leaves behind. The fixture holds the room's map data and a fake Steam client, and
 * each record() stands for one loot taken. Story values and achievements carry over from one call
 * to the next, so the order of steps within a test matters.
 */
#include "game/gadgets/gadget_test_support.h"

#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/level.h"

namespace loot_records_test {

using gadget_test::Stage;

struct LootStage : Stage {
  LootStage() {
    SteamStandIn& steam = steam_stand_in();
    steam = SteamStandIn{};
    steam.client_running = true;
    steam.app_id = 1;
    init_steam();
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "desert";
    level.text(location, alt::LocationObject::map_origin) = "3,5";
    cell(location, alt::LocationObject::current_cell).set_number(16);
    landmarks()->resize(40, 40, 3);
    mother().set_position(1300, 800);  // screen (1, 1)
  }
  ~LootStage() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
  Array* landmarks() { return level.f.first_data<Array>(type_id::LandmarkTable); }
  void record() {
    level.f.params.count = 0;
    level.call([&] { call_group(level.f, record_loot, {type_id::Gadget}); });
  }
  bool cleared(int x, int y) { return landmarks()->get3(x, y, 2).as_number() == 1; }
};

TEST(LootRecords, TheScreenIsMarkedOnceNoUnopenedItemIsLeftOnIt) {
  LootStage s;
  Sprite* item = s.gadget(gadget_kind::chest, 1290, 760);  // on the protagonist's screen, unopened
  s.record();
  // Room 16 lies on the map row after the origin's: column 3 - 1 + 1, row 5 + 1.
  EXPECT_FALSE(s.cleared(3, 6)) << "another item is still closed here";
  item->set_position(1279, 760);  // one pixel into the screen to the left
  s.record();
  EXPECT_TRUE(s.cleared(3, 6));
}

TEST(LootRecords, LootCountsOnlyInAreasWithATallyAndEachLootFromTheLastUnlocksTheAchievement) {
  LootStage s;
  // Both keys go first, because the if-absent setter below would leave an existing tally as it is.
  for (const char* key : {"all_loot", "desert_loot"}) s.level.story().remove(key);
  s.level.story().set_int_if_absent("all_loot", 146);
  s.record();
  EXPECT_EQ(s.level.story().get_number("all_loot"), 146) << "the desert keeps no tally";
  EXPECT_TRUE(s.cleared(3, 6)) << "but the map is marked";

  s.level.story().set_int_if_absent("desert_loot", 10);
  s.record();
  EXPECT_EQ(s.level.story().get_number("desert_loot"), 12);
  // The tally is now 148, and 148 / 150 gives 98.67 percent, truncated to 98, so nothing unlocks
  // yet.
  EXPECT_EQ(s.level.global(global_value::scratch_state), 98);
  EXPECT_TRUE(steam_stand_in().achievements.empty());
  s.record();
  EXPECT_EQ(s.level.global(global_value::scratch_state), 100);
  EXPECT_EQ(steam_stand_in().achievements.count("KAVRO_DESSEL"), 1u);
  EXPECT_EQ(text_param(s.level.f, 1), "KAVRO_DESSEL") << "announced by its id";
  EXPECT_EQ(s.level.f.params.count, 0) << "the caller's parameter count is kept";

  // Emptied so that the next check can only pass on a new announcement, at 152 / 150, or 101
  // percent.
  set_text_param(s.level.f, 1, "");
  s.record();
  EXPECT_EQ(s.level.global(global_value::scratch_state), 101);
  EXPECT_EQ(text_param(s.level.f, 1), "KAVRO_DESSEL") << "and again on every later loot";
}

}  // namespace
