// The summoner boss: the driver of one copy of the fight, its set-up, the two state resets, the
// life boxes' hurt flashes, the defeat and the close of the ending; and the arena: the summoner's
// wall, the protagonist's bounds and the camera's sway. The summoner's own acts are in
// summoner_act.cpp and summoner_summons.cpp.

#include "game/areas/extra/summoner_boss.h"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cmath>

#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace N = alt::NPC;

// The scene variable behind each Key. These names are also used as plain strings elsewhere, such
// as "rbehave", "ract" and "ztimer" in the demo room's test, so renaming one here means changing
// it there too.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::rbehave, "rbehave"},
    {Key::rbehave2, "rbehave2"},
    {Key::rbadd, "rbadd"},
    {Key::rmake, "rmake"},
    {Key::rscroll, "rscroll"},
    {Key::ract, "ract"},
    {Key::ract2, "ract2"},
    {Key::ract3, "ract3"},
    {Key::rrand, "rrand"},
    {Key::rxbase, "rxbase"},
    {Key::rybase, "rybase"},
    {Key::rx, "rx"},
    {Key::ry, "ry"},
    {Key::rpsine, "rpsine"},
    {Key::rprad, "rprad"},
    {Key::ra, "ra"},
    {Key::rsize, "rsize"},
    {Key::zact, "zact"},
    {Key::zact2, "zact2"},
    {Key::zact3, "zact3"},
    {Key::zrand, "zrand"},
    {Key::zmove, "zmove"},
    {Key::zattack, "zattack"},
    {Key::zattack2, "zattack2"},
    {Key::ztimer, "ztimer"},
    {Key::zsummon, "zsummon"},
    {Key::zsummona, "zsummona"},
    {Key::zsummonwarning, "zsummonwarning"},
    {Key::zflashing, "zflashing"},
};
const KeyEntry& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

void obrenn_show(GameFrame& f, const char* animation) {
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) { show_from_start(sprite_of(o), animation); });
}

// Dereferences without a test, so an N_Obrenn must exist whenever the fight runs.
Sprite& first_obrenn(GameFrame& f) { return sprite_of(*first_of(f, type_id::N_Obrenn)); }

namespace {

bool in_rush_room(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  return text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "25+";
}

// Whether any copy of the fight is active, so that a reset acts.
bool fight_active(GameFrame& f) {
  // Both level flags and the section's own summoner_boss must be on, and then either "sh_extra" is
  // 1 or the room is the one in the house. When this is false both resets return without changing
  // a key.
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world)) return false;
  if (!f.state<ExtraSectionState>().summoner_boss) return false;
  return scene_number(f, "sh_extra") == 1 || in_rush_room(f);
}

// The presence of rbehave is what tells run_fight that the set-up has been done, so removing that
// key would build a second life box and wall.
void insert_fight_keys(GameFrame& f) {
  for (Key k : {Key::rbehave}) insert(f, k, as_number(FightState::summoner));
  for (Key k : {Key::rbehave2, Key::rbadd, Key::rmake, Key::rscroll, Key::ract, Key::ract2, Key::ract3, Key::rrand}) {
    insert(f, k, 0);
  }
  // A rest point for the time before the creature exists; summoner_walk moves rxbase with the
  // summoner, and run_fight sets both bases when the creature is built.
  insert(f, Key::rxbase, 860);
  insert(f, Key::rybase, 290);
  // Reads the base back, so it has to follow the two inserts above.
  insert(f, Key::rx, get(f, Key::rxbase));
  insert(f, Key::ry, get(f, Key::rybase));
  insert(f, Key::rpsine, 0);
  insert(f, Key::rprad, 12);
  insert(f, Key::ra, 0);
  insert(f, Key::rsize, 1);
}

constexpr double kSummonerHealth = 7000, kLifeBoxWidth = 32, kLifeBoxHeight = 64, kSummonerWallWidth = 64;

