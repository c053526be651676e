// Two HUD messages near the top of the screen: the notice bar, which slides in from the left under
// the top-left HUD, stays for 500/60 s and slides out, carrying its text along; and the area-name
// banner, which opens half a second after the protagonist enters an area whose name differs from
// the last one shown. Both sit 42 pixels lower while the stack slots show.

#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr double kBelowStackSlots = 42;

// The notice bar: 128 pixels below the view's top, its text 32 pixels in and 26 down; it holds
// for 500/60 s, then leaves at 500 px/s.
constexpr double kNoticeBarY = 128;
constexpr double kNoticeTextId = -34;
constexpr double kNoticeTextX = 32;
constexpr double kNoticeTextY = 26;
constexpr double kNoticeLife = 500;
constexpr double kNoticeEase = 10;
constexpr double kNoticeLeaveSpeed = 500;
constexpr double kTextLeaves = 2;  // MenuElement value 34: the notice's text goes

// The area banner: a bar effect under the name text, which waits 30/60 s after the area changes.
constexpr double kAreaWait = 30;
constexpr double kAreaNameId = -666;
constexpr double kNameTextLeft = 410;
constexpr double kNameTextTop = 261;
constexpr double kNameTextKill = 260;
constexpr double kNameTextX = 32;
constexpr double kBannerAboveCentre = 128;
constexpr double kNameAboveBanner = 96;
constexpr double kBarAboveBanner = 26 + 106;
constexpr double kBarOpenSpeed = 400;
constexpr double kBarMinHeight = 16;
constexpr double kBarMaxHeight = 68;
constexpr double kTextCloses = 1;  // MenuElement value 34: the name text closes
constexpr char kBannerBarList[] =
    "#Type,-313131,Animation,Default2,AnimFrame,9,#Opacity,600,#SubOpacity,120,Width,356,Height,16,#DontDestroy,1";

bool is_notice_text(FrameObject& o) { return value(o, alt::MenuElement::element_id) == kNoticeTextId; }
bool is_area_name(FrameObject& o) { return value(o, alt::MenuElement::element_id) == kAreaNameId; }

void close_notice_text(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::keep, is_notice_text,
                 [](FrameObject& o) { value(o, alt::MenuElement::advance) = kTextLeaves; });
}

void run_notice_bar_group(GameFrame& f, InstanceList& bars, bool stack_slots) {
  FrameObject& a = hud::anchor(f);
  if (stack_slots) hud::each(bars, [](FrameObject& o) { o.set_y(o.exact_y + kBelowStackSlots); });
  if (global_number(f, global_value::level_started) == 0) hud::each(bars, [](FrameObject& o) { o.destroy(); });
  int n = 0;
  for_each_where(f, type_id::MenuElement, SelectionStart::keep, is_notice_text, [&](FrameObject& text) {
    FrameObject& bar = *bars.paired(n++);
    value(text, alt::MenuElement::offset_x) = bar.get_box_edge(BoxEdge::left) + kNoticeTextX - a.exact_x;
    value(text, alt::MenuElement::offset_y) = bar.exact_y + kNoticeTextY - a.exact_y;
  });
  bool gone = false;
  hud::each(bars, [&](FrameObject& o) {
    double& slide = value(o, alt::HudPiece::NoticeBar::slide);
    if (value(o, alt::HudPiece::NoticeBar::age) < kNoticeLife) {
      slide += (hud::width_of(o) - slide) * dt() * kNoticeEase;
    } else {
      slide -= kNoticeLeaveSpeed * dt();
      if (slide <= 0) {
        o.destroy();
        gone = true;
      }
    }
  });
  if (gone) close_notice_text(f);
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning) {
    hud::each(bars, [](FrameObject& o) { o.destroy(); });
    close_notice_text(f);
  }
}

void count_area_wait(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "waitarea") >= 1) scene.add_double_cached(HT_SLOT(), "waitarea", frame_units());
  if (global_number(f, global_value::level_started) == 1 && scene.get_number_cached(HT_SLOT(), "waitarea") == 0) {
    scene.set_double_cached(HT_SLOT(), "waitarea", 1);
  }
}

