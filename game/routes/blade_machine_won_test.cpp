// The blade machine (wood 37+) won at Normal on the game binary by a player who answers what the
// screen shows, with the upgraded wrench its second part needs. Walking left past x 1870 walls the
// arena and plays the boss scene; the machine runs round its track with its 1000 on the bar and
// throws him onto the circle inside it wherever it catches him: its body throws him (10, 8.5 at
// Normal, a try's 100 holding 11 of them) only while his angle round the arena's centre (1920,
// 1088) lies outside the band 8 to 63 degrees ahead of its front. The first part is played by
// support/fights/blade_machine_fight.h (`BladeMachineFirstPart`, whose opening says how): at its
// stops (125 and 305 degrees) he stands at the front's reach, his back to it, and swings every 21
// passes, as its hurt from the blow before runs out; late in each 77 passes' wait he steps ahead,
// before a travel can begin; as it travels he runs ahead, farther up the right side than down the
// left; in the sway, timed from its mark, he stands well ahead of the stop until it has rocked its
// farthest toward him, then nearer; in the charge's wind-up he waits near the band's far edge and
// flees its run, so that it catches him late and its ride ends at the next stop; he swings at the
// burst's creatures where the wrench's boxes will meet them and takes the hearts. The blades take
// his blows and, while a blade stands open, the weak point too, until the bar is empty; the final
// lap and the crash follow, the floor under the crash gives way and he drops to the forest floor,
// the view following him down, where the ally and a fresh machine take over (no bar: it is shoved
// out, not worn down). He stands 70 px left of the wrench point of the rail some 400 px left of
// the machine's body (the points every 300 px from x 1600, 214 px up; where the view's left edge
// holds him short of it, the next one right), facing right, and the ally keeps by him and throws
// from there. When the machine digs (its alert mark, its tilt forward, a bomb every 0.8 s thrown up
// and left from the foot of its front, 10 a hit, 8.5 at Normal), he follows each bomb drawn in the
// air by its size and its arc and keeps out of the floor where it comes down, clear of its front,
// till the last has fallen by. Her throw draws her sword at her hand and its chain; the sword flies
// into the machine and sticks, the chains drawn fade, and the machine stands stunned for 350
// passes (a sword taken back before it sticks leaves its chain drawn, and a dig cuts a throw short:
// a ride into a machine that is not stunned meets its touch, 15, 12.75 at Normal). With 200 of the
// stun's passes left from the sword's first look he spins the wrench twice (the laboratory's wrench
// fills the overdrive), faces right once the spin has played out and, with 80 left and no bomb
// falling on the rail's way, jumps and swings at the top: the wrench's head, 70 px ahead of him,
// hooks the point and he rides the rail into the machine, which is shoved right some 234 px. The
// fifth shove drives it past x 3254; the ending's scene sends the ally off, topples the machine,
// lifts it away and hands control back. Not every throw sticks, and he lets a stun pass where its
// chains fade late (some start seeds give 9 stuns for the 5 shoves). Where none sticks for 4000
// passes on the forest floor he gives the fight up, a failure that says so well before the run's
// pass limit. A death tries the fight again
// from its walk in, and the room loads once a try. The runs, both at Normal: start
// point 20 (a player's way in: the developer page the README documents), and the disk the town's
// walk kept at the sixth room's statue (town_won_test.cpp; the CTest chain upgrade_walk), loaded
// from the title and walked on through the villager's door 4, the forest's door 6 and Lorcanzo's
// find's door 11. At start seeds 1-44 both won within three tries (the first part in one try at
// nearly all, with 5 to 95 health left; the forest floor with no hit at every seed reached), but
// the town's way in at seed 28, where no throw ever sticks: the end of a hit stop sets every
// boss part's animation playing again, the main part's with it (the machine forces it onto a
// frame when it is built); each pass it shows frame 8 the arm's step stretches it like an arm,
// and the second part keeps the width it had at the turn-over (951 px there, 298 from the start
// point). So the first part the fetch looks at hangs left of her throwing place, and each sword
// she throws is taken back the moment it is drawn (she stands by him again, stabbing the ground).
//
// Tried and left: the old timetable (keys at passes found after the generator was seeded again as
// the walk in ended) lost its rides on other seeds, where the ally's throws come at other times. A
// player of the machine's rules (well ahead at the lower stop while the order's travel is still to
// come) did no better than the first part's player of its day: what threw them both was the way
// round the ring, up the right side ledge by ledge and down the left, where the walker aimed each
// drop again at the next ledge down and fell through the arena's middle (since mended), and a
// travel that set off while he still swung at the stop (he now steps ahead late in each wait). A
// way round inside the ledges (a stair from the floor up onto an arc of ledges 400 px round the
// centre) did worse: a travel from the lower stop catches him on the floor before the stair, and
// the swings he takes as it carries him are lost while he climbs.
// On the forest floor, a stun counted from the end of her throw (her pose) rode into a machine the
// dig had kept from being stunned; one counted from the sword seen stopped on the machine missed
// most stuns, for the point it strikes turns with the body and often lies out of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/walks/after_the_upgrade.h"
#include "game/routes/support/fights/blade_machine_fight.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/play/title_keys.h"
#include "game/routes/support/walks/upgrade_walk_places.h"
#include "runtime/platform/globals.h"

