// The bridge arrival of blocky room 5+: the protagonist drops in with a flip and lands hard on the
// bridge, looks down while it rumbles, and the Controller crashes onto it, bounces and lands; the
// area's timeline fight then takes over the same clock from tick 905.

#include "game/areas/area01/area01.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/channels.h"

// The room's gadgets that the scene drives (their `kind`).
namespace bridge_gadget {
inline constexpr int32_t plank = -5;  // value 3 its y target, 7 shaken, 8 settled
inline constexpr int32_t fight_prop = -7;
}  // namespace bridge_gadget

namespace {

namespace Fighter = alt::N_Controller::Fighter;

// The scene's steps, by the tick (or the held clock value) where each begins.
enum class BridgeStep : int {
  start = 0,
  flipping = 1,     // held until the movement box is on the ground
  landed = 2,       // held until the thump shows its frame 11
  look_down = 40,   // the clock runs from 3
  rumble = 240,     // the bridge starts to give; dust stops falling at 245
  balance = 440,    // the protagonist balances while the planks jitter
  rush_rumble = 560,
  drop = 600,       // the Controller crashes down
  settle = 625,     // the camera's sag point moves
  bounce = 630,     // first contact: bounce
  second_landing = 750,
  sag_back = 760,
  scared = 825,
  shifty = 860,
  // Lies after the last reaction at 860 and before 900, so a skipped scene still passes through
  // the hand-over 30 ticks later.
  skip_to = 870,
  hand_over = 900,  // the fight goes on from 905
};

constexpr int kFlipLandingFrame = 11;
constexpr int kStartledMark = 26;
constexpr double kFightHealth = 700, kChallengeHealth = 1200;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
// One counter with two uses: it spaces the falling dust 6 units apart until tick 245, then the
// shaking sound 8 units apart from 440 to 600. It adds frame_units, so the spacing follows time
// and not the number of passes.
double& timer(GameFrame& f) { return value(anchor(f), alt::ViewAnchor::scene_timer2); }
// Takes y before x: sag_point(f, 386, 824) means x 824, y 386.
void sag_point(GameFrame& f, double y, double x) {
  value(anchor(f), alt::ViewAnchor::scene_counter) = y;
  value(anchor(f), alt::ViewAnchor::scene_timer3) = x;
}

template <class Fn>
void for_each_plank(GameFrame& f, Fn fn) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return value(g, alt::Gadget::kind) == bridge_gadget::plank; }, fn);
}
void mark_planks(GameFrame& f) {
  for_each_plank(f, [](FrameObject& g) { value(g, alt::Gadget::value7) = 1; });
}
void settle_planks(GameFrame& f) {
  for_each_plank(f, [](FrameObject& g) {
    // The middle of the 610 to 670 range in which rumble jitters the planks.
    value(g, alt::Gadget::value3) = 640;
    value(g, alt::Gadget::value8) = 1;
  });
}

// `side` is -1 for left and 1 for right, and also shifts the start by 16 pixels. Angles to the
// left go from 180 up and those to the right from 0 down, by up to 45, so the two sides mirror
// each other.
void puff(GameFrame& f, int side) {
  FrameObject& box = scenes::movement_box(f);
  Sprite& s = *make_effect(f, box.exact_x + 16 * side, box.exact_y, level_layer::sprites);
  s.set_animation("Smoke 1");
  s.set_width(static_cast<float>(s.image_width() * 2.5));
  s.set_height(static_cast<float>(s.image_height() * 2.5));
  value(s, alt::Effects::movespeed) = 250 + random_int(201);
  value(s, alt::Effects::movedir) = side < 0 ? 180 + random_int(46) : -random_int(46);
}

// Scales a sprite by `factor` of its image, keeping its proportions.
void scale_image(Sprite& s, double factor) {
  s.set_width(static_cast<float>(s.image_width() * factor));
  s.set_height(static_cast<float>(s.image_height() * factor));
}