// Runs once, from the first update of run_fight that finds no rbehave. It makes the two objects
// the rest of the fight looks up by their values: the summoner's life box and its wall.
void summoner_boss_setup(GameFrame& f) {
  insert_fight_keys(f);
  Sprite& obrenn = first_obrenn(f);
  // Only a starting place, on whole pixels; summoner_hurt_flash puts the box on the summoner's
  // Demo afterwards.
  Sprite& box = new_sprite(f, type_id::NPC, std::trunc(obrenn.exact_x), std::trunc(obrenn.exact_y), level_layer::collisions);
  value(box, N::type) = npc_kind::summoner_life_box;
  value(box, N::health) = kSummonerHealth;
  value(box, N::maxhealth) = kSummonerHealth;
  value(box, N::vulnerable) = 1;
  value(box, N::enabled) = 0;
  value(box, N::seeme) = 1;
  value(box, N::usurper) = 0;
  value(box, N::deathpause) = 0;
  value(box, N::drop) = 0;
  // The size is held twice, in these values and on the sprite below. creature_life_box_follow
  // keeps the two equal for its box as well; change them together.
  value(box, N::width) = kLifeBoxWidth;
  value(box, N::height) = kLifeBoxHeight;
  box.set_width(static_cast<float>(kLifeBoxWidth));
  box.set_height(static_cast<float>(kLifeBoxHeight));
  // Holds until the creature rises; from then on summoner_flashing writes eleven zeros over it on
  // every update.
  text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) { value(o, alt::N_Obrenn::flash_scale) = 1; });
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, 0, 0, level_layer::collisions);
  // The same pair as kWallId and kWallGroup, by which summoner_arena_bounds finds this wall. With
  // other numbers the wall would stay where it was made.
  value(wall, alt::ObstacleBox::wall_id) = 66;
  value(wall, alt::ObstacleBox::group_id) = 1;
  wall.set_width(static_cast<float>(kSummonerWallWidth));
  wall.set_height(static_cast<float>(global_number(f, global_value::view_height)));
}

// Hurt window of the shared NPC damage code: `vulnerable` in (-25, -10].
bool just_hurt(const FrameObject& n) { return value(n, N::vulnerable) <= -10 && value(n, N::vulnerable) > -25; }

bool is_box(const FrameObject& n, double kind) { return value(n, N::type) == kind; }

// Called by run_fight with the beaten life box selected. The calls below name the NPC list, so
// that this selection is kept across them.
void creature_defeat(GameFrame& f) {
  zero_player_state(f);
  lock_player(f);
  // Has to come before the ending's clock is set, since this reset puts rbehave2 to 0.
  reset_creature_state(f);
  restart_music_slot_call(f, 1, {type_id::NPC});
  change_music_call(f, 1, 0.25, 2, 0.25, {type_id::NPC});
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0, {type_id::NPC});
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,300,#SubOpacity,100"}),
                    {type_id::NPC});
  // Leaving the fighting states keeps run_fight from calling this again. The clock set with it
  // starts at -200 and gains 60 a second, so it passes 0 after about 3.33 s.
  set_state(f, Key::rbehave, FightState::defeated);
  set(f, Key::rbehave2, -200);  // the ending's clock, not a state
  set(f, Key::ract3, 0);
  FrameObject& box = *first_of(f, type_id::Mother);
  value(box, alt::Mother::anilock) = 0;
  value(box, alt::Mother::direction) = -1;
  set_steam_achievement("TRUSKOVEL");
  show_speech_bubble_call(f, "TRUSKOVEL", {type_id::NPC});
  // The attacks still under way are removed by kind, so that their handlers in run_fight_markers
  // find nothing to move or to strike with during the ending.
  for (double kind : {effect_kind::summoner_strike_mark, effect_kind::creature_nail, effect_kind::creature_ring,
                      effect_kind::creature_cross_mark, effect_kind::summoner_red_band}) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
  // The ground shadow that follows the creature's ring goes with it.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::strait_ground_shadow && value(e, alt::Effects::variable) == 2) e.destroy();
  });
}

// Runs fn with the summoner's Demos (id 1) selected, when there is one.
template <class Fn>
void with_summoner_demos(GameFrame& f, Fn fn) {
  // The handlers run inside use the first selected Demo without a null test and rely on this
  // filter. With no such Demo fn isn't called, and the summoner's acts are skipped for that
  // update.
  with_kept(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == kSummonerDemoId; },
            [&](InstanceList&) { fn(); });
}

// Runs fn with the Effects of `kind` selected, when there is one.
template <class Fn>
void with_effects(GameFrame& f, double kind, Fn fn) {
  with_kept(f, type_id::Effects, SelectionStart::select_all, [kind](FrameObject& e) { return value(e, alt::Effects::type) == kind; },
            [&](InstanceList& list) { fn(list); });
}

