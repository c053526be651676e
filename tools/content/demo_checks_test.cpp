#include "tools/content/demo_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "tools/content/door_labels.h"

namespace demo_checks_test {

using level_record::door;
using level_record::zone;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A rule's findings for one case: none when the case passes, else one line that holds `finding`.
void expect_one_finding(const std::vector<std::string>& found, const char* what, const std::string& finding, bool passes) {
  if (passes) {
    EXPECT_EQ(found, std::vector<std::string>{}) << what;
    return;
  }
  ASSERT_EQ(found.size(), 1u) << what << "\n" << joined(found);
  EXPECT_NE(found[0].find(finding), std::string::npos) << what << ": " << found[0];
}

// The demo rooms as `content demo` writes them pass every rule: a finding here is a room the game
// would meet as a character that never appears or a room that loads itself again.
TEST(DemoChecks, TheDemoRoomsAreSound) {
  const std::vector<std::string> findings = check_demo_levels(demo_levels());
  EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST(DemoChecks, StoryCharactersAreNamedWithoutTheGamesPrefix) {
  struct Case {
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"5,0,0,0,N_Usselt,2,1", true},
      {"5,0,0,0,N_HazardArmor,2,-1", true},
      {"5,0,0,0,Usselt,2,1", false},
      {"5,0,0,0,Nesrelle,15,1", false},  // a name that begins with N is no prefix
      {"13,N_sumira_out", false},          // not a story character's zone
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,"});
    room.add(zone(400, 512, 96, 96, c.text));
    const std::vector<std::string> findings = check_character_records({{"house", "6+", room}});
    EXPECT_EQ(findings.size(), c.refused ? 1u : 0u) << c.text << "\n" << joined(findings);
    if (c.refused && !findings.empty()) {
      EXPECT_NE(findings[0].find("house 6+"), std::string::npos) << findings[0];
    }
  }
}

// A room three screens wide and high whose floor is on the bottom row: with only its top-left
// screen listed the view never comes down to the door, and the protagonist coming in there has
// left the view at once.
TEST(DemoChecks, DoorsAndStartPointsStandInListedScreens) {
  for (const char* cells : {"1+,", "1+,2+,3+,16+,17+,18+,31+,32+,33+,"}) {
    LevelFileWriter room({.width = 3, .height = 3, .map_x = 1, .map_y = 5, .cells = cells});
    room.add(door(200, 1788, "FarmDoor", "5,house,40+,1,1"));
    room.add(zone(2000, 1820, 32, 32, "1"));
    const std::vector<std::string> findings = check_exit_fall_backs({{"house", "6+", room}});
    const bool all = std::string(cells).size() > 3;
    EXPECT_EQ(findings.size(), all ? 0u : 2u) << cells << "\n" << joined(findings);
    if (!all) {
      EXPECT_NE(joined(findings).find("door at (200, 1788) stands in a screen"), std::string::npos) << joined(findings);
    }
  }
}

// The town's mistake: a floor record read from its corner is laid centred on it by the game, so
// it ends half its width short, and the enemies past that end have nothing under them.
TEST(DemoChecks, EnemiesStandOverAFloorAsTheGameLaysIt) {
  struct Case {
    double floor_x, enemy_x, enemy_y;
    bool refused;
  };
  const Case cases[] = {
      {1280, 2100, 640, false},  // the floor centred under both screens, x -200 to 2760
      {-200, 2100, 640, true},   // the same record placed by its left end: x -1680 to 1280
      {-200, 1200, 640, false},  // still over its part that is laid
      {1280, 900, 900, true},    // below the floor: nothing under it
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 2, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,"});
    room.add(level_record::piece(1, c.floor_x, 640, 2960, 160));
    room.add(level_record::enemy(16, c.enemy_x, c.enemy_y, -1, "0"));
    const std::vector<std::string> findings = check_enemy_floors({{"vesh", "5+", room}});
    EXPECT_EQ(findings.size(), c.refused ? 1u : 0u) << c.floor_x << " " << c.enemy_x << "\n" << joined(findings);
    if (c.refused && !findings.empty()) {
      EXPECT_NE(findings[0].find("vesh 5+: the enemy at"), std::string::npos) << findings[0];
    }
  }
}

}  // namespace

