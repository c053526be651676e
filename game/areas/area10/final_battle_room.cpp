// Room "10+" of the descent, the arena of the final battle: the battle's progress in the story
// flag "final_battle" (absent, 1 first entry, 2 resumed, 3 last phase), the stage (backdrops, fuel
// tubes, walls on the floor pieces, music), the companions' scores and the room's camera.

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/story_flag_names.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/backdrop.h"

#include <SDL_keycode.h>

namespace {

constexpr double kFullYeska = 7;
// The backdrops: hidden on the HUD layer at (0, -128), tiles doubled, 64 wider and higher than the view.
constexpr double kBackdropY = -128, kBackdropMargin = 64, kBackdropTileScale = 2;
constexpr int kBackdropCount = 2;
// The fuel tubes: 260 either side of x 1280, at y 696.
constexpr double kTubeCentre = 1280, kTubeSpread = 260, kTubeY = 696;
// The floor pieces' reach and depth in this room, and the walls stood on them.
constexpr double kPieceReach = 96, kPieceDepth = 32, kPieceWallWidth = 32, kPieceWallHeight = 176, kPieceWallId = 668;
// The music layers (0 none): the last one is Yeska's.
constexpr double kMusicBase = 50, kMusicSecond = 58, kMusicYeskaLow = 40, kMusicYeskaFull = 41;
// The camera's limits in this room.
constexpr double kCameraRight = 1408, kCameraTop = 1080;
// The LandmarkTable cells of the arena.
constexpr int kLandmarkCells[][2] = {{43, 55}, {43, 56}, {44, 55}, {44, 56}};
// The idle pose of the protagonist when Dunmo was chosen.
constexpr double kPlainIdle = 1, kDunmoIdle = 10;
// The boss-rush shortcuts' cutscene clocks.
constexpr double kRushOpeningFrom = 10, kRushOpeningTo = 445, kRushOpeningJump = 720, kRushStateClock = 840;
constexpr double kRushLastFrom = 1130, kRushLastTo = 1200, kRushLastJump = 2085, kRushExitFrom = 1140;

// One term of a companion's score: the key's truncated value tested, the amount it moves the score.
enum class ScoreTest { is_one, is_zero, is_two, at_least_one, absent, present_and_one };
struct ScoreTerm {
  const char* key;
  ScoreTest test;
  double amount;  // 0: the key's own (untruncated) value
};
constexpr ScoreTerm kPimbrelTerms[] = {
    {"forest_tower_choices", ScoreTest::is_one, 1}, {story_flag::accept_pimbrel, ScoreTest::is_one, 3},
    {"transcend_pimbrel", ScoreTest::is_zero, 1},   {story_flag::accept_pimbrel2, ScoreTest::is_one, 2},
    {story_flag::accept_pimbrel3, ScoreTest::is_one, 1},      {"lunchroom_pimbrel", ScoreTest::is_one, 1},
};
constexpr ScoreTerm kYeskaTerms[] = {
    {"who_told_veldrane", ScoreTest::at_least_one, 0}, {"caught_yeska", ScoreTest::absent, 1},
    {"caught_yeska", ScoreTest::present_and_one, 1},   {"vesh_yeska_choices", ScoreTest::is_zero, 1},
    {"vesh_yeska_choices", ScoreTest::is_one, 2},      {"vesh_yeska_impress", ScoreTest::is_one, 2},
    {"vesh_yeska_impress", ScoreTest::is_two, 1},
};

// What a term adds (or takes away), 0 when its test fails.
double score_term(Hashtable& story, const ScoreTerm& t) {
  const bool present = story.has(t.key);
  const double full = story.get_number(t.key);
  const double whole = std::trunc(full);
  bool holds = false;
  switch (t.test) {
    case ScoreTest::is_one: holds = whole == 1; break;
    case ScoreTest::is_zero: holds = whole == 0; break;
    case ScoreTest::is_two: holds = whole == 2; break;
    case ScoreTest::at_least_one: holds = whole >= 1; break;
    case ScoreTest::absent: holds = !present; break;
    case ScoreTest::present_and_one: holds = present && whole == 1; break;
  }
  if (!holds) return 0;
  return t.amount == 0 ? full : t.amount;
}

bool level_start(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

double battle(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::final_battle); }

// The fight starts anew at each entry that switches it on: no key of an earlier fight stands.
void switch_fight_on(GameFrame& f) {
  clear_final_boss_keys(f);
  set_level_flag(f, level_flag::final_boss, true);
}

// The end-battle scene: "endbattle1_alt" when `alt`, else "endbattle1".
const char* end_battle_scene(bool alt) { return alt ? "endbattle1_alt" : "endbattle1"; }

// Whether the battle ends on the companion's variant: her score full, outside the boss rush.
bool end_battle_is_alt(GameFrame& f) {
  return story_number(f, HT_SLOT(), story_flag::yeska_score) == kFullYeska && !story_has(f, HT_SLOT(), story_flag::bossrush);
}

// The end-battle pair: the end-battle scene after "nightmare2".
void load_end_battle_pair(GameFrame& f, bool alt) { load_cutscene_scripts_call2(f, "nightmare2", end_battle_scene(alt)); }

void create_nightmare_backdrop(GameFrame& f, double number) {
  TiledBackdrop* b = create_object_as<TiledBackdrop>(type_id::NightmareBackdrop, 0, trunc_i32(kBackdropY));
  f.create_object(b, level_layer::hud);
  b->set_visible(false);
  b->set_scale(static_cast<float>(kBackdropTileScale), static_cast<float>(kBackdropTileScale));
  b->flags |= kFlagShaderOff;
  value(*b, alt::NightmareBackdrop::number) = number;
  b->set_width(trunc_i32(global_number(f, global_value::view_width) + kBackdropMargin));
  b->set_height(trunc_i32(global_number(f, global_value::view_height) + kBackdropMargin));
}

// The companion's score, reckoned once: full, less what the story holds against her.
void settle_yeska_score(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->has_cached(HT_SLOT(), story_flag::yeska_score)) return;
  story->set_double_if_absent_cached(HT_SLOT(), story_flag::yeska_score, kFullYeska);
  tally_yeska_score(f);
}

