// The nightmare (house 22+) on the game binary, played by a player who answers what the screen
// shows (support/fights/nightmare_play.h): from start point 68 at Normal, the point's difficulty
// page's default, within three tries (Try Again starts the dream over from its first stage); and
// from the town's upgrade, the disk the town's walk from a new game kept once the sixth room's
// statue had saved (a CTest fixture chain: CMakeLists.txt), loaded from the title at the slot's
// own difficulty, Normal, within three tries (Try Again goes back to the villager's statue, one
// door from the dream), then the sixth room's door 2 and the villager's door 22 (x 1400), where
// the protagonist drops into the bed and the dream's walker comes. The
// dream's four stages fall to the nut's hooks, the coils' zaps (the upgraded wrench's spins fill
// the overdrive), the cogs' spins and the wrench on the crawler.
//
// At Normal a hit costs 0.85 of its damage: a touch of the walker or the crawler 8.5, a red shot
// of the flyer or a red column of the third stage 10.2. The first stage need cost him nothing: he
// waits for the nut inside its swing, facing the middle, and turns it till the walker walks at
// him. The second stage's shots fall wherever he runs and leave him some 30 of his 100 (seven
// shots), so the third stage is played to take
// no column at all: at the column's front attack he stands in the gap its pairs leave at the
// middle, at its side attack he stands where the column walks away from, and he spins at the cogs
// only from spots the columns do not reach while he is there. The fourth stage's crawler he
// strikes from beyond its touch.
//
// Tried and not kept: the stalks' heights alone to tell a full charge (near full height a stalk
// stands almost as tall as a full one, and a charge short of it drains); leaving the middle while
// the front attack's pairs pause there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/kinds.h"
#include "game/routes/support/walks/after_the_upgrade.h"
#include "game/routes/support/play/keys_in_turn.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/fights/nightmare_play.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"
#include "game/routes/support/walks/upgrade_walk_places.h"

namespace nightmare_test {

using namespace demo_route;


// The dream's arena: the inner faces of its walls.
constexpr double kArenaLeft = 288, kArenaRight = 1024;

// The x of the dream creature in a report ("npcs 43:1080@896:1376"); -1 without it.
double creature_x(const Report& r) {
  const std::optional<ReportedNpc> creature = npc_in(r, npc_kind::dream_creature);
  return creature ? creature->x : -1;
}

// The dream's keys at a state dump: its stage ("nmset", none once the dream is over) and its two
// stalks' charges ("lerp_stalk1", "lerp_stalk2": 1 full).
struct DreamKeys {
  long pass;
  std::string stage, stalk1, stalk2;
  bool both_full() const { return stalk1 == "1" && stalk2 == "1"; }
};

// The keys of the dumps the player took, each found by the report of its pass.
std::vector<DreamKeys> dream_keys(const std::string& out, const std::vector<long>& passes) {
  std::vector<DreamKeys> keys;
  for (long pass : passes) {
    const size_t at = out.find("Input script: pass " + std::to_string(pass) + " ");
    keys.push_back({pass, dumped_value(out, at, "scene variables", "nmset"), dumped_value(out, at, "scene variables", "lerp_stalk1"),
                    dumped_value(out, at, "scene variables", "lerp_stalk2")});
  }
  return keys;
}

// The pass of the first dump from `after` on whose keys `holds`; -1 without one.
template <class Holds>
long first_dump(const std::vector<DreamKeys>& keys, long after, Holds holds) {
  for (const DreamKeys& k : keys) {
    if (k.pass >= after && holds(k)) return k.pass;
  }
  return -1;
}

// The crawler's health as it comes, and the damage that beats it.
constexpr double kCrawlerHealth = 1080, kCrawlerFallsAt = 80;

// The villager's room's statue between the forest's door and the dream's (x 1330): a new game's
// last save before the dream.
constexpr double kVillagersStatue = 1330;

// The nightmare's player with a report every 25 passes (for the test's own checks), after the
// doors on the way to the villager's room, if any. There he saves at the statue (Down, Return
// closes its page) and takes the dream's door 22; Try Again after a death in the dream puts him
// back at the statue, and he takes the door again.
class WatchedNightmarePlayer : public NightmarePlayer {
 public:
  explicit WatchedNightmarePlayer(std::vector<DoorOnTheWay> doors = {}) : doors_(std::move(doors)) {}
  void play(const Screen& s, Hands& h) override {
    if (doors_.walk(s, h) || to_the_dream(s, h)) return;
    if (s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 25;
    }
    NightmarePlayer::play(s, h);
  }

