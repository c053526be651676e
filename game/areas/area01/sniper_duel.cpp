// The sniper duel of room "6+": a sniper in hazard armour on a high ledge spots the protagonist,
// walks toward it, raises its rifle, charges and fires a long shot line; when the protagonist is on
// the other level of the room it walks off the ledge, or walks out and jumps back up along a
// curve. The protagonist wins by hitting the target box beside the ledge, 12 times from each side
// and 5 times from above; the 29th hit bursts the target, drops a reward and, once the protagonist
// stands on the ground, hands over to the room through the scene key "close4".
//
// The fight keeps its state in keys of the scene table (inserted by the start step); its sniper is
// an NPC box of the duel's kind, moved by the common enemy motion, and every N_HazardArmor shows
// it. The events run in one fixed order every pass, each step seeing what the steps before it
// changed in the same pass, so the sniper's three machines ("move", "move2", "move3") and the shot
// clock ("shooting") are written as the game runs them, one event after another, with their states
// named below.

#include "game/areas/area01/sniper_duel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace B = alt::MenuElement;
namespace M = alt::Mother;

// The level change ("move"). On the ledge: step out, walk off, fall, land crouching. Below: step
// out, walk away from "startx", turn toward it, crouch, fly along the curve, land on the ledge.
enum class LevelChange : int { idle = 0, step_out = 1, walk = 2, fall_or_turn = 3, crouch = 4, flight = 5, landed = 6 };
// The approach walk ("move2").
enum class Approach : int { idle = 0, step_out = 1, walk = 2, stop = 3 };
// The search walk's marks on its clock ("move3"): counting, stepping out, walking, searching.
enum class Search : int { step_out_from = 35, count_until = 50, step_out = 60, walk = 61, turn_again = 62, found = 100,
                          turn_every = 220 };
// Awareness ("seeyou").
enum class Sight : int { searching = -1, lost = 0, sees = 1, landed = 2 };
// The turn ("turn").
enum class Turn : int { requested = -1, idle = 0, turning = 1 };
// The shot clock's stages ("shooting").
enum class Shot : int { waiting_from = 1, raise = 200, aim = 201, charge_from = 210, charge = 220, quick = 240,
                        fire = 260, fired = 270, lower = 320, lowered = 330 };
// The end of the duel ("ending").
enum class Ending : int { fighting = 0, won = 1, landing = 2, done = 3 };
// The sniper's lines: speech bubbles by their text.
enum class Line : int { down_there = 996, first_aim = 997, radio = 998, hide = 999, taunt = 1645 };

constexpr double n(auto state) { return static_cast<double>(state); }

// --- tuning of the fight ---
constexpr double kStartX = 1920;
constexpr double kLineBelowLedge = 64;     // "starty3" below the ledge height
constexpr double kHangLine = 64;           // the line drops while the protagonist hangs below a low sniper
constexpr double kHangSightReach = 640;    // a hang this near "startx" hides the protagonist from a flying sniper
constexpr double kNear = 704, kNearFromBelow = 640, kNearHiding = 112;
constexpr double kReturnReach = 430;       // the sniper walks this far from "startx" before jumping back up
constexpr double kJumpControlX = 384, kJumpLandX = 320, kJumpRise = 400;
constexpr double kSearchReach = 192;
constexpr double kHidingFloor = 1754;      // crouching at or below this y hides from the shot
constexpr double kHideLineAfter = 800, kRadioLineAfter = 300, kRadioLineAgain = 500;
constexpr double kShotClockRate = 40;      // shot-clock units per second
constexpr double kBossRushFirstShot = -50;
constexpr double kChargePuffPeriod = 0.075;
constexpr double kAimBelowLedge = 8;       // a protagonist lower than this under the ledge is shot over
constexpr double kMuzzleReach = 16;
constexpr int kTrailSteps = 20;
constexpr double kTrailSpacing = 64, kTrailSlowest = 30;
constexpr int kSideHits = 12, kTopHits = 5, kHitsToWin = 29;
constexpr double kHitSettled = 10, kBlockedSettled = -8, kRedUntil = 6;
constexpr double kTopProbe = 4;            // the top hit is tested 4 pixels lower
constexpr double kStraightDebris = 0.0000001;
constexpr double kBarMaximum = 3400, kBarPerHit = 100;
constexpr int kDuelQuads = 10;
constexpr int kMarkerFrame = 15, kMarkerFullFrame = 16, kSearchMarkFrame = 26;
constexpr double kMarkerTurnRight = 180, kMarkerTurnTop = 90;
constexpr int kTurnedFrame = 4, kSteppedOutFrame = 5, kStoodUpFrame = 6, kJumpFrame = 9, kRiseFrame = 10;
constexpr int kFallFrame = 3, kCrouchLandFrame = 6, kShootLoweredFrame = 7;
constexpr float kWalkSpeed = 16, kCrouchSpeed = 20;
constexpr double kJumpFallAt = 0.4;
constexpr double kLandingShake = 7, kShotShake = 8, kShotShakeSpeed = 10, kEndShake = 10, kEndSlowMotion = 100;
constexpr double kBubbleClose = 10;
constexpr uint8_t kFlashGreen = 87, kFlashBlue = 87;
constexpr int kTopDebrisDepth = 32, kSideDebrisInset = 32;

// The duel's keys and their start values, inserted by the start step where absent ("starty2" and
// "starty3" come from the armour's height and are inserted apart).
struct StartKey {
  std::string_view key;
  double start;
};
constexpr std::array<StartKey, 30> kStartKeys = {{
    {"var1", 0},        {"startx", kStartX}, {"starty", 0},   {"hangshoot", 0},    {"bottom", 0},
    {"bottom2", 0},     {"move", 0},         {"movedir", 0},  {"turn", 0},         {"jump", 0},
    {"jumpx1", 0},      {"jumpy1", 0},       {"move2", 0},    {"move3", 0},        {"near", 0},
    {"seeyou", 1},      {"hiding", 0},       {"ledgehide", 0}, {"youdownthere", 0}, {"shooting", 0},
    {"hitleft", 0},     {"hitright", 0},     {"hittop", 0},   {"hit", 0},          {"hit2", 0},
    {"klemmet", 0},     {"klemmethide", 0},  {"klemmethotline", 0}, {"ending", 0}, {"firefastor", 0},
}};
// "firefastor" is not inserted at the start (its presence allows the quick charge): the table holds
// it only so that the duel's end clears it with the rest.
constexpr std::string_view kQuickChargeKey = "firefastor";
constexpr std::array<std::string_view, 3> kOtherKeys = {"starty2", "starty3", "bossmax"};

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double key(GameFrame& f, std::string_view k) { return scene(f).get_number(k); }
void put(GameFrame& f, std::string_view k, double v) { scene(f).set_double(k, v); }
void add(GameFrame& f, std::string_view k, double v) { scene(f).add_double(k, v); }
bool key_is(GameFrame& f, std::string_view k, auto state) { return key(f, k) == n(state); }

SniperDuelState& memo(GameFrame& f) { return f.state<SniperDuelState>(); }
double& scratch(GameFrame& f, global_value::Index i) { return global_number(f, i); }

