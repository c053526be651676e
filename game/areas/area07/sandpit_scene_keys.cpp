// The sand pit's scene keys: the scripts of the section boss's introduction and aftermath drop
// short keys ("darken", "smack", "demo_4_0", "close5" ...) when something must happen on the room
// side, and these events answer each once, removing it. The introduction starts here while it has
// not been seen (in the boss rush the actors are placed and the fight starts at once); the room
// before the sand pit ("49+") starts its own short scene.

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;

// Turns keys found in the scene variables into sounds, effects, layer changes and gate orders in
// the pit. A key counts by being present, whatever its value, and take_scene_key both tests and
// removes it, which is why an answer comes once. The scene's start is tried before the keys are
// read, so keys it leaves are answered in the same pass, except "startboss", which is left for the
// room's own code. The aftermath is a separate step, run while the fight's death key exists, and
// the room before the pit shares only the way a scene is started.
constexpr double kIntroFrom = 488, kIntroWalkTo = 580, kApproachFrom = 256, kApproachWalkTo = 324;
constexpr double kRushX = 896, kRushY = 736, kRushDecoyX = 1904, kRushDecoyY = 544;
constexpr double kScaredActor = 3, kDecoyActor = 4, kDefeatActor = 5;
constexpr double kSparkAhead = 48, kSparkRise = 70, kStarsAhead = 20, kStarsRise = 34, kFollowOffset = 150;
constexpr double kLiftedGate = 8888, kGateLift = -75, kRoarShake = 15;
constexpr int kSmackBursts = 5;

FrameObject* boss_body(GameFrame& f) { return first_present(f, type_id::N_Black2); }
// With no boss character in the room, sounds and sparks fall back to 0 instead of reading a
// missing object.
double boss_x(GameFrame& f) { return boss_body(f) != nullptr ? boss_body(f)->exact_x : 0; }
double boss_y(GameFrame& f) { return boss_body(f) != nullptr ? boss_body(f)->exact_y : 0; }

// Stands in for the introduction in the boss rush. It sets "-sandpit" itself, so
// run_sandpit_scene_keys does not try the start again, then puts everyone in place and leaves the
// keys that begin the fight and close the gate.
void rush_placement(GameFrame& f, Hashtable& story) {
  story.set_double_if_absent_cached(HT_SLOT(), "-sandpit", 1);
  story.set_string_cached(HT_SLOT(), story_flag::party, "");
  FrameObject& m = protagonist(f);
  m.set_position(kRushX, kRushY);
  value(m, alt::Mother::x) = kRushX;
  value(m, alt::Mother::y) = kRushY;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_x(m.exact_x);
  // The view's position and these three stored x values all become 896, so none of them still
  // holds the place he came from.
  for (alt::ValueSlot slot : {alt::Scroll::x, alt::Scroll::gox, alt::Scroll::forcex}) value(scroll, slot) = scroll.exact_x;
  if (Hashtable* s = f.scene_variables()) {
    // The value 0 is enough, since both keys are tested for presence.
    s->set_double_if_absent_cached(HT_SLOT(), "startboss", 0);
    s->set_double_if_absent_cached(HT_SLOT(), "close5", 0);
  }
  for (int type : {type_id::N_Yeska, type_id::N_Pimbrel, type_id::N_Black}) {
    for_each_instance(f, type, [](FrameObject& o) { o.set_visible(false); });
  }
  SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
  // Narrows the selection to the decoys, which the pairing below relies on. With no decoy the
  // function ends here and the boss stays where it was, as there would be no partner to read a
  // position from.
  if (keep_selected(f.instances(type_id::Demo), [](FrameObject& d) { return value(d, D::id) == kDecoyActor; }) == 0) return;
  for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { d.set_position(kRushDecoyX, kRushDecoyY); });
  int k = 0;
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) {
    FrameObject* d = partner(f, type_id::Demo, k++);
    b.set_position(d->exact_x, d->exact_y);
  });
}

// Called on each pass while "-sandpit" is absent. The loading pass loads the scripts, and a later
// pass starts the scene once he has walked far enough: at x 487 nothing happens, at 488 it starts
// and he is sent on to 580.
void start_sandpit_boss_scene(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const bool started = global_number(f, global_value::level_started) != 0;
  if (!started) load_cutscene_scripts_call2(f, "veldrane_sandpit", "veldrane_sandpit2");
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  FrameObject& m = protagonist(f);
  // The scene starts only while the world runs, so "-sandpit" never comes without its scene.
  if (m.exact_x >= kIntroFrom && !rush && level_flag_on(f, level_flag::world)) {
    // The save is asked for before "-sandpit" and the party change, while the story still stands
    // as it did before the scene.
    save_game_call(f, -1);
    start_cutscene_call_flag(f, 1, 0);
    story->set_double_if_absent_cached(HT_SLOT(), "-sandpit", 1);
    story->set_string_cached(HT_SLOT(), story_flag::party, "");
    value(m, alt::Mother::move1) = special_state::walk_to_place;
    value(m, alt::Mother::move3) = kIntroWalkTo;
  }
  // The boss rush waits for neither his position nor the running world: the placement belongs to
  // the loading pass.
  if (!started && rush) rush_placement(f, *story);
}

void spawn_smack_burst(GameFrame& f) {
  // Of the five calls made for one "smack" the first removes the key and the others find it gone.
  // That is harmless because the result is not used here, but it means the caller must test with
  // scene_has before its loop.
  take_scene_key(f, "smack");
  const int m = random_int(150) - 150;
  const int g = -200 - random_int(400);
  const int a = 50 + random_int(200);
  FrameObject* ally = first_present(f, type_id::N_Pimbrel);
  const double x = ally != nullptr ? ally->exact_x : 0, y = ally != nullptr ? ally->exact_y : 0;
  spawn_effect_call(f, "Collisions", x - 8, y + 10,
                    property_text({"AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle,", number_to_string(a),
                                   ",#MoveSpeed,-2000,#Gravity,", number_to_string(g), ",#MoveDir,", number_to_string(m)}));
}

