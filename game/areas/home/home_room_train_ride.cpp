// The village room "5+": the ride on the roof of a train through the desert and the helicopter's
// attack on it. While "village17" is at most 30 the backdrops scroll past at four speeds, clouds
// drift, the car bumps and the train's and the rotor's loops play; the step machine "event" fences
// the camera: at x 3392 Grask runs ahead, and once he has stopped the helicopter fight of the desert
// (game/areas/area02, group flag level_flag::helicopter_boss) starts; its first phase hands back
// "event" 3, and past x 4800 the second phase ("heli_mode" 12) opens. After the fight the room's
// story scene 1 asks for the room again, and that re-entry raises "village17" to 31 and starts scene
// 2. In the boss rush the ride starts at the second phase.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The ride's own kinds (Effects value 1; BossPart value 1).
namespace effect_kind {
inline constexpr int32_t ride_cloud = -32;      // a cloud drifting past the train
inline constexpr int32_t ride_after_fade = -186;  // the black over the view when the room is entered again
}  // namespace effect_kind
namespace boss_part_kind {
inline constexpr int32_t ride_marker = -10;  // the invisible BossPart the ride leaves for the fight
}  // namespace boss_part_kind

namespace {

using namespace home;

// The step of the ride, kept in the scene key "event".
enum class RideEvent : int {
  riding = 0,     // the camera is free up to the car's front
  grask_runs = 1,  // Grask runs 112 px ahead
  first_phase = 2,  // the helicopter's first phase
  arena = 3,        // the first phase is over: on to x 4800
  second_phase = 4,
  after_fight = 5,  // set by the fight's defeat
};

// The story counter "village17": the ride runs up to this value; the re-entry raises it by one.
constexpr double kLastRideStage = 30, kAfterRideStage = 31;
// The bump counter starts at 10 ticks, and both rotor volumes start at the quiet level, so the
// rotor stays faint until a step raises its target.
constexpr double kTrainSpeed = 200, kFirstBump = 10, kQuietDb = -50;
constexpr float kTrainLoopDb = -18, kTrainPitch = 1.1f, kRotorPitch = 1.15f, kLoopEase = 10;
// The four backdrop rows: speed per train speed and wrap.
constexpr double kDunes1Speed = 1.5, kDunes2Speed = 2, kBushSpeed = 3, kGroundSpeed = 3.5;
constexpr double kDunes1Wrap = 512, kDunes2Wrap = 256, kBushWrap = 64, kGroundWrap = 256;
constexpr double kCloudDrift = 5, kCloudHeights = 240, kCloudSpeedBase = 1200, kCloudSpeeds = 800;
// Marks on the "hopcar" countdown: at 0 it jumps to -5 and the car goes up 2 px, at -9 the car
// comes down and the count restarts at 5 plus a random 0 to 15.
constexpr double kHopUp = -5, kHopEnd = -9, kHopPixels = 2, kHopBase = 5;
constexpr int kHopRange = 16;
// The camera's marks and the arena's walls.
constexpr double kRunMark = 3392, kHeldRight = 3648, kArenaMark = 4800, kArenaRight = 6752, kOpenRight = 7552;
constexpr double kRunTo = 2688, kRunDistance = 112, kRunSpeed = 450;
constexpr double kFenceWidth = 64, kFenceHeight = 320, kWallY = 16, kLeftWall = 2720, kRightWall = 4256, kArenaWall = 7392;
constexpr double kHeliArrivalX = 4320, kHeliArrivalY = -360, kArenaCameraOffset = -256;
constexpr double kRushX = 5056, kRushY = 336;
// The re-entry after the fight.
constexpr double kAfterScrollX = 9792, kAfterX = 9200, kAfterY = 300;
constexpr double kAfterSceneStep = 2;
// The actors on the car.
constexpr double kCarActorX = 576, kCarActorY = 336, kStarsX = 564, kStarsY = 272;
constexpr double kRiderX = 4410, kRiderY = 280;
constexpr int kAttackLine = 442;
// The bubbles: above the speaker before the second phase, below it from then on.
constexpr float kBubbleAbove = 110, kBubbleRaise = 30, kBesideX = 72, kBesideY = 24, kBubbleBelow = 132, kBubbleMargin = 48;
constexpr double kBesideSpeaker = 3;

// A room starts over several updates (the room change holds the pause code until it is done): the
// ride built in one of them must not be taken for a ride of an earlier visit in the next.
struct TrainRideVisit {
  // Set by set_up_train_ride and cleared by home_room_5_events on the first update in which the
  // room is no longer starting.
  bool built = false;  // the ride was built in this visit's start
};

FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
FrameObject& mover(GameFrame& f) { return *first_of(f, type_id::Mother); }
// Read afresh at each use, because a step can move the key on and a later test in the same update
// must see the new value.
double event(GameFrame& f) { return scene_table(f).get_number_cached(HT_SLOT(), "event"); }
bool paused(GameFrame& f) { return global_number(f, global_value::pause_menu_code) != pause_page::none; }
bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }
float effects_setting(GameFrame& f) {
  Hashtable* settings = f.settings();
  return settings != nullptr ? static_cast<float>(settings->get_number_cached(HT_SLOT(), "setting3")) : 0.0f;
}
// The decibels to take off a loop for the effects setting: 9 gives 0, 4 gives (1 - 0.5) * 30 = 15,
// and 0 gives 27. With setting 4 the train's loop plays at -18 - 15 = -33.
float loop_attenuation(GameFrame& f) { return (1.0f - (effects_setting(f) + 1.0f) / 10.0f) * 30.0f; }

