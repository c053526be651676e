// The credits' rolling lines and pictures fed from the CreditsTable, the seeds that fall above the
// ending scenes, and the fast-forward of a held control. The roll moves every text element of the
// frame up with the lines, not only the credit lines (slots -10000 and below).

#include "game/areas/extra/credits.h"
#include "game/areas/extra/results_pieces.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/globals.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::MenuElement;
constexpr double kMargin = 158, kBelowView = 192, kLineWidth = 300;
constexpr double kBackdropX = -160, kBackdropDrift = 5, kBackdropWrap = 1024;
// Columns of a CreditsTable row. A 0 in the text or picture column means that the row has none.
constexpr int kAdvanceColumn = 1, kTextColumn = 2, kOffsetColumn = 3, kPictureColumn = 4;
constexpr double kSeedDue = 50, kSeedSpread = 250, kHalfView = 640, kSeedAbove = 70, kViewHeight = 720;
constexpr int kFastForward = 4;

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double speed(GameFrame& f) { return scene(f).get_number_cached(HT_SLOT(), "credit_speed"); }
const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Creates what row "credit_place" asks for, just below the view. Without a table every column
// reads as 0, so nothing is created and "credit_roll" stays as it is.
void place_credit_row(GameFrame& f) {
  const int r = trunc_i32(scene(f).get_number_cached(HT_SLOT(), "credit_place"));
  const Array* table = f.first_data<Array>(type_id::CreditsTable);
  auto column = [&](int c) { return table == nullptr ? 0.0 : table->get2(c, r).as_number(); };
  const FrameObject& scroll = *first_of(f, type_id::Scroll);
  const double view_h = global_number(f, global_value::view_height);
  // The scroll position is the centre of the view, so this gives its left edge and its bottom
  // edge.
  const double x0 = scroll.exact_x - global_number(f, global_value::view_width) / 2, y0 = scroll.exact_y + view_h / 2;
  if (column(kTextColumn) > 0) {
    Sprite& line = make_results_object<Sprite>(f, type_id::MenuElement, x0 + kMargin, y0 + kBelowView, level_layer::hud);
    value(line, M::offset_x) = kMargin + column(kOffsetColumn);
    value(line, M::offset_y) = view_h + kBelowView;
    // Gives each row its own id, counting down: row 1 gets -10000 and row 3 gets -10002. The
    // cleanup at the credits' end picks the lines by this range, so the two must stay in step.
    value(line, M::element_id) = -(r + 9999);
    value(line, M::text_id) = column(kTextColumn);
    value(line, M::pace_skip) = kLineWidth;
  }
  // Tested separately from the text, so one row can bring both a line and a picture.
  if (column(kPictureColumn) > 0) {
    Sprite& picture = make_results_object<Sprite>(f, type_id::ResultsBanner, x0 + kMargin, y0 + kBelowView, level_layer::hud);
    picture.force_frame(trunc_i32(column(kPictureColumn)));
    picture.stop_animation();
    value(picture, alt::ResultsBanner::offset_x) = kMargin + column(kOffsetColumn);
    value(picture, alt::ResultsBanner::offset_y) = view_h + kBelowView;
  }
  // Puts the roll into debt by the row's advance; the next row comes once scrolling has paid it
  // back. From 0.4, an advance of 40 leaves -39.6. Subtracting instead of resetting keeps the 0.4,
  // so rounding to whole frames does not add up down the list.
  scene(f).sub_double_cached(HT_SLOT(), "credit_roll", column(kAdvanceColumn));
}

// Brings hidden backdrops back to the front and keeps their drift within one wrap length.
// Subtracting 1024 keeps the remainder, so 1024.5 goes on from 0.5 without a jump.
void wrap_credits_backdrop(GameFrame& f) {
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) {
    if (!o.is_visible() || (o.layer != nullptr && !o.layer->visible)) {
      o.set_visible(true);
      o.move_to_front();
    }
    double& offset = value(o, alt::ResultsBackdrop::offset_y);
    if (offset >= kBackdropWrap) offset -= kBackdropWrap;
  });
}

