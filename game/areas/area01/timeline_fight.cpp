// The timeline fight on the bridge of blocky room 5+: a flying craft (the fighter, an N_Controller)
// carries a spinning prop and drags the NPC box that takes the protagonist's hits. Every step is
// keyed to one clock, the timeline (ViewAnchor value 25): the bridge scene hands it over at 905,
// stage one loops through the opening and the leap or dive attacks until the target is at 55 %
// health or less, stage two rolls back and forth across the arena, and the finale (2900 to 4250)
// blows the beaten craft apart, drops the pillars and ends the fight with a checkpoint.
//
// The one-shot steps of the timeline sit in windows five ticks wide that they leave by moving the
// clock; a long frame or a fast time scale may carry the clock over a whole window, so each one
// fires when the clock is in its window or has just crossed it (FightClock), and fires once.

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/world/enemies.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/layer.h"

namespace {

namespace Fighter = alt::N_Controller::Fighter;
namespace Clock = alt::ViewAnchor::TimelineFight;
namespace Pillar = alt::Gadget::Pillar;
namespace BoxPillar = alt::ObstacleBox::Pillar;

// The fight's stages, by the timeline (the top schedule runs each in its range, in this order).
enum class FightStage : int { opening = 0, rolling = 1, finale = 2 };
constexpr double kRollingFrom = 2300, kFinaleFrom = 2900, kWonAt = 4250;
FightStage stage_at(double t) {
  if (t < kRollingFrom) return FightStage::opening;
  return t < kFinaleFrom ? FightStage::rolling : FightStage::finale;
}

// Tuning of the fight.
constexpr double kStepWindow = 5;            // the width of a one-shot step's window
constexpr double kRestY = 640;           // the pillars' resting height
constexpr double kTargetBelow = 48;      // the target hangs this far below the fighter
constexpr double kTargetWidth = 96;
constexpr double kLandingWidth = 16;     // the target's width in the leap's landing tests
constexpr double kContactReach = 64;
constexpr double kContactHighest = 630;  // a fighter lower than this hurts nobody
constexpr double kContactDamage = 7;
constexpr double kStageTwoShare = 0.55;
constexpr double kRhythm = 8;
constexpr double kFloorBoxLowest = -99;  // floor boxes have value 0 above this and y below the ceiling
constexpr double kCeilingY = 32;
constexpr double kHealthShownMax = 30000;
constexpr double kBlastCount = 28;
constexpr const char* kFightSong = "foe_fighters,4,1";
constexpr const char* kWeak = "1,1,1,1,1,1,0,0,0,1,1";

// The pillars' column numbers of the dive's middle pillars, from "b1pillars".
constexpr double kMiddleFirst = 6, kMiddleEnd = 18;

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
double& timeline(GameFrame& f) { return value(anchor(f), Clock::fight_clock); }
FrameObject& movement_box(GameFrame& f) { return *first_of(f, type_id::Mother); }
Sprite& protagonist(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }
double screen_half(GameFrame& f) { return static_cast<float>(global_number(f, global_value::screen_width)) * 0.5f; }
double view_middle(GameFrame& f) {
  return anchor(f).exact_x + static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
}

// --- the clock and its one-shot steps ---

struct FightClock {
  double advanced_from = std::numeric_limits<double>::infinity();  // the clock before its last advance
  PassMemo craft_smoke;  // the craft's smoke puffs once per run of passes on which one is due
};
FightClock& clock_state(GameFrame& f) { return f.state<FightClock>(); }

void advance(GameFrame& f) {
  double& t = timeline(f);
  clock_state(f).advanced_from = t;
  t += frame_units();
}
// A jump of the clock: nothing is carried over from before it.
void jump(GameFrame& f, double t) {
  timeline(f) = t;
  clock_state(f).advanced_from = std::numeric_limits<double>::infinity();
}
// The one-shot step of the window [a, a + 5): due while the clock is in it, or once when the last
// advance carried the clock over it. The step moves the clock to `to` (never back) and latches.
bool one_shot(GameFrame& f, double a, double to) {
  const double t = timeline(f);
  FightClock& s = clock_state(f);
  const bool inside = t >= a && t < a + kStepWindow;
  const bool crossed = s.advanced_from < a && t >= a + kStepWindow;
  if (!inside && !crossed) return false;
  timeline(f) = std::max(t, to);
  s.advanced_from = std::max(s.advanced_from, a);
  return true;
}
bool in_range(GameFrame& f, double a, double b) { return timeline(f) >= a && timeline(f) < b; }
// Whether the last advance carried the clock over the window of `a` without its step firing:
// the group that holds the step must run once more.
bool one_shot_pending(GameFrame& f, double a) {
  const FightClock& s = clock_state(f);
  return s.advanced_from < a && timeline(f) >= a + kStepWindow;
}

// --- the fight's objects ---

bool is_pillar(FrameObject& g) { return value(g, alt::Gadget::kind) == area01_gadget::pillar_top; }
bool is_floor_box(FrameObject& b) { return value(b, BoxPillar::column) > kFloorBoxLowest && b.exact_y > kCeilingY; }

template <class Fn>
void for_each_pillar(GameFrame& f, Fn fn) {
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_pillar, fn);
}
template <class Fn>
void for_each_fighter(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Controller, fn);
}
FrameObject* first_fighter(GameFrame& f) { return f.instances(type_id::N_Controller).first(); }
double first_fighter_x(GameFrame& f) {
  FrameObject* c = first_fighter(f);
  return c != nullptr ? c->exact_x : 0;
}

// The NPCs whose id is their paired fighter's target id (the k-th NPC with the k-th fighter,
// cycling; the default fighter when there is none), narrowed from the caller's selection.
bool is_target(GameFrame& f, FrameObject& n, int k) {
  FrameObject* c = partner(f, type_id::N_Controller, k);
  return c != nullptr && value(n, alt::NPC::id) == value(*c, Fighter::target_id);
}
template <class Fn>
int for_each_target(GameFrame& f, Fn fn) {
  int k = 0;
  return for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [&](FrameObject& n) { return is_target(f, n, k++); }, fn);
}

