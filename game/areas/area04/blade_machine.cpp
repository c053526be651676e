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

bool groups_run(GameFrame& f) { return section_group_runs(f, forest_section_on(f), level_flag::blade_machine); }

bool shows_frame(const FrameObject& p, int frame) { return static_cast<const Sprite&>(p).get_frame() == frame; }

FrameObject* first_part(GameFrame& f, double kind) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && !p.is_destroyed() && is_kind(p, kind)) found = &p;
  });
  return found;
}

bool any_machine_npc(GameFrame& f) {
  return count_where(f, type_id::NPC, SelectionStart::select_all,
                     [](FrameObject& n) { return !n.is_destroyed() && is_machine_npc(n); }) > 0;
}


double direction_between(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(trunc_i32(to_y) - trunc_i32(from_y), trunc_i32(to_x) - trunc_i32(from_x)) * kDegreesPerRadian;
}

void set_effects_volume(GameFrame& f, sound_channel::SoundChannel channel, double base_db) {
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0.0;
  set_channel_volume(channel, static_cast<float>(base_db) + effects_attenuation_db(setting));
}

void smoke_puff(GameFrame& f, double x, double y, const char* head, int speed_from, int speed_range) {
  std::string& speed = f.state<BladeMachineState>().number_text;
  number_to_string_into(speed_from + random_int(speed_range), speed);
  const int dy = random_int(70);
  const int dx = random_int(70);
  spawn_effect_call(f, "Front", x - 35 + dx, y - 35 + dy, property_text({head, speed}), {type_id::BossPart});
}

Sprite& protagonist_hit(GameFrame& f, double damage) {
  FrameObject& m = protagonist(f);
  Sprite& hit = new_sprite(f, type_id::Randoms, m.exact_x, m.exact_y - sprite_of(m).get_height() * 0.5, level_layer::sprites);
  hit.set_height(8);
  hit.set_width(8);
  value(hit, alt::Randoms::type) = random_type::hitbox;
  value(hit, alt::Randoms::HitBox::damage) = damage;
  value(hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  return hit;
}

void hand_over_to_travel(GameFrame& f, double bladespeed) {
  const hunt::Keys k = keys(f);
  const double speed = k.get("speed");
  f.params.count = 0;
  section4_reset_machine_behaviour(f);
  k.set("speed", speed);
  set_behaviour(f, MachineBehaviour::travel);
  k.set("speedto", -18);
  k.set("bladesacc", 400);
  k.set("bladespeed", bladespeed);
  k.set("blades", 0);
  k.set("blades0", 1);
  k.set("bladeshitable", 1);
  k.remove("wayfast");
}

void hold_arena_camera(GameFrame& f) {
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (scroll == nullptr) return;
  value(*scroll, alt::Scroll::right) = 2336;
  value(*scroll, alt::Scroll::left) = 1504;
  value(*scroll, alt::Scroll::bottom) = 1800;
  value(*scroll, alt::Scroll::top) = 360;
  value(*scroll, alt::Scroll::skiproom) = 1;
}

// The keys the set piece reads, each inserted only where absent, in this order.
void init_blade_machine_keys(GameFrame& f) {
  struct Start {
    const char* key;
    double value;
  };
  static constexpr Start kStarts[] = {
      {"circle", 1},      {"radius", 848},      {"angle", 270},     {"speed", 0},         {"body_distance", 16},
      {"hand_hits", 0},   {"wheelsmoke", 0},    {"moveto", 0},      {"speedto", 0},       {"bladeshitable", 1},
      {"blades", 0},      {"blades0", 0},       {"bladespeed", 0},  {"bladesacc", 0},     {"behave", 0},
      {"behave2", 0},     {"behave3", 0},       {"behave4", 0},     {"add", 0},           {"wheelspin", 0},
      {"hurtyou", 0},     {"playerangle", 0},   {"act", 0},         {"act2", 0},          {nullptr, 0},
      {"anglego1", 0},    {"anglego2", 0},      {"anglego3", 0},    {"bladeshitwait", 0}, {"externalspeed", 0},
      {"shoved", 0},      {"harriksword", 1},   {"shoves", 0},      {"digattack", 25},
  };
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  for (const Start& s : kStarts) {
    if (s.key == nullptr) {
      scene->set_string_if_absent("actstring", "");
    } else {
      scene->set_double_if_absent(s.key, s.value);
    }
  }
}

void blade_machine_start_countdown(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("start") < 20) return;
  k.set("act", act::start);
  k.remove("start");
}

