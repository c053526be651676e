// The soldier camp's box puzzle (desert 18+, through door 14 of the jumps room) won on the game
// binary as a player wins it, from a new game: the wrench taken in the start room, the jumps room
// (house 30+) walked to door 14 (x 630), and Down there. Walking in plays the camp's cutscene and,
// past x 712, its story scene, whose end swings the wrench onto the camp's bolt (x 1380): from
// then on each press of Z turns it once and raises the lift a floor. The carrier rides the lift
// down, takes a box and carries it out to the right; the box must be put down at the floor its
// mark names, so the lift has to stand there when he drops it. The marks come from the random
// generator, so the puzzle is played through the lockstep channel by the camp's player, who reads
// the mark on the box's face as the carrier takes it (the box's picture is the mark's) and answers:
//   - 1, 4, 7 (the ground floor): no turn;
//   - 2, 5, 8 (floor 1): one turn some 50 passes before his drop, timed from his walk (the lift
//     rests a while on floor 1, then sinks);
//   - 3, 6, 9, 0 (floor 2): two turns right away; the lift rests on floor 2 until he has dropped it.
// He walks faster after the third box and faster again after the seventh, and the lift sinks
// sooner with him; the player times the turn from the walk he sees. The reports and state dumps
// show every box put down right, the speed-ups, the success and the camp's story moving on, all in
// one load of the room; a second run leaves the lift alone and sees the camp blow up and the
// puzzle start over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/objects/object_types.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace soldier_camp_boxes_test {

using namespace demo_route;

class DemoRouteCamp : public SlotRoute {};

// The door's Down, after the walk there from a new game.
constexpr long kDoor = kAtDoorBeforeTheWall;

// The camp's pictures (the lift's cage and the boxes, each box's picture its mark's), the drop's
// x, the lift on the ground floor, and the floor a mark names (1, 4, 7 the ground; 2, 5, 8 the
// first; 3, 6, 9, 0 the second).
constexpr const char* kCampPictures = "Elevators";
constexpr int kFirstBoxFrame = 4;
constexpr double kDropX = 1696, kLiftDown = 576;
int floor_of(int mark) { return mark == 0 ? 2 : (mark - 1) % 3; }
// The camp's lines: the last box's "That's the last box. Well done.", the blast's and the story
// scene's puzzle line played again.
constexpr int kLastBoxLine = 299, kBlastLine = 297, kReplayLine = 550;

// The box the carrier holds, as drawn: its mark, or -1 without one.
int box_mark_shown(const Screen& s) {
  for (const ShownSprite& e : s.sprites(type_id::Effects)) {
    if (e.animation == kCampPictures && e.frame >= kFirstBoxFrame) return e.frame - kFirstBoxFrame;
  }
  return -1;
}
// The carrier as drawn with a box ("Carry_Box"), or null.
const ShownSprite* carrier_shown(const std::vector<ShownSprite>& soldiers) {
  for (const ShownSprite& c : soldiers) {
    if (c.animation == "Carry_Box") return &c;
  }
  return nullptr;
}