// The markers of the fight, each kind to its handler; the sparkles and the red bands are first
// brought up to date here.
void run_fight_markers(GameFrame& f) {
  with_effects(f, effect_kind::summoner_sparkle, [&](InstanceList& list) {
    for_each_selected(list, [](FrameObject& e) {
      value(e, alt::Effects::variable) += 60 * dt();
      // Back to white on every update, before the blink; without this a sparkle once turned grey
      // would stay so.
      e.color = Color{255, 255, 255, e.color.a};
    });
    summoner_sparkle_blink(f);
  });
  // Each handler works on the selection made here, so it sees only its own kind and isn't called
  // when there is none.
  with_effects(f, effect_kind::summoner_strike_mark, [&](InstanceList&) { summoner_strike_events(f); });
  with_effects(f, effect_kind::creature_nail, [&](InstanceList&) { summoner_nail_events(f); });
  with_effects(f, effect_kind::creature_ring, [&](InstanceList&) { summoner_ring_events(f); });
  with_effects(f, effect_kind::creature_cross_mark, [&](InstanceList&) { summoner_cross_events(f); });
  with_effects(f, effect_kind::summoner_red_band, [&](InstanceList& list) {
    for_each_selected(list, [](FrameObject& e) {
      // Two counters at the same rate of 60 a second. Both are moved on, and the size and
      // collision type set, before the beam's handler runs, so that it never works with a band's
      // values from the last update.
      value(e, alt::Effects::variable) += 60 * dt();
      value(e, alt::Effects::variable2) += 60 * dt();
      e.color = Color{255, 0, 0, e.color.a};
      sprite_of(e).set_width(2560);
      sprite_of(e).set_collision_type(collision_type::per_pixel);
    });
    summoner_cross_beam_events(f);
  });
}

// An invisible marker of `kind` at (x, y) for the developer keys.
Sprite* debug_marker(GameFrame& f, double x, double y, int layer, double kind) {
  // Cut to whole pixels, as the mouse position may have a fraction.
  Sprite* mark = make_effect(f, std::trunc(x), std::trunc(y), layer);
  value(*mark, alt::Effects::type) = kind;
  mark->set_visible(false);
  return mark;
}

constexpr double kDebugCut = 0.2, kDebugStrikeY = 620;

// Set A: the fight's state one step on, the creature hurt, its reset, the creature's markers.
void summoner_debug_keys(GameFrame& f) {
  if (is_key_pressed(SDLK_j)) {
    // The order of these two tests makes one press one step. The other way round, a press at
    // not_started would set summoner and then go straight on to rising.
    if (state_is(f, Key::rbehave, FightState::summoner)) set_state(f, Key::rbehave, FightState::rising);
    if (get(f, Key::rbehave) == as_number(FightState::not_started) && has(f, Key::rbehave)) set_state(f, Key::rbehave, FightState::summoner);
  }
  if (is_key_pressed(SDLK_b)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      // A fifth of the full health for each press, not of what is left: four presses from full
      // reach about 20 %, where the summoner collapses, and a fifth brings the creature down.
      if (value(n, N::type) == npc_kind::creature_life_box) value(n, N::health) -= kDebugCut * value(n, N::maxhealth);
    });
  }
  if (is_key_pressed(SDLK_k)) reset_creature_state(f);
  if (is_key_pressed(SDLK_u)) debug_marker(f, f.get_mouse_x(), f.get_mouse_y(), level_layer::front, effect_kind::creature_ring);
  if (is_key_pressed(SDLK_i)) {
    Sprite* mark = debug_marker(f, f.get_mouse_x(), f.get_mouse_y(), level_layer::front, effect_kind::creature_nail);
    value(*mark, alt::Effects::variable8) = 1;
  }
  if (is_key_pressed(SDLK_l)) debug_marker(f, f.get_mouse_x(), kDebugStrikeY, level_layer::front, effect_kind::summoner_strike_mark);
}