void wall(GameFrame& f, double x) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, x, kWallY, level_layer::collisions);
  box.set_width(trunc_i32(kFenceWidth));
  box.set_height(trunc_i32(kFenceHeight));
}

// Returns null when the object can't be created or isn't a tiled backdrop, so a caller must test
// the result before using it. The object is handed to the frame before its size and scale are set.
TiledBackdrop* ride_backdrop(GameFrame& f, int type, double y, int layer, int height) {
  FrameObject* o = create_object_of_type(type, 0, trunc_i32(y));
  if (o == nullptr) return nullptr;
  f.create_object(o, layer);
  auto* b = dynamic_cast<TiledBackdrop*>(o);
  if (b == nullptr) return nullptr;
  b->set_width(f.width);
  b->set_scale(2, 2);
  b->set_height(height);
  return b;
}

template <class Fn>
void each_backdrop(GameFrame& f, int type, Fn fn) {
  for_each_instance(f, type, [&fn](FrameObject& o) {
    // Objects of the kind that aren't tiled backdrops are passed over, since they have no tile
    // offset to move.
    if (auto* b = dynamic_cast<TiledBackdrop*>(&o); b != nullptr) fn(*b);
  });
}

// --- the re-entry after the fight ---

void start_after_ride_scene(GameFrame& f, Hashtable& story) {
  f.params.count = 0;
  lock_bgm(f);
  // The story counter is recorded even where nothing wrote it before, or every visit would replay this.
  story.set_double_if_absent_cached(HT_SLOT(), story_flag::village17, kAfterRideStage);
  // The line above covers a missing counter and this one a counter already present, such as 30.
  // Once it reads 31, home_room_5_events, which reads it again after this call, no longer runs the
  // ride.
  story.set_double_cached(HT_SLOT(), story_flag::village17, kAfterRideStage);
  value(view(f), alt::ViewAnchor::scene_step) = kAfterSceneStep;
  value(view(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  camera(f).set_x(kAfterScrollX);
  FrameObject& box = mover(f);
  // The named x and y are copied from the object after it moves, so both records of the player's
  // place agree. The player stands 592 px left of the camera's 9792.
  box.set_position(kAfterX, kAfterY);
  value(box, alt::Mother::x) = box.exact_x;
  value(box, alt::Mother::y) = box.exact_y;
  value(box, alt::Mother::cutscene) = 1;
  const FrameObject& anchor = view(f);
  // The black starts at the view's corner in whole pixels. Its animation is stopped on frame 23
  // and the picture stretched to 1280 by 720.
  Sprite& black = new_sprite(f, type_id::Effects, std::trunc(anchor.exact_x), std::trunc(anchor.exact_y), level_layer::hud);
  value(black, alt::Effects::type) = effect_kind::ride_after_fade;
  black.force_frame(23);
  black.stop_animation();
  black.set_width(1280);
  black.set_height(720);
  value(black, alt::Effects::opacity) = 200;
  value(black, alt::Effects::subopacity) = 120;
  f.params.count = 0;
  lock_player(f);
  set_level_flag(f, level_flag::npc_scenes, true);
}

// --- the ride's set-up ---

void reset_train_ride_scene_keys(GameFrame& f) {
  const GameTable s = scene_table(f);
  // In the boss rush the scene table is kept, so keys set before the room started survive, and the
  // defaults below fill in just what is missing. Otherwise all three are written anew.
  if (!boss_rush(f)) s.clear();
  s.set_double_if_absent_cached(HT_SLOT(), "noplatforms", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "heli_volume1", kQuietDb);
  // This is the level "heli_volume1" eases towards. With both at -50 the rotor holds still until
  // open_the_arena sets this one to -6.
  s.set_double_if_absent_cached(HT_SLOT(), "heli_volume2", kQuietDb);
}

void spawn_train_ride_cloud(GameFrame& f) {
  Sprite& cloud = new_sprite(f, type_id::Effects, 0, 0, level_layer::far);
  cloud.force_frame(47);
  cloud.stop_animation();
  // The starting offset is drawn over the picture's width plus the view's, so the two clouds begin
  // scattered instead of entering together.
  const int across = cloud.image_width() + trunc_i32(global_number(f, global_value::view_width));
  value(cloud, alt::Effects::variable) = random_int(across);
  value(cloud, alt::Effects::variable2) = random_int(trunc_i32(kCloudHeights));
  // The speed lies between 1200 and 1999 and is divided by 5 when the cloud moves, which gives
  // about 240 to 400 px per second.
  value(cloud, alt::Effects::variable3) = kCloudSpeedBase + random_int(trunc_i32(kCloudSpeeds));
  value(cloud, alt::Effects::type) = effect_kind::ride_cloud;
  cloud.color.a = 153;
  // Puts the cloud behind the hills where that backdrop exists; without it the cloud keeps its
  // place in the layer.
  if (FrameObject* hills = first_of(f, type_id::VillageBackdropB)) cloud.move_behind(*hills);
}

void create_train_ride_actors(GameFrame& f) {
  // Runs before the ride's own actor is made. Actors with ids below 10 stay, and these include the
  // speakers the bubbles look for by id.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) >= 10) value(d, alt::Demo::destroy) = 1;
  });
  spawn_train_ride_cloud(f);
  spawn_train_ride_cloud(f);
  Sprite& actor = new_sprite(f, type_id::Demo, kCarActorX, kCarActorY, level_layer::sprites);
  Sprite& grask = new_sprite(f, type_id::N_Grask, kCarActorX, kCarActorY, level_layer::sprites);
  // Grask's object goes to the back of the layer here and the stars do so later, so the stars end
  // up behind him. Swapping the two calls would put them in front.
  grask.move_to_back();
  value(actor, alt::Demo::id) = 1;
  value(actor, alt::Demo::direction) = -1;
  // Ties the actor to the N_Grask object through its identity number. start_helicopter_attack sets
  // this to 0 when the fight begins.
  value(actor, alt::Demo::uid) = grask.get_identity_value();
  text(actor, alt::Demo::animation) = "Lie";
  value(actor, alt::Demo::nextanim) = 0;
  actor.set_width(16);
  Sprite& stars = new_sprite(f, type_id::Effects, kStarsX, kStarsY, level_layer::sprites);
  stars.set_animation("Stars");
  value(stars, alt::Effects::type) = effect_kind::grask_stars;
  stars.move_to_back();
  namespace N = alt::NPC;
  Sprite& rider = new_sprite(f, type_id::NPC, kRiderX, kRiderY, level_layer::collisions);
  value(rider, N::type) = npc_kind::helicopter_rider;
  value(rider, N::health) = 500;
  value(rider, N::maxhealth) = 500;
  value(rider, N::width) = 32;
  value(rider, N::height) = 96;
  value(rider, N::moving) = 1;
  value(rider, N::enabled) = 1;
  value(rider, N::speed) = 410;
  value(rider, N::maxspeed) = 410;
  value(rider, N::maxfall) = 1500;
  text(rider, N::weaknesses) = "1,1,1,1,1,1,0";
  // The boss rush skips the step in which Grask runs ahead, so the box that attach_rider_to_grask
  // would place on him isn't needed.
  if (boss_rush(f)) rider.destroy();
}

