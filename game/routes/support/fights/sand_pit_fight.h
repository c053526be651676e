#pragma once
// The section boss's sand pit "veldrane" "50+" (start point 43, or the first fortress's door 11),
// its fight at Normal played as a player plays it through the lockstep channel
// (live_play.h), by what the screen shows (the boss bar, the scene, his place and pose, the sprites
// in view), and what a won sand pit shows in the run's reports and stops.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

namespace sand_pit {
// The sand pit "50+": start point 43 and the fortress's door 11 bring him in at its door (x 200);
// walking right past x 488 saves the checkpoint and starts the scene, which walks him to x 580 and
// hands over to the section boss (1500 on the bar).
inline constexpr int kDoor = 200, kWalkIn = 580, kFloor = 638, kMiddle = 1264;
inline constexpr double kBossBar = 1500;
// A key pressed on the room's first passes, while it places him, is not taken: true once they
// are over (`first_seen` keeps the first pass seen).
inline bool placed(const Screen& s, long& first_seen) {
  if (first_seen < 0) first_seen = s.pass();
  return s.pass() - first_seen >= 30;
}
// The boss bar's values as they changed, and the passes they showed from.
inline void keep_bar(const Screen& s, std::vector<std::pair<long, double>>& bars) {
  const double bar = s.boss_bar();
  if (bar > 0 && (bars.empty() || bars.back().second != bar)) bars.emplace_back(s.pass(), bar);
}
// Once the scene has let go with the bar up, the fight starts: its pass kept, its stop taken.
inline bool handed_over(const Screen& s, Hands& h, bool bar_up, long& fight_from) {
  if (s.in_scene() || !bar_up) return false;
  fight_from = s.pass();
  h.stop("sand_pit_fight");
  return true;
}
// The bar gone with him alive: the fight is won, his keys let go.
inline bool beaten(const Screen& s, Hands& h, double bar) {
  if (bar > 0 || s.health() <= 0) return false;
  h.release_all();
  return true;
}
}  // namespace sand_pit

// The sand pit's fight at Normal (the player of the win test and of the walk), played by what the
// screen draws: the boss's body and pose, the goop creatures, the hearts, the ball, the thrown
// shots and their bursts. Its grabs cannot be dodged (each leaves him 10 health, and ends him with
// 10 or less): with that little health and a shot's 10 left on the bar before the next grab he
// leaves the boss alone while a goop creature or a heart is drawn. After a grab the three goop
// creatures come, and each drops a heart where it dies, floating there: he shoots them (with Up
// when one hangs over him) but holds his fire while one hangs higher than a heart's reach or down
// in the sand within the gun's reach, unless it hunts him near while its touch would end him; he
// keeps out of their way while they hang low beside him (and walks from nothing into one), and
// walks to the hearts once their burst is over, jumping high to one that floats while the boss is
// far. He walks off from the ball, from the thrown shots, which hover and then burst into a bomb
// flung straight up that falls back through the floor, from that bomb's column, from a goop drop
// sinking to where its creature will hang, and from the boss while it roars to slam; he jumps the
// slam's waves. The ball bursts into shots of which two fly along the floor from end to end: the
// wrench knocks such a shot out, so he swings it (Z) as one comes within some 200 px, which leaves
// nothing to crouch under when a punch winds up. One that gets by it touches him some 100 px beside
// him, from just over the floor to 100 px up, so he lets it pass crouched and jumps only where it
// would pass under his jump's top. As the boss leaps he walks to the pit's middle. A punch's shock
// flies from behind the boss some 280 px ahead of it: at its wind-up he jumps at once, high as it
// passes, and walks on away from it where he has room behind him (from near it, where the jump away
// is shut, he jumps where he stands and stays under that jump); still on the floor once the shock
// is drawn flying at him, he jumps as it comes within a jump's rise of him; a wind-up comes before
// a floor shot's crouch and before a wrench swing, which holds him where no jump is taken, so he
// swings none while the boss's run or taunt walk nears him. Standing in the shock's way with a
// floor shot under his jump, he waits for the floor shot only as long as a jump still lifts him
// over the shock in time. With a wall at his back he jumps over a run that comes at him and keeps
// that way through its punch, and while the boss is far he walks out from the walls; he jumps
// toward no wall from near it, walks toward none in the air, walks no jump into a goop creature
// hanging low ahead (one at his own height or down in the sand keeps him from no jump straight up)
// or into a thrown shot's column, walks into no creature just ahead at his height (in the air,
// where he drifts on, he walks back from one, also from one under his fall), and lets go of a
// wall's ledge at once. Else he faces the boss (his figure blinks out while he is hurt: then he
// turns to it before each shot) and taps C as often as the gun cools down. A death's Try Again
// brings him back at the pit's checkpoint.
class SandPitNormalFight {
 public:
  bool won() const { return won_; }
  long fight_from() const { return fight_from_; }
  const Tries& tries() const { return tries_; }
  const std::vector<std::pair<long, double>>& bars() const { return bars_; }
  bool play(const Screen& s, Hands& h) {
    namespace sp = sand_pit;
    if (won_) return true;
    if (started_ && tries_.on_death_screen(s, h)) {
      phase_ = Phase::walk_in;
      first_seen_ = -1;
      looked_ = false;
      return h.wait(2), false;
    }
    if (!s.in_play() || s.room() != "veldrane 50+") return h.wait(5), false;
    started_ = true;
    if (!looked_) {
      for (int type : {type_id::Tavik, type_id::N_Black2, type_id::FirstAreaEnemyBody, type_id::Gadget, type_id::Effects}) {
        h.look(type);
      }
      looked_ = true;
    }
    const double bar = s.boss_bar();
    sp::keep_bar(s, bars_);
    switch (phase_) {
      case Phase::walk_in:
        if (!sp::placed(s, first_seen_)) return h.wait(5), false;
        if (s.in_scene()) {
          // The scene walks him on: Right held through it would carry him past its end.
          h.release(kRight);
          return h.wait(5), false;
        }
        if (s.shows_boss_bar()) {
          h.release_all();
          phase_ = Phase::scene;
          return h.wait(1), false;
        }
        h.press(kRight);
        return h.wait(1), false;
      case Phase::scene:
        if (!sp::handed_over(s, h, s.shows_boss_bar(), fight_from_)) return h.wait(5), false;
        phase_ = Phase::fight;
        return h.wait(1), false;
      case Phase::fight:
        if (sp::beaten(s, h, bar)) return won_ = true;
        fight(s, h);
        return h.wait(1), false;
    }
    return false;
  }

