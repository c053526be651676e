// The first area's story rooms on the way to the bridge: room 2, where the opening is set up and
// the story returns near its end (the crash-landing craft and the closing scene); room 3, the
// smoking wreck, the armoured stranger's scene and the ending's trigger; room 4, the roadblock
// ambush and the armour's departure.

#include "game/areas/area01/area01.h"

#include <cmath>

#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/backdrop.h"

namespace {

// Dereferences the lookup without a null test, so the room must hold a ViewAnchor whenever this is
// called.
FrameObject& view_anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// The closing scenes' sky: a tiled backdrop `views` view widths wide on the far layer.
void ending_backdrop(GameFrame& f, double views) {
  TiledBackdrop* sky = create_object_as<TiledBackdrop>(type_id::CreditsBackdrop, 0, 0);
  f.create_object(sky, level_layer::far);
  sky->set_offset(128, 256);
  sky->set_scale(2, 2);
  // The width is cut to whole pixels. With a view width of 640, `views` 1 gives 640 and `views` 2
  // gives 1280.
  sky->set_width(trunc_i32(global_number(f, global_value::view_width) * views));
  sky->set_height(1024);
  home::tint_keeping_alpha(*sky, 14, 134, 254);
}

// Moves nothing itself. It leaves an order in move1 and the destination x in move3, for the
// protagonist's own movement to carry out.
void walk_to(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = x;
}

// --- room 2 ---

// Effects `cutscene` of room 2's own scene pieces, cleared on every update.
namespace room2_mark {
inline constexpr int32_t scene_piece = 45;
}  // namespace room2_mark
// The two ends of the craft's fall as y values, and its angle once down. The start is kCraftTop
// less the craft's height, so a craft 120 high starts at y 600 and ends at 1056.
constexpr double kCraftTop = 720, kCraftRest = 1056, kCraftTilt = 5;

bool is_crash_craft(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::crash_craft; }

// A value above 1 in one of the three slots is enough to add the flag. The flag is stored as 0, so
// its presence is the sign and not its value; an existing flag keeps what it holds.
void note_stack_slot_tweak(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (story->get_number_cached(HT_SLOT(), "stackslot1") > 1) story->set_int_if_absent_cached(HT_SLOT(), "tweak_was_used", 0);
  if (story->get_number_cached(HT_SLOT(), "stackslot2") > 1) story->set_int_if_absent_cached(HT_SLOT(), "tweak_was_used", 0);
  if (story->get_number_cached(HT_SLOT(), "stackslot3") > 1) story->set_int_if_absent_cached(HT_SLOT(), "tweak_was_used", 0);
}

// Runs while the story lacks "cutsc1" and adds that key near its end. Without the key the next
// pass would zero the clocks and put the protagonist back at the start again.
void room2_opening_setup(GameFrame& f) {
  FrameObject& anchor = view_anchor(f);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  text(anchor, alt::ViewAnchor::autoplay) = "null";
  text(anchor, alt::ViewAnchor::newsong) = "";
  FrameObject& m = protagonist(f);
  m.set_x(global_number(f, global_value::screen_width));
  // The stored x must match the object's position after set_x, so it is read back from the object
  // and not computed a second time.
  value(m, alt::Mother::x) = m.exact_x;
  value(m, alt::Mother::cutscene) = 1;
  // The four parts of the play clock start from 0 together with the restart parameter, so play
  // time counts from the opening.
  for (global_value::Index i : {global_value::play_clock_fraction, global_value::play_clock_seconds,
                                global_value::play_clock_minutes, global_value::play_clock_hours,
                                global_value::restart_param}) {
    global_number(f, i) = 0;
  }
  first_of(f, type_id::Tavik)->set_visible(false);
  // The camera is placed 96 pixels left of the protagonist, so this has to come after the
  // protagonist's own set_x.
  first_of(f, type_id::Scroll)->set_position(m.exact_x - 96, 1152);
  f.params.count = 0;
  lock_player(f);
  set_level_flag(f, level_flag::npc_scenes, true);
  // These writes keep values that are already there. "cutsc1" at 0 is what stops this set-up from
  // running again, while the pieces that need it at 1 still wait.
  if (Hashtable* story = f.story_flags()) {
    story->set_int_if_absent_cached(HT_SLOT(), "cutsc1", 0);
    story->set_int_if_absent_cached(HT_SLOT(), "-cutscbirds", 1);
    story->set_int_if_absent_cached(HT_SLOT(), "-cutsc1", 1);
  }
  if (global_number(f, global_value::challenge_level) == 2) note_stack_slot_tweak(f);
}

// One piece of debris with its own rolls. The angle and direction rolls are shifted by half their
// range, so a roll of 1000 for the angle or 500 for the direction gives 0 and the pieces scatter
// to both sides.
void spawn_crash_debris(GameFrame& f) {
  Sprite& d = *make_effect(f, 1696 + random_int(129), 1300, level_layer::back);
  d.set_animation("Default2");
  d.force_frame(112);
  value(d, alt::Effects::angle) = random_int(2000) - 1000;
  value(d, alt::Effects::movedir) = random_int(1000) - 500;
  value(d, alt::Effects::gravity) = -400 - random_int(600);
  value(d, alt::Effects::movespeed) = -1000;
  value(d, alt::Effects::opacity) = 340 + random_int(90);
  value(d, alt::Effects::subopacity) = 300;
}

// Called once, when the fall ends. Tavik is put behind the first crash craft, or behind the first
// gadget of another kind if there is no craft; with no gadget at all the drawing order stays as it
// is.
void crash_craft_impact(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft, [&](FrameObject& g) {
    sprite_of(g).set_angle(kCraftTilt);
    if (first == nullptr) first = &g;
  });
  FrameObject* behind = first != nullptr ? first : first_of(f, type_id::Gadget);
  if (behind != nullptr) first_of(f, type_id::Tavik)->move_behind(*behind);
  for (int i = 0; i < 20; ++i) spawn_crash_debris(f);
}

