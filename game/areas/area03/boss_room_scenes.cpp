// The boss room "29+"'s scene side: the one-shot keys its scripts write, each taken once and acted
// on in a fixed order ("saveit" ends the fight, "door" .. "door5" open the hall's roadblocks and
// clear the bar, "shocking" discharges the drums, "startsozak" starts the fight), and the
// machine's fall at "vesh" 30, played on the running cutscene's clock: it trembles, drops, swings
// its arms, is thrown aside and rises back to its rail.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace R = alt::Gadget::Roadblock;

constexpr double kSaveQuads = 20, kFightZoneX = 1280, kRightOfDoor = 960, kLeftGateX = 640;
constexpr double kRoadblocksEntry = 113, kRoadblocksArena = 115, kWindingRoadblocks = 11006;
constexpr double kWindPitch = 0.8, kWindVolume = 0;
constexpr double kFightShock = 1200, kDischarge = 130, kIdleFightPose = 1;
constexpr double kPointerRight = 640, kPointerY = 580;
constexpr double kYeskaActor = 1, kYeskaFacing = -1;

// The machine's fall, on the cutscene clock (ticks).
constexpr double kFallSkipTo = 50, kTrembleUntil = 150, kCrashSoundUntil = 160, kDropUntil = 175, kLandedAt = 185;
constexpr double kArmsUpUntil = 165, kThrownFrom = 270, kThrownUntil = 280, kSceneHoldFrom = 1600, kRiseFrom = 1900;
constexpr int kTrembleReach = 31, kThrownTiltReach = 17;
constexpr double kTrembleBelow = 15, kThrownTilt = 37, kArmsUp = 80, kArmsBack = -15;
constexpr double kDropSpeed = 150, kThrownDx = 240, kThrownDy = 120, kArmsThrownDx = 180, kRailY = 192, kRiseRate = 4;
constexpr double kLandShake = 10, kLandPitch = 1.7, kLandVolume = -6;
constexpr double kCrashPitch = 1, kCrashVolume = -10, kRisePitch = 0.65, kRiseVolume = -8;

// The fall's sound plays once for each run of updates in its window.
struct BossRoomSceneState {
  PassMemo fall_crash;
};


// A one-shot key of the scripts: whether it was there (it goes at once).
bool take(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  if (!scene_table(f).has_cached(slot, key)) return false;
  scene_table(f).remove(key.view());
  return true;
}

bool is_roadblock(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }
double roadblock_number(const FrameObject& g) { return string_to_int(get_token(text(g, alt::Gadget::params), 1, ",")); }

// The roadblocks that pass `keep` let go of their open state (they close again).
template <class Keep>
void release_roadblocks(GameFrame& f, Keep keep) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_roadblock(g) && keep(g)) value(g, R::open_state) = 0;
  });
}

void show_pilots(GameFrame& f) {
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { c.set_visible(true); });
}

void set_drums(GameFrame& f, double power, double charge) {
  for_each_shock_part(f, shock_part::drum, [&](FrameObject& d) {
    value(d, P::drum_power) = power;
    value(d, P::drum_charge) = charge;
  });
}

void interact(GameFrame& f, const char* request) { text(*first_of(f, type_id::Tavik), alt::Tavik::interact) = request; }

// "saveit": the boss is beaten; the camera lets go, quads fall, the fight's byte goes off, the hall
// dims (once), the fight's zone goes and the roadblocks right of the door close.
void fight_saved(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::forcey) = 0;
  Sprite& m = sprite_of(protagonist(f));
  drop_quads_call(f, m.exact_x, static_cast<float>(m.exact_y - static_cast<float>(m.get_height()) / 2.0f), kSaveQuads);
  f.story_flags()->set_double_if_absent_cached(HT_SLOT(), "veshboss", 0);
  f.state<Area03State>().shock_boss = false;
  // The overlay is looked for only while the room's own count of it (scratch_amount, left by the
  // hall's events) is 0; with that count set the hall dims again.
  double& dimmed = global_number(f, global_value::scratch_counter);
  dimmed = 0;
  if (global_number(f, global_value::scratch_amount) == 0 && boss_hall_dimmed(f)) dimmed = 1;
  if (dimmed == 0) dim_boss_hall(f, false);
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (z.exact_x == kFightZoneX) z.destroy();
  });
  release_roadblocks(f, [](FrameObject& g) { return value(g, R::open_state) != 0 && g.exact_x > kRightOfDoor; });
}