// The prop, the Controller and its target NPC of the area's timeline fight; the Controller falls
// in from above in the drop and stands ready after a skip.
void make_encounter(GameFrame& f, bool dropping) {
  // Prop, Controller and NPC are tied together by this one id, and controller_touching finds the
  // pair through it. The callers raise the counter first, so the id is new: a counter at 41 is
  // raised to 42 and all three get 42.
  double& next_id = global_number(f, global_value::next_object_id);
  const double id = next_id;
  // The prop starts 64 lower for the drop; Controller and target start 48 lower. In both cases the
  // target is 204 below the Controller, as 844 - 640 = 796 - 592.
  const double dy = dropping ? 64 : 0;
  Sprite& prop = new_sprite(f, type_id::Gadget, 696, 576 + dy, level_layer::sprites);
  value(prop, alt::Gadget::kind) = bridge_gadget::fight_prop;
  value(prop, alt::Gadget::id) = id;
  prop.force_frame(9);
  value(prop, alt::Gadget::setup_stage) = 1;
  Sprite& controller = new_sprite(f, type_id::N_Controller, 824, dropping ? 640 : 592, level_layer::sprites);
  value(controller, Fighter::target_id) = id;
  if (dropping) {
    // Negative is upwards, so the Controller rises first. At gravity 1600 it turns after about
    // 0.69 seconds, and from then on its positive speed lets controller_touching accept it.
    value(controller, Fighter::vertical_speed) = -1100;
    value(controller, Fighter::gravity) = 1600;
    value(controller, Fighter::spin_rate) = -1000;
  }
  Sprite& target = new_sprite(f, type_id::NPC, 824, dropping ? 844 : 796, level_layer::sprites);
  set_state(value(target, alt::NPC::set), NpcSetup::registered);
  value(target, alt::NPC::id) = id;
  target.set_width(128);
  target.set_height(96);
  value(target, alt::NPC::vulnerable) = 1;
  // Health and maximum get the same number, so the fight begins with a full bar: 700, or 1200 from
  // challenge level 1.
  const double health = global_number(f, global_value::challenge_level) >= 1 ? kChallengeHealth : kFightHealth;
  value(target, alt::NPC::health) = health;
  value(target, alt::NPC::maxhealth) = health;
  value(target, alt::NPC::seeme) = 1;
  value(target, alt::NPC::deathstyle) = 2;
  text(target, alt::NPC::weakmulti) = "0,1,0,0,0,0,0,0,0,0,0";
  value(target, alt::NPC::drop) = 0;
  f.state<Area01State>().timeline_fight = true;
}

// Called on each pass while the clock is held at 1, and does nothing until the movement box is
// grounded. The jump to 2 then ends those calls, so the ceiling, the smoke and the skip prompt are
// made once.
void landing(GameFrame& f) {
  FrameObject& box = scenes::movement_box(f);
  if (value(box, alt::Mother::air) != air_state::grounded) return;
  play_sound_call(f, sound_id::thump, 1, box.exact_x, -2);
  Sprite& hero = scenes::protagonist_sprite(f);
  scenes::play_from_start(hero, "Thump");
  hero.set_animation_speed(12);
  scenes::jump_clock(f, as_number(BridgeStep::landed));
  shake_view(f, 10, 8);
  // A strip across the whole screen width on the collisions layer.
  Sprite& ceiling = new_sprite(f, type_id::ObstacleBox, 0, 32, level_layer::collisions);
  ceiling.set_height(32);
  ceiling.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  show_skip_prompt(f);
  for (int i = 0; i < 3; ++i) puff(f, -1);
  for (int i = 0; i < 3; ++i) puff(f, 1);
}

void look_sounds(GameFrame& f) {
  Sprite& hero = scenes::protagonist_sprite(f);
  const double x = scenes::movement_box(f).exact_x;
  // An animation frame can last several passes, so `once` keeps the sound from repeating. The two
  // frames use separate slots, 0 and 1.
  if (scenes::once(f, 0, hero.get_frame() == 7)) {
    play_sound_call(f, sound_id::boing, 0.8, x, 6);
    shake_view(f, 4);
  }
  if (scenes::once(f, 1, hero.get_frame() == 12)) {
    play_sound_call(f, sound_id::boing, 0.7, x, 6);
    shake_view(f, 4);
  }
}

void falling_dust(GameFrame& f) {
  const double x = 256 + random_int(768);
  const double y = 640 + random_int(96);
  Sprite& s = *make_effect(f, x, y, level_layer::front);
  s.set_animation("Smoke 2");
  value(s, alt::Effects::movespeed) = 200 + random_int(201);
  value(s, alt::Effects::movedir) = 270;
  // A factor between 0 and about 3 in steps of a thousandth, so some puffs are hardly visible.
  scale_image(s, random_int(3000) / 1000.0);
  s.color.a = 178;
}

void drop(GameFrame& f) {
  // Once an encounter exists, a skip would build a second one, so the prompt goes before
  // make_encounter runs.
  scenes::remove_skip_prompt(f);
  // The jitter in rumble stops at tick 600, and this gives the planks a fixed target to come to
  // rest at.
  settle_planks(f);
  // Has to come before make_encounter, which reads the counter and does not raise it.
  global_number(f, global_value::next_object_id) += 1;
  play_sound_call(f, sound_id::explosion, 0.8, 0, -4);
  play_sound_call(f, sound_id::boom, 1, 0, -4);
  shake_view(f, 25, 20);
  pause_channel(sound_channel::locked);
  scenes::jump_clock(f, as_number(BridgeStep::drop) + 5);
  sag_point(f, 386, 824);
  scenes::protagonist_sprite(f).set_animation_speed(11);
  make_encounter(f, true);
  for (int i = 0; i < 5; ++i) {
    Sprite& s = *make_effect(f, 824, 600, level_layer::sprites);
    s.set_animation("Smoke 2");
    scale_image(s, (2000 + random_int(1001)) / 1000.0);
    value(s, alt::Effects::movespeed) = 550 + random_int(201);
    value(s, alt::Effects::movedir) = 240 + random_int(61);
  }
}

