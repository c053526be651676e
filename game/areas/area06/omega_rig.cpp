// The Omega rig: fifteen pieces built around the eye's centre, placed and turned from the keys
// each update; the eye rocks in the later sections; pieces broken off fall as debris.

#include "game/areas/area06/area06.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace O = alt::BossPart::Omega;

constexpr uint8_t kRigGrey = 127;
constexpr double kMidRadius = 180, kOuterRadius = 346;
constexpr double kRockRate = 280, kRockWidth = 6, kRockDecay = 10;
constexpr double kGravity = 1060, kFadeRate = 80, kDebrisFloor = 1440;
constexpr double kShakePeriodA = 0.3, kShakePeriodB = 0.511;

// One kind of piece: its animation, the frame of each (0: the animation plays), its count.
struct PieceKind {
  // Selects the branch of sync_omega_ring_pieces that lays the piece out, and it is copied into
  // O::kind when the rig is built.
  int kind;
  const char* animation;
  int first_frame;  // frame of index 0; the outer pieces take one frame each from it
  bool frame_per_index;
  int count;
};
// Creation sends each new piece to the back, so the rows run from front to back: the four outer
// pieces of kind 5 end up in front and the kind 2 pieces behind the rest. The order of rows is
// therefore the drawing order.
constexpr PieceKind kRig[] = {
    {5, "Omega", 4, true, 4},
    {omega_ride::eye_kind, "Omega Eye", 0, false, 1},
    {1, "Omega", 1, false, 4},
    {3, "Omega", 3, false, 2},
    {2, "Omega", 2, false, 4},
};

double key(Hashtable& s, std::string_view k) { return s.get_number(k); }

// Debris reuses the eye's rocking slots: rock_phase holds the vertical speed and rock_boost the
// spin. The bounce halves and reverses both, so a piece falling at 600 leaves at -300. The bounced
// flag limits this to one bounce, after which the piece falls on until kDebrisFloor destroys it.
void bounce_omega_debris(GameFrame& f, Sprite& piece) {
  FrameObject* box = first_of(f, type_id::Mother);
  const double mother_y = box != nullptr ? box->exact_y : 0;
  if (piece.exact_y >= mother_y - piece.get_height() / 5 && value(piece, O::bounced) == 0) {
    value(piece, O::bounced) = 1;
    value(piece, O::rock_boost) = value(piece, O::rock_boost) * 0.5 * -1;
    value(piece, O::rock_phase) = static_cast<float>(value(piece, O::rock_phase) * 0.5 * -1);
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 8;
    const int r = random_int(20);
    play_sound_call(f, sound_id::boing, (20.0 + r) / 100, 0, 2, {type_id::BossPart});
  }
  if (piece.exact_y >= kDebrisFloor) piece.destroy();
}

}  // namespace

// All pieces start on the eye's centre; sync_omega_ring_pieces spreads them out later. It depends
// on the index and kind stored here, since index times a fixed turn separates pieces of the same
// kind.
void create_omega_rig(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  const int x = trunc_i32(key(s, "o_x")), y = trunc_i32(key(s, "o_y"));
  for (const PieceKind& k : kRig) {
    for (int i = 0; i < k.count; ++i) {
      Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
      p.set_animation(k.animation);
      if (k.first_frame != 0) p.force_frame(k.frame_per_index ? k.first_frame + i : k.first_frame);
      p.color = Color{kRigGrey, kRigGrey, kRigGrey, p.color.a};
      value(p, O::index) = i;
      value(p, O::kind) = k.kind;
      p.move_to_back();
    }
  }
}

