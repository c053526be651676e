// The cave boss's eye: its crawl with the creature beside it, then the eye alone and its death.

#include "game/areas/area06/mountain_boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/extra/extra.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The cave boss's eye: the fight's phase through the intro, the red eyes kept on the core, the
// drips, and the crawl. The core (piece 2) clings to one of the cave's four lines (floor, left
// wall, ceiling, right wall), crawls along it with a bobbing gait, speeds up and brakes, turns back
// when it has passed the protagonist or left the view's window, and, after the fight's first
// phase, turns corners from one wall to the next; the arms roll while it crawls.

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// The side the core clings to, as its angle.
enum class EyeSide : int { floor = 0, left_wall = 90, ceiling = 180, right_wall = 270 };

constexpr double kBarKind = 3;
constexpr int kRedEye1 = 5, kRedEye2 = 6;
// Held 16 pixels inside its line, at four times the distance a second.
constexpr double kWallInset = 16, kHoldRate = 4;
// A crawl starts every 0 to 99 ticks in the first phase; -100 or below holds it.
constexpr double kTriggerHold = -100;
constexpr int kTriggerRange = 100;
// The turn: 19 ticks' delay inside the window, at once 480 pixels outside it; braking twice, and
// six times, the top speed a second.
constexpr double kWindowMargin = 480, kTurnDelayed = 1, kTurnNow = 20, kBrake = 2, kBrakeOutside = 4, kSpeedUp = 0.5;
constexpr double kGaitRate = 2, kCornerReach = 64, kBob = 2;
constexpr double kStunnedBehaviour = 4;
// The drips: blue goo every 0.2 s, a falling stone every 0.25 s.
constexpr double kGooPeriod = 0.2, kRockPeriod = 0.25;
constexpr int kGravityRange = 150;

bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }
bool is_rolling(const FrameObject& p) { return value(p, B::piece_group) == mountain_piece_group::arms; }

template <class Fn>
void with_core(GameFrame& f, Fn fn) {
  with_kept(f, type_id::BossPart, SelectionStart::keep, is_core, [&](InstanceList& parts) {
    for_each_selected(parts, [&](FrameObject& core) { fn(core); });
  });
}

// --- the intro ---

void eye_intro(GameFrame& f) {
  if (get(f, Key::active) == mountain_boss_phase::intro_start) {
    show_boss_health_bar_call(f, kBarKind, 0, {type_id::BossPart});
    if (Hashtable* story = f.story_flags()) {
      story->set_int_if_absent_cached(HT_SLOT(), "darkcave_boss", 1);
      story->set_int_if_absent_cached(HT_SLOT(), "-darkcave_boss", 1);
    }
    set(f, Key::scroll, 1);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  }
  if (get(f, Key::active) < mountain_boss_phase::fight) {
    add(f, Key::active, frame_units());
    if (get(f, Key::active) > mountain_boss_phase::fight) {
      set(f, Key::active, mountain_boss_phase::fight);
    }
  }
}

void eye_track_red_points(GameFrame& f) {
  with_core(f, [&](FrameObject& core) {
    const Sprite& s = sprite_of(core);
    set(f, Key::redeye1x, s.action_point_x(kRedEye1));
    set(f, Key::redeye1y, s.action_point_y(kRedEye1));
    set(f, Key::redeye2x, s.action_point_x(kRedEye2));
    set(f, Key::redeye2y, s.action_point_y(kRedEye2));
  });
}

// --- the crawl ---

void eye_hold_to_wall(GameFrame& f, FrameObject& core) {
  double& side = value(core, B::angle);
  if (side >= kFullTurn) side -= kFullTurn;
  if (side < 0) side += kFullTurn;
  const double pull = dt() * kHoldRate;
  switch (state_in<EyeSide>(side == std::trunc(side) ? side : -1)) {
    case EyeSide::floor:
      value(core, B::pos_y) += (get(f, Key::armbottomy) - kWallInset - value(core, B::pos_y)) * pull;
      break;
    case EyeSide::left_wall:
      value(core, B::pos_x) += (get(f, Key::armleftx) + kWallInset - value(core, B::pos_x)) * pull;
      break;
    case EyeSide::ceiling:
      value(core, B::pos_y) += (get(f, Key::armtopy) + kWallInset - value(core, B::pos_y)) * pull;
      break;
    case EyeSide::right_wall:
      value(core, B::pos_x) += (get(f, Key::armrightx) - kWallInset - value(core, B::pos_x)) * pull;
      break;
  }
}