// Places the craft by the scene variable "crashland", which runs from 0 at the top to 1 at rest. A
// craft 120 high has its top at 600, so at 0.25 it stands at 600 + 456 * 0.25 = 714.
void crash_craft_fall(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // A step can carry the progress past the end, for example from 0.96 to 1.04. Storing exactly 1
  // keeps the craft from sinking below its resting place and makes the equality test further down
  // reliable.
  if (scene->get_number_cached(HT_SLOT(), "crashland") > 1) scene->set_int_cached(HT_SLOT(), "crashland", 1);
  const double progress = scene->get_number_cached(HT_SLOT(), "crashland");
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft, [&](FrameObject& g) {
    const double top = static_cast<float>(kCraftTop - g.get_height());
    g.set_y(top + (kCraftRest - top) * progress);
  });
  // The craft was hidden by the scene's set-up. It is shown after it has its new height, so it
  // does not appear at an old one.
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft, [](FrameObject& g) { g.set_visible(true); });
  if (progress == 1) {
    // Removing the key ends the fall: the caller looks for it before each step, so the impact and
    // its debris come once.
    scene->remove("crashland");
    crash_craft_impact(f);
  }
}

// Runs on every pass in room 2 while the story has "-midway". The first pass prepares the scene
// and hides the craft; after that it waits for "crashland", which plays the fall, or "crashland2",
// which puts the craft straight at its end.
void area1_ending_return_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft,
                 [](FrameObject& g) { sprite_of(g).set_angle(kCraftTilt); });
  // The value 10 marks the preparation as done. Anything lower starts the cutscene and is raised
  // to 10 at once, so later passes skip the block.
  if (story->get_number_cached(HT_SLOT(), "-midway") < 10) {
    story->set_int_cached(HT_SLOT(), "-midway", 10);
    story->set_int_if_absent_cached(HT_SLOT(), "house_1+", 1);
    load_cutscene_scripts_call(f, "end_home");
    start_cutscene_call_flag(f, 1, 0);
    for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft, [](FrameObject& g) {
      // This is the height the fall has at progress 0, so the craft does not jump when "crashland"
      // starts.
      g.set_y(kCraftTop - g.get_height());
      sprite_of(g).set_angle(0);
      g.set_visible(false);
    });
  }
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "crashland")) {
    // Progress grows by 5 per second, so a fall that starts at 0 takes about a fifth of a second.
    scene->add_double_cached(HT_SLOT(), "crashland", 5 * dt());
    crash_craft_fall(f);
  }
  // Handled after the fall, so if both keys are present in one pass the resting height set here is
  // the one that stands. The key is removed because the placement is needed once.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "crashland2")) {
    scene->remove("crashland2");
    first_of(f, type_id::Tavik)->set_layer(level_layer::sprites);
    for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_crash_craft, [](FrameObject& g) {
      g.set_y(kCraftRest);
      sprite_of(g).set_angle(kCraftTilt);
      g.set_visible(true);
    });
  }
}

