// The homecoming on the game binary, from start point 71 (house 23+, the cave ride) at the default
// difficulty, watched as a player watches it (live_play.h; the way home takes no key): the ride's
// six gadgets travel across the view, which holds the band where they run; the reforestation
// (24+) follows; its "goroom" leads to the village ("blocky" 3+1, the room the story holds for 3+
// since the station's meeting), whose closing scene leads to the street (2+1), whose scene leads
// home (house 1+1), whose scene leads to the credits (25+). In each closing room the characters
// who welcome him stand in the view and say their lines, one after the other, each over its
// speaker; every scene file the way loads is there. Every room of the way loads once, in that
// order; once the village's closing has played, the protagonist is drawn standing on the floor
// again (the ride draws him lower than he stands).
//
// The gadgets are looked at as the next draw draws them (the sprites of their type on the
// screen), not on pictures, so the ride's check holds whatever the run's seed puts where.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/slot_runs.h"
#include "tools/content/scene_file_writer.h"

namespace homecoming_test {

using namespace demo_route;

class DemoRouteHomecoming : public SlotRoute {};

constexpr int kViewWidth = 1280, kViewHeight = 720;
// A look every few passes is enough to follow the ride and the scenes.
constexpr long kLookEvery = 5;
// A line is read a second after it opens: the stop's picture shows it whole.
constexpr long kLineRead = 60;
// From the point's arrival to the credits, at most (the ride and the reforestation take about
// fifteen seconds, each closing room about ten).
constexpr long kWayHomeAtMost = 4200;
constexpr long kCreditsFadeIn = 120;

struct Closing {
  const char* room;
  std::vector<int> characters;  // the types of who welcomes him there
  std::vector<int> lines;
};
const std::vector<Closing>& closings() {
  static const std::vector<Closing> all = {
      {"blocky 3+1", {type_id::N_Yeska, type_id::N_Pimbrel}, {kVillageClosingLines[0], kVillageClosingLines[1]}},
      {"blocky 2+1", {type_id::N_Sumira, type_id::N_Varrowyn}, {kStreetClosingLines[0], kStreetClosingLines[1]}},
      {"house 1+1", {type_id::N_Yeska}, {kHomeClosingLines[0], kHomeClosingLines[1]}},
  };
  return all;
}

// Whether a sprite's box lies (partly) inside the view the screen shows.
bool in_view(const Screen& s, const ShownSprite& sprite) {
  const double left = s.view_left(), top = s.view_top();
  return sprite.right > left && sprite.left < left + kViewWidth && sprite.bottom > top && sprite.top < top + kViewHeight;
}

// Watches the way home: the rooms it passes, the gadgets in view on the ride, who stands in view
// in each closing room and which of its lines show, and stops a second into each line.
struct WayHome : LivePlayer {
  long from = 0;
  std::vector<std::string> rooms;
  int ride_looks = 0, ride_looks_with_gadgets = 0, most_gadgets = 0;
  std::vector<double> ride_view_tops;
  std::map<std::string, std::set<int>> seen_characters, seen_lines;
  std::map<int, long> line_opened;
  // The protagonist's figure against his feet, in the rooms after the village's closing.
  std::vector<double> figure_offsets;
  long credits_at = -1;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) {
      for (int type : {type_id::Gadget, type_id::Tavik, type_id::N_Yeska, type_id::N_Pimbrel, type_id::N_Sumira,
                       type_id::N_Varrowyn}) {
        h.look(type);
      }
    }
    h.wait(kLookEvery);
    if (!s.in_play()) return;
    if (rooms.empty() || rooms.back() != s.room()) rooms.push_back(s.room());
    if (s.room() == "house 23+") watch_the_ride(s);
    for (const Closing& c : closings()) {
      if (s.room() == c.room) watch_a_closing(s, h, c);
    }
    if ((s.room() == "blocky 2+1" || s.room() == "house 1+1")) {
      for (const ShownSprite& figure : s.sprites(type_id::Tavik)) figure_offsets.push_back(figure.y - s.y());
    }
    if (s.room() == "house 25+" && credits_at < 0) credits_at = s.pass();
    // The credits fade in from black.
    if (credits_at >= 0 && s.pass() >= credits_at + kCreditsFadeIn) {
      h.stop("credits");
      h.finish();
    }
  }

  void watch_the_ride(const Screen& s) {
    ++ride_looks;
    int gadgets = 0;
    for (const ShownSprite& g : s.sprites(type_id::Gadget)) gadgets += in_view(s, g) ? 1 : 0;
    ride_looks_with_gadgets += gadgets > 0 ? 1 : 0;
    most_gadgets = std::max(most_gadgets, gadgets);
    ride_view_tops.push_back(s.view_top());
  }

  void watch_a_closing(const Screen& s, Hands& h, const Closing& c) {
    for (int type : c.characters) {
      for (const ShownSprite& who : s.sprites(type)) {
        if (in_view(s, who)) seen_characters[c.room].insert(type);
      }
    }
    for (int line : c.lines) {
      if (!s.shows_text(line)) continue;
      seen_lines[c.room].insert(line);
      if (line_opened.count(line) == 0) line_opened[line] = s.pass();
      if (s.pass() - line_opened[line] >= kLineRead && s.pass() - line_opened[line] < kLineRead + kLookEvery) {
        h.stop("line" + std::to_string(line));
      }
    }
  }
};

