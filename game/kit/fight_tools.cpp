// The fights' shared helpers (fight_tools.h).

#include "game/kit/fight_tools.h"

#include "game/objects/alterable_names/level.h"

FrameObject& protagonist(GameFrame& f) { return *first_of(f, type_id::Mother); }

FrameObject* protagonist_or_null(GameFrame& f) {
  InstanceList& list = f.instances(type_id::Mother);
  return list.size() > 0 ? list.instance(0) : nullptr;
}

void shake_view(GameFrame& f, double amount) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) value(*cam, alt::Scroll::shake) = amount;
}

void shake_view(GameFrame& f, double amount, double speed) {
  if (FrameObject* cam = first_of(f, type_id::Scroll)) {
    value(*cam, alt::Scroll::shake) = amount;
    value(*cam, alt::Scroll::shakevel) = speed;
  }
}
