// Home room "21+": the two flights, each a scene script whose keys this room turns into effects.
// The launch (no "space_homeward"): a rocket rises through a scrolling sky that turns to stars,
// cloud streaks rush past, the engine rumbles, the rocket burns up, and the scene ends in the
// station ("midway" "3+"). The way home ("space_homeward"): the shuttle crosses a scrolling star
// field, debris rises past with a growing shake, the stars turn half round, and the scene ends in
// "blocky" "2+".

#include <algorithm>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The flights' own kinds (Effects value 1, Effects value 21).
namespace effect_kind {
inline constexpr int32_t launch_rocket = -1451;  // the rocket of the launch
inline constexpr int32_t space_fill = -1556;     // the flat colour behind the flights' star fields
}  // namespace effect_kind
namespace effect_mark {
inline constexpr int32_t twinkling_star = 61;  // a star of the launch's sky, flickering while it does not fade
}  // namespace effect_mark

namespace {

using namespace home;
namespace E = alt::Effects;

// The scroll speeds are multiplied by dt(). kWrap is the distance after which wrap_up sets a
// scroll position back.
constexpr double kSceneRunning = 99999, kSkyScroll = 800, kStarScroll = 7, kHomewardScroll = 70, kWrap = 512;
// The rumble's level starts at -2 and falls by 6 per second to -50, so the fade takes 8 seconds
// once the cutscene counter has passed 200.
constexpr double kStarRise = 40, kRumbleFade = 6, kRumbleFrom = 200, kRumbleQuiet = -50, kRumbleStart = -2;
// kSkyGone belongs with the factor 0.2 in the sky's fade: 500 * 0.2 = 100 percent, so the sky is
// destroyed just when it is fully transparent. Change one and the other must follow.
constexpr double kBurnupSink = 4.5, kBurnupEnd = 9, kSkyGone = 500, kStonesShake = 0.25, kStonesEnd = 2;
constexpr double kTurnStart = 180, kTurnHalf = 90, kTurnTop = 30, kTurnSpeedUp = 15;
constexpr double kRocketX = 1380, kRocketY = 1060, kShuttleY = 230, kAllyX = 1968, kAllyFar = 2212, kAllyPose = 1872;
constexpr double kRumbleEvery = 0.15, kSmokeEvery = 0.082, kBlastEvery = 0.05, kBlast2Every = 0.04;
constexpr double kStreakEvery = 0.015, kStoneEvery = 0.05;
constexpr int kSpaceWidth = 2560, kSpaceHeight = 1440, kStarOffset = -176;

// Every effect has its own memo, so the periods run independently. The near and far stones have
// equal periods but separate memos, which lets both come in the same update.
struct LaunchState {
  EverySecondsMemo rumble{0}, smoke{0}, blasts{0}, big_blasts{0}, streaks{0}, near_stones{0}, far_stones{0};
};

FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Calls fn on the instances of the type that really are tiled backdrops; the cast skips others, so
// fn gets a valid reference.
template <class Fn>
void each_backdrop(GameFrame& f, int type, Fn fn) {
  for_each_instance(f, type, [&fn](FrameObject& o) {
    if (auto* b = dynamic_cast<TiledBackdrop*>(&o); b != nullptr) fn(*b);
  });
}

// Returns null if the factory gives no object or one that is not a tiled backdrop, so callers test
// the result. In the second case the object has already been added to the frame.
TiledBackdrop* new_backdrop(GameFrame& f, int type, int layer) {
  FrameObject* o = create_object_of_type(type, 0, 0);
  if (o == nullptr) return nullptr;
  f.create_object(o, layer);
  auto* b = dynamic_cast<TiledBackdrop*>(o);
  if (b != nullptr) b->set_scale(2, 2);
  return b;
}

// Stretches one effect frame into a flat area of 2560 by 1440 and sends it to the back of the far
// layer, behind what is already there.
Sprite& space_fill(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {
  Sprite& fill = new_sprite(f, type_id::Effects, 0, 0, level_layer::far);
  value(fill, E::type) = effect_kind::space_fill;
  fill.force_frame(23);
  tint_keeping_alpha(fill, r, g, b);
  fill.set_width(kSpaceWidth);
  fill.set_height(kSpaceHeight);
  fill.move_to_back();
  return fill;
}

// Adds 512 once and keeps the remainder: -515 becomes -3. One addition is enough as long as a
// position moves less than 512 in an update.
void wrap_up(TiledBackdrop& b, alt::ValueSlot position) {
  if (value(b, position) <= -kWrap) value(b, position) += kWrap;
}

// --- the launch ---

void create_launch_objects(GameFrame& f) {
  Sprite& rocket = new_sprite(f, type_id::Effects, kRocketX, kRocketY, level_layer::front);
  rocket.set_animation("Default3");
  value(rocket, E::type) = effect_kind::launch_rocket;
  rocket.force_frame(12);
  if (TiledBackdrop* stars = new_backdrop(f, type_id::DarkCaveBackdropB, level_layer::far)) {
    stars->set_width(f.width);
    stars->set_height(trunc_i32(global_number(f, global_value::view_height)));
    // The stars begin fully transparent and appear only when the scene sets "starz", which raises
    // their opacity.
    stars->color.a = 0;
  }
  if (TiledBackdrop* field = new_backdrop(f, type_id::DarkCaveBackdropA, level_layer::far)) {
    field->set_offset(0, kStarOffset);
    field->set_width(f.width);
    field->set_height(kSpaceWidth);
    field->move_to_back();
  }
  // This has to follow the field's move_to_back. The last object sent back lies rearmost, so in
  // the other order the flat colour would cover the field.
  space_fill(f, 14, 198, 254);
  // Zero is the value at which cloud streaks are made, so they start with the scene unless the key
  // is already there.
  scene_table(f).set_double_if_absent("clouds", 0);
}

// The two tests build on each other. A score above 4 leaves the ally alone, 3 or 4 puts it at 1968
// with direction -1, and 2 or less keeps that direction but moves it on to 2212. A missing score
// counts as 0.
void place_ally_by_score(GameFrame& f, FrameObject& ally) {
  Hashtable* story = f.story_flags();
  const double score = story != nullptr ? story->get_number("pimbrel_score") : 0;
  if (score <= 4) {
    ally.set_position(kAllyX, ally.exact_y);
    value(ally, alt::Demo::direction) = -1;
  }
  if (score <= 2) ally.set_position(kAllyFar, ally.exact_y);
}

bool is_ally(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }

void play_launch_rumble(GameFrame& f, Hashtable& s) {
  s.set_double_if_absent("sounddown", kRumbleStart);
  // The level falls only while it is above -50 and the cutscene counter is past 200. At -50 or
  // below both the fade and the sound stop.
  if (s.get_number("sounddown") > kRumbleQuiet && get(f, CutsceneKey::cutscene) > kRumbleFrom) {
    s.add_double("sounddown", -kRumbleFade * dt());
  }
  // The memo is checked first, so its period keeps running even when the level is too low for a
  // sound.
  if (f.state<LaunchState>().rumble.due(f.total_time, kRumbleEvery) && s.get_number("sounddown") > kRumbleQuiet) {
    play_channel_sound_call(f, sound_id::pillar_start, (70 + random_int(21)) / 100.0, 0, s.get_number("sounddown"),
                            sound_channel::spark);
  }
  // At the value 1 the key goes away, so this update's rumble is the last one. The caller has
  // already cut off the fraction, which makes the exact comparison work.
  if (s.get_number("launching") == 1) s.remove("launching");
}

// Takes its centre from the two scratch globals, so run_launch_burnup must have stored the
// rocket's place first. The puff lands from 64 left to 223 right of it and from 128 above to 159
// below.
void burnup_puff(GameFrame& f, const char* animation) {
  const double b = random_int(288);
  const double a = random_int(288);
  const double x = global_number(f, global_value::scratch_counter) - 64 + a;
  const double y = global_number(f, global_value::scratch_angle) - 128 + b;
  Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::front);
  e.set_animation(animation);
  value(e, E::animdestroy) = 1;
  value(e, E::movespeed) = 2000;
  value(e, E::movedir) = kQuarterTurn;
  e.set_animation_speed(30);
}

// "burnup" is a clock in seconds that the caller advances. The rocket reddens from the start,
// sinks and stretches from 4.5 and is destroyed at 9.
void run_launch_burnup(GameFrame& f, Hashtable& s) {
  const double burnup = s.get_number("burnup");
  bool first = true;
  for_each_instance(f, type_id::Effects, [&](FrameObject& r) {
    if (value(r, E::type) != effect_kind::launch_rocket) return;
    // The first rocket's place is stored before it sinks or is destroyed, because the puffs and
    // the last blast use it after the loop.
    if (first) {
      global_number(f, global_value::scratch_counter) = r.exact_x;
      global_number(f, global_value::scratch_angle) = r.exact_y;
      first = false;
    }
    // Green and blue fall by 16 per second: 255 at the start, 183 at 4.5 and 111 at 9. The clamp
    // keeps the conversion to a byte in range for larger values.
    const auto g = static_cast<uint8_t>(std::clamp(255 - trunc_i32(16 * burnup), 0, 255));
    tint_keeping_alpha(r, 255, g, g);
    if (burnup >= kBurnupSink) {
      r.set_position(r.exact_x, r.exact_y + 25 * dt());
      sprite_of(r).set_height(static_cast<float>(sprite_of(r).get_height() + 10 * dt()));
    }
    if (burnup >= kBurnupEnd) r.destroy();
  });
  if (burnup >= kBurnupEnd) {
    // Removing the key ends the burn-up, and the return below keeps further puffs out of this
    // update.
    s.remove("burnup");
    // The last blast at the rocket's last place, though the rocket has just gone.
    Sprite& blast = new_sprite(f, type_id::Effects, global_number(f, global_value::scratch_counter) + 64,
                               global_number(f, global_value::scratch_angle), level_layer::front);
    blast.set_animation("Explosion 2");
    value(blast, E::animdestroy) = 1;
    value(blast, E::movespeed) = 1800;
    value(blast, E::movedir) = kQuarterTurn;
    blast.set_width(static_cast<float>(2.5 * blast.image_width()));
    blast.set_height(static_cast<float>(2.5 * blast.image_height()));
    blast.set_animation_speed(24);
    return;
  }
  LaunchState& st = f.state<LaunchState>();
  // The stages add up: smoke from the start, small blasts from 2 and large ones from 5, so at 6
  // all three run. The threshold is tested before the memo, which is therefore left alone until
  // its stage begins.
  if (burnup > 0 && st.smoke.due(f.total_time, kSmokeEvery)) burnup_puff(f, "Smoke 1");
  if (burnup >= 2 && st.blasts.due(f.total_time, kBlastEvery)) burnup_puff(f, "Explosion 1");
  if (burnup >= 5 && st.big_blasts.due(f.total_time, kBlast2Every)) burnup_puff(f, "Explosion 2");
}

void spawn_launch_cloud_streak(GameFrame& f) {
  if (!f.state<LaunchState>().streaks.due(f.total_time, kStreakEvery)) return;
  const double grey = 128 + random_int(128);
  FrameObject& v = view(f);
  Sprite& e = new_sprite(f, type_id::Effects, v.x + random_int(trunc_i32(global_number(f, global_value::view_width))), v.y - 128,
                         level_layer::collisions);
  e.set_animation("Default3");
  e.force_frame(13);
  const int u = random_int(2);
  const int w = random_int(2);
  // The first draw gives a factor of -1 or 1, the second 1 or 2, so the width is multiplied by -2,
  // -1, 1 or 2. A negative factor mirrors the streak.
  e.set_width(static_cast<float>(e.get_width() * (2 * u - 1) * (w + 1)));
  const auto g = static_cast<uint8_t>(trunc_i32(grey));
  tint_keeping_alpha(e, g, g, g);
  e.color.a = hud::alpha_from_percent(10 + random_int(20));
  value(e, E::death) = 40;
  value(e, E::movespeed) = 2500 + random_int(1000);
  value(e, E::movedir) = kQuarterTurn;
  e.set_animation_speed(30);
}

// Each key of the scene table switches on one effect. One-shot keys are removed when handled,
// while "starz" and "sky" stay and serve as clocks.
void run_launch_scene_steps(GameFrame& f, Hashtable& s) {
  Hashtable* story = f.story_flags();
  // The sky and the scene start only on the room's first update, and only if the story does not
  // hold the flag tested here. Without a story table the flag counts as not set.
  const bool fresh = room_starts(f) && (story == nullptr || !story->has("fucking_space_fade"));
  if (fresh) {
    if (TiledBackdrop* sky = new_backdrop(f, type_id::SkyBackdrop, level_layer::far)) {
      sky->set_width(kSpaceWidth);
      sky->set_height(kSpaceHeight);
      tint_keeping_alpha(*sky, 137, 109, 91);
    }
  }
  const double step = dt();
  each_backdrop(f, type_id::SkyBackdrop, [step](TiledBackdrop& b) { value(b, alt::SkyBackdrop::scroll_clock) -= kSkyScroll * step; });
  // The offset is set before wrap_up runs below, so the wrapped position is first used in the next
  // update.
  each_backdrop(f, type_id::SkyBackdrop, [](TiledBackdrop& b) { b.set_offset(0, static_cast<float>(value(b, alt::SkyBackdrop::scroll_clock))); });
  const double view_y = view(f).y;
  each_backdrop(f, type_id::DarkCaveBackdropA, [view_y](TiledBackdrop& b) { b.set_position(b.exact_x, view_y - 64); });
  each_backdrop(f, type_id::SkyBackdrop, [](TiledBackdrop& b) { wrap_up(b, alt::SkyBackdrop::scroll_clock); });
  if (s.has("blue")) {
    s.remove("blue");
    // White takes away the brownish tint the sky was created with. The key has been removed, so
    // this happens once.
    each_backdrop(f, type_id::SkyBackdrop, [](TiledBackdrop& b) { tint_keeping_alpha(b, 255, 255, 255); });
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    // A star whose subopacity is not 0 is fading and is left out, since a new random opacity of 5
    // to 30 percent on each update would undo its fade.
    if (value(e, E::cutscene) == effect_mark::twinkling_star && value(e, E::subopacity) == 0) {
      e.color.a = hud::alpha_from_percent(5 + random_int(26));
    }
  });
  // The key's value is the stars' opacity in percent. It grows by 40 per second, so from 0 it
  // takes 2.5 seconds to reach 100, while the stars go on scrolling afterwards.
  if (s.has("starz")) {
    const uint8_t alpha = hud::alpha_from_percent(s.get_number("starz"));
    each_backdrop(f, type_id::DarkCaveBackdropB, [&](TiledBackdrop& b) {
      b.color.a = alpha;
      b.set_offset(0, static_cast<float>(value(b, alt::DarkCaveBackdropB::texture_y)));
      b.move_to_front();
      value(b, alt::DarkCaveBackdropB::texture_y) -= kStarScroll * step;
    });
    each_backdrop(f, type_id::DarkCaveBackdropB, [](TiledBackdrop& b) { wrap_up(b, alt::DarkCaveBackdropB::texture_y); });
    if (s.get_number("starz") < 100) s.add_double("starz", step * kStarRise);
  }
  // The scene starts after the scroll passes above, so the objects made here are first moved in
  // the next update.
  if (fresh) {
    load_cutscene_scripts_call(f, "launch2");
    start_cutscene_call_flag(f, 1, 0);
    create_launch_objects(f);
  }
  if (s.has("posepimbrel")) {
    const int allies = for_each_where(f, type_id::Demo, SelectionStart::select_all, is_ally, [&f](FrameObject& d) { place_ally_by_score(f, d); });
    // The key is dropped only when an ally was found. If the actor does not exist yet, the placing
    // is tried again in the next update.
    if (allies > 0) s.remove("posepimbrel");
  }
  if (s.has("posepimbrel2")) {
    for_each_where(f, type_id::Demo, SelectionStart::select_all, is_ally, [&f](FrameObject& d) {
      // This position holds only for a score above 4, since place_ally_by_score overrides it for
      // lower ones. The key is not removed here, so the pose is set again on every update.
      d.set_position(kAllyPose, d.exact_y);
      place_ally_by_score(f, d);
    });
  }
  if (s.has("launching")) {
    // Cutting off the fraction lets later tests compare with whole numbers: 1.4 counts as 1 in
    // play_launch_rumble. "clouds" is treated the same way for its test against 0.
    s.set_double("launching", std::trunc(s.get_number("launching")));
    shake_view(f, 4);
    play_launch_rumble(f, s);
  }
  if (s.has("burnup")) {
    s.add_double("burnup", step);
    run_launch_burnup(f, s);
  }
  if (s.has("clouds")) {
    s.set_double("clouds", std::trunc(s.get_number("clouds")));
    if (s.get_number("clouds") == 0) spawn_launch_cloud_streak(f);
  }
  if (s.has("sky")) {
    s.add_double("sky", frame_units());
    // The opacity drops by 0.2 percent per tick: 50 percent at 250 and 0 at 500, where the sky is
    // destroyed.
    const uint8_t alpha = hud::alpha_from_percent(100 - static_cast<float>(s.get_number("sky")) * 0.2f);
    each_backdrop(f, type_id::SkyBackdrop, [&](TiledBackdrop& b) {
      b.color.a = alpha;
      if (s.get_number("sky") >= kSkyGone) b.destroy();
    });
  }
  FrameObject& anchor = view(f);
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
    if (value(b, alt::MenuElement::text_id) < 3292 || value(b, alt::MenuElement::speaker) != 1) return;
    // partner's result is used without a test, so elements are left alone while there is no
    // N_Pimbrel.
    if (f.instances(type_id::N_Pimbrel).size() == 0) return;
    FrameObject* p = partner(f, type_id::N_Pimbrel, k++);
    // The offset is relative to the view and centres the element 40 left of the figure. With the
    // figure at 1900, a width of 300 and the view at 1000, it is 1900 - 150 - 40 - 1000 = 710.
    value(b, alt::MenuElement::offset_x) = p->exact_x - static_cast<float>(value(b, alt::MenuElement::width)) * 0.5f - 40 - anchor.exact_x;
    value(b, alt::MenuElement::offset_y) = p->exact_y - 240 - anchor.exact_y;
  });
}

