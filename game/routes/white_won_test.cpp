// Starts from a new game: the wrench, the start room's door 1 (x 1000) to the sixth room, its
// door 2 (x 1170) to the villager's room (house "40+"), and her door 17 at the room's right end
// (x 2040) into the island's room "vesh" "14+", before the island's story has begun. White's fight
// there is won on the game binary with a player's keys in the default difficulty: the flag trigger
// at the door has set the island's story at White's scene (the island's door, with its own
// trigger, stands left of the way in), whose scene walks the protagonist from the room's right end
// into the middle screen, where White and the companion wait; the gates drop and the glasses fight
// starts with White's bar full. The protagonist swings the wrench (Z) all the time where the scene
// leaves him: White comes at him with his dash and stands for his beam, and each blow that lands
// takes 30 off the bar, the companion's shotgun 100. At 40 % White crouches and heals to full
// while the companion runs in and punches a seed into him; each seed drains him, and the third
// finishes him. The scene after his fall raises the gates, and walking left out of the middle
// screen carries the protagonist on to the shock machine's hall (vesh "29+"), whose fight the
// island's story has left behind by then.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"
#include "tools/content/scene_file_writer.h"

namespace white_won_test {

using namespace demo_route;

class DemoRouteWhite : public SlotRoute {};

// The villager's room's doors: the one the sixth room's door 2 leads to (x 120), and White's.
constexpr int kSixthRoomDoorX = 1170, kVillagerArrivalX = 120, kWhiteDoorX = 2040;

// The fight's passes from the Down at White's door: the scene gives the protagonist back within
// 350, and White falls before 2400 more.
constexpr long kSwingAfterDoor = 350, kSwingFor = 2400, kSwingEvery = 8;
constexpr long kWatchEvery = 5, kDumpEvery = 20;

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// White's box in a report's "npcs" ("-77:1000@1600:1376,..."): found, its health and x.
struct WhiteBox {
  bool found = false;
  double health = 0, x = 0;
};
WhiteBox white_box(const Report& r) {
  const std::optional<ReportedNpc> n = npc_in(r, -77);
  return n ? WhiteBox{true, n->health, n->x} : WhiteBox{};
}

// The scene keys of the fight in each state dump, by the pass of the report before it.
std::map<long, std::map<std::string, std::string>> fight_keys(const std::string& log) {
  std::map<long, std::map<std::string, std::string>> out;
  const std::string marker = "Input script: pass ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    const long pass = std::atol(log.c_str() + at + marker.size());
    const size_t next = log.find(marker, at + 1);
    const size_t dump = log.find("Game state, scene variables:", at);
    if (dump == std::string::npos || (next != std::string::npos && dump > next)) continue;
    for (const char* key : {"behave", "seeds"}) out[pass][key] = dumped_value(log, at, "scene variables", key);
  }
  return out;
}

// The swings of White's fight from the script's pass on, with a report every few passes and the
// fight's keys dumped; the pass the swings end is returned (the script stays where it is).
long swing_through_whites_fight(RouteScript& r) {
  const long swing_from = r.now(), swing_until = swing_from + kSwingFor;
  watch(r, swing_until - swing_from, kWatchEvery);
  std::string lines;
  for (long p = swing_from; p < swing_until; p += kSwingEvery) {
    lines += std::to_string(p) + " down " + std::to_string(kWrench) + "\n" + std::to_string(p + 3) + " up " +
             std::to_string(kWrench) + "\n";
  }
  for (long p = swing_from; p < swing_until; p += kDumpEvery) lines += std::to_string(p) + " state\n";
  r.lines(lines);
  return swing_until;
}

// A new game to White's door and his fight; the arrival in his room saves the checkpoint.
RouteScript& walk_and_beat_white(RouteScript& r) {
  into_the_sixth_room(r);
  r.hold(kRight, passes_to_walk(kVillagerArrivalX, kSixthRoomDoorX)).wait(10).stop("sixth_room_door").tap(kDown);
  r.wait(120).stop("villager_room");
  r.hold(kRight, passes_to_walk(kVillagerArrivalX, kWhiteDoorX)).wait(10).stop("white_door").tap(kDown);
  const long swing_from = r.now() + kSwingAfterDoor;
  r.wait(120).stop("white_walk_in");
  r.until(swing_from - 30).stop("white_fight").until(swing_from);
  r.until(swing_through_whites_fight(r) + 100).stop("white_gates_up").state();
  return r.hold(kLeft, 120).wait(30).stop("white_way_on").state();
}

// The checkpoint White's arrival saves, kept for the run that continues it.
constexpr const char* kWhiteSave = "white-arrival";

