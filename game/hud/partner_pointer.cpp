// The partner pointer and the character markers. While the player can switch between the
// protagonist and the companion, a pointer sits 72 pixels from the character not being
// controlled, on the side of the view centre, kept within 280 pixels of that centre so that it
// points the way when the other character is off screen; its arrow is drawn at its place. Two
// markers above the movement box show, while the controlled character crouches still, which
// character is controlled.

#include <cmath>

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/move_states.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The pointer: 72 pixels from its target (32 pixels above the target's feet), within 280 of the
// view centre; it fades out in 0.1 s when both characters stand within 64 pixels (measured 48
// pixels above their feet), and shrinks from a flash to twice its image size at 2000 px/s.
constexpr double kTargetAboveFeet = 32;
constexpr double kPointerDistance = 72;
constexpr double kPointerReach = 280;
constexpr double kTogetherDistance = 64;
constexpr double kTogetherAboveFeet = 48;
constexpr double kFadeSpeed = 1000;  // percent per second
constexpr int kFrameCompanion = 1;
constexpr int kFrameProtagonist = 2;
constexpr double kFlashPeriod = 8;
constexpr double kFlashFrom = 4;
constexpr double kFlashTo = 7;
constexpr double kFlashWidth = 4;
constexpr double kShrinkSpeed = 2000;
constexpr Color kFlashColour{102, 102, 102, 255};
constexpr double kArrowTurn = 90;

// The markers: 100 pixels above the movement box, the clock in one-second cycles, the spinner at
// 400 degrees a second.
constexpr double kMarkerAbove = 100;
constexpr int kMarkerWaitFrame = 4;
constexpr int kSpinnerFrame = 5;
constexpr double kMarkerHalfCycle = 30;
constexpr double kMarkerCycle = 60;
constexpr double kSpinSpeed = 400;

// What the pointer group leaves for the arrow.
struct PointerState {
  double x = 0;
  double y = 0;
  double direction = 0;
  double opacity = 0;
  double scale = 0;
};

void fit_pointer_size(InstanceList& pointers) {
  hud::each(pointers, [](FrameObject& o) {
    Sprite& s = sprite_of(o);
    const double iw = s.image_width();
    if (!(iw > 0)) return;
    if (s.get_width() < 2 * iw) hud::set_width(o, 2 * iw);
    hud::set_height(o, s.image_height() * (s.get_width() / iw));
  });
}

// (tx, ty) is the protagonist's point, the target unless a companion is in the room.
PointerState run_partner_pointer(GameFrame& f, InstanceList& pointers, double tx, double ty) {
  FrameObject& a = hud::anchor(f);
  InstanceList& companions = f.instances(type_id::N_Yeska);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  double direction = 0;
  // Without a companion in the room the pointer keeps the protagonist as its target.
  if (value(*first_of(f, type_id::Mother), alt::Mother::character) == player_character::protagonist && !companions.empty()) {
    tx = companions.first()->exact_x;
    ty = companions.first()->exact_y - kTargetAboveFeet;
    hud::each(pointers, [](FrameObject& o) { sprite_of(o).force_frame(kFrameCompanion); });
  }
  hud::each(pointers, [](FrameObject& o) {
    if (value(o, alt::HudPiece::PartnerPointer::countdown) > 0) value(o, alt::HudPiece::PartnerPointer::countdown) -= frame_units();
  });

  const float half_w = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f;
  const float half_h = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;
  const double dy = trunc_i32(ty) - trunc_i32(static_cast<double>(half_h) + a.exact_y);
  const double dx = trunc_i32(tx) - trunc_i32(static_cast<double>(half_w) + a.exact_x);
  direction = std::atan2(dy, dx) * kDegreesPerRadian;

  const double toward = direction - 180;
  const double cx = a.exact_x + global_number(f, global_value::view_width) * 0.5;
  const double cy = a.exact_y + global_number(f, global_value::view_height) * 0.5;
  int n = 0;
  hud::each(pointers, [&](FrameObject& o) {
    o.set_position(tx + kPointerDistance * cos_deg(toward), ty + kPointerDistance * sin_deg(toward));
    if (std::hypot(o.exact_x - cx, o.exact_y - cy) > kPointerReach) {
      o.set_position(cx + kPointerReach * cos_deg(direction), cy + kPointerReach * sin_deg(direction));
      value(o, alt::HudPiece::PartnerPointer::wanted) = 1;
    }
    if (companions.empty()) return;
    FrameObject& partner_body = *companions.paired(n++);
    if (std::hypot(partner_body.exact_x - tavik.exact_x, (partner_body.exact_y - kTogetherAboveFeet) -
                                                             (tavik.exact_y - kTogetherAboveFeet)) <= kTogetherDistance) {
      value(o, alt::HudPiece::PartnerPointer::wanted) = 0;
    }
  });
  hud::each(pointers, [](FrameObject& o) {
    double& opacity = value(o, alt::HudPiece::PartnerPointer::opacity);
    if (value(o, alt::HudPiece::PartnerPointer::wanted) == 0) {
      opacity -= kFadeSpeed * dt();
      if (opacity < 0) opacity = 0;
    }
    if (value(o, alt::HudPiece::PartnerPointer::wanted) == 1) {
      opacity += kFadeSpeed * dt();
      if (opacity > kFullOpacity) opacity = kFullOpacity;
    }
    o.color.a = hud::alpha_from_percent(opacity);
  });

  FrameObject* first = first_selected(pointers);
  if (first == nullptr) first = pointers.first();
  tx = first->exact_x;
  ty = first->exact_y;
  const double opacity = value(*first, alt::HudPiece::PartnerPointer::opacity);

  hud::each(pointers, [](FrameObject& o) {
    double& ping = value(o, alt::HudPiece::PartnerPointer::ping);
    if (!(ping > 0)) return;
    ping -= frame_units();
    const double phase = std::fmod(round_half_up(ping), kFlashPeriod);
    if (phase >= kFlashFrom && phase <= kFlashTo) {
      hud::set_rgb(o, kFlashColour.r, kFlashColour.g, kFlashColour.b);
      hud::set_width(o, kFlashWidth * sprite_of(o).image_width());
    }
  });
  hud::each(pointers, [](FrameObject& o) { hud::set_width(o, hud::width_of(o) - kShrinkSpeed * dt()); });
  fit_pointer_size(pointers);
  Sprite& s = sprite_of(*first);
  const double scale = s.image_width() > 0 ? s.get_width() / s.image_width() : 0;
  return PointerState{tx, ty, direction, opacity, scale};
}

void place_partner_arrows(GameFrame& f, const PointerState& p) {
  hud::for_each_piece(f, hud_piece_kind::partner_arrow, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    o.set_position(p.x, p.y);
    s.set_angle(static_cast<float>(p.direction + kArrowTurn));
    o.color.a = hud::alpha_from_percent_product_first(p.opacity);
    s.set_width(static_cast<float>(s.image_width() * p.scale));
    s.set_height(static_cast<float>(s.image_height() * p.scale));
  });
}

