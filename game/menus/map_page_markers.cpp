#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// The pause map on pages 21 to 25, every update (also while a page ends): the freshly drawn icons
// are tiled and shown, the main page shows its icons and elevators, and the room marker blinks on
// the protagonist's cell inside the map window, with a pulse ring each time it goes dark.

namespace {

using namespace alt::MapIcon;
using alt::Effects::MapMarker::blink;
using alt::Effects::MapMarker::pulsed;

constexpr double kShowFrom = 15;

// MapIcon states (value 1): a new cell tile, drawn (tiled, or not a tile), shown, and an elevator
// icon brought to the front.
constexpr double kNewTile = 0;
constexpr double kDrawn = 1;
constexpr double kShown = 2;
constexpr double kInFront = 6;
constexpr double kOnPauseMap = 1;

// The room marker: frame 23 of "Default", 16 pixels square, made out of sight left of the frame.
constexpr double kMarkerStartX = -200;
constexpr int kMarkerFrame = 23;
constexpr double kMarkerSize = 16;
// It blinks on a half-second cycle, shown for its first quarter, and only inside the map window:
// from 208 below the view's top to 216 - 3 marker heights above its bottom.
constexpr double kBlinkCycle = 30;
constexpr double kBlinkShown = 15;
constexpr double kWindowTop = 208;
constexpr double kWindowBottom = 216;
constexpr double kMarkerHeights = 3;
// Its pulse ring: frame 42 of "LastInterface", 100 % fading 600 % a second, growing 300 pixels a
// second.
constexpr int kRingFrame = 42;
constexpr double kRingFade = 600;
constexpr double kRingGrowth = 300;
// The elevator cursors rest at alpha 165.
constexpr uint8_t kCursorAlpha = 165;

bool is_room_marker(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::room_marker; }
bool is_elevator(FrameObject& o) { return sprite_of(o).animation_is("Elevator"); }

bool main_page_showing(Hashtable& scene) {
  return scene.get_number_cached(HT_SLOT(), "newpause") == pause_page::main &&
         scene.get_number_cached(HT_SLOT(), "menucreation") >= kShowFrom && !scene.has_cached(HT_SLOT(), "endpause");
}

void create_room_marker(GameFrame& f) {
  double marker_made = 0;
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_room_marker) > 0) marker_made = 1;
  if (marker_made != 0 || value(*first_of(f, type_id::LocationObject), alt::LocationObject::minimap) != 1) return;
  Sprite* marker = create_object_as<Sprite>(type_id::Effects, trunc_i32(kMarkerStartX), 0);
  f.create_object(marker, menu::hud_layer(f));
  marker->force_frame(kMarkerFrame);
  value(*marker, alt::Effects::type) = effect_kind::room_marker;
  hud::set_width(*marker, kMarkerSize);
  hud::set_height(*marker, kMarkerSize);
  marker->set_visible(false);
}

void pulse_room_marker(GameFrame& f, FrameObject& marker) {
  const double x = (marker.get_box_edge(BoxEdge::left) + marker.get_box_edge(BoxEdge::right)) / 2.0;
  const double y = (marker.get_box_edge(BoxEdge::top) + marker.get_box_edge(BoxEdge::bottom)) / 2.0;
  Sprite& ring = menu::create_pulse_ring(f, x, y, kRingFrame, menu::kRingOpacity, kRingFade, kRingGrowth);
  hud::set_width(ring, hud::width_of(marker));
  hud::set_height(ring, hud::height_of(marker));
}

// On the markers selected.
void blink_room_marker(GameFrame& f, Hashtable& scene) {
  InstanceList& markers = f.instances(type_id::Effects);
  for_each_selected(markers, [](FrameObject* o) {
    if (value(*o, blink) >= kBlinkCycle) value(*o, blink) -= kBlinkCycle;
  });
  if (main_page_showing(scene)) {
    FrameObject& view = menu::view(f);
    const double height = global_number(f, global_value::view_height);
    for_each_selected(markers, [&](FrameObject* o) {
      const double top = view.exact_y + kWindowTop;
      const double bottom = view.exact_y + height - (kWindowBottom - kMarkerHeights * hud::height_of(*o));
      if (value(*o, blink) < kBlinkShown && o->exact_y >= top && o->exact_y < bottom) o->set_visible(true);
    });
  }
  for_each_selected(markers, [](FrameObject* o) {
    if (hud::is_shown(*o)) value(*o, pulsed) = 0;
  });
  for_each_selected(markers, [&](FrameObject* o) {
    if (hud::is_shown(*o) || value(*o, pulsed) != 0) return;
    value(*o, pulsed) = 1;
    pulse_room_marker(f, *o);
  });
}

