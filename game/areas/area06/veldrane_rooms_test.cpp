// The Veldrane rooms: the meeting and camp entry of "45+" by the story step "-theveldrane", the
// farewell of "48+" (once, and also when a save reaches it without the key), the scenery.

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/sprite.h"

namespace veldrane_rooms_test {

// A Veldrane room on a pass on which scenes can start.
struct Room : area06_test::MountainRoom {
  // The flag goes on in the constructor, so a case starts with scenes allowed. The case that needs
  // them blocked clears level_flag::world before its run.
  explicit Room(const char* room) : MountainRoom(room) { set_level_flag(f, level_flag::gameplay_group_list, true); }
};
using MountainRoom = Room;

double mother_value(MountainRoom& r, alt::ValueSlot slot) { return r.value(*r.mother, slot); }
bool scene_started(MountainRoom& r) { return mother_value(r, alt::Mother::cutscene) == 1; }

// Of the steps tried, 1 alone starts the scene, and it moves on to 2 in the same run. With the
// world flag off, step 1 stays 1, so the meeting is still pending for a later pass.
TEST(VeldraneRooms, TheMeetingRunsOnItsStepAndOnlyWhileScenesCanStart) {
  const struct {
    double step;  // < 0: absent
    bool world;
    double after;
    bool started;
  } cases[] = {{-1, true, -1, false}, {1, true, 2, true}, {1, false, 1, false}, {2, true, 2, false}, {5, true, 5, false}};
  for (const auto& c : cases) {
    MountainRoom r("45+");
    r.story().set_double_if_absent("objective", 0);
    r.story().set_string_if_absent("party", "3");
    if (c.step >= 0) r.story().set_double_if_absent("-theveldrane", c.step);
    set_level_flag(r.f, level_flag::world, c.world);
    r.run();
    // An absent key reads back as -1, so the first case also proves that the run does not create
    // the key.
    EXPECT_EQ(r.story().has("-theveldrane") ? r.story().get_number("-theveldrane") : -1, c.after) << c.step;
    EXPECT_EQ(scene_started(r), c.started) << c.step;
    if (c.started) {
      EXPECT_EQ(mother_value(r, alt::Mother::move3), 1776);
      EXPECT_EQ(r.story().get_number("objective"), mountain_text::veldrane_meeting_objective);
      EXPECT_EQ(r.story().get_string("party"), "");
      EXPECT_EQ(r.story().get_number("kestilibbetsarrick"), 1);
    }
  }
}

TEST(VeldraneRooms, WithTheAllyNeverAcceptedTheSceneSkipsHisPart) {
  const struct {
    // The clock jumps to 120 only from strictly between 0 and 120: 119.5 jumps, while 0, 120 and
    // 200 stay. An accepted value of 0.5 truncates to 0 and so counts as never accepted, which
    // takes 50 to 120.
    double accepted, clock, after;
  } cases[] = {{0, 1, 120}, {0, 119.5, 120}, {0, 0, 0}, {0, 120, 120}, {0, 200, 200}, {1, 50, 50}, {0.5, 50, 120}};
  for (const auto& c : cases) {
    MountainRoom r("45+");
    r.story().set_double_if_absent("accept_pimbrel3", c.accepted);  // truncated before the test
    r.scene().set_double_if_absent("cutscene", c.clock);
    r.scene().set_double_if_absent("cutscene_skip", 0);
    r.run();
    EXPECT_EQ(r.scene().get_number("cutscene"), c.after) << c.accepted << " " << c.clock;
    // The skip key is expected to change exactly when the clock did. In the case that starts at
    // 120 nothing jumps, so it must stay 0.
    EXPECT_EQ(r.scene().get_number("cutscene_skip"), c.after == c.clock ? 0 : 120);
  }
}

TEST(VeldraneRooms, EnteringTheMeetingMovesTheAcceptedAllyAway) {
  for (double accepted : {0.0, 1.0}) {
    MountainRoom r("45+");
    r.f.width = 2600;
    // Zero makes the next run count as the entry into the room, which is the pass on which the
    // ally is moved. The camp test below uses the same switch.
    r.global(global_value::level_started) = 0;
    r.story().set_double_if_absent("accept_pimbrel", accepted);
    Sprite* ally = r.place(type_id::Demo, 700, 500);
    r.value(*ally, alt::Demo::id) = 1;
    Sprite* other = r.place(type_id::Demo, 800, 500);
    r.value(*other, alt::Demo::id) = 2;
    r.run();
    // The accepted ally, id 1, lands on the frame width set above. The second actor, id 2, guards
    // against moving every Demo in the room.
    EXPECT_EQ(ally->exact_x, accepted > 0 ? 2600 : 700);
    EXPECT_EQ(other->exact_x, 800);
  }
}

TEST(VeldraneRooms, TheCampEntryPlaysAtTheGateAndItsPropStaysForLaterEntries) {
  MountainRoom r("45+");
  r.story().set_double_if_absent("-theveldrane", 5);
  r.story().set_double_if_absent("into_veldrane", 1);
  r.story().set_double_if_absent("-enter_veldrane", 0);
  r.story().set_string_if_absent("map_icons", "1,2");
  r.story().set_double_if_absent("objective", 0);
  // The two positions bracket the gate: at 1000 the key must survive the run, at 1088 it must be
  // consumed. The exact threshold between them is not pinned.
  r.mother->set_x(1000);
  r.run();
  EXPECT_TRUE(r.story().has("into_veldrane")) << "short of the gate";
  r.mother->set_x(1088);
  r.run();
  EXPECT_FALSE(r.story().has("into_veldrane"));
  EXPECT_TRUE(scene_started(r));
  EXPECT_EQ(mother_value(r, alt::Mother::move3), 1236);
  EXPECT_EQ(r.story().get_number("objective"), mountain_text::veldrane_camp_objective);
  EXPECT_EQ(r.story().get_string("map_icons"), "");
  EXPECT_EQ(r.story().get_number("-enter_veldrane"), 2);
  // By now the entry key is gone, so the extra Effects object must come from the entry itself and
  // not from the scene playing again. The count is taken just before the run to leave out what the
  // scene made.
  r.global(global_value::level_started) = 0;
  const size_t before = r.all(type_id::Effects).size();
  r.run();
  EXPECT_EQ(r.all(type_id::Effects).size(), before + 1) << "the camp's prop, on entry";
  // A scene's "infront" brings the companion to the front, once.
  Sprite* yeska = r.place(type_id::N_Yeska, 0, 0, 2);
  Sprite* cover = r.place(type_id::Tavik, 0, 0, 2);
  // The companion has to start behind the cover, or the final depth check would pass without
  // anything having moved her.
  ASSERT_LT(yeska->depth_key, cover->depth_key);
  r.scene().set_double_if_absent("infront", 1);
  r.run();
  EXPECT_FALSE(r.scene().has("infront"));
  EXPECT_GT(yeska->depth_key, cover->depth_key);
}

TEST(VeldraneRooms, TheNearSceneryGoesBehindTheBackdropsOnlyWhileOneStandsFirst) {
  for (bool backdrop : {false, true}) {
    MountainRoom r("45+");
    r.story().set_double_if_absent("-theveldrane", 5);
    r.first(type_id::ViewAnchor).set_x(440);
    Sprite* far = r.place(type_id::ScenerySprite, 0, 0);
    far->force_frame(10);
    Sprite* near = r.place(type_id::ScenerySprite, 0, 0);
    near->force_frame(11);
    FrameObject* back = r.place(type_id::IsleBackdropB, 0, 0);
    r.value(*back, alt::IsleBackdropB::placement) = backdrop ? 0 : 1;
    r.run();
    EXPECT_EQ(far->exact_x, 1370);
    // Both pieces start at x 0, so 0 here means that the near piece was left alone. The far piece,
    // frame 10, moves to 1370 in both cases; the near one, frame 11, moves only when the
    // backdrop's placement is 0.
    EXPECT_EQ(near->exact_x, backdrop ? 900 : 0);
  }
}

TEST(VeldraneRooms, TheFarewellSetsUpOnceAndAlsoWithoutTheStepKey) {
  for (double step : {-1.0, 2.0, 3.0}) {
    MountainRoom r("48+");
    if (step >= 0) r.story().set_double_if_absent("-theveldrane", step);
    r.story().set_double_if_absent("kestilibbetsarrick", 1);
    r.story().set_string_if_absent("party", "");
    Sprite* actor = r.place(type_id::Demo, 100, 100);
    r.run();
    // An absent key is written as -1 and so falls under the same test as step 2. Step 3 means the
    // farewell is already done: no scene starts, and the key "kestilibbetsarrick" is left in
    // place.
    const bool set_up = step < 3;
    EXPECT_EQ(r.story().get_number("-theveldrane"), 3) << step;
    EXPECT_EQ(scene_started(r), set_up) << step;
    EXPECT_EQ(r.story().has("kestilibbetsarrick"), !set_up);
    if (!set_up) continue;
    EXPECT_EQ(try_again_slot(r.f), -1);
    EXPECT_EQ(r.story().get_string("party"), "2");
    EXPECT_EQ(mother_value(r, alt::Mother::move3), 534);
    EXPECT_EQ(r.story().get_number("yeskawaits"), 1);
    EXPECT_EQ(r.text(*actor, alt::Demo::animation), "Onion Turn");
    EXPECT_EQ(r.value(*actor, alt::Demo::forceframe), 4);
    // The next update sets nothing up again.
    r.value(*r.mother, alt::Mother::move3) = 0;
    // move3 was cleared by hand, so a second setup would show itself by writing 534 again.
    r.run();
    EXPECT_EQ(mother_value(r, alt::Mother::move3), 0) << step;
  }
}

TEST(VeldraneRooms, TheHugShowsTheProtagonistOncePerRunOfItsFrame) {
  MountainRoom r("48+");
  r.story().set_double_if_absent("-theveldrane", 3);
  Sprite* tavik = r.place(type_id::Tavik, 0, 0);
  Sprite* yeska = r.place(type_id::N_Yeska, 0, 0);
  yeska->set_animation("Onion Hug");
  yeska->force_frame(18);
  tavik->color.a = 0;
  // The frame counter is advanced by hand because the run of a frame is judged over successive
  // passes. Passes 1 and 2 on frame 18 form one run, pass 3 on frame 17 breaks it, and pass 4
  // starts a new one that shows him again.
  r.f.frame_counter = 1;
  r.run();
  EXPECT_EQ(tavik->color.a, 255);
  // Alpha is put back to 0 between runs, so a value of 255 afterwards can only come from the run
  // just made.
  tavik->color.a = 0;
  r.f.frame_counter = 2;
  r.run();
  EXPECT_EQ(tavik->color.a, 0) << "the same run of the frame";
  yeska->force_frame(17);
  r.f.frame_counter = 3;
  r.run();
  yeska->force_frame(18);
  r.f.frame_counter = 4;
  r.run();
  EXPECT_EQ(tavik->color.a, 255);
}

}  // namespace
