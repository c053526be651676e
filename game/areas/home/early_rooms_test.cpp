// The village's early rooms on a Level frame built in code: the house "1+" (its opening, its tool
// sign, its floor limit and its closing at home), the intro cave "29+" and the street "2+" (its
// villagers' rows, the gift, the question's answer and the story steps), the jetty "3+" and the workshop "4+".

#include <gtest/gtest.h>

#include <string>

#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/kit/testing/wall_boxes.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"

namespace early_rooms_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// Each test builds one of these for a single room name, writes story, scene and global values as
// its preconditions, runs pass() and reads back what the room's events changed. The level member
// is declared first because the four objects below it are created through it during
// initialization. The constructor leaves level_started at 1, so the room counts as already
// entered; tests of the entry step set it to 0 before their first pass.
struct VillageRoom {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* box = level.place(type_id::Mother, 400, 700);
  FrameObject* scroll = level.place(type_id::Scroll, 640, 0);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 0);

  // The room name reaches run_home_room_events through the location object's text, not as an
  // argument, so it has to be in place before the first pass.
  explicit VillageRoom(const char* room) {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = room;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::function_groups_active, true);
    level.set_flag(level_flag::spawn_groups_active, true);
    level.set_flag(level_flag::world, true);
    level.global(global_value::level_started) = 1;
    level.global(global_value::view_height) = 720;
  }
  // Runs one frame of the room: the counter moves first, then the events run, then the commit, so
  // assertions after a pass look at the committed level. Game time does not advance here; tests
  // that depend on it add to total_time themselves.
  void pass() {
    level.f.frame_counter += 1;  // each pass its own, for the edge-triggered events
    level.call(run_home_room_events);
    level.commit();
  }
  // Counts the effects whose type value equals the given kind. Objects already marked destroyed
  // are skipped, so an effect removed in the last pass does not count even if it is still listed.
  int effects_of(double kind) {
    int n = 0;
    for (FrameObject* e : level.all(type_id::Effects)) n += !e->is_destroyed() && level.value(*e, alt::Effects::type) == kind;
    return n;
  }
  std::string request() { return level.text(*location, alt::LocationObject::room_change_request); }
};

// Each row gets a fresh room and one pass. With "cutsc1" at 0 the pass raises it to 1, puts the
// box at (348, 528) and makes one overlay; with 1 and "boss1" present it goes to 2, the box to
// (526, 528) and npc_scenes is set. The other rows show that nothing moves without the key,
// without the boss, or after the second scene has started.
TEST(HouseRoomOne, OpeningScenesFollowTheirFlagAndTheFirstBoss) {
  const struct {
    const char* what;
    int cutsc1;  // -1: the key is absent
    bool boss;
    double after;
    bool npc_scenes;
    double box_x;  // -1: the box stays where it was
    int black_fills;
  } cases[] = {
      {"no key: neither scene", -1, true, 0, false, -1, 0},
      {"first scene", 0, false, 1, false, 348, 1},
      {"first running, no boss yet", 1, false, 1, false, -1, 0},
      {"second scene", 1, true, 2, true, 526, 0},
      {"second started", 2, true, 2, false, -1, 0},
  };
  for (const auto& c : cases) {
    VillageRoom r("1+");
    // A row with -1 writes nothing, so the key is really missing and not merely negative.
    if (c.cutsc1 >= 0) r.level.story().set_double_if_absent("cutsc1", c.cutsc1);
    if (c.boss) r.level.story().set_double_if_absent("boss1", 1);
    r.level.story().set_string_if_absent("tools", "1,0,0,0,");
    // Rows with box_x at -1 expect exactly this 400 back.
    r.level.value(*r.box, alt::Mother::x) = 400;
    r.pass();
    EXPECT_EQ(r.level.story().get_number("cutsc1"), c.after) << c.what;
    // A missing key also reads as number 0, so presence is checked separately from the value
    // above.
    EXPECT_EQ(r.level.story().has("cutsc1"), c.cutsc1 >= 0) << c.what;
    EXPECT_EQ(r.level.flag(level_flag::npc_scenes), c.npc_scenes) << c.what;
    EXPECT_EQ(r.level.value(*r.box, alt::Mother::x), c.box_x < 0 ? 400 : c.box_x) << c.what;
    EXPECT_EQ(r.box->exact_y, c.box_x < 0 ? 700 : 528) << c.what;
    EXPECT_EQ(r.effects_of(effect_kind::view_overlay), c.black_fills) << c.what;
    // The room's camera is fixed at x 640 whatever the scenes do.
    EXPECT_EQ(r.level.value(*r.scroll, alt::Scroll::forcex), 640) << c.what;
  }
}

