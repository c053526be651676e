// Pimbrel in the station: the scripted actor (Demo id 1) runs ahead to the door gadget of rooms
// "1+", "2+" and "6+", waits there and runs on once the protagonist has passed; during the escape
// he lies injured and is carried from room to room, his place kept in the story flag
// "carry_pimbrel" ("x,y,direction,room"); a speech bubble follows him. And the decompression he
// is carried through.

#include <cmath>
#include <string>

#include "game/areas/area10/station.h"
#include "game/common/pause_and_hitstop.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace M = alt::MenuElement;

// The door walk's states, scene key "pimbreldoors1".
enum class DoorWalk : int { waiting = 0, running = 1, at_door = 2 };

// Distances are in room pixels along x. The actor joins while he is less than 128 ahead of the
// protagonist, stops 128 right of the gate, and runs on once the protagonist is more than 212 past
// him.
constexpr double kJoinAhead = 128, kPassedBy = 212, kDoorSpeed = 450, kRunOffSpeed = 600, kPastRoomEnd = 96;
constexpr double kDoorOffset = 128, kBubbleAbove = 200, kBubbleY = -300, kPutDownFrame = 4;
constexpr double kFirstBubbleText = 3377;  // Pimbrel's own bubbles; a dialogue line of his is placed by the dialogue

const std::string& room_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::room); }

bool is_door(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::trilight_gate; }
bool is_carry_spot(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }
bool carried(GameFrame& f) { return value(protagonist(f), alt::Mother::move1) == special_state::carry_ally; }

// Facing is left to the caller: the walk to the gate sets direction itself, while the run to the
// room's end keeps the direction set on arrival at the gate.
void run_to(FrameObject& actor, double x, double speed) {
  value(actor, D::movex) = x;
  value(actor, D::speedx) = speed;
  text(actor, D::animation) = "Run";
  value(actor, D::nextanim) = 0;
}

// The key's presence is tested first because waiting is 0; a removed key means the walk is over
// and must not pass for waiting.
bool door_walk_is(Hashtable& s, DoorWalk state) {
  return s.has("pimbreldoors1") && s.get_number("pimbreldoors1") == as_number(state);
}

// "x,y,direction,room" with each number as the game writes it.
std::string carry_record(GameFrame& f, double x, double y, double direction) {
  // One scratch string serves the three conversions. Each append copies its text before the next
  // conversion overwrites it, so these must stay separate statements.
  std::string record, number;
  record.append(number_to_string_into(x, number)).append(",");
  record.append(number_to_string_into(y, number)).append(",");
  record.append(number_to_string_into(direction, number)).append(",");
  // The room goes last because restore_carried_pimbrel reads it as token 4, after x, y and
  // direction as tokens 1 to 3. An actor at 512, 640 facing 1 in room "2+" gives "512,640,1,2+".
  return record.append(room_key(f));
}

// The zone starts at 0, 0 and gets its real place later in the same run_pimbrel_carry call,
// provided Pimbrel isn't being carried.
Sprite& new_carry_spot(GameFrame& f) {
  Sprite& z = new_sprite(f, type_id::TriggerZone, 0, 0, level_layer::collisions);
  value(z, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
  return z;
}

}  // namespace

bool is_pimbrel_actor(const FrameObject& demo) { return value(demo, D::id) == 1; }

