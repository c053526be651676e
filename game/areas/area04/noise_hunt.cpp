// The forest's hunt: a hunter listens and looks for the protagonist and the companion, who hide in
// tall grass. This file holds the root, its set-up, the entry walk, the placing of the hunter's
// sprites, marker, arm and speech bubbles, the heart pickup, the defeat and the end; the hiding,
// the detection and the catch are in noise_hunt_senses.cpp, the patrol, the footsteps and the
// exposed phase in noise_hunt_patrol.cpp.

#include "game/areas/area04/noise_hunt.h"

#include "game/common/boss_health_bar.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/world/world.h"
#include "game/areas/owner_bodies.h"
#include "runtime/scene/sprite.h"

namespace hunt {

// One row for each Key except count, in the enum's order, pairing it with the name of its scene
// variable. key_entry searches this table, so a new key needs a row here as well as its place in
// the enum.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave, "behave"},
    {Key::behave2, "behave2"},
    {Key::behave3, "behave3"},
    {Key::ashmode, "ashmode"},
    {Key::nohide, "nohide"},
    {Key::wasx, "wasx"},
    {Key::spawncount, "spawncount"},
    {Key::ashsays, "ashsays"},
    {Key::lenient, "lenient"},
    {Key::heart, "heart"},
    {Key::hidetavik, "hidetavik"},
    {Key::hideyeska, "hideyeska"},
    {Key::deadash, "deadash"},
    {Key::hurtretort, "hurtretort"},
    {Key::ashmadeyou, "ashmadeyou"},
    {Key::walkpoint, "walkpoint"},
    {Key::walkwait, "walkwait"},
    {Key::walkrandom, "walkrandom"},
    {Key::sonargrass, "sonargrass"},
    {Key::stepgrass, "stepgrass"},
    {Key::stepsound, "stepsound"},
    {Key::sound, "sound"},
    {Key::backhint, "backhint"},
    {Key::shockedash, "shockedash"},
    {Key::vulnerable, "vulnerable"},
    {Key::whonoised, "whonoised"},
    {Key::banuna, "banuna"},
    {Key::crawlcheck, "crawlcheck"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
namespace N = alt::NPC;

namespace {

constexpr double kEntryWalkDistance = 700;
constexpr double kHeartEvery = 12500;  // ticks without a heart in the room before a new one
constexpr double kHeartX = 2720, kHeartY = 592;
constexpr double kMarkerHeight = 32;
constexpr double kArmReach = 50;
constexpr double kArmSpin = 1200;
constexpr double kArmFade = 800;
constexpr double kBubbleRise = 212;
constexpr double kBubbleMargin = 64;
constexpr double kFrameWidth = 1280;
// Marks on the "deadash" clock: the fade overlay is due at 40, its making lifts the clock to 50,
// and at 100 the closing cutscene takes over.
constexpr double kOverlayAt = 40, kOverlayDone = 50, kEndAt = 100;
constexpr double kStartNoHide = 600, kStartSpawnCount = 125;
constexpr const char* kFadeOverlay =
    "#Type,16,AnimFrame,23,Filter,0,#Opacity,0,Opacity,0,#SubOpacity,-150,#Cutscene,1,Width,1280,Height,720";

// Runs once per hunt, because the root calls it only while "behave" is absent. The keys must be
// inserted, since a write to an absent key is lost. "deadash", "backhint", "sonargrass" and
// "ashmadeyou" are left out on purpose of their use: other code tests whether they exist, not what
// they hold.
void noise_hunt_setup(GameFrame& f, FrameObject& hunter) {
  insert(f, Key::ashmode, as_number(HunterMode::first));
  insert(f, Key::behave, as_number(HuntState::entry_walk));
  insert(f, Key::behave2, 0);  // a clock, not a state
  insert(f, Key::behave3, 0);  // a clock, not a state
  // The hunter's x at the start, from which hunter_entry_walk measures how far it has come.
  insert(f, Key::wasx, value(hunter, N::x));
  for (Key key : {Key::stepsound, Key::stepgrass, Key::sound}) insert(f, key, 0);
  insert(f, Key::spawncount, kStartSpawnCount);
  insert(f, Key::nohide, kStartNoHide);
  for (Key key : {Key::hidetavik, Key::hideyeska, Key::walkpoint, Key::walkwait, Key::walkrandom, Key::whonoised,
                  Key::crawlcheck, Key::vulnerable, Key::hurtretort}) {
    insert(f, key, 0);
  }
  insert(f, Key::ashsays, line::caught);
  insert(f, Key::lenient, -1);
  insert(f, Key::heart, 0);
  show_boss_health_bar_call(f, 0, 1, {type_id::NPC});
}

// Forces the hunter to walk toward greater x on each pass until it is 700 or more from "wasx":
// from 1000 it stops once x reaches 1700. "behave" is -1 during the walk, which keeps hunter_main
// and the patrol out; on the pass that sets waiting they already run, as the root reads the state
// again after this call.
void hunter_entry_walk(GameFrame& f) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& h) {
    value(h, N::direction) = 1;
    value(h, N::moving) = 1;
    if (std::abs(get(f, Key::wasx) - value(h, N::x)) >= kEntryWalkDistance) {
      value(h, N::moving) = 0;
      set_state(f, Key::behave, HuntState::waiting);
    }
  });
}

