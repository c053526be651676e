// The helicopter fight's first phase, its hits and its end: a bomb of Grask's that the wrench has
// struck and that reaches the body (within 212 px) is a hit; the helicopter shakes and sheds debris
// (hit_reaction) and goes straight into a strafing run; after the last hit ("heli_maxhp") it comes
// down to Grask, swings its arm, carries him off and flies out of the arena (carried_off), which
// leaves "heli_mode" at 11 and the room's "event" at 3.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "runtime/platform/log.h"
#include "runtime/scene/sprite.h"

namespace helicopter {

namespace {

namespace H = alt::BossPart::Helicopter;
using State = HelicopterBossState;

constexpr double kHitReach = 212, kHitHoverY = 224;
constexpr double kSlowMotion = 50, kHitShake = 20, kFirstPuff = 45, kPuffTurn = 90, kPuffReach = 64;
constexpr int kHitPuffs = 4;
// Marks on the heli_mode2 clock: the parts shake below 75, debris falls below 125 and the state
// ends at 135, so the last ten ticks pass without either. kDebrisEvery is the odd one out,
// measured on heli_mode3.
constexpr double kShakeUntil = 75, kDebrisUntil = 125, kDebrisEvery = 3, kReactionEnd = 135;
constexpr double kDebrisSpread = 150, kDebrisOpacity = 200, kDebrisFade = 1600, kDebrisScale = 1.5;
constexpr int kDebrisFirstFrame = 68;
constexpr double kExitPuffEvery = 4, kExitPuffSpeed = 700, kExitPuffDir = 180;
// The exit uses heli_mode2 both as a clock and as a step number. Setting it to 15 or 1020 jumps
// over the window that was just handled, so these values must keep their order with kGrabFrom,
// kFlyFrom and kFlyUntil.
constexpr double kExitDown = 10, kExitDownSet = 15, kExitArrived = 1020, kExitArrivedBy = 1000;
constexpr double kGrabFrom = 1050, kFlyFrom = 1080, kFlyUntil = 1200, kExitY = 300, kOffX = 2400, kOffY = -288, kOffReach = 100;
constexpr double kBodySwing = 25, kArmSwing = 130, kArmBack = -30, kBodyRate = 5, kArmRate = 10;
constexpr int kForearmGrabFrame = 6, kForearmHoldFrame = 4;
constexpr double kArenaMiddle = 3520, kOpenedView = 100;
constexpr double kQuadsDropped = 20, kLeftRoom = 99;

bool is_part(const FrameObject& p, double piece) { return value(p, H::piece) == piece; }
// Takes the first BossPart with this piece number and returns null when there is none, so callers
// test the result before turning the part.
FrameObject* part(GameFrame& f, double piece) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && is_part(p, piece)) found = &p;
  });
  return found;
}
FrameObject* first_grask(GameFrame& f) {
  InstanceList& list = f.instances(type_id::N_Grask);
  return list.size() > 0 ? list.instance(0) : nullptr;
}
// Looks for the NPC box, not the N_Grask object. The two end at different times:
// heli_a_exit_take_grask destroys the box, while the N_Grask objects stay until end_first_phase.
bool grask_box_exists(GameFrame& f) {
  return count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& b) { return value(b, alt::NPC::type) == npc_kind::helicopter_rider; }) > 0;
}
void remove_stars(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::grask_stars; },
      [](FrameObject& e) { e.destroy(); });
}

// --- the hit ---

void hit_puff(GameFrame& f, const FrameObject& body) {
  // A reference into the global scratch value, so the addition at the end carries over to the next
  // call. Starting from 45, four calls give 45, 135, 225 and 315 degrees, one puff to each
  // diagonal.
  double& direction = global_number(f, global_value::scratch_counter);
  Sprite& puff = *make_random(f, body.exact_x + kPuffReach * cos_deg(direction), body.exact_y + kPuffReach * sin_deg(direction), level_layer::front);
  namespace R = alt::Randoms;
  value(puff, R::type) = random_type::generator;
  value(puff, R::Generator::kind) = generator_kind::projectile;
  value(puff, R::Generator::Projectile::heading) = direction;
  value(puff, R::Generator::Projectile::speed) = 1200;
  value(puff, R::Generator::Projectile::distance_left) = 400;
  value(puff, R::Generator::Projectile::scale) = 1.5;
  text(puff, R::string) = "Blue Puff";
  direction += kPuffTurn;
}

