// The shock machine's discharges and the hits they allow: a shock sends two waves out, flashes the
// body blue, crackles around the core and, once the fight has started, slides the weak point out
// of the nozzle; it ends by its own time while the core stays home, or when the core is back home.
// An explosive or a shock reaching the pilot box while a weak point is out is a hit: 100 more
// damage, the weak point spent and the hurt sequence started.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
namespace E = alt::Effects;
namespace N = alt::NPC;

// The shock clock's marks, in ticks.
namespace shock_clock {
// The clock stands at 0 while no shock runs. Code elsewhere in the step compares it with equality
// at 0 and 1, and with greater-or-equal at the other marks, because frame time can carry it past
// them.
constexpr double none = 0, first = 1, early_end = 80, held = 1100, timeout = 1200;
}  // namespace shock_clock

constexpr int kFirstBlinkPart = 8, kLastBlinkPart = 11;
// The blue shows from 10 up to the wrap at 13. With one tick per update the clock reads 1 to 13 in
// each round, and the parts are blue on 10, 11, 12 and 13.
constexpr double kBlinkOn = 10, kBlinkPeriod = 13;
constexpr Color kShockBlue{87, 201, 255, 0};
// The largest multiple, 16,776 times 1000, is 16,776,000. It stays below 256 cubed (16,777,216),
// so a draw always splits into three bytes.
constexpr int kColourDraws = 16777, kColourStep = 1000, kByte = 256;
constexpr double kShockShake = 30, kShockShakeVel = 25;
constexpr double kSparkEvery = 0.08;
constexpr int kSparkFirstFrame = 68, kSparkFrames = 3, kSparkTurns = 4;
// The start and out values are distances from the lever chooser along the nozzle's axis. The
// negative start puts the weak point on the far side of the chooser's origin, and it then moves
// through the origin to 24.
constexpr double kWeakPointStartX = -200, kWeakPointStart = -128, kWeakPointOut = 24, kWeakPointRate = 10;
constexpr int kWeakPointFrame = 104, kWeakPointFlickerFrame = 106;
// After 27 the clock drops by 47, to -20, so a full round lasts 47 ticks: plain from -20 to 21,
// the flicker frame from 21 to 24, then grey until the drop.
constexpr double kFlickerFrom = 21, kGreyFrom = 24, kFlickerEnd = 27, kFlickerPeriod = 47;
constexpr uint8_t kGrey = 102;
constexpr double kPuffBelowTop = 10;
constexpr double kHitDamage = 100, kHitShake = 50, kHitBurstFirstAngle = 45, kSparkTurn = 90;
constexpr int kHitSparks = 4;
constexpr double kHitPitch = 0.6, kHitVolume = -8, kImpactPitch = 0.8, kImpactVolume = 0;
constexpr int kBombClass = 2;

// The two waves differ only in #Value3, 0 here and -180 for the left one. A change to any other
// value belongs in both strings.
const std::string kWaveRight = "#Type,5,#Value2,10,#Value6,1.5,#Value3,0,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff";
const std::string kWaveLeft = "#Type,5,#Value2,10,#Value6,1.5,#Value3,-180,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff";
const std::string kTilePuff = "#Opacity,200,#SubOpacity,1600,#Resize,1250,AnimFrame,7,Width*,0.5,Height*,0.5";
const std::string kHitFlash = "AnimFrame,12,#Opacity,200,#SubOpacity,800";

struct ShockTimers {
  EverySecondsMemo spark;
};

// Copies three channels only. The fourth component of the object's colour stays as it was, so a
// tint here can't disturb it.
void set_rgb(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}
FrameObject* first_part(GameFrame& f, int part) { return shock_first_part(f, part); }
template <class Fn>
void for_each_blink_part(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (value(o, P::part) >= kFirstBlinkPart && value(o, P::part) <= kLastBlinkPart) fn(o);
  });
}
template <class Fn>
void for_each_effect(GameFrame& f, int kind, Fn fn) {
  for_each_of_kind(f, type_id::Effects, E::type, kind, fn);
}
// The walk can't stop early, so the null check is what keeps the first match. Returns null when no
// effect of this kind exists.
FrameObject* first_effect(GameFrame& f, int kind) {
  FrameObject* found = nullptr;
  for_each_effect(f, kind, [&](FrameObject& e) {
    if (found == nullptr) found = &e;
  });
  return found;
}
// Zero means that no lever is exposed, and a missing chooser gives the same answer. In both cases
// shock_boss_weak_points removes the weak points.
double exposed_lever(GameFrame& f) {
  FrameObject* chooser = first_part(f, shock_part::lever_chooser);
  return chooser != nullptr ? value(*chooser, P::cannon_clock) : 0;
}

