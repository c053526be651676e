// The city creature's head and rider on the game binary, from start point 47, played through the
// lockstep channel as a player plays it: the keys answer what the screen shows, so the run holds for
// any seed (QUORVANE_ROUTE_SEED). The game reports its state at the stops (the health and place of
// every NPC) and writes their pictures, which stay in the build folder (demo-route/). (The city
// room's usurper and the meeting from a new game are played on into the creature's fall by
// city_creature_won_test.cpp.)

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/city_creature_fight.h"
#include "game/routes/support/fights/city_creature_run.h"
#include "game/routes/support/play/slot_runs.h"

namespace wilds_test {

using namespace demo_route;

// The first NPC of a kind in a report; found false when there is none.
struct Found {
  bool found = false;
  ReportedNpc npc;
};
Found npc_of_kind(const Report& report, int kind) {
  const std::optional<ReportedNpc> n = npc_in(report, kind);
  return n ? Found{true, *n} : Found{};
}

// The protagonist's x ("at x,y").
double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// The looks at the open head, taken before its first blast and that blast's flash (45 passes after
// it opens): the sparkles that drift round the creature pass over its target at one look or
// another. Their stops: "head_open", "head_open_2", ...
constexpr int kHeadLooks = 4;
constexpr long kFirstLook = 6, kLookEvery = 10;
std::string head_look(int look) { return look == 0 ? "head_open" : "head_open_" + std::to_string(look + 1); }

class DemoRouteWilds : public SlotRoute {
 protected:
  // How often the log loaded the room ("city 15+").
  long loads_of(const std::string& room) const {
    long n = 0;
    for (const std::string& loaded : room_loads(log_)) n += loaded == room ? 1 : 0;
    return n;
  }

  const std::string& log() const { return log_; }