// The camp's player: from the puzzle's start (the wrench on the bolt), each box's mark read as
// the carrier takes it and the bolt turned for its floor, as the header says (with `turn` false
// the lift is left alone); the lines of a scene moved on by X. `also` takes the test's own stops.
struct CampPlayer : LivePlayer {
  bool turn = true;
  long from = 0, puzzle = -1;
  std::vector<int> marks;  // the boxes' marks, in the order he took them
  std::function<void(const Screen&, Hands&)> also;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (!looking_) {
      h.look(type_id::Effects);
      h.look(type_id::N_Soldier);
      h.look(type_id::Tavik);
      looking_ = true;
    }
    if (also) also(s, h);
    if (s.in_scene() && !s.texts().empty() && s.pass() >= next_line_) {
      h.tap(kJump);
      next_line_ = s.pass() + 30;
    }
    if (s.pose() != "Wrenching") return h.wait(2);  // the wrench not on the bolt
    if (puzzle < 0) {
      puzzle = s.pass();
      h.stop("camp_puzzle");
      h.dump_state();
    }
    const int mark = box_mark_shown(s);
    const std::vector<ShownSprite> soldiers = s.sprites(type_id::N_Soldier);
    const ShownSprite* carrier = carrier_shown(soldiers);
    if (mark >= 0 && !holding_) {
      // A box just taken: its mark, and the turns for its floor.
      holding_ = true;
      marks.push_back(mark);
      last_x_ = -1;
      single_ = turn && floor_of(mark) == 1;
      if (turn && floor_of(mark) == 2) {
        h.tap(kWrench);
        second_turn_ = s.pass() + 12;
      }
    }
    if (mark < 0) holding_ = false;
    if (second_turn_ >= 0 && s.pass() >= second_turn_) {
      h.tap(kWrench);
      second_turn_ = -1;
    }
    if (single_ && carrier != nullptr) {
      // One turn some 50 passes before the drop, from the speed of the walk he sees.
      if (last_x_ >= 0 && carrier->x > last_x_) {
        const double speed = (carrier->x - last_x_) / static_cast<double>(s.pass() - last_pass_);
        if ((kDropX - carrier->x) / speed <= kTurnAhead) {
          h.tap(kWrench);
          single_ = false;
        }
      }
      last_x_ = carrier->x;
      last_pass_ = s.pass();
    }
    h.wait(2);
  }

 private:
  static constexpr double kTurnAhead = 50;
  bool looking_ = false, holding_ = false, single_ = false;
  long next_line_ = 0, second_turn_ = -1, last_pass_ = 0;
  double last_x_ = -1;
};

bool has_key(const std::string& flags, const std::string& key_value) {
  return flags.find(" " + key_value + " ") != std::string::npos;
}

// Through door 14 and right past the cutscene's point and on to the story point, reading the lines
// with X (the camp's player moves them on); the story scene ends in the puzzle.
void walk_into_the_puzzle(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kSoldierCamp);
  r.until(kDoor - 12).stop("camp_jumps_room");
  r.until(kDoor).hold(kDown, 3);
  r.until(kDoor + 18).down(kRight).until(kDoor + 68).stop("camp_door");
  r.until(kDoor + 678).up(kRight);
}

// The story keys of the state dump the player asked for with its stop `name`, each followed by a
// space ("" without it).
std::string story_at(const LiveRun::Result& run, const std::string& name) {
  const auto pass = run.stops.find(name);
  if (pass == run.stops.end()) return "";
  const size_t report = run.log.find("Input script: pass " + std::to_string(pass->second) + " ");
  const size_t dump = report == std::string::npos ? std::string::npos : run.log.rfind("Game state, story flags:", report);
  return dump == std::string::npos ? "" : run.log.substr(dump, run.log.find('\n', dump) - dump) + " ";
}