void set_up_final_battle_stage(GameFrame& f) {
  for (int i = 0; i < kBackdropCount; ++i) create_nightmare_backdrop(f, i);
  double side = -1;
  for (int i = 0; i < 2; ++i) {
    Sprite* tube = make_effect(f, trunc_i32(kTubeCentre - side * kTubeSpread), kTubeY, level_layer::back);
    tube->set_animation("Fueltube");
    value(*tube, alt::Effects::type) = effect_kind::fuel_tube;
    value(*tube, alt::Effects::variable2) = side;
    side = 1;
  }
  settle_yeska_score(f);
  const double yeska = story_number(f, HT_SLOT(), story_flag::yeska_score);
  play_music_layers_call(f, 0, kMusicBase, kMusicSecond, yeska < kFullYeska ? kMusicYeskaLow : kMusicYeskaFull);
}

void create_kind32_gadget_walls(GameFrame& f) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::rocket; },
      [&f](FrameObject& g) {
        value(g, alt::Gadget::FloorPiece::reach) = kPieceReach;
        value(g, alt::Gadget::FloorPiece::depth) = kPieceDepth;
        Sprite& wall = new_sprite(f, type_id::ObstacleBox, g.exact_x, g.exact_y, level_layer::collisions);
        wall.set_width(static_cast<float>(kPieceWallWidth));
        wall.set_height(static_cast<float>(kPieceWallHeight));
        wall.set_collision_type(collision_type::box);
        value(wall, alt::ObstacleBox::wall_id) = kPieceWallId;
        value(wall, alt::ObstacleBox::link_id) = value(g, alt::Gadget::id);
      });
}

void start_final_battle(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && !story->has_cached(HT_SLOT(), story_flag::final_battle)) {
    // The opening, and beside it the end-battle scene that the collapse starts as cutscene 2: an
    // opening that leads away to the nightmare never reaches it (the nightmare's end resumes the
    // battle with the pair loaded), but one that hands the fight over at once does, and without it
    // the collapse would start no scene, the rider would never come and the fight would never end.
    // The companion's score chooses the scene, so it is reckoned first.
    settle_yeska_score(f);
    load_cutscene_scripts_call2(f, "nightmare0", end_battle_scene(end_battle_is_alt(f)));
    start_cutscene_call_flag(f, 1, 0);
    scenes::checkpoint(f);
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::final_battle, static_cast<int>(FinalBattle::entered));
    for (const auto& c : kLandmarkCells) set_array_cell_flag_call(f, c[0], c[1]);
    switch_fight_on(f);
    set_up_final_battle_stage(f);
  }
  if (level_start(f)) create_kind32_gadget_walls(f);
}

// A level start with the battle entered (1) or already resumed (2, the room entered again
// without a reload): the nightmare scene, a checkpoint, the battle at 2 and the fight on.
void resume_final_battle(GameFrame& f) {
  if (end_battle_is_alt(f)) load_end_battle_pair(f, true);
  start_cutscene_call_flag(f, 1, 0);
  scenes::checkpoint(f);
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::final_battle, static_cast<int>(FinalBattle::resumed));
  switch_fight_on(f);
}

void skip_to_final_battle_phase3(GameFrame& f) {
  if (story_has(f, HT_SLOT(), "yeska_extrapoint") && story_number(f, HT_SLOT(), story_flag::yeska_score) == kFullYeska) {
    load_end_battle_pair(f, true);
  }
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::final_battle, static_cast<int>(FinalBattle::last_phase));
  switch_fight_on(f);
}

bool rush_cutscene_running(GameFrame& f, double from, double to) {
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) return false;
  const double clock = get(f, CutsceneKey::cutscene);
  return clock > from && clock < to;
}

