// The station's scripted rooms: room "3+" where the shuttle docks (the first arrival, the walk to
// 2080, and after the moon has cracked the escape: the seat, the door, the sinking room and the
// launch home), room "2+" (Pimbrel's door and the walk to 2290) and room "7+", the meeting with the
// worm (its rise, its leaving, its whine, the moon's countdown and the crack).

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/station.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using BossKey = final_boss_kit::Key;
using namespace fight_keys::verbs;
namespace E = alt::Effects;
namespace G = alt::Gadget;
namespace Mo = alt::Mother;

constexpr double kArrivalWalkFrom = 1990, kArrivalWalkTo = 2080, kCorridorWalkFrom = 2080, kCorridorWalkTo = 2290;
// Apart from the first, an x place, the From and To values here and on the next line are points on
// the "door" clock. Sinking covers 50 up to 80 and the launch begins at 75, so the two overlap.
constexpr double kGreenFrom = 1860, kDoorSinkFrom = 50, kDoorSinkTo = 80, kLaunchFrom = 75, kShakeFrom = 86;
constexpr double kShakeTo = 96, kSinkRate = 1000, kRiseRate = 2100, kShuttleBelow = 250, kShuttleRight = 80;
constexpr double kSmokeEvery = 0.015, kWhineCountdown = 0.5, kWhineBubble = 1.5, kBubbleY = -300;
constexpr int kTintFrom = 59, kTintTo = 61, kLandmarkX = 45, kLandmarkY = 50, kHatchFrame = 89;
constexpr int kCorridorDoorValue = 352, kSegments = 10;
constexpr double kWormX = 1630, kWormY = 100;

bool level_start(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

// move1 holds one special state at a time, so starting a walk replaces whatever state was there,
// carrying included.
void scripted_walk(GameFrame& f, double to_x) {
  value(protagonist(f), Mo::move1) = special_state::walk_to_place;
  value(protagonist(f), Mo::move3) = to_x;
}

// --- room "3+" ---

bool is_tinted(FrameObject& e) {
  Sprite& s = sprite_of(e);
  // Both ends of the frame range count, so frames 59, 60 and 61 match. The tinting, the removal on
  // opening the door and the sinking share this test and must agree on the same pieces.
  return s.animation_is("Default2") && s.get_frame() >= kTintFrom && s.get_frame() <= kTintTo;
}
bool is_hatch(FrameObject& p) {
  return sprite_of(p).animation_is("10") && sprite_of(p).get_frame() == kHatchFrame;
}
bool is_escape_shuttle(const FrameObject& g) { return value(g, G::kind) == gadget_kind::escape_shuttle; }
bool is_shuttle_glow(const FrameObject& e) { return value(e, E::type) == effect_kind::shuttle_glow; }

// Sets "-midway" to 1, the stage in which run_station_room3 waits for the protagonist to reach
// 1990. Most flags are set only if absent, so values already in the story survive, while the
// objective and party are overwritten.
void first_arrival(GameFrame& f, Hashtable& story) {
  story.set_int_if_absent("-midway", 1);
  story.set_double("stackactive", story.get_number("stackslots"));
  story.remove("no_west_train");
  story.set_int_if_absent("blocky_2+", 1);
  story.set_int_if_absent("blocky_3+", 1);
  story.remove("plimsey2");
  story.set_int_if_absent("blocky_5+", 1);
  story.set_int_if_absent("dead_pupils", 1);
  story.set_int(story_flag::objective, 3308);
  story.remove("curious_pupils");
  story.set_string(story_flag::party, "");
  if (Array* landmarks = f.first_data<Array>(type_id::LandmarkTable)) landmarks->set_int2(kLandmarkX, kLandmarkY, 1);
  load_cutscene_scripts_call2(f, "midway", "midway2");
  start_cutscene_call_flag(f, 1, 0);
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 10;
}

void tint_station_effects(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!is_tinted(e)) return;
    // Red goes on first and is replaced by green from x 1860 on. The same limit later picks the
    // pieces that open_shuttle_door destroys, so the green ones vanish and the red ones stay.
    hud::set_rgb(e, 255, 0, 0);
    if (e.exact_x >= kGreenFrom) hud::set_rgb(e, 0, 255, 0);
  });
}