namespace demo_checks_test {

using level_record::door;
using level_record::piece;

// One floor 560 down and a wall from x 800 to 960; doors stand on the floor (64 px pictures).
LevelFileWriter room_with_wall() {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
  room.add(piece(1, 640, 640, 1680, 160));
  room.add(piece(1, 880, 450, 160, 220));
  return room;
}

LevelRecord labelled_door(double x, const std::string& request) {
  LevelRecord d = door(x, 528, "FarmDoor", request);
  d.code = door_label_for_request(request);
  return d;
}

std::vector<std::string> problems_of(const LevelFileWriter& room) { return check_demo_levels({DemoRoom{"house", "30+", room}}); }

TEST(DemoChecks, DoorsApartOnTheFloorWithTheirLabelsPass) {
  LevelFileWriter room = room_with_wall();
  room.add(labelled_door(700, "5,blocky,5+,1,1")).add(labelled_door(1000, "25,house,25+,1,1"));
  room.add(labelled_door(1064, "27,house,27+,1,1"));
  EXPECT_EQ(problems_of(room), std::vector<std::string>{});
}

TEST(DemoChecks, EachDoorFaultIsNamed) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> doors;
    const char* problem;  // a part of the one line expected
  };
  LevelRecord plain = door(300, 528, "FarmDoor", "2,house,2+,1,1");
  const Case cases[] = {
      {"inside the wall", {labelled_door(950, "25,house,25+,1,1")}, "the door at x 950 (\"25,house,25+,1,1\") stands inside the solid piece from x 800 to 960"},
      {"touching the wall's face", {labelled_door(780, "5,blocky,5+,1,1")}, "stands inside the solid piece"},
      {"overlapping", {labelled_door(1050, "27,house,27+,1,1"), labelled_door(1060, "13,blocky,12+,1,1")},
       "the door at x 1050 (\"27,house,27+,1,1\") and the door at x 1060 (\"13,blocky,12+,1,1\") are closer than a door's width"},
      {"a door's width less one", {labelled_door(1000, "25,house,25+,1,1"), labelled_door(1063, "27,house,27+,1,1")},
       "are closer than a door's width"},
      {"no label", {plain}, "the door at x 300 (\"2,house,2+,1,1\") shows no picture that names where it leads"},
      {"a room without a label", {labelled_door(300, "2,house,99+,1,1")}, "shows no picture that names where it leads"},
  };
  for (const Case& c : cases) {
    LevelFileWriter room = room_with_wall();
    for (const LevelRecord& d : c.doors) room.add(d);
    const std::vector<std::string> problems = problems_of(room);
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].rfind("house 30+: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
  }
}

// Two doors a room never holds at once (one while a flag is set, one while it is not) may share
// a place; a door on another floor is no neighbour.
TEST(DemoChecks, DoorsNeverPlacedTogetherOrOnOtherFloorsMayShareAPlace) {
  LevelFileWriter room = room_with_wall();
  LevelRecord shut = labelled_door(300, "2,house,2+,1,1"), open = labelled_door(300, "3,house,23+,1,1");
  shut.condition = "-gate", open.condition = "gate";
  LevelRecord upstairs = labelled_door(320, "12,desert,25+,1,1");
  upstairs.y = 200;
  room.add(shut).add(open).add(upstairs).add(piece(6, 320, 236, 200, 8));
  EXPECT_EQ(problems_of(room), std::vector<std::string>{});
}

// The mountain's room 5+ had two doors numbered 9 (to the cave boss and down into the pit), so
// coming back up from the pit put the protagonist at the cave boss's door; the island's door to
// the train stood over its pool; a door into a room with neither a door of its number nor a start
// point leaves the protagonist wherever the room's load put him.
TEST(DemoChecks, EachDoorIsAWayInThatArrivesOnAFloor) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> doors;
    const char* problem;  // a part of the one line expected; none when the room is sound
  };
  LevelRecord to_pit = labelled_door(300, "9,mountain,43+,1,1"), to_cave = labelled_door(1100, "9,mountain,19+,1,1");
  LevelRecord gate_shut = to_pit, gate_open = to_cave;
  gate_shut.condition = "-gate", gate_open.condition = "gate";
  LevelRecord over_pool = labelled_door(400, "16,house,5+,1,1");
  over_pool.y = 1000;
  LevelRecord above_floor = labelled_door(400, "16,house,5+,1,1");
  above_floor.y = 464;  // its foot 64 over the floor: the arrival drops onto it
  const Case cases[] = {
      {"one number twice", {to_pit, to_cave}, "(\"9,mountain,43+,1,1\") and the door at x 1100 (\"9,mountain,19+,1,1\") share the number 9"},
      {"two numbers", {to_pit, labelled_door(1100, "10,mountain,19+,1,1")}, nullptr},
      {"one number, never together", {gate_shut, gate_open}, nullptr},
      {"over nothing", {over_pool}, "the door at x 400 (\"16,house,5+,1,1\") stands on no floor"},
      {"a door's height over the floor", {above_floor}, nullptr},
      {"into a room without its number", {labelled_door(400, "7,house,31+,1,1")}, "leads to house 31+, which has no door 7 and no start point"},
      {"into a room with its number", {labelled_door(400, "8,house,31+,1,1")}, nullptr},
      {"into a room with a start point", {labelled_door(400, "7,house,9+,1,1")}, nullptr},
  };
  LevelFileWriter back = room_with_wall(), warp = room_with_wall();
  back.add(labelled_door(300, "8,house,2+,1,1"));
  warp.add(zone(600, 560, 32, 32, "1"));
  for (const Case& c : cases) {
    LevelFileWriter room = room_with_wall();
    for (const LevelRecord& d : c.doors) room.add(d);
    const std::vector<std::string> problems = check_door_arrivals({{"house", "30+", room}, {"house", "31+", back}, {"house", "9+", warp}});
    if (c.problem == nullptr) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << c.what;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << joined(problems);
    EXPECT_EQ(problems[0].rfind("house 30+: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
  }
}

// The sixth room's statue once stood with its foot 14 pixels over the floor, out of the
// protagonist's reach; on the floor it passes.
TEST(DemoChecks, ASaveStatueStandsOnTheFloor) {
  for (const double y : {542.0, 528.0}) {
    LevelFileWriter room = room_with_wall();
    room.add(level_record::named(12, 300, y, "1"));
    const std::vector<std::string> problems = problems_of(room);
    if (y == 542) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << y;
    } else {
      ASSERT_EQ(problems.size(), 1u) << y;
      EXPECT_NE(problems[0].find("the save statue at x 300 does not stand on a floor"), std::string::npos) << problems[0];
    }
  }
}

