// Room "5+", the train ride: its set-up once per ride, the step machine that starts the helicopter
// fight and its second phase, the boss rush's start, the re-entry after the fight and the bubbles.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"

namespace home_room_train_ride_test {

// A bare level with the objects the ride's events read: the location set to "house" / "5+", the
// view anchor, the camera, the Mother object and a left view edge at 0. The tests seed scene or
// story keys and object positions, run the room's events through tick, and then read keys, values
// and live objects back. The view is 1280 wide, the frame 12800.
struct TrainRide : level_test::LevelFixture {
  TrainRide() : LevelFixture(level_test::LevelStart::bare) {
    location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "house";
    text(*location, alt::LocationObject::room) = "5+";
    anchor = place(type_id::ViewAnchor, 0, 0, level_layer::non_layout);
    camera = place(type_id::Scroll, 640, 360, level_layer::collisions);
    mother = place(type_id::Mother, 640, 500, level_layer::collisions);
    place(type_id::ViewEdgeLeft, 0, 0, level_layer::non_layout);
    global(global_value::view_width) = 1280;
    f.width = 12800;
    commit();
  }
  // The start flag is written after the events have run, so the first tick sees the value the
  // level began with and later ticks see 1, which room_starts() takes as no longer the first pass.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(home_room_5_events);
      commit();
      global(global_value::level_started) = 1;
    }
  }
  double key(const char* k) { return scene().get_number(k); }
  // An object marked destroyed can still be listed, so it is skipped here and the count means what
  // is left alive.
  int live(int type, alt::ValueSlot slot, double v) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && value(*o, slot) == v ? 1 : 0;
    return n;
  }
  // Null when no live actor carries id 1; the re-entry test relies on that, and the others need a
  // tick that has built the ride first.
  FrameObject* grask_actor() {
    for (FrameObject* d : all(type_id::Demo)) {
      if (!d->is_destroyed() && value(*d, alt::Demo::id) == 1) return d;
    }
    return nullptr;
  }
  FrameObject* location = nullptr;
  FrameObject* anchor = nullptr;
  FrameObject* camera = nullptr;
  FrameObject* mother = nullptr;
};

TEST(HomeRoom5, AFreshRideIsBuiltOnceWithGraskAndHisBox) {
  TrainRide r;
  // Seeded before the first tick, so that its absence afterwards proves the clearing.
  r.scene().set_double_if_absent("leftover", 1);
  r.tick();
  EXPECT_TRUE(r.story().has("train"));
  EXPECT_FALSE(r.scene().has("leftover"));  // a fresh ride clears the scene keys
  EXPECT_EQ(r.key("trainspeed"), 200);
  EXPECT_EQ(r.key("heli_volume2"), -50);
  EXPECT_EQ(r.story().get_number("desert_25+"), 1);
  EXPECT_EQ(r.live(type_id::NPC, alt::NPC::type, npc_kind::helicopter_rider), 1);
  EXPECT_EQ(r.live(type_id::Effects, alt::Effects::type, -32), 2);
  ASSERT_NE(r.grask_actor(), nullptr);
  EXPECT_EQ(r.text(*r.grask_actor(), alt::Demo::animation), "Lie");
  // Five more passes must leave the counts of the first one unchanged, otherwise the set-up is
  // running again.
  r.tick(5);
  EXPECT_EQ(r.live(type_id::NPC, alt::NPC::type, npc_kind::helicopter_rider), 1);
  EXPECT_EQ(r.live(type_id::Effects, alt::Effects::type, -32), 2);
}

TEST(HomeRoom5, TheStepsRunGraskAheadStartTheFightAndOpenTheSecondPhase) {
  TrainRide r;
  r.tick();
  // The camera's x drives this step. The limits it then gets, 3392 and 3648, lie 256 px apart.
  r.camera->set_x(3400);
  r.tick();
  EXPECT_EQ(r.key("event"), 1);
  EXPECT_EQ(r.value(*r.camera, alt::Scroll::left), 3392);
  EXPECT_EQ(r.value(*r.camera, alt::Scroll::right), 3648);
  EXPECT_EQ(r.text(*r.grask_actor(), alt::Demo::animation), "Run");
  EXPECT_EQ(r.value(*r.grask_actor(), alt::Demo::movex), 2688 + 112);
  EXPECT_FALSE(r.flag(level_flag::helicopter_boss));
  // Grask has stopped: the fight starts, his box goes to him and the attack's line comes.
  FrameObject* grask = r.all(type_id::N_Grask)[0];
  // The tick calls just the room's events, so the test puts him at his goal, 2688 + 112 = 2800,
  // and marks the actor stopped itself.
  grask->set_position(2800, 336);
  r.value(*r.grask_actor(), alt::Demo::stopped) = 1;
  r.tick();
  EXPECT_EQ(r.key("event"), 2);
  EXPECT_TRUE(r.flag(level_flag::helicopter_boss));
  EXPECT_EQ(r.live(type_id::MenuElement, alt::MenuElement::text_id, 442), 1);
  for (FrameObject* b : r.all(type_id::NPC)) EXPECT_EQ(b->exact_x, 2800);
  // The first phase hands back "event" 3; past x 4800 the second phase opens.
  r.scene().set_double("event", 3);
  // At 3000 the step must wait: forcex is set to 3392 and "heli_mode" stays absent. Exactly 4800
  // is enough to open the phase.
  r.camera->set_x(3000);
  r.tick();
  EXPECT_EQ(r.value(*r.camera, alt::Scroll::forcex), 3392);
  EXPECT_FALSE(r.scene().has("heli_mode"));
  r.camera->set_x(4800);
  r.tick();
  EXPECT_EQ(r.key("event"), 4);
  EXPECT_EQ(r.key("heli_mode"), 12);
  EXPECT_EQ(r.key("heli_volume2"), -6);
  EXPECT_EQ(r.value(*r.camera, alt::Scroll::right), 6752);
  EXPECT_EQ(r.text(*r.anchor, alt::ViewAnchor::newsong), "machines,6,1");
  // Other obstacle boxes may exist, so one at the right x suffices. 7392 is 640 px, half the
  // view's width, past the camera's right limit of 6752.
  bool arena_wall = false;
  for (FrameObject* w : r.all(type_id::ObstacleBox)) arena_wall = arena_wall || w->exact_x == 7392;
  EXPECT_TRUE(arena_wall);
}