// "door3": the companion's actor stands where the companion is, facing left; the roadblocks right
// of the door close.
void companion_actor(GameFrame& f) {
  FrameObject& yeska = *first_of(f, type_id::N_Yeska);
  Sprite& actor = new_sprite(f, type_id::Demo, trunc_i32(yeska.exact_x), trunc_i32(yeska.exact_y), level_layer::sprites);
  value(actor, alt::Demo::id) = kYeskaActor;
  value(actor, alt::Demo::direction) = kYeskaFacing;
  value(actor, alt::Demo::uid) = yeska.get_identity_value();
  release_roadblocks(f, [](FrameObject& g) { return g.exact_x > kRightOfDoor; });
}

// "door4": the gate at x 640 closes; the boss bar and White's marker go.
void bar_cleared(GameFrame& f) {
  release_roadblocks(f, [](FrameObject& g) { return g.exact_x == kLeftGateX; });
  for_each_instance(f, type_id::HudPiece, [](FrameObject& h) {
    if (is_boss_bar_piece(h)) h.destroy();
  });
  for_each_instance(f, type_id::HudPiece, [](FrameObject& h) {
    if (value(h, alt::HudPiece::kind) == hud_piece_kind::laser_emitter) h.destroy();
  });
}

// "door5": the winding roadblocks take their speed from their second token, with one grind.
void winding_roadblocks(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_roadblock(g) || roadblock_number(g) != kWindingRoadblocks) return;
    value(g, R::speed) = string_to_int(get_token_default(text(g, alt::Gadget::params), 2));
    if (first == nullptr) first = &g;
  });
  if (first != nullptr) play_sound_call(f, sound_id::swing, kWindPitch, first->exact_x, kWindVolume, {type_id::Gadget});
}

// "startsozak": the fight begins; the pilot shows, the actors go, the gadgets go behind, the
// two character pointers come (each time the key is written) and the drums rest.
void fight_started(GameFrame& f) {
  fight_keys::set_state(f, shock_keys::Key::start, MachineStart::fighting);
  fight_keys::set(f, shock_keys::Key::shock, kFightShock);
  f.state<Area03State>().shock_boss = true;
  show_pilots(f);
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = kIdleFightPose;
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.destroy(); });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    g.set_layer(level_layer::sprites);
    g.move_to_back();
  });
  const double x = trunc_i32(first_of(f, type_id::ViewAnchor)->exact_x + kPointerRight);
  for (int kind : {hud_piece_kind::character_cursor_mark, hud_piece_kind::character_cursor}) {
    Sprite& p = new_sprite(f, type_id::HudPiece, x, kPointerY, level_layer::sprites);
    p.set_animation("Character Pointer");
    p.move_to_back();
    value(p, alt::HudPiece::kind) = kind;
  }
  set_drums(f, 0, 0);
}

}  // namespace

void room29_scene_triggers(GameFrame& f) {
  if (take(f, HT_SLOT(), "saveit")) fight_saved(f);
  if (take(f, HT_SLOT(), "door")) interact(f, "113,roadblock");
  if (take(f, HT_SLOT(), "door2")) interact(f, "115,roadblock");
  if (take(f, HT_SLOT(), "door3")) companion_actor(f);
  if (take(f, HT_SLOT(), "door4")) bar_cleared(f);
  if (take(f, HT_SLOT(), "door5")) winding_roadblocks(f);
  if (take(f, HT_SLOT(), "shocking")) {
    fight_keys::set_state(f, shock_keys::Key::start, MachineStart::shocked);
    show_pilots(f);
    set_drums(f, 1, kDischarge);
  }
  if (take(f, HT_SLOT(), "startsozak")) fight_started(f);
}

