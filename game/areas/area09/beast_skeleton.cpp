// The beast's skeleton: each body's chain walked in its order, every part's target taken from its
// parent, the stretched links turned and sized; and the guarded routines every group of the fight
// calls (the point moves, the move keys' reset and the pose reset).

#include <cmath>

#include "game/areas/area09/beast_boss.h"
#include "game/world/world.h"

using namespace beast;

namespace {

constexpr double kDegrees = 57.29577951308232;

// The world flags, and the section's key with the beast's byte.
bool world_on(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world);
}
bool fight_on(GameFrame& f) { return world_on(f) && veldraneb_section_on(f) && beast_boss_on(f); }

void attach(GameFrame& f, double id) {
  FrameObject* first = nullptr;
  each_part(f, id, [&](FrameObject& p) {
    value(p, P::update_mark) = 1;
    if (first == nullptr) first = &p;
  });
  if (first != nullptr) beast_point_move_start(f, id, value(*first, P::parent_id));
}

// A stretched link hung on another part than its own parent: marked for the pass's last update,
// so that it follows the point it was just given.
void attach_to(GameFrame& f, double id, double parent) {
  each_part(f, id, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_move_start(f, id, parent);
}

double aim(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(trunc_i32(to_y) - trunc_i32(from_y), trunc_i32(to_x) - trunc_i32(from_x)) * kDegrees;
}

void stretch(Sprite& s, double length) { s.set_width(static_cast<float>(length)); }

}  // namespace

void place_phase_one_body(GameFrame& f) {
  Hashtable& k = keys(f);
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 1;
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int id = trunc_i32(counter);
    if (id == beast_part::body || id == 12 || id == 3 || id == 10 || id == beast_part::arm || id == beast_part::hand) continue;
    if (first_part(f, id) != nullptr) attach(f, id);
  }
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_update(f);
  attach_to(f, beast_part::arm, beast_part::hand);
  if (FrameObject* shoulder = first_part(f, beast_part::shoulder); shoulder != nullptr) {
    const double a = sprite_of(*shoulder).get_angle();
    k.set_double_cached(HT_SLOT(), "from_x", value(*shoulder, P::pos_x) + 260 * cos_deg(a + 45));
    k.set_double_cached(HT_SLOT(), "from_y", value(*shoulder, P::pos_y) + 260 * sin_deg(a + 45));
  }
  const double fx = k.get_number_cached(HT_SLOT(), "from_x"), fy = k.get_number_cached(HT_SLOT(), "from_y");
  each_part(f, beast_part::arm, [&](FrameObject& p) {
    value(p, P::target_angle) = aim(p.exact_x, p.exact_y, fx, fy);
    stretch(sprite_of(p), std::sqrt((p.exact_x - fx) * (p.exact_x - fx) + (p.exact_y - fy) * (p.exact_y - fy)));
    easing(p, 0, 0);
  });
  counter = 0;
  for (int i = 0; i < 3; ++i) {
    counter += 1;
    each_selected_part(f, [&](FrameObject& p) {
      if (value(p, P::attach_order) != counter) return;
      value(p, P::update_mark) = 1;
      beast_point_move_start(f, part_id(p), value(p, P::parent_id));
    });
  }
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_point_update(f);
}