bool duel_npc(const FrameObject& o) { return value(o, N::type) == npc_kind::duel_sniper; }
bool target_box(const FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == sniper_duel::target_box; }
bool hit_marker(const FrameObject& o) { return value(o, E::type) == sniper_duel::hit_marker; }
bool target_prop(FrameObject& o, int frame) {
  const Sprite& s = sprite_of(o);
  return s.animation_is("5") && s.get_frame() == frame;
}
bool placed_prop(FrameObject& o) { return target_prop(o, 6) || target_prop(o, 7); }
bool shows(FrameObject& o, const char* animation, int frame) {
  const Sprite& s = sprite_of(o);
  return s.animation_is(animation) && s.get_frame() == frame;
}
bool shows_frame(FrameObject& o, int frame) { return sprite_of(o).get_frame() == frame; }
bool bubble(const FrameObject& o, Line line) { return value(o, B::text_id) == n(line); }
bool bubble_shown(const FrameObject& o) { return value(o, B::speaker) == 3; }

bool duel_npc_exists(GameFrame& f) { return count_where(f, type_id::NPC, SelectionStart::keep, duel_npc) > 0; }
bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), "bossrush"); }

// Every armour sprite, whatever the caller selected.
template <class Fn>
void each_armour(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& o) { fn(sprite_of(o)); });
}
// The armour sprites that pass: acted on when any pass; true when some did.
template <class Keep, class Fn>
bool armour_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(f, type_id::N_HazardArmor, SelectionStart::select_all, keep,
                        [&](FrameObject& o) { fn(sprite_of(o)); }) > 0;
}
template <class Fn>
void each_selected_npc(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
FrameObject* the_npc(GameFrame& f) { return first_selected(f.instances(type_id::NPC)); }
FrameObject& first_armour(GameFrame& f) { return *first_of(f, type_id::N_HazardArmor); }
double muzzle_x(GameFrame& f) { return sprite_of(first_armour(f)).action_point_x(0); }
double muzzle_y(GameFrame& f) { return sprite_of(first_armour(f)).action_point_y(0); }

void sound(GameFrame& f, sound_id::SoundId id, double pitch, double x, double volume) {
  play_sound_call(f, id, pitch, x, volume, {type_id::NPC, type_id::N_HazardArmor});
}

void show(Sprite& s, const char* animation) { show_from_start(s, animation); }

// The colour's red, green and blue; the object's alpha stays.
void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

void make_bubble(GameFrame& f, Line line) {
  Sprite& b = new_sprite(f, type_id::MenuElement, -2, -2, level_layer::hud);
  value(b, B::text_id) = n(line);
}
void close_bubble(FrameObject& b) {
  value(b, B::kill_timer) = kBubbleClose;
  value(b, B::advance) = 1;
}
void close_shown_bubbles(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, bubble_shown, close_bubble);
}

// The halves of the game's boxes and sprites, taken in single precision.
double half(double v) { return static_cast<double>(static_cast<float>(v) * 0.5f); }
// The protagonist's centre height: its y less half its sprite's height.
double protagonist_middle(GameFrame& f) {
  FrameObject& m = mother(f);
  return m.exact_y - half(sprite_of(m).get_height());
}

// The armour placed on the duel NPCs: the k-th armour on the k-th duel NPC (cycling), on whole
// pixels, mirrored by the NPC's facing.
void sync_armour(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, duel_npc, [&](InstanceList& npcs) {
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& o, int k) {
      FrameObject* npc = npcs.paired(k);
      if (npc == nullptr) return;
      place_at(o, value(*npc, N::x), value(*npc, N::y));
      Sprite& s = sprite_of(o);
      s.set_width(static_cast<float>(2.0 * s.image_width() * value(*npc, N::direction)));
    });
  });
}

// --- the start ---

void sniper_duel_start(GameFrame& f) {
  if (boss_rush(f)) put(f, "shooting", kBossRushFirstShot);
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& o) { return target_prop(o, 6); },
                 [](FrameObject& o) { o.set_layer(level_layer::sprites); });
  FrameObject& armour = first_armour(f);
  Sprite& npc = new_sprite(f, type_id::NPC, armour.exact_x, armour.exact_y, level_layer::collisions);
  value(npc, N::type) = npc_kind::duel_sniper;
  value(npc, N::enabled) = 1;
  value(npc, N::x) = npc.exact_x;
  value(npc, N::y) = npc.exact_y;
  value(npc, N::maxfall) = 1600;
  value(npc, N::gravity) = 5000;
  value(npc, N::maxspeed) = 250;
  value(npc, N::decelerate) = 5000;
  value(npc, N::direction) = -1;
  value(npc, N::deathstyle) = 2;
  value(npc, N::width) = 64;
  value(npc, N::height) = 96;
  value(npc, N::maxhealth) = 1000;
  value(npc, N::health) = 1000;
  value(npc, N::findplayer) = -1;
  value(npc, N::seeme) = 1;
  text(npc, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0";
  double& counter = scratch(f, global_value::scratch_counter);
  counter = 0;
  for (int side = 0; side < 3; ++side) {
    Sprite& marker = *make_effect(f, 0, 0, level_layer::sprites);
    value(marker, E::type) = sniper_duel::hit_marker;
    value(marker, E::variable) = counter;
    marker.set_animation("Default2");
    marker.force_frame(kMarkerFrame);
    marker.set_visible(false);
    counter += 1;
  }
}

void insert_start_keys(GameFrame& f) {
  Hashtable& s = scene(f);
  const double ledge = first_armour(f).exact_y;
  for (const StartKey& k : kStartKeys) {
    if (k.key != kQuickChargeKey) s.set_double_if_absent(k.key, k.start);
  }
  s.set_double_if_absent("starty2", ledge);
  s.set_double_if_absent("starty3", ledge + kLineBelowLedge);
}

// --- awareness, approach and lines ---

void sniper_alert(GameFrame& f) {
  if (key_is(f, "seeyou", Sight::searching)) {
    if (FrameObject* npc = the_npc(f)) spawn_alert_mark(f, *npc);
  }
  put(f, "seeyou", n(Sight::sees));
}

void sniper_alert_check(GameFrame& f) {
  double& answer = scratch(f, global_value::scratch_counter);
  if (value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::fire_now) > 0) answer = 1;
  if (key(f, "hit") != 0) answer = 1;
  if (answer == 1) sniper_alert(f);
}

void sniper_sight_check(GameFrame& f) {
  double& answer = scratch(f, global_value::scratch_counter);
  bool seen = false;
  each_selected_npc(f, [&](FrameObject& o) { seen = seen || value(o, N::findplayer) == -2; });
  if (seen) answer = 1;
  if (mother(f).exact_y <= key(f, "starty2") && key(f, "bottom2") == 0) answer = 1;
}

void sniper_down_there_line(GameFrame& f) {
  if (key(f, "youdownthere") == 0 && key(f, "near") == kNearHiding && key(f, "hiding") == 1) {
    put(f, "youdownthere", 1);
    make_bubble(f, Line::down_there);
  }
}

