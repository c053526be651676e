// The creature's head-down state: the untouched hang that times out, the pull, fall, landing and
// punch that plant a seed and ride back, the last seed that beats the rider, and the collapse.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"

namespace creature_head_down_test {

using area08_test::animate;
using area08_test::Stance;
namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

struct HeadDown : Stance {
  Sprite* rider = nullptr;  // the rider's box
  Sprite* sprite = nullptr;  // the rider's sprite
  Sprite* yeska = nullptr;
  HeadDown() : Stance(CreatureAnimation::head_down) {
    rider = box(creature_box::rider);
    sprite = place(type_id::N_Mother, key("mo_mainx"), key("mo_mainy") - 100);
    set_key("mo_summon", 0);  // as the pose reset into the state leaves it
    value(*rider, N::health) = 5000;
    yeska = place(type_id::N_Yeska, key("mo_mainx") + 300, key("mo_ground"));
    set_key("yeska_seed", 0);
    set_key("yeska_talk", 0);
    set_key("mo_behave", static_cast<int>(CreatureBehaviour::roaming));
  }
  int lines(double text_id) {
    int n = 0;
    for (FrameObject* m : all(type_id::MenuElement)) {
      n += !m->is_destroyed() && value(*m, alt::MenuElement::text_id) == text_id ? 1 : 0;
    }
    return n;
  }
  // The beam catches the rider at tick 20; the box lands at once and the companion punches.
  void pull_land_and_punch() {
    animate(*this, 21);
    value(*rider, N::usurper) = 2;
    animate(*this);
    EXPECT_EQ(key("mo_animvar3"), 1);
    EXPECT_EQ(value(*rider, N::gravity), 3000);
    value(*rider, N::air) = air_state::grounded;
    animate(*this);
    EXPECT_EQ(key("mo_animvar3"), 3);  // landed (2) and counting
    set_key("yeska_seed", 3);
    yeska->set_animation("Punch");
    yeska->force_frame(5);
    animate(*this);
    EXPECT_EQ(key("mo_animvar3"), 1000);
    EXPECT_EQ(key("yeska_seed"), 4);
  }
};

// Left hanging, the rider summons at tick 100 (line 2744 once, unless the companion has talked or
// in boss rush) and the state ends at 250 into the recovery, the box shut again.
TEST(CreatureHeadDown, AnUntouchedRiderSummonsAndTheStateTimesOut) {
  struct Case {
    bool boss_rush;
    double talk;
    int lines;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{false, 1000, 0}}) {
    HeadDown city;
    Sprite* dasher = city.npc(npc_kind::city_dasher, 3000, 300);
    if (c.boss_rush) city.story().set_double_if_absent("bossrush", 1);
    city.set_key("yeska_talk", c.talk);
    animate(city);
    EXPECT_EQ(city.value(*dasher, N::health), 0);
    EXPECT_EQ(city.text(*city.rider, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
    animate(city, 98);
    EXPECT_EQ(city.key("mo_summon"), 0);
    animate(city);
    EXPECT_EQ(city.key("mo_summon"), 1);
    animate(city, 20);
    EXPECT_EQ(city.lines(city_text::rider_summons), c.lines);
    EXPECT_EQ(city.passes_in(CreatureAnimation::head_down), 250 - 120);
    EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::recovery));
    EXPECT_TRUE(city.sprite->animation_is("Ride"));
    EXPECT_EQ(city.text(*city.rider, N::weaknesses), "0,0,0,0,0,0,0,0,0,0,0");
  }
}

