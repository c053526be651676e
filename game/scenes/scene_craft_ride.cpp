// Blocky room 13+: the craft ride. Two villagers hang from a swinging craft; in scene 1 the
// protagonist and the companion ride along and the game moves to house 3+; in scene 2 the hurt
// protagonist and the companion drop into the water and the game moves to the desert.

#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/channels.h"

namespace {

// The steps of scene 1, by the tick where each begins.
enum class RideStep : int {
  start = 0,
  camera_slows = 390,
  camera_stops = 410,
  line = 440,        // text 236
  fade = 450,
  fade_ramp = 455,
  done = 520,
};
// The steps of scene 2.
enum class FallStep : int {
  start = 0,
  creak = 10,
  protagonist_drops = 43,
  companion_drops = 57,
  fade = 340,
  sound_fades = 345,
  fade_ramp = 455,
  done = 580,
};

constexpr double kLineActor = 25;  // the Demo that marks where scene 1's text goes
// The scene sound loop plays on the first channel.
constexpr int kLoopChannel = 0;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }

bool is_hook(FrameObject& p) { return value(p, alt::BossPart::part_class) == 1; }

// The villagers hang from the craft's hook part, and follow its swing.
void hang_villagers(GameFrame& f) {
  // Takes at most eight hooks and deals the villagers of each type out over them in turn. With no
  // hook the early return keeps the modulo below from dividing by zero.
  std::array<FrameObject*, 8> hooks{};
  size_t count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (is_hook(p) && count < hooks.size()) hooks[count++] = &p;
  });
  if (count == 0) return;
  struct Hang {
    int type;
    double reach, turn;
  };
  // Each villager keeps a fixed distance from the hook, at the part's angle less his turn, so the
  // swing carries him round with it. With the craft level, N_Ibbet gets 280 * cos(-147), about 235
  // to the left of the hook.
  for (const Hang& h : {Hang{type_id::N_Ibbet, 280, 147}, Hang{type_id::N_Sarrick, 220, 136}}) {
    size_t i = 0;
    for_each_instance(f, h.type, [&](FrameObject& who) {
      FrameObject& part = *hooks[i++ % count];
      const double a = part.get_angle() - h.turn;
      who.set_position(part.exact_x + h.reach * cos_deg(a), part.exact_y + h.reach * sin_deg(a));
      who.move_behind(part);
    });
  }
}

// Every Demo stands where the i-th hanging villager is.
void demos_on_villagers(GameFrame& f) {
  // Must run after hang_villagers, which sets the positions copied here. In scene 1 this brings
  // the kLineActor Demo from (0, 0) to the villager, and the text is then placed from it.
  std::array<FrameObject*, 8> hanging{};
  size_t count = 0;
  for_each_instance(f, type_id::N_Sarrick, [&](FrameObject& s) {
    if (count < hanging.size()) hanging[count++] = &s;
  });
  if (count == 0) return;
  size_t i = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    FrameObject& s = *hanging[i++ % count];
    d.set_position(s.exact_x, s.exact_y);
  });
}

void craft(GameFrame& f, double x) {
  // The part number serves as both frame and part_class, so part 1 is the one is_hook finds. Each
  // part goes to the back as it is made, which leaves part 2 behind part 1.
  for (int part = 1; part <= 2; ++part) {
    Sprite& p = new_sprite(f, type_id::BossPart, x, 632, level_layer::sprites);
    p.set_animation("Random");
    p.force_frame(part);
    p.move_to_back();
    value(p, alt::BossPart::part_class) = part;
  }
}

void swing_craft(GameFrame& f, double phase) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) { p.set_angle(static_cast<float>(3 * sin_deg(phase))); });
}

void wrap(double& v) {
  if (v >= kFullTurn) v -= kFullTurn;
}

void destroy_demos(GameFrame& f) { scenes::destroy_actors(f); }

void clear_scene(GameFrame& f, std::initializer_list<alt::ValueSlot> slots, const char* next_room) {
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  for (alt::ValueSlot s : slots) value(a, s) = 0;
  // With the clock at 0, advance_clock does nothing and the next run of a scene begins at its
  // setup. Unlike scenes::end_scene, nothing here calls unlock_player or resets Mother::cutscene.
  scenes::jump_clock(f, 0);
  scenes::request_room(f, next_room);
  set_level_flag(f, level_flag::npc_scenes, false);
}

// --- scene 1 ---

void ride_setup(GameFrame& f) {
  if (effects_volume(f) > 0) {
    play_sound_by_index(sound_id::thunder, kLoopChannel, true);
    mark_channel(kLoopChannel);
    set_channel_frequency(kLoopChannel, 0.5);
  }
  craft(f, 1436);
  for (int type : {type_id::N_Ibbet, type_id::N_Sarrick}) {
    // The position is a placeholder: hang_villagers moves both to the hook later in the same
    // update. The negated width mirrors them.
    Sprite& who = new_sprite(f, type, -50, 0, level_layer::sprites);
    who.set_width(static_cast<float>(-who.get_width()));
  }
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, 1100, 664, level_layer::sprites);
  yeska.set_animation("Stills");
  yeska.force_frame(1);
  Sprite& hero = scenes::protagonist_sprite(f);
  hero.set_animation("Stills");
  hero.force_frame(3);
  hero.move_to_front();
  hero.set_visible(true);
  value(box(f), alt::Mother::x) = 1196;
  value(box(f), alt::Mother::y) = 664;
  Sprite& mark = new_sprite(f, type_id::Demo, 0, 0, level_layer::sprites);
  value(mark, alt::Demo::id) = kLineActor;
}