void heli_a_hit_start(GameFrame& f, const FrameObject& body) {
  for (int i = 0; i < kHitPuffs; ++i) hit_puff(f, body);
  // A knocked-down Grask keeps his state. The worried state set here lasts for the reaction;
  // heli_a_after_hit turns it back to on_foot if nothing else has changed it by then.
  if (get(f, Key::grask_mode) != as_number(GraskMode::knocked_down)) set(f, Key::grask_mode, as_number(GraskMode::worried));
  // Menu elements that have a speaker are released before the hit's own line is requested; in the
  // other order the release could take the new line with them.
  with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) { return value(m, alt::MenuElement::speaker) > 0; },
            [&](InstanceList&) { release_selected_menu_elements(f); });
  request_line(f, line::first_hit);
}

void heli_a_hit(GameFrame& f, InstanceList& struck, FrameObject& body) {
  const SavedLists lists = {type_id::ExplosiveBody, type_id::NPC, type_id::BossPart};
  play_sound_call(f, sound_id::buzz, 0.7, body.exact_x, -3, lists);
  play_sound_call(f, sound_id::egg_crack, 0.7, body.exact_x, -5, lists);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, lists);
  set_state(f, Key::heli_mode, State::hit_reaction);
  set(f, Key::heli_mode2, 0);  // the reaction clock, not a state
  set(f, Key::heli_mode3, 0);  // the debris clock, not a state
  add(f, Key::heli_hp, 1);
  set(f, Key::heli_goy, kHitHoverY);
  // The list holds just the explosive bodies that belong to the bomb being tested and were struck,
  // so other bombs in the air do not go off here.
  for_each_selected(struck, [](FrameObject& b) { value(b, alt::ExplosiveBody::detonate) = 1; });
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& flash = new_sprite(f, type_id::Effects, anchor.exact_x, anchor.exact_y, level_layer::hud);
  value(flash, alt::Effects::type) = heli_effect::hit_flash;
  value(flash, alt::Effects::subopacity) = 300;
  flash.force_frame(23);
  global_number(f, global_value::slow_motion_timer) = kSlowMotion;
  shake_view(f, kHitShake, kHitShake);
  // Must come before heli_a_hit_start, whose puffs read their first direction from this value.
  global_number(f, global_value::scratch_counter) = kFirstPuff;
  heli_a_hit_start(f, body);
}

// Whether this bomb, struck by the wrench, has reached the body.
bool heli_a_bomb_hit_test(GameFrame& f, const FrameObject& bomb) {
  FrameObject* body = helicopter_body(f);
  if (body == nullptr) return false;
  bool hit = false;
  with_kept(
      f, type_id::ExplosiveBody, SelectionStart::select_all,
      [&](FrameObject& b) { return explosive::owns(bomb, b) && value(b, alt::ExplosiveBody::parried) > 0; },
      [&](InstanceList& struck) {
        // The distance runs from the bomb's NPC object to the helicopter's body, and exactly 212
        // still counts. A bomb 100 px off on both axes is about 141 away and hits; at 200 px on
        // both it is about 283 away and does not.
        if (std::hypot(bomb.exact_x - body->exact_x, bomb.exact_y - body->exact_y) > kHitReach) return;
        hit = true;
        heli_a_hit(f, struck, *body);
      });
  return hit;
}

// --- the reaction ---

