// The fortress's story rooms: the meeting hall's state and its 36 soldiers in two ranks, the
// machine hall's states, the goop pool's splashes, the cell and its escape, the syringe room's end.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace fortress_story_rooms_test {

using fortress_test::Fortress;
namespace D = alt::Demo;

struct Hall : Fortress {
  Hall() {
    if (all(type_id::Scroll).empty()) place(type_id::Scroll, 640, 360);
    if (all(type_id::ViewAnchor).empty()) place(type_id::ViewAnchor, 640, 360);
    global(global_value::level_started) = 1;
  }
  std::map<double, FrameObject*> soldiers() {
    std::map<double, FrameObject*> by_id;
    for (FrameObject* d : all(type_id::Demo)) {
      if (value(*d, D::id) >= 40) by_id[value(*d, D::id)] = d;
    }
    return by_id;
  }
};

// State 1 fills the hall once: 36 soldiers (ids 40 to 75) in zig-zag pairs 72 px apart, facing the
// middle; the state moves to 2, and on the next update to 3, raising the front rank.
TEST(FortressStoryRooms, TheMeetingFillsTheHallWithTwoRanks) {
  Hall s;
  s.story().set_double_if_absent("veldrane_meeting", 1);
  run_fortress_room_42(s.f);
  s.commit();
  EXPECT_EQ(s.story().get_number("veldrane_meeting"), 2);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), 1280);
  auto soldiers = s.soldiers();
  ASSERT_EQ(soldiers.size(), 36u);
  EXPECT_EQ(s.all(type_id::N_Soldier).size(), 36u);
  EXPECT_EQ(soldiers.begin()->first, 40);
  EXPECT_EQ(soldiers.rbegin()->first, 75);
  EXPECT_EQ(soldiers[40]->exact_x, 660);
  EXPECT_EQ(soldiers[40]->exact_y, 1368);
  EXPECT_EQ(soldiers[41]->exact_x, 696);
  EXPECT_EQ(soldiers[41]->exact_y, 1413);
  EXPECT_EQ(soldiers[42]->exact_x, 732) << "each row's first pair again without the offset";
  EXPECT_EQ(s.value(*soldiers[40], D::direction), 1);
  EXPECT_EQ(s.value(*soldiers[75], D::direction), -1);
  run_fortress_room_42(s.f);
  s.commit();
  EXPECT_EQ(s.story().get_number("veldrane_meeting"), 3);
  EXPECT_EQ(s.all(type_id::N_Soldier).size(), 36u) << "made once";
  // The march leaves soldiers 44, 54 and 64 behind; from state 10 on the room answers nothing.
  s.scene().set_double_if_absent("soldiers3", 0);
  run_fortress_room_42(s.f);
  int marching = 0;
  for (auto& [id, d] : s.soldiers()) marching += s.value(*d, D::movey) == 1100 ? 1 : 0;
  EXPECT_EQ(marching, 33);
  EXPECT_EQ(s.value(*s.soldiers()[54], D::movey), 0);
  s.story().set_double("veldrane_meeting", 10);
  s.scene().set_double_if_absent("soldiers", 0);
  run_fortress_room_42(s.f);
  EXPECT_TRUE(s.scene().has("soldiers"));
}

// The pool slows the protagonist to a quarter of his running speed and splashes once every 24
// pixels waded (the first as soon as he moves); standing still makes no splash.
TEST(FortressStoryRooms, TheGoopSplashesEvery24PixelsWaded) {
  for (double speed : {0.0, 480.0, -480.0}) {
    Hall s;
    s.mother->set_position(300, 500);
    s.value(*s.mother, alt::Mother::maxspeed) = 480;
    s.value(*s.mother, alt::Mother::direction) = 1;
    int splashes = 0;
    for (int i = 0; i < 60; ++i) {
      s.value(*s.mother, alt::Mother::speed) = speed;
      const double before = s.scene().get_number("seltrinegoop");
      run_fortress_room_36(s.f);
      splashes += s.scene().get_number("seltrinegoop") < before ? 1 : 0;
    }
    EXPECT_EQ(std::abs(s.value(*s.mother, alt::Mother::speed)), std::abs(speed) / 4) << speed;
    // 120 px a second for a second: 120 / 24 = 5 splashes, the first at once.
    EXPECT_EQ(splashes, speed == 0 ? 0 : 5) << speed;
    EXPECT_LE(s.scene().get_number("seltrinegoop"), 0) << speed;
  }
}

// The machine hall: the actors walk (1 to 2), turn once one has stopped (3); a later visit with the
// view's count above 0 moves on to 4, and reaching the upper line ends the scene (5) with the box.
TEST(FortressStoryRooms, TheMachineHallWalksTurnsAndBlocksTheWay) {
  Hall s;
  s.story().set_double_if_absent("yeskamachines", 1);
  Sprite* actor = s.place(type_id::Demo, 100, 600);
  Sprite* zone = s.place(type_id::TriggerZone, 500, 300);
  s.value(*zone, alt::TriggerZone::kind) = trigger_zone_kind::sign;
  s.mother->set_position(200, 700);
  s.commit();
  run_fortress_room_35(s.f);
  EXPECT_EQ(s.story().get_number("yeskamachines"), 2);
  EXPECT_EQ(s.value(*actor, D::movex), 1900);
  s.value(*actor, D::stopped) = 1;
  run_fortress_room_35(s.f);
  EXPECT_EQ(s.story().get_number("yeskamachines"), 3);
  EXPECT_EQ(zone->exact_y, 576);
  s.global(global_value::level_started) = 0;
  s.value(*s.all(type_id::ViewAnchor).front(), alt::ViewAnchor::keys_held) = 1;
  run_fortress_room_35(s.f);
  EXPECT_EQ(s.story().get_number("yeskamachines"), 4);
  s.global(global_value::level_started) = 1;
  s.mother->set_position(600, 560);
  run_fortress_room_35(s.f);
  s.commit();
  EXPECT_EQ(s.story().get_number("yeskamachines"), 5);
  EXPECT_TRUE(s.story().has("-yeskamachines"));
  EXPECT_EQ(s.all(type_id::ObstacleBox).size(), 1u);
}

