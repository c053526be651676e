#include <cmath>
#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace roadblocks_test {

using gadget_test::Stage;
using namespace alt::Gadget::Roadblock;

// A roadblock at (400, 300) with its parameter text, set up (box made), on a Level cleared of its
// placeholder ground, the protagonist far away and quads allowed.
struct RoadblockStage : Stage {
  RoadblockStage() {
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    for (FrameObject* o : level.all(group_id::Floors)) o->set_position(-5000, -5000);
    mother().set_position(3000, 3000);
    level.story().set_double_if_absent("stackslots", 1);
    level.story().set_double("stackslots", 1);
  }
  Sprite* roadblock(const std::string& params, double x = 400, double y = 300) {
    Sprite* r = gadget(gadget_kind::roadblock, x, y);
    r->force_frame(11);
    level.text(*r, alt::Gadget::params) = params;
    pass();
    pass();
    return r;
  }
  void pass() {
    group(roadblock_events, gadget_kind::roadblock);
    level.commit();
  }
  std::string& interact() { return level.text(tavik(), alt::Tavik::interact); }
  bool scene_has(const char* key) { return level.scene().has(key); }
  void clear_cues() {
    for (const char* key : {"dooropener", "dooropener2", "dooropener3"}) level.scene().remove(key);
  }
};

TEST(Roadblocks, TheParametersAreReadThenTheBoxIsMade) {
  RoadblockStage s;
  Sprite* r = s.gadget(gadget_kind::roadblock, 400, 300);
  s.level.text(*r, alt::Gadget::params) = "5,600,90,20,64,1,0,30";
  s.pass();
  EXPECT_EQ(s.v(r, alt::Gadget::setup_stage), 3);
  EXPECT_EQ(s.v(r, angle), 90);
  EXPECT_EQ(s.v(r, distance), 64);
  EXPECT_EQ(s.v(r, return_speed), 600);
  EXPECT_EQ(s.v(r, close_rate_mod), 20);
  EXPECT_EQ(s.v(r, carry_bonus), 30);
  EXPECT_EQ(s.v(r, start_x), 400);
  EXPECT_TRUE(s.made(type_id::ObstacleBox).empty());
  s.pass();
  ASSERT_EQ(s.level.all(type_id::ObstacleBox).size(), 1u);
  EXPECT_EQ(s.level.value(*s.level.all(type_id::ObstacleBox)[0], alt::ObstacleBox::link_id), s.v(r, alt::Gadget::id));
}

// Which texts a roadblock takes: its id (as a number) and the word "roadblock"; a text it does not
// take stays for the wheels and the rooms' own switches.
TEST(Roadblocks, ATriggerIsTakenOnlyByTheRoadblockItNames) {
  struct Case {
    const char* text;
    const char* params;
    double held_open;
    bool taken;
  };
  const Case cases[] = {
      {"5,roadblock", "5,600,0,0,64", 0, true},   {"05,roadblock,1", "5,600,0,0,64", 0, true},
      {"6,roadblock", "5,600,0,0,64", 0, false},  {"5,wheel", "5,600,0,0,64", 0, false},
      {"0,roadblock", "0,600,0,0,64", 0, false},  {"5,roadblock", "5,600,0,0,64", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.params);
    RoadblockStage s;
    Sprite* r = s.roadblock(c.params);
    s.v(r, open_state) = c.held_open;
    s.interact() = c.text;
    s.pass();
    EXPECT_EQ(s.interact().empty(), c.taken);
    EXPECT_EQ(s.scene_has("dooropener2"), c.taken);
    if (c.taken) { EXPECT_GT(s.v(r, speed), 0); }
  }
}

