// The eye pounder (kind 29): a large eye that runs along the floor. It idles until it sees the
// protagonist, shows it has spotted him, runs at him and pounds the ground in front of it, which
// hurts, throws a goop wave and smashes red blocks. Light blinds it, and only then can it be hurt.
// Running into it hurts; a crushing prop kills it; one placed with the kill-record marker stays
// dead once killed. Its NPC box is moved by the common enemy motion; its body, an EyePounderBody,
// keeps the state and is drawn on the box.
//
// The body's `state` is idle, chase, pound or blinded; the state is read again before each step,
// so a state entered by one step runs its own step in the same pass.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace P = alt::EyePounderBody;

enum class EyePounderState : int { idle = 0, chase = 1, pound = 2, blinded = 3 };

const std::string kShut = "0,0,0,0,0,0,0,0,0,0";
const std::string kBlindedWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr double kWidth = 32, kHeight = 120, kHealth = 60, kMaxSpeed = 600, kDecelerate = 400, kQuads = 15;
constexpr double kLooking = -1, kSawPlayer = -2;
constexpr double kContactDamage = 20;
constexpr int kHitBoxSize = 8;
// Spotting: "Eye Spot" from 20 ticks, the chase at 65; none while the room is darkened to 90.
constexpr double kSpotShown = 20, kSpotMark = 30, kSpotDone = 65, kDarkRoom = 90;
constexpr int kSpottedFrame = 33, kBlindedMarkFrame = 27;
// The chase: a push of 100 from rest, the run animation from 6 to 17 with the speed.
constexpr double kStartSpeed = 100, kChaseDecelerate = 200, kRunBase = 6, kRunRange = 11;
constexpr int kStepFrame1 = 1, kStepFrame2 = 5;
constexpr double kStepShake = 6, kStepVolume = -5;
// Near: 128 pixels to the side, from 62 above his feet to 64 below; behind for 25 ticks turns it.
constexpr double kNearX = 128, kNearAbove = 62, kNearBelow = 64, kBehindTicks = 25, kLookAhead = 64;
// The pound: a sound at frame 6, the strike at 7, back to the chase from frame 13.
constexpr double kPoundDecelerate = 2000, kBlindDecelerate = 3000;
constexpr int kPoundSoundFrame = 6, kStrikeFrame = 7, kPoundEndFrame = 13;
constexpr double kStrikeReach = 64, kWaveSpeed = 500, kPoundShake = 10, kPoundShakeSpeed = 12;
// Blocks smashed: from 160 above its feet to 8 below, 128 ahead facing right, 192 facing left.
constexpr double kSmashAbove = 160, kSmashBelow = 8, kSmashRight = 128, kSmashLeft = 192;
// Blinded: held in frames 4 and 5 until 20 ticks after the light, back to the chase at frame 7.
constexpr double kBlindRecovery = 20, kBlindPuffRise = 64, kBlindPitch = 4, kBlindVolume = -5;
constexpr int kBlindHoldFirst = 4, kBlindHoldLast = 5, kBlindEndFrame = 7;
constexpr int kCrushFrame = 7;
constexpr double kCrushPitch = 0.8, kCrushPitchStep = 0.001, kCrushVolume = -4.5;
constexpr int kCrushPitchSteps = 200;
constexpr int kSmallShake = 2, kHurtShake = 8;
constexpr double kDying = -100;
// Its kill is remembered when its data's first token is this.
constexpr int kRemembered = 9;

EyePounderState state_of(const FrameObject& b) { return state_in<EyePounderState>(v(b, P::state)); }
void enter(FrameObject& b, EyePounderState s) {
  v(b, P::state) = as_number(s);
  v(b, P::step_counter) = 0;
}

constexpr auto play_at = kind_sound<type_id::NPC>;

// The mark over the eye: an Effects of the alert kind that follows the NPC, at its feet less its
// drawn height.
Sprite& spawn_eye_mark(GameFrame& f, FrameObject& n, int frame) {
  Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  value(mark, alt::Effects::x) = n.exact_x;
  value(mark, alt::Effects::y) = n.exact_y - sprite_of(n).get_height();
  value(mark, alt::Effects::movedir) = value(n, N::id);
  mark.force_frame(frame);
  return mark;
}

void show_anew(Sprite& b, const char* animation) {
  b.set_animation(animation);
  b.restart_animation();
}

// --- set-up ---

