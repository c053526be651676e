#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area01/arena_boss.h"
#include "game/areas/area01/arena_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/player/player_test_support.h"

namespace arena_modes_test {

using area01_test::Arena;
namespace C = alt::N_Controller::Arena;
namespace P = alt::BossPart::Arena;
namespace E = alt::Effects;
namespace N = alt::NPC;
namespace piece = arena_piece;
constexpr int kSegment = area01_effect_kind::arena_debris, kSide = area01_effect_kind::arena_cover;

// The arena with its fight awake, the story's companion keys present.
struct Fight : Arena {
  explicit Fight(double frame_time = 1.0 / 60) : Arena(frame_time) {
    c(C::attack) = 0;
    story().set_double_if_absent("100mode", 1);
    story().set_double_if_absent("100attacking", 0);
  }
  double key(const char* k) { return story().get_number(k); }
  // Starts the spear and runs it to its wind-up (the column is built).
  void spear_to_wind_up() {
    start(4);
    while (effects_of(kSegment) == 0 && c(C::attack) == 4) pass();
  }
  FrameObject* segment(double index) {
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == kSegment && value(*e, E::variable) == index) return e;
    }
    return nullptr;
  }
  void spread(double v) {
    for (FrameObject* e : all(type_id::Effects)) {
      if (value(*e, E::type) == kSide) value(*e, E::variable2) = v;
    }
  }
  Sprite* companion(double x) {
    Sprite* n = npc(npc_kind::shotgun_companion, x, mother->exact_y);
    place(type_id::N_Yeska, x, mother->exact_y);
    return n;
  }
  int gadgets() {
    int n = 0;
    for (FrameObject* g : all(type_id::Gadget)) n += !g->is_destroyed();
    return n;
  }
  Sprite* lift() {
    Sprite* floor = place(type_id::ObstacleBox, 896, 300, level_layer::collisions);
    floor->set_width(256);
    floor->set_height(32);
    value(*floor, alt::ObstacleBox::Lift::mark) = 99;
    return floor;
  }
};

// The spear winds up at 60 ticks into a column of eight segments, two side pieces (one mirrored)
// and a base; it thrusts with one hit box per update until full reach, which jumps the clock to
// 200 and bursts two cannonballs; at 440 the boss is idle and the column is gone.
TEST(ArenaSpear, BuildsItsColumnThrustsToFullReachAndClearsAtTheEnd) {
  Fight a;
  a.spear_to_wind_up();
  EXPECT_EQ(a.effects_of(kSegment), 8);
  for (int k = 1; k <= 8; ++k) EXPECT_NE(a.segment(k), nullptr) << k;
  EXPECT_EQ(a.effects_of(kSide), 2);
  int mirrored = 0;
  for (FrameObject* e : a.all(type_id::Effects)) {
    mirrored += value(*e, E::type) == kSide && static_cast<Sprite*>(e)->get_width() < 0;
  }
  EXPECT_EQ(mirrored, 1);
  EXPECT_EQ(a.gadgets(), 1);
  int passes = 0;
  while (a.c(C::attack_timer) < 200 && passes < 100) {
    a.pass();
    ++passes;
  }
  EXPECT_EQ(passes, 9);              // 2500 px/s reaches -400 in the tenth update, the wind-up's the first
  EXPECT_EQ(a.contact_boxes(), 10);  // one hit box per update of the thrust
  EXPECT_EQ(value(a.part(piece::spear), P::offset1_y), -400);
  EXPECT_EQ(a.effects_of(effect_kind::falling_bomb), 2);
  a.run_attack();
  EXPECT_EQ(a.c(C::attack), 0);
  EXPECT_EQ(a.effects_of(kSegment) + a.effects_of(kSide), 0);
  EXPECT_EQ(a.gadgets(), 0);
}

// The column rides on the spear: segment k 48 px apart, none below 48 px under the spear's rest
// line; the side pieces at their spread on their side; the base 226 px down, held the same way.
TEST(ArenaSpear, TheColumnRidesOnTheSpearAndNeverHangsBelowItsRestLine) {
  Fight a;
  a.spear_to_wind_up();
  Sprite& spear = a.part(piece::spear);
  const double rest = value(spear, P::rest_y);
  for (double lift : {0.0, 300.0}) {
    spear.set_position(700, rest - lift);
    a.spread(20);
    a.call(arena::place_spear_debris);
    for (int k = 1; k <= 8; ++k) {
      const double hung = rest - lift + 48 * k;
      const double y = hung > rest + 48 ? rest - lift + 48 : hung;
      EXPECT_EQ(a.segment(k)->exact_y, y) << lift << " segment " << k;
      EXPECT_EQ(a.segment(k)->exact_x, 700);
    }
    for (FrameObject* e : a.all(type_id::Effects)) {
      if (value(*e, E::type) != kSide) continue;
      EXPECT_EQ(e->exact_x, static_cast<Sprite*>(e)->get_width() < 0 ? 680 : 720);
      EXPECT_EQ(e->exact_y, rest - lift + 72);
    }
    FrameObject& base = *a.all(type_id::Gadget).front();
    EXPECT_EQ(base.exact_y, lift > 226 - 48 ? rest - lift + 226 : rest - lift + 48) << lift;
  }
}