// --- the shock ---

void shock_boss_pick_lever_by_hp(GameFrame& f, FrameObject& chooser) {
  // The hp counter goes up by 100 with each hit, so the levers alternate: 0 gives 2, 100 gives 1,
  // 200 gives 2 and 300 gives 1. At any other value the chooser keeps the lever drawn at random
  // just before.
  const double hp = get(f, Key::hp);
  if (hp == 0 || hp == 2 * kHitDamage) value(chooser, P::cannon_clock) = 2;
  if (hp == kHitDamage || hp == 3 * kHitDamage) value(chooser, P::cannon_clock) = 1;
}

// Runs on the single update in which the clock reads exactly 1. The waves need a controller and
// the lever needs a chooser, and each part is left out on its own when its object is absent.
void shock_boss_shock_start(GameFrame& f) {
  if (!f.instances(type_id::N_Controller).empty()) {
    FrameObject& c = *first_of(f, type_id::N_Controller);
    spawn_random_call(f, "Front", c.exact_x, c.exact_y, kWaveRight);
    spawn_random_call(f, "Front", c.exact_x, c.exact_y, kWaveLeft);
  }
  shake_view(f, kShockShake, kShockShakeVel);
  FrameObject* chooser = first_part(f, shock_part::lever_chooser);
  if (chooser == nullptr) return;
  // Draws lever 1 or 2 first. The choice by hp must come after it, since it overwrites the draw
  // for the counts it knows.
  value(*chooser, P::cannon_clock) = random_int(2) + 1;
  shock_boss_pick_lever_by_hp(f, *chooser);
  // Before the fight a shock still sends its waves and picks a lever, but no weak point appears,
  // so shock_boss_hit_events has nothing to spend and returns without scoring.
  if (!fight_keys::state_is(f, Key::start, MachineStart::fighting)) return;
  // The position here is only a parking place. shock_boss_shock_events calls
  // shock_boss_weak_points after the step, which puts the new weak point on the nozzle in the same
  // update.
  Sprite& weak = new_sprite(f, type_id::Effects, kWeakPointStartX, 0, level_layer::front);
  weak.force_frame(kWeakPointFrame);
  value(weak, E::type) = isle_effect::weak_point;
  value(weak, E::variable) = kWeakPointStart;
  weak.move_in_front(*chooser);
  // Keeps the normal frame, which shock_boss_weak_points restores at the start of every update
  // before it decides on the flicker frame.
  value(weak, E::variable3) = weak.get_frame();
}

void shock_boss_shock_blink(GameFrame& f) {
  bool lit = false;
  // One controller past the mark is enough to light all the blink parts. The clocks themselves are
  // advanced in shock_boss_shock_events, before this runs.
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) { lit = lit || value(c, C::blink_clock) >= kBlinkOn; });
  if (lit) for_each_blink_part(f, [](FrameObject& p) { set_rgb(p, kShockBlue); });
  // The wrap comes after the lighting, so the update that reaches 13 still shows blue. Subtracting
  // the period instead of setting zero keeps the remainder: 13.5 goes on from 0.5.
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    if (value(c, C::blink_clock) >= kBlinkPeriod) value(c, C::blink_clock) -= kBlinkPeriod;
  });
}

// The shock's end relights the floor tile with a puff.
void shock_boss_shock_end_home(GameFrame& f) {
  // The blink may have left the parts blue, and once the clock is at 0 no later step would whiten
  // them.
  for_each_blink_part(f, [](FrameObject& p) { set_rgb(p, kWhite); });
  FrameObject* tile = nullptr;
  // Every struck tile goes back to its resting frame, but only the first one found gets the puff.
  // With no struck tile the function ends without one.
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!sprite_of(p).animation_is("5") || sprite_of(p).get_frame() != shock_arena::tile_struck) return;
    sprite_of(p).force_frame(shock_arena::tile_resting);
    if (tile == nullptr) tile = &p;
  });
  if (tile == nullptr) return;
  const double x = (tile->get_box_edge(BoxEdge::left) + tile->get_box_edge(BoxEdge::right)) / 2.0;
  spawn_effect_call(f, "Front", x, tile->get_box_edge(BoxEdge::top) + kPuffBelowTop, kTilePuff, {type_id::RoomProp});
}

