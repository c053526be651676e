// The sniper duel of room "6+": a sniper in hazard armour on a high ledge spots the protagonist,
// walks toward it, raises its rifle, charges and fires a long shot line; when the protagonist is on
// the other level of the room it walks off the ledge, or walks out and jumps back up along a
// curve. The protagonist wins by hitting the target box beside the ledge, 12 times from each side
// and 5 times from above; the 29th hit bursts the target, drops a reward and, once the protagonist
// stands on the ground, hands over to the room through the scene key "close4".
//
// The fight keeps its state in keys of the scene table (inserted by the start step); its sniper is
// an NPC box of the duel's kind, moved by the common enemy motion, and every N_HazardArmor shows
// it. The events run in one fixed order every pass, each step seeing what the steps before it
// changed in the same pass, so the sniper's three machines ("move", "move2", "move3") and the shot
// clock ("shooting") are written as the game runs them, one event after another, with their states
// named below.

#include "game/areas/area01/sniper_duel.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sniper_fight {
namespace {

constexpr double kStartX = 1920;
constexpr double kLineBelowLedge = 64;     // "starty3" below the ledge height
constexpr double kHangLine = 64;           // the line drops while the protagonist hangs below a low sniper
constexpr double kHangSightReach = 640;    // a hang this near "startx" hides the protagonist from a flying sniper
constexpr double kHidingFloor = 1754;      // crouching at or below this y hides from the shot
constexpr double kHideLineAfter = 800, kRadioLineAfter = 300, kRadioLineAgain = 500;
constexpr double kShotClockRate = 40;      // shot-clock units per second
constexpr double kBossRushFirstShot = -50;
constexpr double kChargePuffPeriod = 0.075;
constexpr double kAimBelowLedge = 8;       // a protagonist lower than this under the ledge is shot over
constexpr double kMuzzleReach = 16;
constexpr int kTrailSteps = 20;
constexpr double kTrailSpacing = 64, kTrailSlowest = 30;
constexpr int kHitsToWin = 29;
constexpr int kMarkerFrame = 15;
constexpr int kShootLoweredFrame = 7;
constexpr double kShotShake = 8, kShotShakeSpeed = 10;

// The duel's keys and their start values, inserted by the start step where absent ("starty2" and
// "starty3" come from the armour's height and are inserted apart).
struct StartKey {
  Key key;
  double start;
};
constexpr std::array<StartKey, 30> kStartKeys = {{
    {Key::var1, 0},        {Key::startx, kStartX}, {Key::starty, 0},   {Key::hangshoot, 0},    {Key::bottom, 0},
    {Key::bottom2, 0},     {Key::move, 0},         {Key::movedir, 0},  {Key::turn, 0},         {Key::jump, 0},
    {Key::jumpx1, 0},      {Key::jumpy1, 0},       {Key::move2, 0},    {Key::move3, 0},        {Key::near, 0},
    {Key::seeyou, 1},      {Key::hiding, 0},       {Key::ledgehide, 0}, {Key::youdownthere, 0}, {Key::shooting, 0},
    {Key::hitleft, 0},     {Key::hitright, 0},     {Key::hittop, 0},   {Key::hit, 0},          {Key::hit2, 0},
    {Key::klemmet, 0},     {Key::klemmethide, 0},  {Key::klemmethotline, 0}, {Key::ending, 0}, {Key::firefastor, 0},
}};
// "firefastor" is not inserted at the start (its presence allows the quick charge): the table holds
// it only so that the duel's end clears it with the rest.
constexpr std::array<Key, 3> kOtherKeys = {Key::starty2, Key::starty3, Key::bossmax};

// pixels, mirrored by the NPC's facing.
void sync_armour(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, duel_npc, [&](InstanceList& npcs) {
    for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& o, int k) {
      FrameObject* npc = npcs.paired(k);
      if (npc == nullptr) return;
      place_at(o, value(*npc, N::x), value(*npc, N::y));
      Sprite& s = sprite_of(o);
      s.set_width(static_cast<float>(2.0 * s.image_width() * value(*npc, N::direction)));
    });
  });
}

// --- the start ---

