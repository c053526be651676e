// The glasses scene: the fight against White, the island-town fighter in glasses. An invisible NPC
// box of the fighter's kind carries his logic; every N_White sprite is drawn on it. He walks to
// keep his distance, then alternates two attacks (the point attack first, then the red-glasses
// beam); weakened to 40 % he crouches and heals until the companion (N_Yeska) runs in and punches
// a seed into him; each seed drains his health, and the third finishes him. His defeat hands the
// two over to actors for cutscene 2 and switches the scene off.
//
// Steps on the phase clock "behave2" fire as the clock crosses their start and move it on, so a
// long frame never skips one. Steps that need a sprite (the first N_White, a paired N_Yeska) are
// skipped while there is none.

#include <array>
#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/glasses_scene.h"
#include "game/kit/fight_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
using namespace fight_keys::verbs;

using glasses_fight::BeamVariant;
using glasses_fight::CompanionMode;
using glasses_fight::Key;
using glasses_fight::NextAttack;
using glasses_fight::WhiteState;

// The scene's own timers and the buffer its built property lists go into.
struct GlassesSceneState {
  EverySecondsMemo beam_shake{0}, after_image{0}, seed_spray{0};
  std::string list;
};

// Walking: he keeps 240 to 420 pixels from the protagonist, never backing into the outer 160
// pixels of the view; his first attack comes at 50.
constexpr double kTooClose = 240, kFarEnough = 420, kViewMargin = 160, kViewWidth = 1280, kAttackAt = 50;
// The beam (clock in double ticks): glint at 8, beam at 100, frame hold from 45, the hold from 150.
constexpr double kGlintFrom = 8, kGlintPast = 18, kBeamFrom = 100, kBeamPast = 110, kHoldFrom = 45, kBeamHold = 150;
constexpr int kBeamHoldFrame = 6;
constexpr double kBeamShakeEvery = 0.1, kBeamShake = 2, kBeamDx = 30, kBeamDy = 70, kGlintDy = 112;
constexpr double kBeamValue10 = 175, kBeamValue11 = 65, kBeamValue13 = 40;
// The protagonist behind him on the ground after 130 turns the beam into the point attack.
constexpr double kBehindFrom = 130;
// The point attack: arm up held at frame 3, the dash at 50, after-images until 105, over at 120.
constexpr int kArmUpFrame = 3;
constexpr double kDashFrom = 50, kDashPast = 70, kDashSpeed = 1500, kAfterImagesUntil = 105, kPointOver = 120;
constexpr double kAfterImageEvery = 0.05;
// Weakened at 40 % of his health; the seed phase's timeline.
constexpr double kWeakenedShare = 0.4;
constexpr int kCrouchHeldFrame = 4;
constexpr double kHealPerSecond = 500, kChargeFrom = 35, kChargePast = 55, kBlowFrom = 500, kBlowPast = 510;
constexpr double kKnockSpeed = -800, kSprayUntil = 660, kSprayEvery = 0.11, kCounterFrom = 550, kCounterPast = 560;
constexpr double kBackToWalking = 660, kFinishingSeeds = 5;
constexpr int kSeedBurst = 5;
constexpr double kViewInner = 128, kCounterDy = 96;
// The companion's run (90 to 400), the punch (420) and its landing on frame 5 of "Punch".
constexpr double kRunFrom = 90, kRunUntil = 400, kReached = 400, kPunchFrom = 420, kPunchPast = 430, kPunchLanded = 500;
constexpr double kReach = 64, kEdgeNear = 128, kEdgeFar = 1152, kPunchShake = 10;
constexpr int kPunchFrame = 5;
// His contact box, and the draw: twice his image, shaking 6 pixels while hurt.
constexpr double kContactDy = 8, kHurtBelow = -10;
constexpr int kShakeReach = 6;
// The actors of the cutscene that follows his defeat.
constexpr double kCompanionActor = 6, kWhiteActor = 7, kDefeatCutscene = 2;

bool is_white(const FrameObject& n) { return value(n, N::type) == isle_box::glasses_fighter; }
bool is_companion(const FrameObject& n) { return value(n, N::type) == npc_kind::shotgun_companion; }

