#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"

namespace mountain_eye_end_test {

using area06_test::Mountain;
namespace B = alt::BossPart::MountainBoss;
namespace G = alt::Gadget;

// The boss built, the creature beaten: the eye alone.
struct EyeAlone : Mountain {
  explicit EyeAlone(level_test::FixtureOptions options = {}) : Mountain(options) {
    build_boss();
    scene().set_double("e_active", mountain_boss_phase::eye_alone);
    scene().set_double("e_silverbehave", static_cast<int>(SilverState::defeated));
    generator = place(type_id::Gadget, 100, 100);
    value(*generator, G::kind) = gadget_kind::generator;
    scene().set_double_if_absent("redeye1x", 10);
  }
  double key(const char* k) { return scene().get_number(k); }
  int hurt_boxes(double damage) {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) n += value(*r, alt::Randoms::HitBox::damage) == damage ? 1 : 0;
    return n;
  }
  Sprite* generator = nullptr;
};

// Near the eye's body: 150 pixels to the side and level with it is in reach, 80 above is not.
TEST(MountainEyeAlone, HurtsNearItsBody) {
  for (const auto& [dx, dy, hurts] : {std::tuple{150.0, 0.0, true}, std::tuple{0.0, -80.0, false}}) {
    EyeAlone m;
    FrameObject& body = *m.box(mountain_boss_box::armour);
    const double mid = (body.get_box_edge(BoxEdge::left) + body.get_box_edge(BoxEdge::right)) * 0.5;
    m.mother->set_position(mid + dx, body.exact_y + dy + sprite_of(*m.mother).get_height() * 0.5);
    m.call(eye_final_phase);
    m.commit();
    EXPECT_EQ(m.hurt_boxes(7) > 0, hurts) << dx << " " << dy;
    EXPECT_EQ(m.piece(mountain_piece::tendon), nullptr);
    EXPECT_EQ(m.key("e_speedmax"), 800);
  }
}

// On the ceiling after a pause roll the eye brakes from tick 50 and turns back at 80, its roll
// spent; off the ceiling it rolls again.
TEST(MountainEyeAlone, PausesOnTheCeilingAndTurnsBack) {
  EyeAlone m;
  FrameObject& core = *m.piece(mountain_piece::core);
  m.value(core, B::angle) = 180;
  m.scene().set_double("e_random2", 1);
  m.scene().set_double("e_dir", 1);
  m.scene().set_double("e_add2", 49);
  m.call(eye_final_phase);
  EXPECT_EQ(m.key("e_behave"), 0) << "braking";
  m.scene().set_double("e_add2", 79);
  m.call(eye_final_phase);
  EXPECT_EQ(m.key("e_dir"), -1);
  EXPECT_EQ(m.key("e_add2"), 0);
  EXPECT_EQ(m.key("e_random2"), 0);
  EXPECT_EQ(m.value(core, B::came_from), 180);
  m.value(core, B::angle) = 0;
  m.call(eye_final_phase);
  EXPECT_GE(m.key("e_random2"), 0);
  EXPECT_LE(m.key("e_random2"), 2);
}

// With the eye's box spent (or gone) the death begins: phase 400, the red-eye keys dropped, the
// boss's boxes removed and the cave's generators released.
TEST(MountainEyeAlone, EndsWhenTheEyeBoxIsSpent) {
  for (bool gone : {false, true}) {
    EyeAlone m;
    FrameObject& eye = *m.box(mountain_boss_box::eye);
    if (gone) {
      eye.destroy();
      m.f.flush_destroyed();  // gone in an earlier pass
    } else {
      m.value(eye, alt::NPC::health) = 0;
    }
    m.call(eye_final_phase);
    m.commit();
    EXPECT_EQ(m.key("e_active"), mountain_boss_phase::defeat);
    EXPECT_FALSE(m.scene().has("redeye1x"));
    EXPECT_EQ(m.box(mountain_boss_box::orbit), nullptr);
    EXPECT_EQ(m.value(*m.generator, G::value16), 2);
    EXPECT_EQ(m.value(*m.generator, G::value12), 1);
  }
}

// The death's one-shot steps at 430, 470 and 600, and the boss rush's end at the flash.
struct EyeDying : EyeAlone {
  explicit EyeDying(level_test::FixtureOptions options = {}) : EyeAlone(options) {
    scene().set_double("e_active", mountain_boss_phase::defeat);
    scene().set_double("e_add", 0);
    wall = place(type_id::ObstacleBox, 0, 0);
    value(*wall, alt::ObstacleBox::wall_id) = 2;
    scene().set_double_if_absent("other_group_key", 1);
    place(type_id::LocationObject, 0, 0, level_layer::non_layout);
  }
  void at(double clock) {
    scene().set_double("e_add", clock - 1);
    pass();
  }
  FrameObject* wall = nullptr;
};

TEST(MountainEyeDeath, FlashBurstAndEnd) {
  EyeDying m;
  m.at(430);
  EXPECT_EQ(m.key("e_add"), 440) << "the clock jumps on";
  EXPECT_EQ(m.piece(mountain_piece::chain_first), nullptr);
  ASSERT_NE(m.piece(mountain_piece::core), nullptr);
  EXPECT_FALSE(m.piece(mountain_piece::core)->is_visible());
  EXPECT_EQ(m.effects_of(effect_kind::front_effect), 1) << "the white flash";
  const size_t randoms = m.all(type_id::Randoms).size();
  m.at(470);
  EXPECT_EQ(m.key("e_add"), 500);
  EXPECT_EQ(m.all(type_id::Randoms).size(), randoms + 3) << "three goop bursts";
  EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::shake), 40);
  m.at(600);
  EXPECT_FALSE(m.scene().has("e_active"));
  EXPECT_FALSE(m.scene().has("other_group_key")) << "the whole table is cleared";
  EXPECT_FALSE(mountain_boss_on(m.f));
  EXPECT_EQ(try_again_slot(m.f), -1) << "the checkpoint's slot";
  EXPECT_EQ(m.global(global_value::scratch_counter), kMountainBossTornDown);
  EXPECT_EQ(m.piece(mountain_piece::core), nullptr);
  EXPECT_TRUE(m.wall->is_destroyed());
}

// A long frame that carries the clock past the flash's window (425 to 445) still fires it.
TEST(MountainEyeDeath, ALongFrameDoesNotSkipTheFlash) {
  level_test::FixtureOptions options;
  options.frame_time = 20.0 / 60;
  EyeDying m(options);
  m.scene().set_double("e_add", 425);
  m.pass();
  EXPECT_EQ(m.key("e_add"), 440);
  EXPECT_EQ(m.piece(mountain_piece::chain_first), nullptr);
}

TEST(MountainEyeDeath, TheBossRushGoesBackToTheHub) {
  EyeDying m;
  m.story().set_double_if_absent("bossrush", 3);
  m.at(430);
  EXPECT_FALSE(mountain_boss_on(m.f));
  EXPECT_EQ(m.story().get_number("bossrush"), 4);
  EXPECT_EQ(m.global(global_value::hit_stop_timer), 100);
  EXPECT_EQ(m.text(m.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
  EXPECT_EQ(m.effects_of(effect_kind::front_effect), 0) << "no flash in the rush";
  m.pass(200);
  EXPECT_TRUE(m.scene().has("e_active")) << "no end steps: the fight's byte is off";
  EXPECT_NE(try_again_slot(m.f), -1);
}

}  // namespace