namespace blade_machine_won_test {

using namespace demo_route;

class DemoRouteBladeMachineWon : public SlotRoute {};

// The machine's room: the walk left past x 1870 that walls the arena; the forest floor he drops
// to; the rail's wrench points (every 300 px from x 1600).
constexpr double kWalkIn = 1860, kForestFloorY = 2784, kFirstWrenchPoint = 1600, kWrenchPointsApart = 300;
// The hold of one spin of the wrench, the pause between the two, the second.
constexpr long kSpin = 48, kSpinPause = 4, kSecondSpin = 30;
// The doors on the way from the villager's room: the forest's door 6, Lorcanzo's find's door 11.
constexpr double kForestsFindDoor = 1800, kFindsMachineDoor = 1600;
// How far left of the machine's middle it holds him off.
constexpr double kHeldOffTheMachine = 180;
// How far left of the machine's middle its dig's bombs rise through a figure's height (they come
// up from the foot of its front, 180 to 244 px left of its middle).
constexpr double kBombsRiseFrom = 320;
// The wrench's head swings 70 px ahead of him: he stands that far left of the point, facing right,
// so that the swing at the top of his jump rises right under it.
constexpr double kUnderThePoint = 70;
// The passes of the stun a ride needs left as it begins (the two spins, the jump and the ride
// into the machine: some 160) and as he jumps (some 60), each with time to spare.
constexpr long kRideTakes = 200, kJumpTakes = 80;
// How far right of where it stood at the stick the machine stands once it has been shoved.
constexpr double kShovedBy = 100;
// The passes on the forest floor with no throw seen to stick after which he gives the fight up:
// she throws about every 420 passes, and the longest wait between two stuns at the seeds won is
// some 2000.
constexpr long kNoStunFor = 4000;

// The machine's first part worn down, then its second pushed out.
class BladeMachinePlayer : public LivePlayer {
 public:
  // Before the fight: the doors on the way from a loaded game (none from the start point).
  explicit BladeMachinePlayer(std::vector<DoorOnTheWay> doors = {}) : doors_(std::move(doors)) {}
  Tries tries;
  long fight_at = -1, beaten_at = -1, dropped_at = -1, ending_at = -1, back_at = -1;
  long gave_up_at = -1;  // the pass he saw the fight could not go on: no throw stuck for long
  std::vector<double> machine_at_stun;  // where the machine was last drawn as each of the ally's throws stuck
  int rides = 0;                        // the rides begun
  double health_handed = -1, health_won = -1;  // his health as drawn on the forest floor, and as it was won
  // The bar as each swing was taken, through the first part.
  const std::vector<double>& bars() const { return fight_.bars; }
  bool parts_left_at_the_end = true;    // any part of the machine drawn once control came back