// --- room 3 ---

void room3_smoke_sound(GameFrame& f) {
  // The loop is started when the room starts; pan and volume are then set again on each call,
  // because both depend on where the view is.
  AudioSystem& audio = audio_system();
  if (home::room_starts(f)) {
    play_sound_by_index(audio, area01_sound::smoke_loop, sound_channel::enemy_burst, true);
    mark_channel(audio, sound_channel::enemy_burst);
    f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "smooker", 0);
  }
  // Without a left view edge its right side counts as 0, and the pan is still worked out.
  const FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
  const float right_edge = edge != nullptr ? static_cast<float>(edge->get_box_edge(BoxEdge::right)) : 0.0f;
  const float zoom = static_cast<float>(global_number(f, global_value::view_zoom));
  // The pan is the distance of the sound from the middle of the view, divided by 22 and by the
  // zoom. With the edge at 100, a width of 640 and a zoom of 1 it is (540 - 320) / 22 = 10.
  const float width = static_cast<float>(global_number(f, global_value::view_width));
  // A zoom of 0 has no meaningful pan: the channel keeps the one it has.
  if (zoom != 0) set_channel_pan(audio, sound_channel::enemy_burst, ((640.0f - right_edge) - width / 2) / 22.0f / zoom);
  const FrameObject& camera = *first_of(f, type_id::Scroll);
  // The distance runs from the camera to the fixed point (512, 868). Each 100 pixels take 1 off
  // the level, so at 500 pixels the loop is 5 lower, before the player's effects setting is taken
  // off as well.
  const double d = std::hypot(camera.exact_x - 512, camera.exact_y - 868);
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0;
  set_channel_volume(audio, sound_channel::enemy_burst, -(d / 100) - effects_attenuation_db(setting));
}

void room3_smoke_puffs(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene->get_number_cached(HT_SLOT(), "smooker") < 6) return;
  scene->sub_double_cached(HT_SLOT(), "smooker", 6);
  const int a = random_int(64), b = random_int(96), c = random_int(112);
  Sprite& puff = *make_effect(f, 472 + c - b, 1105 + a, level_layer::sprites);
  puff.set_animation("Smoke 2");
  value(puff, alt::Effects::movespeed) = 200 + random_int(201);
  value(puff, alt::Effects::movedir) = 270;
  // The roll is in thousandths, so 1500 gives a puff one and a half times its image's width.
  const float scale = static_cast<float>(random_int(3000)) / 1000.0f;
  // The height follows from the width to keep the picture's proportions: an image 40 by 30 at
  // scale 1.5 becomes 60 by 45. An image of width 0 would divide by zero, so its height is left
  // alone.
  const int image = puff.image_width();
  puff.set_width(static_cast<float>(image) * scale);
  if (image != 0) puff.set_height(static_cast<float>(puff.image_height() * (puff.get_width() / static_cast<double>(image))));
}