void shake(GameFrame& f, double amount, double velocity = -1) {
  FrameObject* camera = first_of(f, type_id::Scroll);
  if (camera == nullptr) return;
  value(*camera, alt::Scroll::shake) = amount;
  if (velocity >= 0) value(*camera, alt::Scroll::shakevel) = velocity;
}

// --- shared operations ---

Sprite& smoke(GameFrame& f, double x, double y, const char* animation, double scale) {
  Sprite& s = *make_effect(f, x, y, level_layer::sprites);
  s.set_animation(animation);
  const int image = s.image_width();
  s.set_width(static_cast<float>(image * scale));
  if (image != 0) s.set_height(static_cast<float>(s.image_height() * (s.get_width() / static_cast<double>(image))));
  return s;
}

void spawn_fight_smoke_cloud(GameFrame& f) {
  const double scale = (2000 + random_int(1001)) / 1000.0;
  Sprite& s = smoke(f, first_fighter_x(f), 600, "Smoke 2", scale);
  value(s, alt::Effects::movespeed) = 550 + random_int(201);
  value(s, alt::Effects::movedir) = 240 + random_int(61);
}

void spawn_fight_dust_puff(GameFrame& f, FrameObject* fighter) {
  if (fighter == nullptr) return;
  const double scale = (2000 + random_int(1001)) / 1000.0;
  Sprite& s = smoke(f, fighter->exact_x, fighter->exact_y + kTargetBelow, "Smoke 1", scale);
  value(s, alt::Effects::movespeed) = 150 + random_int(201);
  value(s, alt::Effects::movedir) = 210 + random_int(121);
}

void spawn_fight_dust_burst(GameFrame& f, FrameObject* fighter) {
  for (int i = 0; i < 3; ++i) spawn_fight_dust_puff(f, fighter);
}

void play_fight_rumble(GameFrame& f, double base_db) {
  if (scene_number(f, HT_SLOT(), "basefx_vol") <= 0) return;
  play_locked_channel_sound(f, audio_system(), sound_id::boom, 0.2f, static_cast<float>(base_db));
}

// The text gets room for the longest list the first time, so the fight's turns between its lists
// reuse it.
void set_target_weakness(GameFrame& f, const char* list) {
  for_each_target(f, [&](FrameObject& n) {
    std::string& weaknesses = text(n, alt::NPC::weaknesses);
    weaknesses.reserve(std::string_view(kWeak).size());
    weaknesses = list;
  });
}
void set_target_seen(GameFrame& f, double seen) {
  for_each_target(f, [&](FrameObject& n) { value(n, alt::NPC::seeme) = seen; });
}
void pillars_follow(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) { value(g, Pillar::follows_apex) = 1; });
}
void smoke_clouds(GameFrame& f) {
  for (int i = 0; i < 5; ++i) spawn_fight_smoke_cloud(f);
}

void fight_expose_target(GameFrame& f) {
  set_target_seen(f, 1);
  set_target_weakness(f, kWeak);
  smoke_clouds(f);
  pillars_follow(f);
}
void fight_dive_expose_target(GameFrame& f) {
  set_target_weakness(f, kWeak);
  smoke_clouds(f);
  pillars_follow(f);
}
void fight_stage_two_expose_target(GameFrame& f) {
  smoke_clouds(f);
  set_target_weakness(f, kWeak);
  set_target_seen(f, 1);
  pillars_follow(f);
}

void fight_settle_pillars(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) {
    value(g, Pillar::target_y) = kRestY;
    value(g, Pillar::follows_apex) = 0;
  });
}

void tremble(FrameObject& g) { value(g, Pillar::target_y) = 610 + random_int(61); }

// The rhythm of a wind-up: every 8 ticks the rumble, at most once per update.
void wind_up_rhythm(GameFrame& f, void (*rumble)(GameFrame&)) {
  bool due = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::rhythm) < kRhythm) return;
    value(c, Fighter::rhythm) -= kRhythm;
    due = true;
  });
  if (due) rumble(f);
}
void rumble_loud(GameFrame& f) { play_fight_rumble(f, -6); }
void rumble_soft(GameFrame& f) { play_fight_rumble(f, -8); }
void rumble_stage_two(GameFrame& f) { play_fixed_sound_29(f); }

// The floor line a fighter stands on: the first floor box's top, 48 above the target's middle.
double floor_line(GameFrame& f) {
  double y = kRestY - kTargetBelow;
  bool found = false;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (found || !is_floor_box(b)) return;
    found = true;
    y = b.get_box_edge(BoxEdge::top) - kTargetBelow;
  });
  return y;
}

// An attack that ran out of its window without landing: the fighter is put on the floor line,
// stopped, and the fight goes back to the opening loop, whose check may start stage two. Left to
// run on, it would keep falling with its gravity through the floor into the next attack or stage
// two, with the target out of reach for good.
void land_overdue_attack(GameFrame& f, const char* attack) {
  log_write_string(std::string("Timeline fight: the ") + attack + " ended without a landing; back to the opening\n");
  const double y = floor_line(f);
  for_each_fighter(f, [&](FrameObject& c) {
    c.set_y(y);
    value(c, Fighter::vertical_speed) = 0;
    value(c, Fighter::gravity) = 0;
  });
  fight_settle_pillars(f);
  jump(f, 950);
}

// --- the fighter's landings on the floor boxes ---

// The targets of the fighters that pass `falling`, each with a new contact on a floor box (the
// test's own mark); `land` gets each such fighter with its box (the n-th fighter with the n-th
// box, cycling). Returns whether any landed.
template <class Land>
bool landings(GameFrame& f, uint32_t mark, bool only_falling, Land land) {
  SelectionGuard guard(f, {type_id::NPC, type_id::ObstacleBox}, SelectionStart::select_all);
  InstanceList& npcs = f.instances(type_id::NPC);
  keep_selected(npcs, [&](FrameObject& n) {
    for (int k = 0; k < f.instances(type_id::N_Controller).size(); ++k) {
      FrameObject* c = f.instances(type_id::N_Controller).instance(k);
      if (value(n, alt::NPC::id) == value(*c, Fighter::target_id) &&
          (!only_falling || value(*c, Fighter::vertical_speed) > 0)) {
        return true;
      }
    }
    return false;
  });
  if (npcs.size() == 0) return false;
  if (keep_new_contacts(f, npcs, type_id::ObstacleBox, mark) == 0) return false;
  InstanceList& boxes = f.instances(type_id::ObstacleBox);
  if (keep_selected(boxes, is_floor_box) == 0) return false;
  int n = 0;
  bool any = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (only_falling && value(c, Fighter::vertical_speed) <= 0) return;
    land(c, *partner(f, type_id::ObstacleBox, n++));
    any = true;
  });
  return any;
}

