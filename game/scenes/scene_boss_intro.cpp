// Blocky room 12+: the room's scene group and scene 1, before the arena boss. The companion runs
// in, a soldier carries an item in, puts it down and stares; the item flies up and bursts, the
// boss shows, and the arena is walled for the fight with the companion as an ally. In the boss
// rush the scene shortens itself.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"

namespace {

// The steps, by the tick where each begins.
enum class IntroStep : int {
  start = 0,
  companion_stands = 150,  // text 221
  soldier_walks = 155,
  soldier_stands = 400,
  startled = 500,
  line = 540,  // text 222
  soldier_leaves = 640,
  puts_down = 700,
  soldier_returns = 720,
  stares = 850,  // text 223
  thrown = 855,
  // Shares its tick with burst. No item has been made on that path, so thrown_item is not called
  // there.
  rush_to = 894,
  burst = 894,
  boss_shown = 915,
  boss_wakes = 960,
  camera_back = 1025,
  soldier_goes = 1040,  // text 224
  done = 1150,
};

// These ids tie a driver to its part in the scene. The soldier's 25 is also compared with the
// speaker of a MenuElement when his lines are closed.
constexpr double kCompanion = 100, kSoldier = 25;
constexpr double kArenaCameraX = 896, kArenaCameraY = 360;
constexpr int kItemFrame = 42, kFlashFrame = 23, kBurstFrame = 7;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }
// Multiplies the soldier's walking speeds: boost level 0 gives 1, level 1 gives 1.33.
double boost(GameFrame& f) { return global_number(f, global_value::boost_level) * 0.33 + 1; }
// A point 88 pixels past the right edge of the view. With the anchor at 300 and a view 1000 wide
// it is 1388.
double beyond_view(GameFrame& f) { return global_number(f, global_value::view_width) + anchor(f).exact_x + 88; }
double& scene_number(GameFrame& f) { return value(anchor(f), alt::ViewAnchor::scene_step); }

bool is_item(FrameObject& e) { return value(e, alt::Effects::type) == scene_kind::carried_item; }

void tint_boss_white(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.color = Color{255, 255, 255, p.color.a}; });
}

void set_controllers(GameFrame& f, alt::ValueSlot slot, double v) {
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) { value(c, slot) = v; });
}

// Changes roadblock gadgets and leaves other kinds alone. With `home` set, values 8 and 9 are
// copied into 4 and 5 as well; of the three calls, the one in skip asks for that.
void open_gates(GameFrame& f, bool home) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    value(g, alt::Gadget::value11) = 0;
    value(g, alt::Gadget::value7) = -100;
    if (Sprite* s = as_sprite(&g)) s->force_frame(11);
    if (home) {
      value(g, alt::Gadget::value4) = value(g, alt::Gadget::value8);
      value(g, alt::Gadget::value5) = value(g, alt::Gadget::value9);
    }
  });
}

// Moves the clock to 1150, the step where boss_intro calls end, so the fight is not set up here.
// What the passed steps would have left behind has to be made good by hand: the camera height, a
// visible white boss, no item and open gates.
void skip(GameFrame& f) {
  scenes::jump_clock(f, as_number(IntroStep::done));
  FrameObject& cam = camera(f);
  cam.set_y(kArenaCameraY);
  value(cam, alt::Scroll::slidey) = 0;
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    value(c, alt::N_Controller::value30) = 0;
    if (Sprite* s = as_sprite(&c)) s->set_visible(true);
  });
  tint_boss_white(f);
  cam.set_x(kArenaCameraX);
  value(box(f), alt::Mother::direction) = -1;
  // The soldier's lines close.
  for_each_instance(f, type_id::MenuElement, [](FrameObject& m) {
    // Lines of other speakers are left as they are.
    if (value(m, alt::MenuElement::speaker) != kSoldier) return;
    value(m, alt::MenuElement::life) = 10;
    value(m, alt::MenuElement::glyph_counter) = 2;
    value(m, alt::MenuElement::next_text_id) = 0;
  });
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_item, [](FrameObject& e) { e.destroy(); });
  open_gates(f, true);
}

