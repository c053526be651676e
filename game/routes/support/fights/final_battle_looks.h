#pragma once
// What the final battle's player reads off the screen (descent 10+), and the battle's start points:
// the arena's floor, the boss's yellow target and the wrench point its hand holds out, the
// rider's ring of rocks; for the tests' own checks, the boss's and the rider's health and place in
// a report, and the boss's health before its grab.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/reports.h"

namespace demo_route {

inline constexpr double kFinalBossHealth = 2400, kFinalRiderHealth = 2650;

// The final battle's start points in the arena (descent 10+): 67 before its first entry (the
// descent's four arenas won: the opening) and 69 with the battle begun (as the nightmare's end
// leaves it: the later opening), both with the protagonist at x 1800, right of the boss; 70 at
// the checkpoint of its last phase (the rider's fight).
inline constexpr int kFirstEntryPoint = 67, kBattleBegunPoint = 69, kLastPhasePoint = 70;

// An NPC's health and place in a report's npcs ("-159:2400@1280:900"); absent: health -1. For the
// tests' checks: a player goes by the sprites and the bar.
struct FinalNpc {
  double health = -1, x = 0, y = 0;
};
inline FinalNpc final_npc(const Report& report, int kind) {
  const std::optional<ReportedNpc> n = npc_in(report, kind);
  return n ? FinalNpc{n->health, n->x, n->y} : FinalNpc{};
}
inline constexpr int kFinalBossBox = -159, kFinalRiderBox = -666;

// The boss's health before the grab parked its receiver (at 0, 0), and the first pass it did.
struct BeforeTheGrab {
  double lowest = kFinalBossHealth;
  long parked = -1;
};
inline BeforeTheGrab before_the_grab(const std::map<long, Report>& seen) {
  BeforeTheGrab out;
  for (const auto& [pass, report] : seen) {
    const FinalNpc boss = final_npc(report, kFinalBossBox);
    if (boss.health == -1) continue;
    // The first report with the receiver parked still shows the health the grab began at (the
    // shot that brought it to 30 % may fall between two reports).
    if (out.parked < 0) out.lowest = std::min(out.lowest, boss.health);
    if (boss.x == 0 && boss.y == 0 && out.parked < 0) out.parked = pass;
  }
  return out;
}

// What the battle's player reads off the screen.
namespace final_looks {
inline constexpr double kFloor = 1328;                        // the arena's floor: his feet stand on it
inline constexpr double kArenaCentre = 1280;                  // the middle of the arena, under the boss's rest
inline constexpr double kArenaDoor = 1800, kDoorReach = 100;   // the door back to the island: Down there leaves
inline constexpr const char* kTarget = "Plenmaw_Hitpoint";    // the yellow target on the boss's head
inline constexpr const char* kGrabPoint = "Stills";           // the wrench point on the hand held out
inline constexpr const char* kSwing = "Swing_Wrench";         // his swing round a hooked point
inline constexpr const char* kHurt = "Hurt";                  // his figure knocked by a blow
inline constexpr const char* kRoller = "Enemy_Controller";    // the roller planted on the floor (its pulsing core)
inline constexpr const char* kEyeOrb = "His_Eye";             // the boss's eye orb, held under its head or bouncing
inline constexpr const char* kThrownOrb = "His_Saturn";       // an orb its held orb throws at him
inline constexpr const char* kFlames[] = {"Blue_Flame", "Flame"};  // a flame burning on the floor
inline constexpr double kJumpReach = 400;                     // what his shots' jump takes him up through
inline constexpr long kSweepJump = 20;                        // Jump held over a hand swept along the floor
inline constexpr const char* kRock = "Default";               // a rock of the rider's ring
inline constexpr int kHardRockFrame = 17;                     // a hard rock's picture (bombs break it; an ordinary one shows 4)
inline constexpr double kRingReach = 300;                     // the ring's rocks circle within this of him
inline constexpr long kRingTurn = 72;                         // a rock goes once round him in 72 passes (300 degrees a second)
inline constexpr const char* kBombShot = "2";                 // the HUD's shot while the bombs are chosen
// The rider's punch mark: an alert mark's frame 33, 120 px ahead of him and 236 up, as his punch
// (or a spin that ends in one) begins (a summoned enemy's own mark is drawn lower, over its head).
inline constexpr int kPunchMarkFrame = 33;
inline constexpr double kPunchMarkAhead = 120, kPunchMarkNear = 120, kPunchMarkAbove = 236, kPunchMarkLevel = 40;
}  // namespace final_looks

inline std::vector<ShownSprite> shown_with(const Screen& s, int type, const std::string& animation) {
  std::vector<ShownSprite> out;
  for (const ShownSprite& sp : s.sprites(type)) {
    if (sp.animation == animation) out.push_back(sp);
  }
  return out;
}
inline std::string own_animation(const Screen& s) {
  const std::vector<ShownSprite> me = s.sprites(type_id::Tavik);
  return me.empty() ? std::string() : me.front().animation;
}
// The rocks of the rider's ring: those circling within reach of him.
inline std::vector<ShownSprite> ring_rocks(const Screen& s, const ShownSprite& rider) {
  std::vector<ShownSprite> rocks;
  for (const ShownSprite& g : shown_with(s, type_id::Gadget, final_looks::kRock)) {
    if (std::abs(g.x - rider.x) < final_looks::kRingReach && std::abs(g.y - rider.y) < 2 * final_looks::kRingReach) rocks.push_back(g);
  }
  return rocks;
}
inline std::vector<ShownSprite> ring_rocks(const Screen& s) {
  const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
  return rider.empty() ? std::vector<ShownSprite>() : ring_rocks(s, rider.front());
}

// Whether the rider's punch mark is drawn over his fist's side.
inline bool punch_mark_shown(const Screen& s, const ShownSprite& rider) {
  using namespace final_looks;
  const int facing = rider.mirrored ? -1 : 1;
  const std::vector<ShownSprite> effects = s.sprites(type_id::Effects);
  return std::any_of(effects.begin(), effects.end(), [&](const ShownSprite& e) {
    return e.frame == kPunchMarkFrame && std::abs(e.x - (rider.x + facing * kPunchMarkAhead)) < kPunchMarkNear &&
           std::abs(e.y - (rider.y - kPunchMarkAbove)) < kPunchMarkLevel;
  });
}
// Where the flames burn on the floor (drawn within `level` of it): their x.
inline std::vector<double> flames_on_floor(const Screen& s, double level) {
  std::vector<double> out;
  for (const char* look : final_looks::kFlames) {
    for (const ShownSprite& flame : shown_with(s, type_id::Effects, look)) {
      if (std::abs(flame.y - final_looks::kFloor) <= level) out.push_back(flame.x);
    }
  }
  return out;
}

// Toward a place on the floor: Right or Left held, the other let go.
inline void head_for(Hands& h, double off) { h.hold_only({off > 0 ? kRight : kLeft}); }

}  // namespace demo_route
