// Room "18+", the brawler's arena at the foot of the elevator shaft: the arrival (checkpoint,
// opening scene, the story flags of the way down), the boss rush's short cut, the brawler's
// footsteps, his group switched on by the scene's "trigger_black", the electric traps' levels
// kept outside his slam, the turn-back at the left edge until three charge points power the elevator,
// the release after the scripted walk, and the way out or the boss rush's hand-on; the lamps run
// and a chime sounds while the elevator charges.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/brawler.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using BrawlerKey = brawler::Key;
using namespace fight_keys::verbs;

namespace {

namespace M = alt::Mother;
namespace G = alt::Gadget;

constexpr double kRightLimit = 1280;
constexpr double kArrivalX = 780, kWalkInX = 864, kRushArrivalX = 860;
constexpr double kTurnBackX = 64, kWalkBackX = 192, kRushLeaveX = 60;
// The opening scene's clock range the boss rush cuts short, and the skip's target.
constexpr double kRushSkipBefore = 445;
// The charge clock grows by dt() * 60, so its pace does not depend on the frame rate: at 60
// updates a second it gains 1 each time and takes 50 updates.
constexpr double kChargeTicks = 50;
constexpr int kMarkerFrame = 25;
// The brawler's slam: the traps go dark while he performs it.
constexpr double kSlamAttack = 3;

bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }

bool gadget_kind_is(const FrameObject& g, int kind) { return value(g, G::kind) == kind; }

// Puts the player at 860, already past the 780 that start_brawler_arena waits for, so in the boss
// rush the opening starts in the same call.
void place_boss_rush_arrival(GameFrame& f) {
  if (!boss_rush(f)) return;
  FrameObject& m = *first_of(f, type_id::Mother);
  m.set_position(kRushArrivalX, m.exact_y);
  value(m, M::x) = m.exact_x;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_position(m.exact_x, scroll.exact_y);
  // The view's position is also held in these three slots; all get the new x, so none still points
  // to the old place.
  for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(scroll, slot) = scroll.exact_x;
}

void start_brawler_arena(GameFrame& f) {
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "darkbattle");
    place_boss_rush_arrival(f);
  }
  FrameObject& m = *first_of(f, type_id::Mother);
  // Until the player is past 780 nothing below runs, and the caller tries again on the next
  // update. Once past, "-mad_black" is set and this function is not called again while that flag
  // stands.
  if (m.exact_x <= kArrivalX) return;
  save_game_call(f, -1);
  start_cutscene_call_flag(f, 1, 0);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kWalkInX;
  const GameTable s = story_table(f);
  s.set_int_if_absent("-mad_black", 1);
  s.set_int("mad_black", 4);
  s.set_string(story_flag::party, "");
  s.remove("mad_black_sign");
  // Health is set to 100 for the fight, except at challenge level 1 and in the boss rush, where
  // the player goes on with what is left.
  if (global_number(f, global_value::challenge_level) != 1 && !boss_rush(f)) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  }
}

void run_brawler_arena_exits(GameFrame& f) {
  FrameObject& m = *first_of(f, type_id::Mother);
  const GameTable s = scene_table(f);
  const bool charged = has(f, BrawlerKey::charged_vator);
  // Before the elevator is charged, the left edge turns the player round: at x 64 or less a
  // scripted walk leads back to 192. During a cutscene this is left out, so it does not override a
  // scripted move.
  if (m.exact_x <= kTurnBackX && value(m, M::cutscene) != 1 && !charged) {
    value(m, M::move1) = special_state::walk_to_place;
    value(m, M::move3) = kWalkBackX;
    // The mark is created out of sight at -200, -200 and gets its real place, 6 right of the
    // player and 96 above, through its x and y values.
    Sprite& mark = new_sprite(f, type_id::Effects, -200, -200, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    value(mark, alt::Effects::variable) = 1;
    value(mark, alt::Effects::x) = m.exact_x + 6;
    value(mark, alt::Effects::y) = m.exact_y - 96;
    mark.force_frame(kMarkerFrame);
  }
  if (s.has_cached(HT_SLOT(), "moved_to_place") && has(f, BrawlerKey::behave1)) {
    unlock_player(f);
    value(m, M::cutscene) = 0;
  }
  // Closes the exit on every call; the two tests below may open it again. Setting this after them
  // would undo their 0 and keep the player in.
  value(m, M::stayroom) = 1;
  // The boss rush leaves at below 60, the normal way out at below 64: at x 62 a normal run can
  // already go, while a rush has to walk on.
  if (boss_rush(f) && m.exact_x < kRushLeaveX && charged) {
    set_brawler_boss_on(f, false);
    global_number(f, global_value::hit_stop_timer) = 100;
    value(m, M::stayroom) = 0;
    story_table(f).add_double_cached(HT_SLOT(), story_flag::bossrush, 1);
    s.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
    s.set_int_if_absent_cached(HT_SLOT(), "transitype", 0);
    home::request_room_behind_cover(f, "1,house,50+,1,1,1");
    // This flag stops home_room_18_events from calling this function again, so the rush counter
    // goes up once and the hub is requested once.
    story_table(f).set_int_if_absent_cached(HT_SLOT(), "-sdiklfhjsiodfhs", 0);
  }
  if (!boss_rush(f) && m.exact_x < kTurnBackX && charged) value(m, M::stayroom) = 0;
}

}  // namespace

