#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace text_box_panels_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kOwner = 5;

struct Panels {
  LevelFixture level{LevelStart::bare};
  Sprite* box = level.place(type_id::MenuElement, 300.4, 200, level_layer::text);
  NineSlice* panel = level.place(type_id::MenuPanel, 0, 0, level_layer::text);
  Panels() {
    level.value(*box, alt::MenuElement::element_id) = kOwner;
    level.value(*box, alt::MenuElement::width) = 100;
    level.value(*box, alt::MenuElement::cursor_y) = 26;
    level.value(*box, alt::MenuElement::glyph_counter) = 5;
    level.value(*panel, alt::MenuPanel::owner_id) = kOwner;
    panel->set_width(0);
    panel->set_height(0);
  }
  void layout() { level.call([&] { layout_menu_panels(level.f, *box, 1); }); }
};

// A panel stands 26 pixels left of its box and its top offset above it, and grows its full width
// (text + 52) ten times a real second, its height in proportion; at the same real speed in slow
// motion, and without a time scale it does not run away.
TEST(MenuPanels, PanelsFollowAndGrowInRealTime) {
  for (const float scale : {1.0f, 0.25f, 0.0f}) {
    Panels t;
    game_manager().time_scale = scale;
    game_manager().frame_time = scale / 60.0;
    t.layout();
    EXPECT_EQ(t.panel->exact_x, 274);
    EXPECT_EQ(t.panel->exact_y, 200 - 38);
    const int expected = scale == 0.0f ? 0 : 25;  // 152 x 10 / 60 = 25.3
    EXPECT_EQ(t.panel->width, expected) << scale;
    EXPECT_EQ(t.panel->height, (40 + 26) * expected / 148) << scale;
  }
  game_manager().time_scale = 1.0f;
}

// A box whose text is typed out gets a full panel at once; a panel at full width shows its
// decorations; a pause holds every panel but those that keep moving.
TEST(MenuPanels, FullSizeDecorationsAndPauseHold) {
  Panels t;
  Sprite* decoration = t.level.place(type_id::Effects, 0, 0, level_layer::text);
  t.level.value(*decoration, alt::Effects::type) = effect_kind::speech_bubble_pointer;
  t.level.value(*decoration, alt::Effects::SpeakerMarker::box_id) = kOwner;
  decoration->set_visible(false);
  t.level.value(*t.box, alt::MenuElement::glyph_counter) = 0;
  t.layout();
  EXPECT_EQ(t.panel->width, 152);
  EXPECT_EQ(t.panel->height, 66);
  EXPECT_TRUE(decoration->is_visible());

  t.level.global(global_value::pause_menu_code) = pause_page::result_notice;
  t.box->set_position(500, 500);
  t.layout();
  EXPECT_EQ(t.panel->exact_x, 274);
  EXPECT_EQ(t.level.value(*t.panel, alt::MenuPanel::pause_hold), 1);
  t.level.value(*t.panel, alt::MenuPanel::owner_id) = -601;
  t.level.value(*t.box, alt::MenuElement::element_id) = -601;
  t.layout();
  EXPECT_EQ(t.panel->exact_x, 474);
}

// Shrunk panels go once either side is below a pixel.
TEST(MenuPanels, CollapsedPanelsGo) {
  Panels t;
  t.panel->set_width(5);
  t.panel->set_height(0);
  t.level.call(remove_collapsed_menu_panels);
  EXPECT_TRUE(t.panel->is_destroyed());
}

}  // namespace