// Set B (with "h" held): the summoner's walk toggled, its reset, a summon of any kind.
void summoner_debug_keys_alt(GameFrame& f) {
  if (is_key_pressed(SDLK_j)) {
    reset_summoner_state(f);
    set(f, Key::zmove, 1 - get(f, Key::zmove));
  }
  if (is_key_pressed(SDLK_u)) debug_marker(f, f.get_mouse_x(), f.get_mouse_y(), level_layer::sprites, effect_kind::creature_cross_mark);
  if (is_key_pressed(SDLK_k)) reset_summoner_state(f);
  if (is_key_pressed(SDLK_l)) {
    // Reset first, because it clears zsummon; the kind drawn below would be lost the other way
    // round.
    reset_summoner_state(f);
    set(f, Key::zsummon, 1 + random_int(10));
  }
}

}  // namespace

// The summoner's life box rides on the summoner's Demo; while hurt, the summoner flashes red and
// its Demo shakes.
void summoner_hurt_flash(GameFrame& f) {
  // May be null when the summoner has no Demo; the box then stays where it is, but its hurt state
  // is still read.
  FrameObject* demo = first_of_kind(f, type_id::Demo, alt::Demo::id, kSummonerDemoId);
  bool hurt = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_box(n, npc_kind::summoner_life_box)) return;
    if (demo != nullptr) n.set_position(demo->exact_x, demo->exact_y);
    hurt = hurt || just_hurt(n);
  });
  // White on every update and red again below while the hurt window lasts, so no code is needed to
  // end the flash. The alpha is kept, as other code may be fading him.
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) == kSummonerDemoId) value(d, alt::Demo::shake) = hurt ? 4 : 0;
  });
  if (!hurt) return;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) { o.color = Color{255, 0, 0, o.color.a}; });
}

namespace {


constexpr double kBodyBoxWidth = 192, kBodyBoxHeight = 144;
const Color kWoundedTint{14, 198, 254, 255};

// The core and the part riding on it flash red while the creature's box is hurt; a wounded part
// takes the wound's blue instead.
void creature_core_hurt_flash(GameFrame& f, CreaturePart which, bool hurt) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!is_part(p, which)) return;
    const bool wounded = value(p, alt::BossPart::SummonerCreature::wounded) == 1;
    // The wound's blue shows only during a hurt window; outside it a wounded part is white like
    // the rest. The tint's own alpha isn't used, as the part keeps the one it has.
    const Color c = !hurt ? Color{255, 255, 255, 255} : wounded ? kWoundedTint : Color{255, 0, 0, 255};
    p.color = Color{c.r, c.g, c.b, p.color.a};
  });
}

}  // namespace

// The creature's life box stays at the 22-degree point of its centre, scaled by "rsize"; once the
// summoner has collapsed it sits on the hanging body (part 5), 192 by 144.
void creature_life_box_follow(GameFrame& f) {
  // With rsize 1 the distance is 130, about 120.5 px in x and 48.7 px in y from the centre. For rx
  // 860 and ry 290 the box stands near (980.5, 338.7).
  const double r = get(f, Key::rsize) * 130;
  const double x = get(f, Key::rx) + r * cos_deg(22), y = get(f, Key::ry) + r * sin_deg(22);
  bool any = false, hurt = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!is_box(n, npc_kind::creature_life_box)) return;
    n.set_position(x, y);
    any = true;
    hurt = hurt || just_hurt(n);
  });
  // Without a creature box there is nothing to follow, and the colours of the parts aren't touched
  // either.
  if (!any) return;
  // The count matters as much as the state: the loop below dereferences its partner, so at least
  // one hanging body must exist.
  const bool on_body = get(f, Key::rbehave) >= as_number(FightState::collapsed) &&
                       count_where(f, type_id::BossPart, SelectionStart::select_all,
                                   [](FrameObject& p) { return is_part(p, CreaturePart::hanging_body); }) > 0;
  if (on_body) {
    // Narrows the list so that partner picks a hanging body and not some other part. The guard
    // ends with this block, so the selection is restored before the core's flash goes through the
    // parts.
    SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
    keep_selected(f.instances(type_id::BossPart), [](FrameObject& p) { return is_part(p, CreaturePart::hanging_body); });
    int n = 0;
    for_each_instance(f, type_id::NPC, [&](FrameObject& box) {
      if (!is_box(box, npc_kind::creature_life_box)) return;
      FrameObject& body = *partner(f, type_id::BossPart, n++);
      // Replaces the position set in the first loop, which is computed on every update even when
      // the body is used.
      box.set_position(body.exact_x, body.exact_y);
      sprite_of(box).set_width(static_cast<float>(kBodyBoxWidth));
      sprite_of(box).set_height(static_cast<float>(kBodyBoxHeight));
      value(box, N::width) = sprite_of(box).get_width();
      value(box, N::height) = sprite_of(box).get_height();
    });
  }
  creature_core_hurt_flash(f, CreaturePart::core, hurt);
  creature_core_hurt_flash(f, CreaturePart::core_rider, hurt);
}