void debris(GameFrame& f, const FrameObject& body) {
  // A draw from 0 to 299 is taken from 150 below, which scatters the piece from 149 px on one side
  // of the body to 150 px on the other, on both axes.
  const int dy = random_int(trunc_i32(2 * kDebrisSpread));
  const int dx = random_int(trunc_i32(2 * kDebrisSpread));
  Sprite& piece = new_sprite(f, type_id::Effects, body.exact_x + kDebrisSpread - dx, body.exact_y + kDebrisSpread - dy, level_layer::front);
  // The division is in whole numbers: a draw below 32768 gives 0, 1 or 2, so the frame is 68, 69
  // or 70.
  piece.force_frame(kDebrisFirstFrame + random_int(32768) / 10923);
  value(piece, alt::Effects::opacity) = kDebrisOpacity;
  value(piece, alt::Effects::subopacity) = kDebrisFade;
  piece.set_angle(static_cast<float>(random_int(4) * kQuarterTurn));
  piece.set_width(static_cast<float>(piece.get_width() * kDebrisScale));
  piece.set_height(static_cast<float>(piece.get_height() * kDebrisScale));
}

// Runs after heli_a_hit_shake has already set up hovering. With hits still to go, that set-up
// stands; on the last hit the state is overwritten with carried_off, and the exit starts from the
// heli_mode2 of 0 that was set there.
void heli_a_after_hit(GameFrame& f) {
  if (get(f, Key::grask_mode) == as_number(GraskMode::worried)) set(f, Key::grask_mode, as_number(GraskMode::on_foot));
  if (get(f, Key::heli_hp) < get(f, Key::heli_maxhp)) return;
  if (!grask_box_exists(f)) {
    // Without Grask there is no one to carry away: the phase ends at once.
    log_write_string("Helicopter fight: Grask's box is gone at the last hit, the first phase ends without him\n");
    // With the clock put at 1080 the descent and grab windows are never entered. The helicopter
    // still has to fly to the point outside the arena before end_first_phase runs.
    set_state(f, Key::heli_mode, State::carried_off);
    set(f, Key::heli_mode2, kFlyFrom);
    return;
  }
  set(f, Key::grask_mode, as_number(GraskMode::taken_away));
  set_state(f, Key::heli_mode, State::carried_off);
  for_each_instance(f, type_id::NPC, [](FrameObject& b) {
    if (value(b, alt::NPC::type) == npc_kind::helicopter_rider) value(b, alt::NPC::moving) = 0;
  });
  for_each_instance(f, type_id::N_Grask, [](FrameObject& g) {
    // The animation name is also a marker: grask_worries finds Grask by it during the fly-off, so
    // another animation here would leave him behind.
    sprite_of(g).set_animation("Worry");
    sprite_of(g).force_frame(4);
  });
  remove_stars(f);
}

// The step is a share of the angle still left, so the turn starts fast and eases into its goal.
// From 0 to 25 at rate 5, with dt() at 1/60, the first step is about 2.1 degrees.
void turn(double& angle, double goal, double rate) { angle = rotate_towards(angle, goal, angle_between(angle, goal) * dt() * rate); }

// --- the exit ---

struct ExitState {
  bool grabbing = false;  // the grab's sound has played in this run of updates
};

void heli_a_exit_grab(GameFrame& f, FrameObject& body) {
  ExitState& st = f.state<ExitState>();
  // The grab runs on many updates, but its sound belongs to the first. heli_a_exit_events clears
  // the flag whenever the clock is outside the grab window, so a later exit plays it again.
  if (!st.grabbing) {
    FrameObject* g = first_grask(f);
    play_sound_call(f, sound_id::swing, 0.7, g != nullptr ? g->exact_x : 0, 0);
  }
  st.grabbing = true;
  turn(value(body, H::angle_term), kBodySwing, kBodyRate);
  if (FrameObject* arm = part(f, 9)) {
    turn(value(*arm, H::tilt_angle), kArmSwing, kArmRate);
    value(*arm, H::angle_offset) = value(*arm, H::tilt_angle);
  }
  if (FrameObject* forearm = part(f, 7)) sprite_of(*forearm).force_frame(kForearmGrabFrame);
}

bool grask_worries(const FrameObject& g) { return sprite_of(const_cast<FrameObject&>(g)).animation_is("Worry"); }

