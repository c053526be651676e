// The credits list: every row of the roll (advance, text, offset, picture) written into the
// CreditsTable at the credits' first update, and in column 7 the order of the ending scenes.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/platform/globals.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kJapaneseSpeed = 83;
constexpr int kOrderColumn = 7;
// Scenes 1 and 2 play before this order is used, so neither is listed. The position in the array
// is the row number less one.
constexpr int kSceneOrder[] = {5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4};
constexpr double kLine = 30, kHeading = 38, kGap = 128, kPortraitGap = 130, kPictureGap = 160;
constexpr double kNameOffset = 100, kPortraitOffset = 16, kPictureOffset = 8;

// One row, through the room's own path: in the credits room ("house" "25+") or, in an extra
// room, while "sh_extra" is 1; the credits flag open in both.
void add_credit_line_group(GameFrame& f) {
  credits_room_check(f);
  if (scene_number(f, HT_SLOT(), "sh_extra") == 1 && level_flag_on(f, level_flag::credits)) add_credit_line(f);
}

// A row with neither text nor picture is a plain gap that only advances the roll. The last two of
// the six numbers are unused here and stay 0.
void row(GameFrame& f, double advance, double text = 0, double offset = 0, double picture = 0) {
  numbers_call(f, add_credit_line_group, {}, {advance, text, offset, picture, 0, 0}, 6);
}

// A portrait takes two rows: the name first, then the picture with text 0, whose advance is the
// space to the next name.
void portrait(GameFrame& f, double text, double frame, double gap = kPortraitGap, double offset = kPortraitOffset) {
  row(f, kLine, text, kNameOffset);
  row(f, gap, 0, offset, frame);
}

}  // namespace

void build_credits_list(GameFrame& f) {
  const bool japanese = global_number(f, global_value::japanese_credits) == 1;
  // start_credits has already put the default 80 under this key, so this has to overwrite it; a
  // set-if-absent would leave the Japanese roll at 80.
  if (japanese) f.scene_variables()->set_double_cached(HT_SLOT(), "credit_speed", kJapaneseSpeed);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == effect_mark::credits_stray) e.destroy();
  });
  if (Array* table = f.first_data<Array>(type_id::CreditsTable)) {
    int r = 1;
    // Row 1 gets 5 and row 14 gets 4. Row 15 keeps the 0 from the clearing in start_credits, which
    // scene_transition_step reads as the end of the order.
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
    // Each pass pairs two texts around a blank line: k = 0 gives 4213 and 4204, k = 3 gives 4216
    // and 4207.
    for (int k = 0; k <= 3; ++k) {
      row(f, kLine, 4213 + k);
      row(f, kLine);
      row(f, kLine, 4204 + k);
    }
    row(f, kLine, 4217);
    row(f, kHeading);
    row(f, 48, 4208);
    for (const double t : {4209, 4218, 0, 4210, 4219, 0, 4211, 4220, 4221, 0}) row(f, kLine, t);
    row(f, kGap);
  }
  row(f, 140, 4044);
  // Text numbers are not continuous: n = 30 gives 4074, n = 31 jumps to 4132 and n = 32 resumes at
  // 4075, while the picture is n throughout.
  for (int n = 1; n <= 56; ++n) portrait(f, n < 31 ? 4044 + n : n == 31 ? 4132 : 4043 + n, n);
  if (story_has(f, HT_SLOT(), "obrenn_fight")) {
    portrait(f, 4100, 57);
  } else {
    // One gap of 160 equals the 30 + 130 of the portrait it replaces, so the rest of the roll
    // keeps its timing.
    row(f, kPictureGap);
  }
  row(f, 64);
  row(f, 140, 4130);
  // Pictures carry on from 57 whether or not that portrait was shown: n = 1 is text 4102 with
  // picture 58, n = 28 is 4129 with 85.
  for (int n = 1; n <= 28; ++n) portrait(f, 4101 + n, 57 + n);
  row(f, kLine);
  for (int n = 1; n <= 8; ++n) portrait(f, 4132 + n, 85 + n, kPictureGap, kPictureOffset);
  row(f, kLine);
  row(f, kPictureGap, 0, kPictureOffset, 94);
  row(f, 200);
  row(f, 90, 4142);
  row(f, kLine, 4143);
}
