// The shock-machine fight's root, run by the section root while its byte is on: the camera held on
// the machine, the fight's keys, the character switch, the hidden marker's blink, the side clock,
// the body, the core's slide, the cog hits, the shocks, the hits, the defeat and the health bar,
// in a fixed order each update. Also the fight's body events (bob, shock shake, smoke, shudder, the
// arms, the glows, the cogs and the levers) and its goo drops.

#include <array>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace shock_keys {
// Each entry ties a key to the text that names it. key_entry searches this table alone, so a new
// Key needs a line here too, and a changed text would name a different key to whatever refers to
// it by that text.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::bar, "sozak_bar"},
    {Key::character, "sozak_character"},
    {Key::coptrollers, "sozak_coptrollers"},
    {Key::death, "sozak_death"},
    {Key::go, "sozak_go"},
    {Key::gox, "sozak_gox"},
    {Key::hp, "sozak_hp"},
    {Key::hp2, "sozak_hp2"},
    {Key::hurt, "sozak_hurt"},
    {Key::inmiddle, "sozak_inmiddle"},
    {Key::mode, "sozak_mode"},
    {Key::moveto, "sozak_moveto"},
    {Key::noflash, "sozak_noflash"},
    {Key::shock, "sozak_shock"},
    {Key::shock2, "sozak_shock2"},
    {Key::sidebehave, "sozak_sidebehave"},
    {Key::sides, "sozak_sides"},
    {Key::sign, "sozak_sign"},
    {Key::start, "sozak_start"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace shock_keys

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
namespace E = alt::Effects;
namespace H = alt::HudPiece;
namespace N = alt::NPC;

// The camera rate is a share of the remaining distance per second, not a speed in pixels.
constexpr double kCameraRate = 15, kViewMiddle = 0.5, kBarShare = 0.5;
// The phase runs in degrees: 500 a second up to 270, then double that for the last quarter. A
// cycle thus takes about 0.54 s plus 0.09 s, a slow swing followed by a quick return.
constexpr double kPhaseRate = 500, kLastQuarter = 270, kBobHeight = 6, kBobTilt = 3;
constexpr double kChooserSwing = 12, kShakeChooser = 64, kSwingTilt = 30, kShakeSwingTilt = 60;
// Each reach is twice its matching "Below" value plus one, so a draw from 0 to reach - 1 comes out
// centred on zero: 9 with 4 gives -4 to 4, 41 with 20 gives -20 to 20, 31 with 15 gives -15 to 15.
// Change them in pairs or the shaking leans to one side.
constexpr int kShakeReach = 9, kShakeTiltReach = 41, kJoltReach = 31;
constexpr double kShakeBelow = 4, kShakeTiltBelow = 20, kJoltBelow = 15;
constexpr double kJoltEvery = 0.5, kSecondJoltEvery = 0.8, kSmokeEvery = 0.3;
constexpr double kShudderChooserEvery = 0.3, kShudderSwingEvery = 0.25, kShudderCoreEvery = 0.35;
constexpr double kShudderChooser = 58;
constexpr int kShudderChooserReach = 16, kShudderSwingReach = 61, kShudderSwingBelow = 30;
constexpr int kSmokeSpan = 256, kSmokeRise = 180, kSmokeSpeedReach = 51;
constexpr double kSmokeLeft = 128, kSmokeAbove = 64, kSmokeSpeed = 100;
constexpr double kGlowAbove = 16, kTagButtonPressed = 1;
// Marker blink, counted in frame units: white up to 20, blue from 20 to 25, then round again. The
// fade is a share per second.
constexpr double kBlinkBlueFrom = 20, kBlinkPeriod = 25, kBlinkFade = 5;
constexpr double kDefaultMaxHp = 200, kBossBarKind = 2;
constexpr int kCogHitFrame = 26;
constexpr int kLeverCollision = 2;
constexpr Color kMarkerBlue{87, 140, 255, 0};
// The step is twice the spread, so a second burst lands as far beyond the centre as the first lies
// before it. Changing one without the other breaks that mirror.
constexpr double kGooLineY = 128, kGooSpread = 212, kGooStep = 424, kGooP3 = 160;
constexpr double kGooCapHp = 200;

// The fight's keys and their defaults, inserted in this order while absent.
struct Default {
  Key key;
  double value;
};
// The root tests only the moveto key to decide whether to go through this table, so moveto must
// stay in it. Two defaults are not zero: hp2, the limit that hp is measured against, and noflash.
constexpr Default kFightKeys[] = {
    {Key::sidebehave, 0}, {Key::coptrollers, 0}, {Key::moveto, 0}, {Key::gox, 0},    {Key::go, 0},
    {Key::sign, 0},       {Key::inmiddle, 0},    {Key::shock, 0},  {Key::shock2, 0}, {Key::hp, 0},
    {Key::hp2, kDefaultMaxHp}, {Key::bar, 0},    {Key::hurt, 0},   {Key::mode, 0},   {Key::character, 0},
    {Key::death, 0},      {Key::sides, 0},       {Key::start, 0},  {Key::noflash, 1},
};

// The body events' own clocks, one per timed event.
struct ShockBodyTimers {
  // Each event needs a memo of its own, because the intervals differ and several of them can fall
  // due in the same update.
  EverySecondsMemo jolt, second_jolt, smoke, shudder_chooser, shudder_swing, shudder_core;
};

// Alpha is left alone, so a marker that is partly faded keeps its opacity when its colour is
// reset.
void make_white(FrameObject& o) {
  o.color.r = kOpaque;
  o.color.g = kOpaque;
  o.color.b = kOpaque;
}
// The root's steps and the body events select the machine's parts, its hit target, its markers and
// its HUD pieces by kind alone: one destroyed earlier in the pass stays selected to the pass's end,
// and none of these steps destroys what it selects, so none acts on a gone object twice.
bool is_part(FrameObject& o, int part) { return value(o, P::part) == part; }
template <class Fn>
void for_each_part(GameFrame& f, int part, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (is_part(o, part)) fn(o);
  });
}
// Both ends of the range count. The animation name is tested as well, since a frame number alone
// would also match parts showing another animation.
bool shows_sozak(FrameObject& o, int first, int last) {
  Sprite& s = sprite_of(o);
  return s.animation_is("Sozak") && s.get_frame() >= first && s.get_frame() <= last;
}
template <class Fn>
void for_each_showing(GameFrame& f, int first, int last, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (shows_sozak(o, first, last)) fn(o);
  });
}
// Returns null when there is no controller, so callers must test the result before reading the
// phase or the mode from it.
FrameObject* controller(GameFrame& f) {
  return f.instances(type_id::N_Controller).empty() ? nullptr : first_of(f, type_id::N_Controller);
}
bool pilot_box_exists(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    found = found || value(n, N::type) == isle_box::pilot_box;
  });
  return found;
}
// Keeps the first match and ignores later ones, so with several pilot boxes the health bar follows
// just one.
FrameObject* first_pilot_box(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && value(n, N::type) == isle_box::pilot_box) found = &n;
  });
  return found;
}

