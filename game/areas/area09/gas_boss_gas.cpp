// The gas boss's spells and his room: his visibility and fading, the poison gas, and the
// bystanders who cough in it.

#include <cmath>
#include <string>

#include "game/areas/area09/gas_boss.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/player/movement_box.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/number_text.h"

// When the gas boss turns invisible and visible again: a timer alternates his visible and
// invisible spells (in the second half of the fight he stays invisible until revealed, and near
// the end fades out completely and back in), certain hits reveal him at once, and while fully
// faded he may show up elsewhere, anywhere or on a middle floor (with a hand-bomb now and then),
// or leave an EMP behind.

namespace gas_boss {

namespace {

// "me-totalgone": a visible boss turns invisible at 1000 or below, then stays so for 200 plus up
// to 99 ticks; turning visible by time sets 1100 plus up to 49, a reveal 1400 plus up to 99.
constexpr double kTurnInvisibleAt = 1000, kInvisibleBase = 200, kVisibleBase = 1100, kRevealBase = 1400;
constexpr int kInvisibleRange = 100, kVisibleRange = 50, kRevealRange = 100;
// The window in which a countdown that has passed 0 acts: from 0 down to above -10.
constexpr double kPassedZero = -10;
// The fade of the last phase: the timer kept at 300 or below, faded out from 0 for 200 ticks,
// then back with 150 plus up to 149.
constexpr double kFadeCap = 300, kFadedFor = -200, kFadeBackBase = 150;
constexpr int kFadeBackRange = 150;
// The hits that reveal him: damage type 10, or 3 while the arm's overdrive is 1000 or more.
constexpr double kRevealingHit = 10, kOverdriveHit = 3, kFullOverdrive = 1000;
// The repositions: one draw in 70 each for anywhere, a middle floor and the placed EMP.
constexpr int kRepositionRange = 70;
constexpr double kAnywhere = 1, kMiddleFloor = 5;
constexpr double kMiddleOut = 144;
constexpr int kBombChance = 5;
constexpr double kBombCoolDown = -100;

bool just_passed_zero(double v) { return v <= 0 && v > kPassedZero; }

void reveal(GameFrame& f) {
  if (get(f, Key::invisible) != 1) return;
  set(f, Key::totalgone, kRevealBase + random_int(kRevealRange));
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::opacity2, kFullOpacity);
  transformation_puff(f, true);
}

void fade_in_last_phase(GameFrame& f) {
  if (get(f, Key::totalgone) > kFadeCap) set(f, Key::totalgone, kFadeCap);
  if (just_passed_zero(get(f, Key::totalgone))) set(f, Key::opacity2, 0);
  if (get(f, Key::totalgone) <= kFadedFor) {
    set(f, Key::opacity2, kFullOpacity);
    set(f, Key::totalgone, kFadeBackBase + random_int(kFadeBackRange));
  }
}

void reveal_on_hits(GameFrame& f) {
  FrameObject* arm = first_of(f, type_id::PlayerArm);
  const bool overdrive = arm != nullptr && value(*arm, alt::PlayerArm::overdrive) >= kFullOverdrive;
  for (const double hit : {kOverdriveHit, kRevealingHit}) {
    if (hit == kOverdriveHit && !overdrive) continue;
    bool revealed = false;
    each_boss(f, [&](FrameObject& n) {
      if (value(n, N::hitby) != hit) return;
      value(n, N::hitby) = 0;
      revealed = true;
    });
    if (revealed) reveal(f);
  }
}

// A jump in progress stops where it is and the moves start afresh.
void stop_moves(GameFrame& f) {
  {
    SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
    gas_boss_reset_moves(f);
    gas_boss_end_jump(f);
  }
  set_state(f, Key::behave2, SubStep::start);
}

// Every boss box stands still, facing a random way, `out` pixels from the centre line on the side
// behind him, on floor "me-floor".
void stand_on_floor(GameFrame& f, double out) {
  insert(f, Key::placed, 0);
  const double y = floor_y(f, get(f, Key::floor));
  each_boss(f, [&](FrameObject& n) {
    value(n, N::enabled) = 0;
    value(n, N::moving) = 0;
    value(n, N::direction) = random_side();
    value(n, N::x) = get(f, Key::center) - value(n, N::direction) * out;
    value(n, N::y) = y;
  });
  show_on_bodies(f, "Default");
}

void reposition_anywhere(GameFrame& f) {
  stop_moves(f);
  set_behaviour(f, Behaviour::ground);
  set(f, Key::floor, 1 + random_int(4));
  stand_on_floor(f, kEdgeOut);
  const double floor = get(f, Key::floor);
  if (floor == 2 || floor == 3) set_behaviour(f, Behaviour::middle_floors);
}

void reposition_on_middle_floor(GameFrame& f) {
  stop_moves(f);
  set_behaviour(f, Behaviour::middle_floors);
  set(f, Key::floor, 2 + random_int(2));
  stand_on_floor(f, kMiddleOut);
  double& chance = global_number(f, global_value::scratch_x);
  chance = random_int(kBombChance);
  if (effect_exists(f, gas_boss_effect::hand_bomb) || chance != 0) return;
  const FrameObject& n = boss(f);
  drop_hand_bomb(f, value(n, N::x), value(n, N::y));
  set(f, Key::nearby, kBombCoolDown);
  set(f, Key::opacity2, kFullOpacity);
  set(f, Key::opacity, kFullOpacity);
  set(f, Key::totalgone, 0);
}

}  // namespace

