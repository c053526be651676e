// The brawler's run and punch: a warning ring, he faces the protagonist, runs at him, stops within
// reach and throws a punch that lunges and sends a shock wave along the floor, dragging a hit
// behind it while it lasts.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace brawler;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// The clock: the run from 30 (held at 100), the punch at 101, its hit at 200, the end at 270.
enum class PunchStep : int { face = 30, running = 100, punching = 101, hit = 200, done = 270 };
// The scene keys hold doubles, so steps are turned into doubles to be compared with the clock or
// written to it.
constexpr double at(PunchStep s) { return static_cast<double>(s); }
// Measured sideways on either side of him and inclusive: a boss at 928 stops for a protagonist at
// 800.
constexpr double kReach = 128;
constexpr double kRunSpeed = 900;
// The dust thrown back from his feet while he runs.
constexpr double kDustEvery = 0.05;

// Must match the animation and frame that punch_hit gives the wave, as nothing else marks an
// effect as one; change both together.
bool is_wave(FrameObject& e) {
  return !e.is_destroyed() && sprite_of(e).animation_is("Default2") && sprite_of(e).get_frame() == 98;
}

// Runs once per move: it puts the clock on exactly 100, outside the range that calls it, where the
// clock then stands until he is within reach.
void start_run(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::moving) = 1; });
  each_boss(f, [](FrameObject& n) { value(n, N::maxspeed) = kRunSpeed; });
  set(f, Key::move2, at(PunchStep::running));
  each_body(f, [](Sprite& s) {
    s.set_animation("Fury Run");
    s.restart_animation();
    s.set_animation_speed(14);
  });
}

// Within reach, the running boss stops and punches (unless he is punching already).
void stop_within_reach(GameFrame& f) {
  const double mx = protagonist(f).exact_x;
  SelectionGuard guard(f, {type_id::NPC, type_id::N_Black2}, SelectionStart::keep);
  // Narrows the bosses to those in reach, and the steps below act on that selection only; the
  // guard holds the lists for the length of this function.
  if (keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return std::abs(n.exact_x - mx) <= kReach; }) == 0) return;
  InstanceList& bodies = f.instances(type_id::N_Black2);
  bodies.select_all();
  if (keep_selected(bodies, [](FrameObject& b) { return !sprite_of(b).animation_is("Fury Punch"); }) == 0) return;
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { value(n, N::moving) = 0; });
  // One past the held 100 is enough to let the clock run again from the next pass, and it opens
  // the window in which the punch can hit.
  add(f, Key::move2, 1);
  for_each_selected(bodies, [](FrameObject& b) {
    sprite_of(b).set_animation("Fury Punch");
    sprite_of(b).restart_animation();
  });
}

// Moving the clock to 200 closes the window that calls this, so a body staying on frame 5 for
// several passes still hits once.
void punch_hit(GameFrame& f, double pan_x) {
  // Replaces the run's limit of 900, tying the lunge to how fast the protagonist can move.
  const double run_limit = value(protagonist(f), alt::Mother::maxspeed) + 200;
  each_boss(f, [&](FrameObject& n) { value(n, N::maxspeed) = run_limit; });
  set(f, Key::move2, at(PunchStep::hit));
  const SavedLists boss_lists = {type_id::NPC, type_id::N_Black2};
  play_sound_call(f, sound_id::gong, 0.5, pan_x, 0, boss_lists);
  play_sound_call(f, sound_id::electric, 1.2, pan_x, -5, boss_lists);
  play_sound_call(f, sound_id::roar, 0.9, pan_x, -3, boss_lists);
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  // The direction comes from his facing: 90 - 1 * 90 is 0, to the right, and 90 + 90 is 180, to
  // the left. It starts 140 behind him and passes through him.
  spawn_effect_call(f, "Front", b.exact_x - d * 140, b.exact_y - 42,
                    property_text({"Animation,Default2,AnimFrame,98,Width*,", number_to_string(d),
                                   ",#MoveSpeed,1500,#Damager,10,#Opacity,1000,#SubOpacity,4000,#MoveDir,",
                                   number_to_string(90 - d * 90)}),
                    boss_lists);
  spawn_effect_call(f, "Sprites", b.exact_x, b.exact_y - 16,
                    property_text({"AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,200,#SubOpacity,1500,Filter,"
                                   "16701791,Back"}),
                    boss_lists);
  shake_view(f, 8);
  // The lunge itself: a push of 400 the way he faces, after the run has already stopped.
  each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * 400; });
}