void shock_boss_init_keys(GameFrame& f) {
  for (const Default& d : kFightKeys) fight_keys::insert(f, d.key, d.value);
}

// Expects variable2 to be advanced and the colour set to white earlier in the same update, as the
// root does. Nothing here turns the marker white again, so without that reset it would stay blue
// after its first blink.
void shock_boss_target_marker_blink(FrameObject& marker) {
  if (value(marker, E::variable2) >= kBlinkBlueFrom) {
    marker.color.r = kMarkerBlue.r;
    marker.color.g = kMarkerBlue.g;
    marker.color.b = kMarkerBlue.b;
  }
  // The period is subtracted rather than the counter zeroed, which keeps the remainder and so the
  // rhythm: 25.5 is still drawn blue in this update and goes on from 0.5 in the next.
  if (value(marker, E::variable2) >= kBlinkPeriod) value(marker, E::variable2) -= kBlinkPeriod;
  // Takes off a share of what is left, so the value sinks quickly at first and then ever more
  // slowly. With a dt of 0.02 it loses a tenth per update.
  if (value(marker, E::variable3) > 0) value(marker, E::variable3) -= value(marker, E::variable3) * kBlinkFade * dt();
}

// The bar's amount and maximum: the pilot box's health, plus half its maximum for the share of
// "sozak_hp2" not yet taken. Without a limit the share counts as none, and a maximum of 0 (no
// pilot box) is not stored, so a later bar with the box still gets a maximum.
void shock_boss_hud_bar(GameFrame& f, Hashtable& scene) {
  double amount = 0;
  double maximum = 0;
  if (FrameObject* box = first_pilot_box(f)) {
    const double limit = get(f, Key::hp2);
    // Here hp counts damage upward towards hp2. With hp 50, hp2 200 and a box at 100 of 100
    // health, the share is 0.75, the amount 0.75 * 50 + 100 = 137.5 and the maximum 150.
    const float share = limit != 0 ? static_cast<float>((limit - get(f, Key::hp)) / limit) : 0.0f;
    amount += value(*box, N::maxhealth) * kBarShare * share;
    maximum += value(*box, N::maxhealth) * kBarShare;
    amount += value(*box, N::health);
    maximum += value(*box, N::maxhealth);
  }
  // The maximum is stored once and kept, so the pieces below measure against a fixed full bar. If
  // the box is gone later, the amount is 0 while the stored maximum still stands.
  if (!scene.has("bossmax") && maximum > 0) scene.set_double_if_absent("bossmax", maximum);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    if (!is_boss_bar_piece(p)) return;
    value(p, H::value10) = amount;
    value(p, H::value11) = scene.get_number("bossmax");
  });
}

