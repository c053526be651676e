#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/areas/testing/demo_hot_spots.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/room_test_support.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace room_records_test {

using namespace room_test;

// Records placed one at a time: the test's rows are written into a room file, RoomMap reads it,
// and each record is handed to its placement routine.
class RecordBench : public RoomStage {
 public:
  explicit RecordBench(const std::vector<LevelRecord>& records) {
    LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
    for (const LevelRecord& r : records) room.add(r);
    write(room, "bench");
    map = f.first_data<Array>(type_id::RoomMap);
    map->load("./data\\lvl\\house\\bench.lvl");
  }
  // Places record i (0-based) with `place`, and returns what it created (all types of `types`).
  template <class Place>
  std::vector<Sprite*> place_record(int i, Place place, int type) {
    call([&] { place(f, RoomRecord{*map, i + 3}); });
    std::vector<Sprite*> made = created(type);
    commit();
    return made;
  }
  Array* map = nullptr;
};

LevelRecord coloured(LevelRecord r, double opacity, int colour) {
  r.opacity = opacity;
  r.colour = colour;
  return r;
}

// Pictures snap to even pixels, codes above 43 become scenery; opacity and colour go into the colour.
TEST(RoomRecords, PropsAndPicturesTakeTheirShapeAndColour) {
  RecordBench bench({
      coloured(prop("2", 43, 33, -1, 15, 8), 50, 255),
      coloured(prop("2", 44, 10, 10, 16, 16), 150, 256),
      coloured(prop("1", 3, 100, 200, 64, 32), -10, 0x030201),
  });
  std::vector<Sprite*> water = bench.place_record(0, place_prop_record, type_id::WaterSprite);
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0]->exact_x, 34);
  EXPECT_EQ(water[0]->exact_y, 0);
  EXPECT_EQ(water[0]->get_frame(), 43);
  EXPECT_NEAR(water[0]->get_width(), 16, 1e-3);
  EXPECT_EQ(water[0]->color.a, 127);
  EXPECT_EQ(water[0]->color.r, 255);
  EXPECT_EQ(water[0]->color.g, 0);
  std::vector<Sprite*> scenery = bench.place_record(1, place_prop_record, type_id::ScenerySprite);
  ASSERT_EQ(scenery.size(), 1u);
  EXPECT_EQ(scenery[0]->get_frame(), 1);
  EXPECT_EQ(scenery[0]->color.a, 255);
  EXPECT_EQ(scenery[0]->color.r, 0);
  EXPECT_EQ(scenery[0]->color.g, 1);
  std::vector<Sprite*> props = bench.place_record(2, place_prop_record, type_id::RoomProp);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0]->get_frame(), 3);
  EXPECT_EQ(props[0]->color.a, 0);
  EXPECT_EQ(props[0]->color.b, 3);
}

// The numbered pieces: one table of code, type made, whether shown, and a value it carries.
TEST(RoomRecords, PiecesMakeTheirObjects) {
  struct Case {
    int code;
    int type;  // -1: nothing made
    bool hidden;  // the piece hides what it makes (the others keep their type's visibility)
  };
  const std::vector<Case> cases = {
      {1, type_id::SolidWall, true},     {2, type_id::SolidTileD, false}, {6, type_id::Platform, false},
      {7, type_id::Gadget, true},        {8, type_id::RoomProp, true},    {10, type_id::Gadget, true},
      {11, type_id::Effects, true},      {12, type_id::ObstacleBox, false}, {15, type_id::Gadget, true},
      {17, type_id::SolidTileA, false},  {21, type_id::Effects, true},    {22, type_id::Effects, true},
      {25, type_id::Effects, true},      {26, type_id::MapBackdrop, false}, {13, -1, false},
      {20, -1, false},                   {28, -1, false},
  };
  std::vector<LevelRecord> records;
  for (const Case& c : cases) {
    LevelRecord r = piece(c.code, 100, 200, 48, 24);
    r.text = "5,6";
    records.push_back(r);
  }
  RecordBench bench(records);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int before = static_cast<int>(bench.f.new_objects().size());
    bench.call([&] { place_prop_record(bench.f, RoomRecord{*bench.map, static_cast<int>(i) + 3}); });
    const auto& made = bench.f.new_objects();
    if (c.type < 0) {
      EXPECT_EQ(static_cast<int>(made.size()), before) << c.code;
      continue;
    }
    ASSERT_EQ(static_cast<int>(made.size()), before + 1) << c.code;
    FrameObject* o = made.back();
    EXPECT_EQ(o->type_id, c.type) << c.code;
    if (c.hidden) { EXPECT_FALSE(o->is_visible()) << c.code; }
    if (c.code == 25) { EXPECT_EQ(value(*o, alt::Effects::variable), 5); }
    if (c.code == 12) {
      EXPECT_EQ(value(*o, alt::ObstacleBox::home_x), 100 - 48 / 2) << "laid by its middle, the file gives its corner";
      EXPECT_EQ(value(*o, alt::ObstacleBox::wall_id), 66);
    }
    bench.commit();
  }
}