// The end by time also clears the target markers. The end by the core's return calls
// shock_boss_shock_end_home directly and leaves them.
void shock_boss_shock_timeout(GameFrame& f) {
  shock_boss_shock_end_home(f);
  for_each_effect(f, isle_effect::target_marker, [](FrameObject& e) { e.destroy(); });
}

// Picks a random point inside the core's image rectangle, centred on its origin, one of the frames
// 68 to 70 and a turn of 0, 90, 180 or 270 degrees.
void shock_boss_shock_spark(GameFrame& f, FrameObject& core) {
  const int turn = random_int(kSparkTurns) * trunc_i32(kSparkTurn);
  const int frame = kSparkFirstFrame + random_int(kSparkFrames);
  Sprite& s = sprite_of(core);
  const double y = core.exact_y - s.image_height() / 2.0 + random_int(s.image_height());
  const double x = core.exact_x - s.image_width() / 2.0 + random_int(s.image_width());
  // This buffer is shared with shock_boss_hit_burst. Each text has to begin with a plain
  // assignment, because appending would carry over the previous one.
  std::string& list = f.state<Area03State>().built_list;
  list = "AnimFrame,";
  list += int_to_string(frame);
  list += ",#Opacity,200,#SubOpacity,1600,Angle,";
  list += int_to_string(turn);
  list += ",Width*,1.5,Height*,1.5";
  spawn_effect_call(f, "Front", x, y, list, {type_id::BossPart});
}

void shock_boss_shock_step(GameFrame& f) {
  // The test is for equality, so a shock has to be set to exactly 1 to get its start. The frame
  // time added right after moves the clock on and keeps the start from running twice.
  if (get(f, Key::shock) == shock_clock::first) shock_boss_shock_start(f);
  set(f, Key::shock, get(f, Key::shock) + frame_units());
  // White first, then the blink: the parts are blue only in updates where shock_boss_shock_blink
  // paints them again.
  for_each_blink_part(f, [](FrameObject& p) { set_rgb(p, kWhite); });
  shock_boss_shock_blink(f);
  // shock2 is 1 from the time the core is seen away from the middle during a shock. While it is
  // set, neither the early end nor the timeout applies, and the shock waits for the core to
  // return.
  const bool waiting = get(f, Key::shock2) != 0;
  // Before the fight a shock is cut short: at 80 ticks the clock jumps to 1200, and the next test
  // ends the shock in the same update. The order of these two tests matters for that.
  if (!waiting && get(f, Key::shock) >= shock_clock::early_end && !fight_keys::state_is(f, Key::start, MachineStart::fighting)) {
    set(f, Key::shock, shock_clock::timeout);
  }
  if (get(f, Key::shock2) == 0 && get(f, Key::shock) >= shock_clock::timeout) {
    set(f, Key::shock2, 0);
    set(f, Key::shock, shock_clock::none);
    shock_boss_shock_timeout(f);
  }
  // While the scene has this key, the clock is pulled back to 1100 in each update, so in normal
  // steps it doesn't climb to the timeout at 1200. Only the key's presence counts, not its value.
  if (scene_table(f).has("keeptheshock") && get(f, Key::shock2) == 0 && get(f, Key::shock) >= shock_clock::held) {
    set(f, Key::shock, shock_clock::held);
  }
  // The core is back after having been away, which ends the shock whatever the clock reads. This
  // test stands before the one that sets shock2, so leaving and returning are noticed in different
  // updates.
  if (get(f, Key::shock2) == 1 && get(f, Key::inmiddle) == 1) {
    set(f, Key::shock2, 0);
    set(f, Key::shock, shock_clock::none);
    shock_boss_shock_end_home(f);
  }
  // Notes that the core has left. If the shock timed out in this same update the flag may still be
  // set here, and shock_boss_shock_events clears it on its next run because the clock is then 0.
  if (get(f, Key::shock2) == 0 && get(f, Key::inmiddle) != 1) set(f, Key::shock2, get(f, Key::shock2) + 1);
  FrameObject* core = first_part(f, shock_part::core);
  // The timer is asked last, so it is consulted only when there is a core to spark on and the
  // death sequence hasn't begun.
  if (core != nullptr && get(f, Key::death) == 0 && f.state<ShockTimers>().spark.due(f.total_time, kSparkEvery)) {
    shock_boss_shock_spark(f, *core);
  }
}