void eye_pounder_setup(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& b = make_owner_body(f, n, type_id::EyePounderBody, n.exact_x, n.exact_y, level_layer::sprites);
  v(b, P::setup_x) = n.exact_x;
  v(b, P::setup_y) = n.exact_y;
  b.set_animation("Eye Idle");
  b.move_to_back();
  Sprite& box = sprite_of(n);
  value(n, N::width) = kWidth;
  value(n, N::height) = kHeight;
  box.set_width(static_cast<float>(kWidth));
  box.set_height(static_cast<float>(kHeight));
  value(n, N::maxhealth) = kHealth;
  value(n, N::health) = kHealth;
  value(n, N::maxspeed) = kMaxSpeed;
  value(n, N::decelerate) = kDecelerate;
  value(n, N::vulnerable) = 1;
  value(n, N::stompable) = 0;
  value(n, N::enabled) = 1;
  value(n, N::quads) = kQuads;
  value(n, N::light) = npc_light::dark;
  value(n, N::findplayer) = kLooking;
  text(n, N::weaknesses) = kShut;
}

// --- the states ---

void idle_step(GameFrame& f, Sprite& b, FrameObject& n) {
  if (v(b, P::step_counter) <= 0 && story_number(f, HT_SLOT(), story_flag::subtractive) < kDarkRoom &&
      value(n, N::light) == npc_light::dark && value(n, N::findplayer) == kSawPlayer) {
    v(b, P::step_counter) = 1;
  }
  if (v(b, P::step_counter) <= 0) return;
  v(b, P::step_counter) += frame_units();
  if (clock_step_due(v(b, P::step_counter), frame_units(), kSpotShown, kSpotMark)) {
    b.set_animation("Eye Spot");
    v(b, P::step_counter) = kSpotMark;
    value(n, N::direction) = sign(protagonist(f).exact_x - n.exact_x);
    value(spawn_eye_mark(f, n, kSpottedFrame), alt::Effects::variable) = 1;
  }
  if (v(b, P::step_counter) >= kSpotDone) enter(b, EyePounderState::chase);
}

void eye_pounder_run_speed(GameFrame& f, Sprite& b, FrameObject& n) {
  const double top = value(n, N::maxspeed);
  if (top != 0) b.set_animation_speed(static_cast<float>(std::fabs(value(n, N::speed)) / top * kRunRange + kRunBase));
  Area06State& area = f.state<Area06State>();
  struct Step {
    int frame;
    PassMemo* memo;
    double crash_pitch, stomp_pitch;
  };
  for (const Step& s : {Step{kStepFrame1, &area.run_step1, 2.5, 1.5}, Step{kStepFrame2, &area.run_step5, 2.1, 1.1}}) {
    if (b.get_frame() != s.frame || !s.memo->starts_run(f.frame_counter)) continue;
    play_at(f, sound_id::crash, s.crash_pitch, value(n, N::x), kStepVolume);
    play_at(f, sound_id::heavy_stomp, s.stomp_pitch, value(n, N::x), kStepVolume);
    shake_view(f, kStepShake);
  }
}

bool block_ahead(GameFrame& f, FrameObject& n) {
  const double x = n.exact_x, y = n.exact_y;
  n.set_position(x + value(n, N::direction) * kLookAhead, y);
  const int blocks = count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) {
    return value(g, alt::Gadget::kind) == gadget_kind::red_block && n.overlaps(g);
  });
  n.set_position(x, y);
  return blocks > 0;
}

void chase_step(GameFrame& f, Sprite& b, FrameObject& n) {
  if (!b.animation_is("Eye Run")) show_anew(b, "Eye Run");
  eye_pounder_run_speed(f, b, n);
  if (v(b, P::step_counter) == 0) {
    v(b, P::step_counter) = 1;
    value(n, N::moving) = 1;
    value(n, N::speed) = value(n, N::direction) * kStartSpeed;
    value(n, N::decelerate) = kChaseDecelerate;
  }
  FrameObject& m = protagonist(f);
  bool pound = std::fabs(m.exact_x - b.exact_x) <= kNearX && b.exact_y >= m.exact_y - kNearAbove &&
               b.exact_y <= m.exact_y + kNearBelow && value(m, alt::Mother::air) == air_state::grounded;
  if (sign(m.exact_x - b.exact_x) != value(n, N::direction)) {
    v(b, P::behind_ticks) += frame_units();
    if (v(b, P::behind_ticks) >= kBehindTicks) {
      v(b, P::behind_ticks) = 0;
      value(n, N::direction) = -value(n, N::direction);
      pound = true;
    }
  } else {
    v(b, P::behind_ticks) = 0;
  }
  if (value(n, N::colliding) != 0) {
    v(b, P::behind_ticks) = 0;
    value(n, N::direction) = -value(n, N::direction);
    pound = true;
  }
  if (block_ahead(f, n)) pound = true;
  if (pound) enter(b, EyePounderState::pound);
}