  void play(const Screen& s, Hands& h) override {
    if (!looking_) {
      h.look(type_id::BossPart);
      h.look(type_id::N_Harrik2);
      h.look(type_id::Tavik);
      h.look(type_id::Effects);
      h.look(type_id::Gadget);
      looking_ = true;
    }
    if (s.in_play()) played_ = true;
    if (played_ && tries.on_death_screen(s, h)) {
      // Out of tries, the last try's record stays for the checks.
      if (tries.out_of_tries()) return h.finish();
      // Try Again starts the fight over from its walk in, its bar full again, even when the death
      // came in the second part (the machine's first part beaten, his health what it left him).
      fight_at = beaten_at = dropped_at = ending_at = back_at = gave_up_at = stick_ = -1;
      machine_ = point_ = -1;
      riding_ = false;
      throws_.reset();
      machine_at_stun.clear();
      rides = 0;
      health_handed = health_won = -1;
      fight_.reset();
      bombs_.reset();
      return h.wait(5);
    }
    if (doors_.walk(s, h)) return;
    if (!s.in_play() || s.room() != "wood 37+") return h.wait(5);
    if (fight_at < 0) return walk_in(s, h);
    if (beaten_at < 0) return first_part(s, h);
    return second_part(s, h);
  }

 private:
  // From the room's door (x 3500), left past x 1870; the fight begins once the bar shows.
  void walk_in(const Screen& s, Hands& h) {
    if (s.boss_bar() > 0) {
      h.release_all();
      fight_at = s.pass();
      h.stop("fight");
      return h.wait(1);
    }
    if (s.x() > kWalkIn && !s.in_scene()) {
      h.press(kLeft);
      return h.wait(2);
    }
    h.release(kLeft);
    h.wait(5);
  }

  // A swing whenever a part of the machine is drawn within the wrench's reach, until the bar is
  // empty (it shows its last hit below 0) or gone; the bar also goes as he falls, so only with
  // health left has the machine been beaten.
  void first_part(const Screen& s, Hands& h) {
    if (s.health() <= 0) return h.wait(5);
    if (s.boss_bar() <= 0) {
      beaten_at = s.pass();
      h.release_all();
      h.stop("beaten");
      return h.wait(5);
    }
    fight_.play(s, h);
  }

  // His figure still drawn in the wrench's spin (or not drawn at all).
  static bool spinning(const Screen& s) {
    const std::vector<ShownSprite> figure = s.sprites(type_id::Tavik);
    return figure.empty() || figure.front().animation == "Wrench_Spin";
  }

  // The ally's sprite, drawn: its animation ("" when not drawn).
  static std::string ally_pose(const Screen& s) {
    const std::vector<ShownSprite> ally = s.sprites(type_id::N_Harrik2);
    return ally.empty() ? "" : ally.front().animation;
  }

  // The machine's body on the forest floor, drawn as two parts with their hot spots at its middle
  // on the floor (another part can swing down through the floor's height, alone): its x, or -1
  // while it is not drawn.
  static double machine_x(const Screen& s) {
    std::vector<double> on_the_floor;
    for (const ShownSprite& p : s.sprites(type_id::BossPart)) {
      if (std::abs(p.y - (kForestFloorY - 2)) < 3) on_the_floor.push_back(p.x);
    }
    for (size_t i = 0; i < on_the_floor.size(); ++i) {
      for (size_t j = i + 1; j < on_the_floor.size(); ++j) {
        if (std::abs(on_the_floor[i] - on_the_floor[j]) < 3) return on_the_floor[i];
      }
    }
    return -1;
  }

  // The wrench point he stands under: the rail's last point at least this far left of the
  // machine's middle, whence the ride runs into it.
  static double wrench_point_for(double machine) {
    constexpr double kRideRunUp = 400;
    const double k = std::floor((machine - kRideRunUp - kFirstWrenchPoint) / kWrenchPointsApart);
    return kFirstWrenchPoint + std::max(0.0, k) * kWrenchPointsApart;
  }