void sniper_duel_start(GameFrame& f) {
  if (boss_rush(f)) set(f, Key::shooting, kBossRushFirstShot);
  for_each_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& o) { return target_prop(o, 6); },
                 [](FrameObject& o) { o.set_layer(level_layer::sprites); });
  FrameObject& armour = first_armour(f);
  Sprite& npc = new_sprite(f, type_id::NPC, armour.exact_x, armour.exact_y, level_layer::collisions);
  value(npc, N::type) = npc_kind::duel_sniper;
  value(npc, N::enabled) = 1;
  value(npc, N::x) = npc.exact_x;
  value(npc, N::y) = npc.exact_y;
  value(npc, N::maxfall) = 1600;
  value(npc, N::gravity) = 5000;
  value(npc, N::maxspeed) = 250;
  value(npc, N::decelerate) = 5000;
  value(npc, N::direction) = -1;
  value(npc, N::deathstyle) = 2;
  value(npc, N::width) = 64;
  value(npc, N::height) = 96;
  value(npc, N::maxhealth) = 1000;
  value(npc, N::health) = 1000;
  value(npc, N::findplayer) = -1;
  value(npc, N::seeme) = 1;
  text(npc, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0";
  for (int side = 0; side < 3; ++side) {
    Sprite& marker = *make_effect(f, 0, 0, level_layer::sprites);
    value(marker, E::type) = sniper_duel::hit_marker;
    value(marker, E::variable) = side;
    marker.set_animation("Default2");
    marker.force_frame(kMarkerFrame);
    marker.set_visible(false);
  }
}

void insert_start_keys(GameFrame& f) {
  const double ledge = first_armour(f).exact_y;
  for (const StartKey& k : kStartKeys) {
    if (k.key != Key::firefastor) insert(f, k.key, k.start);
  }
  insert(f, Key::starty2, ledge);
  insert(f, Key::starty3, ledge + kLineBelowLedge);
}

void sniper_hide_line(GameFrame& f) {
  close_shown_bubbles(f);
  if (!boss_rush(f)) make_bubble(f, Line::hide);
}

void sniper_hide_line_timer(GameFrame& f) {
  if (get(f, Key::klemmethide) >= kHideLineAfter && protagonist(f).exact_y <= get(f, Key::starty)) {
    set(f, Key::klemmethide, 0);
    sniper_hide_line(f);
  }
}

void duel_hiding_check(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (m.exact_y >= kHidingFloor && value(m, M::air) == air_state::grounded && value(m, M::movestate) == movestate::crouch) {
    set(f, Key::hiding, 1);
    set(f, Key::shooting, 0);
  }
  if (get(f, Key::klemmethide) >= 0) {
    add(f, Key::klemmethide, frame_units());
    sniper_hide_line_timer(f);
  }
}

void sniper_hotline_line(GameFrame& f) {
  close_shown_bubbles(f);
  make_bubble(f, Line::radio);
}

void sniper_hotline_timer(GameFrame& f) {
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all, bubble_shown) > 0) {
    add(f, Key::klemmethotline, -frame_units());
  }
  if (get(f, Key::klemmethotline) >= kRadioLineAfter) {
    add(f, Key::klemmethotline, -kRadioLineAgain);
    sniper_hotline_line(f);
  }
}

// --- the shot ---

double facing_angle(FrameObject& npc, double mx) {
  const double ahead = trunc_i32(mx + kMuzzleReach * value(npc, N::direction)) - mx;
  return std::atan2(0.0, ahead) * kDegreesPerRadian;
}

// The shot's hit boxes along `angle`, which turns straight ahead when the protagonist is behind the
// sniper or too far below the ledge.
void sniper_shot_line(GameFrame& f, double& angle) {
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    InstanceList& npcs = f.instances(type_id::NPC);
    int k = 0;
    keep_selected(npcs, [&](FrameObject& o) {
      FrameObject& armour = *partner(f, type_id::N_HazardArmor, k++);
      return angle_between(facing_angle(o, sprite_of(armour).action_point_x(0)), angle) > 90.0f;
    });
    if (FrameObject* behind = first_selected(npcs)) angle = facing_angle(*behind, muzzle_x(f));
  }
  if (protagonist(f).exact_y > get(f, Key::starty2) + kAimBelowLedge) {
    if (FrameObject* npc = the_npc(f)) angle = facing_angle(*npc, muzzle_x(f));
  }
  const std::string a = number_to_string(angle);
  spawn_hitbox_call(f, "Collisions", muzzle_x(f), muzzle_y(f),
                    "AnimFrame,4,Width,1280,Height,8,HitPlayer,Damage,30,Per Pixel,Angle," + a);
  spawn_hitbox_call(f, "Collisions", muzzle_x(f), muzzle_y(f),
                    "AnimFrame,4,Width,128,Height,128,HitPlayer,Damage,30,Per Pixel,Angle," + a);
}

// The trail of puffs and sparks along the shot: each step a spacing further out and slower.
struct ShotTrail {
  double along = 0;
  double angle = 0;
  double speed = kTrailSlowest;
};

