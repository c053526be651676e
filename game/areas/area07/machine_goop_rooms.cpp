// Two neighbouring rooms of the fortress. In the machine hall ("35+") the scene's actors walk across
// to the machines while a scene plays, driven by the story state "yeskamachines"; once the scene is
// over an invisible box blocks the way, and a new visit restores what the scene left. In the goop
// pool ("36+") the protagonist wades slowly, and the goop splashes every 24 pixels waded.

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
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace M = alt::Mother;

// The machine hall's story state "yeskamachines" (walking is written by the scene's rooms before).
enum class Machines : int { walking = 1, arriving = 2, arrived = 3, transfer = 4, done = 5 };

constexpr double kMachinesX = 1900, kWalkSpeed = 175, kWalkShake = 10, kZoneDropY = 576, kTurnFrame = 4;
constexpr double kUpperLine = 576, kBlockX = 448, kBlockY = 576, kBlockSize = 64;
constexpr double kGoopTop = 464, kSplashEvery = 24, kRiseCap = -430, kWadeShare = 0.25;

// The state is stored as a plain number in the story table, so it outlives the room, and the
// helpers below compare it with the enum's values after as_number. Callers read it afresh before
// each test, which lets one pass move through several states.
double machines_state(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "yeskamachines"); }
bool machines_at(Hashtable& story, Machines m) { return machines_state(story) == as_number(m); }
void set_machines(Hashtable& story, Machines m) { story.set_double_cached(HT_SLOT(), "yeskamachines", as_number(m)); }

// Start and end are both frame 4, so the range holds a single frame and the actor stands in that
// pose. It serves both the live arrival and the restored room, which keeps the two looking alike.
void turn_actor(FrameObject& d) {
  text(d, D::animation) = "Turn";
  value(d, D::nextanim) = 0;
  value(d, D::animstart) = kTurnFrame;
  value(d, D::animend) = kTurnFrame;
}

// Zones of another kind keep their place; those of the sign kind are all set to the same height
// and keep their x.
void drop_machine_trigger_zones(GameFrame& f) {
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (value(z, alt::TriggerZone::kind) == trigger_zone_kind::sign) z.set_y(kZoneDropY);
  });
}

void make_blocking_box(GameFrame& f) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, kBlockX, kBlockY, level_layer::collisions);
  box.set_width(static_cast<float>(kBlockSize));
  box.set_height(static_cast<float>(kBlockSize));
}

// The tests run in this order on purpose. With state 3 and a key held, the first test raises the
// state to 4, so the transfer script is loaded and the arrived branch is skipped. Without a key
// the state stays 3 and the actors are put back by the machines.
void restore_machines_room(GameFrame& f, Hashtable& story) {
  FrameObject* view = first_present(f, type_id::ViewAnchor);
  if (machines_at(story, Machines::arrived) && view != nullptr && value(*view, alt::ViewAnchor::keys_held) > 0) {
    set_machines(story, Machines::transfer);
  }
  if (machines_at(story, Machines::transfer)) load_cutscene_scripts_call(f, "veldrane_transc");
  if (machines_at(story, Machines::arrived)) {
    // The actors are placed straight at the walk's end, x 1900, since in this state the walk is
    // already over.
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      d.set_x(kMachinesX);
      value(d, D::direction) = 1;
      turn_actor(d);
    });
    drop_machine_trigger_zones(f);
  }
  // finish_machines_room makes its own box and runs after this function, so the pass that reaches
  // "done" does not make a second one here.
  if (machines_at(story, Machines::done)) make_blocking_box(f);
}

// Called on each pass while the state is "transfer". It waits until the protagonist is at y 576 or
// higher up and off the ladder; setting the state to "done" then keeps the steps below from
// running again.
void finish_machines_room(GameFrame& f, Hashtable& story) {
  FrameObject& m = protagonist(f);
  if (m.exact_y > kUpperLine || value(m, M::move1) == special_state::ladder) return;
  story.set_double_if_absent_cached(HT_SLOT(), "-yeskamachines", 1);
  set_machines(story, Machines::done);
  value(m, M::move1) = special_state::walk_to_place;
  // The place to walk to is his own present x, so he is held where he stands.
  value(m, M::move3) = m.exact_x;
  start_cutscene_call_flag(f, 1, 0);
  story.set_string_cached(HT_SLOT(), story_flag::party, "2");
  make_blocking_box(f);
}