void eye_crawl_trigger(GameFrame& f) {
  const double wait = get(f, Key::random2);
  if (wait > kTriggerHold && wait < 0) set(f, Key::random2, 0);
  if (get(f, Key::random2) == 0) {
    set(f, Key::random2, random_int(kTriggerRange));
    set_state(f, Key::behave, EyeCrawl::crawling);
  }
}

void eye_turn_check(GameFrame& f, const FrameObject& core) {
  const double x = core.exact_x;
  const double low = get(f, Key::scrolll) - kWindowMargin;
  const double high = get(f, Key::scrollr) + kWindowMargin;
  const double dir = get(f, Key::dir);
  const double mother_x = protagonist(f).exact_x;
  const double toward = x > mother_x ? 1 : x < mother_x ? -1 : 0;
  if (dir != toward && get(f, Key::add) == 0 && x >= low && x <= high) {
    set(f, Key::add, kTurnDelayed);
  }
  // An eye that stopped right over him has "e_dir" 0 and crawls as one with 1 does (no heading
  // offset): past the window's low side it turns as that one does, or it would crawl off the
  // cave for good with the creature after it.
  if (x < low && get(f, Key::add) == 0 && get(f, Key::dir) != -1) {
    set(f, Key::add, kTurnNow);
  }
  if (x > high && get(f, Key::add) == 0 && get(f, Key::dir) == -1) {
    set(f, Key::add, kTurnNow);
  }
  if (get(f, Key::add) <= 0) return;
  add(f, Key::add, frame_units());
  const double top = get(f, Key::speedmax);
  if (get(f, Key::add) >= kTurnNow) {
    add(f, Key::speed, -top * dt() * kBrake);
    if (x < low || x > high) add(f, Key::speed, -top * dt() * kBrakeOutside);
    if (get(f, Key::speed) < 0) set(f, Key::speed, 0);
  }
  if (get(f, Key::add) >= kTurnNow && get(f, Key::speed) == 0) {
    set(f, Key::dir, -get(f, Key::dir));
    set(f, Key::add, 0);
  }
}

void eye_crawl_events(GameFrame& f) {
  if (get(f, Key::active) < mountain_boss_phase::eye_alone) {
    with_core(f, [&](FrameObject& core) { eye_turn_check(f, core); });
  }
  if (get(f, Key::add) == 0) {
    const double top = get(f, Key::speedmax);
    add(f, Key::speed, top * dt() * kSpeedUp);
    if (get(f, Key::speed) > top) set(f, Key::speed, top);
  }
  // The eye stands still while its effects cool down.
  const bool held = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                      return value(n, N::type) == mountain_boss_box::eye && value(n, N::MountainEye::effect_cooldown) > 0;
                    }) > 0;
  if (held && get(f, Key::speed) > 0) set(f, Key::speed, 0);
}

void eye_stopped(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_rolling(p)) return;
    value(p, B::ease_flag) = 0;
    value(p, B::pulse_phase) = 0;
  });
  if (get(f, Key::active) != mountain_boss_phase::fight) return;
  const double mother_x = protagonist(f).exact_x;
  with_core(f, [&](FrameObject& core) {
    const double x = core.exact_x;
    set(f, Key::dir, x > mother_x ? 1 : x < mother_x ? -1 : 0);
  });
}

// A corner sends the core to the next line, never back to the one it has just left.
void eye_corner_turns(GameFrame& f, FrameObject& core) {
  struct Corner {
    bool reached;
    EyeSide side;
  };
  const Corner corners[] = {
      {core.exact_x >= get(f, Key::armrightx) - kCornerReach, EyeSide::right_wall},
      {core.exact_y <= get(f, Key::armtopy) + kCornerReach, EyeSide::ceiling},
      {core.exact_x <= get(f, Key::armleftx) + kCornerReach, EyeSide::left_wall},
      {core.exact_y >= get(f, Key::armbottomy) - kCornerReach, EyeSide::floor},
  };
  for (const Corner& c : corners) {
    const double side = as_number(c.side);
    if (!c.reached || value(core, B::angle) == side || value(core, B::came_from) == side) continue;
    value(core, B::came_from) = value(core, B::angle);
    value(core, B::angle) = side;
  }
}

