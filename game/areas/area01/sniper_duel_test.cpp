#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/areas/area01/area01_test_support.h"
#include "game/areas/area01/sniper_duel.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/player_test_support.h"

namespace sniper_duel_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The duel's room as the fight meets it: the armour on the ledge (its feet at y 1424, left of
// "startx"), the target box beside it with its prop, the protagonist on the ledge to the left.
// The common enemy motion does not run: the tests move the sniper and report its `air`.
struct Duel : Area1 {
  Duel() {
    f.width = 3840;
    f.height = 2160;
    armour = place(type_id::N_HazardArmor, 1840, 1424, level_layer::sprites);
    box = place(type_id::ObstacleBox, 1852, 1300, level_layer::collisions);
    box->set_width(140);
    box->set_height(124);
    box->set_collision_type(collision_type::box);
    value(*box, alt::ObstacleBox::wall_id) = sniper_duel::target_box;
    prop = place(type_id::RoomProp, 1852, 1300, level_layer::front);
    prop->set_animation("5");
    prop->force_frame(6);
    mother->set_position(1400, 1424);
    mother->set_collision_type(collision_type::box);
  }
  // One pass of the duel's group.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(sniper_duel_events);
      commit();
    }
  }
  // One of the duel's inner groups, with the duel NPC selected as the root selects it.
  template <class Group>
  void with_sniper(Group group) {
    f.frame_counter += 1;
    call([&] {
      with_kept(f, type_id::NPC, SelectionStart::keep,
                [](FrameObject& o) { return ::value(o, N::type) == npc_kind::duel_sniper; },
                [&](InstanceList&) { group(f); });
    });
    commit();
  }
  Sprite* sniper() {
    for (FrameObject* o : all(type_id::NPC)) {
      if (!o->is_destroyed() && value(*o, N::type) == npc_kind::duel_sniper) return static_cast<Sprite*>(o);
    }
    return nullptr;
  }
  std::vector<FrameObject*> markers() {
    std::vector<FrameObject*> out;
    for (FrameObject* o : all(type_id::Effects)) {
      if (!o->is_destroyed() && value(*o, E::type) == sniper_duel::hit_marker) out.push_back(o);
    }
    return out;
  }
  double key(const std::string& k) { return scene().get_number(k); }
  void set(const std::string& k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  void show(const char* animation, int frame) {
    armour->set_animation(animation);
    armour->force_frame(frame);
  }
  int bubbles(double text_id) {
    int count = 0;
    for (FrameObject* o : all(type_id::MenuElement)) count += value(*o, alt::MenuElement::text_id) == text_id ? 1 : 0;
    return count;
  }
  Sprite* armour = nullptr;
  Sprite* box = nullptr;
  Sprite* prop = nullptr;
};

TEST(SniperDuel, TheFirstPassSetsTheDuelUpOnce) {
  Duel d;
  d.pass();
  EXPECT_EQ(d.key("startx"), 1920);
  EXPECT_EQ(d.key("starty2"), 1424);
  EXPECT_EQ(d.key("starty3"), 1488);
  EXPECT_EQ(d.key("starty"), 1488);
  EXPECT_EQ(d.key("seeyou"), 1);
  EXPECT_EQ(d.key("shooting"), 0);
  EXPECT_FALSE(d.scene().has("firefastor"));
  Sprite* n = d.sniper();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->exact_x, 1840);
  EXPECT_EQ(d.value(*n, N::y), 1424);
  EXPECT_EQ(d.value(*n, N::direction), -1);
  EXPECT_EQ(d.value(*n, N::maxspeed), 250);
  EXPECT_EQ(d.value(*n, N::gravity), 5000);
  EXPECT_EQ(d.value(*n, N::health), 1000);
  EXPECT_EQ(d.text(*n, N::weakmulti), "0,0,0,0,0,0,0,0,0,0");
  ASSERT_NE(d.armour->layer, nullptr);
  EXPECT_EQ(d.armour->layer->index, level_layer::front);
  std::vector<FrameObject*> marks = d.markers();
  ASSERT_EQ(marks.size(), 3u);
  for (int side = 0; side < 3; ++side) {
    EXPECT_EQ(d.value(*marks[side], E::variable), side);
    EXPECT_FALSE(marks[side]->is_visible());
    EXPECT_EQ(static_cast<Sprite*>(marks[side])->get_frame(), 15);
  }
  d.pass(3);
  EXPECT_EQ(d.markers().size(), 3u);
  EXPECT_EQ(d.sniper(), n);
  int snipers = 0;
  for (FrameObject* o : d.all(type_id::NPC)) snipers += d.value(*o, N::type) == npc_kind::duel_sniper ? 1 : 0;
  EXPECT_EQ(snipers, 1);
  // The armour stands on the sniper, mirrored by its facing.
  EXPECT_EQ(d.armour->exact_x, 1840);
  EXPECT_LT(d.armour->get_width(), 0);
}