bool white_exists(GameFrame& f) {
  return count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_white(n); }) > 0;
}
// Each of White's boxes, with its index among them.
template <class Fn>
void for_each_white(GameFrame& f, Fn fn) {
  int i = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (is_white(n)) fn(n, i++);
  });
}
bool behave_is(GameFrame& f, WhiteState s) { return state_is(f, Key::behave, s); }
void set_behave(GameFrame& f, WhiteState s) { set_state(f, Key::behave, s); }

Sprite* first_sprite(GameFrame& f, int type) {
  return f.instances(type).empty() ? nullptr : &sprite_of(*first_of(f, type));
}
// The i-th instance of a sprite list, cycling; null while it has none.
Sprite* paired_sprite(GameFrame& f, int type, int i) {
  return f.instances(type).empty() ? nullptr : as_sprite(partner(f, type, i));
}
template <class Fn>
void for_each_sprite(GameFrame& f, int type, Fn fn) {
  for_each_instance(f, type, [&](FrameObject& o) { fn(sprite_of(o)); });
}
void whites_show(GameFrame& f, const char* animation) {
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) { show_from_start(s, animation); });
}
void whites_hold_at(GameFrame& f, int frame) {
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) {
    if (s.get_frame() >= frame) s.force_frame(frame);
  });
}
void face_protagonist(GameFrame& f) {
  const double mx = protagonist(f).exact_x;
  for_each_white(f, [&](FrameObject& n, int) { value(n, N::direction) = sign(mx - value(n, N::x)); });
}
double width_sign(const Sprite& s) { return s.get_width() < 0 ? -1 : 1; }
void destroy_beams(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            [](FrameObject& p) { return value(p, alt::HudPiece::kind) == hud_piece_kind::laser_emitter; },
            [&](InstanceList&) { destroy_hud_pieces_of_kind(f, hud_piece_kind::laser_emitter); });
}
bool beam_exists(GameFrame& f) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& p) {
           return value(p, alt::HudPiece::kind) == hud_piece_kind::laser_emitter;
         }) > 0;
}
double tick_steps(GameFrame& f) { return get(f, Key::behave2); }

// --- walking ---

void init_glasses_scene_keys(GameFrame& f) {
  insert(f, Key::behave, as_number(WhiteState::walking));
  insert(f, Key::behave2, 0);  // the phase clock, not a state
  insert(f, Key::glasses, as_number(NextAttack::beam));
  insert(f, Key::glasses2, as_number(BeamVariant::first));
  insert(f, Key::endglasses, 0);
  insert(f, Key::healthloss, 0);
  insert(f, Key::seeds, 0);
  insert(f, Key::seeds2, 3);
  insert(f, Key::yeskashoot, 0);
}

// On the ground he shows "Default" while standing and "Walk" while he moves.
void white_walk_animation_events(GameFrame& f) {
  bool standing = false, moving = false;
  for_each_white(f, [&](FrameObject& n, int) {
    if (value(n, N::air) != air_state::grounded) return;
    standing = standing || value(n, N::moving) == 0;
    moving = moving || value(n, N::moving) == 1;
  });
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) {
    if (standing && !s.animation_is("Default")) show_from_start(s, "Default");
  });
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) {
    if (moving && !s.animation_is("Walk")) show_from_start(s, "Walk");
  });
}

void white_view_bounds(GameFrame& f) {
  const double left = first_of(f, type_id::ViewAnchor)->exact_x;
  for_each_white(f, [&](FrameObject& n, int) {
    double& direction = value(n, N::direction);
    const double x = value(n, N::x);
    if ((direction <= 0 && x < left + kViewMargin) || (direction == 1 && x >= left + kViewWidth - kViewMargin)) {
      direction = -direction;
      value(n, N::moving) = 0;
    }
  });
}

void white_keep_distance(GameFrame& f, double distance) {
  const double mx = protagonist(f).exact_x;
  if (distance < kTooClose) {
    for_each_white(f, [&](FrameObject& n, int) { value(n, N::direction) = sign(value(n, N::x) - mx); });
    white_view_bounds(f);
  } else if (distance < kFarEnough) {
    for_each_white(f, [](FrameObject& n, int) { value(n, N::moving) = 0; });
  }
}