void gas_boss_visibility(GameFrame& f) {
  if (get(f, Key::invisible) == 1 && get(f, Key::phase) >= as_number(Phase::fading)) fade_in_last_phase(f);
  if (get(f, Key::invisible) == 0) {
    if (get(f, Key::totalgone) < kInvisibleBase) set(f, Key::totalgone, kInvisibleBase);
    if (get(f, Key::totalgone) <= kTurnInvisibleAt) {
      set(f, Key::totalgone, kInvisibleBase + random_int(kInvisibleRange));
      transformation_puff(f, false);
    }
  }
  if (get(f, Key::invisible) == 1 && get(f, Key::phase) < as_number(Phase::druvix) && just_passed_zero(get(f, Key::totalgone))) {
    set(f, Key::totalgone, kVisibleBase + random_int(kVisibleRange));
    transformation_puff(f, true);
  }
  reveal_on_hits(f);
}

void gas_boss_reposition(GameFrame& f) {
  if (get(f, Key::opacity) > 0 || has(f, Key::placed)) return;
  set(f, Key::move6, random_int(kRepositionRange));
  if (get(f, Key::move6) == kAnywhere) reposition_anywhere(f);
  if (get(f, Key::move6) == kMiddleFloor) reposition_on_middle_floor(f);
  place_gas_boss_emp(f);
}

}  // namespace gas_boss

// The gas boss's body as he turns invisible and visible: while a transformation puff plays he is
// frozen and the puff faces the way he faces at twice its size; the puff switches him invisible
// (drawn through his shader, his opacity gliding to its target at 200 percent a second) or, once a
// turning-visible puff has finished, visible again (plain and opaque).

namespace gas_boss {

namespace {

namespace E = alt::Effects;

constexpr double kFadePerSecond = 200;
// A puff's `variable3`: turning invisible.
constexpr double kTurningInvisible = 1;
// A turning-visible puff's `variable4` once it has finished.
constexpr double kPuffFinished = 1;

bool is_puff(const FrameObject& e) { return value(e, E::type) == effect_kind::energy_burst; }

void glide_opacity(GameFrame& f) {
  const double target = get(f, Key::opacity2);
  if (target > get(f, Key::opacity)) {
    add(f, Key::opacity, kFadePerSecond * dt());
    if (get(f, Key::opacity) > target) set(f, Key::opacity, target);
  }
  if (get(f, Key::opacity) > target) {
    add(f, Key::opacity, -kFadePerSecond * dt());
    if (get(f, Key::opacity) < target) set(f, Key::opacity, target);
  }
}

void freeze_for_puffs(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Trastel);
  int k = 0;
  bool finished = false, turning_invisible = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_puff(e)) return;
    Sprite& puff = sprite_of(e);
    if (!bodies.empty()) {
      const Sprite& body = sprite_of(*bodies.paired(k++));
      puff.set_width(static_cast<float>(sign(body.get_width()) * puff.image_width() * 2));
    }
  });
  // The switch reads every effect, not only the puffs: any effect whose `variable4` or `variable3`
  // stands at 1 counts as a finished or a turning-invisible puff.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    finished = finished || value(e, E::variable4) == kPuffFinished;
    turning_invisible = turning_invisible || value(e, E::variable3) == kTurningInvisible;
  });
  set(f, Key::transforming, 1);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (is_boss(n)) value(n, N::enabled) = 0;
  });
  if (finished) set(f, Key::invisible, 0);
  if (turning_invisible) set(f, Key::invisible, 1);
}

}  // namespace