// The three states are tested one after the other and read afresh, so a state set by one step is
// already seen by the next in the same update. The actor searches start from the selection in
// place, so a caller that narrows it decides who may be moved.
void run_pimbrel_door_walk(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  FrameObject& box = protagonist(f);
  // A running cutscene holds back the start of the walk, but not its later steps.
  if (door_walk_is(s, DoorWalk::waiting) && value(box, alt::Mother::cutscene) != 1) {
    with_kept(f, type_id::Gadget, SelectionStart::select_all, is_door, [&](InstanceList&) {
      with_kept(
          f, type_id::Demo, SelectionStart::keep, [&box](FrameObject& a) { return a.exact_x < box.exact_x + kJoinAhead; },
          [&](InstanceList& joined) {
            s.set_int("pimbreldoors1", static_cast<int>(DoorWalk::running));
            // Actors and gates are paired by index, and the target is parked in movex for the
            // second pass, which hands it to run_to. A gate at x 1000 gives a target of 1128.
            for_each_selected(joined, [&](FrameObject& a, int k) {
              value(a, D::movex) = partner(f, type_id::Gadget, k)->exact_x + kDoorOffset;
            });
            for_each_selected(joined, [](FrameObject& a) {
              run_to(a, value(a, D::movex), kDoorSpeed);
              value(a, D::direction) = 1;
            });
          });
    });
  }
  if (door_walk_is(s, DoorWalk::running)) {
    // Arrival is read from the actor's own stopped field, not from his distance to the target, so
    // whatever moves him must set it before the walk can go on.
    for_each_where(
        f, type_id::Demo, SelectionStart::keep, [](FrameObject& a) { return value(a, D::stopped) == 1; },
        [&s](FrameObject& a) {
          s.set_int("pimbreldoors1", static_cast<int>(DoorWalk::at_door));
          value(a, D::direction) = 1;
          text(a, D::animation) = "Default";
          value(a, D::nextanim) = 0;
        });
  }
  if (door_walk_is(s, DoorWalk::at_door)) {
    // The target lies beyond the right edge, so he leaves the view completely. Two screens at a
    // view width of 1280 give 2 * 1280 + 96 = 2656.
    const double room_end = value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens) *
                                global_number(f, global_value::view_width) +
                            kPastRoomEnd;
    with_kept(
        f, type_id::Demo, SelectionStart::keep, [&box](FrameObject& a) { return a.exact_x < box.exact_x - kPassedBy; },
        [&](InstanceList& passed) {
          // Removing the key ends the walk. The story flag outlives the room: for room "2+" it
          // becomes "-midway_door_2+", which run_station_room2 tests before starting the walk
          // again. Without a story table the run-off still happens, but nothing is remembered.
          s.remove("pimbreldoors1");
          if (Hashtable* story = f.story_flags()) story->set_int_if_absent("-midway_door_" + room_key(f), 1);
          for_each_selected(passed, [room_end](FrameObject& a) { run_to(a, room_end, kRunOffSpeed); });
        });
  }
}

// The record applies just to the room it names, so coordinates saved in another room never move
// the actor here.
void restore_carried_pimbrel(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const std::string& record = story->get_string("carry_pimbrel");
  if (get_token_default(record, 4) != room_key(f)) return;
  const double x = string_to_int(get_token_default(record, 1));
  const double y = string_to_int(get_token_default(record, 2));
  const double direction = string_to_int(get_token_default(record, 3));
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject& a) {
    // An actor already at the recorded x is left alone entirely, including his y and direction. A
    // change to the record that keeps x the same therefore has no effect on him.
    if (a.exact_x == x) return;
    a.set_position(x, y);
    value(a, D::direction) = direction;
  });
}

// The order matters: the record is made if absent, the actor goes to his recorded place, the
// pick-up zone follows him, and then carrying or putting down has the last word. The record
// changes on putting down, so during a carry it still names the place he was last lifted from.
void run_pimbrel_carry(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  InstanceList& actors = f.instances(type_id::Demo);
  FrameObject& box = protagonist(f);
  if (!story->has("carry_pimbrel")) {
    if (FrameObject* first = first_selected(actors)) {
      story->set_string_if_absent("carry_pimbrel", carry_record(f, first->exact_x, first->exact_y, value(*first, D::direction)));
    }
    new_carry_spot(f);
  }
  // Tested again because the block above writes no record when no actor is selected.
  if (story->has("carry_pimbrel")) restore_carried_pimbrel(f);
  if (!carried(f)) {
    // While he lies still the pick-up zone sits on the actor, zone k on actor k. It must come
    // after the restore, or the zone would take his place from before the move.
    for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, is_carry_spot, [&](FrameObject& z, int k) {
      FrameObject* a = partner(f, type_id::Demo, k);
      z.set_position(a->exact_x, a->exact_y);
    });
  }
  // Hiding the sprites does double duty: a hidden sprite found once carrying has stopped is how
  // the step below recognises the moment of putting down.
  if (carried(f)) {
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.set_visible(false); });
    // Runs after the restore so that it wins: carried within the recorded room, the actor is first
    // sent back to his old place and then brought to the protagonist here.
    for_each_selected(actors, [&box](FrameObject& a) {
      a.set_position(box.exact_x, box.exact_y);
      value(a, D::direction) = value(box, alt::Mother::direction);
    });
  }
  if (!carried(f)) {
    // The count is above 0 in the first update after a carry. Showing the sprites makes it 0
    // again, so the new record is written once and not in each update while he lies there.
    const int hidden = for_each_where(
        f, type_id::N_Pimbrel, SelectionStart::select_all, [](FrameObject& p) { return !hud::is_shown(p); },
        [](FrameObject& p) { p.set_visible(true); });
    if (hidden > 0) {
      // The protagonist's place is saved, not the actor's, because the restore above may just have
      // moved the actor back to the old spot. From the next call on, the restore holds him at this
      // new place.
      story->set_string("carry_pimbrel", carry_record(f, box.exact_x, box.exact_y, value(box, alt::Mother::direction)));
      for_each_selected(actors, [](FrameObject& a) {
        text(a, D::animwas) = "butt";
        text(a, D::animation) = "Shot";
        value(a, D::nextanim) = 0;
        // Putting down holds "Shot" at frame 4, whereas an actor recreated on entering a room is
        // held at frame 7, already lying.
        value(a, D::forceframe) = kPutDownFrame;
      });
    }
  }
}