// --- the body events ---

void advance_phase(FrameObject& c) {
  value(c, C::phase_angle) += dt() * kPhaseRate;
  // A second step in the same update makes the last quarter run at double rate. The test sees the
  // phase after the first step, so the update that crosses 270 already gets both.
  if (value(c, C::phase_angle) >= kLastQuarter) value(c, C::phase_angle) += dt() * kPhaseRate;
  // One subtraction is enough as long as a single update advances the phase by less than a full
  // turn.
  if (value(c, C::phase_angle) >= kFullTurn) value(c, C::phase_angle) -= kFullTurn;
}

// The phase keeps advancing while the machine rests, and only its effect on the parts is
// suppressed. Motion therefore starts from wherever the phase has got to, not from zero.
void shock_boss_idle_bob(GameFrame& f, FrameObject& c) {
  advance_phase(c);
  const double phase = value(c, C::phase_angle);
  const bool resting = fight_keys::state_is(f, Key::start, MachineStart::resting);
  for_each_part(f, shock_part::core, [&](FrameObject& core) {
    core.set_y(sin_deg(phase) * kBobHeight + value(core, P::home_y));
    // The tilt runs at twice the phase, so the core rocks both ways twice during each rise and
    // fall.
    value(core, P::target_angle) = sin_deg(2 * phase) * kBobTilt;
    if (resting) {
      core.set_y(value(core, P::home_y));
      value(core, P::target_angle) = 0;
    }
  });
  for_each_part(f, shock_part::lever_chooser, [&](FrameObject& p) {
    // Adding the swing to the sine keeps the distance from 0 to 24 and never negative: phase 0
    // gives 24, phase 90 gives 12, phase 180 gives 0.
    value(p, P::target_distance) = resting ? 0 : sin_deg(phase + kQuarterTurn) * kChooserSwing + kChooserSwing;
  });
  for_each_showing(f, shock_frame::swing, shock_frame::swing, [&](FrameObject& p) {
    // The tilt goes from 0 to 60 degrees in one direction only, and the facing factor mirrors it
    // for a flipped part.
    value(p, P::target_angle) = resting ? 0 : (sin_deg(phase) * kSwingTilt + kSwingTilt) * part_facing(p);
  });
}