TEST(SniperDuel, InTheBossRushTheFirstAimComesLater) {
  Duel d;
  d.story().set_double_if_absent("bossrush", 1);
  d.pass();
  EXPECT_EQ(d.key("shooting"), -50);
  d.pass();
  EXPECT_NEAR(d.key("shooting"), -50 + 40.0 / 60, 1e-9);
}

// The shot clock at 60 passes a second: two passes to the raise, a stand at 200 until the rifle is
// up, the aim, the charge, the shot at 260 and the way back to 0.
TEST(SniperDuel, TheShotClockRunsItsCycle) {
  Duel d;
  d.pass();
  auto cycle = [&] {
    d.with_sniper([](GameFrame& f) {
      sniper_shot_clock(f);
      sniper_shooting_events(f);
    });
  };
  cycle();
  EXPECT_NEAR(d.key("shooting"), 40.0 / 60, 1e-12);
  cycle();
  EXPECT_EQ(d.key("shooting"), 200);
  EXPECT_TRUE(d.armour->animation_is("Shoot"));
  cycle();
  EXPECT_EQ(d.key("shooting"), 200);
  d.show("Shoot", 4);
  cycle();
  EXPECT_EQ(d.key("shooting"), 201);
  while (d.key("shooting") < 220) cycle();
  EXPECT_EQ(d.key("shooting"), 220);
  EXPECT_EQ(d.key("klemmet"), 1);
  EXPECT_EQ(d.bubbles(997), 1);
  const size_t boxes_before = d.all(type_id::Randoms).size();
  while (d.key("shooting") < 270) cycle();
  EXPECT_EQ(d.key("shooting"), 270);
  EXPECT_TRUE(d.scene().has("firefastor"));
  EXPECT_GE(d.all(type_id::Randoms).size(), boxes_before + 2);  // the shot line and the square at the muzzle
  while (d.key("shooting") < 330) cycle();
  d.show("Shoot", 7);
  cycle();
  EXPECT_EQ(d.key("shooting"), 0);
  EXPECT_TRUE(d.armour->animation_is("Default"));
}

TEST(SniperDuel, TheQuickChargeOnlyCutsTheCharge) {
  struct Case {
    const char* what;
    bool fast_key;
    double challenge;
    double after;  // the clock after a pass from 240
  };
  const Case cases[] = {
      {"after the first shot at a challenge level", true, 1, 270},
      {"before the first shot", false, 1, 240 + 40.0 / 60},
      {"at the normal level", true, 0, 240 + 40.0 / 60},
  };
  for (const Case& c : cases) {
    Duel d;
    d.pass();
    d.global(global_value::challenge_level) = c.challenge;
    if (c.fast_key) d.set("firefastor", 0);
    d.set("shooting", 240);
    d.with_sniper([](GameFrame& f) {
      sniper_shot_clock(f);
      sniper_shooting_events(f);
    });
    EXPECT_NEAR(d.key("shooting"), c.after, 1e-9) << c.what;
  }
  // Once the shot is gone the clock runs on: it is not sent back to the shot on every pass.
  Duel d;
  d.pass();
  d.global(global_value::challenge_level) = 1;
  d.set("firefastor", 0);
  d.set("shooting", 270);
  const size_t boxes = d.all(type_id::Randoms).size();
  for (int i = 0; i < 10; ++i) {
    d.with_sniper([](GameFrame& f) {
      sniper_shot_clock(f);
      sniper_shooting_events(f);
    });
  }
  EXPECT_NEAR(d.key("shooting"), 270 + 10 * 40.0 / 60, 1e-9);
  EXPECT_EQ(d.all(type_id::Randoms).size(), boxes);
}