// The fights room's bombs showed the arrow over the head at x 74, where Down took nothing (the
// arrow reaches a zone's width / 1.5, Down half its width): its record's field 10 narrows the arrow
// to where Down takes the item.
TEST(DemoChecks, AnItemZonesArrowShowsOnlyWhereDownTakesTheItem) {
  for (const char* record : {"4,13,3601", "4,13,3601,,,,,,,-27"}) {
    LevelFileWriter room = room_with_wall();
    room.add(level_record::zone(300, 510, 160, 100, record));
    const std::vector<std::string> problems = problems_of(room);
    if (std::string(record).size() > 10) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << record;
    } else {
      ASSERT_EQ(problems.size(), 1u) << record;
      EXPECT_NE(problems[0].find("the item zone at x 300 shows its arrow"), std::string::npos) << problems[0];
    }
  }
}

// What a player meets shows its thing: the demo content's props, statues and the pictures the
// route's code shows in the protagonist's way all have a look of their own (the sniper's target,
// the pull arena's floor, the watchman's blocks and the save statue once showed their numbered
// tiles, and so did the gas boss's bombs, the tower's turrets and the ending's wreck, while the
// credits' portraits were empty boxes); a prop of a frame without one is named with its room and
// place.
TEST(DemoChecks, WhatAPlayerMeetsShowsItsThingNotANumberedTile) {
  const PlaceholderContent content = placeholder_content_file();
  EXPECT_EQ(check_met_pictures(demo_levels(), content), std::vector<std::string>{});
  LevelFileWriter room = room_with_wall();
  room.add(level_record::prop("5", 3, 400, 500, 66, 48));
  room.add(level_record::prop("5", 6, 500, 500, 140, 124));
  room.add(level_record::named(12, 300, 542, "1"));
  expect_one_finding(check_met_pictures({DemoRoom{"house", "30+", room}}, content), "a prop without a look",
                     "house 30+: a prop (frame 3 of \"5\"", false);
  EXPECT_NE(check_met_pictures({DemoRoom{"house", "30+", room}}, content).front().find("at x 400, y 500"), std::string::npos);
}

// The title once showed its large cog and its small gears as plain panels, each with a small image
// number (its first look at a player): a fixture of that content, where the cog's pieces show
// the plain panel of a piece without a look and one gear a picture with no look at all (the
// numbered tile), is refused on both, each named; the content as written passes (above).
TEST(DemoChecks, TheTitlesCogAndGearsShowThemselvesNotBoxes) {
  PlaceholderContent content = placeholder_content_file();
  for (PlaceholderImage& image : content.images) {
    if (image.type_id != type_id::TitleWidget || image.animation != "Default") continue;
    if (image.frame + 1 == 8) image.frame = 0;
    if (image.frame + 1 == 12) image.type_id = -1;
  }
  const std::vector<std::string> found = check_met_pictures({}, content);
  ASSERT_EQ(found.size(), 2u) << joined(found);
  EXPECT_EQ(found[0].rfind("the title: a piece of the title's large cog (frame 8 of \"Default\"", 0), 0u) << found[0];
  EXPECT_NE(found[0].find("shows only a plain panel"), std::string::npos) << found[0];
  EXPECT_EQ(found[1].rfind("the title: the title's small gear at (1080, 250) (frame 12", 0), 0u) << found[1];
  EXPECT_NE(found[1].find("shows the numbered tile"), std::string::npos) << found[1];
}

// The findings of a walled-arena case: one for each side left open, in order, each naming the
// side (and `finding`, when given).
void expect_open_sides(const std::vector<std::string>& found, const char* what, const std::vector<std::string>& sides,
                       const std::string& finding = "", const std::string& past = "past the held view's ") {
  ASSERT_EQ(found.size(), sides.size()) << what << "\n" << joined(found);
  for (size_t i = 0; i < found.size(); ++i) {
    if (!finding.empty()) {
      EXPECT_NE(found[i].find(finding), std::string::npos) << what << ": " << found[i];
    }
    EXPECT_NE(found[i].find(past + sides[i] + " side"), std::string::npos) << what << ": " << found[i];
  }
}

// The mass-attack arena once let the protagonist past the left side of the view its fight holds
// (x 960 to 2240), and the room loaded again without the fight. Each side needs a wall from the
// room's top to the fight's floor between the view's side and the fighters' reach (544 about 1600).
TEST(DemoChecks, TheFightersArenaIsWalledInsideItsHeldView) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> walls;
    std::vector<std::string> sides_open;
  };
  const LevelRecord left = piece(12, 1008, 296, 32, 592), right = piece(1, 2192, 296, 32, 592);
  // A column of gates (36-pixel squares) over the left side, from the floor up past the room's
  // top, 36 px apart, or with one of them left out.
  auto gates = [&](double x, double gap) {
    std::vector<LevelRecord> column = {right};
    for (double y = 574; y + 18 > 0; y -= 72) {
      if (y != gap) column.push_back(level_record::named(8, x, y, "0"));
    }
    return column;
  };
  const Case cases[] = {
      {"both walls", {left, right}, {}},
      {"no walls", {}, {"left", "right"}},
      {"the right wall alone", {right}, {"left"}},
      {"a left wall outside the view", {piece(12, 900, 296, 32, 592), right}, {"left"}},
      {"a left wall short of the top", {piece(12, 1008, 400, 32, 384), right}, {"left"}},
      {"a column of gates", gates(978, 0), {}},
      {"a column of gates with one left out", gates(978, 286), {"left"}},
      {"a column of gates outside the view", gates(940, 0), {"left"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,2+,3+,", .area_row = 5});
    room.add(piece(1, 1920, 656, 3840, 128));
    room.add(zone(1200, 544, 96, 96, "5,0,0,0,Corner,1,1"));
    for (const LevelRecord& w : c.walls) room.add(w);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"house", "27+", room}});
    expect_open_sides(found, c.what, c.sides_open);
  }
  // A room without the fighters needs no walls.
  LevelFileWriter plain = room_with_wall();
  EXPECT_EQ(problems_of(plain), std::vector<std::string>{});
}

