#pragma once
// The city creature's fight (the city's room "15+") played as a player plays it, through the
// lockstep channel (live_play.h), by what the screen shows: the open head, the body's parts and the
// rider on its saddle; with the room's places and the creature's boxes. The run from the city's door
// through the meeting is city_creature_run.h's, what the runs read back city_reports.h's.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route::city_creature {

// The rider's box: its kind in the "npcs" list of a report, and its health at the fight's start.
inline constexpr int kRider = 6000;
inline constexpr double kRiderHealth = 5000;

// The head's box: its kind, and its health whole; 110 off it bring the head down, which makes it
// whole again at once.
inline constexpr int kHeadBox = 5998;
inline constexpr double kHeadWhole = 1110;

// The city's room "15+": start point 47 and the villager's door 10 bring him in by its door
// (x 3200); the usurper's item zone stands at x 3330; past x 3648 the meeting saves a checkpoint
// and its scene hands the creature's fight over. The arena's walls keep his feet from x 3504 to
// 5472, its floor at y 592.
inline constexpr int kCityDoor = 3200, kUsurperZone = 3330, kPastTheMeeting = 3700, kFloor = 592;
inline constexpr int kArenaLeft = 3504, kArenaRight = 5472;

// The creature fought as its row says, by what the screen shows: the open head (its "Mother Head"
// sprite, the yellow target under it, shows only while it vomits), the body's parts and the rider
// on its saddle. When the head opens, a walk in under it on the body's side, 35 px short of the
// head's middle, a tap toward it to face it and Z every 14 passes while it stays open (a blast or
// a goop that throws him off is walked back). When the head has dropped and the rider hangs from it
// (its "Ear Hang" pose), a walk under the rider, Up held and C held 50 passes and let go: the
// usurper's beam pulls it down and the companion punches a seed in. Between vomits, at Relaxed, he
// stands; at Normal he keeps 400 px from the rider (over the body's middle), away toward the side of
// the arena with room, from the punch on too (the body forms again under the rider), and meets the
// open head from in front of it, crouching under its blasts (strike_in_front). Four seeds win.
class CreatureFight {
 public:
  explicit CreatureFight(bool keep_away = false) : keep_away_(keep_away) {}
  void look(Hands& h) const {
    for (int type : {type_id::Effects, type_id::N_Mother, type_id::BossPart, type_id::Tavik}) h.look(type);
  }
  // After a death's Try Again: the meeting's scene plays again and hands the fight over.
  void again() {
    mode_ = Mode::idle;
    fight_from_ = -1;
    swings_.clear();
    first_open_ = first_hang_ = first_fall_ = first_punch_ = -1;
  }
  bool won() const { return won_; }
  long fight_from() const { return fight_from_; }
  // The passes the head first showed open, was first struck (its box hurt: the head turns red),
  // first dropped with the rider hanging, and the rider first fell and was first punched.
  long first_open() const { return first_open_; }
  long first_hang() const { return first_hang_; }
  long first_fall() const { return first_fall_; }
  long first_punch() const { return first_punch_; }
  // The passes of the swings at the open head.
  const std::vector<long>& swings() const { return swings_; }
  // Plays the fight once its bar is up and no scene holds him; true once the bar, seen up, is gone.
  bool play(const Screen& s, Hands& h) {
    if (won_) return true;
    if (!s.in_play() || s.room() != "city 15+") return h.wait(5), false;
    const double bar = s.boss_bar();
    if (fight_from_ < 0) {
      if (bar <= 0 || s.in_scene()) return h.wait(3), false;
      fight_from_ = s.pass();
      look(h);
      return h.wait(1), false;
    }
    if (bar <= 0 && s.health() > 0) {
      won_ = true;
      h.release_all();
      return true;
    }
    const std::vector<ShownSprite> effects = s.sprites(type_id::Effects), riders = s.sprites(type_id::N_Mother);
    const ShownSprite* head = nullptr;
    for (const ShownSprite& e : effects) {
      if (e.animation == "Mother_Head") head = &e;
    }
    const ShownSprite* rider = riders.empty() ? nullptr : &riders[0];
    if (rider != nullptr && rider->animation == "Fall" && first_fall_ < 0) first_fall_ = s.pass();
    if (rider != nullptr && rider->animation == "Punched" && first_punch_ < 0) first_punch_ = s.pass();
    if (mode_ == Mode::beam) return beam(s, h), false;
    const std::optional<std::pair<int, int>> body = body_span(s);
    if (head == nullptr && open_seen_ >= 0 && s.pass() - head_seen_ > 5) {
      open_seen_ = -1;
      h.release(kDown);
    }
    if (head != nullptr && body) {
      if (open_seen_ < 0) open_seen_ = s.pass();
      head_seen_ = s.pass();
      if (keep_away_) return strike_in_front(s, h, *head, *body), false;
      return strike(s, h, *head, *body), false;
    }
    if (rider != nullptr && rider->animation == "Ear_Hang") {
      if (first_hang_ < 0) first_hang_ = s.pass();
      mode_ = Mode::under;
      if (walk_to(s, h, rider->x, 8)) {
        h.press(kUp);
        mode_ = Mode::beam;
        beam_from_ = s.pass();
      }
      return h.wait(1), false;
    }
    mode_ = Mode::idle;
    // The body forms again under the rider once it is punched and summons: away from it then too
    // (while it falls he stays where the beam's swap put him).
    const bool riding_or_down = rider != nullptr && (rider->animation.rfind("Ride", 0) == 0 || rider->animation == "Punched" ||
                                                     rider->animation == "Summon");
    if (keep_away_ && riding_or_down) return away_from(s, h, rider->x), false;
    h.release(kLeft);
    h.release(kRight);
    return h.wait(2), false;
  }