void sniper_shot_trail_step(GameFrame& f, ShotTrail& trail, double s) {
  const double along = trail.along;
  const double a = trail.angle;
  const double mx = muzzle_x(f), my = muzzle_y(f);
  const double puff_speed = 50 + random_int(51);
  double ry = random_int(33), rx = random_int(13);
  spawn_effect_call(f, "Sprites", mx + along * cos_deg(a) - 6 + rx, my + along * sin_deg(a) - 16 + ry,
                    "Animation,Blue Puff,Width*," + number_to_string(s) + ",Height*," + number_to_string(s) +
                        ",#MoveSpeed," + number_to_string(puff_speed) + ",#MoveDir,-90,AnimSpeed," +
                        number_to_string(trail.speed));
  const double spark_speed = 300 + random_int(200);
  ry = random_int(33);
  rx = random_int(13);
  FrameObject* npc = the_npc(f);
  const double facing = npc != nullptr ? value(*npc, N::direction) : 0;
  const std::string small = number_to_string(half(s));
  spawn_effect_call(f, "Sprites", mx + along * cos_deg(a) - 6 + rx, my + along * sin_deg(a) - 16 + ry,
                    "#Angle," + number_to_string(1200 * facing) + ",#Resize,-900,AnimFrame,8,Width*," + small +
                        ",Height*," + small + ",#MoveSpeed," + number_to_string(spark_speed) + ",#MoveDir," +
                        number_to_string(a));
  trail.along += kTrailSpacing;
  trail.speed -= 1;
}

void sniper_fire(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const double dy = trunc_i32(protagonist_middle(f)) - muzzle_y(f);
  const double dx = trunc_i32(m.exact_x) - muzzle_x(f);
  ShotTrail trail;
  trail.angle = std::atan2(dy, dx) * kDegreesPerRadian;
  sniper_shot_line(f, trail.angle);
  // The shot's angle stays in the index register after the shot.
  global_number(f, global_value::scratch_index) = trail.angle;
  for (int i = 0; i < kTrailSteps; ++i) {
    const double size = static_cast<double>(static_cast<float>(100 + random_int(100)) / 100.0f);
    sniper_shot_trail_step(f, trail, size);
  }
}

void duel_demo_follow(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Demo::id) == sniper_duel::sniper_actor; },
      [&](FrameObject& actor) {
        FrameObject* npc = npcs.paired(k++);
        if (npc != nullptr) actor.set_position(value(*npc, N::x), value(*npc, N::y));
      });
}

void contact_damage(GameFrame& f) {
  for_each_where(f, type_id::NPC, SelectionStart::keep,
                 [](FrameObject& o) { return duel_npc(o) && value(o, N::health) > 0; },
                 [&](FrameObject& o) { spawn_contact_hitbox(f, o); });
}

}  // namespace

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::var1, "var1"},
    {Key::startx, "startx"},
    {Key::starty, "starty"},
    {Key::hangshoot, "hangshoot"},
    {Key::bottom, "bottom"},
    {Key::bottom2, "bottom2"},
    {Key::move, "move"},
    {Key::movedir, "movedir"},
    {Key::turn, "turn"},
    {Key::jump, "jump"},
    {Key::jumpx1, "jumpx1"},
    {Key::jumpy1, "jumpy1"},
    {Key::move2, "move2"},
    {Key::move3, "move3"},
    {Key::near, "near"},
    {Key::seeyou, "seeyou"},
    {Key::hiding, "hiding"},
    {Key::ledgehide, "ledgehide"},
    {Key::youdownthere, "youdownthere"},
    {Key::shooting, "shooting"},
    {Key::hitleft, "hitleft"},
    {Key::hitright, "hitright"},
    {Key::hittop, "hittop"},
    {Key::hit, "hit"},
    {Key::hit2, "hit2"},
    {Key::klemmet, "klemmet"},
    {Key::klemmethide, "klemmethide"},
    {Key::klemmethotline, "klemmethotline"},
    {Key::ending, "ending"},
    {Key::firefastor, "firefastor"},
    {Key::starty2, "starty2"},
    {Key::starty3, "starty3"},
    {Key::bossmax, "bossmax"},
    {Key::close4, "close4"},
    {Key::bezierx, "bezierx"},
    {Key::beziery, "beziery"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

}  // namespace sniper_fight

using namespace sniper_fight;