void update_gas_boss_fading(GameFrame& f) {
  if (get(f, Key::invisible) == 0) set(f, Key::opacity, kFullOpacity);
  glide_opacity(f);
  const uint8_t alpha = hud::alpha_from_percent(get(f, Key::opacity));
  each_body(f, [&](Sprite& b) { b.color.a = alpha; });
  set(f, Key::transforming, 0);
  bool puffs = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { puffs = puffs || is_puff(e); });
  if (puffs) freeze_for_puffs(f);
  const bool shaded = get(f, Key::invisible) == 1;
  each_body(f, [&](Sprite& b) {
    if (shaded)
      b.flags &= ~kFlagShaderOff;
    else
      b.flags |= kFlagShaderOff;
  });
}

}  // namespace gas_boss

// The poison gas of the gas boss's room: five vents, a green haze that fades in over the whole
// screen and then pulses, and a point of health lost at a fixed interval for as long as the fight
// lasts (faster on the harder challenge levels), the top-left HUD shaking, the health display
// flashing and a warning beep while health is low.

namespace gas_boss {

namespace {

namespace H = alt::HazeLayer;

// "me-gas": no gas yet, the haze rising, the haze full.
enum class GasStage : int { none = 0, rising = 1, full = 2 };

// The damage: the first point after two seconds, then every 2.5, 1.5 or 1 seconds by challenge
// level (none at all on level 0 in the relaxed mode).
constexpr double kFirstTick = 2, kRelaxedExtra = 1;
constexpr double kTickBack[] = {2.5, 1.5, 1};
constexpr double kHudShake = 12;
// The health display (Textbox field code -1) flashes while the gas hurts.
constexpr double kHealthDisplay = -1, kHealthFlash = 10;
// The beep: every 0.22 seconds, heard at 10 health or less.
constexpr double kBeepPeriod = 0.22, kLowHealth = 10;
// The vents hold at 25 percent.
constexpr double kVentOpacity = 25;
constexpr int kVentAngleRange = 6, kVentAngleLeast = 5;
struct VentPlace {
  double x, y;
};
constexpr VentPlace kVents[] = {{1456, 1104}, {832, 992}, {912, 384}, {1536, 368}, {1808, 736}};
// The haze: drifting 15 pixels a second (wrapping at 256), rising 20 percent a second to 15, then
// pulsing 25 degrees a second between 10 and 20 percent.
constexpr double kDriftPerSecond = 15, kDriftWrap = 256, kRisePerSecond = 20, kRiseTo = 15;
constexpr double kPulsePerSecond = 25, kPulseMiddle = 15, kPulseReach = 5;
constexpr float kHazeTileScale = 2;

bool stage_is(GameFrame& f, GasStage s) { return get(f, Key::gas) == as_number(s); }

FrameObject* view(GameFrame& f) { return first_of(f, type_id::ViewAnchor); }

void damage_tick(GameFrame& f, FrameObject& anchor) {
  if (get(f, Key::gassed) < kFirstTick) return;
  const int level = trunc_i32(global_number(f, global_value::challenge_level));
  if (level < 0 || level > 2) return;
  add(f, Key::gassed, -kTickBack[level]);
  if (level == 0 && global_number(f, global_value::challenge_flag) != 0) {
    add(f, Key::gassed, -kRelaxedExtra);
    return;
  }
  value(anchor, alt::ViewAnchor::health) -= 1;
  play_sound_call(f, sound_id::discovery, 5, 0, -6);
}

void hurt_in_gas(GameFrame& f) {
  FrameObject* anchor = view(f);
  if (anchor == nullptr || value(protagonist(f), alt::Mother::cutscene) == 1 ||
      value(*anchor, alt::ViewAnchor::health) <= 0 || has(f, Key::death)) {
    return;
  }
  add(f, Key::gassed, dt());
  f.scene_variables()->set_double_cached(HT_SLOT(), "toplefthudshake", kHudShake);
  damage_tick(f, *anchor);
  for_each_instance(f, type_id::Textbox, [](FrameObject& t) {
    if (value(t, alt::Textbox::box_id) == kHealthDisplay) value(t, alt::Textbox::link_code) = kHealthFlash;
  });
  if (!f.state<Area09State>().gas_beep.due(f.total_time, kBeepPeriod)) return;
  if (value(*anchor, alt::ViewAnchor::health) <= kLowHealth) {
    play_channel_sound_call(f, sound_id::discovery, 4, 0, -7, gas_boss_sound::beep_channel);
  }
}

void spawn_gas_vents(GameFrame& f) {
  for (const VentPlace& v : kVents) {
    const std::string angle = number_to_string(random_int(kVentAngleRange) + kVentAngleLeast);
    spawn_effect_call(f, "Back", v.x, v.y,
                      property_text({"#Type,-341,Animation,Default2,AnimFrame,107,#Angle,", angle,
                                     ",#Opacity,0,Opacity,0,#SubOpacity,-10,Filter,65280"}));
  }
}

void hold_vents(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) != gas_boss_effect::gas_vent) return;
    if (value(e, alt::Effects::opacity) <= kVentOpacity) return;
    value(e, alt::Effects::opacity) = kVentOpacity;
    e.color.a = hud::alpha_from_percent(kVentOpacity);
    value(e, alt::Effects::subopacity) = 0;
  });
}