void ride_motion(GameFrame& f) {
  const double c = scenes::clock(f);
  FrameObject& cam = camera(f);
  if (c < as_number(RideStep::camera_slows)) cam.set_x(cam.exact_x + 30 * dt());
  if (c < as_number(RideStep::camera_stops)) cam.set_x(cam.exact_x + 60 * dt());
  FrameObject& a = anchor(f);
  double& swing = value(a, alt::ViewAnchor::scene_timer2);
  double& bob = value(a, alt::ViewAnchor::scene_counter);
  wrap(swing);
  wrap(bob);
  swing_craft(f, swing);
  for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { y.set_y(632 + 3 * sin_deg(bob)); });
  // The box bobs a quarter turn ahead of the companion, so the two do not rise together: at bob 0
  // she is at 632 and the box at 635.
  value(box(f), alt::Mother::y) = 632 + 3 * sin_deg(bob + kQuarterTurn);
}

void ride(GameFrame& f) {
  FrameObject& a = anchor(f);
  // Tested before the other steps, and the return matters: clear_scene has put the clock at 0,
  // which the start test below would take for a new ride. A skip asks for blocky 13+ again, while
  // the played-out ride goes to house 3+.
  if (scenes::skip_confirmed(f)) {
    destroy_demos(f);
    clear_scene(f, {alt::ViewAnchor::scene_timer2}, "99,blocky,13+,1,1");
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::village17, 15);
    return;
  }
  // Stops short of 455 so that it fades the opening cover but not the closing overlay. That one is
  // made further down, in the update whose one-shot lifts the clock to at least 455, so it never
  // gets this fade-out rate.
  if (scenes::clock(f) > 1 && scenes::clock(f) < as_number(RideStep::fade_ramp)) scenes::fade_out_black_overlays(f, 60);
  if (scenes::clock(f) == as_number(RideStep::start)) {
    scenes::start_clock(f);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    camera(f).set_x(640);
    Sprite& cover = scenes::black_overlay(f, kOpaque);
    cover.set_width(1024);
    cover.set_height(768);
    lock_player(f);
    show_skip_prompt(f);
    value(box(f), alt::Mother::cutscene) = 1;
    ride_setup(f);
  }
  if (scenes::clock(f) >= 1) {
    value(box(f), alt::Mother::speed2) = 0;
    value(box(f), alt::Mother::multiy) = 0;
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_visible(true); });
    // These phases run on while a dialogue hold stops the scene clock, so the craft keeps swinging
    // under the text. At 1 and 4 degrees a tick, a swing takes 360 ticks and a bob 90.
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
    value(a, alt::ViewAnchor::scene_counter) += 4 * frame_units();
    ride_motion(f);
  }
  hang_villagers(f);
  demos_on_villagers(f);
  // The mark is tested first, so that without one the one-shot stays unspent for the fallback
  // below. When this step runs, it leaves the clock at 445 or more and advanced_from at 440 or
  // more, and the fallback's test then fails.
  if (FrameObject* mark = scenes::first_actor(f, kLineActor); mark != nullptr && scenes::one_shot(f, as_number(RideStep::line))) {
    scenes::say_at(f, 236, mark->exact_x - 64, mark->exact_y - 180, level_layer::hud);
  }
  if (scenes::one_shot(f, as_number(RideStep::fade))) {
    Sprite& black = scenes::black_overlay(f, 0);
    black.set_width(1024);
    black.set_height(768);
    scenes::remove_skip_prompt(f);
  }
  // Called on every update but does nothing before 455. At 2 percent a tick the view is half black
  // at 480 and fully black at 505, 15 ticks ahead of the room change.
  scenes::fade_in_black_overlays(f, as_number(RideStep::fade_ramp), 2);
  // Without the marking Demo the text still shows, at the first Demo.
  if (scenes::one_shot(f, as_number(RideStep::line))) {
    FrameObject& first = *first_of(f, type_id::Demo);
    scenes::say_at(f, 236, first.exact_x - 128, first.exact_y - 180, level_layer::hud);
  }
  if (scenes::clock(f) >= as_number(RideStep::done)) {
    destroy_demos(f);
    clear_scene(f, {alt::ViewAnchor::scene_timer2, alt::ViewAnchor::scene_counter}, "99,house,3+,1,0");
    return;
  }
  scenes::advance_clock(f, true);
}

// --- scene 2 ---

void splash(GameFrame& f, double x) {
  FrameObject& a = anchor(f);
  Sprite& s = *make_random(f, x, global_number(f, global_value::view_height) + a.exact_y - 64, level_layer::sprites);
  value(s, alt::Randoms::type) = random_type::generator;
  value(s, alt::Randoms::Generator::kind) = generator_kind::debris;
}

