// The cave boss's four hit boxes, placed on what they stand for in every pass: the silver creature
// (with its own bar above it while its health is above 1000), the core's armour (shrunk to nothing
// once the eye is alone), the orbit piece (in reach only while the stunned creature exposes it)
// and the eye (in reach only while it is open, the fight is at the eye alone and the core stands
// level). A hurt target flashes.

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// Puts a box above the top of the scene, where nothing reaches it. The silver box and the bar park
// at y 0 instead and rely on `kParkedX` alone.
constexpr double kParkedY = -200;
// The bar: above the creature, its fill 44 pixels for the health above 1000.
constexpr double kBarAbove = 192, kBarLeft = 32, kBarFloor = 1000, kFillWidth = 44, kFillX = 6, kFillY = 16;
constexpr uint8_t kFillTint[] = {254, 254, 238};
constexpr double kShakeHurt = 4;
constexpr int kTintRange = 256, kJitter = 21, kJitterReach = 10;
const std::string kArmourShut = "-1,-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
const std::string kEyeShut = "0,0,0,0,0,0,0,0,0,0,0";
const std::string kEyeOpen = "1,1,1,1,1,1,1,0,1,1,1";
constexpr double kShrunk = 8, kOrbitDrop = 50, kEyeSide = 40;
constexpr double kEyeOpenMark = 2, kEyeCooldown = 20;
constexpr double kEyeMarkRise = 96, kEyeSoundPitch = 2.0, kEyeSoundVolume = -5;
constexpr int kEyeMarkFrame = 27;

bool box_kind(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }
double phase(GameFrame& f) { return scene_number(f, HT_SLOT(), "e_active"); }
// Alpha is carried over, so a flash never changes how transparent the object is.
void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }
// Changes the sprite only; the box's own `width` and `height` slots have to be written beside it.
void size_box(FrameObject& n, double w, double h) {
  sprite_of(n).set_width(static_cast<float>(w));
  sprite_of(n).set_height(static_cast<float>(h));
}

// The middle of a piece's collision box, in single precision as the game takes it.
float centre_x(const FrameObject& o) {
  // Half the sum of the two edges: a box from 100 to 380 has its centre at 240, wherever the
  // sprite's own origin lies.
  return static_cast<float>(o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) * 0.5f;
}
float centre_y(const FrameObject& o) {
  return static_cast<float>(o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) * 0.5f;
}

// The n-th selected piece for the n-th selected box, counting on from the start.
template <class Fn>
void with_paired(GameFrame& f, int list_id, Fn fn) {
  // The partner is used without a test, so callers first narrow the pieces to a selection that is
  // not empty.
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& box, int n) { fn(box, *partner(f, list_id, n)); });
}

// --- the silver creature ---

void flash_silver_when_hurt(GameFrame& f) {
  // Looks only at the silver boxes the caller has selected. The red, the shake and the fill's
  // random blue last one pass, because the next one resets all three before it tests again.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return npc_hurt(n); }) == 0) return;
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { tint(s, kOpaque, 0, 0); });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::shake) = kShakeHurt; });
  for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) == mountain_boss_bar::fill) tint(p, kOpaque, kOpaque, static_cast<uint8_t>(random_int(kTintRange)));
  });
}

// Expects the bar pieces selected and already parked: with no box above 1000 they are not moved to
// the creature and so stay out of sight.
void place_silver_health_bar(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  InstanceList& bar = f.instances(type_id::HudPiece);
  InstanceList& demos = f.instances(type_id::Demo);
  bool shown = false;
  for_each_selected(boxes, [&](FrameObject& b) { shown = shown || value(b, N::health) > kBarFloor; });
  if (shown && demos.size() > 0) {
    for_each_selected(bar, [&](FrameObject& p, int k) {
      const FrameObject& d = *demos.instance(k % demos.size());
      // A creature at 1920, 400 puts both pieces at 1888, 208; the fill is then shifted to 1894,
      // 224.
      p.set_position(round_half_up(d.exact_x - kBarLeft), round_half_up(d.exact_y - kBarAbove));
    });
  }
  int k = 0;
  for_each_selected(bar, [&](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) != mountain_boss_bar::fill) return;
    // `k` counts fills only, so the first fill takes the first box even when the frame comes
    // before it in the list.
    const FrameObject& box = *boxes.paired(k++);
    // A box whose maximum is the floor itself has no bar to fill.
    const float room = static_cast<float>(value(box, N::maxhealth) - kBarFloor);
    // With a maximum of 1300, health 1150 gives 44 * 150 / 300 = 22 pixels, and the bar is empty
    // at 1000 while the creature still lives.
    const float width = room != 0 ? static_cast<float>(kFillWidth) * static_cast<float>(value(box, N::health) - kBarFloor) / room : 0;
    sprite_of(p).set_width(width);
    // The shift adds to the position set in this same pass; without the parking and placing before
    // it, the fill would wander further each time.
    p.set_position(p.exact_x + kFillX, p.exact_y + kFillY);
    tint(p, kFillTint[0], kFillTint[1], kFillTint[2]);
  });
  // Comes last so that it overrides the placing above while the fight has not begun.
  if (phase(f) == 0) for_each_selected(bar, [](FrameObject& p) { p.set_position(kParkedX, 0); });
}

