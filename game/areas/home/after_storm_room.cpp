// Room "20+", after the storm: on arrival the scene "launch" starts under a dark cave backdrop and
// the achievement NORVEL_SKAD is granted; the scene's keys then pose the ally by a score of the
// player's earlier choices about her, switch the lamps, puff smoke, rumble through the launch and
// end in room "21+".

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/steam.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

constexpr const char* kAchievement = "NORVEL_SKAD";
// The posing code first puts the ally at 816, which stays her place for scores above 4; the other
// two x values replace it for lower scores.
constexpr double kPoseX = 816, kNearPoseX = 912, kFarPoseX = 1156;
// The ally's score: at most 4 she stands nearer, at most 2 farthest.
constexpr double kNearScore = 4, kFarScore = 2;
constexpr double kShakingLines = 3241, kLaunchEvery = 0.15;
constexpr int kAllyActor = 1, kLampFrame = 64;
// The ally's text boxes stand this far left of her and above her.
constexpr double kBoxBeside = 80, kBoxAbove = 240;

bool is_ally_actor(const FrameObject& d) { return value(d, D::id) == kAllyActor; }

// Runs once, at the room's start. The script "launch" is loaded before the cutscene call that
// starts it. The backdrop takes the full room width but only the view's height, cut to a whole
// number.
void start_room_20_launch_scene(GameFrame& f) {
  load_cutscene_scripts_call(f, "launch");
  start_cutscene_call_flag(f, 1, 0);
  TiledBackdrop& dark = doubled_backdrop(f, type_id::DarkCaveBackdropA, 0, 0, level_layer::far);
  dark.set_offset(0, -176);
  dark.set_width(f.width);
  dark.set_height(trunc_i32(global_number(f, global_value::view_height)));
  home::tint_keeping_alpha(dark, 23, 82, 99);
  // Only the Steam call depends on an Achievements object being in the room; the bubble call below
  // gets the same key either way.
  if (!f.instances(type_id::Achievements).empty()) set_steam_achievement(kAchievement);
  show_speech_bubble_call(f, kAchievement);
}

// The ally's place by the score: nearer (facing left) at 4 or less, farthest at 2 or less.
void place_pimbrel_actor(GameFrame& f, FrameObject& d) {
  // Reads the stored score, not a fresh one, so compute_pimbrel_score has to run before the first
  // placing.
  const double score = story_table(f).get_number_cached(HT_SLOT(), "pimbrel_score");
  if (score <= kNearScore) {
    d.set_position(kNearPoseX, d.exact_y);
    value(d, D::direction) = -1;
  }
  // Both tests can hold, and the later one wins the position. A score of 2 moves her to 912 and
  // then to 1156, and she keeps the direction -1 set by the first test.
  if (score <= kFarScore) d.set_position(kFarPoseX, d.exact_y);
}

// Adds up to at most 9 points. For example, accept_pimbrel at 1 (3 points) and transcend_pimbrel
// at 0 (1 point), with no other condition met, give 4, which is just low enough for the place at
// 912.
void compute_pimbrel_score(GameFrame& f) {
  double score = 0;
  const GameTable s = story_table(f);
  const auto flag = [&](const char* key) { return trunc_i32(s.get_number(key)); };
  if (flag("forest_tower_choices") == 1) score += 1;
  if (flag(story_flag::accept_pimbrel) == 1) score += 3;
  // The one condition that scores on 0 instead of 1: the point is lost once this flag holds
  // another number.
  if (flag("transcend_pimbrel") == 0) score += 1;
  if (flag(story_flag::accept_pimbrel2) == 1) score += 2;
  if (flag(story_flag::accept_pimbrel3) == 1) score += 1;
  if (flag("lunchroom_pimbrel") == 1) score += 1;
  // Stored only if absent, so the first score computed stays in the story table even if the flags
  // above change later.
  s.set_double_if_absent("pimbrel_score", score);
}

// A lamp counts as lit only if both it and its layer are visible.
bool lamp_shown(const FrameObject& o) { return o.is_visible() && (o.flags & kFlagOnVisibleLayer) != 0; }

void switch_room_20_lights(GameFrame& f, InstanceList& lamps) {
  const GameTable s = scene_table(f);
  if (home::room_starts(f)) for_each_selected(lamps, [](FrameObject& l) { l.set_visible(false); });
  // One "lights1" key makes one switch. The first pass lights the dark lamps; if it changed any,
  // the key goes and the second pass stops at the check. If all were lit already, the key survives
  // and the second pass darkens them. Lamps in a mixed state therefore all end up lit.
  for (bool show : {true, false}) {
    if (!s.has_cached(HT_SLOT(), "lights1")) break;
    int switched = 0;
    for_each_selected(lamps, [&](FrameObject& l) {
      if (lamp_shown(l) == show) return;
      l.set_visible(show);
      ++switched;
    });
    if (switched > 0) s.remove("lights1");
  }
  if (s.has_cached(HT_SLOT(), "lights2")) {
    const double scroll_x = first_of(f, type_id::Scroll)->exact_x;
    int moved = 0;
    // Lamps left of the scroll position step from frame 64 to 65. The caller selects only frame
    // 64, so a stepped lamp drops out of later updates. The key waits until at least one lamp has
    // moved.
    for_each_selected(lamps, [&](FrameObject& l) {
      if (l.exact_x >= scroll_x) return;
      sprite_of(l).force_frame(sprite_of(l).get_frame() + 1);
      ++moved;
    });
    if (moved > 0) s.remove("lights2");
  }
}

}  // namespace

