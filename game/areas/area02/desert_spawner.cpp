// The desert spawner (kind 8): it stays where it stands and, once the protagonist has been near
// and in its sight for a moment, plays its "Spawn" animation, aims on one frame and throws a bomb
// (an NPC of the thrown-explosive kind) on a later one, once per spawn. A stomp stuns it for half a
// second, after which it waits a second before it counts again. Its body, a DesertSpawnerBody,
// holds the state.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::DesertSpawnerBody;
namespace E = alt::Effects;

// The numbers are stored in the body's `state` value, so they must keep their meaning.
enum class SpawnerState : int { waiting = 0, stunned = 1, spawning = 2 };
bool in(const FrameObject& b, SpawnerState s) { return state_is(value(b, D::state), s); }
// The state and its clock change together, since the one clock serves as spawn clock, stun clock
// and cool-down in turn.
void enter(FrameObject& b, SpawnerState s, double clock) {
  set_state(value(b, D::state), s);
  value(b, D::state_timer) = clock;
}

const char* const kWeaknesses = "0,0,0,1,1,1,-1,3,0,0,1";
// The window around the protagonist in which the spawn clock runs, and the clock's start.
constexpr double kNearSide = 400, kNearVertical = 320, kTriggerAt = 10;
// A cool-down is a clock started below zero: from -60 it takes 60 ticks, one second near the
// protagonist, to get back to 0, and 10 more before a spawn.
constexpr double kStunTicks = 30, kCoolDown = -60, kFaceAfter = -30;
constexpr double kBurstAbove = 42, kGlowFade = 800;
constexpr int kGlowFrame = 12;
constexpr Color kGlowTint{254, 66, 14, 255};
constexpr int kAimFrame = 7, kThrowFrame = 9;
// Speeds for the bomb; the two factors shorten the throw by the height difference, more strongly
// when the protagonist is above.
constexpr double kThrowLift = 600, kMinThrowSpeed = 500, kAimBelowFactor = 0.2, kAimAboveFactor = 0.5;
const char* const kBombData = "10,100,0";
constexpr int kThrowPuffs = 4, kThrowPuffRoll = 101;
constexpr double kThrowPuffSpeed = 200, kPuffQuarter = 90, kPuffFirst = 45;

// Positions are measured from the sprite's foot, so half the height is taken off to reach its
// middle.
double mid_y(FrameObject& b) { return b.exact_y - sprite_of(b).get_height() / 2; }

// Makes the body that holds the state and fills in the NPC's fighting values. The caller marks the
// NPC as set up first, so this runs once per spawner.
void spawner_setup(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::DesertSpawnerBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  body.move_to_back();
  value(n, N::width) = 54;
  value(n, N::height) = 80;
  value(n, N::stompable) = 1;
  value(n, N::maxhealth) = 40;
  value(n, N::usurper) = 1;
  value(n, N::quads) = 5;
  value(n, N::health) = 40;
  value(n, N::hurtful) = 1;
  value(n, N::vulnerable) = -1;
  // Not yet seen; spawner_trigger waits for this to become -2.
  value(n, N::findplayer) = -1;
  value(n, N::seeme) = 0;
  value(n, N::deathpause) = 0;
  text(n, N::weaknesses) = kWeaknesses;
}

// The spawn starts once the NPC has seen the protagonist and the clock has reached 10 ticks.
void spawner_trigger(GameFrame& f, FrameObject& b) {
  run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) {
    // The clock is not capped at 10, so a spawner that has counted past it unseen spawns on the
    // first pass that finds -2 here, provided he is still in the window.
    if (value(owner, N::findplayer) != -2 || value(body, D::state_timer) < kTriggerAt) return;
    enter(body, SpawnerState::spawning, 0);
    show_from_start(sprite_of(body), "Spawn");
    numbers_call(f, spawn_burst_effect, {type_id::NPC, type_id::DesertSpawnerBody},
                 {owner.exact_x, owner.exact_y - kBurstAbove}, 2);
    Sprite& glow = *make_effect(f, body.exact_x, mid_y(body), level_layer::sprites);
    value(glow, E::subopacity) = kGlowFade;
    glow.force_frame(kGlowFrame);
    glow.color = Color{kGlowTint.r, kGlowTint.g, kGlowTint.b, glow.color.a};
    glow.move_behind(body);
  });
}

