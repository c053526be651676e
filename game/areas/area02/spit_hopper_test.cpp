/*
 * Drives a spit hopper through a real game frame and checks the values it leaves. The fixtures
 * place the NPC, run one pass so that it sets itself up, and keep pointers to the NPC and to its
 * body. The tests then overwrite state, sight or stomp values, run more passes and read the
 * result. State and timer live on the body, while health, harm, speed and weaknesses live on the
 * NPC.
 */
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "game/areas/area02/area02_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/sprite.h"

namespace spit_hopper_test {

using area02_test::Desert;
namespace N = alt::NPC;
namespace H = alt::SpitHopperBody;

// The numbers the body's state value holds. They are doubles because object values are read as
// doubles, and whole numbers this small compare exactly.
constexpr double kWaiting = 0, kHopRequested = 1, kHopping = 2, kSkidding = 3, kStomped = 4, kSpitting = 6,
                 kSwallowed = 88;

// A hopper of `variant` at (400, 300), set up, the protagonist far away.
struct Hopper : Desert {
  explicit Hopper(double variant = 0) {
    n = npc(npc_kind::spit_hopper, 400, 300);
    // Written before the pass, because set-up copies the variant from the NPC to the body.
    value(*n, N::variable) = variant;
    pass();
    // Looked up only after the pass that creates it. The accessors below dereference it unchecked,
    // so a failed set-up has to be caught by a null check first.
    b = body(type_id::SpitHopperBody);
  }
  double& state() { return value(*b, H::state); }
  double& timer() { return value(*b, H::state_timer); }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(SpitHopper, SetsUpItsBodyAndValues) {
  Hopper t(1);
  ASSERT_NE(t.b, nullptr);
  EXPECT_EQ(t.value(*t.n, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(t.value(*t.b, H::npc_id), t.value(*t.n, N::id));
  EXPECT_EQ(t.value(*t.b, H::variant), 1);
  EXPECT_EQ(t.value(*t.n, N::width), 38);
  EXPECT_EQ(t.value(*t.n, N::health), 42);
  EXPECT_EQ(t.value(*t.n, N::stompable), 1);
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "1,1,0,0,1,0,60,0,0,1,1");
  EXPECT_TRUE(t.b->animation_is("Spit"));
}

// One pass from a state with the NPC as given: the state and timer it leaves.
TEST(SpitHopper, StateTable) {
  struct Case {
    const char* name;
    double variant, state, timer;
    double stompable, findplayer, speed;
    double next_state, next_timer;
  } cases[] = {
      {"a stomp interrupts the hop", 0, kHopping, 10, 2, -2, 100, kStomped, 1},
      {"a stomp interrupts the spit", 1, kSpitting, 50, 2, -2, 0, kStomped, 1},
      {"the stun lasts 60 ticks", 0, kStomped, 59, 1, -1, 0, kWaiting, 0},
      {"still stunned before 60", 0, kStomped, 58, 1, -1, 0, kStomped, 59},
      {"a requested hop starts", 0, kHopRequested, 0, 1, -2, 0, kHopping, 1},
      {"out of sight it skids (and counts in the same pass)", 0, kHopping, 5, 1, -1, 100, kSkidding, 1},
      {"still in sight it hops on", 0, kHopping, 5, 1, -2, 100, kHopping, 6},
      {"the skid ends at rest", 0, kSkidding, 0, 1, -1, 0, kWaiting, 0},
      {"the spit ends at 400", 1, kSpitting, 399, 1, -1, 0, kWaiting, 0},
  };
  // Each row gets a fresh hopper, so no state carries over. A state entered during a pass is also
  // counted in it: a stomp at hop timer 10 leaves timer 1, not 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hopper t(c.variant);
    t.protagonist_at(1000, 300);  // ahead of a hopper facing right, out of the spit window
    t.state() = c.state;
    t.timer() = c.timer;
    // 2 stands for a stomp that has just landed, 1 for a hopper that can be stomped. In the next
    // value, -2 means the protagonist is seen and -1 that he is not.
    t.value(*t.n, N::stompable) = c.stompable;
    t.value(*t.n, N::findplayer) = c.findplayer;
    t.value(*t.n, N::speed) = c.speed;
    t.value(*t.n, N::direction) = 1;
    t.pass();
    EXPECT_EQ(t.state(), c.next_state);
    EXPECT_NEAR(t.timer(), c.next_timer, 1e-9);
  }
}

TEST(SpitHopper, AHopLeapsAtTheProtagonistWithItsMarkerAndStompsRestoreHarm) {
  Hopper t;
  // To the left of the hopper at 400, so the hop must turn it to direction -1.
  t.protagonist_at(200, 300);
  t.state() = kHopRequested;
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::direction), -1);
  EXPECT_EQ(t.value(*t.n, N::speed2), -500);
  EXPECT_EQ(t.effects_of(effect_kind::alert_mark), 1);
  // Stomped: harmless for 60 ticks, then harmful again.
  t.value(*t.n, N::stompable) = 2;
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::hurtful), 0);
  t.value(*t.n, N::stompable) = 1;
  // The stomping pass already left the timer at 1, so the 59th of these passes reaches 60 and ends
  // the stun; the last one finds the hopper waiting.
  t.pass(60);
  EXPECT_EQ(t.state(), kWaiting);
  EXPECT_EQ(t.value(*t.n, N::hurtful), 1);
}

