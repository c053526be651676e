#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/dream_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/sprite.h"

namespace dream_creature_test {

namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;

struct CreatureStage : area10_test::FinaleStage {
  explicit CreatureStage(double stage) : FinaleStage(false) {
    place(type_id::Scroll, 0, 0);
    place(type_id::ViewAnchor, 0, 0);
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    set_flag(level_flag::function_groups_active, true);
    set_key("nmset", stage);
    creature = npc(npc_kind::dream_creature, 400, 600, 9, -1);
  }
  FrameObject* linked_body() {
    for (FrameObject* b : all(type_id::DreamCreatureBody)) {
      if (!b->is_destroyed() && value(*b, D::npc_id) == 9) return b;
    }
    return nullptr;
  }
  int afterimages(double mark) {
    int n = 0;
    for (FrameObject* b : all(type_id::DreamCreatureBody)) n += !b->is_destroyed() && value(*b, D::npc_id) == mark ? 1 : 0;
    return n;
  }
  // Passes with the frame's clock running, for the timed events.
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      pass();
    }
  }
  Sprite* creature = nullptr;
};

// The first pass makes the body and sets up the stage's variant; the body runs from the next.
TEST(DreamCreature, TheFirstPassSetsUpTheStagesVariant) {
  struct Case {
    double stage, maxspeed, enabled, state, height_factor, jitter;
    const char* animation;
  };
  for (const Case& c : {Case{0, 175, 1, 0, 1, 0.2, ""}, Case{1, 175, 0, 1, 1, 0.2, "Attack"},
                        Case{2, 175, 1, 0, 1, 0.1, "Fly Charge"}, Case{3, 175, 0, 0, 20, 0.2, "Tri Front"},
                        Case{4, 20, 1, 0, 20, 0.2, "Crawl"}}) {
    CreatureStage s(c.stage);
    s.story().set_double_if_absent("harrik_score", 2);
    s.run();
    FrameObject* body = s.linked_body();
    ASSERT_NE(body, nullptr) << c.stage;
    EXPECT_EQ(s.value(*s.creature, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(s.value(*s.creature, N::maxhealth), 1080);
    EXPECT_EQ(s.value(*s.creature, N::health), 1080);
    EXPECT_EQ(s.text(*s.creature, N::weaknesses), "") << "every hit is deflected";
    EXPECT_EQ(s.value(*s.creature, N::maxspeed), c.stage == 1 ? 235 - 30 * 2 : c.maxspeed) << c.stage;
    EXPECT_EQ(s.value(*s.creature, N::enabled), c.enabled) << c.stage;
    EXPECT_EQ(s.value(*body, D::state), c.state) << c.stage;
    EXPECT_EQ(s.value(*body, D::height_factor), c.height_factor) << c.stage;
    EXPECT_DOUBLE_EQ(s.value(*body, D::jitter_amplitude), c.jitter) << c.stage;
    if (c.stage > 0) {
      EXPECT_EQ(static_cast<Sprite*>(body)->get_animation_name(), c.animation) << c.stage;
    }
    EXPECT_EQ(s.afterimages(-1), 0) << "the new body joins its list only at the commit";
  }
}

// The body stands on the NPC, mirrored by its facing, grey; it trails red afterimages.
TEST(DreamCreature, TheBodyFollowsFlickersAndTrails) {
  CreatureStage s(0);
  s.run(6);
  Sprite* body = static_cast<Sprite*>(s.linked_body());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->exact_x, 400);
  EXPECT_EQ(body->exact_y, 600);
  EXPECT_LT(body->get_width(), 0) << "facing left mirrors it";
  EXPECT_GE(body->color.r, 32);
  EXPECT_LE(body->color.r, 96);
  EXPECT_EQ(body->color.r, body->color.g);
  EXPECT_GE(s.afterimages(-1), 1);
  // The pass its health reaches 0 the placing destroys the body; the trails that follow still see
  // it (it stays in its list to the pass's end) and leave its last afterimage.
  s.value(*s.creature, N::health) = 0;
  const int images = s.afterimages(-1);
  s.f.total_time += 0.1;  // the afterimage's 0.08 s due
  s.run();
  EXPECT_EQ(s.linked_body(), nullptr) << "a dead body goes";
  EXPECT_EQ(s.afterimages(-1), images + 1) << "its last afterimage";
  EXPECT_FALSE(s.creature->is_destroyed()) << "only the defeat takes the NPC away";
}

// The defeat: every red shot bursts and every shockwave goes at once; five seconds later the
// creature, its body and the flyer's tail are gone and "changedream" is made.
TEST(DreamCreature, TheDefeatEndsTheCreatureAfterFiveSeconds) {
  CreatureStage s(1);
  s.run();
  FrameObject* body = s.linked_body();
  ASSERT_NE(body, nullptr);
  Sprite* shot = s.place(type_id::Effects, 100, 100);
  s.value(*shot, alt::Effects::type) = effect_kind::homing_red_shot;
  Sprite* wave = s.place(type_id::Randoms, 100, 100);
  s.value(*wave, alt::Randoms::type) = random_type::generator;
  s.value(*wave, alt::Randoms::Generator::kind) = generator_kind::fire_wave;
  Sprite* tail = s.gadget(gadget_kind::nightmare_segment, 100, 100);
  start_dream_defeat(*body);
  s.run();
  EXPECT_EQ(s.value(*shot, alt::Effects::variable9), 1);
  EXPECT_TRUE(wave->is_destroyed());
  EXPECT_DOUBLE_EQ(s.value(*body, D::jitter_amplitude), 0.8);
  EXPECT_EQ(s.value(*body, D::afterimage_plain), 0);
  int passes = 1;
  while (!s.creature->is_destroyed() && passes < 400) {
    s.run();
    ++passes;
  }
  EXPECT_NEAR(passes, 300, 1) << "five seconds at 60 passes a second";
  EXPECT_TRUE(body->is_destroyed());
  EXPECT_TRUE(tail->is_destroyed());
  EXPECT_TRUE(s.scene().has("changedream"));
  EXPECT_EQ(s.key("changedream"), 0);
}

// The crawler's defeat skips its first two seconds: the protagonist is held and the first flash
// comes in its first pass.
TEST(DreamCreature, TheCrawlersDefeatHoldsTheProtagonistAtOnce) {
  CreatureStage s(4);
  s.run();
  FrameObject* body = s.linked_body();
  ASSERT_NE(body, nullptr);
  const size_t effects = s.all(type_id::Effects).size();
  start_dream_defeat(*body);
  s.run();
  EXPECT_EQ(s.value(*s.mother, alt::Mother::stop), 1);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::anilock), 0);
  EXPECT_EQ(s.value(*s.creature, N::moving), 0);
  EXPECT_GT(s.all(type_id::Effects).size(), effects + 2) << "the flash and two black puffs";
  EXPECT_EQ(s.value(*body, D::afterimage_plain), 1);
  int passes = 1;
  while (!s.creature->is_destroyed() && passes < 400) {
    s.run();
    ++passes;
  }
  EXPECT_NEAR(passes, 181, 1) << "three seconds after the first pass";
}

}  // namespace

