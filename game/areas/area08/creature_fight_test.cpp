// The creature fight on the city's stage: the build and its stages, the start of the behaviour,
// the joints and the boxes, the chooser's draws, the walk, the rider, the head bar and the defeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area08/area08_test_support.h"
#include "game/frames/drawn_words.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/layer.h"

namespace creature_fight_test {

using area08_test::City;
namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

// The joints alone, on the body as the root selects it.
void joints(City& city) {
  city.call([&] {
    with_kept(city.f, type_id::BossPart, SelectionStart::select_all,
              [](FrameObject& p) { return city_body_part(p); }, [&](InstanceList&) { run_creature_joints(city.f); });
  });
}

TEST(CreatureFight, BuildsOnceInThreeStages) {
  City city;
  city.place(type_id::N_Mother, 4700, 300);
  city.build_fight(1);
  EXPECT_EQ(city.key("mo_start"), 1);
  // 16 body parts, the tail's 15 segments in place of one, 16 ball parts: 47.
  EXPECT_EQ(city.all(type_id::BossPart).size(), 47u);
  EXPECT_EQ(city.parts(creature_part::tail), 15);
  EXPECT_EQ(city.parts(creature_part::ball), 16);
  EXPECT_EQ(city.all(type_id::ObstacleBox).size(), 2u);
  EXPECT_EQ(city.boxes(creature_box::rider), 0);
  city.pass();
  EXPECT_EQ(city.key("mo_start"), 2);
  for (double kind : {creature_box::rider, creature_box::body, creature_box::head}) EXPECT_EQ(city.boxes(kind), 1) << kind;
  city.pass();
  EXPECT_EQ(city.key("mo_start"), 3);
  // A removed stage key runs the whole set-up again: a second body, its walls and its boxes.
  city.scene().remove("mo_start");
  city.pass(3);
  EXPECT_EQ(city.key("mo_start"), 3);
  EXPECT_EQ(city.all(type_id::BossPart).size(), 94u);
  EXPECT_EQ(city.all(type_id::ObstacleBox).size(), 4u);
  for (double kind : {creature_box::rider, creature_box::body, creature_box::head}) EXPECT_EQ(city.boxes(kind), 2) << kind;
}

TEST(CreatureFight, TheBossRushAsksForThreeSeedsAndKeysThatExistSurvive) {
  City city;
  city.story().set_double_if_absent("bossrush", 1);
  city.scene().set_double_if_absent("mo_summon", 0);
  city.build_fight(1);
  EXPECT_EQ(city.key("mo_seeded2"), 3);
  EXPECT_EQ(city.key("mo_summon"), 0);
  EXPECT_EQ(city.key("mo_mainx"), 4712);
}

// "pusstime" starts the behaviour; a scene that writes it before the room side inserted
// "mo_behave" still starts the fight.
TEST(CreatureFight, PusstimeStartsTheBehaviourWhetherOrNotTheRoomInsertedIt) {
  for (bool inserted : {true, false}) {
    City city;
    city.build_fight();
    if (inserted) city.scene().set_double_if_absent("mo_behave", 0);
    city.scene().set_double_if_absent("pusstime", 0);
    city.pass();
    EXPECT_FALSE(city.scene().has("pusstime")) << inserted;
    EXPECT_EQ(city.key("mo_behave"), 1) << inserted;
    EXPECT_TRUE(city.scene().has("harrik_behave2")) << inserted;
  }
}

TEST(CreatureFight, TheFightStopsWithTheRoom) {
  City city;
  city.build_fight();
  city.global(global_value::level_started) = 0;
  city.pass();
  EXPECT_FALSE(creature_fight_on(city.f));
}

// Facing left mirrors the body about the main point; the shins turn by 180 degrees.
TEST(CreatureJoints, FacingLeftMirrorsTheBody) {
  double right_offset[3] = {}, left_offset[3] = {};
  double right_shin = 0, left_shin = 0;
  for (double facing : {1.0, -1.0}) {
    City city;
    city.build_fight();
    city.set_key("mo_maind", facing);
    city.set_key("mo_animation", 99);  // no state: the pose stays as the set-up left it
    city.pass(240);  // the chest and the head ease towards their places (10 per second)
    const double mx = city.key("mo_mainx");
    double* offsets = facing > 0 ? right_offset : left_offset;
    int i = 0;
    for (int32_t kind : {creature_part::rear_body, creature_part::chest, creature_part::head}) {
      for (FrameObject* p : city.all(type_id::BossPart)) {
        if (city.value(*p, B::kind) == kind) offsets[i] = p->exact_x - mx;
      }
      ++i;
    }
    (facing > 0 ? right_shin : left_shin) = city.part(8, creature_part::leg_back)->get_angle();
    EXPECT_EQ(city.part(11, creature_part::main_body)->get_width() < 0, facing < 0) << facing;
  }
  // Parts that ease move in whole pixels and so stop up to a few pixels short of their places,
  // on each side its own way.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(left_offset[i], -right_offset[i], 6.0) << i;
  // The shin's angle from the mirrored points, less 180: the mirrored sprite shows it turned back.
  const double sum = std::fmod(right_shin + left_shin + 720, 360);
  EXPECT_TRUE(sum < 3 || sum > 357) << right_shin << " " << left_shin;
}

// The knee is pushed only while hip and foot are closer than 180 pixels vertically.
TEST(CreatureJoints, AKneeFarFromItsFootIsNotPushed) {
  City city;
  city.build_fight();
  city.pass();
  const double jy_gap = std::abs(city.part(16, creature_part::leg_front)->exact_y - city.part(15, creature_part::leg_front)->exact_y);
  const double knee = city.value(*city.part(14, creature_part::leg_front), B::offset_x);
  EXPECT_EQ(knee, static_cast<float>(std::clamp(jy_gap - 180, -180.0, 0.0)) * 0.5f);
  EXPECT_EQ(city.key("mo_pushjointfront1"), -knee - 25);
}

// The head box follows the head sprite only while the sprite is shown; otherwise it is parked.
TEST(CreatureJoints, TheHeadBoxFollowsOnlyAShownHeadSprite) {
  City city;
  city.build_fight();
  city.pass();
  Sprite* head_box = city.box(creature_box::head);
  ASSERT_NE(head_box, nullptr);
  EXPECT_EQ(head_box->exact_x, -250);
  // The vomit state opens the mouth; a handler that shows the sprite is stood in for here.
  FrameObject* head_sprite = nullptr;
  for (FrameObject* e : city.all(type_id::Effects)) {
    if (city.value(*e, alt::Effects::type) == creature_effect::head_sprite) head_sprite = e;
  }
  ASSERT_NE(head_sprite, nullptr);
  head_sprite->set_visible(true);
  joints(city);
  EXPECT_NE(head_box->exact_x, -250);
  head_sprite->set_visible(false);
  joints(city);
  EXPECT_EQ(head_box->exact_x, -250);
}

// Touching the body box hurts and pushes the protagonist out sideways, not while charging.
TEST(CreatureJoints, TheBodyBoxHurtsAndPushesOutExceptInTheCharge) {
  struct Case {
    double offset;  // the protagonist's x against the main point
    double animation;
    bool pushed_left, pushed_right;
  };
  for (const Case& c : {Case{-5, 99, true, false}, Case{100, 99, false, true}, Case{-5, 4, false, false}}) {
    City city;
    city.build_fight();
    city.set_key("mo_animation", c.animation);
    const double mx = city.key("mo_mainx");
    city.mother->set_position(mx + c.offset, city.key("mo_mainy") + 250);
    city.value(*city.mother, alt::Mother::x) = city.mother->exact_x;
    joints(city);
    city.commit();
    EXPECT_GE(city.contact_boxes(), 1) << c.offset << " " << c.animation;
    const Sprite& body = *city.box(creature_box::body);
    const double pushed = city.value(*city.mother, alt::Mother::x);
    EXPECT_EQ(pushed == body.get_box_edge(BoxEdge::left) - 32, c.pushed_left) << c.offset << " " << c.animation;
    EXPECT_EQ(pushed == body.get_box_edge(BoxEdge::right) + 32, c.pushed_right) << c.offset << " " << c.animation;
  }
}

// The chooser's attack choice: without seeds every second attack is the vomit; a rock request
// wins over every other choice.
TEST(CreatureBehaviour, VomitEverySecondAttackAndARockRequestWins) {
  struct Case {
    double turns;  // "mo_govomit" before the attack
    bool rock;
    double animation;
    double turns_after;
  };
  for (const Case& c : {Case{1, false, 7, 1}, Case{1, true, 8, 1}, Case{3, true, 8, 4}}) {
    City city;
    city.build_fight();
    city.set_key("mo_behave", 2);
    city.set_key("mo_behave_busy", 0);  // inserted by the behaviour's start, which is skipped here
    city.set_key("mo_behave4", 200);
    city.set_key("mo_govomit", c.turns);
    city.set_key("mo_behave3", 100);  // no roaming draw in this pass
    if (c.rock) city.set_key("mo_rock", 1);
    // The protagonist stands where the creature faces.
    city.mother->set_position(city.key("mo_mainx") + city.key("mo_maind") * 500, 500);
    city.call(run_creature_behaviour);
    EXPECT_EQ(city.key("mo_animation"), c.animation) << c.turns << c.rock;
    EXPECT_EQ(city.key("mo_govomit"), c.turns_after) << c.turns << c.rock;
    EXPECT_EQ(city.key("mo_behave_busy"), 1);
    EXPECT_FALSE(city.scene().has("mo_rock"));
  }
}

TEST(CreatureBehaviour, ACreatureFarBeyondALimitJumpsBackFacingIn) {
  for (double side : {-1.0, 1.0}) {
    City city;
    city.build_fight();
    city.set_key("mo_behave", 2);
    const double limit = city.key(side < 0 ? "mo_limitl" : "mo_limitr");
    city.set_key("mo_mainx", limit + side * 701);
    city.call(run_creature_behaviour);
    EXPECT_EQ(city.key("mo_maind"), -side);
    EXPECT_EQ(city.key("mo_jumpgox"), limit + side * 300);
    EXPECT_EQ(city.key("mo_animation"), 1);
  }
}

// From standstill the walk reaches its top speed of 450 after 0.5625 s (34 passes at 1/60 s);
// the glide it leaves falls by 1100 a second.
TEST(CreatureWalk, ReachesTopSpeedAndLeavesAGlide) {
  City city;
  city.build_fight();
  city.set_key("mo_maind", 1);
  city.set_key("mo_animation", 3);
  city.set_key("mo_animvar3", 1);
  city.pass(33);
  EXPECT_LT(city.key("mo_animvar2"), 450);
  city.pass();
  EXPECT_EQ(city.key("mo_animvar2"), 450);
  const double x = city.key("mo_mainx");
  city.pass();
  EXPECT_NEAR(city.key("mo_mainx") - x, 450 * 0.8 / 60, 1e-9);
  city.set_key("mo_animation", 0);
  city.pass();
  EXPECT_NEAR(city.key("mo_slowdown"), 450 - 1100.0 / 60, 1e-9);
  city.pass(30);
  EXPECT_EQ(city.key("mo_slowdown"), 0);
}

// The rider's health is capped by a quarter per seed once the creature is free; facing left
// mirrors the seat and the sprite.
TEST(CreatureRider, SeedsCapTheHealthAndTheRiderFacesWithTheCreature) {
  City city;
  Sprite* rider = city.place(type_id::N_Mother, 4700, 300);
  city.build_fight();
  city.scene().set_double_if_absent("mo_behave", 0);
  city.set_key("mo_seeded", 4);
  city.set_key("mo_behave_busy", 1);
  city.pass();
  EXPECT_EQ(city.value(*city.box(creature_box::rider), N::health), 5000);
  city.set_key("mo_behave_busy", 0);
  city.set_key("mo_seeded", 1);
  city.pass();
  EXPECT_EQ(city.value(*city.box(creature_box::rider), N::health), 3750);
  EXPECT_LT(rider->get_width(), 0);  // the creature faces left
  EXPECT_EQ(rider->exact_x, city.box(creature_box::rider)->exact_x);
}

TEST(CreatureHud, TheHeadBarShowsOnlyBetweenTheFloorAndTheMaximum) {
  struct Case {
    double health;
    bool shown;
  };
  for (const Case& c : {Case{1110, false}, Case{1055, true}, Case{1000, false}}) {
    City city;
    city.build_fight();
    city.scene().set_double_if_absent("mo_behave", 0);
    city.value(*city.box(creature_box::head), N::health) = c.health;
    city.set_key("mo_headbar", 100);
    city.pass();
    Sprite* fill = nullptr;
    for (FrameObject* p : city.all(type_id::HudPiece)) {
      if (city.value(*p, alt::HudPiece::kind) == creature_head_bar::fill) fill = static_cast<Sprite*>(p);
    }
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->exact_x != -200 + 6, c.shown) << c.health;
    EXPECT_GE(fill->get_width(), 0) << c.health;
  }
}

