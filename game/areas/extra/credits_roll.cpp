// The credits roll's driver: at its first update it makes the roll's objects and the credits list
// and starts ending scene 1; every update it runs the current ending scene, the fade between two
// scenes (0.6 s, in the order of the list's column 7), the seeds, the fast-forward, the roll and the
// credits' end, and drops the lines and pictures that left the view. A scene number beyond the
// order (a developer's jump) goes on with the closing scene rather than stopping at part 0.

#include <SDL_keycode.h>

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
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// The list needs 227 rows, or 256 with the Japanese section and the extra portrait, so 300 leaves
// room. The scene order shares the table with the rows and has the last column to itself.
constexpr int kTableColumns = 7, kTableRows = 300, kOrderColumn = 7;
constexpr double kSongAfter = 2.929;
constexpr double kRollStart = -20, kRollSpeed = 80;
// The half sizes belong to a 1280 by 720 view. An object counts as gone once its y is more than 64
// above the view's top.
constexpr double kHalfWidth = 640, kHalfHeight = 360, kOffView = 64, kHiddenAt = -100;
constexpr int kCardFrame = 27, kCardPieceFrame = 10, kBannerFrame = 1, kOverlayFrame = 27;
constexpr double kBackdropOffsetX = -160, kBackdropWidth = 640, kBackdropHeight = 720;
// The banner id decides what the clean-up in credits_roll_events may destroy: only id 0 goes when
// it leaves the view, so the two banners made at the start need other ids.
constexpr int32_t kRollPictureId = 0, kKeptPictureId = -1, kTopBannerId = 1;

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double key(GameFrame& f, std::string_view k) { return scene(f).get_number(k); }
// The frame must hold a ViewAnchor, because the result is used without a null test. Its exact
// position is the view's top left corner.
const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// These objects are made once and mostly start hidden, placed relative to where the view stands at
// that moment. The kept banner is not hidden but parked at -100, -100.
void make_roll_objects(GameFrame& f) {
  const double vx = anchor(f).exact_x, vy = anchor(f).exact_y;
  Sprite& card = make_results_object<Sprite>(f, type_id::TitleWidget, vx + kHalfWidth, vy + kHalfHeight, level_layer::top);
  card.force_frame(kCardFrame);
  card.stop_animation();
  value(card, alt::TitleWidget::role) = hud_piece_kind::credits_card;
  card.set_visible(false);
  Sprite& piece = make_results_object<Sprite>(f, type_id::HudPiece, vx + kHalfWidth, vy + kHalfHeight, level_layer::top);
  piece.set_animation("NewHUD");
  piece.force_frame(kCardPieceFrame);
  value(piece, alt::HudPiece::kind) = hud_piece_kind::credits_card;
  piece.set_visible(false);
  Sprite& kept = make_results_object<Sprite>(f, type_id::ResultsBanner, kHiddenAt, kHiddenAt, level_layer::hud);
  value(kept, alt::ResultsBanner::banner_id) = kKeptPictureId;
  Sprite& top = make_results_object<Sprite>(f, type_id::ResultsBanner, vx + kHalfWidth, vy, level_layer::top);
  top.set_animation("1");
  top.force_frame(kBannerFrame);
  value(top, alt::ResultsBanner::banner_id) = kTopBannerId;
  value(top, alt::ResultsBanner::offset_x) = kHalfWidth;
  top.set_visible(false);
  TiledBackdrop& backdrop = make_results_object<TiledBackdrop>(f, type_id::ResultsBackdrop, 0, 0, level_layer::hud);
  backdrop.set_offset(static_cast<float>(kBackdropOffsetX), static_cast<float>(value(backdrop, alt::ResultsBackdrop::offset_y)));
  backdrop.set_scale(2, 2);
  backdrop.set_width(trunc_i32(kBackdropWidth));
  backdrop.set_height(trunc_i32(kBackdropHeight));
  backdrop.set_visible(false);
}

