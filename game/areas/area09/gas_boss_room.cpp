// Room "26+", the gas boss's room: the arrival scene "eastcon_trastel" once per save with its
// checkpoint, and the cue keys its scenes and the fight write: "startit" walls the way out with
// smoke and starts the fight, "endit" plays the closing scene, "gas" clears the gas and the wall,
// "passcard" shows the reward notice, "checkingpoint" saves a sixth of a second later and
// "beattrastel" lets the closing scene be skipped. During scenes the transformation puffs show
// and hide the boss's body.

#include <cmath>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;

// The wall of the fight and its prop (animation "4", frame 66), and the smoke beside them.
constexpr double kWallX = 1728, kWallY = 1184, kWallSide = 64, kWallTag = -923;
constexpr int kPropFrame = 66, kGasFrame = 107;
constexpr double kSmokeX = 1760, kSmokeY = 1216;
// The arrival: left of x 1830 above the floor at 1184, walking to 1568.
constexpr double kArrivalX = 1830, kArrivalBelow = 1184, kWalkTo = 1568;
// The gates (roadblock gadgets) rise this far when the gas clears.
constexpr double kRise = 192;
constexpr double kCheckpointAfter = 10;
// The closing scene's skip: from after 310 to 410 once a bystander was shot, else after 330 to 430.
constexpr double kShotFrom = 310, kShotTo = 410, kSparedFrom = 330, kSparedTo = 430;

void set_idle(GameFrame& f, double idle) {
  if (FrameObject* t = first_of(f, type_id::Tavik)) value(*t, alt::Tavik::idle) = idle;
}
void view_health_full(GameFrame& f) {
  if (FrameObject* a = first_of(f, type_id::ViewAnchor)) value(*a, alt::ViewAnchor::health) = 100;
}

void gas_room_arrival(GameFrame& f) {
  if (area09_rooms::entering(f)) {
    load_cutscene_scripts_call2(f, "eastcon_trastel", "eastcon_trastel2");
    scene_table(f).clear();
  }
  FrameObject& m = protagonist(f);
  if (m.exact_x > kArrivalX || m.exact_y >= kArrivalBelow || !cutscene_can_start(f)) return;
  scenes::checkpoint(f);
  start_cutscene_call_flag(f, 1, 0);
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "-trastel", 1);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kWalkTo;
  if (global_number(f, global_value::challenge_level) == 0) view_health_full(f);
}

void gas_challenge_start(GameFrame& f) {
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, kWallX, kWallY, level_layer::sprites);
  value(wall, alt::ObstacleBox::wall_id) = kWallTag;
  wall.set_width(static_cast<float>(kWallSide));
  wall.set_height(static_cast<float>(kWallSide));
  Sprite& prop = new_sprite(f, type_id::RoomProp, kWallX, kWallY, level_layer::front);
  prop.set_animation("4");
  prop.force_frame(kPropFrame);
  spawn_random_call(f, "Front", kSmokeX, kSmokeY, "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100");
  play_sound_call(f, sound_id::roar, 0.8, kSmokeX, 0);
}

bool is_wall_prop(const FrameObject& o) {
  const Sprite& s = static_cast<const Sprite&>(o);
  return s.animation_is("4") && s.get_frame() == kPropFrame;
}

void gas_cleared(GameFrame& f) {
  for_each_instance(f, type_id::HazeLayer, [](FrameObject& h) { h.destroy(); });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const Sprite& s = static_cast<const Sprite&>(e);
    if (s.animation_is("Default2") && s.get_frame() == kGasFrame) e.destroy();
  });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    g.set_y(g.exact_y - kRise);
    value(g, alt::Gadget::value5) = g.exact_y;
    value(g, alt::Gadget::value9) = g.exact_y;
  });
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (is_wall_prop(p)) p.destroy();
  });
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
    if (value(b, alt::ObstacleBox::wall_id) == kWallTag) b.destroy();
  });
}

void gas_passcard(GameFrame& f) {
  if (global_number(f, global_value::challenge_level) == 2) scene_table(f).set_double_if_absent_cached(HT_SLOT(), "challenge_hp", 0);
  if (FrameObject* c = first_of(f, type_id::ControlState)) text(*c, alt::ControlState::notice_request) = "5,10,3058,0";
  set_idle(f, 0);
}

void gas_checkpoint_timer(GameFrame& f) {
  scene_table(f).add_double_cached(HT_SLOT(), "checkingpoint", frame_units());
  if (scene_table(f).get_number_cached(HT_SLOT(), "checkingpoint") < kCheckpointAfter) return;
  scenes::checkpoint(f);
  scene_table(f).remove("checkingpoint");
}

void gas_scene_skip(GameFrame& f) {
  const bool shot = story_has(f, HT_SLOT(), "shot_a_usselt");
  const double from = shot ? kShotFrom : kSparedFrom, to = shot ? kShotTo : kSparedTo;
  const double clock = get(f, CutsceneKey::cutscene);
  if (clock <= from || clock >= to) return;
  set(f, CutsceneKey::cutscene_skip, to);
  set(f, CutsceneKey::cutscene, to);
}

void trastel_double(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Trastel);
  // Without a body there is no way to face, and the effects are left as they are.
  if (bodies.size() == 0) return;
  bool hide = false, show = false, any = false;
  int k = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::energy_burst) return;
    any = true;
    Sprite& s = static_cast<Sprite&>(e);
    const double w = sprite_of(*bodies.instance(k++ % bodies.size())).get_width();
    const double side = w > 0 ? 1 : (w < 0 ? -1 : 0);
    s.set_width(static_cast<float>(2.0 * s.image_width() * side));
    hide = hide || value(e, alt::Effects::variable3) == 1;
    show = show || value(e, alt::Effects::variable4) == 1;
  });
  if (!any) return;
  for_each_instance(f, type_id::N_Trastel, [&](FrameObject& b) {
    b.flags |= kFlagShaderOff;
    if (hide) b.set_visible(false);
    if (show) b.set_visible(true);
  });
}

}  // namespace

void area9_gas_challenge_room_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (!story_has(f, HT_SLOT(), "-trastel")) gas_room_arrival(f);
  if (s.has_cached(HT_SLOT(), "startit")) {
    s.remove("startit");
    s.set_double_if_absent_cached(HT_SLOT(), "challenge_gas", 0);
    set_gas_boss_on(f, true);
    gas_challenge_start(f);
  }
  if (s.has_cached(HT_SLOT(), "endit")) {
    s.remove("endit");
    view_health_full(f);
    start_cutscene_call_flag(f, 2, 0);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == effect_kind::npc_attached_mark) e.destroy();
    });
  }
  if (s.has_cached(HT_SLOT(), "gas")) {
    s.remove("gas");
    set_idle(f, 0);
    gas_cleared(f);
  }
  if (s.has_cached(HT_SLOT(), "passcard")) {
    s.remove("challenge_gas");
    s.remove("passcard");
    gas_passcard(f);
  }
  if (s.has_cached(HT_SLOT(), "checkingpoint")) gas_checkpoint_timer(f);
  if (s.has_cached(HT_SLOT(), "beattrastel")) gas_scene_skip(f);
  if (value(protagonist(f), M::cutscene) == 1) trastel_double(f);
}
