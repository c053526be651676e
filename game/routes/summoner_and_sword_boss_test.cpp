// Two late fights of the demo route on the game binary: the summoner of the strait's arena (from
// its start point, 74), played by what the screen shows, and the sword boss of the second fortress
// (from start point 55, whose door leads back to the storm fortress and its door 15 into his room
// as the protagonist; and from start point 57, his room, as the sword ally), played with a
// player's keys. Each run checks what a player would see (the reports' enemies, their health and
// the boss bar) and that the room is loaded once for the whole fight (once a try).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/fights/summoner_fight.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"

namespace summoner_and_sword_boss_test {

using namespace demo_route;

class DemoRouteBosses : public PointRoute {};

// The NPCs of a report ("npcs -2222:7000@1278:560,36:20@1195:311"): kind and health.
std::map<int, double> health_by_kind(const Report& r) {
  std::map<int, double> out;
  for (const ReportedNpc& n : npcs_in(r)) out[n.kind] += n.health;
  return out;
}

long loads_of(const std::string& log, const std::string& room) {
  const std::vector<std::string> rooms = room_loads(log);
  return std::count(rooms.begin(), rooms.end(), room);
}

// The strait's arena (start point 74), played by what the screen shows (support/fights/
// summoner_fight.h, the player of the win): he comes in at its door at the right end; walked left,
// the intro walks him in and its scene starts the fight. Walking up to the summoner and swinging
// the wrench hurts him, 30 a swing that reaches him; once hurt, his countdown of 50 seconds runs,
// each hit taking 0.4 s more off it, and when it has run out his next calling raises the
// creature, whose 3750 fill the boss bar; from then on the summoner takes no more harm, and bombs
// thrown up under the creature's body hurt it, 40 a blast. The run ends as the drawn bar falls
// once the creature attacks. The arena loads once a try.
class SummonerUntilABlast : public LivePlayer {
 public:
  // Some 13 s after it has risen, the creature has moved on from its rise to its attacks.
  static constexpr long kAttacking = 800;
  SummonerPlayer fight;
  Screen bombed;
  void play(const Screen& s, Hands& h) override {
    if (bombed.in_play()) return h.finish();
    if (fight.creature_from >= 0 && s.pass() >= fight.creature_from + kAttacking && s.in_play() && s.shows_boss_bar() &&
        s.boss_bar() > 0 && s.boss_bar() < 3750) {
      bombed = s;
      h.dump_state();  // the scene's keys, for the checks after the run
      return h.wait(1);
    }
    fight.play(s, h);
  }
};

TEST_F(DemoRouteBosses, TheSummonersCountdownRunsOutUnderTheWrenchAndRaisesTheCreature) {
  RouteScript r;
  start_at_point(r, 74);
  SummonerUntilABlast p;
  p.fight.from = r.now() + 100;
  constexpr long kToABlast = 12000;
  const LiveRun::Result run = play_live(r, p, r.now() + kToABlast, "bosses-");
  const std::map<long, Report> at = reports(run.log);
  ASSERT_GE(p.fight.creature_from, 0) << "the creature never rose: " << run.log.substr(run.log.size() - 3000);
  const Report creature = live_stop(run, at, "summoner_creature");
  EXPECT_EQ(creature.room(), kSummonerArena) << creature.line();
  const double summoner = health_by_kind(creature)[kSummonerBox];
  EXPECT_LT(summoner, 7000) << creature.line();
  EXPECT_GT(summoner, 0) << "the swings alone do not beat him: " << creature.line();
  EXPECT_EQ(std::fmod(7000 - summoner, 30), 0) << "30 a swing: " << creature.line();
  EXPECT_EQ(last_scene_key(run.log, "ztimer"), -101) << "the countdown ran out and its calling was used";
  EXPECT_GE(last_scene_key(run.log, "rbehave"), 3) << "the creature has risen and attacks";
  EXPECT_EQ(health_by_kind(creature)[kCreatureBox], 3750) << creature.line();
  EXPECT_EQ(creature.field("boss_bar"), "3750") << creature.line();
  ASSERT_TRUE(p.bombed.in_play()) << "the bar never fell";
  const double hurt = health_by_kind(p.bombed.record())[kCreatureBox];
  EXPECT_LT(hurt, 3750) << "bombs hurt the creature: " << p.bombed.line();
  EXPECT_EQ(std::fmod(3750 - hurt, 40), 0) << "40 a blast: " << p.bombed.line();
  EXPECT_EQ(loads_of(run.log, kSummonerArena), 1 + p.fight.tries.deaths()) << run.log;
}

// The sword boss's room "veldraneb" "31+" as the protagonist reaches it: from start point 55 its
// door leads back to the storm fortress (door 17, x 1320), Left held for 42 passes walks him to
// door 15 (x 1000), and Down there leads into the boss's room, the ally standing by at x 1500: the
// arrival's scene starts the fight, with the boss's 800 on the bar; he stands at x 2256 and the
// protagonist cannot pass 52 px left of him. Only the standard shot hurts him: walked up to him,
// the arm gun's shots (C) take 10 a hit, and his counter punch answers the hit and throws the
// protagonist back. All in one load of the room.
TEST_F(DemoRouteBosses, TheSwordBossStandsHisGroundAndTheArmGunsShotsHurtHim) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 55).tap(kDown).wait(60);
  r.hold(kLeft, 42).wait(5).stop("sword_door").tap(kDown).wait(130).stop("sword_arrived");
  r.hold(kRight, 300).stop("sword_at_him");
  for (int shot = 0; shot < 18; ++shot) r.hold(kShoot, 4).wait(11);
  r.wait(20).stop("sword_shot");
  play(run, "bosses-");
  const Report door = run.stop("sword_door"), arrived = run.stop("sword_arrived"), at_him = run.stop("sword_at_him"),
               shot = run.stop("sword_shot");
  ASSERT_TRUE(shot.found()) << run.log;
  EXPECT_EQ(door.room(), "veldraneb 5+") << door.line();
  EXPECT_EQ(arrived.room(), "veldraneb 31+");
  EXPECT_EQ(arrived.field("character"), "0") << "the protagonist: " << arrived.line();
  EXPECT_EQ(arrived.field("boss_bar"), "800") << arrived.line();
  const std::optional<ReportedNpc> boss = npc_in(arrived, 1005);
  ASSERT_TRUE(boss.has_value()) << arrived.line();
  EXPECT_EQ(boss->health, 800) << arrived.line();
  EXPECT_EQ(boss->x, 2256) << arrived.line();
  EXPECT_EQ(at_him.field("at").substr(0, 5), "2204,") << "stopped 52 px short of him: " << at_him.line();
  const double bar = std::atof(shot.field("boss_bar").c_str());
  EXPECT_LT(bar, 800) << shot.line();
  EXPECT_EQ(std::fmod(800 - bar, 10), 0) << "10 a shot: " << shot.line();
  const std::vector<ReportedNpc> standing = npcs_in(shot);
  EXPECT_TRUE(std::any_of(standing.begin(), standing.end(), [](const ReportedNpc& n) { return n.x == 2256; }))
      << "he stands his ground: " << shot.line();
  EXPECT_EQ(loads_of(run.log, "veldraneb 31+"), 1) << run.log;
}

