// Starts from a new game: the wrench, the start room's door 1 (x 1000) to the sixth room, its
// door 2 (x 1170) to the villager's room (house "40+"), and her door 17 at the room's right end
// (x 2040) into the island's room "vesh" "14+", before the island's story has begun. White's fight
// there is won on the game binary at the default difficulty, played by what the screen shows: the
// flag trigger at the door has set the island's story at White's scene (the island's door, with
// its own trigger, stands left of the way in), whose scene walks the protagonist from the room's
// right end into the middle screen (the arrival saves the checkpoint Try Again starts from), where
// White and the companion wait; the gates drop and the glasses fight starts with White's bar full.
// The protagonist faces White wherever he is, walks up to him when he stands off, and swings the
// wrench (Z) while he is within reach: White comes at him with his dash (his arm raised, "Point")
// and stands for his beam ("Red Glasses"), and each blow that lands takes 30 off the bar, the
// companion's shotgun 100. At 40 % White crouches and heals to full while the companion runs in
// and punches a seed into him; each seed drains him, and the third finishes him. The scene after
// his fall raises the gates, and walking left out of the middle screen carries the protagonist on
// to the shock machine's hall (vesh "29+"), whose fight the island's story has left behind by then.
//
// Tried and left: the swings on the spot where the scene leaves him (Z every 8 passes, whatever
// White did) won too, on every seed tried, but answered nothing the screen showed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/island_reports.h"
#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/play/live_play.h"
#include "tools/content/scene_file_writer.h"

namespace white_won_test {

using namespace demo_route;

class DemoRouteWhite : public SlotRoute {};

// The villager's room's doors: the one the sixth room's door 2 leads to (x 120), and White's.
constexpr int kSixthRoomDoorX = 1170, kVillagerArrivalX = 120, kWhiteDoorX = 2040;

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

// White's fight as a player fights it: White (N_White) faced wherever he is, walked up to when he
// stands off more than a step away, and the wrench swung (Z, every 8 passes) while he is within its
// reach. Once the bar is gone the scene raises the gates: left out of the middle screen. Stops:
// "white_walk_in" (the scene walking him in), "white_fight" (given back with the bar up),
// "white_gates_up" (with the story), "white_way_on" (the next room). A report and the fight's keys
// every 20 passes of the fight, for the checks.
class WhiteFighter : public LivePlayer {
 public:
  static constexpr double kWalkUpFrom = 130, kSwingReach = 140;
  static constexpr long kSwingEvery = 8, kSwingHeld = 3, kDumpEvery = 20;

  explicit WhiteFighter(long door) : door_(door) {}
  long fight_from = -1, fell_at = -1;
  bool done = false;
  Tries tries;
  std::map<std::string, long> dumps;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < door_ + 120) return h.wait_until(door_ + 120);
    if (!looking_) {
      for (int type : {type_id::N_White, type_id::Tavik}) h.look(type);
      looking_ = true;
      h.stop("white_walk_in");
      return h.wait(2);
    }
    if (tries.on_death_screen(s, h)) return tries.out_of_tries() ? h.finish() : h.wait(5);
    if (!s.in_play()) return h.wait(2);
    if (s.room() == "vesh 29+") {
      h.walk(0);
      if (way_on_from_ < 0) {
        way_on_from_ = s.pass();
        return h.wait(30);
      }
      if (!done) {
        done = true;
        h.stop("white_way_on");
        dumps["white_way_on"] = s.pass();
        h.report();
        h.dump_state();
        return h.wait(5);
      }
      return h.finish();
    }
    if (s.in_scene()) {
      h.walk(0);
      return h.wait(2);
    }
    if (fight_from < 0) {
      fight_from = s.pass();
      h.stop("white_fight");
      return h.wait(2);
    }
    if (fell_at < 0 && s.boss_bar() < 0) fell_at = s.pass();
    if (fell_at >= 0) return leave(s, h);
    if (s.pass() - dumped_at_ >= kDumpEvery) {
      h.report();
      h.dump_state();
      dumped_at_ = s.pass();
    }
    const std::vector<ShownSprite> white = s.sprites(type_id::N_White);
    if (white.empty()) {
      h.walk(0);
      return h.wait(2);
    }
    const double off = white.front().x - s.x();
    const bool want_left = off < 0;
    const bool facing_left = s.faces_left();
    h.walk(std::abs(off) > kWalkUpFrom || want_left != facing_left ? (want_left ? kLeft : kRight) : 0);
    if (std::abs(off) <= kSwingReach && s.pass() - swung_at_ >= kSwingEvery) {
      h.tap(kWrench, kSwingHeld);
      swung_at_ = s.pass();
    }
    return h.wait(2);
  }

 private:
  // The gates up after his fall: a look, then left out of the middle screen.
  void leave(const Screen& s, Hands& h) {
    if (!dumps.count("white_gates_up")) {
      if (s.pass() < fell_at + 100) return h.wait_until(fell_at + 100);
      h.stop("white_gates_up");
      dumps["white_gates_up"] = s.pass();
      h.report();
      h.dump_state();
      return h.wait(2);
    }
    h.walk(kLeft);
    return h.wait(4);
  }
  long door_;
  bool looking_ = false;
  long swung_at_ = -100, dumped_at_ = -100, way_on_from_ = -1;
};

