// The tower's laser turret (enemy kind 25): a fixed body that turns with the sweeping laser it
// carries, driven by an invisible NPC box. The room's `data` sets the sweep and the blink; the
// charge of the electrified wrench nearby stuns it for a while (laser off and held, sparks); the
// common enemy damage takes its health, and this file shows the hurt and the dying and removes the
// pieces. The laser's own sweep and beam are the effects' (game/effects/laser_emitter.cpp).

#include <array>
#include <cmath>
#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::TowerEnemyBodyA;
namespace L = alt::HudPiece::Laser;

constexpr const char* kWeaknesses = "0,0,0,1,1,1,0,0,0,-1,0";
constexpr const char* kWeakMulti = "0,0,0,-0.75";
// kMountReach serves two places that must agree: the set-up moves the box out by it, and
// place_on_box comes back by it to find the body's place.
constexpr double kBoxSize = 40, kMountReach = 40, kHealth = 80, kTurretQuads = 8, kUsurpY = 32;
constexpr int kBoxFrame = 4;
constexpr double kStunReach = 140, kStun = 350, kSparkEvery = 6;
constexpr int kHurtShake = 16, kStunShake = 4;
// These are marks on the NPC's vulnerable value. Hurt covers values above -25 up to and including
// -10, dying starts at -100, and the body goes at -110, so hurt and dying cannot both hold.
constexpr double kHurtFrom = -25, kHurtTo = -10, kDying = -100, kGone = -110;
constexpr const char* kStunEndFlash =
    "#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649";

// The weakness list as a text kept for the pass's copy, so the copy allocates nothing.
const std::string& weakness_text() {
  // The static is built on the first call and lives on, so the returned reference stays valid.
  static const std::string text = kWeaknesses;
  return text;
}

struct TurretState {
  std::array<std::string, 2> numbers;  // the spark's two numbers, buffers that keep their capacity
};

// The kind is tested as well as the id because HudPiece instances also serve as other pieces, such
// as bullet icons.
bool laser_of(const FrameObject& h, double id) {
  return value(h, alt::HudPiece::kind) == hud_piece_kind::laser_emitter && value(h, alt::HudPiece::piece_id) == id;
}
// Token i of the NPC's `data`, as an integer; a missing token gives 0.
double token(const FrameObject& npc, int i) { return string_to_int(get_token_default(text(npc, N::data), i)); }

// Builds the laser and the body at the NPC's stored place and turns the NPC itself into the box
// that takes the damage. The three find each other later by one shared number: the NPC's id, the
// laser's piece_id and the body's npc_id.
void laser_turret_setup(GameFrame& f, FrameObject& npc) {
  set_state(value(npc, N::set), NpcSetup::set_up);
  const double id = value(npc, N::id);
  const double x = value(npc, N::x), y = value(npc, N::y);
  Sprite& laser = new_sprite(f, type_id::HudPiece, x, y, level_layer::sprites);
  value(laser, alt::HudPiece::piece_id) = id;
  value(laser, alt::HudPiece::kind) = hud_piece_kind::laser_emitter;
  // Tokens count from 1. With the data "90,45,30,60,30,10" the centre is 90, the rate 45, the
  // amplitude 30, the blink 60 on and 30 off, and the phase 10.
  value(laser, L::centre_angle) = token(npc, 1);
  value(laser, L::sweep_rate) = token(npc, 2);
  value(laser, L::sweep_phase) = token(npc, 6);
  value(laser, L::sweep_amplitude) = token(npc, 3);
  value(npc, N::quads) = kTurretQuads;
  Sprite& body = new_sprite(f, type_id::TowerEnemyBodyA, x, y, level_layer::sprites);
  value(body, B::npc_id) = id;
  value(body, B::blink_on_time) = token(npc, 4);
  value(body, B::blink_off_time) = token(npc, 5);
  body.move_to_back();
  Sprite& box = sprite_of(npc);
  box.force_frame(kBoxFrame);
  box.stop_animation();
  value(npc, N::width) = kBoxSize;
  value(npc, N::height) = kBoxSize;
  value(npc, N::maxhealth) = kHealth;
  value(npc, N::usurper) = 1;
  value(npc, N::usurpy) = kUsurpY;
  value(npc, N::health) = value(npc, N::maxhealth);
  value(npc, N::stompable) = 0;
  value(npc, N::vulnerable) = 1;
  box.set_width(static_cast<float>(kBoxSize));
  box.set_height(static_cast<float>(kBoxSize));
  // The scratch cell must already hold the weakness list; tower_laser_turret_events fills it
  // before it starts the set-ups.
  text(npc, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
  text(npc, N::weakmulti) = kWeakMulti;
  // Only the box moves out, after the laser and body were made at the mount. At angle 0 a box at x
  // 1000 goes to 1040, and its stored x and y are then brought into line.
  const double a = npc.get_angle();
  npc.set_position(npc.exact_x + kMountReach * cos_deg(a), npc.exact_y + kMountReach * sin_deg(a));
  value(npc, N::x) = npc.exact_x;
  value(npc, N::y) = npc.exact_y;
}

double centre_x(const FrameObject& b) {
  return (b.get_box_edge(BoxEdge::left) + b.get_box_edge(BoxEdge::right)) / 2.0;
}
double centre_y(const FrameObject& b) {
  return (b.get_box_edge(BoxEdge::top) + b.get_box_edge(BoxEdge::bottom)) / 2.0;
}

// Works on the current HudPiece selection, so the caller must first have narrowed it to one
// turret's laser; laser_turret_select_parts does that.
template <class Fn>
void each_laser(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::HudPiece), fn);
}

