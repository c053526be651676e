// The end of the final battle: the rider's death stops the fight in one update (the display to the
// floor, the music reset, the summoned enemies killed, a red flash, the protagonist locked, the
// final boss's state and stage reset, the rocks, the ally and every projectile cleared, the ally's
// actor placed), and two seconds later the protagonist and the rider take their end places and the
// end scene starts, its script chosen by the shotgun ally's score. The death clock ("cockdeath",
// 60 a second) stays at 1000 once the end has started.

#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss_state_kit.h"
#include "game/areas/area10/final_rider.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using final_boss_kit::each_npc_of;
using final_boss_kit::key;
using final_boss_kit::set;

// The death clock's steps.
enum class RiderDeath : int { fallen = 0, end_places = 120, end_started = 1000 };
constexpr double clock_of(RiderDeath d) { return static_cast<double>(d); }

// The end places lie 320 either side of the arena's centre: the protagonist walks to the right one
// and the rider jumps to the left one, so they finish 640 apart.
constexpr double kAllyActorX = 1700, kAllyEquipFrame = 6, kEndWalk = 320, kEndJumpRate = 0.75;
constexpr int kAllyWinningScore = 7;

// Removes the red, green and blue tint but keeps the alpha, so an object that is partly faded
// stays so.
void whiten(FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; }