// "100mode": 1 -> 2 when the protagonist holds on, 2 -> 3 once the companion is clear of him, and
// back to 1 when he lets go; a companion within 256 px runs away from him first.
TEST(ArenaSpear, TheCompanionFollowsHoldsAimsAndIsCalledOff) {
  Fight a;
  a.spear_to_wind_up();
  const double mx = a.mother->exact_x;
  Sprite* companion = a.companion(mx - 256);
  FrameObject& m = a.first(type_id::Mother);
  a.value(m, alt::Mother::move1) = special_state::bolt_turn;
  a.pass();
  EXPECT_EQ(a.key("100mode"), 2);
  EXPECT_EQ(a.value(a.first(type_id::Tavik), alt::Tavik::movechanger), 1);
  a.pass();  // exactly 256 px away counts as near: it runs away from the protagonist
  EXPECT_EQ(a.key("100mode"), 2);
  EXPECT_EQ(a.value(*companion, N::moving), 1);
  EXPECT_EQ(a.value(*companion, N::direction), -1);
  companion->set_x(mx - 300);
  a.pass();
  EXPECT_EQ(a.key("100mode"), 3);
  EXPECT_EQ(a.value(*companion, N::moving), 0);
  EXPECT_EQ(a.value(*companion, N::direction), 1);
  int hints = 0;
  for (FrameObject* e : a.all(type_id::MenuElement)) hints += a.value(*e, alt::MenuElement::text_id) == 219;
  EXPECT_EQ(hints, 1);  // stage 0, no boss rush
  a.value(m, alt::Mother::move1) = special_state::normal;
  a.pass();
  EXPECT_EQ(a.key("100mode"), 1);
  EXPECT_EQ(a.value(a.first(type_id::Tavik), alt::Tavik::movechanger), 0);
}

// The kind-10 marker's lock clock counts only within 52 px of the target with the side pieces
// spread above 10; at 40 ticks the companion fires once and the cool-down starts.
TEST(ArenaSpear, TheMarkersLockClockFiresAtFortyTicks) {
  struct Case {
    double off, spread, lock_after_one;
  };
  for (const Case& k : {Case{52, 11, 1}, Case{52.5, 11, 0}, Case{0, 10, 0}}) {
    Fight a;
    a.spear_to_wind_up();
    a.companion(a.mother->exact_x + 400);
    FrameObject* s2 = a.segment(2);
    Sprite* marker = a.place(type_id::Effects, s2->exact_x + k.off, s2->exact_y - 24);
    a.value(*marker, E::type) = effect_kind::hud_blinker;
    a.spread(k.spread);
    a.pass();
    EXPECT_NEAR(a.value(*marker, E::movedir), k.lock_after_one, 1e-9) << k.off << " " << k.spread;
  }
  Fight a;
  a.spear_to_wind_up();
  a.companion(a.mother->exact_x + 400);
  Sprite* marker = a.place(type_id::Effects, 0, 0);
  a.value(*marker, E::type) = effect_kind::hud_blinker;
  const auto on_target = [&] {  // the column moves with the spear: the marker follows it
    marker->set_position(a.segment(2)->exact_x, a.segment(2)->exact_y - 24);
    a.spread(30);
    a.pass();
  };
  for (int pass = 0; pass < 39; ++pass) on_target();
  EXPECT_EQ(a.key("100mode"), 1);
  on_target();
  EXPECT_EQ(a.key("100mode"), 4);
  EXPECT_EQ(a.key("100attacking"), 25);
  EXPECT_TRUE(a.scene().has("dontshootdamnit"));
}