 private:
  bool to_the_dream(const Screen& s, Hands& h) {
    if (keys_.play(s, h)) return true;
    if (!s.in_play() || s.room() != "house 40+") return false;
    if (!saved_) keys_.walk_to(kVillagersStatue).wait(10).tap(kDown).wait(60).tap(kPause).wait(40);
    saved_ = true;
    keys_.walk_to(villagers_room_door::kNightmare).wait(8).tap(kDown).wait(60);
    keys_.play(s, h);
    return true;
  }

  DoorsOnTheWay doors_;
  KeysInTurn keys_;
  bool saved_ = false;
  long next_report_ = 0;
};

class DemoRouteNightmare : public SlotRoute {
 protected:
  // The dream played to its end from `r` (which brings the protagonist to the bed), with its checks.
  void dream_to_its_end(const RouteScript& r, WatchedNightmarePlayer& player, const std::string& prefix, std::string& log);
};

void DemoRouteNightmare::dream_to_its_end(const RouteScript& r, WatchedNightmarePlayer& player, const std::string& prefix,
                                          std::string& log) {
  const LiveRun::Result run = play_live(r, player, 40000, prefix);
  log = run.log;
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  ASSERT_EQ(stop("walker").room(), "house 22+") << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  for (int stage = 1; stage <= 4; ++stage) {
    ASSERT_GT(player.stage_at[stage], 0) << "the dream's stage " << stage << " came";
  }
  const std::vector<DreamKeys> keys = dream_keys(out, player.dumps);
  // The checks read the try that won: from its walker on.
  const long won_from = player.stage_at[1];
  const long charged_at = first_dump(keys, won_from, [](const DreamKeys& k) { return k.stage == "1" && k.stalk1 == "1"; });
  const long second_stage_at = first_dump(keys, won_from, [](const DreamKeys& k) { return k.stage == "2"; });
  ASSERT_GT(second_stage_at, 0) << "the second stage's key";
  EXPECT_TRUE(charged_at < 0 || second_stage_at > charged_at) << "the second stage comes after the charge";
  EXPECT_LE(player.stage_at[2], second_stage_at + 150) << "the flyer shows as its stage begins";

  // Through the first stage the walker stays between the walls, on the dream's floor.
  int seen = 0;
  for (auto it = at.lower_bound(won_from); it != at.end() && it->first < player.stage_at[2]; ++it) {
    const double x = creature_x(it->second);
    if (x < 0) continue;
    ++seen;
    EXPECT_TRUE(x >= kArenaLeft && x <= kArenaRight) << "the walker inside its arena: " << it->second.line();
    EXPECT_EQ(it->second.room(), "house 22+") << it->second.line();
  }
  EXPECT_GT(seen, 20) << "the walker was there";
  const Report second = stop("second_stage");
  EXPECT_GT(creature_x(second), 0) << "the second stage's creature: " << second.line();

  // The coils' zaps fill both stalks' charges in the second stage, and the third stage follows.
  const long both_charged_at = first_dump(keys, second_stage_at, [](const DreamKeys& k) { return k.stage == "2" && k.both_full(); });
  const long third_stage_at = first_dump(keys, second_stage_at, [](const DreamKeys& k) { return k.stage == "3"; });
  ASSERT_GT(both_charged_at, 0) << "the coils' zaps fill both stalks";
  EXPECT_GT(third_stage_at, both_charged_at) << "the third stage comes after both charges";
  EXPECT_EQ(stop("third_stage").room(), "house 22+") << stop("third_stage").line();

  // The cogs' spins fill both stalks in the third stage; in the fourth the crawler takes the
  // wrench off its 1080 (30 a hit, more while the overdrive the spins filled lasts), and falls once
  // it has lost 80; the dream then ends in its closing scene, on Dunmo's question.
  const long cogs_charged_at = first_dump(keys, third_stage_at, [](const DreamKeys& k) { return k.stage == "3" && k.both_full(); });
  const long fourth_stage_at = first_dump(keys, third_stage_at, [](const DreamKeys& k) { return k.stage == "4"; });
  ASSERT_GT(cogs_charged_at, 0) << "the cogs' spins fill both stalks";
  EXPECT_GT(fourth_stage_at, cogs_charged_at) << "the fourth stage comes after both charges";
  std::vector<double> crawler;
  for (const auto& [pass, report] : at) {
    const double health = npc_health(report, npc_kind::dream_creature);
    if (pass > player.stage_at[4] && health > 0 && (crawler.empty() || crawler.back() != health)) crawler.push_back(health);
  }
  ASSERT_FALSE(crawler.empty()) << "the fourth stage's crawler";
  EXPECT_EQ(crawler.front(), kCrawlerHealth) << "whole as it comes";
  // A blow in the overdrive can take the 80 at once, between two of the player's looks: then the
  // crawler is seen whole and then fallen.
  if (crawler.size() > 1) {
    EXPECT_LE(crawler.back(), kCrawlerHealth - kCrawlerFallsAt) << "hurt by 80 or more before it falls";
  }
  const Report over = stop("dream_over");
  EXPECT_EQ(over.room(), "house 22+") << over.line();
  EXPECT_EQ(over.field("cutscene"), "1") << "the closing scene: " << over.line();
  EXPECT_NE(over.field("texts").find(std::to_string(NightmarePlayer::kDunmosQuestion)), std::string::npos) << "Dunmo's question: " << over.line();
  EXPECT_GT(run.stops.at("dream_over"), player.over_at()) << "after the crawler";
  EXPECT_GT(std::atof(over.field("health").c_str()), 0) << over.line();
  EXPECT_LT(player.tries.deaths(), Tries::kTries) << "within three tries";
}

// From start point 68, Right held from the bed to the arena's right wall, and held there while the
// walker walks: it turns at the left wall and hops back at him, and never walks out of the arena
// (a room's wall blocks the protagonist alone, and the walker walked on through the left one and
// across the room to x 47 and back).
TEST_F(DemoRouteNightmare, TheDreamsWalkerTurnsAtItsArenasWalls) {
  RouteScript r;
  start_at_point(r, 68, Difficulty::relaxed);
  r.wait(60).stop("entered").down(kRight);
  watch(r, 1500, 10);
  r.wait(1500).up(kRight).stop("walked");
  const std::string log = play(r, "nightmare-walls-");
  const std::map<long, Report> at = reports(log);
  ASSERT_EQ(at_stop(at, r, "entered").room(), "house 22+") << log;
  double lowest = kArenaRight, highest = kArenaLeft;
  int seen = 0;
  for (const auto& [pass, report] : at) {
    const double x = creature_x(report);
    if (pass < r.pass_of("entered") || x < 0) continue;
    ++seen;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    EXPECT_TRUE(x >= kArenaLeft && x <= kArenaRight) << "the walker inside its arena: " << report.line();
  }
  EXPECT_GT(seen, 100) << "the walker was there";
  EXPECT_LT(lowest, kArenaLeft + 100) << "it walked to the left wall";
  EXPECT_GE(feet_x(at_stop(at, r, "walked")), 900) << "he kept to the right wall: " << at_stop(at, r, "walked").line();
}

// The dream's last save before it, a new game's way: the villager's room's statue between the
// forest's door and the dream's (x 1330), Down there (the checkpoint saved, Return closes its page),
// then the dream's door 22. At the default difficulty the walker's touches and swipes take his life
// while he stands by the bed; the death screen's Try Again puts him back at the statue, one door
// from the dream, where the start room's opening was the last save before.
class DiesInTheDream : public LivePlayer {
 public:
  void play(const Screen& s, Hands& h) override {
    if (dreamt_ && tries.on_death_screen(s, h)) return h.wait(5);
    if (tries.deaths() > 0 && s.in_play()) {
      if (back_at_ < 0) {
        back_at_ = s.pass();
        return h.wait(60);
      }
      if (s.pass() > back_at_ + 100) return h.finish();
      h.stop("tried_again");
      return h.wait(50);
    }
    if (!s.in_play()) return h.wait(5);
    if (s.room() == "house 22+") {
      dreamt_ = true;
      h.report();
      return h.wait(20);
    }
    if (s.room() != "house 40+" || keys_.play(s, h)) return;
    if (!saved_) {
      saved_ = true;
      keys_.walk_to(kVillagersStatue).wait(10).tap(kDown).wait(60).tap(kPause).wait(40).walk_to(villagers_room_door::kNightmare).wait(8).tap(kDown).wait(60);
      return h.wait(1);
    }
    h.wait(5);
  }
  Tries tries;