// The weak point flickers every 47 ticks and slides out of the nozzle while a lever is exposed.
void shock_boss_weak_points(GameFrame& f) {
  for_each_effect(f, isle_effect::weak_point, [&](FrameObject& w) {
    value(w, E::variable2) += frame_units();
    // Colour and frame are reset first and the clock then decides again, so neither the grey nor
    // the flicker frame outlasts its window.
    set_rgb(w, kWhite);
    sprite_of(w).force_frame(trunc_i32(value(w, E::variable3)));
    const double clock = value(w, E::variable2);
    if (clock >= kFlickerFrom && clock < kGreyFrom) sprite_of(w).force_frame(kWeakPointFlickerFrame);
    if (clock >= kGreyFrom) set_rgb(w, Color{kGrey, kGrey, kGrey, 0});
    if (clock >= kFlickerEnd) value(w, E::variable2) -= kFlickerPeriod;
  });
  FrameObject* chooser = first_part(f, shock_part::lever_chooser);
  if (exposed_lever(f) > 0 && chooser != nullptr) {
    const double a = sprite_of(*chooser).get_angle() + kQuarterTurn;
    for_each_effect(f, isle_effect::weak_point, [&](FrameObject& w) {
      // The distance is measured from the chooser along its angle plus a quarter turn, so the weak
      // point follows the nozzle as it swings. It is placed before the distance grows, and so
      // first shows at -128.
      w.set_position(chooser->exact_x + value(w, E::variable) * cos_deg(a), chooser->exact_y + value(w, E::variable) * sin_deg(a));
      // Eases out: each step covers a share of what is left. With a dt of 0.02 the first step is
      // 152 * 0.02 * 10 = 30.4, from -128 to -97.6, and later steps shrink as 24 comes near.
      if (value(w, E::variable) < kWeakPointOut) value(w, E::variable) += (kWeakPointOut - value(w, E::variable)) * dt() * kWeakPointRate;
    });
  }
  // The lever goes back to 0 on the first update that starts with the clock at 0, and the weak
  // points are removed in that same call.
  if (exposed_lever(f) <= 0) for_each_effect(f, isle_effect::weak_point, [](FrameObject& w) { w.destroy(); });
}

// --- the hits ---

bool open_to_hits(FrameObject& target) { return text(target, N::weaknesses).empty(); }

// The sparks, the flash and the screen flash of a hit on the weak point at (x, y).
void shock_boss_hit_burst(GameFrame& f, double x, double y) {
  // The four sparks leave along the diagonals, at 45, 135, 225 and 315 degrees.
  double angle = kHitBurstFirstAngle;
  std::string& list = f.state<Area03State>().built_list;
  for (int i = 0; i < kHitSparks; ++i) {
    list = "#Type,5,#Value2,1,#Value3,";
    list += number_to_string(angle);
    list += ",#Value4,1000,#Value5,512";
    spawn_random_call(f, "Collisions", x, y, list, {type_id::NPC, type_id::Effects});
    angle += kSparkTurn;
  }
  for_each_effect(f, isle_effect::target_marker, [](FrameObject& e) { e.destroy(); });
  spawn_effect_call(f, "Collisions", x, y, kHitFlash, {type_id::NPC, type_id::Effects});
  // The screen flash is centred on the view anchor and sized from the current view, not from the
  // hit point. It requires a ViewAnchor instance to exist.
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  list = "AnimFrame,23,#SubOpacity,1800,#Type,16,Back,Width,";
  list += number_to_string(global_number(f, global_value::view_width));
  list += ",Height,";
  list += number_to_string(global_number(f, global_value::view_height));
  spawn_effect_call(f, "Collisions", anchor.exact_x, anchor.exact_y, list, {type_id::NPC, type_id::Effects});
}

}  // namespace