TEST(RoomRecords, PiecesThatDependOnTheirTextOrTheStory) {
  LevelRecord ceiling = piece(9, 10, 10, 48, 24);
  ceiling.text = "1.7";
  LevelRecord kept_ceiling = piece(9, 10, 10, 48, 24);
  kept_ceiling.text = "2";
  LevelRecord said = piece(23, 64, 32, 48, 24);
  said.text = "1,2,3,4,5";
  LevelRecord unsaid = piece(23, 64, 96, 48, 24);
  unsaid.text = "1,2,3,4,5";
  LevelRecord parked = piece(27, 300, 400, 48, 24);
  RecordBench bench({ceiling, kept_ceiling, said, unsaid, parked});
  bench.story().set_int_if_absent("text_trigger+64+32+house+29+", 0);
  EXPECT_TRUE(bench.place_record(0, place_prop_record, type_id::Gadget)[0]->is_destroyed());
  EXPECT_FALSE(bench.place_record(1, place_prop_record, type_id::Gadget)[0]->is_destroyed());
  EXPECT_TRUE(bench.place_record(2, place_prop_record, type_id::Effects).empty());
  std::vector<Sprite*> trigger = bench.place_record(3, place_prop_record, type_id::Effects);
  ASSERT_EQ(trigger.size(), 1u);
  EXPECT_EQ(value(*trigger[0], alt::Effects::variable4), 4);
  EXPECT_EQ(value(*trigger[0], alt::Effects::variable5), 5);
  Sprite* box = bench.place_record(4, place_prop_record, type_id::ObstacleBox)[0];
  EXPECT_EQ(box->exact_x, -200);
  // Laid by its middle, 48 x 24: the file gives its top-left corner.
  EXPECT_EQ(value(*box, alt::ObstacleBox::home_x), 300 - 24);
  EXPECT_EQ(value(*box, alt::ObstacleBox::home_y), 400 - 12);
}

// The markers of the records (a ladder, a text trigger, a flag trigger) are shown at their frame
// of the effects' first animation, a bank of pictures in the content: when the end of a pause lets
// every pausable animate again, as the end of every room change does, they hold it. Played on, a
// marker reached the rail ride's glow frame, whose code destroyed it.
TEST(RoomRecords, MarkersHoldTheirFrameThroughThePausesEnd) {
  LevelRecord trigger = piece(24, 1120, 460, 32, 200);
  trigger.text = "village17,11";
  LevelRecord said = piece(23, 64, 96, 48, 24);
  said.text = "1,2,3,4,5";
  RecordBench bench({piece(22, 600, 440, 64, 240), said, trigger});
  for (int i = 0; i < 3; ++i) {
    Sprite* marker = bench.place_record(i, place_prop_record, type_id::Effects).at(0);
    const int shown = marker->get_frame();
    marker->resume_animation();
    for (int pass = 0; pass < 600; ++pass) marker->update_animation(1.0 / 60);
    EXPECT_EQ(marker->get_frame(), shown) << "record " << i;
  }
}