void lift_sandpit_gate(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
    // The gate's number is the first piece of the text: "8888,roadblock" gives 8888 and is lifted,
    // "315" gives 315 and is passed over.
    if (string_to_int(get_token_default(text(g, alt::Gadget::params), 1)) != kLiftedGate) return;
    value(g, alt::Gadget::value11) = 0;
    value(g, alt::Gadget::value7) = kGateLift;
  });
}

}  // namespace

void run_sandpit_scene_keys(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), "-sandpit")) start_sandpit_boss_scene(f);
  // "darken" is answered before "lighten", so if both arrive in one pass the ally ends on the back
  // layer.
  if (take_scene_key(f, "darken")) all_to_layer(f, type_id::N_Pimbrel, level_layer::collisions);
  if (take_scene_key(f, "lighten")) all_to_layer(f, type_id::N_Pimbrel, level_layer::back);
  if (scene_has(f, HT_SLOT(), "smack")) {
    for (int i = 0; i < kSmackBursts; ++i) spawn_smack_burst(f);
  }
  if (take_scene_key(f, "demo_2_0")) {
    FrameObject* ally = first_present(f, type_id::N_Pimbrel);
    // Dividing by 100.0 keeps the fraction: 150 + 12 gives 1.62, where a whole-number division
    // would give 1.
    play_sound_call(f, sound_id::crawl_step, (150 + random_int(20)) / 100.0, ally != nullptr ? ally->exact_x : 0, 2);
  }
  if (take_scene_key(f, "demo_4_1")) {
    play_sound_call(f, sound_id::swing, 0.8, boss_x(f), 4);
    spawn_effect_call(f, "Front", boss_x(f) + kSparkAhead, boss_y(f) - kSparkRise,
                      property_text({"Animation,Default2,AnimFrame,99,#MoveDir,-45,#MoveSpeed,800,#Slowdown,1600,#Opacity,200,#SubOpacity,350"}));
  }
  if (take_scene_key(f, "demo_4_0")) {
    play_sound_call(f, sound_id::finale, 0.6, boss_x(f), 4);
    play_sound_call(f, sound_id::rocket_blast, 0.75, boss_x(f), 0);
    shake_view(f, kRoarShake);
  }
  if (take_scene_key(f, "close5")) {
    // The request to close travels as text on Tavik and names the same gate number, 8888, that
    // lift_sandpit_gate looks for.
    if (FrameObject* t = first_present(f, type_id::Tavik)) text(*t, alt::Tavik::interact) = "8888,roadblock";
  }
  if (take_scene_key(f, "close6")) lift_sandpit_gate(f);
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    // Not bound to a key: while actor 3 has its stopped value at 1, the animation is written again
    // on each pass.
    if (value(d, D::id) != kScaredActor || value(d, D::stopped) != 1) return;
    text(d, D::animation) = "Scared";
    value(d, D::nextanim) = 0;
  });
}

void run_sandpit_aftermath(GameFrame& f) {
  if (FrameObject* actor = scene_actor(f, kDefeatActor)) {
    FrameObject* view = first_present(f, type_id::ViewAnchor);
    const double vx = view != nullptr ? view->exact_x : 0, vy = view != nullptr ? view->exact_y : 0;
    for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
      if (value(e, alt::MenuElement::speaker) != kDefeatActor) return;
      // Keeps the elements of speaker 5 beside the actor by storing an offset from the view: actor
      // at x 1500, view at 860, gives 1500 - 150 - 860 = 490.
      value(e, alt::MenuElement::offset_x) = actor->exact_x - kFollowOffset - vx;
      value(e, alt::MenuElement::offset_y) = actor->exact_y - kFollowOffset - vy;
    });
  }
  // The actor is tested before the key is taken. In the other order a key that arrived before the
  // actor existed would be removed with nothing done.
  if (FrameObject* actor = scene_actor(f, kDefeatActor); actor != nullptr && take_scene_key(f, "scrollar")) {
    value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = actor->exact_x;
  }
  if (FrameObject* actor = scene_actor(f, kDefeatActor); actor != nullptr && take_scene_key(f, "dizz")) {
    // The stars follow the way the actor faces: at x 1500 with direction -1 they appear at 1480.
    Sprite& stars = *make_effect(f, actor->exact_x + value(*actor, D::direction) * kStarsAhead, actor->exact_y - kStarsRise,
                                 level_layer::front);
    stars.set_animation("Stars");
  }
  // The result is dropped on purpose: the key has no effect here beyond being removed.
  take_scene_key(f, "jumplevel");
}

// Room "49+", before the sand pit (only until its scene has played): its scene file is loaded on
// arrival and starts once the protagonist has come 256 px in, walking him on to x 324.
void run_fortress_room_49(GameFrame& f) {
  if (global_number(f, global_value::level_started) == 0) load_cutscene_scripts_call(f, "veldrane_presandpit");
  FrameObject& m = protagonist(f);
  Hashtable* story = f.story_flags();
  // The scene starts only while the world runs (no hit stop, no pause): asked for then, it would be
  // dropped, and "-presandpit" would switch the room off with its scene never played.
  if (story == nullptr || m.exact_x < kApproachFrom || !level_flag_on(f, level_flag::world)) return;
  start_cutscene_call_flag(f, 1, 0);
  story->set_double_if_absent_cached(HT_SLOT(), "-presandpit", 1);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kApproachWalkTo;
}
