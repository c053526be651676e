// The street's two story machines: "sumira" follows Klemmet (villager 8), who walks in, sits
// down and later receives visitors; "village17", the village's progress, whose steps start the
// street's story scenes 2 to 6 (the scenes themselves are game/scenes).

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/effects/projectile_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/object_groups.h"
#include "game/objects/sounds.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace {

// The numbers are stored as they are under "sumira", and klemmet_on_room_start tests for 1 to 2
// literally, so renumbering the stages would break that test.
enum class SumiraStage : int {
  text_shown = 0,    // text 55 has been shown; Klemmet arrives once "plimsey" is met too
  walking_in = 1,    // Klemmet walks to his place
  seated = 2,        // Klemmet sits; the protagonist's walk past x 2010 starts scene 1
  scene_one = 3,     // scene 1 started; later visits set up the visit
};

enum class VillageStage : int {
  item_sought = 3,   // the item found at the street's far end starts scene 2
  back_home = 4,     // entering the house end starts scene 3
  harrik_visit = 5,
  night = 6,         // the next entry starts scene 4 on a black screen
  banner = 7,        // scene 5 by the protagonist's state or place
  rooftops = 8,      // the rooftops start scene 6
  // Set as scene 6 starts, when the obstacle boxes with y under 980 are removed. Being caught in
  // the crawl puts the stage back to 8.
  below_open = 9,
};

constexpr int kKlemmet = 8, kHarrik = 12;
constexpr double kSeatX = 2126, kSeatY = 1248;
constexpr int kLiftsPerUpdate = 4;

bool is(Hashtable& story, LiteralKey key, auto stage) {
  // A key that was never stored matches no stage, not even text_shown, whose value is 0.
  return story.has_cached(HT_SLOT(), key) && story.get_number_cached(HT_SLOT(), key) == static_cast<int>(stage);
}
void set_stage(Hashtable& story, LiteralKey key, auto stage) { story.set_int_cached(HT_SLOT(), key, static_cast<int>(stage)); }

void start_npc_scene(GameFrame& f, double scene) {
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = scene;
  set_level_flag(f, level_flag::npc_scenes, true);
}

void walk_protagonist_to(FrameObject& box, double x) {
  // move1 names the special state and move3 carries its argument, here the x to walk to;
  // village_story_steps reads the same pair for bolt_turn.
  value(box, alt::Mother::move1) = special_state::walk_to_place;
  value(box, alt::Mother::move3) = x;
}

// An actor placed just behind the protagonist's sprite, with its driver.
FrameObject& actor_behind_protagonist(GameFrame& f, int type, double x, double y, double id) {
  Sprite* who = nullptr;
  FrameObject& demo = scenes::make_actor(f, type, x, y, id, &who);
  if (!f.instances(type_id::Tavik).empty()) who->move_behind(*first_of(f, type_id::Tavik));
  return demo;
}

void seat(FrameObject& demo) {
  text(demo, alt::Demo::animation) = "Sit";
  value(demo, alt::Demo::animstart) = 4;
  value(demo, alt::Demo::animend) = 5;
  sprite_of(demo).set_width(64);
}

void lock(GameFrame& f) {
  f.params.count = 0;
  lock_player(f);
}

void black_cover(GameFrame& f) {
  Sprite* cover = make_effect(f, 0, 0, level_layer::hud);
  home::tint_keeping_alpha(*cover, 0, 0, 0);
  value(*cover, alt::Effects::type) = effect_kind::view_overlay;
  cover->force_frame(23);
}

}  // namespace