TEST_F(DemoRouteCamp, TurningTheBoltSendsEachBoxToItsFloorAndTwelveRightBoxesWin) {
  RouteScript r;
  walk_into_the_puzzle(r);
  CampPlayer player;
  player.from = kDoor + 20;
  long success = -1, after = -1, quiet_from = -1, next_line = 0;
  bool story_scene = false;
  size_t seen_boxes = 0;
  // Stops as the fourth and the eighth box are taken (three and seven down), at the success line,
  // and once the story scene after it has let him go; then the reward, and the run ends.
  player.also = [&](const Screen& s, Hands& h) {
    if (player.marks.size() != seen_boxes) {
      seen_boxes = player.marks.size();
      if (seen_boxes == 4 || seen_boxes == 8) {
        h.stop(seen_boxes == 4 ? "camp_third" : "camp_seventh");
        h.dump_state();
      }
    }
    if (success < 0 && s.shows_text(kLastBoxLine)) {
      success = s.pass();
      h.stop("camp_success");
      h.dump_state();
    }
    // The story scene after the success: its lines, X moving them on, then none for a while.
    if (success >= 0 && after < 0 && !s.texts().empty()) {
      if (!s.shows_text(kLastBoxLine)) story_scene = true;
      quiet_from = -1;
      if (s.pass() >= next_line) {
        h.tap(kJump);
        next_line = s.pass() + 30;
      }
    }
    if (story_scene && s.texts().empty() && quiet_from < 0) quiet_from = s.pass();
    if (story_scene && after < 0 && quiet_from >= 0 && s.pass() >= quiet_from + 40) {
      after = s.pass();
      h.stop("camp_after");
      h.dump_state();
    }
    if (after >= 0 && s.pass() >= after + 300) {
      h.stop("camp_reward");
      after = 1L << 40;
    }
    if (after == (1L << 40) && s.pass() > success + 2000) h.finish();
  };
  const LiveRun::Result run = play_live(r, player, kDoor + 9000);
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const Report door = at_stop(at, r, "camp_door"), puzzle = live_stop(run, at, "camp_puzzle"),
               won = live_stop(run, at, "camp_success"), moved = live_stop(run, at, "camp_after");
  const Report jumps_room = at_stop(at, r, "camp_jumps_room");
  ASSERT_EQ(jumps_room.room(), "house 30+") << jumps_room.line() << "\n" << out;
  EXPECT_LT(std::abs(feet_x(jumps_room) - jumps_room_door::kSoldierCamp), 25) << jumps_room.line();
  ASSERT_EQ(door.room(), "desert 18+") << door.line() << "\n" << out;
  ASSERT_TRUE(won.found() && moved.found()) << "success " << won.found() << ", marks " << ::testing::PrintToString(player.marks) << ", the last pass " << run.last_pass;
  // The story scene's end has locked the wrench onto the bolt, the protagonist 40 px left of it.
  EXPECT_EQ(puzzle.field("at"), "1340,640") << puzzle.line();
  const std::string started = story_at(run, "camp_puzzle");
  EXPECT_TRUE(has_key(started, "desertpuzzle3=0")) << started;
  // Twelve marks drawn in the order of the puzzle's sequence.
  std::string sequence;
  for (int mark : player.marks) sequence += (sequence.empty() ? "" : ",") + std::to_string(mark);
  EXPECT_NE(started.find(" desertpuzzle=" + sequence + " "), std::string::npos) << sequence << "\n" << started;
  EXPECT_EQ(player.marks.size(), 12u);
  // Three boxes right: the first speed-up (45) and its comment; seven: the second (90).
  const std::string third = story_at(run, "camp_third");
  EXPECT_TRUE(has_key(third, "desertpuzzle2=4") && has_key(third, "desertpuzzle3=3")) << third;
  EXPECT_TRUE(has_key(third, "des4=45")) << third;
  const std::string seventh = story_at(run, "camp_seventh");
  EXPECT_TRUE(has_key(seventh, "desertpuzzle2=8") && has_key(seventh, "desertpuzzle3=7")) << seventh;
  EXPECT_TRUE(has_key(seventh, "des4=90")) << seventh;
  // Twelve right and none wrong, and the success: the second soldier's line 299.
  const std::string twelfth = story_at(run, "camp_success");
  EXPECT_TRUE(has_key(twelfth, "desertpuzzle2=12") && has_key(twelfth, "desertpuzzle3=12")) << twelfth;
  EXPECT_EQ(twelfth.find("flawed_boxpuzzle"), std::string::npos) << twelfth;
  EXPECT_EQ(won.field("texts"), "299") << won.line();
  // The story scene after it clears the puzzle's keys and the camp's story moves on to 26.
  const std::string moved_on = story_at(run, "camp_after");
  EXPECT_TRUE(has_key(moved_on, "village17=26")) << moved_on;
  for (const char* key : {"desertpuzzle=", "desertpuzzle2=", "desertpuzzle3=", " des=", "des2=", "des4=", "des5="}) {
    EXPECT_EQ(moved_on.find(key), std::string::npos) << key << " stays: " << moved_on;
  }
  // Item 10, a bullet type: the second of the list is owned.
  const Report reward = live_stop(run, at, "camp_reward");
  EXPECT_EQ(reward.field("bullets"), "1,1,0,0,") << reward.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 29+", "house 30+", "desert 18+"})) << "a room loaded again";
}

