/*
 * Checks glows, exhaust, link indicators, eye glows and blinkers by setting values on a staged
 * level, running one or more passes and reading back what changed. A pass is either a full
 * dispatch, one group run for its kind, or a direct call for one object. The effects a pass
 * created are collected afterwards, and a pass that creates none gives an empty list. Where
 * positions are random, the test copies the seed before the pass and repeats the draws in the
 * code's own order, so reordering draws in the code breaks the expected numbers.
 */
#include "game/effects/flourish_test_support.h"

#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace glows_and_indicators_test {

namespace E = alt::Effects;
namespace G = alt::Gadget;
using flourish_test::kDt;
using flourish_test::Stage;

TEST(PulsingGlows, RelightBelowMinus20UnlessInACutscene) {
  Stage s;
  Sprite* glow = s.effect(effect_kind::pulsing_glow);
  s.v(glow, E::opacity) = -19;
  s.dispatch();  // the row fades it by 3 first
  EXPECT_EQ(s.v(glow, E::opacity), 80);
  EXPECT_EQ(glow->color.a, opacity_to_alpha(80));
  // In a cutscene the relighting step leaves the glow alone and the second step raises -22 back to
  // -20. The value therefore cannot sink further during a long cutscene, and the glow can relight
  // on the first pass after it.
  s.v(&s.mother(), alt::Mother::cutscene) = 1;
  s.v(glow, E::opacity) = -19;
  s.dispatch();
  EXPECT_EQ(s.v(glow, E::opacity), -20);
  EXPECT_EQ(glow->color.a, 0);
}

TEST(PulsingGlows, LampPropsGetTheirGlowsAtRoomSetUp) {
  Stage s;
  struct Prop {
    const char* animation;
    int frame;
    double scale;  // 0: no glow
  };
  // The last two rows show that picture and frame must both match: "1" has no glow at frame 24,
  // nor "4" at frame 23.
  const Prop props[] = {{"1", 95, 1.5}, {"1", 91, 1.5}, {"4", 24, 1}, {"1", 24, 0}, {"4", 23, 0}};
  std::vector<Sprite*> placed;
  for (const Prop& p : props) {
    Sprite* prop = s.level.place(type_id::RoomProp, 200, 300, 1);
    prop->set_animation(p.animation);
    prop->force_frame(p.frame);
    placed.push_back(prop);
  }
  s.level.global(global_value::level_started) = 0;
  s.dispatch();
  const std::vector<Sprite*> glows = s.made(type_id::Effects);
  ASSERT_EQ(glows.size(), 3u);
  // Glows are created in the order of the searches (frame 95, then 91, then 24), which is also the
  // order of the first three rows, so one index serves glow and prop.
  for (size_t i = 0; i < glows.size(); ++i) {
    Sprite& g = *glows[i];
    EXPECT_EQ(s.v(&g, E::type), effect_kind::pulsing_glow);
    EXPECT_TRUE(g.animation_is("Default2"));
    EXPECT_EQ(g.get_frame(), 40);
    EXPECT_EQ(g.layer->index, 1);
    EXPECT_EQ(g.x, (placed[i]->get_box_edge(BoxEdge::left) + placed[i]->get_box_edge(BoxEdge::right)) / 2);
    EXPECT_NEAR(g.get_width(), props[i].scale * g.image_width(), 1e-3);
    EXPECT_LT(g.get_layer_position(), placed[i]->get_layer_position()) << "just behind its prop";
  }
  s.level.global(global_value::level_started) = 1;
  s.dispatch();
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "only while the room is set up";
}

