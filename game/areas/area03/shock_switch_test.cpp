// The shock-machine fight's tag switch between the two characters, its shocks on gadgets and the
// highlight of the drive cog whose lever is exposed.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/area03/shock_boss_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace shock_switch_test {

namespace M = alt::Mother;
namespace Ctl = alt::ControlState;
using shock_test::Fight;

FrameObject& controls(Fight& t) { return t.first(type_id::ControlState); }
Sprite& tavik(Fight& t) { return *static_cast<Sprite*>(&t.first(type_id::Tavik)); }

// A switch starts on the first update of a press of the down control, or on an interact press
// younger than 10 ticks, and only while the protagonist is free: he then stands 48 px from the
// machine's centre on his side facing it, invincible -10, locked, playing "Tag".
TEST(ShockTag, ASwitchStartsOnTheFirstTickOfAPressOnly) {
  struct Case {
    const char* name;
    double down_ticks, interact, stop, movestate, move1;
    bool starts;
  } cases[] = {{"first tick of down", 1, 0, 0, 0, 0, true},   {"down held", 2, 0, 0, 0, 0, false},
               {"short interact", 0, 5, 0, 0, 0, true},       {"interact held", 0, 10, 0, 0, 0, false},
               {"stopped", 1, 0, 1, 0, 0, false},             {"other movement", 1, 0, 0, 1, 0, false},
               {"in a special state", 1, 0, 0, 0, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight t;
    t.fight();
    t.value(controls(t), Ctl::hold_vertical) = c.down_ticks * frame_units();
    t.value(controls(t), Ctl::Play::hold_interact) = c.interact;
    t.value(*t.mother, M::stop) = c.stop;
    t.value(*t.mother, M::movestate) = c.movestate;
    t.value(*t.mother, M::move1) = c.move1;
    t.call(shock_boss_tag_start);
    EXPECT_EQ(t.key("sozak_character"), c.starts ? 1 : 0);
    if (!c.starts) continue;
    EXPECT_EQ(t.value(*t.mother, M::x), 1232);
    EXPECT_EQ(t.value(*t.mother, M::direction), 1);
    EXPECT_EQ(t.value(*t.mother, M::invincible), -10);
    EXPECT_EQ(t.value(*t.mother, M::stop), 1);
    EXPECT_EQ(t.value(controls(t), Ctl::Play::hold_interact), 10);
    EXPECT_TRUE(tavik(t).animation_is("Tag"));
  }
}

// The root starts a switch from the pressed tag button, but not in the defeat's last stage.
TEST(ShockTag, TheTagButtonStartsASwitchExceptInTheLastStage) {
  for (const double mode : {0.0, 3.0}) {
    Fight t;
    t.fight();
    t.set_key("sozak_mode", mode);
    Sprite* button = t.place(type_id::HudPiece, 0, 0, level_layer::hud);
    t.value(*button, alt::HudPiece::kind) = hud_piece_kind::prompt_arrow;
    t.value(*button, alt::HudPiece::value10) = 1;
    t.value(controls(t), Ctl::hold_vertical) = frame_units();
    t.fight();
    EXPECT_EQ(t.key("sozak_character"), mode == 3 ? 0 : 1) << mode;
  }
}

// A running switch bursts once on frame 4 however long the frame shows (the burst and four sparks
// leaving at -30, -70, -110 and -150), and on frame 8 hands over: the protagonist free and
// vulnerable again, the side clock cleared.
TEST(ShockTag, ARunningSwitchBurstsOnceAndHandsOverOnFrame8) {
  Fight t;
  t.fight();
  t.value(controls(t), Ctl::hold_vertical) = frame_units();
  t.call(shock_boss_tag_start);
  t.set_key("sozak_sidebehave", 120);
  tavik(t).stop_animation();
  tavik(t).force_frame(4);
  const size_t before = t.all(type_id::Effects).size();
  t.fight(3);
  std::vector<double> directions;
  for (FrameObject* e : t.all(type_id::Effects)) {
    if (t.value(*e, alt::Effects::type) == effect_kind::streak) directions.push_back(t.value(*e, alt::Effects::movedir));
  }
  EXPECT_EQ(t.all(type_id::Effects).size(), before + 5);
  EXPECT_EQ(directions, (std::vector<double>{-30, -70, -110, -150}));
  EXPECT_EQ(t.key("sozak_character"), 1);
  tavik(t).force_frame(8);
  t.fight();
  EXPECT_EQ(t.key("sozak_character"), 0);
  EXPECT_EQ(t.key("sozak_sidebehave"), 0);
  EXPECT_EQ(t.value(*t.mother, M::stop), 0);
  EXPECT_EQ(t.value(*t.mother, M::invincible), 0);
}

// A shock reaches a gadget from 32 px left of it (excluded) to 96 px right, and from 32 px above
// its box to its bottom; each update it is reached it gets one hit box 64 px right of it.
TEST(ShockGadgets, AShockWithinReachOfAGadgetLeavesAHitBox) {
  struct Case {
    double dx, dy_from_top;
    bool reached;
  } cases[] = {{-32, 10, false}, {-31, 10, true}, {96, 10, true}, {97, 10, false}, {0, -32, true}, {0, -33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy_from_top));
    Fight t;
    Sprite* gadget = t.place(type_id::Gadget, 500, 500, level_layer::sprites);
    Sprite* shock = t.place(type_id::Effects, 500 + c.dx, gadget->get_box_edge(BoxEdge::top) + c.dy_from_top, level_layer::front);
    t.value(*shock, alt::Effects::type) = effect_kind::rocket_bomb;
    t.commit();
    t.call(shock_boss_gadget_shock, *gadget);
    const auto boxes = t.created(type_id::Randoms);
    ASSERT_EQ(boxes.size(), c.reached ? 1u : 0u);
    if (c.reached) {
      EXPECT_EQ(boxes.front()->exact_x, 564);
      EXPECT_EQ(boxes.front()->exact_y, 500);
    }
  }
}

// The drive cog named by "highlightcog" plays "Cog"; without the key both show "Sozak" frame 9.
TEST(ShockGadgets, TheExposedLeversCogIsHighlightedWhileTheKeyStands) {
  Fight t;
  t.fight();
  t.scene().set_int_if_absent("highlightcog", shock_part::right_drive_cog);
  t.call(shock_boss_cog_highlight);
  EXPECT_TRUE(t.part(shock_part::right_drive_cog).animation_is("Cog"));
  EXPECT_TRUE(t.part(shock_part::left_drive_cog).animation_is("Sozak"));
  t.fight();  // the root removes the key before its highlight step
  EXPECT_TRUE(t.part(shock_part::right_drive_cog).animation_is("Sozak"));
  EXPECT_EQ(t.part(shock_part::right_drive_cog).get_frame(), 9);
}

}  // namespace
