// Rooms "50+" and "51+" of the fortress. "50+", the sand pit where the section boss is fought: the arena's camera
// limit, the fight's start when the scene asks for it ("startboss"), the gates lowered once the
// boss is beaten, the end of a boss-rush bout, the arena's drifting dust and the boss's anger
// smoke. "51+" follows the victory.

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

// Runs the sand pit and the room after it, one pass at a time. The pit's pass settles the gates
// and the camera limit, then lets the scene keys run, and looks for "startboss" after them, so a
// fight asked for by the boss-rush placement begins in that same pass. The fight's death key opens
// the aftermath and, in the boss rush, the end of the bout. The story flag "-black1beat" ties the
// two rooms: the second one writes it and the pit reads it on a later visit to lower its gates.
constexpr double kGateDrop = 128, kArenaBottom = 664;
constexpr double kDustTop = 416, kDustHeight = 576, kDustLeft = 608, kDustWidth = 1344;
constexpr double kDustEvery = 0.2, kDustEvery2 = 0.23, kDriftEvery = 1.085, kSmokeEvery = 0.06;
constexpr int kSmokeFrom = 7, kSmokeTo = 11;
constexpr double kDecoyActor = 4, kBossRushCutsceneClock = 45;
constexpr double kBeatenObjective = 2558, kTremorsWait = 32400, kTremorsLast = 200;
constexpr int kLeanHoldFrame = 4;

// Moves the roadblocks at once, without a slide, and brings value5 and value9 along so that the
// stored numbers agree with the new height: a block at y 400 ends at 528, with 528 in value9. The
// drop adds up with each call, so it must run once per load.
void lower_sandpit_gates(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    g.set_y(g.exact_y + kGateDrop);
    value(g, alt::Gadget::value5) += kGateDrop;
    value(g, alt::Gadget::value9) = g.exact_y;
  });
}

void spawn_sandpit_dust(GameFrame& f) {
  SandpitMemos& memo = f.state<Area07State>().sandpit;
  // Two clocks of unequal length, 0.2 and 0.23, ask for the same dust, so their puffs seldom come
  // together.
  if (memo.dust.due(f.total_time, kDustEvery)) spawn_room_dust(f, kDustLeft, kDustTop, kDustWidth, kDustHeight);
  if (memo.dust2.due(f.total_time, kDustEvery2)) spawn_room_dust(f, kDustLeft, kDustTop, kDustWidth, kDustHeight);
  if (memo.drift.due(f.total_time, kDriftEvery)) {
    const int speed = 90 + random_int(60);
    const double y = kDustTop + random_int(trunc_i32(kDustHeight));
    const double x = kDustLeft + random_int(trunc_i32(kDustWidth));
    spawn_effect_call(f, "Front", x, y,
                      property_text({"#Type,62,#Angle,700,AnimFrame,8,Width*,0.1,Height*,0.1,Opacity,0,#Opacity,0,#MoveDir,90,#MoveSpeed,",
                                     number_to_string(speed)}));
  }
}

void spawn_anger_smoke(GameFrame& f) {
  FrameObject* angry = nullptr;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    const Sprite& s = sprite_of(b);
    // Frames 7 to 10 of "Anger" count, frame 11 no longer does, and the first character that fits
    // is kept.
    if (angry == nullptr && s.animation_is("Anger") && s.get_frame() >= kSmokeFrom && s.get_frame() < kSmokeTo) angry = &b;
  });
  // The smoke clock is asked last, so it is left alone while no character is in those frames.
  if (angry == nullptr || !f.state<Area07State>().sandpit.smoke.due(f.total_time, kSmokeEvery)) return;
  const double bx = angry->exact_x, by = angry->exact_y;
  for (int side : {-1, 1}) {
    const int speed = 800 + random_int(100);
    // The two ranges mirror each other around -90: the left puff's direction runs from -147.5
    // towards -102.5, the right one's from -32.5 towards -77.5.
    const double direction = side < 0 ? random_int(45) - 147.5 : -32.5 - random_int(45);
    spawn_effect_call(f, "Sprites", bx + side * 32, by - 32,
                      property_text({"Animation,Smoke 1,Back,#AnimDestroy,1,AnimSpeed,7,#MoveDir,", number_to_string(direction),
                                     ",#SlowDown,4000,#MoveSpeed,", number_to_string(speed)}),
                      {type_id::N_Black2});
  }
}

}  // namespace

