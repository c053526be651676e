#pragma once
// The sword boss's fight (veldraneb 31+) played as a player plays it, as the sword ally: he reads
// the boss's wind-up and what flies at him, and answers. The boss winds each attack up in a pose
// of its own under a warning mark: the knife raised over his head (a knife at chest height
// follows), crouched with the knife low (a knife that skims the floor) or the gun out level (a
// burst of shots at head height). The knife at chest height is knocked away with the block (Z)
// once it is within about 150 px; the low one is jumped (X held, a full jump) once within about
// 220 px; through the burst the ally crouches (Down, Right let go) until the last shot has passed
// him. Between attacks he walks up to the boss (Right held) and swings the sword (C) from some
// 110 px short of him: every hit takes 70 of his 800 and brings his counter punch, which throws
// the ally back across the arena; he walks in again. A death's Try Again starts again at the
// fight's arrival, whose checkpoint the room saves.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

inline constexpr const char* kSwordBossRoom = "veldraneb 31+";

class SwordBossPlayer : public LivePlayer {
 public:
  // What the fight came to, for the test's checks: the pass the boss bar showed empty (his
  // defeat), the passes of each answer, the tries.
  struct Answer {
    long pass;
    char key;     // 'Z' a block, 'X' a jump, 'D' a crouch begun, 'C' a swing
    double near;  // how far ahead what it answered was (the boss, for a swing)
  };
  long beaten = -1;
  std::vector<Answer> answers;
  Tries tries;
  // The pass by which the player looks at the fight (the walk before it is the script's).
  long from = 0;
  // The run ends this many passes after the bar emptied (the closing scene and the room after).
  long after_the_win = 200;

  static constexpr double kSwingFrom = 112, kBlockWithin = 150, kJumpWithin = 220;
  static constexpr int kShotFrame = 74;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::N_Gorwin);
      h.look(type_id::Effects);
      looking_ = true;
      return;
    }
    if (beaten >= 0) {
      h.release_all();
      if (s.pass() >= beaten + after_the_win) h.finish();
      return h.wait(5);
    }
    if (tries.on_death_screen(s, h)) {
      if (tries.out_of_tries()) h.finish();
      return h.wait(5);
    }
    if (!s.in_play() || s.room() != kSwordBossRoom) return h.wait(5);
    if (s.boss_bar() == 0) {
      beaten = s.pass();
      return;
    }
    const std::vector<ShownSprite> boss = s.sprites(type_id::N_Gorwin);
    if (boss.empty() || s.boss_bar() < 0) {
      h.release_all();
      return h.wait(2);
    }
    fight(s, h, boss.front());
  }

 private:
  bool looking_ = false;
  long swung_ = -100, blocked_ = -100, jumped_ = -100;
  bool crouching_ = false;

  void fight(const Screen& s, Hands& h, const ShownSprite& boss) {
    const std::vector<ShownSprite> effects = s.sprites(type_id::Effects);
    std::optional<double> knife_high, knife_low;
    bool shots = false;
    for (const ShownSprite& e : effects) {
      if (e.x < s.x() - 10) continue;  // past him
      const double ahead = e.x - s.x();
      if (e.animation == "Hunting_Knife") {
        std::optional<double>& knife = e.y > s.y() - 40 ? knife_low : knife_high;
        knife = std::min(knife.value_or(ahead), ahead);
      }
      if (e.animation == "Default" && e.frame == kShotFrame && e.x > s.x() - 30) shots = true;
    }
    // The gun out, or its shots still on their way: down under them.
    if (boss.animation == "Shoot" || shots) {
      h.release(kRight);
      h.press(kDown);
      if (!crouching_) answers.push_back({s.pass(), 'D', boss.x - s.x()});
      crouching_ = true;
      return h.wait(1);
    }
    h.release(kDown);
    crouching_ = false;
    if (knife_low && *knife_low < kJumpWithin && s.pass() > jumped_ + 30) {
      h.tap(kJump, 20);
      jumped_ = s.pass();
      answers.push_back({s.pass(), 'X', *knife_low});
    } else if (knife_high && *knife_high < kBlockWithin && s.pass() > blocked_ + 12) {
      h.tap(kWrench, 3);
      blocked_ = s.pass();
      answers.push_back({s.pass(), 'Z', *knife_high});
    }
    // A knife on its way or one about to be thrown: wait for it where he stands.
    if (knife_low || knife_high || boss.animation == "Throw" || boss.animation == "Throw_Low") {
      h.release(kRight);
      return h.wait(1);
    }
    if (boss.x - s.x() > kSwingFrom) {
      h.press(kRight);
      return h.wait(1);
    }
    h.release(kRight);
    if (s.pass() > swung_ + 20) {
      h.tap(kShoot);
      swung_ = s.pass();
      answers.push_back({s.pass(), 'C', boss.x - s.x()});
    }
    h.wait(1);
  }
};

}  // namespace demo_route