void reset_summoner_state(GameFrame& f) {
  if (!fight_active(f)) return;
  // Back to choosing and not to waiting. zact3, ztimer and zflashing are left alone, so a pause
  // still runs out, the countdown goes on and the flashing doesn't jump.
  set_state(f, Key::zact, ActState::choosing);
  for (Key k : {Key::zact2, Key::zrand, Key::zmove, Key::zattack, Key::zattack2, Key::zsummon, Key::zsummona,
                Key::zsummonwarning}) {
    set(f, k, 0);
  }
}

void reset_creature_state(GameFrame& f) {
  if (!fight_active(f)) return;
  // Only the counters and the draw are cleared. rbehave, rmake and ract keep their values, so the
  // fight doesn't fall back to an earlier state and the body isn't built again.
  for (Key k : {Key::rbehave2, Key::rbadd, Key::ract2, Key::rrand}) set(f, k, 0);
}

// One update of the fight: set-up if needed, the creature's birth, the summoner, the markers, the
// ending or the defeat, then the arena and the bar. The state is read anew at each stage, so a
// change made early in an update is seen by the later stages of the same one.
void run_fight(GameFrame& f, FightCopy copy, bool& own_group) {
  if (!has(f, Key::rbehave)) summoner_boss_setup(f);
  if (global_number(f, global_value::debug_mode) == 1) {
    // Both sets use j, k, l and u, so only one of them is read in an update.
    if (is_key_down(SDLK_h)) {
      summoner_debug_keys_alt(f);
    } else {
      summoner_debug_keys(f);
    }
  }
  // rmake makes this happen once, however long the rising lasts. The creature's base is the
  // summoner's place, 80 px higher, and must be set before the body is built.
  if (state_is(f, Key::rbehave, FightState::rising) && get(f, Key::rmake) == 0) {
    set(f, Key::rmake, 1);
    Sprite& obrenn = first_obrenn(f);
    set(f, Key::rxbase, obrenn.exact_x);
    set(f, Key::rybase, obrenn.exact_y - 80);
    insert(f, Key::rx, get(f, Key::rxbase));
    insert(f, Key::ry, get(f, Key::rybase));
    build_creature_body(f);
  }
  if (get(f, Key::rbehave) >= 1) with_summoner_demos(f, [&] { summoner_events(f, copy); });
  summoner_body_events(f, copy);
  run_fight_markers(f);
  // Repeated on every update, so that bodies created since the last one get the layer too.
  for_each_instance(f, type_id::CityEnemyBody, [](FrameObject& b) { b.set_layer(level_layer::collisions); });
  // Stands before the defeat test below, so the clock that creature_defeat sets to -200 first
  // moves on the next update.
  if (get(f, Key::rbehave) >= 6 && get(f, Key::rbehave) <= 7) {
    add(f, Key::rbehave2, 60 * dt());
    summoner_boss_ending(f, own_group);
  }
  if (get(f, Key::rbehave) < 6) {
    bool down = false;
    // Looks without touching the selection; the list is narrowed only when a box is really down.
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { down = down || (is_box(n, npc_kind::creature_life_box) && value(n, N::health) <= 0); });
    if (down) {
      // creature_defeat runs with just the beaten boxes selected, and the guard gives the NPC list
      // its old selection back afterwards.
      SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
      keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::type) == npc_kind::creature_life_box && value(n, N::health) <= 0; });
      creature_defeat(f);
    }
  }
  creature_rig_events(f);
  // After the summoner's walk above, so the wall and the protagonist's limits use the Demo's
  // position of this update.
  with_summoner_demos(f, [&] { summoner_arena_bounds(f); });
  if (has(f, Key::rscroll) && get(f, Key::rbehave) >= 1) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    // Adds to the turn creature_camera_sway makes itself. Before the creature exists the angle
    // gains 20 degrees a second, 18 s for a full swing; after, 20 + 40 = 60 degrees, 6 s for one.
    add(f, Key::rscroll, 20 * dt());
    creature_camera_sway(f);
  }
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            is_boss_bar_piece,
            [&](InstanceList&) { creature_health_bar_values(f); });
}

}  // namespace summoner

