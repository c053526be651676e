#include "game/menus/menus.h"

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"

// Least bodies for the panel layout and its debug pairing: the full behaviour comes with the
// dialogue boxes, which replace this file. The removal of shrunk panels is already whole.

void layout_menu_panels(GameFrame&, FrameObject&, int) {}

void update_menu_panels(GameFrame& f) {
  for_each_selected(f.instances(type_id::MenuPanel), [](FrameObject* o) {
    if (o->width < 1 || o->height < 1) o->destroy();
  });
}

void match_menu_elements_textboxes(GameFrame&) {}