void show_area_banner(GameFrame& f, Hashtable& story) {
  const std::string& area = global_string(f, global_text::area_name_text);
  // The first banner of a game (or after a load, which removes the key) records the area and
  // opens as well: the key exists by the time the second step looks.
  if (!story.has_cached(HT_SLOT(), "areacheck")) story.set_string_if_absent_cached(HT_SLOT(), "areacheck", area);
  if (story.has_cached(HT_SLOT(), "areacheck")) {
    story.set_string_cached(HT_SLOT(), "areacheck", area);
    spawn_effect_call(f, "HUD", -400, 0, kBannerBarList);
    if (const int text_id = string_to_int(area); text_id != 0) {
      FrameObject& a = hud::anchor(f);
      Sprite* name = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(global_number(f, global_value::view_width) * 0.5 + a.exact_x - kNameTextLeft),
                                      trunc_i32(a.exact_y + kNameTextTop));
      f.create_object(name, level_layer::hud);
      value(*name, alt::MenuElement::element_id) = kAreaNameId;
      value(*name, alt::MenuElement::text_id) = text_id;
      value(*name, alt::MenuElement::kill_timer) = kNameTextKill;
      value(*name, alt::MenuElement::nosound) = 1;
    }
  }
  // The old name texts and their glyphs go; the new one joins its list after this update.
  with_kept(f, type_id::MenuElement, SelectionStart::keep, is_area_name, [&](InstanceList& names) {
    hud::each(names, [](FrameObject& o) { o.destroy(); });
    int n = 0;
    for_each_selected(f.instances(type_id::TextBoxPiece), [&](FrameObject* piece) {
      if (value(*piece, alt::TextBoxPiece::owner_id) == value(*names.paired(n++), alt::MenuElement::element_id)) {
        piece->destroy();
      }
    });
  });
}

}  // namespace

void run_notice_bar_and_area_banner(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  FrameObject& a = hud::anchor(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const bool cutscene = value(mother, alt::Mother::cutscene) == hud::kCutsceneRunning;
  const bool stack_slots = story->get_number_cached(HT_SLOT(), "stackslots") > 0;
  const double paused = global_number(f, global_value::pause_menu_code);
  const float half_height = static_cast<float>(global_number(f, global_value::view_height)) * 0.5f;

  hud::with_pieces(f, hud_piece_kind::notice_bar, [&](InstanceList& bars) {
    hud::each(bars, [&](FrameObject& o) {
      o.set_position(a.exact_x + value(o, alt::HudPiece::NoticeBar::slide), a.exact_y + kNoticeBarY);
      value(o, alt::HudPiece::NoticeBar::age) += frame_units();
    });
    run_notice_bar_group(f, bars, stack_slots);
  });

  if (story->get_string_cached(HT_SLOT(), "areacheck") != global_string(f, global_text::area_name_text) && !cutscene &&
      !story->has_cached(HT_SLOT(), story_flag::bossrush)) {
    count_area_wait(f, *scene);
  }
  if (scene->get_number_cached(HT_SLOT(), "waitarea") >= kAreaWait) {
    scene->set_double_cached(HT_SLOT(), "waitarea", 0);
    show_area_banner(f, *story);
  }

  for_each_where(f, type_id::MenuElement, SelectionStart::keep, is_area_name, [&](FrameObject& o) {
    value(o, alt::MenuElement::lock) = 1;
    value(o, alt::MenuElement::offset_x) = kNameTextX;
    value(o, alt::MenuElement::offset_y) = static_cast<double>(half_height - kBannerAboveCentre - kNameAboveBanner);
    if (stack_slots) value(o, alt::MenuElement::offset_y) += kBelowStackSlots;
    if (paused > 0) value(o, alt::MenuElement::advance) = kTextCloses;
    if (cutscene) value(o, alt::MenuElement::advance) = kTextCloses;
  });

  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::area_banner_bar; },
      [&](FrameObject& o) {
        o.set_position(a.exact_x, a.exact_y + static_cast<double>(half_height - kBannerAboveCentre - kBarAboveBanner));
        hud::set_height(o, std::clamp(hud::height_of(o) + kBarOpenSpeed * dt(), kBarMinHeight, kBarMaxHeight));
        if (stack_slots) o.set_y(o.exact_y + kBelowStackSlots);
        if (paused > 0) o.destroy();
        if (cutscene) o.destroy();
      });
}