// The fire fighter's fight holds the view on x 640 to 1920 over his floor at 576; his arena once
// had one gate, outside that view, and walking left in the fight loaded the room again without
// him. His side platforms (named code 80) and electric trap (28) mark the arena; each side needs
// a wall against the outside of the view's side, within a wall's width of it (x 608 to 640 and
// 1920 to 1952): inside the view it would stand where his grab holds the protagonist.
TEST(DemoChecks, TheFireFightersArenaIsWalledAtTheSidesOfItsHeldView) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> walls;
    std::vector<std::string> sides_open;
  };
  const LevelRecord left = piece(12, 624, 288, 32, 576), right = piece(12, 1936, 288, 32, 576);
  const Case cases[] = {
      {"both walls", {left, right}, {}},
      {"no walls", {}, {"left", "right"}},
      {"a left wall inside the view", {piece(12, 656, 288, 32, 576), right}, {"left"}},
      {"a left wall well outside the view", {piece(12, 560, 288, 32, 576), right}, {"left"}},
      {"a right wall short of the floor", {left, piece(12, 1936, 250, 32, 500)}, {"right"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 2, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,", .area_row = 5});
    room.add(piece(1, 1280, 648, 2560, 144));
    for (const double x : {832.0, 1728.0}) {
      LevelRecord marker = level_record::named(80, x, 576, "0");
      marker.width = 256, marker.height = 16;
      room.add(marker);
    }
    LevelRecord trap = level_record::named(28, 1280, 728, "3,0,0,0,0,0");
    trap.width = 320, trap.height = 48;
    room.add(trap);
    for (const LevelRecord& w : c.walls) room.add(w);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"veldraneb", "17+", room}});
    expect_open_sides(found, c.what, c.sides_open, "the fire fighter's arena has no wall");
  }
}

// The bridge fight holds the view on its one-screen room and nothing more; with no wall at its
// right side, walking right in the middle of the fight carried the protagonist into the village
// square. Each side needs a wall within a wall's width inside the room's side, from the top down
// to the pillars' resting tops at 640.
TEST(DemoChecks, TheBridgeFightIsWalledAtBothSidesOfItsRoom) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> walls;
    std::vector<std::string> sides_open;
  };
  const LevelRecord left = piece(1, 16, 320, 32, 640), right = piece(1, 1264, 350, 32, 700);
  const Case cases[] = {
      {"both walls", {left, right}, {}},
      {"the left wall alone", {left}, {"right"}},
      {"a right wall inside the pillars' reach", {left, piece(1, 1200, 350, 32, 700)}, {"right"}},
      {"a right wall short of the pillars' tops", {left, piece(1, 1264, 300, 32, 600)}, {"right"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
    room.add(piece(1, 640, 710, 1280, 20));
    for (const LevelRecord& w : c.walls) room.add(w);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"blocky", "5+", room}});
    expect_open_sides(found, c.what, c.sides_open, "the bridge fight has no wall");
  }
  // The same room elsewhere holds no fight and needs no walls.
  LevelFileWriter plain({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
  plain.add(piece(1, 640, 710, 1280, 20));
  EXPECT_EQ(check_demo_levels({DemoRoom{"blocky", "6+", plain}}), std::vector<std::string>{});
}

// The shock machine's fight holds the view on x 1280; its room was three screens wide, and walking
// right past the held view's side (x 2560) loaded the room again over its machine. Each side needs
// a wall from the top to the floor at 560 within the held view (x 0 to 640, 1920 to 2560).
TEST(DemoChecks, TheShockMachinesRoomIsWalledAtTheSidesOfItsHeldView) {
  struct Case {
    const char* what;
    int screens;
    std::vector<LevelRecord> walls;
    std::vector<std::string> sides_open;
  };
  const LevelRecord left = piece(1, 16, 280, 32, 560), right = piece(1, 2544, 280, 32, 560);
  const Case cases[] = {
      {"two screens, both walls", 2, {left, right}, {}},
      {"three screens, walled at their ends", 3, {left, piece(1, 3824, 280, 32, 560)}, {"right"}},
      {"the left wall alone", 2, {left}, {"right"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = c.screens, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+,2+,", .area_row = 5});
    room.add(piece(1, 640.0 * c.screens, 640, 1280.0 * c.screens, 160));
    for (const LevelRecord& w : c.walls) room.add(w);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"vesh", "29+", room}});
    expect_open_sides(found, c.what, c.sides_open, "the shock machine's fight has no wall");
  }
}

