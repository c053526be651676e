// The credits: the roll's driver, the credits list it writes into the CreditsTable, the rolling
// lines, seeds and fast-forward, and the credits' end with the final card.

#include <SDL_keycode.h>

#include <algorithm>

#include "game/areas/extra/credits.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/results_pieces.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The credits roll's driver: at its first update it makes the roll's objects and the credits list
// and starts ending scene 1; every update it runs the current ending scene, the fade between two
// scenes (0.6 s, in the order of the list's column 7), the seeds, the fast-forward, the roll and the
// credits' end, and drops the lines and pictures that left the view. A scene number beyond the
// order (a developer's jump) goes on with the closing scene rather than stopping at part 0.

using ending_keys::Key;

namespace {

// Columns 1 to 4 hold the roll's rows and column 7 the scene order, side by side in one table.
// build_credits_list asks for 256 rows at most, with the Japanese block and the extra portrait, so
// 300 leaves some room for more.
constexpr int kTableColumns = 7, kTableRows = 300, kOrderColumn = 7;
constexpr double kSongAfter = 2.929;
// credit_roll counts up from -20 at the roll's speed and a row is due at 0, so the first row comes
// 20 / 80 = 0.25 seconds after the roll starts moving.
constexpr double kRollStart = -20, kRollSpeed = 80;
constexpr double kHalfWidth = 640, kHalfHeight = 360, kOffView = 64, kHiddenAt = -100;
constexpr int kCardFrame = 27, kCardPieceFrame = 10, kBannerFrame = 1, kOverlayFrame = 27;
constexpr double kBackdropOffsetX = -160, kBackdropWidth = 640, kBackdropHeight = 720;
constexpr int32_t kRollPictureId = 0, kKeptPictureId = -1, kTopBannerId = 1;

const FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

// The card, its HUD piece, the top banner and the backdrop are made hidden and shown later by the
// steps that need them, so nothing has to be created in the middle of a scene.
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
  // Pictures of the roll go by banner_id 0. The id -1 keeps this banner out of the rolling, the
  // removal above the view and the cleanup at the end, which look for 0 or 1.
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
  // The bottom bar starts at 720 - 64 = 656, so its lower edge meets the view's.
  spawn_effect_call(f, "Top", vx, vy + 656, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90");
}

// Runs once, because inserting credit_roll is what tells credits_roll_events that the roll has
// started. The table is sized and zeroed before build_credits_list, which writes the scene order
// into it; cells it leaves alone then read as 0, meaning no text, no picture and no distance.
void start_credits(GameFrame& f) {
  make_missing_letterbox(f);
  play_music_layers_call(f, 0, 59, 21, 0);
  insert(f, Key::credit_roll, kRollStart);
  for (const Key k : {Key::music_credits, Key::credit_seeds1, Key::credit_seeds2, Key::credit_seeds3, Key::credit_roll_x,
                      Key::credit_place, Key::credit_create}) {
    insert(f, k, 0);
  }
  // Has to come before build_credits_list, which replaces this speed for the Japanese credits.
  insert(f, Key::credit_speed, kRollSpeed);
  insert(f, Key::scene_num, 0);
  make_roll_objects(f);
  if (Array* table = f.first_data<Array>(type_id::CreditsTable)) {
    table->resize(kTableColumns, kTableRows, 1);
    table->fill_number(0);
  }
  build_credits_list(f);
}

// Runs while the scene_transition key exists. The overlay is spawned at exactly 0, which holds for
// the first step alone since the clock moves on right after. When the fade is over the key is
// removed, so a later transition must insert it again at 0.
void scene_transition_step(GameFrame& f) {
  if (get(f, Key::scene_transition) == 0) {
    spawn_effect_call(f, "HUD", anchor(f).exact_x + kHalfWidth, anchor(f).exact_y,
                      "AnimFrame,23,Filter,0,#Cutscene,561,Width,640,Height,720,Opacity,0");
  }
  add(f, Key::scene_transition, dt());
  const double t = get(f, Key::scene_transition);
  for_each_instance(f, type_id::Effects, [t](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) != effect_mark::follow_view_a) return;
    if (t <= kSceneFadeSeconds) {
      // Twice the elapsed time as a share of full opacity: 0.25 seconds gives 127, 0.5 seconds
      // gives 255, and the clamp holds it there for the rest of the fade.
      const float alpha = static_cast<float>(t * 100 * 2) / 100.0f * 255.0f;
      e.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
    } else {
      value(e, alt::Effects::subopacity) = 150;
    }
  });
  if (t <= kSceneFadeSeconds) return;
  remove(f, Key::scene_transition);
  add(f, Key::scene_num, 1);
  const Array* table = f.first_data<Array>(type_id::CreditsTable);
  // scene_num counts finished transitions and doubles as the row in the order. Scene 1 is started
  // directly, so the first transition reads row 1, which is scene 5.
  const int row = trunc_i32(get(f, Key::scene_num));
  const double next = table == nullptr ? 0 : table->get2(kOrderColumn, row).as_number();
  // Past the order (only a developer's jump gets there) the closing scene ends the credits.
  set(f, Key::end_part, next > 0 ? next : kClosingScene);
  start_next_ending_part(f);
}