// Walking: the clock, facing the protagonist, the walk's animation and the distance kept (the
// distance left in the scratch counter).
void white_walking_step(GameFrame& f) {
  if (!white_exists(f)) return;
  add(f, Key::behave2, frame_units());
  face_protagonist(f);
  white_walk_animation_events(f);
  for_each_white(f, [](FrameObject& n, int) { value(n, N::moving) = 1; });
  double distance = 0;
  for_each_white(f, [&](FrameObject& n, int i) {
    if (i == 0) distance = std::abs(protagonist(f).exact_x - value(n, N::x));
  });
  global_number(f, global_value::scratch_counter) = distance;
  white_keep_distance(f, distance);
}

// A shot of the companion's that meets White is marked as having hit.
void mark_effects_hitting_white(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::rocket_bomb) return;
    bool hits_white = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { hits_white = hits_white || (is_white(n) && e.overlaps(n)); });
    if (hits_white) value(e, alt::Effects::variable6) = 1;
  });
}

// --- the glasses beam ---

void white_glasses_flash(GameFrame& f, const Sprite& w) {
  static const std::string kSmoke = "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,#Value9,2400,!String,Explosion 3,#Grey,18";
  static const std::string kGlint = "Behind,N_White,AnimFrame,7,Height*,0.2,Width*,0.2,#Resize,1600,#SubOpacity,400,Filter,255";
  spawn_random_call(f, "Sprites", w.exact_x, w.exact_y - kGlintDy, kSmoke);
  spawn_effect_call(f, "Sprites", w.exact_x, w.exact_y - kGlintDy, kGlint);
}

void white_red_beam_sweep(GameFrame& f, FrameObject& beam, double s) {
  namespace H = alt::HudPiece;
  if (state_is(f, Key::glasses2, BeamVariant::first)) {
    value(beam, H::value10) = 67 * s - 90;
    value(beam, H::value11) = 105 * s;
    value(beam, H::value13) = 22.5;
    value(beam, H::value12) = -110 * s;
    set(f, Key::endglasses, 90);
  } else if (state_is(f, Key::glasses2, BeamVariant::second)) {
    value(beam, H::value10) = 90 - 67 * s;
    value(beam, H::value11) = 115 * s;
    value(beam, H::value13) = 30;
    value(beam, H::value12) = 80 * s;
    set(f, Key::endglasses, 65);
  }
}

void white_beam_setup(GameFrame& f, FrameObject& beam, double s) {
  static const std::string kRedFlash = "AnimFrame,23,#Type,16,#SubOpacity,800,Filter,255,Width,1280,Height,720,Back";
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, kRedFlash);
  play_sound_call(f, sound_id::small_burst, 0.6, 0, -6);
  white_red_beam_sweep(f, beam, s);
}

void white_create_beam(GameFrame& f, const Sprite& w) {
  namespace H = alt::HudPiece;
  const double s = width_sign(w);
  Sprite& beam = new_sprite(f, type_id::HudPiece, w.exact_x + kBeamDx * s, w.exact_y - kBeamDy, level_layer::sprites);
  value(beam, H::kind) = hud_piece_kind::laser_emitter;
  value(beam, H::value10) = kBeamValue10;
  value(beam, H::value11) = kBeamValue11;
  value(beam, H::value13) = kBeamValue13;
  beam.set_visible(false);
  white_beam_setup(f, beam, s);
}

void white_glasses_attack(GameFrame& f) {
  GlassesSceneState& state = f.state<GlassesSceneState>();
  if (state.beam_shake.due(f.total_time, kBeamShakeEvery) && beam_exists(f)) {
    shake_view(f, kBeamShake);
  }
  const double double_ticks = 2 * frame_units();
  Sprite* w = first_sprite(f, type_id::N_White);
  if (clock_step_due(tick_steps(f), double_ticks, kGlintFrom, kGlintPast)) {
    set(f, Key::behave2, kGlintPast);
    if (w != nullptr) {
      play_sound_call(f, sound_id::bounce, 2, w->exact_x, -2);
      white_glasses_flash(f, *w);
    }
  }
  if (clock_step_due(tick_steps(f), double_ticks, kBeamFrom, kBeamPast)) {
    set(f, Key::behave2, kBeamPast);
    if (w != nullptr) {
      play_sound_call(f, sound_id::gong, 1, w->exact_x, -4);
      white_create_beam(f, *w);
    }
  }
  if (tick_steps(f) >= kHoldFrom) whites_hold_at(f, kBeamHoldFrame);
  if (tick_steps(f) >= kBeamHold) {
    add(f, Key::endglasses, -frame_units());
    if (get(f, Key::endglasses) <= 0) {
      set(f, Key::behave2, random_int(41) - 20);
      set_behave(f, WhiteState::walking);
      destroy_beams(f);
    }
  }
}