void laser_turret_charge_check(GameFrame& f, FrameObject& body) {
  FrameObject* charge = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (charge == nullptr && value(e, alt::Effects::type) == effect_kind::scaled_explosion) charge = &e;
  });
  if (charge == nullptr) return;
  const double dx = charge->exact_x - body.exact_x, dy = charge->exact_y - body.exact_y;
  // The reach includes its edge: offsets of 84 and 112 give a distance of exactly 140 and still
  // stun.
  if (std::sqrt(dx * dx + dy * dy) > kStunReach) return;
  value(body, B::stun_timer) = kStun;
  play_sound_call(f, sound_id::electric, 3, body.exact_x, 0, {type_id::NPC, type_id::Effects, type_id::HudPiece});
}

// Runs after the caller has taken this pass's time off the stun timer, so the pass on which the
// timer runs out is handled here too.
void laser_turret_stunned(GameFrame& f, FrameObject& body) {
  if (value(body, B::spark_clock) >= kSparkEvery) {
    // Subtracting the interval keeps the remainder: a clock at 6.5 goes on from 0.5, so the sparks
    // keep their average rate on uneven frames.
    value(body, B::spark_clock) -= kSparkEvery;
    const int r1 = random_int(4), r2 = random_int(3), r3 = random_int(35), r4 = random_int(71);
    const int r5 = random_int(35), r6 = random_int(71);
    TurretState& s = f.state<TurretState>();
    // Both texts are still needed when the property text is put together, so each number has its
    // own buffer.
    const std::string& frame = number_to_string_into(68 + r2, s.numbers[0]);
    const std::string& angle = number_to_string_into(kQuarterTurn * r1, s.numbers[1]);
    spawn_effect_call(f, "Front", centre_x(body) - r5 + r6, centre_y(body) - r3 + r4,
                      property_text({"#Opacity,200,#Subopacity,1200,AnimFrame,", frame,
                                     ",#Resize,200,Width*,0.5,Height*,0.5,Angle,", angle}),
                      {type_id::NPC, type_id::HudPiece});
  }
  // This happens once for each stun, because the caller does not come here again while the timer
  // is at or below 0.
  if (value(body, B::stun_timer) <= 0) {
    spawn_effect_call(f, "Front", centre_x(body), centre_y(body), kStunEndFlash, {type_id::NPC, type_id::HudPiece});
    play_sound_call(f, sound_id::whoosh, 4, body.exact_x, -5, {type_id::NPC, type_id::HudPiece});
    each_laser(f, [](FrameObject& h) { h.set_visible(true); });
  }
}

// Needs a non-empty laser selection. The order matters: the hold is cleared first, a new charge is
// looked for next, and the stun branch then acts on it in the same pass.
void laser_turret_update(GameFrame& f, FrameObject& body) {
  FrameObject& first = *first_selected(f.instances(type_id::HudPiece));
  body.set_angle(static_cast<float>(first.get_angle() - kQuarterTurn));
  each_laser(f, [&](FrameObject& h) {
    h.move_behind(body);
    // Cleared on each pass and set again below while the stun lasts, so the end of a stun needs no
    // release of its own.
    value(h, L::hold) = 0;
  });
  Sprite& s = sprite_of(body);
  // Charges are looked for only when no stun is running, so a charge that stays nearby does not
  // renew the timer.
  if (value(body, B::stun_timer) <= 0) {
    s.resume_animation();
    laser_turret_charge_check(f, body);
  }
  if (value(body, B::stun_timer) > 0) {
    value(body, B::spark_clock) += frame_units();
    s.stop_animation();
    value(body, B::stun_timer) -= frame_units();
    each_laser(f, [](FrameObject& h) {
      value(h, L::hold) = 1;
      h.set_visible(false);
    });
    laser_turret_stunned(f, body);
  }
  const double on = value(body, B::blink_on_time), off = value(body, B::blink_off_time);
  // An on time of 0 means no blinking. Otherwise the laser is hidden first, and the test below
  // shows it again during the on part. The clock stands still during a stun, so the cycle resumes
  // where it stopped.
  if (on != 0 && value(body, B::stun_timer) <= 0) {
    value(body, B::blink_clock) += frame_units();
    each_laser(f, [](FrameObject& h) { h.set_visible(false); });
  }
  if (on > value(body, B::blink_clock)) each_laser(f, [](FrameObject& h) { h.set_visible(true); });
  // With 30 on and 30 off, a clock of 29 shows the laser, 30 hides it, and 61 wraps to 1, keeping
  // the excess. With both times 0 nothing is subtracted.
  if (value(body, B::blink_clock) >= on + off) value(body, B::blink_clock) -= on + off;
}