// Called while "sumira_out" is 3. The actors are made when the room starts, each figure with a
// Demo object at the same place, and then wait until the protagonist comes far enough left.
void room3_see_alien_scene(GameFrame& f) {
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "see_alien");
    Sprite& armour = new_sprite(f, type_id::N_HazardArmor, 874, 448, level_layer::sprites);
    Sprite& stranger = new_sprite(f, type_id::Demo, 874, 448, level_layer::collisions);
    value(stranger, alt::Demo::uid) = -1;
    value(stranger, alt::Demo::id) = 2;
    value(stranger, alt::Demo::direction) = -1;
    home::tint_keeping_alpha(armour, 127, 127, 127);
    Sprite& yeska = new_sprite(f, type_id::N_Yeska, 0, 448, level_layer::sprites);
    yeska.move_to_back();
    Sprite& companion = new_sprite(f, type_id::Demo, 0, 448, level_layer::collisions);
    value(companion, alt::Demo::uid) = -1;
    value(companion, alt::Demo::id) = 1;
  }
  // Raising "sumira_out" to 4 ends the caller's condition, so the cutscene starts once. The walk
  // leads to 1824, 32 pixels beyond the trigger line.
  if (protagonist(f).exact_x <= 1856) {
    f.story_flags()->set_int_cached(HT_SLOT(), "sumira_out", 4);
    start_cutscene_call(f, 1);
    walk_to(f, 1824);
  }
}

// The old gadgets are removed before the scene is set. The alternative script is loaded after the
// regular one, and needs both the extra point on record and a score of exactly 7.
void start_room3_ending_scene(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) { g.destroy(); });
  load_cutscene_scripts_call(f, "avslut_house3");
  if (story_has(f, HT_SLOT(), "yeska_extrapoint") && story_number(f, HT_SLOT(), story_flag::yeska_score) == 7) {
    load_cutscene_scripts_call(f, "avslut_house3_alt");
  }
  start_cutscene_call_flag(f, 1, 0);
  ending_backdrop(f, 1);
}

// --- room 4 ---

constexpr double kRoadblockX = 4605;
// The id by which room 4 tells the armour's Demo object from other actors.
constexpr int32_t kArmourActor = 11;
// The last entry sets the actor's variable to 1, which is the value from which
// room4_armor_departure starts to count.
constexpr const char* kOutreach = "!Animation,Outreach,#NextAnim,0,#AnimStart,4,#AnimEnd,4,#Variable,1";
constexpr const char* kWalkAway = "!Animation,Walk,#NextAnim,0,#AnimStart,0,#MoveX,0,#SpeedX,380,#AnimSpeed,18";