TEST_F(DemoRouteHomecoming, TheRidesGadgetsShowAndTheWayHomeLeadsThroughTheVillageToTheCredits) {
  RouteScript r;
  start_at_point(r, 71);
  WayHome player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, r.now() + kWayHomeAtMost, "homecoming-");
  const std::map<long, Report> at = reports(run.log);

  // The ride: the view holds the band one view height down, where the gadgets travel, and they
  // are in it for most of the ride, several at once.
  ASSERT_FALSE(player.rooms.empty()) << run.log;
  EXPECT_EQ(player.rooms.front(), "house 23+");
  ASSERT_GT(player.ride_looks, 20) << "the ride was watched";
  // (The view eases onto the band as the ride starts and off it as the ride ends.)
  const auto held = std::count_if(player.ride_view_tops.begin(), player.ride_view_tops.end(),
                                  [](double top) { return std::abs(top - kViewHeight) <= 16; });
  EXPECT_GE(held * 10, static_cast<long>(player.ride_view_tops.size()) * 9) << "the view's top on the ride";
  EXPECT_GE(player.ride_looks_with_gadgets * 2, player.ride_looks) << "the travelling gadgets in view";
  EXPECT_GE(player.most_gadgets, 2) << "several gadgets in view at once";

  // Each closing room: who welcomes him stands in the view, and says both lines, one after the
  // other; each line's stop picture was kept.
  for (const Closing& c : closings()) {
    EXPECT_EQ(player.seen_characters[c.room], std::set<int>(c.characters.begin(), c.characters.end())) << c.room;
    EXPECT_EQ(player.seen_lines[c.room], std::set<int>(c.lines.begin(), c.lines.end())) << c.room;
    for (int line : c.lines) {
      ASSERT_EQ(run.stops.count("line" + std::to_string(line)), 1u) << "line " << line << " in " << c.room;
      const auto stop = at.find(run.stops.at("line" + std::to_string(line)));
      ASSERT_NE(stop, at.end());
      EXPECT_EQ(stop->second.room(), c.room) << stop->second.line();
    }
    EXPECT_LT(player.line_opened[c.lines[0]], player.line_opened[c.lines[1]]) << "one line, then the next: " << c.room;
  }
  // After the village's closing he is drawn where he stands, not sunk into the ground.
  ASSERT_FALSE(player.figure_offsets.empty());
  for (double off : player.figure_offsets) EXPECT_NEAR(off, 0, 2) << "his figure against his feet";

  ASSERT_GE(player.credits_at, 0) << "the credits came: " << run.log;
  EXPECT_EQ(run.log.find("Room not loaded"), std::string::npos);
  EXPECT_EQ(run.log.find("Could not load data.array ./data\\scene"), std::string::npos) << "every scene of the way is there";
  const std::vector<std::string> loads = room_loads(run.log);
  const std::vector<std::string> way = {"house 23+", "house 24+", "blocky 3+1", "blocky 2+1", "house 1+1", "house 25+"};
  auto first = std::find(loads.begin(), loads.end(), way.front());
  ASSERT_NE(first, loads.end()) << run.log;
  EXPECT_EQ(std::vector<std::string>(first, loads.end()), way) << "each room of the way once, in order";
}

}  // namespace homecoming_test