// Works on the caller's selection of BossPart, which the steps here keep instead of selecting
// afresh. The outer ring must get its angle before the layout reads it.
void sync_omega_ring_pieces(GameFrame& f) {
  InstanceList& rig = f.instances(type_id::BossPart);
  // The outer ring turns with the inner one, or with its last angle once the inner ring is gone.
  double& inner = f.state<Area06State>().inner_ring_angle;
  with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, O::kind) == 1; },
            [&](InstanceList& ring) { inner = value(*first_selected(ring), O::ring_angle); });
  for_each_where(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, O::kind) == 5; },
                 [&](FrameObject& p) { value(p, O::ring_angle) = inner; });
  for_each_selected(rig, [](FrameObject& p) {
    for (alt::ValueSlot slot : {O::offset_x, O::offset_y}) {
      // An offset loses 8 times its value per second: at 60 updates a second, 30 becomes 26. Once
      // the whole part reaches 0 it is set to 1, so a piece rests one pixel off its place on both
      // axes.
      value(p, slot) -= value(p, slot) * 8 * dt();
      if (trunc_i32(value(p, slot)) == 0) value(p, slot) = 1;
    }
  });
  // The layout: every step from the caller's pieces.
  Hashtable& s = *f.scene_variables();
  const double cx = round_half_up(key(s, "o_x")), cy = round_half_up(key(s, "o_y"));
  for_each_selected(rig, [&](FrameObject& o) {
    Sprite& p = sprite_of(o);
    const double kind = value(p, O::kind);
    // Debris keeps the position and angle that move_omega_debris gave it; without this test it
    // would snap back onto the ring.
    if (value(p, O::debris) != 0) return;
    if (kind >= 1 && kind <= 2) p.set_angle(static_cast<float>(value(p, O::index) * kQuarterTurn + value(p, O::ring_angle)));
    if (kind == 3) {
      // The two pieces sit opposite each other. With a ring angle of 0, index 1 stands at 180 + 45
      // = 225 degrees, about 127 pixels from the centre on either axis.
      p.set_angle(static_cast<float>(value(p, O::index) * kHalfTurn + 45 + value(p, O::ring_angle)));
      const double a = p.get_angle();
      p.set_position(cx + kMidRadius * cos_deg(a) + value(p, O::offset_x), cy + kMidRadius * sin_deg(a) + value(p, O::offset_y));
    } else if (kind == 5) {
      // The picture is turned a quarter further than the direction in which the piece lies, so
      // that quarter is taken off again before the position is worked out.
      p.set_angle(static_cast<float>(value(p, O::index) * kQuarterTurn + value(p, O::ring_angle) + kQuarterTurn));
      const double a = p.get_angle() - kQuarterTurn;
      p.set_position(cx + kOuterRadius * cos_deg(a) + value(p, O::offset_x),
                     cy + kOuterRadius * sin_deg(a) + value(p, O::offset_y));
    } else {
      p.set_position(cx + value(p, O::offset_x), cy + value(p, O::offset_y));
    }
  });
  // Subtracts a single turn, then the next pass adds one to negative angles. That keeps the angle
  // from 0 up to a full turn as long as it changes by less than one turn per update.
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::ring_angle) >= kFullTurn) value(p, O::ring_angle) -= kFullTurn;
  });
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::ring_angle) < 0) value(p, O::ring_angle) += kFullTurn;
  });
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::kind) == omega_ride::eye_kind) sprite_of(p).set_angle(static_cast<float>(value(p, O::eye_tilt)));
  });
}

void rock_omega_eye(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Both shakes run in all sections, as they come before the section test. When both timers are
  // due in the same update, the 4 written second stands.
  if (area.rock_shake_a.due(f.total_time, kShakePeriodA)) value(scroll, alt::Scroll::shake) = 6;
  if (area.rock_shake_b.due(f.total_time, kShakePeriodB)) value(scroll, alt::Scroll::shake) = 4;
  if (scene_number(f, HT_SLOT(), "section") >= as_number(RideSection::boat_fight)) return;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; },
                 [](FrameObject& eye) {
                   value(eye, O::rock_phase) += kRockRate * dt();
                   if (value(eye, O::rock_phase) >= kFullTurn) value(eye, O::rock_phase) -= kFullTurn;
                   if (value(eye, O::rock_boost) > 0) {
                     value(eye, O::rock_boost) -= kRockDecay * dt();
                     if (value(eye, O::rock_boost) < 0) value(eye, O::rock_boost) = 0;
                   }
                   // The boost widens the swing and drains at 10 per second. After flash_omega_eye
                   // sets it to 20 the eye swings 26 degrees either way, and two seconds later it
                   // is back to 6.
                   value(eye, O::eye_tilt) = (value(eye, O::rock_boost) + kRockWidth) * sin_deg(value(eye, O::rock_phase));
                 });
}

void flash_omega_eye(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (value(p, O::kind) == omega_ride::eye_kind) value(p, O::rock_boost) = 20;
  });
}

void move_omega_debris(GameFrame& f, FrameObject& o) {
  Sprite& piece = sprite_of(o);
  // Moves with the speed from before this update's gravity is added. The bounce test comes last
  // because it needs the new position.
  piece.set_position(piece.exact_x + static_cast<float>(value(piece, O::vx) * 0.5) * dt(),
                     piece.exact_y + value(piece, O::rock_phase) * dt());
  value(piece, O::rock_phase) += kGravity * dt();
  value(piece, O::fade) += kFadeRate * dt();
  piece.set_angle(static_cast<float>(piece.get_angle() + value(piece, O::rock_boost) / 2.5 * dt()));
  const auto grey = static_cast<uint8_t>(trunc_i32(kOpaque - value(piece, O::fade)) & 0xff);
  piece.color = Color{grey, grey, grey, piece.color.a};
  bounce_omega_debris(f, piece);
}