  void second_part(const Screen& s, Hands& h) {
    if (dropped_at < 0) {
      if (s.y() < kForestFloorY - 4 || s.in_scene() || ally_pose(s).empty()) return h.wait(5);
      dropped_at = s.pass();
      health_handed = s.health();
      h.stop("handed");
    }
    if (back_at >= 0) return h.finish();
    if (ending_at >= 0) {
      if (s.in_scene()) return h.wait(10);
      back_at = s.pass();
      parts_left_at_the_end = !s.sprites(type_id::BossPart).empty();
      h.stop("back");
      return h.wait(2);
    }
    if (s.in_scene()) {
      ending_at = s.pass();
      health_won = s.health();
      h.release_all();
      h.stop("ending");
      return h.wait(10);
    }
    in_the_way_ = bombs_.stretches(s, s.y());
    last_seen_x_ = seen_x_;
    seen_x_ = s.x();
    if (machine_x(s) > 0) machine_ = machine_x(s);
    if (machine_ < 0) return h.wait(2);
    throws_.see(s);
    if (throws_.since() >= 0 && throws_.since() != stick_) {
      stick_ = throws_.since();
      machine_at_stun.push_back(machine_);
    }
    // Her throws keep coming and none sticks (the sword she throws is gone at once and she is
    // back beside him): waiting on would only run the run out.
    if (s.pass() > std::max(dropped_at, stick_) + kNoStunFor) {
      gave_up_at = s.pass();
      h.release_all();
      return h.finish();
    }
    if (riding_) return ride(s, h);
    // A ride while the stun leaves time for the spins, the jump and the ride, until one has
    // shoved the machine (it stands well right of where it stood at the stick).
    const bool shoved = !machine_at_stun.empty() && machine_ > machine_at_stun.back() + kShovedBy;
    if (throws_.left(s.pass()) > kRideTakes && !shoved) {
      riding_ = true;
      step_ = RideStep::to_the_point;
      point_ = wrench_point_for(machine_);
      stalled_ = 0;
      return h.wait(1);
    }
    if (keeps_clear_of_the_bombs(s, h)) return;
    // Between stuns: under the wrench point, where the ally throws from beside him.
    point_ = wrench_point_for(machine_);
    walk_to(s, h, point_ - kUnderThePoint, 12);
    h.wait(2);
  }

  // While the dig's bombs are in the air: out of the floor where one comes down, and still there
  // until the last has fallen by (true while he answers them).
  bool keeps_clear_of_the_bombs(const Screen& s, Hands& h) {
    if (in_the_way_.empty()) {
      dodge_to_ = -1;
      return false;
    }
    // The place chosen is kept while it stays clear, so that he does not turn back and forth
    // between two ways out; never nearer the machine than where its bombs rise.
    const double nearest = machine_ - kBombsRiseFrom;
    if (dodge_to_ < 0 || dodge_to_ > nearest || blade_machine::in_a_stretch(in_the_way_, dodge_to_)) {
      const int heading = s.x() > last_seen_x_ + 1 ? 1 : s.x() < last_seen_x_ - 1 ? -1 : 0;
      dodge_to_ = blade_machine::clear_of(in_the_way_, std::min(s.x(), nearest), s.view_left() + 34, nearest, heading);
    }
    walk_to(s, h, dodge_to_, 4);
    h.wait(1);
    return true;
  }

  // A bomb in the air comes down on the rail's way into the machine.
  bool bomb_on_the_ride(const Screen& s) const {
    return std::any_of(in_the_way_.begin(), in_the_way_.end(),
                       [&](const blade_machine::Stretch& st) { return st.right > s.x() - kUnderThePoint && st.left < machine_; });
  }

  enum class RideStep { to_the_point, spins, second_spin, jump, hook, riding };

  void ride(const Screen& s, Hands& h) {
    switch (step_) {
      case RideStep::to_the_point:
        // Too little of the stun left for the spins and the ride: he waits for the next.
        if (throws_.left(s.pass()) <= kRideTakes) {
          riding_ = false;
          return h.wait(1);
        }
        if (keeps_clear_of_the_bombs(s, h)) return;
        // The view's left edge can hold him short of a point left of it (the machine has come
        // on): held there, he takes the next point right, short of the machine's front.
        stalled_ = std::abs(s.x() - last_x_) < 1 ? stalled_ + 1 : 0;
        last_x_ = s.x();
        if (stalled_ > 8 && point_ + kWrenchPointsApart < machine_ - kHeldOffTheMachine) {
          point_ += kWrenchPointsApart;
          stalled_ = 0;
        }
        if (!walk_to(s, h, point_ - kUnderThePoint, 6) && stalled_ <= 8) return h.wait(1);
        h.release(kLeft);
        h.release(kRight);
        ++rides;
        h.press(kWrench);
        step_ = RideStep::spins;
        return h.wait(kSpin);
      case RideStep::spins:
        h.release(kWrench);
        step_ = RideStep::second_spin;
        return h.wait(kSpinPause);
      case RideStep::second_spin:
        h.press(kWrench);
        step_ = RideStep::jump;
        return h.wait(kSecondSpin);
      case RideStep::jump:
        // The spin plays out; once he stands again he faces right and jumps, unless the stun
        // would run out before the ride reaches the machine, or a bomb still falls on its way.
        h.release(kWrench);
        if (spinning(s)) return h.wait(2);
        if (throws_.left(s.pass()) <= kJumpTakes) {
          riding_ = false;
          return h.wait(1);
        }
        if (bomb_on_the_ride(s)) return h.wait(1);
        step_ = RideStep::hook;
        if (!s.faces_left()) return h.wait(1);
        h.tap(kRight, 2);
        return h.wait(4);
      case RideStep::hook:
        h.press(kJump);
        jumped_at_ = s.pass();
        step_ = RideStep::riding;
        return h.wait(6);
      case RideStep::riding:
        if (!h.holding(kWrench) && s.pass() < jumped_at_ + 10) {
          h.tap(kWrench);
          return h.wait(10);
        }
        h.release(kJump);
        // Once the ride is over he stands on the floor again.
        if (s.pass() < jumped_at_ + 120 || s.y() < kForestFloorY - 4) return h.wait(4);
        riding_ = false;
        return h.wait(2);
    }
  }

