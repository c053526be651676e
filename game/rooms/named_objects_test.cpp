#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/named_objects.h"
#include "game/rooms/progress_keys.h"
#include "game/rooms/room_test_support.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace named_objects_test {

using namespace room_test;

constexpr double kAny = -12345;

// Named-object records written into a room file of area "wood", room "29+", read back by RoomMap
// and placed one at a time.
class NamedBench : public RoomStage {
 public:
  // The file is named for the test: loaded files stay cached for the process, so tests run
  // together in one process each read their own records.
  explicit NamedBench(const std::vector<LevelRecord>& records,
                      const std::string& file = ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
    for (const LevelRecord& r : records) room.add(r);
    write(room, file, "wood");
    map = f.first_data<Array>(type_id::RoomMap);
    map->load("./data\\lvl\\wood\\" + file + ".lvl");
    text(location(), L::area) = "wood";
    text(location(), L::room) = "29+";
  }
  // Places record i (0-based); returns every object it created, in creation order.
  std::vector<Sprite*> place(int i) {
    const size_t before = f.new_objects().size();
    call([&] { place_named_object_record(f, RoomRecord{*map, i + 3}); });
    std::vector<Sprite*> made;
    for (size_t k = before; k < f.new_objects().size(); ++k) made.push_back(static_cast<Sprite*>(f.new_objects()[k]));
    commit();
    return made;
  }
  Array* map = nullptr;
};

LevelRecord sized(LevelRecord r, double width, double height, double angle = 0, double opacity = 100) {
  r.width = width, r.height = height, r.angle = angle, r.opacity = opacity;
  return r;
}

double kind_of(FrameObject& o) {
  if (o.type_id == type_id::Gadget) return value(o, alt::Gadget::kind);
  if (o.type_id == type_id::Effects) return value(o, alt::Effects::type);
  if (o.type_id == type_id::Randoms) return value(o, alt::Randoms::type);
  return kAny;
}