// The last step of stop_the_fight. Objects are found by kind or id, so other gadgets, effects and
// cutscene actors are left as they are.
void clear_arena_after_death(GameFrame& f, Hashtable& s) {
  for_each_instance(f, type_id::Gadget, [&f](FrameObject& rock) {
    if (rock.is_destroyed() || value(rock, alt::Gadget::kind) != gadget_kind::bashable_rock) return;
    rock.destroy();
    // The id is read after destroy(), which relies on a destroyed rock keeping its values during
    // this pass. It is needed to find the rock's own wall below.
    const double id = value(rock, alt::Gadget::id);
    for_each_instance(f, type_id::ObstacleBox, [id](FrameObject& box) {
      // A rock's collision box is a separate object, tied to it by wall_id 1 and the rock's id in
      // link_id. Without this step an unseen wall would remain where the rock stood.
      if (value(box, alt::ObstacleBox::wall_id) == 1 && value(box, alt::ObstacleBox::link_id) == id) box.destroy();
    });
  });
  if (story_has(f, HT_SLOT(), "bossrush")) s.set_int_if_absent_cached(HT_SLOT(), "bossrushend", 0);
  each_npc_of(f, npc_kind::final_ally, [](FrameObject& n) { n.destroy(); });
  set_level_flag(f, level_flag::final_ally, false);
  const double floor = key(s, "wfloor");
  for_each_instance(f, type_id::Demo, [floor](FrameObject& d) {
    // Only the ally's actor is placed; the other Demo actors keep their positions and animations.
    if (value(d, alt::Demo::id) != kAllyActorId) return;
    d.set_position(kAllyActorX, floor);
    text(d, alt::Demo::animwas) = "";
    text(d, alt::Demo::animation) = "Equip";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    value(d, alt::Demo::forceframe) = kAllyEquipFrame;
    value(d, alt::Demo::direction) = -1;
  });
  for (int kind : {effect_kind::final_rider_shot, effect_kind::final_boss_held_orb, effect_kind::final_boss_thrown_orb,
                   effect_kind::final_boss_eye_orb}) {
    for_each_instance(f, type_id::Effects, [kind](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
}

// Runs in the single pass that finds the death clock at exactly 0. run_final_rider_death advances
// the clock right after this returns, so the next pass no longer matches.
void stop_the_fight(GameFrame& f, Hashtable& s) {
  const double floor = key(s, "wfloor");
  for_each_instance(f, type_id::R_Oduzereze, [floor](FrameObject& r) {
    if (r.is_destroyed()) return;
    // Only the height changes: a rider killed in mid-air drops straight down to the floor and
    // keeps its x.
    r.set_position(r.exact_x, floor);
    whiten(r);
    // This is the flag run_blue_mode clears on each pass while the rider is charged; setting it
    // ends the glow on the displays.
    r.flags |= kFlagShaderOff;
    sprite_of(r).set_animation("Default");
    sprite_of(r).restart_animation();
  });
  s.remove("PreventMusic");
  change_music_call(f, 0, 1, 0.5, 0);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -2);
  play_sound_call(f, sound_id::energy_end, 0.6, 0, 0);
  reset_rider_attack_keys(f);
  kill_summoned_enemies(f);
  // The flash is centred on the view and sized 1280 by 720. With no view anchor only the flash is
  // skipped, and the rest of the stop still happens.
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,400,#SubOpacity,145,Filter,255,Back");
  }
  zero_player_state(f);
  lock_player(f);
  if (FrameObject* box = first_of(f, type_id::Mother)) value(*box, alt::Mother::anilock) = 0;
  // The group function below is called directly, so the parameter count is zeroed first to pass it
  // no parameters.
  f.params.count = 0;
  section10_animate_boss_parts(f);
  set(s, "wanim", static_cast<int>(FinalBossState::idle));
  reset_final_battle_stage(f);
  s.remove("Wb");
  s.remove("Wb2");
  s.set_int_if_absent_cached(HT_SLOT(), "birdrush", 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { whiten(p); });
  clear_arena_after_death(f, s);
}

// Leaves 1 in the global toggle when the alternative script was chosen and 0 otherwise. A score of
// 7 loads "endbattle2_alt"; a score of 6, or no score stored at all, loads "endbattle2". Exactly
// one script is loaded before the scene starts.
void start_final_end_scene(GameFrame& f) {
  double& which = global_number(f, global_value::scratch_toggle);
  which = 0;
  if (story_number(f, HT_SLOT(), "yeska_score") == kAllyWinningScore && story_has(f, HT_SLOT(), "yeska_score")) {
    which = 1;
    load_cutscene_scripts_call(f, "endbattle2_alt");
  }
  if (which == 0) load_cutscene_scripts_call(f, "endbattle2");
  start_cutscene_call_flag(f, 1, 0);
}

// Sets the clock to 1000 before anything else. That value fails the upper bound in
// run_final_rider_death, so the places are taken and the scene started once.
void take_end_places(GameFrame& f, Hashtable& s) {
  set(s, "cockdeath", clock_of(RiderDeath::end_started));
  for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) {
    if (!r.is_destroyed()) sprite_of(r).set_width(static_cast<float>(sprite_of(r).image_width() * 2));
  });
  s.remove("cockScroll");
  const double cx = key(s, "wcenter"), floor = key(s, "wfloor");
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::forcex) = cx;
    value(*scroll, alt::Scroll::skiproom) = 1;
  }
  if (FrameObject* box = first_of(f, type_id::Mother)) {
    value(*box, alt::Mother::x) = cx;
    value(*box, alt::Mother::y) = floor;
    // The walk's target goes in move3. With the centre at 1000 the protagonist is put at 1000 and
    // walks to 1320.
    value(*box, alt::Mother::move1) = special_state::walk_to_place;
    value(*box, alt::Mother::move3) = cx + kEndWalk;
  }
  // The jump starts from the centre, wherever the rider fell, and with the centre at 1000 it lands
  // at 680, on the same floor height.
  start_rider_jump(f, 1, kEndJumpRate, cx, floor, cx - kEndWalk, floor, 0, 0);
  start_final_end_scene(f);
}

}  // namespace

// Meant to be called every update once the rider is dead. The clock is read again after it
// advances, so the end places are taken in the same pass that reaches 120, not one later.
void run_final_rider_death(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  if (key(s, "cockdeath") == clock_of(RiderDeath::fallen)) stop_the_fight(f, s);
  // Holding the clock at 1000 lets the equality and range tests here keep giving the same answer
  // for as long as this goes on being called.
  if (key(s, "cockdeath") != clock_of(RiderDeath::end_started)) s.add_double_cached(HT_SLOT(), "cockdeath", frame_units());
  const double clock = key(s, "cockdeath");
  if (clock >= clock_of(RiderDeath::end_places) && clock < clock_of(RiderDeath::end_started)) take_end_places(f, s);
}