namespace dream_creature_test {

// The crawler fades in deflecting every hit, then can be hurt and hurts by touch; 80 points of
// damage or the left 35 % of the view end its crawl.
TEST(DreamCreature, TheCrawlerFadesInThenEndsByDamageOrDistance) {
  CreatureStage s(4);
  s.creature->set_position(900, 600);
  s.value(*s.creature, N::x) = 900;
  s.mother->set_position(900, 620);
  s.run(2);
  FrameObject* body = s.linked_body();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(s.text(*s.creature, N::weaknesses), "");
  EXPECT_EQ(s.contact_boxes(), 0) << "no touch while fading in";
  int passes = 0;
  while (s.value(*body, D::state_timer) < 100 && passes < 200) {
    s.run();
    ++passes;
  }
  EXPECT_EQ(s.value(*body, D::state_timer), 100);
  EXPECT_EQ(s.value(*body, D::height_factor), 1);
  EXPECT_EQ(s.text(*s.creature, N::weaknesses), "1,1,1,1,1,1,100,1,1,1,1");
  EXPECT_EQ(s.value(*s.creature, N::moving), 1);
  s.run();
  EXPECT_GE(s.contact_boxes(), 1);
  s.value(*s.creature, N::health) = 1000;
  s.run();
  EXPECT_EQ(s.value(*body, D::state), 4);
  EXPECT_EQ(s.text(*s.creature, N::weaknesses), "") << "immune from its defeat on";

  for (const double x : {448.0, 200.0}) {
    CreatureStage near(4);
    near.creature->set_position(x, 600);
    near.value(*near.creature, N::x) = x;
    near.run(2);
    ASSERT_NE(near.linked_body(), nullptr);
    EXPECT_EQ(near.value(*near.linked_body(), D::state), 4) << x;
    EXPECT_EQ(near.linked_body()->color.a, 255) << x;
  }
}

}  // namespace

