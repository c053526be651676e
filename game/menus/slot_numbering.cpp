#include "game/menus/menus.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"

// The title menus' control hold timers and call wrappers join this file when they come.
void assign_menu_slot_index(GameFrame&, FrameObject& element, int loop_index) {
  if (value(element, alt::MenuElement::slot_number) != 0) return;
  value(element, alt::MenuElement::box_marker) = loop_index - 1;
  value(element, alt::MenuElement::slot_number) = 1;
}
