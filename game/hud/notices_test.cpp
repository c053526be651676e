// The notice bar, the area-name banner, and the checkpoint and kill-rate badges.

#include <gtest/gtest.h>

#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace notices_test {

using hud_test::pieces;
using level_test::LevelFixture;

std::vector<FrameObject*> alive(LevelFixture& level, int type, alt::ValueSlot slot, double v) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : level.all(type)) {
    if (!o->is_destroyed() && level.value(*o, slot) == v) out.push_back(o);
  }
  return out;
}

// Half a second after the area's name changes, the banner bar opens and the name text is made;
// "areacheck" records the area. An area text of 0 makes the bar without a name. The first area of
// a game (no "areacheck" yet) has its banner too.
TEST(AreaBanner, OpensHalfASecondAfterTheAreaChanges) {
  for (const char* area : {"4150", "0"}) {
    LevelFixture level{level_test::LevelStart::game};
    level.global_text(global_text::area_name_text) = area;
    hud_test::start(level);
    ASSERT_FALSE(level.story().has("areacheck"));
    level.run(40);
    EXPECT_EQ(level.story().get_string("areacheck"), area);
    const size_t first_bars = alive(level, type_id::Effects, alt::Effects::type, -313131).size();
    EXPECT_EQ(first_bars, 1u) << area;

    level.story().set_string("areacheck", "1");
    level.run(29);
    EXPECT_EQ(alive(level, type_id::Effects, alt::Effects::type, -313131).size(), first_bars) << area;
    level.step();
    EXPECT_EQ(level.story().get_string("areacheck"), area);
    level.step();
    std::vector<FrameObject*> bars = alive(level, type_id::Effects, alt::Effects::type, -313131);
    ASSERT_EQ(bars.size(), first_bars + 1) << area;
    // Only the newest name text stays.
    std::vector<FrameObject*> names = alive(level, type_id::MenuElement, alt::MenuElement::element_id, -666);
    EXPECT_EQ(names.size(), std::string(area) == "0" ? 0u : 1u);
    if (!names.empty()) {
      EXPECT_EQ(level.value(*names[0], alt::MenuElement::text_id), 4150);
    }
    const FrameObject& a = level.first(type_id::ViewAnchor);
    EXPECT_EQ(bars.back()->exact_y, a.exact_y + 360 - 128 - 26 - 106);
    level.run(20);
    EXPECT_NEAR(static_cast<Sprite*>(bars.back())->get_height(), 68, 1e-4);
  }
}

// No banner in the boss rush: the wait does not count there.
TEST(AreaBanner, NoBannerInTheBossRush) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  level.run(40);
  level.story().set_double_if_absent("bossrush", 1);
  level.story().set_string("areacheck", "1");
  level.global_text(global_text::area_name_text) = "4150";
  level.run(60);
  EXPECT_EQ(level.story().get_string("areacheck"), "1");
}

// The notice bar slides in from the left 128 pixels below the view's top (42 lower with stack
// slots), carries its text along, holds for 500/60 s, slides out at 500 px/s and is removed with
// its text closed.
TEST(NoticeBar, SlidesInHoldsAndLeaves) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  level.story().set_double("stackslots", 1);
  Sprite* bar = hud_test::place_piece(level, hud_piece_kind::notice_bar);
  Sprite* text = level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  level.value(*text, alt::MenuElement::element_id) = -34;
  const double text_identity = text->get_identity_value();
  level.run(60);
  const FrameObject& a = level.first(type_id::ViewAnchor);
  EXPECT_EQ(bar->exact_y, a.exact_y + 128 + 42);
  EXPECT_NEAR(level.value(*bar, alt::HudPiece::NoticeBar::slide), bar->get_width(), 0.5);
  EXPECT_EQ(level.value(*text, alt::MenuElement::offset_x), bar->get_box_edge(BoxEdge::left) + 32 - a.exact_x);
  level.run(440);
  EXPECT_EQ(level.value(*text, alt::MenuElement::advance), 0);
  level.run(20);
  EXPECT_TRUE(pieces(level, hud_piece_kind::notice_bar).empty());
  // Sent away (value 34 := 2), the text is taken away by the dialogue box.
  for (FrameObject* o : level.all(type_id::MenuElement)) EXPECT_NE(o->get_identity_value(), text_identity);
}

// The checkpoint badge slides in at 800 px/s from 10/60 s after a save, stays until 200/60 s and
// slides out; in the boss rush it is left alone.
TEST(CheckpointNotice, SlidesInStaysAndLeaves) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  Sprite* badge = level.place(type_id::HudPiece, -200, 0, level_layer::hud);
  level.value(*badge, alt::HudPiece::kind) = hud_piece_kind::checkpoint_notice;
  level.run(9);
  EXPECT_EQ(level.value(*badge, alt::HudPiece::CheckpointNotice::offset), 0);
  EXPECT_EQ(badge->layer->index, level_layer::top);
  level.run(30);
  EXPECT_EQ(level.value(*badge, alt::HudPiece::CheckpointNotice::offset), badge->get_height() - 8);
  const FrameObject& a = level.first(type_id::ViewAnchor);
  EXPECT_EQ(badge->exact_x, a.exact_x + 1280 - (badge->get_height() - 8));
  level.run(200);
  EXPECT_TRUE(pieces(level, hud_piece_kind::checkpoint_notice).empty());
}

// While "murderrate" counts, the kill-rate badge slides in to 92 pixels above the bottom with its
// count box; a change of the count dips it; sent away, it slides out and takes the keys with it.
TEST(KillRateNotice, CountsDipsAndLeaves) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  level.story().set_double_if_absent("murderrate", 5.7);
  level.story().set_double_if_absent("murderrate2", 3);
  level.step();
  EXPECT_EQ(level.story().get_number("murderrate"), 5);
  level.run(60);
  std::vector<Sprite*> badge = pieces(level, hud_piece_kind::killrate_notice);
  ASSERT_EQ(badge.size(), 1u);
  EXPECT_EQ(level.value(*badge[0], alt::HudPiece::KillRateNotice::offset), 92);
  EXPECT_EQ(badge[0]->get_frame(), 3);
  std::vector<FrameObject*> boxes = alive(level, type_id::Textbox, alt::Textbox::box_id, -5757);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(level.value(*boxes[0], alt::Textbox::text_id), 5);

  level.story().set_double("murderrate", 3);
  level.step();
  EXPECT_NEAR(level.value(*badge[0], alt::HudPiece::KillRateNotice::offset), 92 / 1.8, 1e-4);
  EXPECT_EQ(level.value(*boxes[0], alt::Textbox::text_id), 3);

  level.value(*badge[0], alt::HudPiece::KillRateNotice::leaving) = 1;
  level.run(20);
  EXPECT_TRUE(pieces(level, hud_piece_kind::killrate_notice).empty());
  EXPECT_FALSE(level.story().has("murderrate"));
  EXPECT_FALSE(level.story().has("murderrate2"));
  EXPECT_TRUE(alive(level, type_id::Textbox, alt::Textbox::box_id, -5757).empty());  // closed by the text boxes
}

}  // namespace