// The first field of "tools" decides: at 0 one effect of type -12 appears, and at 1 it goes
// together with the zone at (496, 880). The objective, started at -1, must end at 1726 after the
// third pass.
TEST(HouseRoomOne, ToolSignStandsOnceAndGoesWithTheTools) {
  VillageRoom r("1+");
  r.level.story().set_string_if_absent("tools", "0,0,0,0,");
  r.level.story().set_double_if_absent("objective", -1);
  FrameObject* tool_zone = r.level.place(type_id::TriggerZone, 496, 880);
  FrameObject* other_zone = r.level.place(type_id::TriggerZone, 100, 880);
  r.pass();
  // A second pass with unchanged tools would show a duplicate sign as a count of 2.
  r.pass();
  EXPECT_EQ(r.effects_of(-12), 1) << "the standing sign is not made again";
  EXPECT_EQ(r.level.global(global_value::scratch_counter), 1);
  EXPECT_FALSE(tool_zone->is_destroyed());
  // The plain setter is needed here, because the if-absent form used above would leave "0,0,0,0,"
  // in place.
  r.level.story().set_string("tools", "1,0,0,0,");
  r.pass();
  EXPECT_EQ(r.effects_of(-12), 0);
  EXPECT_TRUE(tool_zone->is_destroyed());
  EXPECT_TRUE(other_zone->is_destroyed()) << "an unset objective clears every zone";
  EXPECT_EQ(r.level.story().get_number("objective"), 1726);
}

// The limit switches between y 528, which still gives 360, and y 529, which gives 1080. A nonzero
// cutscene value keeps 1080 even at y 200, and once it is back at 0 the height decides again. The
// rows share one room, so each starts from the limit the row before it left.
TEST(HouseRoomOne, CameraFloorLimitFollowsTheFloorUnlessASceneHoldsHim) {
  VillageRoom r("1+");
  r.level.story().set_string_if_absent("tools", "1,");
  const struct {
    double y, cutscene, bottom;
  } cases[] = {{528, 0, 360}, {529, 0, 1080}, {200, 1, 1080}, {100, 0, 360}};
  for (const auto& c : cases) {
    r.box->set_y(c.y);
    r.level.value(*r.box, alt::Mother::cutscene) = c.cutscene;
    r.pass();
    EXPECT_EQ(r.level.value(*r.scroll, alt::Scroll::bottom), c.bottom) << c.y;
  }
}

// The stair's wall is the invisible 64 x 64 wall at (816, 528), its corner there with the
// pictures hung as the game's content has them.
TEST(HouseRoomOne, StairWallAndBedZonesByProgress) {
  VillageRoom r("1+");
  area_test::GameHotSpots hot_spots;
  r.level.story().set_string_if_absent("tools", "1,");
  // At 1 and without "boss1" neither opening scene starts, so the pass tests the zones alone in
  // the state before the first boss.
  r.level.story().set_double_if_absent("cutsc1", 1);
  // This zone is expected to be replaced: it goes away and a single wall appears at (816, 528), 28
  // below the zone's own y.
  FrameObject* stair = r.level.place(type_id::Gadget, 816, 500);
  r.level.value(*stair, alt::Gadget::kind) = gadget_kind::secret_zone;
  FrameObject* bubble = r.level.place(type_id::Gadget, 300, 500);
  r.level.value(*bubble, alt::Gadget::kind) = gadget_kind::help_bubble;
  FrameObject* bed = r.level.place(type_id::TriggerZone, 50, 50);
  r.level.value(*bed, alt::TriggerZone::kind) = trigger_zone_kind::bed;
  r.pass();
  EXPECT_TRUE(stair->is_destroyed());
  ASSERT_EQ(r.level.all(type_id::SolidWall).size(), 1u);
  FrameObject* wall = r.level.all(type_id::SolidWall)[0];
  EXPECT_EQ(wall->exact_x, 816);
  EXPECT_EQ(wall->exact_y, 528);
  EXPECT_TRUE(level_test::wall_over(r.level, {816, 528, 64, 64}));
  EXPECT_FALSE(bubble->is_destroyed()) << "village17 not reached";
  EXPECT_TRUE(bed->is_destroyed()) << "no bed before the first boss";
  // The same bubble that survived the first pass must go now, which ties its removal to this key
  // and not to the room being run.
  r.level.story().set_double_if_absent("village17", 1);
  r.pass();
  EXPECT_TRUE(bubble->is_destroyed());
}