// A jump changes end_part but not scene_num, so the next transition goes on from the old place in
// the order. If several jump keys are pressed together, the last one in the list wins.
void credits_debug_keys(GameFrame& f) {
  bool jumped = false;
  struct Jump {
    int key;
    int part;
  };
  for (const Jump& j : {Jump{SDLK_k, 9}, Jump{SDLK_l, 13}, Jump{SDLK_p, 14}, Jump{SDLK_o, 12}}) {
    if (!is_key_pressed(j.key)) continue;
    set(f, Key::end_part, j.part);
    jumped = true;
  }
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
  // The scene clocks and the stage restart at 0, so the scene jumped to plays from its beginning
  // instead of at the old scene's time.
  for (const Key k : {Key::end_time2, Key::end_time1, Key::end_var}) set(f, k, 0);
  hide_ending_overlays(f);
}

bool above_view(GameFrame& f, const FrameObject& o) { return o.exact_y < anchor(f).exact_y - kOffView; }

}  // namespace

// Resets the stage and clocks for whichever scene end_part already names, so end_part must be set
// first. The request to scatter the seeds is raised even when end_part is 0 or less and the rest
// is skipped.
void start_next_ending_part(GameFrame& f) {
  set(f, Key::credit_seeds3, 1);
  if (get(f, Key::end_part) <= 0) return;
  set_state(f, Key::end_time2, ending::SceneStage::playing);
  set(f, Key::end_time1, 0);
  set(f, Key::end_var, 0);
  hide_ending_overlays(f);
}

void hide_ending_overlays(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const double tag = value(e, alt::Effects::cutscene);
    if (tag >= effect_mark::letterbox_first && tag <= effect_mark::letterbox_last) e.set_visible(false);
  });
  for_each_instance(f, type_id::ScenerySprite, [](FrameObject& o) {
    if (sprite_of(o).get_frame() == kOverlayFrame) o.set_visible(false);
  });
}