void eye_crawl_move(GameFrame& f) {
  const double offset = get(f, Key::dir) == -1 ? kHalfTurn : 0;
  with_core(f, [&](FrameObject& core) {
    const double speed = get(f, Key::speed);
    const double heading = value(core, B::angle) - offset;
    value(core, B::pos_x) += speed * cos_deg(heading) * dt();
    value(core, B::pos_y) += speed * sin_deg(heading) * dt();
    value(core, B::gait_phase) += speed * dt() * kGaitRate;
    const double top = get(f, Key::speedmax);
    if (get(f, Key::speed) > top) set(f, Key::speed, top);
    if (value(core, B::gait_phase) >= kFullTurn) value(core, B::gait_phase) -= kFullTurn;
  });
  const double speed = get(f, Key::speed);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!is_rolling(p)) return;
    value(p, B::ease_flag) = 1;
    value(p, B::pulse_phase) = 1;
    value(p, B::came_from) += speed * dt();
  });
  if (get(f, Key::active) != mountain_boss_phase::fight) {
    with_core(f, [&](FrameObject& core) { eye_corner_turns(f, core); });
  }
  if (get(f, Key::behave) != as_number(EyeCrawl::crawling)) {
    add(f, Key::speed, -get(f, Key::speedmax) * dt() * kBrake);
    if (get(f, Key::speed) < 0) set(f, Key::speed, 0);
  }
}

void eye_bob_events(GameFrame& f, FrameObject& core) {
  if (get(f, Key::speed) <= 0 &&
      get(f, Key::silverbehave) != kStunnedBehaviour) {
    value(core, B::gait_phase) = 0;
  }
  if (value(core, B::gait_phase) >= kFullTurn) value(core, B::gait_phase) -= kFullTurn;
  const double side = value(core, B::angle);
  const double bob = kBob * sin_deg(value(core, B::gait_phase));
  if (side == as_number(EyeSide::floor) || side == as_number(EyeSide::ceiling)) value(core, B::pos_y) += bob;
  if (side == as_number(EyeSide::left_wall) || side == as_number(EyeSide::right_wall)) {
    value(core, B::pos_x) += bob;
  }
}

// --- the drips ---

void drip_from(GameFrame& f, InstanceList& parts, const char* list) {
  FrameObject* piece = select_random_one(parts);
  if (piece == nullptr) return;
  const Sprite& s = sprite_of(*piece);
  const int w = s.image_width(), h = s.image_height();
  const double x = piece->exact_x - w + random_int(2 * w);
  const double y = piece->exact_y - h + random_int(2 * h);
  std::string gravity;
  number_to_string_into(random_int(kGravityRange), gravity);
  spawn_effect_call(f, "Sprites", x, y, property_text({list, gravity}), {type_id::BossPart});
}

void eye_drip_events(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return value(p, B::piece_index) != mountain_piece::orbit; }) == 0) return;
  Area06State& area = f.state<Area06State>();
  // When both fire in one pass the stone falls from the piece the goo picked.
  if (area.drip_goo.due(f.total_time, kGooPeriod)) {
    drip_from(f, parts, "Animation,Blue Goo,#Resize,-20,#MoveSpeed,-1800,#Gravity,");
  }
  if (area.drip_rock.due(f.total_time, kRockPeriod)) {
    drip_from(f, parts, "Animation,Default2,AnimFrame,63,#Angle,200,#Resize,-20,#MoveSpeed,-1800,#Gravity,");
  }
}

}  // namespace

void run_mountain_eye_group(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (get(f, Key::active) > 0) eye_intro(f);
  eye_track_red_points(f);
  if (get(f, Key::forceground) == 1) with_core(f, [&](FrameObject& core) { eye_hold_to_wall(f, core); });
  if (get(f, Key::active) == mountain_boss_phase::fight) {
    add(f, Key::random2, -frame_units());
    eye_crawl_trigger(f);
  }
  if (get(f, Key::behave) == as_number(EyeCrawl::crawling)) eye_crawl_events(f);
  if (get(f, Key::speed) <= 0) eye_stopped(f);
  if (get(f, Key::speed) > 0) {
    eye_crawl_move(f);
  }
  if (get(f, Key::active) >= mountain_boss_phase::eye_alone) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& o) { sprite_of(o).set_animation("Downed"); });
  }
  if (get(f, Key::active) == mountain_boss_phase::eye_alone) eye_final_phase(f);
  with_core(f, [&](FrameObject& core) { eye_bob_events(f, core); });
  if (get(f, Key::drip) == 1) {
    eye_drip_events(f);
  }
  if (get(f, Key::active) >= mountain_boss_phase::defeat) {
    add(f, Key::add, frame_units());
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    eye_death_sequence(f);
  }
}