void remove_moon_countdown_display(GameFrame& f) {
  for_each_instance(f, type_id::Textbox, [](FrameObject& t) {
    const double id = value(t, alt::Textbox::box_id);
    // The three boxes with ids -1006, -1005 and -1004 are marked for removal through their own
    // field, while the digit pieces below are destroyed directly.
    if (id >= -1006 && id <= -1004) value(t, alt::Textbox::removal) = 1;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::digit_piece) e.destroy();
  });
}

bool boarding_press(GameFrame& f) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& hit = global_number(f, global_value::scratch_hit);
  // The shared scratch value is cleared first, so a hit left by other code can't count as a press.
  // The result stays in it after the return.
  hit = 0;
  const double down = value(controls, alt::ControlState::hold_vertical);
  const double interact = value(controls, alt::ControlState::hold_button_200);
  // A hold value of 0 means not pressed, and from 500 on the press no longer counts, so a key held
  // since long before reaching the seat doesn't board.
  if (down > 0 && down < 500) hit = 1;
  if (interact > 0 && interact < 500) hit = 1;
  return hit == 1;
}

// Standing still on the seat: on its box's bottom edge, within its width.
bool on_the_seat(GameFrame& f, FrameObject& seat) {
  FrameObject& box = protagonist(f);
  if (value(box, Mo::stop) != 0 || value(box, Mo::move1) != special_state::normal || value(box, Mo::air) != air_state::grounded) {
    return false;
  }
  // An exact comparison with no tolerance: the feet must rest precisely on the zone's bottom edge.
  if (box.exact_y != seat.get_box_edge(BoxEdge::bottom)) return false;
  // The centre comes from the box edges but the reach from the sprite's width. Edges at 2000 and
  // 2100 with a width of 100 accept x from 2000 to 2100, both ends included.
  const float c = (static_cast<float>(seat.get_box_edge(BoxEdge::left)) + static_cast<float>(seat.get_box_edge(BoxEdge::right))) / 2.0f;
  const float half = static_cast<float>(seat.get_width()) / 2.0f;
  return box.exact_x >= c - half && box.exact_x <= c + half;
}

void board_the_shuttle(GameFrame& f) {
  start_cutscene_call_flag(f, 1, 0, {type_id::TriggerZone});
  // The parameter count is shared between calls, so it is reset before each of the next two;
  // otherwise a count left by an earlier call could be taken as theirs.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation("Falling");
  tavik.restart_animation();
  value(protagonist(f), Mo::speed2) = -300;
  value(protagonist(f), Mo::lockjump) = 1;
  set_level_flag(f, level_flag::worm_x, false);
  remove_moon_countdown_display(f);
}

// Called while the "door" clock is still 0. The hatch prop gives the place for both door and
// shuttle, so the props must not have started sinking yet.
void open_shuttle_door(GameFrame& f) {
  with_kept(f, type_id::RoomProp, SelectionStart::select_all, is_hatch, [&f](InstanceList& hatches) {
    FrameObject& hatch = *first_selected(hatches);
    Sprite& door = new_sprite(f, type_id::Gadget, std::trunc(hatch.exact_x), std::trunc(hatch.exact_y), level_layer::front);
    door.set_animation("Shuttle Door");
    door.restart_animation();
    value(door, G::kind) = gadget_kind::shuttle_door;
    door.move_to_back();
    // Created at 0, 0 because trail_escape_shuttle places it under the shuttle once the launch
    // phase begins.
    Sprite& glow = new_sprite(f, type_id::Effects, 0, 0, level_layer::back);
    value(glow, E::type) = effect_kind::shuttle_glow;
    glow.set_animation("Default3");
    glow.force_frame(18);
    glow.move_to_back();
    Sprite& shuttle = new_sprite(f, type_id::Gadget, hatch.exact_x + kShuttleRight, 720, level_layer::back);
    shuttle.set_animation("Escape Shuttle");
    shuttle.restart_animation();
    // Sent to the back after the glow on the same layer, so the shuttle ends up behind it.
    shuttle.move_to_back();
    value(shuttle, G::kind) = gadget_kind::escape_shuttle;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_tinted(e) && e.exact_x >= kGreenFrom) e.destroy();
  });
}

