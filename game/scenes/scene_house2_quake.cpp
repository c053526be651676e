// House room 2+, scene 4: the house shakes in the dark, crashes and smoke grow, a spinning gadget
// rises, and the protagonist wakes in bed; the companion picks the lock, a blast opens the door,
// she runs to and fro between her lines, and the protagonist lands and runs off. In the demo the
// game goes back to the start frame once the protagonist is in bed.

#include <algorithm>

#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/number_text.h"

namespace {

// The steps, by the tick where each begins.
enum class QuakeStep : int {
  // start() runs only while the clock reads exactly this value, so start_clock has to move it on.
  // Otherwise the two actors would be made again in the next update.
  start = 0,
  black_lifts = 5,
  rumble = 100,
  rumble_grows = 105,
  shakes = 180,
  crashes = 255,
  sword = 305,
  // Shares tick 305 with the sword. It only closes the rumble's growing window, and quake() has no
  // step of its own for it.
  rumble_loud = 305,
  gadget = 400,
  smoke = 405,
  rises = 460,
  cover = 480,
  cover_fades = 485,
  in_bed = 600,
  rumble_fades = 605,
  fade_ends = 630,
  // Has three uses: an early skip lands here, skips from here until late_prompt are ignored, and
  // in unskipped play covers() turns the overlay opaque here.
  skip_to = 680,
  camera_down = 795,
  rescue = 800,
  lockpick = 850,
  // The prompt comes back here and skip_late becomes possible. Both read this one value, so moving
  // it moves them together.
  late_prompt = 955,
  first_line = 1000,  // text 167
  blast = 1080,
  door_opens = 1095,  // text 170
  second_line = 1250,  // text 171
  runs_right = 1260,
  stands_right = 1265,
  // End of the rescue's window and start of escape(). A jump to this tick inside rescue() lets
  // escape() run in the same update, because house2_scene4 reads the clock afresh for each part.
  escape = 1400,  // text 172
  runs_left = 1450,
  stands_left = 1455,
  back_line = 1550,  // text 174
  runs_back = 1555,
  stands_back = 1560,
  waits = 1650,  // text 176
  third_line = 1720,  // text 181
  fourth_line = 1770,  // text 185
  wakes = 1815,
  lands = 1838,
  landed = 1845,
  last_line = 1880,  // text 187
  runs_off = 1900,
  stops = 1943,
  stopped = 1950,
  shelf = 1960,
  done = 1975,
};

// Demo "id"s: the bed, the sword and the companion.
constexpr double kBed = 20, kSword = 21, kCompanion = scenes::kCompanionActor;
// The channels of the rumble, the crashes and the rising gadget (0-63).
constexpr int kCrashChannel = 0, kRumbleChannel = 1, kGadgetChannel = 2;
constexpr double kBedX = 5296, kBedY = 1376;
// destroy_props_at and the shelf check in escape() compare these for exact equality, so they must
// equal the prop's placed position to the last fraction.
constexpr double kShelfX = 5680, kShelfY = 1376;  // the prop that falls as the protagonist runs off
// The companion runs back to this x in the played scene and skip_late puts her there directly, so
// both endings leave her in one place.
constexpr double kCompanionHomeX = 5374;
constexpr int kOverlayFrame = 23;
constexpr uint8_t kSmokeAlpha = 178;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
float att(GameFrame& f) { return scenes::effects_attenuation(f); }
bool demo_mode(GameFrame& f) { return global_number(f, global_value::demo_mode) == 1; }

bool is_kind(FrameObject& o, int kind) { return value(o, alt::Effects::type) == kind; }

// Matches by exact coordinates, with no tolerance. A prop that has moved even slightly is left
// alone, several on one spot all go, and no match does nothing.
void destroy_props_at(GameFrame& f, double x, double y) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (p.exact_x == x && p.exact_y == y) p.destroy();
  });
}

// A dialogue line placed by the screen width (the rescue and the escape).
void say_wide(GameFrame& f, double text_id, double dx, double dy) {
  // The offset counts from half the screen width added to the anchor's x. With a width of 1280, an
  // anchor at x 5000 and dx -416 the line stands at 640 + 5000 - 416 = 5224.
  FrameObject& a = anchor(f);
  scenes::say_at(f, text_id, global_number(f, global_value::screen_width) * 0.5 + a.exact_x + dx, a.exact_y + dy,
                 level_layer::hud);
}