TEST(HomeRoom5, TheBossRushKeepsTheKeysDropsGraskAndStartsAtTheArena) {
  TrainRide r;
  r.story().set_double_if_absent("bossrush", 1);
  // A stale mode that the arena's opening must overwrite: 5 becomes 12, while "kept" survives
  // because this start skips the clearing of the scene keys.
  r.scene().set_double_if_absent("heli_mode", 5);
  r.scene().set_double_if_absent("kept", 1);
  r.tick();
  EXPECT_TRUE(r.scene().has("kept"));
  EXPECT_EQ(r.live(type_id::NPC, alt::NPC::type, npc_kind::helicopter_rider), 0);
  EXPECT_EQ(r.key("event"), 4);  // at x 5056 the arena opens in the same update
  EXPECT_EQ(r.key("heli_mode"), 12);
  EXPECT_EQ(r.mother->exact_x, 5056);
  EXPECT_EQ(r.camera->exact_x, 5056);
}

TEST(HomeRoom5, TheReEntryAfterTheFightStartsSceneTwoOnce) {
  struct Case {
    double village17;
    bool scene_two;
  };
  for (const Case& c : {Case{30, true}, Case{31, false}}) {
    SCOPED_TRACE(c.village17);
    TrainRide r;
    // The key's presence marks the ride as done; even with the value 0 no new ride is built.
    r.story().set_double_if_absent("train", 0);
    r.story().set_double_if_absent("village17", c.village17);
    r.tick();
    EXPECT_EQ(r.flag(level_flag::npc_scenes), c.scene_two);
    EXPECT_EQ(r.value(*r.anchor, alt::ViewAnchor::scene_step), c.scene_two ? 2 : 0);
    EXPECT_EQ(r.story().get_number("village17"), 31);
    EXPECT_EQ(r.grask_actor(), nullptr);  // no ride after it
    EXPECT_EQ(r.story().get_number("desert_25+"), 1);
    if (c.scene_two) {
      EXPECT_EQ(r.mother->exact_x, 9200);
    }
  }
}

TEST(HomeRoom5, BubblesFollowTheirSpeakerInsideTheView) {
  struct Case {
    double speaker_x, event;
    double x, y;
  };
  // Width 200: above the speaker before the second phase, below from then on, 48 px from the edges.
  for (const Case& c : {Case{600, 2, 500, 336 - 110 - 30}, Case{600, 4, 500, 336 + 132}, Case{20, 2, 48, 336 - 110 - 30},
                        Case{1270, 2, 1280 - 200 - 48, 336 - 110 - 30}}) {
    SCOPED_TRACE(c.speaker_x);
    TrainRide r;
    r.tick();
    // Set after the first tick, because a fresh ride clears the scene keys and would take this one
    // with it.
    r.scene().set_double("event", c.event);
    r.grask_actor()->set_position(c.speaker_x, 336);
    FrameObject* b = r.place(type_id::MenuElement, 0, 0, level_layer::text);
    // Speaker 1 is the id that grask_actor looks for, so the bubble belongs to the actor just
    // moved.
    r.value(*b, alt::MenuElement::speaker) = 1;
    r.value(*b, alt::MenuElement::element_id) = 1;
    r.value(*b, alt::MenuElement::width) = 200;
    r.value(*b, alt::MenuElement::line_index) = 1;
    r.commit();
    r.tick();
    // The bubble is centred and then held inside the margins: 600 - 100 = 500 stays, 20 - 100 =
    // -80 is raised to 48, and 1270 - 100 = 1170 is lowered to 1032.
    EXPECT_EQ(r.value(*b, alt::MenuElement::offset_x), c.x);
    EXPECT_EQ(r.value(*b, alt::MenuElement::offset_y), c.y);
  }
}

}  // namespace
