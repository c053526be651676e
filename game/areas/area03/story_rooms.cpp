// The island town's smaller story rooms: room 6 (the walk-in, the laboratory's scene
// "tulvo_taken3" and its props), "33+" ("tulvo_taken2"), "34+" (the soldiers' conversation that
// ends in the got-something-else prompt), "7+" (the arrival and the night walk), "8+" (the late
// camera pan), "11+" (the blown door), "13+" (the vine door and the goo tremor), "15+"'s
// objective, and the two groups every island room runs: the key count and the party while the
// companion waits.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace M = alt::Mother;

bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double story(GameFrame& f, std::string_view key) { return f.story_flags()->get_number(key); }
void notice(GameFrame& f, const char* row) { text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = row; }
// move1 is the field room 34 compares with read_sign, so starting a walk overwrites whatever
// special state was there.
void walk_to(FrameObject& m, double x) {
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = x;
}
template <class Fn>
void each_actor(GameFrame& f, double id, Fn fn) {
  for_each_of_kind(f, type_id::Demo, D::id, id, fn);
}
// An Effects prop of the "Default2" sheet at a frame, just behind the protagonist's sprite.
Sprite& prop_behind_tavik(GameFrame& f, double x, double y, int frame) {
  Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  e.set_animation("Default2");
  e.force_frame(frame);
  if (!f.instances(type_id::Tavik).empty()) e.move_behind(*first_of(f, type_id::Tavik));
  return e;
}

// --- room 6 ---
constexpr double kWalkInStory = 4, kWalkInX = 32, kWalkInY = 512, kWalkInTo = 160;
constexpr double kBedFrom = 3, kPropFrom = 4, kSceneStep = 3, kLabObjective = 1739, kMusicText = 589;
constexpr int kPackFrame = 14, kBedFrame = 13, kPillowFrame = 12;
constexpr double kPackActor = 20;

void room6_bed_props(GameFrame& f) {
  prop_behind_tavik(f, 678, 420, kBedFrame);
  // each_actor has no early exit, so this keeps the first match. The actors have already been
  // moved 8 left: one placed at 600 stands at 592 and gets its pillow at 640.
  FrameObject* first = nullptr;
  each_actor(f, 1, [&](FrameObject& d) {
    if (first == nullptr) first = &d;
  });
  if (first != nullptr) prop_behind_tavik(f, first->exact_x + 48, first->exact_y, kPillowFrame);
}

void room6_pack_scene_props(GameFrame& f) {
  Sprite& actor = new_sprite(f, type_id::Demo, 480, 512, level_layer::collisions);
  text(actor, D::animation) = "Pack";
  value(actor, D::nextanim) = 0;
  value(actor, D::animstart) = 3;
  value(actor, D::animend) = 8;
  value(actor, D::uid) = -1;
  value(actor, D::id) = kPackActor;
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, 480, 512, level_layer::sprites);
  if (!f.instances(type_id::Tavik).empty()) yeska.move_behind(*first_of(f, type_id::Tavik));
  Sprite& pack = prop_behind_tavik(f, 512, 512, kPackFrame);
  value(pack, alt::Effects::cutscene) = isle_effect_mark::packed_bag;
}

// --- room 34 ---
constexpr int kKnownColumn = craft_table_column::offered + 1, kRewardRow = 23;
constexpr double kRewardPrompt = 3708, kRewardItemPrompt = 3704, kRewardKnownPrompt = 4154;

}  // namespace

