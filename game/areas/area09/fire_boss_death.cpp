// The fire boss's death, and the fight's effect rules with his red after-images.

#include <algorithm>

#include "game/areas/area09/fire_boss.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/event_helpers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/player/protagonist_states.h"

// The fire boss's death, in three phases kept in "me-death": he flies his last leap to the arena's
// centre and is struck (2 s); he burns in a series of explosions (about 4 s), after which the boss
// rush moves on to its hub; otherwise he lies burnt, smokes and sinks, the arena's gates blow up,
// the game saves a checkpoint (which holds "-bluvanek", so the fight does not come again) and the
// fight switches itself off.

namespace fire_boss {

namespace {

namespace G = alt::Gadget;

// The death's calls keep the boss bodies' list; the gates' explosions the gadgets' as well.
constexpr SavedLists kBodyList = {type_id::N_Bluvanek};
constexpr SavedLists kGateLists = {type_id::N_Bluvanek, type_id::Gadget};
// Progress runs from 0 to 1 at 0.5 a second, so the flight takes 2 s and the turn comes at 1.2 s.
constexpr double kFlightRate = 0.5, kTurnFrameAt = 0.6, kFlightSpeed = 4;
constexpr int kHeldShotFrame = 6;
constexpr double kHazardShown = 10;
// Phase 1: the blasts every 20 units for the first 120, every 10 after; it ends at 250.
constexpr double kBlastStep = 10, kSlowBlastsUntil = 120, kExplosionsEnd = 250, kBurntRise = 32;
constexpr double kEffectRise = 50;
// Phase 2's clock: the line at 130 (jumping to 200), the sinking from 370 to 470, the thud at 470
// (jumping to 600), the gates blown up at 700 (jumping to 710), the blast at 710, the end at 760.
constexpr double kLineFrom = 130, kLineJump = 200, kSinkFrom = 370, kThudFrom = 470, kThudJump = 600;
constexpr double kGatesFrom = 700, kGatesJump = 710, kEnd = 760, kSinkRate = 6;
constexpr double kLineX = 1180, kLineY = 370, kDeathLine = 3023;
constexpr double kSmokePeriod = 0.12;
constexpr int kSmokeSpeed = 40, kSmokeTilt = 10, kSmokeWidth = 61;
constexpr double kSmokeReach = 30, kSmokeRise = 40, kGateBlastX = 32, kGateBlastY = 96;

bool phase_is(GameFrame& f, DeathPhase p) { return get(f, Key::death) == as_number(p); }
void set_phase(GameFrame& f, DeathPhase p) { set_state(f, Key::death, p); }

// The first selected boss body, or the first body when none is.
FrameObject& body(GameFrame& f) { return selected_or_first(f, type_id::N_Bluvanek); }

bool is_hazard(const FrameObject& g) { return value(g, G::kind) == gadget_kind::electric_trap; }
bool hazard_effect(const FrameObject& e) {
  return value(e, alt::Effects::type) == effect_kind::inert_24;
}

// Runs once, in the pass that ends the flight, because the phase has already moved on. It freezes
// the red trail and sets `along` back for later use.
void struck(GameFrame& f) {
  set(f, Key::along, 0);
  each_body(f, [](Sprite& b) {
    b.set_animation("Shock");
    b.restart_animation();
    b.set_layer(level_layer::collisions);
  });
  set(f, Key::trail, 0);
  const FrameObject& b = body(f);
  play_sound_call(f, sound_id::clank, 0.85, b.exact_x, -4, kBodyList);
  // The two flashes cover the 1280 x 720 view around its anchor. Without an anchor they are left
  // out and the death goes on.
  if (const FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Front", anchor->exact_x, anchor->exact_y, "#Type,16,AnimFrame,23,#Death,2,Width,1280,Height,720",
                      kBodyList);
    spawn_effect_call(f, "Back", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,40,#SubOpacity,50", kBodyList);
  }
  spawn_effect_call(f, "Front", b.exact_x, b.exact_y - kEffectRise,
                    "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,1200,#SubOpacity,1200,#Opacity,300,Filter,16701274",
                    kBodyList);
}

// Moves the bodies along the arc by `along`, which the caller has already advanced for this pass.
void fire_boss_death_flight(GameFrame& f) {
  if (get(f, Key::along) >= kTurnFrameAt) {
    each_body(f, [](Sprite& b) {
      // Acts on frame 1 alone, so the turn is started once. Without this test every later pass
      // would throw the animation back to frame 2.
      if (b.get_frame() != 1) return;
      b.force_frame(2);
      b.resume_animation();
      b.set_animation_speed(kFlightSpeed);
    });
  }
  // The overshoot is cut to 1 before the point on the arc is taken, so a pass reaching 1.008 still
  // puts him on the arc's end.
  if (get(f, Key::along) >= 1) {
    set_phase(f, DeathPhase::explosions);
    set(f, Key::along, 1);
  }
  const curve_jump::Point at = curve_jump::point<Key>(f, kBodyList);
  each_body(f, [&](Sprite& b) { b.set_position(at.x, at.y); });
  // Comes after the move, so the sound and the effects start from the landing point.
  if (phase_is(f, DeathPhase::explosions)) struck(f);
}

// Runs on every pass of the death. It holds value11 of the hazards at 10 and keeps their effects
// visible and playing, matching an effect to its hazard by the hazard's id in `variable`.
void show_hazard_effects(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_hazard(g)) return;
    value(g, G::value11) = kHazardShown;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (!hazard_effect(e) || value(e, alt::Effects::variable) != value(g, G::id)) return;
      sprite_of(e).resume_animation();
      e.set_visible(true);
    });
  });
}