namespace home {

void play_brawler_footsteps(GameFrame& f, InstanceList& running) {
  HomeRoomsState& st = f.state<HomeRoomsState>();
  // Frames 1 and 4 of the run are the two footfalls. Each has its own pitch and its own memo, so
  // one step does not block the other.
  for (auto [frame, frequency, memo] : {std::tuple{1, 0.9, &st.brawler_step_1}, std::tuple{4, 0.75, &st.brawler_step_4}}) {
    FrameObject* first = nullptr;
    // The loop value is copied into the lambda by name because it is a structured binding, which
    // older language standards do not let a lambda capture directly. Only the first runner on the
    // frame counts, so several make one sound.
    for_each_selected(running, [&, frame = frame](FrameObject& b) {
      if (first == nullptr && sprite_of(b).get_frame() == frame) first = &b;
    });
    if (first == nullptr || !memo->starts_run(f.frame_counter)) continue;
    play_sound_call(f, sound_id::chimney, frequency, first->exact_x, 0, {type_id::N_Black2});
  }
}

}  // namespace home

void home_room_18_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::nonewx) = 1;
  value(scroll, alt::Scroll::right) = kRightLimit;
  FrameObject& m = *first_of(f, type_id::Mother);
  home::skip_scene_in_boss_rush(f, kRushSkipBefore);
  // If this call sets "-mad_black", the exit test further down sees it in the same update.
  if (!story_has(f, HT_SLOT(), "-mad_black")) start_brawler_arena(f);
  with_kept(
      f, type_id::N_Black2, SelectionStart::select_all, [](FrameObject& b) { return sprite_of(b).animation_is("Fury Run"); },
      [&](InstanceList& running) { home::play_brawler_footsteps(f, running); });
  if (s.has_cached(HT_SLOT(), "trigger_black")) {
    // The key is used up at once, so the brawler's group is switched on a single time per trigger.
    s.remove("trigger_black");
    set_brawler_boss_on(f, true);
    value(m, M::stayroom) = 1;
  }
  const bool slamming = get(f, BrawlerKey::move1) == kSlamAttack;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // Outside the slam every electric trap gets its reference level back and is live on each
    // update. During the slam this loop leaves the traps alone, so whatever level they then hold
    // is not overwritten.
    if (!gadget_kind_is(g, gadget_kind::electric_trap) || slamming) return;
    value(g, G::Hazard::level) = value(g, G::Hazard::level_ref);
    value(g, G::Hazard::live) = 1;
  });
  if (story_has(f, HT_SLOT(), "-mad_black") && !story_has(f, HT_SLOT(), "-sdiklfhjsiodfhs")) run_brawler_arena_exits(f);
  // Counted afresh on each update, so all three points have to be lit at the same moment.
  int charged_points = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (gadget_kind_is(g, gadget_kind::generator) && value(g, G::Generator::light_linked) > 0) charged_points += 1;
  });
  if (charged_points == 3) {
    // This runs again on each update while three points are lit, so the clock below can climb only
    // if insert leaves an existing key as it is.
    insert(f, BrawlerKey::charged_vator, 0);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      // With the drain at 0 the points do not run down again while the elevator charges.
      if (gadget_kind_is(g, gadget_kind::generator)) value(g, G::Generator::drain_rate) = 0;
      if (gadget_kind_is(g, gadget_kind::green_light)) value(g, G::GreenLight::done) = 1;
    });
  }
  // The lamps have three phases: held on frame 1 before the charge, running while the clock is
  // below 50, and no longer touched here after that.
  if (!has(f, BrawlerKey::charged_vator)) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (gadget_kind_is(g, gadget_kind::indicator_lamp)) sprite_of(g).force_frame(1);
    });
  } else if (get(f, BrawlerKey::charged_vator) < kChargeTicks) {
    add(f, BrawlerKey::charged_vator, dt() * 60);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (gadget_kind_is(g, gadget_kind::indicator_lamp)) sprite_of(g).resume_animation();
    });
    // Sounds once, on the update that crosses the limit: 49.5 + 1 = 50.5 plays the chime, and from
    // then on the branch around it is skipped.
    if (get(f, BrawlerKey::charged_vator) >= kChargeTicks) play_sound_call(f, sound_id::item_jingle, 2.0, 0, -3);
  }
}