// The rise that opens an attack: the rumble stops, the blast sounds at the view's middle, the
// screen shakes and the target is exposed.
void rise_with_blast(GameFrame& f, double frequency, double volume, void (*expose)(GameFrame&)) {
  pause_channel(sound_channel::locked);
  const double x = anchor(f).exact_x + screen_half(f);
  play_sound_call(f, sound_id::explosion, frequency, x, volume);
  play_sound_call(f, sound_id::boom, 1.0, x, volume);
  shake(f, 25, 20);
  expose(f);
}

// --- stage one: the opening ---

void fight_opening_tremor(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) {
    value(g, Pillar::follows_apex) = 0;
    tremble(g);
  });
  for_each_fighter(f, [](FrameObject& c) {
    c.set_y(c.exact_y + 600 * dt());
    value(c, Fighter::spin_rate) = 800;
  });
}

void fight_check_stage_two(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) { value(g, Pillar::target_y) = kRestY; });
  bool low = false;
  for_each_target(f, [&](FrameObject& n) {
    low = low || value(n, alt::NPC::health) <= value(n, alt::NPC::maxhealth) * kStageTwoShare;
  });
  if (low) jump(f, kRollingFrom);
}

void fight_opening_events(GameFrame& f) {
  set_target_seen(f, 0);
  set_target_weakness(f, "");
  if (timeline(f) < 955) {
    jump(f, 955);
    play_sound_call(f, sound_id::explosion, 0.7, first_fighter_x(f), -9);
  }
  if (timeline(f) < 980) {
    shake(f, 5);
    fight_opening_tremor(f);
  }
  if (one_shot(f, 980, 985)) fight_check_stage_two(f);
}

void fight_pick_attack(GameFrame& f) {
  bool leap = false, dive = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::stage_value) == 1) leap = true;
  });
  if (leap) {
    jump(f, 1150);
    for_each_fighter(f, [](FrameObject& c) {
      if (value(c, Fighter::stage_value) != 1) return;
      value(c, Fighter::side) = random_int(2);
      c.set_y(786);
      if (value(c, Fighter::side) == 0) value(c, Fighter::side) = -1;  // fight_fix_leap_side
    });
  }
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::stage_value) == 0) dive = true;
  });
  if (dive) {
    jump(f, 1800);
    for_each_fighter(f, [](FrameObject& c) {
      if (value(c, Fighter::stage_value) == 0) c.set_y(768);
    });
  }
}

// --- stage one: the leap ---

void leap_windup_side(GameFrame& f, double side) {
  const double half = screen_half(f);
  const bool right = side > 0;
  int pillars = count_where(f, type_id::Gadget, SelectionStart::select_all,
                            [&](FrameObject& g) { return is_pillar(g) && (right ? g.exact_x >= half : g.exact_x < half); });
  int fighters = count_where(f, type_id::N_Controller, SelectionStart::select_all,
                             [&](FrameObject& c) { return value(c, Fighter::side) == side; });
  if (pillars == 0 || fighters == 0) return;
  for_each_pillar(f, [&](FrameObject& g) {
    if (right ? g.exact_x >= half : g.exact_x < half) tremble(g);
  });
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::side) != side) return;
    value(c, Fighter::rhythm) += frame_units();
    c.set_x(value(c, Fighter::side) * 256 + 640);
    c.set_y(704);
    value(c, Fighter::spin_rate) = 800;
  });
  shake(f, 8);
}

void fight_leap_windup_events(GameFrame& f) {
  if (timeline(f) < 1280) {
    leap_windup_side(f, 1);
    leap_windup_side(f, -1);
  }
  wind_up_rhythm(f, rumble_loud);
  if (in_range(f, 1280, 1285) || one_shot_pending(f, 1280)) {
    bool right = false, left = false;
    for_each_fighter(f, [&](FrameObject& c) {
      right = right || value(c, Fighter::side) == 1;
      left = left || value(c, Fighter::side) == -1;
    });
    if (right) value(anchor(f), Clock::hump_x) = view_middle(f) + 384;
    if (left) value(anchor(f), Clock::hump_x) = view_middle(f) - 384;
  }
  if (one_shot(f, 1280, 1285)) {
    value(anchor(f), Clock::hump_top_y) = 256;
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::vertical_speed) = -1300;
      value(c, Fighter::gravity) = 1600;
      value(c, Fighter::spin_rate) = -1000;
      c.set_y(640);
    });
    rise_with_blast(f, 0.8, -8, fight_expose_target);
  }
}

void fight_leap_bounce_events(GameFrame& f) {
  FrameObject* first = nullptr;
  const bool landed = landings(f, area01_contact_mark::leap_bounce, true, [&](FrameObject& c, FrameObject& box) {
    if (first == nullptr) first = &c;
    value(c, Fighter::vertical_speed) = -900;
    c.set_y(box.get_box_edge(BoxEdge::top) - kTargetBelow);
  });
  if (!landed) return;
  play_sound_call(f, sound_id::boing, 0.6, first->exact_x, -4);
  shake(f, 5);
  spawn_fight_dust_burst(f, first);
}