void wade_in_goop(GameFrame& f) {
  FrameObject& m = protagonist(f);
  double& rise = value(m, M::speed2);
  // Negative speed2 is upward: -600 becomes -430, while -200 and falling speeds pass unchanged.
  if (rise < kRiseCap) rise = kRiseCap;
  // A quarter of maxspeed, rounded to float precision: 300 gives a cap of 75 in either direction.
  const double cap = static_cast<double>(static_cast<float>(value(m, M::maxspeed) * kWadeShare));
  double& speed = value(m, M::speed);
  if (speed > cap) speed = cap;
  if (speed < -cap) speed = -cap;
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Both directions add a positive distance, so wading back does not cancel what was counted, and
  // standing still adds nothing.
  if (speed > 0) s->add_double_cached(HT_SLOT(), "seltrinegoop", speed * dt());
  if (speed < 0) s->add_double_cached(HT_SLOT(), "seltrinegoop", -speed * dt());
}

void spawn_goop_splashes(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const double facing = value(m, M::direction);
  for (int i = 0; i < 2; ++i) {
    // Multiplying by the facing mirrors the sideways throw and the spin. A draw of 100 gives d =
    // -100 when facing is 1 and 100 when it is -1. Gravity is left unmirrored because it acts
    // vertically.
    const double d = -random_int(250) * facing;
    const int g = -100 - random_int(130);
    const double a = (-100 - random_int(200)) * facing;
    // The splash starts at the goop's surface, y 464, however deep he stands.
    spawn_effect_call(f, "Sprites", m.exact_x, kGoopTop,
                      property_text({"AnimFrame,44,#Angle,", number_to_string(a), ",#Gravity,", number_to_string(g),
                                     ",#MoveSpeed,-1000,#MoveDir,", number_to_string(d), ",#SubOpacity,600,#Opacity,400"}));
  }
}

}  // namespace

void run_fortress_room_35(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  take_scene_key(f, "seltrinegoop");
  if (machines_at(*story, Machines::walking)) {
    // Moving the state on first makes this setup run once. The arriving test below reads the new
    // state and already runs in this pass.
    set_machines(*story, Machines::arriving);
    story->set_string_cached(HT_SLOT(), story_flag::party, "");
    const double x = protagonist(f).exact_x;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      d.set_x(x);
      value(d, D::movex) = kMachinesX;
      value(d, D::speedx) = kWalkSpeed;
      value(d, D::direction) = 1;
      text(d, D::animation) = "Walk";
      value(d, D::nextanim) = 0;
    });
    global_number(f, global_value::slow_motion_timer) = kWalkShake;
  }
  if (machines_at(*story, Machines::arriving)) {
    bool arrived = false;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      // A zero means the actor is still walking. One stopped actor is enough to move the state to
      // "arrived".
      if (value(d, D::stopped) == 0) return;
      turn_actor(d);
      arrived = true;
    });
    if (arrived) {
      set_machines(*story, Machines::arrived);
      drop_machine_trigger_zones(f);
    }
  }
  // This stands before the finish test so that a transfer begun by the restore can also be
  // finished in the same pass.
  if (global_number(f, global_value::level_started) == 0) restore_machines_room(f, *story);
  if (machines_at(*story, Machines::transfer)) finish_machines_room(f, *story);
}

void run_fortress_room_36(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Set only when absent, so the distance counted on earlier passes is kept.
  s->set_double_if_absent_cached(HT_SLOT(), "seltrinegoop", 0);
  if (protagonist(f).exact_y >= kGoopTop) wade_in_goop(f);
  // The count starts at 0, so the first movement splashes at once. Subtracting 24 instead of
  // clearing keeps the remainder: 1.5 becomes -22.5, and the next splash comes when more than 22.5
  // further pixels are waded.
  if (s->get_number_cached(HT_SLOT(), "seltrinegoop") > 0) {
    s->add_double_cached(HT_SLOT(), "seltrinegoop", -kSplashEvery);
    play_sound_call(f, sound_id::splash, 4, protagonist(f).exact_x, -6);
    spawn_goop_splashes(f);
  }
}