void sniper_ledgehide_reset(GameFrame& f) {
  if (count_where(f, type_id::NPC, SelectionStart::keep,
                  [](FrameObject& o) { return duel_npc(o) && value(o, N::air) != air_state::grounded; }) > 0) {
    put(f, "ledgehide", 0);
  }
  if (key(f, "jump") != 0) put(f, "ledgehide", 0);
}

void sniper_question_mark(GameFrame& f) {
  if (FrameObject* npc = the_npc(f)) {
    Sprite& mark = spawn_alert_mark(f, *npc);
    value(mark, E::variable) = 0;
    mark.force_frame(kSearchMarkFrame);
  }
  if (key(f, "klemmethide") >= 0) put(f, "klemmethide", -1);
}

void sniper_hide_line(GameFrame& f) {
  close_shown_bubbles(f);
  if (!boss_rush(f)) make_bubble(f, Line::hide);
}

void sniper_hide_line_timer(GameFrame& f) {
  if (key(f, "klemmethide") >= kHideLineAfter && mother(f).exact_y <= key(f, "starty")) {
    put(f, "klemmethide", 0);
    sniper_hide_line(f);
  }
}

void duel_hiding_check(GameFrame& f) {
  FrameObject& m = mother(f);
  if (m.exact_y >= kHidingFloor && value(m, M::air) == air_state::grounded && value(m, M::movestate) == movestate::crouch) {
    put(f, "hiding", 1);
    put(f, "shooting", 0);
  }
  if (key(f, "klemmethide") >= 0) {
    add(f, "klemmethide", frame_units());
    sniper_hide_line_timer(f);
  }
}

void sniper_hotline_line(GameFrame& f) {
  close_shown_bubbles(f);
  make_bubble(f, Line::radio);
}

void sniper_hotline_timer(GameFrame& f) {
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, bubble_shown) > 0) {
    add(f, "klemmethotline", -frame_units());
  }
  if (key(f, "klemmethotline") >= kRadioLineAfter) {
    add(f, "klemmethotline", -kRadioLineAgain);
    sniper_hotline_line(f);
  }
}

// --- movement ---

void sniper_low_check(GameFrame& f) {
  const double line = key(f, "starty");
  if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& o) { return duel_npc(o) && o.exact_y > line; }) > 0) {
    put(f, "bottom2", 1);
  }
}

void landing_dust_and_thud(GameFrame& f, FrameObject& npc) {
  const double x = value(npc, N::x);
  spawn_random_call(f, "Sprites", x, value(npc, N::y) - 8, "#Value2,3,#Value5,1.4");
  sound(f, sound_id::crash, 1.3, x, 1);
  sound(f, sound_id::clink, 0.6, x, -4);
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kLandingShake;
}

void sniper_start_walk_off(GameFrame& f, FrameObject& npc) {
  if (!key_is(f, "move2", Approach::walk)) {
    each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
    sound(f, sound_id::armour_shift, 1.4, value(npc, N::x), -12);
  }
  if (key_is(f, "move2", Approach::walk)) {
    put(f, "move2", n(Approach::idle));
    put(f, "move", n(LevelChange::walk));
  }
  if (value(npc, N::y) >= key(f, "starty")) put(f, "bottom", 1);
}

void sniper_top_descent(GameFrame& f) {
  if (key_is(f, "move", LevelChange::walk)) {
    with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, N::air) == air_state::falling; },
              [&](InstanceList& falling) {
                put(f, "move", n(LevelChange::fall_or_turn));
                put(f, "seeyou", n(Sight::landed));
                for_each_selected(falling, [](FrameObject& o) { value(o, N::moving) = 0; });
                each_armour(f, [](Sprite& s) { show_at_frame(s, "Fall", kFallFrame, true); });
              });
  }
  if (key_is(f, "move", LevelChange::fall_or_turn)) {
    with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, N::air) == air_state::grounded; },
              [&](InstanceList& landed) {
                put(f, "move", n(LevelChange::crouch));
                for_each_selected(landed, [](FrameObject& o) { value(o, N::moving) = 0; });
                each_armour(f, [](Sprite& s) { show_at_frame(s, "Crouch", kCrouchLandFrame, true); });
                landing_dust_and_thud(f, *first_selected(landed));
              });
  }
  if (key_is(f, "move", LevelChange::crouch)) {
    armour_where(f, [](FrameObject& o) { return shows(o, "Crouch", kRiseFrame); }, [&](Sprite& s) {
      put(f, "move", n(LevelChange::idle));
      put(f, "turn", n(Turn::requested));
      show(s, "Default");
    });
  }
}

void sniper_turn_for_jump(GameFrame& f, FrameObject& npc) {
  each_armour(f, [](Sprite& s) { show(s, "Turn"); });
  sound(f, sound_id::armour_shift, 1.8, value(npc, N::x), -16);
  const double start = key(f, "startx");
  each_selected_npc(f, [&](FrameObject& o) {
    value(o, N::direction) = sign(start - value(o, N::x));
    value(o, N::x) = start - value(o, N::direction) * kReturnReach;
  });
}

void sniper_jump_flight(GameFrame& f, FrameObject& npc) {
  const double d = value(npc, N::direction);
  if (key(f, "jump") >= 1) {
    put(f, "jump", 1);
    put(f, "move", n(LevelChange::landed));
    each_selected_npc(f, [](FrameObject& o) {
      value(o, N::enabled) = 1;
      place_at(o, value(o, N::x), value(o, N::y));
    });
    each_armour(f, [](Sprite& s) { show_at_frame(s, "Crouch", kCrouchLandFrame, true); });
    landing_dust_and_thud(f, npc);
  }
  const double start = key(f, "startx"), ledge = key(f, "starty2");
  compute_bezier_point_call(f, key(f, "jump"), key(f, "jumpx1"), key(f, "jumpy1"), start - d * kJumpControlX,
                            ledge - kJumpRise, start - d * kJumpLandX, ledge, {type_id::NPC});
  const double bx = key(f, "bezierx"), by = key(f, "beziery");
  each_selected_npc(f, [&](FrameObject& o) {
    value(o, N::x) = bx;
    value(o, N::y) = by;
    place_at(o, value(o, N::x), value(o, N::y));
  });
  if (key(f, "jump") >= kJumpFallAt) {
    armour_where(f, [](FrameObject& o) { return sprite_of(o).animation_is("Jump"); }, [](Sprite& s) { show(s, "Fall"); });
  }
}