void shock_boss_shock_events(GameFrame& f) {
  // The idle state is written again in every update without a shock. It undoes the random
  // controller colours, closes the lever and clears shock2 so that the next shock starts with the
  // core counted as home.
  if (get(f, Key::shock) == shock_clock::none) {
    set(f, Key::shock2, 0);
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { set_rgb(c, kWhite); });
    if (FrameObject* chooser = first_part(f, shock_part::lever_chooser)) value(*chooser, P::cannon_clock) = 0;
  }
  if (get(f, Key::shock) >= shock_clock::first) {
    for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
      value(c, C::blink_clock) += frame_units();
      // Red is the low byte, green the middle one and blue the high one. A draw of 5 gives 5000,
      // which splits into red 136, green 19 and blue 0.
      const int colour = random_int(kColourDraws) * kColourStep;
      c.color.r = static_cast<uint8_t>(colour % kByte);
      c.color.g = static_cast<uint8_t>(colour / kByte % kByte);
      c.color.b = static_cast<uint8_t>(colour / kByte / kByte % kByte);
    });
    shock_boss_shock_step(f);
  }
  // Runs with or without a shock, because it is also what removes the weak points after one has
  // ended.
  shock_boss_weak_points(f);
}

void shock_boss_hit_events(GameFrame& f) {
  // One flag gathers all contacts, so several bombs and shocks in the same update still score a
  // single hit of 100.
  bool hit = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& target) {
    // Only an empty weaknesses text leaves the box open. Opening mode fills it while a shock runs
    // with the core in the middle, and the side mode always fills it, so no hit is taken here in
    // those states.
    if (value(target, N::type) != isle_box::pilot_box || !open_to_hits(target)) return;
    // Only a bomb counts (its value 25 cleared); other explosives touching the box keep theirs. A
    // bomb that exploded on contact earlier in the pass is still listed, and hits.
    for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& b) {
      if (!b.overlaps(target) || value(b, alt::ExplosiveBody::body_class) != kBombClass) return;
      value(b, alt::ExplosiveBody::value25) = 0;
      hit = true;
    });
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& target) {
    if (value(target, N::type) != isle_box::pilot_box || !open_to_hits(target)) return;
    bool shocked = false;
    // Looks for a contact first, and the second walk then marks every effect that overlaps, not
    // just the first one found.
    for_each_effect(f, effect_kind::rocket_bomb, [&](FrameObject& e) { shocked = shocked || e.overlaps(target); });
    if (!shocked) return;
    hit = true;
    for_each_effect(f, effect_kind::rocket_bomb, [&](FrameObject& e) {
      if (e.overlaps(target)) value(e, E::variable6) = 1;
    });
  });
  // The bombs and shocks above are already marked by now, even when no weak point is out. Only the
  // score, the sounds and the hurt sequence depend on one.
  FrameObject* weak = first_effect(f, isle_effect::weak_point);
  if (weak == nullptr || !hit) return;
  set(f, Key::hp, get(f, Key::hp) + kHitDamage);
  play_sound_call(f, sound_id::big_explosion, kHitPitch, weak->exact_x, kHitVolume, {type_id::NPC, type_id::Effects});
  play_sound_call(f, sound_id::heavy_hit, kImpactPitch, weak->exact_x, kImpactVolume, {type_id::NPC, type_id::Effects});
  // Despite the constant's name, this value goes into the slow-motion timer and not into a view
  // shake.
  global_number(f, global_value::slow_motion_timer) = kHitShake;
  // The position is taken before the weak points are destroyed, since the burst needs it
  // afterwards. Destroying them all means that another hit has to wait for a new weak point.
  const double x = weak->exact_x, y = weak->exact_y;
  for_each_effect(f, isle_effect::weak_point, [](FrameObject& w) { w.destroy(); });
  set(f, Key::hurt, 1);
  set(f, Key::noflash, 1);
  shock_boss_hit_burst(f, x, y);
}

// The shock machine's shocks in the rest of the arena: while the companion is played and stands
// on the ground, touching a hazard piece turns a running shock onto the cog gadget; every gadget a
// shock reaches gets a hit box (damage 0, damage type 4, the box itself decides what it moves);
// and the drive cog whose lever is exposed turns highlighted.

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace E = alt::Effects;

constexpr int kShockableFrame = 26;
constexpr double kHitBoxDx = 64, kReachLeft = 32, kReachRight = 96, kReachAbove = 32;
const std::string kGadgetHitBox = "AnimFrame,5,Damage,0,Width,126,Height,126,DamageType,4";

bool is_effect(FrameObject& e, int kind) { return value(e, E::type) == kind; }
bool shockable(FrameObject& g) { return sprite_of(g).get_frame() == kShockableFrame; }

}  // namespace

