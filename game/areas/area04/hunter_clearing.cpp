// The hunter's clearing (forest room "42+"): the hunter's scene at the story's stage 5, the short
// timeline that starts the hunt, the crouch in cover while it runs, and the doorway after it.
//
// The stage goes to 6 only on a pass on which the world runs, the same pass as the scene's start:
// a stage written while a hit stop holds the scene back would lose the scene for good.

#include "game/areas/area04/noise_hunt.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/player/player.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace hunt;
namespace M = alt::Mother;
namespace N = alt::NPC;
namespace Pointer = alt::HudPiece::PartnerPointer;

constexpr double kHunterStage = 5, kAfterHunterStage = 6;
constexpr double kSceneFromX = 3072, kSceneAboveY = 430, kSceneWalkTo = 3216;
// Distance the carry zones go down at level start and come back up when the scene begins, so the
// two moves cancel out.
constexpr double kTriggerDrop = 1440;
// The roadblocks go down by this much when the hunt's props are placed and come up by the same
// amount at the doorway.
constexpr double kDoorwayLift = 192;
constexpr double kDoorwayQuads = 30;
constexpr double kObjectiveHunt = 2143, kObjectiveDoorway = 2179;
// Marks on the "startash" clock. From 85 to 95 is a window: the hunt step may run on a pass that
// lands anywhere in it, and it then sets the clock to at least 95.
constexpr double kArmAt = 40, kHuntFrom = 85, kHuntAt = 95, kPropsAt = 140;
constexpr double kArmRise = 50;
constexpr int kArmFrame = 81;
constexpr int kLeanHeld = 4;
constexpr int kCrouchFrame = 4;
constexpr double kCrouchCooldown = 25;
constexpr double kHunterHealth = 330, kHunterTopSpeed = 600, kHunterDeceleration = 3000;
constexpr float kHunterWidth = 32, kHunterHeight = 112, kMarkerWidth = 32, kMarkerHeight = 96;
constexpr int kArrowFrame = 3, kCharacterMarkerFrame = 4, kMarkerSpinFrame = 5;

bool is_carry_zone(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }
bool is_roadblock(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }
bool demo_id_is(const FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }

// The shift is relative to where each zone stands, so calls add up: +1440 followed by -1440
// restores the first height. Positive is down.
void move_carry_zones(GameFrame& f, double dy) {
  for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, is_carry_zone,
                 [dy](FrameObject& z) { z.set_y(z.exact_y + dy); });
}

// The roadblocks move and keep their new rest height.
void move_roadblocks(GameFrame& f, double dy) {
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_roadblock, [dy](FrameObject& g) {
    // The move comes first because both stored heights are read from the new position; storing
    // them earlier would keep the old height.
    g.set_y(g.exact_y + dy);
    value(g, alt::Gadget::Roadblock::y) = g.exact_y;
    value(g, alt::Gadget::Roadblock::start_y) = g.exact_y;
  });
}

void write_checkpoint(GameFrame& f) {
  save_game_call(f, -1);
}

void hunter_setup(GameFrame& f) {
  if (story_number(f, HT_SLOT(), "-theveldrane") == kHunterStage) {
    load_cutscene_scripts_call(f, "ashboss");
    for_each_instance(f, type_id::N_Lorcanzo, [](FrameObject& l) { l.set_visible(true); });
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, 1, 1, level_layer::collisions);
    Sprite& actor = new_sprite(f, type_id::Demo, 1, 1, level_layer::collisions);
    value(actor, alt::Demo::id) = 3;
    // The identity value ties the id 3 actor to the Yeska created just above. hunter_start
    // destroys this actor once the timeline runs.
    value(actor, alt::Demo::uid) = yeska.get_identity_value();
    // Needs a Tavik in the room, because the result of first_of is dereferenced directly.
    yeska.move_behind(*first_of(f, type_id::Tavik));
  }
  // Outside the stage test, so the zones go down at level start whatever the stage is.
  move_carry_zones(f, kTriggerDrop);
}