// A companion shot within 40 px of the target before tick 400 stuns the boss: mode 99, the stage
// advanced once, "keepspearing" gone; from 400 on the shot flies on.
TEST(ArenaSpear, AShotAtTheColumnStunsTheBossBeforeTickFourHundredOnly) {
  for (auto [tick, stuns] : {std::pair{120.0, true}, std::pair{400.0, false}}) {
    Fight a;
    a.spear_to_wind_up();
    a.scene().set_double_if_absent("keepspearing", 0);
    a.c(C::attack_timer) = tick;
    FrameObject* s2 = a.segment(2);
    Sprite* shot = a.place(type_id::Effects, s2->exact_x + 40, s2->exact_y - 24);
    a.value(*shot, E::type) = effect_kind::rocket_bomb;
    a.pass();
    EXPECT_EQ(a.c(C::mode), stuns ? 99 : 0) << tick;
    EXPECT_EQ(a.c(C::stage), stuns ? 1 : 0) << tick;
    EXPECT_EQ(shot->is_destroyed(), stuns) << tick;
    EXPECT_EQ(a.scene().has("keepspearing"), !stuns) << tick;
    if (!stuns) continue;
    EXPECT_EQ(a.sounds_of(area01_sound::stun), 1);
    a.pass(130);
    EXPECT_EQ(a.c(C::mode), 0);
    EXPECT_EQ(a.c(C::stage), 1);  // once
    EXPECT_EQ(a.effects_of(kSegment) + a.effects_of(kSide), 0);
  }
}

// A stun whose timer starts at 5 or more does not advance the stage; clearing the debris leaves
// gadgets of other kinds.
TEST(ArenaSpear, ALateStunKeepsTheStageAndTheClearingKeepsOtherGadgets) {
  Fight a;
  Sprite* other = a.gadget(gadget_kind::box_body, 100, 100);
  a.c(C::mode) = 99;
  a.c(C::mode_timer) = 5;
  a.pass(120);
  EXPECT_EQ(a.c(C::stage), 0);
  EXPECT_EQ(a.c(C::mode), 0);
  EXPECT_FALSE(other->is_destroyed());
}

// The cannon mode: home, the snap to 200, the roar at 250, the launch at 510 and the landing at
// 600, after which the clock goes round from 350 again, or into the weak-shot mode with the plate
// broken.
TEST(ArenaCannon, TheLiftIsFlungAndLandsThenTheRoundStartsAgainOrTheWeakShotBegins) {
  for (bool broken : {false, true}) {
    Fight a;
    Sprite* floor = a.lift();
    a.c(C::mode) = 1;
    if (broken) a.part(piece::plate).force_frame(14);
    a.pass();
    EXPECT_EQ(a.c(C::mode_timer), 201);
    double highest = floor->exact_y, previous = a.c(C::mode_timer);
    int passes = 0;
    while (passes < 1000 && a.c(C::mode) == 1 && a.c(C::mode_timer) >= previous) {
      previous = a.c(C::mode_timer);
      a.pass();
      highest = std::min(highest, floor->exact_y);
      ++passes;
    }
    // The roar at 250; with the plate broken, the weak-shot mode's start in the landing's update
    // adds its own two (the mode's, and the plate's burst).
    EXPECT_EQ(a.sounds_of(sound_id::boom), broken ? 3 : 1) << broken;
    EXPECT_LT(highest, floor->exact_y - 250) << broken;  // flung well above its ride, and back on it
    EXPECT_EQ(a.c(C::mode), broken ? 2 : 1) << broken;
    EXPECT_EQ(a.c(C::mode_timer), broken ? 1 : 351) << broken;
  }
}

// The landing with the plate broken starts the weak-shot mode in that same update: the flash,
// the companion called back from the lift's rest to follow with her attack clock at 0, the
// controller hidden, the broken plate burst away and the body sunk on its frame 15.
TEST(ArenaCannon, TheLandingWithThePlateBrokenStartsTheWeakShotModeAtOnce) {
  Fight a;
  a.lift();
  a.c(C::mode) = 1;
  a.part(piece::plate).force_frame(14);
  while (a.c(C::mode) == 1 && a.c(C::mode_timer) < 600) a.pass();
  ASSERT_EQ(a.key("100mode"), 5) << "the companion rests on the lift while it flies";
  const int flashes = a.effects_of(effect_kind::front_effect);
  a.pass();
  ASSERT_EQ(a.c(C::mode), 2);
  EXPECT_EQ(a.key("100mode"), 1);
  EXPECT_EQ(a.key("100attacking"), 0);
  EXPECT_EQ(a.effects_of(effect_kind::front_effect) - flashes, 1);
  EXPECT_FALSE(a.controller().is_visible());
  int plates = 0;
  for (FrameObject* p : a.all(type_id::BossPart)) {
    plates += !p->is_destroyed() && a.value(*p, P::part_number) == piece::plate ? 1 : 0;
  }
  EXPECT_EQ(plates, 0);
  EXPECT_EQ(a.part(piece::body).get_frame(), 15);
}

