// The shooter (kind 17): a walking cannon shell. Its NPC box walks under the common NPC motion;
// its body, an IsleShooterBody drawn at twice its image size, carries the phases. A shell starts
// empty (grey, harmless, no target) until a drifter (kind 6) climbs in; the live shell wakes,
// wanders, faces the protagonist and attacks with a stomp or a shot, in turn. A bomb dropped into
// its muzzle while it aims, or its own aimed lob sent back, overloads it: it smokes, shakes and
// throws the drifter out, empty again. A room can wreck a shell, which then slides off ever faster
// in smoke and fire and hurts by touch.
//
// Phases: empty, waking, ready (idle or walking), attacking, overloaded. The step timer of a
// phase drives its steps; the attack steps are windows, so a long frame never skips the blow.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace I = alt::IsleShooterBody;
namespace E = alt::Effects;
namespace R = alt::Randoms;

enum class ShellPhase : int { empty = 0, waking = 1, ready = 2, attacking = 3, overloaded = 4 };
// The steps of the ready phase.
enum class ReadyStep : int { idle = 0, start_walking = 1, walking = 2 };

const std::string kLiveWeaknesses = "0,0,0,0,0,0,0,0,1";
constexpr double kShellWidth = 32, kShellHeight = 132, kShellHealth = 200, kWalkSpeed = 200, kChallengeWalkSpeed = 300;
constexpr double kCooldown = -50, kUnstompable = -1;
constexpr double kWakeTicks = 35, kWakeShake = 10;
// The waking puffs: four, a quarter turn apart from 45 degrees, 25 under the shell's top.
constexpr double kWakePuffFirst = 45, kWakePuffTurn = 90, kWakePuffSpeed = 300, kPuffBelowTop = 25;
constexpr int kPuffCount = 4;
constexpr int kFlashFrame = 12;
constexpr double kWakeFlashOpacity = 160, kFlashFade = 2000;
// Ready: one in 80 twice over starts a walk of 80 + random(180) ticks, which runs out four times
// faster while he is behind it; the attack roll hits 11 times in 250.
constexpr int kIdleRoll = 80, kWalkRoll = 180, kAttackRoll = 250;
constexpr double kWalkFrom = 15, kWalkTo = 16, kWalkBase = 80, kBehindDrain = 180;
constexpr double kAttackFrom = 10, kAttackTo = 20, kAttackStart = 10;
constexpr double kAttackStepsEnd = 500;
constexpr int kStepFrameA = 4, kStepFrameB = 8;
constexpr double kStepFrequencyA = 2.2, kStepFrequencyB = 1.85, kStepVolume = -4;
// The stomp: the wind-up held on frame 4, the blow at 60 (frames 5 to 9 looping), recovering on
// frame 13 from 150, ready again at 175.
constexpr int kWindUpFrame = 4, kBlowFrame = 5, kBlowLoopEnd = 9, kRecoverFrame = 13;
constexpr double kBlowFrom = 60, kBlowHeld = 65, kRecoverFrom = 150, kRecoverHeld = 155, kStompEnd = 175;
constexpr double kSmallSparkEvery = 0.1, kLargeSparkEvery = 0.07, kSmallSpark = 0.6, kLargeSpark = 1.5;
constexpr int kSparkFrame = 68, kSparkFrames = 3, kSparkSpread = 41;
constexpr double kSparkSide = 20, kSparkOpacity = 200, kSparkFade = 1600;
constexpr double kStompFrequency = 1.2, kStompFlashOpacity = 200;
// The ground waves run both ways along the floor.
constexpr double kWaveSpeed = 500, kWaveLife = 60, kWaveDamage = 10;
const std::string kWaveList = "0,0,0,0,67";
// The shot: the aim held on frame 5, the burst at 50, the shot at 110, ready again at 158.
constexpr int kAimFrame = 5, kShotFrame = 6;
constexpr double kBurstFrom = 50, kBurstHeld = 60, kBurstAbove = 64;
constexpr double kShotFrom = 110, kShotHeld = 115, kShotEnd = 158;
constexpr double kShotFrequency = 1.5, kShotVolume = -4;
// The lobs: the aimed one on frame 94, the loose ones on frame 96.
constexpr int kAimedFrame = 94, kLooseFrame = 96, kLooseLobs = 3;
constexpr double kLobMark = 5, kLobSpeed = -1800, kAimedGravity = -650, kAimPerPixel = 1.21;
// The aimed lob's sideways value grows with his distance: held to 600, so a far protagonist is
// not answered with a lob that crosses the room in an instant.
constexpr double kAimedReach = 600;
constexpr int kLooseSideRoll = 350, kLooseGravityRoll = 600;
constexpr double kLooseSideBase = 50, kLooseGravityBase = -400;
// The muzzle: 48 either side of the shell, from 48 above its top to 80 below; a bomb counts only
// while the shell aims (frames 4 on, steps 10 to 105).
constexpr double kMuzzleSide = 48, kMuzzleAbove = 48, kMuzzleBelow = 80, kAimingTo = 105;
constexpr int kAimingFrame = 4;
// An explosive body of this class is a bomb, the only thing a muzzle swallows.
constexpr double kBombClass = 2;
constexpr double kSwallowFrequency = 0.8, kSwallowVolume = -1;
constexpr double kOverloadStart = 500, kOverloadShake = 550, kOverloadEnd = 630, kOverloadStepsEnd = 700;
constexpr double kSwallowPuffFirst = -45, kSwallowPuffTurn = 15, kSwallowPuffBase = 200, kSwallowPuffBelowTop = 24;
constexpr int kSwallowPuffRoll = 101;
constexpr double kSmokeEvery = 0.1, kSmokeUp = -90, kSmokeSpeed = 150, kSmokeScale = 0.6;
constexpr double kOverloadFrequency = 3, kOverloadVolume = -4, kOverloadShakeTicks = 2;
constexpr double kThrowBack = -800;
// The ejection: a splash, two sounds, the view shaken, and the drifter thrown out toward a point
// 180 to 307 above the shell and up to 64 to either side.
constexpr double kEjectFrequency = 1, kEjectVolume = 2, kEjectBoingFrequency = 0.9, kEjectBoingVolume = 3;
constexpr double kEjectShake = 5, kDrifterBelowTop = 20, kTargetSide = 64, kTargetAbove = 180;
constexpr int kTargetSideRoll = 128, kTargetAboveRoll = 128;
const std::string kDrifterTail = ",10,200,1";
// Empty and wrecked looks.
constexpr uint8_t kGrey = 192, kWreckG = 87, kWreckB = 87;
constexpr int kWreckShakeX = 4, kWreckShakeY = 5;
const std::string kWreckHit = "AnimFrame,5,HitPlayer,Damage,15,Width,40,Height,420";
constexpr double kWreckStill = -1, kWreckGain = 60;

