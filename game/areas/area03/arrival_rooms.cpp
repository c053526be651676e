// The island town's rooms 1 and 3: the arrival in the bed beside Dunmo, the waking, the walks to
// the scientist and back at night, and the returns to both rooms later in the story; the lit props
// every island room clears at its start; and the removal of the actors' dialogue zones.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace M = alt::Mother;
namespace V = alt::ViewAnchor;

// True until something sets `level_started` to a non-zero value; the steps guarded by it build
// what a room holds on entry, while the unguarded ones can fire on a later pass.
bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double story(GameFrame& f, std::string_view key) { return f.story_flags()->get_number(key); }
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
FrameObject& scroll(GameFrame& f) { return *first_of(f, type_id::Scroll); }

// The black screen a scene opens on: frame 23 over the whole view, faded by `subopacity` when
// given.
void black_cover(GameFrame& f, int layer, double fade = -1) {
  Sprite& o = new_sprite(f, type_id::Effects, 0, 0, layer);
  o.force_frame(23);
  o.set_width(1280);
  o.set_height(720);
  value(o, alt::Effects::type) = effect_kind::view_overlay;
  // Only the colour turns black; the alpha the new sprite came with is carried over.
  o.color = Color{0, 0, 0, o.color.a};
  // The default of -1 leaves `subopacity` untouched, whereas 0 is a real value and is written.
  if (fade >= 0) value(o, alt::Effects::subopacity) = fade;
}

// An actor for an NPC's sprite, at the sprite's place on its layer.
Sprite& actor_for(GameFrame& f, Sprite& npc, int layer, double id) {
  // The actor holds the NPC's identity value in `uid`, which is what ties the two objects
  // together. The caller gets the actor back to set its direction or pose, since nothing here
  // does.
  Sprite& d = new_sprite(f, type_id::Demo, npc.exact_x, npc.exact_y, layer);
  value(d, D::id) = id;
  value(d, D::uid) = npc.get_identity_value();
  return d;
}

// Raises the flag only. Which scene plays depends on `scene_step` on the view anchor, so each
// caller in these rooms sets the step before calling this.
void start_room_scene(GameFrame& f) { set_level_flag(f, level_flag::npc_scenes, true); }

// The first instance, or null when the room holds none.
FrameObject* first_present(GameFrame& f, int type) { return f.instances(type).empty() ? nullptr : first_of(f, type); }

// --- room 1 ---
constexpr double kBedX = 656, kBedY = 640, kDunmoDx = 80, kDunmoDy = 30;
constexpr double kArrivalObjective = 1732, kNightObjective = 1733;
constexpr double kScientist = 5, kWaitingTulvo = 10, kTulvoCall = 2044;
const std::string kScientistRow = "5,914,-160,-272,Scientist,5,2";
const std::string kTulvoRow = "5,2045,-160,-172,Tulvo,10,-1";

// Runs on the pass that finds no "vesh" key and inserts it as 0, which keeps later passes from
// building the bed scene again.
void room1_arrival(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, V::camera_mode) = camera_control::slide;
  value(a, V::scene_step) = 1;
  value(a, V::song_mark) = -1;
  play_music_layers_call(f, 0, 0, 14, 24);
  set_array_cell_flag_call(f, 41, 20);
  FrameObject& m = protagonist(f);
  // The protagonist's place has to be written before Dunmo is made, because Dunmo's spot is an
  // offset from it: 656 + 80 = 736 and 640 + 30 = 670.
  value(m, M::x) = kBedX;
  value(m, M::y) = kBedY;
  FrameObject& s = scroll(f);
  s.set_position(kBedX, 480);
  value(s, alt::Scroll::x) = kBedX;
  value(s, alt::Scroll::gox) = kBedX;
  black_cover(f, level_layer::text);
  Sprite& dunmo = new_sprite(f, type_id::N_Dunmo, value(m, M::x) + kDunmoDx, value(m, M::y) + kDunmoDy, level_layer::text);
  // Dunmo and the protagonist both start fully transparent, so being set visible does not yet show
  // them.
  dunmo.color.a = 0;
  value(actor_for(f, dunmo, level_layer::text, 1), D::direction) = -1;
  f.params.count = 0;
  lock_player(f);
  Sprite& tavik = scenes::protagonist_sprite(f);
  tavik.set_visible(true);
  tavik.color.a = 0;
  tavik.set_layer(level_layer::hud);
  tavik.set_animation("Bed");
  tavik.force_frame(9);
  value(m, M::cutscene) = 1;
  Hashtable& flags = *f.story_flags();
  flags.set_double_if_absent_cached(HT_SLOT(), "vesh", 0);
  // This call replaces a value but never creates the key: a story without an objective stays
  // without one. The two calls around it do the reverse, adding a missing key and leaving an
  // existing value alone.
  flags.set_double_cached(HT_SLOT(), story_flag::objective, kArrivalObjective);
  flags.set_double_if_absent_cached(HT_SLOT(), "dunmo", 0);
  value(tavik, alt::Tavik::offy) = 36;
  start_room_scene(f);
}