// Left alone, the lift stays down: boxes of the ground floor's marks (1, 4, 7) score; the first
// that names another floor, its mark drawn on it as he carries it past the lift, draws the second
// soldier's warning and is dropped on the ground floor, which blows the camp up. The camp's story
// scene then plays again from its puzzle line (550 this time) and swings the wrench onto the bolt
// once more, and the puzzle starts over from its first box, the failure remembered.
TEST_F(DemoRouteCamp, AWrongDropAfterTheWarningBlowsTheCampUpAndThePuzzleStartsOver) {
  RouteScript r;
  walk_into_the_puzzle(r);
  CampPlayer player;
  player.from = kDoor + 20;
  player.turn = false;
  long carried = -1, blast = -1, replay = -1, again = -1;
  int wrong = -1;
  double box_x = 0, box_y = 0;
  player.also = [&](const Screen& s, Hands& h) {
    const int mark = box_mark_shown(s);
    if (carried < 0 && mark >= 0 && floor_of(mark) != 0) {
      // A box for another floor, carried past the lift toward the drop.
      for (const ShownSprite& e : s.sprites(type_id::Effects)) {
        if (e.animation == kCampPictures && e.frame >= kFirstBoxFrame && e.x > 1600 && e.x < kDropX - 30) {
          carried = s.pass();
          wrong = mark;
          box_x = e.x;
          box_y = e.y;
          h.stop("camp_carried");
        }
      }
    }
    if (blast < 0 && s.shows_text(kBlastLine)) {
      blast = s.pass();
      h.stop("camp_blast");
    }
    if (blast >= 0 && replay < 0 && s.shows_text(kReplayLine)) {
      replay = s.pass();
      h.stop("camp_replay");
    }
    if (replay >= 0 && again < 0 && s.pose() == "Wrenching") {
      again = s.pass();
      h.stop("camp_again");
      h.dump_state();
    }
    if (again >= 0 && s.pass() == again + 300) {
      h.stop("camp_first_again");
      h.dump_state();
    }
    if (again >= 0 && s.pass() > again + 310) h.finish();
  };
  const LiveRun::Result run = play_live(r, player, kDoor + 9000);
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  ASSERT_EQ(at_stop(at, r, "camp_door").room(), "desert 18+") << out;
  const Report carry = live_stop(run, at, "camp_carried"), boom = live_stop(run, at, "camp_blast"),
               line = live_stop(run, at, "camp_replay"), back = live_stop(run, at, "camp_again");
  ASSERT_TRUE(carry.found() && boom.found() && line.found() && back.found())
      << "marks " << ::testing::PrintToString(player.marks) << ", the last pass " << run.last_pass;
  ASSERT_TRUE(live_stop(run, at, "camp_first_again").found());
  // The lift on the ground floor and the box on its way to the drop, each drawn where it stands:
  // the lift's cage round x 1536 (its rail across it), the box with its mark on its face.
  const double view_left = feet_x(carry) - carry.view_x(), view_top = carry.y() - carry.view_y();
  const int lift_x = static_cast<int>(1536 - view_left), lift_y = static_cast<int>(kLiftDown - view_top);
  const int bx = static_cast<int>(box_x - view_left), by = static_cast<int>(box_y - view_top);
  ASSERT_TRUE(lift_x >= 100 && lift_x + 100 <= kPictureWidth && bx >= 30 && bx + 30 <= kPictureWidth && by >= 30 &&
              lift_y + 70 <= kPictureHeight)
      << "the lift (" << lift_x << ", " << lift_y << ") or the box (" << bx << ", " << by << ") is outside the view";
  const Picture camp(folder() / "camp_carried.png");
  ASSERT_TRUE(camp.full_size());
  const auto rail = [](int red, int green, int blue) { return red > 170 && green > 120 && green < 180 && blue < 90; };
  EXPECT_GT(camp.share({lift_x - 90, lift_y + 3, lift_x + 90, lift_y + 11}, rail), 0.3) << "the lift's rail";
  EXPECT_TRUE(shows_dark_word(camp, {bx - 30, by - 30, bx + 30, by + 30}, std::to_string(wrong), 3)) << "the box's mark " << wrong;
  EXPECT_EQ(boom.field("texts"), "297") << boom.line();
  EXPECT_EQ(line.field("texts"), "550") << line.line();
  const std::string restarted = story_at(run, "camp_again");
  EXPECT_TRUE(has_key(restarted, "desertpuzzle2=0") && has_key(restarted, "desertpuzzle3=0")) << restarted;
  EXPECT_TRUE(has_key(restarted, "flawed_boxpuzzle=0")) << restarted;
  EXPECT_TRUE(has_key(story_at(run, "camp_first_again"), "desertpuzzle2=1")) << story_at(run, "camp_first_again");
  EXPECT_EQ(room_loads(out), std::vector<std::string>({"house 29+", "house 30+", "desert 18+"})) << "a room loaded again";
}

}  // namespace