namespace home {

void run_klemmet_arrival(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  // The value of "plimsey" does not matter here, its presence does. The stage moves to 1 at once,
  // so later updates do not bring in a second Klemmet.
  if (value(box, alt::Mother::cutscene) != 1 && story.has_cached(HT_SLOT(), "plimsey") &&
      is(story, "sumira", SumiraStage::text_shown)) {
    set_stage(story, "sumira", SumiraStage::walking_in);
    new_sprite(f, type_id::N_Klemmet, 1376, 1344, level_layer::sprites);
    FrameObject& demo = actor_behind_protagonist(f, type_id::N_Klemmet, 1760, 1312, kKlemmet);
    play_sound_call(f, sound_id::doorway, 1.25, demo.exact_x, 0);
    text(demo, alt::Demo::animation) = "Walk";
    // He walks 366 units, from 1760 to 2126, and settle_klemmet waits for him to stand at exactly
    // this x.
    value(demo, alt::Demo::movex) = kSeatX;
    value(demo, alt::Demo::speedx) = 150;
    sprite_of(demo).set_width(8);
  }
  // From 2010 on, and with stop at 0, the protagonist is walked to 2036, which is 90 short of the
  // seat.
  if (is(story, "sumira", SumiraStage::seated) && box.exact_x >= 2010 && value(box, alt::Mother::stop) == 0) {
    set_stage(story, "sumira", SumiraStage::scene_one);
    walk_protagonist_to(box, 2036);
    start_npc_scene(f, 1);
  }
}

void settle_klemmet(GameFrame& f, Hashtable& story) {
  if (first_of_kind(f, type_id::Demo, alt::Demo::id, kKlemmet) == nullptr || !is(story, "sumira", SumiraStage::walking_in)) return;
  auto klemmet = [](FrameObject& d) { return value(d, alt::Demo::id) == kKlemmet; };
  // Each round lifts him by 1 if he still overlaps a solid, so he follows rising ground as he
  // walks: an overlap of 3 is cleared in this update, one of 10 takes three updates (4, 4 and 2).
  for (int i = 0; i < kLiftsPerUpdate; ++i) {
    for_each_where(f, type_id::Demo, SelectionStart::select_all, klemmet, [&](FrameObject& d) {
      if (projectile::overlaps_any(f, d, group_id::Solids)) d.set_y(d.exact_y - 1);
    });
  }
  // Sitting waits for the exact seat x. The stage then becomes 2, so the test at the top ends this
  // work from the next update on.
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& d) { return klemmet(d) && d.exact_x == kSeatX; },
      [&](FrameObject& d) {
        set_stage(story, "sumira", SumiraStage::seated);
        seat(d);
      });
}

void klemmet_on_room_start(GameFrame& f, Hashtable& story) {
  if (!room_starts(f)) return;
  const double stage = story.get_number_cached(HT_SLOT(), "sumira");
  // If the room was left during the walk, he is found seated on return: stage 1 is raised to 2 and
  // the walk is not repeated. Stage 3 must stay out of this range, as it belongs to the block
  // below.
  if (story.has_cached(HT_SLOT(), "sumira") && stage >= 1 && stage <= 2) {
    seat(actor_behind_protagonist(f, type_id::N_Klemmet, kSeatX, kSeatY, kKlemmet));
    set_stage(story, "sumira", SumiraStage::seated);
  }
  // The stage stays at 3 here, so the visit is set up again at each room start until
  // "-fightsoldiers" is stored.
  if (is(story, "sumira", SumiraStage::scene_one) && !story.has_cached(HT_SLOT(), "-fightsoldiers")) {
    for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
      // Counted from one, the sixth field is the villager's number: the replacement record also
      // ends in 2, and Klemmet's record ends in 8, his actor id.
      if (string_to_int(get_token_default(text(z, alt::TriggerZone::record), 6)) == 2) {
        text(z, alt::TriggerZone::record) = "5,88,-160,-180,Sumira,2";
      }
    });
    Sprite& zone = new_sprite(f, type_id::TriggerZone, kSeatX, kSeatY, level_layer::sprites);
    value(zone, alt::TriggerZone::kind) = trigger_zone_kind::sign;
    text(zone, alt::TriggerZone::record) = "5,89,-160,-180,Klemmet,8";
    FrameObject& demo = actor_behind_protagonist(f, type_id::N_Klemmet, kSeatX, kSeatY, kKlemmet);
    text(demo, alt::Demo::animation) = "Default";
    value(demo, alt::Demo::direction) = -1;
  }
}

void village_item_step(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  // The bounds are exclusive, so x 8200 itself does not count. Testing place and stage first
  // spares the inventory count in other updates.
  if (!(box.exact_x > 8200 && box.exact_x < 8400 && box.exact_y > 796 && box.exact_y < 1400)) return;
  if (!is(story, story_flag::village17, VillageStage::item_sought)) return;
  // The item is held when some inventory row is of kind 1.
  count_inventory_rows_call(f, 1);
  FrameObject& control = *first_of(f, type_id::ControlState);
  // The count comes back through ControlState, not as a return value, and is reduced to 1 or 0:
  // three matching rows still give 1.
  value(control, alt::ControlState::find_result) = value(control, alt::ControlState::inventory_row_count) > 0 ? 1 : 0;
  if (value(control, alt::ControlState::find_result) != 1) return;
  f.params.count = 0;
  zero_player_state(f);
  set_stage(story, story_flag::village17, VillageStage::back_home);
  start_npc_scene(f, 2);
  walk_protagonist_to(box, 8224);
}

