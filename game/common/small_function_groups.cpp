#include "game/common/small_function_groups.h"

#include <algorithm>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/sign.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

constexpr int kQuadBurstCount = 20;

// A new body waits off screen, at (-100, 0), until the companion's own code places it.
constexpr int kBodyParkedX = -100;
constexpr int kBodyParkedY = 0;
// The item that counts in any stack slot, active or not.
constexpr double kAlwaysCountedItem = 17;

// store_params_in_array copies at most parameters 4..11: eight values.
constexpr int kFirstStoredParam = 4;
constexpr int kValueParamCount = 11;
constexpr int kFirstTextValueParam = 8;
constexpr int kLastTextValueParam = 9;

// Both companion forms keep their body marks in the same slots; the switch reads either by the
// first form's names.
static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
static_assert(alt::N_Yeska::carries_player == alt::N_Harrik3::carries_player);
// The lifted path's control point sits this far above the midpoint.
constexpr double kPathLift = 300;

struct SmallGroupsState {
  Value param_value;
};

int companion_type(double character) {
  if (character == player_character::shotgun_companion) return type_id::N_Yeska;
  if (character == player_character::sword_ally) return type_id::N_Harrik3;
  return -1;
}

// The protagonist's sprite; null in a frame without one.
Sprite* tavik(GameFrame& f) {
  InstanceList& list = f.instances(type_id::Tavik);
  return list.empty() ? nullptr : static_cast<Sprite*>(list.instance(0));
}

void put_mother_at(GameFrame& f, const FrameObject& where) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  mother->set_position(where.exact_x, where.exact_y);
  value(*mother, alt::Mother::x) = where.exact_x;
  value(*mother, alt::Mother::y) = where.exact_y;
}

bool is_house_25(GameFrame& f) {
  FrameObject* location = first_of(f, type_id::LocationObject);
  return location != nullptr && text(*location, alt::LocationObject::area) == "house" &&
         text(*location, alt::LocationObject::room) == "25+";
}

}  // namespace

// --- character switch ---

void end_character_switch(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_angle) = 0;
  for (int type : {type_id::PlayerArm, type_id::PlayerBody}) {
    for_each_instance(f, type, [](FrameObject& o) { o.set_visible(false); });
  }
  end_character_switch_body(f);
}

void end_character_switch_body(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  Sprite* body = tavik(f);
  if (mother == nullptr || body == nullptr) return;
  double& character = value(*mother, alt::Mother::character);
  double& switched = global_number(f, global_value::scratch_angle);
  if (character != player_character::protagonist) {
    character = player_character::protagonist;
    value(*mother, alt::Mother::character2) = 0;
    value(*mother, alt::Mother::direction) = sign(body->get_width());
    switched = 1;
    body->set_visible(true);
    body->color.a = 255;
    return_from_companion(f);
  }
  if (switched == 0 && character == player_character::protagonist) {
    character = param(f, 1);
    value(*body, alt::Tavik::shooting) = 0;
    switch_to_companion(f);
  }
}

void return_from_companion(GameFrame& f) {
  for (int type : {type_id::N_Yeska, type_id::N_Harrik3}) {
    SelectionGuard guard(f, type, SelectionStart::keep);
    InstanceList& bodies = f.instances(type);
    if (bodies.filter([](FrameObject* o) { return value(*o, alt::N_Yeska::active_form) == 1; }) == 0) continue;
    for (FrameObject* o : bodies.selected()) value(*o, alt::N_Yeska::active_form) = 0;
    if (bodies.filter([](FrameObject* o) { return value(*o, alt::N_Yeska::carries_player) == 1; }) == 0) continue;
    for (FrameObject* o : bodies.selected()) {
      o->destroy();
      value(*o, alt::N_Yeska::carries_player) = 0;
    }
    // The player takes over where the protagonist's sprite stands.
    if (Sprite* body = tavik(f)) put_mother_at(f, *body);
  }
}

void switch_to_companion(GameFrame& f) {
  double& found = global_number(f, global_value::scratch_counter);
  found = 0;
  FrameObject* mother = first_of(f, type_id::Mother);
  Sprite* player_sprite = tavik(f);
  const int type = mother != nullptr ? companion_type(value(*mother, alt::Mother::character)) : -1;
  if (type < 0 || player_sprite == nullptr) return;
  InstanceList& bodies = f.instances(type);
  if (!bodies.empty()) {
    found = 1;
    for_each_instance(f, type, [](FrameObject& body) {
      body.set_visible(true);
      body.color.a = 255;
    });
  }
  if (found == 0) {
    // The first switch only makes the body; the companion's own code takes over from there.
    FrameObject* body = create_object_of_type(type, kBodyParkedX, kBodyParkedY);
    if (player_sprite->layer != nullptr) {
      f.create_object_on_layer(body, player_sprite->layer);
      body->move_behind(*player_sprite);
    } else {
      f.create_object(body, 0);
    }
    value(*body, alt::N_Yeska::active_form) = 1;
    value(*mother, alt::Mother::character2) = 0;
  }
  if (found == 1) {
    for_each_instance(f, type, [&](FrameObject& body) {
      // A body still parked was made and given back before the companion's code placed it (both
      // switches while the world stood still, in a menu): taking its place would strand the
      // player off the room's left edge. It comes to where the protagonist stands instead.
      if (body.exact_x == kBodyParkedX && body.exact_y == kBodyParkedY) body.set_position(mother->exact_x, mother->exact_y);
      body.move_behind(*player_sprite);
      value(body, alt::N_Yeska::active_form) = 1;
      value(body, alt::N_Yeska::carries_player) = 1;
    });
    Sprite& first = sprite_of(*bodies.instance(0));
    put_mother_at(f, first);
    value(*mother, alt::Mother::direction) = sign(first.get_width());
    value(*mother, alt::Mother::character2) = 1;
  }
}