// Existing bubbles are placed before a requested one is created, so a new bubble gets its offsets
// in the next update at the earliest.
void place_pimbrel_emote(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (f.instances(type_id::N_Pimbrel).size() > 0) {
    int k = 0;
    for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
      // The counter k advances for matching bubbles alone, which pairs the first match with the
      // first Pimbrel sprite. The id 3377 itself is included.
      if (value(b, M::text_id) < kFirstBubbleText || value(b, M::speaker) != 1) return;
      FrameObject* p = partner(f, type_id::N_Pimbrel, k++);
      // Offsets are relative to the view's anchor, with the bubble centred on him. Sprite x 900,
      // bubble width 200 and anchor x 640 give 900 - 100 - 640 = 160.
      value(b, M::offset_x) = p->exact_x - static_cast<float>(value(b, M::width)) * 0.5f - anchor.exact_x;
      value(b, M::offset_y) = p->exact_y - kBubbleAbove - anchor.exact_y;
    });
  }
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has("pimbrelsad")) return;
  Sprite& bubble = new_sprite(f, type_id::MenuElement, 0, kBubbleY, level_layer::text);
  value(bubble, M::text_id) = std::trunc(story->get_number("pimbrelsad"));
  // The request is consumed here; left in the table, it would create another bubble in each
  // update.
  story->remove("pimbrelsad");
}

// Safe to repeat: a prop already moved to frame 88 no longer matches 86. The animation is stopped
// so that it can't run on from the forced frame.
void settle_prop10_frames(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    Sprite& prop = sprite_of(p);
    if (!prop.animation_is("10") || prop.get_frame() != 86) return;
    prop.force_frame(88);
    prop.stop_animation();
  });
}

