#pragma once
// TODO kit: stand-ins for the event kit's selection compound until it lands on main; this file
// goes when it does (same names, same behaviour for callbacks that take FrameObject&).

#include <string>

#include "game/frames/event_kit.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/sprite.h"

inline double frame_units() { return 60.0 * game_manager().frame_time; }
inline Sprite& sprite_of(FrameObject& o) { return static_cast<Sprite&>(o); }

inline FrameObject* first_selected(const InstanceList& list) {
  return list.any_selected() ? list.entry(list.entry(0).next).object : nullptr;
}

template <class Fn>
void for_each_instance(Frame& f, int list_id, Fn fn) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) fn(*list.instance(i), i);
}

template <class Keep, class Fn>
int with_kept(Frame& f, int list_id, SelectionStart start, Keep keep, Fn fn) {
  SelectionGuard guard(f, list_id, start);
  InstanceList& list = f.instances(list_id);
  const int kept = keep_selected(list, [&](FrameObject* o) { return static_cast<bool>(keep(*o)); });
  if (kept > 0) fn(list);
  return kept;
}

template <class Keep>
int count_where(Frame& f, int list_id, SelectionStart start, Keep keep) {
  return with_kept(f, list_id, start, keep, [](InstanceList&) {});
}

template <class Keep, class Fn>
int for_each_where(Frame& f, int list_id, SelectionStart start, Keep keep, Fn fn) {
  return with_kept(f, list_id, start, keep, [&](InstanceList& list) {
    for_each_selected(list, [&](FrameObject* o) { fn(*o); });
  });
}