// --- stack slots ---

void count_stack_slot_item(GameFrame& f) {
  if (level_flag_on(f, level_flag::function_groups_active)) count_stack_slot_item_body(f);
}

void count_stack_slot_item_body(GameFrame& f) {
  double& slot = global_number(f, global_value::scratch_amount);
  double& count = global_number(f, global_value::scratch_state);
  slot = 0;
  count = 0;
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double item = param(f, 1);
  const double active = story->get_number_cached(HT_SLOT(), "stackactive");
  for (int k = 1; k <= stack_slot_item::kSlotCount; ++k) {
    slot += 1;
    const double held = story->get_number("stackslot" + std::to_string(k));
    if (active >= k && held == item) count += 1;
    if (item == kAlwaysCountedItem && held == kAlwaysCountedItem) count = 1;
  }
}

// --- parameters into the map grid ---

const Value& get_param_value(GameFrame& f, int n) {
  Value& result = f.state<SmallGroupsState>().param_value;
  if (n < 1 || n > kValueParamCount) return result;
  if (n >= kFirstTextValueParam && n <= kLastTextValueParam) {
    result.set_string(text_param(f, n));
  } else {
    result.set_number(param(f, n));
  }
  return result;
}

void store_params_in_array(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  double& column = global_number(f, global_value::scratch_angle);
  column = 0;
  auto* grid = static_cast<Array*>(first_of(f, type_id::MapGrid));
  const int count = std::max(trunc_i32(param(f, 1)), 0);
  const int y = trunc_i32(param(f, 2));
  const int z = trunc_i32(param(f, 3));
  // The array ignores the cells past its last column: the walk stops there (a count read from a
  // damaged file cannot hold the pass), and the column ends where the whole run leaves it.
  const int walked = grid != nullptr ? std::min(count, grid->size_x()) : 0;
  for (int i = 0; i < walked; ++i) {
    column += 1;
    const Value& v = get_param_value(f, trunc_i32(column) + kFirstStoredParam - 1);
    grid->set_value3(trunc_i32(column), y, z, v);
  }
  column = count;
}

// --- the extra section's corner actors ---

void extra_room_event(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list)) return;
  // The landmark room's own event runs the body first.
  if (level_flag_on(f, level_flag::world) && is_house_25(f) && level_flag_on(f, level_flag::extra_room_events))
    extra_room_event_body(f);
  Hashtable* scene = f.scene_variables();
  if (level_flag_on(f, level_flag::world) && scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_extra") == 1 &&
      level_flag_on(f, level_flag::extra_room_events))
    extra_room_event_body(f);
}

void extra_room_event_body(GameFrame& f) {
  SelectionGuard guard(f, type_id::N_Corner, SelectionStart::keep);
  const double id = param(f, 1);
  if (f.instances(type_id::N_Corner).filter([id](FrameObject* o) { return value(*o, alt::N_Corner::actor_id) == id; }) == 0) return;
  for (FrameObject* o : f.instances(type_id::N_Corner).selected()) {
    value(*o, alt::N_Corner::arc_progress) = 0;
    value(*o, alt::N_Corner::arc_speed) = param(f, 2);
    using namespace alt::N_Corner;
    for (alt::ValueSlot slot : {arc_start_x, arc_start_y, arc_end_x, arc_end_y, arc_control_x, arc_control_y}) {
      value(*o, slot) = param(f, 3 + slot.index - arc_start_x.index);
    }
  }
  extra_room_event_path(f);
}

void extra_room_event_path(GameFrame& f) {
  const double shape = param(f, 9);
  auto half = [](double v) { return static_cast<double>(static_cast<float>(v) * 0.5f); };
  for (FrameObject* o : f.instances(type_id::N_Corner).selected()) {
    if (value(*o, alt::N_Corner::landed) == 1) value(*o, alt::N_Corner::landed) = 0;
    if (shape >= 1) value(*o, alt::N_Corner::arc_control_x) = half(param(f, 5) + param(f, 3));
    if (shape == 2) value(*o, alt::N_Corner::arc_control_y) = half(param(f, 6) + param(f, 4)) - kPathLift;
  }
}

void debug_quad_burst(GameFrame& f) {
  std::string list;
  std::string number;
  for (int i = 0; i < kQuadBurstCount; ++i) {
    // The draws in the game's order: speed, direction, angle, frame.
    const int speed = random_int(300) + 900;
    const int direction = random_int(360);
    const int angle = random_int(3200) - 1600;
    const int frame = random_int(5) + 1;
    list = "Animation,Quad,AnimFrame,";
    list += format_int(number, frame);
    list += ",#Type,48,#Angle,";
    list += format_int(number, angle);
    list += ",#MoveDir,";
    list += format_int(number, direction);
    list += ",#MoveSpeed,";
    list += format_int(number, speed);
    spawn_effect_call(f, "Front", f.get_mouse_x(), f.get_mouse_y(), list);
  }
}

std::string& format_int(std::string& out, int n) {
  out = int_to_string(n);
  return out;
}
