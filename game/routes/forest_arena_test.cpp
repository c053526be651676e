// The forest's arena (descent 3+) won on the game binary from a new game's walk, at the default
// difficulty, by a player who answers what the screen shows: the villager's door 4 into the forest,
// Down at the save statue on the way (x 2150; Return closes its page), left past x 1280: the arena
// holds him, its roller comes and falls to the wrench, its pods hatch two critters; a swing at the
// pounder's front knocks it back and stuns it, a jump over it and a swing at its back take it, shots
// up from under the shelf take its crawler, and the third death opens the walls for good. Each
// stop's picture stays in the build folder (demo-route/walks-*.png).
//
// Tried and not kept: the charged shot at the pounder and a jump against its front (the keys were
// fitted to where one seed's roller left him, and on others the pounder was never reached behind
// and the critters the shots set on him wore him down); Z every nine passes at the roller wherever
// it rolled (the turn to face it as it comes is what lands the hits).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/play/keys_in_turn.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "runtime/scene/hashtable.h"

namespace forest_arena_test {

using namespace demo_route;

class DemoRouteForestArena : public SlotRoute {};

// The forest (descent 3+) from a new game: the villager's door 4 puts him at x 2400; the statue
// stands at x 2150; walking left past x 1280 closes its arena and holds him while the view slides
// over; then its first wave: a roller bursting out of the floor at x 864 (250 health), which the
// wrench wears down, and two critters that hatch from the pods at x 1000. The walls want three
// dead, and every enemy of the room that dies while the fight is on counts. A critter takes only
// the usurper's ray and the burst of a missile or of an electrified bomb or swing, none of which
// this walk carries: the wrench only stuns it. So the roller, the pounder and the shelf's crawler
// are the three.
constexpr int kForestArrival = 2400, kStatueX = 2150, kForestArenaLine = 1280, kRollerX = 864;
constexpr double kRollerHealth = 250, kCritterHealth = 50, kPodX = 1000;
// The arena's key (a story flag) once its walls have opened for good.
constexpr const char* kForestArenaKey = "descent_3+_fight";
constexpr const char* kArenaDone = "400";

// The first sprite of `type` shown whose `which` holds.
template <class Which>
std::optional<ShownSprite> shown(const Screen& s, int type, Which which) {
  for (const ShownSprite& sprite : s.sprites(type)) {
    if (which(sprite)) return sprite;
  }
  return std::nullopt;
}

// The arena's player. The roller (a Gadget "Enemy_Controller" rolling on the floor): face it as it
// comes within 200 px and swing. The pounder (its EyePounderBody, at x 700, in view once he walks
// back left to x 1250): from 110 px off its front a swing, which it turns away and which knocks it
// back and stuns it, then a jump over it, a turn and two swings at its back. The crawler on the
// shelf (its ForestShockerBody, 220 px up): under it, Up held as C fires, Z after each shot at the
// critters coming. Each is gone once it has not shown for a second.
class ForestArenaPlayer : public LivePlayer {
 public:
  void play(const Screen& s, Hands& h) override {
    if (done_at_ >= 0) return s.pass() > done_at_ ? h.finish() : h.wait(done_at_ - s.pass());
    if (s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 10;
    }
    if (in_the_forest_ && tries.on_death_screen(s, h)) {
      // Try Again starts at the statue's checkpoint: the arena from the start.
      keys_.clear();
      phase_ = Phase::walk_in;
      roller_seen_ = pounder_seen_ = under_shelf_ = false;
      return h.wait(5);
    }
    if (tries.out_of_tries()) return h.finish();
    if (!s.in_play() || s.room() != "descent 3+") return h.wait(5);
    if (!looking_) {
      looking_ = true;
      in_the_forest_ = true;
      for (int type : {type_id::Gadget, type_id::EyePounderBody, type_id::ForestShockerBody}) h.look(type);
      // The door's fade: the forest shows once it has played.
      keys_.wait(100);
      return h.wait(1);
    }
    if (!at_statue_) {
      at_statue_ = true;
      arrived_at = s.pass();
      h.report();
      keys_.walk_to(kStatueX).wait(10).tap(kDown).wait(60);
      statue_ = true;
      return h.wait(1);
    }
    if (keys_.play(s, h)) return;
    if (statue_) {
      statue_ = false;
      h.stop("statue");
      keys_.tap(kPause).wait(40);
      return h.wait(1);
    }
    switch (phase_) {
      case Phase::walk_in: return walk_in(s, h);
      case Phase::held: return held(s, h);
      case Phase::roller: return roller(s, h);
      case Phase::pounder: return pounder(s, h);
      case Phase::crawler: return crawler(s, h);
      case Phase::open: return open(s, h);
    }
  }