 private:
  enum class Phase { walk_in, scene, fight };
  // He steps back no further out than these, to keep room behind him.
  static constexpr double kLeftWall = 470, kRightWall = 1950;
  // Within this of the boss, its taunt walk's punch is near: he steps back.
  static constexpr double kTauntBackOff = 260;
  // A punch from this close sends its shock at him: he walks away for as long as it flies, and
  // jumps this many passes after its wind-up first shows. A chase this near is walked away from.
  static constexpr double kPunchReach = 520, kChaseFleeFrom = 200;
  static constexpr long kPunchWatch = 36, kPunchJumpAfter = 1, kPunchJumpUntil = 5;
  static constexpr double kPunchRunRoom = 360;
  // The shock flies some 260 px past where the boss stood and touches him some 70 px beside it:
  // nearer than this he is in its way. A jump lifts him over it from some 7 passes on, and it
  // passes him no sooner than 20 passes after the wind-up shows.
  static constexpr double kShockReach = 340;
  static constexpr long kPunchJumpLatest = 12;
  static constexpr double kCornerRoom = 300, kJumpOverFrom = 230, kLeaveWallWhile = 420;
  static constexpr long kJumpPasses = 20;
  // How far a jump walked on carries him before he is low again.
  static constexpr double kJumpWalkReach = 320;
  // How far out from the pit's middle he may stand as the boss leaps.
  static constexpr double kMiddleBand = 200;
  // A goop creature this near beside him, low enough to touch him, is walked away from.
  static constexpr double kGoopBackOff = 110, kGoopLowAbove = 130, kGoopInTheWay = 230;
  // He walks toward no goop creature nearer ahead than this, at his own height (in the air, where
  // he drifts on, further).
  static constexpr double kGoopWalkGap = 70, kGoopAirGap = 110, kGoopUnderFall = 80;
  // A jump's top is some 180 px over the floor; a goop creature this near beside him is in its way.
  static constexpr double kJumpTop = 240, kGoopOverhead = 130;
  // His figure's middle stands this far over his feet.
  static constexpr double kFigureMiddle = 48;
  // A ball or thrown shot this near bursts over him; a slam this near lands on him.
  static constexpr double kBurstBackOff = 230, kSlamBackOff = 220, kGoopBurstBackOff = 160;
  // A thrown shot's burst goes straight up from it and falls back through the floor, a column
  // some 64 px wide: he keeps this far out of it.
  static constexpr double kColumnBackOff = 85;
  static constexpr int kFallingBombFrame = 4;
  // A burst's shot moves this far a pass. One along the floor touches him from 0.8 of its drawn
  // width beside him, and from 0.8 of its height below his top: it passes under a figure that
  // stands, and strikes one in the air. While one comes within the first reach or is within the
  // second he does not jump; within the second he crouches as it passes.
  static constexpr double kShotStepLeast = 4, kShotStepMost = 8, kShotFloorBand = 12;
  static constexpr double kNoJumpWhilePassing = 170, kDoorReach = 100;
  // A floor shot's reach beside his middle (0.8 of its 122 px and half his width), its step and
  // his walk's a pass, and the passes of a jump in which his feet are above that reach.
  static constexpr double kShotReach = 116, kShotStep = 350.0 / 60, kWalkStep = 470.0 / 60;
  static constexpr double kHighFrom = 10, kHighTo = 44;
  // The wrench's swing strikes some 12 passes after its press, on both sides of him: a floor shot
  // coming from this far is at its reach then, not yet at his.
  static constexpr double kSwingFrom = 170, kSwingTo = 215;
  static constexpr long kSwingEvery = 20;
  // The swing holds him some 16 passes: a run (10 px a pass) or a taunt walk this near may punch
  // before it ends, and its wind-up must find him free to jump.
  static constexpr double kRunPunchFrom = 330, kWalkPunchFrom = 200;
  // The slam's waves, and how many passes before one reaches him he jumps.
  static constexpr double kSlamWaveSpeed = 500;
  static constexpr long kWaveJumpLead = 8;
  // His arm, as drawn, stands this far above his feet.
  static constexpr double kArmAboveFeet = 68;
  // A heart is taken within 48 px of a point 48 px over his feet, and his jump's top is some
  // 187 px over the floor: one floating higher over the floor than this (its bob of 6 px and a
  // margin off) is out of reach. Jump held this long takes him to his jump's top.
  static constexpr double kHeartReach = 274;
  static constexpr long kHighJumpPasses = 40;
  // The chase covers some 520 px in a jump's time: with the boss nearer he jumps for no heart.
  static constexpr double kHeartJumpClear = 520;
  // A goop creature's heart drops at its middle, some 75 px over its drawn bottom, and floats
  // there: one higher than a heart's reach, or down on the floor line or lower, is lost. While a
  // creature hangs that high or that low within the gun's reach he holds his fire, unless he is
  // nearly whole.
  static constexpr double kGoopShotReach = 420, kHeartsWanted = 90, kHeartOverGoopBottom = 75, kHeartLowest = 630;
  // A goop creature's touch costs 15 (12.75 at Normal); one this near, hunting him, is shot
  // whatever becomes of its heart when he has no more than that.
  static constexpr double kGoopTouch = 12.75, kGoopTooNear = 320;
  // Each grab leaves him 10 health, and comes once the bar has fallen to two thirds and to one
  // third of its 1500; a standard shot takes 10 off it.
  static constexpr double kGrabLeaves = 10, kShotOff = 10;
  static constexpr double kGrabBars[] = {sand_pit::kBossBar * 0.66, sand_pit::kBossBar * 0.33};
  // Whether one more shot takes the bar to a grab's share.
  static bool grab_a_shot_off(double bar) {
    return std::any_of(std::begin(kGrabBars), std::end(kGrabBars), [&](double at) { return bar > at && bar - kShotOff <= at; });
  }
  // The punch's shock flies low along the floor at 25 px a pass and fades some 375 px on; it
  // touches him some 75 px beside its middle and costs 8.5. His jump is above it from some 7
  // passes on.
  static constexpr int kShockFrame = 98;
  static constexpr double kShockStep = 25, kShockTravel = 375, kShockTouch = 75, kShockCost = 8.5;
  static constexpr long kShockJumpLead = 9;
  struct Shock {
    double first_x, x;
    int way;
  };
  // A falling goop drop sinks where its creature will be: he keeps this far from it.
  static constexpr int kDropFrame = 42;
  static constexpr double kDropBackOff = 150;
  // The floor's ends as he stands at them, and how near them he walks toward a wall in the air
  // no more: its ledge catches him falling past it.
  static constexpr double kLeftEnd = 452, kRightEnd = 1984, kLedgeRoom = 90;
  // A jump walked toward a wall from this near it would end by the wall.
  static constexpr double kJumpAcross = 150;
  void fight(const Screen& s, Hands& h) {
    namespace sp = sand_pit;
    const std::string pose = s.pose();
    if (s.in_scene() || pose == "Grabbed" || pose == "Stills" || pose == "Flip") {
      h.release_all();
      return;
    }
    // The pit's walls have ledges he catches falling past them; hanging there he can neither jump
    // a punch's shock nor walk from it: he lets go at once (Down), and the door is far from both.
    if (pose.rfind("Ledge", 0) == 0) {
      h.hold_only({kDown});
      return;
    }
    const std::vector<ShownSprite> bodies = s.sprites(type_id::N_Black2);
    const ShownSprite* boss = bodies.empty() ? nullptr : &bodies.front();
    const double x = s.x();
    const bool on_floor = s.y() >= sp::kFloor - 1;
    see_floor_shots(s);
    // The boss's pose in the pass before: a pose's start and a slam's landing are read from it.
    const std::string before = last_boss_animation_;
    if (boss != nullptr && boss->animation == "Punch" && before != "Punch") punch_seen_ = s.pass();
    const bool punch_near =
        boss != nullptr && boss->animation == "Punch" && s.pass() - punch_seen_ < kPunchWatch && std::abs(boss->x - x) < kPunchReach;
    if (boss != nullptr) last_boss_animation_ = boss->animation;
    // The shock itself is drawn once the blow lands: one still flying at him that reaches him
    // within a jump's rise is jumped now, wherever a walk from the wind-up has taken him. A goop
    // creature in the jump's way is the dearer touch, unless the shock alone would end him.
    see_shocks(s, boss);
    if (on_floor && s.pass() - jumped_at_ > kJumpPasses && shock_due(x)) {
      const bool forced = s.health() <= kShockCost;
      for (int way : {0, air_walk_away(x), -air_walk_away(x)}) {
        if (jump(s, h, way, kJumpPasses, true) || (forced && way == 0 && force_jump(s, h))) {
          air_walk_ = way;
          h.release(kDown);
          h.release(kUp);
          steer(s, h, way);
          return;
        }
      }
    }
    // The wrench knocks the ball's shots out: one coming along the floor is swung at as it nears the
    // swing's reach, and then there is nothing to crouch under when a punch winds up.
    if (!punch_near && !punch_coming(boss, x) && on_floor && s.pass() - swung_at_ > kSwingEvery && std::abs(x - sp::kDoor) > kDoorReach &&
        floor_shot_coming_between(x, kSwingFrom, kSwingTo)) {
      h.walk(0);
      h.release(kDown);
      h.release(kUp);
      h.tap(kWrench, 2);
      swung_at_ = s.pass();
      return;
    }
    // A shot on the floor a little low touches him standing too: he crouches as one passes (but
    // not at the pit's door, where Down would take him out through it), unless a punch winds up
    // in reach: its shock is jumped first.
    if (!punch_near && on_floor && std::abs(x - sp::kDoor) > kDoorReach &&
        floor_shot_within(x, kNoJumpWhilePassing, kNoJumpWhilePassing)) {
      h.hold_only({kDown});
      return;
    }
    h.release(kDown);
    // The chase runs at him faster than he walks, and the boss slides on into him as it stops to
    // punch: once it runs at him from this near he walks away, so that the slide falls short.
    // The punch's shock then flies after him along the floor: still walking away, he jumps it
    // some passes after the wind-up shows, to be high as it passes.
    int flee = 0;
    if (boss != nullptr) {
      const double off = std::abs(boss->x - x);
      const bool toward = last_boss_x_ >= 0 && std::abs(boss->x - x) < std::abs(last_boss_x_ - x);
      const long since_punch = s.pass() - punch_seen_;
      // With a wall at his back there is no walking away: he jumps over the boss as it comes.
      const int away = boss->x > x ? kLeft : kRight;
      // A thrown shot lying behind him bursts there: that way is shut as a wall shuts it.
      bool shot_behind = false;
      for (const ShownSprite& e : s.sprites(type_id::Effects)) {
        if (e.animation == "Frown_Shot" && (away == kLeft ? e.x < x : e.x > x) && std::abs(e.x - x) < kBurstBackOff) shot_behind = true;
      }
      const bool cornered = shot_behind || (away == kLeft ? x < kLeftWall + kCornerRoom : x > kRightWall - kCornerRoom);
      const int toward_boss = away == kLeft ? kRight : kLeft;
      if (cornered && on_floor && (boss->animation == "Leap_Run" || boss->animation == "Walk") && toward && off < kJumpOverFrom &&
          s.pass() - jumped_at_ > kJumpPasses && jump(s, h, toward_boss)) {
        over_ = toward_boss;
        air_walk_ = toward_boss;
      }
      const double room = away == kLeft ? x - kLeftWall : kRightWall - x;
      // A punch coming takes over from a jump over its run.
      if (boss->animation == "Punch" && since_punch < kPunchWatch && off < kPunchReach) over_ = 0;
      if (over_ != 0 && s.pass() - jumped_at_ < kJumpPasses + 30) {
        flee = over_;
      } else if (boss->animation == "Punch" && since_punch < kPunchWatch && off < kPunchReach) {
        // With room enough behind him he walks out of the shock's reach; else he stands and
        // jumps it, high as it passes, walking the way a floor shot leaves him clear.
        over_ = 0;
        // A walk from near the boss does not outrun the shock: where the jump away from it is
        // shut, he jumps where he stands and stays under that jump.
        bool run = room >= kPunchRunRoom && !shot_behind && !goop_beside(s, away) && stood_for_punch_ != punch_seen_;
        // Standing in the shock's way, he waits for a floor shot to let his jump clear, but no
        // longer than a jump still lifts him over the shock in time: then he jumps whatever the
        // floor shot does.
        const bool in_shock = !run && off < kShockReach;
        const long until = in_shock ? kPunchJumpLatest : kPunchJumpUntil;
        if (since_punch >= kPunchJumpAfter && since_punch <= until && on_floor && s.pass() - jumped_at_ > kJumpPasses) {
          const bool last_chance = in_shock && since_punch == kPunchJumpLatest;
          for (int way : run ? std::vector<int>{away, 0} : std::vector<int>{0, toward_boss, away}) {
            if ((way == 0 || !goop_beside(s, way)) && jump(s, h, way, kJumpPasses, last_chance)) {
              air_walk_ = way;
              if (run && way == 0) {
                run = false;
                stood_for_punch_ = punch_seen_;
              }
              break;
            }
          }
        }
        if (run) {
          flee = away;
        } else {
          last_boss_x_ = boss->x;
          h.release(kUp);
          steer(s, h, s.pass() - jumped_at_ < kJumpPasses + 25 ? air_walk_ : 0);
          return;
        }
      } else if (boss->animation == "Leap_Run" && toward && off < kChaseFleeFrom && !shot_behind && !goop_beside(s, away)) {
        over_ = 0;
        flee = away_from(boss->x, x);
      } else if (boss->animation == "Leap" && std::abs(x - sp::kMiddle) > kMiddleBand && !goop_near(s)) {
        // It leaps to the far side of the pit and throws its shots at him from there: out by a
        // wall they would land between it and him, and its run after would corner him there.
        over_ = 0;
        flee = x < sp::kMiddle ? kRight : kLeft;
      } else {
        over_ = 0;
      }
      last_boss_x_ = boss->x;
    }
    if (flee != 0) {
      h.release(kUp);
      steer(s, h, flee);
      return;
    }
    // A heart drops where a goop creature died: walked to, and jumped to where it floats high.
    std::optional<ShownSprite> heart, goop;
    for (const ShownSprite& g : s.sprites(type_id::Gadget)) {
      if (g.animation == "Heart" && g.y > sp::kFloor - kHeartReach && (!heart || std::abs(g.x - x) < std::abs(heart->x - x))) heart = g;
    }
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      if (!goop || std::abs(g.middle_x() - x) < std::abs(goop->middle_x() - x)) goop = g;
    }
    int walk = 0;
    double face = boss != nullptr ? boss->x : x;
    // Over him, out of the reach of a shot along his facing, a goop creature is aimed at with Up.
    bool up = false;
    if (goop) {
      face = goop->middle_x();
      up = s.y() - kArmAboveFeet - goop->middle_y() > std::abs(goop->middle_x() - x);
    }
    // What bursts or slams beside him is walked away from: the ball it fires, the shots it throws
    // (they lie on the floor, then burst), and the boss itself while it roars and leaps to slam.
    std::optional<double> danger;
    double danger_off = 0;
    bool passable = false;
    const auto beware = [&](double at, double within, bool touch_harmless = false) {
      if (std::abs(at - x) < within && (!danger || std::abs(at - x) < danger_off)) {
        danger = at;
        danger_off = std::abs(at - x);
        passable = touch_harmless;
      }
    };
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Elite_Ball") beware(e.middle_x(), kBurstBackOff);
      // A thrown shot lies bobbing and bursts later; touching it costs nothing. The ball's shots
      // flying along the floor are let pass, crouched.
      if (e.animation == "Frown_Shot" && !flying_shot(e)) beware(e.middle_x(), kBurstBackOff, true);
      // A goop creature bursts as it dies: its heart is taken once the burst is over.
      if (e.animation == "Explosion_2") beware(e.middle_x(), kGoopBurstBackOff);
      // A thrown shot's burst is a bomb flung straight up that falls back through the floor.
      if (e.animation == "Default" && e.frame == kFallingBombFrame) beware(e.x, kColumnBackOff);
      if (e.animation == "Default" && e.frame == kDropFrame) beware(e.x, kDropBackOff);
    }
    if (boss != nullptr && (boss->animation == "Anger" || boss->animation == "Slamdunk")) beware(boss->x, kSlamBackOff);
    // A goop creature low beside him touches him: the nearest of these and the bursts decides.
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      if (g.bottom > s.y() - kGoopLowAbove) beware(g.middle_x(), kGoopBackOff);
    }
    // The slam's landing sends a wave each way along the floor at 500 px/s: jumped as it comes.
    if (boss != nullptr && boss->animation == "Stills" && before == "Slamdunk") {
      wave_jump_at_ = s.pass() + std::max<long>(0, trunc_i32(std::abs(boss->x - x) / kSlamWaveSpeed * 60) - kWaveJumpLead);
    }
    if (wave_jump_at_ >= 0 && s.pass() >= wave_jump_at_ && on_floor) {
      jump(s, h);
      wave_jump_at_ = -1;
    }
    if (danger) {
      walk = away_from(*danger, x);
      // With a wall behind him he walks on past a lying shot, out from the wall, before it bursts.
      if (walk == 0 && passable) walk = *danger > x ? kRight : kLeft;
      up = false;
    } else if (goop && std::abs(goop->middle_x() - x) < kGoopBackOff && goop->bottom > s.y() - kGoopLowAbove) {
      walk = away_from(goop->middle_x(), x);
      up = false;
    } else if (heart) {
      const double off = heart->x - x;
      if (std::abs(off) > 16) walk = off > 0 ? kRight : kLeft;
      const bool boss_clear = boss == nullptr || std::abs(boss->x - x) > kHeartJumpClear;
      if (std::abs(off) < 40 && heart->y < s.y() - 90 && on_floor && boss_clear && s.pass() - jumped_at_ > kHighJumpPasses + 4) {
        jump(s, h, 0, kHighJumpPasses);
      }
    } else if (boss != nullptr && boss->animation == "Walk" && std::abs(boss->x - x) < kTauntBackOff &&
               !goop_beside(s, away_from(boss->x, x))) {
      walk = away_from(boss->x, x);
    } else if (boss != nullptr && std::abs(boss->x - x) > kLeaveWallWhile) {
      // By a wall he has no way back from a chase or from the thrown shots that land there: while
      // the boss is far he walks out from it.
      if (x < kLeftWall + kCornerRoom && boss->x > x) walk = kRight;
      if (x > kRightWall - kCornerRoom && boss->x < x) walk = kLeft;
    }
    if (up) {
      h.press(kUp);
    } else {
      h.release(kUp);
    }
    if (walk != 0) {
      steer(s, h, walk);
      return;
    }
    h.walk(0);
    // The arm gun aims itself only within 45 degrees of his facing: he turns first. His figure
    // blinks out while he is hurt; then he turns toward it before each shot.
    const bool face_left = face < x;
    if (s.pass() - shot_at_ < kArmGunShotEvery) return;
    const std::vector<ShownSprite> goops = s.sprites(type_id::FirstAreaEnemyBody);
    const auto goop_off = [&](const ShownSprite& g) { return std::hypot(g.middle_x() - x, g.middle_y() - (s.y() - kArmAboveFeet)); };
    // A goop creature hunts him, and with no more health than its touch costs a heart lost is
    // better than that touch: one coming near is shot wherever its heart would float.
    const bool one_touch = s.health() <= kGoopTouch;
    if (s.health() < kHeartsWanted) {
      for (const ShownSprite& g : goops) {
        const double line = g.bottom - kHeartOverGoopBottom;
        const bool lost = line < sp::kFloor - kHeartReach || line > kHeartLowest;
        if (lost && goop_off(g) < kGoopShotReach && !(one_touch && goop_off(g) < kGoopTooNear)) return;
      }
    }
    // The grab's last blow ends him when he has 10 health or less: with a shot's 10 left before the
    // bar's next grab he does not shoot the boss while hearts are still to come (a creature or a
    // heart drawn); a creature nearer than the boss is still shot.
    if (boss != nullptr && s.health() <= kGrabLeaves && grab_a_shot_off(s.boss_bar()) && (!goops.empty() || heart)) {
      const bool goop_first = goop && std::abs(goop->middle_x() - x) < std::abs(boss->x - x);
      if (!goop_first) return;
    }
    const bool drawn = !s.pose().empty();
    if (std::abs(face - x) > 8 && (drawn ? s.faces_left() != face_left : turned_at_ != s.pass() - 1)) {
      h.tap(face_left ? kLeft : kRight, 1);
      turned_at_ = s.pass();
      return;
    }
    h.tap(kShoot, 3);
    shot_at_ = s.pass();
  }
  // The boss's run or taunt walk near enough to end in a punch while a wrench swing, which no jump
  // can cut short, still holds him.
  static bool punch_coming(const ShownSprite* boss, double x) {
    if (boss == nullptr) return false;
    const double off = std::abs(boss->x - x);
    return (boss->animation == "Leap_Run" && off < kRunPunchFrom) || (boss->animation == "Walk" && off < kWalkPunchFrom);
  }
  // Walks `way` (0: stands), but in the air never toward a wall near him.
  // Nor into a goop creature just ahead at his own height: on the floor he stops; in the air, where
  // he would drift on into it, he walks back, and one under the way he falls counts too.
  static void steer(const Screen& s, Hands& h, int way) {
    const bool in_air = s.y() < sand_pit::kFloor - 1;
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      const double gap = way == kRight ? g.left - s.x() : way == kLeft ? s.x() - g.right : kGoopAirGap;
      const bool level = g.bottom > s.y() - 2 * kFigureMiddle && g.top < s.y() + (in_air ? kGoopUnderFall : 0);
      if (gap > -kFigureMiddle && gap < (in_air ? kGoopAirGap : kGoopWalkGap) && level) way = in_air ? (way == kRight ? kLeft : kRight) : 0;
    }
    if (in_air && way == kLeft && s.x() < kLeftEnd + kLedgeRoom) way = 0;
    if (in_air && way == kRight && s.x() > kRightEnd - kLedgeRoom) way = 0;
    h.walk(way);
  }
  // The way away from `from`, or none with a wall at his back.
  static int away_from(double from, double x) {
    const int away = from > x ? kLeft : kRight;
    return (away == kLeft ? x > kLeftWall : x < kRightWall) ? away : 0;
  }
  // A goop creature low on his `way` side (kLeft or kRight), near enough that a walk that way
  // would take him into it.
  static bool goop_beside(const Screen& s, int way) {
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      const double off = g.middle_x() - s.x();
      if ((way == kRight ? off > 0 : off < 0) && std::abs(off) < kGoopInTheWay && g.bottom > s.y() - kGoopLowAbove) return true;
    }
    return false;
  }
  // A goop creature low beside him, which a walk could take him into.
  static bool goop_near(const Screen& s) {
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      if (std::abs(g.middle_x() - s.x()) < kGoopBackOff && g.bottom > s.y() - kGoopLowAbove) return true;
    }
    return false;
  }
  // The punch's shocks as drawn, each with where it was first seen and the way it flies (from its
  // step since the last pass, or before that from behind the boss toward him).
  void see_shocks(const Screen& s, const ShownSprite* boss) {
    std::vector<Shock> now;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default2" || e.frame != kShockFrame) continue;
      Shock shock{e.x, e.x, boss == nullptr ? 0 : (boss->x < s.x() ? 1 : -1)};
      for (const Shock& was : shocks_) {
        const double step = e.x - was.x;
        if (std::abs(std::abs(step) - kShockStep) < 8) shock = {was.first_x, e.x, step > 0 ? 1 : -1};
      }
      now.push_back(shock);
    }
    shocks_ = now;
  }
  // Whether a shock still on its way reaches him within a jump's rise.
  bool shock_due(double x) const {
    return std::any_of(shocks_.begin(), shocks_.end(), [&](const Shock& k) {
      if (k.way == 0) return false;
      const double ahead = (x - k.x) * k.way, left = kShockTravel - (k.x - k.first_x) * k.way;
      return ahead > -kShockTouch && ahead - kShockTouch <= left && ahead - kShockTouch <= kShockStep * kShockJumpLead;
    });
  }
  // The way from the nearest shock, to walk in the air.
  int air_walk_away(double x) const {
    if (shocks_.empty()) return 0;
    return shocks_.front().way > 0 ? (x < kRightWall ? kRight : 0) : (x > kLeftWall ? kLeft : 0);
  }
  bool force_jump(const Screen& s, Hands& h) {
    h.tap(kJump, kJumpPasses);
    jumped_at_ = s.pass();
    return true;
  }
  // The ball's shots flying along the floor, as they moved since the last pass.
  void see_floor_shots(const Screen& s) {
    std::vector<std::pair<double, double>> shots;
    floor_shots_.clear();
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Frown_Shot") continue;
      shots.emplace_back(e.x, e.y);
      if (std::abs(e.y - sand_pit::kFloor) > kShotFloorBand) continue;
      for (const auto& [was_x, was_y] : last_shots_) {
        const double dx = e.x - was_x;
        if (std::abs(dx) >= kShotStepLeast && std::abs(dx) <= kShotStepMost && std::abs(e.y - was_y) < 1) {
          floor_shots_.emplace_back(e.x, dx > 0 ? 1 : -1);
        }
      }
    }
    last_shots_ = shots;
  }
  bool flying_shot(const ShownSprite& e) const {
    return std::any_of(floor_shots_.begin(), floor_shots_.end(), [&](const auto& f) { return f.first == e.x; });
  }
  // A floor shot coming at him from between `from` and `to` away.
  bool floor_shot_coming_between(double x, double from, double to) const {
    return std::any_of(floor_shots_.begin(), floor_shots_.end(), [&](const auto& f) {
      const double off = std::abs(f.first - x);
      return (f.second > 0) == (x > f.first) && off >= from && off <= to;
    });
  }
  // A floor shot coming at him from within `coming`, or within `passing` of him either way.
  bool floor_shot_within(double x, double coming, double passing) const {
    return std::any_of(floor_shots_.begin(), floor_shots_.end(), [&](const auto& f) {
      const double off = std::abs(f.first - x);
      return off < passing || (off < coming && (f.second > 0) == (x > f.first));
    });
  }
  // Whether a jump now, walking `way` (0: standing), keeps every floor shot off him: one comes
  // within its reach only while his feet are high (from 10 to 44 passes into the jump).
  bool jump_clear(double x, int way) const {
    return std::all_of(floor_shots_.begin(), floor_shots_.end(), [&](const auto& f) {
      const double off = std::abs(f.first - x);
      const bool coming = (f.second > 0) == (x > f.first);
      if (!coming) return off > kShotReach || way == 0 || (way == kRight) != (f.first > x);
      const double walk = way == 0 ? 0 : ((way == kRight) == (f.first > x) ? kWalkStep : -kWalkStep);
      const double closing = kShotStep + walk;
      if (closing <= 0.5) return off > kShotReach;
      return off >= kShotReach + kHighFrom * closing && off <= kHighTo * closing - kShotReach;
    });
  }
  // He jumps only where no goop creature hangs within the jump's reach over him, and where no
  // floor shot would meet him low in the air.
  bool jump(const Screen& s, Hands& h, int way = 0, long hold = kJumpPasses, bool past_floor_shots = false) {
    if (!past_floor_shots && !jump_clear(s.x(), way)) return false;
    // A jump walked toward a wall would stop short of it in the air, where the floor shots'
    // reckoning no longer holds.
    if (way == kLeft && s.x() < kLeftEnd + kLedgeRoom + kJumpAcross) return false;
    if (way == kRight && s.x() > kRightEnd - kLedgeRoom - kJumpAcross) return false;
    for (const ShownSprite& g : s.sprites(type_id::FirstAreaEnemyBody)) {
      // One at his own height or down in the sand is no nearer for a jump straight up.
      const bool overhead = g.bottom > s.y() - kJumpTop && g.bottom < s.y() - kFigureMiddle;
      if (std::abs(g.middle_x() - s.x()) < kGoopOverhead && overhead) return false;
      // A jump walked on carries him some 300 px along: a creature hanging low on that way meets him.
      const double ahead = way == 0 ? -1 : (g.middle_x() - s.x()) * (way == kRight ? 1 : -1);
      if (ahead >= 0 && ahead < kJumpWalkReach && g.bottom > s.y() - kJumpTop) return false;
    }
    // Nor into a thrown shot's column, where he stands or on the way a walked jump carries him.
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.frame != kFallingBombFrame) continue;
      const double ahead = way == 0 ? 0 : (e.x - s.x()) * (way == kRight ? 1 : -1);
      if (std::abs(e.x - s.x()) < kColumnBackOff || (ahead > 0 && ahead < kJumpWalkReach + kColumnBackOff)) return false;
    }
    h.tap(kJump, hold);
    jumped_at_ = s.pass();
    return true;
  }
  Phase phase_ = Phase::walk_in;
  Tries tries_;
  long shot_at_ = -100, fight_from_ = -1, first_seen_ = -1, jumped_at_ = -100, turned_at_ = -100, wave_jump_at_ = -1, punch_seen_ = -100,
       swung_at_ = -100, stood_for_punch_ = -1;
  double last_boss_x_ = -1;
  std::vector<std::pair<double, double>> last_shots_;
  std::vector<std::pair<double, int>> floor_shots_;
  std::vector<Shock> shocks_;
  int over_ = 0, air_walk_ = 0;
  std::string last_boss_animation_;
  bool won_ = false, started_ = false, looked_ = false;
  std::vector<std::pair<long, double>> bars_;
};