// The clock is held at 0 while a heart lies in the room, so the wait counts from the moment it is
// gone. At 12510 a heart is placed and 10 stays on the clock, which the next pass clears when it
// finds that heart.
void hunt_heart_pickup(GameFrame& f) {
  if (count_where(f, type_id::Gadget, SelectionStart::select_all,
                  [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::heart; }) > 0) {
    set(f, Key::heart, 0);
  }
  if (get(f, Key::heart) >= kHeartEvery) {
    place_heart(f);
    add(f, Key::heart, -kHeartEvery);
  }
}

// The hunter's sprite, its scene actor and the hurt shake follow the boxes.
// `weakness_text`: the length of the first hunter's weaknesses list.
void hunter_sprite_follow(GameFrame& f, double weakness_text) {
  InstanceList& hunters = f.instances(type_id::NPC);
  // The length of the list decides, not its content: the empty list that set_weaknesses writes has
  // length 0, while kWeaknesses is far longer than 1. The root has just made every hunter an enemy
  // again, so this branch only has to take that back.
  if (weakness_text <= 1) {
    // Without weaknesses the hunter is no enemy to the shots.
    for_each_selected(hunters, [](FrameObject& h) {
      value(h, N::notenemy) = 1;
      value(h, N::seeme) = 0;
    });
  }
  for_each_instance(f, type_id::N_Ash, [&](FrameObject& ash, int n) {
    // The pairing is dereferenced without a test, so this function needs at least one selected
    // hunter; the root calls it only when it has found one.
    FrameObject& h = *hunters.paired(n);
    place_at(ash, round_half_up(value(h, N::x)), round_half_up(value(h, N::y)));
    // A box without a width would give no scale: draw the sprite at its own size.
    const double box_width = value(h, N::width);
    // The scale carries any stretch of the box over to the sprite, and the direction's sign
    // mirrors it. With an image 60 wide, a box at its own width and direction -1, the width
    // becomes 60 * 2 * 1 * -1 = -120.
    const double scale = box_width != 0 ? sprite_of(h).get_width() / box_width : 1;
    Sprite& s = sprite_of(ash);
    s.set_width(static_cast<float>(s.image_width() * 2 * scale * value(h, N::direction)));
    // The full tint is put back on every pass; without it the colour set by the hurt shake below
    // would remain after the shake's window has closed.
    tint_body(ash, kOpaque, kOpaque, kOpaque);
  });
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
      [&](FrameObject& d, int n) {
        FrameObject& h = *hunters.paired(n);
        place_at(d, round_half_up(value(h, N::x)), round_half_up(value(h, N::y)));
      });
  // The hurt shake of the common hit reactions' window.
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& h) { return value(h, N::vulnerable) <= -10 && value(h, N::vulnerable) > -25; },
      [&](InstanceList& hurt) {
        // This must follow the plain placing above, because it overwrites the position and tint
        // for the same pass. Each offset is a draw of 0 to 4 less 2, so the sprite jumps at most 2
        // either way around the box and never drifts from it.
        for_each_instance(f, type_id::N_Ash, [&](FrameObject& ash, int n) {
          FrameObject& h = *hurt.paired(n);
          const double dy = random_int(5) - 2;
          const double dx = random_int(5) - 2;
          place_at(ash, round_half_up(value(h, N::x)) + dx, round_half_up(value(h, N::y)) + dy);
          tint_body(ash, kOpaque, 0, 0);
        });
      });
  // A hit that lands while the hunter stands on the ground exposes it.
  if (!in(f, HuntState::exposed) &&
      count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& h) {
        return value(h, N::air) == air_state::grounded && value(h, N::hitby) != 0 && value(h, N::health) > 0;
      }) > 0) {
    // The reset comes first because it puts the state to waiting, zeroes the clocks and may raise
    // "nohide" to 600. The exposed state and its own 300 are written over that; in the other order
    // the phase would be lost at once.
    reset_behaviour(f);
    set_state(f, Key::behave, HuntState::exposed);
    set(f, Key::nohide, 300);
  }
}