  Tries tries;
  long arrived_at = -1, held_at = -1, roller_gone_at = -1, pounder_gone_at = -1, crawler_gone_at = -1;

 private:
  enum class Phase { walk_in, held, roller, pounder, crawler, open };

  void walk_in(const Screen& s, Hands& h) {
    if (s.x() > kForestArenaLine - 8 && !s.in_scene()) {
      h.press(kLeft);
      return h.wait(1);
    }
    h.release(kLeft);
    held_at = s.pass();
    h.stop("held");
    phase_ = Phase::held;
    h.wait(5);
  }
  void held(const Screen& s, Hands& h) {
    if (s.in_scene()) return h.wait(5);
    phase_ = Phase::roller;
    seen_ = s.pass();
    h.wait(1);
  }
  void roller(const Screen& s, Hands& h) {
    constexpr double kOnTheFloor = 480, kComing = 200;
    const auto r = shown(s, type_id::Gadget, [](const ShownSprite& g) { return g.animation == "Enemy_Controller" && g.y > kOnTheFloor; });
    if (!r) {
      if (roller_seen_ && s.pass() - seen_ > 60) {
        roller_gone_at = s.pass();
        h.stop("swung");
        phase_ = Phase::pounder;
        return h.wait(1);
      }
      h.tap(kWrench);
      return h.wait(9);
    }
    if (!roller_seen_) {
      roller_seen_ = true;
      h.stop("roller");
    }
    seen_ = s.pass();
    if (std::abs(r->x - s.x()) < kComing) {
      h.tap(r->x > s.x() ? kRight : kLeft, 1);
      keys_.wait(2).tap(kWrench, 3).wait(4);
    }
    h.wait(2);
  }
  void pounder(const Screen& s, Hands& h) {
    const auto p = shown(s, type_id::EyePounderBody, [](const ShownSprite&) { return true; });
    if (!p) {
      if (pounder_seen_ && s.pass() - seen_ > 60) {
        pounder_gone_at = s.pass();
        h.stop("pounded");
        phase_ = Phase::crawler;
        return h.wait(1);
      }
      // Back left until it shows: it stands at x 700.
      if (!pounder_seen_) keys_.walk_to(1250, 200);
      return h.wait(5);
    }
    pounder_seen_ = true;
    seen_ = s.pass();
    const double side = s.x() > p->x ? 1 : -1;
    const int near_side = side > 0 ? kRight : kLeft, far_side = side > 0 ? kLeft : kRight;
    if (std::abs(s.x() - p->x) > 120) {
      keys_.walk_to(p->x + side * 110, 120);
      return h.wait(1);
    }
    keys_.tap(far_side, 1).wait(2).tap(kWrench).wait(14).tap(kJump, 22).walk_to(p->x - side * 70, 120);
    keys_.tap(near_side, 1).wait(2).tap(kWrench).wait(12).tap(kWrench).wait(20);
    h.wait(1);
  }
  void crawler(const Screen& s, Hands& h) {
    const auto c = shown(s, type_id::ForestShockerBody, [](const ShownSprite&) { return true; });
    if (!c) {
      if (s.pass() - seen_ > 60) {
        crawler_gone_at = s.pass();
        phase_ = Phase::open;
        return h.wait(1);
      }
      return h.wait(5);
    }
    seen_ = s.pass();
    if (!under_shelf_) {
      under_shelf_ = true;
      h.stop("under_shelf");
    }
    keys_.walk_to(c->x, 120).press(kUp).wait(3).tap(kShoot).wait(3).release(kUp).wait(10).tap(kWrench).wait(12);
    h.wait(1);
  }
  void open(const Screen& s, Hands& h) {
    if (s.pass() < crawler_gone_at + 400) return h.wait(10);
    h.stop("open");
    h.dump_state();
    done_at_ = s.pass() + 5;
    h.wait(1);
  }

