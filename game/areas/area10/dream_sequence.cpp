// The dream sequence (group flag level_flag::dream_effects): a nightmare played in the band one
// view height below the room's top, in four stages. The home village's room 22 switches the group
// on with "nmstart" 0 and later sets "nmset" 1; the first pass sets the dream up (keys, camera,
// nightmare backdrop, main spots). The stage clock "nmadd" runs from 0 while a stage plays, holds
// at 4000 until the creature's defeat ("changedream", 150 later) moves it to 5000, plays the outro
// to 5165 and jumps to 8000, which wraps to 0: the next stage, or after stage 4 the dream's end
// (the scene keys cleared, "anus", cutscene 1, the group off).

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/dream_kit.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/property_lists.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace dream_kit;
namespace N = alt::NPC;
namespace Spot = alt::NightmareSpot;

constexpr double kShakeFrom = 50, kShakeMin = 10, kShakeSpread = 30, kDreamShake = 2, kOutroShake = 5;
constexpr double kMoteFrom = 150, kDreamRate = 60, kWispAngleRate = 20, kWispOffsetRate = 100;
constexpr double kAfterDefeat = 150, kStage3Skip = 5015;
constexpr double kOutroSoundBefore = 5010, kOutroFrequency = 1.0, kOutroVolume = -4;
// A "From" mark and its "Done" mark bound one event window, and the clock jumps to the "Done" mark
// when the event runs. That mark must not lie past the start of the stage's next window: 160 stays
// below 200, so the stalk event cannot jump over the creature's.
constexpr double kStalkStage1From = 150, kStalkStageFrom = 75, kPuzzleDone = 160;
constexpr double kCreatureAt = 200, kCreatureDone = 210, kLastCreatureAt = 300, kLastCreatureDone = 310;
constexpr double kCreatureX = 896, kCreatureAbove = 32, kFlyerAbove = 128, kColumnBelow = 480, kCrawlerY = 1376;
constexpr double kBackdropAway = 1300, kDreamBandCentre = 0.5;

double view_width(GameFrame& f) { return global_number(f, global_value::view_width); }
double view_height(GameFrame& f) { return global_number(f, global_value::view_height); }

// The creature of a stage: an NPC of kind 43 on the walls' layer, facing left but in stage 3.
void create_dream_creature(GameFrame& f, double x, double y, bool facing) {
  // The position is taken as given, in room coordinates. The direction is written only when asked
  // for, so stage 3's creature keeps the one a new NPC starts with.
  Sprite& npc = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(npc, N::type) = npc_kind::dream_creature;
  if (facing) value(npc, N::direction) = -1;
}

// A stage event at a clock mark: runs once, the clock moved past its window.
bool clock_window(GameFrame& f, double from, double to) {
  // The jump to the window's end is what makes the event run once, as the next call finds the
  // clock outside. It also shortens the wait: in stage 2 the stalk event at 75 moves the clock to
  // 160, so the creature mark at 200 comes 40 units later, not 125. A single advance larger than
  // the window could step over it and lose the event.
  const double clock = get(f, Key::clock);
  if (clock < from || clock >= to) return false;
  set(f, Key::clock, to);
  return true;
}

// The spots run first and see the clock before an event moves it. Each window reads the clock
// again, so the creature's test already sees the 160 left by the stalk event.
void run_stage1_events(GameFrame& f) {
  run_stage1_spots(f);
  if (clock_window(f, kStalkStage1From, kPuzzleDone)) run_stage1_stalk_event(f);
  if (clock_window(f, kCreatureAt, kCreatureDone)) {
    create_dream_creature(f, kCreatureX, view_height(f) - kCreatureAbove, true);
  }
}

void run_stage2_events(GameFrame& f) {
  run_stage2_spots(f);
  if (clock_window(f, kStalkStageFrom, kPuzzleDone)) run_stage2_stalk_event(f);
  if (clock_window(f, kCreatureAt, kCreatureDone)) {
    create_dream_creature(f, view_width(f) * kDreamBandCentre, view_height(f) - kFlyerAbove, true);
  }
}

void run_stage3_events(GameFrame& f) {
  run_stage3_spots(f);
  if (clock_window(f, kStalkStageFrom, kPuzzleDone)) run_stage3_stalk_event(f);
  if (clock_window(f, kCreatureAt, kCreatureDone)) {
    // The column starts 480 below the band's upper edge: with a view 720 high that is y 1200,
    // while stage 2's creature starts above the edge at 720 - 128 = 592.
    create_dream_creature(f, view_width(f) * kDreamBandCentre, view_height(f) + kColumnBelow, false);
  }
}

