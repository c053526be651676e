#include <SDL_keycode.h>

#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/dream_kit.h"
#include "game/frames/default_keys.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"

namespace dream_sequence_test {

namespace N = alt::NPC;

// The dream in the home village's room 22 (a location of the final section), the dream's group on
// and its start key laid as the room leaves it.
struct DreamStage : area10_test::FinaleStage {
  DreamStage() : FinaleStage(false) {
    text(*location, alt::LocationObject::area) = "house";
    text(*location, alt::LocationObject::room) = "22+";
    scroll = place(type_id::Scroll, 0, 0);
    anchor = place(type_id::ViewAnchor, 0, 0);
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    set_flag(level_flag::dream_effects, true);
    scene().set_double_if_absent("nmstart", 0);
  }
  // The dream set up and waiting, then stage `stage` started at clock `clock`.
  void at(double stage, double clock) {
    if (scene().get_number("nmstart") == 0) pass();
    set_key("nmset", stage);
    set_key("nmadd", clock);
  }
  int creatures() { return standing_where(type_id::NPC, [this](FrameObject& n) { return value(n, N::type) == npc_kind::dream_creature; }); }
  template <class Pred>
  int standing_where(int type, Pred pred) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && pred(*o) ? 1 : 0;
    return n;
  }
  FrameObject* scroll = nullptr;
  FrameObject* anchor = nullptr;
};

TEST(Dream, TheFirstPassSetsTheDreamUpOnce) {
  DreamStage s;
  s.pass();
  EXPECT_EQ(s.key("nmstart"), 1);
  for (const char* k : {"nmset", "nmadd", "nmeffect1", "nmeffect2", "nmeffect3", "nmshake"}) EXPECT_TRUE(s.scene().has(k)) << k;
  EXPECT_EQ(s.value(*s.anchor, alt::ViewAnchor::camera_mode), camera_control::slide);
  EXPECT_EQ(s.value(*s.scroll, alt::Scroll::forcex), 640);
  EXPECT_EQ(s.value(*s.scroll, alt::Scroll::slidex), 640);
  EXPECT_EQ(s.value(*s.scroll, alt::Scroll::forcey), 1080);
  EXPECT_EQ(s.standing(type_id::NightmareBackdrop), 1);
  EXPECT_EQ(s.standing(type_id::NightmareSpot), 2);
  s.pass(5);
  EXPECT_EQ(s.key("nmadd"), 0) << "the clock waits for the first stage";
  EXPECT_EQ(s.standing(type_id::NightmareBackdrop), 1);
  EXPECT_EQ(s.standing(type_id::NightmareSpot), 2);
}

// Without the room's start key the dream is never set up (nor set up again every pass).
TEST(Dream, NoStartKeyNoSetUp) {
  DreamStage s;
  s.scene().remove("nmstart");
  s.pass(3);
  EXPECT_FALSE(s.scene().has("nmset"));
  EXPECT_EQ(s.standing(type_id::NightmareBackdrop), 0);
}

// The stage clock: runs from 0, holds at 4000, jumps to 5000 150 units after "changedream", plays
// the outro to 5165, then the next stage at 8000, which wraps to 0.
TEST(Dream, TheStageClockHoldsJumpsAndWraps) {
  DreamStage s;
  s.at(1, 0);
  s.pass();
  EXPECT_EQ(s.key("nmadd"), 1);
  s.set_key("nmadd", 3999.5);
  s.pass(3);
  EXPECT_NEAR(s.key("nmadd"), 4001, 1e-9) << "held at 4000, then advanced at the pass's end";
  s.scene().set_double_if_absent("changedream", 0);
  s.pass(149);
  EXPECT_TRUE(s.scene().has("changedream"));
  s.pass();
  EXPECT_FALSE(s.scene().has("changedream"));
  EXPECT_EQ(s.key("nmadd"), 5000) << "the jump comes after the clock's advance";
  s.set_key("nmadd", 5165);
  s.pass();
  EXPECT_EQ(s.key("nmset"), 2);
  EXPECT_EQ(s.key("nmadd"), 8001);
  s.pass();
  EXPECT_EQ(s.key("nmadd"), 1) << "wrapped to 0 and the second stage's first pass ran";
}