  bool looking_ = false, in_the_forest_ = false, at_statue_ = false, statue_ = false, roller_seen_ = false, pounder_seen_ = false, under_shelf_ = false;
  Phase phase_ = Phase::walk_in;
  KeysInTurn keys_;
  long seen_ = -1, next_report_ = 0, done_at_ = -1;
};

TEST_F(DemoRouteForestArena, TheForestsArenaOpensForGoodOnceItsRollerThePounderAndTheCrawlerHaveFallen) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kForest);
  ForestArenaPlayer player;
  const LiveRun::Result run = play_live(r, player, 12000, "walks-");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const Report forest = at.count(player.arrived_at) != 0 ? at.at(player.arrived_at) : Report(), statue = stop("statue"), held = stop("held"), roller = stop("roller");
  const Report swung = stop("swung"), pounded = stop("pounded"), open = stop("open");
  ASSERT_EQ(forest.room(), "descent 3+") << forest.line() << "\n" << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  EXPECT_EQ(feet_x(forest), kForestArrival) << forest.line();
  // The statue on the way saves the checkpoint in the forest, its page opens and Return closes it.
  EXPECT_LT(std::abs(feet_x(statue) - kStatueX), 30) << statue.line();
  EXPECT_EQ(statue.field("newpause"), "15") << "the statue's page: " << statue.line();
  EXPECT_LE(player.tries.deaths(), Tries::kTries - 1) << "won within three tries";
  const size_t saved = out.find("Save ./data\\point", out.find("Input script: pass " + std::to_string(player.arrived_at) + " "));
  ASSERT_NE(saved, std::string::npos) << "the statue saves no checkpoint";
  EXPECT_LT(saved, out.find("captured held.png")) << "the checkpoint comes before the arena";
  Hashtable point(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "3+") << "the checkpoint stands in the forest";
  EXPECT_LT(feet_x(held), kForestArenaLine) << held.line();
  EXPECT_EQ(held.field("cutscene"), "1") << "the arena holds him: " << held.line();
  const std::optional<ReportedNpc> came = npc_in(roller, npc_kind::enemy_controller);
  ASSERT_TRUE(came.has_value()) << "the roller bursts out of the floor: " << roller.line();
  EXPECT_LE(came->health, kRollerHealth) << roller.line();
  EXPECT_FALSE(npc_in(swung, npc_kind::enemy_controller).has_value()) << "the wrench wore it down: " << swung.line();
  EXPECT_FALSE(npc_in(pounded, npc_kind::blocking_pounder).has_value()) << pounded.line();
  EXPECT_FALSE(npc_in(open, npc_kind::forest_crawler).has_value()) << open.line();
  EXPECT_GT(std::atof(open.field("health").c_str()), 0) << open.line();
  // The roller's first place, the pods' two critters and the room's own: none of them hurt, none
  // of them counted.
  bool roller_at_its_place = false;
  long most_critters = 0, held_after_the_fight = 0;
  for (const auto& [pass, report] : at) {
    if (pass < player.held_at) continue;
    const std::vector<ReportedNpc> all = npcs_in(report);
    most_critters = std::max<long>(most_critters, std::count_if(all.begin(), all.end(), [](const ReportedNpc& n) {
                                     return n.kind == npc_kind::forest_critter;
                                   }));
    for (const ReportedNpc& n : all) {
      // (A critter still in its pod at x 1000 grows to its 50 as it hatches.)
      if (n.kind == npc_kind::forest_critter && n.x != kPodX && player.tries.deaths() == 0) {
        EXPECT_EQ(n.health, kCritterHealth) << report.line();
      }
      if (n.kind == npc_kind::enemy_controller && n.health == kRollerHealth && n.x == kRollerX) roller_at_its_place = true;
    }
    if (pass > player.pounder_gone_at && report.in_scene()) ++held_after_the_fight;
  }
  EXPECT_TRUE(roller_at_its_place) << "the roller bursts out of the floor at x 864 with its 250";
  EXPECT_EQ(most_critters, 3) << "the room's critter and the two the pods hatched";
  EXPECT_GT(held_after_the_fight, 0) << "the third death ends the fight, and the walls' opening holds him a moment";
  EXPECT_EQ(open.field("cutscene"), "-1") << open.line();
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", kForestArenaKey), kArenaDone)
      << "the walls open for good";
  // A death's Try Again loads the forest again, at the statue's checkpoint.
  std::vector<std::string> rooms = {"house 29+", "house 34+", "house 40+"};
  rooms.insert(rooms.end(), 1 + player.tries.deaths(), "descent 3+");
  EXPECT_EQ(room_loads(out), rooms);
  if (player.tries.deaths() > 0) {
    const size_t again = out.find("Load ./data\\point", out.find("captured held.png"));
    EXPECT_NE(again, std::string::npos) << "Try Again reads the statue's checkpoint";
  }
}

}  // namespace forest_arena_test