void fight_leap_events(GameFrame& f) {
  if (timeline(f) < 1450) {
    FrameObject* first = nullptr;
    const bool landed = landings(f, area01_contact_mark::leap_landing, true, [&](FrameObject& c, FrameObject& box) {
      if (first == nullptr) first = &c;
      value(c, Fighter::vertical_speed) = -600;
      value(c, Fighter::spin_rate) = value(c, Fighter::side) * -300;
      c.set_y(box.get_box_edge(BoxEdge::top) - kTargetBelow);
    });
    if (landed) {
      jump(f, 1450);
      play_sound_call(f, sound_id::boing, 0.7, first->exact_x, -4);
      shake(f, 5);
      spawn_fight_dust_burst(f, first);
    }
  }
  if (in_range(f, 1450, 1700)) {
    for_each_fighter(f, [](FrameObject& c) { c.set_x(c.exact_x - value(c, Fighter::side) * 175 * dt()); });
    fight_leap_bounce_events(f);
  }
  if (in_range(f, 1640, 1700)) {
    bool ended = false;
    for_each_fighter(f, [&](FrameObject& c) {
      if (value(c, Fighter::vertical_speed) != -900) return;
      value(c, Fighter::vertical_speed) = 0;
      value(c, Fighter::gravity) = 0;
      ended = true;
    });
    if (ended) {
      jump(f, 950);
      fight_settle_pillars(f);
    }
  }
  // A leap whose last bounce missed its window ends on the floor before the dive's window.
  if (timeline(f) >= 1700 && timeline(f) < 1800) land_overdue_attack(f, "leap");
}

// --- stage one: the dive ---

void fight_dive_tremor(GameFrame& f) {
  const double first = scene_number(f, HT_SLOT(), "b1pillars");
  for_each_pillar(f, [&](FrameObject& g) {
    const double column = value(g, alt::Gadget::id);
    if (column >= first + kMiddleFirst && column < first + kMiddleEnd) tremble(g);
  });
}

void fight_dive_landing_events(GameFrame& f) {
  int n = 0;
  bool landed = false;
  {
    SelectionGuard guard(f, {type_id::NPC, type_id::ObstacleBox}, SelectionStart::select_all);
    InstanceList& npcs = f.instances(type_id::NPC);
    keep_selected(npcs, [&](FrameObject& t) {
      bool is = false;
      for_each_fighter(f, [&](FrameObject& c) { is = is || value(t, alt::NPC::id) == value(c, Fighter::target_id); });
      return is;
    });
    if (npcs.size() > 0 && keep_new_contacts(f, npcs, type_id::ObstacleBox, area01_contact_mark::dive_landing) > 0 &&
        keep_selected(f.instances(type_id::ObstacleBox), is_floor_box) > 0) {
      landed = true;
      for_each_fighter(f, [&](FrameObject& c) {
        c.set_y(partner(f, type_id::ObstacleBox, n++)->get_box_edge(BoxEdge::top) - kTargetBelow);
      });
    }
  }
  if (!landed) return;
  for_each_fighter(f, [](FrameObject& c) {
    value(c, Fighter::gravity) = 1600;
    value(c, Fighter::vertical_speed) = -600;
  });
  jump(f, 2100);
  for_each_fighter(f, [](FrameObject& c) {
    sprite_of(c).set_animation("Bulge");
    sprite_of(c).restart_animation();
  });
  const double x = first_fighter_x(f);
  play_sound_call(f, sound_id::boing, 0.6, x, 5, {type_id::NPC, type_id::ObstacleBox});
  play_sound_call(f, sound_id::thump, 0.6, x, 4, {type_id::NPC, type_id::ObstacleBox});
  for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::spin_rate) = 200; });
  shake(f, 20, 20);
  for_each_pillar(f, [](FrameObject& g) {
    value(g, Pillar::target_y) = kRestY;
    value(g, Pillar::follows_apex) = 0;
  });
  for (int i = 0; i < 3; ++i) spawn_fight_dust_puff(f, first_fighter(f));
}

// The final landing: a falling fighter whose target touches a floor box.
void fight_dive_bounce_end(GameFrame& f) {
  FrameObject* box = nullptr;
  FrameObject* landed = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (landed != nullptr || value(c, Fighter::vertical_speed) <= 0) return;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (landed != nullptr || value(n, alt::NPC::id) != value(c, Fighter::target_id)) return;
      for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
        if (landed == nullptr && is_floor_box(b) && n.overlaps(b)) {
          landed = &c;
          box = &b;
        }
      });
    });
  });
  if (landed == nullptr) return;
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::vertical_speed) <= 0) return;
    c.set_y(box->get_box_edge(BoxEdge::top) - kTargetBelow);
  });
  play_sound_call(f, sound_id::boing, 0.6, landed->exact_x, -4);
  for_each_fighter(f, [](FrameObject& c) {
    if (value(c, Fighter::vertical_speed) <= 0) return;
    value(c, Fighter::vertical_speed) = 0;
    value(c, Fighter::gravity) = 0;
  });
  jump(f, 950);
}

void fight_dive_events(GameFrame& f) {
  if (timeline(f) < 1930) {
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::rhythm) += frame_units();
      c.set_position(640, 704);
      value(c, Fighter::spin_rate) = 800;
    });
    shake(f, 8);
    fight_dive_tremor(f);
  }
  wind_up_rhythm(f, rumble_soft);
  if (one_shot(f, 1930, 1935)) {
    value(anchor(f), Clock::hump_top_y) = 480;
    value(anchor(f), Clock::hump_x) = 640;
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::spin_rate) = 1000;
      c.set_y(640);
    });
    rise_with_blast(f, 0.8, -8, fight_dive_expose_target);
  }
  if (in_range(f, 1935, 1965)) for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y - 1200 * dt()); });
  if (one_shot(f, 1995, 2000)) {
    const double x = movement_box(f).exact_x;
    for_each_fighter(f, [&](FrameObject& c) { c.set_position(x, 0); });
    Sprite& warning = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(warning, alt::Effects::type) = effect_kind::alert_mark;
    value(warning, alt::Effects::variable) = 1;
    value(warning, alt::Effects::x) = x;
    value(warning, alt::Effects::y) = anchor(f).exact_y + 160;
    warning.force_frame(33);
    set_target_weakness(f, "");
  }
  if (one_shot(f, 2035, 2040)) {
    play_sound_call(f, sound_id::whoosh, 1.0, first_fighter_x(f), -6);
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::spin_rate) = 500; });
    set_target_weakness(f, kWeak);
  }
  if (in_range(f, 2050, 2100)) {
    for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y + 1400 * dt()); });
    fight_dive_landing_events(f);
  }
  if (in_range(f, 2100, 2200)) fight_dive_bounce_end(f);
}

// --- stage one ---