void hunter_doorway(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  FrameObject& mother = protagonist(f);
  if (story != nullptr) {
    story->set_string_cached(HT_SLOT(), story_flag::party, "2");
    story->set_double_cached(HT_SLOT(), story_flag::objective, kObjectiveDoorway);
    // Written only when absent, so a later value survives: a "-enter_veldrane" of 2, which
    // hunter_clearing_main tests for, is not put back to 1.
    story->set_double_if_absent_cached(HT_SLOT(), "into_veldrane", 1);
    story->set_double_if_absent_cached(HT_SLOT(), "-enter_veldrane", 1);
    story->set_string_cached(HT_SLOT(), "map_icons", "mountain+63+39+2");
  }
  if (scene != nullptr) scene->set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
  drop_quads_call(f, mother.exact_x, mother.exact_y - mother.get_height() / 2.0, kDoorwayQuads);
  write_checkpoint(f);
  // Ends the hold that hunter_clearing_main renews while "startash" exists. If that key still
  // stood, the same pass would set stayroom back to 1, since the clock is handled after the
  // doorway.
  value(mother, M::stayroom) = 0;
  move_roadblocks(f, -kDoorwayLift);
  for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, is_carry_zone, [](FrameObject& z) { z.destroy(); });
}

// The hunter takes the position of the actor passed in. Nothing here looks for an existing hunter,
// so the caller has to check that first.
void make_hunter(GameFrame& f, FrameObject& actor) {
  Sprite& marker = new_sprite(f, type_id::HudPiece, 0, 0, level_layer::collisions);
  value(marker, alt::HudPiece::kind) = hud_piece_kind::sight_marker;
  marker.set_collision_type(collision_type::box);
  marker.set_width(kMarkerWidth);
  marker.set_height(kMarkerHeight);
  marker.set_visible(false);
  Sprite& box = new_sprite(f, type_id::NPC, actor.exact_x, actor.exact_y, level_layer::collisions);
  value(box, N::type) = npc_kind::forest_hunter;
  box.set_height(kHunterHeight);
  box.set_width(kHunterWidth);
  value(box, N::enabled) = 1;
  value(box, N::maxspeed) = kHunterTopSpeed;
  value(box, N::decelerate) = kHunterDeceleration;
  // Width and height are read back from the sprite, so they must follow set_width and set_height.
  // Health copies maxhealth in the same way, and both start at 330.
  value(box, N::width) = box.get_width();
  value(box, N::height) = box.get_height();
  value(box, N::deathstyle) = 2;
  value(box, N::drop) = 0;
  value(box, N::maxhealth) = kHunterHealth;
  value(box, N::health) = value(box, N::maxhealth);
  text(box, N::weaknesses).clear();
}

Sprite& pointer(GameFrame& f, int kind) {
  Sprite& p = new_sprite(f, type_id::HudPiece, 0, 0, level_layer::text);
  p.set_animation("Character Pointer");
  value(p, alt::HudPiece::kind) = kind;
  return p;
}

void hunter_start_props(GameFrame& f) {
  // A second pass of the timeline (the scene's key written again) builds nothing twice.
  if (count_where(f, type_id::HudPiece, SelectionStart::select_all, is_cover_marker) == 0) {
    Sprite& arrow = pointer(f, hud_piece_kind::partner_arrow);
    arrow.force_frame(kArrowFrame);
    // Zero alpha keeps the arrow invisible at first. The cover pointer starts the same way and
    // also has its own opacity value zeroed.
    arrow.color.a = 0;
    Sprite& cover = pointer(f, hud_piece_kind::partner_pointer);
    cover.color.a = 0;
    value(cover, Pointer::opacity) = 0;
    pointer(f, hud_piece_kind::character_marker).force_frame(kCharacterMarkerFrame);
    pointer(f, hud_piece_kind::character_marker_spin).force_frame(kMarkerSpinFrame);
  }
  place_heart(f);
  move_roadblocks(f, kDoorwayLift);
}