  DoorsOnTheWay doors_;
  blade_machine::BladeMachineFirstPart fight_;
  blade_machine::FallingBombs bombs_;
  blade_machine::AllysThrows throws_;
  std::vector<blade_machine::Stretch> in_the_way_;  // the floor where the bombs in the air come down
  bool looking_ = false, played_ = false, riding_ = false;
  long stick_ = -1, jumped_at_ = -1;  // the pass the sword was last seen to stick; his last jump
  RideStep step_ = RideStep::to_the_point;
  double machine_ = -1, point_ = -1, last_x_ = -1;  // where the machine's body was last drawn; his wrench point
  double dodge_to_ = -1;  // where he stands clear of the bombs in the air
  double seen_x_ = -1, last_seen_x_ = -1;  // his x at this look and the last, for the way he runs
  int stalled_ = 0;  // the passes his walk to the point has not moved him
};

// What the run shows of the fight, checked alike on both ways in.
void expect_won(const LiveRun::Result& run, const BladeMachinePlayer& player) {
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  EXPECT_LT(player.tries.deaths(), Tries::kTries) << "won within three tries";
  ASSERT_GT(player.fight_at, 0) << "the fight began\n" << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  const Report fight = stop("fight");
  EXPECT_EQ(fight.room(), "wood 37+") << fight.line();
  EXPECT_LT(feet_x(fight), 1870) << "walled in past x 1870: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1000") << "the bar shows: " << fight.line();

  // The first part: the bar only falls as the wrench swings, part of the way in between, to empty.
  ASSERT_GT(player.beaten_at, 0) << "the bar emptied";
  ASSERT_FALSE(player.bars().empty());
  EXPECT_TRUE(std::is_sorted(player.bars().rbegin(), player.bars().rend())) << "the bar never rises";
  EXPECT_TRUE(std::any_of(player.bars().begin(), player.bars().end(), [](double b) { return b > 0 && b < 1000; })) << "the wrench hurts it";
  const Report beaten = stop("beaten");
  EXPECT_TRUE(beaten.field("boss_bar") == "none" || std::atof(beaten.field("boss_bar").c_str()) <= 0) << beaten.line();

  // Through the floor that gives way, onto the forest floor, the view come down with him: his
  // feet inside it, clear of its bottom edge, past which the room would load again.
  ASSERT_GT(player.dropped_at, 0) << "the drop to the forest floor and the ally";
  const Report handed = stop("handed");
  EXPECT_EQ(handed.room(), "wood 37+") << handed.line();
  EXPECT_EQ(handed.y(), kForestFloorY) << handed.line();
  EXPECT_TRUE(handed.view_y() > 0 && handed.view_y() < 720) << "the view follows the drop: " << handed.line();
  EXPECT_EQ(npc_health(handed, -500), 1200) << "the second part's machine: " << handed.line();
  ASSERT_LT(player.gave_up_at, 0) << "no throw of the ally seen to stick for " << kNoStunFor << " passes on the forest floor (from pass "
                                  << player.dropped_at << ", " << player.machine_at_stun.size() << " stuck before), given up at pass "
                                  << player.gave_up_at;