// The order within an update matters: the scene's events come before the transition, so a newly
// chosen scene gets its first events on the next update, while the roll already sees the new
// end_part. The final card comes after the credits' end and so can start in the update that
// switches to it.
void credits_roll_events(GameFrame& f) {
  if (!has(f, Key::credit_roll)) start_credits(f);
  if (!has(f, Key::end_time1)) {
    insert(f, Key::end_part, 1);
    for (const Key k : {Key::end_time1, Key::end_time2, Key::end_var}) insert(f, k, 0);
    ending_scenery_setup(f);
  }
  // The key is both timer and one-shot mark: once the song has been changed it is removed, and
  // this block no longer runs.
  if (has(f, Key::music_credits)) {
    add(f, Key::music_credits, dt());
    if (get(f, Key::music_credits) >= kSongAfter) {
      remove(f, Key::music_credits);
      change_music_call(f, 2, 1, 0, 0);
    }
  }
  if (get(f, Key::end_part) == 1) ending_part_events(f, 1);
  for_each_instance(f, type_id::HudPiece, [](FrameObject& o) {
    if (value(o, alt::HudPiece::kind) == hud_piece_kind::letterbox_bar) o.set_visible(false);
  });
  if (get(f, Key::end_part) != 1) ending_part_common(f);
  for (int part = 2; part <= kLastEndingScene; ++part) {
    // end_part is read again on each pass, so a scene that moves it to a higher number lets that
    // scene run in the same update too.
    if (get(f, Key::end_part) != part) continue;
    if (part == 6) for_each_instance(f, type_id::CreditsBackdrop, [](FrameObject& o) { o.set_visible(true); });
    ending_part_events(f, part);
  }
  if (get(f, Key::credit_seeds1) == 1) {
    add(f, Key::credit_seeds2, 60 * dt());
    spawn_credit_seeds(f);
  }
  // Switching credit_seeds1 off also clears the seeds still falling, not just the supply of new
  // ones.
  if (get(f, Key::credit_seeds1) == 0) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == effect_kind::swaying_drop) e.destroy();
    });
  }
  if (has(f, Key::scene_transition)) scene_transition_step(f);
  // The key stands for fast-forward being closed. final_card_events inserts it, after which
  // time_scale is no longer set here.
  if (!has(f, Key::sdjhfsiudfhsuid)) credits_fast_forward(f);
  if (has(f, Key::credit_end)) {
    value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 0;
    credits_end_events(f);
  }
  // The roll stands still during scene 1 and on the final card. credit_roll keeps its value
  // meanwhile, so no rows come due.
  if (get(f, Key::end_part) >= 2 && get(f, Key::end_part) < kFinalCardPart) credits_roll_step(f);
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (value(e, alt::MenuElement::element_id) <= end_results_slot::credit_lines_from && above_view(f, e)) {
      // Credit lines are asked to go through their advance value, while the pictures below are
      // destroyed directly.
      value(e, alt::MenuElement::advance) = 1;
    }
  });
  for_each_instance(f, type_id::ResultsBanner, [&](FrameObject& b) {
    if (value(b, alt::ResultsBanner::banner_id) == kRollPictureId && above_view(f, b)) b.destroy();
  });
  if (get(f, Key::end_part) == kFinalCardPart) final_card_events(f);
  if (global_number(f, global_value::debug_mode) == 1) {
    credits_debug_keys(f);
  }
}

// The credits list: every row of the roll (advance, text, offset, picture) written into the
// CreditsTable at the credits' first update, and in column 7 the order of the ending scenes.

namespace {

constexpr double kJapaneseSpeed = 83;
// Fourteen scenes, stored in rows 1 to 14 and read by scene_num. A scene added here needs no other
// index, because the rows are counted while writing.
constexpr int kSceneOrder[] = {5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4};
constexpr double kLine = 30, kHeading = 38, kGap = 128, kPortraitGap = 130, kPictureGap = 160;
constexpr double kNameOffset = 100, kPortraitOffset = 16, kPictureOffset = 8;

// One row, through the room's own path: in the credits room ("house" "25+") or, in an extra
// room, while "sh_extra" is 1; the credits flag open in both.
void add_credit_line_group(GameFrame& f) {
  credits_room_check(f);
  if (scene_number(f, HT_SLOT(), "sh_extra") == 1 && level_flag_on(f, level_flag::credits)) add_credit_line(f);
}

// The advance is the distance the roll covers before the next row enters. A text or picture of 0
// draws nothing, so row(f, kGap) is just 128 pixels of space.
void row(GameFrame& f, double advance, double text = 0, double offset = 0, double picture = 0) {
  numbers_call(f, add_credit_line_group, {}, {advance, text, offset, picture, 0, 0}, 6);
}

// Two rows: the name first, then after 30 pixels the picture. With the default gap the next
// portrait follows 30 + 130 = 160 pixels after this one began.
void portrait(GameFrame& f, double text, double frame, double gap = kPortraitGap, double offset = kPortraitOffset) {
  row(f, kLine, text, kNameOffset);
  row(f, gap, 0, offset, frame);
}

}  // namespace

