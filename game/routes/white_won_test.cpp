// White's fight in the island's room "vesh" "14+", won on the game binary with a player's keys in
// the default difficulty, from a slot at the villager's door 17 (house "40+", x 2040), before the
// island's story has begun: Down there leads into the room, whose scene walks the protagonist from
// its right end into the middle screen, where White and the companion wait; the gates drop and
// the glasses fight starts with White's bar full. The protagonist swings the wrench (Z) all the
// time where the scene leaves him: White comes at him with his dash and stands for his beam, and
// each blow that lands takes 30 off the bar, the companion's shotgun 100. At 40 % White crouches
// and heals to full while the companion runs in and punches a seed into him; each seed drains him,
// and the third finishes him. The scene after his fall raises the gates, and walking left out of
// the middle screen carries the protagonist on to the shock machine (vesh "29+").

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"
#include "tools/content/scene_file_writer.h"

namespace white_won_test {

using namespace demo_route;

class DemoRouteWhite : public SlotRoute {};

// A saved game standing at the villager's door to White's room, with the wrench.
constexpr const char* kVillagerDoorSlot =
    "folder=\"house\nfile=\"40+\nposition=\"2040,560\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";

// The fight's passes in this run: the scene gives the protagonist back by pass 690, and White
// falls before 2700.
constexpr long kSwingFrom = 690, kSwingUntil = 2700, kSwingEvery = 8;
constexpr long kWatchEvery = 5, kDumpEvery = 20;

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// White's box in a report's "npcs" ("-77:1000@1600:1376,..."): found, its health and x.
struct WhiteBox {
  bool found = false;
  double health = 0, x = 0;
};
WhiteBox white_box(const Report& r) {
  WhiteBox out;
  const std::string npcs = r.field("npcs");
  const size_t at = npcs.find("-77:");
  if (at == std::string::npos) return out;
  out.found = true;
  out.health = std::atof(npcs.c_str() + at + 4);
  out.x = std::atof(npcs.c_str() + npcs.find('@', at) + 1);
  return out;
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

TEST_F(DemoRouteWhite, TheWrenchAndTheCompanionsSeedsBeatWhiteAndTheWayOnOpens) {
  RouteScript r;
  r.until(kContinuedPlayFrom + 20).stop("white_door").tap(kDown);
  r.wait(120).stop("white_walk_in");
  r.until(kSwingFrom - 30).stop("white_fight").until(kSwingFrom);
  watch(r, kSwingUntil - kSwingFrom, kWatchEvery);
  std::string lines;
  for (long p = kSwingFrom; p < kSwingUntil; p += kSwingEvery) {
    lines += std::to_string(p) + " down " + std::to_string(kWrench) + "\n" + std::to_string(p + 3) + " up " +
             std::to_string(kWrench) + "\n";
  }
  for (long p = kSwingFrom; p < kSwingUntil; p += kDumpEvery) lines += std::to_string(p) + " state\n";
  r.lines(lines);
  r.until(kSwingUntil + 100).stop("white_gates_up").state();
  r.hold(kLeft, 120).wait(30).stop("white_way_on").state();
  const std::string out = play(kVillagerDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "white_door"), walk = at_stop(at, r, "white_walk_in"),
               fight = at_stop(at, r, "white_fight"), gates = at_stop(at, r, "white_gates_up"),
               way_on = at_stop(at, r, "white_way_on");
  ASSERT_EQ(door.room(), "house 40+") << door.line() << "\n" << out;
  ASSERT_TRUE(way_on.found()) << out;

  // The scene walks him in from the room's right end; White's box waits with its bar to come.
  EXPECT_EQ(walk.room(), "vesh 14+") << walk.line();
  EXPECT_EQ(walk.field("cutscene"), "1") << walk.line();
  EXPECT_GT(x_of(walk), kWhiteWalkTo) << "still walking in: " << walk.line();
  EXPECT_EQ(white_box(walk).health, kWhiteHealth) << walk.line();
  // The fight opens with the bar full, the companion beside him, the protagonist given back.
  EXPECT_EQ(number(fight, "boss_bar"), kWhiteHealth) << fight.line();
  EXPECT_NE(fight.field("npcs").find("100:"), std::string::npos) << "the companion's box: " << fight.line();
  EXPECT_EQ(x_of(fight), kWhiteWalkTo) << fight.line();

  // Through the fight: he stays between the gates (the room sends him on from 584 px off x 1920),
  // keeps some health, and the bar shows White's box.
  const std::map<long, std::map<std::string, std::string>> keys_at = fight_keys(out);
  int blows = 0, crouches = 0;
  double last = kWhiteHealth;
  std::string behave = "0", seeds = "0";
  long fell = 0;
  for (const auto& [pass, report] : at) {
    if (pass < kSwingFrom || pass >= kSwingUntil) continue;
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
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 40+", "vesh 14+", "vesh 29+"}));
}

}  // namespace