// Aims on frame 7 and throws on frame 9 of the "Spawn" animation. The aim is kept on the body
// between the two, so the bomb goes towards where the protagonist stood at the aim, not where he
// is at the release.
void spawner_throw(GameFrame& f, FrameObject& b) {
  Sprite& s = sprite_of(b);
  const FrameObject& m = protagonist(f);
  if (s.get_frame() == kAimFrame) {
    if (f.state<Area02State>().spawner_aim_frame.starts_run(f.frame_counter)) {
      // Twice the distance from the spawner's middle, positive when he is below it: 50 above gives
      // -100.
      value(b, D::aim_vertical) = (m.exact_y - mid_y(b)) * 2;
      value(b, D::aim_horizontal) = std::fabs(b.exact_x - m.exact_x) * 2;
    }
  }
  // Frame 9 can show for several passes; `thrown` limits it to one bomb until the body leaves the
  // spawning state.
  if (s.get_frame() != kThrowFrame || value(b, D::thrown) != 0) return;
  play_sound_call(f, sound_id::ball_burst, 2, b.exact_x, 5, {type_id::NPC});
  Sprite& bomb = new_sprite(f, type_id::NPC, b.exact_x, mid_y(b), level_layer::sprites);
  value(bomb, N::type) = npc_kind::thrown_explosive;
  value(bomb, N::variable) = 0;
  const double aim_y = value(b, D::aim_vertical), aim_x = value(b, D::aim_horizontal);
  // Negative is upward. An aim of -100 gives -700, while only an aim of 600 or more, 300 pixels
  // below the middle, leaves no upward speed.
  value(bomb, N::speed2) = aim_y - kThrowLift;
  text(bomb, N::data) = kBombData;
  // The sign of the body's width gives the way it is drawn facing, so the bomb leaves on that side
  // even if he has since crossed over.
  value(bomb, N::direction) = sign(s.get_width());
  value(b, D::thrown) = 1;
  // With him 200 across and 50 above, the aim is 400 and -100, so the speed is 400 - 50 = 350. The
  // minimum of 500 does not apply there, because that bomb still rises.
  value(bomb, N::maxspeed) = aim_y >= 0 ? aim_x - aim_y * kAimBelowFactor : aim_x - std::fabs(aim_y) * kAimAboveFactor;
  if (value(bomb, N::speed2) >= 0 && value(bomb, N::maxspeed) < kMinThrowSpeed) value(bomb, N::maxspeed) = kMinThrowSpeed;
  for (int i = 0; i < kThrowPuffs; ++i) {
    Sprite& puff = *make_effect(f, b.exact_x, mid_y(b), level_layer::sprites);
    puff.set_animation("Blue Puff");
    // The four puffs leave on the diagonals: 45, 135, 225 and 315 degrees.
    value(puff, E::movedir) = i * kPuffQuarter + kPuffFirst;
    value(puff, E::movespeed) = kThrowPuffSpeed + random_int(kThrowPuffRoll);
  }
}

