// Chest rewards: for 150 ticks after a chest opens the protagonist stays held; a component rises
// out of the chest as an icon, its picture pops up beside the protagonist, who holds it up with a
// jingle. At the end the loot is tallied, the icon bursts, and the protagonist is released, or
// first shown the item message that other code announced in the scene key "item_message"
// ("message id,dx,dy"), and released once no box is open.
//
// Nothing in the game writes "item_message" yet: the reader is complete, its writers come with the
// rooms and scenes that announce an item.

#include <string>

#include "game/common/player_hold.h"
#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Chest;
namespace M = alt::MenuElement;

// The reward lasts 150 ticks (2.5 s).
constexpr double kRewardEnd = 150;
// The icon rises towards a point 138 pixels above the chest, a tenth of the way each 1/60 s.
constexpr double kIconRise = 138;
constexpr double kIconEase = 10;
// The popup sits 112 pixels left of and 48 below the movement box, 30 further left for other
// loot, and inside the view: at least 64 from its left, 96 from its top, 48 from its right and 64
// from its bottom (86 from the bottom when it is made).
constexpr double kPopupLeft = 112, kPopupBelow = 48, kOtherLootShift = 30;
constexpr double kPopupBottomAtStart = 86;
constexpr double kPopupMinX = 64, kPopupMinY = 96, kPopupRightMargin = 48, kPopupBottomMargin = 64;
// The protagonist's "Item" frame that holds the item up, and the jingle it plays.
constexpr int kHoldUpFrame = 5;
constexpr double kItemGetPitch = 1.3, kItemGetVolume = -4;
using gadget_steps::kGlintFrame;
const std::string kItem = "Item";
const std::string kStills = "Stills";

// The rewards' memo of the item-get jingle.
struct ChestRewardState {
  PassMemo jingle;
  void reset() { *this = ChestRewardState{}; }
};

bool is_icon(FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::component_icon; }
bool is_popup(FrameObject& o) { return value(o, M::element_id) == menu_element_id::component_popup; }
bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }

const FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

void release_protagonist(GameFrame& f) {
  value(protagonist(f), alt::Mother::invincible) = 0;
  value(protagonist(f), alt::Mother::cutscene) = 0;
  f.params.count = 0;
  call_group(f, unlock_player, {type_id::Gadget});
}

// Item number n's picture: token n of the SpareIdList.
double component_picture(GameFrame& f, double item_number) {
  const TextHolder* ids = f.first_data<TextHolder>(type_id::SpareIdList);
  return ids != nullptr ? string_to_int(get_token_default(ids->text, trunc_i32(item_number))) : 0;
}

void place_component_popup(GameFrame& f, FrameObject& popup) {
  if (count_where(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& c) { return value(c, loot_class) > 0; }) >
      0) {
    popup.set_x(popup.exact_x - kOtherLootShift);
  }
  const double lowest = global_number(f, global_value::view_height) + view(f).exact_y - kPopupBottomAtStart;
  if (popup.exact_y > lowest) popup.set_y(lowest);
}

void clamp_component_popup(GameFrame& f, FrameObject& popup) {
  double& x = value(popup, M::offset_x);
  double& y = value(popup, M::offset_y);
  if (x < kPopupMinX) x = kPopupMinX;
  const double max_x = global_number(f, global_value::view_width) - value(popup, M::width) - kPopupRightMargin;
  if (x > max_x) x = max_x;
  if (y < kPopupMinY) y = kPopupMinY;
  const double max_y = global_number(f, global_value::view_height) - value(popup, M::cursor_y) - kPopupBottomMargin;
  if (y > max_y) y = max_y;
}

void reveal_component(GameFrame& f) {
  const int revealed = for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return is_icon(o) && !shown(o); },
      [](FrameObject& o) { o.set_visible(true); });
  if (revealed == 0) return;
  FrameObject& body = protagonist(f);
  Sprite* popup = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(body.exact_x - kPopupLeft), trunc_i32(body.exact_y + kPopupBelow));
  f.create_object(popup, level_layer::top);
  value(*popup, M::text_id) = component_picture(f, value(*first_selected(f.instances(type_id::Gadget)), item));
  value(*popup, M::element_id) = menu_element_id::component_popup;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation(kItem);
  tavik.restart_animation();
  place_component_popup(f, *popup);
}

