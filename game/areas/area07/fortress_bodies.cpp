// What the fortress's four enemy kinds share: the three ways a body sits on its owner, the hurt
// jitter, the marks over an NPC, the placement option and the contact hit. The pairing of body and
// owner is the areas' shared one (game/areas/owner_bodies.h).

#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

// A body's follow goes through the shared pairing with its owner NPC, puts the body on the owner's
// rounded place, and only then runs the reaction it was given. The reaction may move or tint the
// body for that pass, and the next follow undoes it by placing and whitening again. The other
// helpers serve the enemies and rooms directly and keep no state of their own.
constexpr double kBodyScale = 2;
constexpr int kContactSize = 8;
constexpr double kFortressContactDamage = 10;
constexpr int kQuestionFrame = 26;

// Clears the red of an earlier hurt pass while keeping the alpha, so a body that is fading goes on
// fading.
void whiten(Sprite& s) { s.color = Color{kOpaque, kOpaque, kOpaque, s.color.a}; }

void place_on_owner(Sprite& s, FrameObject& owner) {
  s.set_position(round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)));
}

}  // namespace

void shake_body_around_owner(FrameObject& body, FrameObject& owner) {
  // The jitter is centred on the owner's place and not on the body's last one, so repeated shakes
  // do not carry the body away.
  jitter_body(body, round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)), kHurtShakeReach);
  Sprite& s = sprite_of(body);
  s.color = Color{kOpaque, 0, 0, s.color.a};
}

void body_hurt_shake(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (npc_hurt(owner)) shake_body_around_owner(body, owner);
  npc_remove_when_dead(f, body);
}

// Placing and sizing are left to the shared sync, which also counts the owner's drawn size against
// its stored width: an owner drawn at twice that width and facing left gives 2 * 2 * -1 = -4 image
// widths.
void npc_body_follow_scaled(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&)) {
  sync_body_to_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) { reaction(f, b, owner); });
}

void npc_body_follow_mirrored(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&)) {
  run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
    Sprite& s = sprite_of(b);
    place_on_owner(s, owner);
    // Worked out from the image width and not the current one, so the doubling does not build up
    // from pass to pass. Facing -1 makes the width negative, which mirrors the picture.
    s.set_width(static_cast<float>(s.image_width() * kBodyScale * value(owner, N::direction)));
    whiten(s);
    // The reaction has to come after whitening, or the red tint it sets would be wiped in the same
    // pass.
    reaction(f, b, owner);
  });
}

// Width and angle are left alone, so a body turned to fit a wall or ceiling keeps the angle given
// at its setup.
void npc_body_follow_plain(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&)) {
  run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
    Sprite& s = sprite_of(b);
    place_on_owner(s, owner);
    whiten(s);
    reaction(f, b, owner);
  });
}

void spawn_npc_mark(GameFrame& f, FrameObject& npc, int frame, bool alert) {
  Sprite& mark = spawn_alert_mark(f, npc);
  if (!alert) {
    value(mark, alt::Effects::variable) = 0;
    // Frame 0 stands for the default, frame 26, so it cannot be asked for itself. With alert set
    // the frame argument is ignored and the mark stays as it was spawned.
    mark.force_frame(frame == 0 ? kQuestionFrame : frame);
  }
}

double placement_option(const FrameObject& npc) { return string_to_int(get_token_default(text(npc, N::data), 2)); }

void fortress_contact_hit(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // Half his height above his position puts the small box at his middle. Each call makes a new
  // box, so a contact lasting several passes relies on his invincibility after a hit to cost the
  // same at any frame rate.
  Sprite* hit = make_random(f, m.exact_x, m.exact_y - sprite_of(m).get_height() / 2, level_layer::sprites);
  hit->set_width(static_cast<float>(kContactSize));
  hit->set_height(static_cast<float>(kContactSize));
  value(*hit, alt::Randoms::type) = random_type::hitbox;
  value(*hit, alt::Randoms::HitBox::damage) = kFortressContactDamage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

// Reading uses the key up: the first caller gets true and a second one in the same pass gets
// false. Without scene variables the answer is false.
bool take_scene_key(GameFrame& f, std::string_view key) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr || !s->has(key)) return false;
  s->remove(key);
  return true;
}

FrameObject* scene_actor(GameFrame& f, double id) {
  FrameObject* found = first_of_kind(f, type_id::Demo, alt::Demo::id, id);
  return found;
}

void all_to_layer(GameFrame& f, int type, int layer) {
  for_each_instance(f, type, [&](FrameObject& o) { o.set_layer(layer); });
}

void spawn_room_dust(GameFrame& f, double left, double top, double width, double height) {
  // The height and width are cut to whole numbers for the draw, so the specks start at whole-pixel
  // offsets from the region's top left corner.
  const double y = top + random_int(trunc_i32(height));
  const double x = left + random_int(trunc_i32(width));
  spawn_effect_call(f, "Back", x, y, property_text({"AnimFrame,8,Width*,0.1,Height*,0.1,#Resize,-100,Opacity,50"}));
}