void village_story_steps(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  // Needs a room start within the house end, so walking there later in the same visit does not
  // start scene 3.
  if (room_starts(f) && box.exact_x < 1280 && box.exact_y < 720 && is(story, story_flag::village17, VillageStage::back_home)) {
    set_stage(story, story_flag::village17, VillageStage::harrik_visit);
    actor_behind_protagonist(f, type_id::N_Harrik, 810, 544, kHarrik);
    lock(f);
    value(box, alt::Mother::direction) = 1;
    value(box, alt::Mother::cutscene) = 1;
    start_npc_scene(f, 3);
    change_music_call(f, 0, 1, 0.5, 0);
  }
  if (room_starts(f) && is(story, story_flag::village17, VillageStage::night)) {
    set_stage(story, story_flag::village17, VillageStage::banner);
    story.set_int_cached(HT_SLOT(), story_flag::objective, 3603);
    lock(f);
    value(box, alt::Mother::cutscene) = 1;
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    text(anchor, alt::ViewAnchor::autoplay).clear();
    value(anchor, alt::ViewAnchor::camera_mode) = camera_control::follow;
    // The step is written here and the flag raised further down, so the black cover already exists
    // when the scenes are switched on.
    value(anchor, alt::ViewAnchor::scene_step) = 4;
    black_cover(f);
    set_level_flag(f, level_flag::npc_scenes, true);
    first_of(f, type_id::Tavik)->set_visible(false);
    value(box, alt::Mother::x) = 480;
    value(box, alt::Mother::y) = 544;
    text(location(f), alt::LocationObject::scenery) =
        number_to_string(value(box, alt::Mother::x)) + "," + number_to_string(value(box, alt::Mother::y));
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_position(640, 384);
    // All four stored values take the new position, so the scroll keeps no old target to glide
    // back to.
    value(scroll, alt::Scroll::x) = scroll.exact_x;
    value(scroll, alt::Scroll::y) = scroll.exact_y;
    value(scroll, alt::Scroll::gox) = scroll.exact_x;
    value(scroll, alt::Scroll::goy) = scroll.exact_y;
  }
  const bool by_state = value(box, alt::Mother::move1) == special_state::bolt_turn && value(box, alt::Mother::move3) == 2;
  // Two grounds lead to one start: the first round tests the state, the second the place. If the
  // first starts the scene, the stage is already 8 and the second no longer finds the banner
  // stage, so scene 5 starts once.
  for (bool by_place : {false, true}) {
    const bool holds = by_place ? box.exact_x >= 5928 && box.exact_x < 6138 && box.exact_y > 1030 : by_state;
    if (!holds || !is(story, story_flag::village17, VillageStage::banner)) continue;
    story.set_int_cached(HT_SLOT(), "sannivet_banner", 2);
    story.set_int_cached(HT_SLOT(), "sannivet_banner2", 2);
    story.set_int_cached(HT_SLOT(), "sannivet_nobanner", 1);
    set_stage(story, story_flag::village17, VillageStage::rooftops);
    f.params.count = 0;
    zero_player_state(f);
    lock(f);
    value(box, alt::Mother::cutscene) = 1;
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::scene_step) = 5;
    // Just the start by place resets the animation; when the state was the ground, the running
    // animation goes on.
    if (by_place) {
      Sprite& hero = sprite_of(*first_of(f, type_id::Tavik));
      hero.set_animation("Idle");
      hero.restart_animation();
    }
    set_level_flag(f, level_flag::npc_scenes, true);
  }
  // The reset after being caught in the crawl also lands here: it puts him at 5469, 192 with stage
  // 8, inside the x limit by 1.
  if (box.exact_x < 5470 && box.exact_y < 236 && is(story, story_flag::village17, VillageStage::rooftops)) {
    set_stage(story, story_flag::village17, VillageStage::below_open);
    lock(f);
    walk_protagonist_to(box, 5460);
    value(box, alt::Mother::cutscene) = 1;
    start_npc_scene(f, 6);
    for_each_where(
        f, type_id::ObstacleBox, SelectionStart::select_all, [](FrameObject& o) { return o.exact_y < 980; },
        [](FrameObject& o) { o.destroy(); });
  }
}

}  // namespace home