// The story number "postlab" steers the room: 3 lays out the bed on entry and starts the scene,
// which moves it to 4; from 4 on, entering puts the bag down at 746; 5 becomes 6 at once. The bed
// and bag steps run before the scene step, so the pass that starts the scene still sees 3 there
// and gets its bag from room6_pack_scene_props alone.
void section3_room6_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  if (story(f, "postlab") == 5) flags.set_double_cached(HT_SLOT(), "postlab", 6);
  if (level_starting(f) && story(f, "postlab") >= kBedFrom) {
    each_actor(f, 1, [](FrameObject& d) {
      text(d, D::animation) = "Bed";
      value(d, D::nextanim) = 0;
      d.set_x(d.exact_x - 8);
    });
    room6_bed_props(f);
  }
  if (story(f, "postlab") >= kBedFrom) {
    int i = 0;
    for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
      // The i-th zone with the i-th actor 1, cycling.
      int count = 0;
      each_actor(f, 1, [&](FrameObject&) { ++count; });
      if (count == 0) return;
      // A count of zero has already returned, so the remainder is defined. With two actors, zones
      // 0, 1 and 2 pair with actors 0, 1 and 0. All these actors have id 1, so the zones destroyed
      // are those whose actor_id is 1.
      const int wanted = i++ % count;
      int k = 0;
      each_actor(f, 1, [&](FrameObject& d) {
        if (k++ == wanted && value(z, alt::TriggerZone::actor_id) == value(d, D::id)) z.destroy();
      });
    });
  }
  if (level_starting(f) && story(f, "postlab") >= kPropFrom) prop_behind_tavik(f, 746, 512, kPackFrame);
  // Matching the frame leaves the bed and pillow, frames 13 and 12, in place. Running after the
  // step above, this also takes away a bag just put down on entry.
  if (flags.has("keypickup_vesh_6+_784_512")) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      Sprite& s = sprite_of(e);
      if (s.animation_is("Default2") && s.get_frame() == kPackFrame) e.destroy();
    });
  }
  FrameObject& m = protagonist(f);
  if (story(f, "vesh") <= 3) {
    flags.set_double_if_absent_cached(HT_SLOT(), "vesh", kWalkInStory);
    flags.set_double_cached(HT_SLOT(), "vesh", kWalkInStory);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
    flags.set_double_cached(HT_SLOT(), story_flag::objective, 0);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    // The position goes to the sprite and to the x and y values alike, so the two agree. It
    // follows the reset, as do the direction and the walk, so they are what stands afterwards.
    m.set_position(kWalkInX, kWalkInY);
    value(m, M::x) = kWalkInX;
    value(m, M::y) = kWalkInY;
    value(m, M::direction) = 1;
    walk_to(m, kWalkInTo);
    value(m, M::cutscene) = 1;
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  if (global_number(f, global_value::last_text_id) == kMusicText) change_music_call(f, 0, 1, 1, 0);
  if (story(f, "postlab") == kSceneStep) {
    load_cutscene_scripts_call(f, "tulvo_taken3");
    start_cutscene_call(f, 1);
    walk_to(m, kWalkInTo);
    // If the walk-in ran in this same pass it set the objective to 0; coming later, this value
    // wins.
    flags.set_double_cached(HT_SLOT(), story_flag::objective, kLabObjective);
    flags.set_double_cached(HT_SLOT(), "postlab", 4);
    flags.set_double_if_absent_cached(HT_SLOT(), "odd_lorcanzo", 1);
    flags.remove("lorcanzo1");
    room6_pack_scene_props(f);
  }
}

// Moving "postlab" from 2 to 3 keeps this scene from starting twice, and 3 is the step at which
// room 6 lays out its bed and plays its own scene.
void section3_room33_events(GameFrame& f) {
  if (!level_starting(f) || story(f, "postlab") != 2) return;
  load_cutscene_scripts_call(f, "tulvo_taken2");
  start_cutscene_call(f, 1);
  f.story_flags()->set_double_cached(HT_SLOT(), "postlab", 3);
  walk_to(protagonist(f), 6256);
}

