#pragma once
// The island's walk from a new game to the laboratory's upgraded wrench and on to the first save a
// player meets after it, on the game binary, played as a player plays it through the lockstep
// channel (the script only takes him from the title to the villager's room and its door 6):
//
//   the island (vesh 1+)  he arrives on the left bank at x 120; the walker patrols the right bank
//                   (the pool's far side), turning at its ledge (x 779): once it is seen walking
//                   away to the right, past x 1000, he runs into the pool, holds Up and Right with a
//                   stroke (X) every 20 passes while he is in the water, and lets Right go in the air
//                   past x 690 to land on the bank at about x 750. A walker that comes at him there
//                   is met with the wrench (a blow stuns it). He walks to the statue between the
//                   right bank's doors (x 820), Down there saves the checkpoint as its page opens
//                   (Z, the page's Back, closes it), and on to door 14 (x 880) into the town
//   the town (vesh 5+)  the fight (town_fight.h) until its end scene takes him to the laboratory
//   the laboratory (vesh 4+)  the upgrade's ceremony, then two spins (Z held), door 20 (x 1600)
//                   back into the town at x 80; out by its door 14 (x 200), Down again at once on
//                   the island, and in a few steps past the quota's place (x 420) and back out
//   the way back    on the island at door 14, straight left off the bank into the pool before the
//                   walker (which starts at x 1150 on each entry) can reach him, Up and Left with a
//                   stroke every 20 passes, Left let go over the left bank; door 6 (x 120) to the
//                   villager's room (x 40), its door 2 (x 120) to the sixth room (x 1170) and its
//                   statue (x 760): Down saves the checkpoint and opens the statue's page, X opens
//                   the save page and X writes its first slot.
//
// A death shows the death screen; Try Again (Tries) starts him at the town's door, by the
// checkpoint the fight's opening saved there (or at the island's statue, after a death before the
// town), and he plays the fight again. A walker made to pass the statue by walks straight on to
// door 14. The stops' pictures follow the walk (upgrade_walk_stops).

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/fights/town_fight.h"
#include "game/routes/support/walks/upgrade_walk_moves.h"
#include "game/routes/support/walks/upgrade_walk_places.h"
#include "game/routes/support/walks/upgrade_walk_town.h"