// Must be called with the armour's actors selected, since its loops keep the selection they find.
// The actor's variable is the clock: it counts from 1, the walk begins at 15, where it is set to
// 50, and at 150 the actor is marked for removal.
void room4_armor_departure(GameFrame& f) {
  InstanceList& actors = f.instances(type_id::Demo);
  FrameObject& m = protagonist(f);
  Hashtable* story = f.story_flags();
  // The step from 2 to 3 lets this happen once, and 3 is the value room 3 waits for to play its
  // own scene with the stranger.
  if (story->get_number_cached(HT_SLOT(), "sumira_out") == 2 && m.exact_x <= 2928 && m.exact_y >= 1040) {
    story->remove("hazard_armor");
    story->set_int_cached(HT_SLOT(), "sumira_out", 3);
    // Used without a null test: the caller runs this with at least one armour actor selected.
    FrameObject* first = first_selected(actors);
    play_sound_call(f, sound_id::armour_shift, 1.4, first->exact_x, -8, {type_id::Demo});
    edit_demo_properties_call(f, first->get_identity_value(), kOutreach, {type_id::Demo});
  }
  for_each_where(f, type_id::Demo, SelectionStart::keep, [](FrameObject& a) { return value(a, alt::Demo::variable) >= 1; },
                 [](FrameObject& a) { value(a, alt::Demo::variable) += frame_units(); });
  FrameObject* walker = nullptr;
  for_each_where(
      f, type_id::Demo, SelectionStart::keep,
      [](FrameObject& a) { return value(a, alt::Demo::variable) >= 15 && value(a, alt::Demo::variable) < 50; },
      [&](FrameObject& a) {
        // Moving the clock out of the range 15 to 50 gives the walking order once. A clock at 15.5
        // goes to 50 and has 100 frame units left before it reaches 150.
        value(a, alt::Demo::variable) = 50;
        if (walker == nullptr) walker = &a;
      });
  if (walker != nullptr) edit_demo_properties_call(f, walker->get_identity_value(), kWalkAway, {type_id::Demo});
  for_each_where(f, type_id::Demo, SelectionStart::keep, [](FrameObject& a) { return value(a, alt::Demo::variable) >= 150; },
                 [](FrameObject& a) { value(a, alt::Demo::destroy) = 1; });
  // Room 4 keeps its own footstep memory, apart from room 3's, so a step counted in one room does
  // not affect the other.
  Area01RoomState& rooms = f.state<Area01RoomState>();
  with_kept(f, type_id::N_HazardArmor, SelectionStart::select_all,
            [](FrameObject& a) { return sprite_of(a).animation_is("Walk"); },
            [&](InstanceList&) { hazard_armor_footsteps(f, rooms.room4_step5, rooms.room4_step10); });
}

}  // namespace

// The order matters: old scene pieces go first, then the opening is set up if it is still due,
// then the ending's stages run, and the backdrop is placed last so that one made in this pass is
// already in position.
void area1_room2_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == room2_mark::scene_piece) e.destroy();
  });
  if (!story->has_cached(HT_SLOT(), "cutsc1")) room2_opening_setup(f);
  // The water needs the opening at stage 1 and "boss1" on record, and is made when the room
  // starts, so later passes add no second one.
  if (home::room_starts(f) && story->get_number_cached(HT_SLOT(), "cutsc1") == 1 && story->has_cached(HT_SLOT(), "boss1")) {
    Sprite& water = new_sprite(f, type_id::WaterSprite, 1300, 1114, level_layer::back);
    water.force_frame(6);
    water.set_width(static_cast<float>(water.image_width() * 2));
    water.set_height(static_cast<float>(water.image_height() * 2));
  }
  if (home::room_starts(f)) {
    const FrameObject& anchor = view_anchor(f);
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, alt::Effects::type) != effect_kind::first_time_fade) return;
      // The fade is moved to the view's anchor and in front of its layer, because the view need
      // not start where the effect was created.
      e.set_position(anchor.exact_x, anchor.exact_y);
      e.move_to_front();
    });
  }
  if (story->has_cached(HT_SLOT(), "-midway")) area1_ending_return_events(f);
  // Room 3 stores "endvar" as 0 when its closing scene starts. Here 0 becomes 1, so this next
  // scene starts once.
  if (story->has_cached(HT_SLOT(), "endvar") && story->get_number_cached(HT_SLOT(), "endvar") == 0) {
    story->set_int_cached(HT_SLOT(), "endvar", 1);
    scene->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 0);
    load_cutscene_scripts_call(f, "avslut_house4");
    start_cutscene_call_flag(f, 1, 0);
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) { g.destroy(); });
    ending_backdrop(f, 2);
  }
  if (story->has_cached(HT_SLOT(), "endvar") && scene->has_cached(HT_SLOT(), "goroom")) {
    // The request is removed before the room change is asked for, so a further pass in this room
    // does not ask again.
    scene->remove("goroom");
    home::request_room_change(f, "99,house,1+,1,0,1");
  }
  const FrameObject& anchor = view_anchor(f);
  // Half the anchor's position makes the sky scroll at half the view's speed: an anchor at (800,
  // 400) puts it at (400, 200).
  const float x = static_cast<float>(anchor.exact_x) * 0.5f, y = static_cast<float>(anchor.exact_y) * 0.5f;
  for_each_instance(f, type_id::CreditsBackdrop, [&](FrameObject& b) { b.set_position(x, y); });
}

