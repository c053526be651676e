/*
 * Fires the text and flag triggers once the protagonist's origin is inside their box. Each handler
 * first tests the box and returns if the origin is outside; otherwise it passes on the zone's
 * values, writes its story flag if flags are available and destroys the zone. Flags are written
 * only when the key is absent, so an earlier value stays.
 */
#include "game/effects/trigger_zones.h"

#include "game/effects/kind_handlers.h"
#include "game/kit/event_kit.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// The zone's box is tested 48 pixels below its sprite: the protagonist's origin is at its feet.
constexpr double kZoneDrop = 48;

// Whether the protagonist's origin (not its box) is inside the zone.
bool protagonist_inside(GameFrame& f, FrameObject& zone) {
  // Needs a Mother object in the level, as the result is dereferenced at once.
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const auto& s = static_cast<const Sprite&>(zone);
  const double x = mother.exact_x;
  const double y = mother.exact_y;
  // Near edges count as inside and far edges as outside. A 100 by 50 zone at 1344, 2048 covers x
  // from 1344 up to but not including 1444, and y from 2096 up to but not including 2146. A zone
  // without width or height therefore contains no point.
  return zone.exact_x <= x && x < zone.exact_x + s.get_width() && zone.exact_y + kZoneDrop <= y &&
         y < zone.exact_y + s.get_height() + kZoneDrop;
}

}  // namespace

std::string text_trigger_fired_key(double x, double y, const std::string& area, const std::string& room) {
  return "text_trigger+" + number_to_string(x) + "+" + number_to_string(y) + "+" + area + "+" + room;
}

void text_trigger_zone_effect_group(GameFrame& f, FrameObject& zone) {
  if (!protagonist_inside(f, zone)) return;
  // Fractions of the position are cut off, so 300.9 becomes 300.
  Sprite* element = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(value(zone, E::variable2)), trunc_i32(value(zone, E::variable3)));
  f.create_object(element, level_layer::text);
  value(*element, alt::MenuElement::text_id) = value(zone, E::variable);
  value(*element, alt::MenuElement::forcescroll) = value(zone, E::variable4);
  value(*element, alt::MenuElement::carried_number) = value(zone, E::variable5);
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (Hashtable* story = f.story_flags()) {
    story->set_int_if_absent(text_trigger_fired_key(zone.exact_x, zone.exact_y, text(location, alt::LocationObject::area),
                                                    text(location, alt::LocationObject::room)),
                             1);
  }
  zone.destroy();
}

void flag_trigger_zone_effect_group(GameFrame& f, FrameObject& zone) {
  if (!protagonist_inside(f, zone)) return;
  if (Hashtable* story = f.story_flags()) {
    story->set_double_if_absent(text(zone, E::string), value(zone, E::variable));
  }
  // Runs even if the key already existed or there are no story flags, so the zone cannot fire
  // again.
  zone.destroy();
}