// Called on each update of the fly-off in which the arm is below 0, yet it acts once: destroying
// the box makes the test at the top fail from then on. If no N_Grask plays "Worry", the box stays
// and the next update tries again.
void heli_a_exit_take_grask(GameFrame& f) {
  if (!grask_box_exists(f)) return;
  with_kept(f, type_id::N_Grask, SelectionStart::select_all, grask_worries, [&](InstanceList& worried) {
    for_each_selected(worried, [](FrameObject& g) {
      sprite_of(g).set_animation("Flip");
      sprite_of(g).force_frame(1);
    });
    play_sound_call(f, sound_id::crumble, 0.8, first_selected(worried)->exact_x, 0, {type_id::BossPart, type_id::NPC, type_id::N_Grask});
    for_each_instance(f, type_id::NPC, [](FrameObject& b) {
      if (value(b, alt::NPC::type) == npc_kind::helicopter_rider) b.destroy();
    });
  });
}

void heli_a_exit_fly_off(GameFrame& f, FrameObject& body) {
  turn(value(body, H::angle_term), -kBodySwing, kBodyRate);
  if (FrameObject* arm = part(f, 9)) {
    turn(value(*arm, H::tilt_angle), kArmBack, kArmRate);
    value(*arm, H::angle_offset) = value(*arm, H::tilt_angle);
    // The arm swings from its grab angle, near 130, towards -30, so passing 0 falls late in the
    // back swing; that is the moment Grask is taken.
    if (value(*arm, H::tilt_angle) < 0) heli_a_exit_take_grask(f);
  }
  FrameObject* forearm = part(f, 7);
  if (forearm != nullptr && count_where(f, type_id::N_Grask, SelectionStart::select_all, grask_worries) > 0) {
    sprite_of(*forearm).force_frame(kForearmHoldFrame);
  }
}

void heli_a_open_arena(GameFrame& f) {
  // Only boxes to the right of x 3520 go; one at exactly 3520 or to its left stays.
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& w) {
    if (w.exact_x > kArenaMiddle) w.destroy();
  });
  if (global_number(f, global_value::challenge_level) == 0) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = kOpenedView;
}

void end_first_phase(GameFrame& f) {
  change_music_call(f, 0, 1, 0.5, 0, {type_id::BossPart});
  set_state(f, Key::heli_mode, State::between_phases);
  // These still hold the exit's clocks, with heli_mode2 at 1080 or more; left alone, they would
  // run on into the next state.
  for (Key key : {Key::heli_mode2, Key::heli_mode3, Key::heli_mode4}) set(f, key, 0);
  set(f, Key::event, 3);
  set(f, Key::heli_volume2, -50);
  const FrameObject& box = protagonist(f);
  drop_quads_call(f, box.exact_x, box.exact_y - sprite_of(const_cast<FrameObject&>(box)).get_height() / 2, kQuadsDropped, {type_id::BossPart});
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::last_cell) = kLeftRoom;
  // Taking Grask removed his NPC box but left the N_Grask objects to be seen during the flight;
  // they go here.
  for_each_instance(f, type_id::N_Grask, [](FrameObject& g) { g.destroy(); });
  heli_a_open_arena(f);
}

}  // namespace

void heli_a_bomb_hit_events(GameFrame& f) {
  // One hit an update: a second struck bomb in the same update finds the helicopter already hit.
  // Two hits at once could carry "heli_hp" past "heli_maxhp", and the exit, which waits for the two
  // to be equal, would then never come.
  bool hit = false;
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all,
      [](FrameObject& b) { return value(b, alt::NPC::type) == npc_kind::thrown_explosive && value(b, alt::NPC::variable) == kGraskBombVariant; },
      [&](FrameObject& bomb, int i) {
        // The index counts from 1 and is set for each bomb in the loop, including those skipped
        // after a hit.
        f.loop_index = i + 1;
        if (!hit) hit = heli_a_bomb_hit_test(f, bomb);
      });
}