void smash_blocks(GameFrame& f, const FrameObject& b, const FrameObject& n) {
  const bool right = value(n, N::direction) > 0;
  const double from = right ? b.exact_x : b.exact_x - kSmashLeft;
  const double to = right ? b.exact_x + kSmashRight : b.exact_x;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::red_block) return;
    if (g.exact_y < b.exact_y - kSmashAbove || g.exact_y > b.exact_y + kSmashBelow) return;
    if (g.exact_x < from || g.exact_x >= to) return;
    value(g, alt::Gadget::RedBlock::break_now) = 1;
    value(g, alt::Gadget::RedBlock::chain) = 1;
  });
}

void eye_pounder_strike(GameFrame& f, Sprite& b, FrameObject& n) {
  const double dir = value(n, N::direction);
  const double px = value(n, N::x) + dir * kStrikeReach, py = value(n, N::y);
  play_at(f, sound_id::crumble, 1.2, px, -5);
  play_at(f, sound_id::crash, 0.65, px, -4);
  spawn_hitbox_call(f, "Collisions", px, py, "AnimFrame,5,Width,160,Height,160,HitPlayer,Damage,15", {type_id::NPC});
  spawn_effect_call(f, "Sprites", px, py, "AnimFrame,12,#SubOpacity,900,#Resize,2100", {type_id::NPC});
  std::string speed;
  number_to_string_into(dir * kWaveSpeed, speed);
  spawn_random_call(f, "Sprites", px, py,
                    property_text({"#Value2,11,#Value3,", speed, ",#Value5,1.5,#Value7,15,#Value6,50,#Value11,1"}),
                    {type_id::NPC});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kPoundShake, kPoundShakeSpeed);
  smash_blocks(f, b, n);
}

void pound_step(GameFrame& f, Sprite& b, FrameObject& n) {
  if (v(b, P::step_counter) == 0) {
    v(b, P::step_counter) = 1;
    value(n, N::moving) = 0;
    value(n, N::decelerate) = kPoundDecelerate;
    show_anew(b, "Eye Pound");
  }
  // Each mark of the ladder fires once its frame is reached, even when a long pass skips a frame.
  if (b.get_frame() >= kPoundSoundFrame && v(b, P::step_counter) < 2) {
    v(b, P::step_counter) = 2;
    play_at(f, sound_id::gong, 1, value(n, N::x), -2);
  }
  if (b.get_frame() >= kStrikeFrame && v(b, P::step_counter) < 3) {
    v(b, P::step_counter) = 3;
    eye_pounder_strike(f, b, n);
  }
  if (b.get_frame() >= kPoundEndFrame) {
    enter(b, EyePounderState::chase);
    show_anew(b, "Eye Idle");
  }
}

void blinded_step(GameFrame&, Sprite& b, FrameObject& n) {
  text(n, N::weaknesses) = kBlindedWeaknesses;
  if (value(n, N::light) == npc_light::lit) v(b, P::blinded_recovery) = 0;
  if (v(b, P::blinded_recovery) < kBlindRecovery && b.get_frame() > kBlindHoldLast) {
    b.force_frame(kBlindHoldFirst);
    b.resume_animation();
  }
  v(b, P::blinded_recovery) += frame_units();
  if (v(b, P::blinded_recovery) >= kBlindRecovery && b.get_frame() == kBlindEndFrame) {
    enter(b, EyePounderState::chase);
    v(b, P::blinded_recovery) = 0;
  }
}

// Light blinds an eye that is not blinded already.
void blind_check(GameFrame& f, Sprite& b, FrameObject& n) {
  value(n, N::weakangle) = 0;
  text(n, N::weaknesses) = kShut;
  if (value(n, N::light) != npc_light::lit) return;
  show_anew(b, "Eye Blinded");
  enter(b, EyePounderState::blinded);
  value(n, N::moving) = 0;
  value(n, N::decelerate) = kBlindDecelerate;
  spawn_eye_mark(f, n, kBlindedMarkFrame);
  if (value(n, N::onscreen) == 1) {
    spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y - kBlindPuffRise,
                      "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,300,#SubOpacity,600,#Opacity,200", {type_id::NPC});
    play_at(f, sound_id::discovery, kBlindPitch, b.exact_x, kBlindVolume);
  }
}