// The hazards go, with each kind-24 effect that belongs to the hazard it is paired with (the n-th
// effect with the n-th hazard, cycling).
void remove_fire_boss_hazards(GameFrame& f) {
  with_kept(f, type_id::Gadget, SelectionStart::select_all, is_hazard, [&](InstanceList& hazards) {
    SelectionGuard effects(f, type_id::Effects, SelectionStart::select_all);
    InstanceList& list = f.instances(type_id::Effects);
    // The list is narrowed to hazard effects first, so the counter below advances over those alone
    // and the pairing stays in step.
    keep_selected(list, hazard_effect);
    int i = 0;
    keep_selected(list, [&](const FrameObject& e) { return value(e, alt::Effects::variable) == value(*hazards.paired(i++), G::id); });
    // The hazards are destroyed after the effects are matched, since the matching reads their ids.
    for_each_selected(hazards, [](FrameObject& g) { g.destroy(); });
    for_each_selected(list, [](FrameObject& e) { e.destroy(); });
  });
}

// Starts the last phase. death2 and death3 were the blasts' clocks and go back to 0, because
// death2 now times the whole ending.
void burnt(GameFrame& f) {
  set_phase(f, DeathPhase::burnt);
  set(f, Key::death2, 0);
  set(f, Key::death3, 0);
  each_body(f, [](Sprite& b) { b.set_y(b.exact_y - kBurntRise); });
  // Ends the shaking of strength 10 that the blasts kept up.
  shake_view(f, 0);
  const FrameObject& b = body(f);
  play_channel_sound_call(f, sound_id::egg_crack, 0.6, b.exact_x, -5, fire_boss_sound::death_blast, kBodyList);
  if (const FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Back", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,60,#SubOpacity,50", kBodyList);
  }
  spawn_effect_call(f, "Front", b.exact_x, b.exact_y - kEffectRise,
                    "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,900,#SubOpacity,600,#Opacity,300", kBodyList);
  each_body(f, [](Sprite& s) {
    s.set_animation("Burnt");
    s.restart_animation();
  });
  // From here on show_hazard_effects finds no hazards to light.
  remove_fire_boss_hazards(f);
}