void place_silver_hit_box(GameFrame& f) {
  // Undoes the placing `place_silver_box` has just done, so this has to run after it.
  if (phase(f) == 0) for_each_selected(f.instances(type_id::NPC), [](FrameObject& b) { b.set_position(kParkedX, 0); });
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) <= mountain_boss_bar::frame; },
      [&](InstanceList& bar) {
        for_each_selected(bar, [](FrameObject& p) { p.set_position(kParkedX, 0); });
        place_silver_health_bar(f);
      });
  // Wipes the last pass's red; it must stand before the hurt test, which may colour the creature
  // again.
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { tint(s, kOpaque, kOpaque, kOpaque); });
  flash_silver_when_hurt(f);
}

void place_silver_box(GameFrame& f) {
  // Cleared on every pass, so the creature shakes only while a box is hurt.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::shake) = 0; });
  InstanceList& demos = f.instances(type_id::Demo);
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& b, int n) {
    if (demos.size() > 0) {
      const FrameObject& d = *demos.instance(n % demos.size());
      // The slots remember the last place: without a `Demo` the box is put where it was before.
      value(b, N::x) = d.exact_x;
      value(b, N::y) = d.exact_y;
    }
    b.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
  });
  place_silver_hit_box(f);
}

// --- the boss's pieces ---

void flash_boss_parts_when_hurt(GameFrame& f) {
  // Works on the current selection, so the caller decides what flashes: the orbit box colours the
  // orbit piece, the eye box the core.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return npc_hurt(n); }) == 0) return;
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    tint(p, kOpaque, 0, 0);
    Sprite& s = sprite_of(p);
    // Turns the piece by a random -10 to 10 degrees from its present angle. The rig calls this
    // step last, after it has placed the pieces.
    s.set_angle(static_cast<float>(s.get_angle() - kJitterReach + random_int(kJitter)));
  });
}

void open_eye_effects(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& boxes = f.instances(type_id::NPC);
  // Only a box whose cooldown has run out gets through. The cooldown stands still while the eye is
  // open, so the effects come once per opening, and not again if the eye reopens too soon.
  if (keep_selected(boxes, [](FrameObject& b) { return value(b, N::MountainEye::effect_cooldown) == 0; }) == 0) return;
  for_each_selected(boxes, [](FrameObject& b) { value(b, N::MountainEye::effect_cooldown) = kEyeCooldown; });
  const FrameObject& core = *first_selected(f.instances(type_id::BossPart));
  spawn_effect_call(f, "Text", core.exact_x, core.exact_y,
                    "AnimFrame,122,Width*,0.8,Height*,0.8,#Opacity,300,#SubOpacity,400,#Resize,700",
                    {type_id::BossPart, type_id::NPC});
  Sprite& mark = *make_effect(f, kParkedX, kParkedY, level_layer::collisions);
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  // The mark is made out of sight and carries its real place, 96 above the core, in its own slots.
  value(mark, alt::Effects::x) = core.exact_x;
  value(mark, alt::Effects::y) = core.exact_y - kEyeMarkRise;
  mark.force_frame(kEyeMarkFrame);
  play_sound_call(f, sound_id::discovery, kEyeSoundPitch, first_selected(boxes)->exact_x, kEyeSoundVolume,
                  {type_id::BossPart, type_id::NPC});
}