// The attacks alternate, the point attack first: "glasses" 1 is the point attack.
void white_put_on_glasses(GameFrame& f) {
  for_each_white(f, [](FrameObject& n, int) {
    value(n, N::moving) = 0;
    value(n, N::speed) = 0;
  });
  if (state_is(f, Key::glasses, NextAttack::beam)) whites_show(f, "Red Glasses");
  if (state_is(f, Key::glasses, NextAttack::point_attack)) set_behave(f, WhiteState::point_attack);
}

// Walking: at 50 on the clock the next attack starts.
void white_attack_when_due(GameFrame& f) {
  if (!(white_exists(f) && get(f, Key::behave2) >= kAttackAt)) return;
  face_protagonist(f);
  set(f, Key::behave2, 0);  // the phase clock, not a state
  set_behave(f, WhiteState::glasses_beam);
  set(f, Key::glasses, 1 - get(f, Key::glasses));
  set(f, Key::glasses2, random_int(2));
  white_put_on_glasses(f);
}

// The beam: its clock at twice the tick rate, and the attack on it.
void white_beam_step(GameFrame& f) {
  add(f, Key::behave2, frame_units());
  add(f, Key::behave2, frame_units());
  white_glasses_attack(f);
}

// From 130 on the beam's clock, the protagonist behind him on the ground turns the beam into the
// point attack.
void white_beam_turn_step(GameFrame& f) {
  if (!(get(f, Key::behave2) >= kBehindFrom && value(protagonist(f), alt::Mother::air) == air_state::grounded)) return;
  const double mx = protagonist(f).exact_x;
  bool behind = false;
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) { behind = behind || sign(mx - s.exact_x) != sign(s.get_width()); });
  if (behind) {
    set_behave(f, WhiteState::point_attack);
    set(f, Key::behave2, 0);  // the phase clock, not a state
  }
}

// --- the point attack ---

void white_point_attack_start(GameFrame& f) {
  static const std::string kSmoke =
      "Behind,N_White,#Value2,15,#Value1,8,#Value8,900,#Value9,2400,#Value6,5,#Directional,-600,#Grey,18";
  static const std::string kGlint = "Behind,N_White,AnimFrame,7,Height*,0.2,Width*,0.2,#Resize,1200,#SubOpacity,200";
  Sprite* w = first_sprite(f, type_id::N_White);
  if (white_exists(f) && w != nullptr) {
    whites_show(f, "Point Up");
    play_sound_call(f, sound_id::gong, 0.5, w->exact_x, -1, {type_id::NPC});
    spawn_random_call(f, "Sprites", w->exact_x, w->exact_y - kGlintDy, kSmoke, {type_id::NPC});
    spawn_effect_call(f, "Sprites", w->exact_x, w->exact_y - kGlintDy, kGlint, {type_id::NPC});
    face_protagonist(f);
  }
  destroy_beams(f);
}

void white_point_attack(GameFrame& f) {
  if (get(f, Key::behave2) == 0) white_point_attack_start(f);  // the phase clock, not a state
  const double ticks = frame_units();
  add(f, Key::behave2, ticks);
  whites_hold_at(f, kArmUpFrame);
  Sprite* w = first_sprite(f, type_id::N_White);
  if (clock_step_due(tick_steps(f), ticks, kDashFrom, kDashPast) && white_exists(f)) {
    whites_show(f, "Point");
    set(f, Key::behave2, kDashPast);
    if (w != nullptr) play_sound_call(f, sound_id::gong, 0.75, w->exact_x, -3, {type_id::NPC});
    play_sound_call(f, sound_id::small_burst, 2.1, 0, -8, {type_id::NPC});
    for_each_white(f, [](FrameObject& n, int) { value(n, N::speed) = value(n, N::direction) * kDashSpeed; });
  }
  if (tick_steps(f) >= kPointOver) {
    set_behave(f, WhiteState::walking);
    set(f, Key::behave2, random_int(41) - 20);
    whites_show(f, "Default");
  }
  GlassesSceneState& state = f.state<GlassesSceneState>();
  if (!state.after_image.due(f.total_time, kAfterImageEvery)) return;
  Sprite* pointing = nullptr;
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) {
    if (pointing == nullptr && s.animation_is("Point")) pointing = &s;
  });
  if (pointing == nullptr || tick_steps(f) >= kAfterImagesUntil) return;
  std::string& width = state.list;
  number_to_string_into(pointing->get_width(), width);
  spawn_effect_call(f, "Sprites", pointing->exact_x, pointing->exact_y,
                    property_text({"Behind,N_White,#SubOpacity,200,AnimFrame,116,Width,", width}), {type_id::N_White});
}

