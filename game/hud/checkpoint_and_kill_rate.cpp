// Two notices that slide in from a screen edge, stay and slide out: the checkpoint badge at the
// bottom right after every save, and the kill-rate badge at the bottom left with an enemy icon and
// a counter while an area's fight asks for a number of enemies ("murderrate").

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The checkpoint badge: 80 pixels above the bottom, sliding 800 px/s in from 10/60 s until it is
// its height less 8 pixels in, held until 200/60 s, then out.
constexpr double kCheckpointAboveBottom = 80;
constexpr double kCheckpointSlideFrom = 10;
// Upper end of the slide-in window. The clock is also set to this value once the badge is fully
// in.
constexpr double kCheckpointIn = 50;
constexpr double kCheckpointOut = 200;
constexpr double kCheckpointSpeed = 800;
constexpr double kCheckpointInset = 8;

// The kill-rate badge: 64 pixels from the left, in to 92 pixels above the bottom at 500 px/s; a
// change of the count dips it to 1/1.8 of its offset. Its count box sits 12 pixels right of it.
constexpr double kKillRateX = 64;
// Negative offsets lie below the view's bottom edge, so the rise from here to 92 covers 392 pixels
// and takes about 0.78 s.
constexpr double kKillRateStart = -300;
constexpr double kKillRateIn = 92;
constexpr double kKillRateSpeed = 500;
constexpr float kKillRateDip = 1.8f;
constexpr double kLeaving = 1;
constexpr double kNoticeParkedX = -100;
// Written to a Textbox's box_id to mark it as the counter, and the only thing is_count_box looks
// at.
constexpr double kCountBox = -5757;
constexpr double kCountBoxGap = 12;
constexpr float kCountBoxBelowCentre = 16.0f;
constexpr double kCountBoxFont = 2;

bool is_count_box(FrameObject& o) { return value(o, alt::Textbox::box_id) == kCountBox; }

// Advances every badge's clock first, then slides by it. The caller has already placed the badges,
// so an offset changed here shows at the next placement.
void run_checkpoint_notice(InstanceList& notices) {
  hud::each(notices, [](FrameObject& o) {
    if (o.layer != nullptr && o.layer->index == level_layer::hud) o.set_layer(level_layer::top);
    sprite_of(o).set_animation("Checkpoint2");
    value(o, alt::HudPiece::CheckpointNotice::clock) += frame_units();
  });
  hud::each(notices, [](FrameObject& o) {
    double& offset = value(o, alt::HudPiece::CheckpointNotice::offset);
    double& clock = value(o, alt::HudPiece::CheckpointNotice::clock);
    // Arriving sets the clock to 50, which closes this window and makes the hold 150/60 s however
    // short the slide was. A badge 48 pixels high stops at offset 40 after 0.05 s, and its clock
    // jumps from about 13 to 50.
    if (clock >= kCheckpointSlideFrom && clock < kCheckpointIn) {
      offset += kCheckpointSpeed * dt();
      if (offset > hud::height_of(o) - kCheckpointInset) {
        offset = hud::height_of(o) - kCheckpointInset;
        clock = kCheckpointIn;
      }
    }
    if (clock >= kCheckpointOut) {
      offset -= kCheckpointSpeed * dt();
      if (offset < 0) o.destroy();
    }
  });
}

// Makes at most one notice with its count box. The scratch counter serves as the "already there"
// flag, so it must be 0 on entry.
void create_kill_rate_notice(GameFrame& f, Hashtable& story) {
  double& exists = global_number(f, global_value::scratch_counter);
  if (hud::any_of_kind(f, hud_piece_kind::killrate_notice)) exists = 1;
  if (exists != 0) return;
  const double count = story.get_number_cached(HT_SLOT(), "murderrate");
  Sprite& notice = hud::create_piece(f, kNoticeParkedX, 0, level_layer::hud, hud_piece_kind::killrate_notice);
  hud::show_frame(notice, "Enemies", story.get_number_cached(HT_SLOT(), "murderrate2"));
  value(notice, alt::HudPiece::KillRateNotice::offset) = kKillRateStart;
  // Starting equal to the count keeps the first update from taking it for a change and dipping the
  // badge.
  value(notice, alt::HudPiece::KillRateNotice::shown_count) = count;
  Sprite* box = create_object_as<Sprite>(type_id::Textbox, trunc_i32(kNoticeParkedX), 0);
  f.create_object(box, level_layer::hud);
  value(*box, alt::Textbox::box_id) = kCountBox;
  value(*box, alt::Textbox::digit_font) = kCountBoxFont;
  value(*box, alt::Textbox::numbered) = 1;
  value(*box, alt::Textbox::refresh) = 1;
  value(*box, alt::Textbox::text_id) = count;
}