// A black cover of the second kind, behind the other HUD pieces.
void back_cover(GameFrame& f, double w, double h) {
  // Made behind the other pieces, but from tick 480 covers() finds it by its kind, resizes it to
  // 1024 by 768 and brings it forward each update. The size and depth given here hold only until
  // then.
  Sprite& c = *make_effect(f, 0, 0, level_layer::hud);
  value(c, alt::Effects::type) = effect_kind::full_screen_low;
  c.force_frame(kOverlayFrame);
  c.color = Color{0, 0, 0, c.color.a};
  c.set_width(static_cast<float>(w));
  c.set_height(static_cast<float>(h));
  c.move_to_back();
}

// Writes the position to the movement box and the picture to the hero sprite. The played scene
// calls it at in_bed (600) and skip_early calls it too, since its jump to 680 passes that step.
void in_bed(GameFrame& f) {
  value(box(f), alt::Mother::x) = kBedX;
  value(box(f), alt::Mother::y) = kBedY;
  value(box(f), alt::Mother::direction) = 1;
  Sprite& h = hero(f);
  h.set_visible(true);
  h.set_animation("Bed");
  h.force_frame(9);
}

// A puff of smoke scaled by a random factor, its picture's proportions kept.
Sprite& smoke_puff(GameFrame& f, double x, double y) {
  Sprite& s = *make_effect(f, x, y, level_layer::sprites);
  s.set_animation("Smoke 2");
  value(s, alt::Effects::movespeed) = 200 + random_int(201);
  value(s, alt::Effects::movedir) = 270;
  return s;
}

// The frequency is set after the sound has been started on the channel, so it applies to this
// sound and not to the one that played there before.
void channel_sound(GameFrame& f, sound_id::SoundId sound, int channel, double frequency) {
  play_sound_by_index(sound, channel, false);
  mark_channel(channel);
  set_channel_frequency(channel, frequency);
  (void)f;
}

// --- the quake ---

void quake_smoke(GameFrame& f) {
  // The caller adds the update's ticks to this timer, which the crashes before it also used, so
  // what they left over counts towards the first puff.
  double& every = value(anchor(f), alt::ViewAnchor::scene_timer2);
  if (every < 6) return;
  // Subtracting keeps the remainder and so the average pace: a timer at 7.5 goes to 1.5, not 0. At
  // most one puff comes per update.
  every -= 6;
  channel_sound(f, sound_id::boom, kCrashChannel, 0.2);
  const double y = 458 + random_int(96);
  const double x = 256 + random_int(768);
  Sprite& s = smoke_puff(f, x, y);
  const double w = s.get_width(), h = s.get_height();
  // The width divides below, so a picture without width keeps its size. Otherwise one factor
  // scales both sides: 100 by 80 with a draw of 1500 becomes 150 by 120.
  if (w != 0) {
    const double wide = w * (random_int(3000) / 1000.0);
    s.set_width(static_cast<float>(wide));
    s.set_height(static_cast<float>(h * (wide / w)));
  }
  s.color.a = kSmokeAlpha;
}

// Turns and lifts the gadget every update, and adds a puff at its foot every 8 ticks. At 40 pixels
// a second, the 140 ticks from 460 to 600 lift it about 93 pixels, from y 614 to about 521.
void rising_gadget(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != scene_kind::spinning_gadget) return;
    g.set_angle(static_cast<float>(g.get_angle() + dt() * 1000));
    g.set_y(g.exact_y - dt() * 40);
  });
  double& every = value(anchor(f), alt::ViewAnchor::scene_counter);
  if (every < 8) return;
  every -= 8;
  const int right = random_int(96);  // one draw to a declaration: the order is the step's, not the compiler's
  const int left = random_int(96);
  // The difference of two equal draws spreads the puffs evenly to both sides of the gadget's x of
  // 640, thickest in the middle. Draws of 70 and 20 give 690.
  const double x = 640 + right - left;
  smoke_puff(f, x, 544);
  if (scenes::base_effects_on(f)) channel_sound(f, sound_id::egg_crack, kGadgetChannel, 0.4);
}

