/*
 * Creates the tiled backdrop behind a menu and carries it through fade-in, shown and fade-out
 * until it is destroyed. create_menu_backdrop makes one fully transparent object;
 * scroll_menu_backdrops, the last step of the menu group, then scrolls it, stretches it over the
 * view and steps its opacity. The fade, wrap and destroy functions act on whatever patterns are
 * currently selected, so they depend on the selection scroll_menu_backdrops prepares. Scene keys
 * gate creation and choose the fade's rate and top.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/factories.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/scenery.h"

namespace {

using namespace alt::ScrollingPattern;

// State 0 becomes 1 once the fade-in reaches its top; the functions here only read state 2, which
// leads to destruction.
constexpr double kFadingIn = 0;
constexpr double kBackdropShown = 1;
constexpr double kFadingOut = 2;

// The pattern drifts diagonally 20 pixels a second; its offset wraps at 256, the tile's span.
constexpr double kScrollPerSecond = 20;
constexpr double kScrollWrap = 256;
constexpr float kTileScale = 2.0f;

// A pause page's backdrop fades in to 78 % (700 % a second); the title's to 90 % (900 % a second);
// a dismissed one fades out at 1000 % a second.
constexpr double kPauseOpacity = 78;
constexpr double kPauseFadeIn = 700;
constexpr double kTitleOpacity = 90;
constexpr double kTitleFadeIn = 900;
constexpr double kFadeOut = 1000;

// The pause pages' backdrop colour, a deep blue, made fully transparent.
constexpr Color kPageBackdropColour{0, 84, 123, 0};

// The cast is unchecked, so only objects of the ScrollingPattern type may come here;
// create_menu_backdrop makes those as TiledBackdrop.
TiledBackdrop& pattern_of(FrameObject& o) { return static_cast<TiledBackdrop&>(o); }

void show_opacity(FrameObject& o) { o.color.a = hud::alpha_from_percent(value(o, opacity)); }

// Clamping makes the last step land exactly on `top`: at 700 a second and 1/60 s steps, opacity
// goes 70, then 78 instead of 81.7.
void fade_in_to(FrameObject& o, double rate, double top) {
  value(o, opacity) = std::clamp(value(o, opacity) + rate * menu::dt(), 0.0, top);
  show_opacity(o);
}

}  // namespace

void scroll_menu_backdrops(GameFrame& f) {
  SelectionGuard guard(f, type_id::ScrollingPattern, SelectionStart::select_all);
  InstanceList& patterns = f.instances(type_id::ScrollingPattern);
  for_each_selected(patterns, [](FrameObject* o) { value(*o, scroll_offset) += kScrollPerSecond * menu::dt(); });
  for_each_selected(patterns, [](FrameObject* o) {
    const float offset = static_cast<float>(value(*o, scroll_offset));
    // Opposite signs give the diagonal: an offset of 30 is applied as (-30, 30).
    pattern_of(*o).set_offset(-offset, offset);
  });
  // The wrap follows set_offset, so a wrapped value is first drawn on the next call.
  scroll_menu_pattern(f);
  FrameObject& view = menu::view(f);
  const int view_width = trunc_i32(global_number(f, global_value::view_width));
  const int view_height = trunc_i32(global_number(f, global_value::view_height));
  // Only a pattern still fading in is fitted to the view; once shown, it is no longer moved or
  // resized here.
  with_kept(f, type_id::ScrollingPattern, SelectionStart::keep, [](FrameObject& o) { return value(o, state) == kFadingIn; },
            [&](InstanceList& list) {
              for_each_selected(list, [&](FrameObject* o) {
                TiledBackdrop& p = pattern_of(*o);
                p.set_scale(kTileScale, kTileScale);
                p.set_position(view.exact_x, view.exact_y);
                p.set_width(view_width);
                p.set_height(view_height);
              });
              fade_in_menu_backdrops(f);
            });
  with_kept(f, type_id::ScrollingPattern, SelectionStart::keep, [](FrameObject& o) { return value(o, state) == kFadingOut; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject* o) {
                value(*o, opacity) -= kFadeOut * menu::dt();
                show_opacity(*o);
              });
              destroy_faded_patterns(f);
            });
}

// Works on the patterns already narrowed to state 0. With `endpause` present neither fade step
// runs, so a half-faded backdrop keeps its opacity; `menu` selects the title's rate and top.
void fade_in_menu_backdrops(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const bool ending = scene->has_cached(HT_SLOT(), "endpause");
  const bool title = scene->has_cached(HT_SLOT(), "menu");
  InstanceList& patterns = f.instances(type_id::ScrollingPattern);
  if (!ending && !title) for_each_selected(patterns, [](FrameObject* o) { fade_in_to(*o, kPauseFadeIn, kPauseOpacity); });
  if (!ending && title) for_each_selected(patterns, [](FrameObject* o) { fade_in_to(*o, kTitleFadeIn, kTitleOpacity); });
  const double full = title ? kTitleOpacity : kPauseOpacity;
  for_each_selected(patterns, [full](FrameObject* o) {
    // Exact comparison of doubles works because the clamp in fade_in_to returns the top value
    // itself.
    if (value(*o, opacity) == full) value(*o, state) = kBackdropShown;
  });
}

// Subtracting the span keeps the remainder, so 256.3 becomes 0.3 and the drift does not jump. One
// subtraction is enough while a step is under 256 pixels.
void scroll_menu_pattern(GameFrame& f) {
  for_each_selected(f.instances(type_id::ScrollingPattern), [](FrameObject* o) {
    if (value(*o, scroll_offset) >= kScrollWrap) value(*o, scroll_offset) -= kScrollWrap;
  });
}

void destroy_faded_patterns(GameFrame& f) {
  for_each_selected(f.instances(type_id::ScrollingPattern), [](FrameObject* o) {
    if (value(*o, opacity) <= 0) o->destroy();
  });
}

void create_menu_backdrop(GameFrame& f) {
  create_menu_backdrop(f, kPageBackdropColour.r, kPageBackdropColour.g, kPageBackdropColour.b);
}

void create_menu_backdrop(GameFrame& f, uint8_t red, uint8_t green, uint8_t blue) {
  Hashtable* scene = menu::scene(f);
  // The `menubackdrop` key allows one backdrop at a time: further requests do nothing, whatever
  // their colour, until the key is removed.
  if (scene == nullptr || scene->has_cached(HT_SLOT(), "menubackdrop")) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "menubackdrop", 0);
  FrameObject& view = menu::view(f);
  TiledBackdrop* backdrop = create_object_as<TiledBackdrop>(type_id::ScrollingPattern, trunc_i32(view.exact_x), trunc_i32(view.exact_y));
  f.create_object(backdrop, menu::hud_layer(f));
  backdrop->color = Color{red, green, blue, 0};
}
