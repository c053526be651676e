// The forest's blade machine set piece: a bladed clearing machine of BossParts that runs a
// circular track around the arena of room 37, fought with the sword-carrying ally. This file
// holds the root group, the keys' set-up, the start countdown, the attack cycle that shuffles the
// four behaviours, the callable groups the set piece shares (the behaviour reset, a part's
// target, the camera pan), the helpers of its files, and the machine on its track: the front
// angle moves by "speed", the engine loop and its pitch follow, the hand strikes a step every 15
// degrees, the wheels turn and smoke, the loose parts rock, and every body segment takes its
// place on the track; then the table runs the running behaviour's step. The behaviours, blades
// and body contact are in blade_machine_phase_one.cpp, the parts' display in
// blade_machine_display.cpp, the defeat, breakdown and ending in blade_machine_ending.cpp, the
// second phase in blade_machine_phase_two.cpp, the arena room in carver_arena.cpp.
#include <cmath>
#include "game/areas/area04/blade_machine.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/world/world.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

// Pairs each Key with the text name it has at run time; the rows stand in the order of the enum in
// blade_machine.h. The last two rows live in the story table, the others in the default one.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "behave"},
    {Key::behave2, "behave2"},
    {Key::behave3, "behave3"},
    {Key::behave4, "behave4"},
    {Key::act, "act"},
    {Key::act2, "act2"},
    {Key::speed, "speed"},
    {Key::speedto, "speedto"},
    {Key::bladesacc, "bladesacc"},
    {Key::bladespeed, "bladespeed"},
    {Key::blades, "blades"},
    {Key::blades0, "blades0"},
    {Key::bladeshitable, "bladeshitable"},
    {Key::wayfast, "wayfast"},
    {Key::start, "start"},
    {Key::hurtyou, "hurtyou"},
    {Key::add, "add"},
    {Key::circle, "circle"},
    {Key::bladeshitwait, "bladeshitwait"},
    {Key::shoves, "shoves"},
    {Key::hand_hits, "hand_hits"},
    {Key::angle, "angle"},
    {Key::trainy, "trainy"},
    {Key::move_shake, "move_shake"},
    {Key::wheelsmoke, "wheelsmoke"},
    {Key::radius, "radius"},
    {Key::body_distance, "body_distance"},
    {Key::handpat1, "handpat1"},
    {Key::anglego3, "anglego3"},
    {Key::butts, "butts"},
    {Key::butts2, "butts2"},
    {Key::butts3, "butts3"},
    {Key::butts4, "butts4"},
    {Key::wheelspin, "wheelspin"},
    {Key::trainy2, "trainy2"},
    {Key::playerangle, "playerangle"},
    {Key::moveto, "moveto"},
    {Key::anglehelp, "anglehelp"},
    {Key::externalspeed, "externalspeed"},
    {Key::anglego1, "anglego1"},
    {Key::anglego2, "anglego2"},
    {Key::keepsway, "keepsway"},
    {Key::getsworrd, "getsworrd"},
    {Key::harriksword, "harriksword"},
    {Key::shoved, "shoved"},
    {Key::digattack, "digattack"},
    {Key::fanny2, "fanny2"},
    {Key::fanny, "fanny"},
    {Key::fanny3, "fanny3"},
    {Key::demquads, "demquads"},
    {Key::actstring, "actstring"},
    {Key::sword_ally_weapon, "102weapon", fight_keys::Table::story},
    {Key::sword_ally_mode, "102mode", fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
bool groups_run(GameFrame& f) { return section_group_runs(f, forest_section_on(f), level_flag::blade_machine); }

// The cast is unchecked, so the object passed in has to be a Sprite, as the BossParts are here.
bool shows_frame(const FrameObject& p, int frame) { return static_cast<const Sprite&>(p).get_frame() == frame; }

// The walk does not stop at a match; the null test keeps the earliest part in list order and
// ignores later ones of the same kind.
FrameObject* first_part(GameFrame& f, double kind) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && is_kind(p, kind)) found = &p;
  });
  return found;
}