void sniper_bottom_return(GameFrame& f, FrameObject& npc) {
  if (key_is(f, "move", LevelChange::walk) && mother(f).exact_y > key(f, "starty")) {
    put(f, "move", n(LevelChange::idle));
    each_armour(f, [](Sprite& s) { show(s, "Default"); });
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  }
  if (key_is(f, "move", LevelChange::walk) && std::fabs(key(f, "startx") - value(npc, N::x)) >= kReturnReach) {
    put(f, "move", n(LevelChange::fall_or_turn));
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
    sniper_turn_for_jump(f, npc);
  }
  if (key_is(f, "move", LevelChange::fall_or_turn)) {
    if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kTurnedFrame); }, [](Sprite& s) {
          show(s, "Crouch");
          s.set_animation_speed(kCrouchSpeed);
        })) {
      put(f, "move", n(LevelChange::crouch));
      sound(f, sound_id::armour_shift, 1.2, value(npc, N::x), -16);
    }
  }
  if (key_is(f, "move", LevelChange::crouch)) {
    if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kJumpFrame); }, [](Sprite& s) { show(s, "Jump"); })) {
      put(f, "move", n(LevelChange::flight));
      put(f, "jumpx1", npc.exact_x);
      put(f, "jumpy1", npc.exact_y);
      each_selected_npc(f, [](FrameObject& o) { value(o, N::enabled) = 0; });
      sound(f, sound_id::swing, 0.75, value(npc, N::x), 0);
    }
  }
  if (key_is(f, "move", LevelChange::flight)) {
    add(f, "jump", dt());
    sniper_jump_flight(f, npc);
  }
  if (key_is(f, "move", LevelChange::landed)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Crouch", kRiseFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      put(f, "jump", 0);
      put(f, "move", n(LevelChange::idle));
      put(f, "move2", n(Approach::idle));
      put(f, "shooting", 0);
      each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
    }
  }
}

// A footstep on one of the walk's step frames, once per run of passes that show it.
void footstep(GameFrame& f, PassMemo& memo, int frame, double pitch) {
  InstanceList& walking = f.instances(type_id::N_HazardArmor);
  bool shown = false;
  for_each_selected(walking, [&](FrameObject& o) { shown = shown || shows_frame(o, frame); });
  if (!shown || !memo.starts_run(f.frame_counter)) return;
  FrameObject* first = first_selected(walking);
  sound(f, sound_id::ignition, pitch, first != nullptr ? first->exact_x : 0, -4);
}

void sniper_footsteps(GameFrame& f) {
  footstep(f, memo(f).step_five, kSteppedOutFrame, 1.85);
  footstep(f, memo(f).step_ten, kRiseFrame, 1.65);
}

// --- the shot ---

double facing_angle(FrameObject& npc, double mx) {
  const double ahead = trunc_i32(mx + kMuzzleReach * value(npc, N::direction)) - mx;
  return std::atan2(0.0, ahead) * kDegreesPerRadian;
}

void sniper_shot_line(GameFrame& f) {
  double& angle = scratch(f, global_value::scratch_index);
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    InstanceList& npcs = f.instances(type_id::NPC);
    int k = 0;
    keep_selected(npcs, [&](FrameObject& o) {
      FrameObject& armour = *partner(f, type_id::N_HazardArmor, k++);
      return angle_between(facing_angle(o, sprite_of(armour).action_point_x(0)), angle) > 90.0f;
    });
    if (FrameObject* behind = first_selected(npcs)) angle = facing_angle(*behind, muzzle_x(f));
  }
  if (mother(f).exact_y > key(f, "starty2") + kAimBelowLedge) {
    if (FrameObject* npc = the_npc(f)) angle = facing_angle(*npc, muzzle_x(f));
  }
  const std::string a = number_to_string(angle);
  spawn_hitbox_call(f, "Collisions", muzzle_x(f), muzzle_y(f),
                    "AnimFrame,4,Width,1280,Height,8,HitPlayer,Damage,30,Per Pixel,Angle," + a);
  spawn_hitbox_call(f, "Collisions", muzzle_x(f), muzzle_y(f),
                    "AnimFrame,4,Width,128,Height,128,HitPlayer,Damage,30,Per Pixel,Angle," + a);
}

void sniper_shot_trail_step(GameFrame& f) {
  const double along = scratch(f, global_value::scratch_counter);
  const double a = scratch(f, global_value::scratch_index), s = scratch(f, global_value::scratch_angle);
  const double mx = muzzle_x(f), my = muzzle_y(f);
  const double puff_speed = 50 + random_int(51);
  double ry = random_int(33), rx = random_int(13);
  spawn_effect_call(f, "Sprites", mx + along * cos_deg(a) - 6 + rx, my + along * sin_deg(a) - 16 + ry,
                    "Animation,Blue Puff,Width*," + number_to_string(s) + ",Height*," + number_to_string(s) +
                        ",#MoveSpeed," + number_to_string(puff_speed) + ",#MoveDir,-90,AnimSpeed," +
                        number_to_string(scratch(f, global_value::scratch_state)));
  const double spark_speed = 300 + random_int(200);
  ry = random_int(33);
  rx = random_int(13);
  FrameObject* npc = the_npc(f);
  const double facing = npc != nullptr ? value(*npc, N::direction) : 0;
  const std::string small = number_to_string(half(s));
  spawn_effect_call(f, "Sprites", mx + along * cos_deg(a) - 6 + rx, my + along * sin_deg(a) - 16 + ry,
                    "#Angle," + number_to_string(1200 * facing) + ",#Resize,-900,AnimFrame,8,Width*," + small +
                        ",Height*," + small + ",#MoveSpeed," + number_to_string(spark_speed) + ",#MoveDir," +
                        number_to_string(a));
  scratch(f, global_value::scratch_counter) += kTrailSpacing;
  scratch(f, global_value::scratch_state) -= 1;
}

void sniper_fire(GameFrame& f) {
  FrameObject& m = mother(f);
  const double dy = trunc_i32(protagonist_middle(f)) - muzzle_y(f);
  const double dx = trunc_i32(m.exact_x) - muzzle_x(f);
  scratch(f, global_value::scratch_index) = std::atan2(dy, dx) * kDegreesPerRadian;
  scratch(f, global_value::scratch_state) = kTrailSlowest;
  sniper_shot_line(f);
  for (int i = 0; i < kTrailSteps; ++i) {
    scratch(f, global_value::scratch_angle) = static_cast<double>(static_cast<float>(100 + random_int(100)) / 100.0f);
    sniper_shot_trail_step(f);
  }
}

// --- hits ---

void duel_hit_left(GameFrame& f) {
  if (key(f, "hitleft") >= kSideHits) put(f, "hit", -1);
  if (key(f, "hitleft") < kSideHits) {
    put(f, "hit", 1);
    add(f, "hitleft", 1);
  }
}

void duel_hit_right(GameFrame& f) {
  if (key(f, "hitright") >= kSideHits) put(f, "hit", -1);
  if (key(f, "hitright") < kSideHits) {
    put(f, "hit", 1);
    add(f, "hitright", 1);
  }
}

void duel_hit_top(GameFrame& f) {
  if (key(f, "hittop") >= kTopHits) put(f, "hit", -1);
  if (key(f, "hittop") < kTopHits) {
    put(f, "hit", 1);
    add(f, "hittop", 1);
    put(f, "hit2", 1);
  }
}

void duel_hit_top_test(GameFrame& f) {
  SelectionGuard guard(f, type_id::Mother, SelectionStart::select_all);
  FrameObject& m = mother(f);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    if (box.overlaps(m) && target_box(box)) duel_hit_top(f);
  });
  m.set_y(m.exact_y - kTopProbe);
}