// Must run with the table already sized and credit_speed already inserted. The calls' order is the
// order on screen, so moving a call moves its line in the roll.
void build_credits_list(GameFrame& f) {
  const bool japanese = global_number(f, global_value::japanese_credits) == 1;
  if (japanese) set(f, Key::credit_speed, kJapaneseSpeed);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == effect_mark::credits_stray) e.destroy();
  });
  if (Array* table = f.first_data<Array>(type_id::CreditsTable)) {
    int r = 1;
    for (const int part : kSceneOrder) table->set_double2(kOrderColumn, r++, part);
  }
  for (const double h : {4034, 4036, 4038}) {
    row(f, kHeading, h);
    row(f, kLine, h + 1);
    row(f, kGap);
  }
  row(f, kHeading, 4144);
  row(f, kLine, 4200);
  row(f, kGap);
  row(f, kHeading, 4042);
  for (const double t : {4201, 4183, 4194}) row(f, kLine, t);
  for (int t = 4184; t <= 4193; ++t) row(f, kLine, t);
  row(f, kLine, 4222);
  row(f, kGap);
  row(f, kHeading, 4043);
  row(f, kLine, 4199);
  row(f, kLine, 4195);
  row(f, kGap);
  if (japanese) {
    row(f, 48, 4202);
    row(f, kLine, 4203);
    row(f, kLine, 4212);
    // Each pass writes one text, an empty line and a second text from another run of ids: for k =
    // 0 that is 4213, a blank, then 4204.
    for (int k = 0; k <= 3; ++k) {
      row(f, kLine, 4213 + k);
      row(f, kLine);
      row(f, kLine, 4204 + k);
    }
    row(f, kLine, 4217);
    row(f, kHeading);
    row(f, 48, 4208);
    // The zeros are blank lines of 30 pixels that part the groups.
    for (const double t : {4209, 4218, 0, 4210, 4219, 0, 4211, 4220, 4221, 0}) row(f, kLine, t);
    row(f, kGap);
  }
  row(f, 140, 4044);
  // Text ids follow the frame number except at 31, which takes 4132 from outside the run, so later
  // ids fall one behind: 30 gives 4074, 32 gives 4075 and 56 gives 4099.
  for (int n = 1; n <= 56; ++n) portrait(f, n < 31 ? 4044 + n : n == 31 ? 4132 : 4043 + n, n);
  if (has(f, Key::obrenn_fight)) {
    portrait(f, 4100, 57);
  } else {
    // Without that key the portrait's 30 + 130 pixels stay as empty space, so the roll has the
    // same length either way.
    row(f, kPictureGap);
  }
  row(f, 64);
  row(f, 140, 4130);
  // Frames carry on from the block before: 58 to 85 here, 86 to 93 in the next loop and 94 for the
  // last picture, which has no name. Inserting a frame shifts the ones after it.
  for (int n = 1; n <= 28; ++n) portrait(f, 4101 + n, 57 + n);
  row(f, kLine);
  for (int n = 1; n <= 8; ++n) portrait(f, 4132 + n, 85 + n, kPictureGap, kPictureOffset);
  row(f, kLine);
  row(f, kPictureGap, 0, kPictureOffset, 94);
  row(f, 200);
  row(f, 90, 4142);
  row(f, kLine, 4143);
}

// The credits' rolling lines and pictures fed from the CreditsTable, the seeds that fall above the
// ending scenes, and the fast-forward of a held control. The roll moves every text element of the
// frame up with the lines, not only the credit lines (slots -10000 and below).