// The watchman's fights hold the view on x 2048 to 3328; his arenas in the tower's demo rooms were
// one flat floor, and a knock-back carried the protagonist to the view's left edge, where he stood
// with half his body out of the picture. The corridor's end (its floor at 320) walls the arena's
// left side up to the doorway over it, a lintel hangs over the doorway, and a wall hangs over the
// door on the right; the fights' own walls close the doorway (first fight) and the door. Each
// case is the room's pieces by their top-left corners.
TEST(DemoChecks, TheWatchmansArenasAreWalledInsideTheViewTheirFightsHold) {
  struct Box {
    double left, top, width, height;
  };
  const Box corridor{-200, 320, 2376, 352}, corridor_19{-200, 320, 2312, 352}, floor{2176, 512, 1864, 160},
      flat{-200, 512, 4240, 160}, lintel{2112, 0, 64, 176}, lintel_19{2048, 0, 64, 176}, low_lintel{2112, 0, 64, 150},
      over_door{3200, 0, 64, 384};
  struct Case {
    const char* what;
    const char* room;
    std::vector<Box> pieces;
    std::vector<std::string> sides_open;
  };
  const Case cases[] = {
      {"the first arena as laid", "2+", {corridor, floor, lintel, over_door}, {}},
      {"the first arena on one flat floor", "6+", {flat}, {"left", "right"}},
      {"no lintel over the doorway", "2+", {corridor, floor, over_door}, {"left"}},
      {"a lintel leaving room to stand over the closed doorway", "2+", {corridor, floor, low_lintel, over_door}, {"left"}},
      {"no wall over the door on the right", "6+", {corridor, floor, lintel}, {"right"}},
      {"the second arena as laid", "19+", {corridor_19, floor, lintel_19, over_door}, {}},
      // The second fight leaves the doorway open: the corridor's end, higher than a jump, holds him.
      {"the second arena without its lintel", "19+", {corridor_19, floor, over_door}, {}},
      {"the second arena on one flat floor", "19+", {flat}, {"left", "right"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = 5});
    for (const Box& b : c.pieces) room.add(piece(1, b.left + b.width / 2, b.top + b.height / 2, b.width, b.height));
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"tower", c.room, room}});
    expect_open_sides(found, c.what, c.sides_open, "the watchman's", "leaves the arena's ");
  }
  // The same rooms elsewhere hold no fight of his.
  LevelFileWriter plain({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = 5});
  plain.add(piece(1, 1920, 592, 4240, 160));
  EXPECT_EQ(check_demo_levels({DemoRoom{"tower", "3+", plain}}), std::vector<std::string>{});
}

// The sand pit's fight holds no view: its camera follows the protagonist, and walking right off
// the floor's end fell out of the room, which loaded again without the fight. A wall from the
// room's top to the floor at 638 must stand left of the door at x 200 and between the farthest the
// boss holds the protagonist (x 1918) and the farthest right its view reaches (x 2032).
TEST(DemoChecks, TheSandPitIsWalledAtBothSidesOfItsFight) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> walls;
    std::vector<std::string> sides_open;
  };
  const LevelRecord left = piece(1, 16, 319, 32, 638), right = piece(1, 2016, 319, 32, 638);
  const Case cases[] = {
      {"both walls", {left, right}, {}},
      {"no walls", {}, {"left", "right"}},
      {"a left wall beyond the door", {piece(1, 240, 319, 32, 638), right}, {"left"}},
      {"a right wall where the boss holds the protagonist", {left, piece(1, 1900, 319, 32, 638)}, {"right"}},
      {"a right wall beyond the view's reach", {left, piece(1, 2100, 319, 32, 638)}, {"right"}},
      {"a right wall short of the floor", {left, piece(1, 2016, 300, 32, 600)}, {"right"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 1, .map_x = 4, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = 5});
    room.add(piece(1, 1920, 759, 3840, 242));
    for (const LevelRecord& w : c.walls) room.add(w);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"veldrane", "50+", room}});
    expect_open_sides(found, c.what, c.sides_open, "the sand pit has no wall", "past the fight's ");
  }
}

// White's room sends the protagonist on to the boss room from 584 px off x 1920 once the fight's
// story stands: its gates (roadblocks of id 121) must stand within that reach on both sides.
TEST(DemoChecks, WhitesGatesPenTheFightInsideTheRoomsReach) {
  struct Case {
    const char* what;
    std::vector<double> gates;
    std::vector<const char*> findings;
  };
  const Case cases[] = {
      {"both gates inside", {1342, 2498}, {}},
      {"a right gate past the reach", {1342, 2600}, {"stands at x 2600", "on the right of x 1920"}},
      {"no gates", {}, {"on the left of x 1920"}},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 2, .map_x = 1, .map_y = 3, .cells = "1+,2+,3+,16+,17+,18+,", .area_row = 5});
    room.add(piece(1, 1920, 1456, 3840, 160));
    for (const double x : c.gates) room.add(level_record::named(8, x, 1000, "121,600,90,0,252,1,0,0"));
    // A roadblock of another id is no gate of the fight.
    room.add(level_record::named(8, 3000, 1000, "7,600,90,0,252,1,0,0"));
    std::string found;
    for (const std::string& f : check_demo_levels({DemoRoom{"vesh", "14+", room}})) {
      if (f.find("White's fight") != std::string::npos) found += f + "\n";
    }
    if (c.findings.empty()) {
      EXPECT_EQ(found, "") << c.what;
    }
    for (const char* f : c.findings) EXPECT_NE(found.find(f), std::string::npos) << c.what << ": " << found;
  }
}