// Takes the story from 7 to 8 at once, so the test that leads here fails on the next pass.
void room1_night_return(GameFrame& f) {
  f.story_flags()->set_double_cached(HT_SLOT(), "vesh", 8);
  FrameObject& a = anchor(f);
  value(a, V::camera_mode) = camera_control::slide;
  value(a, V::scene_step) = 2;
  text(a, V::newsong) = "wind,-2,1,1";
  // The camera itself jumps back to the bed (its `x` value is left as it is).
  scroll(f).set_x(kBedX);
  black_cover(f, level_layer::text, 60);
  Sprite& pimbrel = new_sprite(f, type_id::N_Pimbrel, 704, 640, level_layer::sprites);
  Sprite& d = actor_for(f, pimbrel, level_layer::sprites, kScientist);
  value(d, D::direction) = -1;
  // The pose goes on the actor, not on the sprite.
  text(d, D::animation) = "Shirt Sit";
  value(d, D::nextanim) = 0;
  scenes::protagonist_sprite(f).set_visible(false);
  value(protagonist(f), M::cutscene) = 1;
  start_room_scene(f);
}

// --- room 3 ---
constexpr double kWokenX = 1700, kWokenY = 576, kWokenScrollX = 1728, kWokenScrollY = 360;
// Both reaches include their own value: the walk to the scientist starts at x 2268 but not at
// 2267, and the night walk at 1978 but not at 1979.
constexpr double kReturnX = 1736, kReturnScrollX = 1728, kScientistReach = 2268, kNightReach = 1978;
constexpr double kNightWalkTo = 1892, kCompanionLine = 610, kNightMusicText = 3612;

// Moves the story from 8 to 9, so it runs once. The protagonist is put at x 1736 while the camera
// goes to 1728.
void room3_night_scene(GameFrame& f) {
  f.story_flags()->set_double_cached(HT_SLOT(), "vesh", 9);
  FrameObject& a = anchor(f);
  value(a, V::camera_mode) = camera_control::slide;
  value(a, V::scene_step) = 4;
  set_array_cell_flag_call(f, 39, 21);
  FrameObject& m = protagonist(f);
  value(m, M::cutscene) = 1;
  value(m, M::x) = kReturnX;
  value(m, M::y) = kWokenY;
  scroll(f).set_x(kReturnScrollX);
  black_cover(f, level_layer::hud, 60);
  f.story_flags()->set_double_cached(HT_SLOT(), story_flag::objective, kNightObjective);
  start_room_scene(f);
}

// The story value 0 leads here and becomes 1, which arms the walk to the scientist.
void room3_waking(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, V::camera_mode) = camera_control::slide;
  value(a, V::scene_step) = 1;
  value(a, V::health) = 100;
  FrameObject& m = protagonist(f);
  value(m, M::x) = kWokenX;
  value(m, M::y) = kWokenY;
  FrameObject& s = scroll(f);
  // The camera's position and its `x` value are set together here, unlike in the night scene,
  // which moves the position alone.
  s.set_position(kWokenScrollX, kWokenScrollY);
  value(s, alt::Scroll::x) = kWokenScrollX;
  black_cover(f, level_layer::hud, 60);
  f.params.count = 0;
  lock_player(f);
  Sprite& tavik = scenes::protagonist_sprite(f);
  tavik.set_animation("Bed");
  tavik.force_frame(9);
  value(m, M::cutscene) = 1;
  // Replaces an existing key only, so "vesh" must already be in the story; room 1's arrival is
  // what inserts it.
  f.story_flags()->set_double_cached(HT_SLOT(), "vesh", 1);
  restart_music_slot_call(f, 1);
  change_music_call(f, 1, 1, 0, 0);
  value(tavik, alt::Tavik::offy) = 4;
  start_room_scene(f);
}

}  // namespace