// Takes the place of the bob while a shock runs; the two are never called in the same update. It
// still advances the phase, so the bob later resumes from a moved-on phase. Heights are drawn
// around home_y, not the current height, so the shaking cannot drift.
void shock_boss_shock_shake(GameFrame& f, FrameObject& c, ShockBodyTimers& timers) {
  advance_phase(c);
  for_each_part(f, shock_part::core, [](FrameObject& core) { core.set_y(value(core, P::home_y) - kShakeBelow + random_int(kShakeReach)); });
  for_each_part(f, shock_part::core, [](FrameObject& core) { value(core, P::target_angle) = random_int(kShakeTiltReach) - kShakeTiltBelow; });
  // Two unequal intervals make the jolts irregular. When both fall due together the second
  // replaces the first, because each one sets the angle afresh from target_angle instead of adding
  // to it.
  for (const auto& [timer, every] : {std::pair{&timers.jolt, kJoltEvery}, std::pair{&timers.second_jolt, kSecondJoltEvery}}) {
    if (!timer->due(f.total_time, every)) continue;
    for_each_part(f, shock_part::core, [](FrameObject& core) {
      value(core, P::current_angle) = random_int(kJoltReach) + value(core, P::target_angle) - kJoltBelow;
    });
  }
  for_each_part(f, shock_part::lever_chooser, [](FrameObject& p) { value(p, P::target_distance) = kShakeChooser; });
  for_each_showing(f, shock_frame::swing, shock_frame::swing, [](FrameObject& p) { value(p, P::target_angle) = part_facing(p) * kShakeSwingTilt; });
}

void shock_boss_smoke_puffs(GameFrame& f, ShockBodyTimers& timers) {
  if (timers.smoke.due(f.total_time, kSmokeEvery)) shock_core_smoke_puff(f);
}

void shock_boss_shudder(GameFrame& f, ShockBodyTimers& timers) {
  if (timers.shudder_chooser.due(f.total_time, kShudderChooserEvery)) {
    for_each_part(f, shock_part::lever_chooser, [](FrameObject& p) {
      value(p, P::target_distance) = kShudderChooser - random_int(kShudderChooserReach);
    });
  }
  if (timers.shudder_swing.due(f.total_time, kShudderSwingEvery)) {
    // Drawn once, outside the loop, so that all swing parts jerk by the same amount, mirrored by
    // their facing.
    const double tilt = random_int(kShudderSwingReach) - kShudderSwingBelow;
    for_each_showing(f, shock_frame::swing, shock_frame::swing, [tilt](FrameObject& p) { value(p, P::current_angle) = part_facing(p) * tilt; });
  }
  if (timers.shudder_core.due(f.total_time, kShudderCoreEvery)) {
    for_each_part(f, shock_part::core, [](FrameObject& core) { value(core, P::current_angle) = random_int(kJoltReach) - kJoltBelow; });
  }
}

// An effect belongs to a part when its variable6 equals the part's number. It is placed anew in
// every call, so it follows the part's action point as the part moves.
void shock_part_glow_follow(GameFrame& f, FrameObject& part) {
  if (!fight_keys::state_is(f, Key::start, MachineStart::fighting) || get(f, CutsceneKey::cutscene_no) == 3) return;
  Sprite& s = sprite_of(part);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::alert_mark || value(e, E::variable6) != value(part, P::part)) return;
    e.set_position(s.action_point_x(0), s.action_point_y(0) - kGlowAbove);
  });
}

// --- the root's own steps ---