// Three passes in one room, each adding one condition. "-midway" alone marks him home and rewrites
// the map icons; "goroom" without "endvar" is left untouched; with "endvar" at 1 the pass raises
// it to 2, consumes "goroom" and writes the room change request.
TEST(HouseRoomOne, ClosingAtHomeSendsTheProtagonistToTheCredits) {
  VillageRoom r("1+");
  r.level.story().set_string_if_absent("tools", "1,");
  r.level.story().set_double_if_absent("-midway", 1);
  // A placeholder value, so the later comparison proves that the pass overwrites existing icons
  // and does not just fill in missing ones.
  r.level.story().set_string_if_absent("map_icons", "x");
  r.pass();
  EXPECT_TRUE(r.level.story().has("-harrikhome"));
  EXPECT_EQ(r.level.story().get_string("map_icons"), "blocky+51+38+2");
  EXPECT_TRUE(r.level.scene().has("map_updated"));
  r.level.scene().set_double_if_absent("goroom", 1);
  r.pass();
  EXPECT_TRUE(r.level.scene().has("goroom")) << "no closing yet";
  r.level.story().set_double_if_absent("endvar", 1);
  r.pass();
  EXPECT_EQ(r.level.story().get_number("endvar"), 2);
  EXPECT_FALSE(r.level.scene().has("goroom"));
  EXPECT_EQ(r.request(), "99,house,25+,1,0,1");
  EXPECT_EQ(r.level.value(*r.location, alt::LocationObject::room_change_trigger), 0);
}

// The subopacity starts at 30 in each row. Opacity 24 leaves it at 30, while 25 and 80 set it to
// 0, so the limit itself already stops the fade.
TEST(IntroCave, OverlayFadeStopsAtAQuarter) {
  const struct {
    double opacity, subopacity_after;
  } cases[] = {{24, 30}, {25, 0}, {80, 0}};
  for (const auto& c : cases) {
    VillageRoom r("29+");
    FrameObject* overlay = r.level.place(type_id::Effects, 0, 0);
    r.level.value(*overlay, alt::Effects::type) = 20994;
    r.level.value(*overlay, alt::Effects::opacity) = c.opacity;
    r.level.value(*overlay, alt::Effects::subopacity) = 30;
    r.pass();
    EXPECT_EQ(r.level.value(*overlay, alt::Effects::subopacity), c.subopacity_after) << c.opacity;
  }
}