// "rsvp2" climbs from 1 to 2 when the protagonist's move6 is 2, from 2 to 3 when no sign is being
// read, and from 3 to 4 when, besides that, no pause page is open. The step out of 3 is tested
// before the step into it, so the prompt requested on reaching 3 has at least until the next pass
// to open.
void section3_room34_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  if (level_starting(f)) {
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& s) {
      s.set_layer(level_layer::far);
      tint_isle_body(s, 192, 192, 192);
    });
  }
  if (global_number(f, global_value::dialogue_choice_result) == 0) {
    notice(f, "5,6,942,0");
    flags.set_double_if_absent_cached(HT_SLOT(), "rsvp", 1);
    flags.set_string_if_absent_cached(HT_SLOT(), "map_rsvp", "68,51,1");
  }
  if (story(f, "rsvp") == 1) give_actors_row(f, 2, "5,941,-160,-192,Soldier,2,2");
  const double step = story(f, "rsvp2");
  if (step == 1) give_actors_row(f, 2, "5,3682,-160,-192,Soldier,2,2");
  if (step >= 3) give_actors_row(f, 2, "5,3687,-160,-192,Soldier,2,2");
  FrameObject& m = protagonist(f);
  if (story(f, "rsvp2") == 1 && value(m, M::move6) == 2) flags.set_double_cached(HT_SLOT(), "rsvp2", 2);
  const bool free = value(m, M::move1) != special_state::read_sign;
  if (story(f, "rsvp2") == 3 && free && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    flags.set_double_cached(HT_SLOT(), "rsvp2", 4);
    notice(f, "5,6,942,1");
    flags.set_string_cached(HT_SLOT(), "map_rsvp", "");
  }
  if (story(f, "rsvp2") == 2 && free) {
    flags.set_double_cached(HT_SLOT(), "rsvp2", 3);
    Hashtable& scene = *f.scene_variables();
    scene.remove("GotElse1");
    scene.remove("GotElse2");
    scene.set_double_if_absent_cached(HT_SLOT(), "gotelse1", kRewardPrompt);
    scene.set_double_if_absent_cached(HT_SLOT(), "gotelse2", kRewardItemPrompt);
    scene.set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
    Array* craft = f.first_data<Array>(type_id::CraftTable);
    // The story has already moved to 3 and the prompt values are set, so without a craft table
    // only the offer is skipped.
    if (craft == nullptr) return;
    if (craft->get2(kKnownColumn, kRewardRow).as_number() != 0) {
      scene.set_double_cached(HT_SLOT(), "gotelse2", kRewardKnownPrompt);
    } else {
      craft->set_int2(craft_table_column::offered, kRewardRow, 1);
      craft->set_int2(kKnownColumn, kRewardRow, 1);
    }
  }
}

void section3_room7_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  FrameObject& m = protagonist(f);
  // Tested before the arrival block, so the pass that sets 10 cannot also start the night walk; 11
  // then keeps the walk from starting again.
  if (story(f, "vesh") == 10 && m.exact_x >= 368 && m.exact_x <= 560 && m.exact_y < 412) {
    flags.set_double_cached(HT_SLOT(), "vesh", 11);
    flags.set_double_cached(HT_SLOT(), "night", 1);
    flags.set_double_cached(HT_SLOT(), "forcenight", 1);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 1;
    walk_to(m, 384);
    value(m, M::cutscene) = 1;
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  // The checkpoint is written before the story moves to 10: reloading it plays the arrival again.
  if (story(f, "vesh") < 10) {
    save_game_call(f, -1);
  }
  if (story(f, "vesh") < 10) {
    flags.set_double_cached(HT_SLOT(), "vesh", 10);
    // Removed first because the next call writes only when the key is absent; otherwise an
    // existing party would stay.
    flags.remove(story_flag::party);
    flags.set_string_if_absent_cached(HT_SLOT(), story_flag::party, "2");
    f.params.count = 0;
    zero_player_state(f);
    value(m, M::water) = 1;
    value(m, M::x) = 832;
    value(m, M::y) = 176;
    value(m, M::direction) = -1;
  }
  // The absent flag lets this volley through once. Room 13 needs the flag present and below 2, so
  // the 1 written here is what opens the volley there.
  if (!flags.has_cached(HT_SLOT(), "vesh_shakes") && m.exact_y >= 290) {
    flags.set_double_if_absent_cached(HT_SLOT(), "vesh_shakes", 1);
    f.params.count = 0;
    spawn_goop_volley(f);
  }
}