void trail_escape_shuttle(GameFrame& f, Hashtable& s) {
  StationState& st = f.state<StationState>();
  for_each_instance(f, type_id::Gadget, [&](FrameObject& shuttle) {
    if (!is_escape_shuttle(shuttle)) return;
    // The clock is tested before the timer, so the smoke timer isn't touched until the launch
    // reaches 86.
    if (s.get_number("door") >= kShakeFrom && st.shuttle_smoke.due(f.total_time, kSmokeEvery)) {
      const double y = shuttle.exact_y + kShuttleBelow - 16 + random_int(32);
      // Smoke starts around a point 250 below the shuttle, within about 16 up or down and 70 to
      // either side. The glow is set on that same point.
      const double x = shuttle.exact_x - 70 + random_int(141);
      Sprite& smoke = new_sprite(f, type_id::Effects, x, y, level_layer::back);
      smoke.set_animation("Smoke 2");
      smoke.set_animation_speed(5);
      smoke.color.a = 127;
      value(smoke, E::movedir) = -kQuarterTurn;
      value(smoke, E::movespeed) = random_int(25) + 40;
      smoke.move_behind(shuttle);
    }
  });
  int k = 0;
  // Glow k goes to shuttle k: n counts the shuttles met so far, and the position is set when it
  // equals k. A glow without a matching shuttle stays where it is.
  for_each_instance(f, type_id::Effects, [&](FrameObject& glow) {
    if (!is_shuttle_glow(glow)) return;
    int n = 0;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& shuttle) {
      if (is_escape_shuttle(shuttle) && n++ == k) glow.set_position(shuttle.exact_x, shuttle.exact_y + kShuttleBelow);
    });
    ++k;
  });
}

// The clock has already been advanced for this update. Between 75 and 80 both the sinking and the
// launch move the shuttle, so it rises at 2100 - 1000 = 1100 a second, and at the full 2100
// afterwards.
void run_shuttle_door_timeline(GameFrame& f, Hashtable& s) {
  const double door = s.get_number("door"), step = dt();
  if (door >= kDoorSinkFrom && door < kDoorSinkTo) {
    for_each_instance(f, type_id::DarkCaveBackdropC, [step](FrameObject& b) { value(b, alt::DarkCaveBackdropC::offset) += 100 * step; });
    remove(f, BossKey::decompression);
    // Props at or above y 0 are left out of the sinking, as is the shuttle by the same test below;
    // the tinted effects sink whatever their height.
    for_each_instance(f, type_id::RoomProp, [step](FrameObject& p) {
      if (p.exact_y > 0) p.set_position(p.exact_x, p.exact_y + kSinkRate * step);
    });
    for_each_instance(f, type_id::Gadget, [step](FrameObject& g) {
      if (is_escape_shuttle(g) && g.exact_y > 0) g.set_position(g.exact_x, g.exact_y + kSinkRate * step);
    });
    for_each_instance(f, type_id::Effects, [step](FrameObject& e) {
      if (is_tinted(e)) e.set_position(e.exact_x, e.exact_y + kSinkRate * step);
    });
  }
  if (door < kLaunchFrom) return;
  StationState& st = f.state<StationState>();
  const bool shaking = door >= kShakeFrom && door < kShakeTo;
  // Compares with the previous update's state, so the shake and sounds come once on entering the
  // 86 to 96 window, whichever value the clock lands on first. Storing the state each time re-arms
  // it after the window.
  if (shaking && !st.shuttle_shook) {
    shake_view(f, 40, 15);
    play_sound_call(f, sound_id::egg_crack, 0.65, 2080, -1);
    play_sound_call(f, sound_id::blast, 0.75, 2080, -4);
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::song_request).clear();
  }
  st.shuttle_shook = shaking;
  for_each_instance(f, type_id::Gadget, [step](FrameObject& g) {
    if (is_escape_shuttle(g)) g.set_position(g.exact_x, g.exact_y - kRiseRate * step);
  });
  // Comes after the shuttle has moved, so the glow and new smoke use its place in this update and
  // don't lag behind.
  trail_escape_shuttle(f, s);
}