void heli_a_hit_shake(GameFrame& f) {
  if (get(f, Key::heli_mode2) < kShakeUntil) {
    // Whole-number division turns a draw below 32768 into 0 to 10, so each part gets its own angle
    // from -5 to 5 degrees.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, H::angle_term) = random_int(32768) / 2979 - 5; });
  } else {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, H::angle_term) = 0; });
  }
  FrameObject* body = helicopter_body(f);
  if (body != nullptr && get(f, Key::heli_mode2) < kDebrisUntil && get(f, Key::heli_mode3) >= kDebrisEvery) {
    // Subtracting the interval instead of zeroing the clock keeps the remainder: 3.4 becomes 0.4,
    // so the average rate of debris does not drift with the length of an update. At most one piece
    // falls per update.
    add(f, Key::heli_mode3, -kDebrisEvery);
    debris(f, *body);
  }
  if (get(f, Key::heli_mode2) >= kReactionEnd) {
    // The hover values have to be written before heli_a_after_hit is called, because on the last
    // hit it replaces some of them; the other order would undo the exit.
    set_state(f, Key::heli_mode, State::hovering);
    set(f, Key::heli_mode2, 0);  // the hover clock, not a state
    // heli_mode3 changes meaning here, from the debris clock of the reaction to the tally of
    // throws used while hovering.
    set_state(f, Key::heli_mode3, ThrowTally::none);
    set(f, Key::heli_mode4, kStrafeStartTicks);
    heli_a_after_hit(f);
  }
}

void heli_a_exit_events(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& b) {
    if (value(b, alt::NPC::type) == npc_kind::helicopter_rider) text(b, alt::NPC::weaknesses).clear();
  });
  FrameObject* body = helicopter_body(f);
  // In this state heli_mode3 times the puffs, one puff and one piece of debris every 4 ticks,
  // through the whole exit.
  if (body != nullptr && get(f, Key::heli_mode3) >= kExitPuffEvery) {
    add(f, Key::heli_mode3, -kExitPuffEvery);
    const int dy = random_int(trunc_i32(2 * kDebrisSpread));
    const int dx = random_int(trunc_i32(2 * kDebrisSpread));
    Sprite& puff = new_sprite(f, type_id::Effects, body->exact_x + kDebrisSpread - dx, body->exact_y + kDebrisSpread - dy, level_layer::front);
    puff.set_animation("Blue Puff");
    value(puff, alt::Effects::movedir) = kExitPuffDir;
    value(puff, alt::Effects::movespeed) = kExitPuffSpeed;
    debris(f, *body);
  }
  const double clock = get(f, Key::heli_mode2);
  // The jump to 15 leaves this window at once, so Grask's position is read a single time and the
  // helicopter does not follow him if he moves. Without an N_Grask object it keeps its x and only
  // the height changes.
  if (clock >= kExitDown && clock < kExitDownSet) {
    set(f, Key::heli_mode2, kExitDownSet);
    FrameObject* g = first_grask(f);
    set(f, Key::heli_gox, g != nullptr ? g->exact_x : get(f, Key::heli_gox));
    set(f, Key::heli_goy, kExitY);
  }
  // Reads the clock again, since the step above may have moved it, and tests against the new
  // target. Arrival within 15 px jumps to 1020, leaving 30 ticks before the grab. If it has not
  // arrived by 1000, the clock simply runs on to the grab at 1050.
  if (get(f, Key::heli_mode2) >= kExitDown && get(f, Key::heli_mode2) < kExitArrivedBy && body != nullptr && at_target(f, *body, 15)) {
    set(f, Key::heli_mode2, kExitArrived);
  }
  const bool grabbing = get(f, Key::heli_mode2) >= kGrabFrom && get(f, Key::heli_mode2) < kFlyFrom;
  if (grabbing && body != nullptr) heli_a_exit_grab(f, *body);
  if (!grabbing) f.state<ExitState>().grabbing = false;
  // The swing and the target are renewed only until 1200, but the target keeps its value
  // afterwards, so a slow flight still goes on to the same point.
  if (get(f, Key::heli_mode2) >= kFlyFrom && get(f, Key::heli_mode2) < kFlyUntil) {
    set(f, Key::heli_gox, kOffX);
    set(f, Key::heli_goy, kOffY);
    if (body != nullptr) heli_a_exit_fly_off(f, *body);
  }
  // Has no upper limit on the clock: the phase ends when the body comes within 100 px of (2400,
  // -288), however long that takes.
  if (get(f, Key::heli_mode2) >= kFlyFrom && body != nullptr && at_target(f, *body, kOffReach)) end_first_phase(f);
}

}  // namespace helicopter