// death3 measures the time in this phase, while death2 is the debt to the next blast: the caller
// adds the pass's time to it, and a blast is due at 0 or above.
void fire_boss_death_explosions(GameFrame& f) {
  const FrameObject& b = body(f);
  if (get(f, Key::death2) >= 0) {
    // Subtracting keeps the remainder, so the rhythm holds at any frame rate. A blast at 0.5 in
    // the slow part leaves -19.5, and the next one comes 19.5 units later.
    add(f, Key::death2, -kBlastStep);
    play_channel_sound_call(f, sound_id::buzz, 1.1, b.exact_x, -6, fire_boss_sound::death_blast, kBodyList);
    play_channel_sound_call(f, sound_id::crumble, 0.4, b.exact_x, -6, fire_boss_sound::death_rumble, kBodyList);
    shake_view(f, 10);
    // The second 10 makes the gap 20 units while death3 is below 120.
    if (get(f, Key::death3) < kSlowBlastsUntil) add(f, Key::death2, -kBlastStep);
  }
  FireBossState& state = f.state<FireBossState>();
  // Called on every pass; the two memos decide when debris and pieces really appear.
  burst_of_sparks(f, state.death_debris, state.death_pieces, b.exact_x, b.exact_y - kEffectRise, kBodyList);
  // 250 units at about 60 a second are the 4 s of this phase.
  if (get(f, Key::death3) < kExplosionsEnd) return;
  // In the boss rush the fight hands over to the hub here; its keys stay as they are.
  if (end_fight_for_boss_rush(f, f.state<Area09State>().fire_boss, false)) return;
  burnt(f);
}

// The puffs leave from his whole height, starting 40 px above his position, up to 30 px to either
// side and tilted 10 to 19 degrees left or right.
void smoke(GameFrame& f) {
  if (!f.state<FireBossState>().death_smoke.due(f.total_time, kSmokePeriod)) return;
  FrameObject& b = body(f);
  const int speed = kSmokeSpeed + random_int(kSmokeSpeed);
  const int tilt = kSmokeTilt + random_int(kSmokeTilt);
  const int side = 2 * random_int(2) - 1;
  const int dy = random_int(trunc_i32(sprite_of(b).get_height()));
  const int dx = random_int(kSmokeWidth);
  spawn_effect_call(f, "Front", b.exact_x - kSmokeReach + dx, b.exact_y - kSmokeRise - dy,
                    property_text({"Animation,Default2,AnimFrame,107,Width*,0.25,Height*,0.25,Opacity,75,#Opacity,75,"
                                   "#SubOpacity,50,Angle,",
                                   int_to_string(side * tilt), ",#Resize,-20,#MoveDir,-90,Filter,8355711,#MoveSpeed,",
                                   int_to_string(speed)}),
                    kBodyList);
}

// The arena's gates (kind-7 gadgets) blow up, each with its walls.
void blow_up_gates(GameFrame& f) {
  // All gadgets are looked at, whatever the caller had selected.
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, G::kind) != gadget_kind::roadblock) return;
    set(f, Key::death2, kGatesJump);
    spawn_random_call(f, "Front", g.exact_x + kGateBlastX, g.exact_y + kGateBlastY,
                      "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,600,#Value9,1200,#Grey,16", kGateLists);
    // The walls are matched against the gate after its destroy(), so this relies on a destroyed
    // object staying readable for the rest of the pass.
    g.destroy();
    SelectionGuard boxes(f, type_id::ObstacleBox, SelectionStart::select_all);
    destroy_matching_obstacle_boxes(f, g);
  });
}