// The cave boss's end. Once the silver creature is beaten the eye fights alone: without its tendon,
// faster, around all four walls, now and then pausing on the ceiling and turning back, hurting the
// protagonist who comes near its body. When the eye's box has no health left it dies: it sheds
// debris, melts and sinks under explosions while the view shakes, flashes, bursts, and vanishes;
// the protagonist is given pickups, a checkpoint is saved and the fight's byte goes off. In the
// boss rush the death is cut short at the flash and the protagonist goes back to the hub.

namespace {

namespace B = alt::BossPart::MountainBoss;

// The eye alone: top speed 800; the ceiling (its side 180) is where it may pause, braking from 50
// ticks there and turning back at 80 when its roll was 1.
constexpr double kAloneTopSpeed = 800, kCeiling = 180;
constexpr double kBrakeFrom = 50, kBrakeUntil = 100, kTurnFrom = 80, kTurnUntil = 90, kPauseRoll = 1;
constexpr int kRollRange = 3;
// Near the body: 160 pixels away at most, 70 up or down; a damage-7 box of 8 by 8 pixels.
constexpr double kContactReach = 160, kContactRise = 70, kBodyDamage = 7;

// The death clock: flecks to 150, the melt to 440 (the flash at 430), the burst at 470, the end at
// 600.
constexpr double kMeltFrom = 150, kFlashAt = 430, kFlashDone = 440, kBurstAt = 470, kBurstDone = 500, kGone = 600;
constexpr double kFleckPeriod = 0.15, kMeltFleckPeriod = 0.05, kExplosionPeriod = 0.09;
constexpr int kMeltFlecks = 3, kBurstFlecks = 70, kPickups = 30;
constexpr double kFleckSpreadX = 120, kFleckSpreadY = 70, kExplosionSpreadX = 80, kExplosionSpreadY = 60;
constexpr double kShrink = 20, kWiden = 30, kSink = 30, kCoreTurn = 10, kCoreSink = 20, kCoreDrift = 15;
constexpr double kGoopShift = 70, kMeltPitchSteps = 401, kMeltPitchStep = 0.001;
// The melt's explosions sound on channel 47, counted from 1.
constexpr sound_channel::SoundChannel kMeltChannel = sound_channel::from_number(47);
// The obstacle boxes the fight stood behind (`wall_id`).
constexpr double kFightWall = 2;

bool is_piece(const FrameObject& p, int32_t index) { return value(p, B::piece_index) == index; }
FrameObject* piece(GameFrame& f, int32_t index) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && is_piece(p, index)) found = &p;
  });
  return found;
}

// --- the eye alone ---

void eye_ceiling_pause(GameFrame& f) {
  const double ticks = get(f, Key::add2);
  const bool paused = get(f, Key::random2) == kPauseRoll;
  if (ticks >= kBrakeFrom && ticks < kBrakeUntil && paused) set_state(f, Key::behave, EyeCrawl::still);
  if (ticks >= kTurnFrom && ticks < kTurnUntil && paused) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, B::came_from) = value(p, B::angle); });
    set(f, Key::add2, 0);
    set(f, Key::random2, 0);
    set(f, Key::dir, -get(f, Key::dir));
  }
}

void eye_body_contact(GameFrame& f) {
  const auto [cx, cy] = protagonist_centre(f);
  const int near = count_where(f, type_id::NPC, SelectionStart::select_all, [&, cx = cx, cy = cy](FrameObject& n) {
    if (value(n, alt::NPC::type) != mountain_boss_box::armour) return false;
    const double nx = (n.get_box_edge(BoxEdge::left) + n.get_box_edge(BoxEdge::right)) * 0.5;
    return std::hypot(nx - cx, n.exact_y - cy) <= kContactReach && std::fabs(n.exact_y - cy) <= kContactRise;
  });
  if (near > 0) spawn_protagonist_hurt_box(f, kBodyDamage);
}