// The same through the Level's own passes: a loaded room's ladder keeps its plain square and the
// box the room gave it while the room plays on, the protagonist standing away from it. Played on,
// it took the size of every picture of the effects' sheet it passed (one of them 1830 pixels tall),
// and the protagonist climbed up past its top.
TEST(RoomRecords, ALoadedLaddersMarkerKeepsItsFrameAndBoxWhileTheRoomPlays) {
  RoomStage level;
  LevelFileWriter room = floor_room();
  room.add(piece(22, 1000, 440, 64, 240, "Back"));
  level.write(room, "29+");
  ASSERT_GT(level.load(), 0);
  for (int second = 0; second <= 3; ++second) {
    level.run(second == 0 ? 1 : 60);
    std::vector<FrameObject*> ladders =
        level.live_where(type_id::Effects, [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::ladder; });
    ASSERT_EQ(ladders.size(), 1u);
    const Sprite& ladder = sprite_of(*ladders[0]);
    EXPECT_EQ(ladder.get_frame(), 23) << "after " << second << " s";
    EXPECT_NEAR(ladder.get_width(), 64, 1e-3) << "after " << second << " s";
    EXPECT_NEAR(ladder.get_height(), 240, 1e-3) << "after " << second << " s";
  }
}

// Enemy codes: one table of code, kind and variant; remembered enemies stay away; challenge codes
// need the challenge level, code 29 to 31 the demo off.
TEST(RoomRecords, EnemyCodesPickKindAndVariant) {
  struct Case {
    double code;
    int kind;  // -1: nothing placed
    double variant;
    double direction;  // 0: the code takes no facing (not checked)
  };
  const std::vector<Case> cases = {
      {2, 1, 0, -1},     {7, 7, 0, -1},     {8, 7, 1, -1},   {26, 28, 1, 0},  {25.5, 28, 0.5, 0},
      {31, 31, 2, -1},   {33, 33, 33, -1},  {36, 37, 0, 0},  {38, -1, 0, 0},  {1, -1, 0, 0},
      {43, -1, 0, 0},    {16, -1, 0, 0},    {21, -1, 0, 0},  {24, 27, 0, -1},
  };
  std::vector<LevelRecord> records;
  for (const Case& c : cases) {
    LevelRecord r = enemy(0, 100, 200, -64, "4,5");
    r.code = c.code;
    records.push_back(r);
  }
  RecordBench bench(records);
  bench.set_story("soldier+100+200+house+29+", 0);
  bench.set_story("bizumbo_house_29+_100_200", 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::vector<Sprite*> made = bench.place_record(static_cast<int>(i), place_enemy_record, type_id::NPC);
    if (c.kind < 0) {
      EXPECT_TRUE(made.empty()) << c.code;
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.code;
    EXPECT_EQ(value(*made[0], alt::NPC::type), c.kind) << c.code;
    EXPECT_EQ(value(*made[0], alt::NPC::variable), c.variant) << c.code;
    if (c.direction != 0) { EXPECT_EQ(value(*made[0], alt::NPC::direction), c.direction) << c.code; }
  }
  bench.global(global_value::challenge_level) = 1;
  std::vector<Sprite*> challenge = bench.place_record(8, place_enemy_record, type_id::NPC);
  ASSERT_EQ(challenge.size(), 1u);
  EXPECT_EQ(value(*challenge[0], alt::NPC::type), npc_kind::spitter);
  bench.global(global_value::demo_mode) = 1;
  EXPECT_TRUE(bench.place_record(5, place_enemy_record, type_id::NPC).empty());
}

// Every wall and wall box of every demo room (piece codes 1, 12 and 27), its record placed with
// the pictures hung as the game's content has them, stands over the box its record gives from its
// top-left corner: its x and y, width and height (an enemies' wall box, parked outside the room,
// from the home it keeps). That box is the one its room's builder laid (a piece given by its
// middle), so the rooms play as they were laid.
TEST(RoomRecords, EveryDemoWallAndWallBoxStandsOverTheBoxItsRecordGivesFromItsCorner) {
  RecordBench bench({});
  area_test::GameHotSpots hot_spots;
  constexpr int kColX = 1, kColY = 2, kColWidth = 3, kColHeight = 4;
  constexpr int kWall = 1, kWallBox = 12, kEnemyWallBox = 27;
  std::map<int, int> placed;
  std::vector<std::string> findings;
  for (const DemoRoom& level : demo_levels()) {
    const std::string name = level.area + "_" + level.name;
    bench.write(level.room, name, "walls");
    bench.map->load(room_file_path("walls", name));
    const std::vector<LevelRecord>& records = level.room.records();
    for (size_t i = 0; i < records.size(); ++i) {
      const LevelRecord& laid = records[i];
      if (laid.kind != 1 || !laid.subtype.is_text() || laid.subtype.text() != "a" || laid.code.is_text()) continue;
      const int code = static_cast<int>(laid.code.number());
      if (code != kWall && code != kWallBox && code != kEnemyWallBox) continue;
      ++placed[code];
      const RoomRecord file{*bench.map, static_cast<int>(i) + 3};
      const int type = code == kWall ? type_id::SolidWall : type_id::ObstacleBox;
      const std::vector<Sprite*> made = bench.place_record(static_cast<int>(i), place_prop_record, type);
      ASSERT_EQ(made.size(), 1u) << level.area << " " << level.name << " record " << i + 1;
      Sprite& w = *made[0];
      if (type == type_id::ObstacleBox) w.set_position(value(w, alt::ObstacleBox::home_x), value(w, alt::ObstacleBox::home_y));
      const int left = w.get_box_edge(BoxEdge::left), top = w.get_box_edge(BoxEdge::top);
      const int width = w.get_box_edge(BoxEdge::right) - left, height = w.get_box_edge(BoxEdge::bottom) - top;
      const bool on_record = left == file.number(kColX) && top == file.number(kColY) && width == file.number(kColWidth) &&
                             height == file.number(kColHeight);
      const bool as_laid = left == laid.x - laid.width / 2 && top == laid.y - laid.height / 2;
      if (on_record && as_laid) continue;
      findings.push_back(level.area + " " + level.name + " record " + std::to_string(i + 1) + " (code " +
                         std::to_string(code) + "): the box stands over " + std::to_string(left) + "," +
                         std::to_string(top) + " " + std::to_string(width) + "x" + std::to_string(height) +
                         ", its record says " + file.text(kColX) + "," + file.text(kColY) + " " + file.text(kColWidth) +
                         "x" + file.text(kColHeight) + (as_laid ? "" : ", not where the room was laid"));
    }
  }
  EXPECT_GT(placed[kWall], 100);
  EXPECT_GT(placed[kWallBox], 0);
  EXPECT_GT(placed[kEnemyWallBox], 0);
  std::string some;
  for (size_t i = 0; i < findings.size() && i < 8; ++i) some += findings[i] + "\n";
  EXPECT_TRUE(findings.empty()) << findings.size() << " boxes, among them:\n" << some;
}

// An electric trap's bolts are laid from its place along its length, and a touch hurts wherever
// its box is: in every demo room the box reaches from that place to the bolts' end, so the floor
// that shocks is the floor drawn live.
TEST(RoomRecords, EveryDemoTrapShocksOnlyWhereItsBoltsAreDrawn) {
  RecordBench bench({});
  area_test::GameHotSpots hot_spots;
  constexpr int kTrapCode = 28, kBoltLength = 64;
  auto is_trap = [](const LevelRecord& r) {
    return r.kind == 3 && r.subtype.is_text() && r.subtype.text() == "1" && !r.code.is_text() && r.code.number() == kTrapCode;
  };
  int traps = 0;
  for (const DemoRoom& level : demo_levels()) {
    const std::string name = level.area + "_" + level.name;
    const std::vector<LevelRecord>& records = level.room.records();
    if (std::none_of(records.begin(), records.end(), is_trap)) continue;
    bench.write(level.room, name, "traps");
    bench.map->load(room_file_path("traps", name));
    for (size_t i = 0; i < records.size(); ++i) {
      const LevelRecord& laid = records[i];
      if (!is_trap(laid)) continue;
      ++traps;
      const std::vector<Sprite*> made = bench.place_record(static_cast<int>(i), place_named_object_record, type_id::Gadget);
      ASSERT_EQ(made.size(), 1u) << name << " record " << i + 1;
      const Sprite& trap = *made[0];
      const int bolts = static_cast<int>(laid.width) / kBoltLength;
      EXPECT_EQ(trap.get_box_edge(BoxEdge::left), laid.x) << name << ": its box starts where its first bolt is laid";
      EXPECT_EQ(trap.get_box_edge(BoxEdge::right), laid.x + bolts * kBoltLength) << name << ": and ends with its last";
    }
  }
  EXPECT_EQ(traps, 3) << "the tutorial's lifts room, the gas boss's room and the fire fighter's arena";
}

}  // namespace