void place_climbing_body(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& spare = global_number(f, global_value::scratch_angle);
  counter = 0;
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int id = trunc_i32(counter);
    if (id == 2 || id == 8 || id == 6 || id >= 11) continue;
    if (first_part(f, id) != nullptr) attach(f, id);
  }
  each_selected_part(f, [](FrameObject& p) { value(p, P::update_mark) = 1; });
  beast_point_update(f);
  each_selected_part(f, [&](FrameObject& s) {
    if (part_id(s) < 11) return;
    const double i = value(s, P::chain_index);
    value(s, P::update_mark) = 1;
    value(s, P::angle_offset) = 90 * i;
    value(s, P::offset_x) = (100 - 20 * i) * cos_deg(value(s, P::angle_offset2) + 90);
    value(s, P::offset_y) = (100 - 20 * i) * sin_deg(value(s, P::angle_offset2) + 90);
    Sprite& sp = sprite_of(s);
    const float w = 2.0f * static_cast<float>(sp.image_width()) * (static_cast<float>(i) / 5.0f) + 10.0f;
    sp.set_width(w);
    if (sp.image_width() != 0) sp.set_height(static_cast<float>(sp.image_height() * (w / sp.image_width())));
    beast_point_move_start(f, part_id(s), value(s, P::parent_id));
  });
  attach_to(f, 8, 7);
  attach_to(f, 2, 1);
  if (FrameObject* p9 = first_part(f, 9); p9 != nullptr) {
    const double a = sprite_of(*p9).get_angle();
    counter = p9->exact_x + 64 * cos_deg(a - 5);
    spare = p9->exact_y + 64 * sin_deg(a - 5);
  }
  const double px = counter, py = spare;
  each_part(f, 8, [&](FrameObject& p) {
    value(p, P::target_angle) = aim(px, py, p.exact_x, p.exact_y);
    stretch(sprite_of(p), std::sqrt((p.exact_y - py) * (p.exact_y - py) + (p.exact_x - px) * (p.exact_x - px)) + 16);
  });
  // The hand's link aims at a point near part 3, kept in the same two globals; without part 3 it
  // keeps the point found for part 8.
  if (FrameObject* p3 = first_part(f, 3); p3 != nullptr) {
    const float a = static_cast<float>(sprite_of(*p3).get_angle()) - 180.0f + 5.0f;
    counter = p3->exact_x + 64 * cos_deg(a);
    spare = p3->exact_y + 64 * sin_deg(a);
  }
  const double qx = counter, qy = spare;
  each_part(f, 2, [&](FrameObject& p) {
    value(p, P::target_angle) = aim(p.exact_x, p.exact_y, qx, qy);
    stretch(sprite_of(p), std::sqrt((p.exact_y - qy) * (p.exact_y - qy) + (p.exact_x - qx) * (p.exact_x - qx)) + 16);
  });
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_point_update(f);
}

void beast_point_move_start(GameFrame& f, double child, double parent) {
  set_param(f, 1, child);
  set_param(f, 2, parent);
  f.params.count = 2;
  if (!fight_on(f)) return;
  if (count_where(f, type_id::BossPart, SelectionStart::select_all,
                  [](FrameObject& p) { return value(p, P::phase_group) > 0; }) == 0) {
    return;
  }
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  point_start_move(f);
}

void beast_point_update(GameFrame& f) {
  if (!fight_on(f)) return;
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& p) { return value(p, P::phase_group) > 0 && value(p, P::update_mark) == 1; }) == 0) {
    return;
  }
  for_each_selected(parts, [](FrameObject& p) { value(p, P::update_mark) = 0; });
  update_point_objects(f);
}

void beast_move_keys_reset(GameFrame& f) {
  if (!fight_on(f)) return;
  Hashtable& k = keys(f);
  k.set_int_cached(HT_SLOT(), "me-move1", 0);
  k.set_int_cached(HT_SLOT(), "me-move2", 0);
  k.set_int_cached(HT_SLOT(), "me-move3", 0);
  k.set_int_cached(HT_SLOT(), "me-move4", 0);
  if (k.has_cached(HT_SLOT(), "me-string")) k.set_string_cached(HT_SLOT(), "me-string", "");
}

void beast_anim_reset(GameFrame& f) {
  if (!fight_on(f)) return;
  Hashtable& k = keys(f);
  k.set_int_cached(HT_SLOT(), "anim_sine2", 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    easing(p, 2, 2);
    value(p, P::offset_x) = 0;
    value(p, P::offset_y) = 0;
    value(p, P::radius_add) = 0;
    value(p, P::angle_offset) = 0;
    value(p, P::angle_offset2) = 0;
    value(p, P::target_angle) = 0;
  });
  k.set_int_cached(HT_SLOT(), "anim_add", 0);
  k.set_int_cached(HT_SLOT(), "anim_sine", 0);
  k.set_int_cached(HT_SLOT(), "anim_lerp", 0);
  k.set_int_cached(HT_SLOT(), "anim_val", 0);
  each_part(f, beast_part::body, [&](FrameObject& p) {
    value(p, P::target_x) = k.get_number_cached(HT_SLOT(), "me-bodx");
    value(p, P::target_y) = k.get_number_cached(HT_SLOT(), "me-body");
  });
  each_part(f, beast_part::hand, [&](FrameObject& p) {
    value(p, P::target_x) = k.get_number_cached(HT_SLOT(), "me-handx");
    value(p, P::target_y) = k.get_number_cached(HT_SLOT(), "me-handy");
  });
}