// --- weakened: the seed phase ---

void white_weakened_check(GameFrame& f) {
  if (behave_is(f, WhiteState::weakened)) return;
  bool weakened = false;
  for_each_white(f, [&](FrameObject& n, int) {
    if (value(n, N::health) > value(n, N::maxhealth) * kWeakenedShare) return;
    value(n, N::speed) = 0;
    value(n, N::moving) = 0;
    weakened = true;
  });
  if (!weakened) return;
  set_behave(f, WhiteState::weakened);
  set(f, Key::behave2, 0);  // the phase clock, not a state
  destroy_beams(f);
}

void white_clamp_health(GameFrame& f) {
  for_each_white(f, [](FrameObject& n, int) {
    if (value(n, N::health) > value(n, N::maxhealth)) value(n, N::health) = value(n, N::maxhealth);
  });
}

void white_keep_in_view(GameFrame& f) {
  const double left = first_of(f, type_id::ViewAnchor)->exact_x;
  for_each_white(f, [&](FrameObject& n, int) {
    double& x = value(n, N::x);
    if (x < left + kViewInner) x = left + kViewInner;
    if (x > left + kEdgeFar) x = left + kEdgeFar;
  });
}

// One seed particle thrown from the first N_White: its angle, gravity and direction drawn in that
// order, then the y and the x offset; the spray of the finishing blow is half the size.
void spawn_seed_particle(GameFrame& f, const Sprite& w, bool half_size) {
  GlassesSceneState& state = f.state<GlassesSceneState>();
  const int angle = random_int(1000) - 500;
  const int gravity = -random_int(400) - 500;
  const int direction = random_int(800) - 400;
  const double dy = random_int(17);
  const double dx = random_int(17);
  std::string& list = state.list;
  list.assign("AnimFrame,44,#Opacity,600,#SubOpacity,1000,#MoveDir,");
  list += std::to_string(direction);
  list += ",#MoveSpeed,-1200,#Gravity,";
  list += std::to_string(gravity);
  list += ",#Angle,";
  list += std::to_string(angle);
  if (half_size) list += ",Width*,0.5,Height*,0.5";
  spawn_effect_call(f, "Front", w.exact_x - 8 + dx, w.exact_y - w.get_height() * 0.5 - 8 + dy, list, {type_id::NPC});
}

// The blow lands: five seed particles; the last seed locks the protagonist facing him while the
// music changes, and the charging flash goes.
void white_punched_events(GameFrame& f) {
  Sprite* w = first_sprite(f, type_id::N_White);
  if (w != nullptr) {
    for (int i = 0; i < kSeedBurst; ++i) spawn_seed_particle(f, *w, false);
  }
  if (get(f, Key::seeds) == get(f, Key::seeds2)) {
    add(f, Key::seeds, kFinishingSeeds);
    FrameObject& m = protagonist(f);
    if (w != nullptr) value(m, alt::Mother::direction) = sign(w->exact_x - m.exact_x);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    for_each_sprite(f, type_id::Tavik, [](Sprite& t) { show_from_start(t, "Idle"); });
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  }
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (value(r, alt::Randoms::type) == random_type::generator &&
        value(r, alt::Randoms::value2) == generator_kind::charging_flash) {
      r.destroy();
    }
  });
}

void white_seed_counter(GameFrame& f) {
  static const std::string kFirst = "#Type,3,AnimFrame,26", kSecond = "#Type,3,AnimFrame,27";
  const double seeds = get(f, Key::seeds);
  Sprite* w = first_sprite(f, type_id::N_White);
  if (w == nullptr || (seeds != 1 && seeds != 2)) return;
  spawn_effect_call(f, "Collisions", w->exact_x, w->exact_y - kCounterDy, seeds == 1 ? kFirst : kSecond, {type_id::NPC});
  play_sound_call(f, sound_id::save_written, 1.5, w->exact_x, -4, {type_id::NPC});
}