void fight_stage_one_events(GameFrame& f) {
  if (one_shot(f, 945, 950)) {
    text(anchor(f), alt::ViewAnchor::newsong) = kFightSong;
    f.params.count = 0;
    unlock_player(f);
    show_boss_health_bar_call(f, 0, 0);
    value(protagonist(f), alt::Tavik::idle) = 1;
    value(movement_box(f), alt::Mother::cutscene) = 0;
  }
  if (in_range(f, 950, 985) || one_shot_pending(f, 980)) fight_opening_events(f);
  if (one_shot(f, 1040, 1047)) {
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::stage_value) = 1 - value(c, Fighter::stage_value); });
    fight_pick_attack(f);
  }
  if (in_range(f, 1150, 1285) || one_shot_pending(f, 1280)) fight_leap_windup_events(f);
  if (timeline(f) >= 1285) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { sprite_of(n).set_width(kLandingWidth); });
    fight_leap_events(f);
  }
  if (in_range(f, 1800, 2200) || one_shot_pending(f, 1995)) fight_dive_events(f);
  // A dive that has not landed by 2200 ends on the floor, so stage two never starts unchecked.
  if (timeline(f) >= 2200 && timeline(f) < kRollingFrom) land_overdue_attack(f, "dive");
  if (timeline(f) >= 905) advance(f);
}

// --- stage two: the rolling charges ---

void throw_wall_debris(GameFrame& f, FrameObject& fighter, bool thrown_left) {
  if (global_number(f, global_value::challenge_level) <= 0) return;
  Sprite& d = *make_effect(f, trunc_i32(fighter.exact_x), trunc_i32(fighter.exact_y), level_layer::front);
  value(d, alt::Effects::variable4) = 20;
  value(d, alt::Effects::type) = effect_kind::falling_bomb;
  value(d, alt::Effects::variable) = -850;
  value(d, alt::Effects::movedir) = thrown_left ? -100 - random_int(300) : 100 + random_int(300);
}

void fight_roll_wall_check(GameFrame& f) {
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::side) == -1 && c.exact_x >= 976) {
      timeline(f) = 2750;
      c.set_x(976);
      throw_wall_debris(f, c, true);
    }
  });
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::side) == 1 && c.exact_x <= 304) {
      timeline(f) = 2750;
      c.set_x(304);
      throw_wall_debris(f, c, false);
    }
  });
}

void fight_roll_windup_events(GameFrame& f) {
  const double half = screen_half(f);
  if (timeline(f) < 2430 &&
      count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return is_pillar(g) && g.exact_x < half; }) > 0) {
    for_each_pillar(f, [&](FrameObject& g) {
      if (g.exact_x < half) tremble(g);
    });
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::rhythm) += frame_units(); });
    shake(f, 8);
    for_each_fighter(f, [](FrameObject& c) {
      c.set_x(value(c, Fighter::side) * 326 + 640);
      c.set_y(704);
      value(c, Fighter::spin_rate) = 800;
    });
  }
  wind_up_rhythm(f, rumble_stage_two);
  if (one_shot(f, 2430, 2435)) {
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::stage_value) = 386;
      value(c, Fighter::spin_rate) = 0;
      c.set_y(640);
    });
    rise_with_blast(f, 0.8, -4, fight_stage_two_expose_target);
  }
}

void fight_stage_two_events(GameFrame& f) {
  advance(f);
  for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y - (c.exact_y - value(c, Fighter::stage_value)) * dt() * 10); });
  if (FrameObject* c = first_fighter(f)) {
    value(anchor(f), Clock::hump_x) = c->exact_x;
    value(anchor(f), Clock::hump_top_y) = c->exact_y;
  }
  if (one_shot(f, kRollingFrom, 2305)) {
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::side) = -1;
      c.set_y(704);
      value(c, Fighter::stage_value) = c.exact_y;
    });
    for_each_pillar(f, [](FrameObject& g) {
      value(g, Pillar::follows_apex) = 0;
      value(g, Pillar::fast_follow) = 1;
    });
  }
  if (in_range(f, kRollingFrom, kFinaleFrom)) fight_roll_windup_events(f);
  if (in_range(f, 2500, 2750)) {
    for_each_fighter(f, [](FrameObject& c) {
      const double side = value(c, Fighter::side);
      double& spin = value(c, Fighter::spin_rate);
      if (side == -1 && spin < 800) spin += 500 * dt();
      if (side == 1 && spin > -800) spin -= 500 * dt();
    });
  }
  if (in_range(f, 2550, 2750)) {
    const double t = timeline(f);
    for_each_fighter(f, [&](FrameObject& c) { c.set_x(c.exact_x - (t - 2550) * 15 * dt() * value(c, Fighter::side)); });
    fight_roll_wall_check(f);
  }
  if (timeline(f) == 2750) {
    shake(f, 20, 20);
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::stage_value) = 386 + random_int(97); });
    const double x = first_fighter_x(f);
    play_sound_call(f, sound_id::explosion, 0.7, x, -4);
    play_sound_call(f, sound_id::boom, 1.0, x, -4);
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::spin_rate) = 0;
      value(c, Fighter::side) = -value(c, Fighter::side);
    });
  }
  if (one_shot(f, 2800, 2805)) jump(f, 2495);
}

// --- the finale ---

Sprite& full_screen_flash(GameFrame& f, double opacity, double fade) {
  FrameObject& a = anchor(f);
  Sprite& flash = *make_effect(f, a.exact_x, a.exact_y, level_layer::hud);
  flash.move_to_back();
  flash.force_frame(23);
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, alt::Effects::opacity) = opacity;
  value(flash, alt::Effects::type) = effect_kind::front_effect;
  value(flash, alt::Effects::subopacity) = fade;
  return flash;
}

void fight_finale_setup(GameFrame& f) {
  fight_settle_pillars(f);
  for_each_fighter(f, [](FrameObject& c) {
    if (c.exact_x > 928) c.set_x(928);
    if (c.exact_x < 352) c.set_x(352);
  });
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
    if (value(b, BoxPillar::column) <= kFloorBoxLowest) b.destroy();
  });
}