void clear_lit_props_event(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    // A prop can be without a layer, so that test has to come before its index is read.
    if (p.layer == nullptr || p.layer->index != level_layer::overlay) return;
    Sprite& s = sprite_of(p);
    if (s.animation_is("4") && s.get_frame() == 88) p.destroy();
  });
}

// Works on the actors selected at the time of the call, so the caller must narrow the selection
// first. Zones are matched to actors by list order, not by nearness: with actors A and B, three
// zones are compared with A, B and A, and a zone on A's spot that falls to B stays.
void remove_actor_trigger_zones(GameFrame& f) {
  InstanceList& actors = f.instances(type_id::Demo);
  std::vector<FrameObject*> chosen;
  for_each_selected(actors, [&](FrameObject& d) { chosen.push_back(&d); });
  // Besides saving work, this keeps the modulo below from dividing by zero.
  if (chosen.empty()) return;
  std::size_t i = 0;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    // The index advances for each zone, destroyed or not, so one removal does not shift the
    // pairing of the rest.
    const FrameObject& d = *chosen[i++ % chosen.size()];
    // The match is exact, so a zone even a fraction of a pixel away from its actor is kept.
    if (z.exact_x == d.exact_x && z.exact_y == d.exact_y) z.destroy();
  });
}

void section3_room1_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  if (!flags.has_cached(HT_SLOT(), "vesh")) room1_arrival(f);
  // Tested before the step from 7 to 8 below, so the pass that starts the night return does not
  // make this lamp.
  if (level_starting(f) && story(f, "vesh") >= 8) {
    Sprite& lamp = new_sprite(f, type_id::Effects, 632, 568, level_layer::back);
    lamp.force_frame(88);
  }
  if (story(f, "vesh") == 7) room1_night_return(f);
  if (level_starting(f) && (story(f, "caught_yeska") == 2 || story(f, "blocky2") >= 1))
    give_actors_row(f, kScientist, kScientistRow);
  with_actors(f, kWaitingTulvo, [&](InstanceList& actors) {
    if (level_starting(f)) {
      for_each_selected(actors, [](FrameObject& d) {
        text(d, D::animation) = "Sit";
        value(d, D::nextanim) = 0;
        // Start, end and forced frame are all 5, which holds the sitting pose on a single frame.
        value(d, D::animstart) = 5;
        value(d, D::animend) = 5;
        value(d, D::forceframe) = 5;
      });
    }
    const bool called = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& e) {
                          return value(e, alt::MenuElement::text_id) == kTulvoCall;
                        }) > 0;
    // The key works as a latch: the call's text may stay up for many passes, but the row is handed
    // out for it only once.
    if (!flags.has_cached(HT_SLOT(), "tulvowaits") && called) {
      flags.set_double_if_absent_cached(HT_SLOT(), "tulvowaits", 1);
      give_actors_row(f, kWaitingTulvo, kTulvoRow);
    }
    // On later entries the text is gone but the key remains, so the row is given again from the
    // key alone.
    if (level_starting(f) && flags.has_cached(HT_SLOT(), "tulvowaits")) give_actors_row(f, kWaitingTulvo, kTulvoRow);
  });
  // The demo's rooms ask for the town's conversation and the summon by story flag.
  start_scene_on_request(f, "vesh_talk_demo", 1);
  start_scene_on_request(f, "vesh_summon_demo", 2);
}

