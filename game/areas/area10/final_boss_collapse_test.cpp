// The collapse (state 8): its clock table, with the values held until the body's move sets the
// next one; the cutscene and the checkpoint, each once; the rings' growth and a ring with no image;
// and the rise into the last phase (11).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_collapse_test {

using area10_test::StateStage;

// Runs the state until the clock first reaches `at` or leaves the state; the passes it took.
int run_until(StateStage& s, double at, int most = 4000) {
  for (int i = 1; i <= most; ++i) {
    s.tick();
    if (s.key("wanim_add") >= at || s.key("wanim") != static_cast<int>(FinalBossState::collapse)) return i;
  }
  return most;
}

TEST(FinalBossCollapse, TheClockJumpsAndHoldsAtItsTableValues) {
  StateStage s(FinalBossState::collapse, 2, 101);
  s.story().set_int_if_absent("final_battle", 1);
  s.tick();  // entry: the clock advances twice
  EXPECT_NEAR(s.key("wanim_add"), 80.0 / 60, 1e-9);
  EXPECT_EQ(s.standing(type_id::R_Oduzereze), 1);
  EXPECT_EQ(s.parts_of(final_part::right_twin), 0);
  EXPECT_EQ(s.key("whand"), 101);
  run_until(s, 150.001);
  EXPECT_EQ(s.key("wanim_add"), 200);  // 150 jumps to 200
  run_until(s, 400);
  const double cy = s.key("wcentery");
  // 400 holds while the body sinks (2.5 a second: 24 passes), then the landing sets 500.
  std::vector<double> held;
  for (int i = 0; i < 30 && s.key("wanim_add") == 400; ++i) {
    held.push_back(s.key("wanim_add"));
    s.tick();
  }
  EXPECT_EQ(held.size(), 24u);
  EXPECT_EQ(s.key("wanim_add"), 500);
  EXPECT_EQ(s.key("wbody"), cy + 420);
  EXPECT_EQ(s.key("wshakes"), 0);
  EXPECT_FALSE(s.story().has("skiptophase3"));
  run_until(s, 800);
  EXPECT_EQ(s.key("wanim_add"), 1000);  // 800: the cutscene starts, the clock holds at 1000
  EXPECT_EQ(s.story().get_number("final_battle"), 3);
  EXPECT_TRUE(s.story().has("skiptophase3"));
  EXPECT_EQ(s.value(s.first(type_id::Mother), alt::Mother::move1), special_state::walk_to_place);
  // 1000 holds for the rise (0.3 a second: about 3.3 s), then 1001.
  const int rise = run_until(s, 1000.5);
  EXPECT_GE(rise, 199);
  EXPECT_LE(rise, 201);
  EXPECT_EQ(s.key("wanim_add"), 1001);
  EXPECT_EQ(s.key("wbody"), cy + 240);
  run_until(s, 1120);
  EXPECT_EQ(s.key("wanim_add"), 1300);
  run_until(s, 1400);
  EXPECT_GE(s.key("wanim_add"), 1500);
  EXPECT_EQ(s.standing_where(type_id::Effects, [&](FrameObject& e) {
                 return s.value(e, alt::Effects::type) == effect_kind::final_boss_ring;
               }).size(),
            3u);
  run_until(s, 1780);
  EXPECT_EQ(s.key("wanim_add"), 2000);
  run_until(s, 2064);
  EXPECT_EQ(s.key("wanim"), static_cast<int>(FinalBossState::last_rise));
}

// The checkpoint is saved once, as the rise completes; the rest of the state saves nothing more.
// "preventing_finalskip" comes only with "yeska_extrapoint" and without "prevent_finalskip".
// From 200 the head rumbles: an explosion every 0.12 s on channel 46 (numbered from 1).
TEST(FinalBossCollapse, TheHeadRumblesOnChannel46) {
  StateStage s(FinalBossState::collapse, 2, 101);
  s.story().set_int_if_absent("final_battle", 1);
  run_until(s, 200);
  int rumbles = 0;
  for (int i = 0; i < 30; ++i) {
    s.f.total_time += 1.0 / 60;
    s.tick();
  }
  for (const auto& played : s.sounds()) {
    if (played.sound != sound_id::explosion) continue;
    ++rumbles;
    EXPECT_EQ(played.channel + 1, 46);
  }
  EXPECT_GE(rumbles, 3) << "half a second of rumble";
}