TEST(ExhaustBursts, OnlyTheFirstEmitterPuffsUnderItsCornersEvery40Milliseconds) {
  Stage s;
  Sprite* first = s.effect(effect_kind::exhaust_bursts, 100, 50);
  Sprite* second = s.effect(effect_kind::exhaust_bursts, 900, 50);
  for (Sprite* e : {first, second}) {
    s.v(e, E::cutscene) = effect_mark::exhaust_emitter;
    s.v(e, E::variable5) = 1;
  }
  s.level.f.total_time = 10;
  uint32_t seed = random_seed();
  s.run(exhaust_effects_group, effect_kind::exhaust_bursts);
  // Each puff draws its height before its sideways shift, left puff first. The left shift is added
  // and the right one subtracted, so both scatter inward: x runs from 108 to 123 and from 252 down
  // to 237.
  const int dy1 = random_int(seed, 8), dx1 = random_int(seed, 16);
  const int dy2 = random_int(seed, 8), dx2 = random_int(seed, 16);
  std::vector<Sprite*> puffs = s.made(type_id::Effects);
  ASSERT_EQ(puffs.size(), 2u);
  EXPECT_EQ(std::make_pair(puffs[0]->x, puffs[0]->y), std::make_pair(100 + 8 + dx1, 50 + 188 + dy1));
  EXPECT_EQ(std::make_pair(puffs[1]->x, puffs[1]->y), std::make_pair(100 + 152 - dx2, 50 + 188 + dy2));
  EXPECT_TRUE(puffs[0]->animation_is("Explosion 1"));
  s.level.f.total_time += 0.03;
  s.run(exhaust_effects_group, effect_kind::exhaust_bursts);
  EXPECT_TRUE(s.made(type_id::Effects).empty());
  // The call at 0.03 emitted nothing and left the clock alone, so this 0.01 completes the 0.04
  // period.
  s.level.f.total_time += 0.01;
  s.run(exhaust_effects_group, effect_kind::exhaust_bursts);
  EXPECT_EQ(s.made(type_id::Effects).size(), 2u);
  s.v(first, E::variable5) = 0;
  s.level.f.total_time += 0.04;
  s.run(exhaust_effects_group, effect_kind::exhaust_bursts);
  puffs = s.made(type_id::Effects);
  ASSERT_EQ(puffs.size(), 2u);
  EXPECT_GT(puffs[0]->x, 900) << "switched off, the first gives way to the next";
}

// A meter, a chest lamp and a switch lamp tied to one indicator: 4 joins its movedir to the
// meter's id, and 9 joins its variable to both lamps.
struct LinkStage : Stage {
  LinkStage() {
    indicator = effect(effect_kind::link_indicator);
    v(indicator, E::movedir) = 4;
    v(indicator, E::variable) = 9;
    meter = gadget(gadget_kind::generator, G::id, 4);
    lamp = gadget(gadget_kind::chest, G::Chest::bulb_id, 9);
    lamp->set_animation("Chest Lamp");
    // Stopped here so that a test can see the indicator resume it.
    lamp->stop_animation();
    light = gadget(gadget_kind::lamp, G::Lamp::number, 9);
  }
  Sprite* gadget(double kind, alt::ValueSlot number_slot, double number) {
    Sprite* g = level.place(type_id::Gadget, 300, 400);
    v(g, G::kind) = kind;
    v(g, number_slot) = number;
    return g;
  }
  void link() { level.call(link_indicator_effect_group, *indicator); }
  void meter_at(double fill, double state) {
    v(meter, G::Generator::shown_charge) = fill;
    v(meter, G::Generator::power_state) = state;
  }
  Sprite* indicator = nullptr;
  Sprite* meter = nullptr;
  Sprite* lamp = nullptr;
  Sprite* light = nullptr;
};

TEST(LinkIndicators, ShowTheMetersFillAsABarFromRedToGreen) {
  struct Case {
    double fill;
    double full;
    int red;
    int green;
  };
  // Green is the fill times 230 cut to a byte: 0.5 gives 115, and 1.2 gives 276, which wraps to
  // 20. Pure green needs value14 and the charge both at 1, hence the two cases with fill 1.
  for (const Case c : {Case{0, 0, 255, 0}, Case{0.5, 0, 255, 115}, Case{1, 0, 255, 230}, Case{1, 1, 0, 255},
                       Case{1.2, 0, 255, 20}}) {
    LinkStage s;
    s.meter_at(c.fill, 0);
    s.v(s.meter, G::value14) = c.full;
    s.link();
    EXPECT_EQ(s.indicator->color.r, c.red) << c.fill;
    EXPECT_EQ(s.indicator->color.g, c.green) << c.fill << " wraps past a byte";
    EXPECT_NEAR(s.indicator->get_height(), 2 * s.indicator->image_height() * c.fill, 1e-3);
  }
}

