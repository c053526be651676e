// The soldier camp's box puzzle (desert 18+, through door 14 of the jumps room) won on the game
// binary with a player's keys, from a saved game at that door. Walking in plays the camp's
// cutscene and, past x 712, its story scene, whose end swings the wrench onto the camp's bolt
// (x 1380): from then on each press of Z turns it once and raises the lift a floor. The carrier
// rides the lift down, takes a box and carries it out to the right; the box must be put down at
// the floor its mark names, so the lift has to stand there when he drops it. The run starts from a
// fixed seed and the carrier keeps his own clock, so the turns below come at the same point of
// every trip:
//   - a floor 0 box: no turn;
//   - a floor 1 box: one turn some 40 to 60 passes before the drop (the lift rests a while on
//     floor 1, then sinks);
//   - a floor 2 box: two turns right after he takes the box; the lift rests on floor 2 until he
//     has dropped it.
// He walks faster after the third box and faster again after the seventh, and the lift sinks
// sooner with him. The reports and state dumps show every box put down right, the speed-ups, the
// success and the camp's story moving on, all in one load of the room; a second run leaves the
// lift alone and sees the camp blow up and the puzzle start over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace soldier_camp_boxes_test {

using namespace demo_route;

class DemoRouteCamp : public SlotRoute {};

// A saved game in the jumps room at door 14, with the wrench.
constexpr const char* kCampDoorSlot =
    "folder=\"house\nfile=\"30+\nposition=\"630,560\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";

// The passes of the bolt's turns, box by box (the box's mark, then the floor it names).
const long kTurns[] = {
    2004,        // box 3, mark 5: floor 1
    2229, 2241,  // box 4, mark 9: floor 2
    2711, 2723,  // box 6, mark 9: floor 2
    2982,        // box 7, mark 5: floor 1
    3169,        // box 8, mark 5: floor 1
    3345, 3357,  // box 9, mark 6: floor 2
    3533, 3545,  // box 10, mark 3: floor 2
    3721, 3733,  // box 11, mark 0: floor 2
    3921,        // box 12, mark 8: floor 1
};

// The passes by which the puzzle has started, the third, seventh and twelfth boxes are down, the
// success shows and the camp's story scene after it has ended.
constexpr long kPuzzleStarted = 1050, kThirdDown = 2075, kSeventhDown = 3040, kTwelfthDown = 3975;
constexpr long kSuccessShows = 4000, kBannerShows = 4140, kStoryMovedOn = 4400;

// The story keys dumped right after the report of `pass` (a "Game state, story flags: a=1 b=2"
// line), each followed by a space.
std::string story_after(const std::string& log, long pass) {
  const size_t report = log.find("Input script: pass " + std::to_string(pass) + " ");
  if (report == std::string::npos) return std::string();
  const size_t at = log.find("Game state, story flags:", report);
  return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at) + " ";
}

bool has_key(const std::string& flags, const std::string& key_value) {
  return flags.find(" " + key_value + " ") != std::string::npos;
}

// Through door 14, past the cutscene's point and on to the story point, reading the lines with X;
// the story scene ends in the puzzle by pass kPuzzleStarted.
void walk_into_the_puzzle(RouteScript& r) {
  r.until(kContinuedPlayFrom + 2).hold(kDown, 3);
  r.until(340).down(kRight);
  for (long at = 360; at < 1000; at += 30) {
    r.until(at).tap(kJump);
    if (at == 390) r.stop("camp_door");
  }
  r.until(1000).up(kRight);
  r.until(kPuzzleStarted).stop("camp_puzzle").dump_state();
}

