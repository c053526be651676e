// Room "19+", the storm: the brawler's second fight and then the beast's, framed by scenes. The
// room builds its shaft walls, dark cave and two darkness overlays; "makedark" darkens them (and
// "makedark2" eases it to half); the rain starts and stops on "rainy"/"rainy2" and grows heavier
// with "hardrain"; goop rises while "goopey" exists. The approach at x 3840 saves a checkpoint and
// starts the first scene; "secondfight" starts the brawler with the arena's walls; x 1980 starts
// the second scene, "itbegins" the beast, and "goroom" ends in room "20+". The boss rush skips the
// brawler's scene and hands on once the beast part has been reached.

#include <SDL_keycode.h>

#include <algorithm>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/beast_boss.h"
#include "game/areas/area09/brawler.h"
#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using BrawlerKey = brawler::Key;
using BeastKey = beast::Key;
using namespace fight_keys::verbs;

namespace {

namespace M = alt::Mother;
namespace E = alt::Effects;

// The sequence's story flag "mad_black3": the first scene, the second, the beast beaten, the
// closing scene.
enum class StormStep : int { first_scene = 1, second_scene = 3, beast_beaten = 4, closing = 5 };

// The protagonist comes from the east, so a scene starts once x has fallen to its limit. She is
// then walked on west, here from 3840 to 3648. The boss rush position 3650 already lies past the
// limit.
constexpr double kFirstSceneX = 3840, kFirstWalkTo = 3648, kRushFirstX = 3650;
constexpr double kSecondSceneX = 1980, kSecondWalkTo = 1800, kRushSecondX = 1705, kRushSecondScroll = 1856;
// Limits on the cutscene clock, both ends excluded. Between 1 and 445 the boss rush skips ahead,
// and between 100 and 445 it hands on. The skip target lies far beyond 445, so a skipped clock
// cannot enter either window again.
constexpr double kRushSkipAfter = 1, kRushHandOnAfter = 100, kRushBefore = 445, kSkipTo = 99999;
constexpr double kFallenLeft = 1856, kFallenRight = 3200;
// The arena's walls stand 1280 apart. The mark goes on the west wall alone, which lets the two be
// told apart although they share one wall_id.
constexpr double kWestWallX = 2528, kEastWallX = 3808, kStormWallWidth = 64, kWallHeight = kViewHeight;
constexpr int kWestWallMark = 2;
// Rates per second. Darkness needs about 3.3 seconds from 0 to 1, and the rain 5 seconds to reach
// full strength.
constexpr double kDarkRate = 0.3, kEasedDark = 0.5, kRainRate = 0.2;
constexpr double kGoopEvery = 0.06, kGoopY = 596;
// The dialogue lines from which each shown line shakes the screen.
constexpr double kShakingLines = 3132;
constexpr double kStormWall = 66;

bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }
// Before the approach the flag is absent, and the number read then has to be below 3, because the
// approach's own code runs under a test for less than second_scene. Code that must tell absent
// from first_scene asks story_has as well.
double sequence(GameFrame& f) { return story_table(f).get_number_cached(HT_SLOT(), story_flag::mad_black3); }
FrameObject& mother_of(GameFrame& f) { return *first_of(f, type_id::Mother); }
FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
double challenge(GameFrame& f) { return global_number(f, global_value::challenge_level); }
void refill_health(GameFrame& f) { value(view(f), alt::ViewAnchor::health) = 100; }
double view_height(GameFrame& f) { return global_number(f, global_value::view_height); }

// Moves the protagonist along x and keeps her y. Her position is held both in the object and in
// M::x, so the two are written together.
void place_mother_and_view(GameFrame& f, double x, double facing, double scroll_x) {
  FrameObject& m = mother_of(f);
  m.set_position(x, m.exact_y);
  value(m, M::x) = m.exact_x;
  value(m, M::direction) = facing;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_position(scroll_x, scroll.exact_y);
  // The scroll's position, its goal and its forced x all get the same value, so none of them still
  // points to the old place.
  for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(scroll, slot) = scroll.exact_x;
}