void set_up_train_ride(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // The presence of this key is what tells later updates that the ride is built; its number isn't
  // used here. It also makes a later entry count as the return after the fight.
  story->set_double_if_absent_cached(HT_SLOT(), "train", 0);
  // The key "train" now exists while the room may still be starting. Without this mark the next
  // starting update would pass for a re-entry and jump straight to the scene after the ride.
  f.state<TrainRideVisit>().built = true;
  const GameTable s = scene_table(f);
  s.set_double_if_absent_cached(HT_SLOT(), "trainspeed", kTrainSpeed);
  // The scroll distances start at 0, and the keys must exist before scroll_backdrops adds to them
  // later in the same update.
  for (const char* key : {"dunes1", "dunes2", "bush", "ground"}) s.set_double_if_absent(key, 0);
  s.set_double_if_absent_cached(HT_SLOT(), "hopcar", kFirstBump);
  s.set_double_if_absent_cached(HT_SLOT(), "event", as_number(RideEvent::riding));
  for_each_instance(f, type_id::VillageBackdropC, [](FrameObject& o) { o.destroy(); });
  // The ground strip reaches from y 592 to 592 + 128 = 720.
  ride_backdrop(f, type_id::EndingBackdropA, 592, level_layer::front, 128);
  if (TiledBackdrop* dunes = ride_backdrop(f, type_id::EndingBackdropB, 384, level_layer::back, 256)) dunes->move_to_back();
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  unlock_player(f);
  // The marker stays hidden at 0, 0 until open_the_arena moves it, with the other BossParts, to
  // where the helicopter arrives.
  Sprite& marker = new_sprite(f, type_id::BossPart, 0, 0, level_layer::far);
  value(marker, alt::BossPart::Helicopter::piece) = boss_part_kind::ride_marker;
  marker.set_visible(false);
  create_train_ride_actors(f);
}