TEST(SpitHopper, WakesOnlyTheHoppingVariantWhenItSeesTheProtagonist) {
  for (double variant : {0.0, 1.0}) {
    SCOPED_TRACE(variant);
    Hopper t(variant);
    // The distance is 850 - 400 = 450, between the two limits.
    t.protagonist_at(850, 300);  // inside the 480 sight window, outside the 400 spit window
    t.value(*t.n, N::findplayer) = -2;
    t.pass();
    // The hopping variant goes from waiting through the request to the hop within this single
    // pass.
    EXPECT_EQ(t.state(), variant == 0 ? kHopping : kWaiting);
  }
}

// A bomb over the hopper's mouth: swallowed unless an item is held.
struct Swallow : Hopper {
  Swallow() {
    // The base constructor has already run the set-up, so the body exists here. Ten pixels below
    // its top edge makes the bomb overlap it.
    bomb = place(type_id::ExplosiveBody, b->exact_x, b->get_box_edge(BoxEdge::top) + 10);
    value(*bomb, alt::ExplosiveBody::body_class) = 2;
  }
  Sprite* bomb = nullptr;
};

TEST(SpitHopper, SwallowsABombTurnsHarmlessAndBurstsAt120Ticks) {
  Swallow t;
  t.pass();
  ASSERT_EQ(t.state(), kSwallowed);
  EXPECT_EQ(t.value(*t.bomb, alt::ExplosiveBody::detonate), 1);
  EXPECT_EQ(t.value(*t.n, N::invincible), 1);
  EXPECT_EQ(t.value(*t.n, N::hurtful), 0);
  EXPECT_EQ(t.value(*t.n, N::stompable), 0);
  // The swallowing pass counts as tick 1, so these bring the count to 119, the last tick alive;
  // the single pass after them is the 120th.
  t.pass(118);
  EXPECT_GT(t.value(*t.n, N::health), 0);
  t.pass();
  EXPECT_EQ(t.value(*t.n, N::health), 0) << "dies at 120 ticks with nothing hitting it";
  int bursts = 0;
  for (FrameObject* r : t.all(type_id::Randoms)) {
    bursts += t.value(*r, alt::Randoms::Generator::kind) == generator_kind::heavy_bomb_blast ? 1 : 0;
  }
  // Exactly one: a burst repeated on a later pass would fail as surely as a missing one.
  EXPECT_EQ(bursts, 1);
}