// The order matters: slide, clean up, place the badge, then place the box from the badge's new
// edges. The dip comes last and shows at the next placement.
void run_kill_rate_notice(GameFrame& f, InstanceList& notices, Hashtable& story) {
  FrameObject& a = hud::anchor(f);
  const double vh = global_number(f, global_value::view_height);
  bool gone = false;
  hud::each(notices, [&](FrameObject& o) {
    double& offset = value(o, alt::HudPiece::KillRateNotice::offset);
    const double leaving = value(o, alt::HudPiece::KillRateNotice::leaving);
    if (offset < kKillRateIn && leaving == 0) {
      offset += kKillRateSpeed * dt();
      if (offset > kKillRateIn) offset = kKillRateIn;
    }
    if (offset > 0 && leaving == kLeaving) {
      offset -= kKillRateSpeed * dt();
      if (offset <= 0) {
        o.destroy();
        gone = true;
      }
    }
  });
  // With "murderrate" gone, the caller does not create the notice again on its next update.
  if (gone) {
    story.remove("murderrate");
    story.remove("murderrate2");
    for_each_where(f, type_id::Textbox, SelectionStart::keep, is_count_box,
                   [](FrameObject& o) { value(o, alt::Textbox::removal) = 1; });
  }
  hud::each(notices, [&](FrameObject& o) {
    // A larger offset means higher up: with a view height of 720, offset -300 gives 1020 and
    // offset 92 gives 628 below the anchor.
    o.set_position(a.exact_x + kKillRateX, a.exact_y + vh - value(o, alt::HudPiece::KillRateNotice::offset));
  });
  const double count = story.get_number_cached(HT_SLOT(), "murderrate");
  int n = 0;
  for_each_where(f, type_id::Textbox, SelectionStart::keep, is_count_box, [&](FrameObject& box) {
    // Boxes and notices are matched by their order in the two selections.
    FrameObject& notice = *notices.paired(n++);
    const float middle = (static_cast<float>(notice.get_box_edge(BoxEdge::top)) + static_cast<float>(notice.get_box_edge(BoxEdge::bottom))) * 0.5f;
    box.set_position(notice.get_box_edge(BoxEdge::right) + kCountBoxGap + value(box, alt::Textbox::layout_step),
                     static_cast<double>(middle + kCountBoxBelowCentre));
    value(box, alt::Textbox::text_id) = count;
  });
  hud::each(notices, [&](FrameObject& o) {
    if (value(o, alt::HudPiece::KillRateNotice::shown_count) == count) return;
    // From 92 the offset drops to about 51.1, and the slide above brings it back in roughly 0.08
    // s.
    value(o, alt::HudPiece::KillRateNotice::offset) = static_cast<float>(value(o, alt::HudPiece::KillRateNotice::offset)) / kKillRateDip;
    value(o, alt::HudPiece::KillRateNotice::shown_count) = count;
  });
}

}  // namespace

void run_checkpoint_and_kill_rate(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& a = hud::anchor(f);
  const double vw = global_number(f, global_value::view_width);
  const double vh = global_number(f, global_value::view_height);

  // During the boss rush a badge is neither placed nor clocked, so it keeps its state.
  if (!story->has_cached(HT_SLOT(), story_flag::bossrush)) {
    hud::with_pieces(f, hud_piece_kind::checkpoint_notice, [&](InstanceList& notices) {
      hud::each(notices, [&](FrameObject& o) {
        o.set_position(a.exact_x + vw - value(o, alt::HudPiece::CheckpointNotice::offset), a.exact_y + vh - kCheckpointAboveBottom);
      });
      run_checkpoint_notice(notices);
    });
  }
  if (story->has_cached(HT_SLOT(), "murderrate")) {
    // Whole numbers only: 2.9 becomes 2, so a change in the fraction alone does not dip the badge.
    story->set_double_cached(HT_SLOT(), "murderrate", trunc_i32(story->get_number_cached(HT_SLOT(), "murderrate")));
    global_number(f, global_value::scratch_counter) = 0;
    create_kill_rate_notice(f, *story);
  }
  // Runs outside the key check, so a notice already on screen is still updated when "murderrate"
  // is absent.
  hud::with_pieces(f, hud_piece_kind::killrate_notice,
                   [&](InstanceList& notices) { run_kill_rate_notice(f, notices, *story); });
}