// The eye box's health for this update, 0 when it is gone.
double eye_read_red_eye_health(GameFrame& f) {
  double health = 0;
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found || value(n, alt::NPC::type) != mountain_boss_box::eye) return;
    found = true;
    health = value(n, alt::NPC::health);
  });
  return health;
}

void eye_final_release(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) < npc_kind::none) n.destroy();
  });
  release_cave_generators(f);
}

void eye_final_phase_end(GameFrame& f) {
  set(f, Key::active, mountain_boss_phase::defeat);
  set_state(f, Key::behave, EyeCrawl::still);
  set(f, Key::add, 0);
  set(f, Key::drip, 0);
  for (Key k : {Key::redeye1x, Key::redeye1y, Key::redeye2x, Key::redeye2y}) remove(f, k);
  restart_music_slot_call(f, 1);
  change_music_call(f, 0, 1, 2, 0);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100");
  eye_final_release(f);
}

// --- the death ---

std::string fleck_list(bool burst) {
  std::string list = "Animation,Default2,AnimFrame,63,#Angle,";
  list += number_to_string(400 + random_int(400));
  list += burst ? ",#Resize,-10,Angle," : ",#Resize,-20,#Death,40,Angle,";
  list += number_to_string(random_int(360));
  list += ",#MoveSpeed,-800,#Gravity,";
  list += number_to_string(burst ? -random_int(1300) : 100 - random_int(900));
  list += ",#MoveDir,";
  list += number_to_string(burst ? random_int(1200) - 600 : random_int(800) - 400);
  return list;
}

void eye_death_debris(GameFrame& f, const FrameObject& source, double shift, bool burst) {
  const double x = source.exact_x + kFleckSpreadX - random_int(2 * trunc_i32(kFleckSpreadX)) + shift;
  const double y = source.exact_y + kFleckSpreadY - random_int(2 * trunc_i32(kFleckSpreadY));
  spawn_effect_call(f, "Sprites", x, y, fleck_list(burst), {type_id::BossPart});
}

void eye_death_melt(GameFrame& f, Area06State& area) {
  if (area.melt_flecks.due(f.total_time, kMeltFleckPeriod)) {
    for (int i = 0; i < kMeltFlecks; ++i) {
      if (const FrameObject* p5 = piece(f, mountain_piece::chain_first)) eye_death_debris(f, *p5, 0, false);
    }
  }
  FrameObject* core = piece(f, mountain_piece::core);
  if (area.melt_explosions.due(f.total_time, kExplosionPeriod) && core != nullptr) {
    const double x = core->exact_x + kExplosionSpreadX - random_int(2 * trunc_i32(kExplosionSpreadX));
    const double y = core->exact_y + kExplosionSpreadY - random_int(2 * trunc_i32(kExplosionSpreadY));
    spawn_effect_call(f, "Sprites", x, y, "Animation,Explosion 2,#MoveSpeed,200,#MoveDir,-90");
    const double pitch = 0.9 + random_int(trunc_i32(kMeltPitchSteps)) * kMeltPitchStep;
    play_channel_sound_call(f, sound_id::explosion, pitch, 0, -11, kMeltChannel, {type_id::BossPart});
  }
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    if (value(p, B::piece_group) == mountain_piece_group::chain) {
      value(p, B::target_y) += s.get_height() * 0.5 * dt();
      // A height that would fall below 0 stays at 0 rather than mirroring the image.
      s.set_height(static_cast<float>(std::max(0.0, s.get_height() - kShrink * dt())));
      s.set_width(static_cast<float>(s.get_width() + kWiden * dt()));
    }
    if (value(p, B::piece_group) == mountain_piece_group::core) value(p, B::target_y) += kSink * dt();
  });
  if (core != nullptr) {
    const double dir = get(f, Key::dir);
    value(*core, B::angle) -= dir * kCoreTurn * dt();
    value(*core, B::pos_y) += kCoreSink * dt();
    value(*core, B::pos_x) += dir * kCoreDrift * dt();
  }
}

