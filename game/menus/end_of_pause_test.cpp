// The end of a page: the page comes down, its pieces fly out, then the next page opens or the
// pause closes with its sound, the music back up and the backdrop fading over seven ticks.

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace end_of_pause_test {

using level_test::LevelFixture;
using namespace menu_test;

struct Ending {
  LevelFixture level{level_test::LevelStart::game};
  Sprite* piece = nullptr;
  FrameObject* backdrop = nullptr;
  FrameObject* map_icon = nullptr;
  Hashtable& scene() { return level.scene(); }

  explicit Ending(double target) {
    hud_test::start(level);
    pause_code(level) = 26;
    scene().set_double_if_absent("newpause", pause_page::main);
    scene().set_double_if_absent("menucreation", 100);
    scene().set_double_if_absent("menubackdrop", 0);
    scene().set_double_if_absent("rememberpurchase", 4);
    scene().set_double_if_absent("drawingmap", 1);
    scene().set_double("lower_volume", 1);
    scene().set_double_if_absent("endpause", target);
    piece = place_menu_piece(level, 300, 70, 2500);
    backdrop = level.place<FrameObject>(type_id::ScrollingPattern, 0, 0, level_layer::hud);
    map_icon = level.place<FrameObject>(type_id::MapIcon, 0, 0, level_layer::hud);
    level.value(*map_icon, alt::MapIcon::pause_icon) = 1;
  }
  void update() { level.call([&] { run_end_of_pause(level.f); }); }
  void updates(int n) {
    for (int i = 0; i < n; ++i) update();
  }
};

// Closing: the page's sound and key reset at once; pieces gone at 15, when the close sound plays,
// the pause map goes and the music comes back up; the backdrop fades from 178 in steps of 25.5 and
// goes at 107 with the pause code -1.
TEST(EndOfPause, CloseTimeline) {
  Ending t(0);
  Sprite* ring = hud_test::place_piece(t.level, hud_piece_kind::pulse_ring);
  Sprite* spent_icon = t.level.place(type_id::PromptIcon, 0, 0, level_layer::hud);
  spent_icon->force_frame(11);
  t.level.value(*spent_icon, alt::PromptIcon::kind) = 62;  // a group that outlives the page
  t.update();
  EXPECT_EQ(key(t.level, "endpause2"), 1);
  EXPECT_FALSE(has(t.level, "newpause"));
  EXPECT_FALSE(has(t.level, "menucreation"));
  EXPECT_TRUE(ring->is_destroyed());
  EXPECT_TRUE(spent_icon->is_destroyed());
  t.updates(13);
  EXPECT_FALSE(t.piece->is_destroyed());
  EXPECT_EQ(key(t.level, "lower_volume"), 1);
  t.update();  // the clock reaches 15
  EXPECT_TRUE(t.piece->is_destroyed());
  EXPECT_TRUE(t.map_icon->is_destroyed());
  EXPECT_EQ(key(t.level, "endpause2"), 100);
  EXPECT_EQ(key(t.level, "lower_volume"), 0);
  EXPECT_FALSE(has(t.level, "rememberpurchase"));
  EXPECT_FALSE(has(t.level, "drawingmap"));
  std::vector<int> alphas{t.backdrop->color.a};
  for (int i = 0; i < 6; ++i) {
    t.update();
    alphas.push_back(t.backdrop->color.a);
  }
  EXPECT_EQ(alphas, (std::vector<int>{178, 153, 127, 102, 76, 51, 25}));
  EXPECT_EQ(pause_code(t.level), 26);
  t.update();
  EXPECT_TRUE(t.backdrop->is_destroyed());
  EXPECT_EQ(pause_code(t.level), -1);
  for (const char* gone : {"endpause", "endpause2", "menubackdrop"}) EXPECT_FALSE(has(t.level, gone)) << gone;
  t.level.step();
  EXPECT_EQ(hud_test::sounds_played(t.level, 80), 1);
  EXPECT_EQ(hud_test::sounds_played(t.level, 126), 1);
}

// Switching: at 15 the next page's number becomes the pause code and "newpause"; the ending's keys
// go, the made tweak is remembered for the next page, and nothing closes.
TEST(EndOfPause, SwitchToTheNextPage) {
  Ending t(13);
  t.updates(15);
  EXPECT_EQ(pause_code(t.level), 13);
  EXPECT_EQ(key(t.level, "newpause"), pause_page::result_notice);
  EXPECT_FALSE(has(t.level, "endpause"));
  EXPECT_FALSE(has(t.level, "endpause2"));
  EXPECT_EQ(key(t.level, "rememberpurchase"), 4);
  EXPECT_EQ(key(t.level, "lower_volume"), 1);
  EXPECT_FALSE(t.backdrop->is_destroyed());
  t.level.step();
  EXPECT_EQ(hud_test::sounds_played(t.level, 126), 0);
}

// On the title's menus ("menu") the close is silent; a pause opened without "lower_volume" gets
// none; a demo that ran out (demo mode 2) goes back to the title with debug mode off.
TEST(EndOfPause, TitleMenusSoundAndTheDemo) {
  Ending t(0);
  t.scene().set_double_if_absent("menu", 3);
  t.scene().remove("lower_volume");
  t.level.global(global_value::demo_mode) = 2;
  t.level.global(global_value::debug_mode) = 1;
  t.updates(22);
  EXPECT_TRUE(t.map_icon->is_destroyed());
  EXPECT_FALSE(has(t.level, "lower_volume"));
  EXPECT_EQ(t.level.global(global_value::demo_mode), 1);
  EXPECT_EQ(t.level.global(global_value::debug_mode), 0);
  EXPECT_EQ(t.level.f.pending_frame_index, kStartFrameIndex);
  EXPECT_EQ(hud_test::sounds_played(t.level, 126), 0);
}

// The fade's pinned values: 89 at 103.5; an update that jumps from 106 to 108 shows 0 and ends the
// pause at once.
TEST(EndOfPause, FadeValues) {
  Ending t(0);
  t.scene().set_double_if_absent("endpause2", 103.5);
  t.level.call([&] { end_pause_cleanup(t.level.f); });
  EXPECT_EQ(t.backdrop->color.a, 89);
  t.scene().set_double("endpause2", 108);
  t.level.call([&] { end_pause_cleanup(t.level.f); });
  EXPECT_EQ(t.backdrop->color.a, 0);
  EXPECT_EQ(pause_code(t.level), -1);
}

// What a closing page takes with it, and what it leaves: icon groups from 60 up, the prompts while
// "menuuu" exists, texts outside -601 .. -500, boxes outside -559 .. -500, the page's ordinary pieces
// (they fly out).
TEST(EndOfPause, ResetMenuKeysTable) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  auto icon = [&](double group) {
    Sprite* o = level.place(type_id::PromptIcon, 0, 0, level_layer::hud);
    level.value(*o, alt::PromptIcon::kind) = group;
    return o;
  };
  auto element = [&](double id) {
    Sprite* o = level.place(type_id::MenuElement, 0, 0, level_layer::hud);
    level.value(*o, alt::MenuElement::element_id) = id;
    return o;
  };
  Sprite* icon59 = icon(59);
  Sprite* icon60 = icon(60);
  Sprite* prompt = level.place(type_id::ButtonPrompt, 0, 0, level_layer::hud);
  level.value(*prompt, alt::ButtonPrompt::role) = 2;
  Sprite* marker = level.place(type_id::Effects, 0, 0, level_layer::hud);
  level.value(*marker, alt::Effects::type) = effect_kind::page_marker;
  Sprite* question = element(-601);
  Sprite* label = element(-500);
  Sprite* other = element(-499);
  Sprite* below = element(-602);
  FrameObject* box = level.place<FrameObject>(type_id::Textbox, 0, 0, level_layer::hud);
  level.value(*box, alt::Textbox::box_id) = -560;
  Sprite* cursor = place_menu_piece(level, 0, 0, -1);
  Sprite* panel = place_menu_piece(level, 0, 0, -2);
  Sprite* piece = place_menu_piece(level, 0, 0, 2500);
  Sprite* component = hud_test::place_piece(level, hud_piece_kind::component_picture);
  Hashtable& scene = level.scene();
  scene.set_double_if_absent("menuuu", 0);
  for (const char* k : {"newpause", "choicemade1", "yesnox", "slotorder", "choicechanged", "waitingpause", "toolchoice"}) {
    scene.set_double_if_absent(k, 1);
  }
  level.call([&] { reset_menu_keys(level.f); });
  EXPECT_TRUE(icon59->is_destroyed());
  EXPECT_FALSE(icon60->is_destroyed());
  EXPECT_FALSE(prompt->is_destroyed());
  EXPECT_TRUE(marker->is_destroyed());
  EXPECT_EQ(level.value(*question, alt::MenuElement::advance), 2);
  EXPECT_EQ(level.value(*label, alt::MenuElement::advance), 2);
  EXPECT_EQ(level.value(*other, alt::MenuElement::advance), 0);
  EXPECT_EQ(level.value(*below, alt::MenuElement::advance), 0);
  EXPECT_EQ(level.value(*box, alt::Textbox::removal), 0);
  EXPECT_TRUE(cursor->is_destroyed() && panel->is_destroyed() && component->is_destroyed());
  EXPECT_FALSE(piece->is_destroyed());
  for (const char* gone : {"newpause", "choicemade1", "yesnox", "slotorder", "choicechanged"}) {
    EXPECT_FALSE(scene.has(gone)) << gone;
  }
  for (const char* kept : {"menuuu", "waitingpause", "toolchoice"}) EXPECT_TRUE(scene.has(kept)) << kept;
}

}  // namespace
