#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace inventory_changes_test {

using level_test::LevelFixture;

struct Inventory {
  LevelFixture level{level_test::LevelStart::game};
  Inventory() { hud_test::start(level); }
  Array& table() { return *level.f.first_data<Array>(type_id::InventoryTable); }
  double cell(int column, int row) { return table().get2(column, row).number(); }
  std::string& queue() { return level.text(level.first(type_id::ControlState), alt::ControlState::change_queue); }
  // Enough updates for every queued entry to be applied.
  void drain() { level.run(60); }
  std::vector<double> notices(double id) {
    std::vector<double> texts;
    for (FrameObject* e : level.all(type_id::MenuElement)) {
      if (!e->is_destroyed() && value(*e, alt::MenuElement::element_id) == id) texts.push_back(value(*e, alt::MenuElement::text_id));
    }
    return texts;
  }
};

// One entry every 0.1 s of frame time, and none while the Level has not started.
TEST(InventoryChanges, QueueDrainsTenEntriesASecond) {
  Inventory t;
  t.table().set_double2(3, 2, 2);
  t.level.f.state<HudState>().queue_step_time = kNumberMemoReset;  // a Level start
  t.level.global(global_value::level_started) = 0;
  t.queue() = "3,2,0,0|3,2,0,0|3,2,0,0|";
  t.level.run(6);  // the first step finds the Level not started; the next comes 0.1 s later
  EXPECT_EQ(t.cell(4, 2), 0);
  t.level.run(2);
  EXPECT_EQ(t.cell(4, 2), 1);
  t.level.run(4);
  EXPECT_EQ(t.cell(4, 2), 1);
  t.level.run(2);
  EXPECT_EQ(t.cell(4, 2), 2);
  t.level.run(6);
  EXPECT_EQ(t.cell(4, 2), 3);
  EXPECT_TRUE(t.queue().empty());
}

// Adds and removes, row by row. A counted item new to the table gets a row of its own with a
// count of 1; a remove takes one from the row that holds the item; a key item removed from two
// rows clears both, with a notice each.
TEST(InventoryChanges, EntriesChangeTheirRows) {
  {
    Inventory t;
    t.queue() = "1,4,7,0|";
    t.drain();
    EXPECT_EQ(t.cell(1, 1), 4);
    EXPECT_EQ(t.cell(2, 1), 7);
    EXPECT_EQ(t.notices(-999).size(), 1u);
    EXPECT_EQ(hud_test::sounds_played(t.level, 60), 1);
    EXPECT_EQ(hud_test::sounds_played(t.level, 48, 43), 1);  // channel 44 counted from 1
  }
  {
    Inventory t;
    const int rows = t.table().size_y();
    for (int r = 1; r <= rows; ++r) t.table().set_double2(1, r, 1);
    t.queue() = "1,4,7,0|";
    t.drain();
    EXPECT_EQ(t.table().size_y(), rows + 1);
    EXPECT_EQ(t.cell(1, rows + 1), 4);
    EXPECT_EQ(t.cell(2, rows + 1), 0);
    EXPECT_TRUE(t.notices(-999).empty());
  }
  {
    Inventory t;
    const int rows = t.table().size_y();
    t.queue() = "3,77,0,0|3,77,0,0|";
    t.drain();
    EXPECT_EQ(t.table().size_y(), rows + 1);
    EXPECT_EQ(t.cell(3, rows + 1), 77);
    EXPECT_EQ(t.cell(4, rows + 1), 2);
  }
  {
    Inventory t;
    t.queue() = "5,3,9,0|";
    t.drain();
    EXPECT_EQ(t.cell(5, 1), 3);
    EXPECT_EQ(t.cell(6, 1), 9);
    EXPECT_EQ(t.notices(-35012), std::vector<double>{3562});  // token 3 of the key item icons
    EXPECT_EQ(t.notices(-35013), std::vector<double>{3599});
  }
  {
    Inventory t;
    for (int r = 1; r <= 4; ++r) t.table().set_double2(3, r, r);
    t.table().set_double2(4, 2, 2);
    t.table().set_double2(4, 3, 5);
    t.queue() = "3,2,0,1|";
    t.drain();
    EXPECT_EQ(t.cell(4, 2), 1);
    EXPECT_EQ(t.cell(4, 3), 5);
  }
  {
    Inventory t;
    t.table().set_double2(5, 2, 6);
    t.table().set_double2(6, 2, 1);
    t.table().set_double2(5, 4, 6);
    t.queue() = "5,6,0,1|";
    t.drain();
    EXPECT_EQ(t.cell(5, 2), 0);
    EXPECT_EQ(t.cell(6, 2), 0);
    EXPECT_EQ(t.cell(5, 4), 0);
    EXPECT_EQ(t.notices(-35012), (std::vector<double>{3569, 3569}));
  }
}

// An entry of one character or none is dropped on its own; the entries after it stay queued. An
// entry without its closing "|" is the whole queue: it is applied once and the queue empties (kept
// queued, as a one-part queue otherwise stays, it would be applied again every 0.1 s).
TEST(InventoryChanges, ShortEntryIsDroppedAloneAndAnUnclosedOneAppliedOnce) {
  for (const char* entries : {"x||3,2,0,0|", "3,2,0,0"}) {
    Inventory t;
    t.table().set_double2(3, 1, 2);
    t.queue() = entries;
    t.drain();
    EXPECT_EQ(t.cell(4, 1), 1) << entries;
    EXPECT_TRUE(t.queue().empty()) << entries;
  }
}

// The first key item taken while "brindox" is 0 grants a stack slot, charged; later ones do not.
TEST(InventoryChanges, FirstKeyItemGrantsAStackSlot) {
  Inventory t;
  t.level.story().set_double_if_absent("brindox", 0);
  t.level.story().set_double("stackslots", 1);
  t.level.story().set_double("stackactive", 0);
  t.queue() = "5,3,0,0|5,4,0,0|";
  t.drain();
  EXPECT_EQ(t.level.story().get_number("brindox"), 1);
  EXPECT_EQ(t.level.story().get_number("stackslots"), 2);
  EXPECT_EQ(t.level.story().get_number("stackactive"), 2);
}

// A queue or a table that would grow past its bounds refuses the excess with a log line.
TEST(InventoryChanges, GrowthIsBounded) {
  Inventory t;
  const int start_rows = t.table().size_y();
  std::string queue;
  for (int i = 0; i < 300; ++i) queue += "7,1,0,0|";
  t.queue() = queue;
  t.level.run(7);
  EXPECT_LE(static_cast<int>(std::count(t.queue().begin(), t.queue().end(), '|')), 256);
  EXPECT_NE(t.level.log().find("Inventory change refused (queue full)"), std::string::npos);
  EXPECT_GT(t.table().size_y(), start_rows);  // each kind-7 entry applied took a row
  const int rows = t.table().size_y();
  t.queue() = "42,1,0,0|";
  t.drain();
  EXPECT_EQ(t.table().size_y(), rows);
  EXPECT_NE(t.level.log().find("Inventory change refused (no such column): 42,1,0,0"), std::string::npos);
}

}  // namespace
