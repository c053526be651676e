#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/testing/level_fixture.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "game/objects/alterable_names/interface.h"

namespace logos_test {

using level_test::LevelFixture;
using level_test::LevelStart;

std::vector<Sprite*> widgets_with_role(LevelFixture& t, double role) {
  std::vector<Sprite*> out;
  for (FrameObject* o : t.all(type_id::TitleWidget)) {
    if (t.value(*o, alt::TitleWidget::role) == role && !o->is_destroyed()) out.push_back(static_cast<Sprite*>(o));
  }
  return out;
}

constexpr double kLogo = 1004;

// The first logo comes one second after the frame starts and fades out two seconds later; the
// intro starts when it has gone and the next is due, and the last two logos show over the intro.
TEST(TitleLogos, LogosFollowOneAnotherAndTheIntroStartsUnderTheLastTwo) {
  LevelFixture title(LevelStart::title);
  int first_logo_pass = 0;
  int intro_pass = 0;
  for (int pass = 1; pass <= 800 && intro_pass == 0; ++pass) {
    title.step();
    if (first_logo_pass == 0 && !widgets_with_role(title, kLogo).empty()) first_logo_pass = pass;
    if (title.scene().has("intro")) intro_pass = pass;
  }
  EXPECT_NEAR(first_logo_pass, 60, 1);
  EXPECT_NEAR(intro_pass, 60 + 150, 4);
  EXPECT_TRUE(widgets_with_role(title, kLogo).empty());
  title.step();
  std::vector<Sprite*> logos = widgets_with_role(title, kLogo);
  ASSERT_EQ(logos.size(), 1u);
  EXPECT_EQ(logos[0]->get_frame(), 34);
  EXPECT_EQ(title.scene().get_number("logos_count"), 2);
}

TEST(TitleLogos, TheJapaneseOrderHasFourLogos) {
  LevelFixture title(LevelStart::title);
  title.global(global_value::japanese_logos) = 1;
  title.step();
  EXPECT_EQ(title.scene().get_string("logos_order"), "33,36,34,35");
  EXPECT_EQ(title.scene().get_number("logos_num"), 4);
}

// Alpha follows the logo's opacity in single precision: at these passes of the first logo's fade-in
// the double-precision product would give one more.
TEST(TitleLogos, FadesAreSinglePrecision) {
  LevelFixture title(LevelStart::title);
  std::vector<int> differing;
  for (int pass = 1; pass <= 75; ++pass) {
    title.step();
    for (Sprite* logo : widgets_with_role(title, kLogo)) {
      const double percent = title.value(*logo, alt::TitleWidget::current_opacity_or_piece);
      const int single = std::clamp(trunc_i32(static_cast<float>(percent) / 100.0f * 255.0f), 0, 255);
      const int twice = std::clamp(trunc_i32(percent / 100.0 * 255.0), 0, 255);
      EXPECT_EQ(logo->color.a, single) << pass;
      if (single != twice) differing.push_back(pass);
    }
  }
  EXPECT_EQ(differing, (std::vector<int>{65, 69, 73}));
}

// Escape held with Space pressed skips the logos to come and starts the intro, which the same
// press then ends at once, "first_time" or not, without the skip's hold on the title input.
TEST(TitleLogos, EscapeWithSpaceSkipsTheLogosAndTheIntro) {
  LevelFixture title(LevelStart::title);
  title.run(40);
  title.key_down(SDLK_ESCAPE);
  title.tap_key(SDLK_SPACE);
  title.step();
  title.key_up(SDLK_ESCAPE);
  EXPECT_FALSE(title.scene().has("logos2"));
  EXPECT_FALSE(title.scene().has("intro"));
  EXPECT_FALSE(title.scene().has("intro_skipped"));
  StartGroupFlags& flags = title.f.state<StartGroupFlags>();
  EXPECT_EQ(flags.logos_group_on, 0);
  EXPECT_EQ(flags.intro_state_group_on, 1);
  EXPECT_EQ(flags.title_menu_group_on, 1);
  EXPECT_TRUE(title.settings().has("first_time"));
  EXPECT_EQ(widgets_with_role(title, 1110).size(), 1u);  // the flash
  EXPECT_EQ(title.scene().get_number("confirm"), 100);  // the press does not reach the menu
}

// A fresh run's Escape held with Space skips only while no logo has come yet or once the intro
// runs: with three logos the skip of the logos holds while none has been shown (the last two show
// over the intro) and the logos' clock, which starts half a second before the first is due, has
// reached 0 (the run's first half second takes no skip), and the first logo, from one second to
// three and a half, plays out whatever is pressed; from the intro's start (three and a half seconds
// in) the same keys end it.
TEST(TitleLogos, EscapeWithSpaceSkipsBeforeTheFirstLogoAndFromTheIntroOnButNotDuringIt) {
  struct Case {
    int passes;  // run before the keys
    bool skips;
  };
  for (const Case c : {Case{5, false}, Case{40, true}, Case{65, false}, Case{120, false}, Case{190, false}, Case{215, true},
                       Case{400, true}}) {
    LevelFixture title(LevelStart::title);
    title.run(c.passes);
    const bool logo_shown = !widgets_with_role(title, kLogo).empty();
    title.key_down(SDLK_ESCAPE);
    title.tap_key(SDLK_SPACE);
    title.step();
    title.key_up(SDLK_ESCAPE);
    EXPECT_EQ(title.f.state<StartGroupFlags>().title_menu_group_on == 1, c.skips) << c.passes;
    EXPECT_FALSE(title.scene().has("intro")) << c.passes;  // ended, or not begun
    if (!c.skips) {
      EXPECT_TRUE(title.scene().has("logos2")) << c.passes;  // the logos play on
      EXPECT_TRUE(!logo_shown || !widgets_with_role(title, kLogo).empty()) << c.passes;
    }
  }
}

// Plain presses shorten logos and the intro only once the intro has been seen ("first_time"), and
// not during a logo's first quarter second or the intro's first second and a half.
TEST(TitleLogos, PlainPressesSkipOnlyAfterTheFirstTime) {
  for (bool seen : {false, true}) {
    LevelFixture title(LevelStart::title);
    title.step();
    if (seen) title.settings().set_int_if_absent("first_time", 0);
    title.run(65);  // the first logo has just come
    title.tap_key(SDLK_SPACE);
    title.step();
    EXPECT_NE(title.scene().get_number("logos2"), 3.5);  // within the logo's first quarter second
    title.run(20);  // past the quarter second
    title.tap_key(SDLK_SPACE);
    title.step();
    EXPECT_EQ(title.scene().get_number("logos2") == 3.5, seen) << seen;
  }
}

TEST(TitleIntro, APressSkipsTheIntroAndHoldsTheTitleInputForHalfASecond) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.settings().set_int_if_absent("first_time", 0);
  title.scene().set_int_if_absent("logos", 0);  // the intro starts now
  title.step();
  ASSERT_TRUE(title.scene().has("intro"));
  title.run(60);  // under a second and a half: presses do nothing yet
  title.tap_key(SDLK_RETURN);
  title.step();
  ASSERT_TRUE(title.scene().has("intro"));
  title.run(40);
  title.tap_key(SDLK_RETURN);
  title.step();
  EXPECT_FALSE(title.scene().has("intro"));
  EXPECT_EQ(title.scene().get_number("intro_skipped"), 30 - 1);  // counted down by the title scene
  EXPECT_EQ(title.all(type_id::PortraitCard).size(), 2u);        // gone at the next pass
  title.run(28);
  EXPECT_TRUE(title.scene().has("intro_skipped"));
  title.step();
  EXPECT_FALSE(title.scene().has("intro_skipped"));
  EXPECT_TRUE(title.all(type_id::PortraitCard).empty());  // no card is left for the title scene
}