// Runs from tick 100 until the rescue at 800. The windows overlap on purpose of the clock values:
// shaking, crashes, smoke and the rising gadget add to one another, and the timers they share are
// cleared at camera_down.
void quake(GameFrame& f) {
  FrameObject& a = anchor(f);
  FrameObject& cam = camera(f);
  if (scenes::one_shot(f, as_number(QuakeStep::rumble))) {
    show_skip_prompt(f);
    if (scenes::base_effects_on(f)) {
      play_sound_by_index(sound_id::quake, kRumbleChannel, true);
      mark_channel(kRumbleChannel);
      set_channel_volume(kRumbleChannel, -30 - att(f));
    }
  }
  if (scenes::in_window(f, as_number(QuakeStep::rumble_grows), as_number(QuakeStep::rumble_loud))) {
    // Climbs by 35 over 200 ticks, before the player's attenuation is taken off: -30 at tick 105,
    // -12.5 at 205 and close to 5 at 305. The gadget step then sets 8.
    set_channel_volume(kRumbleChannel, (scenes::clock(f) - 105) / 200 * 35 - 30 - att(f));
  }
  const auto shake = [&](double strength) {
    shake_view(cam, 4, strength);
  };
  if (scenes::in_window(f, as_number(QuakeStep::shakes), as_number(QuakeStep::crashes))) shake(2);
  if (scenes::in_window(f, as_number(QuakeStep::crashes), as_number(QuakeStep::smoke))) {
    shake(4);
    double& every = value(a, alt::ViewAnchor::scene_timer2);
    // Counts ticks, not updates, so the crashes keep their pace at any frame rate.
    every += frame_units();
    if (every >= 8) {
      every -= 8;
      if (scenes::base_effects_on(f)) {
        channel_sound(f, sound_id::boom, kCrashChannel, 0.2);
        set_channel_volume(kCrashChannel, -4 - att(f));
      }
    }
  }
  // The actor is looked up first, so one_shot is not called at all while there is no sword actor.
  if (scenes::first_actor(f, kSword) != nullptr && scenes::one_shot(f, as_number(QuakeStep::sword))) {
    FrameObject* harrik = first_of(f, type_id::N_Harrik);
    play_sound_call(f, sound_id::swing, 1.5, harrik != nullptr ? harrik->exact_x : 0, 0, {type_id::Demo});
    scenes::for_each_driver(f, kSword, [](FrameObject& d) {
      // Equal start and end frames hold the actor on that one picture. start() posed it on frame 1
      // in the same way.
      value(d, alt::Demo::animstart) = 3;
      value(d, alt::Demo::animend) = 3;
    });
  }
  if (scenes::one_shot(f, as_number(QuakeStep::gadget))) {
    set_channel_volume(kRumbleChannel, 8 - att(f));
    Sprite& g = new_sprite(f, type_id::Gadget, 640, 614, level_layer::sprites);
    value(g, alt::Gadget::kind) = scene_kind::spinning_gadget;
    g.force_frame(9);
  }
  if (scenes::in_window(f, as_number(QuakeStep::smoke), as_number(QuakeStep::in_bed))) {
    shake(8);
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
    quake_smoke(f);
  }
  if (scenes::in_window(f, as_number(QuakeStep::rises), as_number(QuakeStep::in_bed))) {
    value(a, alt::ViewAnchor::scene_counter) += frame_units();
    rising_gadget(f);
  }
  if (scenes::in_window(f, as_number(QuakeStep::in_bed), as_number(QuakeStep::rumble_fades))) {
    pause_channel(kCrashChannel);
    pause_channel(kGadgetChannel);
    play_sound_call(f, sound_id::boom, 0.5, 0, -3);
    play_sound_call(f, sound_id::explosion, 0.7, 0, 0);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
    in_bed(f);
  }
  if (scenes::in_window(f, as_number(QuakeStep::rumble_fades), as_number(QuakeStep::rescue))) {
    // Starts from the 8 set at the gadget step, so the volume does not leap, and falls by 1 every
    // 6 ticks: 8 at tick 605, -7 at 695 and about -24 when camera_down pauses the channel.
    set_channel_volume(kRumbleChannel, 8 - (scenes::clock(f) - 605) / 6 - att(f));
  }
  if (scenes::one_shot(f, as_number(QuakeStep::camera_down))) {
    // Both counters were the quake's interval timers. They are cleared here because this is the
    // last step that belongs to it.
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    value(a, alt::ViewAnchor::scene_counter) = 0;
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    pause_channel(kRumbleChannel);
    cam.set_y(cam.exact_y + 48);
    if (demo_mode(f)) {
      // The demo ends here: back to the start frame.
      set_level_flag(f, level_flag::npc_scenes, false);
      global_number(f, global_value::restart_request) = 1;
      global_number(f, global_value::restart_param) = 0;
      f.pending_frame_index = kStartFrameIndex;
    }
  }
}