void fight_finale_blasts(GameFrame& f) {
  FrameObject* blasting = nullptr;
  if (timeline(f) >= 3036) {
    for_each_fighter(f, [&](FrameObject& c) {
      if (value(c, Fighter::stage_value) >= kBlastCount) return;
      value(c, Fighter::stage_value) += 1;
      if (blasting == nullptr) blasting = &c;
    });
  }
  if (blasting != nullptr) {
    timeline(f) = 3030;
    const double dy = random_int(81), dx = random_int(81);
    const double bx = blasting->exact_x - 40 + dx, by = blasting->exact_y - 40 + dy;
    Sprite& blast = *make_effect(f, bx, by, level_layer::sprites);
    blast.set_animation("Explosion 2");
    value(blast, alt::Effects::movespeed) = 300 + random_int(301);
    value(blast, alt::Effects::movedir) =
        std::atan2(blasting->get_y() - blast.get_y(), blasting->get_x() - blast.get_x()) * kDegreesPerRadian - kHalfTurn;
    for_each_fighter(f, [](FrameObject& c) {
      if (value(c, Fighter::stage_value) > kBlastCount) return;
      sprite_of(c).set_animation("Bulge");
      sprite_of(c).force_frame(3);
    });
    shake(f, 7);
    play_fixed_sound(f);
  }
  FrameObject* done = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (done == nullptr && value(c, Fighter::stage_value) == kBlastCount) done = &c;
  });
  if (done == nullptr) return;
  timeline(f) = 3150;
  pause_channel(sound_channel::locked);
  play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7, {type_id::N_Controller});
  play_sound_call(f, sound_id::explosion, 0.6, 0, -7, {type_id::N_Controller});
  Sprite& glow = *make_effect(f, done->exact_x, done->exact_y, level_layer::sprites);
  glow.force_frame(12);
  value(glow, alt::Effects::opacity) = 125;
  value(glow, alt::Effects::subopacity) = 600;
  full_screen_flash(f, 75, 300);
}

void smoke_from(GameFrame& f, FrameObject& c, const char* animation) {
  const double dy = random_int(81), dx = random_int(81);
  Sprite& s = *make_effect(f, c.exact_x - 40 + dx, c.exact_y - 40 + dy, level_layer::sprites);
  value(s, alt::Effects::movespeed) = 100 + random_int(101);
  value(s, alt::Effects::movedir) = 270;
  s.set_animation(animation);
  s.move_to_back();
}

void fight_finale_smoke(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::smoke_timer) < 4) return;
    value(c, Fighter::smoke_timer) -= 4;
    if (first == nullptr) first = &c;
  });
  if (first != nullptr) smoke_from(f, *first, "Explosion 1");
}

void fight_finale_crash_events(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (c.exact_y > 620 && first == nullptr) first = &c;
  });
  if (first == nullptr) return;
  for_each_fighter(f, [](FrameObject& c) {
    if (c.exact_y > 620) c.set_y(620);
  });
  jump(f, 3280);
  FrameObject& a = anchor(f);
  value(a, Clock::ending_counter) = 0;
  value(a, Clock::hump_top_y) = first->exact_y + 20;
  value(a, Clock::hump_x) = view_middle(f);
  shake(f, 25, 20);
  play_sound_call(f, sound_id::boing, 0.6, 0, -2, {type_id::N_Controller});
  play_sound_call(f, sound_id::explosion, 0.6, 0, -7, {type_id::N_Controller});
  play_sound_call(f, sound_id::boom, 0.5, view_middle(f), -7, {type_id::N_Controller});
  Sprite& hero = protagonist(f);
  hero.set_animation("Balance");
  hero.restart_animation();
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::last_cell) = -8;
  for_each_fighter(f, [](FrameObject& c) {
    if (c.exact_y == 620) value(c, Fighter::stage_value) = 320;
  });
  pillars_follow(f);
}

void fight_finale_sway_events(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (value(a, Clock::ending_counter) >= kFullTurn) value(a, Clock::ending_counter) -= kFullTurn;
  bool slow = false;
  for_each_fighter(f, [&](FrameObject& c) { slow = slow || value(c, Fighter::stage_value) < 64; });
  if (slow) protagonist(f).set_animation_speed(7);
  with_kept(
      f, type_id::N_Controller, SelectionStart::select_all,
      [](FrameObject& c) { return value(c, Fighter::stage_value) > 0; },
      [&](InstanceList& swaying) {
        for_each_selected(swaying, [](FrameObject& c) { value(c, Fighter::stage_value) -= 100 * dt(); });
        value(a, Clock::hump_top_y) = first_selected(swaying)->exact_y + 20;
        const double s = sin_deg(value(a, Clock::ending_counter));  // fight_finale_sway_position
        for_each_selected(swaying, [&](FrameObject& c) { c.set_y(kRestY + value(c, Fighter::stage_value) * s); });
      });
  if (one_shot(f, 3540, 3545)) {
    Sprite& hero = protagonist(f);
    hero.set_animation("Scared");
    hero.force_frame(7);
    FrameObject& box = movement_box(f);
    const double fx = first_fighter_x(f);
    value(box, alt::Mother::direction) = fx > box.exact_x ? 1 : (fx < box.exact_x ? -1 : 0);
  }
  if (timeline(f) >= 3590) {
    jump(f, 4000);
    for_each_fighter(f, [](FrameObject& c) {
      sprite_of(c).set_animation("Shifty");
      sprite_of(c).restart_animation();
    });
  }
}

void fight_finale_collapse(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != area01_gadget::fallen_pillar) return;
    bool ours = false;
    for_each_fighter(f, [&](FrameObject& c) { ours = ours || value(g, alt::Gadget::id) == value(c, Fighter::target_id); });
    if (ours) g.set_layer(level_layer::front);
  });
  FrameObject* c = first_fighter(f);
  for (int i = 0; i < 7 && c != nullptr; ++i) {
    Sprite& e = *make_effect(f, trunc_i32(c->exact_x), trunc_i32(c->exact_y), level_layer::front);
    value(e, alt::Effects::movespeed) = 200 + random_int(301);
    value(e, alt::Effects::movedir) = random_int(kFullTurn);
    e.set_animation("Explosion 2");
  }
  for_each_pillar(f, [](FrameObject& g) {
    value(g, Pillar::sway) = 0;
    value(g, Pillar::follows_apex) = 0;
    value(g, Pillar::target_y) = random_int(401) - 200;
    g.set_layer(level_layer::sprites);
  });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == area01_gadget::pillar_body) g.destroy();
  });
}