ShellPhase phase(const FrameObject& s) { return static_cast<ShellPhase>(trunc_i32(value(s, I::phase))); }
bool in(const FrameObject& s, ShellPhase p) { return phase(s) == p; }
void set_phase(FrameObject& s, ShellPhase p) { set_state(value(s, I::phase), p); }
double& step(FrameObject& s) { return value(s, I::step_timer); }
bool at(const FrameObject& s, ReadyStep r) { return value(s, I::step_timer) == as_number(r); }
bool challenge(GameFrame& f) { return global_number(f, global_value::challenge_level) > 0; }
double top(const FrameObject& s) { return s.get_box_edge(BoxEdge::top); }
double toward_protagonist(GameFrame& f, const FrameObject& n) { return sign(protagonist(f).exact_x - n.exact_x); }
void tint(FrameObject& s, uint8_t r, uint8_t g, uint8_t b) { s.color = Color{r, g, b, s.color.a}; }
void run_on_at(Sprite& s, int frame) {
  s.force_frame(frame);
  s.resume_animation();
}

// The shooter's sounds and effects keep every shooter and shell selected.
constexpr auto shell_sound = kind_sound<type_id::NPC, type_id::IsleShooterBody>;
void shell_effect(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC, type_id::IsleShooterBody});
}

// The shells of an NPC, each with the NPC.
template <class Fn>
void each_shell(GameFrame& f, FrameObject& n, Fn fn) {
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (value(s, I::npc_id) == value(n, N::id)) fn(s);
  });
}