// The station losing its air after the moon has cracked: every station room blows with wind, shakes
// and streams debris, leaves and smoke past the view while the protagonist carries Pimbrel back to
// the shuttle; when the HUD's moon countdown runs out ("moontimeend") an alarm sounds, explosions
// rise, and 100 clock units later the protagonist's health is gone.
namespace {

namespace D = alt::Demo;
namespace E = alt::Effects;

constexpr double kParked = -128, kStreamBelow = 400, kStreamSpread = 244, kSmokeBelow = 160;
constexpr double kCarriedY = 224, kLyingY = 720, kMoonEnd = 100, kAlarmShake = 30;
constexpr double kDebrisEvery = 0.05, kLeafEvery = 0.055, kSmokeEvery = 0.15, kBlastEvery = 0.16;
constexpr double kAlarmBlastEvery = 0.04, kAlarmSoundEvery = 0.15, kLyingFrame = 7;

FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
bool in_the_shuttle_room(GameFrame& f) { return in_room(f, "3+"); }

// Layer comes before x and y here, unlike in new_sprite, where it comes last.
Sprite& stream_piece(GameFrame& f, const char* animation, int layer, double x, double y) {
  Sprite& e = new_sprite(f, type_id::Effects, x, y, layer);
  e.set_animation(animation);
  return e;
}

// Where the smoke and the blasts rise from: anywhere in the view below its top 160 pixels.
void rising_stream_place(GameFrame& f, double& x, double& y) {
  FrameObject& v = view(f);
  const int w = trunc_i32(global_number(f, global_value::view_width));
  const int h = trunc_i32(global_number(f, global_value::view_height));
  // The height is drawn before the x place; swapping the two lines would hand each the other's
  // random draw.
  y = v.y + kSmokeBelow + random_int(h - trunc_i32(kSmokeBelow));
  x = v.x + random_int(w);
}

void emit_streak(GameFrame& f) {
  FrameObject& v = view(f);
  Sprite& e = stream_piece(f, "Default2", level_layer::back, v.x, v.y + kStreamBelow + random_int(trunc_i32(kStreamSpread)));
  // The frame is forced before the image size is read, because the scaling below works from the
  // size of this frame.
  e.force_frame(107);
  value(e, E::angle) = 1000;
  value(e, E::movespeed) = 3000;
  value(e, E::death) = 35;
  // The width grows by a random amount and the height follows in proportion. A 200 by 10 image
  // with a draw of 50 becomes 250 wide and 10 * 250 / 200 = 12.5 high.
  const int image_w = e.image_width();
  const double w = image_w + random_int(100);
  e.set_width(static_cast<float>(w));
  // A streak without an image width keeps its height: the scale would divide by zero.
  if (image_w != 0) e.set_height(static_cast<float>(e.image_height() * (w / image_w)));
  // Uses the width set just above, so even a stretched streak starts wholly left of the view and
  // flies in.
  e.set_position(e.exact_x - e.get_width(), e.exact_y);
  e.color.a = hud::alpha_from_percent(random_int(20) + 20);
  e.set_angle(static_cast<float>(random_int(kFullTurn)));
}

void emit_leaf(GameFrame& f) {
  FrameObject& v = view(f);
  Sprite& e = stream_piece(f, "Leaf", level_layer::back, v.x, v.y + kStreamBelow + random_int(trunc_i32(kStreamSpread)));
  value(e, E::movespeed) = 3000;
  value(e, E::death) = 35;
  e.set_position(e.exact_x - e.get_width(), e.exact_y);
  e.set_angle(static_cast<float>(random_int(4) * kQuarterTurn));
}

void emit_rising(GameFrame& f, const char* animation, double speed, bool smoke) {
  double x = 0, y = 0;
  rising_stream_place(f, x, y);
  Sprite& e = stream_piece(f, animation, level_layer::front, x, y);
  // Turned a quarter backwards, the direction points up the screen. Only smoke gets a random
  // opacity; blasts keep their own.
  value(e, E::movedir) = -kQuarterTurn;
  value(e, E::movespeed) = speed;
  if (smoke) e.color.a = hud::alpha_from_percent(random_int(40) + 30);
}

// Run before run_pimbrel_carry in each update outside the shuttle room. That step brings the zone
// back to Pimbrel when he lies down, so while he is carried it stays parked and can't trigger a
// second pick-up.
void pick_up_trigger_out_of_reach(GameFrame& f) {
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot) z.set_position(kParked, 0);
  });
}

// The pieces start at provisional places. The carry step has already run in this update, so it
// places them from the next one, using the record. The moon prop is settled too, since a newly
// entered room may show it whole again.
void bring_back_lying_pimbrel(GameFrame& f) {
  Sprite& actor = new_sprite(f, type_id::Demo, kParked, 0, level_layer::collisions);
  value(actor, D::uid) = -1;
  value(actor, D::id) = 1;
  text(actor, D::animation) = "Shot";
  value(actor, D::nextanim) = 0;
  value(actor, D::forceframe) = kLyingFrame;
  new_sprite(f, type_id::N_Pimbrel, kParked, 0, level_layer::sprites);
  Sprite& spot = new_sprite(f, type_id::TriggerZone, 0, 0, level_layer::collisions);
  value(spot, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
  settle_prop10_frames(f);
}

}  // namespace