void section3_room8_events(GameFrame& f) {
  if (story(f, "vesh") != 30) return;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // The rates are per second: over half a second xparallax falls by 125 and x rises by 30. The pan
  // goes on for as long as the story number stays 30.
  value(scroll, alt::Scroll::xparallax) -= dt() * 250;
  value(scroll, alt::Scroll::yparallax) = 600;
  value(scroll, alt::Scroll::x) += dt() * 60;
  scroll.set_x(value(scroll, alt::Scroll::x));
}

void section3_room11_events(GameFrame& f) {
  if (!f.story_flags()->has("3-3-blowdoor")) return;
  namespace G = alt::Gadget;
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    const double n = value(g, G::value3);
    if (value(g, G::value9) != 1 || value(g, G::value10) != 3 || n < 1 || n > 3) return;
    // value3 of 1, 2 or 3 gives x 768, 832 or 896. This repeats on each pass while the flag
    // exists, so the gadgets are held there, and value4 and value5 record the same place.
    place_at(g, (n - 1) * 64 + 768, 928);
    value(g, G::value4) = g.exact_x;
    value(g, G::value5) = g.exact_y;
  });
}

void section3_room13_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  FrameObject& m = protagonist(f);
  if (flags.has_cached(HT_SLOT(), "vesh_shakes") && story(f, "vesh_shakes") < 2 && m.exact_x >= 2114) {
    flags.set_double_cached(HT_SLOT(), "vesh_shakes", 2);
    f.params.count = 0;
    spawn_goop_volley(f);
  }
  // Loaded on entry, since the step below that starts scene 1 does no loading. That step moves the
  // flag from 1 to 2 so the scene starts once; from 3 on, the door's frame is forced on each pass.
  if (level_starting(f) && !flags.has_cached(HT_SLOT(), "-vinedoor")) load_cutscene_scripts_call(f, "vinedoor");
  if (story(f, "-vinedoor") == 1) {
    flags.set_double_cached(HT_SLOT(), "-vinedoor", 2);
    f.params.count = 0;
    zero_player_state(f);
    start_cutscene_call(f, 1);
    walk_to(m, 2464);
  }
  if (story(f, "-vinedoor") >= 3) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::vine_door) sprite_of(g).force_frame(73);
    });
  }
}

void section3_room15_start_event(GameFrame& f) {
  // This reads the count left by the last counting call; nothing is counted here.
  if (value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count) == 3 &&
      story(f, story_flag::objective) == 1734) {
    f.story_flags()->set_double_cached(HT_SLOT(), story_flag::objective, 1735);
  }
}

void section3_key_count_event(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || f.story_flags() == nullptr) return;
  // A key set to 0 becomes 1 at the end of one pass; the next pass finds the 1, removes the key
  // and counts the inventory. Testing before adding is what delays the count by a pass, and the
  // removal keeps it from repeating.
  if (scene->has_cached(HT_SLOT(), "got_vesh_key") && scene->get_number_cached(HT_SLOT(), "got_vesh_key") == 1) {
    scene->remove("got_vesh_key");
    count_inventory_rows_call(f, 4);
    if (value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count) == 3) {
      f.story_flags()->set_string_cached(HT_SLOT(), "map_icons", "vesh+54+25+2");
      scene->set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
    }
  }
  if (scene->has_cached(HT_SLOT(), "got_vesh_key")) scene->add_double_cached(HT_SLOT(), "got_vesh_key", 1);
}

// The party is rewritten on each run, so a change made elsewhere lasts only until then. Member 2
// is in it only in room "35+"; member 3 joins in either case once "-black1beat" exists, whatever
// its value.
void yeska_waits_events(GameFrame& f) {
  Hashtable& flags = *f.story_flags();
  const bool beaten = flags.has_cached(HT_SLOT(), "-black1beat");
  if (text(*first_of(f, type_id::LocationObject), alt::LocationObject::room) != "35+") {
    flags.set_string_cached(HT_SLOT(), story_flag::party, "");
    if (beaten) flags.set_string_cached(HT_SLOT(), story_flag::party, "3");
  } else {
    flags.set_string_cached(HT_SLOT(), story_flag::party, "2");
    if (beaten) flags.set_string_cached(HT_SLOT(), story_flag::party, "2,3");
  }
}
