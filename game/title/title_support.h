#pragma once
// What the title frame's files share: the frame time, the tables, the view anchor, opacity in
// percent and the creation of title sprites on a layer of the title frame.

#include "game/kit/event_kit.h"
#include "game/kit/property_lists.h"
#include "game/objects/factories.h"
#include "game/objects/start_layers.h"
#include "game/title/title.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace title {

// The title menu's page that the death screen opens ("menu2"): play again, or back to the title.
constexpr int kReturnPage = 8;
// The title menu's `menu` while a menu closes.
constexpr int kClosingMenu = 2;

// The title menu's families ("menu") and pages ("menu2").
namespace menu_family {
inline constexpr int32_t title_pages = 0;
inline constexpr int32_t option_pages = 1;
inline constexpr int32_t exit = 2;  // the exit sequence
inline constexpr int32_t load = 3;  // the load menu, run by the title's copy of the menu group
inline constexpr int32_t death_screen = 66;  // no family runs while the death screen has the screen
}  // namespace menu_family
namespace title_page {
inline constexpr int32_t main = 0;
inline constexpr int32_t developer = 1;
inline constexpr int32_t demos = 2;
inline constexpr int32_t options = 3;
inline constexpr int32_t start_points = 4;
inline constexpr int32_t difficulty = 5;
inline constexpr int32_t load = 6;
inline constexpr int32_t developer_load = 7;
inline constexpr int32_t return_page = 8;
inline constexpr int32_t keyboard = 9;
inline constexpr int32_t controller = 12;
inline constexpr int32_t boss_rush = 13;
}  // namespace title_page
// The option pages' objects: TitleWidget roles (value 0) and MenuElement ids (value 12).
namespace option_role {
inline constexpr double panel = 10;  // the dark panel, the rows' origin
inline constexpr double heading_bar = 11;
inline constexpr double highlight_bar = 12;  // its value 1: the pulse, opacity in percent
// A value widget stands beside row r as role 100 + r.
inline constexpr double value_widgets = 100;
inline constexpr double effects_slider = 103;
inline constexpr double music_slider = 104;
inline constexpr double window_scale = 107;
inline constexpr double device_kind = 110;
inline constexpr double controls_mode = 111;
// The two words of the window mode (0 windowed, 1 full screen).
inline constexpr double windowed_label = -206;
inline constexpr double fullscreen_label = -207;
// The binding pages: "press a key" beside the row being bound, and the four key pictures beside
// rows 7 to 10 (ButtonPrompt value 0 = 107 to 110).
inline constexpr double capture_prompt = -206;
inline constexpr double first_key_picture = 107;
// A binding label stands beside row r as id -(r + 400).
inline constexpr double binding_labels = -400;
}  // namespace option_role
// The title menus' sounds: cursor steps on channel 46, confirm, back and value changes on 47
// (counted from 1 as the channel-sound groups count them).
inline constexpr sound_channel::SoundChannel kStepChannel = sound_channel::from_number(46);
inline constexpr sound_channel::SoundChannel kChoiceChannel = sound_channel::from_number(47);

// The boss-rush record panel's role (TitleWidget value 0).
constexpr double kRecordPanel = -6010;
// The exit sequence's codes ("exit2").
namespace exit_code {
inline constexpr int32_t quit = 0;
inline constexpr int32_t new_game = 1;
inline constexpr int32_t load_game = 2;
inline constexpr int32_t fresh_title = 3;
inline constexpr int32_t first_demo = 100;  // the three demos are 100 to 102
}  // namespace exit_code
// A press as the title's input writes it ("x", "y", "confirm", "deny").
constexpr double kPressed = 10;
// The ticks a confirmed or cancelled choice waits, while its list leaves, before it is handled.
constexpr double kChoiceTicks = 15;

// The once-guards of the title's scenes: an event that fires only when it did not fire in the
// previous pass.
struct SceneMemos {
  PassMemo logo_music;
  PassMemo panels_arrived;
};


inline FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
inline double view_width(GameFrame& f) { return global_number(f, global_value::view_width); }
inline double view_height(GameFrame& f) { return global_number(f, global_value::view_height); }

// Alpha from an opacity in percent (single precision, truncated, clamped to 0..255).
inline void set_alpha_percent(FrameObject& o, double percent) { o.color.a = alpha_from_percent(percent); }

// A sprite of the type made by its factory and created on a title layer (committed at the next
// commit of the event list).
inline Sprite* make_sprite(GameFrame& f, int type, double x, double y, int layer) {
  FrameObject* o = create_object_of_type(type, trunc_i32(x), trunc_i32(y));
  f.create_object(o, layer);
  return static_cast<Sprite*>(o);
}

// The first MenuElement whose id (value 12) is `id`, and the first TitleWidget of a role (value
// 0); null when there is none.
FrameObject* first_element(GameFrame& f, double id);
FrameObject* first_widget(GameFrame& f, double role);

// The option pages' objects that stand beside a row: for each MenuElement in list order,
// scratch_toggle := |its id| - 1 + 100 (row r's number, 100 + r), and the objects of `type`
// whose `role` equals it move to the element's text position plus (dx, dy).
void place_beside_rows(GameFrame& f, int type, alt::ValueSlot role, double dx, double dy);

// Shows frame n (counted from 1) and stops the animation.
inline void show_frame(Sprite& s, int n) { s.force_frame(n); }

}  // namespace title
