/*
 * Steps single pods and enemy controllers through their events and checks their life from creation
 * to destruction. A pod grows its blobs and, when its time is up, leaves an enemy and, unless
 * flagged otherwise, an enemy controller of the same size. RideStage pairs such a controller with
 * an enemy by id, to test riding, letting go and bursting. The loops count passes to measure time,
 * at 60 to the second, with a limit of 200 in case the object is never destroyed.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace gadgets_controllers_test {

using gadget_test::Stage;
namespace A = alt::Gadget::AlienController;
namespace C = alt::Gadget::EnemyController;

// Keeps the order of the input, which the checks by index below rely on.
std::vector<Sprite*> with_animation(const std::vector<Sprite*>& made, const char* name) {
  std::vector<Sprite*> out;
  for (Sprite* s : made) {
    if (s->animation_is(name)) out.push_back(s);
  }
  return out;
}

TEST(AlienControllers, APodGrowsItsBlobsOozesAndHatchesItsEnemyAfterTwoSeconds) {
  struct Case {
    double successor_flag;
    size_t successors;
  };
  // With the flag at 0 the pod leaves one successor; at 1 it leaves none.
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    Stage s;
    s.clear_ground();
    Sprite* pod = s.gadget(gadget_kind::alien_controller, 400, 300);
    s.v(pod, A::npc_type) = npc_kind::forest_critter;
    s.v(pod, A::size) = 1.5;
    s.v(pod, A::no_successor) = c.successor_flag;
    s.each(alien_controller_events, pod);
    const std::vector<Sprite*> blobs = with_animation(s.made(type_id::Effects), "Alien Controller");
    ASSERT_EQ(blobs.size(), 9u);
    EXPECT_EQ(s.level.value(*blobs[0], alt::Effects::variable2), 0.5) << "the centre shows at once";
    // A start below 0 delays a blob's appearance, so the eight outer ones follow the centre.
    for (size_t i = 1; i < blobs.size(); ++i) EXPECT_LT(s.level.value(*blobs[i], alt::Effects::variable2), 0);
    EXPECT_EQ(s.level.sounds().size(), 3u) << "the first-frame burst";
    s.level.commit();
    // Starts at 1 because the pass above already counts; 120 passes make the two seconds.
    int passes = 1;
    while (!pod->is_destroyed() && passes < 200) {
      s.each(alien_controller_events, pod);
      ++passes;
    }
    EXPECT_EQ(passes, 120);
    for (Sprite* b : blobs) EXPECT_TRUE(b->is_destroyed());
    EXPECT_EQ(s.level.value(*blobs[4], alt::Effects::variable2), 1) << "grown to full size";
    const std::vector<Sprite*> npcs = s.made(type_id::NPC);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(s.v(npcs[0], alt::NPC::type), npc_kind::forest_critter);
    EXPECT_EQ(s.v(npcs[0], alt::NPC::variable), 6);
    EXPECT_EQ(with_animation(s.made(type_id::Effects), "Default2").size(), 14u) << "the shell";
    const std::vector<Sprite*> next = s.made(type_id::Gadget);
    ASSERT_EQ(next.size(), c.successors);
    if (!next.empty()) {
      EXPECT_EQ(s.v(next[0], alt::Gadget::kind), gadget_kind::enemy_controller);
      EXPECT_EQ(s.v(next[0], C::size), 1.5);
    }
  }
}

TEST(AlienControllers, ASnapWithNoFloorBelowStopsThirtyStepsDown) {
  Stage s;
  s.clear_ground();
  Sprite* pod = s.gadget(gadget_kind::alien_controller, 400, 300);
  s.v(pod, A::surface) = 1;
  s.each(alien_controller_events, pod);
  // Thirty steps of 8 pixels: 300 + 240 = 540.
  EXPECT_EQ(pod->exact_y, 540);
  EXPECT_NEAR(pod->get_width(), 64, 1e-3);
}

struct RideStage : Stage {
  RideStage() {
    clear_ground();
    enemy = level.place(type_id::NPC, 400, 300);
    v(enemy, alt::NPC::id) = 77;
    v(enemy, alt::NPC::usurper) = 1;
    v(enemy, alt::NPC::direction) = -1;
    // Placed away from the enemy at (400, 300), so that reaching its position proves the
    // controller moved there.
    controller = gadget(gadget_kind::enemy_controller, 0, 0);
    v(controller, C::npc_id) = 77;
  }
  // Runs the one controller only, with no commit and no advance of the frame counter.
  void pass() { each(enemy_controller_events, controller); }
  Sprite* enemy = nullptr;
  Sprite* controller = nullptr;
};

TEST(EnemyControllers, AControllerRidesItsEnemyFacingItsWay) {
  RideStage s;
  s.pass();
  EXPECT_EQ(s.v(s.controller, C::attached), 1);
  EXPECT_EQ(s.controller->exact_x, 400);
  // The controller sits 55% of the enemy's height above its position.
  EXPECT_EQ(s.controller->exact_y, 300 - 0.55 * s.enemy->get_height());
  EXPECT_LT(s.controller->get_width(), 0) << "facing left with its enemy";
  EXPECT_EQ(s.v(s.controller, C::size), 1);
  EXPECT_FALSE(s.made(type_id::Effects).empty()) << "a trail particle";
}

TEST(EnemyControllers, LosingItsEnemyItPopsUpFallsAndBurstsIntoFourPieces) {
  RideStage s;
  // The enemy stays in place with its id; clearing this mark alone makes the controller let go.
  s.v(s.enemy, alt::NPC::usurper) = 0;
  s.pass();
  EXPECT_EQ(s.controller->exact_x, 400) << "moved onto the enemy first";
  EXPECT_EQ(s.v(s.controller, C::fall_state), 2) << "let go in the same frame";
  EXPECT_EQ(s.controller->layer->index, level_layer::front);
  int passes = 1;
  while (!s.controller->is_destroyed() && passes < 200) {
    // Set again before every pass, since the burst reads it in whichever pass it happens. The
    // angles become 45 + 10 = 55, then 145, 235 and 325.
    s.level.global(global_value::scratch_x) = 10;  // as the pass's other groups leave it
    s.pass();
    ++passes;
  }
  EXPECT_NEAR(passes, 66, 1) << "1.1 s";
  // The pieces' angles are 90 x their number + 45, turned by the x register.
  const std::vector<Sprite*> pieces = with_animation(s.made(type_id::Effects), "Deathblock");
  ASSERT_EQ(pieces.size(), 4u);
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i]->get_angle(), 55 + 90.0 * i, 1e-3) << i;
  // The index register is left one past the last piece, number 3.
  EXPECT_EQ(s.level.global(global_value::scratch_index), 4);
  ASSERT_FALSE(s.level.sounds().empty());
  EXPECT_EQ(s.level.sounds().back().sound, sound_id::enemy_burst);
}

TEST(EnemyControllers, AControllerWithoutAnEnemyPulsesInPlace) {
  RideStage s;
  s.v(s.controller, C::npc_id) = 0;
  // 100 passes go well beyond the 66 or so after which a controller that has let go bursts, so
  // surviving them shows that it never started to fall.
  for (int i = 0; i < 100; ++i) s.pass();
  EXPECT_EQ(s.v(s.controller, C::fall_state), 0);
  EXPECT_FALSE(s.controller->is_destroyed());
}

}  // namespace