// The letterbox the opening scene moves with the view: the room's own panel and bars, or, in a room
// that has none, a black panel over the view and two black bars made here (logged), the same black
// pieces the opening spawns for its bottom bar, so the scenes that place and hide them still frame
// the view.
void make_missing_letterbox(GameFrame& f) {
  // One piece with a mark from 88 to 90 is enough to count as the room's own letterbox. A room
  // with just one bar therefore gets nothing added, which avoids a mixed set.
  bool any = false;
  for_each_instance(f, type_id::Effects, [&any](FrameObject& e) {
    const double tag = value(e, alt::Effects::cutscene);
    any = any || (tag >= effect_mark::letterbox_first && tag <= effect_mark::letterbox_last);
  });
  if (any) return;
  log_write_string("Credits room: no letterbox effects (88 to 90); the roll makes its own\n");
  const double vx = anchor(f).exact_x, vy = anchor(f).exact_y;
  spawn_effect_call(f, "Top", vx, vy, "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,88");
  spawn_effect_call(f, "Top", vx, vy, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,89");
  // The bottom bar starts at 720 - 64 = 656, so its lower edge meets the view's. The marks 88 to
  // 90 are also what hide_ending_overlays looks for.
  spawn_effect_call(f, "Top", vx, vy + 656, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90");
}

// Runs once, since it creates the "credit_roll" key whose absence triggers it. The order inside
// matters: the default speed and the cleared table must be in place before build_credits_list,
// which overrides the one and fills the other.
void start_credits(GameFrame& f) {
  make_missing_letterbox(f);
  play_music_layers_call(f, 0, 59, 21, 0);
  Hashtable& s = scene(f);
  s.set_double_if_absent_cached(HT_SLOT(), "credit_roll", kRollStart);
  // The presence of "music_credits" is itself the signal that the song timer runs;
  // credits_roll_events removes the key when the time is up.
  for (const char* k : {"music_credits", "credit_seeds1", "credit_seeds2", "credit_seeds3", "credit_roll_x", "credit_place",
                        "credit_create"}) {
    s.set_int_if_absent(k, 0);
  }
  s.set_double_if_absent_cached(HT_SLOT(), "credit_speed", kRollSpeed);
  s.set_int_if_absent_cached(HT_SLOT(), "scene_num", 0);
  make_roll_objects(f);
  if (Array* table = f.first_data<Array>(type_id::CreditsTable)) {
    table->resize(kTableColumns, kTableRows, 1);
    // Clearing after the list was built would wipe it. The zeros also mark the rows past the scene
    // order.
    table->fill_number(0);
  }
  build_credits_list(f);
}

// The value of "scene_transition" is the fade's clock in seconds and its presence means a fade is
// running. A scene asks for a change by adding the key at 0; this step removes it when the next
// scene is chosen.
void scene_transition_step(GameFrame& f) {
  Hashtable& s = scene(f);
  // Only the update that still finds the clock at 0 spawns the panel, fully transparent and over
  // the right half of the view. The clock is advanced just below.
  if (key(f, "scene_transition") == 0) {
    spawn_effect_call(f, "HUD", anchor(f).exact_x + kHalfWidth, anchor(f).exact_y,
                      "AnimFrame,23,Filter,0,#Cutscene,561,Width,640,Height,720,Opacity,0");
  }
  s.add_double_cached(HT_SLOT(), "scene_transition", dt());
  const double t = key(f, "scene_transition");
  for_each_instance(f, type_id::Effects, [t](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) != effect_mark::follow_view_a) return;
    if (t <= kSceneFadeSeconds) {
      // Alpha rises by 510 a second: 0.25 s gives 127 and 0.5 s gives 255. At 0.55 s the product
      // is 280, so it is clamped before the cast, which would otherwise wrap it to 24.
      const float alpha = static_cast<float>(t * 100 * 2) / 100.0f * 255.0f;
      e.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
    } else {
      value(e, alt::Effects::subopacity) = 150;
    }
  });
  if (t <= kSceneFadeSeconds) return;
  s.remove("scene_transition");
  // The number is raised before it is used as a row, so the first change goes from 0 to row 1 and
  // starts scene 5. From 14 it goes to row 15, which holds 0.
  s.add_int_cached(HT_SLOT(), "scene_num", 1);
  const Array* table = f.first_data<Array>(type_id::CreditsTable);
  const int row = trunc_i32(key(f, "scene_num"));
  const double next = table == nullptr ? 0 : table->get2(kOrderColumn, row).as_number();
  // Past the order (only a developer's jump gets there) the closing scene ends the credits.
  s.set_double_cached(HT_SLOT(), "end_part", next > 0 ? next : kClosingScene);
  // The new "end_part" has to be stored first, because this call returns early, with the clocks
  // untouched, when the part is not above 0.
  start_next_ending_part(f);
}