void rumble(GameFrame& f) {
  if (scenes::one_shot(f, as_number(BridgeStep::balance))) scenes::play_from_start(scenes::protagonist_sprite(f), "Balance");
  if (scenes::in_window(f, as_number(BridgeStep::balance), as_number(BridgeStep::drop))) {
    timer(f) += frame_units();
    shake_view(f, 5, 8);
    if (timer(f) >= 8) {
      // Subtracting keeps the surplus: at 8.5 the sound plays and 0.5 counts towards the next one,
      // so the rhythm does not drift.
      timer(f) -= 8;
      play_fixed_sound_29(f);
    }
    if (scenes::clock(f) < as_number(BridgeStep::rush_rumble) && story_has(f, HT_SLOT(), story_flag::bossrush)) {
      // The boss rush cuts the wait here to the last 40 ticks before the drop.
      scenes::jump_clock(f, as_number(BridgeStep::rush_rumble));
    }
  }
  if (scenes::clock(f) < as_number(BridgeStep::drop)) {
    // Each plank gets a new random target on each pass. The test on the clock keeps this from
    // overwriting the 640 that drop sets.
    for_each_plank(f, [](FrameObject& g) { value(g, alt::Gadget::value3) = 610 + random_int(61); });
  }
  if (scenes::one_shot(f, as_number(BridgeStep::drop))) drop(f);
  if (scenes::one_shot(f, as_number(BridgeStep::settle))) sag_point(f, 640, 1024);
}

// A falling Controller whose target NPC stands on an ObstacleBox (the pair made by the scene).
FrameObject* controller_touching(GameFrame& f, FrameObject** box_out) {
  // Contact is measured on the target NPC, not on the Controller's own sprite. A Controller that
  // is rising or at rest is passed over, and the first match ends the search. *box_out is written
  // on a match alone, so it may be read just when the result is not null.
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    if (found != nullptr || value(c, Fighter::vertical_speed) <= 0) return;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (found != nullptr || value(n, alt::NPC::id) != value(c, Fighter::target_id)) return;
      for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
        if (found == nullptr && n.overlaps(b)) {
          found = &c;
          *box_out = &b;
        }
      });
    });
  });
  return found;
}

void bounce(GameFrame& f) {
  FrameObject* box = nullptr;
  // First contact. The speed of -600 makes controller_touching fail until the Controller falls
  // again, so the check for the second landing further down does not fire in this same pass,
  // although the clock already stands at 750.
  if (scenes::in_window(f, as_number(BridgeStep::bounce), as_number(BridgeStep::second_landing)) && controller_touching(f, &box)) {
    const double x = first_of(f, type_id::N_Controller)->exact_x;
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
      value(c, Fighter::vertical_speed) = -600;
      scenes::play_from_start(sprite_of(c), "Bulge");
      value(c, Fighter::spin_rate) = 200;
    });
    scenes::jump_clock(f, as_number(BridgeStep::second_landing));
    sag_point(f, 680, 824);
    play_sound_call(f, sound_id::boing, 0.6, x, -1);
    play_sound_call(f, sound_id::thump, 1, x, -2);
  }
  if (scenes::one_shot(f, as_number(BridgeStep::sag_back))) value(anchor(f), alt::ViewAnchor::scene_counter) = 640;
  if (scenes::in_window(f, as_number(BridgeStep::second_landing), 800) && controller_touching(f, &box)) {
    const double x = first_of(f, type_id::N_Controller)->exact_x;
    for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
      value(c, Fighter::gravity) = 0;
      value(c, Fighter::vertical_speed) = 0;
      // Placed 48 above the top of the box that was touched: with the top at 700 it rests at 652.
      // Gravity and speed are zeroed too, so it stays there.
      c.set_y(box->get_box_edge(BoxEdge::top) - 48);
      value(c, Fighter::spin_rate) = 0;
    });
    // Ends the window for the second landing and leaves 25 ticks before the scared reaction.
    scenes::jump_clock(f, 800);
    play_sound_call(f, sound_id::boing, 0.55, x, -1);
    scenes::protagonist_sprite(f).set_animation_speed(5);
  }
  if (scenes::one_shot(f, as_number(BridgeStep::scared))) scenes::play_from_start(scenes::protagonist_sprite(f), "Scared");
  if (scenes::one_shot(f, as_number(BridgeStep::shifty))) {
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { scenes::play_from_start(sprite_of(c), "Shifty"); });
  }
  if (scenes::one_shot(f, as_number(BridgeStep::hand_over))) {
    timer(f) = 0;
    set_level_flag(f, level_flag::npc_scenes, false);
    change_music_call(f, 2, 1, 0, 0);
  }
}

