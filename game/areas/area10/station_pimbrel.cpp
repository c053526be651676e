// Pimbrel in the station: the scripted actor (Demo id 1) runs ahead to the door gadget of rooms
// "1+", "2+" and "6+", waits there and runs on once the protagonist has passed; during the escape
// he lies injured and is carried from room to room, his place kept in the story flag
// "carry_pimbrel" ("x,y,direction,room"); a speech bubble follows him.

#include <cmath>
#include <string>

#include "game/areas/area10/station.h"
#include "game/hud/hud_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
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

constexpr double kJoinAhead = 128, kPassedBy = 212, kDoorSpeed = 450, kRunOffSpeed = 600, kPastRoomEnd = 96;
constexpr double kDoorOffset = 128, kBubbleAbove = 200, kBubbleY = -300, kPutDownFrame = 4;
constexpr double kFirstBubbleText = 3377;  // Pimbrel's own bubbles; a dialogue line of his is placed by the dialogue

const std::string& room_key(GameFrame& f) { return text(*first_of(f, type_id::LocationObject), alt::LocationObject::room); }

bool is_door(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::trilight_gate; }
bool is_carry_spot(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }
bool carried(GameFrame& f) { return value(protagonist(f), alt::Mother::move1) == special_state::carry_ally; }

void run_to(FrameObject& actor, double x, double speed) {
  value(actor, D::movex) = x;
  value(actor, D::speedx) = speed;
  text(actor, D::animation) = "Run";
  value(actor, D::nextanim) = 0;
}

bool door_walk_is(Hashtable& s, DoorWalk state) {
  return s.has("pimbreldoors1") && s.get_number("pimbreldoors1") == as_number(state);
}

// "x,y,direction,room" with each number as the game writes it.
std::string carry_record(GameFrame& f, double x, double y, double direction) {
  std::string record, number;
  record.append(number_to_string_into(x, number)).append(",");
  record.append(number_to_string_into(y, number)).append(",");
  record.append(number_to_string_into(direction, number)).append(",");
  return record.append(room_key(f));
}

Sprite& new_carry_spot(GameFrame& f) {
  Sprite& z = new_sprite(f, type_id::TriggerZone, 0, 0, level_layer::collisions);
  value(z, alt::TriggerZone::kind) = trigger_zone_kind::carry_spot;
  return z;
}

}  // namespace

bool is_pimbrel_actor(const FrameObject& demo) { return !demo.is_destroyed() && value(demo, D::id) == 1; }

void run_pimbrel_door_walk(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  FrameObject& box = protagonist(f);
  if (door_walk_is(s, DoorWalk::waiting) && value(box, alt::Mother::cutscene) != 1) {
    with_kept(f, type_id::Gadget, SelectionStart::select_all, is_door, [&](InstanceList&) {
      with_kept(
          f, type_id::Demo, SelectionStart::keep, [&box](FrameObject& a) { return a.exact_x < box.exact_x + kJoinAhead; },
          [&](InstanceList& joined) {
            s.set_int("pimbreldoors1", static_cast<int>(DoorWalk::running));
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
    const double room_end = value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens) *
                                global_number(f, global_value::view_width) +
                            kPastRoomEnd;
    with_kept(
        f, type_id::Demo, SelectionStart::keep, [&box](FrameObject& a) { return a.exact_x < box.exact_x - kPassedBy; },
        [&](InstanceList& passed) {
          s.remove("pimbreldoors1");
          if (Hashtable* story = f.story_flags()) story->set_int_if_absent("-midway_door_" + room_key(f), 1);
          for_each_selected(passed, [room_end](FrameObject& a) { run_to(a, room_end, kRunOffSpeed); });
        });
  }
}

void restore_carried_pimbrel(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const std::string& record = story->get_string("carry_pimbrel");
  if (get_token_default(record, 4) != room_key(f)) return;
  const double x = string_to_int(get_token_default(record, 1));
  const double y = string_to_int(get_token_default(record, 2));
  const double direction = string_to_int(get_token_default(record, 3));
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject& a) {
    if (a.exact_x == x) return;
    a.set_position(x, y);
    value(a, D::direction) = direction;
  });
}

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
  if (story->has("carry_pimbrel")) restore_carried_pimbrel(f);
  if (!carried(f)) {
    for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, is_carry_spot, [&](FrameObject& z, int k) {
      FrameObject* a = partner(f, type_id::Demo, k);
      z.set_position(a->exact_x, a->exact_y);
    });
  }
  if (carried(f)) {
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.set_visible(false); });
    for_each_selected(actors, [&box](FrameObject& a) {
      a.set_position(box.exact_x, box.exact_y);
      value(a, D::direction) = value(box, alt::Mother::direction);
    });
  }
  if (!carried(f)) {
    const int hidden = for_each_where(
        f, type_id::N_Pimbrel, SelectionStart::select_all, [](FrameObject& p) { return !hud::is_shown(p); },
        [](FrameObject& p) { p.set_visible(true); });
    if (hidden > 0) {
      story->set_string("carry_pimbrel", carry_record(f, box.exact_x, box.exact_y, value(box, alt::Mother::direction)));
      for_each_selected(actors, [](FrameObject& a) {
        text(a, D::animwas) = "butt";
        text(a, D::animation) = "Shot";
        value(a, D::nextanim) = 0;
        value(a, D::forceframe) = kPutDownFrame;
      });
    }
  }
}

void place_pimbrel_emote(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (f.instances(type_id::N_Pimbrel).size() > 0) {
    int k = 0;
    for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
      if (b.is_destroyed() || value(b, M::text_id) < kFirstBubbleText || value(b, M::speaker) != 1) return;
      FrameObject* p = partner(f, type_id::N_Pimbrel, k++);
      value(b, M::offset_x) = p->exact_x - static_cast<float>(value(b, M::width)) * 0.5f - anchor.exact_x;
      value(b, M::offset_y) = p->exact_y - kBubbleAbove - anchor.exact_y;
    });
  }
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has("pimbrelsad")) return;
  Sprite& bubble = new_sprite(f, type_id::MenuElement, 0, kBubbleY, level_layer::text);
  value(bubble, M::text_id) = std::trunc(story->get_number("pimbrelsad"));
  story->remove("pimbrelsad");
}

void settle_prop10_frames(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (p.is_destroyed()) return;
    Sprite& prop = sprite_of(p);
    if (!prop.animation_is("10") || prop.get_frame() != 86) return;
    prop.force_frame(88);
    prop.stop_animation();
  });
}