void sniper_shot_clock(GameFrame& f) {
  const double step = kShotClockRate * dt();
  if (get(f, Key::shooting) < as_number(Shot::raise)) add(f, Key::shooting, step);
  if (get(f, Key::shooting) >= as_number(Shot::aim)) add(f, Key::shooting, step);
}

void sniper_shooting_events(GameFrame& f) {
  FrameObject* npc = the_npc(f);
  if (npc == nullptr) return;
  const double x = value(*npc, N::x);
  // The clock has just moved by this much: a step whose window it carried past still fires.
  const double step = kShotClockRate * dt();
  const double clock = get(f, Key::shooting);
  if (clock >= as_number(Shot::waiting_from) && clock < as_number(Shot::raise)) {
    set(f, Key::shooting, as_number(Shot::raise));
    each_armour(f, [](Sprite& s) { show(s, "Shoot"); });
    sound(f, sound_id::armour_shift, 2, x, -12);
    sound(f, sound_id::shell, 1.3, x, 0);
    each_selected_npc(f, [](FrameObject& o) { value(o, N::moving) = 0; });
  }
  if (key_is(f, Key::shooting, Shot::raise)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kTurnedFrame); },
                     [](Sprite& s) { s.force_frame(kTurnedFrame); })) {
      set(f, Key::shooting, as_number(Shot::aim));
    }
  }
  if (clock_step_due(get(f, Key::shooting), step, as_number(Shot::charge_from), as_number(Shot::charge))) {
    sound(f, sound_id::ignition, 1.2, x, 0);
    set(f, Key::shooting, as_number(Shot::charge));
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f), "AnimFrame,7,Width*,0.8,Height*,0.8,#Resize,-1200,#SubOpacity,800");
    if (state_is(f, Key::klemmet, AimLine::unsaid)) {
      set_state(f, Key::klemmet, AimLine::said);
      if (!boss_rush(f)) make_bubble(f, Line::first_aim);
    }
  }
  if (get(f, Key::shooting) >= as_number(Shot::charge) && get(f, Key::shooting) < as_number(Shot::fire) &&
      memo(f).charge_puffs.due(f.total_time, kChargePuffPeriod)) {
    const int d = random_int(kFullTurn);
    const int s = 50 + random_int(51);
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f),
                      "Animation,Blue Puff,Width*,0.75,Height*,0.75,#MoveSpeed," + std::to_string(s) + ",#MoveDir," +
                          std::to_string(d));
  }
  // The quick charge cuts the charge short; once the shot has gone, it leaves the clock alone (it
  // would otherwise send the clock back to the shot on every pass and fire a volley).
  if (has(f, Key::firefastor) && get(f, Key::shooting) >= as_number(Shot::quick) && get(f, Key::shooting) < as_number(Shot::fire) &&
      global_number(f, global_value::challenge_level) > 0) {
    set(f, Key::shooting, as_number(Shot::fire));
  }
  if (clock_step_due(get(f, Key::shooting), step, as_number(Shot::fire), as_number(Shot::fired))) {
    set(f, Key::shooting, as_number(Shot::fired));
    sound(f, sound_id::rocket_blast, 0.7, x, 6);
    sound(f, sound_id::inventory_chime, 0.8, x, -8);
    spawn_effect_call(f, "Front", muzzle_x(f), muzzle_y(f), "AnimFrame,12,#Opacity,125,#SubOpacity,800");
    FrameObject& view = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", view.exact_x, view.exact_y,
                      "AnimFrame,23,#Type,16,#Opacity,40,#SubOpacity,300,Filter,16696846,Width,1280,Height,720,Back");
    shake_view(f, kShotShake, kShotShakeSpeed);
    insert(f, Key::firefastor, 0);
    sniper_fire(f);
  }
  if (clock_step_due(get(f, Key::shooting), step, as_number(Shot::lower), as_number(Shot::lowered))) {
    each_armour(f, [](Sprite& s) { s.resume_animation(); });
  }
  if (get(f, Key::shooting) >= as_number(Shot::lowered)) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kShootLoweredFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      set(f, Key::shooting, 0);
    }
  }
  if (get(f, Key::hiding) == 1) {
    if (armour_where(f, [](FrameObject& o) { return shows(o, "Shoot", kShootLoweredFrame); }, [](Sprite& s) { show(s, "Default"); })) {
      set(f, Key::shooting, 0);
    }
  }
}

void sniper_duel_clear_keys(GameFrame& f) {
  for (const StartKey& k : kStartKeys) remove(f, k.key);
  for (Key k : kOtherKeys) remove(f, k);
}

