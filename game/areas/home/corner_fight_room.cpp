// Home room "27+": the arena of the mass-attack boss. Its scene "varnholt" plays once per saved
// game (shortened in the boss rush) with the fight's group byte on; the scene's "placements" lets
// the two fighters leap in, "placements2" opens the fight 30 ticks later with the boss bar, and the
// fight's "donefight" takes the gates down. A scene that ends without its cues (a missing or damaged
// file) is logged, and the fighters leap in and the fight opens all the same.

#include "game/areas/extra/mass_attack_boss.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/common/small_function_groups.h"
#include "game/areas/owner_bodies.h"

namespace {

using CornerKey = mass_attack::Key;
using namespace fight_keys::verbs;
namespace M = alt::Mother;

constexpr double kRushSkipBefore = 600, kRushStartX = 1360;
constexpr double kShakeFromText = 3713, kTextShake = 5, kOpenAfter = 30;

bool is_gate(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }

void show_gates(GameFrame& f, bool shown) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_gate(g)) g.set_visible(shown);
  });
}

struct CornerFightRoomState {
  bool scene_pending = false;
  // From the scene's start until "placements2" arrives; whether "placements" has come.
  bool awaiting_cues = false;
  bool placed = false;
};

void start_varnholt_fight(GameFrame& f) {
  if (story_has(f, HT_SLOT(), "-varnholt")) return;
  CornerFightRoomState& room = f.state<CornerFightRoomState>();
  room.awaiting_cues = true;
  room.placed = false;
  mass_attack::set_fight_on(f, true);
  load_cutscene_scripts_call(f, "varnholt");
  start_cutscene_call_flag(f, 1, 0);
  f.story_flags()->set_double_if_absent("-varnholt", 1);
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) {
    FrameObject& m = *first_of(f, type_id::Mother);
    m.set_x(kRushStartX);
    value(m, M::x) = m.exact_x;
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_x(m.exact_x);
    for (alt::ValueSlot s : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(scroll, s) = scroll.exact_x;
  }
  show_gates(f, false);
}

// Fighter `id` leaps from where it stands to its side of the arena, in a puff of smoke.
void corner_leap(GameFrame& f, double id, double speed, double target_offset) {
  FrameObject* corner = first_of_kind(f, type_id::N_Corner, alt::N_Corner::actor_id, id);
  if (corner == nullptr) return;
  const double ground = get(f, CornerKey::cground), centre = get(f, CornerKey::ccenter);
  numbers_call(f, extra_room_event, {type_id::N_Corner},
               {id, speed, corner->exact_x, ground, centre + target_offset, ground, 0, ground - 400, 1.0}, 9);
  numbers_call(f, extra_demo_smoke, {type_id::N_Corner}, {id}, 1);
}

void place_corner_fighters(GameFrame& f) {
  FrameObject* gate = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_gate(g)) return;
    g.set_visible(true);
    if (gate == nullptr) gate = &g;
  });
  if (gate != nullptr) {
    for (double dy : {32.0, 96.0}) {
      spawn_effect_call(f, "Sprites", gate->exact_x + 32, gate->exact_y + dy, "Animation,Smoke 2", {type_id::Gadget});
    }
  }
  corner_leap(f, 1, 1.5, -320);
  corner_leap(f, 2, 1.47, 320);
}

void take_placements(GameFrame& f) {
  for_each_instance(f, type_id::N_Corner, [](FrameObject& c) {
    show_from_start(sprite_of(c), ("Flip" + text(c, alt::N_Corner::anim_suffix)).c_str());
  });
  place_corner_fighters(f);
  f.state<CornerFightRoomState>().placed = true;
}

// The scene's run is over (its keys are gone) and "placements2" never came: the room does what
// the cues would have done.
void open_without_cues(GameFrame& f, CornerFightRoomState& room) {
  Hashtable& s = *f.scene_variables();
  if (!room.awaiting_cues || has(f, CutsceneKey::cutscene) || s.has_cached(HT_SLOT(), "placements") ||
      s.has_cached(HT_SLOT(), "placements2")) {
    return;
  }
  room.awaiting_cues = false;
  log_write_cstring(room.placed ? "Room 27+: the scene \"varnholt\" ended without \"placements2\"; the fight opens without it\n"
                                : "Room 27+: the scene \"varnholt\" ended without \"placements\" and \"placements2\"; the "
                                  "fighters leap in and the fight opens without them\n");
  if (!room.placed) take_placements(f);
  s.set_double_if_absent_cached(HT_SLOT(), "placements2", 0);
}

void open_corner_fight(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "placements2") >= kOpenAfter) {
    show_boss_health_bar_call(f, 3, 0);
    set_state(f, CornerKey::cbehave, mass_attack::Phase::fight);
    set(f, CornerKey::cbehave2, 1 + random_int(2));
    s.remove("placements2");
  }
  show_gates(f, true);
}

// Each gate whose walls still stand goes with them. Walls destroyed earlier in the pass still stand
// in their list to its end: skipping them would leave their gate standing for good.
void clear_fight_gates(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_gate(g)) return;
    bool walls = false;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
      if (value(w, alt::ObstacleBox::link_id) == value(g, alt::Gadget::id)) walls = true;
    });
    if (!walls) return;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
      if (value(w, alt::ObstacleBox::link_id) == value(g, alt::Gadget::id)) w.destroy();
    });
    g.destroy();
  });
}

}  // namespace

void home_room_27_events(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  home::skip_scene_in_boss_rush(f, kRushSkipBefore);
  // The scene starts on the entering pass, or on the first later one on which a scene can start,
  // so "-varnholt" is never set without it.
  CornerFightRoomState& room = f.state<CornerFightRoomState>();
  bool& scene_pending = room.scene_pending;
  if (global_number(f, global_value::level_started) == 0) {
    mass_attack::set_fight_on(f, false);
    scene_pending = true;
    room.awaiting_cues = false;
  }
  if (scene_pending && cutscene_can_start(f)) {
    scene_pending = false;
    start_varnholt_fight(f);
  }
  if (global_number(f, global_value::last_text_id) >= kShakeFromText) shake_view(f, kTextShake);
  if (s.has_cached(HT_SLOT(), "placements")) {
    s.remove("placements");
    take_placements(f);
  }
  open_without_cues(f, room);
  if (s.has_cached(HT_SLOT(), "placements2")) {
    room.awaiting_cues = false;
    s.add_double_cached(HT_SLOT(), "placements2", 60 * dt());
    open_corner_fight(f);
  }
  if (s.has_cached(HT_SLOT(), "donefight")) {
    s.remove("donefight");
    clear_fight_gates(f);
  }
}