// Called while the clock stands at 0 and the player has finished walking to the starting place.
// Both actors are made here, but the companion alone gets a move; the soldier waits out of view
// until tick 155.
void start(GameFrame& f) {
  scenes::start_clock(f);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  change_music_call(f, 0, 1, 0.5, 0);
  value(box(f), alt::Mother::direction) = -1;
  scenes::play_from_start(hero(f), "Hands on Hips");
  // The boss rush passes over the burst, where the boss is otherwise tinted, so it is done at
  // once.
  if (boss_rush(f)) tint_boss_white(f);
  scenes::remove_party_faces(f);
  Sprite* yeska = nullptr;
  // make_actor returns the Demo that drives the actor and hands back the visible sprite through
  // its last argument, so moves go to `companion` and drawing order to `yeska`.
  FrameObject& companion = scenes::make_actor(f, type_id::N_Yeska, box(f).exact_x, box(f).exact_y, kCompanion, &yeska);
  yeska->move_behind(hero(f));
  // The target is 128 to the left of the box's own x value: with 960 there, the companion runs to
  // 832.
  scenes::walk(companion, value(box(f), alt::Mother::x) - 128, 500, "Run");
  value(companion, alt::Demo::direction) = -1;
  FrameObject& soldier = scenes::make_actor(f, type_id::N_Soldier, beyond_view(f), box(f).exact_y, kSoldier);
  text(soldier, alt::Demo::animation) = "Walk";
  value(soldier, alt::Demo::direction) = -1;
}

// Runs when the companion's speed has dropped to 0 between ticks 1 and 150. Both branches move the
// clock to the end of that window or past it, so an arrival is handled once.
void companion_arrives(GameFrame& f, FrameObject& d) {
  if (!boss_rush(f)) {
    scenes::jump_clock(f, as_number(IntroStep::companion_stands));
    scenes::say(f, 221, -212, 150);
    show_skip_prompt(f);
    return;
  }
  scenes::jump_clock(f, as_number(IntroStep::rush_to));
  scenes::pose(d, "Shotgun Idle");
  value(d, alt::Demo::direction) = 1;
  open_gates(f, false);
}

// Drives the soldier's three walks in the same way: a one-shot sets target and speed, and from 5
// ticks later a speed of 0 means that he has arrived, since the actor group clears speedx then.
// The clock then jumps to the next step, so the scene does not wait out the rest of the time
// allowed for the walk.
void soldier(GameFrame& f, FrameObject& d) {
  if (scenes::one_shot(f, as_number(IntroStep::soldier_walks))) {
    value(d, alt::Demo::movex) = 1248;
    // At boost level 0 this is 100 pixels a second; his later walks use 400 and 500 as the base.
    value(d, alt::Demo::speedx) = boost(f) * 100;
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& s) {
      if (Sprite* sp = as_sprite(&s)) sp->set_animation_speed(9);
    });
  }
  if (value(d, alt::Demo::speedx) == 0 &&
      scenes::span_reached(f, as_number(IntroStep::soldier_walks) + 5, as_number(IntroStep::soldier_stands))) {
    scenes::pose(d, "Default");
    scenes::jump_clock(f, as_number(IntroStep::soldier_stands));
    value(box(f), alt::Mother::direction) = 1;
    scenes::play_from_start(hero(f), "Hands on Hips");
  }
  if (scenes::one_shot(f, as_number(IntroStep::soldier_leaves))) {
    scenes::walk(d, beyond_view(f), boost(f) * 400, "Walk");
    value(d, alt::Demo::direction) = 1;
  }
  if (value(d, alt::Demo::speedx) == 0 &&
      scenes::span_reached(f, as_number(IntroStep::soldier_leaves) + 5, as_number(IntroStep::puts_down))) {
    value(d, alt::Demo::direction) = -1;
    // His walk has ended past the right edge of the view, so the new height and the item made
    // below appear out of sight.
    d.set_y(704);
    scenes::jump_clock(f, as_number(IntroStep::puts_down));
    value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
    Sprite& item = *make_effect(f, d.exact_x, d.exact_y, level_layer::sprites);
    value(item, alt::Effects::type) = scene_kind::carried_item;
    item.force_frame(kItemFrame);
    value(camera(f), alt::Scroll::slidey) = 408;
    open_gates(f, false);
  }
  if (scenes::one_shot(f, as_number(IntroStep::soldier_returns))) {
    value(d, alt::Demo::movex) = 920;
    value(d, alt::Demo::speedx) = boost(f) * 400;
  }
  if (value(d, alt::Demo::speedx) == 0 &&
      scenes::span_reached(f, as_number(IntroStep::soldier_returns) + 5, as_number(IntroStep::stares))) {
    scenes::pose(d, "Look Away", 5, 5);
    // Putting the clock at 850 also ends the carrying at the bottom of this function, so the item
    // keeps its last place for thrown_item.
    scenes::jump_clock(f, as_number(IntroStep::stares));
    scenes::say_at(f, 223, d.exact_x + 80, d.exact_y - 56, level_layer::hud);
    value(box(f), alt::Mother::direction) = -1;
  }
  if (scenes::clock(f) < as_number(IntroStep::stares)) {
    // The soldier carries the item until he puts it down for good.
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_item,
                   [&](FrameObject& e) { e.set_position(d.exact_x - 14, d.exact_y - 56); });
  }
}

