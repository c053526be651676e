// The city spring trap (kind 37): a head that waits at its place and watches an invisible zone in
// front of it. The protagonist, a missile shot or a thrown explosive in the zone (or a hit) springs
// it out along its facing with smoke and debris; it holds out while rings pulse from it, then
// bursts into eight shots and a goop puddle, which ends it. It hurts by touch in every state. Its
// head is a CityTrapBody on the NPC box ("Default", then "Triggered").
//
// The body's `state`: watching (0), triggered (1), springing out (2), holding (3 and up, counting
// ticks to the burst at 30).

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/owner_bodies.h"
#include "game/dialogue/dialogue_box.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace T = alt::CityTrapBody;
namespace E = alt::Effects;

// The state lives in a double slot and goes on counting from 3, so holding is the floor of a range
// and has to be tested with >=, while the other three are tested for equality.
enum class TrapState : int { watching = 0, triggered = 1, springing = 2, holding = 3 };

constexpr double kSize = 56, kHealth = 1000, kDefaultReach = 256;
constexpr int kTrapBoxFrame = 2;
constexpr int kZoneFrame = 116;
constexpr float kZoneWidth = 160, kZoneHeight = 256;
// The phase is an angle in degrees: at 200 a second it reaches 90 after 0.45 seconds, which is how
// long the head takes to come out.
constexpr double kSpringRate = 200, kFullPhase = 90;
// Both count frame units. Holding begins at 3, so the head holds out for 27 units before the
// burst, not 30.
constexpr double kRingTicks = 8, kBurstAt = 30;
constexpr int kShots = 8, kShotSpread = 45;
constexpr double kShotOut = 64;
constexpr int kTriggerPuffs = 3;
constexpr double kTriggerShake = 5, kBurstShake = 10, kBurstShakeSpeed = 15;
// A thrown explosive sets the trap off (as do the missile shots).
constexpr double kThrownExplosive = 2;
const char* const kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
const char* const kWeakMulti = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
// The ring every 8 ticks, kept as one text so that a ring allocates nothing.
const std::string kRing = "AnimFrame,7,Back,Width*,0.05,Height*,0.05,#Resize,2000,#SubOpacity,1800,#Opacity,150";

// The raw number, not the enum: while the trap holds it can be a fraction between two named
// states.
double state(const FrameObject& b) { return value(b, T::state); }
void set_state(FrameObject& b, TrapState s) { value(b, T::state) = as_number(s); }
// The facing: the placement angle turned back a quarter (angle 0 faces up), in single precision.
double facing(FrameObject& b) { return static_cast<float>(sprite_of(b).get_angle()) - kQuarterTurn; }

// The zone carries its trap's NPC id in the variable slot, so each of several traps in a room
// finds its own zone and leaves the others' alone.
bool zone_of(const FrameObject& e, double id) {
  return value(e, E::type) == city_effect_kind::trap_zone && value(e, E::variable) == id;
}

// Builds the trap around its NPC box: the hidden zone, then the body that keeps the state, then
// the box's own values. All three stand at the NPC's position, and zone and body take its angle.
void trap_init(GameFrame& f, FrameObject& n) {
  const float angle = sprite_of(n).get_angle();
  Sprite* zone = make_effect(f, n.exact_x, n.exact_y, level_layer::back);
  // Without a zone the trap still works, but only a hit can spring it, since watch then has
  // nothing to test for a touch.
  if (zone != nullptr) {
    value(*zone, E::type) = city_effect_kind::trap_zone;
    value(*zone, E::variable) = value(n, N::id);
    zone->set_animation("Default2");
    zone->force_frame(kZoneFrame);
    zone->set_visible(false);
    zone->set_height(kZoneHeight);
    zone->set_width(kZoneWidth);
    zone->set_angle(angle);
  }
  Sprite& body = make_owner_body(f, n, type_id::CityTrapBody, n.exact_x, n.exact_y, level_layer::sprites);
  // The resting place is kept because spring_out works out each position from it and not from the
  // last position, so no error builds up on the way.
  value(body, T::home_x) = n.exact_x;
  value(body, T::home_y) = n.exact_y;
  body.set_angle(angle);
  value(body, T::reach) = kDefaultReach;
  body.move_to_back();
  Sprite& box = sprite_of(n);
  box.force_frame(kTrapBoxFrame);
  value(n, N::width) = kSize;
  value(n, N::height) = kSize;
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::deathstyle) = 10;
  value(n, N::deathpause) = 0;
  value(n, N::enabled) = 0;
  value(n, N::quads) = 0;
  box.set_width(static_cast<float>(value(n, N::width)));
  box.set_height(static_cast<float>(value(n, N::height)));
  // Token 1 of the data text replaces the reach. A result of 0 keeps the default of 256; a
  // negative number is taken as it is and sends the head out against its facing.
  const int reach = string_to_int(get_token_default(text(n, N::data), 1));
  if (reach != 0) value(body, T::reach) = reach;
}