// The life of a roadblock that does not stay open: it opens to its distance and stops with a thud,
// waits, trembles around its place, slides back at its return speed and thuds home.
TEST(Roadblocks, OpensWaitsTremblesAndSlidesHome) {
  RoadblockStage s;
  Sprite* r = s.roadblock("5,600,0,0,64,0,0,0");
  s.interact() = "5,roadblock";
  int passes = 0;
  do {
    s.pass();
    ++passes;
  } while (s.v(r, speed) > 0 && passes < 60);
  ASSERT_LT(passes, 60);
  EXPECT_EQ(r->exact_x, 464) << "stopped at its distance";
  EXPECT_EQ(s.v(r, speed), -2) << "stopped, then at rest away from home: closing at -1 and a tick of the timer";
  EXPECT_TRUE(s.scene_has("dooropener3"));
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 6);
  s.clear_cues();
  while (s.v(r, speed) > -49) {
    s.pass();
    EXPECT_EQ(r->exact_x, 464) << "waiting still";
  }
  s.pass();
  for (int i = 0; i < 20; ++i) {
    s.pass();
    EXPECT_LE(std::abs(r->exact_x - 464), 2) << "trembling";
    EXPECT_LE(std::abs(r->exact_y - 300), 2);
    EXPECT_EQ(s.v(r, x), 464);
  }
  while (s.v(r, speed) > -100) s.pass();
  EXPECT_EQ(s.v(r, speed), -105);
  EXPECT_TRUE(s.scene_has("dooropener2"));
  EXPECT_LT(s.v(r, x), 464) << "sliding back";
  passes = 0;
  while (s.v(r, speed) != 0 && passes++ < 60) s.pass();
  EXPECT_EQ(r->exact_x, 400);
  EXPECT_EQ(s.v(r, x), 400);
  EXPECT_TRUE(s.scene_has("dooropener")) << "a return speed of 500 or more thuds home";
}

TEST(Roadblocks, AnOpeningThatRunsOutOfSpeedEndsSilentlyAndStartsClosing) {
  RoadblockStage s;
  Sprite* r = s.roadblock("5,300,0,0,500,0,0,0");
  s.interact() = "5,roadblock";
  s.pass();
  s.clear_cues();
  for (int i = 0; i < 120 && s.v(r, speed) > 0; ++i) s.pass();
  EXPECT_LT(r->exact_x, 500);
  EXPECT_FALSE(s.scene_has("dooropener3"));
  EXPECT_LT(s.v(r, speed), 0) << "closing at once";
}

