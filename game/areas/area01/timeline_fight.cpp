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

#include "game/areas/area01/timeline_fight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/areas/area01/area01.h"
#include "game/areas/extra/extra.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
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

constexpr double kStepWindow = 5;            // the width of a one-shot step's window
constexpr double kTargetWidth = 96;
constexpr double kContactReach = 64;
constexpr double kContactHighest = 630;  // a fighter lower than this hurts nobody
constexpr double kContactDamage = 7;
// Frame units of wind-up between two rumbles.
constexpr double kRhythm = 8;
constexpr double kCeilingY = 32;
constexpr double kHealthShownMax = 30000;

}  // namespace

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Returns the clock itself, so callers can write to it. A plain write leaves the crossing record
// as it is; jump also clears it.
double& timeline(GameFrame& f) { return value(anchor(f), Clock::fight_clock); }


Sprite& protagonist_sprite(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }

double screen_half(GameFrame& f) { return static_cast<float>(global_number(f, global_value::screen_width)) * 0.5f; }

// The anchor marks the view's left side, so half a view width is added to reach the middle.
double view_middle(GameFrame& f) {
  return anchor(f).exact_x + static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
}

FightClock& clock_state(GameFrame& f) { return f.state<FightClock>(); }

// Remembers where the clock stood before it moves. one_shot compares that with the new time to
// notice a window that was stepped over, so a stage calls this before it tests its steps.
void advance(GameFrame& f) {
  double& t = timeline(f);
  clock_state(f).advanced_from = t;
  t += frame_units();
}

// Infinity is not below any window's start, so no window between the old and the new time counts
// as crossed. Without it, a jump forward would fire the steps it skips.
void jump(GameFrame& f, double t) {
  timeline(f) = t;
  clock_state(f).advanced_from = std::numeric_limits<double>::infinity();
}

// Fires inside the window or just after crossing it. For 2430 with target 2435, a clock at 2432
// moves to 2435. A clock that went from 2428 to 2437 fires too and stays at 2437, since time is
// not turned back. `to` should be at least `a` + 5, or the clock stays in the window and the step
// fires again.
bool one_shot(GameFrame& f, double a, double to) {
  const double t = timeline(f);
  FightClock& s = clock_state(f);
  const bool inside = t >= a && t < a + kStepWindow;
  const bool crossed = s.advanced_from < a && t >= a + kStepWindow;
  if (!inside && !crossed) return false;
  timeline(f) = std::max(t, to);
  // Raising the record to this window's start uses the crossing up, while windows that start later
  // can still fire in the same pass.
  s.advanced_from = std::max(s.advanced_from, a);
  return true;
}

bool in_range(GameFrame& f, double a, double b) { return timeline(f) >= a && timeline(f) < b; }

// Tells that a window was crossed and not yet handled, without using it up or moving the clock. A
// clock still inside the window gives false.
bool one_shot_pending(GameFrame& f, double a) {
  const FightClock& s = clock_state(f);
  return s.advanced_from < a && timeline(f) >= a + kStepWindow;
}

bool is_pillar(FrameObject& g) { return value(g, alt::Gadget::kind) == area01_gadget::pillar_top; }

// Boxes at or above kCeilingY are left out, so a box of the right column counts once it lies below
// the ceiling.
bool is_floor_box(FrameObject& b) { return value(b, BoxPillar::column) > kFloorBoxLowest && b.exact_y > kCeilingY; }

FrameObject* first_fighter(GameFrame& f) { return f.instances(type_id::N_Controller).first(); }

// Gives 0 when there is no fighter, so sounds and smoke can still be placed.
double first_fighter_x(GameFrame& f) {
  FrameObject* c = first_fighter(f);
  return c != nullptr ? c->exact_x : 0;
}

// The target with running number k belongs to the fighter that partner gives for k, and their ids
// must agree. With no fighter the answer is false.
bool is_target(GameFrame& f, FrameObject& n, int k) {
  FrameObject* c = partner(f, type_id::N_Controller, k);
  return c != nullptr && value(n, alt::NPC::id) == value(*c, Fighter::target_id);
}