// The marker stands on the character the player does not control, unless that one hides well.
void hunt_place_marker(GameFrame& f) {
  FrameObject& mother = protagonist(f);
  const double character = value(mother, alt::Mother::character);
  for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_marker, [&](FrameObject& m, int n) {
    // The root has set the marker's height to 32 before this call, so half is 16 and the marker is
    // placed 16 above the character's y.
    const double half = m.get_height() / 2.0;
    // The value that keeps the marker away differs by character: 1 for Tavik, 2 for N_Yeska.
    // Together they make the sum of 3 that the patrol tests for. When neither branch applies, the
    // marker stays at 0, 0, where the root put it in this pass.
    if (character == player_character::shotgun_companion && get(f, Key::hidetavik) != 1) {
      FrameObject& t = *first_of(f, type_id::Tavik);
      m.set_position(t.exact_x, t.exact_y - half);
    }
    if (character == player_character::protagonist && get(f, Key::hideyeska) != 2) {
      FrameObject& y = *partner(f, type_id::N_Yeska, n);
      m.set_position(y.exact_x, y.exact_y - half);
    }
  });
}

void place_arm_effects(GameFrame& f) {
  const bool exposed = in(f, HuntState::exposed);
  InstanceList& hunters = f.instances(type_id::NPC);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::Effects::type) == hunt_effect::arm; },
      [&](FrameObject& e, int n) {
        FrameObject& h = *hunters.paired(n);
        const double dir = value(h, N::direction);
        // The arm is held 50 ahead of the hunter and 50 above its y. With direction -1 at x 900 it
        // stands at 850, mirrored, with angle -1200.
        e.set_position(h.exact_x + dir * kArmReach, h.exact_y - kArmReach);
        Sprite& s = sprite_of(e);
        s.set_width(static_cast<float>(s.image_width() * 2 * dir));
        value(e, alt::Effects::angle) = dir * kArmSpin;
        // Any arm still there outside the exposed phase is set to fade, so it goes even when the
        // phase was left before its own fade began.
        if (!exposed) value(e, alt::Effects::subopacity) = kArmFade;
      });
}

// Works on bubbles with speaker 1. The root calls it after hunter_sprite_follow, so a bubble
// starts from where the sprite was drawn in this pass, including the offset of the hurt shake.
void place_bubbles(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  namespace B = alt::MenuElement;
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& b) { return value(b, B::speaker) == 1; },
      [&](FrameObject& b, int n) {
        FrameObject& ash = *partner(f, type_id::N_Ash, n);
        value(b, B::offset_x) = ash.exact_x - value(b, B::width) * 0.5;
        value(b, B::offset_y) = ash.exact_y - kBubbleRise;
        // hunter_bubble_clamp: kept on the frame's width, then made relative to the view.
        if (value(b, B::offset_x) < kBubbleMargin) value(b, B::offset_x) = kBubbleMargin;
        const double right = kFrameWidth - value(b, B::width) - kBubbleMargin;
        if (value(b, B::offset_x) > right) value(b, B::offset_x) = right;
        value(b, B::offset_x) -= anchor.exact_x;
        value(b, B::offset_y) -= anchor.exact_y;
      });
}

// Called once, on the pass that starts the "deadash" clock. The HUD pieces are chosen by a range
// of kinds, so the result depends on the order of the hud_piece_kind values: a kind numbered
// between the two ends is destroyed as well.
void hunter_defeated(GameFrame& f) {
  show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Idle");
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { show_from_start(sprite_of(y), "Default"); });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& h) {
        return value(h, alt::HudPiece::kind) >= hud_piece_kind::partner_pointer &&
               value(h, alt::HudPiece::kind) <= hud_piece_kind::character_marker_spin;
      },
      [](FrameObject& h) { h.destroy(); });
}