void credits_debug_keys(GameFrame& f) {
  bool jumped = false;
  struct Jump {
    int key;
    int part;
  };
  // A jump leaves "scene_num" alone, so the next fade goes on from the old place in the order and
  // not from the scene jumped to. With several keys pressed, the last in this list wins.
  for (const Jump& j : {Jump{SDLK_k, 9}, Jump{SDLK_l, 13}, Jump{SDLK_p, 14}, Jump{SDLK_o, 12}}) {
    if (!is_key_pressed(j.key)) continue;
    scene(f).set_int_cached(HT_SLOT(), "end_part", j.part);
    jumped = true;
  }
  // Skips straight to the end results with sample values: a play time of 10:45:08.78 and loot 122,
  // which place_percent_rows shows as 81 percent.
  if (is_key_pressed(SDLK_r)) {
    f.state<ExtraSectionState>().end_results = true;
    set_level_flag(f, level_flag::credits, false);
    global_number(f, global_value::play_clock_hours) = 10;
    global_number(f, global_value::play_clock_minutes) = 45;
    global_number(f, global_value::play_clock_seconds) = 8;
    global_number(f, global_value::play_clock_fraction) = 78;
    f.story_flags()->set_int_cached(HT_SLOT(), "all_loot", 122);
    if (Array* tweaks = f.first_data<Array>(type_id::TweakTable)) {
      tweaks->set_double2(1, 2, 3);
      tweaks->set_double2(1, 15, 1);
    }
  }
  if (!jumped) return;
  for (const char* k : {"end_time2", "end_time1", "end_var"}) scene(f).set_int(k, 0);
  hide_ending_overlays(f);
}

bool above_view(GameFrame& f, const FrameObject& o) { return o.exact_y < anchor(f).exact_y - kOffView; }

}  // namespace

// Starts the part already stored in "end_part" by zeroing its clocks and hiding what the last
// scene left. "credit_seeds3" is set even when no part follows.
void start_next_ending_part(GameFrame& f) {
  Hashtable& s = scene(f);
  s.set_int_cached(HT_SLOT(), "credit_seeds3", 1);
  if (key(f, "end_part") <= 0) return;
  s.set_int_cached(HT_SLOT(), "end_time2", 0);
  s.set_int_cached(HT_SLOT(), "end_time1", 0);
  s.set_int_cached(HT_SLOT(), "end_var", 0);
  hide_ending_overlays(f);
}

// The pieces are hidden and not destroyed, so a later scene can show them again. Scenery is
// recognised by its current frame, 27, as it has no mark to go by.
void hide_ending_overlays(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const double tag = value(e, alt::Effects::cutscene);
    if (tag >= effect_mark::letterbox_first && tag <= effect_mark::letterbox_last) e.set_visible(false);
  });
  for_each_instance(f, type_id::ScenerySprite, [](FrameObject& o) {
    if (sprite_of(o).get_frame() == kOverlayFrame) o.set_visible(false);
  });
}