// The scene's clock "startash": the arm at 40, the hunt at 95, the markers and the heart at 140.
void hunter_start(GameFrame& f, double before) {
  // The stored clock already includes this pass's time, while `before` is its value without it.
  // The arm and hunt steps raise the clock to their own mark, which keeps them from running again.
  Hashtable* scene = f.scene_variables();
  for_each_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return demo_id_is(d, 3); },
                 [](FrameObject& d) { d.destroy(); });
  double clock = scene->get_number_cached(HT_SLOT(), "startash");
  // With one unit a pass, a key written as 0 reads 1 here, jumps to 40 and reads 41 on the next
  // pass, so the arm is made once.
  if (clock < kArmAt) {
    clock = kArmAt;
    scene->set_double_cached(HT_SLOT(), "startash", clock);
    FrameObject* actor = first_of(f, type_id::Demo);
    Sprite* arm = make_effect(f, actor->exact_x, actor->exact_y - kArmRise, level_layer::front);
    arm->set_animation("Default2");
    // hunter_clearing_main passes this same type to mirror_effects_on_ash earlier in the pass, so
    // the new arm is first there for that call one pass later.
    value(*arm, alt::Effects::type) = hunt_effect::arm_pose;
    value(*arm, alt::Effects::variable3) = 1;
    arm->force_frame(kArmFrame);
    arm->set_width(static_cast<float>(-arm->get_width()));
  }
  FrameObject* hunter_actor = nullptr;
  // The loop visits every Demo; the null test makes the first one with id 1 win.
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (hunter_actor == nullptr && demo_id_is(d, 1)) hunter_actor = &d;
  });
  // Going from 84 to 86 opens the window and sets the clock to 95; on the next pass `before` is 95
  // and the window is shut. The maximum keeps a clock that has already passed 95, so a long pass
  // loses no time.
  if (clock >= kHuntFrom && before < kHuntAt && hunter_actor != nullptr) {
    clock = std::max(clock, kHuntAt);
    scene->set_double_cached(HT_SLOT(), "startash", clock);
    set_level_flag(f, level_flag::noise_hunt, true);
    prepare_hunter_grab(f);
    // A hunter already in the room is kept and no second one is made.
    if (count_where(f, type_id::NPC, SelectionStart::select_all, is_hunter) == 0) make_hunter(f, *hunter_actor);
    for_each_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return demo_id_is(d, 1); },
                   [](FrameObject& d) { value(d, alt::Demo::uid) = 0; });
  }
  if (clock >= kPropsAt) {
    // Removing the key ends the timeline, because hunter_start is called only while it exists.
    // `clock` is a local copy, so the rest of this step is unaffected.
    scene->remove("startash");
    // Zeroed so that no parameter count from an earlier call stands when unlock_player runs.
    f.params.count = 0;
    unlock_player(f);
    hunter_start_props(f);
  }
}

void hunter_clearing_main(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (story->has_cached(HT_SLOT(), "mirrowen2")) {
    // An absent key counts as not entered. With "-enter_veldrane" at 1 the id 301 actors are
    // marked for destruction; at 2 they stay.
    const bool entered = story->has_cached(HT_SLOT(), "-enter_veldrane") &&
                         story->get_number_cached(HT_SLOT(), "-enter_veldrane") >= 2;
    for_each_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return demo_id_is(d, 301); },
                   [&](FrameObject& d) {
                     if (!entered) value(d, alt::Demo::destroy) = 1;
                   });
  }
  // hunter_setup creates sprites and shifts zones by an offset, so it must run once per level
  // start. This flag is its only gate.
  if (global_number(f, global_value::level_started) == 0) {
    // Hiding comes before hunter_setup, which shows N_Lorcanzo again at stage 5. In the other
    // order he would stay hidden. N_Ash waits for the "seeash" key.
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { a.set_visible(false); });
    for_each_instance(f, type_id::N_Lorcanzo, [](FrameObject& l) { l.set_visible(false); });
    hunter_setup(f);
  }
  FrameObject& mother = protagonist(f);
  if (story->get_number_cached(HT_SLOT(), "-theveldrane") == kHunterStage && mother.exact_x >= kSceneFromX &&
      mother.exact_y < kSceneAboveY && level_flag_on(f, level_flag::world)) {
    // The checkpoint is written while the stage is still 5; the stage write below then closes this
    // condition for later passes.
    write_checkpoint(f);
    story->set_double_cached(HT_SLOT(), "-theveldrane", kAfterHunterStage);
    story->set_string_cached(HT_SLOT(), story_flag::party, "");
    story->remove("asharrows");
    story->set_string_cached(HT_SLOT(), "map_icons", "");
    // The walk ends at 3216, which is 144 pixels past the x that triggers the scene.
    value(mother, M::move1) = special_state::walk_to_place;
    value(mother, M::move3) = kSceneWalkTo;
    story->set_double_cached(HT_SLOT(), story_flag::objective, kObjectiveHunt);
    start_cutscene_call_flag(f, 1, 0);
    move_carry_zones(f, -kTriggerDrop);
  }
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  // Frame 5 or later is put back to 4, so the lean holds its pose instead of playing on.
  if (tavik.animation_is("Lean") && tavik.get_frame() >= kLeanHeld + 1) tavik.force_frame(kLeanHeld);
  mirror_effects_on_ash(f, hunt_effect::arm_pose);
  if (scene->has_cached(HT_SLOT(), "seeash")) {
    for_each_instance(f, type_id::N_Ash, [](FrameObject& a) { a.set_visible(true); });
    scene->remove("seeash");
    value(tavik, alt::Tavik::idle) = 1;
  }
  if (scene->has_cached(HT_SLOT(), "doorway")) {
    // Each of these keys is a one-time request: it is removed as it is handled, so one write gives
    // one run.
    scene->remove("doorway");
    hunter_doorway(f);
  }
  if (scene->has_cached(HT_SLOT(), "startash")) {
    // Must be read before the add below, since hunter_start needs the clock from both sides of
    // this pass's step.
    const double before = scene->get_number_cached(HT_SLOT(), "startash");
    scene->add_double_cached(HT_SLOT(), "startash", frame_units());
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { value(y, alt::N_Yeska::active_form) = 1; });
    value(mother, M::stayroom) = 1;
    hunter_start(f, before);
  }
}