// --- set-up and the weakness rule ---

void shooter_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& s = make_owner_body(f, n, type_id::IsleShooterBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  s.move_to_back();
  value(s, I::attack_cooldown) = kCooldown;
  value(n, N::width) = kShellWidth;
  value(n, N::height) = kShellHeight;
  value(n, N::enabled) = 1;
  value(n, N::maxspeed) = kWalkSpeed;
  value(n, N::health) = kShellHealth;
  value(n, N::maxhealth) = kShellHealth;
  value(n, N::vulnerable) = 1;
  value(n, N::stompable) = kUnstompable;
  sprite_of(n).set_width(static_cast<float>(kShellWidth));
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  if (challenge(f)) value(n, N::maxspeed) = kChallengeWalkSpeed;
}

// An empty shell takes no damage and is no enemy; an occupied one is hurt only by type 9.
void shooter_weakness_rule(GameFrame& f, FrameObject& n) {
  bool empty = false, live = false;
  each_shell(f, n, [&](FrameObject& s) {
    empty = empty || in(s, ShellPhase::empty);
    live = live || value(s, I::phase) > 0;
  });
  if (empty) {
    text(n, N::weaknesses).clear();
    value(n, N::notenemy) = 1;
  }
  if (live) {
    text(n, N::weaknesses) = kLiveWeaknesses;
    value(n, N::notenemy) = 0;
  }
}

// --- waking ---

Sprite& smoke_puff(GameFrame& f, double x, double y, const char* animation, double dir, double speed) {
  Sprite& puff = *make_effect(f, x, y, level_layer::sprites);
  puff.set_animation(animation);
  value(puff, E::movedir) = dir;
  value(puff, E::movespeed) = speed;
  return puff;
}

Sprite& flash(GameFrame& f, double x, double y, double opacity) {
  Sprite& e = *make_effect(f, x, y, level_layer::sprites);
  e.force_frame(kFlashFrame);
  value(e, E::opacity) = opacity;
  value(e, E::subopacity) = kFlashFade;
  return e;
}

// Every waking shell greets the drifter with puffs and a flash; they all rise at the first of them.
void shooter_waking(GameFrame& f) {
  FrameObject* first = nullptr;
  double angle = 0;
  bool set_angle = false;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (!in(s, ShellPhase::waking) || step(s) != 0) return;
    if (first == nullptr) first = &s;
    tint(s, kOpaque, kOpaque, kOpaque);
    show_from_start(sprite_of(s), "Idle");
    value(s, I::shake_timer) = kWakeShake;
    if (!set_angle) angle = kWakePuffFirst;
    set_angle = true;
    const double x = first->exact_x, y = top(*first) + kPuffBelowTop;
    for (int i = 0; i < kPuffCount; ++i) {
      smoke_puff(f, x, y, "Smoke 1", angle, kWakePuffSpeed);
      angle += kWakePuffTurn;
    }
    flash(f, x, y, kWakeFlashOpacity);
  });
  const double ticks = frame_units();
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (in(s, ShellPhase::waking)) step(s) += ticks;
  });
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (!in(s, ShellPhase::waking) || step(s) < kWakeTicks) return;
    set_phase(s, ShellPhase::ready);
    step(s) = 0;
  });
}

// --- ready: idle, walking, the attack roll ---

// True on the first pass of a run of passes that show the frame (once however many shells do).
bool first_pass_showing(PassMemo& memo, int pass) { return memo.last_pass != pass && memo.starts_run(pass); }

