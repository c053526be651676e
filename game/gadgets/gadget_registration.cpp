// Every gadget, placed by the room loader or made by event code, is numbered and set up before
// its kind's group first sees it; four kinds get here the companions through which the rest of
// the game touches them (a box's standing platform and its body, a post's stompable body, a
// rock's solid box). The companions carry the gadget's identity.

#include "game/kit/event_kit.h"
#include "game/kit/enemy_kind.h"
#include "game/gadgets/gadgets.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"

namespace {

// The standing surface of a box: a thin strip along its top.
constexpr float kBoxPlatformHeight = 8;
// The stompable body of a post, whatever the post's picture.
constexpr double kPostBodyWidth = 48;
constexpr double kPostBodyHeight = 96;
// A rock's solid box leaves this margin inside the picture on each side, so the rock's rough
// edges do not stop the protagonist before it seems to touch.
constexpr int kRockBoxInset = 8;

// A companion body NPC at the gadget, on the collisions layer, carrying its identity.
FrameObject& make_body(GameFrame& f, FrameObject& gadget) {
  Sprite* npc = create_object_as<Sprite>(type_id::NPC, trunc_i32(gadget.exact_x), trunc_i32(gadget.exact_y));
  f.create_object(npc, level_layer::collisions);
  value(*npc, alt::NPC::id) = value(gadget, alt::Gadget::id);
  value(*npc, alt::NPC::x) = npc->exact_x;
  value(*npc, alt::NPC::y) = npc->exact_y;
  set_state(value(*npc, alt::NPC::set), NpcSetup::registered);
  value(*npc, alt::NPC::enabled) = 1;
  return *npc;
}

void set_up_box(GameFrame& f, FrameObject& gadget) {
  const Sprite& picture = sprite_of(gadget);
  const double w = picture.get_width(), h = picture.get_height();
  Sprite* platform = create_object_as<Sprite>(type_id::Platform, trunc_i32(gadget.exact_x - w / 2), trunc_i32(gadget.exact_y - h));
  f.create_object(platform, level_layer::collisions);
  value(*platform, alt::Platform::link_id) = value(gadget, alt::Gadget::id);
  platform->set_width(static_cast<float>(w));
  platform->set_height(kBoxPlatformHeight);
  platform->set_visible(false);

  FrameObject& body = make_body(f, gadget);
  value(body, alt::NPC::width) = w;
  value(body, alt::NPC::height) = h;
  value(body, alt::NPC::liftable) = lift_state::can_lift;
  value(body, alt::NPC::notenemy) = 1;
  if (value(gadget, alt::Gadget::BoxBody::is_keybox) == 1) value(body, alt::NPC::variable) = 100;
}

void set_up_post(GameFrame& f, FrameObject& gadget) {
  FrameObject& body = make_body(f, gadget);
  value(body, alt::NPC::width) = kPostBodyWidth;
  value(body, alt::NPC::height) = kPostBodyHeight;
  value(body, alt::NPC::stompable) = 1;
}

void set_up_rock(GameFrame& f, FrameObject& gadget) {
  const Sprite& picture = sprite_of(gadget);
  Sprite* wall = create_object_as<Sprite>(type_id::ObstacleBox, gadget.get_box_edge(BoxEdge::left) + kRockBoxInset, gadget.get_box_edge(BoxEdge::top) + kRockBoxInset);
  if (gadget.layer != nullptr) {
    f.create_object_on_layer(wall, gadget.layer);
  } else {
    f.create_object(wall, level_layer::collisions);
  }
  value(*wall, alt::ObstacleBox::link_id) = value(gadget, alt::Gadget::id);
  value(*wall, alt::ObstacleBox::wall_id) = 1;
  wall->set_width(static_cast<float>(picture.get_width() - 2 * kRockBoxInset));
  wall->set_height(static_cast<float>(picture.get_height() - 2 * kRockBoxInset));
}

}  // namespace

void gadget_register(GameFrame& f, FrameObject& gadget) {
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(gadget, alt::Gadget::setup_stage) = 1;
  value(gadget, alt::Gadget::id) = next_id;
}

void gadget_setup(GameFrame& f, FrameObject& gadget) {
  value(gadget, alt::Gadget::setup_stage) = 2;
  const double kind = value(gadget, alt::Gadget::kind);
  if (kind == gadget_kind::pulley) {
    static const std::string kStills = "Stills";
    sprite_of(gadget).set_animation(kStills);
  } else if (kind == gadget_kind::box_body) {
    set_up_box(f, gadget);
  } else if (kind == gadget_kind::stompable_post) {
    set_up_post(f, gadget);
  } else if (kind == gadget_kind::bashable_rock && value(gadget, alt::Gadget::BashableRock::orbiting) == 0) {
    set_up_rock(f, gadget);
  }
}