// --- the moving parts ---

void start_ride_loops(GameFrame& f) {
  const GameTable s = scene_table(f);
  // The caller starts the loops while this key is missing, so writing it keeps them from being
  // restarted on each update.
  s.set_double_if_absent_cached(HT_SLOT(), "waitsounds", 0);
  set_channel_locked(sound_channel::rumble, true);
  // Both channels are locked before their loops start, to keep them reserved for the ride.
  set_channel_locked(sound_channel::boss_pan, true);
  play_sound_by_index(sound_id::rail_ride, sound_channel::rumble, true);
  set_channel_frequency(sound_channel::rumble, kTrainPitch);
  set_channel_volume(sound_channel::rumble, kTrainLoopDb - loop_attenuation(f));
  mark_channel(sound_channel::rumble);
  // No volume is set for the rotor here; follow_ride_loops, which the caller runs next in the same
  // update, sets it from the eased level.
  play_sound_by_index(sound_id::rotor, sound_channel::boss_pan, true);
  set_channel_frequency(sound_channel::boss_pan, kRotorPitch);
  mark_channel(sound_channel::boss_pan);
}

void follow_ride_loops(GameFrame& f) {
  const GameTable s = scene_table(f);
  // Each update closes a share dt * 10 of the gap. From -50 towards -6 with dt 1/60 the step is 44
  // / 6, about 7.3, giving -42.7, and the steps shrink as the target nears.
  const double eased = s.get_number_cached(HT_SLOT(), "heli_volume1") +
                       (s.get_number_cached(HT_SLOT(), "heli_volume2") - s.get_number_cached(HT_SLOT(), "heli_volume1")) * dt() * kLoopEase;
  s.set_double_cached(HT_SLOT(), "heli_volume1", eased);
  set_channel_volume(sound_channel::boss_pan, s.get_number_cached(HT_SLOT(), "heli_volume1") - loop_attenuation(f));
  // Slowed game time lowers the loops too: at time scale 0.5 the train's loop runs at 1.1 * 0.5 =
  // 0.55.
  const float speed = game_manager().time_scale;
  set_channel_frequency(sound_channel::rumble, kTrainPitch * speed);
  set_channel_frequency(sound_channel::boss_pan, speed);
  pan_channel48_to_point(f);
}