// One pass of a spawner's state. The stomp test comes before the stun clock, so the pass of the
// stomp already counts as the first stun tick, and a stomp also breaks off a spawn.
void spawner_states(GameFrame& f, FrameObject& b, FrameObject& owner) {
  // After a stun the clock restarts at -60, so it keeps its old facing until the clock has passed
  // -30.
  if (in(b, SpawnerState::waiting) && value(b, D::state_timer) > kFaceAfter) {
    value(owner, N::direction) = sign(protagonist(f).exact_x - b.exact_x);
    // Straight above or below him the sign is 0, which is no facing, so it is taken as right.
    if (value(owner, N::direction) == 0) value(owner, N::direction) = 1;
  }
  // While `stompable` stays above 1 the stun starts again from 0 on every pass.
  if (value(owner, N::stompable) > 1) {
    value(owner, N::hurtful) = 0;
    enter(b, SpawnerState::stunned, 0);
  }
  if (in(b, SpawnerState::stunned)) {
    value(b, D::state_timer) += 60 * dt();
    if (value(b, D::state_timer) >= kStunTicks) {
      value(owner, N::hurtful) = 1;
      Sprite& s = sprite_of(b);
      s.restart_animation();
      s.set_animation("Default");
      enter(b, SpawnerState::waiting, kCoolDown);
    }
  }
  if (in(b, SpawnerState::spawning)) {
    value(b, D::state_timer) += 60 * dt();
    spawner_throw(f, b);
  }
  // Rearms the throw for the next spawn, also when a stun cut the last one short.
  if (!in(b, SpawnerState::spawning)) value(b, D::thrown) = 0;
  // Written back on every pass from the scratch cell, so spawner_live must fill that cell before
  // the states run.
  text(owner, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
}

// A body exactly 400 to the side or 320 above or below is outside, as the comparisons are strict.
bool near_protagonist(GameFrame& f, const FrameObject& b) {
  const FrameObject& m = protagonist(f);
  return b.exact_x > m.exact_x - kNearSide && b.exact_x < m.exact_x + kNearSide && b.exact_y > m.exact_y - kNearVertical &&
         b.exact_y < m.exact_y + kNearVertical;
}

// The live spawners' events, in their order.
void spawner_live(GameFrame& f) {
  // The list is already narrowed to living NPCs by desert_spawner_events, and the loops over
  // `npcs` below rely on that.
  InstanceList& npcs = f.instances(type_id::NPC);
  global_cell_value(f, global_cell::scratch_list2).set_string(kWeaknesses);
  for_each_selected(npcs, [&](FrameObject& n, int i) {
    if (!npc_is_new(n)) return;
    f.loop_index = i + 1;
    set_state(value(n, N::set), NpcSetup::set_up);
    spawner_setup(f, n);
  });
  for_each_where(
      f, type_id::DesertSpawnerBody, SelectionStart::select_all,
      [&](FrameObject& b) { return in(b, SpawnerState::waiting) && near_protagonist(f, b); },
      [&](FrameObject& b) { value(b, D::state_timer) += 60 * dt(); });
  // Runs after the clocks have advanced, so the pass that brings a clock to 10 can also start the
  // spawn.
  for_each_where(
      f, type_id::DesertSpawnerBody, SelectionStart::select_all,
      [&](FrameObject& b) { return in(b, SpawnerState::waiting) && near_protagonist(f, b); },
      [&](FrameObject& b, int i) {
        f.loop_index = i + 1;
        spawner_trigger(f, b);
      });
  for_each_numbered(f, type_id::DesertSpawnerBody, [&](FrameObject& b) {
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { spawner_states(f, body, owner); });
  });
  for_each_selected(npcs, [&](FrameObject& n, int i) {
    f.loop_index = i + 1;
    desert_contact_damage(f, n);
  });
  for_each_numbered(f, type_id::DesertSpawnerBody, [&](FrameObject& b) {
    sync_body_to_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { hurt_shake_body(f, body, owner, 0); });
  });
}

bool living(FrameObject& n) { return value(n, N::health) > 0; }

}  // namespace

// Living spawners run only with their kind and the level flag on. The dead are handled outside
// that test, so turning the flag off does not keep a dead one from being cleared away.
void desert_spawner_events(GameFrame& f) {
  if (area02_kind_on(f, npc_kind::desert_spawner) && level_flag_on(f, level_flag::desert_enemy)) {
    with_kept(f, type_id::NPC, SelectionStart::keep, living, [&](InstanceList&) { spawner_live(f); });
  }
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return !living(n); },
            [&](InstanceList&) {
              npc_body_death(f, type_id::DesertSpawnerBody, {.remove = npc_remove_with_effects});
            });
}