void camera_hold(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Closes a share of the gap per update: 100 px away with a dt of 0.02 moves 30 px. The height
  // has no easing and is set straight to half the view.
  scroll.set_position(scroll.exact_x + (shock_arena::centre_x - scroll.exact_x) * dt() * kCameraRate,
                      static_cast<float>(global_number(f, global_value::view_height) * static_cast<float>(kViewMiddle)));
}

// Works in two passes so that several bombs touching cogs in one update cause a single hit,
// credited to the first gadget found. Every bomb that overlaps such a cog is then marked, not just
// the one that was counted.
void cog_hits(GameFrame& f) {
  FrameObject* gadget = nullptr;
  bool any = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (sprite_of(g).get_frame() != kCogHitFrame) return;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, E::type) != effect_kind::rocket_bomb || !e.overlaps(g)) return;
      if (gadget == nullptr) gadget = &g;
      any = true;
    });
  });
  if (!any) return;
  // Called before any bomb is marked, so it runs with the bombs' variable6 as they were found.
  shock_gadget_hit_box(f, *gadget, true);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::rocket_bomb) return;
    bool overlapping = false;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      overlapping = overlapping || (sprite_of(g).get_frame() == kCogHitFrame && e.overlaps(g));
    });
    if (overlapping) value(e, E::variable6) = 1;
  });
}

}  // namespace

// A mirrored sprite has a negative width, so the sign gives the side it faces. Tilts are
// multiplied by it to make left and right parts move symmetrically.
double part_facing(FrameObject& part) { return sign(sprite_of(part).get_width()); }

// Does nothing without a core; with several, the first one found places the puff.
void shock_core_smoke_puff(GameFrame& f) {
  FrameObject* core = nullptr;
  for_each_part(f, shock_part::core, [&](FrameObject& o) {
    if (core == nullptr) core = &o;
  });
  if (core == nullptr) return;
  const double speed = kSmokeSpeed + random_int(kSmokeSpeedReach);
  const double y = core->exact_y - kSmokeAbove + random_int(kSmokeRise);
  const double x = core->exact_x - kSmokeLeft + random_int(kSmokeSpan);
  std::string& list = f.state<Area03State>().built_list;
  // The string is shared area state that the tag sparks also build in, so it must begin with an
  // assignment to drop earlier contents.
  list = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,";
  list += number_to_string(speed);
  // The puff goes on the core's own layer, with the front layer as the fallback for a core that
  // has none.
  spawn_effect_call(f, core->layer != nullptr ? core->layer->index : level_layer::front, x, y, list, {type_id::BossPart, type_id::N_Controller});
}

void shock_boss_body_events(GameFrame& f) {
  ShockBodyTimers& timers = f.state<ShockBodyTimers>();
  FrameObject* c = controller(f);
  // Reads through the controller pointer, so each use must come after the null test in the same
  // condition.
  const auto mode = [&] { return state_in<MachineMode>(value(*c, C::mode)); };
  if (c != nullptr && mode() == MachineMode::idle && get(f, Key::shock) == 0) shock_boss_idle_bob(f, *c);
  // Idle mode splits on the shock key: 0 bobs, 1 or more shakes. During a hurt the shake is held
  // back too, and the core then gets neither motion.
  if (c != nullptr && mode() == MachineMode::idle && get(f, Key::shock) >= 1 && get(f, Key::hurt) == 0) {
    shock_boss_shock_shake(f, *c, timers);
  }
  const bool before_closing = get(f, Key::mode) < as_number(ShockStage::closing);
  // This is a lower bound, so modes numbered above smoking puff as well, whereas the shudder below
  // needs its exact mode.
  if (c != nullptr && value(*c, C::mode) >= as_number(MachineMode::smoking) && before_closing) shock_boss_smoke_puffs(f, timers);
  if (c != nullptr && mode() == MachineMode::shuddering && before_closing) shock_boss_shudder(f, timers);
  const bool alive = get(f, Key::death) == 0;
  if (alive) {
    for_each_showing(f, shock_frame::first_arm, shock_frame::last_arm, [](FrameObject& arm) {
      // arm_pose is an offset from the first arm frame. It must stay within the arm range, because
      // an arm forced onto a frame outside it would no longer be found by this loop.
      sprite_of(arm).force_frame(trunc_i32(value(arm, P::arm_pose) + shock_frame::first_arm));
    });
    shock_arm_states(f);
  }
  for_each_instance(f, type_id::BossPart, [&](FrameObject& part) { shock_part_glow_follow(f, part); });
  if (alive) shock_boss_cog_spin(f);
  // Cleared before the lever pass and ahead of the death return, so an old message is dropped even
  // when the levers are no longer handled.
  for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { value(o, C::lever_message) = 0; });
  if (!alive) return;
  int loop = 0;
  for_each_showing(f, shock_frame::lever, shock_frame::lever, [&](FrameObject& lever) {
    // Levers are numbered from 1, and the index is set before each call so that it is in place
    // while shock_lever_events runs.
    f.loop_index = ++loop;
    sprite_of(lever).set_collision_type(kLeverCollision);
    shock_lever_events(f, lever);
  });
}

