/*
 * Builds the on-screen pieces of a boss health bar as HudPiece objects, once per bar. The entry
 * call clears a scratch number, the body raises it if a bar piece already exists, and the parts
 * are made only while it is still 0. The parts step then passes the segment count to the marker
 * step through two more scratch numbers, so the steps depend on running in that order.
 */
#include "game/frames/boss_health_bar.h"

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr int kTopLayer = 9;
// HudPiece values: the piece kind, the bar's maximum and its segment count or marker index.
constexpr int kPieceKind = 3;
constexpr int kPieceMaximum = 16;
constexpr int kPieceSegments = 21;
// The bar proper: frame, bar and three more pieces, kinds 7 to 11. The markers follow at 3016.
constexpr int kFirstBarKind = 7;
constexpr int kBarKind = 8;
constexpr int kLastBarKind = 11;
constexpr int kMarkerKindBase = 3015;
constexpr int kMarkerCount = 3;
// Off screen until the HUD's bar group lays the pieces out.
constexpr int kParkedX = -200;

Sprite& new_piece(GameFrame& f, double kind) {
  Sprite* piece = create_object_220(kParkedX, 0);
  f.create_object(piece, kTopLayer);
  piece->alterables->values[kPieceKind] = kind;
  return *piece;
}

}  // namespace

void show_boss_health_bar(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_x) = 0;
  show_boss_health_bar_body(f);
}

// The search only ever raises scratch_x to 1, so it has to be 0 on entry.
void show_boss_health_bar_body(GameFrame& f) {
  double& found = global_number(f, global_value::scratch_x);
  // Only the bar's own pieces count as an existing bar; markers left alone do not.
  for (int kind = kFirstBarKind; kind <= kLastBarKind; ++kind) {
    if (count_where(f, type_id::HudPiece, SelectionStart::keep,
                    [kind](FrameObject& o) { return value(o, kPieceKind) == kind; }) > 0)
      found = 1;
  }
  if (found == 0) show_boss_health_bar_parts(f);
}

void show_boss_health_bar_parts(GameFrame& f) {
  const double segments = param(f, 1);
  const double maximum = param(f, 2);
  for (int kind = kFirstBarKind; kind <= kLastBarKind; ++kind) {
    Sprite& piece = new_piece(f, kind);
    // The bar stores one more than the segment parameter: 2 segments give 3 here, while the
    // markers below compare against the plain 2.
    if (kind == kBarKind) piece.alterables->values[kPieceSegments] = segments + 1;
    if (kind == kBarKind || kind == kLastBarKind) piece.alterables->values[kPieceMaximum] = maximum;
  }
  if (Hashtable* scene = f.scene_variables()) scene->remove("BossMax");
  global_number(f, global_value::scratch_counter) = 0;
  // These two numbers are the marker step's input: the running counter from 0 and the number of
  // markers to show.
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
    scene->set_double_cached(HT_SLOT(), "bossbarx", -90);
    scene->set_double_cached(HT_SLOT(), "bossbary1", 54);
    scene->set_double_cached(HT_SLOT(), "bossbary2", -128);
  }
  double& counter = global_number(f, global_value::scratch_counter);
  const double shown = global_number(f, global_value::scratch_angle);
  for (int i = 0; i < kMarkerCount; ++i) {
    // The counter runs 1, 2, 3, giving kinds 3016 to 3018 and stored indexes 0 to 2. With 2
    // segments the first two markers become visible and the third exists but stays hidden.
    counter += 1;
    Sprite& marker = new_piece(f, counter + kMarkerKindBase);
    marker.alterables->values[kPieceSegments] = counter - 1;
    marker.set_visible(false);
    if (shown >= counter) marker.set_visible(true);
  }
}