void fight_finale_pillars_fall(GameFrame& f) {
  const double bottom = f.height;
  int n = 0;
  for_each_pillar(f, [&](FrameObject& g) {
    g.set_layer(level_layer::front);
    g.set_y(g.exact_y + value(g, Pillar::target_y) * dt());
    FrameObject* c = partner(f, type_id::N_Controller, n++);
    value(g, Pillar::target_y) += (c != nullptr ? value(*c, Fighter::gravity) : 0) * dt();
  });
  for_each_pillar(f, [&](FrameObject& g) {
    if (g.exact_y > bottom) g.destroy();
  });
}

void fight_finale_wreck_prop(GameFrame& f, FrameObject& fighter) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::id) != value(fighter, Fighter::target_id) ||
        value(g, alt::Gadget::kind) != area01_gadget::fallen_pillar) {
      return;
    }
    Sprite& s = sprite_of(g);
    s.color.r = s.color.g = s.color.b = 127;
    g.set_layer(level_layer::sprites);
    g.move_to_back();
    s.set_angle(-22);
  });
}

void fight_finale_wreck_landing(GameFrame& f) {
  for_each_fighter(f, [&](FrameObject& c) {
    if (value(c, Fighter::vertical_speed) == 0) return;
    bool hit = false;
    for_each_instance(f, group_id::Solids, [&](FrameObject& s) { hit = hit || c.overlaps(s); });
    if (!hit) return;
    value(c, Fighter::gravity) = 0;
    value(c, Fighter::vertical_speed) = 0;
    play_sound_call(f, sound_id::boing, 0.4, 0, 0, {group_id::Solids, type_id::N_Controller});
    fight_finale_wreck_prop(f, c);
  });
  Sprite& hero = protagonist(f);
  FrameObject& box = movement_box(f);
  if (hero.animation_is("Flip") && value(box, alt::Mother::air) == air_state::grounded) {
    play_sound_call(f, sound_id::thump, 1.0, box.exact_x, 0);
    hero.set_animation("Thump");
    hero.restart_animation();
    hero.set_animation_speed(12);
    shake(f, 10, 8);
    for (int i = 0; i < 3; ++i) spawn_smoke_puff_left(f);
    for (int i = 0; i < 3; ++i) spawn_smoke_puff_right(f);
  }
}

// The fight won: the pillars gone, the player free, a checkpoint, the reward.
void fight_won(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_pillar(g)) g.destroy();
  });
  jump(f, 0);
  f.params.count = 0;
  unlock_player(f);
  save_area01_checkpoint(f, "the timeline fight");
  FrameObject& a = anchor(f);
  text(a, alt::ViewAnchor::autoplay) = "x";
  FrameObject& box = movement_box(f);
  value(box, alt::Mother::cutscene) = 0;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  cell(location, alt::LocationObject::current_cell) = Value(1000.0);
  value(location, alt::LocationObject::last_cell) = 1001;
  drop_quads_call(f, box.exact_x, box.exact_y - sprite_of(box).get_height() * 0.5, 10);
  f.state<Area01State>().timeline_fight = false;
  if (global_number(f, global_value::challenge_level) != 1) value(a, alt::ViewAnchor::health) = kPercent;
}

void timeline_fight_ending(GameFrame& f) {
  advance(f);
  if (one_shot(f, 2935, 2940)) {
    full_screen_flash(f, 150, 600);
    play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7);
    play_sound_call(f, sound_id::explosion, 0.6, 0, -4);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    Sprite& hero = protagonist(f);
    hero.set_animation("Idle");
    value(hero, alt::Tavik::idle) = 0;
    fight_finale_setup(f);
  }
  if (in_range(f, 3030, 3150)) fight_finale_blasts(f);
  if (timeline(f) >= 3150) {
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::smoke_timer) += frame_units(); });
    fight_finale_smoke(f);
  }
  if (in_range(f, 3150, 3220)) {
    for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y - 800 * dt()); });
    value(anchor(f), alt::ViewAnchor::camera_mode) = 0;
  }
  if (timeline(f) >= 3150) {
    bool& group = f.state<Area01State>().timeline_fight;
    if (group) end_fight_for_boss_rush(f, group, false);
  }
  if (one_shot(f, 3240, 3245)) {
    play_sound_call(f, sound_id::whoosh, 1, first_fighter_x(f), -6);
    const double middle = global_number(f, global_value::screen_width) * 0.5;
    for_each_fighter(f, [&](FrameObject& c) {
      c.set_x(middle);
      c.set_y(0);
    });
  }
  if (in_range(f, 3245, 3280)) {
    for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y + 1600 * dt()); });
    fight_finale_crash_events(f);
  }
  if (in_range(f, 3280, 4000)) {
    value(anchor(f), Clock::ending_counter) += 200 * dt();
    fight_finale_sway_events(f);
  }
  if (one_shot(f, 4070, 4075)) {
    full_screen_flash(f, 150, 600);
    play_sound_call(f, sound_id::boom, 0.5, view_middle(f), -4);
    play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7);
    play_sound_call(f, sound_id::explosion, 0.6, 0, -4);
    protagonist(f).set_animation("Flip");
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) { b.destroy(); });
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::gravity) = 800;
      c.set_visible(false);
    });
    fight_finale_collapse(f);
  }
  if (timeline(f) >= 4075) fight_finale_pillars_fall(f);
  if (in_range(f, 4100, 4500)) fight_finale_wreck_landing(f);
  if (timeline(f) >= kWonAt) fight_won(f);
}

// --- the couplings that hold in every stage ---

void defeat_test(GameFrame& f) {
  if (timeline(f) >= kFinaleFrom) return;
  bool beaten = false;
  for_each_target(f, [&](FrameObject& n) { beaten = beaten || value(n, alt::NPC::health) <= 0; });
  if (!beaten) return;
  jump(f, kFinaleFrom);
  for_each_fighter(f, [](FrameObject& c) {
    value(c, Fighter::stage_value) = 0;
    value(c, Fighter::spin_rate) = 0;
    value(c, Fighter::vertical_speed) = 0;
    value(c, Fighter::gravity) = 0;
  });
  value(movement_box(f), alt::Mother::cutscene) = 1;
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  destroy_effects_kind12(f);
}