void summoner_boss_events(GameFrame& f) {
  summoner::run_fight(f, summoner::FightCopy::story, f.state<ExtraSectionState>().summoner_boss);
}

void rush_summoner_boss_events(GameFrame& f) {
  // Shares the summoner_boss flag and all the scene keys with the story's fight; the copy passed
  // on selects the timers, which are held per copy.
  summoner::run_fight(f, summoner::FightCopy::rush, f.state<ExtraSectionState>().summoner_boss);
}

// --- the arena ---
//
// The summoner boss's arena: the summoner's wall stands 80 px left of its mover for the
// protagonist's special-state steps, the protagonist is kept between the summoner and the right
// edge of the view, and the camera looks right of the creature's rest point, swaying while the
// creature lives.

namespace summoner {

namespace {

namespace W = alt::ObstacleBox;

// Must stay equal to the 66 and 1 that summoner_boss_setup writes on the wall.
constexpr double kWallId = 66, kWallGroup = 1, kWallBehind = 80;
// 640 is half of a view 1280 px wide, so the right limit is 608 px from the Scroll's centre.
constexpr double kKeepRightOf = 32, kViewHalf = 640, kKeepLeftOfEdge = 32;
constexpr double kSwayTurn = 40, kSwayAhead = 200, kSwayReach = 64;

// The movement code works with the exact `x`; the box itself stands on the nearest whole pixel.
void keep_protagonist_at(FrameObject& box, double x) {
  value(box, alt::Mother::x) = x;
  box.set_x(round_half_up(x));
}

}  // namespace

void summoner_arena_bounds(GameFrame& f) {
  InstanceList& demos = f.instances(type_id::Demo);
  FrameObject* first = first_selected(demos);
  // Unlike the summoner's own steps this tolerates an empty selection and then leaves the wall and
  // the protagonist alone.
  if (first == nullptr) return;
  int n = 0;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (value(w, W::wall_id) != kWallId || value(w, W::group_id) != kWallGroup) return;
    // n advances only for walls that pass the test above, so the first matching wall takes partner
    // 0 whatever other boxes stand before it in the list. A Demo at 1200 puts the wall's home_x at
    // 1120.
    value(w, W::home_x) = partner(f, type_id::Demo, n++)->exact_x - kWallBehind;
  });
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (value(w, W::wall_id) == kWallId && value(w, W::group_id) == kWallGroup) value(w, W::home_y) = 0;
  });
  FrameObject& box = *first_of(f, type_id::Mother);
  // The left limit comes first and the right one second, so the edge of the view wins if the two
  // cross. With the Demo at 1200 and the Scroll at 1400 he is kept between 1232 and 2008.
  if (value(box, alt::Mother::x) < first->exact_x + kKeepRightOf) keep_protagonist_at(box, first->exact_x + kKeepRightOf);
  const double scroll_x = first_of(f, type_id::Scroll)->exact_x;
  if (value(box, alt::Mother::x) >= scroll_x + kViewHalf - kKeepLeftOfEdge) {
    keep_protagonist_at(box, scroll_x + kViewHalf - kKeepLeftOfEdge);
  }
}

void creature_camera_sway(GameFrame& f) {
  if (get(f, Key::rmake) > 0) add(f, Key::rscroll, kSwayTurn * dt());
  // Keeps the angle below a full turn, so it doesn't grow through a long fight; the sine is the
  // same before and after.
  if (get(f, Key::rscroll) >= kFullTurn) add(f, Key::rscroll, -kFullTurn);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Up to 64 px either way. From the defeat on the sway is 0, so the camera's target rests at the
  // middle while the angle itself goes on turning.
  const double sway = get(f, Key::rbehave) < as_number(FightState::defeated) ? kSwayReach * sin_deg(get(f, Key::rscroll)) : 0;
  // With rxbase 1200 the target swings between 1336 and 1464 around 1400. As rxbase follows the
  // summoner's walk, the view moves along with him.
  value(scroll, alt::Scroll::slidex) = get(f, Key::rxbase) + kSwayAhead + sway;
  value(scroll, alt::Scroll::slidey) = global_number(f, global_value::view_height) / 2;
}

}  // namespace summoner