bool any_machine_npc(GameFrame& f) {
  return count_where(f, type_id::NPC, SelectionStart::select_all,
                     [](FrameObject& n) { return is_machine_npc(n); }) > 0;
}


// Whole pixels decide the angle: from (0.9, 0) to (10.2, 10.9) counts as (0, 0) to (10, 10) and
// gives 45 degrees, where the raw numbers would give about 49.5. The result lies between -180 and
// 180, and two points in the same pixel give 0.
double direction_between(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(trunc_i32(to_y) - trunc_i32(from_y), trunc_i32(to_x) - trunc_i32(from_x)) * kDegreesPerRadian;
}

void set_effects_volume(GameFrame& f, sound_channel::SoundChannel channel, double base_db) {
  // Without a settings object the attenuation is worked out from a setting of 0.
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0.0;
  set_channel_volume(channel, static_cast<float>(base_db) + effects_attenuation_db(setting));
}

void smoke_puff(GameFrame& f, double x, double y, const char* head, int speed_from, int speed_range) {
  std::string& speed = f.state<BladeMachineState>().number_text;
  number_to_string_into(speed_from + random_int(speed_range), speed);
  // The two offsets are drawn in statements of their own because C++ leaves the evaluation order
  // of call arguments open; drawn inside the call, y and x could swap their random numbers.
  const int dy = random_int(70);
  const int dx = random_int(70);
  spawn_effect_call(f, "Front", x - 35 + dx, y - 35 + dy, property_text({head, speed}), {type_id::BossPart});
}

Sprite& protagonist_hit(GameFrame& f, double damage) {
  FrameObject& m = protagonist(f);
  // The box sits half the sprite's height above the protagonist's position, which is the middle of
  // the body that the blade marker also measures from.
  Sprite& hit = new_sprite(f, type_id::Randoms, m.exact_x, m.exact_y - sprite_of(m).get_height() * 0.5, level_layer::sprites);
  hit.set_height(8);
  hit.set_width(8);
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  return hit;
}

void hand_over_to_travel(GameFrame& f, double bladespeed) {
  // Read before the reset, which writes 0 to "speed"; the travel then eases on from the present
  // speed instead of from a standstill.
  const double speed = get(f, Key::speed);
  f.params.count = 0;
  // Has to come before the writes below, since it zeroes "behave" and "speedto" too. It also
  // returns "behave2" to 0, the easing step with which the travel begins.
  section4_reset_machine_behaviour(f);
  set(f, Key::speed, speed);
  set_behaviour(f, MachineBehaviour::travel);
  set(f, Key::speedto, -18);
  set(f, Key::bladesacc, 400);
  set(f, Key::bladespeed, bladespeed);
  set(f, Key::blades, 0);
  set(f, Key::blades0, 1);
  set(f, Key::bladeshitable, 1);
  remove(f, Key::wayfast);
}

void hold_arena_camera(GameFrame& f) {
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (scroll == nullptr) return;
  // Left and right lie 416 pixels either side of the track's centre: 1920 - 416 = 1504 and 1920 +
  // 416 = 2336.
  value(*scroll, alt::Scroll::right) = 2336;
  value(*scroll, alt::Scroll::left) = 1504;
  value(*scroll, alt::Scroll::bottom) = 1800;
  value(*scroll, alt::Scroll::top) = 360;
  value(*scroll, alt::Scroll::skiproom) = 1;
}