void run_station_decompression(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  Hashtable* story = f.story_flags();
  const bool shuttle_room = in_the_shuttle_room(f);
  // The shuttle room is left out because its seat is a zone of the same kind, which
  // run_shuttle_escape looks up; parking it would make boarding impossible.
  if (!shuttle_room) pick_up_trigger_out_of_reach(f);
  if (!shuttle_room) {
    with_kept(f, type_id::Demo, SelectionStart::select_all, is_pimbrel_actor, [&f](InstanceList&) { run_pimbrel_carry(f); });
  }
  // Limited to the room's first update and to a stored record, so the actor, sprite and zone are
  // created once per room.
  if (global_number(f, global_value::level_started) == 0 && !shuttle_room && story != nullptr && story->has("carry_pimbrel")) {
    bring_back_lying_pimbrel(f);
  }
  if (!s.has("decompression2")) {
    s.set_double_if_absent("decompression2", 0);
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
      sprite_of(*tavik).set_animation("Windy");
      sprite_of(*tavik).restart_animation();
    }
    text(view(f), alt::ViewAnchor::song_request) = "wind,8,1,0,1";
  }
  // The value starts at 0, which already counts as due, so the first update shakes the view. Each
  // shake takes a random amount off, and a negative value brings no further shakes.
  if (s.get_number("decompression2") >= 0) {
    s.add_double("decompression2", -random_int(15));
    const int shake = random_int(5) + 2;  // drawn before the strength
    shake_view(f, shake, random_int(4) + 2);
  }
  double& idle = value(*first_of(f, type_id::Tavik), alt::Tavik::idle);
  if (idle != 2) idle = 2;
  // The effects of kind 43 that the room places follow whether Pimbrel is carried.
  for_each_instance(f, type_id::Effects, [&f](FrameObject& e) {
    if (value(e, E::type) != effect_kind::flag_trigger) return;
    e.set_position(e.exact_x, kCarriedY);
    if (!carried(f)) e.set_position(e.exact_x, kLyingY);
  });
  if (s.get_number("decompression") == 0) emit_decompression_debris(f);
  if (s.has("moontimeend")) run_moon_time_end(f);
}

void emit_decompression_debris(GameFrame& f) {
  StationState& st = f.state<StationState>();
  const double now = f.total_time;
  if (st.debris.due(now, kDebrisEvery)) emit_streak(f);
  if (st.leaves.due(now, kLeafEvery)) emit_leaf(f);
  if (st.smoke.due(now, kSmokeEvery)) emit_rising(f, "Smoke 2", 100, true);
  if (st.blasts.due(now, kBlastEvery)) emit_rising(f, "Explosion 1", 120, false);
}

void run_moon_time_end(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  StationState& st = f.state<StationState>();
  // Keyed on the exact value 0: the opening blast, flash and slow motion belong to the start of
  // the clock, and the step below moves it off 0.
  if (s.get_number("moontimeend") == 0) {
    play_sound_call(f, sound_id::explosion, 0.7, 0, -3);
    spawn_effect_call(f, "HUD", 0, 0,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,255,Opacity,70,#Opacity,70,#SubOpacity,50,Back");
    global_number(f, global_value::slow_motion_timer) = kAlarmShake;
  }
  // A cutscene stops the clock. Dividing by the time scale undoes slow motion: a dt of 1/120 at
  // scale 0.5 adds 60 / 120 / 0.5 = 1 unit, so the 100 units last about 1.7 real seconds.
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) {
    // The clock runs in real time; a time scale of 0 counts at normal speed.
    s.add_double("moontimeend", static_cast<float>(60.0f * static_cast<float>(dt()) / time_scale_divisor()));
  }
  // These blasts rise behind the scene from the band the streaks use, on a timer of their own, so
  // they add to the blasts of the ordinary debris.
  if (st.alarm_blasts.due(f.total_time, kAlarmBlastEvery)) {
    FrameObject& v = view(f);
    const double y = v.y + kStreamBelow + random_int(trunc_i32(kStreamSpread));
    const double x = v.x + random_int(trunc_i32(global_number(f, global_value::view_width)));
    Sprite& e = stream_piece(f, "Explosion 2", level_layer::back, x, y);
    value(e, E::movedir) = -kQuarterTurn;
    value(e, E::movespeed) = 120;
  }
  if (st.alarm_sound.due(f.total_time, kAlarmSoundEvery)) {
    play_channel_sound_call(f, sound_id::explosion, 1, 0, -10, sound_channel::enemy_hit);
  }
  // The escape has failed: the health stays at 0 in every update past the clock's end, so no heal
  // outlasts it, until the death sequence clears the scene and with it this clock.
  if (s.get_number("moontimeend") >= kMoonEnd) value(view(f), alt::ViewAnchor::health) = 0;
}