// The order matters: the game is saved before the reward is dropped and before the scene variables
// and the bodies go.
void end_the_fight(GameFrame& f) {
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::follow;
  save_game_call(f, -1, kBodyList);
  FrameObject* mother = first_of(f, type_id::Mother);
  // The reward appears at half the protagonist's height; with no protagonist in the room there is
  // none.
  if (mother != nullptr) {
    drop_quads_call(f, mother->exact_x, mother->exact_y - sprite_of(*mother).get_height() / 2, quad_reward::story_end, kBodyList);
  }
  // Empties the whole table, so no step after this one, here or in the callers, may count on a key
  // of the fight.
  f.scene_variables()->clear();
  {
    // No parameters are left in `f` when the unlock runs.
    f.params.count = 0;
    // The selection of all bodies is confined to this block, so it is over before the selected
    // bodies are destroyed below.
    SelectionGuard all(f, type_id::N_Bluvanek, SelectionStart::select_all);
    player::unlock_player_now(f);
  }
  if (mother != nullptr) value(*mother, alt::Mother::cutscene) = 0;
  for_each_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& b) { b.destroy(); });
  // Switches the fight off for the area.
  f.state<Area09State>().fire_boss = false;
}

// `before`: the phase clock before this pass's time was added.
void fire_boss_death_end(GameFrame& f, double before) {
  smoke(f);
  // `clock` is taken once for the line's window; the later steps read the key again, so they see
  // any jump made in this pass.
  const double clock = get(f, Key::death2);
  // The jump to 200 leaves the window, so the line is created once.
  if (clock >= kLineFrom && clock < kLineJump) {
    set(f, Key::death2, kLineJump);
    Sprite& line = new_sprite(f, type_id::MenuElement, kLineX, kLineY, level_layer::text);
    value(line, alt::MenuElement::text_id) = kDeathLine;
  }
  if (get(f, Key::death2) >= kSinkFrom && get(f, Key::death2) < kThudFrom) {
    // The sinking speeds up with the clock: 10 units in he drops at 60 px/s, and close to 470 at
    // almost 600 px/s.
    const double drop = (get(f, Key::death2) - kSinkFrom) * dt() * kSinkRate;
    each_body(f, [&](Sprite& b) { b.set_y(b.exact_y + drop); });
  }
  // Jumping to 600 keeps the thud to a single pass.
  if (get(f, Key::death2) >= kThudFrom && get(f, Key::death2) < kThudJump) {
    shake_view(f, 7);
    play_sound_call(f, sound_id::boom, 1.25, body(f).exact_x, -3, kBodyList);
    set(f, Key::death2, kThudJump);
  }
  // The step passed here is the whole advance since `before`, jumps included: a pass that goes
  // from 469.5 to 470.5 and is then thrown to 600 counts as 130.5.
  if (clock_step_due(get(f, Key::death2), get(f, Key::death2) - before, kGatesFrom, kGatesJump)) blow_up_gates(f);
  // The blast needs the clock on 710 exactly: the gates put it there; without them it comes only
  // on a pass that lands on 710.
  if (get(f, Key::death2) == kGatesJump) {
    play_sound_call(f, sound_id::egg_crack, 1, body(f).exact_x, -5, kBodyList);
    shake_view(f, 10);
  }
  // Must stay the last step, because it clears the clock that the steps above read.
  if (get(f, Key::death2) >= kEnd) end_the_fight(f);
}

}  // namespace

// The phases are tested in the order they happen, so the pass that ends one also runs the first
// step of the next.
void fire_boss_death(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Bluvanek);
  // The cutscene actors follow the bodies, the n-th actor the n-th body. k advances on matching
  // actors alone. They take the position from before this pass's flight step.
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != kBossActor) return;
    const FrameObject& b = *bodies.paired(k++);
    d.set_position(b.exact_x, b.exact_y);
  });
  if (phase_is(f, DeathPhase::flight)) {
    add(f, Key::along, dt() * kFlightRate);
    fire_boss_death_flight(f);
  }
  each_body(f, [](Sprite& b) {
    // Frame 7 shows him lying, so a body still in "Shot" is held on frame 6.
    if (b.animation_is("Shot") && b.get_frame() > kHeldShotFrame) b.force_frame(kHeldShotFrame);
  });
  show_hazard_effects(f);
  if (phase_is(f, DeathPhase::explosions)) {
    add(f, Key::death2, frame_units());
    add(f, Key::death3, frame_units());
    fire_boss_death_explosions(f);
  }
  if (phase_is(f, DeathPhase::burnt)) {
    // Kept from before the time is added, so that the gates' step can tell how far this pass moved
    // the clock.
    const double before = get(f, Key::death2);
    add(f, Key::death2, frame_units());
    fire_boss_death_end(f, before);
  }
}

}  // namespace fire_boss

