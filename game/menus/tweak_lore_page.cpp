// The tweak lore page (27): three lines about tweaks under a title, shown before crafting the
// first time a workbench is used. It can be left only after 2.5 seconds of reading, and only on to
// the crafting page.

#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/pause_menu.h"
#include "game/menus/tweaks_page.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The opening sound: sound 125, -3 dB.
constexpr double kOpenVolume = -3;
// Reading time before the page may be left, in seconds; the close keys from clock 30.
constexpr double kReadingTime = 2.5;
constexpr double kCloseFrom = 30;
constexpr double kTitleFrom = 30;
// The header trio of the page: frame 16.
constexpr double kHeaderFrame = 16;
// The lines (text 104 to 106) 260 right of the view at 210, 320 and 490 down; the title (3516)
// waits 80 above the view.
struct Line {
  double at;
  double id;
  double text_id;
  double y;
};
constexpr Line kLines[] = {{5, -551, 104, 210}, {10, -552, 105, 320}, {15, -553, 106, 490}, {25, -550, 3516, -80}};
constexpr double kLinesX = 260;
constexpr double kTitleElement = tweaks::kTitleText;

void create_line(GameFrame& f, const Line& line, bool title) {
  FrameObject& view = menu::view(f);
  Sprite* text = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(view.exact_x + (title ? 0 : kLinesX)), trunc_i32(view.exact_y + line.y));
  f.create_object(text, menu::hud_layer(f));
  value(*text, alt::MenuElement::element_id) = line.id;
  value(*text, alt::MenuElement::text_id) = line.text_id;
}

void start_tweak_lore_page(GameFrame& f, Hashtable& scene) {
  if (scene.has_cached(HT_SLOT(), "menubackdrop")) return;
  scene.set_double_if_absent_cached(HT_SLOT(), "menubackdrop", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "waittweaklore", 0);
  tweaks::create_backdrop(f);
}

void build_tweak_lore_page(GameFrame& f) {
  if (build_step_due(f, kLines[0].at, 0)) {
    f.params.count = 0;
    create_button_prompts(f);
    create_page_marker(f);
    create_header_trio(f, kHeaderFrame);
  }
  for (size_t i = 0; i < std::size(kLines); ++i) {
    if (build_step_due(f, kLines[i].at, static_cast<double>(i + 1))) create_line(f, kLines[i], kLines[i].id == kTitleElement);
  }
}

}  // namespace

void run_tweak_lore_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  double& code = global_number(f, global_value::pause_menu_code);
  if (code == pause_page::tweak_lore) {
    code = pause_page::opened(pause_page::tweak_lore);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menucreation2", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "menuids", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "whatmenu", 0);
    menu::play_sound(f, sound_id::menu_open, 1, 0, kOpenVolume);
    start_tweak_lore_page(f, *scene);
  }
  const auto clock = [&] { return scene->get_number_cached(HT_SLOT(), "menucreation"); };
  const bool built = scene->has_cached(HT_SLOT(), "menucreation");
  if (built && clock() == 0) scene->set_double_if_absent_cached(HT_SLOT(), "waitingpause", menu::kHoldInput);
  if (built && clock() < menu::kClockEnd) {
    scene->add_double_cached(HT_SLOT(), "menucreation", frame_units());
    build_tweak_lore_page(f);
  }
  if (scene->has_cached(HT_SLOT(), "waittweaklore")) {
    scene->add_double_cached(HT_SLOT(), "waittweaklore", menu::dt());
    if (scene->get_number_cached(HT_SLOT(), "waittweaklore") >= kReadingTime) scene->remove("waittweaklore");
  }
  if (clock() >= kCloseFrom && !scene->has_cached(HT_SLOT(), "waittweaklore")) menu_close_on_key(f);
  if (clock() >= kTitleFrom) tweaks::centre_title(f);
}