void shock_boss_goop_drop(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world) ||
      scene_number(f, "sh_calvostra") != 1 || !f.state<Area03State>().shock_boss) {
    return;
  }
  // Each body already present takes one burst away: none leaves 2, one leaves 1, two leave 0.
  double bursts = 3 - (f.instances(type_id::FirstAreaEnemyBody).size() + 1);
  const auto side = [&] { return sign(shock_arena::centre_x - protagonist(f).exact_x); };
  // The first burst falls on the protagonist's half: standing left of the centre gives side 1 and
  // so centre - 212. The next step of 424 then reaches centre + 212.
  double x = shock_arena::centre_x - side() * kGooSpread;
  // While the machine stage lasts and hp is still under 200, at most one burst drops, even with no
  // bodies about.
  if (get(f, Key::mode) == as_number(ShockStage::machine) && get(f, Key::hp) < kGooCapHp && bursts > 1) bursts = 1;
  for (int i = 0; bursts > 0 && i < trunc_i32(bursts); ++i) {
    KeptParams keep(f, 0);
    spawn_goop_burst_call5(f, x, kGooLineY, kGooP3, 1, 1);
    x += side() * kGooStep;
  }
}

// The order matters: several steps set keys that later ones read again in the same update, so
// moving a step can delay its effect by an update or act on stale values.
void shock_boss_events(GameFrame& f) {
  Hashtable* scene_p = f.scene_variables();
  if (scene_p == nullptr) return;
  Hashtable& scene = *scene_p;
  camera_hold(f);
  for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& o) {
    if (sprite_of(o).animation_is("Bomb")) o.set_layer(level_layer::front);
  });
  if (!fight_keys::has(f, Key::moveto)) shock_boss_init_keys(f);
  bool pressed = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    pressed = pressed || (value(p, H::kind) == hud_piece_kind::prompt_arrow && value(p, H::value10) == kTagButtonPressed);
  });
  if (pressed && get(f, Key::mode) != as_number(ShockStage::closing)) shock_boss_tag_start(f);
  // Tested after the start step, so a switch begun just above gets its first run in this same
  // update.
  if (fight_keys::state_is(f, Key::character, TagSwitch::running)) {
    shock_boss_tag_run(f);
  }
  bool markers = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != isle_effect::machine_marker) return;
    value(e, E::variable2) += frame_units();
    // Undoes the blue of the previous update. The blink step then colours the marker again only if
    // its counter calls for it.
    make_white(e);
    markers = true;
  });
  if (markers) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, E::type) == isle_effect::machine_marker) shock_boss_target_marker_blink(e);
    });
  }
  if (fight_keys::state_is(f, Key::start, MachineStart::fighting) && get(f, Key::death) == 0) shock_boss_side_events(f);
  if (get(f, Key::mode) == as_number(ShockStage::pilot_box)) shock_boss_stage1_side_events(f);
  shock_boss_body_events(f);
  // Removed on every update before the later cog steps run, so a highlight lasts only if it is
  // stored again.
  scene.remove("HighlightCog");
  if (get(f, Key::death) == 0) {
    set(f, Key::moveto, 0);
    set(f, Key::inmiddle, 0);
    shock_boss_core_events(f);
  }
  cog_hits(f);
  FrameObject& m = protagonist(f);
  if (value(m, alt::Mother::character) == player_character::shotgun_companion && value(m, alt::Mother::air) == air_state::grounded) {
    shock_boss_partner_shock(f);
  }
  for_each_numbered(f, type_id::Gadget, [&](FrameObject& g) { shock_boss_gadget_shock(f, g); });
  // The highlight step runs only while at least one of the two drive cogs exists.
  bool cogs = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    cogs = cogs || is_part(o, shock_part::left_drive_cog) || is_part(o, shock_part::right_drive_cog);
  });
  if (cogs) shock_boss_cog_highlight(f);
  if (get(f, Key::death) == 0) shock_boss_shock_events(f);
  // While hurt is not 0 this whole block is skipped, so no further hit is tested. Otherwise the
  // boxes are switched off first, and the hit step runs after that and has the last word on them.
  if (get(f, Key::hurt) == 0 && pilot_box_exists(f)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, N::type) == isle_box::pilot_box) value(n, N::enabled) = 0;
    });
    shock_boss_hit_events(f);
  }
  // Once above 0, hurt acts as a clock in frame units. It is read again here, so a hurt begun by
  // the hit step above already advances in this update.
  if (get(f, Key::hurt) > 0) set(f, Key::hurt, get(f, Key::hurt) + frame_units());
  // Also reads the key afresh, so a death set earlier in this update starts the defeat without
  // waiting for the next.
  if (get(f, Key::death) > 0) shock_boss_defeat_events(f);
  // The bar key latches the request, so the health bar is asked for once and not on every update
  // of the fight.
  if (get(f, Key::bar) == 0 && fight_keys::state_is(f, Key::start, MachineStart::fighting)) {
    set(f, Key::bar, 1);
    show_boss_health_bar_call(f, kBossBarKind, 0);
  }
  bool bar = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    bar = bar || is_boss_bar_piece(p);
  });
  if (bar) shock_boss_hud_bar(f, scene);
}