namespace demo_route {

class UpgradeWalker : public UpgradeWalkTown {
 public:
  explicit UpgradeWalker(long from, bool at_statue = true) : from_(from), at_statue_(at_statue) {}

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::IsleWalkerBody, type_id::IsleBiterBody, type_id::PlayerArm}) h.look(type);
      TownFighter::look(h);
      looking_ = true;
      return h.wait(1);
    }
    if (phase_ == UpgradePhase::done) return h.finish();
    if (tries_.on_death_screen(s, h)) {
      if (tries_.out_of_tries()) return h.finish();
      died_ = true;
      return h.wait(10);
    }
    if (!s.in_play() || s.page() == 99) return h.wait(2);
    if (died_) {
      // Try Again starts him at the town's door or at the island's statue: on from there.
      died_ = false;
      if (s.room() != "vesh 1+" && s.room() != "vesh 5+") return h.finish();
      go(UpgradePhase::to_town, s);
      marks_.clear();
    }
    step(s, h);
  }

 private:
  void step(const Screen& s, Hands& h) {
    // On the way back he goes straight on, into the town or the pool, before the walker comes.
    const bool going_on = phase_ == UpgradePhase::swim_over || phase_ == UpgradePhase::swim_back ||
                          phase_ == UpgradePhase::town_again || phase_ == UpgradePhase::island_again ||
                          phase_ == UpgradePhase::back_out || phase_ == UpgradePhase::saving;
    if (!going_on && fend_off_the_walker(s, h)) {
      return h.wait(1);
    }
    std::vector<ShownSprite> seen;
    switch (phase_) {
      case UpgradePhase::island: {
        if (s.room() != "vesh 1+") return h.wait(4);
        if (!marked("island")) {
          mark("island", s);
          keep("island", s, h);
        }
        const ShownSprite* w = walker(s, seen);
        if (since("island", s) < 5 || (w != nullptr && (w->mirrored || w->x < kIsleWalkerAway))) return h.wait(4);
        go(UpgradePhase::swim_over, s);
        return h.wait(1);
      }
      case UpgradePhase::swim_over:
        if (swim(s, h, kRight)) {
          keep("right_bank", s, h);
          go(at_statue_ ? UpgradePhase::to_statue : UpgradePhase::to_town, s);
        }
        return h.wait(2);
      case UpgradePhase::to_statue: {
        if (!walk_to(s, h, kIsleStatueX, kIsleStatueReach)) return h.wait(2);
        const ShownSprite* w = walker(s, seen);
        if (w != nullptr && (w->mirrored || w->x < kIsleWalkerAway)) return h.wait(4);
        h.tap(kDown);
        mark("statue", s);
        go(UpgradePhase::saving, s);
        return h.wait(60);
      }
      case UpgradePhase::saving:
        if (!marked("statue_page")) {
          mark("statue_page", s);
          keep("island_statue", s, h);
          return h.wait(10);
        }
        if (s.page() == 15) {
          h.tap(kWrench);  // the page's Back
          return h.wait(20);
        }
        go(UpgradePhase::to_town, s);
        return h.wait(10);
      case UpgradePhase::to_town:
        if (s.room() == "vesh 5+") {
          // In at the town's door: a look once the arrival has faded in, then the fight.
          if (!marked("town")) {
            mark("town", s);
            town_from_ = s.pass();
            return h.wait(10);
          }
          keep("town", s, h);
          dump("town", s, h);
          go(UpgradePhase::town, s);
          return h.wait(1);
        }
        return to_the_door(s, h, kIsleTownDoorX, "town_door");
      case UpgradePhase::town:
        return fight_in_town(s, h);
      case UpgradePhase::lab:
        return in_the_lab(s, h);
      case UpgradePhase::town_again:
        if (s.room() == "vesh 1+") {
          // Back on the island by its door 14: Down again once the arrival has played.
          if (!marked("island_again")) {
            mark("island_again", s);
            return h.wait(20);
          }
          keep("island_again", s, h);
          h.tap(kDown);
          go(UpgradePhase::island_again, s);
          return h.wait(kThroughADoor);
        }
        if (!marked("town_again")) {
          mark("town_again", s);
          keep("town_again", s, h);
        }
        return to_the_door(s, h, kTownIslandDoorX, "out_door");
      case UpgradePhase::island_again:
        if (s.room() != "vesh 5+") return h.wait(4);
        go(UpgradePhase::back_in, s);
        return h.wait(1);
      case UpgradePhase::back_in:
        if (!walk_to(s, h, kTownPastTheQuotaX, kIsleDoorReach)) return h.wait(2);
        keep("back_in", s, h);
        dump("back_in", s, h);
        go(UpgradePhase::back_out, s);
        return h.wait(20);
      case UpgradePhase::back_out:
        if (s.room() == "vesh 1+") {
          go(UpgradePhase::swim_back, s);
          return h.wait(1);
        }
        return to_the_door(s, h, kTownIslandDoorX);
      case UpgradePhase::swim_back:
        if (swim(s, h, kLeft)) {
          keep("left_bank", s, h);
          go(UpgradePhase::left_bank, s);
        }
        return h.wait(2);
      case UpgradePhase::left_bank:
        return through_a_door(s, h, kIsleVillagerDoorX, "house 40+", "villagers_back", UpgradePhase::villager);
      case UpgradePhase::villager:
        return through_a_door(s, h, kVillagerBackDoorX, "house 34+", "sixth_back", UpgradePhase::sixth_room);
      case UpgradePhase::sixth_room:
        if (!walk_to(s, h, kSixthRoomStatueX, kIsleDoorReach)) return h.wait(2);
        h.tap(kDown);
        mark("sixth_statue", s);
        go(UpgradePhase::slot, s);
        return h.wait(58);
      case UpgradePhase::slot:
        // The statue's page (its first option, Save, chosen): X opens the save page; once its rows
        // have come in, X on its first slot writes it and the notice says so.
        if (s.page() == 15 && !marked("save_page")) {
          keep("statue", s, h);
          h.tap(kJump);
          mark("save_page", s);
          return h.wait(80);
        }
        if (s.page() == 17 && !marked("slot")) {
          keep("save_page", s, h);
          h.tap(kJump);
          mark("slot", s);
          return h.wait(40);
        }
        if (marked("slot")) {
          keep("saved", s, h);
          dump("saved", s, h);
          go(UpgradePhase::done, s);
          return h.wait(20);
        }
        return h.wait(4);
      case UpgradePhase::done:
        return h.finish();
    }
  }

  long from_;
  bool at_statue_;
  bool looking_ = false, died_ = false;
};

}  // namespace demo_route