// "goroom" is tested outside the condition, so the room can still be left once the cutscene
// counter has reached 99999 and the effects have stopped.
void run_launch_events(GameFrame& f, Hashtable& s) {
  if (get(f, CutsceneKey::cutscene) < kSceneRunning) run_launch_scene_steps(f, s);
  if (s.has("goroom")) {
    s.remove("goroom");
    request_room_change(f, "1,midway,3+,1,1,1");
  }
}

// --- the way home ---

void create_homeward_objects(GameFrame& f) {
  const int vw = trunc_i32(global_number(f, global_value::view_width));
  const int vh = trunc_i32(global_number(f, global_value::view_height));
  if (TiledBackdrop* stars = new_backdrop(f, type_id::DarkCaveBackdropB, level_layer::far)) {
    stars->set_width(f.width);
    stars->set_height(vh);
  }
  if (TiledBackdrop* field = new_backdrop(f, type_id::DarkCaveBackdropA, level_layer::far)) {
    field->set_offset(0, kStarOffset);
    field->set_width(vw);
    field->set_height(vh);
  }
  space_fill(f, 17, 0, 0);
  Sprite& shuttle = new_sprite(f, type_id::Gadget, vw * 0.5, kShuttleY, level_layer::back);
  shuttle.set_animation("Escape Shuttle");
  shuttle.restart_animation();
  shuttle.move_to_back();
  value(shuttle, alt::Gadget::kind) = gadget_kind::escape_shuttle;
}