void rush_shortcut_opening(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !story_has(f, HT_SLOT(), story_flag::bossrush) || battle(f) != as_number(FinalBattle::resumed) ||
      !rush_cutscene_running(f, kRushOpeningFrom, kRushOpeningTo) || fight_keys::has(f, rider_kit::Key::birdrush)) {
    return;
  }
  set(f, CutsceneKey::cutscene, kRushOpeningJump);
  scene->set_double_cached(HT_SLOT(), "wanim_add", kRushStateClock);
  value(*first_of(f, type_id::Tavik), alt::Tavik::offy) = 0;
}

}  // namespace

void tally_pimbrel_score(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  double sum = 0;
  for (const ScoreTerm& t : kPimbrelTerms) sum += score_term(*story, t);
  story->set_double_if_absent_cached(HT_SLOT(), "pimbrel_score", sum);
}

void tally_yeska_score(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  for (const ScoreTerm& t : kYeskaTerms) story->sub_double_cached(HT_SLOT(), story_flag::yeska_score, score_term(*story, t));
  if (story->get_number_cached(HT_SLOT(), story_flag::yeska_score) >= kFullYeska) {
    story->set_double_cached(HT_SLOT(), story_flag::yeska_score, kFullYeska);
    story->set_int_if_absent_cached(HT_SLOT(), "yeska_extrapoint", 1);
  }
}

void init_final_battle_flags(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (!story->has_cached(HT_SLOT(), "yeska_extrapoint") && story->get_number_cached(HT_SLOT(), story_flag::yeska_score) == kFullYeska) {
    story->set_int_if_absent_cached(HT_SLOT(), "yeska_extrapoint", 1);
  }
  story->set_int_if_absent_cached(HT_SLOT(), "-harrikhome", 100);
}

void run_final_battle_scene_keys(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  const bool rush = story->has_cached(HT_SLOT(), story_flag::bossrush);
  if (rush && battle(f) == as_number(FinalBattle::last_phase) && rush_cutscene_running(f, kRushLastFrom, kRushLastTo) &&
      !fight_keys::has(f, rider_kit::Key::birdrush)) {
    set(f, CutsceneKey::cutscene, kRushLastJump);
    set(f, CutsceneKey::cutscene_skip, kRushLastJump);
  }
  if (rush && rush_cutscene_running(f, kRushExitFrom, kRushLastTo) && fight_keys::has(f, rider_kit::Key::birdrush)) {
    set_level_flag(f, level_flag::final_rider, false);
    end_fight_for_boss_rush(f, level_flag::final_boss);
    remove(f, CutsceneKey::cutscene);
  }
  if (!level_start(f)) return;
  // A battle saved at its last phase without the skip's flag would open nowhere (the boss waits
  // in no state): it takes the skip like a battle that set the flag itself.
  if (battle(f) >= as_number(FinalBattle::last_phase) && !story->has_cached(HT_SLOT(), "skiptophase3")) {
    log_write_cstring("final battle: \"final_battle\" 3 without \"skiptophase3\"; the battle skips to its last phase");
    log_write_char('\n');
    story->set_int_if_absent_cached(HT_SLOT(), "skiptophase3", 1);
  }
  if (story->has_cached(HT_SLOT(), "skiptophase3")) {
    load_end_battle_pair(f, false);
    skip_to_final_battle_phase3(f);
  }
}

void run_final_battle_room(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (level_start(f)) {
    for (int type : {static_cast<int>(type_id::N_Yeska), static_cast<int>(type_id::N_Cat)}) {
      for_each_instance(f, type, [](FrameObject& o) { o.color.a = 0; });
    }
    init_final_battle_flags(f);
  }
  if (!story->has_cached(HT_SLOT(), "pimbrel_score")) {
    tally_pimbrel_score(f);
  }
  double& idle = value(*first_of(f, type_id::Tavik), alt::Tavik::idle);
  if (story->get_number_cached(HT_SLOT(), story_flag::dunmo_choice) == 1 && idle == kPlainIdle) idle = kDunmoIdle;
  if (battle(f) >= as_number(FinalBattle::last_phase)) run_final_battle_late_keys(f);
  run_final_battle_scene_keys(f);
  run_final_battle_cue_keys(f);
  // A level start that finds the battle resumed already (2) resumes it again, as one that finds 1:
  // otherwise the room would stand with no fight in it.
  const double progress = battle(f);
  if (level_start(f) && (progress == as_number(FinalBattle::entered) || progress == as_number(FinalBattle::resumed))) {
    load_end_battle_pair(f, false);
    resume_final_battle(f);
  }
  if (scene->has_cached(HT_SLOT(), "gofight")) {
    fight_keys::insert(f, final_boss_kit::Key::wb2, 0);
    scene->remove("gofight");
  }
  rush_shortcut_opening(f);
  start_final_battle(f);
  run_final_battle_effects(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::nonewx) = 1;
  value(scroll, alt::Scroll::nonewy) = 1;
  value(scroll, alt::Scroll::right) = kCameraRight;
  value(scroll, alt::Scroll::top) = kCameraTop;
  if (global_number(f, global_value::debug_mode) == 1 && !is_key_down(SDLK_LSHIFT)) apply_final_battle_debug_keys(f);
}
