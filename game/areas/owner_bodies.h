#pragma once
// What the areas' ordinary enemies share: each is an invisible NPC box (its owner) and a visible
// body sprite of a type of its own that names the owner by its `id` in the body's value 3. These
// routines pair a body with its owner, keep the body on the owner, hurt the protagonist by touch,
// mark a stunned owner with stars and take the body away when the owner dies. Every area's enemy
// code calls them; none keeps a copy.

#include <string>

#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/sign.h"
#include "game/objects/alterable_names/enemy_objects.h"

class GameFrame;
class FrameObject;
class Sprite;

// Where enemies look and steer at the protagonist: this far above his movement box's feet.
inline constexpr double kProtagonistAimAbove = 48;
// How far a hurt or dying enemy's body shakes each way around its place.
inline constexpr int kHurtShakeReach = 8;
// The pickups an ordinary enemy drops when it dies (its `quads`).
inline constexpr double kEnemyQuads = 8;

// The owner of a body among the caller's selected NPCs: the first whose `id` is the body's value
// 3, or null.
FrameObject* owner_among_selected(GameFrame& f, const FrameObject& body);

// The owner's drawn size against its box's declared `width` and `height`; 1 while a declared size
// is 0 (the body keeps its plain size rather than vanishing).
double owner_scale_x(FrameObject& owner);
double owner_scale_y(FrameObject& owner);
// The body at (round(owner `x`), round(owner `y`) + dy), twice its image size times the owner's
// scale, mirrored by the owner's `direction` when `mirrored`, white with its alpha kept.
void place_body_on_owner(FrameObject& body, FrameObject& owner, double dy, bool mirrored);

// The follow routine: with the body's owner (as run_with_owner_npc), the body is put on the owner,
// scaled and mirrored by its facing, whitened, then follow_up(body, owner) runs. A body without an
// owner stays as it was.
template <class Fn>
void sync_body_to_owner_npc(GameFrame& f, FrameObject& body, Fn follow_up) {
  run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
    place_body_on_owner(b, owner, 0, true);
    follow_up(b, owner);
  });
}

// A body past the frame's left or right edge puts its owner's `x` back on the edge and turns it
// to face into the frame.
void turn_back_at_frame_edges(GameFrame& f, const FrameObject& body, FrameObject& owner);

// Whether the NPC is hurt (its `vulnerable` in (-25, -10]): its body shakes in red.
bool npc_hurt(const FrameObject& npc);
// A hurt owner's body shakes up to 8 pixels around (round(owner `x`), round(owner `y`) + dy) in red
// (the common hurt shake, shifted by the body's offset).
void hurt_shake_body(GameFrame& f, FrameObject& body, FrameObject& owner, double dy);
// Up to `reach` pixels each way around (x, y): x - reach + r1, y - reach + r2 (r2 drawn first).
void jitter_body(FrameObject& body, double x, double y, int reach);

// The contact hit box: while the protagonist is not invincible and a hurtful, living, unstunned
// NPC reaches him, a hit box of 7 for him at his middle, `size` pixels square. `within_reach` says
// whether he is in reach of the NPC.
void npc_contact_hit_box(GameFrame& f, FrameObject& npc, bool within_reach, int size);
// The same with the kind's own `damage`.
void npc_contact_hit_box(GameFrame& f, FrameObject& npc, bool within_reach, int size, double damage);
// The contact hit box of the small ground enemies: 8 pixels square, while the protagonist is in
// side reach (below) of the NPC.
void npc_side_contact_hit_box(GameFrame& f, FrameObject& npc, double reach);
// In reach: the protagonist's x within the NPC's x +- `reach` and his feet between the NPC's feet
// and a protagonist's height below them.
bool protagonist_in_side_reach(GameFrame& f, const FrameObject& npc, double reach);