// Movement state 1 is the crouch: the markers show while the character crouches without moving.
bool crouching_still(FrameObject& mother) {
  return value(mother, alt::Mother::movestate) == movestate::crouch && value(mother, alt::Mother::move1) == special_state::normal &&
         value(mother, alt::Mother::speed) == 0;
}

}  // namespace

void run_partner_pointer_steps(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  FrameObject& tavik = *first_of(f, type_id::Tavik);

  PointerState pointer;
  const bool pointed = hud::with_pieces(f, hud_piece_kind::partner_pointer, [&](InstanceList& pointers) {
                         hud::each(pointers, [](FrameObject& o) {
                           sprite_of(o).force_frame(kFrameProtagonist);
                           value(o, alt::HudPiece::PartnerPointer::wanted) = 1;
                           hud::set_rgb(o, 255, 255, 255);
                         });
                         pointer = run_partner_pointer(f, pointers, tavik.exact_x, tavik.exact_y - kTargetAboveFeet);
                       }) > 0;
  // The arrow takes what the pointer left; without a pointer it keeps its place.
  if (pointed) place_partner_arrows(f, pointer);

  const double character = value(mother, alt::Mother::character);
  hud::for_each_piece(f, hud_piece_kind::character_marker, [&](FrameObject& o) {
    double& clock = value(o, alt::HudPiece::CharacterMarker::clock);
    o.set_position(mother.exact_x, mother.exact_y - kMarkerAbove);
    clock += frame_units();
    sprite_of(o).force_frame(kMarkerWaitFrame);
    o.set_visible(false);
    if (character == player_character::protagonist && clock >= kMarkerHalfCycle) sprite_of(o).force_frame(1);
    if (character == player_character::shotgun_companion && clock >= kMarkerHalfCycle) sprite_of(o).force_frame(2);
    if (clock >= kMarkerCycle) clock -= kMarkerCycle;
    if (crouching_still(mother)) o.set_visible(true);
  });
  hud::for_each_piece(f, hud_piece_kind::character_marker_spin, [&](FrameObject& o) {
    o.set_position(mother.exact_x, mother.exact_y - kMarkerAbove);
    sprite_of(o).force_frame(kSpinnerFrame);
    o.set_visible(false);
    if (global_number(f, global_value::pause_menu_code) == pause_page::none) {
      o.set_angle(static_cast<float>(sprite_of(o).get_angle() + kSpinSpeed * dt()));
    }
    if (crouching_still(mother)) o.set_visible(true);
  });
}