// The sword boss stands still at y 576 and throws and shoots from there; his room's floor once lay
// at the demo's usual 560, which put his shots 16 px lower against the protagonist, too low for a
// crouch to duck. The floor under the fight must have its top at 576, all the way from the
// protagonist's left limit (x 1304) to the boss (x 2256).
TEST(DemoChecks, TheSwordBossesFloorLiesAtHisFeet) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> floor;
    bool refused;
  };
  const Case cases[] = {
      {"a floor at 576", {piece(1, 1280, 656, 2960, 160)}, false},
      {"the demo's usual floor at 560", {piece(1, 1280, 640, 2960, 160)}, true},
      {"a floor at 576 that stops short of the boss", {piece(1, 1000, 656, 2400, 160)}, true},
      {"a step at 560 inside the fight", {piece(1, 1280, 656, 2960, 160), piece(1, 1800, 568, 64, 16)}, true},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 2, .height = 1, .map_x = 22, .map_y = 9, .cells = "1+,2+,", .area_row = 5});
    for (const LevelRecord& f : c.floor) room.add(f);
    const std::vector<std::string> found = check_demo_levels({DemoRoom{"veldraneb", "31+", room}});
    const bool refused = joined(found).find("the sword boss's floor") != std::string::npos;
    EXPECT_EQ(refused, c.refused) << c.what << "\n" << joined(found);
  }
}

// The bullet's hit box is a square as high as its picture: the demo's bullet lets a crouch pass
// under the sword boss's shot (84 px over his feet), and a bullet at the effects' own size (122)
// or anything 72 px high or more is refused; other pictures of that size are not bullets.
TEST(DemoChecks, TheBulletsPictureLetsACrouchUnderAShot) {
  EXPECT_EQ(check_shot_pictures(placeholder_images()), std::vector<std::string>{});
  struct Case {
    const char* animation;
    int32_t frame;  // from 0
    int32_t height;
    bool refused;
  };
  const Case cases[] = {
      {"Default", kShotFrame - 1, 122, true},  {"Default", kShotFrame - 1, 72, true},
      {"Default", kShotFrame - 1, 70, false},  {"Default", kShotFrame - 1, 16, false},
      {"Default", kShotFrame, 122, false},     {"Default2", kShotFrame - 1, 122, false},
  };
  for (const Case& c : cases) {
    const PlaceholderImage shot{1, 48, c.height, false, PictureCorner::none, type_id::Effects, c.animation, c.frame};
    const std::vector<std::string> found = check_shot_pictures({shot});
    EXPECT_EQ(!found.empty(), c.refused) << c.animation << " " << c.frame << " " << c.height << "\n" << joined(found);
  }
}

// The fire fighter's side platforms once hung their wall boxes 32 px over his arena's floor, so
// that the protagonist walking in crouched under them and could not stand or walk again; flush
// with the floor, or high enough to walk under, they pass.
TEST(DemoChecks, ACarriersWallLeavesTheStandingHeightAboveTheFloorFree) {
  for (const double y : {448.0, 560.0, 368.0, 500.0}) {
    LevelFileWriter room = room_with_wall();
    room.add(level_record::named(80, 400, y, "0"));
    const std::vector<std::string> problems = problems_of(room);
    if (y == 560 || y == 368) {
      EXPECT_EQ(problems, std::vector<std::string>{}) << y;
    } else {
      ASSERT_EQ(problems.size(), 1u) << y;
      EXPECT_NE(problems[0].find("the carrier at x 400 hangs its wall"), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find("above the floor at y 560"), std::string::npos) << problems[0];
    }
  }
}

// The blocker's arena: the trap hurts the blocker only while it stands lower than y 490, so a flat
// floor at y 448 (the demo arena's first floor) is refused, and so are a pit too narrow for the
// blocker's 128-wide box, a pit outside the stretch it walks (x 832 to 1728) and a pit with no
// trap piece where the blocker drops in against either of its ends (the demo's first trap lined
// only the pit's right end, out of reach of a blocker fallen in from the left); a pit with a trap
// at both ends passes, and another room is not the blocker's.
TEST(DemoChecks, TheBlockersArenaHasAPitWithItsTrap) {
  using level_record::piece;
  struct Case {
    const char* what;
    double pit_left, pit_right, pit_floor;  // no pit when left == right
    int traps;  // 0 none, 1 at the pit's right end, 2 at both ends
    const char* area;
    const char* finding;  // empty: passes
  };
  const Case cases[] = {
      {"a flat floor", 0, 0, 0, 0, "veldrane", "has no pit wider than its box"},
      {"a pit and its traps", 1400, 1760, 560, 2, "veldrane", ""},
      {"a pit without a trap", 1400, 1760, 560, 0, "veldrane",
       "has no trap piece (code 8) where the blocker drops into its pit against its left end (x 1400 to 1528"},
      {"a trap at the right end only", 1400, 1760, 560, 1, "veldrane",
       "has no trap piece (code 8) where the blocker drops into its pit against its left end (x 1400 to 1528"},
      {"a pit as narrow as the box", 1400, 1528, 560, 2, "veldrane", "has no pit wider than its box"},
      {"a pit too shallow", 1400, 1760, 480, 2, "veldrane", "has no pit wider than its box"},
      {"a pit beyond its walk", 2000, 2400, 560, 2, "veldrane", "has no pit wider than its box"},
      {"another area's room", 0, 0, 0, 0, "house", ""},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 1, .map_x = 3, .map_y = 1, .cells = "1+1,2+1,3+1,"});
    const double right = c.pit_left == c.pit_right ? 3840 : c.pit_left;
    room.add(piece(1, right / 2, 584, right, 272));
    if (c.pit_left != c.pit_right) {
      room.add(piece(1, (c.pit_right + 3840) / 2, 584, 3840 - c.pit_right, 272));
      room.add(piece(1, (c.pit_left + c.pit_right) / 2, (c.pit_floor + 720) / 2, c.pit_right - c.pit_left, 720 - c.pit_floor));
    }
    if (c.traps >= 1) room.add(piece(8, c.pit_right - 12, c.pit_floor - 8, 24, 32));
    if (c.traps >= 2) room.add(piece(8, c.pit_left + 12, c.pit_floor - 8, 24, 32));
    std::vector<std::string> found;
    content_checks_blocker_trap({c.area, "33+", room}, found);
    // A pit with no trap at all is refused once for each end.
    if (*c.finding == 0) {
      EXPECT_EQ(found, std::vector<std::string>{}) << c.what;
    } else {
      ASSERT_GE(found.size(), 1u) << c.what << "\n" << joined(found);
      EXPECT_NE(found[0].find(std::string("veldrane 33+: the blocker's arena ") + c.finding), std::string::npos) << c.what << ": " << found[0];
    }
  }
}