namespace {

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
  value(*drawn, velocity_x) = 0;
  if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has("actstring")) {
    std::string order = scene->get_string("actstring");
    order += number_to_string(kind_of(*drawn) - 10);
    order += ',';
    scene->set_string("actstring", order);
  }
}

void shuffle_machine_behaviours(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::first_marker && kind_of(p) <= part::last_marker && ordinary(p)) value(p, velocity_x) = part::shuffling;
  });
  for (int i = 0; i < 4; ++i) append_random_behaviour(f);
}

void pick_next_machine_behaviour(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("act") < act::pick_at) return;
  k.set("act", act::wait);
  k.add("act2", 1);
  const std::string& order = f.scene_variables() != nullptr ? f.scene_variables()->get_string("actstring") : std::string();
  k.set("behave", string_to_int(get_token_default(order, trunc_i32(k.get("act2")))));
  if (k.get("act2") == 4) k.set("act", act::draw_order);
}

}  // namespace

void blade_machine_attack_cycle(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("act") >= act::start) hold_arena_camera(f);
  if (k.get("act") == act::start) {
    k.set("hurtyou", 1);
    k.set("act", act::draw_order);
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::idle) = 1;
    show_boss_health_bar_call(f, 3, 0);
  }
  if (behaving(f, MachineBehaviour::none) && k.get("act") >= act::wait) {
    k.add("act", frame_units());
    pick_next_machine_behaviour(f);
  }
  if (behaving(f, MachineBehaviour::none) && k.get("act") == act::draw_order) {
    k.set("hurtyou", 1);
    k.set("act", act::wait);
    k.set("act2", 0);
    if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has("actstring")) scene->set_string("actstring", "");
    shuffle_machine_behaviours(f);
  }
}

}  // namespace machine

using namespace machine;

namespace {


// The marker over the gadget nearest the protagonist's middle, bobbing up 64 pixels at a time.
void blade_marker_follow(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const bool show = behaving(f, MachineBehaviour::charge) && k.get("add") < 400;
  FrameObject& m = protagonist(f);
  const double mx = m.exact_x, my = m.exact_y - sprite_of(m).get_height() / 2.0;
  FrameObject* nearest = nullptr;
  double best = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (g.is_destroyed() || value(g, alt::Gadget::kind) != gadget_kind::pulley) return;
    const double d = std::hypot(g.exact_x - mx, g.exact_y - my);
    if (nearest == nullptr || d < best) {
      nearest = &g;
      best = d;
    }
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || value(e, alt::Effects::type) != machine_kind::gadget_marker) return;
    if (show) e.set_visible(true);
    if (value(e, alt::Effects::variable) >= 64) value(e, alt::Effects::variable) -= 64;
    if (nearest != nullptr) e.set_position(nearest->exact_x, nearest->exact_y - 16 - value(e, alt::Effects::variable));
  });
}

void machine_markers(GameFrame& f) {
  int markers = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || value(e, alt::Effects::type) != machine_kind::gadget_marker) return;
    e.set_position(-100, 0);
    value(e, alt::Effects::variable) += 200 * dt();
    e.set_visible(false);
    ++markers;
  });
  if (markers > 0) blade_marker_follow(f);
}

}  // namespace

