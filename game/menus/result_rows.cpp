#include "game/menus/result_rows.h"

#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/alterable_names/interface.h"

void fill_result_rows(GameFrame& f) {
  for_each_selected(f.instances(type_id::Textbox), [](FrameObject* o) { value(*o, alt::Textbox::below_ten) = 0; });
  copy_result_values(f);
  mark_single_digit_textboxes(f);
}

// Least body: the rows keep the numbers they have. The copying of the result values comes with the
// end results.
void copy_result_values(GameFrame&) {}
