// Room "42+" of the fortress, the hall where the faction's leaders address their soldiers: the
// meeting's scene is loaded on entry, and while it runs the room answers its story state
// "veldrane_meeting" (the hall filled with 36 soldiers in two ranks) and its short scene keys
// (actors between layers, the blows and sounds, the soldiers' surprise, look and march).

#include <string_view>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

// The room only tests for values below 10, so a value between 3 and 10 keeps the scene keys
// answered without starting either of the first two steps.
enum class Meeting : int { set_up = 1, raised = 2, under_way = 3, over = 10 };

constexpr double kFrontRankX = 1410, kWalkTo = 1280, kHallMiddle = 1280, kStepRight = 24, kStepSpeed = 200;
constexpr double kLandmarkX = 62, kLandmarkY = 50;
constexpr double kFirstSoldier = 40, kZigZag = 36, kRowStep = 72, kRankLeft = 660, kRankTop = 1368, kRankSlant = 1.25;
constexpr int kRows = 18;
constexpr double kSteppingText = 2306, kShoutText = 2312;
constexpr double kStayingSoldier = 54, kGuard1 = 44, kGuard2 = 64, kMarchTo = 1100;
constexpr double kSpeaker = 3, kBlowActor = 5, kBurstRise = 20;

// With no such object the result is 0, and the sound is then played at the room's left edge.
double first_x(GameFrame& f, int type) {
  FrameObject* o = first_present(f, type);
  return o != nullptr ? o->exact_x : 0;
}

// Where the ranks' next row goes: its x, the next soldier's actor id and the zig-zag's last step.
struct SoldierRanks {
  double row_x = 0;
  double next_id = kFirstSoldier;
  // It starts at 36 so that the first flip gives 0.
  double zig = kZigZag;
};

// Makes one soldier of each rank. The offset flips between 0 and 36, so the first row stands at
// (660, 1368) and (696, 1413), the second number being 36 * 1.25 + 1368. Two flips bring zig back
// to 36, and every row therefore begins alike. Eighteen rows use the ids 40 to 75.
void create_soldier_pair_row(GameFrame& f, SoldierRanks& ranks) {
  double& row_x = ranks.row_x;
  double& next_id = ranks.next_id;
  double& zig = ranks.zig;
  for (int pair = 0; pair < 2; ++pair) {
    const double a = kZigZag - zig;
    zig = a;
    const int x = trunc_i32(row_x + kRankLeft + a), y = trunc_i32(a * kRankSlant + kRankTop);
    Sprite& actor = new_sprite(f, type_id::Demo, x, y, level_layer::sprites);
    Sprite& soldier = new_sprite(f, type_id::N_Soldier, x, y, level_layer::front);
    value(actor, D::id) = next_id;
    // The soldier's identity is stored in its scene actor, which ties the pair together; both are
    // created at the same point.
    value(actor, D::uid) = soldier.get_identity_value();
    text(actor, D::animation) = "Look Away 2";
    // A random first frame inside the range 5 to 8 keeps the soldiers from moving in step.
    value(actor, D::forceframe) = 5 + random_int(4);
    value(actor, D::animstart) = 5;
    value(actor, D::animend) = 8;
    // Each soldier faces the hall's middle: 660 gives 1 and 1884 gives -1. No soldier's x falls on
    // 1280, so the direction is not 0.
    value(actor, D::direction) = sign(kHallMiddle - actor.exact_x);
    next_id += 1;
  }
  row_x += kRowStep;
}

void set_up_soldier_ranks(GameFrame& f) {
  for (int type : {type_id::N_Black, type_id::N_Grask, type_id::N_Dunmarrow}) all_to_layer(f, type, level_layer::front);
  SoldierRanks ranks;
  for (int r = 0; r < kRows; ++r) create_soldier_pair_row(f, ranks);
}

void restart_chrome_animation(GameFrame& f) {
  // Without actor 5 there is no place for the burst, and the animation is left alone as well.
  FrameObject* actor = scene_actor(f, kBlowActor);
  if (actor == nullptr) return;
  for_each_instance(f, type_id::N_Chrome, [](FrameObject& c) {
    // The frame is set before playback resumes, so the animation runs on from frame 1.
    sprite_of(c).force_frame(1);
    sprite_of(c).resume_animation();
  });
  for (int i = 0; i < 3; ++i) {
    // The draw is shifted by 300, which weights the throw towards negative directions; gravity is
    // negative for every piece.
    const int d = random_int(400) - 300;
    const int g = -400 - random_int(800);
    const int a = 50 + random_int(200);
    spawn_effect_call(f, "Front", actor->exact_x, actor->exact_y - kBurstRise,
                      property_text({"AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle,", number_to_string(a),
                                     ",#MoveSpeed,-3000,#Gravity,", number_to_string(g), ",#MoveDir,", number_to_string(d)}),
                      {type_id::Demo});
  }
}