// --- the rescue ---

// The companion at the lock, the room lit by day and the gadgets by the door.
void lockpick(GameFrame& f) {
  // Only the colour changes: each object's own alpha is carried over into the new value.
  for (int type : {type_id::FirstAreaBackdropB, type_id::FirstAreaBackdropA, type_id::VillageParallax,
                   type_id::FirstAreaBackdropC}) {
    for_each_instance(f, type, [](FrameObject& o) { o.color = Color{14, 134, 254, o.color.a}; });
  }
  // Builds an "x,y" text from the box's current x. With the protagonist still in bed at 5296 it
  // reads "5296,576".
  text(scenes::location(f), alt::LocationObject::scenery) = number_to_string(box(f).exact_x) + "," + number_to_string(576);
  Sprite* yeska = nullptr;
  FrameObject& d = scenes::make_actor(f, type_id::N_Yeska, 5438, 1376, kCompanion, &yeska);
  yeska->move_behind(hero(f));
  scenes::pose(d, "Lockpick", 4, 6);
  for (const auto& [x, y] : {std::pair{5280.0, 992.0}, std::pair{5344.0, 992.0}, std::pair{6048.0, 1376.0}}) {
    Sprite& g = new_sprite(f, type_id::Gadget, x, y, level_layer::sprites);
    g.force_frame(2);
    value(g, alt::Gadget::kind) = gadget_kind::box_body;
  }
}

// Returns whether the lock step ran in this update.
bool rescue(GameFrame& f) {
  // The answer is kept because covers() needs it later in the same update, to turn the cover
  // opaque at the moment the room changes behind it.
  const bool locked = scenes::one_shot(f, as_number(QuakeStep::lockpick));
  if (locked) lockpick(f);
  if (scenes::one_shot(f, as_number(QuakeStep::late_prompt))) show_skip_prompt(f);
  if (scenes::one_shot(f, as_number(QuakeStep::first_line))) say_wide(f, 167, -416, 376);
  if (scenes::one_shot(f, as_number(QuakeStep::blast))) {
    FrameObject& cam = camera(f);
    shake_view(cam, 10, 15);
    play_sound_call(f, sound_id::explosion, 0.8, 0, -4);
    Sprite& e = *make_effect(f, 5504, 1281, level_layer::front);
    e.set_animation("Explosion 2");
    e.set_width(e.get_width() * 3);
    e.set_height(e.get_height() * 3);
  }
  if (scenes::one_shot(f, as_number(QuakeStep::door_opens))) {
    say_wide(f, 170, -361, 456);
    play_sound_call(f, sound_id::swing, 0.8, 0, 0);
    // The same text is written by skip_late, because a skip from tick 955 on can come before this
    // step at 1095.
    text(hero(f), alt::Tavik::interact) = "4,roadblock";
  }
  if (scenes::one_shot(f, as_number(QuakeStep::second_line))) say_wide(f, 171, -416, 376);
  FrameObject* d = scenes::actor(f, kCompanion);
  if (d != nullptr && scenes::one_shot(f, as_number(QuakeStep::runs_right))) scenes::walk(*d, 5884, 500, "Run");
  // Her speed of 0 tells that the run is over. This step begins 5 ticks after the run order, so
  // the standstill before the run is not taken for the arrival.
  if (d != nullptr && value(*d, alt::Demo::speedx) == 0 &&
      scenes::span_reached(f, as_number(QuakeStep::stands_right), as_number(QuakeStep::escape))) {
    // Cuts the waiting short: if she stands at tick 1320 the clock goes straight to 1400 and the
    // line comes at once. Later steps keep their distance from the line, however long the run
    // took.
    scenes::jump_clock(f, as_number(QuakeStep::escape));
    say_wide(f, 172, -116, 376);
  }
  return locked;
}