namespace {

double part_sign(FrameObject& p) { return sign(sprite_of(p).get_width()); }
double fall_clock(GameFrame& f) { return get(f, CutsceneKey::cutscene); }

void fall_body_moves(GameFrame& f) {
  const double t = fall_clock(f);
  if (t >= kSceneHoldFrom) return;
  for_each_shock_part(f, shock_part::core, [&](FrameObject& body) {
    if (t < kTrembleUntil) value(body, P::target_angle) = random_int(kTrembleReach) - kTrembleBelow;
  });
  if (t >= kTrembleUntil && t < kCrashSoundUntil &&
      f.state<BossRoomSceneState>().fall_crash.starts_run(f.frame_counter)) {
    if (FrameObject* body = shock_first_part(f, shock_part::core)) {
      const double x = body->exact_x;
      play_sound_call(f, sound_id::armour_shift, kCrashPitch, x, kCrashVolume, {type_id::BossPart});
      play_sound_call(f, sound_id::apparition, kRisePitch, x, kRiseVolume, {type_id::BossPart});
    }
  }
  for_each_shock_part(f, shock_part::core, [&](FrameObject& body) {
    if (t >= kTrembleUntil && t < kDropUntil) {
      value(body, P::target_angle) = 0;
      body.set_y(body.exact_y + dt() * kDropSpeed);
    }
    if (t < kThrownFrom) return;
    value(body, P::target_angle) = random_int(kThrownTiltReach) + kThrownTilt;
    if (t >= kThrownUntil) return;
    body.set_position(body.exact_x + dt() * kThrownDx, body.exact_y + dt() * kThrownDy);
    value(body, P::body_x) = body.exact_x;
    value(body, P::body_y) = body.exact_y;
  });
}

void fall_arm_moves(GameFrame& f) {
  const double t = fall_clock(f);
  if (t >= kSceneHoldFrom) return;
  for (int arm : {shock_part::left_swing, shock_part::right_swing}) {
    for_each_shock_part(f, arm, [&](FrameObject& a) {
      if (t >= kTrembleUntil && t < kArmsUpUntil) value(a, P::target_angle) = part_sign(a) * kArmsUp;
      if (t >= kArmsUpUntil && t < kDropUntil) value(a, P::target_angle) = part_sign(a) * kArmsBack;
      if (t == kLandedAt) value(a, P::current_angle) = part_sign(a) * kArmsBack;
      if (t >= kThrownFrom && t < kThrownUntil) a.set_x(a.exact_x + dt() * kArmsThrownDx);
    });
  }
}

}  // namespace

void machine_fall_scene_events(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::cutscene) != 1) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, alt::Demo::id) == kYeskaActor) value(d, alt::Demo::direction) = sign(m.exact_x - d.exact_x);
    });
  }
  if (fall_clock(f) <= 1 || get(f, CutsceneKey::cutscene_no) <= 1) return;
  if (fall_clock(f) < kFallSkipTo) set(f, CutsceneKey::cutscene, kFallSkipTo);
  fall_body_moves(f);
  const double t = fall_clock(f);
  if (t >= kDropUntil && t < kLandedAt) {
    set(f, CutsceneKey::cutscene, kLandedAt);
    shake_view(f, kLandShake, kLandShake);
    play_sound_call(f, sound_id::boom, kLandPitch, first_of(f, type_id::BossPart)->exact_x, kLandVolume);
  }
  fall_arm_moves(f);
  if (fall_clock(f) < kRiseFrom) return;
  for_each_shock_part(f, shock_part::core, [](FrameObject& body) {
    body.set_y(body.exact_y + (kRailY - body.exact_y) * dt() * kRiseRate);
    value(body, P::body_y) = body.exact_y;
  });
}