// Does at once what rumble and drop would have done: planks marked and settled, a new id, the
// sounds paused and the encounter made. The encounter is built with `false`, so the Controller
// stands in place without speed or gravity.
void skip(GameFrame& f) {
  for_each_plank(f, [](FrameObject& g) {
    value(g, alt::Gadget::value3) = 640;
    value(g, alt::Gadget::value8) = 1;
    value(g, alt::Gadget::value7) = 1;
  });
  global_number(f, global_value::next_object_id) += 1;
  pause_channel(sound_channel::locked);
  pause_channel(sound_channel::enemy_burst);
  scenes::jump_clock(f, as_number(BridgeStep::skip_to));
  sag_point(f, 640, 824);
  make_encounter(f, false);
  Sprite& hero = scenes::protagonist_sprite(f);
  // The step that starts this animation at 825 is passed over, so the pose is set directly.
  hero.set_animation("Scared");
  hero.force_frame(7);
}

}  // namespace

// One pass of the scene. The clock works as a state while it is held at 1 and 2 and as a timer
// from 3 on. The tests follow one another without else, so a step that moves the clock can start
// the next in the same pass: the opening sound and the flip begin together.
void blocky_room5_scene(GameFrame& f) {
  if (scenes::skip_confirmed(f)) skip(f);
  FrameObject& box = scenes::movement_box(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  if (scenes::clock(f) == as_number(BridgeStep::start)) {
    play_sound_call(f, sound_id::whoosh, 1.2, box.exact_x, -6);
    scenes::jump_clock(f, as_number(BridgeStep::flipping));
    value(box, alt::Mother::cutscene) = 1;
  }
  if (scenes::clock(f) == as_number(BridgeStep::flipping)) {
    // Repeated on each pass of the flip, so hold, direction and speed stay in force until the box
    // lands.
    zero_player_state(f);
    lock_player(f);
    value(box, alt::Mother::direction) = 1;
    value(box, alt::Mother::speed2) = 800;
    hero.set_animation("Flip");
    landing(f);
  }
  if (scenes::clock(f) == as_number(BridgeStep::landed) && hero.get_frame() == kFlipLandingFrame) {
    scenes::jump_clock(f, 3);
    scenes::play_from_start(hero, "Idle");
    if (story_has(f, HT_SLOT(), story_flag::bossrush)) {
      // This jump passes over the rumble at 240, which otherwise marks the planks, so they are
      // marked here.
      scenes::jump_clock(f, as_number(BridgeStep::balance));
      mark_planks(f);
    }
  }
  // Below 3 the clock waits for an event, the landing and then frame 11, and must not move by
  // itself.
  if (scenes::clock(f) >= 3) scenes::advance_clock(f, false);
  if (scenes::one_shot(f, as_number(BridgeStep::look_down))) {
    scenes::play_from_start(hero, "Look Down");
    scenes::emote_mark(f, kStartledMark);
  }
  if (hero.animation_is("Look Down")) look_sounds(f);
  if (scenes::one_shot(f, as_number(BridgeStep::rumble))) {
    const double x = anchor(f).exact_x + global_number(f, global_value::screen_width) * 0.5;
    play_sound_call(f, sound_id::explosion, 0.5, x, -6);
    play_sound_call(f, sound_id::boom, 0.5, x, -7);
    timer(f) = 0;
    shake_view(f, 15, 8);
    scenes::play_from_start(hero, "Scared");
    pause_channel(sound_channel::enemy_burst);
    mark_planks(f);
  }
  // Also counts while the clock is held at 1 and 2, so dust falls from the start of the scene, one
  // puff a pass at most.
  if (scenes::clock(f) < as_number(BridgeStep::rumble) + 5) timer(f) += frame_units();
  if (scenes::clock(f) < as_number(BridgeStep::rumble) + 5 && timer(f) >= 6) {
    timer(f) -= 6;
    falling_dust(f);
  }
  // rumble covers ticks 440 to 630 and bounce everything after. A skip to 870 therefore goes
  // straight to bounce, which does the hand-over.
  if (scenes::in_window(f, as_number(BridgeStep::balance), as_number(BridgeStep::bounce))) rumble(f);
  if (scenes::clock(f) >= as_number(BridgeStep::bounce)) bounce(f);
}
