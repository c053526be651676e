/*
 * Event routines that write numbers into the level's table objects and create cloud effects. Each
 * table routine looks up the first instance of its table and writes no cells when there is none.
 * The landmark and credit routines take their input from the shared parameter block, so the caller
 * has to fill it first. The credit row counter lives in the scene variables and carries over from
 * one call to the next.
 */
#include "game/common/landmark_tweaks_credits.h"

#include <array>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

Array* first_array(GameFrame& f, int type) { return static_cast<Array*>(first_of(f, type)); }

// The tweak table's fixed numbers, columns 1 .. 9 of rows 1 .. 17. Row 1 is the header and
// writes only its first five columns; column 10 belongs to the menus and is never written.
constexpr int kTweakRows = 17;
constexpr int kTweakColumns = 9;
constexpr int kHeaderColumns = 5;
constexpr std::array<std::array<int, kTweakColumns>, kTweakRows> kTweakCells = {{
    {3, 3512, 3513, 0, 0, 0, 0, 0, 0},
    {0, 3499, 3502, 0, 0, 1, 2, 0, 0},
    {0, 3500, 3503, 0, 0, 1, 3, 0, 0},
    {0, 3501, 3504, 0, 0, 1, 3, 4, 0},
    {0, 3505, 3508, 0, 0, 2, 3, 0, 0},
    {0, 3506, 3509, 0, 0, 1, 3, 4, 0},
    {0, 3637, 3638, 0, 0, 1, 2, 4, 0},
    {0, 3639, 3640, 0, 0, 1, 2, 3, 0},
    {0, 3507, 3510, 0, 0, 1, 3, 0, 0},
    {0, 3514, 3515, 0, 0, 1, 2, 0, 0},
    {0, 3641, 3642, 0, 0, 1, 4, 4, 0},
    {0, 3643, 3644, 0, 0, 1, 2, 2, 0},
    {0, 3645, 3646, 0, 0, 1, 4, 4, 0},
    {0, 3647, 3648, 0, 0, 1, 3, 4, 0},
    {0, 3649, 3650, 0, 0, 1, 2, 3, 0},
    {0, 3651, 3652, 0, 0, 1, 3, 4, 0},
    {0, 3653, 3654, 0, 0, 1, 1, 1, 0},
}};

constexpr int kCreditColumns = 6;

constexpr int kSmokeCount = 3;
constexpr int kSmokeFrame = 47;
constexpr uint8_t kSmokeAlpha = 153;  // 60 percent
constexpr int kSmokeMinSpeed = 300;
constexpr int kSmokeSpeedRange = 200;

}  // namespace

void set_array_cell_flag(GameFrame& f) {
  if (!level_flag_on(f, level_flag::spawn_groups_active)) return;
  // P1 is the column and P2 the row, both cut to whole numbers.
  if (Array* landmarks = first_array(f, type_id::LandmarkTable))
    landmarks->set_int2(trunc_i32(param(f, 1)), trunc_i32(param(f, 2)), 1);
}

void fill_tweak_table(GameFrame& f) { run_gated(f, level_flag::function_groups_active, fill_tweak_table_body); }

// Running it again puts column 1 of rows 2 to 17 back to 0, so a value set there in between is
// lost.
void fill_tweak_table_body(GameFrame& f) {
  Array* tweaks = first_array(f, type_id::TweakTable);
  if (tweaks == nullptr) return;
  for (int row = 1; row <= kTweakRows; ++row) {
    const int columns = row == 1 ? kHeaderColumns : kTweakColumns;
    // Table cells count from 1 and the C++ array from 0: cell (6, 5) takes kTweakCells[4][5],
    // which is 2.
    for (int column = 1; column <= columns; ++column)
      tweaks->set_int2(column, row, kTweakCells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)]);
  }
}

void add_credit_line(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Array* credits = first_array(f, type_id::CreditsTable);
  if (scene == nullptr) return;
  // The counter moves before the write, so a counter at 0 puts the first line in row 1. The key
  // must already exist, since adding does not create it. The counter advances even when there is
  // no credits table.
  scene->add_int_cached(HT_SLOT(), "credit_create", 1);
  for (int column = 1; column <= kCreditColumns; ++column) {
    const int line = trunc_i32(scene->get_number_cached(HT_SLOT(), "credit_create"));
    if (credits != nullptr) credits->set_double2(column, line, param(f, column));
  }
}

void credits_room_check(GameFrame& f) {
  if (!level_flag_on(f, level_flag::world)) return;
  FrameObject* location = first_of(f, type_id::LocationObject);
  if (location == nullptr || text(*location, alt::LocationObject::area) != "house" ||
      text(*location, alt::LocationObject::room) != "25+")
    return;
  // P1..P6 pass through untouched, so they must hold the line before the room check is called.
  if (level_flag_on(f, level_flag::credits)) add_credit_line(f);
}

void spawn_smoke_cluster(GameFrame& f) {
  using namespace alt::Effects;
  for (int i = 0; i < kSmokeCount; ++i) {
    Sprite* smoke = create_object_as<Sprite>(type_id::Effects, 0, 0);
    f.create_object(smoke, level_layer::far);
    // Set before image_width() is read for the first draw below.
    smoke->force_frame(kSmokeFrame);
    value(*smoke, variable) = random_int(trunc_i32(smoke->image_width() + global_number(f, global_value::view_width)));
    value(*smoke, variable2) = random_int(trunc_i32(global_number(f, global_value::screen_height)));
    // The three draws of each effect keep this order; the test replays them from the same seed.
    value(*smoke, variable3) = random_int(kSmokeSpeedRange) + kSmokeMinSpeed;
    value(*smoke, type) = effect_kind::cloud;
    smoke->color.a = kSmokeAlpha;
  }
}