TEST_F(DemoRouteWhite, TheWrenchAndTheCompanionsSeedsBeatWhiteAndTheWayOnOpens) {
  RouteScript r;
  walk_and_beat_white(r);
  const long swing_from = r.pass_of("white_fight") + 30, swing_until = swing_from + kSwingFor;
  const std::string out = play(r, "white-");
  keep_checkpoint(kWhiteSave);
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "white_door"), walk = at_stop(at, r, "white_walk_in"),
               fight = at_stop(at, r, "white_fight"), gates = at_stop(at, r, "white_gates_up"),
               way_on = at_stop(at, r, "white_way_on");
  const Report villager = at_stop(at, r, "villager_room");
  ASSERT_EQ(villager.room(), "house 40+") << villager.line() << "\n" << out;
  EXPECT_EQ(feet_x(villager), kVillagerArrivalX) << villager.line();
  ASSERT_EQ(door.room(), "house 40+") << door.line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(door) - kWhiteDoorX), 32) << door.line();
  ASSERT_TRUE(way_on.found()) << out;

  // The scene walks him in from the room's right end; White's box waits with its bar to come.
  EXPECT_EQ(walk.room(), "vesh 14+") << walk.line();
  EXPECT_EQ(walk.field("cutscene"), "1") << walk.line();
  EXPECT_GT(x_of(walk), kWhiteWalkTo) << "still walking in: " << walk.line();
  EXPECT_EQ(white_box(walk).health, kWhiteHealth) << walk.line();
  // The fight opens with the bar full, the companion beside him, the protagonist given back.
  EXPECT_TRUE(white_box(fight).found) << "White stands for his fight again: " << fight.line();
  EXPECT_GT(number(fight, "boss_bar"), 0) << fight.line();
  EXPECT_TRUE(npc_in(fight, 100).has_value()) << "the companion's box: " << fight.line();
  EXPECT_EQ(x_of(fight), kWhiteWalkTo) << fight.line();

  // Through the fight: he stays between the gates (the room sends him on from 584 px off x 1920),
  // keeps some health, and the bar shows White's box.
  const std::map<long, std::map<std::string, std::string>> keys_at = fight_keys(out);
  int blows = 0, crouches = 0;
  double last = kWhiteHealth;
  std::string behave = "0", seeds = "0";
  long fell = 0;
  for (const auto& [pass, report] : at) {
    if (pass < swing_from || pass >= swing_until) continue;
    ASSERT_EQ(report.room(), "vesh 14+") << report.line();
    EXPECT_LT(std::abs(x_of(report) - kWhiteRoomMiddle), 584) << report.line();
    EXPECT_GT(number(report, "health"), 0) << report.line();
    if (const auto k = keys_at.find(pass); k != keys_at.end()) {
      if (k->second.at("behave") == "3" && behave != "3") ++crouches;
      behave = k->second.at("behave");
      seeds = k->second.at("seeds");
    }
    const WhiteBox w = white_box(report);
    if (!w.found || w.health <= 0) {
      if (fell == 0) fell = pass;
      continue;
    }
    // Before the first seed nothing drains him: a drop of 30 is a wrench blow (the companion's
    // shot takes 100).
    if (seeds == "0" && last - w.health == 30) ++blows;
    last = w.health;
  }
  EXPECT_GE(blows, 3) << "the wrench's blows land on White";
  EXPECT_EQ(crouches, 3) << "three times weakened, three seeds";
  EXPECT_GT(fell, 0) << "White falls";
  // The third seed makes eight: the finishing drain.
  EXPECT_NE(out.find(" seeds=8 "), std::string::npos) << "the third seed finishes him";

  // The scene after his fall: the bar gone, White's box gone, the protagonist at the middle, his
  // health refilled, the island's door key written.
  EXPECT_EQ(gates.field("boss_bar"), "none") << gates.line();
  EXPECT_FALSE(white_box(gates).found) << gates.line();
  EXPECT_EQ(x_of(gates), kWhiteRoomMiddle) << gates.line();
  EXPECT_EQ(number(gates, "health"), 100) << gates.line();
  const size_t gates_report = out.find("Input script: pass " + std::to_string(r.pass_of("white_gates_up")));
  const size_t gates_state = out.find("Game state, story flags:", gates_report);
  EXPECT_EQ(dumped_value(out, gates_state, "story flags", "fuckveshdoor"), "1");
  // The gates are up: walking left leaves the middle screen, and the room sends him on.
  EXPECT_EQ(way_on.room(), "vesh 29+") << way_on.line();
  EXPECT_EQ(room_loads(out),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 14+", "vesh 29+"}));
}

// White's arrival checkpoint that the walk saved, continued from the title, as a player who quit
// during the fight does: his room's scene plays again from the room's right end and leaves him
// where it did, White's fight opens with his bar, and the same swings win it again; the gates rise.
TEST_F(DemoRouteWhite, WhitesCheckpointFromTheWalkOpensHisFightAgain) {
  if (!std::filesystem::exists(walk_save(kWhiteSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    walk_and_beat_white(walk);
    play(walk, "white-");
    keep_checkpoint(kWhiteSave);
  }
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("white_continued");
  const long swing_from = r.now() + kSwingAfterDoor;
  r.until(swing_from - 30).stop("white_fight_again").until(swing_from);
  r.until(swing_through_whites_fight(r) + 100).stop("white_gates_up_again");
  const std::string out = play_saved(walk_save(kWhiteSave), r, "white-");
  const std::map<long, Report> at = reports(out);
  const Report continued = at_stop(at, r, "white_continued"), fight = at_stop(at, r, "white_fight_again"),
               gates = at_stop(at, r, "white_gates_up_again");
  ASSERT_EQ(continued.room(), "vesh 14+") << continued.line() << "\n" << out;
  EXPECT_TRUE(white_box(fight).found) << "White stands for his fight again: " << fight.line();
  EXPECT_GT(number(fight, "boss_bar"), 0) << fight.line();
  EXPECT_EQ(x_of(fight), kWhiteWalkTo) << fight.line();
  EXPECT_FALSE(white_box(gates).found && white_box(gates).health > 0) << "White still stands: " << gates.line();
  EXPECT_EQ(gates.field("boss_bar"), "none") << gates.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"vesh 14+"});
}

}  // namespace white_won_test