void shooter_ready(GameFrame& f, FrameObject& n, FrameObject& s) {
  if (!in(s, ShellPhase::ready)) return;
  Sprite& body = sprite_of(s);
  if (at(s, ReadyStep::idle)) {
    value(s, I::idle_roll) = random_int(kIdleRoll);
    value(n, N::direction) = toward_protagonist(f, n);
    if (value(s, I::idle_roll) == kWalkFrom || value(s, I::idle_roll) == kWalkTo) {
      step(s) = as_number(ReadyStep::start_walking);
      value(s, I::walk_time) = kWalkBase + random_int(kWalkRoll);
    }
  }
  if (at(s, ReadyStep::start_walking) || at(s, ReadyStep::walking)) {
    value(s, I::walk_time) -= frame_units();
    if (at(s, ReadyStep::start_walking)) {
      step(s) = as_number(ReadyStep::walking);
      show_from_start(body, "Walk");
      value(n, N::moving) = 1;
    }
    if (value(n, N::direction) != toward_protagonist(f, n)) value(s, I::walk_time) -= kBehindDrain * dt();
    if (value(s, I::walk_time) <= 0) {
      step(s) = as_number(ReadyStep::idle);
      show_from_start(body, "Idle");
      value(n, N::moving) = 0;
    }
    Area03State& area = f.state<Area03State>();
    if (body.animation_is("Walk") && body.get_frame() == kStepFrameA &&
        first_pass_showing(area.step_frame4, f.frame_counter)) {
      shell_sound(f, sound_id::ignition, kStepFrequencyA, s.exact_x, kStepVolume);
    }
    if (body.animation_is("Walk") && body.get_frame() == kStepFrameB &&
        first_pass_showing(area.step_frame8, f.frame_counter)) {
      shell_sound(f, sound_id::ignition, kStepFrequencyB, s.exact_x, kStepVolume);
    }
  }
  if (value(s, I::attack_cooldown) < 0) value(s, I::attack_cooldown) += frame_units();
  if (value(s, I::step_timer) >= 0 && value(s, I::step_timer) <= 2 && value(s, I::attack_cooldown) >= 0 &&
      value(n, N::onscreen) == 1) {
    value(s, I::attack_cooldown) = random_int(kAttackRoll);
    if (value(s, I::attack_cooldown) >= kAttackFrom && value(s, I::attack_cooldown) <= kAttackTo) {
      step(s) = kAttackStart;
      value(s, I::attack_toggle) = 1 - value(s, I::attack_toggle);
      set_phase(s, ShellPhase::attacking);
      value(n, N::moving) = 0;
      value(n, N::stompable) = 0;
    }
  }
}

void end_attack(FrameObject& n, FrameObject& s) {
  step(s) = 0;
  set_phase(s, ShellPhase::ready);
  value(s, I::attack_cooldown) = kCooldown;
  show_from_start(sprite_of(s), "Idle");
  value(n, N::stompable) = kUnstompable;
}

bool attacking_with(const FrameObject& s, double toggle) {
  return in(s, ShellPhase::attacking) && value(s, I::attack_toggle) == toggle && value(s, I::step_timer) >= kAttackStart &&
         value(s, I::step_timer) < kAttackStepsEnd;
}

// --- the stomp ---

void spark(GameFrame& f, FrameObject& s, double scale) {
  const double dy = random_int(trunc_i32(sprite_of(s).get_height()));
  const double dx = random_int(static_cast<int>(kSparkSpread));
  Sprite& e = *make_effect(f, s.exact_x + kSparkSide - dx, top(s) + dy, level_layer::sprites);
  e.force_frame(kSparkFrame + random_int(kSparkFrames));
  value(e, E::opacity) = kSparkOpacity;
  value(e, E::subopacity) = kSparkFade;
  e.set_angle(static_cast<float>(random_int(4) * 90));
  e.set_width(static_cast<float>(e.get_width() * scale));
  e.set_height(static_cast<float>(e.get_height() * scale));
}

void ground_wave(GameFrame& f, FrameObject& s, double speed) {
  Sprite& w = *make_random(f, s.exact_x, s.get_box_edge(BoxEdge::bottom), level_layer::sprites);
  value(w, R::type) = random_type::generator;
  value(w, R::value2) = generator_kind::fire_wave;
  value(w, R::value3) = speed;
  value(w, R::value6) = kWaveLife;
  value(w, R::value7) = kWaveDamage;
  text(w, R::string) = kWaveList;
}

