/*
 * Builds the HUD pieces of a boss's health bar and finds or recognises them later. A request
 * passes the function group gate, clears a found flag and looks for the five bar kinds; only when
 * none exists are the pieces made, followed by three segment markers. The steps pass values on
 * through global scratch numbers and the call's parameters, so entering at a later step requires
 * those numbers to be set first.
 */
#include "game/common/boss_health_bar.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The bar proper: five pieces, kinds 7 to 11. The markers follow at 3016.
constexpr int kFirstBarKind = hud_piece_kind::boss_bar_trail;
constexpr int kBarKind = hud_piece_kind::boss_bar_fill;
constexpr int kLastBarKind = hud_piece_kind::boss_bar_back;
// One below the first marker kind because the marker counter is raised before use: counter 1 gives
// marker 1.
constexpr int kMarkerKindBase = hud_piece_kind::boss_bar_marker_1 - 1;
constexpr int kMarkerCount = 3;
// Off screen until the HUD's bar group lays the pieces out.
constexpr int kPieceParkedX = -200;

Sprite& new_piece(GameFrame& f, double kind) {
  Sprite* piece = create_object_as<Sprite>(type_id::HudPiece, kPieceParkedX, 0);
  f.create_object(piece, level_layer::top);
  value(*piece, alt::HudPiece::kind) = kind;
  return *piece;
}

}  // namespace

FrameObject* boss_bar_fill(GameFrame& f) {
  FrameObject* fill = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& piece) {
    if (fill == nullptr && value(piece, alt::HudPiece::kind) == hud_piece_kind::boss_bar_fill) fill = &piece;
  });
  return fill;
}

bool is_boss_bar_piece(const FrameObject& piece) {
  const double kind = value(piece, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
}

void show_boss_health_bar(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  // Must be 0 before the body runs: a value left by other code would pass for an existing bar and
  // nothing would be built.
  global_number(f, global_value::scratch_x) = 0;
  show_boss_health_bar_body(f);
}

void show_boss_health_bar_body(GameFrame& f) {
  double& found = global_number(f, global_value::scratch_x);
  // Only the bar's own pieces count as an existing bar; markers left alone do not.
  for (int kind = kFirstBarKind; kind <= kLastBarKind; ++kind) {
    if (count_where(f, type_id::HudPiece, SelectionStart::keep,
                    [kind](FrameObject& o) { return value(o, alt::HudPiece::kind) == kind; }) > 0)
      found = 1;
  }
  if (found == 0) show_boss_health_bar_parts(f);
}

void show_boss_health_bar_parts(GameFrame& f) {
  const double segments = param(f, 1);
  const double maximum = param(f, 2);
  for (int kind = kFirstBarKind; kind <= kLastBarKind; ++kind) {
    Sprite& piece = new_piece(f, kind);
    // The fill stores one more than the number of markers shown, as two dividing marks cut a bar
    // into three segments.
    if (kind == kBarKind) value(piece, alt::HudPiece::BossBar::segments) = segments + 1;
    if (kind == kBarKind || kind == kLastBarKind) value(piece, alt::HudPiece::BossBar::maximum) = maximum;
  }
  if (Hashtable* scene = f.scene_variables()) scene->remove("BossMax");
  // The marker step reads its starting count and the number to show from these two, so both are
  // set before the call.
  global_number(f, global_value::scratch_counter) = 0;
  global_number(f, global_value::scratch_angle) = segments;
  show_boss_segment_markers(f);
}

void show_boss_segment_markers(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) {
    if (!scene->has_cached(HT_SLOT(), "bossbary1")) {
      scene->set_double_if_absent_cached(HT_SLOT(), "bossbarx", 0);
      scene->set_double_if_absent_cached(HT_SLOT(), "bossbary1", 0);
      scene->set_double_if_absent_cached(HT_SLOT(), "bossbary2", 0);
    }
    // Written on every call, so values from an earlier bar do not carry over.
    scene->set_double_cached(HT_SLOT(), "bossbarx", -90);
    scene->set_double_cached(HT_SLOT(), "bossbary1", 54);
    scene->set_double_cached(HT_SLOT(), "bossbary2", -128);
  }
  double& counter = global_number(f, global_value::scratch_counter);
  const double shown = global_number(f, global_value::scratch_angle);
  // All three markers are made whatever the number asked for, and those beyond it stay hidden:
  // with 2 asked for, markers 1 and 2 show and 3 does not.
  for (int i = 0; i < kMarkerCount; ++i) {
    counter += 1;
    Sprite& marker = new_piece(f, counter + kMarkerKindBase);
    value(marker, alt::HudPiece::BossBar::segments) = counter - 1;
    marker.set_visible(false);
    if (shown >= counter) marker.set_visible(true);
  }
}