// Every code from 1 to 105 in one room: what each makes (type, how many, its kind and frame).
TEST(NamedObjects, EachCodeMakesItsObject) {
  struct Case {
    double code;
    int type;  // -1: nothing
    size_t count = 1;
    double kind = kAny;
    double frame = kAny;
  };
  const int G = type_id::Gadget, E = type_id::Effects;
  std::vector<Case> cases = {
      {1, -1, 0},       {2, G, 1, 0},       {3, G, 1, 1, 2},      {4, G, 1, 3, 4},     {5, -1, 0},
      {6, -1, 0},       {7, G, 1, 5, 1},    {8, G, 1, 7, 11},     {9, G, 1, 7, 12},    {10, G, 1, 8},
      {11, G, 1, 9},    {12, G, 1, 10, 15}, {13, G, 1, 11, 1},    {14, G, 1, 12, 16},  {15, G, 1, 13},
      {16, G, 1, 3, 17}, {17, -1, 0},       {18, G, 1, 15, 1},    {28, G, 1, 18, 30},  {29, G, 1, 19},
      {30, G, 1, 19},   {31, G, 1, 1, 32},  {32, G, 1, 1, 33},    {33, G, 1, 22, 1},   {34, G, 1, 23, 45},
      {41, G, 1, 1, 37}, {42, G, 1, 25, 39}, {43, G, 1, 26, 40},  {44, G, 1, 27, 4},   {45, E, 1, 45, 40},
      {46, G, 1, 28, 41}, {47, G, 1, 11, 1}, {52, E, 3, 51, 49},  {53, -1, 0},         {54, G, 1, 30, 46},
      {55, E, 1, 0},    {56, G, 2, 31, 47}, {57, G, 1, 32, 48},   {58, G, 1, 32, 49},  {59, G, 1, 1, 50},
      {64, G, 1, 34, 55}, {65, G, 1, 35, 56}, {66, E, 1, 0},      {71, G, 1, 37},      {72, G, 1, 11, 8},
      {73, G, 1, 11, 1}, {74, G, 1, 1, 61}, {75, G, 1, 38},       {76, E, 1, 0},       {77, E, 1, 0},
      {78, type_id::EdgeBar, 1}, {79, type_id::Randoms, 1, 5},   {80, G, 1, 40, 63},  {81, G, 1, 41, 64},
      {82, G, 1, 42, 4}, {83, G, 1, 43, 1}, {84, G, 1, 44, 65},   {85, G, 1, 45},      {86, G, 1, 46, 67},
      {87, G, 1, 47, 68}, {88, type_id::GadgetPiece, 3}, {89, G, 1, 51}, {90, G, 1, 52}, {95, G, 1, 53, 10},
      {96, G, 1, 54},   {97, -1, 0},        {100, -1, 0},         {101, type_id::BlockerBossBody, 2},
      {102, G, 1, 56, 72}, {103, G, 1, 58}, {104, G, 1, 59},      {105, -1, 0},
  };
  for (int c = 19; c <= 27; ++c) cases.push_back({double(c), G, 1, 17, double(c + 2)});
  for (int c = 35; c <= 40; ++c) cases.push_back({double(c), G, 1, 24, double(c - 34)});
  // Code 51's dimmed light goes back to frame 1.
  for (int c = 48; c <= 51; ++c) cases.push_back({double(c), E, 1, 50, c == 51 ? 1.0 : double(c - 47)});
  for (int c = 60; c <= 63; ++c) cases.push_back({double(c), G, 1, 33, double(c - 9)});
  for (int c = 67; c <= 70; ++c) cases.push_back({double(c), G, 1, 36, double(c - 10)});
  for (int c = 91; c <= 94; ++c) cases.push_back({double(c), type_id::GadgetMarker, 1, kAny, double(c - 90)});
  std::vector<LevelRecord> records;
  for (const Case& c : cases) records.push_back(sized(named(c.code, 100, 200, "3,2,1,4,5,6"), 48, 24));
  NamedBench bench(records);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::vector<Sprite*> made = bench.place(static_cast<int>(i));
    ASSERT_EQ(made.size(), c.count) << "code " << c.code;
    if (c.count == 0) continue;
    Sprite& o = *made[0];
    EXPECT_EQ(o.type_id, c.type) << "code " << c.code;
    if (c.kind != kAny) {
      EXPECT_EQ(kind_of(o), c.kind) << "code " << c.code;
    }
    if (c.frame != kAny) {
      EXPECT_EQ(o.get_frame(), c.frame) << "code " << c.code;
    }
  }
}