void create_room_19_tint_overlays(GameFrame& f) {
  for (auto [x, width] : {std::pair{3264, 1856}, std::pair{1152, 1984}}) {
    Sprite& o = new_sprite(f, type_id::TintOverlay, x, 0, level_layer::back);
    o.force_frame(2);
    o.set_width(static_cast<float>(width));
    o.set_height(static_cast<float>(view_height(f)));
    // The overlays start fully transparent. home_room_19_events sets their alpha from "makedark"
    // on each update.
    o.color.a = 0;
  }
}

// Runs on the entry update, since a second call would add a second set. Heights come from the
// current view height, and the elevator pieces take the view's y cut to a whole number.
void create_room_19_backdrops(GameFrame& f) {
  const double y0 = trunc_i32(view(f).exact_y);
  const int h = trunc_i32(view_height(f));
  for (auto [type, x, width] : {std::tuple{type_id::ElevatorBackdropA, 1216, 256}, std::tuple{type_id::ElevatorBackdropB, 1984, 512},
                                std::tuple{type_id::ElevatorBackdropC, 1472, 512}}) {
    TiledBackdrop& b = doubled_backdrop(f, type, x, y0, level_layer::back);
    b.set_width(width);
    b.set_height(h);
    if (type == type_id::ElevatorBackdropB) b.move_to_back();
  }
  Sprite& light = new_sprite(f, type_id::Effects, 1472, 512, level_layer::back);
  light.force_frame(10);
  light.set_animation("Default3");
  // This has to come before the dark cave and the tints are created. Done later, it would bring
  // the map pieces in front of those that share their layer.
  for_each_instance(f, type_id::MapBackdrop, [](FrameObject& b) { b.move_to_front(); });
  TiledBackdrop& dark = doubled_backdrop(f, type_id::DarkCaveBackdropA, 0, 0, level_layer::back);
  dark.set_offset(0, -176);
  dark.set_width(f.width);
  dark.set_height(h);
  dark.color = Color{23, 82, 99, 0};
  create_room_19_tint_overlays(f);
}

