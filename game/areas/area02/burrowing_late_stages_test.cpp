// The burrowing boss's stage 3 (stunned, the ally's bomb on its head, the first pool counted down
// into stage 4 or 5, the recovery without a bomb, the tip) and stage 4 (the ally fighting, the
// eruption's column and volley, the return to stage 1), stage 5 (the collapse, the second form, its
// volley by health) and stage 6 (the defeat, with and without the boss rush).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/area02/burrowing_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace burrowing_late_stages_test {

namespace C = alt::N_Controller::Burrowing;
namespace N = alt::NPC;
using burrowing_test::Fight;
using section_test::v;

struct Stage : Fight {
  explicit Stage(double stage, double timer) {
    update();
    c(C::stage) = stage;
    c(C::stage_timer) = timer;
  }
  Sprite* head() { return piece(burrowing::piece::hole); }
  int npcs_of(double kind) {
    const auto list = all(type_id::NPC);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](FrameObject* o) { return !o->is_destroyed() && v(o, N::type) == kind; }));
  }
  FrameObject* npc_of(double kind) {
    for (FrameObject* o : all(type_id::NPC)) {
      if (!o->is_destroyed() && v(o, N::type) == kind) return o;
    }
    return nullptr;
  }
  int effects_of(double kind) {
    const auto list = all(type_id::Effects);
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](FrameObject* o) { return !o->is_destroyed() && v(o, alt::Effects::type) == kind; }));
  }
  // Updates until the stage is another, at most `limit` times; the updates it took, or -1.
  int updates_until_stage_leaves(int limit) {
    const double from = c(C::stage);
    for (int i = 1; i <= limit; ++i) {
      update();
      if (c(C::stage) != from) return i;
    }
    return -1;
  }
};

// The ally's bomb counts on the head within 58 pixels across and from its top edge to 58 below.
TEST(BurrowingStunned, AllysBombOnTheHeadWithinItsBoxStrikes) {
  struct Case {
    double dx, below_top, kind, variable;
    bool strikes;
  };
  const Case cases[] = {{58, 0, 9, 2, true},   {-58, 58, 9, 2, true}, {59, 0, 9, 2, false},
                        {0, 59, 9, 2, false},  {0, -1, 9, 2, false},  {0, 10, 9, 3, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << " " << k.below_top << " " << k.variable);
    Stage s(3, 85);
    const double top = s.head()->get_box_edge(BoxEdge::top);
    FrameObject* bomb = s.place(type_id::NPC, s.head()->exact_x + k.dx, top + k.below_top);
    v(bomb, N::type) = k.kind;
    v(bomb, N::variable) = k.variable;
    s.c(C::mode) = 2;
    s.commit();
    s.update();
    EXPECT_EQ(s.c(C::stage_timer), k.strikes ? 101 : 86);
    EXPECT_EQ(v(bomb, N::deathstyle), k.strikes ? -2 : 0);
    EXPECT_TRUE(s.head()->is_visible() || !k.strikes);
  }
}

// Each strike takes a point off the first pool: with points left the boss goes under and the fight
// moves to stage 4; the last point flashes the view, bursts the head and goes to stage 5 at 190.
TEST(BurrowingStunned, StrikesCountTheFirstPoolDownIntoStageFourOrFive) {
  for (const double hp : {3.0, 2.0, 1.0}) {
    SCOPED_TRACE(hp);
    Stage s(3, 100);
    s.story().set_double("tazoruk_hp", hp);
    for (int i = 0; i < 62; ++i) s.update();  // 100 to 162: the hit at 160
    EXPECT_EQ(s.story_number("tazoruk_hp"), hp - 1);
    EXPECT_TRUE(s.story().has("tazoruk_hurt"));
    EXPECT_EQ(s.effects_of(effect_kind::front_effect), hp == 1 ? 1 : 0);
    EXPECT_EQ(s.npcs_of(0), hp == 1 ? 1 : 0) << "the head's death burst";
    const int left = s.updates_until_stage_leaves(200);
    if (hp == 1) {
      EXPECT_EQ(s.c(C::stage), 5);
      EXPECT_EQ(left, 24);  // at 190
    } else {
      EXPECT_EQ(s.c(C::stage), 4);
      EXPECT_EQ(left, 109);  // the timer skips 190 to 195 and 250 to 255, taken under at 250, on at 285
    }
  }
}