// The shot aims at the protagonist's middle from the muzzle, or runs straight ahead when the
// protagonist is behind the sniper or more than 8 pixels below the ledge.
TEST(SniperDuel, TheShotAimsOrFallsBackToHorizontal) {
  struct Case {
    const char* where;
    double x, y;
    bool aimed;
  };
  const Case cases[] = {
      {"ahead on the ledge", 1400, 1424, true},
      {"8 pixels below the ledge", 1400, 1432, true},
      {"8.0001 pixels below the ledge", 1400, 1432.0001, false},
      {"behind the sniper", 2400, 1424, false},
  };
  for (const Case& c : cases) {
    Duel d;
    d.pass();
    d.mother->set_position(c.x, c.y);
    d.set("shooting", 260);
    d.with_sniper(sniper_shooting_events);
    const double mx = d.armour->action_point_x(0), my = d.armour->action_point_y(0);
    const double middle = c.y - static_cast<double>(static_cast<float>(d.mother->get_height()) * 0.5f);
    const double aim = std::atan2(std::trunc(middle) - my, std::trunc(c.x) - mx) * 57.29577951308232;
    EXPECT_EQ(d.global(global_value::scratch_index), c.aimed ? aim : 180) << c.where;
  }
}

// From the ledge to the floor below: step out, walk off, fall, land, stand up and turn.
TEST(SniperDuel, TheSniperWalksOffTheLedgeWhenTheProtagonistIsBelow) {
  Duel d;
  d.pass();
  Sprite* n = d.sniper();
  d.mother->set_position(1500, 1800);
  d.pass();
  EXPECT_EQ(d.key("move"), 1);
  EXPECT_EQ(d.key("movedir"), -1);
  EXPECT_EQ(d.key("bottom"), 0);
  EXPECT_TRUE(d.armour->animation_is("Outreach"));
  d.show("Outreach", 5);
  d.pass();
  EXPECT_EQ(d.key("move"), 2);
  EXPECT_EQ(d.value(*n, N::moving), 1);
  d.value(*n, N::air) = air_state::falling;
  d.pass();
  EXPECT_EQ(d.key("move"), 3);
  EXPECT_EQ(d.key("seeyou"), 2);
  EXPECT_TRUE(d.armour->animation_is("Fall"));
  d.value(*n, N::air) = air_state::grounded;
  d.value(*n, N::y) = 1800;
  d.pass();
  EXPECT_EQ(d.key("move"), 4);
  EXPECT_TRUE(d.armour->animation_is("Crouch"));
  d.show("Crouch", 10);
  d.pass();
  EXPECT_EQ(d.key("move"), 0);
  EXPECT_EQ(d.key("turn"), -1);
}