void make_haze(GameFrame& f) {
  TiledBackdrop* haze = create_object_as<TiledBackdrop>(type_id::HazeLayer, 0, 0);
  if (haze == nullptr) return;
  f.create_object(haze, level_layer::hud);
  haze->move_to_back();
  haze->set_width(f.width);
  haze->set_height(f.height);
  haze->set_scale(kHazeTileScale, kHazeTileScale);
  haze->color = Color{0, 255, 0, 0};
}

template <class Fn>
void each_haze(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::HazeLayer, [&](FrameObject& h) { fn(static_cast<TiledBackdrop&>(h)); });
}

void update_haze(GameFrame& f) {
  each_haze(f, [](TiledBackdrop& h) {
    value(h, H::drift) += kDriftPerSecond * dt();
    h.set_offset(static_cast<float>(-value(h, H::drift)), static_cast<float>(value(h, H::drift)));
  });
  each_haze(f, [](TiledBackdrop& h) {
    if (value(h, H::drift) >= kDriftWrap) value(h, H::drift) -= kDriftWrap;
  });
  if (stage_is(f, GasStage::rising)) {
    add(f, Key::gas2, kRisePerSecond * dt());
    const uint8_t alpha = hud::alpha_from_percent(get(f, Key::gas2));
    each_haze(f, [&](TiledBackdrop& h) { h.color.a = alpha; });
    if (get(f, Key::gas2) >= kRiseTo) set_state(f, Key::gas, GasStage::full);
  }
  if (stage_is(f, GasStage::full)) {
    each_haze(f, [](TiledBackdrop& h) {
      value(h, H::pulse_angle) += kPulsePerSecond * dt();
      h.color.a = hud::alpha_from_percent(sin_deg(value(h, H::pulse_angle)) * kPulseReach + kPulseMiddle);
      if (value(h, H::pulse_angle) >= kFullTurn) value(h, H::pulse_angle) -= kFullTurn;
    });
  }
}

}  // namespace

void run_gas_boss_poison_gas(GameFrame& f) {
  hurt_in_gas(f);
  if (stage_is(f, GasStage::none)) spawn_gas_vents(f);
  hold_vents(f);
  if (stage_is(f, GasStage::none)) {
    set_state(f, Key::gas, GasStage::rising);
    make_haze(f);
  }
  if (stage_is(f, GasStage::rising) || stage_is(f, GasStage::full)) update_haze(f);
}

}  // namespace gas_boss

// The bystanders of the gas boss's room: each N_Usselt coughs and staggers about in the gas,
// follows its hit box, and is held as the boss's shield while he holds it. A bystander that takes
// 100 damage is knocked away (out of the boss's hands when held): it flies off, lands with stars
// over its head, lies stunned and at last sits down for good.