namespace dream_creature_test {

// A walker that has landed from its entry hop, walking at x 640.
struct WalkerStage : CreatureStage {
  explicit WalkerStage(double score) : CreatureStage(1) {
    story().set_double_if_absent("harrik_score", score);
    run();
    body = linked_body();
    value(*body, D::state) = 0;
    value(*body, D::state_timer) = 0;
    creature->set_position(640, 1376);
  }
  FrameObject* body = nullptr;
};

// The slam comes after 270 + 30 x score units of walking; from a score of 3 it never comes and
// the walker sheds flowers instead.
TEST(DreamCreature, TheWalkersSlamWaitsLongerWithTheScore) {
  for (const double score : {0.0, 2.0, 3.0}) {
    WalkerStage s(score);
    int slam_at = 0;
    for (int i = 1; i <= 400 && slam_at == 0; ++i) {
      s.run();
      if (s.value(*s.body, D::state) == 3) slam_at = i;
    }
    if (score < 3) {
      EXPECT_NEAR(slam_at, 270 + 30 * score, 1) << score;
    } else {
      EXPECT_EQ(slam_at, 0);
      EXPECT_EQ(s.value(*s.creature, N::maxspeed), 145);
      EXPECT_TRUE(s.scene().has("goodflower"));
    }
  }
}

// The debris a walker's strike throws (the swipe's and the slam's, as "Attack" reaches its frame 8):
// every piece an effect on "Sprites" at (x, 1376 - random(10)), its y drawn first, then its debris
// string's gravity G (normal: -500 - random(800); heavy: -700 - random(800)), then the string's
// direction random(1000) - 500; the pieces follow one another in the pass's draws. The pieces are
// the effects the strike's pass makes with the string's ballistic speed of -3000.
// The placeholder's animations hold four frames: the strike's "Attack" reaches frame 8.
void give_attack_animation(Sprite& s) {
  static AnimationFrame frames[12];
  static AnimationDirection direction;
  static Animation attack;
  for (AnimationFrame& fr : frames) fr = AnimationFrame{s.direction->frames[0].image, 1.0f};
  direction.frame_count = 12;
  direction.frames = frames;
  attack = Animation{"Attack", 1, &direction};
  s.set_animation_table(&attack, 1);
  s.set_animation("Attack");
}
struct DebrisCase {
  const char* what;
  double state;  // 2 the swipe, 3 the slam
  int pieces;
  double gravity_from;
};
TEST(DreamCreature, TheWalkersStrikeDebrisDrawItsHeightThenItsGravityThenItsDirection) {
  for (const DebrisCase& c : {DebrisCase{"the swipe's", 2, 5, -500}, DebrisCase{"the slam's", 3, 7, -700}}) {
    WalkerStage s(0);
    Sprite& body = *static_cast<Sprite*>(s.body);
    s.value(body, D::state) = c.state;
    s.value(body, D::state_timer) = c.state == 3 ? 4 : 1;  // the slam past its wind-up
    give_attack_animation(body);
    body.force_frame(8);
    body.stop_animation();
    const std::vector<FrameObject*> before = s.all(type_id::Effects);
    const uint32_t seed = random_seed();
    s.run();
    std::vector<FrameObject*> pieces;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (std::find(before.begin(), before.end(), e) == before.end() && s.value(*e, alt::Effects::movespeed) == -3000) {
        pieces.push_back(e);
      }
    }
    ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces) << c.what;
    int at = 0;
    for (FrameObject* e : pieces) {
      bool found = false;
      for (int k = at; k < at + 16 && !found; ++k) {
        const int y = static_cast<int>(1376 - level_test::draw_after(seed, k, 10));
        const double gravity = c.gravity_from - level_test::draw_after(seed, k + 1, 800);
        const double direction = level_test::draw_after(seed, k + 2, 1000) - 500;
        if (e->y == y && s.value(*e, alt::Effects::gravity) == gravity && s.value(*e, alt::Effects::movedir) == direction) {
          found = true;
          at = k + 3;
        }
      }
      EXPECT_TRUE(found) << c.what << ": a piece at y " << e->y << ", gravity " << s.value(*e, alt::Effects::gravity);
    }
  }
}