// The cave boss's eye is open where a light falls on it and held still while open: the demo's cave
// once had no darkness, so the eye was open everywhere, stayed on the ceiling and could not be
// beaten. Its room must be dark (above 10) and hold a light at 90 % or more over the floor line
// the eye crawls along (y 542, between x 654 and 3186).
TEST(DemoChecks, TheCaveBossesRoomIsDarkWithALightOnTheEyesFloor) {
  struct Case {
    const char* what;
    const char* darkness;  // the zone's text, none when empty
    double light_x, light_y, opacity;
    int code;
    const char* area;
    const char* finding;  // empty: passes
  };
  const Case cases[] = {
      {"dark, a light on the floor", "15,60", 1920, 528, 100, 48, "mountain", ""},
      {"dark, a box light on the floor", "15,60", 1920, 528, 100, 49, "mountain", ""},
      {"no darkness", "", 1920, 528, 100, 48, "mountain", "has no darkness above 10"},
      {"darkness 10", "15,10", 1920, 528, 100, 48, "mountain", "has no darkness above 10"},
      {"a light too faint", "15,60", 1920, 528, 89, 48, "mountain", "has no light"},
      {"a light on the ceiling", "15,60", 1920, 100, 100, 48, "mountain", "has no light"},
      {"a light beyond the wall", "15,60", 3500, 528, 100, 48, "mountain", "has no light"},
      {"a cone", "15,60", 1920, 528, 100, 50, "mountain", "has no light"},
      {"another area's room", "", 0, 0, 0, 48, "house", ""},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 3, .height = 2, .map_x = 2, .map_y = 1, .cells = "1+,2+,3+,16+,17+,18+,"});
    if (*c.darkness != 0) room.add(zone(1300, 560, 32, 32, c.darkness));
    LevelRecord light = level_record::named(c.code, c.light_x, c.light_y, "0,0,0");
    light.width = 480;
    light.height = 240;
    light.opacity = c.opacity;
    room.add(light);
    std::vector<std::string> found;
    content_checks_dark_cave({c.area, "19+", room}, found);
    expect_one_finding(found, c.what, std::string("mountain 19+: the cave boss's room ") + c.finding, *c.finding == 0);
  }
}


// The village square's way out after its night fight: from where the companion's scene frees the
// protagonist (x 960) to past x 1696, where the ride out starts. A one-screen square ends short of
// it; a wall from the top to the ground on the way, or a pit where the walk begins, shuts it off.
TEST(DemoChecks, TheSquaresWayOutReachesTheRideOut) {
  using level_record::piece;
  struct Case {
    const char* what;
    int screens;
    double wall_x;    // a wall from the room's top to the ground, 0 for none
    double pit_from;  // the ground from here on is missing, 0 for none
    const char* finding;
  };
  const Case cases[] = {
      {"two screens, the way open", 2, 0, 0, nullptr},
      {"a wall beyond the way out", 2, 2200, 0, nullptr},
      {"one screen", 1, 0, 0, "the room ends at x 1280"},
      {"the edge wall on the way", 2, 1264, 0, "a wall from the room's top"},
      {"a pit under the way out", 2, 0, 1600, "no ground"},
  };
  for (const Case& c : cases) {
    const double width = c.screens * 1280.0, ground_end = c.pit_from > 0 ? c.pit_from : width;
    LevelFileWriter room({.width = c.screens, .height = 1, .map_x = 2, .map_y = 1, .cells = c.screens == 1 ? "1+," : "1+,2+,"});
    room.add(piece(1, ground_end / 2, 536, ground_end, 368));
    if (c.wall_x > 0) room.add(piece(1, c.wall_x + 16, 176, 32, 352));
    std::vector<std::string> found;
    content_checks_walk_out({"blocky", "12+", room}, found);
    expect_one_finding(found, c.what, c.finding == nullptr ? "" : c.finding, c.finding == nullptr);
    found.clear();
    content_checks_walk_out({"blocky", "11+", room}, found);
    EXPECT_EQ(found, std::vector<std::string>{}) << "another room: " << c.what;
  }
}