// The cell starts only from a story stage below 13 ("-theveldrane" 8 or 11, not 13 or absent); the
// escape ends once the protagonist has climbed to y 512, and "doooor" asks roadblock 315.
TEST(FortressStoryRooms, TheCellAndItsEscape) {
  for (double stage : {8.0, 11.0, 13.0, -1.0}) {
    Hall s;
    if (stage >= 0) s.story().set_double_if_absent("-theveldrane", stage);
    run_fortress_room_38(s.f);
    EXPECT_EQ(s.story().has("sandsundsond"), stage >= 0 && stage < 13) << stage;
    if (stage >= 0) {
      EXPECT_EQ(s.story().get_number("-theveldrane"), 13) << stage;
    }
  }
  Hall s;
  s.story().set_double_if_absent("sandsundsond", 1);
  s.mother->set_position(300, 600);
  run_fortress_room_37(s.f);
  EXPECT_TRUE(s.story().has("sandsundsond"));
  s.mother->set_position(300, 512);
  s.scene().set_double_if_absent("doooor", 0);
  run_fortress_room_37(s.f);
  EXPECT_FALSE(s.story().has("sandsundsond"));
  EXPECT_TRUE(s.story().has("-pimbrelsand"));
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), 448);
  EXPECT_EQ(s.text(*s.all(type_id::Tavik).front(), alt::Tavik::interact), "315,roadblock");
}

// The syringe room's scene end sends the protagonist to the second fortress and marks the train
// taken once; the scene's kind-54 effects take their actor's facing, and hiding wins over showing.
TEST(FortressStoryRooms, TheSyringeRoomEndsOnTheWayToTheSecondFortress) {
  Hall s;
  s.story().set_double_if_absent("took_train", 7);
  Sprite* actor = s.place(type_id::N_Trastel, 600, 500);
  actor->set_width(-static_cast<float>(actor->image_width()));
  Sprite* effect = s.place(type_id::Effects, 600, 500);
  s.value(*effect, alt::Effects::type) = effect_kind::energy_burst;
  s.value(*effect, alt::Effects::variable3) = 1;
  s.value(*effect, alt::Effects::variable4) = 1;
  s.commit();
  s.scene().set_double_if_absent("ended", 0);
  run_fortress_room_43(s.f);
  EXPECT_EQ(s.text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,veldraneb,1+,1,1");
  EXPECT_EQ(s.story().get_number("took_train"), 7);
  EXPECT_EQ(effect->get_width(), -2.0 * effect->image_width());
  EXPECT_FALSE(actor->is_visible());
}

// The fortress's story stage only rises: room "2+" to 8, "21+" to 11, each from a lower stage.
TEST(FortressStoryRooms, TheStoryStageOnlyRises) {
  struct Case {
    void (*room)(GameFrame&);
    double before, after;
  } cases[] = {{run_fortress_room_2, 5, 8}, {run_fortress_room_2, 8, 8}, {run_fortress_room_2, 13, 13},
               {run_fortress_room_21, 8, 11}, {run_fortress_room_21, 11, 11}, {run_fortress_room_21, 13, 13}};
  for (const Case& c : cases) {
    Hall s;
    s.story().set_double_if_absent("-theveldrane", c.before);
    c.room(s.f);
    EXPECT_EQ(s.story().get_number("-theveldrane"), c.after) << c.before;
    EXPECT_EQ(s.story().has("-wuggelveldrane"), c.room == run_fortress_room_21 && c.before < 11) << c.before;
  }
}

// Room "32+" asks for its checkpoint once; "48+" answers its invitation once the text shows.
TEST(FortressStoryRooms, TheCheckpointAndTheInvitationComeOnce) {
  Hall s;
  s.story().set_double_if_absent("shieldercheckp", 1);
  run_fortress_room_32(s.f);
  EXPECT_TRUE(s.scene().has("make_checkpoint"));
  EXPECT_EQ(s.story().get_number("shieldercheckp"), 2);
  s.scene().remove("make_checkpoint");
  run_fortress_room_32(s.f);
  EXPECT_FALSE(s.scene().has("make_checkpoint"));
  s.story().set_double_if_absent("rsvp", 1);
  s.story().set_string_if_absent("map_rsvp", "");
  run_fortress_room_48(s.f);
  EXPECT_TRUE(s.story().has("rsvp")) << "not before its text shows";
  s.value(*s.place(type_id::MenuElement, 0, 0), alt::MenuElement::text_id) = 3681;
  s.commit();
  run_fortress_room_48(s.f);
  EXPECT_FALSE(s.story().has("rsvp"));
  EXPECT_EQ(s.story().get_number("rsvp2"), 1);
  EXPECT_EQ(s.story().get_string("map_rsvp"), "40,22,0");
}

}  // namespace