void wrap_train_ride_clouds(GameFrame& f, InstanceList& clouds) {
  const double view_width = global_number(f, global_value::view_width);
  auto gone = [](FrameObject& c) { return value(c, alt::Effects::variable) <= -sprite_of(c).image_width(); };
  // From here the list holds the clouds that have passed wholly beyond the view's left edge. The
  // passes below send each to the far side, one picture width past the right edge, with a new
  // height and speed.
  keep_selected(clouds, gone);
  for_each_selected(clouds, [&](FrameObject& c) { value(c, alt::Effects::variable) = sprite_of(c).image_width() + view_width; });
  // Heights are drawn for all these clouds before the speeds are, so joining the passes would
  // change which random number goes to which value.
  for_each_selected(clouds, [](FrameObject& c) { value(c, alt::Effects::variable2) = random_int(trunc_i32(kCloudHeights)); });
  for_each_selected(clouds, [](FrameObject& c) { value(c, alt::Effects::variable3) = kCloudSpeedBase + random_int(trunc_i32(kCloudSpeeds)); });
}

void drift_clouds(GameFrame& f) {
  if (paused(f)) return;
  with_kept(
      f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::ride_cloud; },
      [&](InstanceList& clouds) {
        const FrameObject& edge = *first_of(f, type_id::ViewEdgeLeft);
        // Offsets count from the view's left and top edges, so the clouds keep to the view as the
        // camera moves. A cloud is placed first and shifted afterwards, so the shift shows on the
        // next update.
        for_each_selected(clouds, [&](FrameObject& c) {
          c.set_position(value(edge, alt::ViewEdgeLeft::view_left) + value(c, alt::Effects::variable),
                         value(edge, alt::ViewEdgeLeft::view_top) + value(c, alt::Effects::variable2));
        });
        for_each_selected(clouds, [](FrameObject& c) {
          // Speed 1500 with dt 1/60 moves the cloud 1500 / 60 / 5 = 5 px.
          value(c, alt::Effects::variable) -= static_cast<float>(value(c, alt::Effects::variable3) * dt()) / static_cast<float>(kCloudDrift);
        });
        wrap_train_ride_clouds(f, clouds);
      });
}

void wrap_row(const GameTable& s, const char* key, double wrap) {
  // Subtracting the wrap keeps the remainder, so 515 with wrap 512 becomes 3 and the row doesn't
  // jump. One subtraction per update is enough while a step is shorter than the wrap; the bushes
  // advance 10 px at speed 200 and dt 1/60, against a wrap of 64.
  if (s.get_number(key) > wrap) s.add_double(key, -wrap);
}

void scroll_train_ride_backdrops(GameFrame& f) {
  const GameTable s = scene_table(f);
  wrap_row(s, "dunes1", kDunes1Wrap);
  wrap_row(s, "dunes2", kDunes2Wrap);
  wrap_row(s, "bush", kBushWrap);
  wrap_row(s, "ground", kGroundWrap);
  auto offset = [&](int type, const char* key, float y) {
    // The stored distance keeps its fraction and just the drawn offset is cut to whole pixels, so
    // slow movement isn't lost between updates.
    const float x = static_cast<float>(trunc_i32(s.get_number(key)));
    each_backdrop(f, type, [&](TiledBackdrop& b) { b.set_offset(x, y); });
  };
  offset(type_id::VillageBackdropB, "dunes1", -128);
  offset(type_id::VillageBackdropA, "dunes2", -64);
  offset(type_id::VillageParallax, "bush", 65);
  // The front strip and the dunes behind share the key "ground", so they move at one speed and
  // differ in their vertical offset.
  offset(type_id::EndingBackdropA, "ground", 32);
  offset(type_id::EndingBackdropB, "ground", 64);
}

void scroll_backdrops(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (s.get_number_cached(HT_SLOT(), "trainspeed") <= 0 || paused(f)) return;
  // The speed loses its fraction before it is used. At 200 and dt 1/60 the four rows advance 5,
  // 6.7, 10 and 11.7 px, the nearer ones faster.
  const double t = std::trunc(s.get_number_cached(HT_SLOT(), "trainspeed"));
  s.add_double("dunes1", t * dt() * kDunes1Speed);
  s.add_double("dunes2", t * dt() * kDunes2Speed);
  s.add_double("bush", t * dt() * kBushSpeed);
  s.add_double("ground", t * dt() * kGroundSpeed);
  scroll_train_ride_backdrops(f);
}

void move_car(GameFrame& f, double dy) {
  // Shifts the props and gadgets that make up the car by dy; the actors and the player aren't
  // moved here.
  for (int type : {type_id::RoomProp, type_id::Gadget}) {
    for_each_instance(f, type, [dy](FrameObject& o) { o.set_position(o.exact_x, o.exact_y + dy); });
  }
}