// The keys the set piece reads, each inserted only where absent, in this order.
void init_blade_machine_keys(GameFrame& f) {
  struct Start {
    Key key;
    double value;
  };
  // Angle 270 with radius 848 puts the front at (1920, 1088 - 848) = (1920, 240), the top of the
  // track. Keys such as "start", "trainy" and "wayfast" are left out on purpose of this table's
  // reach: they count as absent until something inserts them.
  static constexpr Start kStarts[] = {
      {Key::circle, 1},      {Key::radius, 848},      {Key::angle, 270},     {Key::speed, 0},
      {Key::body_distance, 16}, {Key::hand_hits, 0},  {Key::wheelsmoke, 0},  {Key::moveto, 0},
      {Key::speedto, 0},     {Key::bladeshitable, 1}, {Key::blades, 0},      {Key::blades0, 0},
      {Key::bladespeed, 0},  {Key::bladesacc, 0},     {Key::behave, 0},      {Key::behave2, 0},
      {Key::behave3, 0},     {Key::behave4, 0},       {Key::add, 0},         {Key::wheelspin, 0},
      {Key::hurtyou, 0},     {Key::playerangle, 0},   {Key::act, 0},         {Key::act2, 0},
      {Key::actstring, 0},   {Key::anglego1, 0},      {Key::anglego2, 0},    {Key::anglego3, 0},
      {Key::bladeshitwait, 0}, {Key::externalspeed, 0}, {Key::shoved, 0},    {Key::harriksword, 1},
      {Key::shoves, 0},      {Key::digattack, 25},
  };
  for (const Start& s : kStarts) {
    // The 0 in this key's row is only a filler, because the key holds a text and has to be
    // inserted as one.
    if (s.key == Key::actstring) {
      fight_keys::insert_text(f, s.key, "");  // the order of the behaviours, a text
    } else {
      insert(f, s.key, s.value);
    }
  }
}

// Moves "act" to its start step once "start" has counted up to 20. Removing the key makes this
// happen once: an absent key reads 0, so a later call returns at the first line.
void blade_machine_start_countdown(GameFrame& f) {
  if (get(f, Key::start) < 20) return;
  set(f, Key::act, act::start);
  remove(f, Key::start);
}

namespace {

// Kinds 11 to 14 also fall within the loose parts' range of 9 to 26, so the kind alone does not
// tell whether a part is still to be drawn; the 666 in value19 does.
bool unshuffled_marker(const FrameObject& p) {
  return kind_of(p) >= part::first_marker && kind_of(p) <= part::last_marker && value(p, velocity_x) == part::shuffling;
}

// One marker drawn among those not yet drawn: its behaviour joins the order.
void append_random_behaviour(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return unshuffled_marker(p); }) == 0) return;
  FrameObject* drawn = select_random_one(parts);
  if (drawn == nullptr) return;
  // Clearing the mark takes this marker out of the next draw, so one part cannot enter the same
  // order twice.
  value(*drawn, velocity_x) = 0;
  if (has(f, Key::actstring)) {
    std::string order = fight_keys::text(f, Key::actstring);
    // Marker kinds 11 to 14 become behaviours 1 to 4: drawing kinds 13, 11, 14, 12 builds
    // "3,1,4,2,", which is sway, travel, burst, charge.
    order += number_to_string(kind_of(*drawn) - 10);
    order += ',';
    fight_keys::set_text(f, Key::actstring, order);
  }
}

// Marks the ordinary markers as undrawn, then draws four times. A draw that finds no marked part
// adds nothing, so the order can come out shorter than four.
void shuffle_machine_behaviours(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::first_marker && kind_of(p) <= part::last_marker && ordinary(p)) value(p, velocity_x) = part::shuffling;
  });
  for (int i = 0; i < 4; ++i) append_random_behaviour(f);
}

// Once the wait has run out, takes the next behaviour from the order. "act" climbs from 3 to 80,
// so the pause between two behaviours lasts 77 frame units. "act2" is raised before the read, so
// the first pick after a draw asks for token 1.
void pick_next_machine_behaviour(GameFrame& f) {
  if (get(f, Key::act) < act::pick_at) return;
  set(f, Key::act, act::wait);
  add(f, Key::act2, 1);
  const std::string& order = fight_keys::text(f, Key::actstring);
  set(f, Key::behave, string_to_int(get_token_default(order, trunc_i32(get(f, Key::act2)))));
  // The fourth pick uses up the order. "act" falls to 2, below the wait step, so no more picks are
  // made; the redraw itself waits until "behave" is back at none.
  if (get(f, Key::act2) == 4) set(f, Key::act, act::draw_order);
}

}  // namespace