// Whether the character left behind goes into cover: the protagonist crouching, or the companion
// firing her shotgun (her shot ends the switch).
bool hunter_crouch_check(GameFrame& f) {
  FrameObject& mother = protagonist(f);
  bool crouch = false;
  // A crouch counts only in the normal special state. Unlike the shot below, this case changes no
  // state.
  if (value(mother, M::movestate) == movestate::crouch && value(mother, M::move1) == special_state::normal) crouch = true;
  if (value(mother, M::character) == player_character::shotgun_companion &&
      count_where(f, type_id::N_Yeska, SelectionStart::select_all, [](FrameObject& y) {
        return sprite_of(y).animation_is("Shotgun Fire") && sprite_of(y).get_frame() > 1;
      }) > 0) {
    crouch = true;
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::HudPiece, type_id::N_Yeska});
  }
  return crouch;
}

// The character left behind crouches in cover.
void hunter_crouch(GameFrame& f) {
  // The one who crouches is the one not being played: Tavik while the companion is played, N_Yeska
  // while the protagonist is.
  const double character = value(protagonist(f), M::character);
  auto crouch = [](FrameObject& o, const char* animation) {
    sprite_of(o).set_animation(animation);
    sprite_of(o).force_frame(kCrouchFrame);
  };
  if (character == player_character::shotgun_companion) crouch(*first_of(f, type_id::Tavik), "Crouch Down");
  if (character == player_character::protagonist) {
    for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { crouch(y, "Crouch"); });
  }
  // hunter_clearing_events accepts a press only with a cover marker whose countdown is 0 or less,
  // so 25 blocks further presses until it has run down.
  for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_cover_marker, [](FrameObject& c) {
    value(c, Pointer::ping) = 0;
    value(c, Pointer::countdown) = kCrouchCooldown;
  });
}

}  // namespace

void hunter_clearing_events(GameFrame& f) {
  hunter_clearing_main(f);
  // Cover and crouching exist only while the scene holds "behave"; the main part above runs
  // regardless.
  if (!scene_has(f, HT_SLOT(), "behave")) return;
  bool crouch = false;
  FrameObject& mother = protagonist(f);
  // A hold time of exactly one pass means the button went down on this pass. Held longer, the
  // value is larger, so one press gives one check.
  const bool pressed = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_10) == frame_units();
  if (pressed && value(mother, M::speed) == 0 &&
      count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& c) {
        return is_cover_marker(c) && value(c, Pointer::countdown) <= 0;
      }) > 0) {
    crouch = hunter_crouch_check(f);
  }
  if (crouch) {
    play_sound_call(f, sound_id::burst, 3, 0, -4);
    // hunter_crouch reads the played character after this call, so swapping the two could change
    // who crouches.
    end_character_switch_call(f, 1);
    hunter_crouch(f);
  }
  // From here on this local hides the function protagonist(), so `mother` has to be fetched
  // earlier.
  const bool protagonist = value(mother, M::character) == player_character::protagonist;
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    // Repeated each pass, with or without a press, to keep the crouch on its held frame.
    if (protagonist && sprite_of(y).animation_is("Crouch")) sprite_of(y).force_frame(kCrouchFrame);
  });
}