// A wall turns the walker and, below a score of 3, starts a hop toward the protagonist's x held
// inside 304..976; a full first stalk starts the defeat.
TEST(DreamCreature, TheWalkerHopsFromWallsAndFallsToTheStalk) {
  WalkerStage s(0);
  s.mother->set_position(1200, 1376);
  s.value(*s.creature, N::colliding) = 1;
  s.run();
  EXPECT_EQ(s.value(*s.body, D::state), 1);
  EXPECT_EQ(s.value(*s.body, D::target_x), 976);
  EXPECT_EQ(s.value(*s.creature, N::enabled), 0);
  EXPECT_EQ(static_cast<Sprite*>(s.body)->get_animation_name(), "Turn");
  s.set_key("lerp_stalk1", 1);
  s.run();
  EXPECT_EQ(s.value(*s.body, D::state), 4);
}

}  // namespace

namespace dream_creature_test {

int red_shots(CreatureStage& s) { return s.effects_of(effect_kind::homing_red_shot); }

// The column fades in, bobs and attacks with rising columns of red shots; from a score of 6 it
// only sheds flowers; both full stalks start its defeat.
TEST(DreamCreature, TheColumnRaisesColumnsUnlessCalm) {
  for (const double score : {0.0, 6.0}) {
    CreatureStage s(3);
    s.story().set_double_if_absent("pimbrel_score", score);
    s.run(80);
    FrameObject* body = s.linked_body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(s.value(*body, D::state), 1) << "faded in";
    EXPECT_EQ(body->color.a, 255);
    EXPECT_NEAR(s.value(*s.creature, N::y), 600 + 8 * std::sin(s.value(*body, D::variant_value_d) * 3.14159265358979 / 180), 1e-6);
    for (int i = 0; i < 200 && s.value(*body, D::variant_value_e) < 200; ++i) s.run();
    static_cast<Sprite*>(body)->force_frame(4);  // the pose's animation has played to its held frame
    s.run(2);
    static_cast<Sprite*>(body)->force_frame(4);
    s.run(200);
    if (score < 6) {
      EXPECT_GT(red_shots(s), 0) << "the sweep raised columns";
      for (FrameObject* e : s.all(type_id::Effects)) {
        if (e->is_destroyed() || s.value(*e, alt::Effects::type) != effect_kind::homing_red_shot) continue;
        EXPECT_NE(static_cast<Sprite*>(e)->shape().flags & kShapePointMode, 0u) << "collision type 1";
      }
    } else {
      EXPECT_EQ(red_shots(s), 0);
      EXPECT_TRUE(s.scene().has("goodflower"));
    }
    s.set_key("lerp_stalk1", 1);
    s.set_key("lerp_stalk2", 1);
    s.run();
    EXPECT_EQ(s.value(*body, D::state), 4);
  }
}

// The fade-in's alpha is (1 - (factor - 1) / 19) x 255 worked out in double precision, its
// fraction cut: at a factor whose step lands a hair under a whole alpha it is the step below.
TEST(DreamCreature, TheFadeInsAlphaIsWorkedOutInDoublePrecision) {
  CreatureStage s(3);
  Sprite* body = s.place(type_id::DreamCreatureBody, 0, 0);
  for (const double before : {20.0, 20.91331269349845, 19.109391124871, 1.2270381836945299}) {
    SCOPED_TRACE(before);
    s.value(*body, D::height_factor) = before;
    const double dt = 1.0 / 60;
    const double factor = before - (before * 3 * dt + dt);
    const double alpha = std::clamp(std::trunc((1 - (factor - 1) / 19) * 255), 0.0, 255.0);
    EXPECT_FALSE(fade_in_dream_body(*body));
    EXPECT_EQ(body->color.a, alpha);
  }
}

// The side attack turns past frame 3 of "Tri Turn" into "Tri Side", restarted at that animation's
// own speed (the turn plays at 8).
TEST(DreamCreature, TheColumnsSidePosePlaysAtItsOwnSpeed) {
  CreatureStage s(3);
  s.run(80);
  Sprite* body = static_cast<Sprite*>(s.linked_body());
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(s.value(*body, D::state), 1);
  s.value(*body, D::variant_value_e) = 200;  // the attack has started
  body->set_animation("Tri Turn");
  body->restart_animation();
  body->set_animation_speed(8);
  body->force_frame(4);
  s.run();
  ASSERT_TRUE(body->animation_is("Tri Side"));
  EXPECT_EQ(body->get_frame(), 1);
  EXPECT_EQ(s.value(*body, D::variant_value_c), 1) << "the side attack";
  Sprite* own = s.place(type_id::DreamCreatureBody, 0, 0);
  own->set_animation("Tri Side");
  own->restart_animation();
  body->update_animation(0.3);
  own->update_animation(0.3);
  EXPECT_GT(own->get_frame(), 1);
  EXPECT_EQ(body->get_frame(), own->get_frame());
}

}  // namespace