void close_component_popup(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_popup,
                 [](FrameObject& p) { value(p, M::advance) = 1; });
}

void show_item_message(GameFrame& f, Hashtable& scene) {
  const std::string message = scene.get_string_cached(HT_SLOT(), "item_message");
  const FrameObject& body = protagonist(f);
  const int dx = string_to_int(get_token_default(message, 2));
  const int dy = string_to_int(get_token_default(message, 3));
  Sprite* box = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(body.exact_x + dx), trunc_i32(body.exact_y + dy));
  f.create_object(box, level_layer::text);
  value(*box, M::text_id) = string_to_int(get_token_default(message, 1));
  value(*box, M::element_id) = menu_element_id::item_message;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation(kStills);
  tavik.force_frame(1);
  scene.set_string_cached(HT_SLOT(), "item_message", std::string());
}

void chest_reward_end(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "item_message")) {
    release_protagonist(f);
    close_component_popup(f);
  } else {
    show_item_message(f, *scene);
  }
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_icon, [&](InstanceList& icons) {
    const FrameObject& first = *first_selected(icons);
    Sprite* burst = make_effect(f, first.exact_x, first.exact_y, level_layer::sprites);
    value(*burst, alt::Effects::resize) = -600;
    value(*burst, alt::Effects::angle) = -600;
    burst->set_width(static_cast<float>(burst->get_width() / 2));
    burst->set_height(static_cast<float>(burst->get_height() / 2));
    burst->force_frame(kGlintFrame);
    for_each_selected(icons, [](FrameObject& icon) { icon.destroy(); });
  });
}

}  // namespace

void chest_reward_events(GameFrame& f) {
  InstanceList& chests = f.instances(type_id::Gadget);
  // 1. The icon shows and the picture pops up.
  reveal_component(f);
  // 2. Each icon rises over its chest (paired by place, cycling over the chests).
  for_each_where(f, type_id::HudPiece, SelectionStart::select_all, is_icon, [&](FrameObject& icon, int i) {
    const FrameObject& chest = *chests.paired(i);
    icon.set_y(icon.exact_y + (chest.exact_y - kIconRise - icon.exact_y) * kIconEase * dt());
  });
  // 3. The picture follows the protagonist inside the view.
  const FrameObject& body = protagonist(f);
  const FrameObject& corner = view(f);
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_popup, [&](FrameObject& p) {
    value(p, M::offset_x) = body.exact_x - value(p, M::width) * 0.5 - corner.exact_x;
  });
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_popup, [&](FrameObject& p) {
    value(p, M::offset_y) = body.exact_y + kPopupBelow - corner.exact_y;
  });
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, is_popup,
                 [&](FrameObject& p) { clamp_component_popup(f, p); });
  // 4. The end: one tally and one ending for the chests that end together.
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& c) { return value(c, reward_timer) >= kRewardEnd; },
      [&](InstanceList& ending) {
        f.params.count = 0;
        call_group(f, record_loot, {type_id::Gadget});
        for_each_selected(ending, [](FrameObject& c) { value(c, reward_timer) = 0; });
        chest_reward_end(f);
      });
  // 5. The jingle as the protagonist holds the item up.
  if (sprite_of(*first_of(f, type_id::Tavik)).get_frame() == kHoldUpFrame &&
      f.state<ChestRewardState>().jingle.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::inventory_chime, kItemGetPitch, 0, kItemGetVolume, {type_id::Gadget});
  }
}

void close_item_message(GameFrame& f) {
  // Any open box (value 12 above 0) still holds the protagonist, the item message's or another.
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& e) { return value(e, M::element_id) > 0; }) > 0) {
    global_number(f, global_value::scratch_counter) = 1;
    return;
  }
  if (Hashtable* scene = f.scene_variables()) scene->remove("item_message");
  release_protagonist(f);
}
