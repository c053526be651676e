#include <gtest/gtest.h>

#include <filesystem>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/rooms/rooms.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace save_statues_test {

using namespace player_test;
namespace S = alt::Gadget::SaveStatue;

// The protagonist stands at a statue of type 3 (the HUD's prompt has marked it).
class Statues : public FloorStage {
 public:
  Statues() {
    statue = place(type_id::Gadget, 340, kFloorTop - 40);
    value(*statue, alt::Gadget::kind) = gadget_kind::puff_vent;
    value(*statue, S::at_statue) = 1;
    value(*statue, S::statue_type) = 3;
    player::player_health(f) = 30;
    global(global_value::save_slot) = 2;
  }
  void press() { hold(alt::ControlState::hold_vertical) = 1; }
  void pass() {
    call(run_save_statue_group);
    hold(alt::ControlState::hold_vertical) = 0;
  }
  int flashes() {
    int n = 0;
    for (FrameObject* e : created(type_id::Effects)) n += value(*e, alt::Effects::type) == effect_kind::front_effect;
    return n;
  }
  Sprite* statue = nullptr;
};

// The press saves the checkpoint at once, flashes, refills, poses, and asks for the statue menu
// on the 14th update after it; the protagonist is released 10 updates later.
TEST(PlayerSaveStatues, APressSavesTheCheckpointThenOpensTheStatueMenu) {
  Statues stage;
  stage.m(M::direction) = -1;
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.files(), (std::vector<std::string>{"data/point"}));
  Hashtable saved(0, 0, type_id::StoryFlags);
  ASSERT_TRUE(saved.load("./data/point"));
  EXPECT_TRUE(saved.has("position"));
  EXPECT_EQ(stage.global(global_value::save_slot), -1);
  EXPECT_EQ(stage.flashes(), 1);
  EXPECT_EQ(player::player_health(stage.f), 100);
  EXPECT_EQ(stage.scene().get_number("statuetype"), 3);
  EXPECT_EQ(stage.m(M::move1), special_state::save_statue);
  EXPECT_EQ(stage.m(M::direction), 1);  // turned to the statue
  EXPECT_TRUE(stage.tavik().animation_is("Stills"));
  EXPECT_EQ(stage.plays_of(48), 1);
  int updates = 0;
  while (!stage.scene().has("newpause") && updates < 40) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(updates, 14);
  EXPECT_EQ(stage.scene().get_number("newpause"), 15);
  EXPECT_EQ(stage.m(M::invincible), 0);
  updates = 0;
  while (stage.m(M::move1) == special_state::save_statue && updates < 40) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(stage.m(M::stop), 0);
}

TEST(PlayerSaveStatues, AStatueIgnoresThePressWhenItShould) {
  struct Case {
    const char* name;
    double demo, at_statue, stop;
  };
  for (const Case& c : {Case{"demo mode", 1, 1, 0}, Case{"not at the statue", 0, 0, 0}, Case{"held", 0, 1, 1}}) {
    Statues stage;
    stage.global(global_value::demo_mode) = c.demo;
    stage.value(*stage.statue, S::at_statue) = c.at_statue;
    stage.m(M::stop) = c.stop;
    stage.press();
    stage.pass();
    EXPECT_TRUE(stage.files().empty()) << c.name;
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name;
  }
}

TEST(PlayerSaveStatues, TheTopChallengeLevelRechargesTheStackSlots) {
  for (double level : {0.0, 1.0, 2.0}) {
    Statues stage;
    stage.story_number("stackslots", 3);
    stage.story_number("stackactive", 1);
    stage.global(global_value::challenge_level) = level;
    stage.press();
    stage.pass();
    EXPECT_EQ(stage.story().get_number("stackactive"), level == 2 ? 3 : 1) << level;
  }
}

// A checkpoint that cannot be written is not shown as saved: no flash, the slot kept, and
// "Not saved" above the protagonist; the statue still rests the protagonist and opens its menu.
TEST(PlayerSaveStatues, AFailedSaveSaysSo) {
  Statues stage;
  std::filesystem::create_directories("data/point");  // a folder where the file should go
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.global(global_value::save_slot), 2);
  EXPECT_EQ(stage.flashes(), 0);
  EXPECT_NE(stage.log().find("Statue checkpoint not saved"), std::string::npos);
  const FrameObject& anchor = stage.first(type_id::ViewAnchor);
  EXPECT_EQ(text(anchor, alt::ViewAnchor::dialogue_text), "{pace0.50}Not saved");
  bool shown = false;
  for (FrameObject* e : stage.created(type_id::MenuElement)) {
    shown = shown || text(*e, alt::MenuElement::text) == text(anchor, alt::ViewAnchor::dialogue_text_processed);
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(player::player_health(stage.f), 100);
  EXPECT_EQ(stage.m(M::move1), special_state::save_statue);
}

}  // namespace