  // Five of the ally's throws stuck at the least, each answered by a ride; the fifth shove took
  // the machine past x 3254, where the win sets it at 3382, and the ending's scene began (its
  // place in the report at the scene's first pass, wherever the view then shows it, or not at all).
  EXPECT_GE(player.machine_at_stun.size(), 5u);
  std::printf("The blade machine: %d deaths; the bar emptied %ld passes into the fight; %zu throws stuck, %d rides; health %.2f "
              "on the forest floor, %.2f as it was won; back at pass %ld\n",
              player.tries.deaths(), player.beaten_at - player.fight_at, player.machine_at_stun.size(), player.rides,
              player.health_handed, player.health_won, player.back_at);
  EXPECT_GE(player.rides, 5);
  ASSERT_GT(player.ending_at, 0) << "the ending's scene";
  const Report ending = stop("ending");
  const std::optional<ReportedNpc> driven = npc_in(ending, -500);
  ASSERT_TRUE(driven.has_value()) << ending.line();
  EXPECT_EQ(driven->x, 3382) << "driven to the end of the floor: " << ending.line();
  ASSERT_GT(player.back_at, 0) << "control comes back";
  const Report back = stop("back");
  EXPECT_EQ(back.room(), "wood 37+") << back.line();
  EXPECT_EQ(back.field("cutscene"), "-1") << back.line();
  EXPECT_FALSE(player.parts_left_at_the_end) << "the lift-off took the machine away";
  // The room loads as the run comes in and again at each Try Again, which starts the fight over.
  const std::vector<std::string> loads = room_loads(out);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 37+"), player.tries.deaths() + 1) << "a load a try";
}

// Start point 20: the machine's room, with the upgraded wrench.
TEST_F(DemoRouteBladeMachineWon, FromStartPointTwentyTheWrenchEmptiesTheMachinesBarAndFiveRailRidesShoveItOut) {
  RouteScript r;
  start_at_point(r, 20, Difficulty::normal);
  BladeMachinePlayer player;
  expect_won(play_live(r, player, 100000, "blade2-point-"), player);
}

// The town's upgrade: slot 1 of the disk the town's walk kept, loaded from the title;
// the sixth room's door 2, the villager's door 4, the forest's door 6, Lorcanzo's find (his scene
// plays on the way) and its door 11.
TEST_F(DemoRouteBladeMachineWon, FromTheTownsUpgradeTheWrenchEmptiesTheMachinesBarAndFiveRailRidesShoveItOut) {
  use_disk(kDiskOfTheUpgrade);
  RouteScript r;
  load_first_slot(r).wait(40).stop("continued").state();
  BladeMachinePlayer player({{"house 34+", kSixthRoomDoorX},
                             {"house 40+", villagers_room_door::kForest},
                             {"descent 3+", kForestsFindDoor},
                             {"wood 33+", kFindsMachineDoor}});
  const LiveRun::Result run = play_live(r, player, 110000, "blade2-");
  const std::map<long, Report> at = reports(run.log);
  const Report continued = at.count(r.pass_of("continued")) != 0 ? at.at(r.pass_of("continued")) : Report();
  ASSERT_EQ(continued.room(), "house 34+") << "the slot, at the sixth room's statue: " << continued.line();
  const size_t dump = run.log.find("captured continued.png");
  EXPECT_EQ(dumped_value(run.log, dump, "story flags", "wrenchplus"), "2") << "the upgraded wrench";
  // The loaded game's page opens on the slot's own row, Normal, and Return keeps it.
  EXPECT_NE(dumped_value(run.log, dump, "global values changed", std::to_string(global_value::challenge_flag)), "1")
      << "Normal kept on the loaded game's page";
  expect_won(run, player);
  // The walk's rooms in turn, then only the machine's (once a try).
  const std::vector<std::string> loads = room_loads(run.log);
  const std::vector<std::string> walk{"house 34+", "house 40+", "descent 3+", "wood 33+"};
  ASSERT_GT(loads.size(), walk.size());
  EXPECT_TRUE(std::equal(walk.begin(), walk.end(), loads.begin())) << loads.size();
  EXPECT_TRUE(std::all_of(loads.begin() + walk.size(), loads.end(), [](const std::string& room) { return room == "wood 37+"; }));
}

}  // namespace blade_machine_won_test
