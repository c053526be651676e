// The cave boss's eye: the fight's phase through the intro, the red eyes kept on the core, the
// drips, and the crawl. The core (piece 2) clings to one of the cave's four lines (floor, left
// wall, ceiling, right wall), crawls along it with a bobbing gait, speeds up and brakes, turns back
// when it has passed the protagonist or left the view's window, and, after the fight's first
// phase, turns corners from one wall to the next; the arms roll while it crawls.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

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
Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }

template <class Fn>
void with_core(GameFrame& f, Fn fn) {
  with_kept(f, type_id::BossPart, SelectionStart::keep, is_core, [&](InstanceList& parts) {
    for_each_selected(parts, [&](FrameObject& core) { fn(core); });
  });
}

// --- the intro ---

void eye_intro(GameFrame& f) {
  Hashtable& s = scene(f);
  if (s.get_number_cached(HT_SLOT(), "e_active") == mountain_boss_phase::intro_start) {
    show_boss_health_bar_call(f, kBarKind, 0, {type_id::BossPart});
    if (Hashtable* story = f.story_flags()) {
      story->set_int_if_absent_cached(HT_SLOT(), "darkcave_boss", 1);
      story->set_int_if_absent_cached(HT_SLOT(), "-darkcave_boss", 1);
    }
    s.set_int_cached(HT_SLOT(), "e_scroll", 1);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  }
  if (s.get_number_cached(HT_SLOT(), "e_active") < mountain_boss_phase::fight) {
    s.add_double_cached(HT_SLOT(), "e_active", frame_units());
    if (s.get_number_cached(HT_SLOT(), "e_active") > mountain_boss_phase::fight) {
      s.set_double_cached(HT_SLOT(), "e_active", mountain_boss_phase::fight);
    }
  }
}

void eye_track_red_points(GameFrame& f) {
  with_core(f, [&](FrameObject& core) {
    const Sprite& s = sprite_of(core);
    Hashtable& t = scene(f);
    t.set_int_cached(HT_SLOT(), "redeye1x", s.action_point_x(kRedEye1));
    t.set_int_cached(HT_SLOT(), "redeye1y", s.action_point_y(kRedEye1));
    t.set_int_cached(HT_SLOT(), "redeye2x", s.action_point_x(kRedEye2));
    t.set_int_cached(HT_SLOT(), "redeye2y", s.action_point_y(kRedEye2));
  });
}

// --- the crawl ---

void eye_hold_to_wall(GameFrame& f, FrameObject& core) {
  double& side = value(core, B::angle);
  if (side >= kFullTurn) side -= kFullTurn;
  if (side < 0) side += kFullTurn;
  Hashtable& s = scene(f);
  const double pull = dt() * kHoldRate;
  switch (state_in<EyeSide>(side == std::trunc(side) ? side : -1)) {
    case EyeSide::floor:
      value(core, B::pos_y) += (s.get_number_cached(HT_SLOT(), "e_armbottomy") - kWallInset - value(core, B::pos_y)) * pull;
      break;
    case EyeSide::left_wall:
      value(core, B::pos_x) += (s.get_number_cached(HT_SLOT(), "e_armleftx") + kWallInset - value(core, B::pos_x)) * pull;
      break;
    case EyeSide::ceiling:
      value(core, B::pos_y) += (s.get_number_cached(HT_SLOT(), "e_armtopy") + kWallInset - value(core, B::pos_y)) * pull;
      break;
    case EyeSide::right_wall:
      value(core, B::pos_x) += (s.get_number_cached(HT_SLOT(), "e_armrightx") - kWallInset - value(core, B::pos_x)) * pull;
      break;
  }
}

void eye_crawl_trigger(GameFrame& f) {
  Hashtable& s = scene(f);
  const double wait = s.get_number_cached(HT_SLOT(), "e_random2");
  if (wait > kTriggerHold && wait < 0) s.set_int_cached(HT_SLOT(), "e_random2", 0);
  if (s.get_number_cached(HT_SLOT(), "e_random2") == 0) {
    s.set_int_cached(HT_SLOT(), "e_random2", random_int(kTriggerRange));
    s.set_double_cached(HT_SLOT(), "e_behave", as_number(EyeCrawl::crawling));
  }
}