// The values a code writes for its object's behaviour, and the positions that are not the record's.
TEST(NamedObjects, RecordValuesReachTheObject) {
  NamedBench bench({
      named(2, 100, 200, "7,8"),
      named(10, 20.5, 30.25),
      named(81, 100, 200),
      named(56, 100, 200, "4,2,1.5,2.25,9,11"),
      named(47, 100, 200, "9,8,7,6,5"),
      named(48, 0, 0, "1,2,3"),
      sized(named(101, 100, 200), 96, 64),
      named(57, 0, 0, "3,5"),
  });
  Sprite& point = *bench.place(0)[0];
  EXPECT_EQ(bench.text(point, alt::Gadget::params), "7,8");
  EXPECT_EQ(bench.value(point, alt::Gadget::value11), 7);

  Sprite& key = *bench.place(1)[0];
  EXPECT_EQ(key.exact_x, -200);
  EXPECT_EQ(key.exact_y, 0);
  EXPECT_EQ(bench.value(key, alt::Gadget::value4), 20.5);
  EXPECT_EQ(bench.value(key, alt::Gadget::value5), 30.25);

  Sprite& block = *bench.place(2)[0];
  EXPECT_EQ(block.exact_x, 164);
  EXPECT_EQ(block.exact_y, 232);

  std::vector<Sprite*> socket = bench.place(3);
  ASSERT_EQ(socket.size(), 2u);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value7), 4);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value8), 1.5);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value9), 2.25);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value10), 9);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value18), 11);
  EXPECT_EQ(bench.value(*socket[0], alt::Gadget::value14), 1);  // T2 above 0
  // The bolt: width 0 gives no side, 32 above the record.
  EXPECT_EQ(socket[1]->exact_x, 100);
  EXPECT_EQ(socket[1]->exact_y, 168);
  EXPECT_EQ(bench.value(*socket[1], alt::Gadget::value11), 4);
  EXPECT_EQ(bench.value(*socket[1], alt::Gadget::value20), 1);
  EXPECT_EQ(bench.value(*socket[1], alt::Gadget::kind), gadget_kind::pulley);

  Sprite& chest = *bench.place(4)[0];
  EXPECT_EQ(chest.get_frame(), 7);  // 9 + 2 - 4
  EXPECT_EQ(bench.value(chest, alt::Gadget::value8), 9);
  EXPECT_EQ(bench.value(chest, alt::Gadget::value16), 5);

  Sprite& light = *bench.place(5)[0];
  EXPECT_EQ(bench.value(light, alt::Effects::variable), 1);
  EXPECT_EQ(bench.value(light, alt::Effects::variable3), 3);

  std::vector<Sprite*> blocker = bench.place(6);
  ASSERT_EQ(blocker.size(), 2u);
  Sprite& npc = *blocker[1];
  EXPECT_EQ(npc.type_id, type_id::NPC);
  EXPECT_EQ(bench.value(npc, alt::NPC::type), npc_kind::blocker);
  EXPECT_NEAR(npc.get_width(), 96, 1e-3);
  EXPECT_EQ(bench.text(npc, alt::NPC::weaknesses), "0,0,0,0,0,0,0,0,0,0,0");

  EXPECT_EQ(bench.value(*bench.place(7)[0], alt::Gadget::value10), -5);
}

// Fractional codes match ranges only; a number in the text column gives empty tokens but an N12.
TEST(NamedObjects, FractionalCodesAndNumericText) {
  LevelRecord numeric_cog = named(15, 0, 0, 4.9);
  LevelRecord numeric_point = named(2, 0, 0, 6);
  NamedBench bench({named(8.5, 0, 0), named(26.5, 0, 0), named(12.5, 0, 0), numeric_cog, numeric_point});
  EXPECT_EQ(bench.place(0)[0]->get_frame(), 11);
  EXPECT_EQ(bench.place(1)[0]->get_frame(), 28);
  EXPECT_TRUE(bench.place(2).empty());
  EXPECT_EQ(bench.value(*bench.place(3)[0], alt::Gadget::value11), 4);
  Sprite& point = *bench.place(4)[0];
  EXPECT_EQ(bench.text(point, alt::Gadget::params), "");
  EXPECT_EQ(bench.value(point, alt::Gadget::value11), 0);
}

// Mirrored widths: twice the frame image, signed by column 3; opacity clamps into the alpha.
TEST(NamedObjects, MirroredWidthAndOpacity) {
  NamedBench bench({sized(named(13, 0, 0), -5, 0), sized(named(13, 0, 0), 0, 0), sized(named(48, 0, 0), 10, 10, 0, 150),
                    sized(named(49, 0, 0), 10, 10, 0, -10), sized(named(51, 0, 0), 10, 10, 0, 80)});
  Sprite& left = *bench.place(0)[0];
  EXPECT_NEAR(left.get_width(), -2.0 * left.image_width(), 1e-3);
  EXPECT_NEAR(bench.place(1)[0]->get_width(), 0, 1e-3);
  Sprite& bright = *bench.place(2)[0];
  EXPECT_EQ(bright.color.a, 255);
  EXPECT_EQ(bench.value(bright, alt::Effects::opacity), 150);
  Sprite& dark = *bench.place(3)[0];
  EXPECT_EQ(dark.color.a, 0);
  EXPECT_EQ(bench.value(dark, alt::Effects::opacity), -10);
  Sprite& dim = *bench.place(4)[0];
  EXPECT_EQ(bench.value(dim, alt::Effects::opacity), 40);
  EXPECT_EQ(dim.color.a, 102);
  EXPECT_EQ(dim.get_frame(), 1);
  EXPECT_EQ(bench.value(dim, alt::Effects::variable6), 10);
}