// The hit's blast: six explosions fly out at 1600 pixels a second, 60 degrees apart, from 62
// pixels above the shaking body (not from another piece of the boss).
TEST(BurrowingStunned, TheHitsBlastFliesOutOfTheBody) {
  Stage s(3, 160);
  s.c(C::mode) = 0;
  s.update();
  Sprite* body = s.piece(burrowing::piece::head);
  double sx = 0, sy = 0;
  int blasts = 0;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (e->is_destroyed() || v(e, alt::Effects::movespeed) != 1600) continue;
    sx += e->exact_x;
    sy += e->exact_y;
    ++blasts;
  }
  ASSERT_EQ(blasts, 6);
  // Six equal flights in six directions 60 degrees apart keep their middle where they started.
  EXPECT_NEAR(sx / blasts, body->exact_x, 1e-6);
  EXPECT_NEAR(sy / blasts, body->exact_y - 62, 1e-6);
}

// Without a bomb the boss sinks after 250 ticks stunned and recovers into stage 4 at 335.
TEST(BurrowingStunned, NoBombRecoversIntoStageFour) {
  Stage s(3, 85);
  for (int i = 0; i < 300 && s.c(C::mode) != 6; ++i) s.update();
  EXPECT_EQ(s.c(C::stage_aux), 305);
  EXPECT_EQ(s.c(C::mode), 6);
  EXPECT_EQ(s.updates_until_stage_leaves(100), 30);
  EXPECT_EQ(s.c(C::stage), 4);
}

TEST(BurrowingStunned, TipShowsWhileThePoolIsFullOutsideTheBossRush) {
  for (const bool rush : {false, true}) {
    SCOPED_TRACE(rush);
    Stage s(3, 60);
    if (rush) s.story().set_double_if_absent("bossrush", 1);
    FrameObject* label = s.place(type_id::MenuElement, 0, 0);
    v(label, alt::MenuElement::text_id) = 337;
    s.commit();
    s.update();
    EXPECT_EQ(v(label, alt::MenuElement::advance), 1);
    const auto menus = s.all(type_id::MenuElement);
    const auto tips = std::count_if(menus.begin(), menus.end(), [](FrameObject* m) { return v(m, alt::MenuElement::text_id) == 3606; });
    EXPECT_EQ(tips, rush ? 0 : 1);
    EXPECT_EQ(s.scene().has("pimbrelbombtip"), !rush);
  }
}

// The tip's key goes the update after the stage stops being 3 (that update's removal still sees
// stage 3); the label is not closed by it: with no waiting ally left it keeps its last offsets.
TEST(BurrowingStunned, TheTipsKeyGoesTheUpdateAfterTheStunAndTheLabelStays) {
  for (const double after : {4.0, 5.0}) {
    SCOPED_TRACE(after);
    Stage s(3, 60);
    s.update();
    FrameObject* tip = nullptr;
    for (FrameObject* m : s.all(type_id::MenuElement)) {
      if (v(m, alt::MenuElement::text_id) == 3606) tip = m;
    }
    ASSERT_NE(tip, nullptr);
    s.update();
    s.c(C::stage) = after;
    s.update();
    EXPECT_FALSE(s.scene().has("pimbrelbombtip"));
    EXPECT_NE(v(tip, alt::MenuElement::advance), 1) << "the removal closes no label";
    for (FrameObject* n : s.all(type_id::NPC)) {
      if (v(n, N::type) == npc_kind::waiting_ally) v(n, N::type) = npc_kind::bomb_ally;
    }
    const double x = v(tip, alt::MenuElement::offset_x), y = v(tip, alt::MenuElement::offset_y);
    s.update();
    EXPECT_EQ(v(tip, alt::MenuElement::offset_x), x);
    EXPECT_EQ(v(tip, alt::MenuElement::offset_y), y);
  }
}

TEST(BurrowingEruptions, AllyJoinsAColumnErruptsWithAVolleyAndTheFightStartsAgain) {
  Stage s(4, 0);
  FrameObject* waiting = s.place(type_id::NPC, 900, 640);
  v(waiting, N::type) = npc_kind::waiting_ally;
  s.commit();
  s.update();
  FrameObject* fighter = s.npc_of(npc_kind::bomb_ally);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(s.npcs_of(npc_kind::waiting_ally), 0);
  EXPECT_EQ(fighter->exact_x, 900);
  EXPECT_EQ(v(fighter, N::variable), -140);
  EXPECT_EQ(s.story_number("101weapon"), 0);
  while (s.c(C::stage_timer) < 86) s.update();
  EXPECT_EQ(s.effects_of(effect_kind::burrowing_column), 1);
  EXPECT_GE(s.c(C::stage_aux), 1024 - 420);
  EXPECT_LT(s.c(C::stage_aux), 1024 + 420);
  while (s.c(C::stage_timer) < 400) s.update();
  EXPECT_EQ(s.npcs_of(npc_kind::skull_bomb), 3);
  for (int i = 0; i < 60; ++i) s.update();
  EXPECT_GE(s.c(C::stage_timer), 3400);  // skipped from 450
  while (s.c(C::stage_timer) < 3556) s.update();
  EXPECT_EQ(s.effects_of(effect_kind::burrowing_column), 0);
  const double comes_up_at = s.c(C::stage_aux);
  fighter->set_x(comes_up_at);  // standing exactly where the boss comes up: no direction
  EXPECT_EQ(s.updates_until_stage_leaves(120), 100);
  EXPECT_EQ(s.c(C::stage), 1);
  EXPECT_EQ(s.c(C::stage_aux), 1);
  EXPECT_EQ(s.piece(burrowing::piece::head)->exact_x, comes_up_at);
  EXPECT_EQ(s.piece(burrowing::piece::head)->exact_y, 1024);
  FrameObject* back = s.npc_of(npc_kind::waiting_ally);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(v(back, N::direction), 0);
  EXPECT_EQ(s.story_number("101attacking"), 130);
  EXPECT_EQ(s.npcs_of(npc_kind::bomb_ally), 0);
}

}  // namespace

