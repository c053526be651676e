#pragma once
// The city creature's fight (the city's room "15+") played as a player plays it, through the
// lockstep channel (live_play.h), and what its runs read back from the log (the rider's box health
// in a report, one scene key from each state dump) and what a won fight shows in it. The runs are
// city_creature_relaxed_won_test.cpp, city_creature_won_test.cpp and wilds_test.cpp.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/live_play.h"
#include "game/routes/support/route_script.h"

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

// The rider's box health in a report ("npcs 6000:3210@3917:592,..."); -1 without the box.
inline double rider_health(const Report& report) { return npc_health(report, kRider); }

// The passes at which a seed's punch shows in the reports of room 15: the rider's health falls at
// once by 35 % of its 5000, to no less than the 200 it cannot fall below.
inline std::vector<long> seed_punches(const std::map<long, Report>& reports) {
  constexpr double kSeedPunch = 0.35 * kRiderHealth, kPunchFloor = 200;
  std::vector<long> punches;
  double before = kRiderHealth;
  for (const auto& [pass, report] : reports) {
    const double health = rider_health(report);
    if (health < 0 || report.room() != "city 15+") continue;
    if (health > 0 && health < before && health <= std::max(before - kSeedPunch, kPunchFloor) + 1) punches.push_back(pass);
    before = health;
  }
  return punches;
}

// One scene key's number from each "state" dump of a log, in order (-1e9 where it is absent).
inline std::vector<double> scene_key_dumps(const std::string& log, const std::string& key) {
  std::vector<double> out;
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string value = dumped_value(log, line, "scene variables", key);
    out.push_back(value.empty() ? -1e9 : std::atof(value.c_str()));
  }
  return out;
}

// The creature fought as its row says, by what the screen shows: the open head (its "Mother Head"
// sprite, the yellow target under it, shows only while it vomits), the body's parts and the rider
// on its saddle. When the head opens, a walk in under it on the body's side, 35 px short of the
// head's middle, a tap toward it to face it and Z every 14 passes while it stays open (a blast or
// a goop that throws him off is walked back). When the head has dropped and the rider hangs from it
// (its "Ear Hang" pose), a walk under the rider, Up held and C held 50 passes and let go: the
// usurper's beam pulls it down and the companion punches a seed in. Between vomits, at Relaxed, he
// stands; at Normal he keeps 400 px from the rider (over the body's middle), away toward the side of
// the arena with room. Four seeds win.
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
      if (bar <= 0 || s.field("cutscene") != "-1") return h.wait(3), false;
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
    if (head != nullptr && body) return strike(s, h, *head, *body), false;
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
    if (keep_away_ && rider != nullptr && rider->animation.rfind("Ride", 0) == 0) return away_from(s, h, rider->x), false;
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
    const std::vector<ShownSprite> me = s.sprites(type_id::Tavik);
    const bool faces_left = !me.empty() && me[0].mirrored;
    if ((facing == 1) == faces_left) {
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
  long fight_from_ = -1, swung_at_ = -100, beam_from_ = 0;
  long first_open_ = -1, first_hang_ = -1, first_fall_ = -1, first_punch_ = -1;
  std::vector<long> swings_;
};

// From the city's door (start point 47, or the villager's door 10): Down at the usurper's zone,
// its ceremony waited out (the bullet chosen, no scene), then Right past x 3648 into the meeting,
// whose scene hands the fight over; then the fight, and (once its bar is gone) the end scene and
// the way on to the street, waited out. From the fight's start a report every 5 passes and a state
// dump every 100, every 20 once the bar is gone (the checks read the rider, the head and the scene
// keys from them); the stops "arrived", "fight", "beaten" (200 passes after the bar went, between
// the defeat's flashes), "end_scene" (a second into it) and "street". A death's Try Again (the meeting's
// checkpoint) plays the meeting's scene and the fight again.
class CreatureRun {
 public:
  explicit CreatureRun(bool keep_away = false) : fight_(keep_away) {}
  const CreatureFight& fight() const { return fight_; }
  const Tries& tries() const { return tries_; }
  const Screen& usurper_taken() const { return usurper_taken_; }
  const Screen& arrived() const { return arrived_; }
  // True once the street shows (its stop taken): the run may end.
  bool play(const Screen& s, Hands& h) {
    if (started_ && tries_.on_death_screen(s, h)) {
      fight_.again();
      return h.wait(2), false;
    }
    if (!s.in_play()) return h.wait(5), false;
    started_ = true;
    if (fight_.fight_from() >= 0 && s.pass() >= next_report_) {
      h.report();
      next_report_ = s.pass() + 5;
      if (s.pass() >= next_state_) {
        h.raw("state");
        // The end scene's keys come and go within a second or two: dumped more often then.
        next_state_ = s.pass() + (beaten_at_ >= 0 ? 20 : 100);
      }
    }
    switch (phase_) {
      case Phase::to_zone:
        if (s.room() != "city 15+" || s.field("cutscene") != "-1" || s.y() != kFloor) return h.wait(5), false;
        // Keys pressed on the room's first passes, while it places him, are not taken.
        if (arrived_from_ < 0) {
          arrived_from_ = s.pass();
          arrived_ = s;
          return h.wait(30), false;
        }
        if (!arrival_stopped_) {
          arrival_stopped_ = true;
          h.stop("arrived");
        }
        if (walk_to(s, h, kUsurperZone, 6)) {
          h.tap(kDown, 3);
          phase_ = Phase::ceremony;
        }
        return h.wait(1), false;
      case Phase::ceremony:
        if (s.field("bullet") != "3" || s.field("cutscene") != "-1") return h.wait(10), false;
        usurper_taken_ = s;
        phase_ = Phase::to_meeting;
        return h.wait(1), false;
      case Phase::to_meeting:
        if (s.x() < kPastTheMeeting) {
          h.press(kRight);
          return h.wait(1), false;
        }
        h.release(kRight);
        phase_ = Phase::fight;
        return h.wait(1), false;
      case Phase::fight:
        if (fight_.fight_from() < 0) {
          fight_.play(s, h);
          if (fight_.fight_from() >= 0 && !fight_stopped_) {
            fight_stopped_ = true;
            h.stop("fight");
          }
          return false;
        }
        if (!fight_.play(s, h)) return false;
        beaten_at_ = s.pass();
        phase_ = Phase::beaten;
        return h.wait(5), false;
      case Phase::beaten:
        // Between the defeat's two flashes: the rider's box gone, the mount collapsing.
        if (s.pass() < beaten_at_ + 200) return h.wait(5), false;
        h.stop("beaten");
        phase_ = Phase::end_scene;
        return h.wait(5), false;
      case Phase::end_scene:
        // The end scene (the tree, the volley) once it has begun, a second in.
        if (s.field("cutscene") == "1" && scene_from_ < 0) scene_from_ = s.pass();
        if (scene_from_ < 0 || s.pass() < scene_from_ + 60) return h.wait(5), false;
        h.stop("end_scene");
        phase_ = Phase::street;
        return h.wait(5), false;
      case Phase::street:
        if (s.room() != "city 26+" || !s.in_play()) return h.wait(5), false;
        if (street_from_ < 0) street_from_ = s.pass();
        if (s.pass() < street_from_ + 60) return h.wait(5), false;
        if (!street_seen_) {
          street_seen_ = true;
          h.stop("street");
          return h.wait(5), false;
        }
        return true;
    }
    return false;
  }