TEST(TitleIntro, EscapeWithSpaceEndsItAtOnceEvenTheFirstTime) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.scene().set_int_if_absent("logos", 0);
  title.run(10);
  ASSERT_TRUE(title.scene().has("intro"));
  title.key_down(SDLK_ESCAPE);
  title.tap_key(SDLK_SPACE);
  title.step();
  EXPECT_FALSE(title.scene().has("intro"));
  EXPECT_FALSE(title.scene().has("intro_skipped"));  // this skip does not hold the input
}

// Escape held with Space in the pass that builds the intro (the logos just over): the intro's
// backdrop and layers go with it, and no piece of it is left over the title.
TEST(TitleIntro, EscapeWithSpaceInThePassThatBuildsItLeavesNothingOfIt) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.scene().set_int_if_absent("logos", 0);  // the intro is built in the next pass
  title.key_down(SDLK_ESCAPE);
  title.tap_key(SDLK_SPACE);
  title.step();
  EXPECT_FALSE(title.scene().has("intro"));
  title.step();
  for (FrameObject* w : title.all(type_id::TitleWidget)) {
    const double role = title.value(*w, alt::TitleWidget::role);
    EXPECT_FALSE(role == 1100 || (role >= 2100 && role <= 2200)) << "an intro piece stayed: role " << role;
  }
  EXPECT_LE(title.all(type_id::PortraitCard).size(), 1u) << "only the finale card may stay";
}

// Unskipped: seven seconds of the second card's loop, its remaining frames at six a second, then
// the finale card, whose seventh frame ends the intro; the finale card stays for the title.
TEST(TitleIntro, TheFinaleEndsTheIntroAndItsCardStays) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.scene().set_int_if_absent("logos", 0);
  title.step();
  int passes = 0;
  bool finale = false;
  while (title.scene().has("intro") && passes < 2000) {
    title.step();
    ++passes;
    finale = finale || title.scene().get_number("intro") >= 511;
  }
  EXPECT_TRUE(finale);
  // 7 s of looping, about a second and a half more for the placeholder card of 10 frames, then the
  // finale card's frames at 12 a second.
  EXPECT_GT(passes, 60 * 8);
  EXPECT_LT(passes, 60 * 10);
  std::vector<FrameObject*> cards = title.all(type_id::PortraitCard);
  int staying = 0;
  for (FrameObject* c : cards) staying += !c->is_destroyed() && static_cast<Sprite*>(c)->animation_is("Tavik2");
  EXPECT_EQ(staying, 1);
  EXPECT_EQ(title.f.state<StartGroupFlags>().intro_state_group_on, 1);
}

}  // namespace