// An emptied damage box breaks the plate, and the break's sound and flash come again on every
// update while the emptied box is there.
TEST(ArenaCannon, AnEmptiedBoxBreaksThePlateOnEveryUpdateItStays) {
  Fight a;
  a.c(C::mode) = 1;
  Sprite* box = a.npc(area01_npc_kind::arena_boss_box, 0, 0);
  a.value(*box, N::health) = 0;
  const int flashes = a.effects_of(effect_kind::front_effect);
  const int sounds = a.sounds_of(sound_id::explosion);
  a.pass(5);
  EXPECT_EQ(a.part(piece::plate).get_frame(), 14);
  EXPECT_EQ(a.effects_of(effect_kind::front_effect) - flashes, 5);
  EXPECT_GE(a.sounds_of(sound_id::explosion) - sounds, 5);
}

// The weak-shot mode drops a kind-6 enemy every 89 ticks while fewer than two bodies exist; its
// weak point's end returns the boss to mode 0 and advances the stage to the defeat.
TEST(ArenaWeakShot, DropsEveryEightyNineTicksAndTheWeakPointsEndAdvancesTheStage) {
  Fight a;
  a.c(C::mode) = 2;
  a.c(C::stage) = 4;
  Sprite* weak = a.npc(area01_npc_kind::arena_weak_point, 0, 0);
  a.value(*weak, N::health) = 100;
  std::vector<int> drops;
  for (int pass = 1; pass <= 200; ++pass) {
    const int before = a.npcs_of(npc_kind::first_area_enemy);
    a.pass();
    if (a.npcs_of(npc_kind::first_area_enemy) > before) drops.push_back(pass);
  }
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1] - drops[0], 89);
  EXPECT_TRUE(a.part(piece::body).is_visible());
  a.place(type_id::FirstAreaEnemyBody, 0, 0);
  a.place(type_id::FirstAreaEnemyBody, 0, 0);
  a.pass(100);
  EXPECT_EQ(a.npcs_of(npc_kind::first_area_enemy), 2);
  a.value(*weak, N::health) = 0;
  a.pass();
  EXPECT_EQ(a.c(C::mode), 0);
  EXPECT_EQ(a.c(C::attack), -1);
  EXPECT_EQ(a.c(C::stage), 5);
}

// A shot's hit shows the hint once, outside the boss rush and while no menu sprite exists; a heavy
// hit stops the game for 10 ticks.
TEST(ArenaWeakShot, HitsOnTheWeakPointShowTheHintOnceOrStopTheGame) {
  struct Case {
    double hitby;
    bool rush;
    int hints;
    double hit_stop;
  };
  for (const Case& k : {Case{1, false, 1, 0}, Case{1, true, 0, 0}, Case{2, false, 0, 10}}) {
    Fight a;
    a.place(type_id::N_Yeska, 600, 352);
    if (k.rush) a.story().set_double_if_absent("bossrush", 1);
    a.c(C::mode) = 2;
    a.c(C::mode_timer) = 10;
    Sprite* weak = a.npc(area01_npc_kind::arena_weak_point, 0, 0);
    a.value(*weak, N::health) = 100;
    a.value(*weak, N::hitby) = k.hitby;
    a.pass();
    a.value(*weak, N::hitby) = k.hitby;
    a.global(global_value::hit_stop_timer) = 0;
    a.pass();
    EXPECT_EQ(static_cast<int>(a.all(type_id::MenuElement).size()), k.hints) << k.hitby << k.rush;
    EXPECT_EQ(a.global(global_value::hit_stop_timer), k.hit_stop) << k.hitby;
  }
}