// The flag changes nothing but the type list handed on with the call, which gains Gadget. The box
// itself is the same either way, 64 to the right of the gadget's origin.
void shock_gadget_hit_box(GameFrame& f, FrameObject& gadget, bool save_gadgets) {
  if (save_gadgets) {
    spawn_hitbox_call(f, "Collisions", gadget.exact_x + kHitBoxDx, gadget.exact_y, kGadgetHitBox, {type_id::Effects, type_id::Gadget});
  } else {
    spawn_hitbox_call(f, "Collisions", gadget.exact_x + kHitBoxDx, gadget.exact_y, kGadgetHitBox, {type_id::Effects});
  }
}

// Who is being played and whether they stand on the ground is not tested here, so the caller has
// to limit the call to that case.
void shock_boss_partner_shock(GameFrame& f) {
  bool hit = false;
  FrameObject& m = protagonist(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_effect(e, effect_kind::hazard_piece) && e.overlaps(m)) hit = true;
  });
  if (!hit) return;
  bool shock = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { shock = shock || is_effect(e, effect_kind::rocket_bomb); });
  FrameObject* gadget = nullptr;
  // Only the first gadget showing the shockable frame is used, and nothing happens unless some
  // shock effect exists anywhere in the scene.
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (gadget == nullptr && shockable(g)) gadget = &g;
  });
  if (shock && gadget != nullptr) shock_gadget_hit_box(f, *gadget, true);
}

void shock_boss_gadget_shock(GameFrame& f, FrameObject& gadget) {
  const double top = gadget.get_box_edge(BoxEdge::top), bottom = gadget.get_box_edge(BoxEdge::bottom);
  bool reached = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_effect(e, effect_kind::rocket_bomb)) return;
    // Tests the shock's origin, not its box. For a gadget at x 500 it must lie above 468 and up to
    // 596, and vertically from 32 above the gadget's top edge down to its bottom edge.
    reached = reached || (e.exact_x > gadget.exact_x - kReachLeft && e.exact_x <= gadget.exact_x + kReachRight &&
                          e.exact_y >= top - kReachAbove && e.exact_y <= bottom);
  });
  // However many shocks are in reach, the gadget gets one hit box per call.
  if (reached) shock_gadget_hit_box(f, gadget, false);
}

void shock_boss_cog_highlight(GameFrame& f) {
  // The scene variables must exist when this is called, as there is no early return like the one
  // in pilot_box_events.
  Hashtable& scene = *f.scene_variables();
  const bool highlighted = scene.has("highlightcog");
  const double cog = scene.get_number("highlightcog");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    const double part = value(o, P::part);
    if (part < shock_part::left_drive_cog || part > shock_part::right_drive_cog) return;
    Sprite& s = sprite_of(o);
    // A highlighted cog goes back to its plain look only once the key is gone. The animation test
    // limits the switch to one update, and likewise below, where it keeps the highlight from
    // restarting every time.
    if (!highlighted && !s.animation_is("Sozak")) {
      s.set_animation("Sozak");
      s.force_frame(shock_frame::cog);
    }
    if (highlighted && part == cog && !s.animation_is("Cog")) {
      s.set_animation("Cog");
      s.restart_animation();
    }
  });
}

// The shock machine's pilot box: the invisible NPC box (type -16) under the body that takes the
// pilot's damage. Each unpaused update it rides 128 below the body and the fight's mode decides what
// hurts it: in the opening mode nothing (every type blocked while the electrified machine stands in
// the middle), in the side mode every damage type, each hit flashing the machine red and adding its
// damage to the side counter once; used up, it moves the fight on to its next mode.

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;


constexpr double kBelowBody = 128, kDeathStyle = 2;
// A hit shows while the box's hurt counter is in (-15, -10].
constexpr double kHurtShownAbove = -15, kHurtShownFrom = -10;
constexpr int kSpentMarkerFrame = 109;
// This list and the next one are both non-empty, so either one also closes the box to
// shock_boss_hit_events.
const std::string kBlocksEverything = "0,0,0,0,0,0,0,0,0";
const std::string kTakesEverything = "1,1,1,1,1,1,1,1,1,1,1";

// The first-hit memo: a hit's damage counts once for its run of hurt updates.
struct PilotBoxState {
  PassMemo hurt_shown;
};