// fn on every soldier actor (id 40 and up) except the ids in `keep`.
template <class Fn>
void each_soldier(GameFrame& f, std::initializer_list<double> keep, Fn fn) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    // Ids below 40 belong to the scene's other actors, which must not take the soldiers'
    // animations. The ranks' numbering starts from the same constant, so the two have to change
    // together.
    if (value(d, D::id) < kFirstSoldier) return;
    for (double k : keep) {
      if (value(d, D::id) == k) return;
    }
    fn(d);
  });
}

void run_meeting_scene(GameFrame& f, Hashtable& story) {
  // The state is read once, and the "raised" test stands before the one that sets it. Setting up
  // the ranks and reordering them thus happen on different passes, when the soldiers already
  // exist.
  const double state = story.get_number_cached(HT_SLOT(), "veldrane_meeting");
  if (state == as_number(Meeting::raised)) {
    story.set_double_cached(HT_SLOT(), "veldrane_meeting", as_number(Meeting::under_way));
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& s) {
      // By their starting places this reaches the soldiers from x 1416 rightwards, the last one of
      // the eleventh row and both in each later row.
      if (s.exact_x >= kFrontRankX) s.move_to_front();
    });
  }
  if (state == as_number(Meeting::set_up)) {
    story.set_double_cached(HT_SLOT(), "veldrane_meeting", as_number(Meeting::raised));
    story.set_string_cached(HT_SLOT(), "map_icons", "");
    // The protagonist is sent to x 1280, the same point the soldiers face.
    FrameObject& m = protagonist(f);
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = kWalkTo;
    set_array_cell_flag_call(f, kLandmarkX, kLandmarkY);
    start_cutscene_call_flag(f, 1, 0);
    set_up_soldier_ranks(f);
  }
  if (take_scene_key(f, "nesbik")) all_to_layer(f, type_id::N_Nesbik, level_layer::front);
  if (take_scene_key(f, "demo_3_0")) {
    play_sound_call(f, sound_id::crash, 1.85, first_x(f, type_id::N_Black), 0);
    shake_view(f, 5);
  }
  if (take_scene_key(f, "demo_3_1")) {
    play_sound_call(f, sound_id::enemy_hit, 1.3, first_x(f, type_id::N_Black), -4);
    shake_view(f, 4);
    restart_chrome_animation(f);
  }
  const double text_id = global_number(f, global_value::last_text_id);
  if (text_id == kSteppingText) {
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, D::id) != kSpeaker) return;
      // Only actor 3 steps, 24 pixels to the right of where it is: from x 500 it heads for 524.
      value(d, D::movex) = d.exact_x + kStepRight;
      value(d, D::speedx) = kStepSpeed;
    });
  }
  if (text_id == kShoutText) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  // This comes before "black2", so if both keys arrive in one pass the front layer wins.
  if (take_scene_key(f, "black")) all_to_layer(f, type_id::N_Black, level_layer::sprites);
  if (take_scene_key(f, "chrome")) all_to_layer(f, type_id::N_Chrome, level_layer::front);
  if (take_scene_key(f, "black2")) {
    all_to_layer(f, type_id::N_Black, level_layer::front);
    // Done after the layer change, so that these sprites end up above the ones just moved when
    // both are on the front layer.
    for_each_instance(f, type_id::N_Chrome, [](FrameObject& c) { c.move_to_front(); });
  }
  if (take_scene_key(f, "soldiers")) {
    each_soldier(f, {}, [](FrameObject& d) {
      value(d, D::nextanim) = 0;
      text(d, D::animation) = "Surprise";
      value(d, D::animstart) = 4;
      value(d, D::animend) = 5;
    });
  }
  if (take_scene_key(f, "soldiers2")) {
    // Soldier 54 is left out and keeps the pose it had. For the others the range is the single
    // frame 6, which holds them still.
    each_soldier(f, {kStayingSoldier}, [](FrameObject& d) {
      value(d, D::nextanim) = 2;
      text(d, D::animation) = "Look Away 2";
      value(d, D::animstart) = 6;
      value(d, D::animend) = 6;
    });
  }
  if (take_scene_key(f, "soldiers3")) {
    // Three soldiers stay, so 33 of the 36 march. They start at y 1368 or 1413 and head up to
    // 1100, each at its own random speed, which breaks the ranks' even lines.
    each_soldier(f, {kStayingSoldier, kGuard1, kGuard2}, [](FrameObject& d) {
      value(d, D::nextanim) = 0;
      text(d, D::animation) = "Walk";
      value(d, D::animstart) = 0;
      value(d, D::movey) = kMarchTo;
      value(d, D::speedy) = 50 + random_int(100);
    });
  }
}

}  // namespace

void run_fortress_room_42(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Read before the script is loaded, so a meeting state set by that load is acted on from the
  // next pass. The script is loaded only before the level has started and when the story has no
  // meeting state yet.
  const bool meeting = story->has_cached(HT_SLOT(), "veldrane_meeting");
  if (global_number(f, global_value::level_started) == 0 && !meeting) load_cutscene_scripts_call(f, "veldrane_meet");
  if (meeting && story->get_number_cached(HT_SLOT(), "veldrane_meeting") < as_number(Meeting::over)) {
    run_meeting_scene(f, *story);
  }
}