// The frame of the hit effects: the first ObstacleBox of the list, which the room makes the target.
struct HitFrame {
  double x, y, w, h;
};
bool hit_frame(GameFrame& f, HitFrame& out) {
  InstanceList& boxes = f.instances(type_id::ObstacleBox);
  if (boxes.empty()) return false;
  FrameObject* box = boxes.instance(0);
  const Sprite& s = sprite_of(*box);
  out = {box->exact_x, box->exact_y, s.get_width(), s.get_height()};
  return true;
}

void duel_hit_debris(GameFrame& f, const HitFrame& box, double c) {
  const int g = -400 - random_int(600);
  const double m = (random_int(300) - 300) * c;
  const int a = random_int(1601) - 800;
  double x = 0, y = 0;
  if (key(f, "hit2") == 0) {
    const int ry = random_int(trunc_i32(box.h - kSideDebrisInset));
    const int rx = random_int(trunc_i32(half(box.w)));
    x = box.x + half(box.w) - rx * c;
    y = box.y + 16 + ry;
  } else {
    const int ry = random_int(kTopDebrisDepth);
    const int rx = random_int(trunc_i32(box.w));
    x = box.x + rx;
    y = box.y + 16 + ry;
  }
  spawn_effect_call(f, "Sprites", x, y,
                    "AnimFrame,115,#Opacity,400,#Angle," + std::to_string(a) + ",#SubOpacity,900,#MoveDir," +
                        number_to_string(m) + ",#MoveSpeed,-2800,#Gravity," + std::to_string(g));
}

void duel_hit_reaction(GameFrame& f) {
  double& c = scratch(f, global_value::scratch_counter);
  if (key(f, "hit2") == 1) c = kStraightDebris;
  HitFrame box{};
  if (key(f, "hit") == 1 && hit_frame(f, box)) {
    const double side = c;
    sound(f, sound_id::boom, 2.5, 0, -4);
    sound(f, sound_id::target_crack, 0.85, 0, -2);
    spawn_random_call(f, "Sprites", box.x + half(box.w) - random_int(trunc_i32(half(box.w))) * side, box.y + half(box.h),
                      "#Value2,15,#Value1,8,#Value3,0.85,!String,Blue Puff,#Value8,650,#Value9,2000");
    for (int i = 0; i < 5; ++i) duel_hit_debris(f, box, side);
  }
  add(f, "hit", frame_units());
  if (key(f, "hit") >= kHitSettled) put(f, "hit", 0);
}

void duel_blocked_hit(GameFrame& f) {
  if (key(f, "hit") == -1) sound(f, sound_id::clink, 1.65, 0, 0);
  add(f, "hit", -frame_units());
  if (key(f, "hit") <= kBlockedSettled) put(f, "hit", 0);
}

void duel_target_shake(GameFrame& f, InstanceList& props) {
  if (key(f, "hit") > 0) {
    for_each_selected(props, [](FrameObject& o) {
      const int ry = random_int(9);
      const int rx = random_int(9);
      o.set_position(o.exact_x - 4 + rx, o.exact_y - 4 + ry);
    });
    if (key(f, "hit") < kRedUntil) {
      for_each_selected(props, [](FrameObject& o) { tint(o, kOpaque, kFlashGreen, kFlashBlue); });
    }
  }
  if (key(f, "hit") < 0) {
    for_each_selected(props, [](FrameObject& o) { o.set_position(o.exact_x - 1 + random_int(3), o.exact_y); });
  }
}

void duel_marker(GameFrame& f, FrameObject& marker, std::string_view count, int full) {
  if (key(f, count) > 0) marker.set_visible(true);
  if (key(f, count) >= full) sprite_of(marker).force_frame(kMarkerFullFrame);
}

// Markers at the left, right and top of the selected props, in their colours.
void duel_markers_colour(GameFrame& f, InstanceList& props) {
  int colour_k = 0;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, hit_marker, [&](FrameObject& marker) {
    FrameObject* prop = props.paired(colour_k++);
    if (prop != nullptr) tint(marker, prop->color.r, prop->color.g, prop->color.b);
  });
  struct Side {
    int variable;
    std::string_view count;
    int full;
  };
  for (const Side side : {Side{0, "hitleft", kSideHits}, Side{1, "hitright", kSideHits}, Side{2, "hittop", kTopHits}}) {
    int k = 0;
    for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [&](FrameObject& o) { return hit_marker(o) && value(o, E::variable) == side.variable; },
        [&](FrameObject& marker) {
          FrameObject* prop = props.paired(k++);
          if (prop == nullptr) return;
          const double left = prop->get_box_edge(BoxEdge::left), right = prop->get_box_edge(BoxEdge::right);
          const double top = prop->get_box_edge(BoxEdge::top), bottom = prop->get_box_edge(BoxEdge::bottom);
          Sprite& s = sprite_of(marker);
          if (side.variable == 0) marker.set_position(left, half(bottom + top));
          if (side.variable == 1) {
            marker.set_position(right, half(bottom + top));
            s.set_angle(static_cast<float>(kMarkerTurnRight));
          }
          if (side.variable == 2) {
            marker.set_position(half(right + left), top);
            s.set_angle(static_cast<float>(kMarkerTurnTop));
            s.set_height(static_cast<float>(-2 * s.image_height()));
          }
          duel_marker(f, marker, side.count, side.full);
        });
  }
}

// --- the ending ---

void duel_close_bubbles(GameFrame& f) { close_shown_bubbles(f); }

void duel_target_debris(GameFrame& f, FrameObject& box) {
  const Sprite& s = sprite_of(box);
  const int g = -400 - random_int(600);
  const int m = random_int(800) - 400;
  const int a = random_int(1601) - 800;
  const int ry = random_int(trunc_i32(s.get_height()));
  const int rx = random_int(trunc_i32(s.get_width()));
  spawn_effect_call(f, "Sprites", box.exact_x + rx, box.exact_y + ry,
                    "AnimFrame,115,#Opacity,400,#Angle," + std::to_string(a) + ",#SubOpacity,900,#MoveDir," +
                        std::to_string(m) + ",#MoveSpeed,-2800,Width*,1.5,Height*,1.5,#Gravity," + std::to_string(g));
}

void duel_target_burst(GameFrame& f) {
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, target_box, [&](InstanceList& boxes) {
    for (int i = 0; i < 7; ++i) duel_target_debris(f, *first_selected(boxes));
    for_each_selected(boxes, [](FrameObject& o) { o.destroy(); });
  });
}

void duel_ending_start(GameFrame& f) {
  armour_where(f, [](FrameObject& o) { return sprite_of(o).animation_is("Shoot"); }, [](Sprite& s) { show(s, "Default"); });
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, B::speaker) >= 2 && value(o, B::speaker) <= 3; }, close_bubble);
  with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, target_box, [&](InstanceList& boxes) {
    FrameObject& box = *first_selected(boxes);
    const Sprite& s = sprite_of(box);
    spawn_random_call(f, "Sprites", box.exact_x + half(s.get_width()), box.exact_y + half(s.get_height()),
                      "#Value2,15,#Value1,10,#Value3,1.2,!String,Blue Puff,#Value8,1600,#Value9,2000");
    duel_target_burst(f);
  });
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, placed_prop, [](FrameObject& o) { o.destroy(); });
  for_each_where(f, type_id::Effects, SelectionStart::select_all, hit_marker, [](FrameObject& o) { o.destroy(); });
  // The room marks its box NPC by its kind (the sniper's end once looked for the mark in
  // `vulnerable`, which left the invisible box standing).
  for_each_where(f, type_id::NPC, SelectionStart::select_all,
                 [](FrameObject& o) { return value(o, N::type) == npc_kind::duel_target; },
                 [](FrameObject& o) { o.destroy(); });
}