// The demo leaves out the statues, workbenches, markers and schematics.
TEST(NamedObjects, DemoLeavesOutItsCodes) {
  NamedBench bench({named(12, 0, 0), named(90, 0, 0), named(91, 0, 0), named(96, 0, 0), named(13, 0, 0)});
  bench.global(global_value::demo_mode) = 1;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(bench.place(i).empty()) << i;
  EXPECT_EQ(bench.place(4).size(), 1u);
}

// Progress keys, in their exact forms, leave objects out or place them changed.
TEST(NamedObjects, ProgressKeysLeaveOutOrChangeObjects) {
  struct Case {
    LevelRecord record;
    std::string key;        // the key set before placing ("" none)
    bool placed;            // an object is made
    alt::ValueSlot slot{0};  // then this value ...
    double expected = kAny;  // ... is this
    double frame = kAny;
  };
  const std::vector<Case> cases = {
      {named(10, 20, 30), "key+wood+29+600", false},
      {named(11, 40, 30), "lock+wood+29+1200", false},
      {named(11, 40, 30), "lock+wood+29+600", true},
      {named(74, 8, 16), "boxkey+wood+29+8+16", false},
      {named(13, 640, 480), "chest+wood+29+640+480", true, alt::Gadget::value12, 1, 2},
      {named(13, 640, 480), "", true, alt::Gadget::value12, 0, 1},
      {named(47, 640, 480, "9"), "chest+wood+29+640+480", true, alt::Gadget::value12, 1, 7},
      {named(72, 640, 480), "chestunlock+wood+29+640+480", true, alt::Gadget::value12, 0, 1},
      {named(72, 640, 480), "", true, alt::Gadget::value12, -1, 8},
      {named(17, 640, 480, "1"), "redblock+wood+29++640+480", false},
      {named(17, 640, 480, "0"), "redblock+wood+29++640+480", true},
      {named(17, 640, 480, "2"), "", false},
      {named(96, 0, 0), "schematic_wood_29+", false},
      {named(8, 0, 0, "12"), "12+roadblock", true, alt::Gadget::value11, 1},
      {named(14, 0, 0, "3,0,0,4,5"), "3+wheel", true, alt::Gadget::value10, 0},
      {named(18, 0, 0, "3"), "3+lakehatch", true, alt::Gadget::value9, 1, 9},
      {named(35, 0, 0, "1,6"), "6+elecvator", true, alt::Gadget::value19, 1},
      {named(56, 0, 0, "1,2"), "2+battery+wood+29+", true, alt::Gadget::value16, 3},
      {named(60, 0, 0, "3"), "3+wood+29+pulley", true, alt::Gadget::value18, 1},
  };
  std::vector<LevelRecord> records;
  for (const Case& c : cases) records.push_back(c.record);
  NamedBench bench(records);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    bench.story().clear();
    if (!c.key.empty()) bench.set_story(c.key, 0);
    std::vector<Sprite*> made = bench.place(static_cast<int>(i));
    ASSERT_EQ(!made.empty(), c.placed) << "case " << i << " " << c.key;
    if (!c.placed) continue;
    if (c.expected != kAny) {
      EXPECT_EQ(bench.value(*made[0], c.slot), c.expected) << "case " << i;
    }
    if (c.frame != kAny) {
      EXPECT_EQ(made[0]->get_frame(), c.frame) << "case " << i;
    }
  }
}

// A locked wheel comes back at its maximum angle (token 5) on the side its record keeps, whatever
// its spin factor (token 4).
TEST(NamedObjects, ALockedWheelComesBackOnTheSideItLockedOn) {
  NamedBench bench({named(14, 0, 0, "3,0,0,4,30")});
  for (double sign : {1.0, -1.0}) {
    bench.story().clear();
    bench.set_story("3+wheel", sign);
    Sprite& wheel = *bench.place(0)[0];
    EXPECT_EQ(bench.value(wheel, alt::Gadget::Wheel::locked), 1);
    EXPECT_EQ(bench.value(wheel, alt::Gadget::Wheel::angle), 30 * sign);
  }
}

