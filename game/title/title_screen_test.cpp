#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "game/rooms/rooms.h"
#include "game/objects/alterable_names/interface.h"

namespace title_screen_test {

using level_test::LevelFixture;
using level_test::LevelStart;

std::vector<FrameObject*> live(LevelFixture& t, int type) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : t.all(type)) {
    if (!o->is_destroyed()) out.push_back(o);
  }
  return out;
}

int count_role(LevelFixture& t, double role) {
  int n = 0;
  for (FrameObject* o : live(t, type_id::TitleWidget)) n += t.value(*o, alt::TitleWidget::role) == role;
  return n;
}

// A title visit that opens straight on the title scene (after the intro, as a demo return does).
void open_title_scene(LevelFixture& title) {
  title.global(global_value::demo_mode) = 1;
  title.step();
  title.global(global_value::demo_mode) = 0;
}

TEST(TitleScreen, TheSceneIsBuiltOnceWithItsWidgets) {
  LevelFixture title(LevelStart::title);
  open_title_scene(title);
  title.step();
  EXPECT_TRUE(title.scene().has("menuuu"));
  EXPECT_EQ(count_role(title, 1), 8);  // cog pieces
  EXPECT_EQ(count_role(title, 2), 2);  // lower panels
  EXPECT_EQ(count_role(title, 6), 1);
  EXPECT_EQ(count_role(title, 7) + count_role(title, 8), 2);
  EXPECT_EQ(count_role(title, -457457), 1);
  EXPECT_EQ(count_role(title, -6010), 0);  // no record panel without the challenge
  EXPECT_EQ(live(title, type_id::ButtonPrompt).size(), 4u);
  EXPECT_EQ(live(title, type_id::CogBackdrop).size(), 1u);
  title.run(10);
  EXPECT_EQ(count_role(title, 1), 8);  // built once per visit
}

TEST(TitleScreen, PanelsSlideInOnceWithTheirSoundsAndTheCogGrows) {
  LevelFixture title(LevelStart::title);
  open_title_scene(title);
  const size_t sounds_before = title.sounds().size();
  title.run(30);
  const double rest = title.first(type_id::ViewAnchor).exact_x - 16;
  for (FrameObject* o : live(title, type_id::TitleWidget)) {
    if (title.value(*o, alt::TitleWidget::role) == 2) { EXPECT_EQ(o->exact_x, rest); }
  }
  // Both clanks in the first pass of the slide only (sound effects are on: "basefx_vol" 9).
  int clanks = 0;
  for (size_t i = sounds_before; i < title.sounds().size(); ++i) {
    clanks += title.sounds()[i].sound == sound_id::bounce || title.sounds()[i].sound == sound_id::clank;
  }
  EXPECT_EQ(clanks, 2);
  for (FrameObject* o : live(title, type_id::TitleWidget)) {
    if (title.value(*o, alt::TitleWidget::role) != 1) continue;
    Sprite& piece = sprite_of(*o);
    EXPECT_EQ(piece.get_width(), 2.0 * piece.image_width());
  }
}

// The cog's burst: the speed climbs to 150, then kicks back to -3 and recovers to 0; the large cog
// jolts every 2.5 ticks meanwhile, the small gears (reading the counter after the cog's step) never.
TEST(TitleScreen, TheCogKicksBackAndTheGearsDoNotJolt) {
  LevelFixture title(LevelStart::title);
  open_title_scene(title);
  bool kicked_back = false;
  bool piece_jolted = false;
  for (int pass = 0; pass < 200; ++pass) {
    title.step();
    kicked_back = kicked_back || title.scene().get_number("cog_speed") < 0;
    for (FrameObject* o : live(title, type_id::TitleWidget)) {
      const double role = title.value(*o, alt::TitleWidget::role);
      const double jolt = title.value(*o, alt::TitleWidget::offset_or_jolt);
      if (role == 1 && jolt != 0) piece_jolted = true;
      if (role == 7 || role == 8) { EXPECT_EQ(jolt, 0) << pass; }
    }
  }
  EXPECT_TRUE(kicked_back);
  EXPECT_TRUE(piece_jolted);
}