// The actors take over the hunter's and the companion's sprites for the closing scene.
void hunt_end(GameFrame& f) {
  // Each actor with id 1 is given the identity value of its hunter sprite. The companion has no
  // actor yet, so one with id 3 is made where she stands and given hers.
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
      [&](FrameObject& d, int n) { value(d, alt::Demo::uid) = partner(f, type_id::N_Ash, n)->get_identity_value(); });
  FrameObject& yeska = *first_of(f, type_id::N_Yeska);
  Sprite& actor = new_sprite(f, type_id::Demo, yeska.exact_x, yeska.exact_y, level_layer::collisions);
  value(actor, alt::Demo::id) = 3;
  value(actor, alt::Demo::uid) = yeska.get_identity_value();
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { value(y, alt::N_Yeska::active_form) = 0; });
  // "behave" was cleared just before this call, and the root sets the hunt up afresh whenever that
  // key is absent and a hunter exists. The level flag that stands for the hunt is therefore turned
  // off here.
  set_level_flag(f, level_flag::noise_hunt, false);
}

// `before` is the clock ahead of this pass's step, which shows a jump over the whole 40 to 50
// window. A step from 39 to 42 makes the overlay and lifts the clock to 50; a step from 38 to 55
// makes it too, because 38 is below 40. On later passes neither test holds.
void hunter_defeat_fade(GameFrame& f, double before) {
  const double clock = get(f, Key::deadash);
  // The overlay is made once, when the clock reaches 40, however long the pass.
  if (clock >= kOverlayAt && (clock < kOverlayDone || before < kOverlayAt)) {
    if (clock < kOverlayDone) set(f, Key::deadash, kOverlayDone);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, kFadeOverlay);
  }
  // The clock is read again because the overlay may have moved it. One very long pass, say from 30
  // to 120, makes the overlay and ends the hunt together.
  if (get(f, Key::deadash) >= kEndAt) {
    // Every scene key goes with the hunt, the other groups' too: the section flags come back from
    // the dispatcher on the next pass.
    scene_table(f).clear();
    load_cutscene_scripts_call(f, "ashboss2");
    start_cutscene_call_flag(f, 1, 0);
    end_character_switch_call(f, 0, {type_id::NPC});
    hunt_end(f);
  }
}

}  // namespace

// Looks through the current selection and leaves it as it is, unlike keep_selected, which narrows
// it.
FrameObject* first_hunter(GameFrame& f) {
  for (FrameObject* o : f.instances(type_id::NPC).selected()) {
    if (is_hunter(*o)) return o;
  }
  return nullptr;
}

// Adds a box and takes none away, so a caller that wants only the new line on screen calls
// release_lines first.
void show_line(GameFrame& f, double text_id) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& box = new_sprite(f, type_id::MenuElement, anchor.exact_x + 520, anchor.exact_y + 128, level_layer::text);
  value(box, alt::MenuElement::text_id) = text_id;
}

void release_lines(GameFrame& f) {
  f.params.count = 0;
  call_group(f, release_menu_elements, {type_id::NPC});
}

// Goes through the function group and not straight to reset_hunt_behaviour, so the section test in
// section4_reset_behaviour applies. The parameter count on the frame is shared, hence the 0 before
// the call.
void reset_behaviour(GameFrame& f) {
  f.params.count = 0;
  call_group(f, section4_reset_behaviour, {type_id::NPC});
}

double view_centre_x(GameFrame& f) {
  return first_of(f, type_id::ViewAnchor)->exact_x + global_number(f, global_value::screen_width) / 2;
}
double view_centre_y(GameFrame& f) {
  return first_of(f, type_id::ViewAnchor)->exact_y + global_number(f, global_value::screen_height) / 2;
}

void place_heart(GameFrame& f) {
  Sprite& heart = new_sprite(f, type_id::Gadget, kHeartX, kHeartY, level_layer::sprites);
  heart.set_animation("Heart");
  value(heart, alt::Gadget::kind) = gadget_kind::heart;
  value(heart, alt::Gadget::Heart::centre_y) = heart.exact_y;
  value(heart, alt::Gadget::Heart::lifetime) = -1;
  heart.move_to_back();
}

}  // namespace hunt

using namespace hunt;