// --- the escape ---

void run_to(FrameObject& d, double x) {
  scenes::walk(d, x, 500, "Run");
  // Both runs that use this go left, from 5884 to 5722 and on to 5374, so the direction is fixed
  // and not worked out from x.
  value(d, alt::Demo::direction) = -1;
}

// The companion faces the protagonist as he runs past: the k-th driver looks at NPC (k mod m), or
// at the list's stand-in when the room has no NPC.
void face_runner(GameFrame& f) {
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  const double x = value(box(f), alt::Mother::x);
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != kCompanion) return;
    // A positive difference means the protagonist is to the right: box x 5400 against an NPC at
    // 5374 gives 26 and so direction 1. k moves on only for companion drivers, because others
    // return before it.
    const double to = x - partner(f, type_id::NPC, k++)->exact_x;
    value(d, alt::Demo::direction) = to > 0 ? 1 : (to < 0 ? -1 : 0);
  });
}

void record_demo_end(GameFrame& f) {
  if (demo_mode(f)) {
    // An "enddemo" value already there is kept, and a frame without scene variables is passed
    // over.
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "enddemo", 0);
  }
}

// Ending for the played scene. skip_late does not come through here but calls scenes::end_scene
// itself, so a change meant for both endings has to be made in both.
void end_scene(GameFrame& f) {
  scenes::end_scene(f);
  scenes::remove_skip_prompt(f);
  set_level_flag(f, level_flag::npc_scenes, false);
  record_demo_end(f);
}

void escape(GameFrame& f) {
  FrameObject* d = scenes::actor(f, kCompanion);
  // Read before this update's run orders. The steps that use it begin 5 ticks after their order
  // (1450 and 1455, 1555 and 1560), when the speed is that of the run.
  const bool stands = d != nullptr && value(*d, alt::Demo::speedx) == 0;
  if (d != nullptr && scenes::one_shot(f, as_number(QuakeStep::runs_left))) run_to(*d, 5722);
  if (stands && scenes::span_reached(f, as_number(QuakeStep::stands_left), as_number(QuakeStep::back_line))) {
    // As in the rescue, arrival moves the clock on: standing at tick 1470 leads to 1550, and the
    // run back follows 5 ticks later.
    scenes::jump_clock(f, as_number(QuakeStep::back_line));
    say_wide(f, 174, -146, 376);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.move_to_front(); });
  }
  if (d != nullptr && scenes::one_shot(f, as_number(QuakeStep::runs_back))) run_to(*d, kCompanionHomeX);
  if (stands && scenes::span_reached(f, as_number(QuakeStep::stands_back), as_number(QuakeStep::waits))) {
    scenes::jump_clock(f, as_number(QuakeStep::waits));
    say_wide(f, 176, -466, 376);
  }
  if (scenes::one_shot(f, as_number(QuakeStep::third_line))) say_wide(f, 181, -466, 376);
  if (scenes::one_shot(f, as_number(QuakeStep::fourth_line))) say_wide(f, 185, -466, 376);
  if (scenes::one_shot(f, as_number(QuakeStep::wakes))) {
    // Goes on with the "Bed" animation that in_bed() had put on frame 9.
    hero(f).resume_animation();
    hero(f).set_animation_speed(12);
  }
  if (scenes::one_shot_span(f, as_number(QuakeStep::lands), as_number(QuakeStep::landed))) {
    scenes::play_from_start(hero(f), "Land");
    play_sound_call(f, sound_id::landing, 1.25, value(box(f), alt::Mother::x), 0);
  }
  if (scenes::one_shot(f, as_number(QuakeStep::last_line))) say_wide(f, 187, -466, 376);
  if (scenes::in_window(f, as_number(QuakeStep::runs_off), as_number(QuakeStep::stops))) {
    // Moves the box, not the sprite. The 43 ticks from 1900 to 1943 at 500 pixels a second make
    // about 358 pixels, from 5296 to about 5654, near the 5646 that skip_late sets.
    value(box(f), alt::Mother::x) += dt() * 500;
    hero(f).move_to_front();
    scenes::keep_animation(hero(f), "Running");
    face_runner(f);
  }
  if (scenes::one_shot_span(f, as_number(QuakeStep::stops), as_number(QuakeStep::stopped))) {
    hero(f).set_animation("Stills");
    hero(f).force_frame(1);
  }
  // Looked up before one_shot is asked, so the sound plays only when there is a prop to remove.
  const bool shelf = count_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) {
                       return p.exact_x == kShelfX && p.exact_y == kShelfY;
                     }) > 0;
  if (shelf && scenes::one_shot(f, as_number(QuakeStep::shelf))) {
    play_sound_call(f, sound_id::grab, 1, value(box(f), alt::Mother::x), 0, {type_id::RoomProp});
    destroy_props_at(f, kShelfX, kShelfY);
  }
  // Comes last, so that the steps above still see the scene's own clock. house2_scene4 checks the
  // scene step right after escape() returns.
  if (scenes::clock(f) >= as_number(QuakeStep::done)) end_scene(f);
}

