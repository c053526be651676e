// The timeline fight's stage one: the hand-over at 905, the opening loop with its check that
// starts stage two at 55 % health, the pick of the next attack, the leap (its wind-up on a side,
// the landings and bounces) and the dive (the tremor, the landing on the middle pillars, the
// bounce), and the end on the floor of an attack that missed its landing.

#include "game/areas/area01/timeline_fight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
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

namespace timeline_fight {
namespace {

constexpr double kLandingWidth = 16;     // the target's width in the leap's landing tests
// The limit is inclusive: a target with 700 maximum health passes the check at 385 but not at 386.
constexpr double kStageTwoShare = 0.55;
// Offsets from the first pillar's id, with the end left out: a first id of 100 makes the columns
// 106 to 117 tremble, twelve in all.
constexpr double kMiddleFirst = 6, kMiddleEnd = 18;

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

// One target at or under the share is enough to leave the loop. Otherwise the clock runs on to the
// attack pick at 1040.
void fight_check_stage_two(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) { value(g, Pillar::target_y) = kRestY; });
  bool low = false;
  for_each_target(f, [&](FrameObject& n) {
    low = low || value(n, alt::NPC::health) <= value(n, alt::NPC::maxhealth) * kStageTwoShare;
  });
  if (low) jump(f, kRollingFrom);
}

// The attacks end by jumping back to 950, so this is the head of the loop. The jump to 955 makes
// the explosion play once per round, the tremor fills the passes up to 980, and the health check
// closes it.
void fight_opening_events(GameFrame& f) {
  set_target_seen(f, 0);
  set_target_weakness(f, "");
  if (timeline(f) < 955) {
    jump(f, 955);
    play_sound_call(f, sound_id::explosion, 0.7, first_fighter_x(f), -9);
  }
  if (timeline(f) < 980) {
    shake_view(f, 5);
    fight_opening_tremor(f);
  }
  if (one_shot(f, 980, 985)) fight_check_stage_two(f);
}

// Moving the clock is what selects the attack: 1150 begins the leap, 1800 the dive. The fighters
// share one timeline, so if they disagree the dive's jump, made second, decides for all.
void fight_pick_attack(GameFrame& f) {
  bool leap = false, dive = false;
  for_each_fighter(f, [&](FrameObject& c) {
    if (next_attack_is(c, NextAttack::leap)) leap = true;
  });
  if (leap) {
    jump(f, 1150);
    for_each_fighter(f, [](FrameObject& c) {
      if (!next_attack_is(c, NextAttack::leap)) return;
      value(c, Fighter::side) = random_int(2);
      c.set_y(786);
      // random_int(2) gives 0 or 1, but side is used as a factor and must be -1 or 1: a 0 would
      // put the fighter at 640 in the wind-up and stop its sideways travel after the landing.
      if (value(c, Fighter::side) == 0) value(c, Fighter::side) = -1;  // fight_fix_leap_side
    });
  }
  for_each_fighter(f, [&](FrameObject& c) {
    if (next_attack_is(c, NextAttack::dive)) dive = true;
  });
  if (dive) {
    jump(f, 1800);
    for_each_fighter(f, [](FrameObject& c) {
      if (next_attack_is(c, NextAttack::dive)) c.set_y(768);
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
  // Both sides are tried each pass. The one without a fighter leaves here, so its pillars stay
  // still and it does not shake the view.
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
  shake_view(f, 8);
}

void fight_leap_windup_events(GameFrame& f) {
  if (timeline(f) < 1280) {
    leap_windup_side(f, 1);
    leap_windup_side(f, -1);
  }
  wind_up_rhythm(f, rumble_loud);
  // The hump gets its place before the one-shot below launches the fighter. With fighters on both
  // sides, the left position is written last and stays.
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
      // Against a gravity of 1600, a start at -1300 rises about 528 pixels (1300 squared over
      // 3200) and peaks after some 49 ticks, near 1334 on the clock.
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
    // The target hangs kTargetBelow under the fighter, so this height rests the target on the box:
    // a top at 640 and an offset of 48 put the fighter at 592.
    c.set_y(box.get_box_edge(BoxEdge::top) - kTargetBelow);
  });
  if (!landed) return;
  play_sound_call(f, sound_id::boing, 0.6, first->exact_x, -4);
  shake_view(f, 5);
  spawn_fight_dust_burst(f, first);
}

void fight_leap_events(GameFrame& f) {
  // The first contact before 1450 is the landing, and its jump opens the bounce phase in the same
  // pass. Without one, the clock reaches 1450 by itself and the next contact counts as a bounce.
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
      shake_view(f, 5);
      spawn_fight_dust_burst(f, first);
    }
  }
  if (in_range(f, 1450, 1700)) {
    // It travels away from its side and across the arena: from 896, the 250 ticks up to 1700 at
    // 175 pixels a second cover about 729 pixels and end near x 167.
    for_each_fighter(f, [](FrameObject& c) { c.set_x(c.exact_x - value(c, Fighter::side) * 175 * dt()); });
    fight_leap_bounce_events(f);
  }
  if (in_range(f, 1640, 1700)) {
    bool ended = false;
    for_each_fighter(f, [&](FrameObject& c) {
      // Exactly -900 means that the bounce happened in this very pass, since gravity changes the
      // speed before the next one. This block must therefore stay after fight_leap_bounce_events
      // and use the same number.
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
    // The narrowing below is confined to this block. A landing needs a fighter's own target, a new
    // contact with a box, and a floor box among those touched.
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
  // This leaves the window of the fall, so the landing cannot repeat. fight_dive_bounce_end still
  // runs in this pass but skips the fighter, whose speed is -600. The bounce lasts about 45 ticks
  // (1200 / 1600 seconds) and comes down near 2145, before the window ends at 2200.
  jump(f, 2100);
  for_each_fighter(f, [](FrameObject& c) {
    sprite_of(c).set_animation("Bulge");
    sprite_of(c).restart_animation();
  });
  const double x = first_fighter_x(f);
  play_sound_call(f, sound_id::boing, 0.6, x, 5, {type_id::NPC, type_id::ObstacleBox});
  play_sound_call(f, sound_id::thump, 0.6, x, 4, {type_id::NPC, type_id::ObstacleBox});
  for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::spin_rate) = 200; });
  shake_view(f, 20, 20);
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
  // Each fighter is matched to its own target by id. The first landing found ends the attack for
  // all, and its box sets the height for all falling fighters.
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
  // The speeds are cleared last, because the loop above recognises the falling fighters by them.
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
    shake_view(f, 8);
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
    // The protagonist's position is read once and the later steps change just the height, so the
    // fall from 2050 comes down where he stood about 50 ticks earlier.
    const double x = protagonist(f).exact_x;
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

}  // namespace