void duel_ending_finish(GameFrame& f) {
  put(f, "ending", n(Ending::done));
  scene(f).set_double_if_absent("close4", 0);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  show(sprite_of(*first_of(f, type_id::Tavik)), "Idle");
}

// The protagonist is tested one pixel lower: standing still on anything solid ends the duel.
void duel_landing_check(GameFrame& f) {
  FrameObject& m = mother(f);
  if (value(m, M::air) == air_state::grounded && value(m, M::stop) == 0) {
    bool standing = false;
    for_each_instance(f, group_id::Solids, [&](FrameObject& solid) { standing = standing || m.overlaps(solid); });
    if (standing) duel_ending_finish(f);
  }
  m.set_y(m.exact_y - 1);
}

void duel_health_bar(GameFrame& f) {
  double& bar = scratch(f, global_value::scratch_counter);
  bar += ((kTopHits - key(f, "hittop")) * 2 + (kSideHits - key(f, "hitleft")) + (kSideHits - key(f, "hitright"))) *
         kBarPerHit;
  scene(f).set_double_if_absent("bossmax", kBarMaximum);
  const double maximum = key(f, "bossmax");
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& o) {
    value(o, alt::HudPiece::BossBar::health) = bar;
    value(o, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

void duel_demo_follow(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Demo::id) == sniper_duel::sniper_actor; },
      [&](FrameObject& actor) {
        FrameObject* npc = npcs.paired(k++);
        if (npc != nullptr) actor.set_position(value(*npc, N::x), value(*npc, N::y));
      });
}

void contact_damage(GameFrame& f) {
  for_each_where(f, type_id::NPC, SelectionStart::keep,
                 [](FrameObject& o) { return duel_npc(o) && value(o, N::health) > 0; },
                 [&](FrameObject& o) { spawn_contact_hitbox(f, o); });
}

void the_win(GameFrame& f) {
  put(f, "ending", n(Ending::won));
  put(f, "shooting", 0);
  put(f, "seeyou", n(Sight::sees));
  put(f, "klemmethide", -1);
  put(f, "klemmet", 3);
  scene(f).remove("klemmethotline");
  FrameObject& m = mother(f);
  drop_quads_call(f, m.exact_x, protagonist_middle(f), kDuelQuads);
  duel_close_bubbles(f);
}

}  // namespace

// --- the groups the tests call ---

void sniper_move_events(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  FrameObject& m = mother(f);
  if (key(f, "seeyou") <= 0) {
    scratch(f, global_value::scratch_counter) = 0;
    sniper_alert_check(f);
  }
  if (key_is(f, "move", LevelChange::idle) && key_is(f, "turn", Turn::idle) && key_is(f, "seeyou", Sight::sees) &&
      sign(m.exact_x - value(*npc, N::x)) != value(*npc, N::direction)) {
    put(f, "turn", n(Turn::requested));
  }
  if (key_is(f, "turn", Turn::requested)) {
    put(f, "move2", n(Approach::idle));
    put(f, "shooting", 0);
    put(f, "turn", n(Turn::turning));
    each_selected_npc(f, [](FrameObject& o) {
      value(o, N::moving) = 0;
      value(o, N::direction) = -value(o, N::direction);
    });
    each_armour(f, [](Sprite& s) { show(s, "Turn"); });
    sound(f, sound_id::armour_shift, 1.8, value(*npc, N::x), -16);
  }
  if (key_is(f, "turn", Turn::turning)) {
    if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kTurnedFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      put(f, "turn", n(Turn::idle));
    }
  }
  const double line = key(f, "starty");
  if (sign(m.exact_y - line) != sign(value(*npc, N::y) - line) && key_is(f, "move", LevelChange::idle) &&
      key_is(f, "turn", Turn::idle) && key_is(f, "seeyou", Sight::sees)) {
    put(f, "move", n(LevelChange::step_out));
    put(f, "shooting", 0);
    put(f, "bottom", 0);
    const double away = sign(value(*npc, N::x) - key(f, "startx"));
    put(f, "movedir", away);
    each_selected_npc(f, [&](FrameObject& o) { value(o, N::direction) = away; });
    sniper_start_walk_off(f, *npc);
  }
  if (key_is(f, "move", LevelChange::step_out)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
          show(s, "Walk");
          s.set_animation_speed(kWalkSpeed);
        })) {
      put(f, "move", n(LevelChange::walk));
      each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
    }
  }
  if (key(f, "bottom") == 0) sniper_top_descent(f);
  if (key(f, "bottom") == 1) sniper_bottom_return(f, *npc);
}