void spawn_on_body(GameFrame& f, const FrameObject& b, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer_index_of(b), x, y, list, {type_id::NPC, type_id::CityTrapBody});
}

// One puff is three effects: smoke drifting along the facing, a fragment thrown the same way and a
// short-lived frame on the body. trigger calls this three times, and the random parts make the
// puffs differ.
void trigger_smoke(GameFrame& f, FrameObject& b) {
  const std::string a = number_to_string(facing(b));
  const int s = 35 + random_int(35);
  int ry = random_int(16);
  int rx = random_int(16);
  // Taking 8 off and adding a random part drawn with 16 scatters the start around the body's
  // centre instead of to one side of it.
  spawn_on_body(f, b, b.exact_x - 8 + rx, b.exact_y - 8 + ry,
                property_text({"Animation,Smoke 1,#AnimDestroy,1,AnimSpeed,8,#MoveSpeed,", number_to_string(s), ",#MoveDir,", a}));
  const int g = 100 + random_int(500);
  // The fragment's speed starts from the reach, so a trap that springs further also throws its
  // debris faster.
  const double speed = value(b, T::reach) + random_int(200);
  const int frame = 10 + random_int(2);
  ry = random_int(16);
  rx = random_int(16);
  spawn_on_body(f, b, b.exact_x - 8 + rx, b.exact_y - 8 + ry,
                property_text({"AnimFrame,", number_to_string(frame), ",#MoveSpeed,", number_to_string(speed), ",#MoveDir,", a,
                               ",#SlowDown,800,#Opacity,300,#SubOpacity,500,#Angle,", number_to_string(g)}));
  spawn_on_body(f, b, b.exact_x, b.exact_y, "AnimFrame,12,#Death,2");
}

// Runs once, in the pass that moves the state on to springing. The box has not moved yet, so the
// sounds and the smoke come from the resting place.
void trigger(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double id = value(n, N::id);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // The zone has done its work: once the state has left watching, nothing in the trap looks for
    // it again.
    if (zone_of(e, id)) e.destroy();
  });
  shake_view(f, kTriggerShake);
  play_sound_call(f, sound_id::crash, 1.4, b.exact_x, -4, {type_id::NPC, type_id::CityTrapBody});
  play_sound_call(f, sound_id::npc_alert, 1.8, b.exact_x, 2, {type_id::NPC, type_id::CityTrapBody});
  sprite_of(b).set_animation("Triggered");
  for (int i = 0; i < kTriggerPuffs; ++i) trigger_smoke(f, b);
}

// Moves the NPC box, not the body, along the facing by the sine of the phase times the reach, so
// the head starts fast and slows to a stop. With a reach of 256, phase 30 gives 128 pixels and
// phase 90 the full 256.
void spring_out(GameFrame&, FrameObject& n, FrameObject& b) {
  double& phase = value(b, T::extension_phase);
  phase += dt() * kSpringRate;
  // Past 90 the sine falls again, so a long frame would pull the head back; holding the phase at
  // 90 makes it end exactly at its reach.
  if (phase >= kFullPhase) {
    phase = kFullPhase;
    set_state(b, TrapState::holding);
  }
  const double out = sin_deg(phase) * value(b, T::reach);
  const double a = facing(b);
  n.set_position(value(b, T::home_x) + out * cos_deg(a), value(b, T::home_y) + out * sin_deg(a));
}

void base_rings(GameFrame& f, FrameObject& b) {
  if (value(b, T::ring_timer) < kRingTicks) return;
  // Taking the period off instead of clearing the timer keeps the remainder. There is one ring a
  // call: a timer of 20 gives a ring and leaves 12, which gives the next ring on the following
  // pass.
  value(b, T::ring_timer) -= kRingTicks;
  spawn_on_body(f, b, b.exact_x, b.exact_y, kRing);
}

void burst(GameFrame& f, FrameObject& n, FrameObject& b) {
  const SavedLists lists = {type_id::NPC, type_id::CityTrapBody};
  play_sound_call(f, sound_id::trap_burst, 0.6, b.exact_x, 0, lists);
  play_sound_call(f, sound_id::launch, 0.7, b.exact_x, -5, lists);
  shake_view(f, kBurstShake, kBurstShakeSpeed);
  double direction = 0;
  const double a = facing(b);
  // The shots share one starting point, 64 pixels ahead of the body along its facing, and fan out
  // in a full circle from there: 0, 45, 90 and so on to 315 degrees.
  for (int i = 0; i < kShots; ++i) {
    spawn_effect_call(f, "Sprites", b.exact_x + kShotOut * cos_deg(a), b.exact_y + kShotOut * sin_deg(a),
                      property_text({"Animation,Frown Shot,Back,#Type,58,#MoveSpeed,450,#MoveDir,", number_to_string(direction)}),
                      lists);
    direction += kShotSpread;
  }
  spawn_random_call(f, "Sprites", b.exact_x, b.exact_y, "#Value2,2,#Value5,125", lists);
  // Zero health is how the burst ends the trap: trap_body_damage, handed to city_bodies_follow
  // after the updates, destroys the body when it sees it.
  value(n, N::health) = 0;
  value(n, N::drop) = 0;
}