// Pulled, landed and punched: the floor of 200 holds until the punch, which takes 35 % at once;
// a seed is planted, the rocks are asked for, and 100 ticks later the rider summons and after 80
// more is back in the saddle in the recovery state.
TEST(CreatureHeadDown, APunchPlantsASeedAndTheRiderRidesBack) {
  HeadDown city;
  city.pull_land_and_punch();
  EXPECT_EQ(city.key("mo_seeded"), 1);
  EXPECT_TRUE(city.scene().has("mo_rock"));
  EXPECT_TRUE(city.scene().has("mo_firstseed"));
  EXPECT_EQ(city.value(*city.rider, N::health), 5000 - 0.35 * 5000);
  EXPECT_TRUE(city.sprite->animation_is("Punched"));
  animate(city, 99);
  EXPECT_EQ(city.key("mo_summon"), 0);
  animate(city);
  EXPECT_EQ(city.key("mo_animvar3"), 1160);
  EXPECT_TRUE(city.sprite->animation_is("Summon"));
  EXPECT_EQ(city.passes_in(CreatureAnimation::head_down), 20);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::recovery));
}

// A landed rider cannot drop below 200 before the punch; the punch never leaves it below 200.
TEST(CreatureHeadDown, TheLandedRiderKeepsAtLeast200) {
  HeadDown city;
  value(*city.rider, N::health) = 300;
  animate(city, 21);
  value(*city.rider, N::usurper) = 2;
  animate(city);
  value(*city.rider, N::air) = air_state::grounded;
  animate(city);
  value(*city.rider, N::health) = 20;
  animate(city);
  EXPECT_EQ(city.value(*city.rider, N::health), 200);
  city.set_key("yeska_seed", 3);
  city.yeska->set_animation("Punch");
  city.yeska->force_frame(5);
  animate(city);
  EXPECT_EQ(city.value(*city.rider, N::health), 200);
}

// The last seed the fight asks for empties the box's weaknesses and beats the rider 50 ticks
// after the punch, with no summon.
TEST(CreatureHeadDown, TheLastSeedBeatsTheRider) {
  HeadDown city;
  city.set_key("mo_seeded", 3);
  city.pull_land_and_punch();
  EXPECT_EQ(city.text(*city.rider, N::weaknesses), "");
  animate(city, 49);
  EXPECT_NE(city.key("mo_behave"), static_cast<int>(CreatureBehaviour::defeated));
  animate(city);
  EXPECT_EQ(city.key("mo_behave"), static_cast<int>(CreatureBehaviour::defeated));
  EXPECT_EQ(city.value(*city.rider, N::health), 0);
  EXPECT_EQ(city.key("mo_summon"), 0);
}

// The collapse: the back legs stay, every other body part falls and lies still after its second
// ground contact, with sound 23 at each contact.
TEST(CreatureHeadDown, ThePartsBounceOnceAndLieStill) {
  HeadDown city;
  std::vector<std::pair<Sprite*, double>> legs;
  for (FrameObject* p : city.all(type_id::BossPart)) {
    if (value(*p, B::kind) == creature_part::leg_back) legs.emplace_back(static_cast<Sprite*>(p), p->exact_y);
  }
  animate(city, 200);
  int falling = 0;
  for (FrameObject* p : city.all(type_id::BossPart)) {
    const double kind = value(*p, B::kind);
    if (kind <= 0 || kind >= creature_part::ball) continue;
    ++falling;
    EXPECT_EQ(value(*p, B::offset_x), 2) << kind;
  }
  EXPECT_GT(falling, 0);
  EXPECT_EQ(city.played(sound_id::crash), 2 * falling);
  for (auto& [leg, y] : legs) EXPECT_EQ(leg->exact_y, y);
}

}  // namespace

namespace creature_head_down_test {

// Without the rider's sprite, the view anchor and the camera's scroll, the state still runs its
// course: the steps that would work at their positions are skipped.
TEST(CreatureHeadDown, RunsWithoutTheRidersSpriteTheViewAndTheScroll) {
  Stance city(CreatureAnimation::head_down);
  for (int type : {type_id::N_Mother, type_id::ViewAnchor, type_id::Scroll}) {
    for (FrameObject* o : city.all(type)) o->destroy();
  }
  city.f.flush_destroyed();
  city.set_key("mo_summon", 0);
  EXPECT_EQ(city.passes_in(CreatureAnimation::head_down), 250);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::recovery));
}

}  // namespace