// Runs the fight's rhythm: start once, draw an order, wait, pick, and let the behaviour run until
// something returns "behave" to none. The clock stands still while a behaviour runs.
void blade_machine_attack_cycle(GameFrame& f) {
  if (get(f, Key::act) >= act::start) hold_arena_camera(f);
  // Runs in one update only, since it moves "act" on. With no behaviour active, the last block of
  // this function draws the first order in the same update.
  if (get(f, Key::act) == act::start) {
    set(f, Key::hurtyou, 1);
    set(f, Key::act, act::draw_order);
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::idle) = 1;
    show_boss_health_bar_call(f, 3, 0);
  }
  if (behaving(f, MachineBehaviour::none) && get(f, Key::act) >= act::wait) {
    add(f, Key::act, frame_units());
    pick_next_machine_behaviour(f);
  }
  // Placed after the waiting block, so a fresh order starts counting from 3 in the next update.
  if (behaving(f, MachineBehaviour::none) && get(f, Key::act) == act::draw_order) {
    set(f, Key::hurtyou, 1);
    set(f, Key::act, act::wait);
    set(f, Key::act2, 0);
    fight_keys::set_text(f, Key::actstring, "");
    shuffle_machine_behaviours(f);
  }
}

}  // namespace machine

using namespace machine;

namespace {


// The marker over the gadget nearest the protagonist's middle, bobbing up 64 pixels at a time.
void blade_marker_follow(GameFrame& f) {
  // The marker shows only in the charge, and only while its "add" clock is below 400.
  const bool show = behaving(f, MachineBehaviour::charge) && get(f, Key::add) < 400;
  FrameObject& m = protagonist(f);
  const double mx = m.exact_x, my = m.exact_y - sprite_of(m).get_height() / 2.0;
  FrameObject* nearest = nullptr;
  double best = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::pulley) return;
    const double d = std::hypot(g.exact_x - mx, g.exact_y - my);
    if (nearest == nullptr || d < best) {
      nearest = &g;
      best = d;
    }
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::gadget_marker) return;
    if (show) e.set_visible(true);
    // The height climbs 200 pixels a second and drops back by 64, so one rise takes 0.32 seconds.
    // A height of 70 becomes 6, which places the marker 16 + 6 = 22 pixels above the gadget.
    if (value(e, alt::Effects::variable) >= 64) value(e, alt::Effects::variable) -= 64;
    if (nearest != nullptr) e.set_position(nearest->exact_x, nearest->exact_y - 16 - value(e, alt::Effects::variable));
  });
}

// Parks and hides the markers at every update before the follow step may bring them back, so the
// end of the charge needs no clean-up of its own. The rise goes on while they are hidden.
void machine_markers(GameFrame& f) {
  int markers = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::gadget_marker) return;
    e.set_position(-100, 0);
    value(e, alt::Effects::variable) += 200 * dt();
    e.set_visible(false);
    ++markers;
  });
  if (markers > 0) blade_marker_follow(f);
}

}  // namespace

// The root of the set piece, run once per update. The order matters: the attack cycle picks a
// behaviour before the circle mode runs it, defeat is tested after the blades and contacts, and
// the display and markers come last, when the parts have their new targets.
void blade_machine_events(GameFrame& f) {
  set_level_flag(f, level_flag::blade_machine, true);
  // "circle" is the first key the set-up inserts, so its presence stands for the whole set; values
  // changed during the fight are not reset.
  if (!has(f, Key::circle)) init_blade_machine_keys(f);
  set(f, Key::behave, std::trunc(get(f, Key::behave)));
  for (Key key : {Key::angle, Key::externalspeed, Key::bladespeed, Key::speed}) set(f, key, get(f, key));
  if (has(f, Key::start)) {
    add(f, Key::start, frame_units());
    blade_machine_start_countdown(f);
  }
  if (get(f, Key::act) >= act::start && get(f, Key::act) < act::defeat) blade_machine_attack_cycle(f);
  if (get(f, Key::circle) == 1) machine_circle_mode(f);
  if (get(f, Key::bladeshitwait) > 0) add(f, Key::bladeshitwait, -frame_units());
  // The blade step works on the current BossPart selection, so it is called with just the blades
  // kept, and only when there is at least one.
  if (first_part(f, part::blade) != nullptr && get(f, Key::shoves) < shoves::ally_gone && story_has(f, HT_SLOT(), "forest_carver")) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_kind(p, part::blade); },
              [&](InstanceList&) { machine_blade_events(f); });
  }
  machine_contact_events(f);
  const bool beaten = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                        return is_machine_npc(n) && value(n, alt::NPC::health) <= 0;
                      }) > 0;
  // The test on "act" lets the defeat start once: "act" is 500 afterwards, which also shuts out
  // the attack cycle from the next update on. The defeat step below already runs in this update.
  if (beaten && get(f, Key::act) < act::defeat) {
    set(f, Key::act, act::defeat);
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  }
  if (get(f, Key::act) >= act::defeat && get(f, Key::act) < act::phase_two) machine_defeat_events(f);
  if (get(f, Key::behave) < 0) blade_machine_phase_two(f);
  blade_machine_display_events(f);
  machine_markers(f);
}

