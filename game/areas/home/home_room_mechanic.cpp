// The village room "4+", the workshop: while the village's progress is below 25 a mechanic sleeps
// here, an invisible NPC box that carries the actor N_Mechanic. The protagonist jumps onto him
// (progress 23); he can then be lifted and thrown, and wakes where he lands, with stars and a bump.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"

namespace {

// NPC kind of this room only: the mechanic's box.
namespace room_npc {
// Written into the box when it is made and tested by is_mechanic, so the throw and the actor's
// following leave other NPCs in the room alone.
constexpr int32_t mechanic = -20;
}  // namespace room_npc

// The mechanic's throw, in his box's value 23.
enum class MechanicThrow : int {
  asleep = 0,
  thrown = 1,  // lifted, then let go
  landed = 2,  // awake: stars and bump done
};

// "village17" in the workshop.
constexpr double kWoken = 23, kLeft = 25;
constexpr double kBoxX = 1216, kBoxY = 512, kStarsX = 1236, kStarsY = 440, kJumpLine = 1056;
constexpr int kSleeping = 1, kAwake = 2;

bool is_mechanic(FrameObject& n) { return value(n, alt::NPC::type) == room_npc::mechanic; }

void show_stills(GameFrame& f, int frame) {
  for_each_instance(f, type_id::N_Mechanic, [&](FrameObject& m) {
    Sprite& s = sprite_of(m);
    s.set_animation("Stills");
    s.force_frame(frame);
  });
}

void stars(GameFrame& f) { make_effect(f, kStarsX, kStarsY, level_layer::sprites)->set_animation("Stars"); }

// Call this after the box has been given can_lift, because it overrides that value. At 23 or 24 he
// is awake on entry and can't be lifted; at lower progress box and actor stay as they were made.
void wake_mechanic_on_entry(GameFrame& f, FrameObject& box, Sprite& actor, double progress) {
  if (progress != 23 && progress != 24) return;
  value(box, alt::NPC::liftable) = lift_state::not_liftable;
  actor.set_animation("Stills");
  actor.force_frame(kAwake);
  stars(f);
}

// Storing 23 ends both the jump check and the landing check from the next update on, and the lock
// taken at the jump is released. His picture does not change here: the throw, or the next entry,
// shows him awake.
void land_on_mechanic(GameFrame& f, Hashtable& story) {
  story.set_double_cached(HT_SLOT(), story_flag::village17, kWoken);
  f.params.count = 0;
  unlock_player(f);
  FrameObject* first = first_of(f, type_id::NPC);
  value(*first_of(f, type_id::Mother), alt::Mother::y) = first->get_box_edge(BoxEdge::top);
}

// Reads the throw out of the box's lift value on each update. A value other than not_liftable and
// can_lift means he is held, which marks him thrown; can_lift together with that mark means he was
// let go. Without the mark, can_lift is just the untouched sleeper.
void throw_mechanic(GameFrame& f, FrameObject& n) {
  double& lift = value(n, alt::NPC::liftable);
  double& state = value(n, alt::NPC::variable);
  if (lift != lift_state::not_liftable && lift != lift_state::can_lift) state = static_cast<int>(MechanicThrow::thrown);
  if (lift == lift_state::can_lift && state == static_cast<int>(MechanicThrow::thrown)) {
    lift = lift_state::not_liftable;
    // Rising must be set before the landing test below, which runs in the same update and would
    // pass at once if the box still counted as grounded.
    value(n, alt::NPC::air) = air_state::rising;
    value(n, alt::NPC::speed2) = -400;
    show_stills(f, kSleeping);
  }
  // Moving on to landed closes this branch, so the stars, sounds and shake come once per throw.
  if (lift == lift_state::not_liftable && value(n, alt::NPC::air) == air_state::grounded &&
      state == static_cast<int>(MechanicThrow::thrown)) {
    show_stills(f, kAwake);
    stars(f);
    play_sound_call(f, sound_id::thump, 1.1, n.exact_x, -3, {type_id::NPC});
    play_sound_call(f, sound_id::dizzy, 2, n.exact_x, -3, {type_id::NPC});
    shake_view(f, 6);
    state = static_cast<int>(MechanicThrow::landed);
  }
}

// The actor follows its box, its size scaled by the box's size against its set size.
void carry_actor(FrameObject& box, Sprite& actor) {
  actor.set_position(box.exact_x, box.exact_y);
  const double set_w = value(box, alt::NPC::width), set_h = value(box, alt::NPC::height);
  // A set size of zero would divide by zero, so that dimension of the actor is left as it is.
  if (set_w != 0) {
    // For example, a 40 wide image on a box shrunk from 60 to 30 gives 40 * 2 * 0.5 = 40, and a
    // direction of -1 makes it -40, which mirrors the actor.
    actor.set_width(static_cast<float>(actor.image_width() * 2 * (box.get_width() / set_w) * value(box, alt::NPC::direction)));
  }
  if (set_h != 0) actor.set_height(static_cast<float>(actor.image_height() * 2 * (box.get_height() / set_h)));
}

void run_sleeping_mechanic_events(GameFrame& f, Hashtable& story) {
  const double progress = story.get_number_cached(HT_SLOT(), story_flag::village17);
  if (home::room_starts(f)) {
    Sprite& box = new_sprite(f, type_id::NPC, kBoxX, kBoxY, level_layer::sprites);
    value(box, alt::NPC::type) = room_npc::mechanic;
    value(box, alt::NPC::liftable) = lift_state::can_lift;
    Sprite& actor = new_sprite(f, type_id::N_Mechanic, kBoxX, kBoxY, level_layer::sprites);
    wake_mechanic_on_entry(f, box, actor, progress);
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  const bool past_line = value(mother, alt::Mother::x) > kJumpLine;
  if (progress < kWoken && past_line && value(mother, alt::Mother::air) != air_state::grounded) {
    if (f.state<HomeRoomsState>().mechanic_jump.starts_run(f.frame_counter)) {
      f.params.count = 0;
      lock_player(f);
    }
  }
  if (progress < kWoken && past_line && value(mother, alt::Mother::stop) == 1) {
    bool on_him = false;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) { on_him = on_him || mother.overlaps(n); });
    if (on_him) land_on_mechanic(f, story);
  }
  // Pairs boxes with actors by position in their lists, wrapping round if there are more boxes:
  // with one actor, k % 1 is 0 for each box. With no actor the modulus is skipped, but the throw
  // still runs.
  int k = 0;
  InstanceList& actors = f.instances(type_id::N_Mechanic);
  for_each_where(f, type_id::NPC, SelectionStart::select_all, is_mechanic, [&](FrameObject& n) {
    if (actors.size() > 0) carry_actor(n, sprite_of(*actors.instance(k % actors.size())));
    ++k;
    throw_mechanic(f, n);
  });
}

}  // namespace

void home_room_4_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // At 25 or more nothing is spawned on entry. If progress gets there while the room is running,
  // the throw and the actor's following simply stop.
  if (story == nullptr || story->get_number_cached(HT_SLOT(), story_flag::village17) >= kLeft) return;
  run_sleeping_mechanic_events(f, *story);
}
