// The credits' end: a black overlay rises over the roll, the roll's objects go and the final card
// fades in; a held control (from clock 6.5 on) fades to black and hands over to the end results.
// The card's clock runs at 0.8 per second and stands at 15 until a control is held.

#include <algorithm>

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/results_pieces.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// One overlay description serves both fades to black. It spawns at opacity 0, and the loops over
// tagged Effects then raise its alpha frame by frame.
constexpr const char* kClosingOverlay = "AnimFrame,23,Filter,0,#Cutscene,562,Width,1280,Height,720,Opacity,0";
constexpr double kRollFade = 2, kSwitchAfter = 2.5, kSwitched = 10, kOverlayDrain = 50;
constexpr double kCardViewX = 640, kCardViewY = 3240, kHalfWidth = 640, kHalfHeight = 360;
constexpr int kSunFrame = 7;
constexpr double kSunX = 0, kSunY = 2880;
constexpr double kCardShownFrom = 3.5, kCardFadeFrom = 5, kCardShownUntil = 15, kFastForwardUntil = 2;
constexpr double kSkipFrom = 6.5, kSkipped = 20, kHandOver = 22.5, kClockRate = 0.8;
constexpr int kBlankFrame = 1;

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double key(GameFrame& f, std::string_view k) { return scene(f).get_number(k); }
const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// Turns a fraction into an alpha byte. The clamp comes before the cast, so callers may pass values
// outside 0 to 1: 0.5 gives 127, -1.5 gives 0, and 1.2 gives 255 instead of wrapping round.
uint8_t alpha_of(double p) {
  const float a = static_cast<float>(p * 100) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

// Finds the overlay again by its tag on each call, so no pointer to it is kept between frames.
// Every Effects object with the same tag is affected.
template <class Fn>
void each_tagged(GameFrame& f, int32_t tag, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == tag) fn(e);
  });
}

void credits_end_cleanup(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    // Credit line ids run downward from the first line, so "<=" takes in all later ones. The lines
    // are only marked through "advance" here, while the banners below are destroyed.
    if (value(e, alt::MenuElement::element_id) <= end_results_slot::credit_lines_from) value(e, alt::MenuElement::advance) = 1;
  });
  for (const double id : {0.0, 1.0}) {
    for_each_instance(f, type_id::ResultsBanner, [id](FrameObject& b) {
      if (value(b, alt::ResultsBanner::banner_id) == id) b.destroy();
    });
  }
  hide_ending_overlays(f);
}

// Returns the first credits card in instance order, or null if there is none, so the result must
// be checked.
FrameObject* final_card(GameFrame& f) {
  FrameObject* card = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o) {
    if (card == nullptr && value(o, alt::HudPiece::kind) == hud_piece_kind::credits_card) card = &o;
  });
  return card;
}

}  // namespace

void credits_end_events(GameFrame& f) {
  Hashtable& s = scene(f);
  // A clock of 0 marks the first call. The dt added next moves it off 0, which keeps later calls
  // from spawning a second overlay.
  if (key(f, "credit_end") == 0) spawn_effect_call(f, "HUD", anchor(f).exact_x, anchor(f).exact_y, kClosingOverlay);
  s.add_double_cached(HT_SLOT(), "credit_end", dt());
  const double t = key(f, "credit_end");
  each_tagged(f, effect_mark::follow_view_b, [t](FrameObject& e) {
    // Halving the clock stretches the fade over two seconds: t = 1 gives alpha 127 and t = 2 gives
    // 255.
    if (t <= kRollFade) e.color.a = alpha_of(t * 0.5);
    if (t > kSwitchAfter && t < kSwitched) value(e, alt::Effects::subopacity) = kOverlayDrain;
  });
  if (t <= kSwitchAfter || t >= kSwitched) return;
  s.set_int_cached(HT_SLOT(), "end_part", kFinalCardPart);
  // Jumping the clock from just past 2.5 to 10 makes the switch happen once, as any later call
  // returns at the range check above.
  s.set_double_cached(HT_SLOT(), "credit_end", kSwitched);
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) { o.destroy(); });
  // "end_time1" becomes the final card's clock, so it has to start from 0 here.
  for (const char* k : {"end_time2", "end_time1", "end_var"}) s.set_int(k, 0);
  credits_end_cleanup(f);
}