// boss_intro calls this while an item exists. The burst destroys the item, so whatever belongs to
// the burst has to happen within that one call.
void thrown_item(GameFrame& f) {
  if (scenes::one_shot(f, as_number(IntroStep::stares))) {
    play_sound_call(f, sound_id::wrench_spin, 1.2, 0, -2, {type_id::Effects});
    const double mid = global_number(f, global_value::view_width) * 0.5 + anchor(f).exact_x;
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_item, [&](FrameObject& e) {
      e.set_x(mid);
      value(e, alt::Effects::angle) = 400;
      // The upward speed at the start; it is negative because y grows downwards.
      value(e, alt::Effects::variable5) = -950;
    });
  }
  if (scenes::in_window(f, as_number(IntroStep::thrown), as_number(IntroStep::boss_shown))) {
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_item, [](FrameObject& e) {
      double& rise = value(e, alt::Effects::variable5);
      e.set_y(e.exact_y + rise * dt());
      // Gravity for the throw. From -950 the speed reaches 0 after about 0.42 seconds, some 198
      // pixels up, and the item then begins to fall.
      rise += dt() * 2280;
    });
  }
  // Everything below belongs to the burst and runs once.
  if (!scenes::one_shot_span(f, as_number(IntroStep::burst), as_number(IntroStep::boss_shown))) return;
  play_sound_call(f, sound_id::tick, 1.5, 0, -2, {type_id::Effects});
  play_sound_call(f, sound_id::discovery, 1.5, 0, -5, {type_id::Effects});
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_item, [](FrameObject& e) { e.destroy(); });
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    if (Sprite* s = as_sprite(&c)) s->set_visible(true);
  });
  Sprite& flash = *make_effect(f, 0, 0, level_layer::hud);
  flash.force_frame(kFlashFrame);
  // Stretched over the full screen size, so the flash covers the picture whatever the resolution.
  flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(flash, alt::Effects::subopacity) = 1300;
  value(flash, alt::Effects::type) = effect_kind::front_effect;
  // The red burst needs a boss to take its position from; without one it is left out and the flash
  // still shows.
  if (FrameObject* boss = first_of(f, type_id::N_Controller)) {
    Sprite& burst = *make_effect(f, boss->exact_x, boss->exact_y, level_layer::sprites);
    burst.force_frame(kBurstFrame);
    burst.color = Color{255, 0, 0, burst.color.a};
    value(burst, alt::Effects::resize) = 600;
    value(burst, alt::Effects::subopacity) = 200;
    burst.move_behind(*boss);
  }
  tint_boss_white(f);
  // Stays at 0 until tick 960, where boss_intro sets it to 5.
  set_controllers(f, alt::N_Controller::value30, 0);
}

// The fight begins: the arena walled, the companion an ally, the boss bar and its music.
void end(GameFrame& f) {
  FrameObject& a = anchor(f);
  // boss_intro is run for step 1 alone, so 0 ends the scene.
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  FrameObject& cam = camera(f);
  cam.set_y(kArenaCameraY);
  value(cam, alt::Scroll::slidey) = 0;
  value(box(f), alt::Mother::cutscene) = 0;
  FrameObject& loc = scenes::location(f);
  // A cell that cannot be real makes the camera rebuild the mini-map. (The room-change trigger
  // is another slot: set, it would load the square again and the fight would be gone.)
  cell(loc, alt::LocationObject::current_cell) = Value(1000.0);
  value(loc, alt::LocationObject::last_cell) = 1001;
  unlock_player(f);
  show_boss_health_bar_call(f, 3, 0);
  change_music_call(f, 3, 1, 0, 0);
  // Current and target position are made equal, so the camera has nowhere left to go. The y pair
  // reads exact_y back and therefore has to come after set_y above.
  value(cam, alt::Scroll::x) = cam.exact_x;
  value(cam, alt::Scroll::gox) = cam.exact_x;
  value(cam, alt::Scroll::y) = cam.exact_y;
  value(cam, alt::Scroll::goy) = cam.exact_y;
  set_controllers(f, alt::N_Controller::value26, 1);
  value(hero(f), alt::Tavik::idle) = 1;
  // The two drivers go in different ways. The destroy value makes the actor group remove the
  // soldier's sprite together with its Demo, while the companion loses just the Demo: her sprite
  // is still needed below to place the ally.
  scenes::for_each_driver(f, kSoldier, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { d.destroy(); });
  // Two walls 960 pixels apart close the arena. Their wall_id marks them as belonging to this
  // fight.
  for (double x : {384.0, 1344.0}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, -32, level_layer::collisions);
    wall.set_width(64);
    wall.set_height(192);
    value(wall, alt::ObstacleBox::wall_id) = scene_kind::arena_wall;
  }
  if (FrameObject* yeska = first_of(f, type_id::N_Yeska)) {
    // The ally starts where the companion's sprite stands, cut to whole pixels.
    Sprite& ally = new_sprite(f, type_id::NPC, trunc_i32(yeska->exact_x), trunc_i32(yeska->exact_y), level_layer::sprites);
    value(ally, alt::NPC::type) = npc_kind::shotgun_companion;
    value(ally, alt::NPC::notenemy) = 1;
  }
  set_level_flag(f, level_flag::npc_scenes, false);
}