// Sets the width from the scale and the height from the width, which keeps the proportions: an
// image 64 by 48 at scale 2.5 becomes 160 by 120. A width of 0 skips the division.
Sprite& smoke(GameFrame& f, double x, double y, const char* animation, double scale) {
  Sprite& s = *make_effect(f, x, y, level_layer::sprites);
  s.set_animation(animation);
  const int image = s.image_width();
  s.set_width(static_cast<float>(image * scale));
  if (image != 0) s.set_height(static_cast<float>(s.image_height() * (s.get_width() / static_cast<double>(image))));
  return s;
}

void spawn_fight_smoke_cloud(GameFrame& f) {
  // The roll is in thousandths on top of 2, so 500 gives two and a half times the image's size.
  const double scale = (2000 + random_int(1001)) / 1000.0;
  Sprite& s = smoke(f, first_fighter_x(f), 600, "Smoke 2", scale);
  value(s, alt::Effects::movespeed) = 550 + random_int(201);
  value(s, alt::Effects::movedir) = 240 + random_int(61);
}

// The dust starts at the height of the target below the craft. A roll of 60 gives 270, straight
// up, and other rolls lean to either side.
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

// Nothing is played while effects are muted. The sound uses the locked channel, the one
// rise_with_blast pauses when the wind-up ends.
void play_fight_rumble(GameFrame& f, double base_db) {
  if (effects_volume(f) <= 0) return;
  play_locked_channel_sound(f, audio_system(), sound_id::boom, 0.2f, static_cast<float>(base_db));
}

void set_target_weakness(GameFrame& f, const char* list) {
  for_each_target(f, [&](FrameObject& n) {
    std::string& weaknesses = text(n, alt::NPC::weaknesses);
    // Room for the length of kWeak is reserved first, so assigning a list no longer than that
    // needs no new memory.
    weaknesses.reserve(std::string_view(kWeak).size());
    weaknesses = list;
  });
}

void set_target_seen(GameFrame& f, double seen) {
  for_each_target(f, [&](FrameObject& n) { value(n, alt::NPC::seeme) = seen; });
}

// Makes the pillars take their height from the craft's apex; fight_settle_pillars undoes it and
// sends them back to rest.
void pillars_follow(GameFrame& f) {
  for_each_pillar(f, [](FrameObject& g) { value(g, Pillar::follows_apex) = 1; });
}

void smoke_clouds(GameFrame& f) {
  for (int i = 0; i < 5; ++i) spawn_fight_smoke_cloud(f);
}

// Opens the target to hits: it can be seen, it gets the weak list, and smoke and moving pillars
// mark the moment. The dive's variant below leaves the seen value as it is.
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

// Called anew on each pass of a wind-up, so the pillar's goal keeps changing around 640 and it
// shakes.
void tremble(FrameObject& g) { value(g, Pillar::target_y) = 610 + random_int(61); }

// Each fighter's rhythm pays kRhythm when it is due, and 8.4 leaves 0.4 for the next beat. However
// many fighters are due in a pass, they share a single rumble.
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

// The craft's height at which its target, hanging kTargetBelow under it, touches the first floor
// box's top. Without such a box the pillars' rest height stands in for the floor.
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

// Ends an attack whose landing did not come. The craft is put on the floor and its speed and
// gravity are cleared, or the motion step would carry it on down. The jump to 950 resumes the
// opening without firing steps in between.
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

// A puff of smoke (or of an explosion) rising from near the craft.
void smoke_from(GameFrame& f, FrameObject& c, const char* animation) {
  // Both rolls are shifted by 40, so a roll of 40 lies exactly on the craft.
  const double dy = random_int(81), dx = random_int(81);
  Sprite& s = *make_effect(f, c.exact_x - 40 + dx, c.exact_y - 40 + dy, level_layer::sprites);
  value(s, alt::Effects::movespeed) = 100 + random_int(101);
  value(s, alt::Effects::movedir) = 270;
  s.set_animation(animation);
  s.move_to_back();
}

