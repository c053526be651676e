#include "game/menus/result_rows.h"

#include <utility>

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// Each row's selector (its value 2) and the play-clock number it shows: hours, minutes, seconds.
constexpr std::pair<double, global_value::Index> kResultRows[] = {
    {-500, global_value::play_clock_hours},
    {-501, global_value::play_clock_minutes},
    {-502, global_value::play_clock_seconds},
};

}  // namespace

void fill_result_rows(GameFrame& f) {
  for_each_selected(f.instances(type_id::Textbox), [](FrameObject* o) { value(*o, alt::Textbox::below_ten) = 0; });
  copy_result_values(f);
  mark_single_digit_textboxes(f);
}

// A number that equals its own row's selector is not copied: the row keeps what it shows.
void copy_result_values(GameFrame& f) {
  for (const auto& row : kResultRows) {
    // A named copy: the fuzz build's clang cannot capture a structured binding in a lambda.
    const double selector = row.first;
    const double number = global_number(f, row.second);
    if (number == selector) continue;
    for_each_selected(f.instances(type_id::Textbox), [&](FrameObject* o) {
      if (value(*o, alt::Textbox::box_id) == selector) value(*o, alt::Textbox::text_id) = number;
    });
  }
}