void white_seed_phase(GameFrame& f) {
  static const std::string kCharge = "#Value2,16,#Value3,900";
  const double ticks = frame_units();
  if (get(f, Key::behave2) == 0) {  // the phase clock, not a state
    whites_show(f, "Crouch");
    for_each_white(f, [](FrameObject& n, int) { text(n, N::weaknesses) = "0,0,0,0,0,0,0"; });
    destroy_beams(f);
  }
  if (tick_steps(f) < kBlowPast) {
    whites_hold_at(f, kCrouchHeldFrame);
    for_each_white(f, [](FrameObject& n, int) { value(n, N::health) += dt() * kHealPerSecond; });
    white_clamp_health(f);
  }
  Sprite* w = first_sprite(f, type_id::N_White);
  if (clock_step_due(tick_steps(f), ticks, kChargeFrom, kChargePast)) {
    set(f, Key::behave2, kChargePast);
    if (w != nullptr) spawn_random_call(f, "Front", w->exact_x, w->exact_y, kCharge, {type_id::NPC});
  }
  if (clock_step_due(tick_steps(f), ticks, kBlowFrom, kBlowPast)) {
    add(f, Key::seeds, 1);
    set(f, Key::behave2, kBlowPast);
    whites_show(f, "Punched");
    for_each_white(f, [&](FrameObject& n, int i) {
      if (Sprite* y = paired_sprite(f, type_id::N_Yeska, i)) value(n, N::direction) = sign(y->exact_x - value(n, N::x));
      value(n, N::speed) = value(n, N::direction) * kKnockSpeed;
    });
    white_punched_events(f);
  }
  GlassesSceneState& state = f.state<GlassesSceneState>();
  if (state.seed_spray.due(f.total_time, kSprayEvery) && get(f, Key::seeds) >= get(f, Key::seeds2) &&
      tick_steps(f) >= kBlowPast && tick_steps(f) < kSprayUntil) {
    if (w != nullptr) spawn_seed_particle(f, *w, true);
    white_keep_in_view(f);
  }
  if (clock_step_due(tick_steps(f), ticks, kCounterFrom, kCounterPast)) {
    set(f, Key::behave2, kCounterPast);
    white_seed_counter(f);
  }
  if (tick_steps(f) >= kBackToWalking && get(f, Key::seeds2) > get(f, Key::seeds)) {
    set_behave(f, WhiteState::walking);
    set(f, Key::behave2, 0);  // the phase clock, not a state
    set_state(f, Key::companion_mode, CompanionMode::follow);
  }
  if (get(f, Key::seeds) == 1) {
    for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
      const double kind = value(p, alt::HudPiece::kind);
      if (kind == hud_piece_kind::boss_bar_fill || kind == hud_piece_kind::boss_bar_back) value(p, alt::HudPiece::value16) = 0;
    });
  }
}

// --- the companion's punch ---

void companion_reach_white(GameFrame& f, FrameObject& c, int i) {
  Sprite* w = paired_sprite(f, type_id::N_White, i);
  if (w == nullptr) return;
  double& direction = value(c, N::direction);
  direction = value(c, N::x) >= w->exact_x ? -1 : 1;
  const double edge = first_sprite(f, type_id::ViewEdgeLeft) != nullptr
                          ? first_sprite(f, type_id::ViewEdgeLeft)->get_box_edge(BoxEdge::right)
                          : first_of(f, type_id::ViewAnchor)->exact_x;
  if (value(c, N::x) < edge + kEdgeNear) direction = -1;
  if (value(c, N::x) >= edge + kEdgeFar) direction = 1;
  set(f, Key::behave2, kReached);
  value(c, N::x) = w->exact_x - direction * kReach;
  value(c, N::moving) = 0;
  value(c, N::speed) = 0;
  for_each_sprite(f, type_id::N_Yeska, [](Sprite& y) { show_from_start(y, "Default"); });
}