// A stone starts 300 below the view's lower edge at a random x within the view's width. Far stones
// are slower, three quarters the size, lighter and slanted by a random angle value, which sets
// them apart from the near ones.
void homeward_stone(GameFrame& f, int layer, double speed_from, int speed_spread, bool far) {
  FrameObject& v = view(f);
  const double x = v.x + random_int(trunc_i32(global_number(f, global_value::view_width)));
  const double y = v.y + global_number(f, global_value::view_height) + 300;
  Sprite& e = new_sprite(f, type_id::Effects, x, y, layer);
  e.set_animation("Default2");
  e.force_frame(111 + random_int(2));
  value(e, E::movespeed) = speed_from + random_int(speed_spread);
  value(e, E::movedir) = -kQuarterTurn;
  if (far) {
    value(e, E::angle) = random_int(1600) - 800;
    e.set_width(static_cast<float>(0.75 * e.image_width()));
    e.set_height(static_cast<float>(0.75 * e.image_height()));
  }
  value(e, E::death) = 60;
  e.set_angle(static_cast<float>(random_int(kFullTurn)));
  const uint8_t grey = far ? 192 : 150;
  tint_keeping_alpha(e, grey, grey, grey);
}

void spawn_homeward_stones(GameFrame& f, Hashtable& s) {
  const double stones = s.get_number("stones");
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // "stones" is a clock in seconds. From 0.25 the view shakes with 5; at 2 it gets one shake of 40
  // and the key is removed, though stones that are due still come in that update.
  if (stones >= kStonesShake) shake_view(scroll, 5);
  if (stones >= kStonesEnd) {
    shake_view(scroll, 40);
    s.remove("stones");
  }
  LaunchState& st = f.state<LaunchState>();
  if (st.near_stones.due(f.total_time, kStoneEvery)) homeward_stone(f, level_layer::front, 4500, 1500, false);
  if (st.far_stones.due(f.total_time, kStoneEvery)) homeward_stone(f, level_layer::far, 1000, 500, true);
}