TEST(LinkIndicators, TheMetersStateLightsLampsAndSwitchesUntilLatched) {
  namespace L = G::Lamp;
  LinkStage s;
  s.meter_at(0.5, 1);
  s.link();
  // The meter step copies the state before the lamp and switch steps read it, so a single call
  // carries it all the way.
  EXPECT_EQ(s.v(s.indicator, E::variable2), 1);
  EXPECT_EQ(s.v(s.lamp, G::Chest::lamp_lit), 1);
  EXPECT_EQ(s.lamp->sprite_flags & kSpriteStopped, 0u) << "its animation resumed";
  const std::vector<Sprite*> sparks = s.made(type_id::Effects);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(std::make_pair(sparks[0]->x, sparks[0]->y), std::make_pair(300, 310));
  EXPECT_EQ(std::make_tuple(s.v(s.light, L::lit), s.v(s.light, L::cycling), s.v(s.light, L::flicker)),
            std::make_tuple(1.0, 1.0, 0.1));

  s.meter_at(0.2, -1);
  s.link();
  EXPECT_EQ(s.v(s.lamp, G::Chest::lamp_lit), 0);
  EXPECT_EQ(std::make_tuple(s.v(s.light, L::lit), s.v(s.light, L::cycling)), std::make_tuple(0.0, 0.0));

  // State 3 lights only the switch, since the chest lamp answers to 1 and to negative states. The
  // switch step then turns the 3 into 4.
  s.meter_at(0.7, 3);
  s.link();
  EXPECT_EQ(s.v(s.indicator, E::variable2), 4) << "latched";
  EXPECT_EQ(s.v(s.light, L::lit), 1);
  const Color latched = s.indicator->color;
  // At 4 the indicator no longer copies the meter's state or colour, so this -1 never reaches the
  // switch. The bar's height still follows the fill.
  s.meter_at(0.1, -1);
  s.link();
  EXPECT_EQ(s.v(s.indicator, E::variable2), 4);
  EXPECT_EQ(s.indicator->color.g, latched.g) << "the colour is kept";
  EXPECT_EQ(s.v(s.light, L::lit), 1);
}

TEST(RedEyeGlows, EmitWhileTheirKeysLast) {
  Stage s;
  s.level.scene().set_double_if_absent("redeye1x", 300);
  s.level.scene().set_double_if_absent("redeye1y", 200);
  s.level.f.total_time = 5;
  uint32_t seed = random_seed();
  s.dispatch();
  const int o = 40 + random_int(seed, 21), grow = 100 + random_int(seed, 200);
  const int dy = random_int(seed, 5), dx = random_int(seed, 9);
  std::vector<Sprite*> glows = s.made(type_id::Effects);
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(std::make_pair(glows[0]->x, glows[0]->y), std::make_pair(296 + dx, 198 + dy));
  EXPECT_EQ(glows[0]->layer->index, 6);
  EXPECT_EQ(s.v(glows[0], E::opacity), o);
  EXPECT_EQ(s.v(glows[0], E::resize), grow);
  EXPECT_EQ(glows[0]->get_frame(), 62);
  // A full period passes, so the missing x key is what stops the glow, not the clock.
  s.level.f.total_time += 0.06;
  s.level.scene().remove("redeye1x");
  s.dispatch();
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "the y key alone does nothing";
}

TEST(Blinkers, BlinkOnASixTickCycleThenFadeAfter22) {
  Stage s;
  Sprite* b = s.effect(effect_kind::blinker);
  // Hiding comes before the wrap, so the pass that reaches 6 is still hidden and the next one
  // starts again at 1.
  std::vector<bool> shown;
  for (int tick = 0; tick < 12; ++tick) {
    s.run(blink_fade_effects_group, effect_kind::blinker);
    shown.push_back(b->is_visible());
  }
  // Shown while the clock, raised first, is below 4: three passes of every six.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, true, true, true, false, false, false}));
  EXPECT_EQ(s.v(b, E::subopacity), 0);
  // The pass adds its tick before testing the age, so 21 becomes 22 and just meets the limit.
  s.v(b, E::variable2) = 21;
  s.run(blink_fade_effects_group, effect_kind::blinker);
  EXPECT_EQ(s.v(b, E::subopacity), 800);
  EXPECT_EQ(s.v(b, E::resize), -800);
}

}  // namespace