void white_companion_punch_events(GameFrame& f) {
  const double ticks = frame_units();
  if (tick_steps(f) >= kRunFrom && tick_steps(f) < kRunUntil) {
    set_state(f, Key::companion_mode, CompanionMode::scripted);
    for_each_sprite(f, type_id::N_Yeska, [](Sprite& y) {
      if (!y.animation_is("Shotgun Run")) show_from_start(y, "Shotgun Run");
    });
    int i = 0;
    for_each_instance(f, type_id::NPC, [&](FrameObject& c) {
      if (!is_companion(c)) return;
      Sprite* w = paired_sprite(f, type_id::N_White, i);
      Sprite* y = paired_sprite(f, type_id::N_Yeska, i);
      if (w != nullptr && y != nullptr) value(c, N::direction) = sign(w->exact_x - y->exact_x);
      value(c, N::moving) = 1;
      value(c, N::speed) = value(c, N::direction) * value(c, N::maxspeed);
      if (w != nullptr && std::abs(value(c, N::x) - w->exact_x) <= kReach) companion_reach_white(f, c, i);
      ++i;
    });
  }
  if (clock_step_due(tick_steps(f), ticks, kPunchFrom, kPunchPast)) {
    set(f, Key::behave2, kPunchPast);
    for_each_sprite(f, type_id::N_Yeska, [](Sprite& y) { show_from_start(y, "Punch"); });
  }
  if (tick_steps(f) >= kPunchPast && tick_steps(f) < kPunchLanded) {
    bool landed = false;
    for_each_sprite(f, type_id::N_Yeska, [&](Sprite& y) { landed = landed || y.get_frame() == kPunchFrame; });
    if (landed) {
      set(f, Key::behave2, kPunchLanded);
      const double x = first_sprite(f, type_id::N_White) != nullptr ? first_sprite(f, type_id::N_White)->exact_x : 0;
      play_sound_call(f, sound_id::crumble, 0.75, x, 0, {type_id::NPC, type_id::N_Yeska});
      play_sound_call(f, sound_id::splat, 0.75, x, 0, {type_id::NPC, type_id::N_Yeska});
      shake_view(f, kPunchShake);
    }
  }
}

void white_seed_step(GameFrame& f) {
  if (white_exists(f)) white_seed_phase(f);
}

void white_companion_step(GameFrame& f) {
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_companion(n); }) == 0) return;
  set(f, Key::companion_attacking, 0);
  white_companion_punch_events(f);
}

void white_weakened_clock(GameFrame& f) { add(f, Key::behave2, frame_units()); }

// --- the defeat ---

void take_actor_place(GameFrame& f, double actor_id, int sprite_type) {
  int i = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != actor_id) return;
    Sprite* s = paired_sprite(f, sprite_type, i++);
    if (s == nullptr) return;
    d.set_position(s->exact_x, s->exact_y);
    value(d, alt::Demo::uid) = s->get_identity_value();
    value(d, alt::Demo::direction) = width_sign(*s);
    text(d, alt::Demo::animation) = s->get_animation_name();
  });
}

void white_defeat_scene_setup(GameFrame& f) {
  take_actor_place(f, kCompanionActor, type_id::N_Yeska);
  take_actor_place(f, kWhiteActor, type_id::N_White);
  start_cutscene_call(f, kDefeatCutscene, {type_id::NPC});
  f.state<Area03State>().glasses_scene = false;
}

bool white_defeat_check(GameFrame& f) {
  bool fallen = false;
  for_each_white(f, [&](FrameObject& n, int) { fallen = fallen || value(n, N::health) <= 0; });
  if (!fallen) return false;
  unlock_bgm(f);
  global_number(f, global_value::scratch_counter) = 1;
  for_each_sprite(f, type_id::N_White, [](Sprite& s) { s.move_to_front(); });
  white_defeat_scene_setup(f);
  return true;
}

// --- the drawing ---

void white_follow_hurt_shake(GameFrame& f) {
  if (!behave_is(f, WhiteState::weakened)) {
    for_each_white(f, [](FrameObject& n, int) { text(n, N::weaknesses) = "1,1,1,1,1,1,0"; });
  }
  bool hurt = false;
  for_each_white(f, [&](FrameObject& n, int) { hurt = hurt || value(n, N::vulnerable) <= kHurtBelow; });
  if (!hurt) return;
  for_each_sprite(f, type_id::N_White, [](Sprite& s) {
    jitter_body(s, s.exact_x, s.exact_y, kShakeReach);
    tint_isle_body(s, kOpaque, 0, 0);
  });
}