// Start point 57, the sword boss's room as the lunch room's scene hands it over: the sword ally is
// played, the arrival's scene starts the fight with the boss's 800 on the bar, his opening throw
// knocks the ally back, and walked up to him again (Right held), a swing of the ally's sword (C)
// takes 70.
TEST_F(DemoRouteBosses, FromItsStartPointTheSwordAllysSwordHurtsTheSwordBoss) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 57);
  r.wait(100).stop("ally_arrived").wait(420).hold(kRight, 500).stop("ally_at_him").tap(kShoot).wait(45).stop("ally_swung");
  play(run, "bosses-");
  const Report arrived = run.stop("ally_arrived"), at_him = run.stop("ally_at_him"), swung = run.stop("ally_swung");
  ASSERT_TRUE(swung.found()) << run.log;
  EXPECT_EQ(arrived.room(), "veldraneb 31+") << arrived.line();
  EXPECT_EQ(arrived.field("character"), "2") << "the sword ally: " << arrived.line();
  EXPECT_EQ(arrived.field("boss_bar"), "800") << arrived.line();
  EXPECT_EQ(swung.field("boss_bar"), "730") << "70 a sword hit: " << at_him.line() << "\n" << swung.line();
  EXPECT_EQ(loads_of(run.log, "veldraneb 31+"), 1) << run.log;
}

}  // namespace summoner_and_sword_boss_test