TEST_F(DemoRouteCamp, TurningTheBoltSendsEachBoxToItsFloorAndTwelveRightBoxesWin) {
  RouteScript r;
  walk_into_the_puzzle(r);
  for (const long turn : kTurns) {
    if (r.now() < kThirdDown && turn > kThirdDown) r.until(kThirdDown).stop("camp_third").dump_state();
    if (r.now() < kSeventhDown && turn > kSeventhDown) r.until(kSeventhDown).stop("camp_seventh").dump_state();
    r.until(turn).tap(kWrench);
  }
  r.until(kTwelfthDown).stop("camp_twelfth").dump_state();
  r.until(kSuccessShows).stop("camp_success");
  r.until(kBannerShows).stop("camp_banner");
  // The story scene after the success: its lines read with X.
  for (long at = 4170; at < kStoryMovedOn - 20; at += 30) r.until(at).tap(kJump);
  r.until(kStoryMovedOn).stop("camp_after").dump_state();
  // The reward the scene leaves at the protagonist's feet, which this room hands over at once.
  r.wait(300).stop("camp_reward");
  const std::string out = play(kCampDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "camp_door"), puzzle = at_stop(at, r, "camp_puzzle"),
               success = at_stop(at, r, "camp_success"), after = at_stop(at, r, "camp_after");
  ASSERT_EQ(door.room(), "desert 18+") << door.line() << "\n" << out;
  ASSERT_TRUE(after.found()) << out;
  // The story scene's end has locked the wrench onto the bolt, the protagonist 40 px left of it.
  EXPECT_EQ(puzzle.field("move1"), "6") << puzzle.line();
  EXPECT_EQ(puzzle.field("at"), "1340,640") << puzzle.line();
  const std::string started = story_after(out, r.pass_of("camp_puzzle"));
  EXPECT_TRUE(has_key(started, "desertpuzzle=1,7,5,9,1,9,5,5,6,3,0,8")) << started;
  EXPECT_TRUE(has_key(started, "desertpuzzle3=0")) << started;
  // Three boxes right: the first speed-up (45) and its comment; seven: the second (90).
  const std::string third = story_after(out, r.pass_of("camp_third"));
  EXPECT_TRUE(has_key(third, "desertpuzzle2=3") && has_key(third, "desertpuzzle3=3")) << third;
  EXPECT_TRUE(has_key(third, "des4=45") && has_key(third, "des2=6")) << third;
  const std::string seventh = story_after(out, r.pass_of("camp_seventh"));
  EXPECT_TRUE(has_key(seventh, "desertpuzzle2=7") && has_key(seventh, "desertpuzzle3=7")) << seventh;
  EXPECT_TRUE(has_key(seventh, "des4=90") && has_key(seventh, "des2=7")) << seventh;
  // Twelve right and none wrong: the bonus back at 45, and the puzzle never failed.
  const std::string twelfth = story_after(out, r.pass_of("camp_twelfth"));
  EXPECT_TRUE(has_key(twelfth, "desertpuzzle2=12") && has_key(twelfth, "desertpuzzle3=12")) << twelfth;
  EXPECT_TRUE(has_key(twelfth, "des4=45")) << twelfth;
  EXPECT_EQ(twelfth.find("flawed_boxpuzzle"), std::string::npos) << twelfth;
  // The success: the second soldier's line 299, then the banner while the protagonist shows his
  // item; then the story scene clears the puzzle's keys and the camp's story moves on to 26.
  EXPECT_EQ(success.field("texts"), "299") << success.line();
  const std::string moved_on = story_after(out, r.pass_of("camp_after"));
  EXPECT_TRUE(has_key(moved_on, "village17=26")) << moved_on;
  for (const char* key : {"desertpuzzle=", "desertpuzzle2=", "desertpuzzle3=", " des=", "des2=", "des4=", "des5="}) {
    EXPECT_EQ(moved_on.find(key), std::string::npos) << key << " stays: " << moved_on;
  }
  // Item 10, a bullet type: the second of the list is owned.
  EXPECT_EQ(at_stop(at, r, "camp_reward").field("bullets"), "1,1,0,0,") << at_stop(at, r, "camp_reward").line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 30+", "desert 18+"})) << "a room loaded again";
}

// Left alone, the lift stays down: the first two boxes (marks 1 and 7) go to the ground floor
// and score; the third (mark 5, floor 1) draws the second soldier's warning and is dropped on the
// ground floor, which blows the camp up. The camp's story scene then plays again from its puzzle
// line (550 this time) and swings the wrench onto the bolt once more, and the puzzle starts over
// from its first box, the failure remembered.
TEST_F(DemoRouteCamp, AWrongDropAfterTheWarningBlowsTheCampUpAndThePuzzleStartsOver) {
  RouteScript r;
  walk_into_the_puzzle(r);
  r.until(2080).stop("camp_blast");
  for (long at = 2300; at < 2700; at += 30) {
    r.until(at).tap(kJump);
    if (at == 2630) r.stop("camp_replay");
  }
  r.until(2720).stop("camp_again").dump_state();
  r.until(3020).stop("camp_first_again").dump_state();
  const std::string out = play(kCampDoorSlot, r);
  const std::map<long, Report> at = reports(out);
  const Report blast = at_stop(at, r, "camp_blast"), replay = at_stop(at, r, "camp_replay"),
               again = at_stop(at, r, "camp_again");
  ASSERT_EQ(at_stop(at, r, "camp_door").room(), "desert 18+") << out;
  ASSERT_TRUE(at_stop(at, r, "camp_first_again").found()) << out;
  EXPECT_EQ(blast.field("texts"), "297") << blast.line();
  EXPECT_EQ(replay.field("texts"), "550") << replay.line();
  EXPECT_EQ(again.field("move1"), "6") << "back on the bolt: " << again.line();
  const std::string restarted = story_after(out, r.pass_of("camp_again"));
  EXPECT_TRUE(has_key(restarted, "desertpuzzle2=0") && has_key(restarted, "desertpuzzle3=0")) << restarted;
  EXPECT_TRUE(has_key(restarted, "flawed_boxpuzzle=0")) << restarted;
  EXPECT_TRUE(has_key(story_after(out, r.pass_of("camp_first_again")), "desertpuzzle3=1"))
      << story_after(out, r.pass_of("camp_first_again"));
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 30+", "desert 18+"})) << "a room loaded again";
}

}  // namespace