 private:
  enum class Phase { to_zone, ceremony, to_meeting, fight, beaten, end_scene, street };
  CreatureFight fight_;
  Tries tries_;
  Phase phase_ = Phase::to_zone;
  Screen usurper_taken_, arrived_;
  bool started_ = false, fight_stopped_ = false, street_seen_ = false, arrival_stopped_ = false;
  long next_report_ = 0, next_state_ = 0, beaten_at_ = -1, street_from_ = -1, arrived_from_ = -1, scene_from_ = -1;
};

// The report of a live run's stop; an empty one without it.
inline Report creature_stop(const std::map<long, Report>& seen, const std::map<std::string, long>& stops, const std::string& name) {
  const auto pass = stops.find(name);
  if (pass == stops.end()) return Report();
  const auto found = seen.find(pass->second);
  return found == seen.end() ? Report() : found->second;
}

// What a won fight shows, from its stops "fight", "beaten", "end_scene" and "street": the rider's
// 5000 at the start; four seeds punched in (35 % of its 5000 each, to no less than 200) in the last
// try; the defeat; the beaten rider's box gone; the end scene (cutscene 2) firing the volley in room
// 15, where the tree now stands and a line calls out its quake (2780); and the street after it.
inline void expect_creature_beaten(const std::string& log, const std::map<long, Report>& seen, const std::map<std::string, long>& stops,
                                   long last_try_from) {
  EXPECT_EQ(rider_health(creature_stop(seen, stops, "fight")), kRiderHealth);
  std::map<long, Report> last_try(seen.lower_bound(last_try_from), seen.end());
  const std::vector<long> punches = seed_punches(last_try);
  EXPECT_EQ(punches.size(), 4u) << testing::PrintToString(punches);
  const std::vector<double> seeded = scene_key_dumps(log, "mo_seeded");
  ASSERT_FALSE(seeded.empty());
  EXPECT_EQ(*std::max_element(seeded.begin(), seeded.end()), 4);
  const std::vector<double> behave = scene_key_dumps(log, "mo_behave");
  EXPECT_EQ(*std::max_element(behave.begin(), behave.end()), 61) << "the defeat runs";
  const Report beaten = creature_stop(seen, stops, "beaten");
  EXPECT_EQ(rider_health(beaten), -1) << "the beaten rider's box is gone: " << beaten.line();
  const std::vector<double> scene_no = scene_key_dumps(log, "cutscene_no"), volley = scene_key_dumps(log, "shoot1");
  bool volley_in_end_scene = false;
  for (size_t i = 0; i < scene_no.size(); ++i) volley_in_end_scene = volley_in_end_scene || (scene_no[i] == 2 && volley[i] > -1e9);
  EXPECT_TRUE(volley_in_end_scene);
  EXPECT_EQ(creature_stop(seen, stops, "end_scene").room(), "city 15+");
  const auto beaten_pass = stops.find("beaten");
  ASSERT_NE(beaten_pass, stops.end());
  EXPECT_EQ(texts_shown(seen, beaten_pass->second).count(2780), 1u) << "the tree's quake";
  EXPECT_EQ(creature_stop(seen, stops, "street").room(), "city 26+") << "the end scene leads on to the street";
}

}  // namespace demo_route::city_creature