namespace {

namespace M = alt::MenuElement;
constexpr double kMargin = 158, kBelowView = 192, kLineWidth = 300;
constexpr double kBackdropX = -160, kBackdropDrift = 5, kBackdropWrap = 1024;
constexpr int kAdvanceColumn = 1, kTextColumn = 2, kOffsetColumn = 3, kPictureColumn = 4;
constexpr double kSeedDue = 50, kSeedSpread = 250, kHalfView = 640, kSeedAbove = 70, kViewHeight = 720;
constexpr int kFastForward = 4;

double speed(GameFrame& f) { return get(f, Key::credit_speed); }

// Creates the text and the picture of row credit_place, if it has them, 192 pixels under the
// view's lower edge so that they enter from below. Without a table the columns read as 0 and
// nothing is made.
void place_credit_row(GameFrame& f) {
  const int r = trunc_i32(get(f, Key::credit_place));
  const Array* table = f.first_data<Array>(type_id::CreditsTable);
  auto column = [&](int c) { return table == nullptr ? 0.0 : table->get2(c, r).as_number(); };
  const FrameObject& scroll = *first_of(f, type_id::Scroll);
  const double view_h = global_number(f, global_value::view_height);
  const double x0 = scroll.exact_x - global_number(f, global_value::view_width) / 2, y0 = scroll.exact_y + view_h / 2;
  if (column(kTextColumn) > 0) {
    Sprite& line = make_results_object<Sprite>(f, type_id::MenuElement, x0 + kMargin, y0 + kBelowView, level_layer::hud);
    value(line, M::offset_x) = kMargin + column(kOffsetColumn);
    value(line, M::offset_y) = view_h + kBelowView;
    // Row 1 becomes -10000, row 2 -10001 and so on. This puts the lines in the range by which the
    // removal steps recognise credit lines and gives each row an id of its own.
    value(line, M::element_id) = -(r + 9999);
    value(line, M::text_id) = column(kTextColumn);
    value(line, M::pace_skip) = kLineWidth;
  }
  if (column(kPictureColumn) > 0) {
    Sprite& picture = make_results_object<Sprite>(f, type_id::ResultsBanner, x0 + kMargin, y0 + kBelowView, level_layer::hud);
    picture.force_frame(trunc_i32(column(kPictureColumn)));
    picture.stop_animation();
    // offset_x and offset_y are relative to the view, and offset_y is what credits_roll_step
    // lowers to make the picture climb.
    value(picture, alt::ResultsBanner::offset_x) = kMargin + column(kOffsetColumn);
    value(picture, alt::ResultsBanner::offset_y) = view_h + kBelowView;
  }
  // Subtracting the advance instead of resetting to 0 keeps the overshoot, so spacing does not
  // drift with the update rate: at 0.5 with an advance of 38 the counter goes to -37.5, and the
  // next row is due after 37.5 pixels more.
  add(f, Key::credit_roll, -(column(kAdvanceColumn)));
}

void wrap_credits_backdrop(GameFrame& f) {
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) {
    // The backdrop is created hidden, so the first rolling update is what reveals it.
    if (!o.is_visible() || (o.layer != nullptr && !o.layer->visible)) {
      o.set_visible(true);
      o.move_to_front();
    }
    double& offset = value(o, alt::ResultsBackdrop::offset_y);
    // Keeps the offset below 1024; at 5 pixels a second that takes about 205 seconds.
    if (offset >= kBackdropWrap) offset -= kBackdropWrap;
  });
}

// Spreads the seeds already falling over the right half of the view, so a new scene opens with
// seeds at all heights instead of a single row coming in from the top. Scene 5 is left out, and
// with no seeds there is nothing to spread.
void scatter_credit_seeds(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { any = any || value(e, alt::Effects::type) == effect_kind::swaying_drop; });
  if (!any || get(f, Key::end_part) == 5) return;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != effect_kind::swaying_drop) return;
    const double y = anchor(f).exact_y + random_int(trunc_i32(kViewHeight));
    const double x = anchor(f).exact_x + kHalfView + random_int(trunc_i32(kHalfView));
    e.set_position(x, y);
  });
}

}  // namespace

// Lines, pictures and the row counter move by the same step, which keeps the distances in the list
// true on screen. The new row is placed last, so it is not moved in the update that creates it; at
// most one row is placed per update, and any surplus waits in credit_roll.
void credits_roll_step(GameFrame& f) {
  const double step = speed(f) * dt();
  for_each_instance(f, type_id::MenuElement, [step](FrameObject& e) { value(e, M::offset_y) -= step; });
  add(f, Key::credit_roll, step);
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) {
    double& offset = value(o, alt::ResultsBackdrop::offset_y);
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(kBackdropX), static_cast<float>(offset));
    offset += kBackdropDrift * dt();
  });
  wrap_credits_backdrop(f);
  for_each_instance(f, type_id::ResultsBanner, [step](FrameObject& b) {
    if (value(b, alt::ResultsBanner::banner_id) == 0) value(b, alt::ResultsBanner::offset_y) -= step;
  });
  if (get(f, Key::credit_roll) >= 0) {
    add(f, Key::credit_place, 1);
    place_credit_row(f);
  }
}

