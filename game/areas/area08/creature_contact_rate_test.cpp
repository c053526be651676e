// The creature's body box and its slamming tail drop a hurt box on the protagonist on every pass
// of contact; his invincibility after a hit must absorb the extra boxes of a fast frame rate, so
// standing against the creature costs the same health at any rate.

#include <gtest/gtest.h>

#include <utility>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/player/player_test_support.h"
#include "runtime/scene/hashtable.h"

namespace creature_contact_rate_test {

constexpr double kFeet = player_test::kFloorTop;

// The protagonist at x 640 at `fps`, a city enemy far off keeping the section on (a spring trap,
// which stays where it is placed while off the view; a dasher would aim and dash away), and the fight
// built with the creature's main point at `main_x`; limits beyond reach keep him from being
// pushed out.
struct CreatureStage : area_test::RateStage {
  CreatureStage(int fps, double main_x) : RateStage(fps, 1280, 640) {
    Sprite* trap = place(type_id::NPC, 3000, kFeet - 20);
    value(*trap, alt::NPC::type) = npc_kind::city_spring_trap;
    for (auto [k, v] : {std::pair{"mo_mainx", main_x}, {"mo_mainy", kFeet - 176}, {"mo_limitl", 100000.0},
                        {"mo_limitr", -100000.0}, {"mo_animation", 99.0}}) {
      scene().set_double_if_absent(k, v);
    }
    set_creature_fight_on(f, true);
    run(4);
  }
};

// Health lost in 2.5 seconds standing in the body of a creature built round him.
double health_lost_to_the_creature(int fps) {
  CreatureStage level(fps, 640);
  Hashtable& scene = level.scene();
  // The test content's images carry no pixels to test: the body box is tested as a box, and the
  // creature is moved so that the box's middle is on his.
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (value(*n, alt::NPC::type) != creature_box::body) continue;
    static_cast<Sprite*>(n)->set_collision_type(collision_type::box);
    const double mid_x = (n->get_box_edge(BoxEdge::left) + n->get_box_edge(BoxEdge::right)) / 2.0;
    const double mid_y = (n->get_box_edge(BoxEdge::top) + n->get_box_edge(BoxEdge::bottom)) / 2.0;
    scene.add_double("mo_mainx", 640 - mid_x);
    scene.add_double("mo_mainy", kFeet - 48 - mid_y);
  }
  return area_test::health_lost_over(level, fps, 2.5);
}

// Health lost in 2.5 seconds of a tail slam whose tail covers him, the creature's body well away
// (its tail hurts from the slam's tick 50, 1.67 seconds in).
double health_lost_to_the_tail(int fps) {
  CreatureStage level(fps, 640 + 2500);
  for (FrameObject* p : level.all(type_id::BossPart)) {
    if (value(*p, alt::BossPart::CityCreature::kind) != creature_part::tail) continue;
    Sprite* tail = static_cast<Sprite*>(p);
    tail->set_collision_type(collision_type::box);
    tail->set_width(8000);
    tail->set_height(8000);
  }
  Hashtable& scene = level.scene();
  for (const char* k : {"mo_animvar1", "mo_animvar2", "mo_animvar3", "mo_animvar4"}) scene.set_double(k, 0);
  scene.set_double("mo_animation", static_cast<int>(CreatureAnimation::tail_slam));
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(CreatureContact, StandingInTheCreatureCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_creature);
}

TEST(CreatureContact, TheSlammingTailCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_tail);
}

}  // namespace