// A hopper at (400, 300) set up beside items at the given x, which it picks up.
struct HoldingHopper : Desert {
  explicit HoldingHopper(std::initializer_list<double> item_xs) {
    // The items are placed before the hopper's first pass, so that set-up finds them in reach.
    // They keep the order of the given positions, which the tests index by.
    for (double x : item_xs) items.push_back(gadget(gadget_kind::enemy_controller, x, 300));
    n = npc(npc_kind::spit_hopper, 400, 300);
    pass();
    b = body(type_id::SpitHopperBody);
  }
  std::vector<Sprite*> items;
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(SpitHopper, HoldingAnItemItCannotSwallowAndTakesNoDamageUntilItIsKnockedLoose) {
  HoldingHopper t{{410}};
  Sprite* item = t.items[0];
  Sprite* n = t.n;
  Sprite* b = t.b;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(t.value(*b, H::holds_item), 1);
  EXPECT_EQ(t.value(*item, alt::Gadget::Item::holder_id), t.value(*n, N::id));
  EXPECT_EQ(t.value(*n, N::drop), 5);
  // The same placing that gets a bomb swallowed by an empty-handed hopper; here the state must
  // stay at waiting.
  Sprite* bomb = t.place(type_id::ExplosiveBody, b->exact_x, b->get_box_edge(BoxEdge::top) + 10);
  t.value(*bomb, alt::ExplosiveBody::body_class) = 2;
  t.pass();
  EXPECT_EQ(t.value(*b, H::state), kWaiting);
  EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,-1,0,0,0,0");
  // One pass must undo the whole hold: the item's holder, the body's flag and the weaknesses,
  // which return to the set-up string.
  t.value(*item, alt::Gadget::Item::knocked_loose) = 1;
  t.pass();
  EXPECT_EQ(t.value(*item, alt::Gadget::Item::holder_id), 0);
  EXPECT_EQ(t.value(*b, H::holds_item), 0);
  EXPECT_EQ(t.text(*n, N::weaknesses), "1,1,0,0,1,0,60,0,0,1,1");
}

// Holding two items, one knocked loose: that one is let go and the hold ends, the other item kept.
TEST(SpitHopper, OneOfTwoItemsKnockedLooseEndsTheHold) {
  HoldingHopper t{{410, 390}};
  Sprite* loose = t.items[0];
  Sprite* kept = t.items[1];
  Sprite* n = t.n;
  Sprite* b = t.b;
  ASSERT_NE(b, nullptr);
  // A flag, not a count: it is 1 with two items held, and drops to 0 at the first loss although
  // the other item still names the hopper as its holder.
  ASSERT_EQ(t.value(*b, H::holds_item), 1);
  t.value(*loose, alt::Gadget::Item::knocked_loose) = 1;
  t.pass();
  EXPECT_EQ(t.value(*loose, alt::Gadget::Item::holder_id), 0);
  EXPECT_EQ(t.value(*kept, alt::Gadget::Item::holder_id), t.value(*n, N::id));
  EXPECT_EQ(t.value(*b, H::holds_item), 0);
}

TEST(SpitHopper, TouchHurtsOnlyWithinItsReach) {
  struct Case {
    double dx, dy;
    // Both limits are inclusive: 20 pixels aside and 64 above still touch, one pixel more does
    // not.
    int boxes;
  } cases[] = {{0, 0, 1}, {20, 0, 1}, {21, 0, 0}, {0, -64, 1}, {0, -65, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Hopper t;
    t.protagonist_at(400 + c.dx, 300 + c.dy);
    // Not seen, so that sight does not start a hop in the measured pass.
    t.value(*t.n, N::findplayer) = -1;
    t.pass();
    EXPECT_EQ(t.contact_boxes(), c.boxes);
  }
}

TEST(SpitHopper, KeepsItsBodyFiniteWithAZeroWidthAndStaysInTheRoom) {
  Hopper t;
  // A scale computed by dividing by a zero width would be infinite or NaN; the finite check
  // rejects both.
  t.value(*t.n, N::width) = 0;
  t.n->set_position(-30, 300);
  // The position is held both by the sprite and in the NPC's own x value, so both are moved out
  // past the left edge. The pass must bring x back to 0.
  t.value(*t.n, N::x) = -30;
  t.pass();
  EXPECT_TRUE(std::isfinite(t.b->get_width()));
  EXPECT_EQ(t.value(*t.n, N::x), 0);
}

}  // namespace
