// The pit's grenade soldier: he patrols the rising floor, stands, throws four grenades, is shaken
// off the floor, hangs on a rope, flips out of the room and is removed. His counter "thrower"
// counts the grenades, then ticks.

#include "game/areas/area06/area06.h"
#include "game/areas/area06/pit_room.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// Moves the soldier through two objects: the selected Demo actor holds his place, direction and
// wanted animation, and the N_Soldier sprite tells which frame is on show. run_thrower_actor picks
// his stage from the scene clock "bossy" until the grenades are thrown; then the key "thrower"
// runs as his own clock through fall, rope and flip. Frames read back from the sprite time the
// grenades and the creaks. Narrow steps compare a clock with its value from the previous update,
// held in PitState.
constexpr double kPatrolFrom = 480, kStandFrom = 920, kStandUntil = 1040, kThrowFrom = 1130, kThrowUntil = 1160;
constexpr double kLeftX = 212, kRightX = 1068, kPatrolSpeed = 450, kRoomCentre = 640;
constexpr double kWalkAnimSpeed = 19;
constexpr int kThrowFrame = 6;
constexpr double kFallRate = 800, kFloorLift = 100, kRopeBelowFloor = 110;
constexpr double kFlipToY = 1440, kFlipSpeed = 600;
constexpr sound_channel::SoundChannel kFloorChannel = sound_channel::from_number(49);

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double thrower(GameFrame& f) { return scene(f).get_number_cached(HT_SLOT(), "thrower"); }
// True when the ticks have entered or stepped over the band since the previous update, so a long
// update can't skip the grab or the flip.
bool thrower_band(GameFrame& f, SoldierStep from, SoldierStep until) {
  return in_band(f.state<PitState>().thrower_before, thrower(f), static_cast<int32_t>(from), static_cast<int32_t>(until));
}

void play_at_soldier(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume) {
  play_sound_call(f, sound, frequency, x, volume, {type_id::Demo, type_id::ObstacleBox, type_id::N_Soldier});
}

bool soldier_shows(GameFrame& f, const char* animation, bool (*frame_ok)(int)) {
  return count_where(f, type_id::N_Soldier, SelectionStart::select_all, [&](FrameObject& o) {
           return sprite_of(o).animation_is(animation) && frame_ok(sprite_of(o).get_frame());
         }) > 0;
}

// Direction is the patrol's memory: a stop flips it, and a new target is given while speedx is 0,
// so a walk under way is not restarted. Stopped at 212 with direction -1 and speedx 0, he turns to
// 1 and gets 1068.
void patrol_thrower(InstanceList& soldiers) {
  for_each_selected(soldiers, [](FrameObject& d) {
    const std::string& a = text(d, alt::Demo::animation);
    if (a != "Walk" && a != "Default") {
      text(d, alt::Demo::animation) = "Walk";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
      value(d, alt::Demo::animspeed) = kWalkAnimSpeed;
    }
    if (value(d, alt::Demo::stopped) != 0) value(d, alt::Demo::direction) = -value(d, alt::Demo::direction);
    if (value(d, alt::Demo::direction) == -1 && value(d, alt::Demo::speedx) == 0) {
      value(d, alt::Demo::movex) = kLeftX;
      value(d, alt::Demo::speedx) = kPatrolSpeed;
    }
    if (value(d, alt::Demo::direction) == 1 && value(d, alt::Demo::speedx) == 0) {
      value(d, alt::Demo::movex) = kRightX;
      value(d, alt::Demo::speedx) = kPatrolSpeed;
    }
  });
}

void run_thrower_fall(GameFrame& f, FrameObject& soldier) {
  Hashtable& s = scene(f);
  const double x = soldier.exact_x;
  // He drops 800 a second while the floor rises 100, so the gap grows by 15 pixels in an update of
  // 1/60 s.
  if (thrower(f) >= as_number(SoldierStep::shaken) && thrower(f) < as_number(SoldierStep::on_rope)) {
    soldier.set_y(soldier.exact_y + dt() * kFallRate);
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& o) { o.set_layer(level_layer::front); });
    pit_floor_y(f) -= dt() * kFloorLift;
    play_channel_sound_call(f, sound_id::machine_blades, 0.8, 0, 4, kFloorChannel, {type_id::Demo, type_id::ObstacleBox});
    if (pit_once(f, PitState::fall_sound, true)) play_sound_call(f, sound_id::squish, 3.0, x, 2, {type_id::Demo, type_id::ObstacleBox});
  }
  // Writing the band's end into the clock makes the grab happen once: a step from 24.5 to 25.5
  // sets 35, and the next update starts past the band. His height comes from the floor, not from
  // the distance fallen, so a floor at 500 hangs him at 610 after a long update too.
  if (thrower_band(f, SoldierStep::on_rope, SoldierStep::hanging)) {
    play_sound_call(f, sound_id::grab, 0.8, x, 4, {type_id::Demo, type_id::ObstacleBox});
    s.set_double_cached(HT_SLOT(), "thrower", as_number(SoldierStep::hanging));
    soldier.set_y(pit_floor_y(f) + kRopeBelowFloor);
    play_channel_sound_call(f, sound_id::heavy_stomp, 1.5, 0, 0, kFloorChannel, {type_id::Demo, type_id::ObstacleBox});
    play_sound_call(f, sound_id::clink, 0.2, 0, 0, {type_id::Demo, type_id::ObstacleBox});
    text(soldier, alt::Demo::animation) = "Rope";
    value(soldier, alt::Demo::nextanim) = 0;
    value(soldier, alt::Demo::animstart) = 0;
    value(soldier, alt::Demo::forceframe) = 3;
  }
  // An odd frame opens the latch again, so frames 2, 3, 4 creak on 2 and on 4, however many
  // updates a frame stays up.
  if (pit_once(f, PitState::rope_creak, soldier_shows(f, "Rope", [](int frame) { return frame % 2 == 0; }))) {
    play_at_soldier(f, sound_id::wrench_spin, 2.2, x, -2);
  }
  if (thrower_band(f, SoldierStep::flip, SoldierStep::flipping)) {
    play_sound_call(f, sound_id::whoosh, 0.6, x, -2, {type_id::Demo, type_id::ObstacleBox});
    s.set_double_cached(HT_SLOT(), "thrower", as_number(SoldierStep::flipping));
    text(soldier, alt::Demo::animation) = "Flip";
    value(soldier, alt::Demo::nextanim) = 0;
    value(soldier, alt::Demo::animstart) = 1;
    value(soldier, alt::Demo::animend) = 4;
    value(soldier, alt::Demo::movey) = kFlipToY;
    value(soldier, alt::Demo::speedy) = kFlipSpeed;
  }
  if (thrower(f) >= as_number(SoldierStep::flip) && value(soldier, alt::Demo::stopped) != 0) {
    value(soldier, alt::Demo::destroy) = 1;
    s.remove("thrower");
  }
}