// Relies on the caller having parked and shut the box: outside the eye's own phase, or with the
// core at any angle but 0, it stays parked even when its list is opened.
void place_eye_hit_box(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  if (phase(f) == mountain_boss_phase::eye_alone) {
    with_kept(
        f, type_id::BossPart, SelectionStart::keep, [](FrameObject& c) { return value(c, B::angle) == 0; },
        [&](InstanceList&) {
          const float side = static_cast<float>(scene_number(f, HT_SLOT(), "e_dir") * kEyeSide);
          with_paired(f, type_id::BossPart, [&](FrameObject& box, FrameObject& core) {
            // With the build's height of 140 the box goes 70 below the core's centre; for a core
            // at x 1920 and "e_dir" -1 its x is 1880.
            box.set_position(static_cast<float>(core.exact_x) + side,
                             centre_y(core) + 0.5f * static_cast<float>(sprite_of(box).get_height()));
          });
        });
  }
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::MountainEye::open) == kEyeOpenMark; },
      [&](InstanceList& open) {
        for_each_selected(open, [](FrameObject& b) { text(b, N::weaknesses) = kEyeOpen; });
        open_eye_effects(f);
      });
  for_each_selected(boxes, [](FrameObject& b) {
    if (value(b, N::MountainEye::open) == kEyeOpenMark) return;
    value(b, N::MountainEye::effect_cooldown) -= frame_units();
    // Held at exactly 0, because the effects test for equality and would miss a negative rest.
    if (value(b, N::MountainEye::effect_cooldown) < 0) value(b, N::MountainEye::effect_cooldown) = 0;
  });
  // Resets the core's colour before the hurt test, so the red ends with the hurt.
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& c) { tint(c, kOpaque, kOpaque, kOpaque); });
  flash_boss_parts_when_hurt(f);
}

// Runs fn with the boxes of `kind` and the pieces that `piece` keeps selected, when both exist.
template <class Piece, class Fn>
void with_box_and_piece(GameFrame& f, int32_t kind, Piece piece, Fn fn) {
  // `fn` gets no lists: while it runs, `f.instances` gives the narrowed selections of both types.
  with_kept(f, type_id::NPC, SelectionStart::keep, [kind](FrameObject& n) { return box_kind(n, kind); }, [&](InstanceList&) {
    with_kept(f, type_id::BossPart, SelectionStart::keep, piece, [&](InstanceList&) { fn(); });
  });
}

bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }
bool is_orbit(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::orbit; }

}  // namespace

// Each block narrows the boxes for itself, so one box's selection does not reach the next block.
void place_mountain_boss_hit_boxes(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return box_kind(n, mountain_boss_box::silver); },
      [&](InstanceList&) { place_silver_box(f); });
  with_box_and_piece(f, mountain_boss_box::armour, is_core, [&] {
    with_paired(f, type_id::BossPart, [](FrameObject& box, FrameObject& core) { box.set_position(centre_x(core), centre_y(core)); });
    if (phase(f) != mountain_boss_phase::eye_alone) return;
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) {
      text(box, N::weaknesses) = kArmourShut;
      // Slots and sprite are shrunk together to 8 by 8, and nothing in this pass enlarges them
      // again.
      value(box, N::width) = kShrunk;
      value(box, N::height) = kShrunk;
      size_box(box, kShrunk, kShrunk);
    });
  });
  with_box_and_piece(f, mountain_boss_box::orbit, is_orbit, [&] {
    // Parked first on every pass, so the box is out of reach again as soon as "e_hurtable" is no
    // longer 1. The flash stands before that test and so still shows for a hurt box that is
    // parked.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) { box.set_position(kParkedX, kParkedY); });
    flash_boss_parts_when_hurt(f);
    if (scene_number(f, HT_SLOT(), "e_hurtable") != 1) return;
    with_paired(f, type_id::BossPart, [](FrameObject& box, FrameObject& orbit) {
      box.set_position(centre_x(orbit), centre_y(orbit) + static_cast<float>(kOrbitDrop));
    });
  });
  with_box_and_piece(f, mountain_boss_box::eye, is_core, [&] {
    // Shut and parked is the starting state of each pass; the call below opens the list and places
    // the box, each on its own condition.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) {
      box.set_position(kParkedX, kParkedY);
      text(box, N::weaknesses) = kEyeShut;
    });
    place_eye_hit_box(f);
  });
}
