// The fight's camera and displays: the camera kept between the protagonist and the creature inside
// the arena, the rider's health in the boss bar, the head's small bar after each hit, and the
// speakers' text boxes floating above them.

#include <cmath>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;

// Subtracted from half the view's width to give how far the camera may slide from the protagonist:
// a view 1280 wide allows 640 - 280 = 360 pixels to either side.
constexpr float kCameraMargin = 280;
constexpr double kBarLift = 80, kFillInsetX = 6, kFillInsetY = 16, kFillWidth = 44;
// Health up to this value counts as an empty bar: a box with 3000 of 5000 shows (3000 - 1000) /
// (5000 - 1000), half of the 44-pixel fill.
constexpr double kHeadFloor = 1000;
constexpr double kBubbleLeft = 160, kBubbleUp = 240;

bool is_head_box(const FrameObject& n) { return value(n, N::type) == creature_box::head; }

// Narrows the body parts to the head and the caller's boxes to head boxes that are hurt but still
// above the floor, then sets the selected bar pieces over the head. A box at full health leaves
// the pieces where they are.
void place_head_bar(GameFrame& f) {
  SelectionGuard parts_guard(f, type_id::BossPart, SelectionStart::select_all);
  SelectionGuard boxes_guard(f, type_id::NPC, SelectionStart::keep);
  const int parts = keep_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    return value(p, alt::BossPart::CityCreature::kind) == creature_part::head;
  });
  const int boxes = keep_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    return is_head_box(n) && value(n, N::health) > kHeadFloor && value(n, N::health) != value(n, N::maxhealth);
  });
  // The loop below dereferences a partner head, so an empty head selection has to stop here.
  if (parts == 0 || boxes == 0) return;
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece, int k) {
    const FrameObject& head = *partner(f, type_id::BossPart, k);
    piece.set_position(head.exact_x, head.exact_y - kBarLift);
  });
}

}  // namespace

// Clamps twice, and the order decides: first to a window around the protagonist, then to the arena
// limits, so the arena wins near a wall. With him at 1000, a reach of 360 and a right limit of
// 500, the slide ends at 500 and not at 640.
void clamp_fight_camera(GameFrame& f) {
  double& slide = value(*first_of(f, type_id::Scroll), alt::Scroll::slidex);
  const double m = protagonist(f).exact_x;
  const double h = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f - kCameraMargin;
  if (slide > m + h) slide = m + h;
  if (slide < m - h) slide = m - h;
  const double right = scene_number(f, HT_SLOT(), "mo_limitr"), left = scene_number(f, HT_SLOT(), "mo_limitl");
  if (slide > right) slide = right;
  if (slide < left) slide = left;
}

// Narrows the NPCs to the rider's boxes and copies their health and maximum into the selected bar
// pieces, matched by index. The pieces are not filtered here, so the caller's selection decides
// which ones are written.
void feed_boss_health_bar(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::type) == creature_box::rider; },
      [&](InstanceList&) {
        InstanceList& pieces = f.instances(type_id::HudPiece);
        for_each_selected(pieces, [&](FrameObject& piece, int k) {
          value(piece, alt::HudPiece::BossBar::health) = value(*partner(f, type_id::NPC, k), N::health);
        });
        for_each_selected(pieces, [&](FrameObject& piece, int k) {
          value(piece, alt::HudPiece::BossBar::max_health) = value(*partner(f, type_id::NPC, k), N::maxhealth);
        });
      });
}

// On the selected head boxes and head-bar pieces, parked by the root before.
void update_head_bar(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  // The timer counts sixtieths of a second, so 60 keeps the bar up for one second. The pass that
  // uses up the rest still places it.
  if (s != nullptr && s->get_number_cached(HT_SLOT(), "mo_headbar") > 0) {
    s->sub_double_cached(HT_SLOT(), "mo_headbar", dt() * 60);
    place_head_bar(f);
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) == creature_head_bar::fill; },
      [&](InstanceList& fills) {
        for_each_selected(fills, [&](FrameObject& fill, int k) {
          const FrameObject& box = *partner(f, type_id::NPC, k);
          // Below the floor the ratio turns negative: 800 of 5000 gives -0.05 and a width of -2.2,
          // which is left to the clamp after the loop.
          const float r = static_cast<float>(value(box, N::health) - kHeadFloor) /
                          static_cast<float>(value(box, N::maxhealth) - kHeadFloor);
          // A head box whose maximum is the floor itself would divide by zero: no fill then.
          const float width = std::isfinite(r) ? static_cast<float>(kFillWidth) * r : 0.0f;
          sprite_of(fill).set_width(width);
          // The inset is added to the piece's present position, so the piece has to be placed or
          // parked afresh before this step, or it would creep right and down with each pass.
          fill.set_x(fill.exact_x + kFillInsetX);
          fill.set_y(fill.exact_y + kFillInsetY);
          fill.color = Color{255, 87, 252, fill.color.a};
        });
        clamp_negative_hudpiece_widths(f);
      });
}

// Stores offsets from the view anchor, not room positions: a speaker at x 2000 with the anchor at
// 1500 gets 2000 - 160 - 1500 = 340.
void anchor_fight_speech_bubbles(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const std::pair<double, int> speakers[] = {
      {10, type_id::N_Mother}, {13, type_id::N_Pimbrel}, {14, type_id::N_Yeska}};
  for (const auto& speaker : speakers) {
    const double id = speaker.first;
    const int type = speaker.second;
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [id](FrameObject& m) { return value(m, alt::MenuElement::speaker) == id; },
        [&](FrameObject& box, int k) {
          const FrameObject& who = *partner(f, type, k);
          value(box, alt::MenuElement::offset_x) = who.exact_x - kBubbleLeft - anchor.exact_x;
          value(box, alt::MenuElement::offset_y) = who.exact_y - kBubbleUp - anchor.exact_y;
        });
  }
}