void throw_grenade(GameFrame& f, FrameObject& soldier) {
  const double dir = value(soldier, alt::Demo::direction);
  // From (640, 1274) facing right it starts at (672, 1146). #Gravity,-600 acts as the upward start
  // speed and #MoveSpeed,-1000 as the pull against it: a rise of 600 * 600 / 2000 = 180 pixels in
  // 0.6 s. Direction 0 sends it straight up.
  spawn_effect_call(f, "Front", soldier.exact_x + dir * 32, soldier.exact_y - 128,
                    property_text({"Animation,Grenade,#Type,-994,#Angle,200,#Death,200,#MoveSpeed,-1000,#Gravity,-600,#MoveDir,",
                                   ride_number_text(f, 0, dir * 280)}),
                    {type_id::Demo, type_id::ObstacleBox, type_id::N_Soldier});
  play_at_soldier(f, sound_id::swing, 1.0, soldier.exact_x, 0);
  play_at_soldier(f, sound_id::whoosh, 2.0, soldier.exact_x, -4);
  scene(f).add_double_cached(HT_SLOT(), "thrower", 1);
}

void run_thrower_throws(GameFrame& f, InstanceList& soldiers) {
  const double bossy = scene(f).get_number_cached(HT_SLOT(), "bossy");
  // The caller starts this at bossy 920. The "Default" check makes the stand a single change,
  // turning him to the room's centre: 1 at x 212, -1 at 1068, 0 at exactly 640.
  if (bossy < kStandUntil) {
    for_each_selected(soldiers, [](FrameObject& d) {
      if (text(d, alt::Demo::animation) == "Default") return;
      value(d, alt::Demo::speedx) = 0;
      value(d, alt::Demo::direction) = d.exact_x < kRoomCentre ? 1 : d.exact_x == kRoomCentre ? 0 : -1;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 0;
      value(d, alt::Demo::animspeed) = kWalkAnimSpeed;
    });
  }
  // The clock stays in this band for many updates; the latch keeps "Throw" from being started over
  // in them.
  if (pit_once(f, PitState::throw_start,
               in_band(f.state<PitState>().bossy_before, bossy, kThrowFrom, kThrowUntil))) {
    for_each_selected(soldiers, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Throw";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 2;
      value(d, alt::Demo::animend) = 9;
    });
  }
  FrameObject& soldier = *first_selected(soldiers);
  if (pit_once(f, PitState::throw_frame,
               soldier_shows(f, "Throw", [](int frame) { return frame == kThrowFrame; }) &&
                   thrower(f) < as_number(SoldierStep::grenades))) {
    throw_grenade(f, soldier);
  }
  // Tested after the throw, so the grenade that fills the count also starts the ticks in the same
  // update.
  if (thrower(f) >= as_number(SoldierStep::grenades)) {
    scene(f).add_double_cached(HT_SLOT(), "thrower", frame_units());
    run_thrower_fall(f, soldier);
  }
}

}  // namespace

void run_thrower_actor(GameFrame& f) {
  InstanceList& soldiers = f.instances(type_id::Demo);
  PitState& pit = f.state<PitState>();
  const double bossy = scene(f).get_number_cached(HT_SLOT(), "bossy");
  if (bossy >= kPatrolFrom && scene(f).get_number_cached(HT_SLOT(), "section") == 0) patrol_thrower(soldiers);
  if (bossy >= kStandFrom) run_thrower_throws(f, soldiers);
  // Saved last, after any jump of the clock. Saved before the steps it would hold 24.5 when the
  // grab sets 35, and the next update would see the band crossed again.
  pit.thrower_before = thrower(f);
}