namespace gas_boss {

namespace {

namespace U = alt::N_Usselt;
namespace E = alt::Effects;

// The knocked-away bystander's `timer`: just hit, flying, then counting its stun up to 800 and
// seated at 2000.
enum class KnockedStage : int { just_hit = 0, flying = 1, stunned = 2, seated = 2000 };

constexpr double kActsFrom = 150;
// Wandering: a draw in 300 each update; 1 starts or stops a walk, 5 turns about; then a pause.
constexpr int kWanderRange = 300;
constexpr double kToggleWalk = 1, kTurnAbout = 5, kPause = -100;
constexpr int kCoughSpeedRange = 6, kCoughSpeedLeast = 9;
// Held 54 pixels in front of the boss.
constexpr double kHeldAhead = 54;
// Knocked away: up at 550, across at 350 pixels a second; stars 64 above; seated from 800.
constexpr double kKnockRise = -550, kKnockAcross = 350, kStarsOverBystander = 64, kSitFrom = 800;
constexpr int kStillsFrame = 4, kSitFrame = 3;
constexpr float kSitSpeed = 7;
constexpr double kLandingShake = 6, kLandingShakeStrength = 12;
// The health: above 1000 untouched; a hit to 1000 or below knocks it away at 500.
constexpr double kUntouched = 1000, kKnockedHealth = 500, kShrunkHeight = 8, kKnockHitStop = 8;
constexpr double kReleasedGone = 1001;

FrameObject* bystander_of(GameFrame& f, const FrameObject& box) {
  const double identity = value(box, N::variable);
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
    if (found == nullptr && u.get_identity_value() == identity) found = &u;
  });
  return found;
}

void show(Sprite& u, const char* animation) {
  if (u.animation_is(animation)) return;
  u.set_animation(animation);
  u.restart_animation();
}

// A box pushed into a wall goes back to its last free x.
void push_back_from_walls(GameFrame& f, FrameObject& box) {
  if (!player::overlaps_solid(f, box)) value(box, N::x) = box.exact_x;
  box.set_position(round_half_up(value(box, N::x)), box.exact_y);
}

void wander(FrameObject& box, FrameObject& u) {
  if (value(u, U::state) != bystander_state::free || value(u, U::timer) < 0) return;
  value(u, U::timer) = random_int(kWanderRange);
  if (value(u, U::timer) == kToggleWalk) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = kPause;
    value(box, N::moving) = 1 - value(box, N::moving);
  }
  if (value(u, U::timer) == kTurnAbout) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = kPause;
    value(box, N::direction) = -value(box, N::direction);
  }
}

void cough(FrameObject& box, Sprite& u) {
  if (value(box, N::moving) == 0 && !u.animation_is("Gas")) {
    u.set_animation("Gas");
    u.restart_animation();
    u.set_animation_speed(static_cast<float>(random_int(kCoughSpeedRange) + kCoughSpeedLeast));
  }
  if (value(box, N::moving) == 1) show(u, "Gas Walk");
}

void held(GameFrame& f, FrameObject& box, Sprite& u) {
  value(box, N::moving) = 0;
  if (FrameObject* body = first_of(f, type_id::N_Trastel)) {
    value(box, N::direction) = sign(sprite_of(*body).get_width());
    box.set_position(body->exact_x + value(box, N::direction) * kHeldAhead, box.exact_y);
  }
  each_body(f, [&](Sprite& b) { b.move_behind(u); });
  push_back_from_walls(f, box);
  if (!behaviour_is(f, Behaviour::holding)) {
    value(u, U::state) = bystander_state::free;
    value(u, U::timer) = 0;
  }
  show(u, "Grabbed");
}

bool stage_is(const FrameObject& u, KnockedStage s) { return value(u, U::timer) == as_number(s); }

void land(GameFrame& f, FrameObject& box, Sprite& u) {
  ::set_state(value(u, U::timer), KnockedStage::stunned);
  if (Sprite* stars = make_effect(f, box.exact_x, box.exact_y - kStarsOverBystander, level_layer::front)) {
    value(*stars, E::type) = effect_kind::npc_attached_mark;
    value(*stars, E::variable2) = value(box, N::id);
    stars->set_animation("Stars");
    stars->move_behind(u);
  }
  play_sound_call(f, sound_id::dizzy, 2, u.exact_x, -3, {type_id::NPC, type_id::N_Usselt});
  play_sound_call(f, sound_id::crumble, 1, u.exact_x, 0, {type_id::NPC, type_id::N_Usselt});
  shake_view(f, kLandingShake, kLandingShakeStrength);
  u.set_animation("Stills");
  u.force_frame(kStillsFrame);
}

