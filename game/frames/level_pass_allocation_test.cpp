// A settled Level pass makes no heap allocation: the per-pass paths of every group reuse their
// storage (counted by HeapCount, in the sanitized test build).

#include <gtest/gtest.h>

#include <vector>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/testing/enemy_room.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/object_types.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/scene_file_writer.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace level_pass_allocation_test {

using level_test::HeapCount;
using level_test::LevelFixture;
using level_test::LevelStart;

// Three rounds of play run first (the first starts mid-room; three rounds are a whole period of
// the jumps' cadence, so every round's jumps have been made at every phase), so one-time work
// (cache slots, pools and vectors reaching their working size, the broadphase cells the
// protagonist's sprites run through) is done before counting; the next round is counted.
constexpr int kRound = 240;
constexpr int kSettlePasses = 3 * kRound;
constexpr int kCountedPasses = kRound;

// A round of play: running right then left with a jump every half second and a button tap now
// and then, so the movement, jump and action paths run too.
int controls_for(int pass) {
  int bits = pass % kRound < kRound / 2 ? control_bit::right : control_bit::left;
  if (pass % 30 < 6) bits |= control_bit::button_10;
  if (pass % 90 == 45) bits |= control_bit::button_20;
  return bits;
}

// Steps the settling passes from pass `pass` on; returns the pass that follows them.
int settle(LevelFixture& level, int pass) {
  for (const int settled = pass + kSettlePasses; pass < settled; ++pass) level.step(controls_for(pass));
  return pass;
}

// Settles the Level from pass `pass` on, then counts the allocations of a round.
void expect_settled_passes_allocate_nothing(HeapCount& heap, LevelFixture& level, int pass) {
  pass = settle(level, pass);
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, controls_for);
}

TEST(LevelPass, ASettledPassAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  expect_settled_passes_allocate_nothing(heap, level, 0);
}

// The same during a long cutscene: its clock runs, a "pos" line slides an effect on every pass and
// a scene actor patrols its character between two bounds (the settling passes have taken both
// through every broadphase cell their walk reaches).
TEST(LevelPass, ASettledPassOfACutsceneAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  level.step();
  constexpr int kLong = 100000;  // ticks: the scene outlasts the test
  SceneFileWriter script;
  script.at(0, "set_time", {1});
  script.at(0, "make_character", {"Elite", "Sprites", 820, 500, 0});
  script.at(0, "create_effect", {"Front", 100, 100, "#cutscene,7,#dontdestroy,1"});
  script.span(10, kLong, "pos", {"effect", 7, 100, 100, 900, 0});
  script.at(kLong, "end");
  ASSERT_TRUE(script.write(".", "allocation_scene"));
  GameFrame& f = level.f;
  level.call([&] {
    load_cutscene_scripts_call(f, "allocation_scene");
    start_cutscene_call(f, 1);
  });
  FrameObject& demo = *level.place(type_id::Demo, 820, 500);
  level.value(demo, alt::Demo::uid) = -1;
  level.value(demo, alt::Demo::patrolrange) = 1;
  level.value(demo, alt::Demo::patrolspeed) = 60;
  level.text(demo, alt::Demo::patrol) = "840,790";
  expect_settled_passes_allocate_nothing(heap, level, 1);
  EXPECT_TRUE(level.scene().has("cutscene"));
  ASSERT_EQ(level.all(type_id::N_Elite).size(), 1u);
  EXPECT_EQ(level.value(demo, alt::Demo::uid), level.first(type_id::N_Elite).get_identity_value());
}

// The world branch with a room of enemies walking, rolling, jumping, falling off a ledge and
// pressing against walls, every area section active, the companions' groups and the tremors
// cycling: the same.
TEST(LevelPass, ARoomOfEnemiesAndTremorsSettlesWithoutAllocating) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  level.step();
  level_test::build_enemy_room(level);
  int pass = settle(level, 1);
  // Whether a tremor runs, seen before each counted pass (a cycle is 70 passes).
  int tremor_passes = 0;
  auto watch = [&](int n) {
    Hashtable& story = level.story();
    if (story.get_number_cached(HT_SLOT(), "tremors") > story.get_number_cached(HT_SLOT(), "tremors_wait")) {
      ++tremor_passes;
    }
    return controls_for(n);
  };
  watch(pass);  // its cache slots are made before counting
  tremor_passes = 0;
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, watch);
  EXPECT_GT(tremor_passes, 0) << "the tremors ran";
  EXPECT_EQ(level.scene().get_number("sh_finale"), 1) << "the sections ran";
}