void shooter_stomp_attack(GameFrame& f, FrameObject& n, FrameObject& s) {
  if (!attacking_with(s, 1)) return;
  Sprite& body = sprite_of(s);
  Area03State& area = f.state<Area03State>();
  const double ticks = frame_units();
  if (step(s) == kAttackStart) show_from_start(body, "Shake");
  if (body.get_frame() == kWindUpFrame) body.force_frame(kWindUpFrame);
  if (step(s) < kBlowFrom && area.small_sparks.due(f.total_time, kSmallSparkEvery)) spark(f, s, kSmallSpark);
  if (clock_step_due(step(s), ticks, kBlowFrom, kBlowHeld)) {
    step(s) = kBlowHeld;
    run_on_at(body, kBlowFrame);
    shell_sound(f, sound_id::buzz, kStompFrequency, s.exact_x, 0);
    flash(f, s.exact_x, top(s) + kPuffBelowTop, kStompFlashOpacity).move_behind(s);
    ground_wave(f, s, kWaveSpeed);
    ground_wave(f, s, -kWaveSpeed);
  }
  if (step(s) >= kBlowFrom && body.get_frame() == kBlowLoopEnd) run_on_at(body, kBlowFrame);
  if (step(s) >= kBlowFrom && area.large_sparks.due(f.total_time, kLargeSparkEvery)) spark(f, s, kLargeSpark);
  if (clock_step_due(step(s), ticks, kRecoverFrom, kRecoverHeld)) {
    run_on_at(body, kRecoverFrame);
    step(s) = kRecoverHeld;
  }
  step(s) += ticks;
  if (step(s) >= kStompEnd) end_attack(n, s);
}

// --- the shot ---

Sprite& lob(GameFrame& f, FrameObject& n, FrameObject& s, int frame) {
  Sprite& body = sprite_of(s);
  Sprite& e = *make_effect(f, body.action_point_x(0), body.action_point_y(0), s.layer->index);
  value(e, E::type) = effect_kind::thrown_lit_bomb;
  e.force_frame(frame);
  value(e, E::variable5) = frame;
  value(e, E::variable3) = value(n, N::id);
  value(e, E::variable4) = kLobMark;
  value(e, E::movespeed) = kLobSpeed;
  return e;
}

void shooter_shot(GameFrame& f, FrameObject& n, FrameObject& s) {
  Sprite& body = sprite_of(s);
  Sprite& splash = *make_random(f, body.action_point_x(0), body.action_point_y(0), level_layer::sprites);
  value(splash, R::type) = random_type::generator;
  value(splash, R::value2) = generator_kind::spark_ring;
  const double dir = value(n, N::direction);
  for (int i = 0; i < kLooseLobs; ++i) {
    Sprite& e = lob(f, n, s, kLooseFrame);
    value(e, E::movedir) = (kLooseSideBase + random_int(kLooseSideRoll)) * dir;
    value(e, E::gravity) = kLooseGravityBase - random_int(kLooseGravityRoll);
  }
  Sprite& aimed = lob(f, n, s, kAimedFrame);
  value(aimed, E::variable) = 1;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(aimed, E::variable6) = next_id;
  const double reach = std::min(std::abs(aimed.exact_x - protagonist(f).exact_x) * kAimPerPixel, kAimedReach);
  value(aimed, E::movedir) = reach * dir;
  value(aimed, E::gravity) = kAimedGravity;
}

void shooter_shot_attack(GameFrame& f, FrameObject& n, FrameObject& s) {
  if (!attacking_with(s, 0)) return;
  Sprite& body = sprite_of(s);
  const double ticks = frame_units();
  if (step(s) == kAttackStart) {
    show_from_start(body, "Shoot");
    spawn_alert_mark(f, n);
  }
  if (body.get_frame() == kAimFrame) body.force_frame(kAimFrame);
  if (clock_step_due(step(s), ticks, kBurstFrom, kBurstHeld)) {
    set_param(f, 1, n.exact_x);
    set_param(f, 2, n.exact_y - kBurstAbove);
    call_group(f, spawn_burst_effect, {type_id::NPC, type_id::IsleShooterBody});
    step(s) = kBurstHeld;
  }
  if (clock_step_due(step(s), ticks, kShotFrom, kShotHeld)) {
    step(s) = kShotHeld;
    run_on_at(body, kShotFrame);
    shell_sound(f, sound_id::blast, kShotFrequency, s.exact_x, kShotVolume);
    shooter_shot(f, n, s);
  }
  step(s) += ticks;
  if (step(s) >= kShotEnd) end_attack(n, s);
}

