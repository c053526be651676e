// White's half-health timeline "white2" in the boss room "29+", one pass at each edge of its
// windows: the crouch at 30, the charge at 65 that runs into the refill in the same pass, the
// refill up to 185 with the glasses put on at 175, and the hand-back to "white" 40 at 215.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/areas/area03/boss_room_white.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace boss_room_white_test {

namespace D = alt::Demo;
namespace N = alt::NPC;

// The boss room with White, the timeline's actor and his box at `health` of 500, the timeline's
// clock standing at `clock` before the pass adds its tick.
struct WhiteTimeline : area03_test::IsleRoom {
  WhiteTimeline(double clock, double health) : IsleRoom("29+") {
    story().set_double_if_absent("vesh", 18);
    story().set_double_if_absent("objective", 0);
    story().set_string_if_absent("map_icons", "");
    story().set_string_if_absent("party", "1");
    place(type_id::N_White, 1000, 600);
    actor = place(type_id::Demo, 900, 600);
    value(*actor, D::id) = 2;
    text(*actor, D::animation) = "Default";
    box = place(type_id::NPC, 1000, 600);
    value(*box, N::type) = isle_box::boss_room_fighter;
    value(*box, N::health) = health;
    value(*box, N::maxhealth) = 500;
    text(*box, N::weaknesses) = "0,0,0,0,0,0,0";
    scene().set_double_if_absent("white2", clock);
  }
  double clock() { return scene().get_number("white2"); }
  Sprite* actor = nullptr;
  Sprite* box = nullptr;
};

TEST(BossRoomWhiteTimeline, EachWindowRunsOnceAndJumpsTheClockOn) {
  struct Case {
    double before;     // the clock before the pass's tick
    double after;      // the clock after the pass
    bool refilled;     // the box's health rose
    const char* animation;
  } cases[] = {
      {28, 29, false, "Default"},       // still waiting
      {29, 50, false, "Crouch"},        // the crouch at 30
      {49, 50, false, "Default"},       // the crouch's window ends at 50
      {63, 64, false, "Default"},       // before the charge
      {64, 75, true, "Default"},        // the charge, and the refill in the same pass
      {100, 101, true, "Default"},      // the refill alone
      {174, 185, true, "Red Glasses"},  // the refill's last beat and the glasses
      {184, 185, false, "Default"},     // past the refill and the glasses' window
      {213, 214, false, "Default"},     // holding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    WhiteTimeline t(c.before, 200);
    t.pass();
    EXPECT_EQ(t.clock(), c.after);
    EXPECT_EQ(t.value(*t.box, N::health) > 200, c.refilled);
    EXPECT_EQ(t.text(*t.actor, D::animation), c.animation);
    EXPECT_FALSE(t.scene().has("white"));
  }
}

TEST(BossRoomWhiteTimeline, TheGlassesHoldTheCrouchPose) {
  WhiteTimeline t(174, 200);
  t.pass();
  EXPECT_EQ(t.value(*t.actor, D::forceframe), 4);
  EXPECT_EQ(t.value(*t.actor, D::nextanim), 2);
}

TEST(BossRoomWhiteTimeline, TheEndHandsBackToTheTimerAt40) {
  WhiteTimeline t(214, 450);
  t.pass();
  EXPECT_EQ(t.clock(), 0);
  EXPECT_EQ(t.scene().get_number("white"), 40);
  EXPECT_EQ(t.value(*t.box, N::health), 450) << "no refill at the end";
}

TEST(BossRoomWhiteTimeline, TheBeatsFollowTheClocksWindows) {
  using boss_room_white::TimelineBeat;
  struct Case {
    double clock;
    TimelineBeat beat;
  } cases[] = {
      {0, TimelineBeat::waiting},   {29.9, TimelineBeat::waiting}, {30, TimelineBeat::crouch},
      {49.9, TimelineBeat::crouch}, {50, TimelineBeat::crouched},  {65, TimelineBeat::charge},
      {75, TimelineBeat::refill},   {174.9, TimelineBeat::refill}, {175, TimelineBeat::glasses},
      {185, TimelineBeat::glasses_on}, {215, TimelineBeat::over},
  };
  for (const Case& c : cases) EXPECT_EQ(boss_room_white::timeline_beat(c.clock), c.beat) << c.clock;
}

}  // namespace