// The windows are tested in rising order, so a jump made by one step is picked up further down in
// the same pass: the pick at 1040 jumps to 1150 and the wind-up starts at once. one_shot_pending
// lets a block in when a long frame carried the clock over a step inside it.
void fight_stage_one_events(GameFrame& f) {
  if (one_shot(f, 945, 950)) {
    text(anchor(f), alt::ViewAnchor::newsong) = kFightSong;
    f.params.count = 0;
    unlock_player(f);
    show_boss_health_bar_call(f, 0, 0);
    value(protagonist_sprite(f), alt::Tavik::idle) = 1;
    value(protagonist(f), alt::Mother::cutscene) = 0;
  }
  if (in_range(f, 950, 985) || one_shot_pending(f, 980)) fight_opening_events(f);
  if (one_shot(f, 1040, 1047)) {
    // Flipping between 0 and 1 alternates the attacks. A start at 0 gives 1, and with it the leap
    // first.
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::stage_value) = 1 - value(c, Fighter::stage_value); });
    fight_pick_attack(f);
  }
  if (in_range(f, 1150, 1285) || one_shot_pending(f, 1280)) fight_leap_windup_events(f);
  if (timeline(f) >= 1285) {
    // The target must be narrowed before the landing tests run. The condition has no upper end, so
    // the width also holds through the dive.
    for_each_instance(f, type_id::NPC, [](FrameObject& n) { sprite_of(n).set_width(kLandingWidth); });
    fight_leap_events(f);
  }
  if (in_range(f, 1800, 2200) || one_shot_pending(f, 1995)) fight_dive_events(f);
  // A dive that has not landed by 2200 ends on the floor, so stage two never starts unchecked.
  if (timeline(f) >= 2200 && timeline(f) < kRollingFrom) land_overdue_attack(f, "dive");
  // Advancing last lets the steps of a pass work on the same time, apart from their own jumps.
  // Below 905 the clock is not moved here.
  if (timeline(f) >= 905) advance(f);
}

}  // namespace timeline_fight