 private:
  bool saved_ = false, dreamt_ = false;
  long back_at_ = -1;
  KeysInTurn keys_;
};

TEST_F(DemoRouteNightmare, TheVillagersStatueIsTheLastSaveBeforeTheDream) {
  RouteScript r;
  to_villagers_room(r);
  DiesInTheDream player;
  const LiveRun::Result run = play_live(r, player, 12000, "nightmare-statue-");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_EQ(player.tries.deaths(), 1) << "the walker takes his life at the default difficulty\n"
                                      << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
  ASSERT_EQ(run.stops.count("tried_again"), 1u);
  const Report again = at.count(run.stops.at("tried_again")) != 0 ? at.at(run.stops.at("tried_again")) : Report();
  EXPECT_EQ(again.room(), "house 40+") << "Try Again: " << again.line();
  EXPECT_LT(std::abs(feet_x(again) - kVillagersStatue), 40) << "back at the statue: " << again.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 22+", "house 40+"}));
}

// Start point 68 at Normal: the bed, and the dream played to its end.
TEST_F(DemoRouteNightmare, FromItsStartPointTheDreamsFourStagesFallToTheNutTheCoilsTheCogsAndTheWrench) {
  RouteScript r;
  start_at_point(r, 68, Difficulty::normal);
  WatchedNightmarePlayer player;
  std::string log;
  dream_to_its_end(r, player, "nightmare-point-", log);
}

// The town's upgrade: slot 1 of the disk the town's walk kept, loaded from the title at its own
// difficulty, Normal; the sixth room's door 2, the villager's statue and his door 22 into the
// dream. The slot carries the laboratory's wrench, whose whirl fills the overdrive in the second
// stage.
TEST_F(DemoRouteNightmare, FromTheTownsUpgradeTheDreamsFourStagesFallToTheNutTheCoilsTheCogsAndTheWrench) {
  use_disk(kDiskOfTheUpgrade);
  RouteScript r;
  load_first_slot(r).wait(40).stop("continued").state();
  WatchedNightmarePlayer player({{"house 34+", kSixthRoomDoorX}});
  std::string out;
  dream_to_its_end(r, player, "nightmare-", out);
  const size_t continued = out.find("captured continued.png");
  EXPECT_EQ(dumped_value(out, continued, "story flags", "wrenchplus"), "2") << "the upgraded wrench";
}

}  // namespace nightmare_test