// The removed boulders of a room are the ids in its list, each followed by a comma.
TEST(NamedObjects, BoulderListRemovesListedIds) {
  struct Case {
    const char* list;  // nullptr: no list key
    double x, y;
    bool placed;
  };
  const std::vector<Case> cases = {
      {"600,", 20, 30, false}, {"600,", 30, 20, false}, {"600", 20, 30, true},  {"5,600,", 20, 30, false},
      {"600,5,", 40, 30, true}, {nullptr, 20, 30, true}, {"", 20, 30, true},
  };
  std::vector<LevelRecord> records;
  for (const Case& c : cases) records.push_back(named(16, c.x, c.y, "2"));
  NamedBench bench(records);
  for (size_t i = 0; i < cases.size(); ++i) {
    bench.story().clear();
    if (cases[i].list != nullptr) {
      bench.story().set_string_if_absent("boulders+wood+29+", cases[i].list);
    }
    std::vector<Sprite*> made = bench.place(static_cast<int>(i));
    EXPECT_EQ(!made.empty(), cases[i].placed) << "case " << i;
    if (!made.empty()) {
      EXPECT_EQ(bench.value(*made[0], alt::Gadget::value18), 2);
    }
  }
}

// A lamp chest opened on two visits makes its scene key once and leaves it.
TEST(NamedObjects, LampChestKeepsItsSceneKey) {
  NamedBench bench({named(73, 640, 480, "1,5"), named(73, 640, 480, "1,5")});
  bench.set_story("chest+wood+29+640+480", 1);
  Sprite& first = *bench.place(0)[0];
  EXPECT_EQ(first.get_frame(), 2);
  EXPECT_EQ(bench.value(first, alt::Gadget::value12), 1);
  EXPECT_EQ(bench.scene().get_number("disable_bulbchest_5"), 0);
  bench.scene().set_double("disable_bulbchest_5", 4);
  bench.place(1);
  EXPECT_EQ(bench.scene().get_number("disable_bulbchest_5"), 4);
}

// Banners show while "sannivet_banner" equals their number and "sannivet_nobanner" is 0.
TEST(NamedObjects, BannersFollowTheBannerFlags) {
  NamedBench bench({named(97, 0, 0, 2), named(98, 0, 0, 2), named(99, 0, 0, 2), named(97, 0, 0, 1), named(97, 0, 0, 2)});
  bench.set_story("sannivet_banner", 2);
  EXPECT_EQ(bench.value(*bench.place(0)[0], alt::Gadget::value7), 0);
  Sprite& flag = *bench.place(1)[0];
  EXPECT_NEAR(flag.get_width(), 2.0 * flag.image_width(), 1e-3);
  EXPECT_FALSE(bench.place(2)[0]->is_visible());
  EXPECT_TRUE(bench.place(3).empty());
  bench.set_story("sannivet_nobanner", 1);
  EXPECT_TRUE(bench.place(4).empty());
}