// Sparks are timed by total_time, so the loop advances it by a sixtieth of a second per pass. The
// second half raises "electrico" past its end value and expects one more spark and the key gone.
TEST(IntroCave, SparksComeEveryTenthOfASecondInTheirBand) {
  VillageRoom r("29+");
  r.anchor->set_x(1000);
  r.level.scene().set_double_if_absent("electrico", 1);
  for (int i = 0; i < 60; ++i) {
    r.level.f.total_time += 1.0 / 60;
    r.pass();
  }
  const int sparks = r.effects_of(effect_kind::mote_chain);
  // Sixty passes make one second, which is ten tenths; nine is accepted too, because the summed
  // sixtieths may land just short of the last tenth.
  EXPECT_GE(sparks, 9);
  EXPECT_LE(sparks, 10);
  for (FrameObject* e : r.level.all(type_id::Effects)) {
    EXPECT_GE(e->exact_y, 310);
    EXPECT_LT(e->exact_y, 510);
    // The band is measured from the anchor: 1000 + 1280 = 2280 is its open right end.
    EXPECT_GE(e->exact_x, 1000);
    EXPECT_LT(e->exact_x, 2280);
    EXPECT_EQ(r.level.value(*e, alt::Effects::variable), 3);
  }
  // At 200 or more the room makes one last spark and ends the phase.
  r.level.scene().set_double("electrico", 250);
  // Twelve passes cover 0.2 seconds, room for two sparks at the normal rate, so a total of just
  // one more shows that the phase has ended.
  for (int i = 0; i < 12; ++i) {
    r.level.f.total_time += 1.0 / 60;
    r.pass();
  }
  EXPECT_EQ(r.effects_of(effect_kind::mote_chain), sparks + 1);
  EXPECT_FALSE(r.level.scene().has("electrico"));
}

// The first pass has no "goroom" and must not ask for the change; the second has it, writes the
// request and removes the key, so the request is made once per key.
TEST(IntroCave, SceneEndLeavesForTheFirstArea) {
  VillageRoom r("29+");
  r.pass();
  EXPECT_NE(r.request(), "99,blocky,2+,1,1");
  r.level.scene().set_double_if_absent("goroom", 1);
  r.pass();
  EXPECT_EQ(r.request(), "99,blocky,2+,1,1");
  EXPECT_FALSE(r.level.scene().has("goroom"));
}

// A VillageRoom fixed to "2+" with helpers for what the street's events look up: Demo actors told
// apart by their id value, and trigger zones that carry a comma-separated row of text. The base is
// built first, so the helpers can use its level at once.
struct Street : VillageRoom {
  Street() : VillageRoom("2+") {}
  FrameObject* villager(double id, double x, double y) {
    FrameObject* d = level.place(type_id::Demo, x, y);
    level.value(*d, alt::Demo::id) = id;
    return d;
  }
  // The events rewrite this row in place, so tests keep the returned pointer and compare the whole
  // text after a pass.
  FrameObject* zone(double x, double y, const char* row) {
    FrameObject* z = level.place(type_id::TriggerZone, x, y);
    level.text(*z, alt::TriggerZone::record) = row;
    return z;
  }
  double scene_step() { return level.value(*anchor, alt::ViewAnchor::scene_step); }
};

// The "sumira" number carries the sequence. At 0, with "plimsey" present, it becomes 1 and one
// actor walks toward x 2126; at 1, with villager 8 standing at that x, it becomes 2 and he sits;
// at 2 the first scene starts once the box is far enough right on the lower street. The line lies
// between x 2000 and 2020, and y 600 is too high up.
TEST(VillageStreet, KlemmetArrivesSitsAndTheFirstSceneWaitsOnTheSquare) {
  const struct {
    const char* what;
    int sumira;
    bool plimsey;
    double x, y;
    double after, scene, walk_to;
  } cases[] = {
      {"arrives", 0, true, 1700, 1200, 1, 0, 0},
      {"not without the meeting", 0, false, 1700, 1200, 0, 0, 0},
      {"scene 1 past the line", 2, true, 2020, 1200, 3, 1, 2036},
      {"short of the line", 2, true, 2000, 1200, 2, 0, 0},
      {"the upper street", 2, true, 2020, 600, 2, 0, 0},
  };
  for (const auto& c : cases) {
    Street r;
    r.level.story().set_double_if_absent("sumira", c.sumira);
    // The value is 0 on purpose: it is the key's presence that counts as the meeting.
    if (c.plimsey) r.level.story().set_double_if_absent("plimsey", 0);
    r.box->set_position(c.x, c.y);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("sumira"), c.after) << c.what;
    EXPECT_EQ(r.scene_step(), c.scene) << c.what;
    EXPECT_EQ(r.level.flag(level_flag::npc_scenes), c.scene != 0) << c.what;
    // A walk_to of 0 means the row makes no claim about the walking target.
    if (c.walk_to != 0) { EXPECT_EQ(r.level.value(*r.box, alt::Mother::move3), c.walk_to) << c.what; }
    EXPECT_EQ(r.level.value(*r.scroll, alt::Scroll::forcex), 1920) << c.what;  // held over the whole square
    const bool walking_in = c.after == 1;
    int walkers = 0;
    for (FrameObject* d : r.level.all(type_id::Demo)) walkers += r.level.value(*d, alt::Demo::movex) == 2126;
    EXPECT_EQ(walkers, walking_in ? 1 : 0) << c.what;
  }
  // Once at his place he sits down, and a later entry finds him seated.
  Street r;
  r.level.story().set_double_if_absent("sumira", 1);
  // He is placed exactly on the walk's target x, as if the walk had just finished.
  FrameObject* klemmet = r.villager(8, 2126, 1248);
  r.pass();
  EXPECT_EQ(r.level.story().get_number("sumira"), 2);
  EXPECT_EQ(r.level.text(*klemmet, alt::Demo::animation), "Sit");
}