// Boarding, the door's clock and the trip home are linked by scene keys: "door" starts the
// timeline and "goroom" ends the scene.
void run_shuttle_escape(GameFrame& f, Hashtable& s) {
  if (level_start(f)) load_cutscene_scripts_call(f, "midway_leave");
  const bool pressed = boarding_press(f);
  FrameObject* seat = nullptr;
  // The first zone of the carry kind serves as the seat. Without one, the press is still read but
  // nothing is boarded.
  for_each_instance(f, type_id::TriggerZone, [&seat](FrameObject& z) {
    if (seat == nullptr && value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot) seat = &z;
  });
  if (pressed && seat != nullptr && on_the_seat(f, *seat)) board_the_shuttle(f);
  if (s.has("door")) {
    // Tested before the clock advances, so the door, glow and shuttle are created in the one
    // update where the value is still 0.
    if (s.get_number("door") == 0) open_shuttle_door(f);
    s.add_double("door", frame_units());
    run_shuttle_door_timeline(f, s);
  }
  if (s.has("goroom")) {
    // Clearing the scene table drops "goroom" and "door" together, so neither the room change nor
    // the timeline repeats. It has to stay last, since nothing after it could read a scene key;
    // the story flags live in another table and survive.
    s.clear();
    FrameObject& location = *first_of(f, type_id::LocationObject);
    text(location, alt::LocationObject::room_change_request) = "1,house,21+,1,0,1";
    value(location, alt::LocationObject::room_change_trigger) = 0;
    if (Hashtable* story = f.story_flags()) {
      story->set_int(story_flag::objective, 3396);
      story->set_int_if_absent("space_homeward", 1);
    }
  }
}

// --- room "7+" ---

void run_worm_whine(GameFrame& f, Hashtable& s) {
  if (s.get_number("whine") >= kWhineCountdown && !s.has("moontime")) s.set_int_if_absent("moontime", 0);
  if (s.get_number("whine") < kWhineBubble) return;
  s.remove("whine");
  Sprite& bubble = new_sprite(f, type_id::MenuElement, 0, kBubbleY, level_layer::text);
  value(bubble, alt::MenuElement::text_id) = 3377;
}

void spawn_plen_maw_segments(GameFrame& f) {
  // The ten segments share one starting point, and nothing here numbers or spaces them.
  for (int i = 0; i < kSegments; ++i) {
    Sprite& g = new_sprite(f, type_id::Gadget, kWormX, kWormY, level_layer::front);
    value(g, G::kind) = gadget_kind::worm_segment;
    g.set_animation("Plen Maw");
  }
}

// Does nothing unless debug mode is 1. K works for as long as it is held, moving the worm to the
// mouse; the other keys act once per press.
void apply_station_room7_debug_keys(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) != 1) return;
  if (is_key_down(SDLK_k)) {
    set(f, BossKey::me_bodx, game_manager().mouse_x);
    set(f, BossKey::me_body, game_manager().mouse_y);
  }
  // J shares this branch with L and then also sets the faster value below, so it is L plus speed.
  // H is tested later and wins if pressed in the same update.
  if (is_key_pressed(SDLK_l) || is_key_pressed(SDLK_j)) {
    set_state(f, BossKey::anim, RiseStage::strain);
    set(f, BossKey::anim_add, 0);
  }
  if (is_key_pressed(SDLK_j)) set(f, BossKey::anim_faster, 25);
  if (is_key_pressed(SDLK_h)) {
    set_state(f, BossKey::anim, RiseStage::lunge);
    set(f, BossKey::anim_add, 0);
  }
  if (is_key_pressed(SDLK_m)) set_level_flag(f, level_flag::final_boss_rise, true);
}

}  // namespace

bool in_room(GameFrame& f, const char* key) {
  return text(*first_of(f, type_id::LocationObject), alt::LocationObject::room) == key;
}