// The car rises for 4 ticks every 5 to 20 ticks.
void bump_train_car(GameFrame& f) {
  const GameTable s = scene_table(f);
  const double hop = s.get_number_cached(HT_SLOT(), "hopcar");
  // The lower bound keeps the rise from repeating: once the count stands at -5 it no longer passes
  // this test, and it runs on down to -9.
  if (hop <= 0 && hop > kHopUp) {
    s.set_double_cached(HT_SLOT(), "hopcar", kHopUp);
    move_car(f, -kHopPixels);
  }
  // The count is read again because the step above may have changed it. At -9 the car drops by the
  // same 2 px it rose.
  if (s.get_number_cached(HT_SLOT(), "hopcar") <= kHopEnd) {
    s.set_double_cached(HT_SLOT(), "hopcar", kHopBase + random_int(kHopRange));
    move_car(f, kHopPixels);
  }
}

// --- the step machine ---

bool is_grask_actor(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }

void start_train_ride_boss_rush(GameFrame& f) {
  if (!boss_rush(f)) return;
  const GameTable s = scene_table(f);
  FrameObject& box = mover(f);
  // This puts the player and the camera at x 5056, beyond the mark 4800, so the arena test later
  // in run_train_ride_event_steps succeeds in the same update.
  value(box, alt::Mother::direction) = -1;
  s.set_double_cached(HT_SLOT(), "event", as_number(RideEvent::arena));
  s.set_double_cached(HT_SLOT(), "heli_mode", 12);
  box.set_position(kRushX, kRushY);
  value(box, alt::Mother::x) = box.exact_x;
  value(box, alt::Mother::y) = kRushY;
  FrameObject& cam = camera(f);
  // The camera's own place and its three named positions all get the same x, so it has no distance
  // left to travel.
  value(cam, alt::Scroll::x) = box.exact_x;
  value(cam, alt::Scroll::gox) = box.exact_x;
  value(cam, alt::Scroll::forcex) = box.exact_x;
  cam.set_x(box.exact_x);
}

void open_the_arena(GameFrame& f) {
  const GameTable s = scene_table(f);
  set_level_flag(f, level_flag::helicopter_boss, true);
  text(view(f), alt::ViewAnchor::newsong) = "machines,6,1";
  value(view(f), alt::ViewAnchor::song_mark) = -1;
  // Leaving the "arena" step makes this function run once, so the wall isn't built a second time.
  s.set_double_cached(HT_SLOT(), "event", as_number(RideEvent::second_phase));
  // From now on follow_ride_loops eases the rotor up from -50 to -6.
  s.set_double_cached(HT_SLOT(), "heli_volume2", -6);
  value(camera(f), alt::Scroll::xofftavik) = kArenaCameraOffset;
  // All BossParts, the ride's marker included, go to one point above the room's top edge, where
  // the helicopter's second phase begins.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_position(kHeliArrivalX, kHeliArrivalY); });
  wall(f, kArenaWall);
  s.set_double_if_absent_cached(HT_SLOT(), "heli_mode", 12);
  s.set_double_cached(HT_SLOT(), "heli_mode", 12);
}

// The left limit is 3392 in each step that holds the camera, so the view can't return to the first
// stretch; the right limit is what the steps change.
void hold_camera(FrameObject& cam, double right) {
  value(cam, alt::Scroll::left) = kRunMark;
  value(cam, alt::Scroll::right) = right;
}