// The closing timer runs down at 60 minus the roadblock's modifier (token 4) a second: a modifier
// of 60 holds it, one above 60 runs it back.
TEST(Roadblocks, TheClosingTimerRunsAtSixtyLessItsModifier) {
  const struct {
    const char* params;
    double per_pass;
  } cases[] = {{"5,600,0,30,64", -0.5}, {"5,600,0,60,64", 0}, {"5,600,0,90,64", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    RoadblockStage s;
    Sprite* r = s.roadblock(c.params);
    s.v(r, speed) = -10;
    s.pass();
    EXPECT_NEAR(s.v(r, speed), -10 + c.per_pass, 1e-9);
  }
}

TEST(Roadblocks, StandingOnAnOpeningRoadblockCarriesTheProtagonistUnlessABoxIsInTheWay) {
  // The ride is taken back once for each foreign box the carried protagonist overlaps.
  for (const int boxes : {0, 1, 2}) {
    SCOPED_TRACE(boxes);
    RoadblockStage s;
    Sprite* r = s.roadblock("5,600,0,0,200,0,0,30");
    FrameObject& m = s.mother();
    m.set_position(r->exact_x, m.exact_y);
    m.set_y(m.exact_y + (r->get_box_edge(BoxEdge::top) - 1 - m.get_box_edge(BoxEdge::bottom)));
    s.v(&m, alt::Mother::x) = m.exact_x;
    for (int i = 0; i < boxes; ++i) {
      Sprite* wall = s.level.place(type_id::ObstacleBox, m.get_box_edge(BoxEdge::right) + 4, m.get_box_edge(BoxEdge::top), level_layer::collisions);
      wall->set_width(32);
      wall->set_height(static_cast<float>(m.get_height()));
    }
    const double before = s.v(&m, alt::Mother::x);
    const double y_before = m.exact_y;
    s.interact() = "5,roadblock";
    s.pass();
    const double ride = (30 + 600 - 500.0 / 60) / 60;
    EXPECT_NEAR(s.v(&m, alt::Mother::x) - before, (1 - boxes) * ride, 1e-9);
    EXPECT_EQ(m.exact_y, y_before) << "the standing probe is put back";
  }
}

// A gate rising into the protagonist above it stops and backs off pixel by pixel out of him.
TEST(Roadblocks, OpeningIntoTheProtagonistStopsAndBacksOffOutOfTheWay) {
  RoadblockStage s;
  Sprite* r = s.roadblock("5,1200,270,0,300,0,0,0");
  FrameObject& m = s.mother();
  m.set_position(r->exact_x + 18, m.exact_y);
  m.set_y(m.exact_y + (r->get_box_edge(BoxEdge::top) - 40 - m.get_box_edge(BoxEdge::bottom)));
  s.v(&m, alt::Mother::x) = m.exact_x;
  const double mother_x = m.exact_x;
  s.interact() = "5,roadblock";
  int passes = 0;
  do {
    s.pass();
  } while (s.v(r, speed) > 0 && ++passes < 30);
  EXPECT_FALSE(r->overlaps(m));
  EXPECT_EQ(r->get_box_edge(BoxEdge::top), m.get_box_edge(BoxEdge::bottom)) << "backed off to just below him";
  EXPECT_EQ(m.exact_x, mother_x) << "a rising gate carries nobody sideways";
  EXPECT_TRUE(s.scene_has("dooropener3"));
}

// Open for good: pinned at the far end with the open look and its pulleys reddened; recorded (and
// worth ten quads once, outside cutscenes) only when its text asks.
TEST(Roadblocks, OpenForGoodIsPinnedAndRecordedOnlyWhenAsked) {
  struct Case {
    const char* params;
    double cutscene;
    bool recorded;
    double quads;
  };
  const Case cases[] = {{"5,600,0,0,64,1,1,0", 0, true, 10},
                        {"5,600,0,0,64,1,0,0", 0, false, 0},
                        {"5,600,0,0,64,1,1,0", 1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params + std::to_string(c.cutscene));
    RoadblockStage s;
    Sprite* r = s.roadblock(c.params);
    Sprite* pulley = s.gadget(gadget_kind::pulley, 100, 100);
    s.v(pulley, alt::Gadget::Pulley::link) = 5;
    s.level.value(s.mother(), alt::Mother::cutscene) = c.cutscene;
    const double quads = s.level.value(s.tavik(), alt::Tavik::quadreserve);
    s.interact() = "5,roadblock";
    for (int i = 0; i < 30; ++i) s.pass();
    EXPECT_EQ(s.v(r, open_state), 2);
    EXPECT_EQ(r->get_frame(), 13) << "two frames on";
    EXPECT_EQ(r->exact_x, 464);
    EXPECT_EQ(s.v(r, speed), 0) << "never closes";
    EXPECT_EQ(pulley->color.g, 87);
    EXPECT_EQ(s.level.story().has("5+roadblock"), c.recorded);
    EXPECT_EQ(s.level.value(s.tavik(), alt::Tavik::quadreserve) - quads, c.quads);
  }
}

// The roadblock runs before the cogs and the wheels: a trigger already there is taken in the same
// pass, before a wheel with the same id could see it; a cog's trigger waits for the next pass.
TEST(Roadblocks, TheRootHandsTriggersToRoadblocksBeforeCogsAndWheels) {
  RoadblockStage s;
  Sprite* r = s.roadblock("5,600,0,0,64");
  s.gadget(gadget_kind::wheel, 1000, 1000);
  s.interact() = "5,roadblock";
  s.root();
  EXPECT_TRUE(s.interact().empty());
  EXPECT_GT(s.v(r, speed), 0);
}

}  // namespace