namespace dream_creature_test {

// The flyer makes its tail of five segments, hovers for 1.5 s, then flies its figure eight and
// fires a shot to each side per loop of its attack; both full stalks start its defeat.
TEST(DreamCreature, TheFlyerHoversThenFiresItsVolleys) {
  CreatureStage s(2);
  s.run();
  EXPECT_EQ(s.standing(type_id::Gadget), 5);
  FrameObject* body = s.linked_body();
  ASSERT_NE(body, nullptr);
  int passes = 1;
  while (s.value(*body, D::state) == 0 && passes < 200) {
    s.run();
    ++passes;
  }
  EXPECT_NEAR(passes, 91, 1) << "1.5 s of hovering";
  EXPECT_EQ(s.value(*body, D::state), 1);
  Sprite* b = static_cast<Sprite*>(body);
  EXPECT_EQ(b->get_animation_name(), "Fly Attack");
  for (int frame : {2, 2, 3, 5, 5}) {
    b->force_frame(frame);
    s.run();
  }
  EXPECT_EQ(red_shots(s), 2) << "one shot each way, the latch holding a repeated frame";
  s.set_key("lerp_stalk1", 1);
  s.set_key("lerp_stalk2", 1);
  s.run();
  EXPECT_EQ(s.value(*body, D::state), 4);
}

}  // namespace