// The same with every HUD feature at work: stack slots charging, the party's faces, a boss bar
// taking hits, the moon timer, the partner pointer, the kill-rate badge, the prompt, low health and
// air, keys held.
TEST(LevelPass, ASettledPassWithTheHudBusyAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  hud_test::start(level);
  Hashtable& story = level.story();
  story.set_double("stackslots", 3);
  story.set_double("stackactive", 1);
  story.set_string("party", "2,5");
  story.set_double_if_absent("murderrate", 9);
  story.set_double_if_absent("murderrate2", 2);
  level.scene().set_double_if_absent("moontime", 0);
  level.scene().set_double_if_absent("checklift", 1);
  level.call([&] { show_boss_health_bar_call(level.f, 3, 400); });
  hud_test::place_piece(level, hud_piece_kind::partner_pointer);
  hud_test::place_piece(level, hud_piece_kind::partner_arrow);
  level.place(type_id::N_Yeska, 300, 300);
  FrameObject& anchor = level.first(type_id::ViewAnchor);
  level.value(anchor, alt::ViewAnchor::health) = 20;
  level.value(anchor, alt::ViewAnchor::keys_held) = 2;
  // In gas the breath is not refilled on land; it is put back each pass before the gas takes it.
  FrameObject& tavik = level.first(type_id::Tavik);
  level.value(tavik, alt::Tavik::gas) = 1;
  level.step();  // the bar's pieces join their list
  std::vector<FrameObject*> bar;
  for (FrameObject* o : level.all(type_id::HudPiece)) {
    const double kind = level.value(*o, alt::HudPiece::kind);
    if (kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame) bar.push_back(o);
  }
  ASSERT_FALSE(bar.empty());
  // Each pass: the charge meter filling (short of a whole slot, whose re-activation makes a key),
  // half a breath and a hit on the boss, besides the round's controls.
  auto busy = [&](int pass) {
    level.value(tavik, alt::Tavik::gas) = 1;  // a gas cloud sets it on every pass
    level.value(tavik, alt::Tavik::air) = 500;
    story.set_double("stackcharge", pass * 7 % 990);
    for (FrameObject* o : bar) {
      level.value(*o, alt::HudPiece::BossBar::health) = 400 - pass % 300;
      level.value(*o, alt::HudPiece::BossBar::max_health) = 400;
    }
    return controls_for(pass);
  };
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(busy(pass));
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, busy);
}

// The same with the pause menu open: its pieces settled, the cursor bobbing, the backdrop scrolling,
// the prompts in their corner.
TEST(LevelPass, ASettledPassWithThePauseMenuOpenAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  constexpr int kPausePass = 30;
  auto pause_once = [](int pass) { return pass == kPausePass ? control_bit::button_80 : 0; };
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(pause_once(pass));
  ASSERT_EQ(level.global(global_value::pause_menu_code), pause_page::opened(pause_page::main));
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, pause_once);
}

// The same with dialogue boxes open: one waiting with its panel and prompt, its glyphs shaking and
// waving, and a question open with its cursor.
TEST(LevelPass, ASettledPassWithDialogueBoxesAllocatesNothing) {
  if (!HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  HeapCount heap;
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia;
  dia.line(1, "Bo", "{type01}Shaky{type00} and {type02}wavy{type00}\nwords");
  dia.line(2, "Bo", "Well?{ask\\3\\}");
  dia.line(3, "", "Pick\nYes\nNo");
  ASSERT_TRUE(dia.write(".", "dia"));
  level.step();
  for (const double text : {1.0, 2.0}) {
    FrameObject& box = *level.place(type_id::MenuElement, 300, 100 + 300 * text, level_layer::hud);
    level.value(box, alt::MenuElement::text_id) = text;
  }
  expect_settled_passes_allocate_nothing(heap, level, 1);
  int questions = 0;
  for (FrameObject* o : level.all(type_id::MenuElement)) questions += level.value(*o, alt::MenuElement::question) == -1;
  EXPECT_EQ(questions, 1);
}

}  // namespace
