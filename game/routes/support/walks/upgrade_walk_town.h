#pragma once
// The island's upgrade walk (upgrade_walk.h) in the town and the laboratory: the town's fight
// (town_fight.h) with the pictures of a beaten soldier, then the upgrade's ceremony, the two spins
// and door 20 back into the town.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/fights/town_fight.h"
#include "game/routes/support/walks/upgrade_walk_moves.h"
#include "game/routes/support/walks/upgrade_walk_places.h"

namespace demo_route {

class UpgradeWalkTown : public UpgradeWalkMoves {
 public:
  long passes_in_town() const { return won_at_ - town_from_; }
  // A beaten soldier lying alone in the view (the stop "lying") and its type, when a seed's fight
  // shows one (at some the beaten lie at the room's ends or beside another); whether any was
  // drawn lying at all; the last screen in the town.
  ShownSprite lying_;
  int lying_type_ = -1;
  bool lying_drawn_ = false;
  // A picture waits until its body has lain this long where it landed: the flip's last frame
  // first shows as it lands, still turning over.
  static constexpr long kSettled = 30;
  Screen last_in_town_;

 protected:
  std::vector<std::pair<double, long>> lying_since_;
  void fight_in_town(const Screen& s, Hands& h) {
    if (s.room() == "vesh 4+") {
      won_at_ = s.pass();
      dump("lab", s, h);
      h.walk(0);
      go(UpgradePhase::lab, s);
      h.look(type_id::Effects);
      return h.wait(1);
    }
    // The first one beaten, of either kind (the seed's fight may put a shield soldier down first):
    // the story as its flip starts, the blow that counts it. Then a picture of a beaten one lying
    // wholly in the view with no one else standing over it.
    const double view_left = s.view_left();
    std::vector<ShownSprite> figures = s.sprites(type_id::Tavik);
    for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
      for (const ShownSprite& one : s.sprites(type)) {
        figures.push_back(one);
        if (!town_soldier_stands(one) && !marked("knockout")) {
          mark("knockout", s);
          dump("knockout", s, h);
        }
      }
    }
    // Each lying body's place and the pass it first lay there.
    std::vector<std::pair<double, long>> lying_now;
    for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
      for (const ShownSprite& one : s.sprites(type)) {
        if (town_soldier_stands(one) || one.frame != 5 || std::abs(one.y - kIsleFloorY) >= 2) continue;
        lying_drawn_ = true;
        // The town's doors are drawn in front of whoever lies by them. His own place counts as
        // well as his figure: while he is hurt his figure blinks out of some passes' screens, and
        // the picture may fall on one that draws him over the body.
        bool alone = std::abs(one.x - kTownIslandDoorX) > kIsleLyingClear && std::abs(one.x - kTownLabDoorX) > kIsleLyingClear &&
                     std::abs(one.x - s.x()) > kIsleLyingClear;
        for (const ShownSprite& other : figures) {
          alone = alone && (std::abs(other.x - one.x) < 1 || std::abs(other.x - one.x) > kIsleLyingClear);
        }
        long since = s.pass();
        for (const auto& [x, from] : lying_since_) {
          if (std::abs(x - one.x) < 1) since = from;
        }
        lying_now.emplace_back(one.x, since);
        const bool settled = s.pass() >= since + kSettled;
        // The last knockout starts the end scene, whose first pass already draws it: not the town.
        if (!marked("knockout_seen") && alone && settled && !s.in_scene() && one.left >= view_left &&
            one.right <= view_left + kIsleViewWidth) {
          mark("knockout_seen", s);
          keep("lying", s, h);
          lying_ = one;
          lying_type_ = type;
        }
      }
    }
    lying_since_ = std::move(lying_now);
    last_in_town_ = s;
    fighter_.fight(s, h);
    return h.wait(2);
  }

  void in_the_lab(const Screen& s, Hands& h) {
    if (s.room() == "vesh 5+") {
      h.unlook(type_id::Effects);
      go(UpgradePhase::town_again, s);
      return h.wait(1);
    }
    if (!marked("lab")) mark("lab", s);
    if (since("lab", s) >= 40 && !marked("lab_seen")) {
      mark("lab_seen", s);
      keep("lab", s, h);
    }
    // The ceremony: the upgraded wrench held up in its glow, its caption under him.
    if (s.pose() == "Item" && !marked("ceremony")) {
      mark("ceremony", s);
      h.release(kLeft);
      h.release(kRight);
    }
    if (since("ceremony", s) >= 100 && !marked("ceremony_seen")) {
      mark("ceremony_seen", s);
      keep("lab_upgrade", s, h);
      return h.wait(2);
    }
    if (!marked("free")) {
      if (!handed_back_.check(s)) return h.wait(4);
      // Handed back on the pedestal with the wrench's sign over its right foot: a step down there.
      if (!marked("ceremony")) {
        walk_to(s, h, kLabWrenchStepX, 4);
        return h.wait(2);
      }
      mark("free", s);
      keep("lab_free", s, h);
      return h.wait(10);
    }
    // Two spins, Z held most of a second each, which only the upgraded wrench turns into the
    // arm's charge; then right to door 20.
    const long t = since("free", s);
    if (t < 40) return h.wait_until(marks_.at("free") + 40);
    if (!marked("spun")) {
      mark("spun", s);
      h.tap(kWrench, 48);
      return h.wait(52);
    }
    if (!marked("spun_twice")) {
      mark("spun_twice", s);
      h.tap(kWrench, 30);
      return h.wait(40);
    }
    if (!marked("charged")) {
      mark("charged", s);
      dump("charged", s, h, "state values");
      return h.wait(10);
    }
    return to_the_door(s, h, kLabTownDoorX, "lab_door");
  }

  TownFighter fighter_;
  HandedBack handed_back_;
  long town_from_ = -1, won_at_ = -1;
};

}  // namespace demo_route