// From the floor back onto the ledge: out to 430 pixels from "startx", turn, crouch, and one second
// on the curve that lands exactly on the ledge 320 pixels from "startx".
TEST(SniperDuel, TheSniperJumpsBackOntoTheLedgeAlongTheCurve) {
  Duel d;
  d.pass();
  Sprite* n = d.sniper();
  d.set("bottom", 1);
  d.set("move", 2);
  d.value(*n, N::x) = 1400;
  d.value(*n, N::y) = 1800;
  d.value(*n, N::direction) = -1;
  d.mother->set_position(1700, 1424);
  d.with_sniper(sniper_move_events);
  EXPECT_EQ(d.key("move"), 3);
  EXPECT_EQ(d.value(*n, N::direction), 1);
  EXPECT_EQ(d.value(*n, N::x), 1920 - 430);
  n->set_position(1490, 1800);  // the common motion places it
  d.show("Turn", 4);
  d.with_sniper(sniper_move_events);
  EXPECT_EQ(d.key("move"), 4);
  d.show("Crouch", 9);
  d.with_sniper(sniper_move_events);
  EXPECT_EQ(d.key("move"), 5);
  EXPECT_EQ(d.key("jumpx1"), 1490);
  EXPECT_EQ(d.key("jumpy1"), 1800);
  EXPECT_EQ(d.value(*n, N::enabled), 0);
  int passes = 0;
  bool fell = false;
  while (d.key("move") == 5 && passes < 80) {
    d.with_sniper(sniper_move_events);
    fell = fell || d.armour->animation_is("Fall");
    ++passes;
  }
  EXPECT_NEAR(passes, 60, 1);
  EXPECT_TRUE(fell);
  EXPECT_EQ(d.key("move"), 6);
  EXPECT_EQ(d.key("jump"), 1);
  EXPECT_EQ(d.value(*n, N::enabled), 1);
  EXPECT_EQ(n->exact_x, 1920 - 320);
  EXPECT_EQ(n->exact_y, 1424);
  d.show("Crouch", 10);
  d.with_sniper(sniper_move_events);
  EXPECT_EQ(d.key("move"), 0);
  EXPECT_EQ(d.key("jump"), 0);
}

// The approach: out, walk while farther than "near", stop within it and stand up again.
TEST(SniperDuel, TheSniperWalksUpToAFarProtagonist) {
  Duel d;
  d.pass();
  Sprite* n = d.sniper();
  d.mother->set_position(1000, 1424);
  d.pass();
  EXPECT_EQ(d.key("move2"), 1);
  d.show("Outreach", 5);
  d.pass();
  EXPECT_EQ(d.key("move2"), 2);
  EXPECT_EQ(d.value(*n, N::moving), 1);
  d.mother->set_position(1500, 1424);
  d.pass();
  EXPECT_EQ(d.key("move2"), 3);
  d.show("Outreach", 6);
  d.pass();
  EXPECT_EQ(d.key("move2"), 0);
  EXPECT_TRUE(d.armour->animation_is("Default"));
}

// The search after losing sight: a pause, a step out, a walk back toward "startx", the search mark,
// then a turn every 158 ticks.
TEST(SniperDuel, TheSniperSearchesAfterLosingSight) {
  Duel d;
  d.pass();
  Sprite* n = d.sniper();
  d.value(*n, N::x) = 1600;
  d.set("seeyou", -1);
  while (d.key("move3") < 35) d.with_sniper(sniper_search_walk);
  EXPECT_EQ(d.key("move3"), 60);
  EXPECT_TRUE(d.armour->animation_is("Outreach"));
  d.show("Outreach", 5);
  d.with_sniper(sniper_search_walk);
  EXPECT_EQ(d.key("move3"), 61);
  EXPECT_EQ(d.value(*n, N::moving), 1);
  d.value(*n, N::x) = 1800;
  d.with_sniper(sniper_search_walk);
  EXPECT_EQ(d.key("move3"), 100);
  EXPECT_EQ(d.key("turn"), -1);
  EXPECT_EQ(d.key("klemmethide"), -1);
  EXPECT_EQ(d.effects_of(effect_kind::alert_mark), 1);
  d.set("turn", 0);
  int passes = 0;
  while (d.key("turn") == 0 && passes < 200) {
    d.with_sniper(sniper_search_walk);
    ++passes;
  }
  EXPECT_EQ(d.key("move3"), 62);
  EXPECT_EQ(passes, 120);
}