void sniper_approach_events(GameFrame& f) {
  FrameObject& m = mother(f);
  if (key(f, "bottom2") == 1) put(f, "near", kNearFromBelow);
  if (key(f, "move3") == 0) each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  if (key(f, "hiding") == 1) put(f, "near", kNearHiding);
  if (key_is(f, "seeyou", Sight::landed) && key(f, "hiding") == 1) put(f, "seeyou", n(Sight::searching));
  if (key_is(f, "seeyou", Sight::landed) && value(m, M::movestate) != movestate::ledge_hang) {
    put(f, "seeyou", n(Sight::searching));
  }
  if (key_is(f, "seeyou", Sight::landed)) put(f, "seeyou", n(Sight::sees));
  double& answer = scratch(f, global_value::scratch_counter);
  answer = 0;
  sniper_sight_check(f);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return sign(m.exact_x - value(o, N::x)) == value(o, N::direction); },
            [&](InstanceList&) {
              if (answer == 1 && key(f, "seeyou") <= 0 && key(f, "hiding") == 0) sniper_alert(f);
            });
  const double near = key(f, "near");
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return std::fabs(m.exact_x - value(o, N::x)) > near; },
            [&](InstanceList& far) {
              if (!key_is(f, "move2", Approach::idle) || !key_is(f, "seeyou", Sight::sees)) return;
              put(f, "move2", n(Approach::step_out));
              put(f, "shooting", 0);
              sound(f, sound_id::armour_shift, 1.4, value(*first_selected(far), N::x), -12);
              each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
            });
  if (key_is(f, "move2", Approach::step_out)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
          show(s, "Walk");
          s.set_animation_speed(kWalkSpeed);
        })) {
      put(f, "move2", n(Approach::walk));
    }
  }
  if (key_is(f, "move2", Approach::walk)) each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
  answer = 0;
  if (key(f, "bottom") == 1 && value(m, M::movestate) == movestate::ledge_hang &&
      std::fabs(key(f, "startx") - m.exact_x) <= kNear) {
    answer = 1;
  }
  const double near_now = key(f, "near");
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& o) { return std::fabs(m.exact_x - value(o, N::x)) <= near_now; },
            [&](InstanceList&) {
              if (answer != 0 || !key_is(f, "seeyou", Sight::sees) || !key_is(f, "move2", Approach::walk)) return;
              put(f, "move2", n(Approach::stop));
              each_armour(f, [](Sprite& s) { show_at_frame(s, "Outreach", kTurnedFrame, true); });
            });
  if (key_is(f, "move2", Approach::stop)) {
    if (armour_where(f, [](FrameObject& o) { return shows_frame(o, kStoodUpFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      put(f, "move2", n(Approach::idle));
      sniper_down_there_line(f);
    }
  }
}

void sniper_search_walk(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  if (key(f, "move3") < n(Search::count_until)) add(f, "move3", frame_units());
  if (key(f, "move3") >= n(Search::turn_again)) add(f, "move3", frame_units());
  if (key(f, "move3") >= n(Search::step_out_from) && key(f, "move3") < n(Search::step_out)) {
    put(f, "move3", n(Search::step_out));
    sound(f, sound_id::armour_shift, 1.4, value(*npc, N::x), -12);
    each_armour(f, [](Sprite& s) { show(s, "Outreach"); });
  }
  if (key_is(f, "move3", Search::step_out)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Outreach", kSteppedOutFrame); }, [](Sprite& s) {
          show(s, "Walk");
          s.set_animation_speed(kWalkSpeed);
        })) {
      put(f, "move3", n(Search::walk));
      each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 1; });
    }
  }
  if (key_is(f, "move3", Search::walk)) {
    const double start = key(f, "startx");
    with_kept(f, type_id::NPC, SelectionStart::keep,
              [&](FrameObject& o) { return std::fabs(start - value(o, N::x)) <= kSearchReach; },
              [&](InstanceList& home) {
                put(f, "move3", n(Search::found));
                each_armour(f, [](Sprite& s) { show(s, "Default"); });
                put(f, "turn", n(Turn::requested));
                for_each_selected(home, [](FrameObject& o) { value(o, N::moving) = 0; });
                sniper_question_mark(f);
              });
  }
  if (key(f, "move3") >= n(Search::turn_every)) {
    put(f, "move3", n(Search::turn_again));
    put(f, "turn", n(Turn::requested));
  }
}

void sniper_shot_clock(GameFrame& f) {
  const double step = kShotClockRate * dt();
  if (key(f, "shooting") < n(Shot::raise)) add(f, "shooting", step);
  if (key(f, "shooting") >= n(Shot::aim)) add(f, "shooting", step);
}

void sniper_shooting_events(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  const double x = value(*npc, N::x);
  // The clock has just moved by this much: a step whose window it carried past still fires.
  const double step = kShotClockRate * dt();
  const double clock = key(f, "shooting");
  if (clock >= n(Shot::waiting_from) && clock < n(Shot::raise)) {
    put(f, "shooting", n(Shot::raise));
    each_armour(f, [](Sprite& s) { show(s, "Shoot"); });
    sound(f, sound_id::armour_shift, 2, x, -12);
    sound(f, sound_id::shell, 1.3, x, 0);
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  }
  if (key_is(f, "shooting", Shot::raise)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kTurnedFrame); },
                     [](Sprite& s) { s.force_frame(kTurnedFrame); })) {
      put(f, "shooting", n(Shot::aim));
    }
  }
  if (clock_step_due(key(f, "shooting"), step, n(Shot::charge_from), n(Shot::charge))) {
    sound(f, sound_id::ignition, 1.2, x, 0);
    put(f, "shooting", n(Shot::charge));
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f), "AnimFrame,7,Width*,0.8,Height*,0.8,#Resize,-1200,#SubOpacity,800");
    if (key(f, "klemmet") == 0) {
      put(f, "klemmet", 1);
      if (!boss_rush(f)) make_bubble(f, Line::first_aim);
    }
  }
  if (key(f, "shooting") >= n(Shot::charge) && key(f, "shooting") < n(Shot::fire) &&
      memo(f).charge_puffs.due(f.total_time, kChargePuffPeriod)) {
    const int d = random_int(kFullTurn);
    const int s = 50 + random_int(51);
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f),
                      "Animation,Blue Puff,Width*,0.75,Height*,0.75,#MoveSpeed," + std::to_string(s) + ",#MoveDir," +
                          std::to_string(d));
  }
  // The quick charge cuts the charge short; once the shot has gone, it leaves the clock alone (it
  // would otherwise send the clock back to the shot on every pass and fire a volley).
  if (scene(f).has(kQuickChargeKey) && key(f, "shooting") >= n(Shot::quick) && key(f, "shooting") < n(Shot::fire) &&
      global_number(f, global_value::challenge_level) > 0) {
    put(f, "shooting", n(Shot::fire));
  }
  if (clock_step_due(key(f, "shooting"), step, n(Shot::fire), n(Shot::fired))) {
    put(f, "shooting", n(Shot::fired));
    sound(f, sound_id::rocket_blast, 0.7, x, 6);
    sound(f, sound_id::inventory_chime, 0.8, x, -8);
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f), "AnimFrame,12,#Opacity,125,#SubOpacity,800");
    FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", view.exact_x, view.exact_y,
                      "AnimFrame,23,#Type,16,#Opacity,40,#SubOpacity,300,Filter,16696846,Width,1280,Height,720,Back");
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::shake) = kShotShake;
    value(scroll, alt::Scroll::shakevel) = kShotShakeSpeed;
    scratch(f, global_value::scratch_counter) = 0;
    scene(f).set_double_if_absent(kQuickChargeKey, 0);
    sniper_fire(f);
  }
  if (clock_step_due(key(f, "shooting"), step, n(Shot::lower), n(Shot::lowered))) {
    each_armour(f, [](Sprite& s) { s.resume_animation(); });
  }
  if (key(f, "shooting") >= n(Shot::lowered)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kShootLoweredFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      put(f, "shooting", 0);
    }
  }
  if (key(f, "hiding") == 1) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kShootLoweredFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      put(f, "shooting", 0);
    }
  }
}

