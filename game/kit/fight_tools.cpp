// The fights' shared helpers (fight_tools.h).

#include "game/kit/fight_tools.h"

#include "game/objects/alterable_names/level.h"

// The result of first_of is dereferenced unchecked, so the Mother list must hold an instance or a
// default object.
FrameObject& protagonist(GameFrame& f) { return *first_of(f, type_id::Mother); }

// Asks the list's own size instead of first_of, so a default object is never returned as if it
// were a live Mother.
FrameObject* protagonist_or_null(GameFrame& f) {
  InstanceList& list = f.instances(type_id::Mother);
  return list.size() > 0 ? list.instance(0) : nullptr;
}

void shake_view(FrameObject& view, double amount) { value(view, alt::Scroll::shake) = amount; }

void shake_view(FrameObject& view, double amount, double speed) {
  value(view, alt::Scroll::shake) = amount;
  value(view, alt::Scroll::shakevel) = speed;
}

// The null check covers a list with neither an instance nor a default object; the request is then
// dropped silently.
void shake_view(GameFrame& f, double amount) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) shake_view(*cam, amount);
}

void shake_view(GameFrame& f, double amount, double speed) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) shake_view(*cam, amount, speed);
}

void set_shake_speed(FrameObject& view, double speed) { value(view, alt::Scroll::shakevel) = speed; }

void set_shake_speed(GameFrame& f, double speed) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) set_shake_speed(*cam, speed);
}

void set_shake_settle(FrameObject& view, double rate) { value(view, alt::Scroll::shakevel2) = rate; }

void set_shake_settle(GameFrame& f, double rate) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) set_shake_settle(*cam, rate);
}

// The strength and its settle rate stay as they are, so a later one-amount shake_view starts from
// whatever strength is left.
void stop_view_shake(FrameObject& view) {
  value(view, alt::Scroll::shake) = 0;
  value(view, alt::Scroll::shaker) = 0;
}