namespace burrowing_late_stages_test {

// The second form's shot follows its hit box's health against half the second pool: at half or
// below two skull bombs from mouth 5, the first 96 pixels ahead; above it one bomb from mouth 6.
TEST(BurrowingSecondForm, VolleyByHealthAgainstHalfThePool) {
  for (const double health : {425.0, 426.0}) {
    SCOPED_TRACE(health);
    Stage s(5, 445);
    v(s.hit_box(), N::health) = health;
    const double mouth_x = s.piece(5)->exact_x;
    s.update();
    EXPECT_EQ(s.c(C::stage_timer), 451);
    const bool skulls = health <= 425;
    EXPECT_EQ(s.npcs_of(npc_kind::skull_bomb), skulls ? 2 : 0);
    EXPECT_EQ(s.npcs_of(npc_kind::thrown_explosive), skulls ? 0 : 1);
    if (skulls) {
      FrameObject* first = s.npc_of(npc_kind::skull_bomb);
      EXPECT_EQ(v(first, N::variable), 99);
      const double ahead = mouth_x - 96;  // facing left
      EXPECT_NE(text(*first, N::data).find("," + std::to_string(static_cast<int>(ahead)) + ","), std::string::npos) << text(*first, N::data);
    }
  }
}

TEST(BurrowingSecondForm, CollapseBringsTheAllyInAndTheSecondFormOutUntilItsHealthIsGone) {
  Stage s(5, 0);
  FrameObject* waiting = s.place(type_id::NPC, 1200, 640);
  v(waiting, N::type) = npc_kind::waiting_ally;
  s.commit();
  while (s.c(C::stage_timer) < 166) s.update();
  EXPECT_NE(s.npc_of(npc_kind::bomb_ally), nullptr);
  EXPECT_EQ(s.effects_of(effect_kind::front_effect), 1);
  while (s.c(C::stage_timer) < 246) s.update();
  EXPECT_EQ(s.story_number("tazoruk_hp"), -1);
  EXPECT_EQ(text(*s.hit_box(), N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  EXPECT_EQ(v(s.hit_box(), N::invincible), 0);
  const auto parts = s.all(type_id::BossPart);
  EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](FrameObject* p) { return !p->is_destroyed() && v(p, alt::BossPart::Burrowing::piece) == -1; }), 0);
  // Gone health before the first rise does nothing; from 325 on it is the defeat, at once.
  v(s.hit_box(), N::health) = 0;
  s.update();
  EXPECT_EQ(s.c(C::stage), 5);
  s.c(C::stage_timer) = 330;
  s.update();
  EXPECT_EQ(s.c(C::stage), 6);
  EXPECT_LE(s.c(C::stage_timer), 2);
}

