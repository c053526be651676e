// The room-less Level's placeholder pickups and hazard, laid with its placeholder ground until
// rooms come from level files: an item zone (the second tool) and a key zone on the floor left of
// where the protagonist starts, and a hazard prop beyond the wall (out of the way of a run along
// the floor), so that the demo shows the item get, a key taken and a hit.

#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/frame.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The placeholder floor's top, where the protagonist stands.
constexpr double kFloorTop = kViewHeight / 2.0;

struct PlaceholderPiece {
  int type;
  double left, top, width, height;
  int kind;            // a TriggerZone's kind; -1 for the hazard prop
  const char* record;  // a TriggerZone's record
};
constexpr double kZoneHeight = 100;
constexpr double kHazardSize = 24;
constexpr PlaceholderPiece kPieces[] = {
    {type_id::TriggerZone, 540, kFloorTop - kZoneHeight, 40, kZoneHeight, trigger_zone_kind::item_pickup, "4,2,1"},
    {type_id::TriggerZone, 440, kFloorTop - kZoneHeight, 40, kZoneHeight, trigger_zone_kind::key_pickup, "7,Demo Key"},
    {type_id::RoomProp, 40, kFloorTop - kHazardSize, kHazardSize, kHazardSize, -1, ""},
};
// A room prop showing this animation at this frame hurts the protagonist.
constexpr int kHazardFrame = 7;

}  // namespace

void lay_placeholder_pickups(GameFrame& f) {
  for (const PlaceholderPiece& piece : kPieces) {
    Sprite* o = static_cast<Sprite*>(create_object_of_type(piece.type, 0, 0));
    if (o == nullptr) continue;
    f.add_object(o, &f.layer(level_layer::collisions));
    o->set_width(static_cast<float>(piece.width));
    o->set_height(static_cast<float>(piece.height));
    place_by_box_corner(*o, piece.left, piece.top);
    if (piece.type == type_id::TriggerZone) {
      value(*o, alt::TriggerZone::kind) = piece.kind;
      text(*o, alt::TriggerZone::record) = piece.record;
    } else {
      o->set_animation("a");
      o->force_frame(kHazardFrame);
      o->set_visible(true);
    }
  }
}