// The fire boss fight's effect rules and his after-images: effects that touch him are marked once,
// the dive's falling fire trails puffs and leaves a floor flame where it lands, fireballs stop on
// the side markers' height, floor flames run to their target, and while "me-trail" is 1 he leaves
// red copies of himself that fade in about half a second.

namespace fire_boss {

namespace {

namespace E = alt::Effects;

constexpr double kFloorLine = 656, kFireballStop = 432;
constexpr double kBandNear = 192, kBandFar = 320;
constexpr double kPuffCost = 1.5, kFlameAcceleration = 200, kFlameReach = 64;
// A copy at opacity 100 is gone after about 0.53 s.
constexpr double kAfterimagePeriod = 0.07, kAfterimageFade = 190;
constexpr int kAfterimageJitter = 9;
// The burst: debris every 0.03 s at 2000 to 2300 px/s, burning pieces (frames 68 to 70) every
// 0.06 s over a box 129 x 97 px whose top left lies 64 px left of and 48 px above its centre.
constexpr double kDebrisPeriod = 0.03, kPiecePeriod = 0.06;
constexpr int kDebrisSpeed = 2000, kDebrisSpeedSpread = 301;
constexpr int kFirstPieceFrame = 68, kPieceFrames = 3, kPieceWidth = 129, kPieceHeight = 97;
constexpr double kPieceReach = 64, kPieceRise = 48;

bool of_kind(const FrameObject& e, double kind) { return value(e, E::type) == kind; }
// The copies are the same object type as the boss's body, so the role is what keeps them apart.
bool is_afterimage(const FrameObject& b) { return value(b, alt::N_Bluvanek::role) == 1; }

// The mark in variable6 is also the filter, so an effect that has touched him is not tested again.
// The boxes are counted from all NPCs, whatever is selected.
void mark_effects_touching_boss(GameFrame& f) {
  SelectionGuard effects(f, type_id::Effects, SelectionStart::select_all);
  keep_selected(f.instances(type_id::Effects),
                [](FrameObject& e) { return of_kind(e, effect_kind::rocket_bomb) && value(e, E::variable6) == 0; });
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    const int touched = count_where(f, type_id::NPC, SelectionStart::select_all,
                                    [&](const FrameObject& n) { return is_boss(n) && n.overlaps(e); });
    if (touched > 0) value(e, E::variable6) = 1;
  });
}

void update_falling_fire(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, [](FrameObject& e) { return of_kind(e, fire_boss_effect::falling_fire); });
  // variable3 gains 60 a second and pays 1.5 for a puff, which allows up to 40 puffs a second.
  // From 0 at 60 passes a second, the values after paying are -0.5, -1 and -1.5, then one pass
  // without a puff.
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable3) += dt() * 60; });
  {
    // The inner selection ends with the block, so the landing test below sees all the falling
    // fires and not just those due for a puff.
    SelectionGuard puffs(f, type_id::Effects, SelectionStart::keep);
    if (keep_selected(effects, [](FrameObject& e) { return value(e, E::variable3) >= 0; }) > 0) {
      for_each_selected(effects, [](FrameObject& e) { value(e, E::variable3) -= kPuffCost; });
      // All that are due pay, but one puff is spawned, at the first of them.
      FrameObject& first = *first_selected(effects);
      const int speed = 50 + random_int(51);
      const int jitter = random_int(9);
      spawn_effect_call(f, projectile::layer_of(first), first.exact_x + 4 - jitter, first.exact_y,
                        property_text({"Animation,Explosion 1,Width*,0.6,Height*,0.6,#MoveDir,-90,#MoveSpeed,",
                                       number_to_string(speed)}),
                        {type_id::Effects});
    }
  }
  // `variable` is 0 until the landing and 1 after it, so a fire leaves its floor flame once.
  if (keep_selected(effects, [](FrameObject& e) { return value(e, E::variable) == 0 && e.exact_y >= kFloorLine; }) == 0) {
    return;
  }
  // Set back to the line before the flame is spawned, so the flame starts at 656 however far the
  // fall overshot.
  for_each_selected(effects, [](FrameObject& e) { e.set_y(kFloorLine); });
  FrameObject& first = *first_selected(effects);
  spawn_effect_call(f, "Front", first.exact_x, first.exact_y, "#Type,69,Invisible,#Variable4,800", {type_id::Effects});
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable) = 1; });
}