// Narrows the selections to this body's own box and laser and gives up if either is missing or the
// box has no health left, so a dead turret no longer turns, blinks or takes a stun.
void laser_turret_select_parts(GameFrame& f, FrameObject& body) {
  const double id = value(body, B::npc_id);
  SelectionGuard guard(f, {type_id::NPC, type_id::HudPiece}, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return value(n, N::id) == id; }) == 0) return;
  if (keep_selected(f.instances(type_id::HudPiece), [&](FrameObject& h) { return laser_of(h, id); }) == 0) return;
  if (keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::health) > 0; }) == 0) return;
  laser_turret_update(f, body);
}

// The body's place: 40 pixels back from where the box was moved at the set-up.
void place_on_box(FrameObject& body, FrameObject& npc, double dx, double dy) {
  // Turning the angle by half a turn leads back to the mount: a box at 1040 with angle 0 puts the
  // body at 1000.
  const double a = npc.get_angle() - kHalfTurn;
  body.set_position(npc.exact_x + kMountReach * cos_deg(a) + dx, npc.exact_y + kMountReach * sin_deg(a) + dy);
}
// The offset is added to a place worked out afresh from the box, so repeated shakes do not make
// the body drift. A spread of 16 takes half, 8, off each draw to centre it.
void shake_on_box(FrameObject& body, FrameObject& npc, int spread) {
  const double dy = random_int(spread + 1) - spread / 2;
  const double dx = random_int(spread + 1) - spread / 2;
  place_on_box(body, npc, dx, dy);
}

// Relies on the NPC selection left by laser_turret_follow_npc. It is called on each pass of the
// dying: at -105 the laser goes and the body stays, and from -110 the body goes too.
void laser_turret_remove(GameFrame& f, FrameObject& body) {
  bool gone = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) { gone = gone || value(n, N::vulnerable) <= kGone; });
  if (gone) body.destroy();
  const double id = value(body, B::npc_id);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (value(h, alt::HudPiece::piece_id) == id) h.destroy();
  });
}

// Later steps override earlier ones: the resting place and plain colour come first, then the hurt
// shake in red, then the stun shake, then the dying.
void laser_turret_follow_npc(GameFrame& f, FrameObject& body) {
  const double id = value(body, B::npc_id);
  with_kept(f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return value(n, N::id) == id; },
            [&](InstanceList& list) {
              FrameObject& npc = *first_selected(list);
              place_on_box(body, npc, 0, 0);
              // Resetting the colour on each pass is what ends the red once the hurt range is
              // left.
              body.color.r = body.color.g = body.color.b = kOpaque;
              with_kept(f, type_id::NPC, SelectionStart::keep,
                        [](FrameObject& n) { return value(n, N::vulnerable) > kHurtFrom && value(n, N::vulnerable) <= kHurtTo; },
                        [&](InstanceList& hurt) {
                          shake_on_box(body, *first_selected(hurt), kHurtShake);
                          body.color.r = kOpaque;
                          body.color.g = 0;
                          body.color.b = 0;
                        });
              if (value(body, B::stun_timer) > 0) shake_on_box(body, npc, kStunShake);
              with_kept(f, type_id::NPC, SelectionStart::keep,
                        [](FrameObject& n) { return value(n, N::vulnerable) <= kDying; }, [&](InstanceList& dying) {
                          shake_on_box(body, *first_selected(dying), kHurtShake);
                          body.color.r = body.color.g = body.color.b = kOpaque;
                          // The dying body is lifted to the front layer.
                          body.set_layer(level_layer::front);
                          laser_turret_remove(f, body);
                        });
              for_each_selected(list, [&](FrameObject& n) {
                // The list is written again on each pass, so a change made to it elsewhere does
                // not last.
                text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
              });
            });
}

}  // namespace

void tower_laser_turret_events(GameFrame& f) {
  // The cell is filled first because both the set-up and the follow step read it. The updates run
  // before the follow step, so a stun that starts in this pass already shakes the body.
  global_cell_value(f, global_cell::scratch_list2).set_string(weakness_text());
  start_new_npcs(f, laser_turret_setup);
  for_each_instance(f, type_id::TowerEnemyBodyA, [&](FrameObject& b) { laser_turret_select_parts(f, b); });
  for_each_instance(f, type_id::TowerEnemyBodyA, [&](FrameObject& b) { laser_turret_follow_npc(f, b); });
}