// The order of the story steps matters, since one pass can take two of them. A protagonist at x
// 600 with the value 5 gets the companion's line (6) and then the night walk (7) in the same pass.
void section3_room3_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  FrameObject& m = protagonist(f);
  // Up to story value 4, and outside cutscenes, the actor with id 1 keeps turning towards the
  // protagonist; standing at exactly the same x gives direction 0.
  if (value(m, M::cutscene) != 1 && story(f, "vesh") <= 4) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, D::id) != 1) return;
      const double gap = m.exact_x - d.exact_x;
      value(d, D::direction) = gap > 0 ? 1 : (gap < 0 ? -1 : 0);
    });
  }
  with_actors(f, 3, [&](InstanceList& actors) {
    if (!level_starting(f)) return;
    for_each_selected(actors, [](FrameObject& d) {
      text(d, D::animation) = "Shirt Idle";
      value(d, D::direction) = -1;
      value(d, D::nextanim) = 0;
    });
    if (story(f, "vesh") >= 4) {
      for_each_selected(actors, [](FrameObject& d) { value(d, D::destroy) = 1; });
      // Has to run inside this block, while the selection still holds just these actors, or other
      // actors' zones would be compared too.
      remove_actor_trigger_zones(f);
    }
  });
  if (level_starting(f) && story(f, "vesh") >= 5 && story(f, "vesh") <= 6) {
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, 1680, 576, level_layer::sprites);
    yeska.move_to_back();
    Sprite& d = actor_for(f, yeska, level_layer::sprites, 4);
    text(d, D::animation) = "Sitting Look";
    value(d, D::nextanim) = 0;
    // All three frame values are 4, so the seated look stays on one frame.
    value(d, D::forceframe) = 4;
    value(d, D::animstart) = 4;
    value(d, D::animend) = 4;
  }
  if (story(f, "vesh") == 5) {
    // The value moves on even when there is no actor to hang the line on, so the story cannot
    // stall here.
    flags.set_double_cached(HT_SLOT(), "vesh", 6);
    if (FrameObject* d = first_present(f, type_id::Demo)) {
      Sprite& line = new_sprite(f, type_id::MenuElement, d->exact_x - 90, d->exact_y - 240, level_layer::text);
      value(line, alt::MenuElement::text_id) = kCompanionLine;
    }
  }
  if (story(f, "vesh") == 8) room3_night_scene(f);
  // Placed after the step from 5 to 6, so entering the room at 5 starts this music on the same
  // pass.
  if (level_starting(f) && story(f, "vesh") == 6) play_music_layers_call(f, 0, 17, 47, 6);
  if (global_number(f, global_value::last_text_id) == kNightMusicText) change_music_call(f, 2, 1, 2, 0);
  if (story(f, "vesh") == 6 && m.exact_x <= kNightReach) {
    flags.set_double_cached(HT_SLOT(), "vesh", 7);
    value(anchor(f), V::scene_step) = 3;
    value(m, M::move1) = special_state::walk_to_place;
    // The walk's goal, 1892, lies left of the 1978 that triggers it, so he carries on the way he
    // was heading.
    value(m, M::move3) = kNightWalkTo;
    value(m, M::cutscene) = 1;
    flags.set_double_cached(HT_SLOT(), "night", 1);
    start_room_scene(f);
    // The predicate accepts everything, so this serves only to select all the menu elements for
    // the release.
    with_kept(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject&) { return true; },
              [&](InstanceList&) { release_selected_menu_elements(f); });
  }
  if (story(f, "vesh") == 1 && m.exact_x >= kScientistReach) {
    // No scientist in the room: the walk has nowhere to go.
    if (FrameObject* pimbrel = first_present(f, type_id::N_Pimbrel)) {
      flags.set_double_cached(HT_SLOT(), "vesh", 2);
      value(anchor(f), V::scene_step) = 2;
      value(m, M::move1) = special_state::walk_to_place;
      // He stops 64 short of the scientist: one standing at x 2500 gives a goal of 2436.
      value(m, M::move3) = pimbrel->exact_x - 64;
      value(m, M::cutscene) = 1;
      start_room_scene(f);
    }
  }
  // Kept after the scientist's walk, so a pass that turns 0 into 1 never starts that walk too;
  // even a protagonist already past 2268 waits for the next pass.
  if (story(f, "vesh") == 0) room3_waking(f);
  // The demo's room asks for the ally's line by story flag on each of two arrivals.
  start_scene_on_request(f, "vesh_line_demo", 2);
  start_scene_on_request(f, "vesh_line_demo2", 2);
}