void run_train_ride_event_steps(GameFrame& f) {
  const GameTable s = scene_table(f);
  FrameObject& cam = camera(f);
  // The tests run in step order and reread the key, so several steps can pass in one update. A
  // boss rush goes from 0 to 3 here and on to 4 at the arena test.
  if (event(f) == as_number(RideEvent::riding) && boss_rush(f)) {
    s.set_double_cached(HT_SLOT(), "event", as_number(RideEvent::arena));
    start_train_ride_boss_rush(f);
  }
  // Both conditions are needed: if the camera reaches the mark while no actor with id 1 exists,
  // the ride stays in this step and tries again on the next update.
  if (event(f) == as_number(RideEvent::riding) && cam.exact_x >= kRunMark &&
      count_where(f, type_id::Demo, SelectionStart::select_all, is_grask_actor) > 0) {
    s.set_double_cached(HT_SLOT(), "event", as_number(RideEvent::grask_runs));
    hold_camera(cam, kHeldRight);
    wall(f, kLeftWall);
    wall(f, kRightWall);
    for_each_where(f, type_id::Demo, SelectionStart::select_all, is_grask_actor, [](FrameObject& d) {
      text(d, alt::Demo::animation) = "Run";
      value(d, alt::Demo::direction) = 1;
      value(d, alt::Demo::nextanim) = 0;
      d.set_x(kRunTo);
      // Taken from the place just set, so the order of these lines matters: 2688 + 112 = 2800 is
      // where he is to stop.
      value(d, alt::Demo::movex) = d.exact_x + kRunDistance;
      value(d, alt::Demo::speedx) = kRunSpeed;
    });
  }
  const bool held = event(f) == as_number(RideEvent::grask_runs) || event(f) == as_number(RideEvent::first_phase);
  if (held) value(cam, alt::Scroll::skiproom) = 1;
  // Between the two phases the camera may travel right towards 4800, but it is pushed back to 3392
  // if it falls behind that.
  if (event(f) == as_number(RideEvent::arena) && cam.exact_x < kRunMark) {
    value(cam, alt::Scroll::left) = kRunMark;
    value(cam, alt::Scroll::forcex) = kRunMark;
  }
  if (event(f) == as_number(RideEvent::arena) && cam.exact_x >= kArenaMark) open_the_arena(f);
  // The limits are written again on each update of these steps, so a change made to them elsewhere
  // doesn't last.
  if (event(f) == as_number(RideEvent::grask_runs) || event(f) == as_number(RideEvent::first_phase)) hold_camera(cam, kHeldRight);
  if (event(f) == as_number(RideEvent::second_phase)) {
    hold_camera(cam, kArenaRight);
    value(cam, alt::Scroll::skiproom) = 1;
  }
  if (event(f) == as_number(RideEvent::after_fight)) {
    hold_camera(cam, kOpenRight);
    value(cam, alt::Scroll::skiproom) = 1;
  }
}

// Grask's box goes where his actor stands: the n-th box on the n-th N_Grask, cycling.
void attach_rider_to_grask(GameFrame& f) {
  // With no N_Grask there is no partner to pair with, so the box stays where it is.
  if (f.instances(type_id::N_Grask).size() == 0) return;
  // Selects all of them, so that the pairing by number counts over the whole kind and not over a
  // selection left by earlier code.
  SelectionGuard every_grask(f, type_id::N_Grask, SelectionStart::select_all);
  for_each_where(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& b) { return value(b, alt::NPC::type) == npc_kind::helicopter_rider; },
      [&](FrameObject& box, int i) {
        const FrameObject& grask = *partner(f, type_id::N_Grask, i);
        box.set_position(grask.exact_x, grask.exact_y);
        value(box, alt::NPC::x) = box.exact_x;
      });
}

void start_helicopter_attack(GameFrame& f) {
  if (event(f) != as_number(RideEvent::grask_runs)) return;
  // Waits for the actor with id 1 to report that he has stopped; until then nothing happens.
  // Setting the step to first_phase then keeps the attack line and the flag from being issued
  // again.
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return is_grask_actor(d) && value(d, alt::Demo::stopped) == 1; },
      [&](InstanceList& stopped) {
        set_level_flag(f, level_flag::helicopter_boss, true);
        scene_table(f).set_double_cached(HT_SLOT(), "event", as_number(RideEvent::first_phase));
        // Breaks the tie to the N_Grask object made in create_train_ride_actors.
        for_each_selected(stopped, [](FrameObject& d) { value(d, alt::Demo::uid) = 0; });
        Sprite& line = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
        value(line, alt::MenuElement::text_id) = kAttackLine;
        attach_rider_to_grask(f);
      });
}

// --- the bubbles ---