// Stops fireballs at height 432 in a band on either side of the arena's centre. With the centre at
// 1000 the bands are 1192 to 1320 and 680 to 808, the upper end excluded in both.
void land_fireballs_on_markers(GameFrame& f) {
  const double center = get(f, Key::center);
  for (double side : {1.0, -1.0}) {
    const double from = side > 0 ? center + kBandNear : center - kBandFar;
    const double to = side > 0 ? center + kBandFar : center - kBandNear;
    for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [&](const FrameObject& e) {
          return of_kind(e, effect_kind::falling_fireball) && e.exact_y >= kFireballStop && e.exact_x >= from && e.exact_x < to;
        },
        [](FrameObject& e) {
          e.set_y(kFireballStop);
          // Marks the fireball as landed for the rules that read variable7.
          value(e, E::variable7) = 1;
        });
  }
}

// Handles the flames that have a target x in variable6; 0 means no target, so such a flame stays
// where it is.
void move_floor_flames(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  if (keep_selected(effects, [](FrameObject& e) { return of_kind(e, effect_kind::light_pillar) && value(e, E::variable6) != 0; }) == 0) {
    return;
  }
  // variable7 is the speed, gaining 200 px/s each second from its start value, and variable5
  // scales it and gives the direction.
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable7) += dt() * kFlameAcceleration; });
  for_each_selected(effects, [](FrameObject& e) { e.set_x(e.exact_x + value(e, E::variable7) * dt() * value(e, E::variable5)); });
  // Narrows the list to flames within 64 px of their target, so the line below changes those
  // alone.
  keep_selected(effects, [](FrameObject& e) { return std::abs(e.exact_x - value(e, E::variable6)) <= kFlameReach; });
  for_each_selected(effects, [](FrameObject& e) { value(e, E::variable2) = value(e, E::variable4); });
}

// The caller keeps the real bodies selected, so a copy is not made from another copy.
void spawn_fire_boss_afterimage(GameFrame& f) {
  FrameObject* first = first_selected(f.instances(type_id::N_Bluvanek));
  if (first == nullptr) first = first_of(f, type_id::N_Bluvanek);
  if (first == nullptr) return;
  const Sprite& source = sprite_of(*first);
  // Both random draws come before the period test, so they are used up on every pass with the
  // trail on. Moving the test up would change the sequence of later draws.
  const double x = source.exact_x - 4 + random_int(kAfterimageJitter);
  const double y = source.exact_y - 4 + random_int(kAfterimageJitter);
  if (!f.state<FireBossState>().afterimage.due(f.total_time, kAfterimagePeriod)) return;
  Sprite& copy = new_sprite(f, type_id::N_Bluvanek, std::trunc(x), std::trunc(y), projectile::layer_of(source));
  // Without the role the copy would count as a real body and would not fade.
  value(copy, alt::N_Bluvanek::role) = 1;
  // The glow is switched off so that the copy shows plain red even while he burns.
  copy.flags |= kFlagShaderOff;
  copy.set_animation(source.get_animation_name());
  // The frame is set after the animation and then stopped, which freezes the copy in the pose he
  // had.
  copy.force_frame(source.get_frame());
  copy.stop_animation();
  copy.set_animation_speed(0);
  copy.color = Color{255, 0, 0, copy.color.a};
  copy.move_to_back();
  copy.set_width(static_cast<float>(source.get_width()));
}

