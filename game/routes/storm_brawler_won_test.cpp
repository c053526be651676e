// The brawler's second fight in the storm (house 19+) won on the game binary with a player's keys,
// from its start point (60). Walking left past x 3840 plays the storm's first scene, whose end
// starts the fight: his bar shows 500, and his health cannot fall below 200 until he is full of
// seeds. Each time the wrench brings him to half health he falls to his knees; Down beside him
// then plants a seed, and he heals to full. From three seeds on he runs to the middle after the
// seed and punches the glass, with a line for the third, fourth and fifth seed; with five he
// vomits as he gets up and is full of seeds: from then on he only lurches after the protagonist
// and fires, and the wrench beats him. His fall hands the room to the closing scene of his part,
// which opens the arena's west wall; past x 1980 the beast wakes.
//
// The fight's random draws come from the route's seed, so his moves come at the same passes in
// every run: the keys below were found by playing the fight a step at a time, walking at him and
// jumping over his shock waves and shots where a jump was found that clears them. The walk's
// checkpoint, continued (walks_test.cpp), wins the same fight with keys of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/storm_brawler_keys.h"
#include "tools/content/start_points.h"

namespace storm_brawler_won_test {

using namespace demo_route;

class DemoRouteStorm : public PointRoute {
 protected:
  void play(Run& run) { PointRoute::play(run, "storm-"); }
};

// The fight's keys (storm_brawler_keys.h), from the first pass after the walk that starts the
// fight, and its jumps.
constexpr const char* kFightKeys =
    "<<<<<<L-LLlrrrRRRRRrRRr-lrLL-R>>RRR<<<<<<<<<<<<<<<<<<LLL<<<<<LLllRRR>>>>>>LLLL<<<<<<-<<-LR"
    "RRRRRRR-R>->>><<<<<<<RRRR<<<<<<lLLLrrrRrRRRRRRRRRL<<<<>>>-LllL<<<<<<<<<<<<<<LLLLLrRRRRR>lr"
    "r-rrrrLLL<<<<<<<LLLLLLL<<<<<<<<<<<<<<<<<<<<<<L>>>>RrlLLLLLLLLLl>LLLLLLL";
const std::vector<long> kJumps = {176, 527, 648, 777, 2023, 2082, 2301, 2348, 3487, 3498, 4319, 4371, 5433};
// The room is looked at every this many passes of the fight and of what follows it.
constexpr long kLookEvery = 30;

// The boss's health in a report ("npcs 1005:230@3413:2000,..."), or -1 when he is not there.
double brawler_health(const Report& report) { return npc_health(report, kStormBrawler); }

double protagonist_x(const Report& report) { return std::atof(report.field("at").c_str()); }

TEST_F(DemoRouteStorm, TheBrawlerFullOfSeedsFallsToTheWrenchAndHisClosingSceneOpensTheWestWall) {
  const auto points = start_points();
  const StartPoint* storm = nullptr;
  for (const StartPoint& p : points) {
    if (p.point == 60) storm = &p;
  }
  ASSERT_NE(storm, nullptr);
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, storm->point);
  r.stop("arrived").hold(kLeft, 120);
  const long fight_from = r.now();
  play_storm_fight_keys(r, kFightKeys, kJumps);
  const long fight_to = r.now();
  r.wait(300).stop("fallen").wait(599).hold(kLeft, 500).wait(29).stop("beyond_the_wall");
  for (long pass = fight_from; pass < r.now(); pass += kLookEvery) r.at(pass, "report");
  play(run);

  const Report arrived = run.stop("arrived");
  ASSERT_EQ(arrived.room(), std::string(storm->area) + " " + storm->room) << arrived.line() << run.log;
  // During the fight: the bar, his health falling under the wrench, below 200 once he is full of
  // seeds, and his lines for the first seed (3192), the third, fourth and fifth (3182 to 3184) and
  // for being full of seeds (3185). The protagonist lives through it.
  std::string bar_at_start;
  double lowest = 500;
  std::set<std::string> lines;
  long last_seen = -1;
  for (const auto& [pass, report] : run.at) {
    if (pass < fight_from || pass > fight_to) continue;
    EXPECT_GT(std::atof(report.field("health").c_str()), 0) << report.line();
    const double health = brawler_health(report);
    if (health < 0) continue;
    if (bar_at_start.empty()) bar_at_start = report.field("boss_bar");
    lowest = std::min(lowest, health);
    last_seen = pass;
    std::string texts = report.field("texts") + ",";
    for (size_t from = 0, comma; (comma = texts.find(',', from)) != std::string::npos; from = comma + 1) {
      lines.insert(texts.substr(from, comma - from));
    }
  }
  EXPECT_EQ(bar_at_start, "500");
  EXPECT_LT(lowest, 200) << "the health floor stays until he is full of seeds";
  for (const char* line : {"3192", "3182", "3183", "3184", "3185"}) EXPECT_EQ(lines.count(line), 1u) << line;
  ASSERT_GT(last_seen, fight_from);
  EXPECT_LT(last_seen, fight_to) << "he falls before the fight's keys end";
  // Won: he is gone, his bar with him, and the protagonist stands on the storm's floor.
  const Report fallen = run.stop("fallen");
  EXPECT_EQ(brawler_health(fallen), -1) << fallen.line();
  EXPECT_EQ(fallen.field("boss_bar"), "none") << fallen.line();
  EXPECT_EQ(fallen.y(), arrived.y()) << fallen.line();
  // His closing scene opens the west wall (x 2528): walking left goes through where it stood, and
  // past x 1980 the beast wakes with its bar.
  const Report beyond = run.stop("beyond_the_wall");
  EXPECT_LT(protagonist_x(beyond), 1980) << beyond.line();
  EXPECT_EQ(beyond.field("boss_bar"), "1350") << beyond.line();
  EXPECT_GT(std::atof(beyond.field("health").c_str()), 0) << beyond.line();
  const std::vector<std::string> rooms = room_loads(run.log);
  EXPECT_EQ(std::count(rooms.begin(), rooms.end(), arrived.room()), 1) << run.log;
}

}  // namespace