void place_train_ride_bubble(GameFrame& f, FrameObject& bubble, const FrameObject& speaker) {
  namespace B = alt::MenuElement;
  const FrameObject& v = view(f);
  // Half the width is subtracted so that the bubble is centred on its speaker.
  const float half = static_cast<float>(value(bubble, B::width)) * 0.5f;
  if (event(f) < as_number(RideEvent::second_phase)) {
    value(bubble, B::offset_x) = speaker.exact_x - v.exact_x - half;
    // Each line index lifts the bubble by another 30: index 2 puts it 110 + 60 = 170 above the
    // speaker.
    value(bubble, B::offset_y) = speaker.exact_y - v.exact_y - kBubbleAbove - value(bubble, B::line_index) * kBubbleRaise;
    // Speaker 3 has the bubble at his right side; both offsets are replaced, so the line index has
    // no effect on him.
    if (value(speaker, alt::Demo::id) == kBesideSpeaker) {
      value(bubble, B::offset_x) = speaker.exact_x - v.exact_x + kBesideX;
      value(bubble, B::offset_y) = speaker.exact_y - v.exact_y - kBesideY;
    }
  } else {
    value(bubble, B::offset_x) = speaker.exact_x - v.exact_x - half;
    value(bubble, B::offset_y) = speaker.exact_y - v.exact_y + kBubbleBelow;
  }
  // Keeps 48 px free at both sides. In a view 1280 wide a bubble of width 400 stays between 48 and
  // 832. The right limit is applied last, so it decides for a bubble too wide to satisfy both.
  if (value(bubble, B::offset_x) < kBubbleMargin) value(bubble, B::offset_x) = kBubbleMargin;
  const double right = global_number(f, global_value::view_width) - value(bubble, B::width) - kBubbleMargin;
  if (value(bubble, B::offset_x) > right) value(bubble, B::offset_x) = right;
}

void follow_train_ride_bubble(GameFrame& f, FrameObject& bubble) {
  // Elements without a positive id are left alone, and so is a bubble whose speaker isn't among
  // the actors. If several actors share the id, the first one found is used.
  if (value(bubble, alt::MenuElement::element_id) <= 0) return;
  FrameObject* speaker = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (speaker == nullptr && value(d, alt::Demo::id) == value(bubble, alt::MenuElement::speaker)) speaker = &d;
  });
  if (speaker != nullptr) place_train_ride_bubble(f, bubble, *speaker);
}

void run_train_ride_events(GameFrame& f, Hashtable& story) {
  const GameTable s = scene_table(f);
  // The first start of the ride. The game is saved while "train" is still absent, and the scene
  // keys are reset before the loops below read them.
  if (room_starts(f) && !story.has_cached(HT_SLOT(), "train")) {
    f.params.count = 0;
    lock_bgm(f);
    save_game_call(f, -1);
    value(mover(f), alt::Mother::direction) = -1;
    reset_train_ride_scene_keys(f);
  }
  const bool effects_on = effects_volume(f) > 0;
  // The loops start on the first update with the effects volume above 0, so turning the effects on
  // in the middle of the ride starts them as well.
  if (!s.has_cached(HT_SLOT(), "waitsounds") && effects_on) start_ride_loops(f);
  if (effects_on) follow_ride_loops(f);
  // Must come before the moving parts, which use the clouds, backdrops and scene keys made here.
  if (!story.has_cached(HT_SLOT(), "train")) set_up_train_ride(f);
  drift_clouds(f);
  scroll_backdrops(f);
  if (!paused(f)) {
    // Counts in ticks of 1/60 second, so the bump keeps its pace at other frame rates.
    s.add_double("hopcar", -dt() * 60);
    bump_train_car(f);
  }
  run_train_ride_event_steps(f);
  if (event(f) >= as_number(RideEvent::grask_runs) && event(f) <= as_number(RideEvent::first_phase)) start_helicopter_attack(f);
  // Comes last, so the bubbles are placed by the step the ride has reached in this update.
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) { follow_train_ride_bubble(f, b); });
}

}  // namespace

void home_room_5_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || f.scene_variables() == nullptr) return;
  bool& built_now = f.state<TrainRideVisit>().built;
  // Cleared once the room has finished starting, so the next start can be recognised as a new
  // visit.
  if (!room_starts(f)) built_now = false;
  const bool riding = story->get_number_cached(HT_SLOT(), story_flag::village17) <= kLastRideStage;
  // A start with "train" present and the counter still at 30 or less means the ride was played
  // before, unless it was built during this same start.
  if (room_starts(f) && riding && story->has_cached(HT_SLOT(), "train") && !built_now) start_after_ride_scene(f, *story);
  // The counter is read again instead of using "riding", because the call above may just have
  // raised it to 31.
  if (story->get_number_cached(HT_SLOT(), story_flag::village17) <= kLastRideStage) run_train_ride_events(f, *story);
  story->set_double_if_absent_cached(HT_SLOT(), "desert_25+", 1);
}