// Shared by the attacks that lift off with an explosion. The wind-up rumble is paused before the
// two blasts, and `expose` decides how the target is opened in each attack.
void rise_with_blast(GameFrame& f, double frequency, double volume, void (*expose)(GameFrame&)) {
  pause_channel(sound_channel::locked);
  const double x = anchor(f).exact_x + screen_half(f);
  play_sound_call(f, sound_id::explosion, frequency, x, volume);
  play_sound_call(f, sound_id::boom, 1.0, x, volume);
  shake_view(f, 25, 20);
  expose(f);
}

namespace {

// --- stage two: the rolling charges ---

void throw_wall_debris(GameFrame& f, FrameObject& fighter, bool thrown_left) {
  // Debris falls from challenge level 1 upward.
  if (global_number(f, global_value::challenge_level) <= 0) return;
  Sprite& d = *make_effect(f, trunc_i32(fighter.exact_x), trunc_i32(fighter.exact_y), level_layer::front);
  value(d, alt::Effects::variable4) = 20;
  value(d, alt::Effects::type) = effect_kind::falling_bomb;
  value(d, alt::Effects::variable) = -850;
  // The sign carries the side: a roll of 50 gives -150 to the left and 150 to the right.
  value(d, alt::Effects::movedir) = thrown_left ? -100 - random_int(300) : 100 + random_int(300);
}

// A craft with side -1 rolls right and is stopped at 976, one with side 1 rolls left and is
// stopped at 304; both lie 336 pixels from 640. Setting the clock to exactly 2750 makes the impact
// follow in the same pass.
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

// Holds the craft at its starting side while the pillars left of the screen's middle shake, until
// 2430, and then lets it rise with a blast.
void fight_roll_windup_events(GameFrame& f) {
  const double half = screen_half(f);
  if (timeline(f) < 2430 &&
      count_where(f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return is_pillar(g) && g.exact_x < half; }) > 0) {
    for_each_pillar(f, [&](FrameObject& g) {
      if (g.exact_x < half) tremble(g);
    });
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::rhythm) += frame_units(); });
    shake_view(f, 8);
    for_each_fighter(f, [](FrameObject& c) {
      // Side -1 waits at 314 and side 1 at 966, each beside the wall it will roll away from.
      c.set_x(value(c, Fighter::side) * 326 + 640);
      c.set_y(704);
      value(c, Fighter::spin_rate) = 800;
    });
  }
  wind_up_rhythm(f, rumble_stage_two);
  // From here stage_value is the height the craft is drawn to, so it climbs from 640 towards 386
  // over the next passes.
  if (one_shot(f, 2430, 2435)) {
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::stage_value) = 386;
      value(c, Fighter::spin_rate) = 0;
      c.set_y(640);
    });
    rise_with_blast(f, 0.8, -4, fight_stage_two_expose_target);
  }
}