void turn_homeward_starfield(GameFrame& f, Hashtable& s) {
  // A missing "turn2" marks the first update of the turn. The remaining angle is then set to 180,
  // whatever value the scene gave "turn".
  if (!s.has("turn2")) {
    s.set_double_if_absent("turn2", 0);
    s.set_double("turn", kTurnStart);
  }
  // "turn2" is the turning speed. It grows by 15 per second to about 30, which takes 2 seconds,
  // and only during the first 90 degrees.
  if (s.get_number("turn2") < kTurnTop && s.get_number("turn") > kTurnHalf) s.add_double("turn2", dt() * kTurnSpeedUp);
  // In the second half the speed may not exceed the angle that is left. At a speed of 30 this
  // takes hold below 30 degrees, and from there the turn slows down gently.
  if (s.get_number("turn2") > s.get_number("turn") && s.get_number("turn") < kTurnHalf) s.set_double("turn2", s.get_number("turn"));
  s.add_double("turn", -s.get_number("turn2") * dt());
  if (s.get_number("turn") < 0) s.set_double("turn", 0);
  // "turn" counts what remains, so the texture angle is the difference: 180 left gives 0, 90 left
  // gives 90.
  const auto angle = static_cast<float>(kTurnStart - s.get_number("turn"));
  each_backdrop(f, type_id::DarkCaveBackdropB, [angle](TiledBackdrop& b) { b.set_texture_angle(angle); });
  if (s.get_number("turn") == 0) s.remove("turn");
}

