// The notices the pause menu shares with the title: handed to the title's menu ("menu" 3), they
// build on the title's own layers, play through its sound group, end by themselves and close
// without the pause's closing sound.

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/start_layers.h"
#include "game/objects/alterable_names/interface.h"

namespace title_notice_pages_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace menu_test;

struct TitleNotice {
  LevelFixture title{LevelStart::title};

  explicit TitleNotice(double page) {
    title.step();
    title.scene().set_double_if_absent("menu", 3);
    title.scene().set_double("menu", 3);
    title.scene().set_double_if_absent("newpause", page);
    title.global(global_value::pause_menu_code) = page;
  }
  std::vector<FrameObject*> live(int type, alt::ValueSlot slot, double v) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : title.all(type)) {
      if (!o->is_destroyed() && title.value(*o, slot) == v) out.push_back(o);
    }
    return out;
  }
  int played(sound_id::SoundId sound) {
    int n = 0;
    for (const level_test::PlayedSound& s : title.sounds()) n += s.sound == sound;
    return n;
  }
  // Passes until the menu has closed (at most `limit`); the number run.
  int run_until_closed(int limit) {
    int n = 0;
    while (n < limit && title.global(global_value::pause_menu_code) != pause_page::closed) {
      title.step();
      ++n;
    }
    return n;
  }
};

TEST(TitleNotices, TheMessageShowsOnTheTitlesLayersAndEndsByItself) {
  TitleNotice t(pause_page::save_notice);
  t.title.run(20);
  EXPECT_EQ(t.title.global(global_value::pause_menu_code), pause_page::opened(pause_page::save_notice));
  const std::vector<Sprite*> pieces = menu_pieces(t.title);
  ASSERT_EQ(pieces.size(), 3u);
  const std::vector<FrameObject*> titles = t.live(type_id::MenuElement, alt::MenuElement::element_id, -552);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(t.title.value(*titles[0], alt::MenuElement::text_id), 3554);
  EXPECT_EQ(titles[0]->layer, &t.title.f.layer(start_layer::hud));
  for (Sprite* p : pieces) EXPECT_EQ(p->layer, &t.title.f.layer(start_layer::hud));

  // 250 ticks after it opened the notice ends; the end takes the pieces down and the menu closes
  // without the pause's closing sound, the title's menu still open.
  const int passes = 20 + t.run_until_closed(400);
  EXPECT_GT(passes, 250);
  EXPECT_LT(passes, 420);
  EXPECT_FALSE(has(t.title, "endpause"));
  EXPECT_EQ(key(t.title, "menu"), 3);
  EXPECT_EQ(t.played(sound_id::gong), 1);
  EXPECT_EQ(t.played(sound_id::menu_close), 0);
  t.title.run(2);
  EXPECT_TRUE(menu_pieces(t.title).empty());
}

// The title runs its second copy of the menu group in the same pass in which the first wrote
// "endpause": both copies step the end of the page in that pass, the second alone after it.
TEST(TitleNotices, ThePassThatEndsAPageStepsItsEndInBothCopies) {
  TitleNotice t(pause_page::save_notice);
  int passes = 0;
  while (!has(t.title, "endpause") && passes < 400) t.title.step(), ++passes;
  ASSERT_TRUE(has(t.title, "endpause"));
  EXPECT_EQ(key(t.title, "endpause2"), 2);
  t.title.step();
  EXPECT_EQ(key(t.title, "endpause2"), 3);
}

// On the title a page's prompts are made only while one of its menu copies runs: never while the
// title leaves ("menu" 2) with no page closing.
TEST(TitleNotices, ButtonPromptsAreMadeOnlyWhileAMenuCopyRuns) {
  TitleNotice t(pause_page::save_notice);
  auto prompts = [&] { return t.live(type_id::ButtonPrompt, alt::ButtonPrompt::role, 2).size(); };
  const size_t before = prompts();
  t.title.scene().set_double("menu", 2);
  t.title.call(create_button_prompts);
  t.title.commit();
  EXPECT_EQ(prompts(), before);
  t.title.scene().set_double_if_absent("endpause", pause_page::none);
  t.title.call(create_button_prompts);
  t.title.commit();
  EXPECT_EQ(prompts(), before + 4);
  for (FrameObject* p : t.live(type_id::ButtonPrompt, alt::ButtonPrompt::role, 2)) {
    EXPECT_EQ(p->layer, &t.title.f.layer(start_layer::hud));
  }
}

TEST(TitleNotices, AReceivedThingsNoticeSoundsThroughTheTitleAndUsesUpItsKeys) {
  TitleNotice t(pause_page::result_notice);
  t.title.scene().set_double_if_absent("gotelse1", 4100);
  t.title.scene().set_double_if_absent("gotelse2", 3597);
  t.title.scene().set_double_if_absent("gotelse3", 1);
  t.title.run(40);
  EXPECT_EQ(t.played(sound_id::bounce), 1);
  const std::vector<FrameObject*> titles = t.live(type_id::MenuElement, alt::MenuElement::element_id, -552);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(t.title.value(*titles[0], alt::MenuElement::text_id), 4100);
  const std::vector<FrameObject*> notes = t.live(type_id::MenuElement, alt::MenuElement::element_id, -551);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(t.title.value(*notes[0], alt::MenuElement::text_id), 3597);
  ASSERT_FALSE(t.title.all(type_id::ScrollingPattern).empty());
  EXPECT_EQ(t.title.all(type_id::ScrollingPattern)[0]->layer, &t.title.f.layer(start_layer::hud));

  EXPECT_LT(t.run_until_closed(500), 500);
  for (const char* k : {"gotelse1", "gotelse2", "gotelse3", "endpause", "menubackdrop"}) EXPECT_FALSE(has(t.title, k)) << k;
}

// The pages that open with their own sound (the tweak lore and the crafting page) sound it on
// the title through the title's sound group, as every menu sound there does.
TEST(TitleNotices, ThePagesThatOpenWithASoundSoundItThroughTheTitle) {
  for (const double page : {double(pause_page::tweak_lore), double(pause_page::crafting)}) {
    TitleNotice t(page);
    t.title.run(3);
    EXPECT_EQ(t.played(sound_id::menu_open), 1) << "page " << page;
  }
}

}  // namespace