void eye_turn_check(GameFrame& f, const FrameObject& core) {
  Hashtable& s = scene(f);
  const double x = core.exact_x;
  const double low = s.get_number_cached(HT_SLOT(), "e_scrolll") - kWindowMargin;
  const double high = s.get_number_cached(HT_SLOT(), "e_scrollr") + kWindowMargin;
  const double dir = s.get_number_cached(HT_SLOT(), "e_dir");
  const double mother_x = protagonist(f).exact_x;
  const double toward = x > mother_x ? 1 : x < mother_x ? -1 : 0;
  if (dir != toward && s.get_number_cached(HT_SLOT(), "e_add") == 0 && x >= low && x <= high) {
    s.set_double_cached(HT_SLOT(), "e_add", kTurnDelayed);
  }
  if (x < low && s.get_number_cached(HT_SLOT(), "e_add") == 0 && s.get_number_cached(HT_SLOT(), "e_dir") == 1) {
    s.set_double_cached(HT_SLOT(), "e_add", kTurnNow);
  }
  if (x > high && s.get_number_cached(HT_SLOT(), "e_add") == 0 && s.get_number_cached(HT_SLOT(), "e_dir") == -1) {
    s.set_double_cached(HT_SLOT(), "e_add", kTurnNow);
  }
  if (s.get_number_cached(HT_SLOT(), "e_add") <= 0) return;
  s.add_double_cached(HT_SLOT(), "e_add", frame_units());
  const double top = s.get_number_cached(HT_SLOT(), "e_speedmax");
  if (s.get_number_cached(HT_SLOT(), "e_add") >= kTurnNow) {
    s.add_double_cached(HT_SLOT(), "e_speed", -top * dt() * kBrake);
    if (x < low || x > high) s.add_double_cached(HT_SLOT(), "e_speed", -top * dt() * kBrakeOutside);
    if (s.get_number_cached(HT_SLOT(), "e_speed") < 0) s.set_int_cached(HT_SLOT(), "e_speed", 0);
  }
  if (s.get_number_cached(HT_SLOT(), "e_add") >= kTurnNow && s.get_number_cached(HT_SLOT(), "e_speed") == 0) {
    s.set_double_cached(HT_SLOT(), "e_dir", -s.get_number_cached(HT_SLOT(), "e_dir"));
    s.set_int_cached(HT_SLOT(), "e_add", 0);
  }
}

void eye_crawl_events(GameFrame& f) {
  Hashtable& s = scene(f);
  if (s.get_number_cached(HT_SLOT(), "e_active") < mountain_boss_phase::eye_alone) {
    with_core(f, [&](FrameObject& core) { eye_turn_check(f, core); });
  }
  if (s.get_number_cached(HT_SLOT(), "e_add") == 0) {
    const double top = s.get_number_cached(HT_SLOT(), "e_speedmax");
    s.add_double_cached(HT_SLOT(), "e_speed", top * dt() * kSpeedUp);
    if (s.get_number_cached(HT_SLOT(), "e_speed") > top) s.set_double_cached(HT_SLOT(), "e_speed", top);
  }
  // The eye stands still while its effects cool down.
  const bool held = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                      return value(n, N::type) == mountain_boss_box::eye && value(n, N::MountainEye::effect_cooldown) > 0;
                    }) > 0;
  if (held && s.get_number_cached(HT_SLOT(), "e_speed") > 0) s.set_int_cached(HT_SLOT(), "e_speed", 0);
}

void eye_stopped(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!is_rolling(p)) return;
    value(p, B::ease_flag) = 0;
    value(p, B::pulse_phase) = 0;
  });
  Hashtable& s = scene(f);
  if (s.get_number_cached(HT_SLOT(), "e_active") != mountain_boss_phase::fight) return;
  const double mother_x = protagonist(f).exact_x;
  with_core(f, [&](FrameObject& core) {
    const double x = core.exact_x;
    s.set_double_cached(HT_SLOT(), "e_dir", x > mother_x ? 1 : x < mother_x ? -1 : 0);
  });
}

// A corner sends the core to the next line, never back to the one it has just left.
void eye_corner_turns(GameFrame& f, FrameObject& core) {
  Hashtable& s = scene(f);
  struct Corner {
    bool reached;
    EyeSide side;
  };
  const Corner corners[] = {
      {core.exact_x >= s.get_number_cached(HT_SLOT(), "e_armrightx") - kCornerReach, EyeSide::right_wall},
      {core.exact_y <= s.get_number_cached(HT_SLOT(), "e_armtopy") + kCornerReach, EyeSide::ceiling},
      {core.exact_x <= s.get_number_cached(HT_SLOT(), "e_armleftx") + kCornerReach, EyeSide::left_wall},
      {core.exact_y >= s.get_number_cached(HT_SLOT(), "e_armbottomy") - kCornerReach, EyeSide::floor},
  };
  for (const Corner& c : corners) {
    const double side = as_number(c.side);
    if (!c.reached || value(core, B::angle) == side || value(core, B::came_from) == side) continue;
    value(core, B::came_from) = value(core, B::angle);
    value(core, B::angle) = side;
  }
}

