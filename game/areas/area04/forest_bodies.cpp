// What the forest's enemy kinds share beyond every area's owner-body routines.

#include "game/areas/area04/area04.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace {
// Width and height of the hurt box in pixels, whatever the size of the enemy that touched him.
constexpr int kContactBox = 8;
constexpr int kBodyShake = 8;
}  // namespace

// The box is made on the protagonist himself, half his sprite's height above his exact position:
// at y 348 with a height of 96 it lands at y 300. Each call makes another box, so the caller
// decides when contact counts.
void protagonist_contact_box(GameFrame& f, double damage) {
  FrameObject& m = protagonist(f);
  Sprite* hit = make_random(f, trunc_i32(m.exact_x), trunc_i32(m.exact_y - sprite_of(m).get_height() * 0.5),
                            level_layer::sprites);
  hit->set_width(kContactBox);
  hit->set_height(kContactBox);
  value(*hit, alt::Randoms::type) = random_type::hitbox;
  value(*hit, alt::Randoms::HitBox::damage) = damage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

// Alpha is carried over from the present colour, so a fade held there outlasts the tint.
void tint_body(FrameObject& body, uint8_t r, uint8_t g, uint8_t b) { body.color = Color{r, g, b, body.color.a}; }

void shake_body_red(FrameObject& body, double x, double y) {
  jitter_body(body, x, y, kBodyShake);
  tint_body(body, kOpaque, 0, 0);
}

void shake_body_white(FrameObject& body, double x, double y) {
  jitter_body(body, x, y, kBodyShake);
  tint_body(body, kOpaque, kOpaque, kOpaque);
}

// Dividing by 2.0 keeps a half pixel: edges at 100 and 165 give 132.5.
double box_centre_x(const FrameObject& o) {
  return (o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) / 2.0;
}
double box_centre_y(const FrameObject& o) {
  return (o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0;
}
