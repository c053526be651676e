// Room "28+" of the home village: a test screen of the dialogue texts. The keys step through the
// text ids of the loaded dialogue table, the space bar opens a text box with the current one.

#include <SDL2/SDL_keycode.h>

#include <array>

#include "game/areas/home/home.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/common/player_hold.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/text_holder.h"

namespace {

constexpr double kTestCameraX = 1600;
constexpr int kHelpX = 1056, kHelpY = 112, kCounterY = 480;
constexpr double kBoxOffset = 212;
// Updates during which the number keys rest after a text box closes.
constexpr double kInputRest = 5;

struct StepKeys {
  int add;
  int subtract;
  int step;
};
constexpr std::array<StepKeys, 4> kStepKeys = {{
    {SDLK_RIGHT, SDLK_LEFT, 1},
    {SDLK_DOWN, SDLK_UP, 10},
    {SDLK_d, SDLK_a, 100},
    {SDLK_s, SDLK_w, 1000},
}};

// The counter line is marked with role 1, which home_room_28_events looks for when it rewrites the
// number. The other line gets no role here and keeps its text.
void create_help(GameFrame& f, int y, bool counter) {
  TextHolder* help = create_object_as<TextHolder>(type_id::TextTestHelp, kHelpX, y);
  if (counter) value(*help, alt::TextTestHelp::role) = 1;
  f.create_object(help, level_layer::text);
}

void release_boxes(GameFrame& f) {
  f.params.count = 0;
  release_menu_elements(f);
}

// Runs after the caller has taken 1 off "testtalk2", so it first lifts a negative value back to 0.
// While a menu element with an id of 0 or more exists, the count is put back to 5. The first
// update without a box lowers it to 4, and the fifth reaches 0 and lets the step keys work again.
void hold_text_test_input(GameFrame& f, Hashtable& scene) {
  if (scene.get_number_cached(HT_SLOT(), "testtalk2") < 0) scene.set_int_cached(HT_SLOT(), "testtalk2", 0);
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& m) { return value(m, alt::MenuElement::element_id) >= 0; }) > 0) {
    scene.set_double_cached(HT_SLOT(), "testtalk2", kInputRest);
  }
}

// Each key is tested by itself, so keys pressed in the same update add up: right and S together
// give +1001, right and left cancel out. The result may leave the table's range, and the caller
// brings it back afterwards.
void step_text_test_number(Hashtable& scene) {
  for (const StepKeys& keys : kStepKeys) {
    if (is_key_pressed(keys.add)) scene.add_int_cached(HT_SLOT(), "testtalk", keys.step);
    if (is_key_pressed(keys.subtract)) scene.sub_int_cached(HT_SLOT(), "testtalk", keys.step);
  }
}

}  // namespace

void home_room_28_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(*first_of(f, type_id::Scroll), alt::Scroll::forcex) = kTestCameraX;
  // The missing "testtalk" key marks the first update in the room. Setting it here keeps the
  // player lock and the two help lines from being made again.
  if (!scene->has_cached(HT_SLOT(), "testtalk")) {
    scene->set_int_if_absent_cached(HT_SLOT(), "testtalk", 1);
    scene->set_int_if_absent_cached(HT_SLOT(), "testtalk2", 0);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    create_help(f, kHelpY, false);
    create_help(f, kCounterY, true);
  }
  scene->sub_int_cached(HT_SLOT(), "testtalk2", 1);
  hold_text_test_input(f, *scene);
  if (is_key_pressed(SDLK_SPACE)) {
    // The old box goes first, so pressing space again replaces the box instead of stacking a
    // second one on it.
    release_boxes(f);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    Sprite& box = new_sprite(f, type_id::MenuElement, anchor.exact_x + kBoxOffset, anchor.exact_y + kBoxOffset,
                             level_layer::text);
    // The box takes the number as the previous update left it, because the step keys are read
    // further down.
    value(box, alt::MenuElement::text_id) = scene->get_number_cached(HT_SLOT(), "testtalk");
  }
  if (is_key_pressed(SDLK_q)) release_boxes(f);
  if (scene->get_number_cached(HT_SLOT(), "testtalk2") == 0) step_text_test_number(*scene);
  const Array* texts = f.first_data<Array>(type_id::DialogueTable);
  const double n = texts != nullptr ? texts->size_x() : 0;
  const double number = scene->get_number_cached(HT_SLOT(), "testtalk");
  // Runs after the step so the counter below shows a number already in range. With 250 texts, 240
  // + 100 = 340 becomes 250, and 5 - 10 = -5 becomes 1.
  scene->set_double_cached(HT_SLOT(), "testtalk", number > n ? n : std::max(1.0, number));
  const double shown = scene->get_number_cached(HT_SLOT(), "testtalk");
  for_each_instance(f, type_id::TextTestHelp, [&](FrameObject& help) {
    if (value(help, alt::TextTestHelp::role) == 1) static_cast<TextHolder&>(help).text = concat_string_number("Text # = ", shown);
  });
}