// The stages below are chosen by "end_time1". The copy in "clock" is the value at the start of the
// call; later steps read the key again because the skip may have changed it.
void final_card_events(GameFrame& f) {
  Hashtable& s = scene(f);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // With a 1280 by 720 view, this centre puts the top left corner at 640 - 640 = 0 and 3240 - 360
  // = 2880, which is where the sun picture is placed.
  value(scroll, alt::Scroll::forcex) = kCardViewX;
  value(scroll, alt::Scroll::forcey) = kCardViewY;
  s.set_int_cached(HT_SLOT(), "credit_seeds1", 0);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).get_frame() == kBlankFrame) e.destroy();
  });
  for_each_instance(f, type_id::SkyBand, [](FrameObject& band) {
    if (value(band, alt::SkyBand::band) != 1) return;
    sprite_of(band).force_frame(kSunFrame);
    band.set_visible(true);
    band.set_position(kSunX, kSunY);
  });
  const double clock = key(f, "end_time1");
  if (FrameObject* card = final_card(f)) {
    card->set_position(anchor(f).exact_x + kHalfWidth, anchor(f).exact_y + kHalfHeight);
    if (clock >= kCardShownFrom && clock < kCardShownUntil) {
      card->set_visible(true);
      // The card is made visible at 3.5 but stays transparent until 5, then fades in over one
      // clock unit: 5.5 gives alpha 127 and 6 gives 255.
      card->color.a = alpha_of(clock - kCardFadeFrom);
    }
  }
  // The presence of the key, not its value, records that this was done, so the time scale is put
  // back to 1 once and not on every frame.
  if (!s.has_cached(HT_SLOT(), "sdjhfsiudfhsuid") && clock >= kFastForwardUntil) {
    s.set_int_if_absent_cached(HT_SLOT(), "sdjhfsiudfhsuid", 0);
    game_manager().time_scale = 1.0f;
  }
  if (clock >= kSkipFrom && clock < kSkipped) {
    if (results_control_held(f)) s.set_double_cached(HT_SLOT(), "end_time1", kSkipped);
    // The exact comparison holds only in the call that has just stored 20, since "clock" was below
    // 20 on entry. The overlay therefore spawns once.
    if (key(f, "end_time1") == kSkipped) {
      spawn_effect_call(f, "Top", anchor(f).exact_x + kHalfWidth, anchor(f).exact_y, kClosingOverlay);
    }
  }
  // The fade below is complete at 22, so the view is already black when the results take over at
  // 22.5, about 3.1 seconds after the control at 0.8 per second.
  if (key(f, "end_time1") >= kHandOver) {
    f.state<ExtraSectionState>().end_results = true;
    set_level_flag(f, level_flag::credits, false);
  }
  const bool card = key(f, "end_part") == kFinalCardPart;
  // Neither of these two steps runs between 15 and 20. The clock waits there until the skip sets
  // it to 20, and the second step then carries it on.
  if (card && key(f, "end_time1") < kCardShownUntil) s.add_double_cached(HT_SLOT(), "end_time1", kClockRate * dt());
  if (card && key(f, "end_time1") >= kSkipped) s.add_double_cached(HT_SLOT(), "end_time1", kClockRate * dt());
  if (key(f, "end_time1") >= kSkipped) {
    const double p = (key(f, "end_time1") - kSkipped) * 0.5;
    each_tagged(f, effect_mark::follow_view_b, [p](FrameObject& e) { e.color.a = alpha_of(p); });
  }
}