void spawn_credit_seeds(GameFrame& f) {
  if (get(f, Key::credit_seeds2) >= kSeedDue) {
    const double x = anchor(f).exact_x + kHalfView + random_int(trunc_i32(kHalfView));
    Sprite& seed = make_results_object<Sprite>(f, type_id::Effects, x, anchor(f).exact_y - kSeedAbove, level_layer::front);
    value(seed, alt::Effects::type) = effect_kind::swaying_drop;
    value(seed, alt::Effects::variable8) = 1;
    // The counter rises by 60 a second and a seed falls due at 50. Taking off 50 plus a random
    // part of up to about 250 puts the next seed between 0.8 and 5 seconds away.
    add(f, Key::credit_seeds2, -(kSeedDue + random_int(trunc_i32(kSeedSpread))));
  }
  if (get(f, Key::credit_seeds3) == 1) {
    set(f, Key::credit_seeds3, 0);
    scatter_credit_seeds(f);
  }
}

// Writes time_scale on each call, held or not, so releasing the controls brings back normal speed
// at once; another value set elsewhere would be overwritten while this runs.
void credits_fast_forward(GameFrame& f) {
  const FrameObject& c = *first_of(f, type_id::ControlState);
  namespace C = alt::ControlState;
  const bool held = value(c, C::hold_button_20) != 0 || value(c, C::hold_button_10) != 0 || value(c, C::hold_button_80) != 0;
  game_manager().time_scale = held ? kFastForward : 1.0f;
}

// The credits' end: a black overlay rises over the roll, the roll's objects go and the final card
// fades in; a held control (from clock 6.5 on) fades to black and hands over to the end results.
// The card's clock runs at 0.8 per second and stands at 15 until a control is held.

namespace {

constexpr const char* kClosingOverlay = "AnimFrame,23,Filter,0,#Cutscene,562,Width,1280,Height,720,Opacity,0";
constexpr double kRollFade = 2, kSwitchAfter = 2.5, kSwitched = 10, kOverlayDrain = 50;
constexpr double kCardViewX = 640, kCardViewY = 3240;
constexpr int kSunFrame = 7;
constexpr double kSunX = 0, kSunY = 2880;
// These are marks on the card's clock, not seconds: at 0.8 a second, 3.5 is reached after about
// 4.4 seconds and 6.5 after about 8.1. The stretch from 20 to 22.5 takes about 3.1 seconds.
constexpr double kCardShownFrom = 3.5, kCardFadeFrom = 5, kCardShownUntil = 15, kFastForwardUntil = 2;
constexpr double kSkipFrom = 6.5, kSkipped = 20, kHandOver = 22.5, kClockRate = 0.8;
constexpr int kBlankFrame = 1;


// Turns a share into an alpha, clamped at both ends: 0.5 gives 127, a negative share 0 and
// anything over 1 gives 255. Callers rely on this and pass clock differences unchecked.
uint8_t alpha_of(double p) {
  const float a = static_cast<float>(p * 100) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

template <class Fn>
void each_tagged(GameFrame& f, int32_t tag, Fn fn) {
  for_each_of_kind(f, type_id::Effects, alt::Effects::cutscene, tag, fn);
}

// Ids 0 and 1 are the roll's pictures and the top banner; the kept banner with -1 survives.
void credits_end_cleanup(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    if (value(e, alt::MenuElement::element_id) <= end_results_slot::credit_lines_from) value(e, alt::MenuElement::advance) = 1;
  });
  for (const double id : {0.0, 1.0}) {
    for_each_instance(f, type_id::ResultsBanner, [id](FrameObject& b) {
      if (value(b, alt::ResultsBanner::banner_id) == id) b.destroy();
    });
  }
  hide_ending_overlays(f);
}

FrameObject* final_card(GameFrame& f) {
  FrameObject* card = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& o) {
    if (card == nullptr && value(o, alt::HudPiece::kind) == hud_piece_kind::credits_card) card = &o;
  });
  return card;
}

}  // namespace

