#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace place_transitions_test {

using namespace player_test;
namespace L = alt::LocationObject;

class Places : public FloorStage {
 public:
  Places() {
    text(location(), L::area) = "house";
    text(location(), L::room) = "29+";
  }
  Sprite* place_gadget(const std::string& request) {
    Sprite* g = shaped(type_id::Gadget, 260, kFloorTop - 120, 80, 120);
    value(*g, alt::Gadget::kind) = gadget_kind::place_gadget;
    text(*g, alt::Gadget::params) = request;
    return g;
  }
  FrameObject& location() { return first(type_id::LocationObject); }
  std::string& place_request() { return text(location(), L::place_request); }
  void states() { call(run_player_states_group); }
};

// A walk of 100 pixels at 500 a second: the box stands on whole pixels between updates, so each
// update gains 8 pixels, and the walk arrives on the 13th; the arrival is signalled for one update.
TEST(PlayerPlaces, AWalkArrivesAndSignalsItForOneUpdate) {
  Places stage;
  stage.m(M::move1) = special_state::walk_to_place;
  stage.m(M::move3) = 400;
  const int updates = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 40);
  EXPECT_EQ(updates, 13);
  EXPECT_EQ(stage.box().exact_x, 400);
  EXPECT_EQ(stage.m(M::direction), 1);
  EXPECT_TRUE(stage.scene().has("moved_to_place"));
  EXPECT_TRUE(stage.tavik().animation_is("Idle"));
  EXPECT_EQ(stage.m(M::stop), 1);  // whoever started the walk unlocks
  stage.step();
  EXPECT_FALSE(stage.scene().has("moved_to_place"));
}

TEST(PlayerPlaces, AWalkToWhereTheProtagonistStandsEndsAtOnce) {
  Places stage;
  stage.m(M::move1) = special_state::walk_to_place;
  stage.m(M::move3) = 300;
  stage.step();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_TRUE(stage.scene().has("moved_to_place"));
}

// Reached in the air, the walk goes on in place until the protagonist lands.
TEST(PlayerPlaces, AWalkEndsOnlyOnTheGround) {
  Places stage;
  stage.put(300, kFloorTop - 200, 1);
  stage.m(M::move1) = special_state::walk_to_place;
  stage.m(M::move3) = 300;
  stage.step();
  EXPECT_EQ(stage.m(M::move1), special_state::walk_to_place);
  EXPECT_TRUE(stage.tavik().animation_is("Falling"));
  stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 120);
  EXPECT_EQ(stage.m(M::air), air_state::grounded);
  EXPECT_EQ(stage.box().exact_y, kFloorTop);
}

TEST(PlayerPlaces, APendingPlaceKeepsTheFacing) {
  Places stage;
  stage.place_request() = "house,31+,1,0";
  stage.m(M::move1) = special_state::walk_to_place;
  stage.m(M::move3) = 200;
  stage.step();
  stage.step();
  EXPECT_EQ(stage.m(M::direction), 1);
  EXPECT_LT(stage.box().exact_x, 300);
}

// Entering a place gadget by its mode: 0 at once, 1 only on the ground, anything else never; one
// that names no place is never entered.
TEST(PlayerPlaces, APlaceGadgetIsEnteredByItsMode) {
  struct Case {
    const char* request;
    double air;
    bool enters;
  };
  for (const Case& c : {Case{"house,31+,1,0", 1, true}, Case{"house,31+,1,1", 1, false}, Case{"house,31+,1,1", 0, true},
                        Case{"house,31+,1,2", 0, false}, Case{"house", 0, false}, Case{"null,31+,1,0", 0, false}}) {
    Places stage;
    stage.place_gadget(c.request);
    stage.m(M::air) = c.air;
    stage.states();
    EXPECT_EQ(stage.place_request() == c.request, c.enters) << c.request;
    EXPECT_EQ(stage.story().get_string("transition_wasroom") == "house,29+", c.enters) << c.request;
  }
}

// The fade: the next update locks the protagonist behind a black frame; at 80 ticks the room load
// is asked for with the map number turned into the room's minimap flag.
TEST(PlayerPlaces, TheFadeAsksForTheRoomAt80Ticks) {
  Places stage;
  stage.place_gadget("house,31+,1,0");
  stage.states();
  stage.states();
  EXPECT_EQ(stage.m(M::move1), special_state::place_fade);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.plays_of(84), 1);
  int covers = 0;
  stage.commit();
  for (FrameObject* e : stage.all(type_id::Effects)) covers += value(*e, alt::Effects::cutscene) == effect_mark::fade_cover;
  EXPECT_EQ(covers, 1);
  int updates = 0;
  while (stage.m(M::move1) == special_state::place_fade && updates < 100) {
    stage.states();
    ++updates;
  }
  EXPECT_EQ(updates, 70);  // the fade's clock starts at 10
  EXPECT_EQ(stage.value(stage.location(), L::room_change_trigger), 0);
  EXPECT_EQ(stage.value(stage.location(), L::minimap), 0);
  EXPECT_TRUE(stage.scene().has("transition_music"));
}

TEST(PlayerPlaces, APlaceRequestNamingNoPlaceIsDropped) {
  Places stage;
  stage.place_request() = "nowhere";
  stage.states();
  EXPECT_TRUE(stage.place_request().empty());
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_NE(stage.log().find("Place request names no place: nowhere"), std::string::npos);
}

// A fade whose room load never starts (the Level's story-flag events, which would start it, do
// not run here): the fade comes round again and again until, after the wait, the request is
// dropped and the protagonist is free, the fade lifting.
TEST(PlayerPlaces, AFadeWhoseLoadNeverStartsIsUndone) {
  Places stage;
  stage.place_request() = "house,31+,1,0";
  int updates = 0;
  while (!stage.place_request().empty() && updates < 400) {
    stage.states();
    ++updates;
  }
  EXPECT_EQ(updates, 1 + 70 + 180);
  EXPECT_EQ(stage.value(stage.location(), L::room_change_trigger), -1);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_NE(stage.log().find("Room change did not start: house,31+,1,0"), std::string::npos);
  for (FrameObject* e : stage.all(type_id::Effects)) {
    if (value(*e, alt::Effects::cutscene) == effect_mark::fade_cover) { EXPECT_GT(value(*e, alt::Effects::subopacity), 0); }
  }
}

}  // namespace