// --- the covers ---

bool is_overlay(FrameObject& o) { return is_kind(o, effect_kind::view_overlay); }
bool is_cover(FrameObject& o) { return is_kind(o, effect_kind::full_screen_low); }

// Covers are brought forward first and overlays second, so an overlay ends up above a cover.
// Swapping the loops would swap what hides what.
void covers(GameFrame& f, bool locked_now) {
  if (scenes::one_shot(f, as_number(QuakeStep::cover))) scenes::black_overlay(f, 0);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_cover, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    s.set_width(1024);
    s.set_height(768);
    s.move_to_front();
    // The cover turns opaque as the companion comes to the lock, then fades.
    if (locked_now) {
      s.color.a = kOpaque;
      value(s, alt::Effects::subopacity) = 60;
    }
  });
  const double c = scenes::clock(f);
  bool covered = false;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_overlay, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    s.set_width(1280);
    s.set_height(720);
    s.move_to_front();
    if (c >= as_number(QuakeStep::cover_fades) && c < as_number(QuakeStep::fade_ends)) {
      // Reaches full opacity kPercent ticks after 485. The clamp holds it there until 630, since a
      // larger number would wrap round in the 8-bit alpha and show the room again.
      const double ramp = static_cast<float>(c - as_number(QuakeStep::cover_fades)) / kPercent * kOpaque;
      s.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(ramp), 0, kOpaque));
    }
    // The zero test makes this happen once for each overlay: the 60 written below keeps it from
    // passing again and from adding a new back cover in every update.
    if (c >= as_number(QuakeStep::skip_to) && value(s, alt::Effects::subopacity) == 0) {
      s.color.a = kOpaque;
      value(s, alt::Effects::subopacity) = 60;
      covered = true;
    }
  });
  // Done after the loop, so several overlays give one back cover and no effect is added while the
  // effects are being walked through.
  if (covered) {
    back_cover(f, 1024, 768);
    scenes::remove_skip_prompt(f);
  }
}

// --- the skips ---

void skip_early(GameFrame& f) {
  // Lands past the bed window (600 to 605) but before camera_down (795). So in_bed is called by
  // hand below, while that later step still clears the timers, stops the rumble and, in the demo,
  // leaves for the start frame.
  scenes::jump_clock(f, as_number(QuakeStep::skip_to));
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  pause_channel(kCrashChannel);
  in_bed(f);
  // An overlay left alive would meet the step at 680 in covers(), which would turn it opaque and
  // add a second back cover.
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_overlay, [](FrameObject& o) { o.destroy(); });
  back_cover(f, 1280, 720);
}