// Runs from the moment the credit_end key exists. The overlay reaches full black after 2 seconds,
// and the switch to the final card follows after 2.5, when the picture behind it can no longer be
// seen changing.
void credits_end_events(GameFrame& f) {
  if (get(f, Key::credit_end) == 0) spawn_effect_call(f, "HUD", anchor(f).exact_x, anchor(f).exact_y, kClosingOverlay);
  add(f, Key::credit_end, dt());
  const double t = get(f, Key::credit_end);
  each_tagged(f, effect_mark::follow_view_b, [t](FrameObject& e) {
    if (t <= kRollFade) e.color.a = alpha_of(t * 0.5);
    if (t > kSwitchAfter && t < kSwitched) value(e, alt::Effects::subopacity) = kOverlayDrain;
  });
  if (t <= kSwitchAfter || t >= kSwitched) return;
  set(f, Key::end_part, kFinalCardPart);
  set(f, Key::credit_end, kSwitched);
  for_each_instance(f, type_id::ResultsBackdrop, [](FrameObject& o) { o.destroy(); });
  for (const Key k : {Key::end_time2, Key::end_time1, Key::end_var}) set(f, k, 0);
  credits_end_cleanup(f);
}

// The view is pinned on each update. Its centre at (640, 3240) less half a view puts the top left
// corner at (0, 2880), which is where the sky band is placed, so the two pairs of constants belong
// together.
void final_card_events(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::forcex) = kCardViewX;
  value(scroll, alt::Scroll::forcey) = kCardViewY;
  set(f, Key::credit_seeds1, 0);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).get_frame() == kBlankFrame) e.destroy();
  });
  for_each_instance(f, type_id::SkyBand, [](FrameObject& band) {
    if (value(band, alt::SkyBand::band) != 1) return;
    sprite_of(band).force_frame(kSunFrame);
    band.set_visible(true);
    band.set_position(kSunX, kSunY);
  });
  const double clock = get(f, Key::end_time1);
  if (FrameObject* card = final_card(f)) {
    card->set_position(anchor(f).exact_x + kHalfWidth, anchor(f).exact_y + kHalfHeight);
    if (clock >= kCardShownFrom && clock < kCardShownUntil) {
      card->set_visible(true);
      // The card turns visible at 3.5 but stays at alpha 0 until 5, because the share is negative;
      // it is full at 6. From 15 on the alpha is no longer written and the card keeps it.
      card->color.a = alpha_of(clock - kCardFadeFrom);
    }
  }
  // The inserted key both ends fast-forward and keeps this block from running twice. time_scale is
  // put back by hand, since a control may still be held at that moment.
  if (!has(f, Key::sdjhfsiudfhsuid) && clock >= kFastForwardUntil) {
    insert(f, Key::sdjhfsiudfhsuid, 0);
    game_manager().time_scale = 1.0f;
  }
  if (clock >= kSkipFrom && clock < kSkipped) {
    if (results_control_held(f)) set(f, Key::end_time1, kSkipped);
    // Tests the clock as it is now, while the range above used the value read earlier. The two
    // meet only in the update where the hold is noticed, so one overlay is spawned.
    if (get(f, Key::end_time1) == kSkipped) {
      spawn_effect_call(f, "Top", anchor(f).exact_x + kHalfWidth, anchor(f).exact_y, kClosingOverlay);
    }
  }
  if (get(f, Key::end_time1) >= kHandOver) {
    f.state<ExtraSectionState>().end_results = true;
    set_level_flag(f, level_flag::credits, false);
  }
  const bool card = get(f, Key::end_part) == kFinalCardPart;
  // The clock runs below 15 and from 20 on. In between neither line adds anything, so the card
  // waits there until a held control sets the clock to 20.
  if (card && get(f, Key::end_time1) < kCardShownUntil) add(f, Key::end_time1, kClockRate * dt());
  if (card && get(f, Key::end_time1) >= kSkipped) add(f, Key::end_time1, kClockRate * dt());
  if (get(f, Key::end_time1) >= kSkipped) {
    // Half the clock's distance from 20, so the overlay is fully black at 22, shortly before the
    // hand-over at 22.5.
    const double p = (get(f, Key::end_time1) - kSkipped) * 0.5;
    each_tagged(f, effect_mark::follow_view_b, [p](FrameObject& e) { e.color.a = alpha_of(p); });
  }
}