void duel_hit_events(GameFrame& f) {
  FrameObject& m = mother(f);
  if (key(f, "hit") == 0) {
    // Only the protagonist's close blows count, against every target box.
    SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
    InstanceList& blows = f.instances(type_id::Randoms);
    const int found = keep_selected(blows, [](FrameObject& r) {
      return value(r, alt::Randoms::type) == random_type::hitbox && value(r, alt::Randoms::damagetype) == damage_type::wrench;
    });
    if (found > 0) {
      for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
        bool struck = false;
        for_each_selected(blows, [&](FrameObject& r) { struck = struck || box.overlaps(r); });
        if (!struck || !target_box(box)) return;
        const double centre = half(box.get_box_edge(BoxEdge::left) + box.get_box_edge(BoxEdge::right));
        if (m.exact_x < centre) duel_hit_left(f);
        if (m.exact_x >= centre) duel_hit_right(f);
      });
    }
  }
  if (value(*first_of(f, type_id::Tavik), alt::Tavik::alt) == 1 && memo(f).top_hit.starts_run(f.frame_counter)) {
    m.set_y(m.exact_y + kTopProbe);
    duel_hit_top_test(f);
  }
  if (key(f, "hit") > 0) {
    scratch(f, global_value::scratch_counter) = -sign(m.exact_x - key(f, "startx"));
    duel_hit_reaction(f);
  }
  if (key(f, "hit") < 0) duel_blocked_hit(f);
  if (count_where(f, type_id::ObstacleBox, SelectionStart::select_all, target_box) > 0) {
    InstanceList& boxes = f.instances(type_id::ObstacleBox);
    SelectionGuard box_guard(f, type_id::ObstacleBox, SelectionStart::select_all);
    keep_selected(boxes, target_box);
    with_kept(f, type_id::RoomProp, SelectionStart::select_all, placed_prop, [&](InstanceList& props) {
      int k = 0;
      for_each_selected(props, [&](FrameObject& prop) {
        FrameObject* box = boxes.paired(k++);
        prop.set_position(box->exact_x, box->exact_y);
        tint(prop, kOpaque, kOpaque, kOpaque);
      });
      duel_target_shake(f, props);
    });
  }
  with_kept(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& o) { return target_prop(o, 6); },
            [&](InstanceList& props) { duel_markers_colour(f, props); });
  const double total = key(f, "hitright") + key(f, "hitleft") + key(f, "hittop");
  if (key(f, "klemmet") == 2 && total == 0 && m.exact_y > key(f, "starty")) put(f, "klemmet", 1);
  if (key(f, "klemmet") == 1 && key(f, "seeyou") <= 0 && m.exact_y <= key(f, "starty2") + 8) put(f, "klemmet", 2);
}

void duel_ending_events(GameFrame& f) {
  if (key_is(f, "ending", Ending::won)) {
    put(f, "ending", n(Ending::landing));
    global_number(f, global_value::slow_motion_timer) = kEndSlowMotion;
    sound(f, sound_id::boom, 1, 0, -4);
    sound(f, sound_id::shine, 0.55, 0, 0);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kEndShake;
    change_music_call(f, 0, 1, 1, 0);
    duel_ending_start(f);
  }
  if (key_is(f, "ending", Ending::landing)) {
    FrameObject& m = mother(f);
    m.set_y(m.exact_y + 1);
    duel_landing_check(f);
  }
}

void sniper_duel_clear_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (const StartKey& k : kStartKeys) s->remove(k.key);
  for (std::string_view k : kOtherKeys) s->remove(k);
}

bool sniper_duel_on(GameFrame& f) { return f.state<Area01State>().sniper_duel; }
void set_sniper_duel(GameFrame& f, bool on) { f.state<Area01State>().sniper_duel = on; }

void sniper_duel_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (duel_npc_exists(f)) sync_armour(f);
  if (!scene(f).has("var1")) {
    insert_start_keys(f);
    show_boss_health_bar_call(f, 1, 0);
    each_armour(f, [](Sprite& s) {
      s.set_layer(level_layer::front);
      s.move_to_back();
    });
    sniper_duel_start(f);
  }
  put(f, "starty", key(f, "starty3") + key(f, "hangshoot"));
  put(f, "hangshoot", 0);
  FrameObject& m = mother(f);
  if (value(m, M::movestate) == movestate::ledge_hang && key(f, "seeyou") >= 0 && key(f, "bottom2") != 0) {
    put(f, "hangshoot", kHangLine);
  }
  put(f, "bottom2", 0);
  sniper_low_check(f);
  const auto with_duel_npc = [&](auto group) {
    with_kept(f, type_id::NPC, SelectionStart::keep, duel_npc, [&](InstanceList&) { group(f); });
  };
  with_duel_npc(sniper_move_events);
  if (key_is(f, "move", LevelChange::idle) && key_is(f, "turn", Turn::idle) && key(f, "shooting") == 0) {
    with_duel_npc([](GameFrame& g) {
      put(g, "near", kNear);
      sniper_approach_events(g);
    });
  }
  if (key(f, "hiding") == 0) {
    for_each_where(f, type_id::MenuElement, SelectionStart::select_all,
                   [](FrameObject& o) { return bubble(o, Line::down_there); }, close_bubble);
  }
  if (key(f, "starty") > m.exact_y) put(f, "youdownthere", 0);
  if (key(f, "ledgehide") == 0 && key(f, "seeyou") != 0) put(f, "ledgehide", 1);
  if (key(f, "ledgehide") == 1) sniper_ledgehide_reset(f);
  if (key(f, "ledgehide") == 0 && value(m, M::movestate) == movestate::ledge_hang &&
      std::fabs(m.exact_x - key(f, "startx")) <= kHangSightReach) {
    put(f, "seeyou", n(Sight::lost));
  }
  if (key(f, "seeyou") > 0) put(f, "move3", 0);
  const bool still = key_is(f, "move", LevelChange::idle) && key_is(f, "move2", Approach::idle) &&
                     key_is(f, "turn", Turn::idle);
  if (still && key(f, "seeyou") <= 0) with_duel_npc(sniper_search_walk);
  if (key_is(f, "move", LevelChange::idle) && key_is(f, "move2", Approach::idle) && key_is(f, "turn", Turn::idle) &&
      key_is(f, "seeyou", Sight::sees) && key(f, "hiding") == 0 && key_is(f, "ending", Ending::fighting)) {
    with_duel_npc([](GameFrame& g) {
      sniper_shot_clock(g);
      sniper_shooting_events(g);
    });
  }
  if (key(f, "shooting") <= 0) {
    for_each_where(f, type_id::MenuElement, SelectionStart::select_all,
                   [](FrameObject& o) { return bubble(o, Line::taunt); }, close_bubble);
  }
  with_kept(f, type_id::N_HazardArmor, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).animation_is("Walk"); },
            [&](InstanceList&) { sniper_footsteps(f); });
  put(f, "hiding", 0);
  duel_hiding_check(f);
  if (scene(f).has("klemmethotline") && !boss_rush(f)) {
    add(f, "klemmethotline", frame_units());
    sniper_hotline_timer(f);
  }
  put(f, "hit2", 0);
  duel_hit_events(f);
  if (key_is(f, "ending", Ending::fighting) && key(f, "hitleft") + key(f, "hitright") + key(f, "hittop") >= kHitsToWin) {
    the_win(f);
  }
  if (key(f, "ending") >= n(Ending::won)) duel_ending_events(f);
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) {
              const double kind = value(o, alt::HudPiece::kind);
              return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
            },
            [&](InstanceList&) {
              scratch(f, global_value::scratch_counter) = 0;
              scratch(f, global_value::scratch_angle) = 0;
              duel_health_bar(f);
            });
  if (duel_npc_exists(f)) {
    sync_armour(f);
    with_duel_npc(duel_demo_follow);
  }
  if (key_is(f, "ending", Ending::fighting) && duel_npc_exists(f)) contact_damage(f);
}