// One pass of the scene. A skip comes first, so the steps below already see the new clock. The
// soldier is handled before the item, which therefore follows his position of the same pass, and
// the clock advances last, after the steps have been tested against it.
void boss_intro(GameFrame& f) {
  if (scenes::skip_confirmed(f)) skip(f);
  // While the player is still being walked to the starting place, neither start nor the camera's
  // glide begins.
  const bool walking_in = value(box(f), alt::Mother::move1) == special_state::walk_to_place;
  if (scenes::clock(f) == as_number(IntroStep::start) && !walking_in) start(f);
  if (!walking_in) {
    FrameObject& cam = camera(f);
    // Covers 5 * dt of the remaining distance on each pass: at 60 passes a second that is a
    // twelfth, so from 120 pixels away it moves 10. The glide slows as it gets near.
    cam.set_x(cam.exact_x + (kArenaCameraX - cam.exact_x) * 5 * dt());
  }
  if (FrameObject* d = scenes::actor(f, kCompanion);
      d != nullptr && value(*d, alt::Demo::speedx) == 0 && scenes::in_window(f, 1, as_number(IntroStep::companion_stands))) {
    companion_arrives(f, *d);
  }
  if (FrameObject* d = scenes::actor(f, kSoldier)) soldier(f, *d);
  if (scenes::one_shot(f, as_number(IntroStep::startled))) {
    scenes::play_from_start(hero(f), "Scared");
    play_sound_call(f, sound_id::hurt, 1.2, 0, 0);
    scenes::emote_mark(f, 27);
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { scenes::pose(d, "Scared", 6, 6); });
  }
  if (scenes::one_shot(f, as_number(IntroStep::line))) scenes::say(f, 222, 288, 178);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_item) > 0) thrown_item(f);
  if (scenes::one_shot(f, as_number(IntroStep::boss_wakes))) set_controllers(f, alt::N_Controller::value30, 5);
  if (scenes::one_shot(f, as_number(IntroStep::soldier_goes))) {
    set_controllers(f, alt::N_Controller::value30, 5);
    if (!boss_rush(f)) scenes::say(f, 224, 288, 520);
    scenes::for_each_driver(f, kSoldier, [&](FrameObject& d) {
      scenes::walk(d, beyond_view(f), boost(f) * 500, "Walk");
      value(d, alt::Demo::direction) = 1;
    });
  }
  // The soldier's last line rides along with him.
  if (FrameObject* d = scenes::first_actor(f, kSoldier)) {
    FrameObject& a = anchor(f);
    for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
      if (value(m, alt::MenuElement::text_id) != 224) return;
      // The offsets count from the view's anchor, so they are worked out again on each pass as
      // soldier and view move. A soldier 700 right of the anchor gives 620.
      value(m, alt::MenuElement::offset_x) = d->exact_x - a.exact_x - 80;
      value(m, alt::MenuElement::offset_y) = d->exact_y - a.exact_y - 180;
    });
  }
  // Set again on each pass from here until end puts it back to 0.
  if (scenes::clock(f) >= as_number(IntroStep::camera_back)) value(camera(f), alt::Scroll::slidey) = kArenaCameraY;
  if (scenes::one_shot(f, as_number(IntroStep::done))) {
    end(f);
    // Leaving here keeps the clock at the 0 that end has set; advance_clock would still run
    // otherwise.
    return;
  }
  scenes::advance_clock(f, true);
}

}  // namespace

// The step is read anew for each test, so a scene that moves it on to a later number has that
// scene run in the same pass.
void blocky_room12_scene(GameFrame& f) {
  if (scene_number(f) == 1) boss_intro(f);
  if (scene_number(f) == 2) scenes::blocky12_scene2(f);
  if (scene_number(f) == 3) scenes::blocky12_scene3(f);
}