// The shock-machine fight's tag switch between the protagonist and the companion: on the first
// update of a press (or a short press of the interact control) the played character stands 48 px
// from the machine's centre facing it, both play "Tag", a clap on frame 3, a burst and four sparks
// on frame 4, and on frame 8 the other character takes over.

namespace {

namespace M = alt::Mother;
namespace Ctl = alt::ControlState;

// The "Tag" frames the switch runs on.
enum class TagFrame : int { clap = 3, burst = 4, handover = 8 };

constexpr double kStandOff = 48, kTagInvincible = -10;
// The short press limit serves twice: as the upper bound for an interact press that counts, and as
// the value written back to use that press up.
constexpr double kShortPress = 10, kSparkTurn = 40, kTagShake = 2, kClapPitch = 0.9;
constexpr int kTagSparks = 4;
constexpr double kFirstSparkDirection = -30;
const std::string kTagBurst = "AnimFrame,7,#Opacity,200,#SubOpacity,800,#Resize,800,Width*,0.2,Height*,0.2,Behind,N_Yeska";

// One memo per event of the running switch: each fires on the first update its frame shows.
struct TagMemos {
  PassMemo clap, burst, handover;
};

// The restart is needed because the switch is timed purely by frame numbers: the animation must
// pass through 3, 4 and 8 from its beginning.
void start_tag(Sprite& s) {
  s.set_animation("Tag");
  s.restart_animation();
  s.color.a = kOpaque;
}
bool shows(Sprite& s, TagFrame frame) { return s.get_frame() == static_cast<int>(frame); }

// The directions are -30, -70, -110 and -150, a fan spread evenly around -90. The real position
// travels in the list as whole pixels, while the call itself only passes the parked spot.
void shock_boss_tag_sparks(GameFrame& f, Sprite& tavik) {
  double direction = kFirstSparkDirection;
  std::string& list = f.state<Area03State>().built_list;
  for (int i = 0; i < kTagSparks; ++i) {
    list = "#Type,1,#X,";
    list += int_to_string(tavik.action_point_x(0));
    list += ",#Y,";
    list += int_to_string(tavik.action_point_y(0));
    list += ",#MoveDir,";
    list += number_to_string(direction);
    spawn_effect_call(f, "Collisions", kParkedX, 0, list);
    direction -= kSparkTurn;
  }
}

}  // namespace