// --- overload and ejection ---

void begin_overload(FrameObject& n) {
  value(n, N::moving) = 0;
  value(n, N::invincible) = 1;
  value(n, N::stompable) = 0;
}

bool in_muzzle(const FrameObject& bomb, const FrameObject& s) {
  const double t = top(s);
  return bomb.exact_y <= t + kMuzzleBelow && bomb.exact_y >= t - kMuzzleAbove && bomb.exact_x <= s.exact_x + kMuzzleSide &&
         bomb.exact_x >= s.exact_x - kMuzzleSide;
}

void shooter_bomb_check(GameFrame& f, FrameObject& n, FrameObject& s) {
  if (!attacking_with(s, 0) || sprite_of(s).get_frame() < kAimingFrame || step(s) >= kAimingTo) return;
  bool swallowed = false;
  // A bomb that exploded in the muzzle earlier in the pass is still listed: it is swallowed too.
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& bomb) {
    if (value(bomb, alt::ExplosiveBody::body_class) != kBombClass) return;
    if (!in_muzzle(bomb, s)) return;
    swallowed = true;
    // Swallowed: marked for the explosive code to take away.
    value(bomb, alt::ExplosiveBody::detonate) = 1;
  });
  if (!swallowed) return;
  play_sound_call(f, sound_id::squish, kSwallowFrequency, s.exact_x, kSwallowVolume,
                  {type_id::ExplosiveBody, type_id::NPC, type_id::IsleShooterBody});
  begin_overload(n);
  double angle = kSwallowPuffFirst;
  set_phase(s, ShellPhase::overloaded);
  step(s) = kOverloadStart;
  show_from_start(sprite_of(s), "Idle");
  for (int i = 0; i < kPuffCount; ++i) {
    smoke_puff(f, s.exact_x, top(s) + kSwallowPuffBelowTop, "Smoke 2", angle, kSwallowPuffBase + random_int(kSwallowPuffRoll));
    angle += kSwallowPuffTurn;
  }
}

// Its own aimed lob sent back overloads the shell at once, whatever it was doing.
void shooter_reflected_hit(GameFrame& f, FrameObject& n) {
  bool hit = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::thrown_lit_bomb || value(e, E::variable) != 1 ||
        value(e, E::variable2) != 1 || value(e, E::variable3) != value(n, N::id) || !e.overlaps(n)) {
      return;
    }
    e.destroy();
    hit = true;
  });
  if (!hit) return;
  begin_overload(n);
  each_shell(f, n, [](FrameObject& s) {
    set_phase(s, ShellPhase::overloaded);
    step(s) = kOverloadEnd;
  });
}

void shooter_eject(GameFrame& f, FrameObject& s) {
  const double x = s.exact_x, t = top(s);
  Sprite& splash = *make_random(f, x, t + kPuffBelowTop, level_layer::sprites);
  value(splash, R::type) = random_type::generator;
  value(splash, R::value2) = generator_kind::spark_ring;
  shell_sound(f, sound_id::recoil, kEjectFrequency, x, kEjectVolume);
  shell_sound(f, sound_id::boing, kEjectBoingFrequency, x, kEjectBoingVolume);
  shake_view(f, kEjectShake);
  Sprite& drifter = new_sprite(f, type_id::NPC, x, t + kDrifterBelowTop, level_layer::sprites);
  value(drifter, N::type) = npc_kind::first_area_enemy;
  const double target_y = s.exact_y - kTargetAbove - random_int(kTargetAboveRoll);
  const double target_x = s.exact_x - kTargetSide + random_int(kTargetSideRoll);
  text(drifter, N::data) = number_to_string(target_x) + "," + number_to_string(target_y) + kDrifterTail;
}