// Three sweeps in order: alpha from the present opacity, then the fade, then the removal. A copy
// is therefore drawn with the opacity it had before this pass's loss.
void fade_fire_boss_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (!is_afterimage(b)) return;
    const float share = static_cast<float>(value(b, alt::N_Bluvanek::opacity)) / 100.0f * 255.0f;
    // Opacity 50 gives 127.5, cut to 127. The clamp keeps values outside 0 to 100 from wrapping
    // round in the 8-bit alpha.
    b.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(share), 0, kOpaque));
  });
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (is_afterimage(b)) value(b, alt::N_Bluvanek::opacity) -= dt() * kAfterimageFade;
  });
  for_each_instance(f, type_id::N_Bluvanek, [](FrameObject& b) {
    if (is_afterimage(b) && value(b, alt::N_Bluvanek::opacity) <= 0) b.destroy();
  });
}

bool any_effect(GameFrame& f, double kind) {
  return count_where(f, type_id::Effects, SelectionStart::select_all, [&](const FrameObject& e) { return of_kind(e, kind); }) > 0;
}

}  // namespace

// The caller owns the two memos, so each place that uses the burst keeps its own rhythm.
void burst_of_sparks(GameFrame& f, EverySecondsMemo& debris, EverySecondsMemo& pieces, double x, double y,
                     SavedLists lists) {
  if (debris.due(f.total_time, kDebrisPeriod)) {
    const int speed = kDebrisSpeed + random_int(kDebrisSpeedSpread);
    // Zero or negative directions point level or upward, as -90 does for the smoke, so the debris
    // flies out over the upper half.
    const int direction = -random_int(kHalfTurn);
    spawn_effect_call(f, "Back", x, y,
                      property_text({"AnimFrame,76,Width*,0.2,Height*,0.2,#MoveDir,", int_to_string(direction),
                                     ",#MoveSpeed,", int_to_string(speed), ",#Slowdown,9000,#Resize,-90"}),
                      lists);
  }
  if (pieces.due(f.total_time, kPiecePeriod)) {
    // One of four quarter turns, so that the three frames look less alike.
    const int angle = kQuarterTurn * random_int(4);
    const int frame = kFirstPieceFrame + random_int(kPieceFrames);
    const int dy = random_int(kPieceHeight);
    const int dx = random_int(kPieceWidth);
    spawn_effect_call(f, "Front", x - kPieceReach + dx, y - kPieceRise + dy,
                      property_text({"AnimFrame,", int_to_string(frame), ",Width*,1,Height*,1,Angle,", int_to_string(angle),
                                     ",#Death,3"}),
                      lists);
  }
}

void run_fire_boss_effects(GameFrame& f) {
  if (any_effect(f, effect_kind::rocket_bomb)) mark_effects_touching_boss(f);
  if (any_effect(f, fire_boss_effect::falling_fire)) update_falling_fire(f);
  // y grows downward, so this asks for a fireball at or below the stopping height before the bands
  // are searched.
  if (count_where(f, type_id::Effects, SelectionStart::select_all, [](const FrameObject& e) {
        return of_kind(e, effect_kind::falling_fireball) && e.exact_y >= kFireballStop;
      }) > 0) {
    land_fireballs_on_markers(f);
  }
  if (any_effect(f, effect_kind::light_pillar)) move_floor_flames(f);
}

// New copies are made while the trail is on, but the fading depends on copies being there, so
// those left over still disappear after the trail ends.
void run_fire_boss_afterimages(GameFrame& f) {
  if (get(f, Key::trail) == 1) {
    with_kept(f, type_id::N_Bluvanek, SelectionStart::select_all, is_body,
              [&](InstanceList&) { spawn_fire_boss_afterimage(f); });
  }
  if (count_where(f, type_id::N_Bluvanek, SelectionStart::select_all, is_afterimage) > 0) fade_fire_boss_afterimages(f);
}

}  // namespace fire_boss