TEST(FinalBossCollapse, TheCheckpointIsWrittenOnceWithTheLastPhaseRecorded) {
  struct Case {
    bool extra, prevented, preventing;
  };
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    StateStage s(FinalBossState::collapse, 2, 101);
    s.story().set_int_if_absent("final_battle", 1);
    if (c.extra) s.story().set_int_if_absent("yeska_extrapoint", 1);
    if (c.prevented) s.story().set_int_if_absent("prevent_finalskip", 1);
    s.global(global_value::save_slot) = 3;
    run_until(s, 1000.5);
    EXPECT_EQ(try_again_slot(s.f), -1);
    EXPECT_EQ(s.story().get_number("final_battle"), 3);
    EXPECT_EQ(s.story().get_number("skiptophase3"), 1);
    EXPECT_EQ(s.scene().has("preventing_finalskip"), c.preventing) << c.extra << c.prevented;
    forget_run_save(s.f);
    s.global(global_value::save_slot) = 3;
    run_until(s, 2064);
    EXPECT_EQ(try_again_slot(s.f), 3);  // no second save
  }
}

// A rising effect as the head's rumble and smoke make it: where it stands and how fast it rises.
struct Rise {
  int x, y;
  double speed;
  std::string animation;
  bool operator==(const Rise&) const = default;
};

// The head's explosions (200 to 600) and smoke (600 to 1000) rise around the middle of the head's
// collision box in the room, wherever the view stands (here the arena's, 640 and 552 across and
// down): every explosion at (middle x - W + random(2W), middle y - 160 + random(320)), W the head's
// image width, the y drawn first, then its speed 300 + random(400); every puff at
// (middle x - 250 + random(500), middle y - 80 - random(280)), again y first, then its speed
// (Smoke 2: 100 + random(150); Smoke 1, the second puff: 50 + random(100)). Each effect's three
// draws follow one another in the pass's draws in that order.
TEST(FinalBossCollapse, TheHeadsBlastsAndSmokeRiseAroundItsRoomBoxDrawingYThenXThenSpeed) {
  StateStage s(FinalBossState::collapse, 2, 101);
  s.story().set_int_if_absent("final_battle", 1);
  s.f.applied_scroll_x = 640;
  s.f.applied_scroll_y = 552;
  int blasts = 0, puffs = 0;
  for (int pass = 0; pass < 2400 && s.key("wanim_add") < 1000; ++pass) {
    const uint32_t seed = random_seed();
    std::vector<FrameObject*> before = s.all(type_id::Effects);
    s.f.total_time += 1.0 / 60;
    s.tick();
    FrameObject* head = nullptr;
    for (FrameObject* p : s.all(type_id::BossPart)) {
      if (!p->is_destroyed() && s.value(*p, alt::BossPart::FinalBoss::kind) == final_part::head) head = p;
    }
    ASSERT_NE(head, nullptr);
    const double mx = (head->get_box_edge(BoxEdge::left) + head->get_box_edge(BoxEdge::right)) / 2.0;
    const double my = (head->get_box_edge(BoxEdge::top) + head->get_box_edge(BoxEdge::bottom)) / 2.0;
    const int w = static_cast<Sprite*>(head)->image_width();
    std::vector<Rise> made;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (std::find(before.begin(), before.end(), e) != before.end() || e->layer == nullptr ||
          e->layer->index != level_layer::front || s.value(*e, alt::Effects::movedir) != -90) {
        continue;
      }
      made.push_back({e->x, e->y, s.value(*e, alt::Effects::movespeed), static_cast<Sprite*>(e)->get_animation_name()});
    }
    if (made.empty()) continue;
    // Where in the pass's draws the effects' own draws stand, found from the first one.
    bool found = false;
    for (int at = 0; at < 64 && !found; ++at) {
      std::vector<Rise> expected;
      int k = at;
      for (size_t i = 0; i < made.size(); ++i, k += 3) {
        const bool smoke = made[0].animation != "Explosion 2";
        const int ry = level_test::draw_after(seed, k, smoke ? 280 : 320);
        if (smoke) {
          const int rx = level_test::draw_after(seed, k + 1, 500), rs = level_test::draw_after(seed, k + 2, i == 0 ? 150 : 100);
          expected.push_back({static_cast<int>(mx - 250 + rx), static_cast<int>(my - 80 - ry), (i == 0 ? 100.0 : 50.0) + rs,
                              i == 0 ? "Smoke 2" : "Smoke 1"});
        } else {
          const int rx = level_test::draw_after(seed, k + 1, 2 * w), rs = level_test::draw_after(seed, k + 2, 400);
          expected.push_back({static_cast<int>(mx - w + rx), static_cast<int>(my - 160 + ry), 300.0 + rs, "Explosion 2"});
        }
      }
      found = expected == made;
    }
    EXPECT_TRUE(found) << "pass " << pass << ", clock " << s.key("wanim_add") << ": the first effect at "
                       << made[0].x << ", " << made[0].y << ", the head's middle " << mx << ", " << my;
    (made[0].animation == "Explosion 2" ? blasts : puffs) += 1;
  }
  EXPECT_GE(blasts, 10);
  EXPECT_GE(puffs, 10);
}