void shooter_overload(GameFrame& f, FrameObject& n, FrameObject& s) {
  if (!in(s, ShellPhase::overloaded) || step(s) < kOverloadStart || step(s) >= kOverloadStepsEnd) return;
  Sprite& body = sprite_of(s);
  if (step(s) < kOverloadShake) body.force_frame(1);
  if (step(s) >= kOverloadShake && body.get_frame() == 1) run_on_at(body, 2);
  if (f.state<Area03State>().overload_smoke.due(f.total_time, kSmokeEvery)) {
    const double dy = random_int(trunc_i32(body.get_height()));
    const double dx = random_int(static_cast<int>(kSparkSpread));
    Sprite& puff = smoke_puff(f, s.exact_x + kSparkSide - dx, top(s) + dy, "Smoke 1", kSmokeUp, kSmokeSpeed);
    puff.set_width(static_cast<float>(puff.get_width() * kSmokeScale));
    puff.set_height(static_cast<float>(puff.get_height() * kSmokeScale));
    if (step(s) >= kOverloadShake) {
      shell_sound(f, sound_id::ball_burst, kOverloadFrequency, s.exact_x, kOverloadVolume);
      value(s, I::shake_timer) = kOverloadShakeTicks;
    }
  }
  step(s) += frame_units();
  if (step(s) < kOverloadEnd) return;
  step(s) = 0;
  set_phase(s, ShellPhase::empty);
  value(s, I::claimed) = 0;
  value(s, I::attack_cooldown) = 0;
  show_from_start(body, "Default");
  value(n, N::stompable) = 0;
  value(n, N::invincible) = 0;
  value(n, N::speed) = value(n, N::direction) * kThrowBack;
  shooter_eject(f, s);
}

void shooter_empty_look(FrameObject& n, FrameObject& s) {
  if (!in(s, ShellPhase::empty)) return;
  tint(s, kGrey, kGrey, kGrey);
  value(n, N::moving) = 0;
  value(n, N::stompable) = 0;
  s.move_to_back();
}

// --- the wreck ---

std::string whole(double v) { return int_to_string(trunc_i32(v)); }

void shooter_wreck(GameFrame& f, FrameObject& n) {
  FrameObject* first = nullptr;
  FrameObject* first_sliding = nullptr;
  each_shell(f, n, [&](FrameObject& s) {
    if (value(s, I::wreck_speed) == 0) return;
    tint(s, kOpaque, kWreckG, kWreckB);
    if (first == nullptr) first = &s;
    if (first_sliding == nullptr && value(s, I::wreck_speed) != kWreckStill) first_sliding = &s;
  });
  if (first == nullptr) return;
  if (first_sliding != nullptr) value(n, N::x) += value(*first_sliding, I::wreck_speed) * dt();
  each_shell(f, n, [&](FrameObject& s) {
    double& speed = value(s, I::wreck_speed);
    if (speed != 0) speed += sign(speed) * kWreckGain * dt();
  });
  Area03State& area = f.state<Area03State>();
  const double x = first->exact_x, y = first->exact_y, now = f.total_time;
  if (area.wreck_smoke.due(now, 0.1)) {
    const std::string speed = whole(100 + random_int(100));
    const double dy = random_int(90), dx = random_int(49);
    shell_effect(f, "Back", x - 24 + dx, y - 8 - dy, "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed," + speed);
  }
  if (area.wreck_debris.due(now, 0.08)) {
    const std::string gravity = whole(-1500 - random_int(300));
    const std::string dir = whole(200 + random_int(400));
    const double dy = random_int(8), dx = random_int(13);
    shell_effect(f, "Back", x - 6 + dx, y - 82 - dy,
                 "AnimFrame,4,#MoveDir," + dir + ",#MoveSpeed,-4300,#Gravity," + gravity +
                     ",#Resize,-60,Width*,0.45,Height*,0.45");
  }
  if (area.wreck_blast.due(now, 0.12)) {
    const std::string speed = whole(100 + random_int(100));
    const double dy = random_int(90), dx = random_int(49);
    shell_effect(f, "Sprites", x - 24 + dx, y - 8 - dy, "Animation,Explosion 3,#MoveDir,-90,#MoveSpeed," + speed);
  }
  if (area.wreck_marker.due(now, 0.1)) {
    shell_effect(f, "Back", kParkedX, 0,
                 "#Type,1,#X," + number_to_string(x) + ",#Y," + number_to_string(y - 48) + ",#MoveDir," +
                     whole(45 - random_int(90)) + ",Filter,909055");
  }
  if (area.wreck_flare.due(now, 0.1)) {
    shell_effect(f, "Back", x, y - 88, "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,800");
  }
  each_shell(f, n, [&](FrameObject& s) {
    if (value(s, I::wreck_speed) == 0 || value(s, I::phase) <= 0) return;
    text(n, N::weaknesses) = kLiveWeaknesses;
    value(n, N::notenemy) = 0;
  });
}