void run_fortress_room_50(GameFrame& f) {
  // Tied to level_started being 0 because the drop adds up: a second pass would put the gates 256
  // px down.
  if (global_number(f, global_value::level_started) == 0 && story_number(f, HT_SLOT(), "-black1beat") == 1) {
    lower_sandpit_gates(f);
  }
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::bottom) = kArenaBottom;
  value(scroll, alt::Scroll::nonewy) = 1;
  run_sandpit_scene_keys(f);
  const bool death = black::has(f, black::Key::death);
  if (death) run_sandpit_aftermath(f);
  if (death && get(f, CutsceneKey::cutscene) >= kBossRushCutsceneClock && story_has(f, HT_SLOT(), story_flag::bossrush)) {
    // The helper is given a local copy of the fight flag, and the flag is written back only when
    // the helper returns true. The cutscene key goes at the same moment, so its old clock cannot
    // meet the test for 45 again.
    bool in_fight = section7_boss_on(f);
    if (end_fight_for_boss_rush(f, in_fight, false)) {
      set_section7_boss_on(f, in_fight);
      remove(f, CutsceneKey::cutscene);
    }
  }
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) spawn_sandpit_dust(f);
  if (FrameObject* view = first_present(f, type_id::ViewAnchor)) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, alt::Effects::cutscene) == fortress_effect_mark::follows_view) e.set_position(view->exact_x, view->exact_y);
    });
  }
  // Removing the key as it is answered makes the fight start once. The decoy is destroyed here,
  // after the scene keys have run, because the boss-rush placement still needs it to find the
  // boss's place.
  if (scene_has(f, HT_SLOT(), "startboss")) {
    if (Hashtable* s = f.scene_variables()) s->remove("startboss");
    set_section7_boss_on(f, true);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, alt::Demo::id) == kDecoyActor) d.destroy();
    });
  }
  spawn_anger_smoke(f);
}

// Room "51+", after the victory: once per save the boss is marked beaten with the party, map icon,
// objective and tremor timing, and its scene starts (only while the world runs, so the once-flag
// never comes without its scene); the protagonist's lean is held at frame 4; the scene's "quad"
// drops 30 quads.
void run_fortress_room_51(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && !story_has(f, HT_SLOT(), "-black1beat") && level_flag_on(f, level_flag::world)) {
    load_cutscene_scripts_call(f, "veldrane_sandpit3");
    start_cutscene_call_flag(f, 1, 0);
    story->set_string_cached(HT_SLOT(), story_flag::party, "3,2");
    story->set_string_cached(HT_SLOT(), "map_icons", "veldrane+74+51+2");
    if (Hashtable* s = f.scene_variables()) s->set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
    story->set_double_cached(HT_SLOT(), story_flag::objective, kBeatenObjective);
    // Closes this block for later passes, and is the flag run_fortress_room_50 checks before it
    // lowers the gates.
    story->set_double_if_absent_cached(HT_SLOT(), "-black1beat", 1);
    story->set_double_cached(HT_SLOT(), "tremors_wait", kTremorsWait);
    story->set_double_cached(HT_SLOT(), "tremors_last", kTremorsLast);
  }
  if (FrameObject* tavik = first_present(f, type_id::Tavik)) {
    Sprite& s = sprite_of(*tavik);
    if (s.animation_is("Lean") && s.get_frame() >= kLeanHoldFrame) s.force_frame(kLeanHoldFrame);
  }
  if (scene_has(f, HT_SLOT(), "quad")) {
    FrameObject& m = protagonist(f);
    // The quads start at half his height above his position: at y 600 with a height of 80, that is
    // y 560.
    drop_quads_call(f, m.exact_x, m.exact_y - sprite_of(m).get_height() * 0.5, quad_reward::story_end);
    if (Hashtable* s = f.scene_variables()) s->remove("quad");
  }
}