// Until "boss1" is on record the wreck smokes and sounds. The stranger's scene and the ending
// depend on story values of their own, so each can start whatever the smoke does.
void area1_room3_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  const bool boss1 = story->has_cached(HT_SLOT(), "boss1");
  if (!boss1 && effects_volume(f) > 0) room3_smoke_sound(f);
  const FrameObject& anchor = view_anchor(f);
  // Here the sky follows the view fully in x and at half speed in y.
  const float half_y = static_cast<float>(anchor.exact_y) * 0.5f;
  for_each_instance(f, type_id::CreditsBackdrop, [&](FrameObject& b) { b.set_position(anchor.exact_x, half_y); });
  // An open pause menu stops the count, so no puffs pile up to be released when it closes.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none && !boss1) {
    scene->add_double_cached(HT_SLOT(), "smooker", frame_units());
    room3_smoke_puffs(f);
  }
  if (story->get_number_cached(HT_SLOT(), "sumira_out") == 3) room3_see_alien_scene(f);
  Area01RoomState& rooms = f.state<Area01RoomState>();
  with_kept(f, type_id::N_HazardArmor, SelectionStart::select_all,
            [](FrameObject& a) { return sprite_of(a).animation_is("Walk"); },
            [&](InstanceList&) { hazard_armor_footsteps(f, rooms.room3_step5, rooms.room3_step10); });
  // "endvar" is absent until this point and present afterwards, so the ending is triggered once.
  // Its value 0 is what room 2 looks for to go on with the next scene.
  if (!story->has_cached(HT_SLOT(), "endvar") && story->has_cached(HT_SLOT(), story_flag::final_battle)) {
    story->set_int_if_absent_cached(HT_SLOT(), "endvar", 0);
    scene->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 0);
    start_room3_ending_scene(f);
  }
  if (story->has_cached(HT_SLOT(), "endvar") && scene->has_cached(HT_SLOT(), "goroom")) {
    scene->remove("goroom");
    home::request_room_change(f, "99,blocky,2+,1,0,1");
    // Keeps the protagonist in cutscene state while the room change is pending.
    value(protagonist(f), alt::Mother::cutscene) = 1;
  }
}

void area1_room4_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // The key has to exist and still be 0. Setting it to 1 at once means one ambusher, placed 251
  // pixels to the left of the line that was crossed.
  if (story->has_cached(HT_SLOT(), "70+roadblock") && story->get_number_cached(HT_SLOT(), "70+roadblock") == 0 &&
      protagonist(f).exact_x < kRoadblockX) {
    story->set_int_cached(HT_SLOT(), "70+roadblock", 1);
    Sprite& ambusher = new_sprite(f, type_id::NPC, 4354, 960, level_layer::sprites);
    value(ambusher, alt::NPC::type) = npc_kind::spin_charger;
    value(ambusher, alt::NPC::direction) = 1;
    text(ambusher, alt::NPC::data) = "1";
    story->set_int_cached(HT_SLOT(), "help", 7);
  }
  if (count_where(f, type_id::Demo, SelectionStart::select_all,
                  [](FrameObject& a) { return value(a, alt::Demo::id) == kArmourActor; }) > 0) {
    for_each_instance(f, type_id::N_HazardArmor, [](FrameObject& a) { home::tint_keeping_alpha(a, 127, 127, 127); });
    // The kept selection holds the actors with the armour's id and lasts through the call, which
    // is what the departure's loops rely on.
    with_kept(f, type_id::Demo, SelectionStart::select_all,
              [](FrameObject& a) { return value(a, alt::Demo::id) == kArmourActor; },
              [&](InstanceList&) { room4_armor_departure(f); });
  }
}
