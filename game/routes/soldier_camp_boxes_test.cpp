// The soldier camp's box puzzle (desert 18+, through door 14 of the jumps room) won on the game
// binary with a player's keys, from a new game: the wrench taken in the start room, the jumps room
// (house 30+) walked to door 14 (x 630), and Down there. Walking in plays the camp's
// cutscene and, past x 712, its story scene, whose end swings the wrench onto the camp's bolt
// (x 1380): from then on each press of Z turns it once and raises the lift a floor. The carrier
// rides the lift down, takes a box and carries it out to the right; the box must be put down at
// the floor its mark names, so the lift has to stand there when he drops it. The run starts from a
// fixed seed and the carrier keeps his own clock, so the turns below come at the same point of
// every trip (the random generator starts again from the route's seed just before the door's Down,
// so the box marks and the carrier's trips are the same in every run whatever the walk there):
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

#include "game/areas/area02/area02.h"
#include "game/objects/object_types.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/pictures.h"
#include "game/routes/support/slot_runs.h"

namespace soldier_camp_boxes_test {

using namespace demo_route;

class DemoRouteCamp : public SlotRoute {};

// The door's Down, after the walk there from a new game; every pass below counts from it.
constexpr long kDoor = kAtDoorBeforeTheWall;

// The passes of the bolt's turns after the door's Down, box by box (the box's mark, then the floor
// it names).
const long kTurns[] = {
    1682,        // box 3, mark 5: floor 1
    1907, 1919,  // box 4, mark 9: floor 2
    2389, 2401,  // box 6, mark 9: floor 2
    2660,        // box 7, mark 5: floor 1
    2847,        // box 8, mark 5: floor 1
    3023, 3035,  // box 9, mark 6: floor 2
    3211, 3223,  // box 10, mark 3: floor 2
    3399, 3411,  // box 11, mark 0: floor 2
    3599,        // box 12, mark 8: floor 1
};

// The passes after the door's Down by which the puzzle has started, the third, seventh and twelfth
// boxes are down, the success shows and the camp's story scene after it has ended.
constexpr long kPuzzleStarted = 728, kThirdDown = 1753, kSeventhDown = 2718, kTwelfthDown = 3653;
constexpr long kSuccessShows = 3678, kBannerShows = 3818, kStoryMovedOn = 4078;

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

// The place of the effect of `kind` (its value 1) in the run's one dump of every instance's
// values; found false when there is none.
struct Placed {
  bool found = false;
  double x = 0, y = 0;
};
Placed effect_of_kind(const std::string& log, int kind) {
  const std::string list = "Game state, instance " + std::to_string(type_id::Effects) + ".";
  for (size_t at = log.find(list); at != std::string::npos; at = log.find(list, at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at) + " ";
    if (line.find(" v1=" + std::to_string(kind) + " ") == std::string::npos) continue;
    return {true, std::atof(line.c_str() + line.find(" x=") + 3), std::atof(line.c_str() + line.find(" y=") + 3)};
  }
  return {};
}

// Through door 14, past the cutscene's point and on to the story point, reading the lines with X;
// the story scene ends in the puzzle by pass kPuzzleStarted.
void walk_into_the_puzzle(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kSoldierCamp);
  r.until(kDoor - 12).stop("camp_jumps_room");
  seed_again(r.until(kDoor - 2)).until(kDoor).hold(kDown, 3);
  r.until(kDoor + 18).down(kRight);
  for (long at = 38; at < 678; at += 30) {
    r.until(kDoor + at).tap(kJump);
    if (at == 68) r.stop("camp_door");
  }
  r.until(kDoor + 678).up(kRight);
  r.until(kDoor + kPuzzleStarted).stop("camp_puzzle").dump_state();
}

TEST_F(DemoRouteCamp, TurningTheBoltSendsEachBoxToItsFloorAndTwelveRightBoxesWin) {
  RouteScript r;
  walk_into_the_puzzle(r);
  for (const long turn : kTurns) {
    if (r.now() < kDoor + kThirdDown && turn > kThirdDown) r.until(kDoor + kThirdDown).stop("camp_third").dump_state();
    if (r.now() < kDoor + kSeventhDown && turn > kSeventhDown) {
      r.until(kDoor + kSeventhDown).stop("camp_seventh").dump_state();
    }
    r.until(kDoor + turn).tap(kWrench);
  }
  r.until(kDoor + kTwelfthDown).stop("camp_twelfth").dump_state();
  r.until(kDoor + kSuccessShows).stop("camp_success");
  r.until(kDoor + kBannerShows).stop("camp_banner");
  // The story scene after the success: its lines read with X.
  for (long at = 3848; at < kStoryMovedOn - 20; at += 30) r.until(kDoor + at).tap(kJump);
  r.until(kDoor + kStoryMovedOn).stop("camp_after").dump_state();
  // The reward the scene leaves at the protagonist's feet, which this room hands over at once.
  r.wait(300).stop("camp_reward");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "camp_door"), puzzle = at_stop(at, r, "camp_puzzle"),
               success = at_stop(at, r, "camp_success"), after = at_stop(at, r, "camp_after");
  const Report jumps_room = at_stop(at, r, "camp_jumps_room");
  ASSERT_EQ(jumps_room.room(), "house 30+") << jumps_room.line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(jumps_room) - jumps_room_door::kSoldierCamp), 25) << jumps_room.line();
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
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 29+", "house 30+", "desert 18+"})) << "a room loaded again";
}