// The head's bar over the hurt head, where a line of the fight opens over it (the first seed's
// remark at the view's middle, a companion's over her head): the line's letters are drawn over the
// bar, not under it (the words check of a pass finds no text under it).
TEST(CreatureHud, ALineOpenedWhereTheHeadBarStandsIsReadOverIt) {
  City city;
  city.build_fight();
  city.scene().set_double_if_absent("mo_behave", 0);
  city.value(*city.box(creature_box::head), N::health) = 1055;
  city.set_key("mo_headbar", 100);
  city.pass();
  FrameObject* bar = nullptr;
  for (FrameObject* p : city.all(type_id::HudPiece)) {
    if (city.value(*p, alt::HudPiece::kind) == creature_head_bar::frame) bar = p;
  }
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->exact_x, -200) << "the bar shows over the head";
  // The view on the bar, as the fight's camera holds it between the protagonist and the creature.
  city.f.applied_scroll_x = bar->exact_x - 600;
  city.f.applied_scroll_y = bar->exact_y - 300;
  FrameObject& line = *city.place(type_id::MenuElement, 0, 0, level_layer::text);
  value(line, alt::MenuElement::element_id) = 5;
  value(line, alt::MenuElement::text_id) = 2745;
  FrameObject& letter = *city.place(type_id::TextBoxPiece, bar->exact_x, bar->exact_y, level_layer::text);
  letter.set_visible(true);
  value(letter, alt::TextBoxPiece::owner_id) = 5;
  city.commit();
  for (const DrawnWordsFinding& finding : drawn_words_findings(city.f)) {
    EXPECT_EQ(finding.what.find("under HudPiece kind -796"), std::string::npos) << finding.what << " at " << finding.where;
  }
}

