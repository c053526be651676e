// The final battle room's scene-key cues: each key consumed once; the rods rising and sinking with
// their sounds; the rider's entrance (once into state 11); the button masher's counters; the
// battle's completion; and a room without the rider's display skipping the cues that need it.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/final_rider.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "tools/content/scene_file_writer.h"

namespace final_battle_scene_keys_test {

using area10_test::StateStage;

struct CueStage : StateStage {
  explicit CueStage(bool with_rider = true) : StateStage(FinalBossState::idle) {
    for (FrameObject* r : all(type_id::R_Oduzereze)) r->destroy();
    commit();
    if (with_rider) rider = place(type_id::R_Oduzereze, 1000, 1328, level_layer::sprites);
  }
  void cues(int n = 1) {
    for (int i = 0; i < n; ++i) {
      call(run_final_battle_cue_keys);
      call(run_final_battle_late_keys);
      commit();
    }
  }
  std::vector<FrameObject*> rods() {
    return standing_where(type_id::Gadget, [this](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::seltrine_measure; });
  }
  Sprite* rider = nullptr;
};

TEST(FinalBattleCueKeys, RodsRiseTogetherLandWithOnePairOfSoundsAndSinkAway) {
  CueStage s;
  const double floor = s.key("wfloor");
  EXPECT_EQ(s.sounds_of(sound_id::light_close), 0);
  s.set_key("measure2", 0);  // no rod yet: no sound
  s.cues();
  EXPECT_EQ(s.sounds_of(sound_id::light_close), 0);
  s.set_key("measure", 0);
  s.cues();
  s.set_key("measure", 0);
  s.cues();
  EXPECT_FALSE(s.scene().has("measure"));
  ASSERT_EQ(s.rods().size(), 2u);
  EXPECT_EQ(s.sounds_of(sound_id::light_open), 2);
  s.cues(20);
  for (FrameObject* rod : s.rods()) EXPECT_EQ(rod->exact_y, floor);
  EXPECT_EQ(s.sounds_of(sound_id::clink), 2);  // one pair each update in which a rod lands
  s.set_key("measure2", 0);
  s.cues();
  EXPECT_EQ(s.sounds_of(sound_id::light_close), 1);
  s.cues(15);
  EXPECT_TRUE(s.rods().empty());
}

TEST(FinalBattleCueKeys, TheRiderStepsInOnceAndTheBossGoesToItsRise) {
  CueStage s;
  Sprite* actor = s.place(type_id::Demo, 0, 0, level_layer::collisions);
  s.value(*actor, alt::Demo::id) = kRiderActorId;
  s.set_key("measure", 0);
  s.cues();
  s.set_key("cockfight", 0);
  s.cues();
  EXPECT_FALSE(s.scene().has("cockfight"));
  EXPECT_TRUE(actor->is_destroyed());
  EXPECT_TRUE(s.flag(level_flag::final_rider));
  EXPECT_TRUE(s.scene().has("cockact1"));
  EXPECT_TRUE(s.rods().empty());
  EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::last_rise));
  const auto bodies = s.standing_where(type_id::NPC, [&s](FrameObject& n) { return s.value(n, alt::NPC::type) == npc_kind::final_rider; });
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]->exact_x, 1000);
  // Already in the rise: the head closes again, the body keeps its state and its clock.
  s.set_key("wanim_add", 4000);
  s.set_key("cockfight", 0);
  s.cues();
  EXPECT_EQ(s.key("wanim_add"), 4000);
  // "cockblock" hands the fight back to the scene: the group off, the actor back.
  s.set_key("cockblock", 0);
  s.cues();
  EXPECT_FALSE(s.flag(level_flag::final_rider));
  EXPECT_EQ(s.standing_where(type_id::Demo, [&s](FrameObject& d) { return s.value(d, alt::Demo::id) == kRiderActorId; }).size(), 1u);
}

TEST(FinalBattleCueKeys, TheMasherCountersStartAtZeroAndCountLaterStarts) {
  CueStage s;
  s.set_key("demo_666_6", 0);
  s.cues();
  EXPECT_EQ(s.key("buttonmasher"), 0);
  EXPECT_EQ(s.key("buttonmasher2"), 0);
  s.set_key("buttonmasher", 1);
  for (double later : {1.0, 2.0}) {
    s.set_key("demo_666_6", 0);
    s.cues();
    EXPECT_FALSE(s.scene().has("demo_666_6"));
    EXPECT_EQ(s.key("buttonmasher"), 0);
    EXPECT_EQ(s.key("buttonmasher2"), later);
  }
}

// "freshtrees" is inserted: a story flag that stands already keeps its value.
TEST(FinalBattleCueKeys, CompletionClearsTheSceneAndLeavesForTheVillage) {
  CueStage s;
  s.set_key("completion", 0);
  s.cues();
  EXPECT_FALSE(s.scene().has("wcenter"));
  EXPECT_FALSE(s.scene().has("completion"));
  EXPECT_EQ(s.story().get_number("freshtrees"), 1);
  CueStage again;
  again.story().set_double_if_absent("freshtrees", 2);
  again.set_key("completion", 0);
  again.cues();
  EXPECT_EQ(again.story().get_number("freshtrees"), 2);
  EXPECT_FALSE(s.flag(level_flag::final_boss));
  EXPECT_EQ(s.text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "99,house,23+,1,0,1");
}

TEST(FinalBattleCueKeys, ARoomWithoutTheRiderSkipsItsCuesButConsumesThem) {
  CueStage s(false);
  for (const char* k : {"measure", "cockfight", "demo_666_3", "demo_666_5", "demo_666_7"}) s.set_key(k, 0);
  s.cues();
  for (const char* k : {"measure", "cockfight", "demo_666_3", "demo_666_5", "demo_666_7"}) EXPECT_FALSE(s.scene().has(k)) << k;
  EXPECT_TRUE(s.rods().empty());
  EXPECT_TRUE(s.flag(level_flag::final_rider));  // the fight still starts; it has no body until one is placed
  EXPECT_NE(s.log().find("\"measure\" needs the rider's display"), std::string::npos);
}

// The end scene's placeholder plays through the engine: the rider's actor comes back first, and
// the masher's release comes well after its start, so the boss can slam down before it.
TEST(FinalBattleCueKeys, TheEndScenePlaysItsCuesThroughTheEngine) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene ending = cutscene_test::placeholder_named("endbattle2");
  ASSERT_EQ(ending.name, "endbattle2");
  const auto at = [&ending](const char* cue) { return std::find(ending.cues.begin(), ending.cues.end(), cue) - ending.cues.begin(); };
  EXPECT_GE((at("seeeed") - at("demo_666_6")) * kPlaceholderCueSpacing, 9 * 60);
  EXPECT_EQ(ending.cues.back(), "completion");
  cutscene_test::start(level, placeholder_scene_file(ending), cutscene_test::scene_name());
  cutscene_test::run(level, 45);
  EXPECT_TRUE(level.scene().has("cockblock"));
}

}  // namespace