// From the companion's prompt on, a skip ends the scene where its escape would have left it: the
// companion by the open door.
void skip_late(GameFrame& f) {
  // Writes the end state directly, whatever steps have already run: a skip at tick 960 comes
  // before the door, the music change and the shelf, one at 1970 after them. Repeating them has to
  // be harmless.
  value(box(f), alt::Mother::x) = 5646;
  scenes::play_from_start(hero(f), "Default");
  value(box(f), alt::Mother::direction) = 1;
  text(hero(f), alt::Tavik::interact) = "4,roadblock";
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) {
    scenes::pose(d, "Default", 0);
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::movex) = 0;
    // Target and speed are cleared along with the move, because the skip can come in the middle of
    // a run.
    value(d, alt::Demo::speedx) = 0;
    d.set_x(kCompanionHomeX);
  });
  destroy_props_at(f, kShelfX, kShelfY);
  change_music_call(f, 2, 1, 0, 0, {type_id::HudPiece});
  lock_bgm(f);
  // The root's flag and the prompt stay: the room's group runs nothing at scene 0, and the HUD
  // takes the prompt away once the movement box is out of its cutscene.
  scenes::end_scene(f);
  value(box(f), alt::Mother::direction) = 1;
  record_demo_end(f);
}

// Sets the stage once: hides N_Wenzi, starts the clock and music, and makes the bed and sword
// actors that later steps find by their ids.
void start(GameFrame& f) {
  for_each_instance(f, type_id::N_Wenzi, [](FrameObject& w) {
    if (Sprite* s = as_sprite(&w)) s->set_visible(false);
  });
  scenes::start_clock(f);
  play_music_layers_call(f, 0, 14, 0, 0);
  change_music_call(f, 0, 1, 0.5, 0);
  destroy_props_at(f, 368, 244);
  Sprite* who = nullptr;
  FrameObject& bed = scenes::make_actor(f, type_id::N_Drusanne, 914, 308, kBed);
  text(bed, alt::Demo::animation) = "Bed";
  value(bed, alt::Demo::direction) = -1;
  FrameObject& sword = scenes::make_actor(f, type_id::N_Harrik, 818, 544, kSword, &who);
  scenes::pose(sword, "Sword", 1, 1);
  value(sword, alt::Demo::direction) = -1;
}

}  // namespace

namespace scenes {

void house2_scene4(GameFrame& f) {
  if (clock(f) == as_number(QuakeStep::start)) start(f);
  // Sizes the overlays only before tick 480. From there covers() does it, at the same 1280 by 720.
  if (clock(f) < as_number(QuakeStep::cover)) size_black_overlays(f, 1280, 720);
  if (in_window(f, as_number(QuakeStep::black_lifts), as_number(QuakeStep::black_lifts) + 5)) fade_out_black_overlays(f, 100);
  if (in_window(f, as_number(QuakeStep::rumble), as_number(QuakeStep::rescue))) quake(f);
  bool locked_now = false;
  if (in_window(f, as_number(QuakeStep::rescue), as_number(QuakeStep::escape))) locked_now = rescue(f);
  // Tied to the line being on screen and not to a tick. skip_late makes the same music change,
  // since it may come before this line.
  if (once(f, 2, text_shows(f, 171))) {
    change_music_call(f, 2, 1, 0, 0, {type_id::MenuElement});
    lock_bgm(f);
  }
  if (clock(f) >= as_number(QuakeStep::escape)) escape(f);
  // Ended: a skip confirmed in the end's update (its prompt destroyed but still selected) would
  // take the clock from 0 as an early skip and put the protagonist back in bed under a cover.
  if (value(anchor(f), alt::ViewAnchor::scene_step) != 4) return;
  if (clock(f) >= as_number(QuakeStep::cover)) {
    global_number(f, global_value::scratch_counter) = 0;
    covers(f, locked_now);
  }
  // The clock moves after the steps, so they work with the old value, while the skip limits below
  // compare the new one.
  advance_clock_while_held(f);
  if (!skip_confirmed(f)) return;
  // From the bed until the companion's prompt a skip does nothing.
  if (clock(f) < as_number(QuakeStep::skip_to)) {
    skip_early(f);
  } else if (clock(f) >= as_number(QuakeStep::late_prompt) && clock(f) < as_number(QuakeStep::done)) {
    skip_late(f);
  }
}

}  // namespace scenes
