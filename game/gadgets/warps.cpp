// Warp rooms (kind 29): a warp sign shows the area the player is in, and a warp dial the chosen
// destination. Striking the dial's switch turns it on to the next destination the player has
// unlocked (StoryFlags "warps": one comma token per destination, 1 when unlocked), with a short
// spin and a click.

#include <array>

#include "game/gadgets/gadget_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"


namespace {

namespace W = alt::Gadget::Warp;

enum class WarpRole { sign = 0, dial = 1 };

// The sign's frame for each area key, in the order they are tested.
struct AreaFrame {
  const char* area;
  int frame;
};
constexpr std::array<AreaFrame, 8> kSignFrames = {{
    {"blocky", 1},
    {"desert", 2},
    {"vesh", 3},
    {"wood", 4},
    {"tower", 5},
    {"mountain", 6},
    {"veldrane", 7},
    {"descent", 8},
}};

// The strike request the dial's switch leaves in the protagonist's `interact` string.
constexpr const char* kDialSwitchRequest = "55198,roadblock";
// A strike turns the dial once round, in a quarter of a second.
constexpr double kStrikeSpin = 360;
constexpr double kSpinDegreesPerSecond = 1440;
// After its one step, a strike skips at most this many locked destinations.
constexpr int kLockedSkips = 6;

bool is_role(const FrameObject& g, WarpRole role) { return value(g, W::role) == static_cast<int>(role); }

void warp_sign_by_area(GameFrame& f, InstanceList& signs) {
  const Value& area = global_cell_value(f, global_cell::scratch_list);
  if (!area.is_text()) return;
  for (const AreaFrame& row : kSignFrames) {
    if (area.text_or_empty() != row.area) continue;
    for_each_selected(signs, [&](FrameObject& s) { sprite_of(s).force_frame(row.frame); });
    global_number(f, global_value::scratch_counter) = sprite_of(*first_selected(signs)).get_frame();
  }
}

void warp_dial_skip_locked(GameFrame& f, InstanceList& dials) {
  Hashtable* story = f.story_flags();
  const std::string& warps = story != nullptr ? story->get_string_cached(HT_SLOT(), "warps") : shared_empty_string();
  const int token = trunc_i32(value(*first_selected(dials), W::destination));
  if (string_to_int(get_token_default(warps, token)) != 1) {
    for_each_selected(dials, [](FrameObject& d) { value(d, W::destination) += 1; });
  }
  const int destinations = count_tokens_default(warps);
  for_each_selected(dials, [&](FrameObject& d) {
    if (value(d, W::destination) > destinations) value(d, W::destination) = 1;
  });
}

void warp_dial_stop(GameFrame& f) {
  FrameObject* first_stopped = nullptr;
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& d) { return value(d, W::spin) <= 0; },
      [&](FrameObject& d) {
        value(d, W::spin) = 0;
        if (first_stopped == nullptr) first_stopped = &d;
      });
  if (first_stopped != nullptr) play_sound_call(f, sound_id::grab, 1.5, first_stopped->exact_x, 0);
}

void warp_dial_group(GameFrame& f, InstanceList& dials) {
  for_each_selected(dials, [&](FrameObject& d) {
    if (value(d, W::started) != 0) return;
    value(d, W::destination) = global_number(f, global_value::scratch_counter);
    value(d, W::started) = 1;
  });
  std::string& interact = text(*first_of(f, type_id::Tavik), alt::Tavik::interact);
  if (interact == kDialSwitchRequest) {
    for_each_selected(dials, [](FrameObject& d) { value(d, W::spin) = kStrikeSpin; });
    interact.clear();
    for_each_selected(dials, [](FrameObject& d) { value(d, W::destination) += 1; });
    for (int i = 0; i < kLockedSkips; ++i) warp_dial_skip_locked(f, dials);
  }
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& d) { return value(d, W::spin) > 0; },
      [&](InstanceList& spinning) {
        for_each_selected(spinning, [](FrameObject& d) { value(d, W::spin) -= kSpinDegreesPerSecond * dt(); });
        warp_dial_stop(f);
      });
}

}  // namespace

void warps_group(GameFrame& f) {
  with_kept(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return is_role(g, WarpRole::sign); },
            [&](InstanceList& signs) { warp_sign_by_area(f, signs); });
  with_kept(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return is_role(g, WarpRole::dial); },
            [&](InstanceList& dials) {
              for_each_selected(dials, [](FrameObject& d) {
                sprite_of(d).force_frame(trunc_i32(value(d, W::destination)));
                sprite_of(d).set_angle(static_cast<float>(value(d, W::spin)));
              });
              warp_dial_group(f, dials);
            });
}
