#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/kit/testing/heap_count.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/objects/sounds.h"

namespace enemy_controller_test {

using area10_test::FinaleStage;
namespace N = alt::NPC;
namespace R = alt::Gadget::ControllerRoller;

constexpr double kFloor = 600;

struct ControllerStage : FinaleStage {
  ControllerStage() : FinaleStage(false, area10_test::StateStage::seeded(4242)) { set_key("basefx_vol", 5); }
  Sprite* part(double kind, double owner = 7) {
    for (FrameObject* g : all(type_id::Gadget)) {
      if (!g->is_destroyed() && value(*g, alt::Gadget::kind) == kind && value(*g, R::owner_id) == owner) {
        return static_cast<Sprite*>(g);
      }
    }
    return nullptr;
  }
  int sounds_of(sound_id::SoundId sound) {
    int n = 0;
    for (const auto& played : sounds()) n += played.sound == sound ? 1 : 0;
    return n;
  }
  // A controller set up and handed its rolling phase, standing at (x, y).
  Sprite* roller_at(double x, double y, double id = 7) {
    Sprite* n = npc(npc_kind::enemy_controller, x, y, id);
    value(*n, N::maxspeed) = 600;
    pass();
    value(*part(gadget_kind::controller_roller, id), R::phase) = 2;
    return n;
  }
};

// The emerging clock: it starts a body height below the floor, leaps, lands at 500 with a bounce,
// lands for good at 1000 and rolls from 1050, vulnerable only then; each landing puts it on the
// floor (the first with the bounce's first step already taken).
TEST(FinaleController, ItEmergesBouncesTwiceAndThenRolls) {
  ControllerStage s;
  Sprite* n = s.npc(npc_kind::enemy_controller, 400, kFloor);
  s.pass();
  EXPECT_EQ(s.text(*n, N::weaknesses), "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1");
  s.pass();  // the parts made by the set-up join the lists at the end of its pass
  Sprite* roller = s.part(gadget_kind::controller_roller);
  ASSERT_NE(roller, nullptr);
  ASSERT_NE(s.part(gadget_kind::controller_core), nullptr);
  EXPECT_EQ(s.value(*n, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(s.value(*n, N::width), 32);
  EXPECT_EQ(s.value(*roller, R::floor_y), kFloor);
  EXPECT_EQ(s.value(*roller, R::phase_timer), 1);
  EXPECT_EQ(s.sounds_of(sound_id::boom), 1);
  EXPECT_EQ(s.value(*roller, R::speed_y), -700 + 1000.0 / 60);
  EXPECT_NEAR(s.value(*n, N::y), kFloor + 100 + s.value(*roller, R::speed_y) / 60, 1e-9) << "a body height below the floor";
  // Passes at which the clock jumps, and what it jumps to.
  std::vector<std::pair<int, double>> jumps;
  double last = s.value(*roller, R::phase_timer);
  for (int i = 3; i <= 200 && s.value(*roller, R::phase) == 0; ++i) {
    s.pass();
    const double now = s.value(*roller, R::phase_timer);
    if (now != last + 1) jumps.emplace_back(i, now);
    if (now == 500) {
      const double bounce = -250 + 1000.0 / 60;
      EXPECT_EQ(s.value(*roller, R::speed_y), bounce);
      EXPECT_NEAR(s.value(*n, N::y), kFloor + bounce / 60, 1e-9);
    }
    if (now == 1000) {
      EXPECT_EQ(s.value(*n, N::y), kFloor);
      EXPECT_EQ(n->exact_y, kFloor);
    }
    last = now;
  }
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[0].second, 500);
  EXPECT_EQ(jumps[1].second, 1000);
  EXPECT_EQ(jumps[0].first, 76);
  EXPECT_EQ(jumps[1].first - jumps[0].first, 30) << "the bounce at 250 up against 1000 lasts half a second";
  EXPECT_EQ(s.value(*roller, R::phase), 2);
  EXPECT_EQ(s.value(*roller, R::phase_timer), 1050);
  EXPECT_EQ(s.text(*n, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  EXPECT_EQ(s.sounds_of(sound_id::thump), 1);
  EXPECT_EQ(s.sounds_of(sound_id::boing), 3) << "two landings, and the first roll in the same pass";
  // The parts ride 50 pixels above the NPC.
  EXPECT_EQ(roller->exact_y, s.value(*n, N::y) - 50);
}

// A leap that never comes back below its floor never lands: the clock counts on through 500 and
// 1000 and the controller rolls from 1050 wherever it is.
TEST(FinaleController, ALeapThatNeverLandsStillRollsAt1050) {
  ControllerStage s;
  s.npc(npc_kind::enemy_controller, 400, kFloor);
  s.pass(2);
  Sprite* roller = s.part(gadget_kind::controller_roller);
  ASSERT_NE(roller, nullptr);
  s.value(*roller, R::floor_y) = 1e9;
  s.pass(1048);
  EXPECT_EQ(s.value(*roller, R::phase), 0);
  EXPECT_EQ(s.value(*roller, R::phase_timer), 1049);
  s.pass();
  EXPECT_EQ(s.value(*roller, R::phase), 2);
}

// Two controllers keep their own parts and clocks.
TEST(FinaleController, TwoControllersKeepTheirOwnParts) {
  ControllerStage s;
  Sprite* a = s.npc(npc_kind::enemy_controller, 300, kFloor, 7);
  s.pass(10);
  Sprite* b = s.npc(npc_kind::enemy_controller, 900, kFloor, 8);
  s.pass(2);
  ASSERT_EQ(s.standing(type_id::Gadget), 4);
  for (double id : {7.0, 8.0}) {
    FrameObject* owner = id == 7 ? a : b;
    for (double kind : {gadget_kind::controller_roller, gadget_kind::controller_core}) {
      Sprite* p = s.part(kind, id);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->exact_x, owner->exact_x);
    }
  }
  EXPECT_EQ(s.value(*s.part(gadget_kind::controller_roller, 7), R::phase_timer), 11);
  EXPECT_EQ(s.value(*s.part(gadget_kind::controller_roller, 8), R::phase_timer), 1);
}

// Rolling, it speeds toward the protagonist up to its limit, with a rolling sound on its first
// roll and then every 80 pixels, and turns round at a wall with a low knock.
TEST(FinaleController, ItRollsTowardTheProtagonistAndTurnsAtWalls) {
  ControllerStage s;
  s.mother->set_position(5000, kFloor);
  Sprite* n = s.roller_at(400, kFloor);
  s.wall(0, kFloor, 6000, 64);
  s.pass();
  EXPECT_EQ(s.value(*n, N::speed), 15);
  EXPECT_EQ(s.sounds_of(sound_id::boing), 1);
  s.pass(39);
  EXPECT_EQ(s.value(*n, N::speed), 600) << "held at maxspeed";
  const int rolled = s.sounds_of(sound_id::boing);
  s.pass(80);
  EXPECT_EQ(s.sounds_of(sound_id::boing) - rolled, 10) << "800 pixels at full speed";
  EXPECT_EQ(n->exact_y, kFloor) << "it rolls along the floor";
  Sprite* wall = s.wall(n->exact_x + 20, kFloor - 300, 64, 300);
  const double free_x = s.value(*n, N::x);
  s.pass();
  EXPECT_EQ(s.value(*n, N::speed), -600);
  EXPECT_EQ(s.value(*n, N::direction), -1);
  EXPECT_EQ(n->exact_x, free_x) << "back to its last free place";
  EXPECT_FALSE(n->overlaps(*wall));
  int knocks = 0;
  for (const auto& played : s.sounds()) knocks += played.sound == sound_id::boing && played.frequency == 0.4f ? 1 : 0;
  EXPECT_EQ(knocks, 1);
}

// A rolling controller in the air falls 32 pixels a pass at any frame rate; sunk into a solid it
// is lifted at most 33 pixels, and not at all while it touches an ObstacleBox.
TEST(FinaleController, GravityAndLifting) {
  struct Case {
    const char* what;
    double sunk;         // how deep the floor's top lies above the NPC's box bottom (< 0: below, in the air)
    bool obstacle;
    double expected_dy;  // the NPC's y after one pass, from where it was
  };
  const Case cases[] = {
      {"in the air", -100, false, 32},
      {"sunk 10 pixels", 10, false, -10},
      {"sunk 40 pixels, lifted 33", 40, false, -33},
      {"sunk, on an obstacle box", 10, true, 0},
  };
  for (const Case& c : cases) {
    ControllerStage s;
    Sprite* n = s.roller_at(400, kFloor);
    s.value(*n, N::maxspeed) = 0;
    s.value(*n, N::decelerate) = 0;
    const int bottom = n->get_box_edge(BoxEdge::bottom);
    s.wall(0, bottom - c.sunk, 1280, 200);
    if (c.obstacle) s.place(type_id::ObstacleBox, 300, 0);
    if (c.obstacle) {
      Sprite* o = static_cast<Sprite*>(s.all(type_id::ObstacleBox).back());
      o->set_width(200);
      o->set_height(static_cast<float>(bottom + 10));
    }
    const double y = n->exact_y;
    s.pass();
    EXPECT_EQ(n->exact_y - y, c.expected_dy) << c.what;
  }
}

// Touch hurts (15) only out of the emerging phase and on screen; hurt, the parts shake red; at the
// end of the dying count both parts go, the rolling one with a burst.
TEST(FinaleController, ContactAndDamage) {
  ControllerStage s;
  s.wall(0, kFloor, 1280, 64);
  s.mother->set_position(400, kFloor);
  Sprite* n = s.npc(npc_kind::enemy_controller, 400, kFloor);
  s.value(*n, N::onscreen) = 1;
  s.pass(6);
  EXPECT_TRUE(n->overlaps(*s.mother));
  EXPECT_EQ(s.contact_boxes(), 0) << "no harm while emerging";
  s.value(*s.part(gadget_kind::controller_roller), R::phase) = 2;
  s.value(*n, N::maxspeed) = 0;
  s.value(*n, N::y) = kFloor;
  n->set_y(kFloor);
  s.value(*n, N::onscreen) = 0;
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 0) << "no harm off screen";
  s.value(*n, N::onscreen) = 1;
  s.pass();
  ASSERT_EQ(s.contact_boxes(), 1);
  for (FrameObject* r : s.all(type_id::Randoms)) {
    if (s.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist) {
      EXPECT_EQ(s.value(*r, alt::Randoms::HitBox::damage), 15);
    }
  }

  s.value(*n, N::vulnerable) = -15;
  s.pass();
  for (double kind : {gadget_kind::controller_roller, gadget_kind::controller_core}) {
    Sprite* p = s.part(kind);
    EXPECT_EQ(p->color.g, 0);
    EXPECT_LE(std::abs(p->exact_x - s.value(*n, N::x)), 8);
  }
  // The death burst stands at the middle of the NPC's collision box in the room, wherever the
  // view has scrolled (the arena's view: 640 and 552 across and down).
  const std::vector<FrameObject*> randoms = s.all(type_id::Randoms);
  s.value(*n, N::vulnerable) = -110;
  s.value(*n, N::onscreen) = 0;
  s.f.applied_scroll_x = 640;
  s.f.applied_scroll_y = 552;
  s.pass();
  EXPECT_EQ(s.part(gadget_kind::controller_roller), nullptr);
  EXPECT_EQ(s.part(gadget_kind::controller_core), nullptr);
  std::vector<FrameObject*> bursts;
  for (FrameObject* r : s.all(type_id::Randoms)) {
    if (std::find(randoms.begin(), randoms.end(), r) == randoms.end()) bursts.push_back(r);
  }
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->x, static_cast<int>((n->get_box_edge(BoxEdge::left) + n->get_box_edge(BoxEdge::right)) / 2.0));
  EXPECT_EQ(bursts[0]->y, static_cast<int>((n->get_box_edge(BoxEdge::top) + n->get_box_edge(BoxEdge::bottom)) / 2.0));
}

// A controller in a whole Level, set up by one pass and handed its rolling phase.
Sprite* rolling_controller(player_test::Stage& level, double x, double y) {
  Sprite* n = level.place(type_id::NPC, x, y);
  value(*n, N::type) = npc_kind::enemy_controller;
  set_state(value(*n, N::set), NpcSetup::registered);
  value(*n, N::id) = 7;
  level.step();
  for (FrameObject* g : level.all(type_id::Gadget)) {
    if (value(*g, alt::Gadget::kind) == gadget_kind::controller_roller) value(*g, R::phase) = 2;
  }
  return n;
}

// A rolling controller's passes (its sparks, rolling sounds and smoke, turns at walls) allocate
// nothing once the pools are warm.
TEST(FinaleController, RollingPassesAllocateNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  area_test::RateStage level(60, 1280, 100);
  level.solid(300, player_test::kFloorTop - 300, 64, 300);
  level.solid(1000, player_test::kFloorTop - 300, 64, 300);
  Sprite* n = rolling_controller(level, 640, player_test::kFloorTop);
  value(*n, N::variable) = 1;  // back and forth between the walls, the way it faces
  level.run(240);
  ASSERT_FALSE(n->is_destroyed());
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
  EXPECT_NE(value(*n, N::speed), 0);
  EXPECT_GT(n->exact_x, 364);
  EXPECT_LT(n->exact_x, 1000);
}

// The controller drops a hurt box on every pass of contact; the protagonist's invincibility keeps
// the loss the same at any frame rate.
double health_lost_to_a_rolling_controller(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  Sprite* n = rolling_controller(level, 640, player_test::kFloorTop - 40);
  value(*n, N::maxspeed) = 0;
  value(*n, N::onscreen) = 1;
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(FinaleController, TouchCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_a_rolling_controller);
}

}  // namespace