  std::string log_;
};

// From start point 47 (the city's room "15+", by its door at x 3200, at the default difficulty): a
// walk right to the usurper's zone (x 3330), whose Down hands the bullet over and chooses it, then
// on right past x 3648, where the meeting hands the creature to its fight: the rider's box (kind
// 6000, 5000 health, which the boss bar shows), the body box and the head box (1110). Only the head
// box, open while the creature vomits, takes the wrench; at 1000 or less the head goes down and the
// rider hangs from it, 100 above the head. Caught by the usurp beam (the usurper bullet charged,
// aimed up at the rider), the rider falls to the ground, the shotgun companion runs up and punches
// a seed in, which costs the rider 35 % of its 5000. Played through the lockstep channel as the
// fight's win plays it (support/fights/city_creature_run.h), to the first seed, with pictures as
// the head opens; each knock costs 8.5 here (its 10 at the default's 85 %), and a death tries again
// from the meeting's checkpoint.
TEST_F(DemoRouteWilds, TheCityCreatureTakesTheWrenchOnItsOpenHeadAndTheSeedOnItsRider) {
  constexpr int kRider = 6000, kHead = 5998, kBody = 5997;
  struct ToTheFirstSeed : LivePlayer {
    city_creature::CreatureRun run{true};
    long hang_stop = -1, fall_stop = -1, punch_stop = -1, try_from = 0;
    int ending = 0, deaths = 0, head_looks = 0;
    void play(const Screen& s, Hands& h) override {
      if (ending > 0) return ending++ > 1 ? h.finish() : h.wait(60);
      run.play(s, h);
      if (run.tries().deaths() != deaths) {
        // A death: the stops are taken again in the next try.
        deaths = run.tries().deaths();
        hang_stop = fall_stop = punch_stop = -1;
        head_looks = 0;
        try_from = s.pass();
      }
      const city_creature::CreatureFight& fight = run.fight();
      const auto stop_once = [&](long& stop, long seen, long after, const char* name) {
        if (stop >= 0 || seen < 0 || s.pass() < seen + after) return;
        h.stop(name);
        stop = s.pass() + 1;
      };
      if (fight.first_open() >= 0 && head_looks < kHeadLooks &&
          s.pass() >= fight.first_open() + kFirstLook + kLookEvery * head_looks && city_creature::CreatureFight::head_shown(s)) {
        h.stop(head_look(head_looks++));
      }
      stop_once(hang_stop, fight.first_hang(), 0, "head_down");
      stop_once(fall_stop, fight.first_fall(), 60, "rider_caught");
      stop_once(punch_stop, fight.first_punch(), 20, "seed");
      if (punch_stop >= 0) ending = 1;
      if (run.tries().out_of_tries()) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 47);
  ToTheFirstSeed player;
  const LiveRun::Result run = play_live(r, player, 20000, "wilds_");
  const std::map<long, Report> reports = demo_route::reports(run.log);
  log_ = run.log;
  const auto stop = [&](const std::string& name) {
    return live_stop(run, reports, name);
  };
  const Report fight = stop("fight");
  ASSERT_EQ(fight.room(), "city 15+") << log();
  for (const auto& [kind, health] : {std::pair{kRider, 5000.0}, {kBody, 1500.0}, {kHead, 1110.0}}) {
    const Found box = npc_of_kind(fight, kind);
    ASSERT_TRUE(box.found) << kind << ": " << fight.line();
    EXPECT_EQ(box.npc.health, health) << kind;
  }
  ASSERT_GE(player.punch_stop, 0) << "no seed in " << Tries::kTries << " tries; last pass " << run.last_pass;

  // Head down: the head box is whole again and the rider's box hangs above the collapsed head.
  const Report down = stop("head_down");
  const Found head = npc_of_kind(down, kHead), rider = npc_of_kind(down, kRider);
  ASSERT_TRUE(head.found && rider.found) << down.line();
  EXPECT_EQ(head.npc.health, 1110);
  EXPECT_EQ(head.npc.x, -250) << "the head closes again";
  EXPECT_LT(rider.npc.y, 440) << "the rider hangs from the head";
  // The swings hurt the open head's box, in the last try, once it has left its parking place.
  bool hurt_open = false;
  for (auto it = reports.lower_bound(player.try_from); it != reports.end(); ++it) {
    const Found box = npc_of_kind(it->second, kHead);
    hurt_open = hurt_open || (box.found && box.npc.x > 0 && box.npc.health < 1110 && box.npc.health > 1000);
  }
  EXPECT_TRUE(hurt_open) << "the wrench hurts the open head";
  // The open head shows where its box is (50 pixels below the head's place): at one look or
  // another the picture's target stands round the box's middle, in the view where the report puts
  // the box.
  ASSERT_GT(player.head_looks, 0) << "no look at the open head";
  const auto target_yellow = [](int r, int g, int b) { return r > 230 && g > 200 && b < 80; };
  double best_target = 0;
  std::string looked;
  for (int look = 0; look < player.head_looks; ++look) {
    const std::string name = head_look(look);
    const Report open = stop(name);
    const Found shown = npc_of_kind(open, kHead);
    ASSERT_TRUE(shown.found && shown.npc.x > 0) << name << ": the open head's box has left its parking place: " << open.line();
    const Picture opened(folder() / (name + ".png"));
    ASSERT_TRUE(opened.full_size()) << name;
    const double view_left = x_of(open) - open.view_x(), view_top = open.y() - open.view_y();
    const int box_x = static_cast<int>(shown.npc.x - view_left), box_y = static_cast<int>(shown.npc.y - view_top);
    ASSERT_TRUE(box_x >= 40 && box_y >= 40 && box_x + 40 <= kPictureWidth && box_y + 40 <= kPictureHeight) << name << ": " << open.line();
    const double target = opened.share({box_x - 40, box_y - 40, box_x + 40, box_y + 40}, target_yellow);
    best_target = std::max(best_target, target);
    looked += "\n" + name + ": " + std::to_string(target) + " round (" + std::to_string(box_x) + ", " + std::to_string(box_y) + ")";
  }
  EXPECT_GT(best_target, 0.05) << "the head's target stands at its box in the view:" << looked;

  const Report caught = stop("rider_caught"), seeded = stop("seed");
  const Found fallen = npc_of_kind(caught, kRider), punched = npc_of_kind(seeded, kRider);
  ASSERT_TRUE(fallen.found && punched.found) << caught.line() << "\n" << seeded.line();
  EXPECT_EQ(fallen.npc.y, 592) << "the caught rider lies on the ground";
  EXPECT_LE(punched.npc.health, fallen.npc.health - 0.35 * 5000) << "the seed's punch";
  EXPECT_GE(punched.npc.health, 200);
  EXPECT_NEAR(x_of(caught), rider.npc.x, 2) << "the beam's swap puts the protagonist where the rider hung";
  EXPECT_EQ(loads_of("city 15+"), 1 + player.run.tries().deaths()) << "the room loads once a try";
  // At the default difficulty each knock the creature gives costs 8.5, its 10 at 85 % (a player
  // who crouches under the blasts and keeps off the body may take none before the seed).
  double before = -1;
  for (auto it = reports.lower_bound(player.try_from); it != reports.end(); ++it) {
    if (it->second.room() != "city 15+" || it->second.field("frame") != "1") continue;
    const double health = std::atof(it->second.field("health").c_str());
    if (before > 0 && health < before && health > 0) {
      EXPECT_NEAR(before - health, 8.5, 1e-6) << it->second.line();
    }
    before = health;
  }
}

}  // namespace wilds_test