// Leaves "act", "act2" and the drawn order alone. With "behave" back at 0, the attack cycle
// resumes its wait and then takes the next behaviour of the same order.
void section4_reset_machine_behaviour(GameFrame& f) {
  if (!groups_run(f)) return;
  for (Key key : {Key::behave, Key::behave2, Key::behave3, Key::behave4, Key::speed, Key::add, Key::speedto, Key::moveto}) set(f, key, 0);
}

void place_machine_part(GameFrame& f, double kind, double x, double y, double angle) {
  if (!groups_run(f)) return;
  // Starts from the caller's selection instead of all parts: a caller that has narrowed the
  // BossParts moves only those among them that are of this kind.
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [kind](FrameObject& p) { return is_kind(p, kind); }) == 0) return;
  for_each_selected(parts, [&](FrameObject& p) {
    value(p, target_x) = x;
    value(p, target_y) = y;
    value(p, base_angle) = angle;
  });
  // The hand's target swings out along its heading by a fixed push per call.
  for_each_selected(parts, [&](FrameObject& p) {
    if (!is_kind(p, part::hand)) return;
    // arm_target_x is the same slot as swing_phase (value12), which the circle motion turns. The
    // heading therefore sweeps round and carries the hand in a circle about its target. The base
    // angle was written just above, so the new one counts.
    const double h = value(p, arm_target_x) + value(p, base_angle);
    const double reach = value(p, push);
    // While the machine drives in the first phase, a push of 10 at heading 90 moves the target 10
    // pixels in y. The target was set afresh above, so pushes do not add up from call to call.
    if (get(f, Key::speed) != 0 && get(f, Key::behave) > 0) {
      value(p, target_x) += reach * cos_deg(h);
      value(p, target_y) += reach * sin_deg(h);
    }
    // In the second phase the hand's path is twice as wide as it is high, and it moves even at
    // speed 0.
    if (get(f, Key::behave) < 0) {
      value(p, target_x) += 2 * reach * cos_deg(h);
      value(p, target_y) += reach * sin_deg(h);
    }
  });
}

// The entry for callers that need the guard; pan_camera_to_marker itself does not test whether the
// set piece runs.
void section4_pan_scroll_to_point(GameFrame& f) {
  if (groups_run(f)) pan_camera_to_marker(f);
}

void pan_camera_to_marker(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  // Class 6 is the main part, so the camera pans toward the machine's body.
  if (keep_selected(parts, [](FrameObject& o) { return value(o, alt::BossPart::part_class) == 6; }) == 0) return;
  FrameObject* camera = first_of(f, type_id::Scroll);
  if (camera == nullptr) return;
  const FrameObject& marker = *first_selected(parts);
  // Each update covers a share of the remaining distance: at 1/60 second the rate is 1/6, so a
  // camera 120 pixels away moves 20, then about 17, slowing as it nears.
  const double rate = game_manager().frame_time * 10;
  camera->set_position(camera->exact_x + (marker.exact_x - camera->exact_x) * rate,
                       camera->exact_y + (marker.exact_y - camera->exact_y) * rate);
  using namespace alt::Scroll;
  // The scroll's own x and y take the eased place before the limits are applied; the lines below
  // clamp only the camera object's position.
  value(*camera, x) = camera->exact_x;
  value(*camera, y) = camera->exact_y;
  value(*camera, skiproom) = 1;
  if (camera->exact_x >= value(*camera, right)) camera->set_x(value(*camera, right));
  if (value(*camera, left) > camera->exact_x) camera->set_x(value(*camera, left));
  if (camera->exact_y >= value(*camera, bottom)) camera->set_y(value(*camera, bottom));
  if (value(*camera, top) > camera->exact_y) camera->set_y(value(*camera, top));
}

