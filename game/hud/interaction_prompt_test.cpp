#include <gtest/gtest.h>

#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace interaction_prompt_test {

using hud_test::pieces;
using level_test::LevelFixture;

struct Prompt {
  LevelFixture level{level_test::LevelStart::game};
  FrameObject* mother;
  Prompt() {
    hud_test::start(level);
    mother = &level.first(type_id::Mother);
  }
  Sprite& arrow() { return *pieces(level, hud_piece_kind::prompt_arrow).at(0); }
  double state() { return level.value(arrow(), alt::HudPiece::PromptArrow::state); }
  // Runs the prompt alone, with the movement box standing at (x, y).
  void check(double x, double y) {
    mother->set_position(x, y);
    level.call([&] { run_prompt_arrow_group(level.f); });
  }
};

// Where the protagonist must stand: on the bottom edge of a chest (exactly), within its image
// width of the centre; on the workbench's bottom edge (exactly) within 40 pixels of it; within a door's width / 2.5; within a
// zone's width / 1.5 (plus its record's field 10), and for the ladder zones within 4 pixels of
// its bottom.
TEST(InteractionPrompt, StandAtGeometry) {
  Prompt t;
  Sprite* chest = t.level.place(type_id::Gadget, 500, 300);
  t.level.value(*chest, alt::Gadget::kind) = gadget_kind::puff_vent;
  const double bottom = chest->get_box_edge(BoxEdge::bottom);
  const double centre = (chest->get_box_edge(BoxEdge::left) + chest->get_box_edge(BoxEdge::right)) / 2.0;
  const double reach = chest->image_width();
  const struct {
    double dx, dy;
    bool shown;
  } at_chest[] = {{0, 0, true}, {reach, 0, true}, {reach + 1, 0, false}, {0, -1, false}, {0, 1, false}};
  for (const auto& c : at_chest) {
    t.check(centre + c.dx, bottom + c.dy);
    EXPECT_EQ(t.state(), c.shown ? 1 : 0) << c.dx << "," << c.dy;
    EXPECT_EQ(t.level.value(*chest, alt::Gadget::value7), c.shown ? 1 : 0);
  }
  chest->destroy();
  t.level.step();

  Sprite* bench = t.level.place(type_id::Gadget, 800, 300);
  t.level.value(*bench, alt::Gadget::kind) = gadget_kind::workbench;
  t.check(bench->exact_x + 40, bench->get_box_edge(BoxEdge::bottom));
  EXPECT_EQ(t.state(), 1);
  EXPECT_EQ(t.level.value(*bench, alt::Gadget::value8), 1);
  t.check(bench->exact_x + 41, bench->get_box_edge(BoxEdge::bottom));
  EXPECT_EQ(t.state(), 0);
  EXPECT_EQ(t.level.value(*bench, alt::Gadget::value8), 0);
  t.check(bench->exact_x, bench->get_box_edge(BoxEdge::bottom) - 0.25);  // exactly on its floor line only
  EXPECT_EQ(t.level.value(*bench, alt::Gadget::value8), 0);
  t.check(bench->exact_x, bench->get_box_edge(BoxEdge::bottom) - 1);
  EXPECT_EQ(t.level.value(*bench, alt::Gadget::value8), 0);
  bench->destroy();
  t.level.step();

  Sprite* zone = t.level.place(type_id::TriggerZone, 1500, 300);
  t.level.value(*zone, alt::TriggerZone::kind) = trigger_zone_kind::scare_zone;
  t.level.text(*zone, alt::TriggerZone::record) = "16,0,0,0,0,0,0,0,0,10";
  const double zone_centre = (zone->get_box_edge(BoxEdge::left) + zone->get_box_edge(BoxEdge::right)) / 2.0;
  const double zone_reach = 10 + zone->get_width() / 1.5;
  t.check(zone_centre + zone_reach, zone->get_box_edge(BoxEdge::bottom) - 4);
  EXPECT_EQ(t.state(), 1);
  t.check(zone_centre + zone_reach, zone->get_box_edge(BoxEdge::bottom) + 5);
  EXPECT_EQ(t.state(), 0);
  t.level.value(*zone, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
  t.check(zone_centre, zone->get_box_edge(BoxEdge::bottom));
  EXPECT_EQ(t.state(), 3);

  // Busy protagonists get no prompt.
  t.level.value(*t.mother, alt::Mother::stop) = 1;
  t.check(zone_centre, zone->get_box_edge(BoxEdge::bottom));
  EXPECT_EQ(t.state(), 0);
}

// Shown, the arrow pops in at 6 x 3.5 times its image and settles at twice it while its opacity
// rises 4800 % a second; hidden, it fades at 1600 % a second. It stands 112 pixels above the box.
TEST(InteractionPrompt, ArrowPopsInAndFades) {
  Prompt t;
  // The lift test clears "checklift" at the start of every full pass, so the prompt runs alone here.
  auto pass = [&](bool lifting) {
    if (lifting) t.level.scene().set_double_if_absent("checklift", 1);
    if (!lifting) t.level.scene().remove("checklift");
    t.level.call([&] { run_prompt_arrow_group(t.level.f); });
  };
  pass(true);
  Sprite& arrow = t.arrow();
  EXPECT_EQ(t.level.value(arrow, alt::HudPiece::opacity), 80);
  EXPECT_TRUE(arrow.animation_is("Arrow2"));
  EXPECT_EQ(arrow.exact_y, t.mother->exact_y - 112);
  EXPECT_LT(arrow.get_height(), 6 * arrow.image_height());
  for (int i = 0; i < 20; ++i) pass(true);
  EXPECT_EQ(t.level.value(arrow, alt::HudPiece::opacity), 100);
  EXPECT_EQ(arrow.color.a, 255);
  EXPECT_EQ(arrow.get_width(), 2 * arrow.image_width());

  pass(false);
  EXPECT_NEAR(t.level.value(arrow, alt::HudPiece::opacity), 100 - 1600.0 / 60, 1e-9);
  for (int i = 0; i < 3; ++i) pass(false);
  EXPECT_EQ(t.level.value(arrow, alt::HudPiece::opacity), 0);
  EXPECT_EQ(arrow.color.a, 0);
}

// A panel arrow sits at its panel's bottom right corner, just in front of it.
TEST(InteractionPrompt, PanelArrowFollowsItsPanel) {
  Prompt t;
  FrameObject* panel = t.level.place<FrameObject>(type_id::MenuPanel, 300, 200, level_layer::hud);
  t.level.value(*panel, alt::MenuPanel::owner_id) = 7;
  Sprite* arrow = hud_test::place_piece(t.level, hud_piece_kind::panel_arrow);
  t.level.value(*arrow, alt::HudPiece::PanelArrow::owner) = 7;
  t.level.call([&] { run_prompt_arrow_group(t.level.f); });
  EXPECT_EQ(arrow->exact_x, panel->get_box_edge(BoxEdge::right) - 12);
  EXPECT_EQ(arrow->exact_y, panel->get_box_edge(BoxEdge::bottom) - 14);
}

}  // namespace