// The defeat: the flash, the layer change and the music once; the collapse until 330 ticks; then
// the second flash once (the clock jumps to 340) and the end at 410.
TEST(CreatureDefeat, RunsItsTimelineWithOneShotsAtTheirTicks) {
  City city;
  city.build_fight();
  // The behaviour's start inserts its keys; the defeat only sets its clock.
  city.set_key("mo_behave2", 0);
  city.set_key("mo_behave", 60);
  const auto flashes = [&] { return city.effects_of(effect_kind::front_effect); };
  city.pass();
  EXPECT_EQ(city.key("mo_behave"), 61);
  EXPECT_EQ(flashes(), 1);
  for (FrameObject* p : city.all(type_id::BossPart)) EXPECT_EQ(p->layer->index, level_layer::back);
  city.pass(328);
  EXPECT_LT(city.key("mo_behave2"), 330);
  EXPECT_EQ(flashes(), 1);
  city.pass();
  EXPECT_EQ(city.key("mo_behave2"), 340);
  EXPECT_EQ(flashes(), 2);
  city.pass();
  EXPECT_EQ(flashes(), 2);
  city.pass(70);
  EXPECT_FALSE(creature_fight_on(city.f));
  EXPECT_FALSE(city.scene().has("mo_behave"));
  EXPECT_EQ(city.parts(creature_part::tail), 0);
}

TEST(CreatureDefeat, InTheBossRushLeavesForTheNextRoomInOnePass) {
  City city;
  city.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
  city.story().set_double_if_absent("bossrush", 1);
  city.build_fight();
  city.scene().set_double_if_absent("mo_behave", 0);
  city.set_key("mo_behave", 61);
  city.set_key("mo_behave2", 329.5);
  city.pass();
  FrameObject& location = city.first(type_id::LocationObject);
  EXPECT_EQ(city.text(location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
  EXPECT_EQ(city.story().get_number("bossrush"), 2);
  EXPECT_FALSE(creature_fight_on(city.f));
  city.pass();
  EXPECT_EQ(city.story().get_number("bossrush"), 2);
}

}  // namespace