// A new game to White's door: the villager's room's arrival, her door 17; the pass of the Down
// there comes back.
long walk_to_whites_door(RouteScript& r) {
  into_the_sixth_room(r);
  r.hold(kRight, passes_to_walk(kVillagerArrivalX, kSixthRoomDoorX)).wait(10).stop("sixth_room_door").tap(kDown);
  r.wait(120).stop("villager_room");
  r.hold(kRight, passes_to_walk(kVillagerArrivalX, kWhiteDoorX)).wait(10).stop("white_door");
  const long door = r.now();
  r.tap(kDown);
  return door;
}

TEST_F(DemoRouteWhite, TheWrenchAndTheCompanionsSeedsBeatWhiteAndTheWayOnOpens) {
  RouteScript r;
  const long door_pass = walk_to_whites_door(r);
  WhiteFighter player(door_pass);
  const LiveRun::Result run = play_live(r, player, door_pass + 9000, "white-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) { return report_at_stop(at, r, run, name); };
  ASSERT_TRUE(player.done) << "White was not beaten by pass " << run.last_pass;
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  std::printf("White's fight: %d deaths, %ld passes from the fight's start to his fall\n", player.tries.deaths(), player.fell_at - player.fight_from);
  const Report villager = stop("villager_room"), door = stop("white_door"), walk = stop("white_walk_in"),
               fight = stop("white_fight"), gates = stop("white_gates_up"), way_on = stop("white_way_on");
  ASSERT_EQ(villager.room(), "house 40+") << villager.line() << "\n" << run.log;
  EXPECT_EQ(feet_x(villager), kVillagerArrivalX) << villager.line();
  ASSERT_EQ(door.room(), "house 40+") << door.line();
  EXPECT_LT(std::abs(feet_x(door) - kWhiteDoorX), 32) << door.line();

  // The scene walks him in from the room's right end; White's box waits with its bar to come.
  EXPECT_EQ(walk.room(), "vesh 14+") << walk.line();
  EXPECT_EQ(walk.field("cutscene"), "1") << walk.line();
  EXPECT_GT(x_of(walk), kWhiteWalkTo) << "still walking in: " << walk.line();
  EXPECT_EQ(white_box(walk).health, kWhiteHealth) << walk.line();
  // The fight opens with the bar up, the companion beside him, the protagonist given back where the
  // scene left him.
  EXPECT_TRUE(white_box(fight).found) << "White stands for his fight again: " << fight.line();
  EXPECT_GT(number(fight, "boss_bar"), 0) << fight.line();
  EXPECT_TRUE(npc_in(fight, 100).has_value()) << "the companion's box: " << fight.line();
  EXPECT_EQ(x_of(fight), kWhiteWalkTo) << fight.line();

  // Through the fight: he stays between the gates (the room sends him on from 584 px off x 1920),
  // keeps some health, and the bar shows White's box.
  const std::map<long, std::map<std::string, std::string>> keys_at = fight_keys(run.log);
  int blows = 0, crouches = 0;
  double last = kWhiteHealth;
  std::string behave = "0", seeds = "0";
  for (const auto& [pass, report] : at) {
    if (pass < player.fight_from || pass >= player.fell_at) continue;
    ASSERT_EQ(report.room(), "vesh 14+") << report.line();
    EXPECT_LT(std::abs(x_of(report) - kWhiteRoomMiddle), 584) << report.line();
    if (const auto k = keys_at.find(pass); k != keys_at.end()) {
      if (k->second.at("behave") == "3" && behave != "3") ++crouches;
      behave = k->second.at("behave");
      seeds = k->second.at("seeds");
    }
    const WhiteBox w = white_box(report);
    if (!w.found || w.health <= 0) continue;
    // Before the first seed nothing drains him: a drop of 30 is a wrench blow (the companion's
    // shot takes 100).
    if (seeds == "0" && last - w.health == 30) ++blows;
    last = w.health;
  }
  EXPECT_GE(blows, 3) << "the wrench's blows land on White";
  EXPECT_EQ(crouches, 3) << "three times weakened, three seeds";
  EXPECT_GT(player.fell_at, 0) << "White falls";
  // The third seed makes eight: the finishing drain.
  EXPECT_NE(run.log.find(" seeds=8 "), std::string::npos) << "the third seed finishes him";

  // The scene after his fall: the bar gone, White's box gone, the protagonist at the middle, his
  // health refilled, the island's door key written.
  EXPECT_EQ(gates.field("boss_bar"), "none") << gates.line();
  EXPECT_FALSE(white_box(gates).found) << gates.line();
  EXPECT_EQ(x_of(gates), kWhiteRoomMiddle) << gates.line();
  EXPECT_EQ(number(gates, "health"), 100) << gates.line();
  const size_t gates_state = run.log.find("Game state, story flags:",
                                          run.log.find("Input script: pass " + std::to_string(player.dumps.at("white_gates_up")) + " "));
  EXPECT_EQ(dumped_value(run.log, gates_state, "story flags", "fuckveshdoor"), "1");
  // The gates are up: walking left leaves the middle screen, and the room sends him on.
  EXPECT_EQ(way_on.room(), "vesh 29+") << way_on.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + 4),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "vesh 14+"}));
  EXPECT_EQ(rooms.back(), "vesh 29+");
}

}  // namespace white_won_test