TEST(Dream, TheThirdStageOutroIsShort) {
  DreamStage s;
  s.at(3, 5014.5);
  s.pass();
  EXPECT_EQ(s.key("nmadd"), 5015.5);
  s.pass();
  EXPECT_EQ(s.key("nmset"), 4);
  EXPECT_EQ(s.key("nmadd"), 8001);
}

// Each stage's creature comes at its clock mark, once, where its stage puts it.
TEST(Dream, EachStageMakesItsCreatureOnce) {
  struct Case {
    double stage, at, x, y, direction;
  };
  for (const Case& c : {Case{1, 200, 896, 688, -1}, Case{2, 200, 640, 592, -1}, Case{3, 200, 640, 1200, 1},
                        Case{4, 300, 896, 1376, -1}}) {
    DreamStage s;
    s.at(c.stage, c.at);
    s.pass();
    ASSERT_EQ(s.creatures(), 1) << c.stage;
    EXPECT_EQ(s.key("nmadd"), c.at + 11) << "jumped past its window";
    FrameObject* npc = s.all(type_id::NPC).back();
    EXPECT_EQ(npc->exact_x, c.x) << c.stage;
    EXPECT_EQ(npc->exact_y, c.y) << c.stage;
    EXPECT_EQ(s.value(*npc, N::direction), c.direction) << c.stage;
    s.pass(3);
    EXPECT_EQ(s.creatures(), 1) << c.stage;
  }
}

// After stage 4 the dream ends: every scene key goes (the sections' keys too, which the next
// pass's map-page group and dispatcher make again), "anus" stays, cutscene 1 starts and the
// group switches itself off.
TEST(Dream, TheEndClearsTheSceneAndStartsTheCutscene) {
  DreamStage s;
  s.at(5, dream_clock::wrap);
  s.scene().set_double_if_absent("sh_dunmarrow", 0);
  s.pass();
  EXPECT_TRUE(s.scene().has("anus"));
  EXPECT_FALSE(s.scene().has("nmset"));
  EXPECT_FALSE(s.scene().has("sh_finale"));
  EXPECT_FALSE(s.flag(level_flag::dream_effects));
  EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 1);
  EXPECT_EQ(s.standing(type_id::NightmareBackdrop), 0);
  EXPECT_EQ(s.standing(type_id::NightmareSpot), 0);
  s.call(default_state_group);
  s.call(update_area_section_flags);
  EXPECT_EQ(s.key("sh_finale"), 1) << "the room is the final section's again";
  EXPECT_TRUE(s.scene().has("anus"));
}

// A stage's start: the scenery is built (five bands, five spots in stage 1), the main spots fall in
// and land with a shake and their two sounds, once; the bands fade in from clock 20 to 45; the
// ambience starts after clock 40 and the outro takes the stage's spots and bands away.
TEST(Dream, TheFirstStageBuildsItsSceneryAndItsSpotsFallIn) {
  DreamStage s;
  s.at(1, 0);
  s.pass();
  EXPECT_EQ(s.standing(type_id::DreamBackdropA), 5);
  EXPECT_EQ(s.standing(type_id::NightmareSpot), 7);
  int landed_at = 0;
  for (int i = 1; i <= 40 && landed_at == 0; ++i) {
    s.pass();
    for (FrameObject* spot : s.all(type_id::NightmareSpot)) {
      if (s.value(*spot, alt::NightmareSpot::kind) == 1 && s.value(*spot, alt::NightmareSpot::landed) == 1) landed_at = i;
    }
  }
  EXPECT_GT(landed_at, 0);
  EXPECT_EQ(s.value(*s.scroll, alt::Scroll::shake), 5);
  s.set_key("nmadd", 32.5);
  s.pass();
  for (FrameObject* band : s.all(type_id::DreamBackdropA)) EXPECT_EQ(band->color.a, 127);
  s.pass(40);
  int effects = 0;
  for (FrameObject* e : s.all(type_id::Effects)) effects += e->is_destroyed() ? 0 : 1;
  EXPECT_GT(effects, 0) << "streaks and leaves drift in";
  s.set_key("nmadd", 5010);
  s.pass();
  EXPECT_EQ(s.standing(type_id::DreamBackdropA), 0);
  EXPECT_EQ(s.standing(type_id::NightmareSpot), 2) << "only the main spots stay";
}

}  // namespace