// --- the shell on its NPC ---

void shooter_place_shell(GameFrame& f, FrameObject& s, FrameObject& n) {
  Sprite& body = sprite_of(s);
  const double x = round_half_up(value(n, N::x)), y = round_half_up(value(n, N::y));
  body.set_position(x, y);
  body.set_width(static_cast<float>(body.image_width() * 2.0 * value(n, N::direction)));
  tint(s, kOpaque, kOpaque, kOpaque);
  if (npc_hurt(n)) {
    jitter_body(s, x, y, kHurtShakeReach);
    tint(s, kOpaque, 0, 0);
    value(n, N::stompable) = 0;
  }
  if (value(s, I::wreck_speed) == 0 && in(s, ShellPhase::empty)) tint(s, kGrey, kGrey, kGrey);
  if (value(s, I::wreck_speed) != 0) {
    const double dy = random_int(kWreckShakeY);
    const double dx = random_int(2 * kWreckShakeX + 1);
    body.set_position(x - kWreckShakeX + dx, y + dy);
    tint(s, kOpaque, kWreckG, kWreckB);
    spawn_hitbox_call(f, "Collisions", s.exact_x, s.exact_y, kWreckHit, {type_id::NPC});
  }
  if (value(s, I::shake_timer) > 0) {
    jitter_body(s, x, y, kHurtShakeReach);
    value(s, I::shake_timer) -= frame_units();
  }
}

void shooter_main_group(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, shooter_setup);
  for_each_selected(npcs, [&](FrameObject& n) { shooter_weakness_rule(f, n); });
  shooter_waking(f);
  for_each_selected(npcs, [&](FrameObject& n) {
    each_shell(f, n, [&](FrameObject& s) { shooter_ready(f, n, s); });
    each_shell(f, n, [&](FrameObject& s) { shooter_stomp_attack(f, n, s); });
    each_shell(f, n, [&](FrameObject& s) { shooter_shot_attack(f, n, s); });
    each_shell(f, n, [&](FrameObject& s) { shooter_bomb_check(f, n, s); });
    shooter_reflected_hit(f, n);
    each_shell(f, n, [&](FrameObject& s) { shooter_overload(f, n, s); });
    each_shell(f, n, [&](FrameObject& s) { shooter_empty_look(n, s); });
  });
  for_each_selected(npcs, [&](FrameObject& n) { shooter_wreck(f, n); });
  for_each_selected(npcs, [&](FrameObject& n) {
    bool live = false;
    each_shell(f, n, [&](FrameObject& s) { live = live || !in(s, ShellPhase::empty); });
    if (!live) return;
    npc_contact_damage(f, n);
    sprite_of(n).set_width(static_cast<float>(value(n, N::width)));
    sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  });
  each_body_with_owner(f, type_id::IsleShooterBody, [&](FrameObject& s, FrameObject& n) { shooter_place_shell(f, s, n); });
}

}  // namespace

void shooter_events(GameFrame& f) {
  if (area03_kind_on(f, npc_kind::shooter)) shooter_main_group(f);
}
