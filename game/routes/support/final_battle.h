#pragma once
// What the final battle's routes (descent 10+) share: the start points they start from, an NPC's
// health and place in a report, and the keys of a run built from its moves with a filler between
// them (the shots at the boss's head, the wrench at the rider), with the moves found on the
// route's seed for the opening of each half.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/route_script.h"

namespace demo_route {

inline constexpr double kFinalBossHealth = 2400, kFinalRiderHealth = 2650;

// The final battle's start points in the arena (descent 10+): 67 before its first entry (the
// descent's four arenas won: the opening) and 69 with the battle begun (as the nightmare's end
// leaves it: the later opening), both with the protagonist at x 1800, right of the boss; 70 at
// the checkpoint of its last phase (the rider's fight).
inline constexpr int kFirstEntryPoint = 67, kBattleBegunPoint = 69, kLastPhasePoint = 70;

// An NPC's health and place in a report's npcs ("-159:2400@1280:900"); absent: health -1.
struct Npc {
  double health = -1, x = 0, y = 0;
};
inline Npc npc_of(const Report& report, int kind) {
  const std::optional<ReportedNpc> n = npc_in(report, kind);
  return n ? Npc{n->health, n->x, n->y} : Npc{};
}

// A move of a run: at `pass`, `key` held for `passes` (a walk), or, for the wrench, that many
// swings 14 passes apart; or the hook at the grabbing hand (to the right): a turn to it, a jump, a
// wrench swing in the air that hooks its grab point, and forward held for `passes` to swing on.
// Or bombs thrown to the left: a turn, V the first time (the bombs chosen from the standard shot;
// a second V would choose the usurper) and `passes` throws (C held), 80 passes apart, as the gun
// cools. Or a charged shot to the left or right: a turn, C held `passes` (the arm glows white once
// the shot is charged) and let go standing.
inline constexpr int kHook = -1, kBombsLeft = -2, kChargedLeft = -3, kChargedRight = -4;
struct Move {
  long pass;
  int key;
  long passes;
};

// The moves' keys as script lines, and the passes they take (a filler keeps out of them).
struct FinalKeys {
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

inline FinalKeys moves_keys(const std::vector<Move>& moves) {
  FinalKeys k;
  bool bombs_chosen = false;
  for (const Move& m : moves) {
    if (m.key == kBombsLeft) {
      k.hold(m.pass, kLeft, 1);
      if (!bombs_chosen) k.hold(m.pass + 5, SDLK_v, 2);
      bombs_chosen = true;
      for (long i = 0; i < m.passes; ++i) k.hold(m.pass + 27 + 80 * i, kShoot, 10);
      k.busy.emplace_back(m.pass, m.pass + 27 + 80 * (m.passes - 1) + 12);
    } else if (m.key == kHook) {
      k.hold(m.pass, kRight, 2);
      k.hold(m.pass + 4, kJump, 20);
      k.hold(m.pass + 14, kWrench, 3);
      k.hold(m.pass + 18, kRight, m.passes);
      k.busy.emplace_back(m.pass, m.pass + 18 + m.passes + 2);
    } else if (m.key == kChargedLeft || m.key == kChargedRight) {
      k.hold(m.pass, m.key == kChargedLeft ? kLeft : kRight, 1);
      k.hold(m.pass + 3, kShoot, m.passes);
      k.busy.emplace_back(m.pass, m.pass + 3 + m.passes + 2);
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
  FinalKeys k = moves_keys(moves);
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
inline std::string boss_keys(const std::vector<Move>& moves, long end) {
  return keys_between(moves, 700, end, 40, 40, [](FinalKeys& k, long p) {
    k.lines += std::to_string(p) + " down " + std::to_string(kUp) + "\n";
    k.hold(p + 2, kJump, 20);
    for (long shot : {5, 12, 19, 26}) k.hold(p + shot, kShoot, 2);
    k.lines += std::to_string(p + 34) + " up " + std::to_string(kUp) + "\n";
  });
}

// The rider's half: between the moves, a wrench swing every 12 passes from pass 900, kept a
// swing's length clear of a walk; the moves walk back to him when a blow or his jumps put him out
// of reach.
inline std::string rider_keys(const std::vector<Move>& moves, long end) {
  return keys_between(moves, 900, end, 15, 12, [](FinalKeys& k, long p) { k.hold(p, kWrench, 3); });
}

// The final boss's half up to phase 2 from its first entry (start point 67), found on the route's
// seed: the walks (from pass 720 back under its head after each knock; it knocks the protagonist
// right of it) and, once the grab parks its receiver, the hooks at the grabbing hand.
inline const std::vector<Move> kBossToPhaseTwo = {
    {720, kLeft, 63}, {1623, kRight, 0}, {2080, kLeft, 32}, {2170, kRight, 11}, {2800, kRight, 30},
    {2890, kLeft, 6}, {2965, kLeft, 22}, {3165, kLeft, 18}, {3520, kLeft, 21}, {3875, kLeft, 18},
    {4790, kLeft, 20}, {4905, kLeft, 18}, {5040, kLeft, 18}, {5155, kLeft, 18}, {5270, kLeft, 20},
    {5385, kLeft, 18}, {5515, kLeft, 18}, {5630, kLeft, 18}, {5740, kLeft, 18}, {6010, kLeft, 26},
    {6375, kLeft, 18}, {6700, kLeft, 26}, {6875, kHook, 30}, {7035, kLeft, 5}, {7043, kHook, 30},
    {7228, kLeft, 5}, {7236, kHook, 30},
};

// The rider's half up to his ring of rocks, found on the route's seed: the walks back to him
// after a knock or his jumps, and the bombs into the ring.
inline const std::vector<Move> kRiderThroughRing = {
    {1376, kRight, 32}, {1451, kLeft, 33}, {1526, kRight, 22}, {1581, kRight, 32}, {1711, kRight, 13},
    {1866, kRight, 14}, {2021, kRight, 14}, {2211, kRight, 14}, {2271, kRight, 24}, {2376, kRight, 19},
    {2481, kRight, 22}, {2581, kRight, 18}, {2686, kRight, 27}, {2756, kLeft, 20}, {2811, kLeft, 33},
    {3141, kLeft, 26}, {3536, kLeft, 35}, {3876, kLeft, 41}, {4121, kBombsLeft, 4}, {4441, kBombsLeft, 4},
};

// Stops at passes found on the route's seed (moved by `shift`), each with a state dump.
inline void dumped_stops(RouteScript& stops, long shift, std::initializer_list<std::pair<long, const char*>> at) {
  for (const auto& [pass, name] : at) stops.until(pass + shift).stop(name).dump_state();
}

// Whether any state dump of a log holds a scene key.
inline bool some_dump_has(const std::string& log, const std::string& key) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const size_t at = log.find(" " + key + "=", line);
    if (at != std::string::npos && at < log.find('\n', line)) return true;
  }
  return false;
}

class FinalRoute : public SlotRoute {
 protected:
  // The point's game at the relaxed difficulty (the difficulty page's first row); what comes back
  // is how far this run's passes stand from those the moves and stops were found on, whose Level
  // began on pass kFoundLevelFrom. The first entry's Level (point 67) shows its room a pass
  // sooner after the point's keys than the later points' do (kPointArrival passes before their
  // end, not kPointLevelPasses), and its moves were found on a Level that began so.
  long start(RouteScript& stops, int point) {
    start_at_point(stops, point, Difficulty::relaxed);
    level_from_ = stops.now() - (point == kFirstEntryPoint ? kPointArrival : kPointLevelPasses);
    return level_from_ - kFoundLevelFrom;
  }
  // The same for a game continued from the checkpoint a walk saved by playing (`walk_save`), with
  // `row` taken on the loaded game's difficulty page; the stops and keys follow the title's.
  long start_saved(RouteScript& stops, const std::string& save, LoadedRow row) {
    saved_ = walk_save(save);
    row_ = row;
    level_from_ = continued_level_from(row);
    stops.until(level_from_ + kSeededAfter);
    return level_from_ - kFoundLevelFrom;
  }
  // The keys (at the passes they were found on) moved to this run, the generator started again
  // where it was when they were found, a report every 10 passes from `trace_from` (a found pass),
  // and the stops; the log comes back.
  std::string play(RouteScript& stops, const std::string& keys, long trace_from) {
    stops.lines(keys_moved_to_level(keys, kFoundLevelFrom, level_from_, kSeededAfter));
    std::string trace;
    for (long pass = trace_from + level_from_ - kFoundLevelFrom; pass < stops.now(); pass += 10) {
      trace += std::to_string(pass) + " report\n";
    }
    stops.lines(trace);
    return saved_.empty() ? SlotRoute::play(stops, "final_") : play_saved(saved_, stops, "final_walk_", row_);
  }

 private:
  // The moves were found on runs whose Level began on pass 296, the generator started again 24
  // passes in (the protagonist, the arena and the fight in the same state at that pass as at a
  // start point's).
  static constexpr long kFoundLevelFrom = 296, kSeededAfter = 24;
  long level_from_ = 0;
  std::filesystem::path saved_;
  LoadedRow row_ = LoadedRow::own;
};

}  // namespace demo_route
