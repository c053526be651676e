/*
 * Runs the light, gate and lamp events pass by pass on a Stage and checks what they leave behind.
 * GateStage ties a gate and a lamp together through link number 3; its pass runs the gate first,
 * because the lamp reads the scene key that the gate has just set or removed. Commits between
 * passes keep earlier creations out of later counts.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace green_lights_test {

using gadget_test::kDt;
using gadget_test::Stage;
namespace TG = alt::Gadget::TrilightGate;

TEST(GreenLights, ALightIsOffOnOrDoneEveryPassAndSparksOnlyWhenItComesOn) {
  Stage s;
  Sprite* light = s.gadget(gadget_kind::green_light, 400, 300);
  s.each(green_light_events, light);
  EXPECT_TRUE(light->animation_is("Greenlight Off"));
  s.v(light, alt::Gadget::GreenLight::powered) = 1;
  s.each(green_light_events, light);
  EXPECT_TRUE(light->animation_is("Greenlight On"));
  std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 5u) << "a flash and four sparks";
  // The flash is made first, at index 0. The spark angle starts at 45 and grows by 90 before each
  // use, so the first spark gets 135 and the fourth 45 + 4 * 90 = 405.
  EXPECT_EQ(s.v(made[1], alt::Effects::movedir), 135);
  EXPECT_EQ(s.v(made[4], alt::Effects::movedir), 405);
  EXPECT_EQ(made[1]->color.g, 254);
  s.level.commit();
  EXPECT_EQ(s.v(light, alt::Gadget::GreenLight::powered), 0) << "cleared every pass";
  s.v(light, alt::Gadget::GreenLight::powered) = 1;
  s.each(green_light_events, light);
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "no sparks while it stays on";
  s.each(green_light_events, light);
  EXPECT_TRUE(light->animation_is("Greenlight Off")) << "its generator went off";

  // The done look needs power in the same pass to appear; afterwards none of the three look
  // conditions holds without power, so it stays.
  s.v(light, alt::Gadget::GreenLight::done) = 1;
  s.v(light, alt::Gadget::GreenLight::powered) = 1;
  s.each(green_light_events, light);
  EXPECT_TRUE(light->animation_is("Greenlight Done"));
  s.each(green_light_events, light);
  EXPECT_TRUE(light->animation_is("Greenlight Done")) << "a done light keeps its look unpowered";
}

struct GateStage : Stage {
  GateStage() {
    level.global(global_value::level_started) = 1;
    gate = gadget(gadget_kind::trilight_gate, 400, 600);
    v(gate, TG::link) = 3;
    lamp = gadget(gadget_kind::trilight_lamp, 200, 600);
    v(lamp, alt::Gadget::TrilightLamp::link) = 3;
    pass();
  }
  void pass() {
    each(trilight_gate_events, gate);
    each(trilight_lamp_events, lamp);
  }
  Sprite* gate = nullptr;
  Sprite* lamp = nullptr;
};

TEST(TrilightGates, TheGateRisesWhileTheAllyIsNearAndLandsWithAShakeWhenSheLeaves) {
  GateStage s;
  EXPECT_EQ(s.gate->get_frame(), 65) << "closed without the ally";
  EXPECT_TRUE(s.lamp->animation_is("Trilight Red"));
  std::vector<Sprite*> boxes = s.made(type_id::ObstacleBox);
  ASSERT_EQ(boxes.size(), 1u);
  s.level.commit();
  EXPECT_EQ(s.v(boxes[0], alt::ObstacleBox::link_id), s.v(s.gate, alt::Gadget::id));

  Sprite* ally = s.level.place(type_id::N_Pimbrel, 400 + 32 + 150, 100);
  s.pass();
  EXPECT_TRUE(s.level.scene().has("trilight3")) << "whatever her height";
  EXPECT_EQ(s.gate->get_frame(), 66);
  // Closing sets the key and the open branch tests for it right after, so the gate already rises
  // in this pass.
  EXPECT_NEAR(s.gate->exact_y, 600 - 800 * kDt, 1e-9);
  EXPECT_TRUE(s.lamp->animation_is("Trilight Green"));
  for (int i = 0; i < 20; ++i) s.pass();
  EXPECT_EQ(s.gate->exact_y, 600 - 176);
  EXPECT_EQ(boxes[0]->exact_y, s.gate->exact_y);

  ally->set_position(400 + 32 + 161, 100);
  // The pass that removes the key ends with the gate still at the top, as the closed branch was
  // already passed over; the fall starts one pass later.
  for (int i = 0; i < 20; ++i) s.pass();
  EXPECT_FALSE(s.level.scene().has("trilight3"));
  EXPECT_EQ(s.gate->exact_y, 600);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 4);
  EXPECT_EQ(s.sounds_of(23), 1) << "one landing";
}

TEST(TrilightGates, AKeyLeftFromBeforeTheLevelStartedIsDropped) {
  GateStage s;
  s.level.scene().set_int_if_absent("trilight3", 0);
  s.level.global(global_value::level_started) = 0;
  s.pass();
  EXPECT_FALSE(s.level.scene().has("trilight3"));
  // Without an ally the open branch would remove the key too, but only after forcing frame 66, so
  // 65 shows that the key went first.
  EXPECT_EQ(s.gate->get_frame(), 65);
}

}  // namespace