// While the boss burns, each of its two explosions draws its x, then its y, then its speed: an
// "Explosion 2" 300 to 449 pixels a second, then an "Explosion 3" 175 to 224, both within 112
// pixels across the body.
TEST(BurrowingDefeat, EachBurningExplosionDrawsItsXItsYThenItsSpeed) {
  Stage s(6, 106);  // rounded to 106, six into it leaves 4: an explosion is due
  const uint32_t seed = random_seed();
  s.update();
  Sprite* body = s.piece(burrowing::piece::head);
  ASSERT_NE(body, nullptr);
  const auto find = [&](const char* animation) -> Sprite* {
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (!e->is_destroyed() && static_cast<Sprite*>(e)->animation_is(animation)) return static_cast<Sprite*>(e);
    }
    return nullptr;
  };
  Sprite* second = find("Explosion 2");
  Sprite* third = find("Explosion 3");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  // Their flight is straight up, so their x is still the drawn one.
  const int x2 = static_cast<int>(std::lround(second->exact_x - body->exact_x + 112));
  const int x3 = static_cast<int>(std::lround(third->exact_x - body->exact_x + 112));
  const int s2 = static_cast<int>(v(second, alt::Effects::movespeed)) - 300;
  const int s3 = static_cast<int>(v(third, alt::Effects::movespeed)) - 175;
  bool found = false;
  uint32_t at = seed;
  for (int skipped = 0; skipped < 400 && !found; ++skipped) {
    uint32_t r = at;
    const int dx2 = random_int(r, 224);
    random_int(r, 224);
    const int ds2 = random_int(r, 150);
    const int dx3 = random_int(r, 224);
    random_int(r, 224);
    const int ds3 = random_int(r, 50);
    found = dx2 == x2 && ds2 == s2 && dx3 == x3 && ds3 == s3;
    random_int(at, 1);
  }
  EXPECT_TRUE(found) << "x, y, speed for each explosion in turn";
}

// In the defeat, while some explosive body exists, every boss bomb (a thrown explosive of variant 3,
// a skull bomb of variant 0) leaves a puff of smoke at half its height above it and goes, with every
// explosive body: a bomb destroyed earlier in the pass is still in its list and smokes too.
TEST(BurrowingDefeat, EveryBossBombSmokesAndGoesWithTheExplosives) {
  Stage s(6, 106);
  FrameObject* gone = s.place(type_id::NPC, 700, 500);
  v(gone, N::type) = npc_kind::thrown_explosive;
  v(gone, N::variable) = 3;
  sprite_of(*gone).set_height(40);
  FrameObject* skull = s.place(type_id::NPC, 800, 520);
  v(skull, N::type) = npc_kind::skull_bomb;
  v(skull, N::variable) = 0;
  sprite_of(*skull).set_height(40);
  FrameObject* other = s.place(type_id::NPC, 900, 500);
  v(other, N::type) = npc_kind::thrown_explosive;
  v(other, N::variable) = 4;
  FrameObject* body = s.place(type_id::ExplosiveBody, 700, 500);
  s.commit();
  gone->destroy();
  s.call(burrowing::burrowing_defeat_step);
  int puffs = 0;
  for (Sprite* e : s.created(type_id::Effects)) {
    if (!e->animation_is("Smoke 2")) continue;
    puffs += (e->exact_x == 700 && e->exact_y == 480) || (e->exact_x == 800 && e->exact_y == 500) ? 1 : 0;
  }
  EXPECT_EQ(puffs, 2);
  EXPECT_TRUE(skull->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_TRUE(body->is_destroyed());
  s.commit();
}

// The defeat removes the fight's keys and the fighting ally, bursts the boss at 400 and ends the
// fight: in the boss rush at the burst, with the way back to the hub; otherwise at 500, walking
// the protagonist off with the story scenes on.
TEST(BurrowingDefeat, RemovesTheKeysBurstsAndEndsTheFightWithOrWithoutTheRush) {
  for (const bool rush : {false, true}) {
    SCOPED_TRACE(rush);
    Stage s(6, 0);
    if (rush) s.story().set_double_if_absent("bossrush", 1);
    FrameObject* fighter = s.place(type_id::NPC, 900, 640);
    v(fighter, N::type) = npc_kind::bomb_ally;
    s.commit();
    s.update();
    for (const char* key : {"tazoruk_hp", "tazoruk_hp2", "shooting1", "shooting2", "101mode", "101weapon", "101attacking", "101targeting", "101effect"}) {
      EXPECT_FALSE(s.story().has(key)) << key;
    }
    EXPECT_TRUE(fighter->is_destroyed());
    EXPECT_EQ(v(&s.first(type_id::Mother), alt::Mother::move1), special_state::walk_to_place);
    while (s.flag(level_flag::burrowing_boss) && s.c(C::stage_timer) < 406) s.update();
    const auto parts = s.all(type_id::BossPart);
    EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), [](FrameObject* p) { return p->is_destroyed(); }));
    EXPECT_EQ(s.flag(level_flag::burrowing_boss), !rush);
    if (rush) {
      EXPECT_EQ(s.story_number("bossrush"), 2);
      EXPECT_EQ(text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
      continue;
    }
    for (int i = 0; i < 100 && s.flag(level_flag::burrowing_boss); ++i) s.update();
    EXPECT_FALSE(s.flag(level_flag::burrowing_boss));
    EXPECT_TRUE(s.flag(level_flag::npc_scenes));
    EXPECT_EQ(v(&s.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 2);
    EXPECT_TRUE(s.controller->is_destroyed());
  }
}

}  // namespace
