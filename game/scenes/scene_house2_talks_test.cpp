#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/move_states.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_house2_talks_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

FrameObject& box(SceneStage& s) { return s.level.first(type_id::Mother); }

std::vector<FrameObject*> pieces(SceneStage& s) {
  std::vector<FrameObject*> found;
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    if (s.level.value(*e, alt::Effects::type) == scene_kind::flying_piece) found.push_back(e);
  }
  return found;
}

// Scene 1 waits for the walk; the startle plays its sound and launches the pieces once while the
// protagonist drifts left over the whole window; a piece is made only as the villager's stills
// reach frame 1; at the end the zones marked 2 move on and speak the next line.
TEST(HouseTwoTalks, StartleLaunchesThePiecesOnceAndRewritesTheMarkedZones) {
  SceneStage s("house", "2+", 1);
  s.count_passes = true;
  value(box(s), alt::Mother::move1) = special_state::walk_to_place;
  value(box(s), alt::Mother::cutscene) = 1;
  s.update();
  EXPECT_EQ(s.clock(), 0);
  value(box(s), alt::Mother::move1) = special_state::normal;
  struct Zone {
    std::string row;
    bool rewritten;
  } zones[] = {{"5,90,0,0,Sumira,2,1", true}, {"5,90,0,0,Sumira,3", false}, {"5,90", false}};
  std::vector<FrameObject*> placed;
  for (const Zone& z : zones) {
    FrameObject* o = s.level.place(type_id::TriggerZone, 500, 500);
    s.level.text(*o, alt::TriggerZone::record) = z.row;
    placed.push_back(o);
  }
  Sprite* worker = s.level.place(type_id::N_Klemmet, 2000, 1248);
  worker->set_animation("Stills");
  worker->force_frame(1);
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{77}));
  s.update();
  s.update();
  EXPECT_EQ(pieces(s).size(), 1u);  // made once while frame 1 shows
  s.update_until([&] { return s.clock() >= 100; });
  const double x = value(box(s), alt::Mother::x);
  s.level.clear_log();
  s.update_until([&] { return s.clock() >= 107; });
  EXPECT_LT(value(box(s), alt::Mother::x), x - 30);
  ASSERT_EQ(pieces(s).size(), 1u);
  FrameObject& piece = *pieces(s)[0];
  EXPECT_EQ(s.level.value(piece, alt::Effects::movespeed), 500);
  EXPECT_EQ(s.level.value(piece, alt::Effects::angle), 1400);
  int startles = 0;
  for (const auto& p : s.level.sounds()) startles += p.sound == sound_id::hurt ? 1 : 0;
  EXPECT_EQ(startles, 1);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(zones[i].row);
    EXPECT_EQ(s.level.text(*placed[i], alt::TriggerZone::record), zones[i].rewritten ? "5,88,-160,-180,Sumira,2" : zones[i].row);
    EXPECT_EQ(placed[i]->exact_x, zones[i].rewritten ? 650 : 500);
  }
}

// Scene 2's skip leaves the villager at its end point, so the last waiting step runs in the same
// update and takes the skip prompt with it; the end follows at 450.
TEST(HouseTwoTalks, AsideSkipLandsOnTheLastStepThenEnds) {
  SceneStage s("house", "2+", 2);
  value(box(s), alt::Mother::cutscene) = 1;
  FrameObject& d = place_actor(s.level, type_id::N_Klemmet, 8200, 1000, 11);
  s.update();
  EXPECT_EQ(s.level.text(s.level.first(type_id::ControlState), alt::ControlState::notice_request), "5,1,0,1");
  s.update_until([&] { return s.clock() >= 121; });
  EXPECT_EQ(s.level.value(d, alt::Demo::movex), 8264);  // 64 beyond where it stands
  EXPECT_EQ(s.level.text(d, alt::Demo::animation), "Walk");
  FrameObject& prompt = *s.level.place(type_id::HudPiece, 0, 0);
  s.level.value(prompt, alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
  s.skip();
  EXPECT_EQ(d.exact_x, 8288);
  EXPECT_EQ(s.level.value(d, alt::Demo::direction), -1);
  EXPECT_GE(s.clock(), 400);
  EXPECT_TRUE(prompt.is_destroyed());
  EXPECT_EQ(s.level.text(s.level.first(type_id::ControlState), alt::ControlState::notice_request), "5,2,100,0");
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 100);
  EXPECT_EQ(s.level.value(box(s), alt::Mother::cutscene), 0);
}