void fall_setup(GameFrame& f) {
  craft(f, 1648);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_visible(true); });
  new_sprite(f, type_id::N_Ibbet, -50, 0, level_layer::sprites);
  new_sprite(f, type_id::N_Sarrick, -50, 0, level_layer::sprites);
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, 1408, 382, level_layer::sprites);
  yeska.set_animation("Stills");
  yeska.force_frame(2);
  Sprite& hero = scenes::protagonist_sprite(f);
  hero.set_animation("Hurt");
  hero.force_frame(6);
  hero.move_to_front();
  value(box(f), alt::Mother::multiy) = 0.5;
  value(box(f), alt::Mother::x) = 1536;
  value(box(f), alt::Mother::y) = 302;
  hero.set_angle(kHalfTurn);
}

void fall(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (scenes::clock(f) == as_number(FallStep::start)) {
    scenes::start_clock(f);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
    value(camera(f), alt::Scroll::mode) = 0;
    Sprite& cover = *make_effect(f, 0, 0, level_layer::hud);
    cover.force_frame(23);
    cover.color = Color{0, 0, 0, kOpaque};
    cover.set_width(1280);
    cover.set_height(720);
    // Being a front_effect and not a view_overlay keeps this cover out of the black overlay
    // helpers: it has its own subopacity, and the ramp from 455 does not touch it.
    value(cover, alt::Effects::type) = effect_kind::front_effect;
    value(cover, alt::Effects::subopacity) = 300;
    lock_player(f);
    value(box(f), alt::Mother::cutscene) = 1;
    fall_setup(f);
  }
  if (scenes::clock(f) >= 1) {
    double& swing = value(a, alt::ViewAnchor::scene_timer2);
    swing += frame_units();
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_x(p.exact_x - 50 * dt()); });
    camera(f).set_x(camera(f).exact_x + 50 * dt());
    if (scenes::one_shot(f, as_number(FallStep::creak))) play_sound_call(f, sound_id::whoosh, 1, 0, -2);
    wrap(swing);
    swing_craft(f, swing);
    const double c = scenes::clock(f);
    // The clock is a factor here, so the fall speeds up: the rate is 140 at tick 10 and 700 at
    // tick 50.
    for_each_instance(f, type_id::N_Yeska, [&](FrameObject& y) { y.set_y(y.exact_y + c * 14 * dt()); });
  }
  hang_villagers(f);
  // The jump to 50 leaves the window, so the step runs once: reached at 44, it moves the clock on
  // by 6. The sound and the splash read the box's position before its x is set to 16.
  if (scenes::in_window(f, as_number(FallStep::protagonist_drops), 50)) {
    scenes::jump_clock(f, 50);
    play_sound_call(f, sound_id::splash, 1, box(f).exact_x, 0);
    splash(f, box(f).exact_x);
    value(box(f), alt::Mother::x) = 16;
  }
  if (scenes::in_window(f, as_number(FallStep::companion_drops), 65)) {
    scenes::jump_clock(f, 65);
    const double x = first_of(f, type_id::N_Yeska)->exact_x;
    play_sound_call(f, sound_id::splash, 1.2, x, 0);
    splash(f, x);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.set_visible(false); });
  }
  if (scenes::one_shot(f, as_number(FallStep::fade))) {
    value(camera(f), alt::Scroll::mode) = 0;
    Sprite& black = scenes::black_overlay(f, 0);
    black.set_width(1280);
    black.set_height(720);
    scenes::remove_skip_prompt(f);
  }
  if (scenes::clock(f) >= as_number(FallStep::sound_fades)) {
    // At 1 percent a tick, half the ride's pace, the view is fully black at 555, 25 ticks before
    // the room change.
    scenes::fade_in_black_overlays(f, as_number(FallStep::fade_ramp), 1);
    const double setting = f.settings() != nullptr ? f.settings()->get_number("setting3") : 0;
    // Drops by 1 every 5 ticks, from a level that depends on the setting. With setting 9 it is 1
    // at tick 345 and -9 at 395; with setting 4 the last term takes off 15, so it starts at -14.
    set_channel_volume(kLoopChannel,
                       1 - (scenes::clock(f) - as_number(FallStep::sound_fades)) / 5 - (1 - (setting + 1) / 10) * 30);
  }
  if (scenes::clock(f) >= as_number(FallStep::done)) {
    pause_channel(kLoopChannel);
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "night", 0);
    clear_scene(f, {alt::ViewAnchor::scene_timer2}, "99,desert,2+,1,1");
    return;
  }
  scenes::advance_clock(f, true);
}

}  // namespace

void blocky_room13_scene(GameFrame& f) {
  // A finished ride sets scene_step to 0, so the second test does not start the fall in the same
  // update.
  if (value(anchor(f), alt::ViewAnchor::scene_step) == 1) ride(f);
  if (value(anchor(f), alt::ViewAnchor::scene_step) == 2) fall(f);
}