// The sand pit's fight (SandPitNormalFight) played to its win and on: once the bar is gone, five
// seconds for the body's fall and its scene, then a walk toward the pit's middle held for a
// second. From the fight's start a report every 10 passes and a dump of the game's state every 30,
// for the checks (expect_sand_pit_won).
class SandPitNormalToItsEnd {
 public:
  const SandPitNormalFight& fight() const { return fight_; }
  long won_at() const { return won_at_; }
  // True once the walk after the scene is done (its stop taken).
  bool play(const Screen& s, Hands& h) {
    if (phase_ == 3) return true;
    if (fight_.fight_from() >= 0 && s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 10;
      if (s.pass() >= next_state_) {
        h.dump_state();
        next_state_ = s.pass() + 30;
      }
    }
    if (!fight_.won()) {
      if (fight_.play(s, h)) {
        won_at_ = s.pass();
        h.wait(1);
      }
      return false;
    }
    if (phase_ == 0) {
      if (s.pass() < won_at_ + 300) return h.wait(std::min<long>(10, won_at_ + 300 - s.pass())), false;
      h.stop("sand_pit_beaten");
      h.dump_state();
      // The fight may end with him at either wall: he walks on toward the pit's middle.
      walk_ = s.x() < sand_pit::kMiddle ? kRight : kLeft;
      h.press(walk_);
      phase_ = 1;
      since_ = s.pass();
      return h.wait(1), false;
    }
    if (phase_ == 1) {
      if (s.pass() < since_ + 60) return h.wait(std::min<long>(10, since_ + 60 - s.pass())), false;
      h.release(walk_);
      h.stop("sand_pit_walked");
      phase_ = 2;
      return h.wait(5), false;
    }
    phase_ = 3;
    return true;
  }