// The clock moves first and the windows are tested after it. The charge then repeats between 2495
// and 2805 until defeat_test moves the clock to the finale.
void fight_stage_two_events(GameFrame& f) {
  advance(f);
  // Each pass closes part of the gap to stage_value. From 704 towards 386 at a sixtieth of a
  // second, a sixth of 318 is 53, which gives 651. The step shrinks as the gap does.
  for_each_fighter(f, [](FrameObject& c) { c.set_y(c.exact_y - (c.exact_y - value(c, Fighter::stage_value)) * dt() * 10); });
  if (FrameObject* c = first_fighter(f)) {
    // Passes the craft's position on as the top of the hump the pillars form. It is read after the
    // easing above, so the height is this pass's own.
    value(anchor(f), Clock::hump_x) = c->exact_x;
    value(anchor(f), Clock::hump_top_y) = c->exact_y;
  }
  if (one_shot(f, kRollingFrom, 2305)) {
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::side) = -1;
      c.set_y(704);
      // The goal is set to the height just given, so the easing holds the craft there during the
      // wind-up.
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
      // From rest it takes 1.6 seconds to reach a spin of 800. The test comes before the addition,
      // so the last step may go slightly over.
      if (side == -1 && spin < 800) spin += 500 * dt();
      if (side == 1 && spin > -800) spin -= 500 * dt();
    });
  }
  if (in_range(f, 2550, 2750)) {
    const double t = timeline(f);
    // The speed grows with the time since 2550. At 2590, side -1 and a sixtieth of a second, the
    // craft moves 40 * 15 / 60 = 10 pixels to the right. The wall check must follow the move.
    for_each_fighter(f, [&](FrameObject& c) { c.set_x(c.exact_x - (t - 2550) * 15 * dt() * value(c, Fighter::side)); });
    fight_roll_wall_check(f);
  }
  // The wall check writes exactly this value and the next advance moves past it, so one crash
  // gives one impact. It also picks a new height to bounce to, the spin stops, and the side is
  // turned for the charge back.
  if (timeline(f) == 2750) {
    shake_view(f, 20, 20);
    for_each_fighter(f, [](FrameObject& c) { value(c, Fighter::stage_value) = 386 + random_int(97); });
    const double x = first_fighter_x(f);
    play_sound_call(f, sound_id::explosion, 0.7, x, -4);
    play_sound_call(f, sound_id::boom, 1.0, x, -4);
    for_each_fighter(f, [](FrameObject& c) {
      value(c, Fighter::spin_rate) = 0;
      value(c, Fighter::side) = -value(c, Fighter::side);
    });
  }
  // 2495 lies after the wind-up's window at 2430, so the charges repeat without another wind-up.
  if (one_shot(f, 2800, 2805)) jump(f, 2495);
}

// --- the couplings that hold in every stage ---

void defeat_test(GameFrame& f) {
  // Once the finale has begun nothing is tested, so the music change and the cutscene state below
  // are set once.
  if (timeline(f) >= kFinaleFrom) return;
  bool beaten = false;
  // One beaten target is enough, even if others still have health.
  for_each_target(f, [&](FrameObject& n) { beaten = beaten || value(n, alt::NPC::health) <= 0; });
  if (!beaten) return;
  jump(f, kFinaleFrom);
  for_each_fighter(f, [](FrameObject& c) {
    // Clearing the motion keeps the craft from falling or spinning on when the finale takes over.
    value(c, Fighter::stage_value) = 0;
    value(c, Fighter::spin_rate) = 0;
    value(c, Fighter::vertical_speed) = 0;
    value(c, Fighter::gravity) = 0;
  });
  value(protagonist(f), alt::Mother::cutscene) = 1;
  change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  destroy_effects_kind12(f);
}

void contact(GameFrame& f) {
  // The protagonist cannot be hurt by touch during a dive, during the finale or while invincible.
  if (timeline(f) >= kFinaleFrom || protagonist_sprite(f).animation_is("Dive")) return;
  FrameObject& box = protagonist(f);
  if (value(box, alt::Mother::invincible) > 0) return;
  FrameObject* c = nullptr;
  for_each_fighter(f, [&](FrameObject& o) {
    // y grows downward, so this takes the first craft at or above the limit.
    if (c == nullptr && o.exact_y <= kContactHighest) c = &o;
  });
  if (c == nullptr) return;
  // Measured from a point kTargetBelow above the protagonist's position. An offset of 48 across
  // and 42 up is about 63.8 away and counts as a hit.
  if (std::hypot(box.exact_x - c->exact_x, box.exact_y - kTargetBelow - c->exact_y) > kContactReach) return;
  // The damage is not taken off here. A small hit box is left at the protagonist's middle,
  // carrying the amount and the target.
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

// Offsets of 0 to 24 less 12 spread around the craft, so a roll of 12 leaves the piece in place.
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

// Keeps the spinning prop on its craft. `k` counts the gadgets tested and `n` those that match, so
// the two numbers pair different things and must stay apart.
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
        // The spin is in degrees per second: 800 turns the prop by about 13 degrees in a sixtieth
        // of a second.
        s.set_angle(static_cast<float>(value(c, Fighter::spin_rate) * dt() + s.get_angle()));
        // The colour is put back on each pass, so the red lasts as long as something sets it
        // again.
        if (any_visible) s.color.r = s.color.g = s.color.b = static_cast<uint8_t>(kOpaque);
        if (jitter) jitter_on(g, c);
      });
}

