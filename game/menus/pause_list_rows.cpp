#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"

namespace {
// A pause slot's portraits show while the slot lies in this band below the view's top.
constexpr double kSlotBandTop = 304;
constexpr double kSlotBandBottom = 574;
}  // namespace

// The other pause list rows come with the pause pages, which extend this file.
void show_row_portraits(GameFrame& f, FrameObject& row) {
  const double top = menu::view(f).exact_y;
  if (row.exact_y < top + kSlotBandTop || row.exact_y > top + kSlotBandBottom) return;
  for_each_selected(f.instances(type_id::DialoguePortrait),
                    [](FrameObject* o) { hud::set_height(*o, 2.0f * menu::image_height(*o)); });
}