// Below 3 slots the gift adds 3, so 0, 1 and 2 become 3, 4 and 5; at 3 nothing is added and no
// "newpause" appears. The active count follows the new total when the gift is given and stays at 0
// otherwise.
TEST(VillageStreet, RowsFollowProgressAndTheGiftRaisesStackSlotsOnce) {
  const struct {
    int slots_before;
    double slots_after;
    bool notice;
  } cases[] = {{0, 3, true}, {1, 4, true}, {2, 5, true}, {3, 3, false}};
  for (const auto& c : cases) {
    Street r;
    r.level.story().set_double_if_absent("village17", 2);
    r.level.story().set_double_if_absent("stackslots", c.slots_before);
    r.level.story().set_double_if_absent("stackactive", 0);
    FrameObject* wenzi = r.zone(864, 544, "5,50,0,0,Wenzi,1");
    FrameObject* brindox_zone = r.zone(100, 100, "5,70,0,0,brindox,6");
    r.villager(6, 300, 700);
    r.box->set_position(200, 700);
    FrameObject* line = r.level.place(type_id::MenuElement, 0, 0);
    r.level.value(*line, alt::MenuElement::text_id) = 69;
    r.pass();
    // The second to fourth fields change while the first field, the name and the last field stay
    // as they were placed.
    EXPECT_EQ(r.level.text(*wenzi, alt::TriggerZone::record), "5,92,-128,-242,Wenzi,1");
    EXPECT_EQ(r.level.story().get_number("brindox"), 1);
    EXPECT_EQ(r.level.story().get_number("stackslots"), c.slots_after) << c.slots_before;
    EXPECT_EQ(r.level.story().get_number("stackactive"), c.notice ? c.slots_after : 0) << c.slots_before;
    EXPECT_EQ(r.level.scene().has("newpause"), c.notice) << c.slots_before;
    // This pass does two jobs: Brindox's row is compared after it, when "brindox" is already 1,
    // and a repeated gift would show as a higher slot count.
    r.pass();
    EXPECT_EQ(r.level.text(*brindox_zone, alt::TriggerZone::record), "5,72,-160,-220,brindox,6");
    EXPECT_EQ(r.level.story().get_number("stackslots"), c.slots_after) << "given once";
  }
}

// Answers 0 to 3 each choose a text, for example 2 gives text 118. Answers 4 and -1 lie outside
// that range and must make no bubble, which the table writes as text 0.
TEST(VillageStreet, QuestionAnswerIsSpokenOncePerAnswer) {
  const struct {
    double answer, text;
  } cases[] = {{0, 119}, {1, 116}, {2, 118}, {3, 245}, {4, 0}, {-1, 0}};
  for (const auto& c : cases) {
    Street r;
    r.level.global(global_value::last_textbox_id) = 113;
    r.level.global(global_value::dialogue_choice_result) = c.answer;
    // Five passes with the answer unchanged: if it were spoken again in each, the count below
    // would be 5 and not 1.
    for (int i = 0; i < 5; ++i) r.pass();
    int bubbles = 0;
    for (FrameObject* m : r.level.all(type_id::MenuElement)) {
      bubbles += 1;
      EXPECT_EQ(r.level.value(*m, alt::MenuElement::text_id), c.text);
      EXPECT_EQ(r.level.value(*m, alt::MenuElement::speaker), 10);
    }
    EXPECT_EQ(bubbles, c.text != 0 ? 1 : 0) << c.answer;
  }
}