// Drags the damage box along under the craft and reads its health back for the bar. It runs after
// marker, so its red and its jitter are not wiped by the colour reset there.
void target(GameFrame& f) {
  int k = 0;
  for_each_target(f, [&](FrameObject& n) {
    FrameObject& c = *partner(f, type_id::N_Controller, k++);
    n.set_position(c.exact_x, c.exact_y + kTargetBelow);
    sprite_of(n).set_width(kTargetWidth);
    const double hurt = value(n, alt::NPC::vulnerable);
    // This range is the part of a hit in which the prop shakes: -12 shakes it, -25 no longer does.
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
  // A last hit can take the health below 0, and the bar then shows 0.
  const double shown = std::clamp(value(*first, alt::NPC::health), 0.0, kHealthShownMax);
  const double most = value(*first, alt::NPC::maxhealth);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (!is_boss_bar_piece(h)) return;
    value(h, alt::HudPiece::BossBar::health) = shown;
    value(h, alt::HudPiece::BossBar::max_health) = most;
  });
}

// A craft that is high enough collects frame units and pays 6 for a puff, keeping the remainder.
// Craft that are due together give one puff, from the first of them that is high enough, and the
// frame counter check can hold it back.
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
  // From stage two on the puffs are explosions, a sign of the damage done.
  smoke_from(f, *first, timeline(f) < kRollingFrom ? "Smoke 1" : "Explosion 1");
}

}  // namespace

}  // namespace timeline_fight

using namespace timeline_fight;

namespace {

// The first two stages, run in order on the stage the clock gives just before each: stage one's
// check may jump the clock to stage two, which then runs in the same pass.
using StageStep = void (*)(GameFrame&);
constexpr StateStep<FightStage, StageStep> kEarlyStages[] = {
    {FightStage::opening, fight_stage_one_events},
    {FightStage::rolling, fight_stage_two_events},
};

}  // namespace

void timeline_fight_events(GameFrame& f) {
  run_steps_in_order(kEarlyStages, [&] { return stage_at(timeline(f)); }, f);
  // With both limits at 640 the camera cannot scroll sideways during the fight.
  if (value(anchor(f), alt::ViewAnchor::camera_mode) == camera_control::slide) {
    if (FrameObject* camera = first_of(f, type_id::Scroll)) {
      value(*camera, alt::Scroll::left) = 640;
      value(*camera, alt::Scroll::right) = 640;
    }
  }
  // Comes before the finale's test, so a craft beaten in this pass starts its finale in the same
  // pass.
  defeat_test(f);
  if (stage_at(timeline(f)) == FightStage::finale) timeline_fight_ending(f);
  // Speed is updated before position, so a craft that starts to fall moves in the same pass.
  for_each_fighter(f, [](FrameObject& c) {
    if (value(c, Fighter::gravity) > 0) value(c, Fighter::vertical_speed) += value(c, Fighter::gravity) * dt();
  });
  for_each_fighter(f, [](FrameObject& c) {
    if (value(c, Fighter::vertical_speed) != 0) c.set_y(c.exact_y + value(c, Fighter::vertical_speed) * dt());
  });
  // The couplings run after all movement, so the touch test, the prop, the damage box and the
  // smoke use the craft's final position for this pass.
  contact(f);
  marker(f);
  target(f);
  craft_smoke(f);
}