void run_stage4_events(GameFrame& f) {
  // Stage 4 has no spots and no stalk event in its steps. Its creature comes at 300, not 200, and
  // at a fixed y that does not follow the view height.
  if (clock_window(f, kLastCreatureAt, kLastCreatureDone)) create_dream_creature(f, kCreatureX, kCrawlerY, true);
}

void destroy_all(GameFrame& f, int type) {
  for_each_instance(f, type, [](FrameObject& o) { o.destroy(); });
}

void destroy_grey_leaves(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Grey Leaf")) e.destroy();
  });
}

// Clears the drifting effects left by the stage before, then builds the new scenery. Other
// effects, such as the dream backing, are left standing.
void start_dream_stage(GameFrame& f) {
  destroy_grey_leaves(f);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const double kind = value(e, alt::Effects::type);
    if (kind == effect_kind::dream_wisp || kind == effect_kind::dream_streak) e.destroy();
  });
  const double stage = get(f, Key::stage);
  // Stage 4 gets no scenery from here. The range test also keeps the number within the three
  // stages that build_stage_scenery is called for.
  if (stage >= 1 && stage <= 3) build_stage_scenery(f, state_in<DreamStage>(stage));
}

// Runs in each pass with the clock at 5000 or above, as the last step of run_dream_stage. Its spot
// fade has to come after apply_spot_opacity, which writes the stored opacity in the same pass and
// would otherwise cover the fade.
void run_dream_stage_outro(GameFrame& f) {
  DreamState& dream = f.state<DreamState>();
  if (get(f, Key::clock) < kOutroSoundBefore) {
    if (dream.outro_sound.starts_run(f.frame_counter)) {
      play_sound_call(f, sound_id::warning, kOutroFrequency, 0, kOutroVolume);
    }
  }
  destroy_grey_leaves(f);
  for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) { value(b, alt::NightmareBackdrop::timer) = 10; });
  shake_view(f, kOutroShake);
  run_backdrops_outro(f);
  run_spots_outro(f);
  const double clock = get(f, Key::clock);
  // Stage 3 cuts its outro short: from 5015 the clock is set straight to 5165. The test below
  // reads the clock again instead of using the local copy, so the stage changes in this same pass.
  if (clock >= kStage3Skip && clock < dream_clock::next && get(f, Key::stage) == 3) set(f, Key::clock, dream_clock::next);
  if (get(f, Key::clock) >= dream_clock::next) {
    // The stage goes up while the clock is parked at 8000. The timeline still adds this pass's
    // units, giving 8001, and the next pass wraps that to exactly 0, the value on which the new
    // stage's start depends.
    add(f, Key::stage, 1);
    set(f, Key::clock, dream_clock::wrap);
  }
}

void run_dream_stage(GameFrame& f) {
  // The exact comparison with 0 holds because the clock is set to 0, never counted to it, and the
  // timeline advances it at the end of the pass. So this block runs in a stage's first pass only.
  if (get(f, Key::clock) == 0) {
    // The old backdrops must go before start_dream_stage, since it builds new ones of these same
    // types and they would be destroyed with the rest.
    for (int type : {type_id::VillageBackdropC, type_id::DreamBackdropA, type_id::DreamBackdropB, type_id::CogBackdrop}) {
      destroy_all(f, type);
    }
    start_dream_stage(f);
  }
  run_shrinking_spot_intro(f);
  apply_spot_opacity(f);
  // Reads the stage key at each call, so the tests below follow the table and not a copy taken at
  // the top.
  const auto stage_is = [&f](DreamStage stage) { return get(f, Key::stage) == as_number(stage); };
  if (stage_is(DreamStage::walker)) run_stage1_events(f);
  if (stage_is(DreamStage::flyer)) {
    apply_spot_opacity(f);
    run_stage2_events(f);
  }
  if (stage_is(DreamStage::column)) {
    apply_spot_opacity(f);
    run_stage3_events(f);
  }
  if (stage_is(DreamStage::crawler)) run_stage4_events(f);
  if (stage_is(DreamStage::walker)) run_stage1_bands(f);
  if (stage_is(DreamStage::column)) {
    for_each_instance(f, type_id::DreamBackdropB, [](FrameObject& b) {
      value(b, alt::DreamBackdropB::texture_angle) += kWispAngleRate * dt();
      value(b, alt::DreamBackdropB::offset_x) += kWispOffsetRate * dt();
    });
    run_stage3_backdrops(f);
  }
  if (stage_is(DreamStage::walker)) run_stage1_ambience(f);
  if (stage_is(DreamStage::flyer)) run_stage2_ambience(f);
  const double clock = get(f, Key::clock);
  // The motes start after 150 and go on while the clock is held, ending when the outro begins. The
  // effect counter is advanced before the spawn step is called.
  if (stage_is(DreamStage::crawler) && clock > kMoteFrom && clock < dream_clock::outro) {
    add(f, Key::effect1, frame_units());
    spawn_stage4_mote(f);
  }
  const double now = get(f, Key::clock);
  // Holds the stage until something writes 5000 or more. The timeline adds the frame's units
  // afterwards, so between passes a held clock reads 4001 at one unit per pass, not 4000. Code
  // that tests for the hold must allow for that.
  if (now > dream_clock::held && now < dream_clock::outro) set(f, Key::clock, dream_clock::held);
  if (get(f, Key::clock) >= dream_clock::outro) run_dream_stage_outro(f);
}