void shock_boss_tag_start(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  // A hold time equal to one update's worth means that the control went down in this very update.
  bool pressed = value(controls, Ctl::hold_vertical) == frame_units();
  const double interact = value(controls, Ctl::Play::hold_interact);
  if (interact > 0 && interact < kShortPress) pressed = true;
  FrameObject& m = protagonist(f);
  // The switch starts only from a free, normal state. A character already stopped or in a special
  // move keeps it from starting.
  if (!pressed || value(m, M::stop) != 0 || value(m, M::movestate) != movestate::normal || value(m, M::move1) != special_state::normal) {
    return;
  }
  f.params.count = 0;
  call_group(f, lock_player, {type_id::HudPiece});
  // Standing left of the centre gives 1, so the character faces right at centre - 48; standing
  // right gives -1 and centre + 48. Either way it ends up on its own side, facing the machine.
  const double side = sign(shock_arena::centre_x - m.exact_x);
  value(m, M::direction) = side;
  value(m, M::x) = shock_arena::centre_x - kStandOff * side;
  value(m, M::invincible) = kTagInvincible;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { start_tag(sprite_of(y)); });
  if (!f.instances(type_id::Tavik).empty()) start_tag(sprite_of(*first_of(f, type_id::Tavik)));
  fight_keys::set_state(f, Key::character, TagSwitch::running);
  // Writing the limit makes the short press test above fail, so the same press cannot count as
  // another one.
  value(controls, Ctl::Play::hold_interact) = kShortPress;
}

// The first Tavik's sprite is the clock of the whole switch. The memos keep a frame that shows for
// several updates from repeating its event.
void shock_boss_tag_run(GameFrame& f) {
  if (f.instances(type_id::Tavik).empty()) return;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  TagMemos& memos = f.state<TagMemos>();
  if (shows(tavik, TagFrame::clap) && memos.clap.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::clap, kClapPitch, shock_arena::centre_x, 0);
  }
  if (shows(tavik, TagFrame::burst) && memos.burst.starts_run(f.frame_counter)) {
    spawn_effect_call(f, "Collisions", tavik.action_point_x(0), tavik.action_point_y(0), kTagBurst);
    shake_view(f, kTagShake);
    shock_boss_tag_sparks(f, tavik);
  }
  if (shows(tavik, TagFrame::handover) && memos.handover.starts_run(f.frame_counter)) {
    f.params.count = 0;
    unlock_player(f);
    FrameObject& m = protagonist(f);
    value(m, M::invincible) = 0;
    // Swaps 0 and 1, so it relies on the character number being one of those two. The lock and the
    // invincibility are lifted first, and the running state is closed only after the call.
    end_character_switch_call(f, 1 - value(m, M::character));
    fight_keys::set_state(f, Key::character, TagSwitch::off);
    set(f, Key::sidebehave, 0);  // a clock, not a state
  }
}
