// The final battle (descent 10+) on the game binary with a player's keys, in the relaxed mode a
// player can pick (the protagonist takes the knocks of both bosses without losing health; the
// keys still have to bring every shot and swing home). Two runs, one per half of the battle:
//
// - from a game saved at the arena before the first entry: the opening, the final boss's bar, its
//   health worn away by shots from below its head, the grab at 30 %, the three swings on the
//   grabbing hand's wrench point that burst it, and phase 2;
// - from the checkpoint the boss's collapse saves (the battle resumed at its last phase): the rider
//   drops in with his bar and the wrench wears him down past 55 %, where his button raises the
//   ring of hard rocks that keeps him from harm until bombs have broken every rock.
//
// Both load the arena once. The fights draw random numbers, so the runs start the generator from a
// fixed seed, and the keys were measured on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/demo_route_point_runs.h"
#include "game/demo_route_slot_runs.h"
#include "game/demo_route_support.h"

namespace {

using namespace demo_route;

constexpr double kBossHealth = 2400, kRiderHealth = 2650;

// The arena's room in the descent; `extra` adds story flags (the descent's four arenas won, or
// the checkpoint of the last phase).
std::string arena_slot(const std::string& position, int facing, const std::string& extra) {
  return "folder=\"descent\nfile=\"10+\nposition=\"" + position + "\nfacing=" + std::to_string(facing) +
         "\ntools=\"1,0,0,0,\nbullets=\"1,1,1,0,\ngotawrench=1\ngun_used=1\ndifficulty=0\nrelaxed=1\n"
         "lastsaveslot=1\n" +
         extra;
}
constexpr const char* kDescentWon =
    "descent_2+_fight=1000\ndescent_3+_fight=1000\ndescent_5+_fight=1000\ndescent_6+_fight=1000\n";
constexpr const char* kLastPhaseCheckpoint = "skiptophase3=1\nfinal_battle=3\ndunmo_choice=-1\n";

// An NPC's health and place in a report's npcs ("-159:2400@1280:900"); absent: health -1.
struct Npc {
  double health = -1, x = 0, y = 0;
};
Npc npc_of(const Report& report, int kind) {
  const std::string list = "," + report.field("npcs");
  const std::string key = "," + std::to_string(kind) + ":";
  const size_t at = list.find(key);
  Npc npc;
  if (at == std::string::npos) return npc;
  const char* text = list.c_str() + at + key.size();
  npc.health = std::atof(text);
  const size_t place = list.find('@', at);
  npc.x = std::atof(list.c_str() + place + 1);
  npc.y = std::atof(list.c_str() + list.find(':', place) + 1);
  return npc;
}

// A move of a run: at `pass`, `key` held for `passes` (a walk), or, for the wrench, that many
// swings 14 passes apart; or the hook at the grabbing hand (to the right): a turn to it, a jump, a
// wrench swing in the air that hooks its grab point, and forward held for `passes` to swing on.
// Or bombs thrown to the left: a turn, V (the bombs chosen) and `passes` throws (C held), 80 passes
// apart, as the gun cools.
constexpr int kHook = -1, kBombsLeft = -2;
struct Move {
  long pass;
  int key;
  long passes;
};

// The moves' keys as script lines, and the passes they take (a filler keeps out of them).
struct Keys {
  std::string lines;
  std::vector<std::pair<long, long>> busy;
  void hold(long pass, int key, long passes) {
    lines += std::to_string(pass) + " down " + std::to_string(key) + "\n" + std::to_string(pass + passes) + " up " +
             std::to_string(key) + "\n";
  }
  bool near_busy(long pass, long before) const {
    return std::any_of(busy.begin(), busy.end(),
                       [&](const auto& b) { return b.first - before <= pass && pass < b.second; });
  }
};

Keys moves_keys(const std::vector<Move>& moves) {
  Keys k;
  for (const Move& m : moves) {
    if (m.key == kBombsLeft) {
      k.hold(m.pass, kLeft, 1);
      k.hold(m.pass + 5, SDLK_v, 2);
      for (long i = 0; i < m.passes; ++i) k.hold(m.pass + 27 + 80 * i, kShoot, 10);
      k.busy.emplace_back(m.pass, m.pass + 27 + 80 * (m.passes - 1) + 12);
    } else if (m.key == kHook) {
      k.hold(m.pass, kRight, 2);
      k.hold(m.pass + 4, kJump, 20);
      k.hold(m.pass + 14, kWrench, 3);
      k.hold(m.pass + 18, kRight, m.passes);
      k.busy.emplace_back(m.pass, m.pass + 18 + m.passes + 2);
    } else if (m.key == kWrench) {
      for (long i = 0; i < m.passes; ++i) k.hold(m.pass + 14 * i, kWrench, 3);
      k.busy.emplace_back(m.pass, m.pass + 14 * m.passes + 2);
    } else {
      k.hold(m.pass, m.key, m.passes);
      k.busy.emplace_back(m.pass, m.pass + m.passes + 2);
    }
  }
  return k;
}

// The moves' keys, and between them `fill` from pass `from` on, one every `step` passes, kept
// `margin` passes clear of the next move.
template <class Fill>
std::string keys_between(const std::vector<Move>& moves, long from, long end, long margin, long step, Fill fill) {
  Keys k = moves_keys(moves);
  for (long p = from; p < end;) {
    if (k.near_busy(p, margin)) {
      ++p;
      continue;
    }
    fill(k, p);
    p += step;
  }
  return k.lines;
}

// The final boss's half: between the moves, a shot cycle every 40 passes from pass 700: Up held,
// a jump, four shots up through the jump, Up let go; the moves keep the protagonist under the
// target on its head, and the swings burst the grabbing hand.
std::string boss_keys(const std::vector<Move>& moves, long end) {
  return keys_between(moves, 700, end, 40, 40, [](Keys& k, long p) {
    k.lines += std::to_string(p) + " down " + std::to_string(kUp) + "\n";
    k.hold(p + 2, kJump, 20);
    for (long shot : {5, 12, 19, 26}) k.hold(p + shot, kShoot, 2);
    k.lines += std::to_string(p + 34) + " up " + std::to_string(kUp) + "\n";
  });
}

// The rider's half: between the moves, a wrench swing every 12 passes from pass 900, kept a
// swing's length clear of a walk; the moves walk back to him when a blow or his jumps put him out
// of reach.
std::string rider_keys(const std::vector<Move>& moves, long end) {
  return keys_between(moves, 900, end, 15, 12, [](Keys& k, long p) { k.hold(p, kWrench, 3); });
}

class DemoRouteFinal : public SlotRoute {
 protected:
  // The slot continued from the title with the generator seeded, the keys and the stops, and a
  // report every 10 passes from `trace_from`; the log comes back.
  std::string play(const std::string& slot, const std::string& keys, const RouteScript& stops, long trace_from) {
    std::string trace;
    for (long pass = trace_from; pass < stops.now(); pass += 10) trace += std::to_string(pass) + " report\n";
    return SlotRoute::play(slot, stops, keys + trace, "final_");
  }
};

// The final boss's half, found on the route's seed: the walks (from pass 720 back under its head
// after each knock) and the hook at the grabbing hand.
constexpr long kBossBarShown = 650, kBossEnd = 7700;

// The opening cutscene hands the fight over and the boss's bar shows its 2400; the shots from
// below the target on its head wear it down to 30 %, and its next attack is the grab: the receiver
// is parked out of reach (0, 0) while the right hand holds the grab point by its head. A jump at
// the hand with a wrench swing in the air hooks the point, and forward held swings on round it
// and off; three such swings burst the hand ("whand" 101), the receiver comes back and phase 2
// begins. The arena loads once.
TEST_F(DemoRouteFinal, ShotsFromBelowWearTheBossDownAndThreeSwingsOnItsGrabbingHandBurstIt) {
  const std::vector<Move> moves = {
      {720, kLeft, 63}, {1623, kRight, 0}, {2020, kLeft, 25}, {2740, kLeft, 21},
      {2990, kLeft, 28}, {3210, kLeft, 20}, {3510, kLeft, 17}, {3990, kLeft, 21},
      {4610, kLeft, 23}, {4980, kLeft, 17}, {5690, kLeft, 25}, {5820, kLeft, 15},
      {5950, kLeft, 17}, {6070, kLeft, 18}, {6190, kLeft, 19}, {6310, kLeft, 18},
      {6440, kLeft, 17}, {6560, kLeft, 17}, {6800, kLeft, 23}, {6975, kHook, 30},
      {7135, kLeft, 5}, {7143, kHook, 30}, {7328, kLeft, 5}, {7336, kHook, 30},
  };
  RouteScript stops;
  stops.until(kBossBarShown).stop("boss_bar");
  stops.until(kBossEnd - 20).stop("phase_two").dump_state();
  const std::string log = play(arena_slot("1800,1328", -1, kDescentWon), boss_keys(moves, kBossEnd), stops, 600);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "boss_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2400") << bar.line();
  double lowest = kBossHealth;
  long grab = -1;
  for (const auto& [pass, report] : seen) {
    const Npc boss = npc_of(report, -159);
    if (boss.health < 0) continue;
    if (boss.x == 0 && boss.y == 0) {
      if (grab < 0) grab = pass;
      continue;
    }
    if (grab < 0) lowest = std::min(lowest, boss.health);
  }
  EXPECT_LE(lowest, 0.3 * kBossHealth) << "the shots wear it down to its grab";
  EXPECT_GT(lowest, 0.1 * kBossHealth) << "the grab's phase keeps it above 10 %";
  ASSERT_GT(grab, 0) << "the grab parks the receiver out of reach";
  EXPECT_EQ(last_scene_key(log, "whand"), 101) << "the hand burst";
  EXPECT_EQ(last_scene_key(log, "wphase"), 2);
  const Npc back = npc_of(at_stop(seen, stops, "phase_two"), -159);
  EXPECT_GT(back.y, 0) << "the receiver is back on the head";
  EXPECT_LT(back.health, 0.3 * kBossHealth);
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
}