// Side hits count only the protagonist's close blows on the target box, by the side the
// protagonist stands on; a full side only trembles.
TEST(SniperDuel, SideHitsCountByTheProtagonistsSide) {
  struct Case {
    const char* what;
    double x_from_centre;
    double damage_type;
    double left_before;
    double left, right;  // the counts after the pass
    size_t debris;
  };
  const Case cases[] = {
      {"a blow from the left", -50, damage_type::wrench, 0, 1, 0, 5},
      {"a blow from exactly the centre", 0, damage_type::wrench, 0, 0, 1, 5},
      {"a standard shot", -50, damage_type::standard, 0, 0, 0, 0},
      {"the thirteenth blow from the left", -50, damage_type::wrench, 12, 12, 0, 0},
  };
  for (const Case& c : cases) {
    Duel d;
    d.pass();
    d.set("hitleft", c.left_before);
    const double centre = (d.box->get_box_edge(BoxEdge::left) + d.box->get_box_edge(BoxEdge::right)) * 0.5;
    d.mother->set_position(centre + c.x_from_centre, 1424);
    Sprite* blow = d.randoms(centre, 1360, 0, 32, 32);
    d.value(*blow, alt::Randoms::type) = random_type::hitbox;
    d.value(*blow, alt::Randoms::damagetype) = c.damage_type;
    const size_t effects = d.all(type_id::Effects).size();
    d.call(duel_hit_events);
    d.commit();
    EXPECT_EQ(d.key("hitleft"), c.left) << c.what;
    EXPECT_EQ(d.key("hitright"), c.right) << c.what;
    EXPECT_EQ(d.all(type_id::Effects).size() - effects, c.debris) << c.what;
    if (c.left_before == 12) { EXPECT_LT(d.key("hit"), 0) << c.what; }
  }
}

// A wrench blow elsewhere does not let another kind of hit box on the target count.
TEST(SniperDuel, OnlyTheBlowsThemselvesAreTestedAgainstTheBox) {
  Duel d;
  d.pass();
  Sprite* shot = d.randoms(1900, 1360, 0, 32, 32);
  d.value(*shot, alt::Randoms::type) = random_type::hitbox;
  d.value(*shot, alt::Randoms::damagetype) = damage_type::standard;
  Sprite* blow = d.randoms(600, 600, 0, 32, 32);
  d.value(*blow, alt::Randoms::type) = random_type::hitbox;
  d.value(*blow, alt::Randoms::damagetype) = damage_type::wrench;
  d.call(duel_hit_events);
  EXPECT_EQ(d.key("hitleft") + d.key("hitright"), 0);
}

// A top hit counts on the pass the protagonist's `alt` turns 1, once per run of such passes.
TEST(SniperDuel, TopHitsCountOncePerLanding) {
  Duel d;
  d.pass();
  d.mother->set_position(1920, 1360);
  FrameObject& tavik = d.first(type_id::Tavik);
  const double y = d.mother->exact_y;
  auto hit_pass = [&](double alt_value) {
    d.value(tavik, alt::Tavik::alt) = alt_value;
    d.f.frame_counter += 1;
    d.call(duel_hit_events);
    d.commit();
  };
  hit_pass(1);
  EXPECT_EQ(d.key("hittop"), 1);
  EXPECT_EQ(d.key("hit2"), 1);
  EXPECT_EQ(d.mother->exact_y, y);  // the probe moves it back
  hit_pass(1);
  EXPECT_EQ(d.key("hittop"), 1);
  hit_pass(0);
  hit_pass(1);
  EXPECT_EQ(d.key("hittop"), 2);
}

TEST(SniperDuel, TheHealthBarShowsTheHitsStillToMake) {
  Duel d;
  d.pass();
  Sprite* bar = d.place_boss_bar(level_layer::top);
  d.set("hitleft", 3);
  d.set("hittop", 1);
  d.pass();
  EXPECT_EQ(d.bar_health(*bar), ((5 - 1) * 2 + 9 + 12) * 100);
  EXPECT_EQ(d.bar_max(*bar), 3400);
}