void draw_white(GameFrame& f) {
  int alive = 0;
  for_each_white(f, [&](FrameObject& n, int) { alive += value(n, N::health) > 0 ? 1 : 0; });
  if (alive == 0) return;
  InstanceList& npcs = f.instances(type_id::NPC);
  int i = 0;
  for_each_sprite(f, type_id::N_White, [&](Sprite& s) {
    // The i-th living box, cycling through them.
    const int wanted = i++ % alive;
    int seen = 0;
    FrameObject* box = nullptr;
    for (int k = 0; k < npcs.size() && box == nullptr; ++k) {
      FrameObject* n = npcs.instance(k);
      if (is_white(*n) && value(*n, N::health) > 0 && seen++ == wanted) box = n;
    }
    if (box == nullptr) return;
    place_at(s, round_half_up(value(*box, N::x)), round_half_up(value(*box, N::y)));
    tint_isle_body(s, kOpaque, kOpaque, kOpaque);
    s.set_width(static_cast<float>(s.image_width() * 2 * value(*box, N::direction)));
  });
  white_follow_hurt_shake(f);
}

WhiteState white_state(GameFrame& f) { return fight_keys::state<WhiteState>(f, Key::behave); }

using WhiteStep = void (*)(GameFrame&);
// The attacks, in order: an attack that starts, or a beam turned into the point attack, runs its
// first tick in the same pass; a beam that ends hands back to walking at once.
constexpr StateStep<WhiteState, WhiteStep> kAttackSteps[] = {
    {WhiteState::walking, white_attack_when_due},
    {WhiteState::glasses_beam, white_beam_step},
    {WhiteState::glasses_beam, white_beam_turn_step},
    {WhiteState::point_attack, white_point_attack},
};
// The weakened phase, in order: the seeds, the companion's run and punch, the clock; a seed phase
// that hands back to walking skips the rest.
constexpr StateStep<WhiteState, WhiteStep> kWeakenedSteps[] = {
    {WhiteState::weakened, white_seed_step},
    {WhiteState::weakened, white_companion_step},
    {WhiteState::weakened, white_weakened_clock},
};

}  // namespace

namespace glasses_fight {
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "behave"},
    {Key::behave2, "behave2"},
    {Key::glasses, "glasses"},
    {Key::glasses2, "glasses2"},
    {Key::endglasses, "endglasses"},
    {Key::healthloss, "healthloss"},
    {Key::seeds, "seeds"},
    {Key::seeds2, "seeds2"},
    {Key::yeskashoot, "yeskashoot"},
    {Key::makeyeskashoot, "makeyeskashoot"},
    {Key::companion_mode, "100mode", fight_keys::Table::story},
    {Key::companion_attacking, "100attacking", fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace glasses_fight

void glasses_scene_events(GameFrame& f) {
  if (!has(f, Key::behave)) init_glasses_scene_keys(f);
  remove(f, Key::makeyeskashoot);
  if (get(f, Key::behave) < as_number(WhiteState::weakened)) insert(f, Key::makeyeskashoot, 1);
  static const std::string kContact = "HitPlayer,Damage,10,Width,32,Height,96";
  Sprite* w = first_sprite(f, type_id::N_White);
  if (white_exists(f) && get(f, Key::behave) < as_number(WhiteState::weakened) && w != nullptr) {
    spawn_hitbox_call(f, "Collisions", w->exact_x, w->exact_y - w->get_height() * 0.5 + kContactDy, kContact, {type_id::NPC});
  }
  if (behave_is(f, WhiteState::walking)) white_walking_step(f);
  mark_effects_hitting_white(f);
  run_steps_in_order(kAttackSteps, [&] { return white_state(f); }, f);
  if (white_exists(f)) white_weakened_check(f);
  run_steps_in_order(kWeakenedSteps, [&] { return white_state(f); }, f);
  const double seeds = get(f, Key::seeds);
  if (seeds > 0) {
    for_each_white(f, [&](FrameObject& n, int) { value(n, N::health) -= seeds * frame_units(); });
  }
  bool fallen = false;
  if (white_exists(f)) {
    global_number(f, global_value::scratch_counter) = 0;
    fallen = white_defeat_check(f);
  }
  if (fallen) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (is_companion(n)) n.destroy();
    });
  }
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  });
  draw_white(f);
}
