// The boss-rush page's record panel: the best time of the course under the cursor, on a panel that
// slides in from the right edge of the view. The records are the settings "BRush" n "min", "sec",
// "hundred" and "hits" that the boss rush writes.

#include <SDL_keycode.h>

#include <cmath>
#include <string>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kBossRushPage = 13;
constexpr double kPanelSpeed = 2400;  // pixels per second
// The panel rests 64 pixels inside the view's right edge and hides 16 pixels beyond it.
constexpr double kPanelRestInside = 64;
constexpr double kPanelHiddenBeyond = 16;
// The record texts: minutes, seconds and hundredths, 68 pixels apart on the panel.
constexpr double kMinutesBox = -600;
constexpr double kSecondsBox = -601;
constexpr double kHundredthsBox = -602;
constexpr double kTextsLeft = 158;
constexpr double kTextsUp = 22;
constexpr double kTextSpacing = 68;
constexpr double kFirstRecordBox = 600;
// A course finished in 100 minutes or more earns the other medal frame.
constexpr double kSlowCourseMinutes = 100;
constexpr int kPanelFrame = 43;
constexpr int kSlowPanelFrame = 44;
constexpr int kCourses = 4;

std::string record_key(int course, const char* field) { return "BRush" + std::to_string(course) + field; }

int course_under_cursor(GameFrame& f) {
  return trunc_i32(get(f, TitleKey::selection)) + 1;
}

double hidden_x(GameFrame& f, const FrameObject& widget) {
  return title::view_width(f) + sprite_of(const_cast<FrameObject&>(widget)).get_width() + kPanelHiddenBeyond;
}

// The record boxes of one field: shown (value 4 := 1) with the record's whole number.
template <class Then>
void fill_record_boxes(GameFrame& f, double field_box, double record, Then then) {
  with_kept(
      f, type_id::Textbox, SelectionStart::select_all,
      [field_box](FrameObject& o) { return value(o, alt::Textbox::box_id) == field_box; },
      [&](InstanceList& boxes) {
        for_each_selected(boxes, [&](FrameObject& o) {
          value(o, alt::Textbox::refresh) = 1;
          value(o, alt::Textbox::text_id) = std::trunc(record);
        });
        then(boxes);
      });
}

// Seconds and hundredths below 10 show with a leading zero.
void pad_below_ten(InstanceList& boxes) {
  for_each_selected(boxes, [](FrameObject& o) {
    value(o, alt::Textbox::below_ten) = value(o, alt::Textbox::text_id) < 10 ? 1 : 0;
  });
}

}  // namespace

void boss_rush_record_texts(GameFrame& f) {
  const GameTable settings = settings_table(f);
  const int course = course_under_cursor(f);
  InstanceList& panels = f.instances(type_id::TitleWidget);
  fill_record_boxes(f, kMinutesBox, settings.get_number(record_key(course, "min")), [&](InstanceList& boxes) {
    for_each_selected(boxes, [](FrameObject& o) { value(o, alt::Textbox::below_ten) = 0; });
    bool slow = false;
    for_each_selected(boxes, [&](FrameObject& o) { slow = slow || value(o, alt::Textbox::text_id) >= kSlowCourseMinutes; });
    if (slow) for_each_selected(panels, [](FrameObject& o) { title::show_frame(sprite_of(o), kSlowPanelFrame); });
  });
  fill_record_boxes(f, kSecondsBox, settings.get_number(record_key(course, "sec")), pad_below_ten);
  fill_record_boxes(f, kHundredthsBox, settings.get_number(record_key(course, "hundred")), pad_below_ten);
}

void boss_rush_records_page(GameFrame& f) {
  const GameTable scene = scene_table(f);
  InstanceList& panels = f.instances(type_id::TitleWidget);
  const double step = kPanelSpeed * dt();
  auto move_all = [&](double dx) { for_each_selected(panels, [&](FrameObject& o) { o.set_x(o.exact_x + dx); }); };
  const bool on_page = get(f, TitleKey::menu2) == kBossRushPage;
  const bool on_last_row =
      get(f, TitleKey::selection) == get(f, TitleKey::slides) - 1;
  if (on_page && !on_last_row) {
    const bool has_record = settings_table(f).has(record_key(course_under_cursor(f), "hundred"));
    move_all(has_record ? -step : step);
  }
  if (on_page && on_last_row) {
    move_all(step);
    for_each_selected(panels, [&](FrameObject& o) { o.set_x(hidden_x(f, o)); });
  }
  if (!on_page) move_all(step);
  if (scene.get_number_cached(HT_SLOT(), "menu") == title::kClosingMenu) {
    for_each_selected(panels, [&](FrameObject& o) { o.set_x(hidden_x(f, o)); });
  }
  const double rest = title::view_width(f) - kPanelRestInside;
  for_each_selected(panels, [&](FrameObject& o) {
    if (o.exact_x > hidden_x(f, o)) o.set_x(hidden_x(f, o));
    if (o.exact_x < rest) o.set_x(rest);
  });
  if (has(f, TitleKey::updatetime)) {
    remove(f, TitleKey::updatetime);
    for_each_selected(panels, [](FrameObject& o) { title::show_frame(sprite_of(o), kPanelFrame); });
    boss_rush_record_texts(f);
  }
  // The k-th record box stands on the k-th panel (cycling through the panels).
  int k = 0;
  for_each_where(
      f, type_id::Textbox, SelectionStart::select_all,
      [](FrameObject& o) {
        const double field = value(o, alt::Textbox::box_id);
        return field >= kHundredthsBox && field <= kMinutesBox;
      },
      [&](FrameObject& box) {
        FrameObject* panel = partner(f, type_id::TitleWidget, k++);
        const double column = std::fabs(value(box, alt::Textbox::box_id)) - kFirstRecordBox;
        box.set_position(panel->exact_x - kTextsLeft + column * kTextSpacing, panel->exact_y - kTextsUp);
      });
}

void clear_boss_rush_records(GameFrame& f) {
  // R held and F7 pressed: a deliberate pair, as the title has always taken it. The table is
  // not saved here; the records are gone once the settings are next saved.
  if (!is_key_pressed(SDLK_F7)) return;
  const GameTable settings = settings_table(f);
  for (int course = 1; course <= kCourses; ++course) {
    for (const char* field : {"hundred", "sec", "min", "hits"}) settings.remove(record_key(course, field));
  }
}