// The 29th hit wins: the target bursts and goes with its prop, its markers and the room's box NPC;
// the duel waits for the protagonist to stand on solid ground, then locks it and hands over.
TEST(SniperDuel, The29thHitEndsTheDuelOnceTheProtagonistLands) {
  Duel d;
  Sprite* room_box = d.npc(npc_kind::duel_target, 1922, 1424, 9);
  d.pass();
  d.set("hitleft", 12);
  d.set("hitright", 12);
  d.set("hittop", 5);
  d.scene().set_double_if_absent("close4", 7);
  d.value(*d.mother, alt::Mother::air) = air_state::rising;
  d.pass();
  EXPECT_EQ(d.key("ending"), 2);
  EXPECT_EQ(d.key("klemmet"), 3);
  EXPECT_FALSE(d.scene().has("klemmethotline"));
  EXPECT_TRUE(d.box->is_destroyed());
  EXPECT_TRUE(d.prop->is_destroyed());
  EXPECT_TRUE(room_box->is_destroyed());
  EXPECT_TRUE(d.markers().empty());
  d.pass();
  EXPECT_EQ(d.key("ending"), 2);  // still in the air
  d.value(*d.mother, alt::Mother::air) = air_state::grounded;
  d.pass();
  EXPECT_EQ(d.key("ending"), 2);  // nothing under the feet
  // A wall whose box's top is level with the protagonist's feet.
  const double feet = d.mother->get_box_edge(BoxEdge::bottom);
  Sprite* floor = d.wall(1300, feet, 300, 40);
  place_by_box_corner(*floor, 1300, feet);
  d.pass();
  EXPECT_EQ(d.key("ending"), 3);
  EXPECT_EQ(d.key("close4"), 7);  // an earlier count is kept
  EXPECT_EQ(d.mother->exact_y, 1424);
  // A later pass counts no second win.
  d.pass();
  EXPECT_EQ(d.key("ending"), 3);
}

// Contact with the sniper drops a hurt box on every pass; the protagonist's invincibility after a
// hit keeps the cost of a second of contact the same at 30, 60 and 144 passes a second.
TEST(SniperDuel, ContactCostsTheSameAtAnyFrameRate) {
  auto health_lost = [](int fps) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    player_test::Stage stage(options);
    double& health = value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::health);
    health = 100;
    stage.global(global_value::challenge_level) = 0;
    stage.solid(0, player_test::kFloorTop, 1280, 32);
    stage.put(640, player_test::kFloorTop);
    FrameObject& location = stage.first(type_id::LocationObject);
    stage.text(location, alt::LocationObject::area) = "house";
    stage.text(location, alt::LocationObject::room) = "6+";
    stage.place(type_id::N_HazardArmor, 900, player_test::kFloorTop, level_layer::sprites);
    set_sniper_duel(stage.f, true);
    stage.step();
    FrameObject& box = *stage.all(type_id::Mother).front();
    Sprite* n = nullptr;
    for (FrameObject* o : stage.all(type_id::NPC)) {
      if (value(*o, N::type) == npc_kind::duel_sniper) n = static_cast<Sprite*>(o);
    }
    EXPECT_NE(n, nullptr) << fps;
    if (n == nullptr) return -1.0;
    n->set_collision_type(collision_type::box);
    int touching = 0;
    for (int pass = 0; pass < fps; ++pass) {
      n->set_position(box.exact_x, box.exact_y);
      stage.value(*n, N::x) = box.exact_x;
      stage.value(*n, N::y) = box.exact_y;
      stage.step();
      touching += n->overlaps(box) ? 1 : 0;
    }
    EXPECT_GE(touching, fps * 9 / 10) << fps;
    return 100 - health;
  };
  const double at_60 = health_lost(60);
  EXPECT_GT(at_60, 0);
  for (int fps : {30, 144}) EXPECT_EQ(health_lost(fps), at_60) << fps << " passes a second";
}

}  // namespace