// One pass of the hunt, with the NPC selection narrowed to the hunters for all the steps below.
// State changes come first, then the placing of sprites, marker, arm and bubbles, and last the
// health check and the defeat clock. The state is read anew before each step, since the step
// before it may have changed it.
void noise_hunt_events(GameFrame& f) {
  SelectionGuard guard(f, {type_id::NPC}, SelectionStart::keep);
  InstanceList& npcs = f.instances(type_id::NPC);
  keep_selected(npcs, is_hunter);
  FrameObject* hunter = first_selected(npcs);
  FrameObject& mother = protagonist(f);

  if (!has(f, Key::behave) && hunter != nullptr) noise_hunt_setup(f, *hunter);
  if (in(f, HuntState::entry_walk) && hunter != nullptr) hunter_entry_walk(f);
  hunt_hide_flags(f);
  if (get(f, Key::behave) >= 0 && hunter != nullptr) hunter_main(f);
  // hunter_exposed sets this key after its reset has returned the state to waiting, so the mark
  // left at the end of a phase passes this line and is dropped once the hunter does something
  // else.
  if (!in(f, HuntState::waiting)) set(f, Key::hurtretort, 0);
  if (get(f, Key::behave) >= 0 && !in(f, HuntState::alerted) &&
      value(mother, alt::Mother::move1) != special_state::hunter_grabbed && hunter != nullptr) {
    hunter_patrol(f);
  }
  if (get(f, Key::behave) >= 0) {
    add(f, Key::heart, frame_units());
    hunt_heart_pickup(f);
  }
  if (hunter != nullptr) {
    hunter_footsteps(f, random_int(2));
    // A fresh default on every pass. It has to stand before hunter_sprite_follow, which turns both
    // values round for a hunter with no weaknesses.
    for_each_selected(npcs, [](FrameObject& h) {
      value(h, N::notenemy) = 0;
      value(h, N::seeme) = 1;
    });
    hunter_sprite_follow(f, static_cast<double>(text(*hunter, N::weaknesses).size()));
  }
  // Every marker is sent to 0, 0 first, so one that hunt_place_marker does not move shows no stale
  // position. The height must also be set here, as that function reads it.
  const int markers = for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_marker, [](FrameObject& m) {
    m.set_position(0, 0);
    sprite_of(m).set_height(static_cast<float>(kMarkerHeight));
  });
  if (markers > 0) hunt_place_marker(f);
  place_arm_effects(f);
  place_bubbles(f);
  if (hunter != nullptr) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::select_all,
        is_boss_bar_piece,
        [&](FrameObject& bar, int n) {
          FrameObject& h = *npcs.paired(n);
          value(bar, alt::HudPiece::BossBar::health) = value(h, N::health);
          value(bar, alt::HudPiece::BossBar::max_health) = value(h, N::maxhealth);
        });
  }
  if (hunter != nullptr && get(f, Key::behave) >= 0 && !has(f, Key::deadash) &&
      count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& h) { return value(h, N::health) <= 0; }) > 0) {
    // The key's existence is the latch: the test above requires it to be absent, so the music
    // change, the player lock and hunter_defeated happen once even though health stays at 0 or
    // below.
    insert(f, Key::deadash, 0);
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::NPC});
    f.params.count = 0;
    call_group(f, lock_player, {type_id::NPC});
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    restart_music_slot_call(f, 1);
    restart_music_slot_call(f, 3);
    change_music_call(f, 0, 1, 2, 0);
    hunter_defeated(f);
  }
  // Also entered on the pass that inserted the key, with `before` at 0. Lines are released on each
  // pass of the clock, so one opened by another step does not stay up.
  if (has(f, Key::deadash)) {
    const double before = get(f, Key::deadash);
    add(f, Key::deadash, frame_units());
    release_lines(f);
    for_each_instance(f, type_id::N_Ash, [](FrameObject& ash) { ash.set_visible(true); });
    hunter_defeat_fade(f, before);
  }
}

void section4_reset_behaviour(GameFrame& f) {
  if (section_group_runs(f, forest_section_on(f), level_flag::noise_hunt)) reset_hunt_behaviour(f);
}

// Does nothing without scene variables, during the entry walk (state -1) or when no hunter is
// selected. A caller that wants another state or other values must write them after this returns,
// as the start and the end of the exposed phase do.
void reset_hunt_behaviour(GameFrame& f) {
  if (f.scene_variables() == nullptr || get(f, Key::behave) < 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& hunters = f.instances(type_id::NPC);
  if (keep_selected(hunters, is_hunter) == 0) return;
  set_state(f, Key::behave, HuntState::waiting);
  set(f, Key::behave2, 0);  // a clock, not a state
  set(f, Key::behave3, 0);  // a clock, not a state
  set(f, Key::walkwait, 0);
  set(f, Key::walkrandom, 0);
  set(f, Key::spawncount, 150 + random_int(50));
  // Stops the walk and clears the sight target that hunter_walk alternates while patrolling.
  for (FrameObject* o : hunters.selected()) {
    value(*o, alt::NPC::enabled) = 0;
    value(*o, alt::NPC::moving) = 0;
    value(*o, alt::NPC::findplayer) = 0;
  }
  // Only patience that has run out is refilled: 0 becomes 600, while 120 stays 120.
  if (get(f, Key::nohide) <= 0) set(f, Key::nohide, 600);
}