void knocked_away(GameFrame& f, FrameObject& box, Sprite& u) {
  if (stage_is(u, KnockedStage::flying)) {
    box.set_position(box.exact_x - kKnockAcross * dt() * value(box, N::direction), box.exact_y);
    push_back_from_walls(f, box);
    if (value(box, N::air) == air_state::grounded) land(f, box, u);
  }
  if (stage_is(u, KnockedStage::just_hit)) {
    value(box, N::moving) = 0;
    value(box, N::speed2) = kKnockRise;
    value(box, N::air) = air_state::rising;
    value(box, N::direction) = sign(protagonist(f).exact_x - box.exact_x);
    ::set_state(value(u, U::timer), KnockedStage::flying);
    u.set_animation("Knock Flip");
    u.restart_animation();
  }
  const double t = value(u, U::timer);
  if (t < as_number(KnockedStage::stunned) || t >= as_number(KnockedStage::seated)) return;
  value(u, U::timer) += frame_units();
  if (value(u, U::timer) < kSitFrom) return;
  ::set_state(value(u, U::timer), KnockedStage::seated);
  u.set_animation("Sit");
  u.force_frame(kSitFrame);
  u.resume_animation();
  u.set_animation_speed(kSitSpeed);
  const double id = value(box, N::id);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == effect_kind::npc_attached_mark && value(e, E::variable2) == id) e.destroy();
  });
}

void knock_bystander_free(GameFrame& f, FrameObject& u) {
  if (value(u, U::state) == bystander_state::held && behaviour_is(f, Behaviour::holding)) {
    {
      SelectionGuard lists(f, {type_id::NPC, type_id::N_Usselt}, SelectionStart::select_all);
      gas_boss_reset_moves(f);
    }
    set_state(f, Key::behave2, SubStep::start);
    set(f, Key::totalgone, kReleasedGone);
    const double floor = get(f, Key::floor);
    // The boss still holds: the hold's clock stands past its start, so no new hold begins.
    if (floor == 2 || floor == 3) set(f, Key::move1, 1);  // not a state: the hold's clock
  }
  value(u, U::state) = bystander_state::knocked_away;
  ::set_state(value(u, U::timer), KnockedStage::just_hit);
}

}  // namespace

void update_bystander(GameFrame& f, FrameObject& box) {
  FrameObject* found = bystander_of(f, box);
  if (found == nullptr || get(f, Key::starting) < kActsFrom) return;
  Sprite& u = sprite_of(*found);
  if (value(u, U::timer) < 0) {
    value(u, U::timer) += frame_units();
    if (value(u, U::timer) > 0) value(u, U::timer) = 0;
  }
  wander(box, u);
  if (value(u, U::state) == bystander_state::free) cough(box, u);
  if (value(u, U::state) == bystander_state::held) held(f, box, u);
  if (value(u, U::state) == bystander_state::knocked_away) knocked_away(f, box, u);
}

void update_bystander_body(GameFrame& f, FrameObject& box) {
  FrameObject* found = bystander_of(f, box);
  if (found == nullptr) return;
  Sprite& u = sprite_of(*found);
  u.color = Color{255, 255, 255, u.color.a};
  sprite_of(box).set_height(static_cast<float>(value(box, N::height)));
  if (value(box, N::direction) == 0) value(box, N::direction) = 1;
  box.set_position(round_half_up(value(box, N::x)), round_half_up(value(box, N::y)));
  u.set_position(box.exact_x, box.exact_y);
  u.set_width(static_cast<float>(u.image_width() * 2.0 * value(box, N::direction)));
  if (npc_hurt(box)) {
    jitter_body(u, box.exact_x, box.exact_y, kHurtShakeReach);
    u.color = Color{255, 0, 0, u.color.a};
    f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "shot_a_usselt", 0);
  }
  const double health = value(box, N::health);
  if (health > kUntouched) text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  if (health > kKnockedHealth && health <= kUntouched) {
    value(box, N::health) = kKnockedHealth;
    text(box, N::weakmulti) = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
    global_number(f, global_value::hit_stop_timer) = kKnockHitStop;
    play_sound_call(f, sound_id::crumble, 0.6, box.exact_x, -2, {type_id::NPC, type_id::N_Usselt});
    knock_bystander_free(f, u);
  }
  if (value(box, N::health) < kUntouched) sprite_of(box).set_height(static_cast<float>(kShrunkHeight));
}

}  // namespace gas_boss