// trunc(float(dark x percent) / 100 x 255), kept to a byte.
uint8_t darkness_alpha(double dark, double percent) {
  // Traced: dark 1 at 30 percent is 76.5 and gives 76, and dark 0.5 at 100 percent is 127.5 and
  // gives 127. The clamp matters for levels above 1, which would otherwise wrap when cut to a
  // byte. Dividing in float is part of the result and should stay so.
  const float a = static_cast<float>(dark * percent) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

// Moves "makedark" by 0.3 a second, which is 0.005 in a tick of 1/60. Without "makedark2" it
// climbs to 1. With it the level sinks to 0.5 and stops, while a level already below 0.5 stays as
// it is: 0.505 becomes 0.5, but 0.3 remains 0.3.
void fade_room_19_darkness(GameFrame& f, const GameTable& s) {
  const bool easing = s.has_cached(HT_SLOT(), "makedark2");
  double dark = get(f, BrawlerKey::makedark);
  if (!easing && dark < 1) dark = std::min(1.0, dark + dt() * kDarkRate);
  if (easing && dark > kEasedDark) dark = std::max(kEasedDark, dark - dt() * kDarkRate);
  set(f, BrawlerKey::makedark, dark);
}

void spawn_goop_particle(GameFrame& f) {
  // The timer lives in the rooms' state and is checked against the total time, so the rate follows
  // the clock and not the number of updates. One call adds at most one particle.
  if (!f.state<HomeRoomsState>().storm_goop.due(f.total_time, kGoopEvery)) return;
  const int r1 = random_int(trunc_i32(global_number(f, global_value::view_width)));
  Sprite& p = new_sprite(f, type_id::Effects, view(f).exact_x + r1, kGoopY, level_layer::back);
  p.set_animation("Default2");
  p.force_frame(63);
  // Subtracting half of the random range spreads the sideways motion around zero, and the angle
  // below is treated the same way.
  value(p, E::movedir) = random_int(800) - 400;
  value(p, E::movespeed) = -3500;
  value(p, E::resize) = -50;
  value(p, E::angle) = random_int(4000) - 2000;
  value(p, E::gravity) = -600 - random_int(850);
}

// Called on each update while the flag is present and below 3. Setting it to 3 ends these calls,
// so the scripts load and the scene starts once.
void start_room_19_second_scene(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (boss_rush(f) && s.has_cached(HT_SLOT(), "seltrinerush")) {
    // The boss rush puts her at 1705, already west of 1980, so the limit below is passed in the
    // same call and the scene starts without an approach.
    place_mother_and_view(f, kRushSecondX, 1, kRushSecondScroll);
    s.set_int_if_absent_cached(HT_SLOT(), "darkening", 0);
  }
  FrameObject& m = mother_of(f);
  if (m.exact_x > kSecondSceneX) return;
  load_cutscene_scripts_call2(f, "darkbattle3", "darkbattle3end");
  start_cutscene_call_flag(f, 1, 0);
  story_table(f).set_double_cached(HT_SLOT(), story_flag::mad_black3, as_number(StormStep::second_scene));
  // In the boss rush she already has her place, so the walk to 1800 is left out.
  if (!boss_rush(f)) {
    value(m, M::move1) = special_state::walk_to_place;
    value(m, M::move3) = kSecondWalkTo;
  }
  if (challenge(f) == 0) refill_health(f);
}

void run_room_19_scene_triggers(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (global_number(f, global_value::debug_mode) == 1 && is_key_pressed(SDLK_b)) set_beast_boss_on(f, true);
  // The story_has test is needed because an absent flag also reads below 3. Without it, a
  // protagonist west of 1980 could start the second scene before the first had played.
  if (story_has(f, HT_SLOT(), story_flag::mad_black3) && sequence(f) < as_number(StormStep::second_scene)) start_room_19_second_scene(f);
  // Moving the flag on from beast_beaten to closing in the same update keeps the closing scene
  // from starting again on the next one.
  if (sequence(f) == as_number(StormStep::beast_beaten)) {
    start_cutscene_call_flag(f, 2, 0);
    story_table(f).set_double_cached(HT_SLOT(), story_flag::mad_black3, as_number(StormStep::closing));
    if (challenge(f) == 0) refill_health(f);
  }
  if (s.has_cached(HT_SLOT(), "itbegins")) {
    set_beast_boss_on(f, true);
    s.remove("itbegins");
    if (challenge(f) == 0) refill_health(f);
  }
  // Goop is handled before "goroom", whose clear drops "goopey" too. In an update that has both
  // keys, one last particle can still appear.
  if (has(f, BeastKey::goopey)) spawn_goop_particle(f);
  if (s.has_cached(HT_SLOT(), "goroom")) {
    set_beast_boss_on(f, false);
    // Clears the whole scene table, "goroom" included, so the room change is requested once.
    s.clear();
    home::request_room_change(f, "1,house,20+,1,0,1");
    // Challenge level 2 refills here, though not at the second scene, the beast's start or the
    // closing scene, which refill at level 0 alone.
    if (challenge(f) != 1) refill_health(f);
  }
}

void intensify_room_19_rain(GameFrame& f) {
  double rain = get(f, BeastKey::hardrain);
  if (rain < 1) rain = std::min(1.0, rain + dt() * kRainRate);
  set(f, BeastKey::hardrain, rain);
  for (int type : {type_id::RainLayerB, type_id::RainLayerA}) {
    // One strength drives both slant and speed: full rain leans 45 degrees. At that strength layer
    // B moves 300 a second and layer A 125, so the two layers slide past each other.
    for_each_instance(f, type, [&](FrameObject& o) { static_cast<TiledBackdrop&>(o).set_texture_angle(static_cast<float>(rain * 45)); });
  }
  for_each_instance(f, type_id::RainLayerB, [&](FrameObject& o) { value(o, alt::RainLayerB::offset) -= rain * dt() * 300; });
  for_each_instance(f, type_id::RainLayerA, [&](FrameObject& o) { value(o, alt::RainLayerA::offset) -= rain * dt() * 125; });
}

// --- the brawler's part ---

void play_rocket_punch_sounds(GameFrame& f, InstanceList& punching) {
  HomeRoomsState& st = f.state<HomeRoomsState>();
  // Frames 4 and 10 of the punch each have their own memo, so the two slams are tracked apart.
  for (auto [frame, memo] : {std::pair{4, &st.storm_punch_4}, std::pair{10, &st.storm_punch_10}}) {
    FrameObject* first = nullptr;
    // The init capture copies the frame number because a lambda could not capture a structured
    // binding by name before C++20. The loop keeps the first brawler on that frame, so several
    // punching at once make a single slam, heard at that one's x.
    for_each_selected(punching, [&, frame = frame](FrameObject& b) {
      if (first == nullptr && sprite_of(b).get_frame() == frame) first = &b;
    });
    if (first == nullptr || !memo->starts_run(f.frame_counter)) continue;
    play_channel_sound_call(f, sound_id::heavy_slam, 1.2, first->exact_x, -2, sound_channel::from_number(46), {type_id::N_Black2});
    shake_view(f, 6);
  }
}

// Runs on each update until the story flag exists. In the boss rush she is put at 3650 first,
// which is inside the limit, so the scene starts in that same call.
void start_room_19_first_scene(GameFrame& f) {
  if (boss_rush(f)) place_mother_and_view(f, kRushFirstX, -1, kRushFirstX);
  // The scripts are loaded on the entry update, ahead of the approach, so they are ready whenever
  // she crosses 3840.
  if (home::room_starts(f)) load_cutscene_scripts_call2(f, "darkbattle2", "darkbattle2end");
  FrameObject& m = mother_of(f);
  if (m.exact_x > kFirstSceneX) return;
  // The checkpoint is saved before the sequence's flag goes in: a game continued or restarted
  // from it plays the approach again, and with it the brawler's fight.
  save_game_call(f, -1);
  start_cutscene_call_flag(f, 1, 0);
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kFirstWalkTo;
  story_table(f).set_int_if_absent_cached(HT_SLOT(), story_flag::mad_black3, static_cast<int>(StormStep::first_scene));
  if (challenge(f) != 1) refill_health(f);
}

void create_room_19_arena_walls(GameFrame& f) {
  const int y = trunc_i32(view(f).exact_y);
  // Both walls begin at the view's y, cut to a whole number, and are one view high. Their home
  // position is copied after placement, so it matches where they stand.
  for (double x : {kWestWallX, kEastWallX}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
    value(wall, alt::ObstacleBox::wall_id) = kStormWall;
    if (x == kWestWallX) value(wall, alt::ObstacleBox::elevator_number) = kWestWallMark;
    wall.set_width(static_cast<float>(kStormWallWidth));
    wall.set_height(static_cast<float>(kWallHeight));
    value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
    value(wall, alt::ObstacleBox::home_y) = wall.exact_y;
  }
}

void start_second_brawler_fight(GameFrame& f) {
  // The scene creates the key with 0 and this turns it to 1. The key stays present, so it is the
  // value that stops later updates from adding another pair of walls.
  if (get(f, BrawlerKey::secondfight) != 0) return;
  set(f, BrawlerKey::secondfight, 1);
  set_brawler_boss_on(f, true);
  value(mother_of(f), M::stayroom) = 1;
  text(view(f), alt::ViewAnchor::song_request) = "";
  create_room_19_arena_walls(f);
}

// Runs while the sequence is below the second scene, which covers the approach, the brawler's
// fight and his fall.
void run_room_19_fight_events(GameFrame& f) {
  with_kept(
      f, type_id::N_Black2, SelectionStart::select_all,
      [](FrameObject& b) { return sprite_of(b).animation_is("Fury Rocket Punch"); },
      [&](InstanceList& punching) { play_rocket_punch_sounds(f, punching); });
  with_kept(
      f, type_id::N_Black2, SelectionStart::select_all, [](FrameObject& b) { return sprite_of(b).animation_is("Fury Run"); },
      [&](InstanceList& running) { home::play_brawler_footsteps(f, running); });
  if (global_number(f, global_value::debug_mode) == 1 && is_key_pressed(SDLK_j)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, alt::NPC::type) == npc_kind::section_boss) value(n, alt::NPC::health) = 0;
    });
  }
  const bool slamming = get(f, BrawlerKey::move1) == 3;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // Outside move 3 each electric trap gets its reference level back and is made live on each
    // update. During move 3 the traps are left alone, so whatever that move does to them can last.
    if (value(g, alt::Gadget::kind) != gadget_kind::electric_trap || slamming) return;
    value(g, alt::Gadget::Hazard::level) = value(g, alt::Gadget::Hazard::level_ref);
    value(g, alt::Gadget::Hazard::live) = 1;
  });
  if (!story_has(f, HT_SLOT(), story_flag::mad_black3)) start_room_19_first_scene(f);
  if (global_number(f, global_value::last_text_id) >= kShakingLines) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  if (has(f, BrawlerKey::secondfight)) start_second_brawler_fight(f);
  // The view's limits are written again on each update while the key exists, and before the fall's
  // own events run, so those events work with the opened limits of 1856 to 3200.
  if (has(f, BrawlerKey::blackbodydead)) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::right) = kFallenRight;
    value(scroll, alt::Scroll::left) = kFallenLeft;
    home::run_fallen_brawler_events(f);
  }
}

}  // namespace