// The rider's half, found on the route's seed: the walks back to him after a knock or his jumps,
// and the bombs into his ring of rocks.
constexpr long kRiderBarShown = 850, kRingUp = 3500, kRiderEnd = 3880;

// Whether any state dump of a log holds a scene key.
bool some_dump_has(const std::string& log, const std::string& key) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const size_t at = log.find(" " + key + "=", line);
    if (at != std::string::npos && at < log.find('\n', line)) return true;
  }
  return false;
}

// The checkpoint of the last phase: the rider drops in with his bar of 2650, and the wrench wears
// it past the 55 % at which his button raises the ring of hard rocks around him; while they circle
// he takes no harm, and bombs thrown into the ring break them, until none is left. The arena
// loads once.
TEST_F(DemoRouteFinal, TheWrenchWearsTheRiderDownToHisRingOfRocksAndBombsBreakIt) {
  const std::vector<Move> moves = {
      {2000, kLeft, 69}, {2370, kLeft, 25}, {2470, kLeft, 19}, {3140, kLeft, 93},
      {3325, kBombsLeft, 8},
  };
  RouteScript stops;
  stops.until(kRiderBarShown).stop("rider_bar");
  stops.until(kRingUp).stop("rocks").dump_state();
  stops.until(kRiderEnd - 20).stop("ring_broken").dump_state();
  const std::string log = play(arena_slot("1024,1328", 1, kLastPhaseCheckpoint), rider_keys(moves, kRiderEnd),
                               stops, 800);
  const std::map<long, Report> seen = reports(log);

  const Report bar = at_stop(seen, stops, "rider_bar");
  ASSERT_EQ(bar.room(), "descent 10+") << log;
  EXPECT_EQ(bar.field("boss_bar"), "2650") << bar.line();
  EXPECT_EQ(npc_of(bar, -666).health, kRiderHealth) << bar.line();
  const Report rocks = at_stop(seen, stops, "rocks");
  const double worn = npc_of(rocks, -666).health;
  EXPECT_LE(worn, 0.55 * kRiderHealth) << rocks.line();
  EXPECT_GT(worn, 0) << rocks.line();
  EXPECT_EQ(std::atof(rocks.field("boss_bar").c_str()), worn) << "the bar follows him";
  EXPECT_TRUE(some_dump_has(log, "cockrocks")) << "the ring of rocks circles him";
  EXPECT_EQ(last_scene_key(log, "cockrocks"), -1) << "the bombs broke every rock";
  EXPECT_EQ(npc_of(at_stop(seen, stops, "ring_broken"), -666).health, worn) << "no harm while the ring circled";
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"descent 10+"});
}

}  // namespace
