#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/frame.h"

namespace scene_house2_quake_test {

using scenes_test::driver;
using scenes_test::SceneStage;
using scenes_test::texts;

// The room's start of the scene: the protagonist held, the scene's black overlay up.
struct QuakeStage : SceneStage {
  QuakeStage() : SceneStage("house", "2+", 4) {
    level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
    Sprite* black = level.place(type_id::Effects, 0, 0, level_layer::hud);
    level.value(*black, alt::Effects::type) = effect_kind::view_overlay;
  }
  FrameObject& box() { return level.first(type_id::Mother); }
  int count_effects(int kind) {
    int n = 0;
    for (FrameObject* e : level.all(type_id::Effects)) n += !e->is_destroyed() && level.value(*e, alt::Effects::type) == kind ? 1 : 0;
    return n;
  }
  bool prompt_left() {
    for (FrameObject* p : level.all(type_id::HudPiece)) {
      if (level.value(*p, alt::HudPiece::kind) == hud_piece_kind::skip_prompt && !p->is_destroyed()) return true;
    }
    return false;
  }
  // The companion arrives wherever she was sent.
  void companion_arrives() { level.value(*driver(level, 25), alt::Demo::speedx) = 0; }
};

TEST(HouseTwoQuake, QuakeBedRescueAndEscape) {
  QuakeStage s;
  s.update();
  ASSERT_NE(driver(s.level, 20), nullptr);
  ASSERT_NE(driver(s.level, 21), nullptr);
  s.update_until([&] { return s.clock() >= 470; });
  EXPECT_GT(s.level.all(type_id::Effects).size(), 5u);  // the smoke
  int gadgets = 0;
  for (FrameObject* g : s.level.all(type_id::Gadget)) gadgets += s.level.value(*g, alt::Gadget::kind) == scene_kind::spinning_gadget;
  EXPECT_EQ(gadgets, 1);
  s.update_until([&] { return s.clock() >= 602; });
  EXPECT_EQ(s.level.value(s.box(), alt::Mother::x), 5296);
  EXPECT_TRUE(s.hero().animation_is("Bed"));
  s.update_until([&] { return s.clock() >= 856; });
  ASSERT_NE(driver(s.level, 25), nullptr);
  EXPECT_EQ(s.count_effects(effect_kind::full_screen_low), 1);
  s.update_until([&] { return s.clock() >= 1266; });
  s.companion_arrives();
  s.update_until([&] { return s.clock() >= 1456; });
  EXPECT_EQ(s.level.text(s.hero(), alt::Tavik::interact), "4,roadblock");
  s.companion_arrives();
  s.update_until([&] { return s.clock() >= 1561; });
  s.companion_arrives();
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
  EXPECT_EQ(texts(s.level), (std::vector<double>{167, 170, 171, 172, 174, 176, 181, 185, 187}));
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(s.level.value(s.box(), alt::Mother::cutscene), 0);
  EXPECT_FALSE(s.prompt_left());
}

// While the spinning gadget rises (460 to 600), every 8 ticks a puff of "Smoke 2" at
// (640 + random(96) - random(96), 544), its two draws then its speed 200 + random(201) following one
// another in the update's draws (the room's own smoke, whose width is scaled, is left out).
TEST(HouseTwoQuake, TheRisingGadgetsPuffsDrawTheirPlaceThenTheirSpeed) {
  QuakeStage s;
  s.update_until([&] { return s.clock() >= 460; });
  int puffs = 0;
  while (s.clock() < 600) {
    const std::vector<FrameObject*> before = s.level.all(type_id::Effects);
    const uint32_t seed = random_seed();
    s.update();
    for (FrameObject* e : s.level.all(type_id::Effects)) {
      Sprite& puff = *static_cast<Sprite*>(e);
      if (std::find(before.begin(), before.end(), e) != before.end() || e->y != 544 ||
          puff.get_width() != puff.image_width()) {
        continue;
      }
      ++puffs;
        bool found = false;
      for (int k = 0; k < 16 && !found; ++k) {
        const int right = level_test::draw_after(seed, k, 96), left = level_test::draw_after(seed, k + 1, 96);
        const int speed = 200 + level_test::draw_after(seed, k + 2, 201);
        found = e->x == 640 + right - left && s.level.value(*e, alt::Effects::movespeed) == speed;
      }
      EXPECT_TRUE(found) << "a puff at x " << e->x << " at " << s.clock();
      EXPECT_EQ(puff.get_animation_name(), "Smoke 2");
    }
  }
  EXPECT_GE(puffs, 15);
}

// In the demo the game goes back to the start frame once the protagonist is in bed.
TEST(HouseTwoQuake, DemoLeavesForTheStartFrame) {
  QuakeStage s;
  s.level.global(global_value::demo_mode) = 1;
  s.update_until([&] { return s.clock() >= 800; });
  EXPECT_EQ(s.level.f.pending_frame_index, kStartFrameIndex);
  EXPECT_EQ(s.level.global(global_value::restart_request), 1);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
}

// As the protagonist runs off (1900 to 1943) the companion faces him from the room's NPC, or from
// the NPC list's stand-in at the room's origin when the room has none.
TEST(HouseTwoQuake, TheCompanionFacesTheRunnerFromTheRoomsNpc) {
  for (const bool with_npc : {false, true}) {
    SCOPED_TRACE(with_npc ? "an NPC right of him" : "no NPC");
    QuakeStage s;
    s.update_until([&] { return s.clock() >= 856; });
    ASSERT_NE(driver(s.level, 25), nullptr);
    for (FrameObject* n : s.level.all(type_id::NPC)) n->destroy();
    s.level.f.flush_destroyed();
    if (with_npc) s.level.place(type_id::NPC, 9000, 1376);
    s.level.commit();
    ASSERT_EQ(s.level.all(type_id::NPC).size(), with_npc ? 1u : 0u);
    // On her way: the waits for her to stand do not take the clock back.
    s.level.value(*driver(s.level, 25), alt::Demo::speedx) = 500;
    s.level.value(s.anchor(), alt::ViewAnchor::scene_timer) = 1905;
    s.update();
    EXPECT_EQ(s.level.value(*driver(s.level, 25), alt::Demo::direction), with_npc ? -1 : 1);
  }
}

// A skip confirmed in the update the scene ends in leaves it ended: the protagonist is not put
// back in bed, and no cover is made.
TEST(HouseTwoQuake, ASkipInTheEndsUpdateLeavesTheSceneEnded) {
  QuakeStage s;
  s.update_until([&] { return s.clock() >= 856; });
  if (!s.prompt_left()) {
    s.level.value(*s.level.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
  }
  s.level.value(s.box(), alt::Mother::x) = 6200;
  const int covers = s.count_effects(effect_kind::full_screen_low);
  s.level.value(*driver(s.level, 25), alt::Demo::speedx) = 500;
  s.level.value(s.anchor(), alt::ViewAnchor::scene_timer) = 1976;
  s.skip();
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(s.clock(), 0);
  EXPECT_NE(s.level.value(s.box(), alt::Mother::x), 5296);
  EXPECT_FALSE(s.hero().animation_is("Bed"));
  EXPECT_EQ(s.count_effects(effect_kind::full_screen_low), covers);
}

// Before the bed a skip jumps there; from the companion's prompt on a skip ends the scene by the
// open door with the companion there.
TEST(HouseTwoQuake, SkipsBeforeAndAfterTheBed) {
  {
    QuakeStage s;
    s.update_until([&] { return s.clock() >= 200; });
    ASSERT_TRUE(s.prompt_left());
    s.skip();
    EXPECT_GE(s.clock(), 680);
    EXPECT_LT(s.clock(), 682);
    EXPECT_EQ(s.count_effects(effect_kind::view_overlay), 0);
    EXPECT_EQ(s.count_effects(effect_kind::full_screen_low), 1);
    EXPECT_TRUE(s.hero().animation_is("Bed"));
    EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
  }
  {
    // From the bed until the companion's prompt (955) a skip does nothing.
    QuakeStage s;
    s.update_until([&] { return s.clock() >= 700; });
    if (!s.prompt_left()) {
      s.level.value(*s.level.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
    }
    s.skip();
    EXPECT_GE(s.clock(), 700);
    EXPECT_LT(s.clock(), 703);
    EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 4);
    EXPECT_EQ(s.level.value(s.box(), alt::Mother::x), 5296);
    EXPECT_EQ(driver(s.level, 25), nullptr);
  }
  {
    // The late skip ends the scene where its escape would, the root's flag and the prompt left.
    QuakeStage s;
    s.update_until([&] { return s.clock() >= 1000; });
    ASSERT_TRUE(s.prompt_left());
    s.skip();
    EXPECT_EQ(s.clock(), 0);
    EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
    EXPECT_TRUE(s.level.flag(level_flag::npc_scenes));
    EXPECT_TRUE(s.prompt_left());
    ASSERT_NE(driver(s.level, 25), nullptr);
    EXPECT_EQ(driver(s.level, 25)->exact_x, 5374);
    EXPECT_EQ(s.level.value(s.box(), alt::Mother::x), 5646);
    EXPECT_EQ(s.level.value(s.box(), alt::Mother::cutscene), 0);
    EXPECT_EQ(s.level.text(s.hero(), alt::Tavik::interact), "4,roadblock");
  }
}

}  // namespace