// The waves run at their boss's height and drag a hit along; a faded wave flashes once.
void drag_waves(GameFrame& f) {
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_wave, [&](InstanceList& waves) {
    // The same 42 above the boss as at the spawn, so the wave follows him if his height changes.
    for_each_selected(waves, [&](FrameObject& w, int i) { w.set_y(partner(f, type_id::NPC, i)->exact_y - 42); });
    // Only the first wave gets a hit, a new one each pass, made smaller than its picture: 0.8 of
    // the width and 0.6 of the height.
    Sprite& first = sprite_of(*first_selected(waves));
    Sprite& hit = *make_random(f, trunc_i32(first.exact_x), trunc_i32(first.exact_y), level_layer::sprites);
    hit.set_height(static_cast<float>(0.6 * first.get_height()));
    hit.set_width(static_cast<float>(0.8 * first.get_width()));
    value(hit, R::value2) = 10;
    value(hit, R::value3) = 2;
    spawn_effect_for_low_effects(f);
  });
}

// The dust from his feet while he runs at the protagonist.
void run_dust(GameFrame& f) {
  if (!f.state<Area09State>().punch_dust.due(f.total_time, kDustEvery)) return;
  const FrameObject& b = boss(f);
  const double d = value(b, N::direction);
  const int rise = random_int(40);
  // Thrown opposite to the run: facing right, the puff starts 32 to his left and moves at 90 + 90
  // = 180, to the left.
  spawn_effect_call(f, "Front", b.exact_x - d * 32, b.exact_y - 38 - rise,
                    property_text({"Animation,Blue Puff,#MoveSpeed,600,#AnimDestroy,1,#MoveDir,", number_to_string(90 + d * 90)}),
                    {type_id::NPC});
}

}  // namespace

namespace brawler {

void brawler_move_punch(GameFrame& f) {
  const auto clock = [&] { return get(f, Key::move2); };
  // Tested before the clock is moved on, so the ring and its sound belong to the move's first
  // pass.
  if (clock() == 0) {
    const FrameObject& b = boss(f);
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,5,Width,640,Height,640,#Resize,-2500,Filter,255,#SubOpacity,300,#Angle,700"}),
                      {type_id::NPC});
    play_sound_call(f, sound_id::from_number(96), 1.5, b.exact_x, -2, {type_id::NPC});
  }
  // The run has no fixed length, so the clock stands at 100 for as long as it lasts. The exact
  // comparison works because start_run writes that very value.
  if (clock() != at(PunchStep::running)) add(f, Key::move2, dt() * 60);
  // He turns only before 30. After that his direction is fixed, and a protagonist who slips past
  // him is not followed.
  if (clock() < at(PunchStep::face)) face_protagonist(f);
  if (clock() >= at(PunchStep::face) && clock() < at(PunchStep::running)) start_run(f);
  // Also entered in the pass that starts the run, so a protagonist already within reach is punched
  // without any running.
  if (clock() == at(PunchStep::running)) {
    run_dust(f);
    stop_within_reach(f);
  }
  if (clock() > at(PunchStep::running) && clock() < at(PunchStep::hit)) {
    // The first body on frame 5 decides the moment of the hit and where its sounds come from.
    FrameObject* hitting = nullptr;
    each_body(f, [&](Sprite& s) {
      if (hitting == nullptr && s.get_frame() == 5) hitting = &s;
    });
    if (hitting != nullptr) punch_hit(f, hitting->exact_x);
  }
  drag_waves(f);
  each_body(f, [](Sprite& s) {
    // The punch animation may be over before the clock reaches 270, so he stands idle for the rest
    // of the move.
    if (s.animation_is("Fury Punch") && s.get_frame() == 10) {
      s.set_animation("Fury Idle");
      s.restart_animation();
    }
  });
  if (clock() >= at(PunchStep::done)) end_move(f, 50);
  // Leaving the storey ends the move even during the run, since the held 100 is past 20; the first
  // 20 ticks always play out.
  if (get(f, Key::floorx) != 0 && clock() >= 20) end_move(f, 50);
}

}  // namespace brawler