using PounderStep = void (*)(GameFrame&, Sprite&, FrameObject&);
constexpr StateStep<EyePounderState, PounderStep> kPounderSteps[] = {
    {EyePounderState::idle, idle_step},
    {EyePounderState::chase, chase_step},
    {EyePounderState::pound, pound_step},
};

void eye_pounder_states(GameFrame& f, Sprite& b, FrameObject& n) {
  for (const auto& row : kPounderSteps) {
    if (state_of(b) == row.state) row.step(f, b, n);
  }
  if (state_of(b) != EyePounderState::blinded) blind_check(f, b, n);
  if (state_of(b) == EyePounderState::blinded) blinded_step(f, b, n);
}

// --- the body on its box ---

void eye_pounder_follow_npc(GameFrame& f, Sprite& b, FrameObject& n) {
  const double x = round_half_up(value(n, N::x)), y = round_half_up(value(n, N::y));
  b.set_position(x, y);
  b.set_width(static_cast<float>(2.0 * b.image_width() * value(n, N::direction)));
  b.color = Color{kOpaque, kOpaque, kOpaque, b.color.a};
  if (state_of(b) == EyePounderState::blinded) b.set_x(b.exact_x - kSmallShake + random_int(2 * kSmallShake + 1));
  if (npc_hurt(n)) npc_hurt_shake(f, b);
  if (value(n, N::vulnerable) <= kDying) {
    jitter_body(b, x, y, kHurtShake);
    b.set_layer(level_layer::front);
    b.stop_animation();
    npc_remove_when_dead(f, b);
  }
}

void record_kill(GameFrame& f, FrameObject& n) {
  if (string_to_int(get_token_default(text(n, N::data), 1)) != kRemembered) return;
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::EyePounderBody, [&](FrameObject& b) {
    if (body == nullptr && v(b, P::npc_id) == value(n, N::id)) body = &b;
  });
  Hashtable* story = f.story_flags();
  if (body == nullptr || story == nullptr) return;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  std::string key = "eyezumbo_" + text(location, alt::LocationObject::area) + "_" + text(location, alt::LocationObject::room);
  key += "_" + number_to_string(v(*body, P::setup_x)) + "_" + number_to_string(v(*body, P::setup_y));
  story->set_int_if_absent(key, 1);
}

}  // namespace

void eye_pounder_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  start_new_npcs(f, eye_pounder_setup);
  for_each_instance(f, type_id::EyePounderBody, [&](FrameObject& b) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    const double id = v(b, P::npc_id);
    if (keep_selected(npcs, [id](FrameObject& n) { return value(n, N::id) == id && value(n, N::health) > 0; }) == 0) return;
    eye_pounder_states(f, sprite_of(b), *first_selected(npcs));
  });
  each_body_with_owner(f, type_id::EyePounderBody, [&](FrameObject&, FrameObject& n) {
    npc_contact_hit_box(f, n, n.overlaps(protagonist(f)), kHitBoxSize, kContactDamage);
  });
  const auto living = [](FrameObject& n) { return value(n, N::health) > 0; };
  const auto crushing = [](FrameObject& p) {
    const Sprite& s = sprite_of(p);
    return s.animation_is("a") && s.get_frame() == kCrushFrame;
  };
  if (count_where(f, type_id::NPC, SelectionStart::keep, living) > 0 &&
      count_where(f, type_id::RoomProp, SelectionStart::select_all, crushing) > 0) {
    for_each_where(f, type_id::RoomProp, SelectionStart::select_all, crushing, [&](FrameObject& prop) {
      for_each_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return living(n) && n.overlaps(prop); },
                     [&](FrameObject& n) {
                       value(n, N::health) -= value(n, N::maxhealth);
                       const double pitch = kCrushPitch + random_int(kCrushPitchSteps) * kCrushPitchStep;
                       play_channel_sound_call(f, sound_id::enemy_hit, pitch, value(n, N::x), kCrushVolume,
                                               sound_channel::enemy_hit, {type_id::RoomProp, type_id::NPC});
                     });
    });
  }
  each_body_with_owner(f, type_id::EyePounderBody, [&](FrameObject& body, FrameObject& n) {
    eye_pounder_follow_npc(f, sprite_of(body), n);
  });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (value(n, N::health) <= 0) record_kill(f, n);
  });
}