 private:
  SandPitNormalFight fight_;
  int phase_ = 0, walk_ = kRight;
  long won_at_ = -1, since_ = 0, next_report_ = 0, next_state_ = 0;
};

// Whether one dump of the scene variables ("state") in a log holds every one of `entries`
// (" key=value ").
inline bool sand_pit_dump_holds(const std::string& log, const std::vector<std::string>& entries) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string dump = log.substr(line + marker.size(), log.find('\n', line) - line - marker.size()) + " ";
    if (std::all_of(entries.begin(), entries.end(), [&](const std::string& e) { return dump.find(e) != std::string::npos; })) {
      return true;
    }
  }
  return false;
}

// What a won sand pit shows, from the run's reports and stops: the scene's walk to x 580 and the
// boss's 1500; in the try that wins, the bar that follows its box and only falls, a shot's 10 at a
// time; the grabs' 10 met within three tries (a heart taken as a blow's hurt ends may lift him from 0 again); the body's
// fall, whose landing starts cutscene 2, and the beaten boss's box and bar gone with the fight's
// keys; and his walk on in the same room.
inline void expect_sand_pit_won(const LiveRun::Result& run, const SandPitNormalToItsEnd& player) {
  namespace sp = sand_pit;
  constexpr int kBoss = 5002;
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  ASSERT_TRUE(player.fight().won()) << "the bar never went; last pass " << run.last_pass;
  const Report fight = stop("sand_pit_fight");
  EXPECT_EQ(fight.field("at"), std::to_string(sp::kWalkIn) + "," + std::to_string(sp::kFloor)) << "the scene's walk: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1500") << fight.line();
  EXPECT_EQ(npc_health(fight, kBoss), sp::kBossBar) << fight.line();
  double before = sp::kBossBar, lowest_health = 100;
  bool scene_after_defeat = false;
  for (const auto& [pass, report] : at) {
    if (pass < player.fight().fight_from()) continue;
    EXPECT_EQ(report.room(), "veldrane 50+") << report.line();
    lowest_health = std::min(lowest_health, std::atof(report.field("health").c_str()));
    const double boss = npc_health(report, kBoss);
    if (boss <= 0) {
      scene_after_defeat = scene_after_defeat || report.in_scene();
      continue;
    }
    EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), boss) << report.line();
    EXPECT_LE(boss, before) << report.line();
    EXPECT_EQ(std::fmod(sp::kBossBar - boss, 10), 0) << "10 a shot: " << report.line();
    before = boss;
  }
  EXPECT_LE(lowest_health, 10) << "the grabs leave him 10";
  EXPECT_LT(player.fight().tries().deaths(), Tries::kTries) << "within three tries";
  EXPECT_TRUE(scene_after_defeat) << "a scene runs once the boss is down";
  const Report beaten = stop("sand_pit_beaten"), walked = stop("sand_pit_walked");
  ASSERT_TRUE(walked.found()) << run.log;
  EXPECT_EQ(npc_health(beaten, kBoss), -1) << "the beaten boss's box is gone: " << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(last_scene_key(run.log, "black_death"), 1) << "the body has landed";
  EXPECT_TRUE(sand_pit_dump_holds(run.log, {" black_death=1 ", " cutscene_no=2 "})) << "its landing starts cutscene 2";
  EXPECT_EQ(last_scene_key(run.log, "black_start"), -1) << "the fight's keys are cleared";
  EXPECT_EQ(walked.room(), "veldrane 50+") << walked.line();
  EXPECT_NE(feet_x(walked), feet_x(beaten)) << "he walks again after the scene: " << walked.line();
}

}  // namespace demo_route
