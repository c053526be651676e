#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/move_states.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_boss_intro_test {

using scenes_test::driver;
using scenes_test::SceneStage;
using scenes_test::texts;

constexpr double kCompanionId = 100;

// The arena as the room holds it: the boss hidden, a gate with its home values.
struct IntroStage : SceneStage {
  FrameObject* boss;
  FrameObject* gate;
  IntroStage() : SceneStage("blocky", "12+", 1) {
    level.story().remove("bossrush");
    value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
    value(level.first(type_id::Mother), alt::Mother::x) = 960;
    boss = level.place(type_id::N_Controller, 896, 300);
    static_cast<Sprite*>(boss)->set_visible(false);
    gate = level.place(type_id::Gadget, 1300, 600);
    level.value(*gate, alt::Gadget::kind) = gadget_kind::roadblock;
    level.value(*gate, alt::Gadget::value8) = 11;
    level.value(*gate, alt::Gadget::value9) = 22;
  }
  // Actors arrive wherever they were sent.
  void arrive(double id) {
    if (FrameObject* d = driver(level, id)) level.value(*d, alt::Demo::speedx) = 0;
  }
  int walls() {
    int n = 0;
    for (FrameObject* w : level.all(type_id::ObstacleBox)) n += level.value(*w, alt::ObstacleBox::wall_id) == scene_kind::arena_wall;
    return n;
  }
  FrameObject* item() {
    for (FrameObject* e : level.all(type_id::Effects)) {
      if (level.value(*e, alt::Effects::type) == scene_kind::carried_item && !e->is_destroyed()) return e;
    }
    return nullptr;
  }
};

// The soldier carries the item in and stares; it flies and bursts at 894, the boss shows, and the
// fight begins with the arena walled and the companion an ally.
TEST(BossIntro, ItemBurstsAndTheFightBegins) {
  IntroStage s;
  s.update();
  s.update();
  s.arrive(kCompanionId);
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{221}));
  s.update_until([&] { return s.clock() >= 161; });
  s.arrive(25);
  s.update_until([&] { return s.clock() >= 646; });
  s.arrive(25);
  s.update();
  ASSERT_NE(s.item(), nullptr);
  EXPECT_EQ(s.level.value(*s.gate, alt::Gadget::value7), -100);
  s.update_until([&] { return s.clock() >= 726; });
  FrameObject& soldier = *driver(s.level, 25);
  soldier.set_x(950);
  s.update();
  EXPECT_EQ(s.item()->exact_x, 936);  // carried 14 left of the soldier
  s.arrive(25);
  s.update();
  const double start_y = s.item()->exact_y;
  s.update_until([&] { return s.clock() >= 880; });
  EXPECT_LT(s.item()->exact_y, start_y);  // it flies up
  s.update_until([&] { return s.clock() >= 895; });
  EXPECT_EQ(s.item(), nullptr);
  EXPECT_TRUE(static_cast<Sprite*>(s.boss)->is_visible());
  s.update_until([&] { return s.clock() >= 1046; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{221, 222, 223, 224}));
  FrameObject& location = s.level.first(type_id::LocationObject);
  const double room_change = s.level.value(location, alt::LocationObject::room_change_trigger);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 200);
  // The end asks the camera for a new mini-map, not the loader for the room again (which would
  // take the boss and its arena away as the fight begins).
  EXPECT_EQ(s.level.value(location, alt::LocationObject::room_change_trigger), room_change);
  EXPECT_EQ(cell(location, alt::LocationObject::current_cell).number(), 1000);
  EXPECT_EQ(s.level.value(location, alt::LocationObject::last_cell), 1001);
  EXPECT_EQ(s.walls(), 2);
  EXPECT_EQ(s.level.value(*s.boss, alt::N_Controller::value26), 1);
  int allies = 0;
  for (FrameObject* n : s.level.all(type_id::NPC)) {
    allies += s.level.value(*n, alt::NPC::type) == npc_kind::shotgun_companion && s.level.value(*n, alt::NPC::notenemy) == 1;
  }
  EXPECT_EQ(allies, 1);
  EXPECT_EQ(driver(s.level, kCompanionId), nullptr);
}

// In the boss rush the companion's arrival jumps to 894 and neither of the soldier's texts shows.
TEST(BossIntro, BossRushShortensTheScene) {
  IntroStage s;
  s.level.story().set_double_if_absent("bossrush", 1);
  s.update();
  s.update();
  s.arrive(kCompanionId);
  s.update();
  EXPECT_GE(s.clock(), 894);
  EXPECT_EQ(s.level.text(*driver(s.level, kCompanionId), alt::Demo::animation), "Shotgun Idle");
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 400);
  EXPECT_TRUE(texts(s.level).empty());
  EXPECT_EQ(s.walls(), 2);
}

// The skip closes the soldier's lines, drops the item, sends the gates home and ends the scene.
TEST(BossIntro, SkipOpensTheGatesHomeAndEnds) {
  IntroStage s;
  s.update();
  s.update();
  s.arrive(kCompanionId);
  s.update();
  Sprite* line = s.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  s.level.value(*line, alt::MenuElement::speaker) = 25;
  s.skip();
  EXPECT_EQ(s.level.value(*line, alt::MenuElement::life), 10);
  EXPECT_EQ(s.level.value(*s.gate, alt::Gadget::value4), 11);
  EXPECT_EQ(s.level.value(*s.gate, alt::Gadget::value5), 22);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.walls(), 2);
}

}  // namespace