// Scene 5: the run ends at 5952 and sends the companion for the item; "party" is recorded only
// where the key exists.
TEST(HouseTwoTalks, CompanionTakesTheItemAndJoins) {
  for (bool has_party : {true, false}) {
    SCOPED_TRACE(has_party);
    SceneStage s("house", "2+", 5);
    if (has_party) {
      s.level.story().remove("party");
      s.level.story().set_string_if_absent("party", "");
    } else {
      s.level.story().remove("party");
    }
    value(box(s), alt::Mother::cutscene) = 1;
    value(box(s), alt::Mother::x) = 5900;
    FrameObject& d = place_actor(s.level, type_id::N_Yeska, 5500, 1376, 25);
    Sprite* item = s.level.place(type_id::RoomProp, 5766, 1260);
    s.update_until([&] { return s.clock() >= 100; });
    EXPECT_EQ(value(box(s), alt::Mother::x), 5952);
    EXPECT_EQ(s.level.value(d, alt::Demo::movex), 5771);
    s.level.value(d, alt::Demo::speedx) = 0;  // she arrives
    s.update_until([&] { return s.clock() >= 176; });
    EXPECT_EQ(texts(s.level), (std::vector<double>{188}));
    EXPECT_TRUE(item->is_destroyed());
    s.update_until([&] { return s.clock() >= 216; });
    EXPECT_EQ(s.level.value(d, alt::Demo::movex), 5952);
    s.level.value(d, alt::Demo::speedx) = 0;
    s.update();
    EXPECT_EQ(s.level.value(d, alt::Demo::destroy), 1);
    EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
    EXPECT_EQ(s.level.story().has("party"), has_party);
    if (has_party) { EXPECT_EQ(s.level.story().get_string("party"), "2"); }
  }
}

// A run that is still short of 5952 when the clock passes 100 neither shows a prompt nor sends
// the companion.
TEST(HouseTwoTalks, ShortRunSendsNobody) {
  SceneStage s("house", "2+", 5);
  value(box(s), alt::Mother::cutscene) = 1;
  value(box(s), alt::Mother::x) = 4000;
  FrameObject& d = place_actor(s.level, type_id::N_Yeska, 5500, 1376, 25);
  s.update_until([&] { return s.clock() >= 101; });
  EXPECT_EQ(s.level.value(d, alt::Demo::speedx), 0);
  for (FrameObject* p : s.level.all(type_id::HudPiece)) EXPECT_NE(s.level.value(*p, alt::HudPiece::kind), hud_piece_kind::skip_prompt);
}

// Scene 6 fills the street; the second stranger's driver drives the stranger made beside it.
TEST(HouseTwoTalks, StreetBindsEachDriverToItsOwnSprite) {
  SceneStage s("house", "2+", 6);
  s.level.story().remove("78+roadblock");
  s.level.story().set_double_if_absent("village17", 9);
  value(box(s), alt::Mother::cutscene) = 1;
  Sprite* earlier = s.level.place(type_id::N_Black, 100, 544);  // a stranger already in the room
  s.update();
  FrameObject* white_driver = driver(s.level, 28);
  ASSERT_NE(white_driver, nullptr);
  FrameObject* white = nullptr;
  for (FrameObject* w : s.level.all(type_id::N_White)) white = w;
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(s.level.value(*white_driver, alt::Demo::uid), white->get_identity_value());
  EXPECT_NE(s.level.value(*white_driver, alt::Demo::uid), earlier->get_identity_value());
  EXPECT_EQ(driver(s.level, 26)->exact_x, 4234);
  EXPECT_EQ(s.level.story().get_number("78+roadblock"), 0);
  FrameObject& companion = *driver(s.level, 25);
  s.level.value(companion, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{192}));
  s.update_until([&] { return s.clock() >= 51; });
  s.level.value(companion, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(s.level.story().get_number("village17"), 10);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(value(box(s), alt::Mother::direction), -1);
}

}  // namespace