// The order of the steps matters: the boss rush checks the scene clock first, the backdrops come
// next, and the triggers run before the fight events that depend on the sequence.
void home_room_19_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  FrameObject& m = mother_of(f);
  const bool held = value(m, M::cutscene) == 1;
  if (held) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      const Sprite& sp = sprite_of(e);
      if (sp.animation_is("Default") && sp.get_frame() == 1) e.destroy();
    });
  }
  const double clock = get(f, CutsceneKey::cutscene);
  const bool beast_reached = has(f, BeastKey::blackrush);
  // "blackrush" separates the two boss rush cases. Until it exists the running scene is skipped,
  // so a clock at 50 jumps to 99999. Once it exists the next block ends the fight instead.
  if (boss_rush(f) && held && clock > kRushSkipAfter && clock < kRushBefore && !beast_reached) {
    set(f, CutsceneKey::cutscene, kSkipTo);
    set(f, CutsceneKey::cutscene_skip, kSkipTo - 1);
    insert(f, CutsceneKey::stoptext, 1);
    set(f, CutsceneKey::stoptext, 1);
  }
  if (boss_rush(f) && held && clock > kRushHandOnAfter && clock < kRushBefore && beast_reached) {
    // The clock is removed only when the fight's end was accepted. Otherwise it stays, and the
    // same test is made again on the next update.
    if (end_fight_for_boss_rush(f, f.state<Area09State>().beast_boss, false)) remove(f, CutsceneKey::cutscene);
  }
  for (int type : {type_id::ElevatorBackdropA, type_id::ElevatorBackdropB, type_id::ElevatorBackdropC}) {
    const float x = type == type_id::ElevatorBackdropA ? -64.0f : -128.0f;
    for_each_instance(f, type, [&](FrameObject& b) {
      // The texture position is cut to float before it is halved, so the offset is a single
      // precision result. The same slot, named for ElevatorBackdropA, is read for all three types.
      static_cast<TiledBackdrop&>(b).set_offset(x, static_cast<float>(value(b, alt::ElevatorBackdropA::texture_y)) * 0.5f);
    });
  }
  if (home::room_starts(f)) create_room_19_backdrops(f);
  // Read before the fade below, so the overlays show the level as it stood at the start of the
  // update and a change becomes visible one update later.
  const double dark = get(f, BrawlerKey::makedark);
  for_each_instance(f, type_id::TintOverlay, [&](FrameObject& o) { o.color.a = darkness_alpha(dark, 30); });
  for_each_instance(f, type_id::DarkCaveBackdropA, [&](FrameObject& o) { o.color.a = darkness_alpha(dark, 100); });
  if (has(f, BrawlerKey::makedark)) fade_room_19_darkness(f, s);
  run_room_19_scene_triggers(f);
  // The sequence is read again after the triggers. If they have just started the second scene, the
  // brawler's part already stays out of this same update.
  if (sequence(f) < as_number(StormStep::second_scene)) run_room_19_fight_events(f);
  // "rainy" is handled before "rainy2", so when both arrive in one update the stop wins.
  if (has(f, BeastKey::rainy)) {
    remove(f, BeastKey::rainy);
    text(view(f), alt::ViewAnchor::song_request) = "10,rain,4,1";
  }
  if (s.has_cached(HT_SLOT(), "rainy2")) {
    s.remove("rainy2");
    text(view(f), alt::ViewAnchor::song_request) = "";
  }
  if (has(f, BeastKey::hardrain)) intensify_room_19_rain(f);
}