void blade_machine_events(GameFrame& f) {
  set_level_flag(f, level_flag::blade_machine, true);
  const hunt::Keys k = keys(f);
  if (!k.has("circle")) init_blade_machine_keys(f);
  k.set("behave", std::trunc(k.get("behave")));
  for (const char* key : {"angle", "externalspeed", "bladespeed", "speed"}) k.set(key, k.get(key));
  if (k.has("start")) {
    k.add("start", frame_units());
    blade_machine_start_countdown(f);
  }
  if (k.get("act") >= act::start && k.get("act") < act::defeat) blade_machine_attack_cycle(f);
  if (k.get("circle") == 1) machine_circle_mode(f);
  if (k.get("bladeshitwait") > 0) k.add("bladeshitwait", -frame_units());
  if (first_part(f, part::blade) != nullptr && k.get("shoves") < shoves::ally_gone && story_has(f, HT_SLOT(), "forest_carver")) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_kind(p, part::blade); },
              [&](InstanceList&) { machine_blade_events(f); });
  }
  machine_contact_events(f);
  const bool beaten = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                        return is_machine_npc(n) && value(n, alt::NPC::health) <= 0;
                      }) > 0;
  if (beaten && k.get("act") < act::defeat) {
    k.set("act", act::defeat);
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  }
  if (k.get("act") >= act::defeat && k.get("act") < act::phase_two) machine_defeat_events(f);
  if (k.get("behave") < 0) blade_machine_phase_two(f);
  blade_machine_display_events(f);
  machine_markers(f);
}

void section4_reset_machine_behaviour(GameFrame& f) {
  if (!groups_run(f)) return;
  const hunt::Keys k = keys(f);
  for (const char* key : {"behave", "behave2", "behave3", "behave4", "speed", "add", "speedto", "moveto"}) k.set(key, 0);
}

void place_machine_part(GameFrame& f, double kind, double x, double y, double angle) {
  if (!groups_run(f)) return;
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [kind](FrameObject& p) { return is_kind(p, kind); }) == 0) return;
  const hunt::Keys k = keys(f);
  for_each_selected(parts, [&](FrameObject& p) {
    value(p, target_x) = x;
    value(p, target_y) = y;
    value(p, base_angle) = angle;
  });
  // The hand's target swings out along its heading by a fixed push per call.
  for_each_selected(parts, [&](FrameObject& p) {
    if (!is_kind(p, part::hand)) return;
    const double h = value(p, arm_target_x) + value(p, base_angle);
    const double reach = value(p, push);
    if (k.get("speed") != 0 && k.get("behave") > 0) {
      value(p, target_x) += reach * cos_deg(h);
      value(p, target_y) += reach * sin_deg(h);
    }
    if (k.get("behave") < 0) {
      value(p, target_x) += 2 * reach * cos_deg(h);
      value(p, target_y) += reach * sin_deg(h);
    }
  });
}

void section4_pan_scroll_to_point(GameFrame& f) {
  if (groups_run(f)) pan_camera_to_marker(f);
}

void pan_camera_to_marker(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& o) { return value(o, alt::BossPart::part_class) == 6; }) == 0) return;
  FrameObject* camera = first_of(f, type_id::Scroll);
  if (camera == nullptr) return;
  const FrameObject& marker = *first_selected(parts);
  const double rate = game_manager().frame_time * 10;
  camera->set_position(camera->exact_x + (marker.exact_x - camera->exact_x) * rate,
                       camera->exact_y + (marker.exact_y - camera->exact_y) * rate);
  using namespace alt::Scroll;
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
  const hunt::Keys k = keys(f);
  for (double side : {1.0, -1.0}) {
    if (k.get("hand_hits") * side < 15) continue;
    k.add("hand_hits", -15 * side);
    const double frequency = static_cast<float>(random_int(450) + 400) / 1000.0f;
    play_sound_call(f, sound_id::boom, frequency, hand.exact_x, -6, {type_id::BossPart});
    shake_view(f, 8, 10);
  }
}

void wrap_turn(double& angle) {
  if (angle >= kFullTurn) angle -= kFullTurn;
  if (angle < 0) angle += kFullTurn;
}