// True when the fight ended here for the boss rush.
bool eye_death_flash(GameFrame& f) {
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  if (!rush) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,400,#SubOpacity,600");
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, B::piece_index) == mountain_piece::core) {
      p.set_visible(false);
    } else {
      p.destroy();
    }
  });
  Area06State& area = f.state<Area06State>();
  return end_fight_for_boss_rush(f, area.mountain_boss, false);
}

void eye_death_burst(GameFrame& f, const FrameObject& core) {
  const double dir = get(f, Key::dir);
  for (int i = 0; i < kBurstFlecks; ++i) eye_death_debris(f, core, dir * kFleckSpreadX, true);
  const double cx = (core.get_box_edge(BoxEdge::left) + core.get_box_edge(BoxEdge::right)) * 0.5;
  const double cy = (core.get_box_edge(BoxEdge::top) + core.get_box_edge(BoxEdge::bottom)) * 0.5;
  const struct {
    double shift;
    const char* list;
  } goop[] = {{0, "#Value2,1,#Value3,-90,#Value4,200,#Value5,320,#Value9,-90,#Value11,0.35"},
              {-kGoopShift, "#Value2,1,#Value3,-90,#Value4,240,#Value5,280,#Value9,-90,#Value11,0.35"},
              {kGoopShift, "#Value2,1,#Value3,-90,#Value4,220,#Value5,300,#Value9,-90,#Value11,0.35"}};
  for (const auto& g : goop) spawn_random_call(f, "Front", cx + g.shift, cy, g.list, {type_id::BossPart});
}

void eye_death_remove(GameFrame& f) {
  if (FrameObject* core = piece(f, mountain_piece::core)) core->destroy();
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == kFightWall) o.destroy();
  });
  set_mountain_boss_on(f, false);
}

}  // namespace

void release_cave_generators(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::generator) return;
    value(g, alt::Gadget::value12) = 1;
    value(g, alt::Gadget::value15) = 1;
    value(g, alt::Gadget::value9) = 0;
    value(g, alt::Gadget::value16) = 2;
  });
}

void eye_final_phase(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, B::piece_index) == mountain_piece::tendon) p.destroy();
  });
  set_state(f, Key::behave, EyeCrawl::crawling);
  set(f, Key::speedmax, kAloneTopSpeed);
  if (const FrameObject* core = piece(f, mountain_piece::core)) {
    if (value(*core, B::angle) != kCeiling) {
      set(f, Key::random2, random_int(kRollRange));
      set(f, Key::add2, 0);
    } else {
      add(f, Key::add2, frame_units());
      eye_ceiling_pause(f);
    }
  }
  eye_body_contact(f);
  if (eye_read_red_eye_health(f) <= 0) eye_final_phase_end(f);
}

void eye_death_sequence(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  const auto clock = [&] { return get(f, Key::add); };
  // A one-shot step fires when this update's tick (the eye group has just added it) reached its
  // window or ran past it, so a long frame or a fast time scale cannot skip it.
  const auto reached = [&](double from, double until) { return clock() >= from && clock() - frame_units() < until; };
  if (clock() < kMeltFrom && area.death_flecks.due(f.total_time, kFleckPeriod)) {
    if (const FrameObject* p5 = piece(f, mountain_piece::chain_first)) eye_death_debris(f, *p5, 0, false);
  }
  if (clock() >= kMeltFrom && clock() < kFlashDone) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    shake_view(scroll, 5, 8);
    eye_death_melt(f, area);
  }
  if (reached(kFlashAt, kFlashDone)) {
    set(f, Key::add, kFlashDone);
    play_sound_call(f, sound_id::boom, 0.5, 0, -6);
    play_sound_call(f, sound_id::explosion, 0.5, 0, -6);
    if (eye_death_flash(f)) return;
  }
  if (reached(kBurstAt, kBurstDone)) {
    set(f, Key::add, kBurstDone);
    shake_view(f, 40);
    if (const FrameObject* core = piece(f, mountain_piece::core)) eye_death_burst(f, *core);
  }
  if (clock() >= kGone) {
    scene_table(f).clear();
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::follow;
    const ProtagonistCentre c = protagonist_centre(f);
    drop_quads_call(f, c.x, c.y, kPickups);
    save_game_call(f, -1);
    global_number(f, global_value::scratch_counter) = kMountainBossTornDown;
    eye_death_remove(f);
  }
}