// Three separate rooms, one per step of "village17": 6 to 7 on entry, 7 to 8 with the box at x
// 6000, and 8 to 9 with it at (5000, 200). They start scene steps 4, 5 and 6 in that order.
TEST(VillageStreet, VillageStepsStartTheirScenes) {
  {
    Street r;
    // Overrides the constructor's 1 so that this pass counts as the entry into the street.
    r.level.global(global_value::level_started) = 0;
    r.level.story().set_double_if_absent("village17", 6);
    r.level.story().set_double_if_absent("objective", 0);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("village17"), 7);
    EXPECT_EQ(r.level.story().get_number("objective"), 3603);
    EXPECT_EQ(r.scene_step(), 4);
    EXPECT_EQ(r.effects_of(effect_kind::view_overlay), 1);
    EXPECT_EQ(r.level.text(*r.location, alt::LocationObject::scenery), "480,544");
  }
  {
    Street r;
    r.level.story().set_double_if_absent("village17", 7);
    r.box->set_position(6000, 1100);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("village17"), 8);
    EXPECT_EQ(r.scene_step(), 5);
  }
  {
    Street r;
    r.level.story().set_double_if_absent("village17", 8);
    // The two boxes differ in y alone, so the outcome shows that removal depends on height: 900
    // goes and 1000 stays.
    FrameObject* low = r.level.place(type_id::ObstacleBox, 5000, 900);
    FrameObject* deep = r.level.place(type_id::ObstacleBox, 5000, 1000);
    r.box->set_position(5000, 200);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("village17"), 9);
    EXPECT_EQ(r.scene_step(), 6);
    EXPECT_TRUE(low->is_destroyed());
    EXPECT_FALSE(deep->is_destroyed());
  }
}

// The loop brackets the story point: 13 and 15 stay as they are and start nothing, while 14 moves
// to 15. The second part follows one door: "boatie" is consumed and locks it, "go_gavrosh" makes
// one gadget without unlocking it, and a nonzero keys_held releases it.
TEST(Jetty, StoryPointStartsTheSceneAndTheBoatHoldsTheDoorsUntilReleased) {
  for (double progress : {13.0, 14.0, 15.0}) {
    VillageRoom r("3+");
    r.level.story().set_double_if_absent("village17", progress);
    r.pass();
    EXPECT_EQ(r.level.story().get_number("village17"), progress == 14 ? 15 : progress);
    EXPECT_EQ(r.level.flag(level_flag::npc_scenes), progress == 14) << progress;
  }
  VillageRoom r("3+");
  FrameObject* door = r.level.place(type_id::Door, 100, 100);
  r.level.scene().set_double_if_absent("boatie", 1);
  r.pass();
  EXPECT_FALSE(r.level.scene().has("boatie"));
  EXPECT_EQ(r.level.value(*door, alt::Door::locked), 1);
  r.level.story().set_double_if_absent("go_gavrosh", 0);
  r.pass();
  // The second pass checks that neither the gadget nor the step of "go_gavrosh" is repeated.
  r.pass();
  EXPECT_EQ(r.level.story().get_number("go_gavrosh"), 1);
  ASSERT_EQ(r.level.all(type_id::Gadget).size(), 1u) << "made once";
  EXPECT_EQ(r.level.value(*r.level.all(type_id::Gadget)[0], alt::Gadget::value4), 1214);
  EXPECT_EQ(r.level.value(*door, alt::Door::locked), 1);
  r.level.value(*r.anchor, alt::ViewAnchor::keys_held) = 1;
  r.pass();
  EXPECT_EQ(r.level.value(*door, alt::Door::locked), 0);
}