void machine_motion_effects(GameFrame& f) {
  const hunt::Keys k = keys(f);
  double angle = k.get("angle");
  wrap_turn(angle);
  k.set("angle", angle);
  const bool sound_on = scene_number(f, HT_SLOT(), "basefx_vol") > 0;
  if (!is_channel_playing(forest_sound::machine_engine) && sound_on) {
    play_sound_by_index(sound_id::rail_ride, forest_sound::machine_engine, true);
    mark_channel(forest_sound::machine_engine);
    set_effects_volume(f, forest_sound::machine_engine, -12);
    k.insert("trainy", 0);
  }
  if (k.has("trainy") && sound_on) {
    const float pitch = static_cast<float>(std::fabs(k.get("speed"))) / 200.0f;
    set_channel_frequency(forest_sound::machine_engine, pitch < 0.3f ? 0.2f : pitch);
  }
  // "move_shake" is made by no event: without it these shakes stay still.
  if (k.get("move_shake") >= 10) {
    k.add("move_shake", -10);
    shake_view(f, 4);
  }
  if (k.get("move_shake") <= -10) {
    k.add("move_shake", 10);
    shake_view(f, 4);
  }
  if (FrameObject* hand = first_part(f, part::hand); hand != nullptr && story_has(f, HT_SLOT(), "forest_carver")) {
    machine_hand_step(f, *hand);
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) < part::first_loose || !ordinary(p)) return;
    value(p, wheel_turn) = 10 * sin_deg(value(p, rocking_phase));
    wrap_turn(value(p, rocking_phase));
  });
  for (double side : {1.0, -1.0}) {
    if (k.get("wheelsmoke") * side < 2) continue;
    k.add("wheelsmoke", -2 * side);
    machine_wheel_smoke(f);
  }
}

// The segment at `offset` degrees behind the front; the next one follows a body distance further.
void place_body_segment(GameFrame& f, FrameObject& segment, double& offset) {
  const hunt::Keys k = keys(f);
  value(segment, track_angle) = k.get("angle") - 90 + offset;
  const double a = k.get("angle") + offset;
  value(segment, target_x) = k.get("radius") * cos_deg(a) + kTrackX;
  value(segment, target_y) = k.get("radius") * sin_deg(a) + kTrackY;
  offset += k.get("body_distance");
}

void machine_circle_motion(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const double speed = k.get("speed");
  if (speed != 0) {
    const double step = speed * dt();
    for (const char* key : {"angle", "move_shake", "hand_hits", "wheelsmoke"}) k.add(key, step);
    for_each_instance(f, type_id::BossPart, [step](FrameObject& p) { value(p, rocking_phase) += step * 8; });
    machine_motion_effects(f);
  }
  if (k.has("trainy") && k.get("speed") == 0) {
    k.remove("trainy");
    pause_channel(forest_sound::machine_engine);
    play_sound_call(f, sound_id::clank, 0.5, 0, -8);
    play_sound_call(f, sound_id::slide, 0.75, 0, -8);
    shake_view(f, 25, 15);
  }
  if (k.get("speed") != 0) {
    const double turn = k.get("speed") * dt() * 12;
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

constexpr StateStep<MachineBehaviour, BehaviourStep> kBehaviourSteps[] = {
    {MachineBehaviour::travel, machine_travel_behaviour},
    {MachineBehaviour::charge, machine_charge_behaviour},
    {MachineBehaviour::sway, machine_sway_behaviour},
    {MachineBehaviour::burst, machine_burst_behaviour},
};

}  // namespace

void machine_circle_mode(GameFrame& f) {
  machine_circle_motion(f);
  // Each row reads "behave" after the step before it: a behaviour that hands over to a later
  // one in this order runs it in the same update.
  const hunt::Keys k = keys(f);
  run_steps_in_order(kBehaviourSteps, [&] { return k.state<MachineBehaviour>("behave"); }, f);
}

}  // namespace machine