namespace machine {

namespace {

// Wheels are recognised by the frame they show, not by their kind; one of them, drawn at random,
// gives the smoke.
void machine_wheel_smoke(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return shows_frame(p, carver_frame::wheel); }) == 0) return;
  FrameObject* wheel = select_random_one(parts);
  if (wheel == nullptr) return;
  spawn_effect_call(f, "Sprites", wheel->exact_x, wheel->exact_y, "Animation,Smoke 2", {type_id::BossPart});
}

// A step sound and shake for every 15 degrees of the hand's travel, either way.
void machine_hand_step(GameFrame& f, const FrameObject& hand) {
  // The sign lets one test serve both directions: at 16 the first round leaves 1, at -16 the
  // second leaves -1. The remainder is kept, so steps stay in time with the travel, with at most
  // one step per direction in an update.
  for (double side : {1.0, -1.0}) {
    if (get(f, Key::hand_hits) * side < 15) continue;
    add(f, Key::hand_hits, -15 * side);
    const double frequency = static_cast<float>(random_int(450) + 400) / 1000.0f;
    play_sound_call(f, sound_id::boom, frequency, hand.exact_x, -6, {type_id::BossPart});
    shake_view(f, 8, 10);
  }
}

// Corrects by a single turn: 365 becomes 5 and -10 becomes 350, but a value further out needs more
// than one call.
void wrap_turn(double& angle) {
  if (angle >= kFullTurn) angle -= kFullTurn;
  if (angle < 0) angle += kFullTurn;
}

void machine_motion_effects(GameFrame& f) {
  double angle = get(f, Key::angle);
  wrap_turn(angle);
  set(f, Key::angle, angle);
  const bool sound_on = effects_volume(f) > 0;
  if (!is_channel_playing(forest_sound::machine_engine) && sound_on) {
    play_sound_by_index(sound_id::rail_ride, forest_sound::machine_engine, true);
    mark_channel(forest_sound::machine_engine);
    set_effects_volume(f, forest_sound::machine_engine, -12);
    // Marks the engine loop as started. It has to be an insert, because a plain write to an absent
    // key is lost; the circle motion looks for this key to play the stop.
    insert(f, Key::trainy, 0);
  }
  if (has(f, Key::trainy) && sound_on) {
    // Speed 100 gives pitch 0.5, in either direction. Below 0.3 the pitch drops to a flat 0.2, so
    // speed 50 gives 0.2 and not 0.25.
    const float pitch = static_cast<float>(std::fabs(get(f, Key::speed))) / 200.0f;
    set_channel_frequency(forest_sound::machine_engine, pitch < 0.3f ? 0.2f : pitch);
  }
  // "move_shake" is made by no event: without it these shakes stay still.
  if (get(f, Key::move_shake) >= 10) {
    add(f, Key::move_shake, -10);
    shake_view(f, 4);
  }
  if (get(f, Key::move_shake) <= -10) {
    add(f, Key::move_shake, 10);
    shake_view(f, 4);
  }
  if (FrameObject* hand = first_part(f, part::hand); hand != nullptr && story_has(f, HT_SLOT(), "forest_carver")) {
    machine_hand_step(f, *hand);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) < part::first_loose || !ordinary(p)) return;
    // Loose parts rock up to 10 degrees either way. Their phase runs 8 times as fast as the track
    // angle, so one full rock takes 45 degrees of travel.
    value(p, wheel_turn) = 10 * sin_deg(value(p, rocking_phase));
    wrap_turn(value(p, rocking_phase));
  });
  for (double side : {1.0, -1.0}) {
    if (get(f, Key::wheelsmoke) * side < 2) continue;
    add(f, Key::wheelsmoke, -2 * side);
    machine_wheel_smoke(f);
  }
}