// With "village17" at 23 he is awake on entry, cannot be lifted and has his stars. At 20 he can be
// lifted, and his variable records the throw: 1 once carried, 2 after landing. The test plays the
// lifting and physics code by writing liftable and air between passes.
TEST(Workshop, MechanicSleepsUntilThrownAndWakesWhereHeLands) {
  {
    VillageRoom r("4+");
    r.level.global(global_value::level_started) = 0;
    r.level.story().set_double_if_absent("village17", 23);
    r.pass();
    ASSERT_EQ(r.level.all(type_id::NPC).size(), 1u);
    EXPECT_EQ(r.level.value(*r.level.all(type_id::NPC)[0], alt::NPC::liftable), lift_state::not_liftable) << "awake on entry";
    EXPECT_EQ(r.level.all(type_id::Effects).size(), 1u) << "his stars";
  }
  VillageRoom r("4+");
  r.level.global(global_value::level_started) = 0;
  r.level.story().set_double_if_absent("village17", 20);
  r.pass();
  // Ends the entry phase, so the passes below run the throw and not the setup for a newly entered
  // room.
  r.level.global(global_value::level_started) = 1;
  ASSERT_EQ(r.level.all(type_id::NPC).size(), 1u);
  FrameObject* box = r.level.all(type_id::NPC)[0];
  EXPECT_EQ(r.level.value(*box, alt::NPC::liftable), lift_state::can_lift);
  EXPECT_EQ(r.level.all(type_id::Effects).size(), 0u);
  // Carried (the lifting code's own state), let go, then down on the floor.
  r.level.value(*box, alt::NPC::liftable) = lift_state::carried;
  r.pass();
  EXPECT_EQ(r.level.value(*box, alt::NPC::variable), 1);
  // The value is the same as before he was lifted; the variable left at 1 by the carried pass is
  // what makes it count as letting go.
  r.level.value(*box, alt::NPC::liftable) = lift_state::can_lift;
  r.pass();
  EXPECT_EQ(r.level.value(*box, alt::NPC::liftable), lift_state::not_liftable);
  EXPECT_EQ(r.level.value(*box, alt::NPC::speed2), -400);
  r.level.value(*box, alt::NPC::air) = air_state::grounded;
  box->set_position(300, 900);
  r.pass();
  // A repeated pass on the ground would add a second set of stars if the landing were handled
  // again.
  r.pass();
  EXPECT_EQ(r.level.value(*box, alt::NPC::variable), 2);
  EXPECT_EQ(r.level.value(*r.scroll, alt::Scroll::shake), 6);
  ASSERT_EQ(r.level.all(type_id::Effects).size(), 1u) << "one landing, one set of stars";
  EXPECT_EQ(r.level.all(type_id::Effects)[0]->exact_x, 1236);
  EXPECT_EQ(r.level.all(type_id::N_Mechanic)[0]->exact_x, 300) << "the actor follows his box";
}

// The lock belongs to the start of a jump past the line, not to being in the air there. The test
// clears stop by hand after the first lock to see whether the same jump sets it again.
TEST(Workshop, JumpPastTheLineLocksOncePerJump) {
  VillageRoom r("4+");
  r.level.story().set_double_if_absent("village17", 20);
  r.level.value(*r.box, alt::Mother::x) = 1100;
  r.level.value(*r.box, alt::Mother::air) = air_state::rising;
  r.pass();
  EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), 1);
  r.level.value(*r.box, alt::Mother::stop) = 0;
  r.pass();
  EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), 0) << "still the same jump";
  r.level.value(*r.box, alt::Mother::air) = air_state::grounded;
  // This grounded pass is needed to end the first jump; without it the next rising pass would
  // still belong to that jump and set no lock.
  r.pass();
  r.level.value(*r.box, alt::Mother::air) = air_state::rising;
  r.pass();
  EXPECT_EQ(r.level.value(*r.box, alt::Mother::stop), 1) << "a new jump";
}

}  // namespace