// Left alone, the lift stays down: the first two boxes (marks 1 and 7) go to the ground floor
// and score; the third (mark 5, floor 1), its mark drawn on it as he carries it past the lift,
// draws the second soldier's warning and is dropped on the ground floor, which blows the camp up. The camp's story scene then plays again from its puzzle
// line (550 this time) and swings the wrench onto the bolt once more, and the puzzle starts over
// from its first box, the failure remembered.
TEST_F(DemoRouteCamp, AWrongDropAfterTheWarningBlowsTheCampUpAndThePuzzleStartsOver) {
  RouteScript r;
  walk_into_the_puzzle(r);
  r.until(kDoor + 1700);
  r.at(r.now(), "state values").stop("camp_carried");
  r.until(kDoor + 1758).stop("camp_blast");
  for (long at = 1978; at < 2378; at += 30) {
    r.until(kDoor + at).tap(kJump);
    if (at == 2308) r.stop("camp_replay");
  }
  r.until(kDoor + 2398).stop("camp_again").dump_state();
  r.until(kDoor + 2698).stop("camp_first_again").dump_state();
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report blast = at_stop(at, r, "camp_blast"), replay = at_stop(at, r, "camp_replay"),
               again = at_stop(at, r, "camp_again");
  ASSERT_EQ(at_stop(at, r, "camp_door").room(), "desert 18+") << out;
  ASSERT_TRUE(at_stop(at, r, "camp_first_again").found()) << out;
  // The lift on the ground floor and the third box on its way to the drop, each drawn where it
  // stands: the lift's cage round x 1536 (its rail across it), the box with its mark on its face.
  const Report carried = at_stop(at, r, "camp_carried");
  const Placed lift = effect_of_kind(out, effect_kind::camp_lift), box = effect_of_kind(out, effect_kind::camp_box);
  ASSERT_TRUE(lift.found && box.found) << "no lift or box in the dump";
  EXPECT_EQ(lift.x, 1536);
  EXPECT_EQ(lift.y, 576);
  const double view_left = feet_x(carried) - carried.view_x(), view_top = carried.y() - carried.view_y();
  const int lift_x = static_cast<int>(lift.x - view_left), lift_y = static_cast<int>(lift.y - view_top);
  const int box_x = static_cast<int>(box.x - view_left), box_y = static_cast<int>(box.y - view_top);
  ASSERT_TRUE(lift_x >= 100 && lift_x + 100 <= kPictureWidth && box_x >= 30 && box_x + 30 <= kPictureWidth &&
              box_y >= 30 && lift_y + 70 <= kPictureHeight)
      << "the lift (" << lift_x << ", " << lift_y << ") or the box (" << box_x << ", " << box_y << ") is outside the view";
  const Picture camp(folder() / "camp_carried.png");
  ASSERT_TRUE(camp.full_size());
  const auto rail = [](int red, int green, int blue) { return red > 170 && green > 120 && green < 180 && blue < 90; };
  EXPECT_GT(camp.share({lift_x - 90, lift_y + 3, lift_x + 90, lift_y + 11}, rail), 0.3) << "the lift's rail";
  EXPECT_TRUE(shows_dark_word(camp, {box_x - 30, box_y - 30, box_x + 30, box_y + 30}, "5", 3)) << "the box's mark 5";
  EXPECT_EQ(blast.field("texts"), "297") << blast.line();
  EXPECT_EQ(replay.field("texts"), "550") << replay.line();
  EXPECT_EQ(again.field("move1"), "6") << "back on the bolt: " << again.line();
  const std::string restarted = story_after(out, r.pass_of("camp_again"));
  EXPECT_TRUE(has_key(restarted, "desertpuzzle2=0") && has_key(restarted, "desertpuzzle3=0")) << restarted;
  EXPECT_TRUE(has_key(restarted, "flawed_boxpuzzle=0")) << restarted;
  EXPECT_TRUE(has_key(story_after(out, r.pass_of("camp_first_again")), "desertpuzzle3=1"))
      << story_after(out, r.pass_of("camp_first_again"));
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 29+", "house 30+", "desert 18+"})) << "a room loaded again";
}

}  // namespace