// The special follow-ups: statue frames by number, the map-gated gadget, the decompression
// gadget, and the help bubble by the player's expertise.
TEST(NamedObjects, FollowUpsDecideByRecordAndState) {
  NamedBench bench({named(12, 0, 0, 2), named(12, 0, 0, "2,5"), named(12, 0, 0, "3"), named(42, 0, 0, "2"),
                    named(42, 0, 0, "2"), named(42, 0, 0, "500"), named(86, 0, 0), named(86, 0, 0), named(95, 0, 0),
                    named(95, 0, 0), named(34, 0, 0, "0,0,0,-2")});
  EXPECT_EQ(bench.place(0)[0]->get_frame(), 45);
  EXPECT_EQ(bench.place(1)[0]->get_frame(), 45);
  EXPECT_EQ(bench.place(2)[0]->get_frame(), 15);
  Array* map_grid = bench.f.first_data<Array>(type_id::MapGrid);
  ASSERT_NE(map_grid, nullptr);
  Array& grid = *map_grid;
  grid.resize(std::max(grid.size_x(), 1), std::max(grid.size_y(), 2), std::max(grid.size_z(), 1));
  grid.set_int3(1, 2, 1, 0);
  EXPECT_EQ(bench.place(3).size(), 1u);
  grid.set_int3(1, 2, 1, 3);
  EXPECT_TRUE(bench.place(4).empty());
  EXPECT_EQ(bench.place(5).size(), 1u);  // outside the grid
  EXPECT_TRUE(bench.place(6)[0]->is_destroyed());
  bench.set_scene("decompression", 1);
  EXPECT_FALSE(bench.place(7)[0]->is_destroyed());
  // A scratch value left at 1 by another group does not hide the bubble; the expertise does.
  bench.global(global_value::scratch_toggle) = 1;
  Sprite& bubble = *bench.place(8)[0];
  EXPECT_FALSE(bubble.is_visible());
  bench.global(global_value::expertise) = 1;
  EXPECT_TRUE(bench.place(9).empty());
  EXPECT_EQ(bench.place(10)[0]->get_frame(), 36);
}

// Bars point at the nearest 16-pixel grid point of their end; 90 and 180 stay exact.
TEST(NamedObjects, BarAngleSnapsToTheGrid) {
  struct Case {
    double width, angle, expected;
  };
  for (const Case& c : std::vector<Case>{{64, 30, 34}, {64, 90, 90}, {64, 180, 180}, {64, 0, 0}, {48, 45, 45}}) {
    EXPECT_EQ(snapped_bar_angle(c.width, c.angle, 100, 200), c.expected) << c.angle;
  }
  NamedBench bench({sized(named(29, 100, 200), 64, 8, 30), sized(named(30, 100, 200), 64, 8, 90)});
  Sprite& blue = *bench.place(0)[0];
  EXPECT_EQ(blue.get_angle(), 34);
  EXPECT_EQ(bench.value(blue, alt::Gadget::value7), 1);
  EXPECT_EQ(bench.value(*bench.place(1)[0], alt::Gadget::value7), -1);
}

// The record id is y times x of the position as it stands, on the reading and the writing
// side: a lock at (64, 320) is remembered as 20480.
TEST(NamedObjects, RecordIdsAreTheProductOfThePosition) {
  EXPECT_EQ(progress_record_id(64, 320), "20480");
  EXPECT_EQ(progress_record_id(20.5, 30), "615");
  EXPECT_EQ(progress_key::lock("wood", "29+", progress_record_id(40, 30)), "lock+wood+29+1200");
  EXPECT_EQ(progress_key::chest("wood", "29+", "640", "480"), "chest+wood+29+640+480");
  NamedBench bench({named(11, 40, 30), named(10, 20, 30)});
  bench.set_story("lock+wood+29+1200", 1);
  EXPECT_TRUE(bench.place(0).empty());
  // Keys are compared lower-cased: an area key with capitals finds the flag.
  bench.text(bench.location(), L::area) = "Wood";
  bench.set_story("key+wood+29+600", 1);
  EXPECT_TRUE(bench.place(1).empty());
}

// Through the loader: a room's named records are placed with it, and a taken key stays taken.
TEST(NamedObjects, RoomLoadPlacesNamedObjects) {
  RoomStage stage;
  LevelFileWriter room = floor_room();
  room.add(zone(200, 360, 32, 32, "1"));
  room.add(named(13, 400, 400));
  room.add(named(10, 20, 30));
  stage.write(room, "61+");
  stage.set_story("key+house+61+600", 1);
  ASSERT_GT(stage.request("1,house,61+,1,1"), 0);
  auto chests = stage.live_where(type_id::Gadget, [&](FrameObject& o) { return value(o, alt::Gadget::kind) == gadget_kind::chest; });
  EXPECT_EQ(chests.size(), 1u);
  auto keys = stage.live_where(type_id::Gadget, [&](FrameObject& o) { return value(o, alt::Gadget::kind) == gadget_kind::key; });
  EXPECT_TRUE(keys.empty());
}

}  // namespace