// Spreads the seeds that already exist over the height of the view's right half, so that they need
// not first fall in from above. It creates none, and scene 5 leaves them where they are.
void scatter_credit_seeds(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { any = any || value(e, alt::Effects::type) == effect_kind::swaying_drop; });
  if (!any || scene(f).get_number_cached(HT_SLOT(), "end_part") == 5) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::swaying_drop) return;
    const double y = anchor(f).exact_y + random_int(trunc_i32(kViewHeight));
    const double x = anchor(f).exact_x + kHalfView + random_int(trunc_i32(kHalfView));
    e.set_position(x, y);
  });
}

}  // namespace

// One step value moves the lines, the pictures and "credit_roll" alike, which keeps row spacing
// tied to the distance scrolled at any speed. Existing objects move before a new row is placed, so
// a new row starts at its full offset.
void credits_roll_step(GameFrame& f) {
  const double step = speed(f) * dt();
  for_each_instance(f, type_id::MenuElement, [step](FrameObject& e) { value(e, M::offset_y) -= step; });
  scene(f).add_double_cached(HT_SLOT(), "credit_roll", step);
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) {
    double& offset = value(o, alt::ResultsBackdrop::offset_y);
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(kBackdropX), static_cast<float>(offset));
    offset += kBackdropDrift * dt();
  });
  wrap_credits_backdrop(f);
  for_each_instance(f, type_id::ResultsBanner, [step](FrameObject& b) {
    // Only banners with id 0 roll; any other banner keeps its offset here.
    if (value(b, alt::ResultsBanner::banner_id) == 0) value(b, alt::ResultsBanner::offset_y) -= step;
  });
  // At most one row is placed per call, so a row with an advance of 0 is followed by the next row
  // on the next call. The index goes up first: starting from 0, row 1 is the first one placed.
  if (scene(f).get_number_cached(HT_SLOT(), "credit_roll") >= 0) {
    scene(f).add_int_cached(HT_SLOT(), "credit_place", 1);
    place_credit_row(f);
  }
}

// Drops one seed when "credit_seeds2" reaches 50, then carries out a pending scatter request. The
// counter is only read and lowered here, not advanced.
void spawn_credit_seeds(GameFrame& f) {
  Hashtable& s = scene(f);
  if (s.get_number_cached(HT_SLOT(), "credit_seeds2") >= kSeedDue) {
    const double x = anchor(f).exact_x + kHalfView + random_int(trunc_i32(kHalfView));
    Sprite& seed = make_results_object<Sprite>(f, type_id::Effects, x, anchor(f).exact_y - kSeedAbove, level_layer::front);
    value(seed, alt::Effects::type) = effect_kind::swaying_drop;
    value(seed, alt::Effects::variable8) = 1;
    // The random part varies the gap between seeds. At 50 with a random 100, the counter falls to
    // -100 and must climb 150 before the next seed.
    s.sub_double_cached(HT_SLOT(), "credit_seeds2", kSeedDue + random_int(trunc_i32(kSeedSpread)));
  }
  if (s.get_number_cached(HT_SLOT(), "credit_seeds3") == 1) {
    // The request is cleared before the scatter, so it is used up even when the scatter returns
    // without moving anything.
    s.set_int_cached(HT_SLOT(), "credit_seeds3", 0);
    scatter_credit_seeds(f);
  }
}

// Writes the time scale on every call, so letting go of all three controls returns it to 1, and a
// scale set elsewhere is overwritten while this runs.
void credits_fast_forward(GameFrame& f) {
  const FrameObject& c = *first_of(f, type_id::ControlState);
  namespace C = alt::ControlState;
  const bool held = value(c, C::hold_button_20) != 0 || value(c, C::hold_button_10) != 0 || value(c, C::hold_button_80) != 0;
  game_manager().time_scale = held ? kFastForward : 1.0f;
}