void run_dream_common_steps(GameFrame& f) {
  if (get(f, Key::clock) > kShakeFrom) {
    add(f, Key::shake, frame_units());
    if (get(f, Key::shake) >= 0) {
      // The counter is pushed below zero and climbs back by the frame's units, which spaces the
      // shakes unevenly. With a counter at 1 and a random part of 5 it drops to -14, and the next
      // shake comes 14 units later. The fixed part keeps a gap of about 10 units at least.
      add(f, Key::shake, -(random_int(trunc_i32(kShakeSpread)) + kShakeMin));
      shake_view(f, kDreamShake);
    }
  }
  run_main_spot_intro(f);
  for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) {
    // Taking off one full turn keeps the remainder, so the sines and cosines made from the angle
    // do not jump. One turn per pass is enough for angles that grow by 20 to 50 a second.
    if (value(spot, Spot::angle) >= kFullTurn) value(spot, Spot::angle) -= kFullTurn;
  });
}

void end_dream(GameFrame& f, Hashtable& s) {
  // The clear also takes the stage, clock and start keys. The rest of this pass then reads stage 0
  // and plays nothing, and without "nmstart" the set-up cannot run again. The key that must
  // outlast the dream has to be set after the clear.
  s.clear();
  s.set_double_if_absent("anus", 0);
  start_cutscene_call_flag(f, 1, 0);
  set_level_flag(f, level_flag::dream_effects, false);
  destroy_all(f, type_id::NightmareBackdrop);
  destroy_all(f, type_id::NightmareSpot);
}

void run_dream_timeline(GameFrame& f, Hashtable& s) {
  // The wrap comes first, so that both the dream's end and a new stage's start see a clock of
  // exactly 0 in this pass.
  if (get(f, Key::clock) >= dream_clock::wrap) set(f, Key::clock, 0);
  if (get(f, Key::clock) == 0 && get(f, Key::stage) == as_number(DreamStage::finished)) end_dream(f, s);
  const double stage = get(f, Key::stage);
  // Stage 0 means set up but waiting: no step is played and the clock stands still. The common
  // steps come before the stage's own, so the main spots are put back at clock 0 before the new
  // scenery is built.
  if (stage > 0 && stage < as_number(DreamStage::finished)) run_dream_common_steps(f);
  const double again = get(f, Key::stage);
  if (again >= 1 && again < as_number(DreamStage::finished)) run_dream_stage(f);
  // Left out from 5000 on, because the outro writes the spots' alpha directly from its own fade.
  // Writing the stored opacity here would make them show again.
  if (get(f, Key::clock) < dream_clock::outro && get(f, Key::stage) < as_number(DreamStage::finished)) {
    for_each_instance(f, type_id::NightmareSpot, [](FrameObject& spot) {
      value(spot, Spot::opacity) = std::clamp(value(spot, Spot::opacity), 0.0, static_cast<double>(kFullOpacity));
      set_alpha_percent(spot, value(spot, Spot::opacity));
    });
  }
  // Done after the stage's steps, since stage 2 sends its turning spots to the back in each pass
  // and the backing must end up behind them.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::dream_backing) e.move_to_back();
  });
  // Advancing last lets a stage's first pass see 0 and an event see the mark it was set to.
  if (get(f, Key::stage) > 0) add(f, Key::clock, frame_units());
}

void run_dream_stage_extras(GameFrame& f) {
  if (in_dream_stage(f, DreamStage::walker)) run_stage1_nut(f);
  if (in_dream_stage(f, DreamStage::flyer)) run_stage2_tesla(f);
  if (in_dream_stage(f, DreamStage::column)) run_stage3_cogs(f);
  // The key is absent until a defeat lays it, and its presence is what starts the count.
  if (!has(f, Key::change)) return;
  add(f, Key::change, frame_units());
  if (get(f, Key::change) < kAfterDefeat) return;
  // Removing the key ends the count. If it stayed, each later pass would send the clock back to
  // 5000 and the outro would never finish. This runs after the timeline's advance, so the outro's
  // first pass starts at exactly 5000.
  remove(f, Key::change);
  set(f, Key::clock, dream_clock::outro);
  tear_down_dream_stalks(f);
}