bool sniper_duel_on(GameFrame& f) { return f.state<Area01State>().sniper_duel; }
void set_sniper_duel(GameFrame& f, bool on) { f.state<Area01State>().sniper_duel = on; }

void sniper_duel_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (duel_npc_exists(f)) sync_armour(f);
  if (!has(f, Key::var1)) {
    insert_start_keys(f);
    show_boss_health_bar_call(f, 1, 0);
    each_armour(f, [](Sprite& s) {
      s.set_layer(level_layer::front);
      s.move_to_back();
    });
    sniper_duel_start(f);
  }
  set(f, Key::starty, get(f, Key::starty3) + get(f, Key::hangshoot));
  set(f, Key::hangshoot, 0);
  FrameObject& m = protagonist(f);
  if (value(m, M::movestate) == movestate::ledge_hang && get(f, Key::seeyou) >= 0 && get(f, Key::bottom2) != 0) {
    set(f, Key::hangshoot, kHangLine);
  }
  set(f, Key::bottom2, 0);
  sniper_low_check(f);
  const auto with_duel_npc = [&](auto group) {
    with_kept(f, type_id::NPC, SelectionStart::keep, duel_npc, [&](InstanceList&) { group(f); });
  };
  with_duel_npc(sniper_move_events);
  if (state_is(f, Key::move, LevelChange::idle) && state_is(f, Key::turn, Turn::idle) && get(f, Key::shooting) == 0) {
    with_duel_npc([](GameFrame& g) {
      set(g, Key::near, kNear);
      sniper_approach_events(g);
    });
  }
  if (get(f, Key::hiding) == 0) {
    for_each_where(f, type_id::MenuElement, SelectionStart::select_all,
                   [](FrameObject& o) { return bubble(o, Line::down_there); }, close_bubble);
  }
  if (get(f, Key::starty) > m.exact_y) set(f, Key::youdownthere, 0);
  if (get(f, Key::ledgehide) == 0 && get(f, Key::seeyou) != as_number(Sight::lost)) set(f, Key::ledgehide, 1);
  if (get(f, Key::ledgehide) == 1) sniper_ledgehide_reset(f);
  if (get(f, Key::ledgehide) == 0 && value(m, M::movestate) == movestate::ledge_hang &&
      std::fabs(m.exact_x - get(f, Key::startx)) <= kHangSightReach) {
    set_state(f, Key::seeyou, Sight::lost);
  }
  if (get(f, Key::seeyou) > 0) set(f, Key::move3, 0);
  const bool still = state_is(f, Key::move, LevelChange::idle) && state_is(f, Key::move2, Approach::idle) &&
                     state_is(f, Key::turn, Turn::idle);
  if (still && get(f, Key::seeyou) <= 0) with_duel_npc(sniper_search_walk);
  if (state_is(f, Key::move, LevelChange::idle) && state_is(f, Key::move2, Approach::idle) && state_is(f, Key::turn, Turn::idle) &&
      state_is(f, Key::seeyou, Sight::sees) && get(f, Key::hiding) == 0 && state_is(f, Key::ending, Ending::fighting)) {
    with_duel_npc([](GameFrame& g) {
      sniper_shot_clock(g);
      sniper_shooting_events(g);
    });
  }
  if (get(f, Key::shooting) <= 0) {
    for_each_where(f, type_id::MenuElement, SelectionStart::select_all,
                   [](FrameObject& o) { return bubble(o, Line::taunt); }, close_bubble);
  }
  with_kept(f, type_id::N_HazardArmor, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).animation_is("Walk"); },
            [&](InstanceList&) { sniper_footsteps(f); });
  set(f, Key::hiding, 0);
  duel_hiding_check(f);
  if (has(f, Key::klemmethotline) && !boss_rush(f)) {
    add(f, Key::klemmethotline, frame_units());
    sniper_hotline_timer(f);
  }
  set(f, Key::hit2, 0);
  duel_hit_events(f);
  if (state_is(f, Key::ending, Ending::fighting) && get(f, Key::hitleft) + get(f, Key::hitright) + get(f, Key::hittop) >= kHitsToWin) {
    the_win(f);
  }
  if (get(f, Key::ending) >= as_number(Ending::won)) duel_ending_events(f);
  with_kept(f, type_id::HudPiece, SelectionStart::keep,
            is_boss_bar_piece,
            [&](InstanceList&) { duel_health_bar(f); });
  if (duel_npc_exists(f)) {
    sync_armour(f);
    with_duel_npc(duel_demo_follow);
  }
  if (state_is(f, Key::ending, Ending::fighting) && duel_npc_exists(f)) contact_damage(f);
}