// The cave under Gavrosh's house ("wood" 20+, three screens) was entered by its door at x 3500 and
// left by its door at x 300: with one camera zone for the room the view kept the right two
// screens, and walking left past x 1280 left through the view's edge and loaded the room again.
// Doors two screens apart need a camera zone for each screen; a screen apart, or on other rows of
// screens, they do not.
TEST(DemoChecks, DoorsTwoScreensApartNeedTheRoomsScreensAsCameraZones) {
  struct Case {
    const char* what;
    double from_x, to_x, to_y;
    bool zones;
    bool passes;
  };
  const Case cases[] = {
      {"three screens apart, one zone", 3500, 300, 528, false, false},
      {"three screens apart, a zone a screen", 3500, 300, 528, true, true},
      {"neighbouring screens", 1500, 300, 528, false, true},
      {"the same screen", 1100, 300, 528, false, true},
      {"another row of screens", 3500, 300, 1248, false, true},
  };
  for (const Case& c : cases) {
    LevelFileWriter room(
        {.width = 3, .height = 2, .map_x = 1, .map_y = 3, .cells = "1+,2+,3+,16+,17+,18+,", .screens_are_camera_zones = c.zones});
    room.add(door(c.from_x, 528, "FarmDoor", "8,wood,33+,1,1"));
    room.add(door(c.to_x, c.to_y, "FarmDoor", "9,wood,22+,1,1"));
    std::vector<std::string> found;
    content_checks_view_reach({"wood", "20+", room}, found);
    expect_one_finding(found, c.what, "two screens or more apart", c.passes);
  }
}

// The villager's room once had the island's door (its trigger "vesh,2") between the door a player
// comes in by and White's (its trigger "vesh,24"): the walk in set the island's story, and White's
// fight never started. Each case: the two trigger-carrying doors and their triggers' width.
TEST(DemoChecks, AWalkToAStoryDoorCrossesNoOtherTriggerOfItsKey) {
  using level_record::piece;
  struct Case {
    const char* what;
    double island, white, trigger_width;
    const char* finding;
  };
  const Case cases[] = {
      {"the island left of the way in", 40, 2040, 64, nullptr},
      {"the island on the way to White's door", 440, 2040, 64, "crosses the flag trigger at x 408"},
      {"White's door on the way to the island", 2040, 440, 64, "crosses the flag trigger at x 408"},
      // The doors' triggers once started at the door's middle: a player standing at its left half
      // went through without setting the story.
      {"triggers short of the doors' reach", 40, 2040, 40, "but its flag trigger of \"vesh\" spans only x"},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 2, .height = 1, .map_x = 7, .map_y = 3, .cells = "1+,2+,"});
    room.add(door(120, 528, "FarmDoor", "2,house,34+,1,1"));
    room.add(door(c.island, 528, "FarmDoor", "6,vesh,1+,1,1"));
    room.add(door(c.white, 528, "FarmDoor", "17,vesh,14+,1,1"));
    for (const auto& [x, value] : {std::pair{c.island, "vesh,2"}, std::pair{c.white, "vesh,24"}}) {
      LevelRecord trigger = piece(24, x - 32, 460, c.trigger_width, 200);
      trigger.text = value;
      room.add(trigger);
    }
    // A trigger of another key is no matter to them.
    LevelRecord other = piece(24, 1000, 460, 32, 200);
    other.text = "sumira_out,1";
    room.add(other);
    std::vector<std::string> found;
    content_checks_story_doors({"house", "40+", room}, found);
    if (c.finding == nullptr) {
      EXPECT_EQ(found, std::vector<std::string>{}) << c.what;
      continue;
    }
    ASSERT_FALSE(found.empty()) << c.what;
    for (const std::string& f : found) { EXPECT_NE(f.find(c.finding), std::string::npos) << c.what << ": " << f; }
  }
}

// The town's fight scene once set a quota of 5 in a room of four soldiers: with all four beaten
// the counter read 1 and the fight never ended.
TEST(DemoChecks, AKillQuotaIsNoMoreThanTheRoomsEnemies) {
  using level_record::piece;
  struct Case {
    const char* what;
    int trigger_quota, scene_quota, enemies;
    const char* finding;
  };
  const Case cases[] = {
      {"three of four", 3, 3, 4, nullptr},
      {"all four", 4, 4, 4, nullptr},
      {"the scene's five of four", 3, 5, 4, "the scene \"fight\" sets the kill quota to 5, but the room holds 4"},
      {"the trigger's five of four", 5, 3, 4, "the flag trigger at x 480 sets the kill quota to 5"},
  };
  for (const Case& c : cases) {
    LevelFileWriter room({.width = 2, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+1,2+1,"});
    LevelRecord trigger = piece(24, 480, 460, 32, 200);
    trigger.text = "murderrate," + std::to_string(c.trigger_quota);
    room.add(trigger);
    for (int k = 0; k < c.enemies; ++k) room.add(level_record::enemy(16, 900 + 400 * k, 528, -1, "0"));
    const std::vector<PlaceholderScene> scenes{{"fight", {"startfight", "story:murderrate=" + std::to_string(c.scene_quota)}},
                                               {"other", {"story:othercount=9"}}};
    expect_one_finding(check_kill_quotas({DemoRoom{"vesh", "5+", room}}, scenes), c.what, c.finding == nullptr ? "" : c.finding,
                       c.finding == nullptr);
    // A room that sets no quota is not held to a scene's.
    LevelFileWriter quiet({.width = 1, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+,"});
    EXPECT_EQ(check_kill_quotas({DemoRoom{"vesh", "1+", quiet}}, scenes), std::vector<std::string>{}) << c.what;
  }
}

}  // namespace demo_checks_test
