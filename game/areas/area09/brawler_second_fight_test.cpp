/*
 * Plays the brawler's second fight one pass at a time in a level fixture and checks the clock,
 * keys, animations, sprites and sounds that result. The shared setup puts him in his recovery, and
 * a second one built on it jumps to the grabbed move. Tests often write a clock value just short
 * of a threshold, or force the animation frame that a step waits for, and then run a pass to let
 * the game code react. The order matters: a forced frame or key has no effect until the next pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/areas/area09/brawler_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace brawler_second_fight_test {

using area09_test::Shaft;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The second fight's boss down in his recovery (move 5) at (1000, 512), the protagonist at
// (700, 512) and the centre line at 1400.
struct SecondFight : Shaft {
  // The clock "me-move2" isn't set here, and the tests rely on their first pass taking it to the
  // hurt at 30. The recovery is set up after the fixture's own first pass, so that pass doesn't
  // use any of it up.
  SecondFight() : Shaft(1000, 512, 700, 512, recording()) {
    scene().set_double_if_absent("basefx_vol", 1);
    set_key("secondfight", 1);
    start(1000, 512);
    stand(1000, 512);
    pass();
    set_key("me-floorx", 0);
    set_key("me-center", 1400);
    set_key("me-behave1", 3);
    set_key("me-move1", 5);
  }
  // Static because its result is an argument to the base class constructor, which runs before this
  // object's own part exists.
  static level_test::FixtureOptions recording() {
    level_test::FixtureOptions options;
    options.record_sounds = true;
    return options;
  }
  double clock() { return key("me-move2"); }
  // Reuses a ControlState that is already in the level, so the tests write to the first one, the
  // object that the grab reads its input from.
  FrameObject& controls() {
    if (all(type_id::ControlState).empty()) place(type_id::ControlState, 0, 0);
    return *all(type_id::ControlState).front();
  }
  // A grab zone (kind 18) whose record reaches `reach` beyond its half width.
  Sprite* zone(double reach) {
    Sprite* z = place(type_id::TriggerZone, 1000, 512);
    value(*z, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
    // The kind and eight zeros fill nine tokens, which makes the reach the tenth, the one
    // beside_zone reads. A fraction in the reach is cut off.
    text(*z, alt::TriggerZone::record) = "18,0,0,0,0,0,0,0,0," + std::to_string(static_cast<int>(reach));
    return z;
  }
  // Destroyed objects can still be listed, so they are left out. The kind is read from the Effects
  // field, which makes this fit for objects of that type.
  int count(int type, int kind) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && value(*o, E::type) == kind;
    return n;
  }
  std::vector<double> lines() {
    std::vector<double> out;
    for (FrameObject* m : all(type_id::MenuElement)) {
      if (!m->is_destroyed()) out.push_back(value(*m, alt::MenuElement::text_id));
    }
    return out;
  }
  Sprite* tavik() { return static_cast<Sprite*>(all(type_id::Tavik).front()); }
};

TEST(BrawlerSecondFight, HurtStartKnocksBackThenHoldsAndSkipsToTheHealWithoutSeeds) {
  SecondFight level;
  // Fixes the way he faces, so the knock-back has a known sign: 1 times -600.
  level.value(*level.boss(), N::direction) = 1;
  level.pass();
  EXPECT_EQ(level.clock(), 30);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Hurt"));
  EXPECT_EQ(level.value(*level.boss(), N::speed), -600);
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 20);
  bool flash_sound = false;
  for (const auto& s : level.sounds()) flash_sound = flash_sound || s.sound == sound_id::heavy_hit;
  EXPECT_TRUE(flash_sound);
  // Frame 11 is the first one past the held frame 10, so the next pass must pull it back.
  level.sprite()->force_frame(11);
  level.pass();
  EXPECT_EQ(level.sprite()->get_frame(), 10);  // held down
  // One pass adds 1, so the clock reaches 180.5, inside the range from 180 to 200 where too few
  // seeds send it to 310.
  level.set_key("me-move2", 179.5);
  level.pass();
  EXPECT_EQ(level.clock(), 310);  // no seeds: straight on to the heal
}

TEST(BrawlerSecondFight, WithEnoughSeedsHeRunsToTheCentreAndPunchesTheGlass) {
  SecondFight level;
  // Three seeds are just enough here; with fewer the clock would go to 310 and not to the run.
  level.set_key("me-seeds", 3);
  level.pass();
  level.set_key("me-move2", 179.5);
  level.pass();
  EXPECT_EQ(level.clock(), 200);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Run"));
  EXPECT_EQ(level.value(*level.boss(), N::direction), 1);
  // The count is shared by both waiting loops and only stops a run that fails to end; the checks
  // after each loop then report it.
  int passes = 0;
  while (level.key("me-move6") == 0 && passes++ < 200) level.pass();
  EXPECT_EQ(level.value(*level.boss(), N::x), 1350);  // 50 short of the centre, on his side
  EXPECT_TRUE(level.sprite()->animation_is("Fury Punch Glass"));
  // The hit needs a frame above 3, so 4 is the earliest that lands.
  level.sprite()->force_frame(4);
  level.pass();
  EXPECT_EQ(level.key("me-glass"), 1);
  int panels = 0;
  for (FrameObject* g : level.all(type_id::Gadget)) {
    panels += !g->is_destroyed() && value(*g, alt::Gadget::kind) == brawler_gadget::glass_panel;
  }
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(level.lines(), std::vector<double>{});  // the line needs "me-texts" 0 (after a grab)
  while (level.clock() == 200 && passes++ < 300) level.pass();
  // The clock leaves 200 and "me-move6" returns to 0 in the same pass, so both can be checked as
  // soon as the loop stops.
  EXPECT_EQ(level.clock(), 310);
  EXPECT_EQ(level.key("me-move6"), 0);
}

// With the seeds planted the move runs on from the glass punch through the heal to the seeded
// getting-up, which the glass punch's own animation plays on from frame 9: its frame 10 ends the
// move. (The fixture's sprites do not play their animations, so each pass shows the next frame.)
TEST(BrawlerSecondFight, AfterTheGlassPunchAndTheHealTheSeededBossGetsUpAtFrameTenAndTheMoveEnds) {
  SecondFight level;
  level.set_key("me-seeds", 3);
  level.pass();
  level.set_key("me-move2", 179.5);
  int passes = 0;
  while (level.key("me-move6") == 0 && passes++ < 200) level.pass();
  ASSERT_TRUE(level.sprite()->animation_is("Fury Punch Glass"));
  // One forced frame is enough for the whole way to 820: after the hit, the wait at the glass and
  // the heal follow the clock.
  level.sprite()->force_frame(4);
  while (level.clock() < 820 && passes++ < 1600) level.pass();
  ASSERT_GE(level.clock(), 820) << "the heal never ended";
  // Each forced frame is seen by the pass after it, which is why one more pass follows the loop.
  // The loop stops early once the move has ended.
  for (int frame = 0; frame < 4 && level.key("me-move1") == 5; ++frame) {
    level.pass();
    level.sprite()->force_frame(level.sprite()->get_frame() + 1);
  }
  level.pass();
  EXPECT_NE(level.key("me-move1"), 5) << "still down at frame " << level.sprite()->get_frame();
  EXPECT_EQ(level.key("me-noseed"), 0);
}

TEST(BrawlerSecondFight, GlassPunchesAfterTheFirstShakeAndSayOneLinePerSeedCount) {
  struct Case {
    double seeds, texts, glass;
    std::vector<double> lines;
    double texts_after;
  };
  // The first three cases have seeds and "me-texts" in step and say a line each. The last two
  // don't: 4 seeds would need "me-texts" at 1, so with 0 there is no line and the count stays as
  // it was.
  for (const Case& c : {Case{3, 0, 0, {3182}, 1}, Case{4, 1, 1, {3183}, 2}, Case{5, 2, 2, {3184}, 3},
                        Case{4, 0, 1, {}, 0}, Case{5, -1, 1, {}, -1}}) {
    SecondFight level;
    level.set_key("me-seeds", c.seeds);
    level.set_key("me-texts", c.texts);
    level.set_key("me-glass", c.glass);
    // Clock 200, stage 1 and frame 4 together put him at the moment of the hit, so a single pass
    // is enough and the run is left out.
    level.set_key("me-move2", 200);
    level.set_key("me-move6", 1);
    level.sprite()->set_animation("Fury Punch Glass");
    level.sprite()->force_frame(4);
    // The setup may have recorded sounds already, so only growth during the next pass counts. A
    // first punch must add none.
    const size_t sounds = level.sounds().size();
    level.pass();
    EXPECT_EQ(level.key("me-glass"), c.glass + 1) << c.seeds;
    EXPECT_EQ(level.lines(), c.lines) << c.seeds;
    EXPECT_EQ(level.key("me-texts"), c.texts_after) << c.seeds;
    // Later punches sound and shake instead of making a panel.
    EXPECT_EQ(level.sounds().size() > sounds, c.glass >= 1) << c.seeds;
  }
}

TEST(BrawlerSecondFight, TheGrabNeedsAFreshPressBesideTheZoneAtItsHeight) {
  struct Case {
    const char* what;
    double down, interact, mx, my;
    bool seedfull, grabs;
  };
  const double tick = 1.0;  // one pass's dt x 60
  // Two ways to grab come first, then five refusals that each break one condition. An interact
  // time of 10 is the first value that is too high, and 300 lies well to the left of a reach of
  // 400 from about 1000.
  for (const Case& c : {Case{"down pressed now", tick, 0, 700, 512, false, true},
                        Case{"interact pressed", 0, 5, 700, 512, false, true},
                        Case{"down held from before", 2 * tick, 0, 700, 512, false, false},
                        Case{"interact used up", 0, 10, 700, 512, false, false},
                        Case{"a pixel off the zone's y", tick, 0, 700, 511, false, false},
                        Case{"beyond the reach", tick, 0, 300, 512, false, false},
                        Case{"full of seeds", tick, 0, 700, 512, true, false}}) {
    SecondFight level;
    level.zone(400);
    // Set to 0 on purpose: having the key is what refuses the grab, not its value.
    if (c.seedfull) level.set_key("me-seedfull", 0);
    level.pass(2);  // hurt; the zone follows him down
    // The protagonist and the input are set after the two passes, so the only pass that can see
    // the press is the next one, with the clock already past the hurt.
    level.mother->set_position(c.mx, c.my);
    level.value(level.controls(), alt::ControlState::hold_vertical) = c.down;
    level.value(level.controls(), alt::ControlState::Play::hold_interact) = c.interact;
    level.pass();
    EXPECT_EQ(level.key("me-move1") == 7, c.grabs) << c.what;
    // The remaining checks are about what a successful grab leaves behind and would mean nothing
    // after a refusal.
    if (!c.grabs) continue;
    EXPECT_EQ(level.value(level.controls(), alt::ControlState::Play::hold_interact), 10) << c.what;
    EXPECT_EQ(level.value(*level.mother, alt::Mother::direction), 1) << c.what;
    EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), 1) << c.what;  // held in place
  }
}

// The grabbed move from its start: the punch at the protagonist's frame 5, with `seeds` before it.
struct Grabbed : SecondFight {
  // Enters move 7 at clock 0 directly, without a press or a zone. What the grab itself would set,
  // such as the protagonist's direction, has to be written here.
  explicit Grabbed(double seeds) {
    set_key("me-seeds", seeds);
    set_key("me-move1", 7);
    set_key("me-move2", 0);
    value(*mother, alt::Mother::direction) = 1;
  }
  // The first pass starts the protagonist's punch, and the second acts on the forced frame 5. A
  // frame forced before the first pass would come before the punch had begun.
  void punch() {
    pass();
    tavik()->force_frame(5);
    pass();
  }
  int sticks() { return count(type_id::Effects, beast_effect::brawler_stick); }
  // Stops in the pass that leaves move 7, so the clock still has the value it was handed over
  // with. The limit of 400 passes keeps a stuck move from hanging the test.
  void run_to_hand_over() {
    for (int i = 0; i < 400 && key("me-move1") == 7; ++i) pass();
  }
};

TEST(BrawlerGrabbedMove, ThePunchPlantsASeedKnocksHimAwayAndHandsBackToTheHeal) {
  Grabbed level(0);
  // A rocket already in flight must be gone once the grabbed move has begun.
  Sprite* shot = level.place(type_id::Effects, 0, 0);
  level.value(*shot, E::type) = effect_kind::rocket;
  level.pass();
  EXPECT_TRUE(shot->is_destroyed());
  EXPECT_TRUE(level.tavik()->animation_is("Punch"));
  level.pass(3);
  EXPECT_EQ(level.key("me-seeds"), 0);  // waits for the punch's frame 5
  level.tavik()->force_frame(5);
  level.pass();
  EXPECT_EQ(level.key("me-seeds"), 1);
  EXPECT_EQ(level.key("me-noseed"), 1);
  // He faces left, towards the protagonist, while the positive speed carries him right: he is
  // thrown backwards, as in the hurt.
  EXPECT_EQ(level.value(*level.boss(), N::direction), -1);
  EXPECT_EQ(level.value(*level.boss(), N::speed), 800);
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 40);
  level.run_to_hand_over();
  EXPECT_EQ(level.key("me-move1"), 5);
  // One seed is fewer than the three needed, so he goes on to the heal and not to the glass.
  EXPECT_EQ(level.clock(), 310);
  EXPECT_EQ(level.key("me-texts"), 0);
  EXPECT_EQ(level.lines(), std::vector<double>{3192});
  EXPECT_EQ(level.sticks(), 0);
}

TEST(BrawlerGrabbedMove, SticksGrowInThreeStagesAndTheHandOverGoesToTheGlass) {
  struct Case {
    double seeds_before, sticks_before;
    int sticks_after;
    double stage_after;
  };
  // With the seed from this punch the cases end at 3, 4, 5 and 6 seeds. Stage 1 to 2 adds two
  // sticks, 1 to 3; stage 2 to 3 adds none, so the two placed here stay two; a stage of 3 stays at
  // 3.
  for (const Case& c : {Case{2, 0, 1, 1}, Case{3, 1, 3, 2}, Case{4, 2, 2, 3}, Case{5, 3, 3, 3}}) {
    Grabbed level(c.seeds_before);
    level.set_key("me-sticks", c.sticks_before);
    for (int i = 0; i < std::min(3, static_cast<int>(c.sticks_before)); ++i) {
      Sprite* s = level.place(type_id::Effects, 0, 0);
      level.value(*s, E::type) = beast_effect::brawler_stick;
      s->set_animation("Default3");
      // The first stick gets frame 5 and the others 6, which sets it apart from the rest.
      s->force_frame(i == 0 ? 5 : 6);
    }
    level.punch();
    level.run_to_hand_over();
    EXPECT_EQ(level.sticks(), c.sticks_after) << c.seeds_before;
    EXPECT_EQ(level.key("me-sticks"), c.stage_after) << c.seeds_before;
    // The value is still 180 and not yet 200 because the loop ends in the very pass that hands
    // over.
    EXPECT_EQ(level.clock(), 180) << c.seeds_before;  // on to the run to the glass
  }
}

TEST(BrawlerGrabbedMove, FullStageTurnsTheFirstStickAndSixSeedsSkipTheSecondHit) {
  Grabbed level(4);
  level.set_key("me-sticks", 2);
  Sprite* first = level.place(type_id::Effects, 0, 0);
  level.value(*first, E::type) = beast_effect::brawler_stick;
  first->set_animation("Default3");
  first->force_frame(5);
  level.punch();
  level.run_to_hand_over();
  // Going from stage 2 to 3 shows on the first stick, whose frame turns from 5 to 4.
  EXPECT_EQ(first->get_frame(), 4);

  // Five seeds and the one from this punch make six. No sticks are set up, and none may appear.
  Grabbed six(5);
  six.punch();
  six.pass();
  const double start = six.clock();
  six.run_to_hand_over();
  EXPECT_EQ(six.sticks(), 0);
  EXPECT_EQ(six.global(global_value::hit_stop_timer), 0);
  EXPECT_GT(start, 0);
}

TEST(BrawlerGrabbedMove, TheProtagonistIsReleasedAtThePunchsFrameNine) {
  Grabbed level(0);
  // Set by hand, because the setup starts in the grabbed move and skips the grab that would have
  // locked her.
  level.value(*level.mother, alt::Mother::stop) = 1;
  level.punch();
  // An extra pass at frame 5 shows that neither the seed nor the time after it releases her; frame
  // 9 does.
  level.pass();
  EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), 1);
  level.tavik()->force_frame(9);
  level.pass();
  EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), 0);
}

// The sticks' own step: one brawler facing right or left, sticks selected by the section root.
TEST(BrawlerSticks, HangSwayDecayGrowAndDrip) {
  for (double facing : {1.0, -1.0}) {
    SecondFight level;
    level.value(*level.boss(), N::direction) = facing;
    Sprite* s = level.place(type_id::Effects, 0, 0);
    level.value(*s, E::type) = beast_effect::brawler_stick;
    s->set_animation("Default3");
    // The offset is 6 ahead of him and 6 up. Ahead follows the way he faces, so at direction -1
    // the stick must hang at 6 to his left.
    level.value(*s, E::variable) = 6;
    level.value(*s, E::variable2) = -6;
    level.value(*s, E::variable7) = 90;
    level.value(*s, E::variable8) = 1;
    level.value(*s, E::variable9) = 0.5;
    const int effects_before = static_cast<int>(level.all(type_id::Effects).size());
    level.pass();
    const Sprite& b = *level.sprite();
    const double h = static_cast<double>(static_cast<float>(b.get_height()) / 2.0f);
    EXPECT_DOUBLE_EQ(s->exact_x, b.exact_x + facing * 6) << facing;  // cos 90 is exactly 0
    EXPECT_DOUBLE_EQ(s->exact_y, b.exact_y - h - 6 + 4) << facing;
    EXPECT_EQ(level.value(*s, E::variable5), 23) << facing;
    EXPECT_GT(static_cast<int>(level.all(type_id::Effects).size()), effects_before) << facing;  // first drip at once
    EXPECT_LT(level.value(*s, E::movedir), 0) << facing;
    // Eight passes have run by now, about 0.133 s at 60 per second, just over the eighth of a
    // second that growing takes.
    level.pass(7);
    EXPECT_EQ(level.value(*s, E::variable6), 1) << facing;  // full size after an eighth of a second, held
    level.pass();
    // The width carries the mirroring in its sign, so it is negative when he faces left. It is
    // read one pass after the full size was reached.
    EXPECT_EQ(s->get_width(), 2 * s->image_width() * facing) << facing;  // mirrored with him
    // This makes 109 passes in all, more than the 96 that 1.6 s takes, so the value must have come
    // to rest at 0.2.
    level.pass(100);
    EXPECT_EQ(level.value(*s, E::variable8), 0.2) << facing;  // floor after 1.6 s
    EXPECT_LT(level.value(*s, E::variable7), 360) << facing;
  }
}

TEST(BrawlerSticks, ComeInFrontDuringThePunchesMiddleFrames) {
  SecondFight level;
  Sprite* s = level.place(type_id::Effects, 0, 0);
  level.value(*s, E::type) = beast_effect::brawler_stick;
  s->set_animation("Default3");
  // Takes him out of the recovery, so its steps don't change the animation and frame forced below.
  level.set_key("me-move1", 0);
  Sprite* body = static_cast<Sprite*>(level.all(type_id::N_Black2).front());  // the first stick's
  // Frame 5 comes first, while the stick is still behind the body; frame 7 must then bring it in
  // front.
  for (int frame : {5, 7}) {
    body->set_animation("Fury Punch Glass");
    body->force_frame(frame);
    level.pass();
    EXPECT_EQ(s->get_layer_position() > body->get_layer_position(), frame == 7) << frame;
  }
}

}  // namespace