void springing_step(GameFrame& f, FrameObject& n, FrameObject& b) { spring_out(f, n, b); }

// The state slot is itself the clock. It is advanced before the test, so at one unit a pass the
// 27th holding step takes it from 29 to 30 and bursts.
void holding_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  value(b, T::state) += frame_units();
  if (state(b) >= kBurstAt) burst(f, n, b);
}

using TrapStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
// Only the two states that last have a step here; watching and triggered are dealt with directly
// in trap_states.
constexpr StateStep<TrapState, TrapStep> kTrapSteps[] = {
    {TrapState::springing, springing_step},
    {TrapState::holding, holding_step},
};

// A missile spent on a wall, or an explosive blown up, earlier in the pass still touches the zone
// (it stays in its list to the pass's end).
bool zone_touched(GameFrame& f, const FrameObject& zone) {
  // The result starts with the protagonist's own touch, and the two loops can only raise it, so
  // one matching object is enough and the order does not matter.
  bool touched = zone.overlaps(protagonist(f));
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& s) {
    if (value(s, alt::PlayerShot::kind) == player_shot_kind::missile && zone.overlaps(s)) touched = true;
  });
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& x) {
    if (value(x, alt::ExplosiveBody::body_class) == kThrownExplosive && zone.overlaps(x)) touched = true;
  });
  return touched;
}

// Called only while the trap is watching and on screen. It just marks the state as triggered;
// trap_states acts on that further down in the same pass.
void watch(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double id = value(n, N::id);
  FrameObject* zone = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (zone == nullptr && zone_of(e, id)) zone = &e;
  });
  if (zone != nullptr && zone_touched(f, *zone)) set_state(b, TrapState::triggered);
  // The hit has to be read here, before trap_states clears it at the end of the watching part.
  if (value(n, N::hitby) > 0) set_state(b, TrapState::triggered);
}

// The order sets the timing. A trap set off in this pass goes through triggered to springing at
// once, but starts to move on the next pass, because the springing test stands above. A head that
// reaches its full length, on the other hand, takes its first holding step in the same pass.
void trap_states(GameFrame& f, FrameObject& n, FrameObject& b) {
  if (state(b) == as_number(TrapState::springing)) run_state_step(kTrapSteps, TrapState::springing, f, n, b);
  // The ring timer runs from the first springing pass, so rings already come while the head is
  // moving out.
  if (state(b) >= as_number(TrapState::springing)) {
    value(b, T::ring_timer) += frame_units();
    base_rings(f, b);
  }
  // The row is asked for by name because the slot may hold a number such as 17, which matches no
  // row of the table.
  if (state(b) >= as_number(TrapState::holding)) run_state_step(kTrapSteps, TrapState::holding, f, n, b);
  text(n, N::weakmulti) = kWeakMulti;
  if (state(b) == as_number(TrapState::watching) && value(n, N::onscreen) == 1) {
    text(n, N::weaknesses) = kWeaknesses;
    watch(f, n, b);
  }
  // Cleared in every state, so a hit that arrives while the trap is off screen is used up and does
  // not spring it later.
  if (value(n, N::hitby) > 0) value(n, N::hitby) = 0;
  if (state(b) == as_number(TrapState::triggered)) {
    set_state(b, TrapState::springing);
    trigger(f, n, b);
  }
  if (n.overlaps(protagonist(f))) city_contact_hit_box(f);
}

void trap_update(GameFrame& f, FrameObject& n) {
  FrameObject* body = city_body_of(f, type_id::CityTrapBody, n);
  if (body != nullptr) trap_states(f, n, *body);
}

// The callback gets the body first and its NPC second.
void trap_body_damage(GameFrame&, FrameObject& b, FrameObject& n) {
  if (value(n, N::health) <= 0) b.destroy();
}

}  // namespace

void run_npc_kind37(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  if (!npcs.any_selected()) return;
  start_new_npcs(f, [](GameFrame& g, FrameObject& n) {
    set_state(value(n, N::set), NpcSetup::set_up);
    trap_init(g, n);
  });
  for_each_selected(npcs, [&](FrameObject& n) { trap_update(f, n); });
  // Runs after the updates, since spring_out moves only the box and burst only sets the health:
  // the bodies then see both changes in the same pass.
  city_bodies_follow(f, type_id::CityTrapBody, trap_body_damage);
}