void contact(GameFrame& f) {
  if (timeline(f) >= kFinaleFrom || protagonist(f).animation_is("Dive")) return;
  FrameObject& box = movement_box(f);
  if (value(box, alt::Mother::invincible) > 0) return;
  FrameObject* c = nullptr;
  for_each_fighter(f, [&](FrameObject& o) {
    if (c == nullptr && o.exact_y <= kContactHighest) c = &o;
  });
  if (c == nullptr) return;
  if (std::hypot(box.exact_x - c->exact_x, box.exact_y - kTargetBelow - c->exact_y) > kContactReach) return;
  Sprite& hit = *make_random(f, trunc_i32(box.exact_x), trunc_i32(box.exact_y - sprite_of(box).get_height() / 2.0),
                             level_layer::sprites);
  hit.set_height(8);
  hit.set_width(8);
  value(hit, alt::Randoms::HitBox::damage) = kContactDamage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void marker_red(Sprite& s) {
  s.color.r = 255;
  s.color.g = 0;
  s.color.b = 0;
}

void jitter_on(FrameObject& marker, FrameObject& c) {
  const double r1 = random_int(25), r2 = random_int(25);
  marker.set_position(c.exact_x - 12 + r2, c.exact_y - 12 + r1);
  marker_red(sprite_of(marker));
}

bool is_prop_of(GameFrame& f, FrameObject& g, int k) {
  FrameObject* c = partner(f, type_id::N_Controller, k);
  return c != nullptr && value(g, alt::Gadget::id) == value(*c, Fighter::target_id) &&
         value(g, alt::Gadget::kind) == area01_gadget::fallen_pillar;
}

void marker(GameFrame& f) {
  int n = 0;
  bool any_visible = false;
  for_each_fighter(f, [&](FrameObject& c) {
    any_visible = any_visible || (c.is_visible() && c.layer != nullptr && c.layer->visible);
  });
  const bool jitter = in_range(f, 3030, 3150);
  int k = 0;
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return is_prop_of(f, g, k++); },
      [&](FrameObject& g) {
        FrameObject& c = *partner(f, type_id::N_Controller, n++);
        g.set_position(c.exact_x, c.exact_y);
        Sprite& s = sprite_of(g);
        s.set_angle(static_cast<float>(value(c, Fighter::spin_rate) * dt() + s.get_angle()));
        if (any_visible) s.color.r = s.color.g = s.color.b = static_cast<uint8_t>(kOpaque);
        if (jitter) jitter_on(g, c);
      });
}

void target(GameFrame& f) {
  int k = 0;
  for_each_target(f, [&](FrameObject& n) {
    FrameObject& c = *partner(f, type_id::N_Controller, k++);
    n.set_position(c.exact_x, c.exact_y + kTargetBelow);
    sprite_of(n).set_width(kTargetWidth);
    const double hurt = value(n, alt::NPC::vulnerable);
    if (hurt <= -10 && hurt > -25) {
      for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
        if (value(g, alt::Gadget::id) == value(n, alt::NPC::id) &&
            value(g, alt::Gadget::kind) == area01_gadget::fallen_pillar) {
          jitter_on(g, c);
        }
      });
    }
  });
  // The health bar: the first target's health (0 to 30000) over its maximum.
  FrameObject* first = nullptr;
  for_each_target(f, [&](FrameObject& n) {
    if (first == nullptr) first = &n;
  });
  if (first == nullptr) return;
  const double shown = std::clamp(value(*first, alt::NPC::health), 0.0, kHealthShownMax);
  const double most = value(*first, alt::NPC::maxhealth);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    const double kind = value(h, alt::HudPiece::kind);
    if (kind < hud_piece_kind::boss_bar_trail || kind > hud_piece_kind::boss_bar_frame) return;
    value(h, alt::HudPiece::BossBar::health) = shown;
    value(h, alt::HudPiece::BossBar::max_health) = most;
  });
}

void craft_smoke(GameFrame& f) {
  if (timeline(f) >= kFinaleFrom) return;
  FrameObject* first = nullptr;
  for_each_fighter(f, [&](FrameObject& c) {
    if (c.exact_y > kContactHighest) return;
    value(c, Fighter::smoke_timer) += frame_units();
    if (first == nullptr) first = &c;
  });
  if (first == nullptr) return;
  bool due = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (c.exact_y > kContactHighest || value(c, Fighter::smoke_timer) < 6) return;
    value(c, Fighter::smoke_timer) -= 6;
    due = true;
  });
  if (!due || !clock_state(f).craft_smoke.starts_run(static_cast<int32_t>(f.frame_counter))) return;
  smoke_from(f, *first, timeline(f) < kRollingFrom ? "Smoke 1" : "Explosion 1");
}

}  // namespace

void timeline_fight_events(GameFrame& f) {
  if (stage_at(timeline(f)) == FightStage::opening) fight_stage_one_events(f);
  if (stage_at(timeline(f)) == FightStage::rolling) fight_stage_two_events(f);
  if (value(anchor(f), alt::ViewAnchor::camera_mode) == 1) {
    if (FrameObject* camera = first_of(f, type_id::Scroll)) {
      value(*camera, alt::Scroll::left) = 640;
      value(*camera, alt::Scroll::right) = 640;
    }
  }
  defeat_test(f);
  if (stage_at(timeline(f)) == FightStage::finale) timeline_fight_ending(f);
  for_each_fighter(f, [](FrameObject& c) {
    if (value(c, Fighter::gravity) > 0) value(c, Fighter::vertical_speed) += value(c, Fighter::gravity) * dt();
  });
  for_each_fighter(f, [](FrameObject& c) {
    if (value(c, Fighter::vertical_speed) != 0) c.set_y(c.exact_y + value(c, Fighter::vertical_speed) * dt());
  });
  contact(f);
  marker(f);
  target(f);
  craft_smoke(f);
}
