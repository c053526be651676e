/*
 * Checks the NPC, warning and pulsing marks by placing characters and marks on a stage, writing a
 * mark's age, sound state or hold time by hand, running one pass and comparing position, size and
 * sounds. Most tests call the alert group directly through the fixture, while the pulsing test
 * goes through the dispatcher, so it also covers the choice of handler by kind. Several tests run
 * further passes on the same mark, so their later expectations depend on the state left by earlier
 * ones.
 */
#include "game/effects/flourish_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

#include <cmath>

namespace alert_marks_test {

namespace E = alt::Effects;
using flourish_test::kDt;
using flourish_test::Stage;

struct MarkStage : Stage {
  Sprite* npc(double id, double x, double y, double health = 10) {
    Sprite* n = level.place(type_id::NPC, x, y);
    v(n, alt::NPC::id) = id;
    v(n, alt::NPC::health) = health;
    return n;
  }
  // The mark starts at (50, 60), away from the NPCs placed here, so an unchanged x shows that it
  // did not follow. A sound of 1 is pending; 0 keeps the mark out of the NPC step altogether.
  Sprite* mark(double npc_id, double sound = 1) {
    Sprite* m = effect(effect_kind::alert_mark, 50, 60);
    v(m, E::movedir) = npc_id;
    v(m, E::variable) = sound;
    return m;
  }
  void alert() { run(alert_mark_group, effect_kind::alert_mark); }
  // The last sound played; a test that finds none fails here instead of reading past the list.
  level_test::PlayedSound last_sound() const {
    EXPECT_FALSE(level.sounds().empty()) << "no sound was played";
    return level.sounds().empty() ? level_test::PlayedSound{} : level.sounds().back();
  }
};

TEST(AlertMarks, AMarkOverAnNpcPopsInOverItsHeadAndSoundsOnce) {
  MarkStage s;
  Sprite* npc = s.npc(5, 300, 400);
  Sprite* mark = s.mark(5);
  const double w = mark->get_width(), h = mark->get_height();
  s.alert();
  // On the anchor, then the two rises of its first pass.
  EXPECT_NEAR(mark->exact_x, 300, 1e-9);
  EXPECT_NEAR(mark->exact_y, 400 - 1.5 * npc->get_height() - 50 * kDt - 25 * kDt, 1e-9);
  // At age 0 just the squash applies, because the stretch needs an age above 0.
  EXPECT_NEAR(mark->get_height(), 0.2 * h, 1e-3);
  EXPECT_NEAR(mark->get_width(), 2 * w, 1e-3);
  EXPECT_EQ(s.sounds_of(42), 1);
  EXPECT_EQ(s.last_sound().channel, sound_channel::npc_alert) << "channel 55 counted from 1";
  EXPECT_FLOAT_EQ(s.last_sound().frequency, 1.4f);
  EXPECT_EQ(s.v(mark, E::variable), 2);

  s.v(mark, E::life) = 10;  // following, it only rises by one pass's amount above the anchor
  s.alert();
  EXPECT_NEAR(mark->exact_y, 400 - 1.5 * npc->get_height() - 75 * kDt, 1e-9);
  // Ages 8 to 12 set the size outright from the image, so the squash left by the first pass does
  // not carry over.
  EXPECT_NEAR(mark->get_height(), 2 * mark->image_height(), 1e-3);
  EXPECT_EQ(s.sounds_of(42), 1) << "once";
  EXPECT_FALSE(mark->is_destroyed());

  s.v(npc, alt::NPC::health) = 0;
  s.alert();
  EXPECT_TRUE(mark->is_destroyed());
}

// Destroying the mark does not end its sound step, and an NPC is found by id whatever its health,
// so both results come from one pass.
TEST(AlertMarks, APendingSoundStillPlaysInThePassTheNpcDies) {
  MarkStage s;
  s.npc(5, 300, 400, 0);
  Sprite* mark = s.mark(5);
  s.alert();
  EXPECT_TRUE(mark->is_destroyed());
  EXPECT_EQ(s.sounds_of(42), 1);
}

TEST(AlertMarks, WithoutItsNpcAMarkStaysAndSoundsUnpanned) {
  MarkStage s;
  Sprite* lost = s.mark(9);
  Sprite* silent = s.mark(9, 0);
  s.alert();
  EXPECT_EQ(s.sounds_of(42), 1);
  EXPECT_NEAR(lost->exact_x, 50, 1e-9);
  EXPECT_NEAR(lost->exact_y, 60 - 75 * kDt, 1e-9) << "a mark over nobody rises freely";
  EXPECT_EQ(s.v(silent, E::variable), 0);
  // The lost mark can now find its NPC, but its sound state is already 2, so the count stays at 1.
  s.npc(9, 300, 400);
  s.alert();
  EXPECT_NEAR(silent->exact_x, 50, 1e-9) << "a silent mark never follows";
  EXPECT_EQ(s.sounds_of(42), 1);
}

TEST(AlertMarks, AWarningSitsOverTheProtagonist) {
  MarkStage s;
  Sprite* mark = s.mark(0);
  mark->set_animation("Warning");
  Sprite& mother = s.mother();
  s.v(mark, E::life) = 20;  // past the rise
  s.alert();
  EXPECT_NEAR(mark->exact_x, mother.exact_x, 1e-9);
  EXPECT_NEAR(mark->exact_y, mother.exact_y - 1.5 * mother.get_height(), 1e-9);
  EXPECT_EQ(s.sounds_of(119), 1);
  EXPECT_EQ(s.sounds_of(42), 0);
}

TEST(AlertMarks, AMarkHoldsWhileItsHoldLastsThenFades) {
  MarkStage s;
  Sprite* mark = s.mark(0, 0);
  s.v(mark, E::variable9) = 2;
  // Age 75 lies in the hold band of 70 to 79, so the pass takes one frame unit off the hold, 2 to
  // 1, and puts the age back to 70.
  s.v(mark, E::life) = 75;
  s.alert();
  EXPECT_EQ(s.v(mark, E::life), 70);
  EXPECT_NEAR(s.v(mark, E::variable9), 1, 1e-12);
  s.v(mark, E::variable9) = 0;
  s.v(mark, E::life) = 79;
  s.alert();
  EXPECT_EQ(s.v(mark, E::subopacity), 0);
  s.v(mark, E::life) = 80;
  s.alert();
  EXPECT_EQ(s.v(mark, E::subopacity), 900);
}

TEST(AlertMarks, PulsingMarksFollowTheirNpcAndPulseSixPixelsWide) {
  MarkStage s;
  Sprite* npc = s.npc(3, 200, 300);
  Sprite* mark = s.effect(effect_kind::pulsing_npc_mark);
  s.v(mark, E::movedir) = 3;
  // The phase gains 750 / 60 = 12.5 degrees: 350 becomes 362.5 and wraps to 2.5, the angle whose
  // sine the width check uses.
  s.v(mark, E::variable) = 350;
  s.dispatch();
  EXPECT_EQ(mark->get_frame(), 34);
  EXPECT_NEAR(s.v(mark, E::variable), 350 + 750 * kDt - 360, 1e-9);
  EXPECT_NEAR(mark->get_width(), 2 * mark->image_width() + 6 * std::sin(2.5 / 57.29577951308232), 1e-3);
  EXPECT_NEAR(mark->get_height() / mark->get_width(), double(mark->image_height()) / mark->image_width(), 1e-6);
  EXPECT_NEAR(mark->exact_y, 300 - 1.5 * npc->get_height(), 1e-9);

  Sprite* plain = s.effect(effect_kind::npc_attached_mark);
  s.v(plain, E::movedir) = 3;
  s.made(type_id::Effects);
  s.dispatch();
  EXPECT_NEAR(plain->exact_x, 200, 1e-9);
}

}  // namespace