void run_station_room3(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable& s = *f.scene_variables();
  if (story == nullptr) return;
  if (level_start(f) && story->has("night")) story->set_int("night", 1);
  // Must stay before the first arrival, which sets "-midway" to 1 and loads the same scripts
  // itself; in the other order they would be loaded twice. This line serves a return to the room
  // before the walk has happened.
  if (level_start(f) && story->has("-midway") && story->get_number("-midway") == 1) load_cutscene_scripts_call2(f, "midway", "midway2");
  if (level_start(f) && !story->has("-midway")) first_arrival(f, *story);
  // Raising the flag from 1 to 2 makes the walk happen once, and later visits no longer load its
  // scripts.
  if (story->has("-midway") && story->get_number("-midway") == 1 && protagonist(f).exact_x >= kArrivalWalkFrom) {
    story->add_int("-midway", 1);
    story->set_int_if_absent("-midwayyy", 1);
    start_cutscene_call_flag(f, 2, 0);
    scripted_walk(f, kArrivalWalkTo);
  }
  tint_station_effects(f);
  if (story->has("mooncrack")) run_shuttle_escape(f, s);
}

void run_station_room2(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable& s = *f.scene_variables();
  if (story == nullptr) return;
  // Value 0 is the waiting state of run_pimbrel_door_walk. That walk sets the "-midway_door_2+"
  // flag when Pimbrel runs off, so it isn't offered again on later visits.
  if (level_start(f) && !story->has("-midway_door_2+")) s.set_int_if_absent("pimbreldoors1", 0);
  if (level_start(f) && !story->has("-midway2")) load_cutscene_scripts_call(f, "midway3");
  // The story flag is set before the cutscene and walk begin, so standing past 2080 can't start
  // them again in the next update.
  if (!story->has("-midway2") && protagonist(f).exact_x >= kCorridorWalkFrom) {
    story->set_int_if_absent("-midway2", 1);
    start_cutscene_call_flag(f, 1, 0);
    scripted_walk(f, kCorridorWalkTo);
  }
  // The flag comes from the meeting in room "7+", so this applies on the way back. It is written
  // in each update and overrides other changes to these two gadget kinds.
  if (story->has("-midway3")) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, G::kind) == gadget_kind::trilight_gate) value(g, G::value16) = kCorridorDoorValue;
      if (value(g, G::kind) == gadget_kind::trilight_lamp) value(g, G::value16) = 1;
    });
  }
}

void run_station_room7(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable& s = *f.scene_variables();
  if (story == nullptr) return;
  // Setting the flag at once keeps the meeting from replaying on a later visit, and it is also
  // what changes the gate and lamp in room "2+".
  if (level_start(f) && !story->has("-midway3")) {
    story->set_int_if_absent("-midway3", 1);
    load_cutscene_scripts_call(f, "midway_meet");
    start_cutscene_call_flag(f, 1, 0);
  }
  // "landin", "leaving" and "skiphim" are one-shot requests: each is removed as it is handled, so
  // its effects happen once per request.
  if (s.has("landin")) {
    set_level_flag(f, level_flag::final_boss_rise, true);
    s.remove("landin");
  }
  if (s.has("leaving")) {
    set_level_flag(f, level_flag::worm_x, true);
    s.remove("leaving");
    spawn_plen_maw_segments(f);
  }
  // Runs before "skiphim" is handled, so a whine started there is first counted in the next
  // update.
  if (s.has("whine")) {
    s.add_double("whine", dt());
    run_worm_whine(f, s);
  }
  // Ends the worm's part and begins the escape: its body parts go, the whine starts at 0, the
  // decompression key is inserted, and "mooncrack" in the story lets room "3+" run the shuttle
  // escape.
  if (s.has("skiphim")) {
    set_level_flag(f, level_flag::final_boss_rise, false);
    s.remove("skiphim");
    s.set_int_if_absent("whine", 0);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    insert(f, BossKey::decompression, 0);
    story->set_int_if_absent("mooncrack", 1);
    story->set_int_if_absent("-mooncrack", 1);
    settle_prop10_frames(f);
  }
  // A lasting condition and not an event: the shake and sound are requested again in each update
  // while the last text id is 3368 or higher.
  if (global_number(f, global_value::last_text_id) >= 3368) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  // Kept last so that a debug key has the final say: M can raise the worm even in an update where
  // "skiphim" has just switched the rise off.
  apply_station_room7_debug_keys(f);
}