// The alert mark over an NPC that has seen the protagonist: an Effects of the alert kind at
// (-200, -200) on the Collisions layer that takes the NPC's `x` and a height of 1.5 times the
// NPC's own above its feet, frame 33.
Sprite& spawn_alert_mark(GameFrame& f, FrameObject& npc);
// The view's shake when an enemy crashes into a wall or is knocked dizzy: Scroll `shake` 10,
// `shakevel` 20.
void impact_shake(GameFrame& f);
// The stun stars of an owner: an Effects of the NPC-mark kind linked by the owner's `id`, showing
// "Stars" at (owner x, owner y - owner height - 24) on `layer`.
Sprite& spawn_owner_stars(GameFrame& f, FrameObject& owner, int layer);
// Every star marker of the owner is destroyed.
void destroy_npc_stars(GameFrame& f, const FrameObject& owner);

// How a kind's body is taken away with its dead owner.
struct BodyDeath {
  double dx = 0, dy = 0;      // the body's offset from its owner while it jitters
  // Where the offset is the body's own (two of its values), it is read here instead.
  void (*offset)(const FrameObject& body, double& dx, double& dy) = nullptr;
  bool twice_image = true;    // the body is set to twice its image size
  const char* animation = nullptr;  // shown while it jitters, when given
  bool to_front_layer = true;       // moved to the Front layer
  void (*remove)(GameFrame&, FrameObject&) = nullptr;  // npc_remove_when_dead or npc_remove_with_effects
};
// The death group of a kind: for every body of `body_type`, with its owner among the caller's
// selected (dead) NPCs: once the owner's `vulnerable` is -100 or less the body jitters white
// around it and `death.remove` runs (it destroys the body once the owner is gone, -110, and with
// npc_remove_with_effects the owner's star marks); above -100 nothing of this runs.
void npc_body_death(GameFrame& f, int body_type, const BodyDeath& death);

// Bodies of `body_type` whose owner no longer exists (no NPC, destroyed or not, has their id) are
// destroyed: a body never lingers without its owner.
void destroy_orphan_bodies(GameFrame& f, int body_type);

// A new body of `body_type` at (x, y) (truncated) on `layer`, naming the NPC's `id`.
Sprite& make_owner_body(GameFrame& f, FrameObject& npc, int body_type, double x, double y, int layer);

// A step of a tick clock that the clock's window [from, to) starts: due while the clock is in the
// window, and also when this pass's `ticks` carried it past `from` (a long frame or a fast time
// scale never skips a step; the step moves the clock on, so it fires once).
bool clock_step_due(double clock, double ticks, double from, double to);
// The same for a window open at both ends, (from, to): the clock sitting exactly on `from` is not
// yet due (it is at 1/60 s), and a pass that carried it from `from` or before past it is.
bool open_clock_step_due(double clock, double ticks, double from, double to);
// The same for a window closed at both ends, [from, to]: the clock sitting exactly on `to` is due.
bool closed_clock_step_due(double clock, double ticks, double from, double to);
// The animation shown from its first frame, running.
void show_from_start(Sprite& s, const char* animation);
// The animation shown at a frame and held there (`run_on`: running on from it).
void show_at_frame(Sprite& s, const char* animation, int frame, bool run_on);

// Whether o overlaps a kill box: a Randoms whose attack (`HitBox::attack`) lies in [99, 100), the
// heavy blast's hit.
bool touches_kill_box(GameFrame& f, const FrameObject& o);

// The shield an enemy can carry: at set-up the free shield items within 32 pixels of the NPC are
// taken (the NPC then drops more hearts, unless `raises_drop` is false) and drawn behind the
// protagonist.
void link_shield_gadgets(GameFrame& f, FrameObject& npc, bool raises_drop = true);
// Every pass: while the NPC holds a shield and has a body of `body_type`, it takes no damage
// (the shielded list) and its bodies pulse white-blue; a broken shield is dropped, and the NPC's
// weaknesses go back to its kind's normal list (the scratch list), or to `stunned_list` when one
// of its bodies is stunned.
void shield_gadget_step(GameFrame& f, FrameObject& npc, int body_type, bool (*stunned)(const FrameObject& body),
                        const std::string& stunned_list);
// The same for a kind whose weaknesses go back to its own `released_list` when the shield breaks.
void shield_gadget_step(GameFrame& f, FrameObject& npc, int body_type, const std::string& released_list);