bool is_pilot_box(FrameObject& n) { return value(n, N::type) == isle_box::pilot_box; }
bool is_marker(FrameObject& e) { return value(e, E::type) == isle_effect::machine_marker; }

void tint_machine(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {
  for (int type : {type_id::BossPart, type_id::N_Controller}) {
    for_each_instance(f, type, [&](FrameObject& o) { tint_isle_body(o, r, g, b); });
  }
}

// The i-th box at the i-th body (the bodies cycle), 128 below its origin; none: the boxes stay.
void ride_on_body(GameFrame& f, InstanceList& boxes) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, alt::BossPart::ShockMachine::part) == shock_part::core; },
      [&](InstanceList&) {
        for_each_selected(boxes, [&](FrameObject& box, int i) {
          // The partner is taken from the selection that with_kept has narrowed to cores, so this
          // has to stay inside the callback. A body at (400, 300) puts its box at (400, 428).
          FrameObject* body = partner(f, type_id::BossPart, i);
          box.set_position(body->exact_x, body->exact_y + kBelowBody);
        });
      });
}

// Replaces the whole text. Besides deciding what damages the box, it is what open_to_hits reads,
// so an empty list here has a meaning of its own.
void set_weaknesses(InstanceList& boxes, const std::string& list) {
  for_each_selected(boxes, [&](FrameObject& box) { text(box, N::weaknesses) = list; });
}

void opening_mode(GameFrame& f, InstanceList& boxes) {
  ride_on_body(f, boxes);
  const double shock = get(f, Key::shock);
  if (shock > 0) set_weaknesses(boxes, "");
  // Comes last so that blocking wins over the empty list. When the core leaves the middle during
  // the shock, the list stays empty and the weak point can be hit.
  if (shock > 0 && get(f, Key::inmiddle) == 1) set_weaknesses(boxes, kBlocksEverything);
}

void sides_mode(GameFrame& f, InstanceList& boxes) {
  set_weaknesses(boxes, kTakesEverything);
  // White is the default for the update, and the hurt window below paints red over it. Without
  // this the machine would stay red after a hit.
  tint_machine(f, 255, 255, 255);
  // Continues from the boxes already selected by pilot_box_events, so the hurt counters of other
  // NPCs play no part.
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& box) {
        const double hurt = value(box, N::vulnerable);
        return hurt > kHurtShownAbove && hurt <= kHurtShownFrom;
      },
      [&](InstanceList& hurt) {
        tint_machine(f, 255, 0, 0);
        for_each_instance(f, type_id::Effects, [](FrameObject& e) {
          if (is_marker(e)) tint_isle_body(e, 255, 0, 0);
        });
        // The window spans several updates while the red shows. The memo lets only the first of
        // them add the damage, which is read from the first hurt box.
        if (f.state<PilotBoxState>().hurt_shown.starts_run(f.frame_counter)) {
          add(f, Key::sides, value(*first_selected(hurt), N::lastdamage));
        }
      });
  // One used-up box is enough to end the mode. The machine markers then change to their spent
  // frame.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& box) { return value(box, N::health) <= 0; }) > 0) {
    fight_keys::set_state(f, Key::mode, ShockStage::pilot_beaten);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_marker(e)) sprite_of(e).force_frame(kSpentMarkerFrame);
    });
  }
  ride_on_body(f, boxes);
}

using PilotBoxStep = void (*)(GameFrame&, InstanceList&);
// There is no row for pilot_beaten, so neither function is chosen once the side mode has ended.
constexpr StateStep<ShockStage, PilotBoxStep> kPilotBoxSteps[] = {
    {ShockStage::machine, opening_mode},
    {ShockStage::pilot_box, sides_mode},
};

}  // namespace

void pilot_box_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_pilot_box, [&](InstanceList& boxes) {
    // Every update begins with an empty list, and the mode's step may then replace it. The step
    // must therefore run after this line.
    set_weaknesses(boxes, "");
    for_each_selected(boxes, [](FrameObject& box) { value(box, N::deathstyle) = kDeathStyle; });
    global_number(f, global_value::scratch_counter) = 0;
    // The mode is read once, before the step runs, so a change made by sides_mode takes effect on
    // the next update.
    run_state_step(kPilotBoxSteps, fight_keys::state<ShockStage>(f, Key::mode), f, boxes);
  });
}