 private:
  enum class Mode { idle, to_head, swing, under, beam };
  // The union of the body's parts, left to right.
  static std::optional<std::pair<int, int>> body_span(const Screen& s) {
    const std::vector<ShownSprite> parts = s.sprites(type_id::BossPart);
    if (parts.empty()) return std::nullopt;
    int left = parts[0].left, right = parts[0].right;
    for (const ShownSprite& p : parts) {
      left = std::min(left, p.left);
      right = std::max(right, p.right);
    }
    return std::pair{left, right};
  }
  void strike(const Screen& s, Hands& h, const ShownSprite& head, std::pair<int, int> body) {
    constexpr double kShort = 35, kWithin = 15;
    constexpr long kSwingEvery = 14;
    if (first_open_ < 0) first_open_ = s.pass();
    const double hx = head.middle_x();
    const int facing = hx > (body.first + body.second) / 2.0 ? 1 : -1;  // the way the head looks
    const double stand = hx - facing * kShort;
    if (std::abs(s.x() - stand) > kWithin) {
      walk_to(s, h, stand, 10);
      mode_ = Mode::to_head;
      return h.wait(1);
    }
    h.release(kLeft);
    h.release(kRight);
    if ((facing == 1) == s.faces_left()) {
      h.tap(facing == 1 ? kRight : kLeft, 1);
      return h.wait(2);
    }
    if (s.pass() - swung_at_ >= kSwingEvery) {
      h.tap(kWrench, 3);
      swung_at_ = s.pass();
      swings_.push_back(s.pass());
    }
    mode_ = Mode::swing;
    h.wait(1);
  }
  // At Normal: in front of the open head, facing it from a little under the wrench's reach, Z
  // while no blast is due; down in a crouch while a blast is due or one is drawn between him and
  // the head (the blasts fly straight on from the head at its height, over a crouch). The first
  // blast comes 45 passes after the head opens, the next ones every 70.
  void strike_in_front(const Screen& s, Hands& h, const ShownSprite& head, std::pair<int, int> body) {
    constexpr double kFront = 95, kWithin = 12, kBombTall = 118;
    constexpr long kFirstBlast = 45, kBlastEvery = 70, kCrouchBefore = 3, kSwingEvery = 14, kSwingLasts = 24;
    if (first_open_ < 0) first_open_ = s.pass();
    const double hx = head.middle_x();
    const int facing = hx > (body.first + body.second) / 2.0 ? 1 : -1;
    const double stand = hx + facing * kFront;
    const long since = s.pass() - open_seen_;
    auto blast_within = [&](long passes) {
      for (int k = 0; k < 4; ++k) {
        const long due = kFirstBlast + k * kBlastEvery - since;
        if (due >= -2 && due <= passes) return true;
      }
      return false;
    };
    bool drawn = false;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.frame != 4 || e.bottom - e.top < kBombTall) continue;
      const double toward = (e.middle_x() - s.x()) * -facing;
      drawn = drawn || (toward >= -30 && toward <= kFront + 80 && e.middle_y() > 420 && e.middle_y() < 580);
    }
    if (drawn || blast_within(kCrouchBefore)) {
      h.release(kLeft);
      h.release(kRight);
      h.press(kDown);
      return h.wait(1);
    }
    h.release(kDown);
    if (std::abs(s.x() - stand) > kWithin) {
      walk_to(s, h, stand, 8);
      return h.wait(1);
    }
    h.release(kLeft);
    h.release(kRight);
    if ((facing == 1) != s.faces_left()) {
      h.tap(facing == 1 ? kLeft : kRight, 1);
      return h.wait(1);
    }
    if (s.pass() - swung_at_ >= kSwingEvery && !blast_within(kSwingLasts)) {
      h.tap(kWrench, 3);
      swung_at_ = s.pass();
      swings_.push_back(s.pass());
    }
    h.wait(1);
  }
  void beam(const Screen& s, Hands& h) {
    constexpr long kCharge = 50, kUpAfter = 15;
    const long d = s.pass() - beam_from_;
    if (d >= 1 && d < kCharge + 1) h.press(kShoot);
    if (d >= kCharge + 1) h.release(kShoot);
    if (d >= kCharge + 1 + kUpAfter) {
      h.release(kUp);
      mode_ = Mode::idle;
    }
    h.wait(1);
  }
  void away_from(const Screen& s, Hands& h, double middle) {
    constexpr double kKeep = 400, kCornered = 40;
    const double off = s.x() - middle;
    if (std::abs(off) >= kKeep) {
      h.release(kLeft);
      h.release(kRight);
      return h.wait(2);
    }
    const int away = off > 0 ? 1 : -1;
    const double room = away > 0 ? kArenaRight - s.x() : s.x() - kArenaLeft;
    if (room < kCornered) {
      h.release(kLeft);
      h.release(kRight);
      return h.wait(2);
    }
    walk_to(s, h, s.x() + away * 200, 5);
    h.wait(2);
  }
  bool keep_away_;
  Mode mode_ = Mode::idle;
  bool won_ = false;
  long fight_from_ = -1, swung_at_ = -100, beam_from_ = 0, open_seen_ = -1, head_seen_ = -1;
  long first_open_ = -1, first_hang_ = -1, first_fall_ = -1, first_punch_ = -1;
  std::vector<long> swings_;
};

}  // namespace demo_route::city_creature