void start_dream_sequence(GameFrame& f) {
  for (Key k : {Key::stage, Key::clock, Key::effect1, Key::effect2, Key::effect3, Key::shake}) insert(f, k, 0);
  // The room must already hold a ViewAnchor and a Scroll, as the results of first_of are used
  // without a test.
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::slidex) = view_width(f) * kDreamBandCentre;
  value(scroll, alt::Scroll::forcex) = view_width(f) * kDreamBandCentre;
  // With a view 720 high this gives 1080, the middle of the band between 720 and 1440. The 360 is
  // fixed, so at other heights the target is not the band's middle.
  value(scroll, alt::Scroll::forcey) = view_height(f) * 2 - 360;
  create_nightmare_backdrop_of_dream(f);
  create_main_spots(f);
}

// Developer keys, with left shift held in debug mode.
void run_dream_debug_keys(GameFrame& f) {
  // Goes back to the waiting state and keeps the main spots, as the set-up that makes them runs
  // once. Key 2 sets only the stage, so pressed after this one it starts stage 1 from clock 0.
  if (is_key_pressed(SDLK_1)) {
    set(f, Key::stage, 0);
    set(f, Key::clock, 0);
    destroy_all(f, type_id::DreamBackdropA);
    destroy_all(f, type_id::DreamBackdropB);
    reset_dream_spots(f);
  }
  if (is_key_pressed(SDLK_2)) set(f, Key::stage, 1);
  Hashtable* story = f.story_flags();
  if (story != nullptr) {
    if (is_key_pressed(SDLK_3)) story->sub_double("harrik_score", 1);
    if (is_key_pressed(SDLK_4)) story->sub_double(story_flag::yeska_score, 1);
    if (is_key_pressed(SDLK_5)) story->sub_double("pimbrel_score", 1);
  }
  if (is_key_pressed(SDLK_9)) set(f, Key::clock, dream_clock::outro);
}

}  // namespace

namespace dream_kit {

// These strings are the keys in the scene's table, where the room's code writes "nmstart" and
// "nmset". Renaming one here alone would cut that link.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::start, "nmstart"},
    {Key::stage, "nmset"},
    {Key::clock, "nmadd"},
    {Key::effect1, "nmeffect1"},
    {Key::effect2, "nmeffect2"},
    {Key::effect3, "nmeffect3"},
    {Key::shake, "nmshake"},
    {Key::change, "changedream"},
    {Key::flower, "goodflower"},
    {Key::stalk1_charge, "lerp_stalk1"},
    {Key::stalk2_charge, "lerp_stalk2"},
    {Key::bezier_x, "bezierx"},
    {Key::bezier_y, "beziery"},
    {Key::aim_reds, "aimreds"},
    {Key::entered, "enter"},
    {Key::nut_swing, "movenut"},
    {Key::wrench_window, "wrench_stalk"},
};
// The table is passed as a template argument, so it has to stay a constexpr array with static
// storage.
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

}  // namespace dream_kit

Hashtable* dream_scene(GameFrame& f) { return f.scene_variables(); }

double dream_clock_now(GameFrame& f) { return get(f, Key::clock); }

bool in_dream_stage(GameFrame& f, DreamStage stage) { return get(f, Key::stage) == as_number(stage); }

// Falls from 100 at clock 5000 through 50 at 5005 to 0 at 5010 and is negative after that, as it
// has no lower limit of its own.
double outro_fade_percent(GameFrame& f) { return kPercent - (dream_clock_now(f) - dream_clock::outro) * 10; }

// One pass of the dream. The debug keys come before the timeline, so a stage or clock they set is
// played in the same pass, and the extras come last, so a clock they set is not advanced until the
// next one.
void run_dream_effects_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Only a "nmstart" that exists starts the dream: an absent one reads 0 and could not be set to 1,
  // so the set-up would make a new backdrop and two new spots in every pass without end.
  if (has(f, Key::start) && get(f, Key::start) == 0) {
    set(f, Key::start, 1);
    start_dream_sequence(f);
  }
  if (global_number(f, global_value::debug_mode) == 1 && is_key_down(SDLK_LSHIFT)) run_dream_debug_keys(f);
  // The x is laid again in each pass before the backdrop's own step, so a sideways move does not
  // build up from pass to pass.
  for_each_instance(f, type_id::NightmareBackdrop, [](FrameObject& b) { b.set_x(kBackdropAway); });
  run_nightmare_backdrop(f);
  run_dream_timeline(f, *s);
  run_dream_stage_extras(f);
}