// A ring grows toward twice its image width, its height keeping the width's scale; a ring whose
// image has no width keeps its height.
TEST(FinalBossCollapse, RingsGrowAndARingWithoutAnImageKeepsItsHeight) {
  StateStage s(FinalBossState::collapse, 2, 101);
  s.set_key("wanim_add", 1001);
  Sprite* ring = s.place(type_id::Effects, 1280, 600, 3);
  s.value(*ring, alt::Effects::type) = effect_kind::final_boss_ring;
  ring->set_animation("Default2");
  ring->force_frame(107);
  const double iw = ring->image_width();
  ring->set_width(64);
  ring->set_height(64);
  Sprite* blank = s.place(type_id::Effects, 1280, 600, 3);
  s.value(*blank, alt::Effects::type) = effect_kind::final_boss_ring;
  blank->set_height(40);
  s.tick(600);
  if (iw > 0) {
    EXPECT_NEAR(ring->get_width(), 2 * iw, 1);
    EXPECT_NEAR(ring->get_height(), ring->image_height() * ring->get_width() / iw, 1e-3);
  }
  if (blank->image_width() == 0) { EXPECT_NEAR(blank->get_height(), 40, 1e-3); }
}

}  // namespace

namespace final_boss_collapse_test {

using area10_test::StateStage;

// The rise into the last phase: with the rider in play the boss holds low and grey at 4000 until
// the rider's attack sets 4001; the rise trembles (never 0), turns the fight into phase 3, stops
// at the centre and re-arms the attack cycle past 4250. The rider is in play from the pass the
// room's "cockfight" switches his fight on, before his first pass has made his keys.
TEST(FinalBossLastRise, HoldsGreyUntilTheRiderMovesTheClockThenRises) {
  for (const bool keys_made : {true, false}) {
    SCOPED_TRACE(keys_made ? "the rider's keys made" : "the rider's fight just switched on");
    StateStage s(FinalBossState::last_rise, 2, 101);
    if (keys_made) s.set_key("cocktavik", 0);
    s.set_flag(level_flag::final_rider, true);
    s.set_key("wb", 0);
    s.tick(120);
    EXPECT_EQ(s.key("wanim_add"), 4000);
    EXPECT_EQ(s.key("wred"), 128);
    EXPECT_EQ(s.key("wbody"), s.key("wcentery") + 240);
    EXPECT_EQ(s.parts_of(final_part::hit_point) + s.parts_of(final_part::right_twin), 0);
    EXPECT_EQ(sprite_of(s.first(type_id::BossPart)).color.g, 128);
    if (!keys_made) continue;
    s.set_key("wanim_add", 4001);
    for (int i = 0; i < 60; ++i) {
      s.tick();
      ASSERT_GT(s.key("wshakes"), 0);
      ASSERT_LE(s.key("wshakes"), 0.1 + 1e-6);
    }
    EXPECT_EQ(s.key("wphase"), 3);
    int passes = 0;
    while (s.key("wanim") == static_cast<int>(FinalBossState::last_rise) && passes < 600) {
      s.tick();
      ++passes;
    }
    EXPECT_EQ(s.key("wanim"), 0);
    EXPECT_EQ(s.key("wb"), 1);
    EXPECT_EQ(s.key("wbody"), s.key("wcentery"));
  }
}

}  // namespace