// Markers on the icons of the protagonist's cell (the n-th marker on the n-th icon, cycling).
void follow_room(GameFrame& f, Hashtable& scene) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const double x = value(location, alt::LocationObject::map_x);
  const double y = value(location, alt::LocationObject::map_y);
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_room_marker, [&](InstanceList& markers) {
    with_kept(
        f, type_id::MapIcon, SelectionStart::select_all,
        [x, y](FrameObject& o) { return value(o, pause_icon) == kOnPauseMap && value(o, cell_x) == x && value(o, cell_y) == y; },
        [&](InstanceList&) {
          int n = 0;
          for_each_selected(markers, [&](FrameObject* marker) {
            FrameObject& icon = *partner(f, type_id::MapIcon, n++);
            marker->set_position(icon.exact_x, icon.exact_y);
          });
          for_each_selected(markers, [](FrameObject* marker) {
            value(*marker, blink) += frame_units();
            marker->set_visible(false);
          });
          blink_room_marker(f, scene);
        });
  });
}

}  // namespace

void run_map_page_markers(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  create_room_marker(f);
  with_kept(f, type_id::MapIcon, SelectionStart::select_all, [](FrameObject& o) { return value(o, listed) == kNewTile; },
            [&](InstanceList& icons) {
              for_each_selected(icons, [](FrameObject* o) { value(*o, listed) = kDrawn; });
              draw_map_tiles(f);
            });
  for_each_where(
      f, type_id::MapIcon, SelectionStart::select_all, [](FrameObject& o) { return value(o, listed) == kDrawn; },
      [](FrameObject& o) {
        value(o, listed) = kShown;
        o.set_visible(true);
      });
  for_each_where(
      f, type_id::MapIcon, SelectionStart::select_all, [](FrameObject& o) { return value(o, listed) == kShown; },
      [](FrameObject& o) { sprite_of(o).set_direction(static_cast<float>(value(o, tile_index))); });
  with_kept(f, type_id::MapIcon, SelectionStart::select_all, [](FrameObject& o) { return value(o, pause_icon) == kOnPauseMap; },
            [&](InstanceList& icons) {
              for_each_selected(icons, [](FrameObject* o) { o->set_visible(false); });
              map_page_elevator_select(f);
            });
  if (main_page_showing(*scene)) {
    with_kept(
        f, type_id::MapIcon, SelectionStart::select_all,
        [](FrameObject& o) { return is_elevator(o) && value(o, pause_icon) == kOnPauseMap; },
        [&](InstanceList& icons) {
          for_each_selected(icons, [](FrameObject* o) { o->set_visible(true); });
          hide_covered_map_icons(f);
        });
  }
  if (value(menu::view(f), alt::ViewAnchor::health) > 0) {
    for_each_where(
        f, type_id::MapIcon, SelectionStart::select_all, [](FrameObject& o) { return is_elevator(o) && value(o, listed) < kInFront; },
        [](FrameObject& o) {
          o.move_to_front();
          value(o, listed) = kInFront;
        });
  }
  follow_room(f, *scene);
  with_kept(f, type_id::Effects, SelectionStart::select_all,
            [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::elevator_cursor; },
            [&](InstanceList& cursors) {
              for_each_selected(cursors, [](FrameObject* o) {
                value(*o, blink) += frame_units();
                o->color.a = kCursorAlpha;
              });
              update_map_effects(f);
            });
}

// The map's elevator icons: the map centres on and shows the selected icons of the pause map. It
// offers no travel choice of its own; the elevators are ridden in the rooms.
void map_page_elevator_select(GameFrame& f) { set_map_icon_bounds(f); }