void run_homeward_events(GameFrame& f, Hashtable& s) {
  if (room_starts(f)) {
    load_cutscene_scripts_call(f, "midway_leave2");
    start_cutscene_call_flag(f, 1, 0);
    create_homeward_objects(f);
  }
  const double step = dt();
  // The offset shown is the one computed in the update before. At 70 per second a wrap of 512
  // comes about every 7.3 seconds.
  each_backdrop(f, type_id::DarkCaveBackdropB, [step](TiledBackdrop& b) {
    b.set_offset(0, static_cast<float>(value(b, alt::DarkCaveBackdropB::texture_y)));
    b.move_to_front();
    value(b, alt::DarkCaveBackdropB::texture_y) -= step * kHomewardScroll;
  });
  each_backdrop(f, type_id::DarkCaveBackdropB, [](TiledBackdrop& b) { wrap_up(b, alt::DarkCaveBackdropB::texture_y); });
  if (s.has("stones")) {
    s.add_double("stones", step);
    spawn_homeward_stones(f, s);
  }
  // The key is tested on each update because turn_homeward_starfield needs many updates and
  // removes it itself when the angle left is 0.
  if (s.has("turn")) turn_homeward_starfield(f, s);
  if (s.has("goroom")) {
    s.remove("goroom");
    request_room_change(f, "4,blocky,2+,1,1,1");
  }
}

}  // namespace

// The choice of flight is read once, before either runs, so one update runs only one of them.
// Without a story table it is the launch. "goroooom2" is handled for both flights.
void home_room_21_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const bool homeward = story != nullptr && story->has("space_homeward");
  if (!homeward) run_launch_events(f, *s);
  if (s->has("goroooom2")) {
    s->remove("goroooom2");
    request_room_change(f, "1,midway,3+,1,1,1");
  }
  if (homeward) run_homeward_events(f, *s);
}