// The segment at `offset` degrees behind the front; the next one follows a body distance further.
void place_body_segment(GameFrame& f, FrameObject& segment, double& offset) {
  // With the front at 270, radius 848 and offset 16, the segment stands at 286 degrees, about
  // (2153.7, 272.9), and its track angle is 196.
  value(segment, track_angle) = get(f, Key::angle) - 90 + offset;
  const double a = get(f, Key::angle) + offset;
  value(segment, target_x) = get(f, Key::radius) * cos_deg(a) + kTrackX;
  value(segment, target_y) = get(f, Key::radius) * sin_deg(a) + kTrackY;
  offset += get(f, Key::body_distance);
}

void machine_circle_motion(GameFrame& f) {
  const double speed = get(f, Key::speed);
  if (speed != 0) {
    const double step = speed * dt();
    // All four take the same signed number of degrees: the angle is the place on the track, the
    // other three are distance counters that their effects pay down in steps.
    for (Key key : {Key::angle, Key::move_shake, Key::hand_hits, Key::wheelsmoke}) add(f, key, step);
    for_each_instance(f, type_id::BossPart, [step](FrameObject& p) { value(p, rocking_phase) += step * 8; });
    machine_motion_effects(f);
  }
  // The machine has just come to rest: "trainy" is still there from the drive. Removing it makes
  // the stop's sounds and shake play once, and lets the next drive insert it again.
  if (has(f, Key::trainy) && get(f, Key::speed) == 0) {
    remove(f, Key::trainy);
    pause_channel(forest_sound::machine_engine);
    play_sound_call(f, sound_id::clank, 0.5, 0, -8);
    play_sound_call(f, sound_id::slide, 0.75, 0, -8);
    shake_view(f, 25, 15);
  }
  if (get(f, Key::speed) != 0) {
    // Hands and wheels turn 12 degrees for each degree of track, so the 15 degrees between two
    // step sounds are half a swing of the hand.
    const double turn = get(f, Key::speed) * dt() * 12;
    for_each_instance(f, type_id::BossPart, [turn](FrameObject& p) {
      if (!is_kind(p, part::hand)) return;
      value(p, swing_phase) -= turn;
      wrap_turn(value(p, swing_phase));
    });
    for_each_instance(f, type_id::BossPart, [turn](FrameObject& p) {
      if (!shows_frame(p, carver_frame::wheel)) return;
      value(p, wheel_turn) -= turn;
      wrap_turn(value(p, wheel_turn));
    });
  }
  // The segments in ascending part number; segments that share a number keep their list order.
  double offset = 0;
  int placed = 0;
  // Each round looks for the smallest part number above the last one placed, so the list needs no
  // sorting. Numbers 9, 6, 9 give the 6 offset 0 and the two 9s offsets 16 and 32. It stops when
  // no higher number turns up. This also runs at speed 0, so resting segments keep their targets.
  for (double number = -1e300;;) {
    double next = 1e300;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, segment_flag) == 1 && kind_of(p) > number && kind_of(p) < next) next = kind_of(p);
    });
    if (next == 1e300) break;
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, segment_flag) != 1 || kind_of(p) != next) return;
      f.loop_index = ++placed;
      place_body_segment(f, p, offset);
    });
    number = next;
  }
}

// None has no row, and neither do the second phase's negative values, so in those states the
// machine only moves along its track.
constexpr StateStep<MachineBehaviour, BehaviourStep> kBehaviourSteps[] = {
    {MachineBehaviour::travel, machine_travel_behaviour},
    {MachineBehaviour::charge, machine_charge_behaviour},
    {MachineBehaviour::sway, machine_sway_behaviour},
    {MachineBehaviour::burst, machine_burst_behaviour},
};

}  // namespace

// The motion comes first, so a speed that a behaviour sets here moves the segments in the next
// update.
void machine_circle_mode(GameFrame& f) {
  machine_circle_motion(f);
  // Each row reads "behave" after the step before it: a behaviour that hands over to a later
  // one in this order runs it in the same update.
  run_steps_in_order(kBehaviourSteps, [&] { return fight_keys::state<MachineBehaviour>(f, Key::behave); }, f);
}

}  // namespace machine