void home_room_20_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  InstanceList& strait = f.instances(type_id::StraitBackdropB);
  // The props follow the view at a slower rate, with the sum done in single precision: a left edge
  // at 1230 gives about 1000 + 700 = 1700, and 123 further pixels of view move them about 100.
  const double edge = static_cast<double>(static_cast<float>(first_of(f, type_id::ViewEdgeLeft)->exact_x) / 1.23f + 700.0f);
  int k = 0;
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() != 20) return;
    o.set_position(edge, o.exact_y);
    // Deals the props out over the backdrops in turn: with two backdrops, props 0, 1 and 2 go in
    // front of backdrops 0, 1 and 0. The size test also keeps the remainder from dividing by zero.
    if (strait.size() > 0) o.move_in_front(*strait.instance(k % strait.size()));
    ++k;
  });
  for_each_instance(f, type_id::DarkCaveBackdropA, [](FrameObject& o) { o.set_position(o.exact_x, 0); });
  if (home::room_starts(f)) {
    for_each_instance(f, type_id::StraitBackdropA, [](FrameObject& o) { o.destroy(); });
    s.set_int_if_absent_cached(HT_SLOT(), "darkening", 0);
    start_room_20_launch_scene(f);
  }
  // Tests the last text id itself and not a key, so the shaking goes on as long as that id is 3241
  // or higher.
  if (global_number(f, global_value::last_text_id) >= kShakingLines) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, -4);
  }
  home::place_speaker_boxes(f, kAllyActor, kShakingLines, type_id::N_Pimbrel, -kBoxBeside, -kBoxAbove);
  // Both pose keys wait for the ally's actor. Without this test "posepimbrel" could be used up
  // before there is anyone to place.
  bool ally = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { ally = ally || is_ally_actor(d); });
  if (ally && s.has_cached(HT_SLOT(), "posepimbrel")) {
    s.remove("posepimbrel");
    compute_pimbrel_score(f);
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (!is_ally_actor(d)) return;
      d.set_position(kPoseX, d.exact_y);
      place_pimbrel_actor(f, d);
    });
  }
  // Unlike "posepimbrel", this key is not removed here, so she is put back in her place on each
  // update while it stands, by the score already stored.
  if (ally && s.has_cached(HT_SLOT(), "posepimbrel2")) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (!is_ally_actor(d)) return;
      d.set_position(kPoseX, d.exact_y);
      place_pimbrel_actor(f, d);
    });
  }
  with_kept(
      f, type_id::RoomProp, SelectionStart::select_all,
      [](FrameObject& p) { return sprite_of(p).animation_is("10") && sprite_of(p).get_frame() == kLampFrame; },
      [&](InstanceList& lamps) { switch_room_20_lights(f, lamps); });
  if (s.has_cached(HT_SLOT(), "demo_2_0")) {
    s.remove("demo_2_0");
    const int r = random_int(201);
    // The draw varies the pitch upward from 1.25: a draw of 100 gives 1350 / 1000 = 1.35.
    play_sound_call(f, sound_id::thump, static_cast<double>(static_cast<float>(1250 + r) / 1000.0f),
                    first_of(f, type_id::N_Yeska)->exact_x, -2);
    spawn_effect_call(f, "Sprites", 1756, 1898, property_text({"Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,50,Back"}));
    shake_view(f, 4);
  }
  if (s.has_cached(HT_SLOT(), "launching")) {
    shake_view(f, 4);
    // The view shakes on every update while the key stands, but the rumble has its own timer with
    // an interval of 0.15, so its sound does not restart each time.
    if (f.state<HomeRoomsState>().launch_rumble.due(f.total_time, kLaunchEvery)) {
      const int r = random_int(21);
      play_channel_sound_call(f, sound_id::pillar_start, static_cast<double>(static_cast<float>(70 + r) / 100.0f), 0, -4,
                              sound_channel::from_number(46));
    }
  }
  if (s.has_cached(HT_SLOT(), "goroom")) {
    // Empties the whole scene table, "goroom" and "launching" included, so neither the room
    // request nor the rumble repeats from these keys.
    s.clear();
    home::request_room_change(f, "1,house,21+,1,0,1");
  }
}