// A return from play: no title scene, the death screen instead, which lands its phases at fixed
// clock values and opens the title menu's return page.
TEST(DeathScreen, TheClockJumpsAtEachLandingAndOpensTheReturnPage) {
  LevelFixture title(LevelStart::title);
  title.global(global_value::restart_request) = 1;
  title.step();
  EXPECT_EQ(title.scene().get_number("menu"), 66);
  EXPECT_EQ(title.f.state<StartGroupFlags>().death_group_on, 1);
  EXPECT_EQ(count_role(title, 1), 0);
  std::vector<double> jumps;
  double last = title.scene().get_number("udead");
  for (int pass = 0; pass < 400 && last != 600; ++pass) {
    title.step();
    const double now = title.scene().get_number("udead");
    if (now - last > 2) jumps.push_back(now);
    last = now;
  }
  ASSERT_GE(jumps.size(), 3u);
  EXPECT_NEAR(jumps[0], 151, 1);  // the landing (150, then this pass's tick)
  EXPECT_NEAR(jumps[1], 401, 1);  // the top piece
  EXPECT_EQ(last, 600);
  EXPECT_EQ(title.scene().get_number("menu2"), 8);
  EXPECT_EQ(title.scene().get_number("menu"), 0);
  EXPECT_EQ(title.scene().get_number("slides"), 3);  // the title menu built the return page
  title.step();
  EXPECT_EQ(title.scene().get_number("udead"), 600);  // the clock stops
  Sprite& tavik = sprite_of(title.first(type_id::Tavik));
  EXPECT_TRUE(tavik.animation_is("Bed"));
}

// When the save Try Again would return to could not be read, the death screen offers the saved
// games (the load page) in place of the return page's Try Again.
TEST(DeathScreen, AnUnreadableSaveOpensTheSavedGamesInsteadOfTryAgain) {
  LevelFixture title(LevelStart::title);
  title.global(global_value::restart_request) = 1;
  title.f.state<RunSave>().unreadable = true;
  title.step();
  for (int pass = 0; pass < 400 && title.scene().get_number("udead") != 600; ++pass) title.step();
  EXPECT_EQ(title.scene().get_number("menu"), title::menu_family::load);
  EXPECT_EQ(title.scene().get_number("menu2"), title::title_page::load);
  EXPECT_EQ(title.global(global_value::pause_menu_code), pause_page::opened(pause_page::save)) << "the slots page opened";
  EXPECT_FALSE(title.f.state<RunSave>().unreadable) << "said once";
}

TEST(DeathScreen, TheCompanionShownInsteadLandsWithTheProtagonist) {
  LevelFixture title(LevelStart::title);
  title.global(global_value::restart_request) = 1;
  title.global(global_value::death_character) = 1;
  title.run(2);
  EXPECT_FALSE(title.first(type_id::Tavik).is_visible());
  EXPECT_TRUE(title.first(type_id::N_Yeska).is_visible());
  while (title.scene().get_number("udead") < 150) title.step();
  FrameObject& tavik = title.first(type_id::Tavik);
  FrameObject& yeska = title.first(type_id::N_Yeska);
  EXPECT_EQ(yeska.exact_y, tavik.exact_y - 34);
  EXPECT_TRUE(sprite_of(yeska).animation_is("Crouch"));
}

TEST(DeathScreen, TheDemoShowsItsEndTextAndStartsTheExit) {
  LevelFixture title(LevelStart::title);
  title.global(global_value::restart_request) = 1;
  title.step();
  title.global(global_value::demo_mode) = 1;
  title.scene().set_double("udead", 0);  // the build again, as a demo visit makes it
  title.global(global_value::platform_flag_78) = 1;
  for (int pass = 0; pass < 400 && !title.scene().has("exit2"); ++pass) title.step();
  EXPECT_EQ(title.scene().get_number("exit2"), 3);
  EXPECT_EQ(title.scene().get_number("menu"), 2);
  EXPECT_EQ(title.global(global_value::demo_mode), 0);
  EXPECT_EQ(count_role(title, 48), 1);
}

}  // namespace