// The order of the steps is part of the behaviour: setup, then the current scene, then the fade,
// the roll and the clean-up. "end_part" is read afresh at each step because a scene may change it
// halfway through an update.
void credits_roll_events(GameFrame& f) {
  Hashtable& s = scene(f);
  if (!s.has_cached(HT_SLOT(), "credit_roll")) start_credits(f);
  if (!s.has_cached(HT_SLOT(), "end_time1")) {
    s.set_int_if_absent_cached(HT_SLOT(), "end_part", 1);
    for (const char* k : {"end_time1", "end_time2", "end_var"}) s.set_int_if_absent(k, 0);
    ending_scenery_setup(f);
  }
  if (s.has_cached(HT_SLOT(), "music_credits")) {
    s.add_double_cached(HT_SLOT(), "music_credits", dt());
    if (key(f, "music_credits") >= kSongAfter) {
      // Removing the key makes the song change happen a single time.
      s.remove("music_credits");
      change_music_call(f, 2, 1, 0, 0);
    }
  }
  if (key(f, "end_part") == 1) ending_part_events(f, 1);
  for_each_instance(f, type_id::HudPiece, [](FrameObject& o) {
    if (value(o, alt::HudPiece::kind) == hud_piece_kind::letterbox_bar) o.set_visible(false);
  });
  // This is a second read on purpose: when the opening moves on to another part above, the common
  // step already runs in the same update.
  if (key(f, "end_part") != 1) ending_part_common(f);
  // A scene that raises "end_part" itself has its successor run in the same pass, while a lower
  // number waits for the next update. Changes made by the fade come after this loop, so those
  // scenes start one update later.
  for (int part = 2; part <= kLastEndingScene; ++part) {
    if (key(f, "end_part") != part) continue;
    if (part == 6) for_each_instance(f, type_id::CreditsBackdrop, [](FrameObject& o) { o.set_visible(true); });
    ending_part_events(f, part);
  }
  if (key(f, "credit_seeds1") == 1) {
    // Scaling by 60 makes the count grow by one per update at 60 updates a second and keeps the
    // pace the same at other rates.
    s.add_double_cached(HT_SLOT(), "credit_seeds2", 60 * dt());
    spawn_credit_seeds(f);
  }
  // At 0 the drops still on screen are removed every update; any value other than 0 or 1 neither
  // spawns nor removes them.
  if (key(f, "credit_seeds1") == 0) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == effect_kind::swaying_drop) e.destroy();
    });
  }
  if (s.has_cached(HT_SLOT(), "scene_transition")) scene_transition_step(f);
  // Once this key exists the fast-forward is no longer run. The driver never removes it.
  if (!s.has_cached(HT_SLOT(), "sdjhfsiudfhsuid")) credits_fast_forward(f);
  if (s.has_cached(HT_SLOT(), "credit_end")) {
    value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 0;
    credits_end_events(f);
  }
  // The roll stands still during the opening scene and the final card, and moves through the
  // scenes between them.
  if (key(f, "end_part") >= 2 && key(f, "end_part") < kFinalCardPart) credits_roll_step(f);
  // Credit lines have ids at or below the limit; other text elements lie above it and are left
  // alone. A line is told to close through its advance value, whereas the pictures below are
  // destroyed directly.
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (value(e, alt::MenuElement::element_id) <= end_results_slot::credit_lines_from && above_view(f, e)) {
      value(e, alt::MenuElement::advance) = 1;
    }
  });
  for_each_instance(f, type_id::ResultsBanner, [&](FrameObject& b) {
    if (value(b, alt::ResultsBanner::banner_id) == kRollPictureId && above_view(f, b)) b.destroy();
  });
  if (key(f, "end_part") == kFinalCardPart) final_card_events(f);
  // The keys come last, so a jump takes effect with the next update's scene step.
  if (global_number(f, global_value::debug_mode) == 1) {
    credits_debug_keys(f);
  }
}