// The defeat: the freeze below 10, explosions from 140, the shatter at 300 that flings the lift,
// its landing, and at 1080 the hand-over to the story scenes, or in the boss rush the way back.
TEST(ArenaDefeat, TheSequenceRunsItsWindowsAndEndsTheFightInBothBranches) {
  for (bool rush : {false, true}) {
    Fight a;
    if (rush) a.story().set_double_if_absent("bossrush", 1);
    a.place(type_id::LocationObject, 0, 0);
    Sprite* floor = a.lift();
    a.c(C::stage) = 5;
    a.c(C::clock) = 1;
    a.c(C::attack) = -1;
    a.pass();
    EXPECT_EQ(a.c(C::clock), 11) << rush;
    EXPECT_EQ(a.value(a.first(type_id::Mother), alt::Mother::stop), 1);
    while (a.c(C::clock) < 300) a.pass();
    int explosions = 0;
    for (const level_test::PlayedSound& s : a.sounds()) {
      explosions += s.sound == sound_id::explosion && s.frequency == 1.4f;
    }
    EXPECT_EQ(explosions, 27) << rush;
  // one in each run of rounded clocks 3-5 of six, 140 to 299
    a.pass();
    for (FrameObject* p : a.all(type_id::BossPart)) EXPECT_TRUE(p->is_destroyed());
    EXPECT_EQ(a.c(C::clock), 306);
    a.f.flush_destroyed();  // as the next step of the game would
    while (a.c(C::clock) < 1000) a.pass();
    EXPECT_EQ(floor->exact_y, 352) << rush;
    while (!a.all(type_id::N_Controller).front()->is_destroyed() && a.c(C::clock) < 1081) a.pass();
    EXPECT_FALSE(a.f.state<Area01State>().arena_boss) << rush;
    EXPECT_EQ(a.all(type_id::N_Controller).front()->is_destroyed(), !rush);
    if (rush) {
      EXPECT_EQ(a.key("bossrush"), 2);
      EXPECT_EQ(a.text(a.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
    } else {
      EXPECT_EQ(a.value(a.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 2);
      EXPECT_TRUE(a.flag(level_flag::npc_scenes));
    }
  }
}

}  // namespace

namespace arena_modes_test {

// The thrust makes a hit box on every update until full reach; the protagonist's invincibility
// after the first hit keeps what standing in it costs the same at 30, 60 and 144 updates a second.
TEST(ArenaSpear, StandingInTheThrustCostsTheSameAtAnyFrameRate) {
  auto health_lost = [](int fps) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    player_test::Stage stage(options);
    double& health = value(stage.first(type_id::ViewAnchor), alt::ViewAnchor::health);
    health = 100;
    stage.global(global_value::challenge_level) = 0;
    FrameObject& location = stage.first(type_id::LocationObject);
    stage.text(location, alt::LocationObject::area) = "blocky";
    stage.text(location, alt::LocationObject::room) = "99+";
    stage.f.state<Area01State>().arena_boss = true;
    stage.call(build_arena_boss_parts);
    stage.commit();
    stage.step();
    FrameObject* controller = stage.all(type_id::N_Controller).front();
    stage.value(*controller, C::attack) = 4;
    FrameObject* spear = nullptr;
    for (FrameObject* p : stage.all(type_id::BossPart)) {
      if (stage.value(*p, P::part_number) == piece::spear) spear = p;
    }
    // He stands on a ledge just above the spear's rest, where the thrust passes.
    const double feet = spear->exact_y - 40;
    stage.solid(spear->exact_x - 64, feet, 192, 16);
    stage.put(spear->exact_x + 32, feet);
    int passes = 0;
    int touching = 0;
    while (stage.value(*controller, C::attack_timer) < 200 && passes < 200) {
      stage.step();
      for (FrameObject* r : stage.all(type_id::Randoms)) {
        touching += !r->is_destroyed() && stage.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist &&
                    r->overlaps(stage.box());
      }
      ++passes;
    }
    EXPECT_GT(touching, 0) << fps;
    return 100 - health;
  };
  const double at_60 = health_lost(60);
  EXPECT_GT(at_60, 0);
  for (int fps : {30, 144}) EXPECT_EQ(health_lost(fps), at_60) << fps << " updates a second";
}

}  // namespace

namespace arena_modes_test {

// A frame of 12 ticks carries the clocks over the stun's end, the weak-shot drop and the defeat's
// shatter; each still happens, once.
TEST(ArenaBoss, LongFramesDoNotSkipTheStunsEndTheDropOrTheShatter) {
  {
    Fight a(12.0 / 60);
    a.c(C::mode) = 99;
    a.pass(12);
    EXPECT_EQ(a.c(C::mode), 0);
    EXPECT_EQ(a.c(C::stage), 1);
  }
  {
    Fight a(12.0 / 60);
    a.c(C::mode) = 2;
    a.c(C::mode_timer) = 85;
    a.pass(2);  // 85, then 97: past the window
    EXPECT_EQ(a.npcs_of(npc_kind::first_area_enemy), 1);
    EXPECT_EQ(a.c(C::mode_timer), 13);
  }
  {
    Fight a(12.0 / 60);
    a.c(C::stage) = 5;
    a.c(C::attack) = -1;
    a.c(C::clock) = 299.5;
    a.pass();
    a.pass();
    for (FrameObject* p : a.all(type_id::BossPart)) EXPECT_TRUE(p->is_destroyed());
    EXPECT_LT(a.c(C::clock), 1000);
  }
}

}  // namespace