void eye_crawl_move(GameFrame& f) {
  Hashtable& s = scene(f);
  const double offset = s.get_number_cached(HT_SLOT(), "e_dir") == -1 ? kHalfTurn : 0;
  with_core(f, [&](FrameObject& core) {
    const double speed = s.get_number_cached(HT_SLOT(), "e_speed");
    const double heading = value(core, B::angle) - offset;
    value(core, B::pos_x) += speed * cos_deg(heading) * dt();
    value(core, B::pos_y) += speed * sin_deg(heading) * dt();
    value(core, B::gait_phase) += speed * dt() * kGaitRate;
    const double top = s.get_number_cached(HT_SLOT(), "e_speedmax");
    if (s.get_number_cached(HT_SLOT(), "e_speed") > top) s.set_double_cached(HT_SLOT(), "e_speed", top);
    if (value(core, B::gait_phase) >= kFullTurn) value(core, B::gait_phase) -= kFullTurn;
  });
  const double speed = s.get_number_cached(HT_SLOT(), "e_speed");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!is_rolling(p)) return;
    value(p, B::ease_flag) = 1;
    value(p, B::pulse_phase) = 1;
    value(p, B::came_from) += speed * dt();
  });
  if (s.get_number_cached(HT_SLOT(), "e_active") != mountain_boss_phase::fight) {
    with_core(f, [&](FrameObject& core) { eye_corner_turns(f, core); });
  }
  if (s.get_number_cached(HT_SLOT(), "e_behave") != as_number(EyeCrawl::crawling)) {
    s.add_double_cached(HT_SLOT(), "e_speed", -s.get_number_cached(HT_SLOT(), "e_speedmax") * dt() * kBrake);
    if (s.get_number_cached(HT_SLOT(), "e_speed") < 0) s.set_int_cached(HT_SLOT(), "e_speed", 0);
  }
}

void eye_bob_events(GameFrame& f, FrameObject& core) {
  Hashtable& s = scene(f);
  if (s.get_number_cached(HT_SLOT(), "e_speed") <= 0 &&
      s.get_number_cached(HT_SLOT(), "e_silverbehave") != kStunnedBehaviour) {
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
  Hashtable* table = f.scene_variables();
  if (table == nullptr) return;
  Hashtable& s = *table;
  if (s.get_number_cached(HT_SLOT(), "e_active") > 0) eye_intro(f);
  eye_track_red_points(f);
  if (s.get_number_cached(HT_SLOT(), "e_forceground") == 1) with_core(f, [&](FrameObject& core) { eye_hold_to_wall(f, core); });
  if (s.get_number_cached(HT_SLOT(), "e_active") == mountain_boss_phase::fight) {
    s.add_double_cached(HT_SLOT(), "e_random2", -frame_units());
    eye_crawl_trigger(f);
  }
  if (s.get_number_cached(HT_SLOT(), "e_behave") == as_number(EyeCrawl::crawling)) eye_crawl_events(f);
  if (s.get_number_cached(HT_SLOT(), "e_speed") <= 0) eye_stopped(f);
  if (s.get_number_cached(HT_SLOT(), "e_speed") > 0) {
    eye_crawl_move(f);
  }
  if (s.get_number_cached(HT_SLOT(), "e_active") >= mountain_boss_phase::eye_alone) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& o) { sprite_of(o).set_animation("Downed"); });
  }
  if (s.get_number_cached(HT_SLOT(), "e_active") == mountain_boss_phase::eye_alone) eye_final_phase(f);
  with_core(f, [&](FrameObject& core) { eye_bob_events(f, core); });
  if (s.get_number_cached(HT_SLOT(), "e_drip") == 1) {
    eye_drip_events(f);
  }
  if (s.get_number_cached(HT_SLOT(), "e_active") >= mountain_boss_phase::defeat) {
    s.add_double_cached(HT_SLOT(), "e_add", frame_units());
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    eye_death_sequence(f);
  }
}
