// Breakable markers (GadgetMarker): blocks the room loading places. An intact one glints every 50
// sixtieths of a second; a hit box that can hit enemies, or a thrown explosive about to blow,
// shatters it near the view: a sound, debris, smoke and five quads. A marker hit out of view
// is marked hit and never shatters: the root runs only the intact ones.

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/kit/state_steps.h"

namespace {

namespace M = alt::GadgetMarker;
namespace E = alt::Effects;

// Value 1.
enum class MarkerState : int { intact = 0, hit = 1 };

// A marker is grey while its timer is between these two values, the last five units of each period
// of 50.
constexpr double kGreyFrom = 45, kGlintPeriod = 50;
constexpr Color kGlintGrey{180, 180, 180, 255};
constexpr double kViewMarginY = 16;
constexpr double kEnemyTargetMax = 1;  // hit boxes aimed at enemies (0) or everyone (1)
constexpr double kArmedExplosive = 2;
constexpr int kDebris = 12;
constexpr int kQuads = 5;

// The margins are uneven: one sprite width on the left and right, 16 pixels above, and the
// sprite's height plus 16 below. With the view at x 0 and 800 wide, a marker 32 wide counts as
// near from -32 to 832.
bool near_view(GameFrame& f, FrameObject& m) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const Sprite& s = sprite_of(m);
  const double w = s.get_width(), h = s.get_height();
  return m.exact_x >= anchor.exact_x - w && m.exact_x <= anchor.exact_x + global_number(f, global_value::view_width) + w &&
         m.exact_y >= anchor.exact_y - kViewMarginY &&
         m.exact_y <= anchor.exact_y + global_number(f, global_value::view_height) + h + kViewMarginY;
}

// Tests every intact marker, not just those near the view, so a hitter may mark one far away. It
// only sets the state; a marker already hit is skipped.
void mark_touched_by(GameFrame& f, FrameObject& hitter) {
  for_each_instance(f, type_id::GadgetMarker, [&](FrameObject& m) {
    if (v(m, M::state) == as_number(MarkerState::intact) && m.overlaps(hitter)) v(m, M::state) = as_number(MarkerState::hit);
  });
}

// Position and box centre are read before destroy(), but the layer and exact_y are read after it,
// so this relies on a destroyed object staying readable until the function ends.
void shatter(GameFrame& f, FrameObject& m) {
  const double x = m.exact_x, centre_y = gadget_steps::box_centre_y(m);
  play_sound_call(f, sound_id::boom, (190 + random_int(31)) / 100.0, x, -5, {type_id::GadgetMarker});
  // A random first side that flips before each piece, so the twelve split six and six.
  double side = 1 - 2 * random_int(2);
  m.destroy();
  for (int i = 0; i < kDebris; ++i) {
    side = -side;
    // Drawn in separate statements because C++ doesn't fix the order in which arguments are
    // evaluated. The pieces start up to 24 pixels to either side of the marker's position and up
    // to 32 above or below it.
    const int dy = random_int(65);
    const int dx = random_int(49);
    Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(x - 24 + dx), trunc_i32(m.exact_y + 32 - dy));
    f.create_object(piece, gadget_steps::layer_of(m));
    piece->force_frame(10 + random_int(2));
    v(*piece, E::movedir) = (150 + random_int(350)) * side;
    v(*piece, E::movespeed) = -2500;
    v(*piece, E::gravity) = -500 - random_int(500);
    // Taken from movedir, so it must follow that line; the sign matches the side, as 300 gives
    // 3000 and -300 gives -3000.
    v(*piece, E::angle) = 10 * v(*piece, E::movedir);
    v(*piece, E::opacity) = 500;
    v(*piece, E::subopacity) = 650;
  }
  spawn_effect_call(f, gadget_steps::layer_of(m), x, centre_y,
                    "Animation,Default2,AnimFrame,107,Width*,0.33,Height*,0.33,#SubOpacity,100,#MoveDir,-90,#MoveSpeed,200,"
                    "#Resize,-8,#Angle,250",
                    {type_id::GadgetMarker});
  spawn_effect_call(f, gadget_steps::layer_of(m), x, centre_y, "AnimFrame,12,Width*,0.75,Height*,0.75,#Death,3,#Variable,1",
                    {type_id::GadgetMarker});
  drop_quads_call(f, x, centre_y, kQuads, {type_id::GadgetMarker});
}

}  // namespace

// Works on the markers the caller has selected. The timer is only read and wound back here.
void breakable_marker_group(GameFrame& f) {
  InstanceList& markers = f.instances(type_id::GadgetMarker);
  for_each_selected(markers, [](FrameObject& m) {
    if (v(m, M::timer) >= kGreyFrom) gadget_steps::tint(m, kGlintGrey);
  });
  // Must come after the grey pass: a timer at 50 or more passes both tests, and the later tint
  // wins.
  for_each_selected(markers, [](FrameObject& m) {
    if (v(m, M::timer) < kGlintPeriod) return;
    gadget_steps::tint(m, gadget_steps::kPlainWhite);
    // Subtracting keeps the remainder, so 50.5 becomes 0.5 and the glints don't drift.
    v(m, M::timer) -= kGlintPeriod;
  });
  // The body runs only when at least one marker is near; otherwise no hitter is looked at.
  with_kept(f, type_id::GadgetMarker, SelectionStart::keep, [&](FrameObject& m) { return near_view(f, m); },
            [&](InstanceList& near) {
              for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
                if (v(r, alt::Randoms::type) == random_type::hitbox && v(r, alt::Randoms::value2) > 0 &&
                    v(r, alt::Randoms::value3) <= kEnemyTargetMax) {
                  mark_touched_by(f, r);
                }
              });
              for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
                if (v(n, alt::NPC::type) == npc_kind::thrown_explosive && v(n, alt::NPC::variable) == kArmedExplosive) {
                  mark_touched_by(f, n);
                }
              });
              // Shattering waits until all hitters have been tried, so a marker touched by three
              // of them still breaks once.
              for_each_selected(near, [&](FrameObject& m) {
                if (v(m, M::state) == as_number(MarkerState::hit)) shatter(f, m);
              });
            });
}
