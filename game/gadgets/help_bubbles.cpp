// Help bubbles (kind 53): an invisible zone that, while the protagonist stands in it, pops a picture
// bubble up above the protagonist's head, bobbing and kept inside the view, with up to three button
// prompts that mime their presses in the family of the device in use, and a trail of three balls
// down to the head. Leaving the zone shrinks the bubble away; it always finishes closing before it
// can open again. The pieces are made once per gadget and never destroyed here; the balls are
// shared by every bubble of the room.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/kit/property_lists.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace H = alt::Gadget::HelpBubble;
namespace P = alt::ButtonPrompt;
namespace I = alt::PromptIcon;

// Value 18.
enum class BubbleState : int { closed = 0, open = 1, closing = 2 };
bool in_state(const FrameObject& g, BubbleState s) { return state_is(v(g, H::state), s); }

// Value 19 runs 0 -> 1 while opening and 1 -> 2 while closing.
constexpr double kOpen = 1, kClosed = 2;
constexpr double kOpenPerSecond = 5, kClosePerSecond = 6;
constexpr double kOpenWidth = 2, kOpenHeight = 2.25, kSettledHeight = 2, kClosingSize = 2;
constexpr double kSinkPerSecond = 180;

constexpr double kBlinkPerSecond = 2, kBlinkHalf = 0.5, kBlinkPeriod = 1;
constexpr double kBobPerSecond = 120, kBobRadius = 4, kAboveHead = 342;
constexpr double kPromptPerSecond = 4, kPromptPhases = 4;

constexpr double kViewSideMargin = 64, kViewTopMargin = 16, kViewLowest = 0.5;
constexpr double kShadowOffset = 6;
constexpr double kTrailAbove = 12;
constexpr double kPromptAbove = 50 + 16, kPressDrop = 4;
constexpr Color kPressedGrey{192, 192, 192, 255};
constexpr double kHalfAlpha = 0.5;

constexpr int kFirstPromptToken = 5, kPromptCount = 3;
constexpr int kBallCount = 3;
constexpr double kTrailStep = 0.25;  // of the way from the bubble to the head, per ball

constexpr double kHelpPrompt = 1;  // ButtonPrompt value 0 of the help bubbles' prompts

// The press patterns (value 3) mimed in each phase of the prompt clock: a tap, a hold and a double
// tap, repeating every second.
enum class Press : int { tap = 1, hold = 2, double_tap = 3 };
bool pressed(Press pattern, int phase) {
  switch (phase) {
    case 0: return true;
    case 1: return pattern == Press::hold;
    case 2: return pattern == Press::hold || pattern == Press::double_tap;
    default: return false;
  }
}

// The prompts' family: the keyboard's unless a pad gave the last input. A freshly made bubble goes
// by the pad's family; an open one shows the keyboard's for a layout of the player's own.
enum class FamilyRule { by_family, by_own_layout };
const char* device_family(GameFrame& f, FamilyRule rule) {
  if (global_number(f, global_value::pad_is_xbox) != 1) return "kb";
  const double kind = global_number(f, global_value::input_device_kind);
  const char* family = "ps";
  if (kind == pad_family::generic) family = "xb";
  if (rule == FamilyRule::by_family && kind == pad_family::custom) family = "kb";
  if (rule == FamilyRule::by_own_layout) {
    Hashtable* settings = f.settings();
    if (settings != nullptr && settings->has_cached(HT_SLOT(), "controller_pad_set")) family = "kb";
  }
  return family;
}

Sprite* make_icon(GameFrame& f, double group, double id) {
  Sprite* icon = create_object_as<Sprite>(type_id::PromptIcon, 0, 0);
  f.create_object(icon, level_layer::hud);
  v(*icon, I::kind) = group;
  v(*icon, I::slot) = id;
  return icon;
}

void make_pieces(GameFrame& f, FrameObject& g) {
  static const std::string kPicture = "Help 0";
  v(g, H::pieces_made) = 1;
  const double id = v(g, alt::Gadget::id);
  // The shadow first, then the bubble: both clear until the first opening.
  for (double group : {prompt_icon_group::help_bubble_shadow, prompt_icon_group::help_bubble}) {
    Sprite* icon = make_icon(f, group, id);
    icon->color.a = 0;
    icon->set_animation(kPicture);
    icon->force_frame(trunc_i32(v(g, H::picture_frame)));
    if (group == prompt_icon_group::help_bubble_shadow) gadget_steps::tint(*icon, Color{0, 0, 0, 0});
  }
  const std::string family = device_family(f, FamilyRule::by_family);
  // Prompts are read from token 5 on; a button that is not positive ends the list.
  int token = kFirstPromptToken;
  for (int round = 0; round < kPromptCount; ++round) {
    const std::string prompt_token = get_token_default(text(g, H::params), token);
    const int button = string_to_int(get_token(prompt_token, 1, "+"));
    if (button <= 0) continue;
    Sprite* prompt = create_object_as<Sprite>(type_id::ButtonPrompt, 0, 0);
    f.create_object(prompt, level_layer::hud);
    v(*prompt, P::role) = kHelpPrompt;
    v(*prompt, P::index) = id;
    prompt->set_visible(false);
    prompt->set_animation(family);
    prompt->force_frame(button);
    v(*prompt, P::offset_x) = string_to_int(get_token(prompt_token, 2, "+"));
    v(*prompt, P::press_pattern) = string_to_int(get_token(prompt_token, 3, "+"));
    ++token;
  }
}

bool in_zone(const FrameObject& g, const FrameObject& body) {
  const double x = g.exact_x, y = g.exact_y;
  return x < body.exact_x && x >= body.exact_x - v(g, H::zone_width) && y < body.get_box_edge(BoxEdge::top) &&
         y >= body.get_box_edge(BoxEdge::bottom) - v(g, H::zone_height);
}

// The icons of one bubble (picture and shadow), in the order they were made.
template <class Fn>
int each_icon_of(GameFrame& f, const FrameObject& g, Fn fn) {
  const double id = v(g, alt::Gadget::id);
  int n = 0;
  for_each_instance(f, type_id::PromptIcon, [&](FrameObject& icon) {
    const double group = v(icon, I::kind);
    if (v(icon, I::slot) != id || group < prompt_icon_group::help_bubble || group > prompt_icon_group::help_bubble_shadow)
      return;
    fn(sprite_of(icon), group == prompt_icon_group::help_bubble_shadow);
    ++n;
  });
  return n;
}

// Opening, the picture's alpha goes through a whole percentage; closing, it follows k itself.
enum class AlphaRule { whole_percent, exact };
void size_icon(Sprite& icon, bool shadow, double width, double height, double k, AlphaRule rule) {
  icon.set_width(static_cast<float>(icon.image_width() * width * k));
  icon.set_height(static_cast<float>(icon.image_height() * height * k));
  const double percent = rule == AlphaRule::whole_percent ? std::trunc(k * kPercent) : k * kPercent;
  icon.color.a = alpha_from_percent(shadow ? k * kPercent * kHalfAlpha : percent);
}

void keep_in_view(GameFrame& f, Sprite& icon) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double w = icon.image_width(), h = icon.image_height();
  const double left = anchor.exact_x + w + kViewSideMargin;
  const double right = anchor.exact_x + global_number(f, global_value::view_width) - w - kViewSideMargin;
  const double top = anchor.exact_y + h + kViewTopMargin;
  const double lowest = anchor.exact_y + global_number(f, global_value::view_height) * kViewLowest;
  if (icon.exact_x < left) icon.set_position(left, icon.exact_y);
  if (icon.exact_x > right) icon.set_position(right, icon.exact_y);
  if (icon.exact_y < top) icon.set_position(icon.exact_x, top);
  if (icon.exact_y > lowest) icon.set_position(icon.exact_x, lowest);
}

void animate_bubble(GameFrame& f, FrameObject& g) {
  if (each_icon_of(f, g, [](Sprite&, bool) {}) == 0) return;
  v(g, H::blink_clock) += kBlinkPerSecond * dt();
  v(g, H::bob_angle) += kBobPerSecond * dt();
  v(g, H::prompt_clock) += kPromptPerSecond * dt();
  if (v(g, H::bob_angle) >= kFullTurn) v(g, H::bob_angle) -= kFullTurn;
  if (v(g, H::prompt_clock) >= kPromptPhases) v(g, H::prompt_clock) -= kPromptPhases;

  const FrameObject& body = gadget_steps::movement_box(f);
  const double a = v(g, H::bob_angle);
  const int picture = trunc_i32(v(g, H::picture_frame));
  each_icon_of(f, g, [&](Sprite& icon, bool) {
    icon.set_position(body.exact_x + kBobRadius * cos_deg(a), body.exact_y - kAboveHead + kBobRadius * sin_deg(a));
    icon.force_frame(picture);
    keep_in_view(f, icon);
  });
  if (v(g, H::blink_clock) >= kBlinkHalf) {
    if (v(g, H::blink) > 0) each_icon_of(f, g, [](Sprite& icon, bool) { icon.force_frame(icon.get_frame() + 1); });
    if (v(g, H::blink_clock) >= kBlinkPeriod) v(g, H::blink_clock) -= kBlinkPeriod;
  }

  double& progress = v(g, H::progress);
  if (in_state(g, BubbleState::open)) {
    if (progress < kOpen) {
      progress = std::min(progress + kOpenPerSecond * dt(), kOpen);
      each_icon_of(f, g, [&](Sprite& icon, bool shadow) {
        size_icon(icon, shadow, kOpenWidth, kOpenHeight, progress, AlphaRule::whole_percent);
      });
    }
    if (progress == kOpen) {
      each_icon_of(f, g, [](Sprite& icon, bool) {
        icon.set_height(static_cast<float>(icon.get_height() - kSinkPerSecond * dt()));
        if (icon.get_height() < icon.image_height() * kSettledHeight)
          icon.set_height(static_cast<float>(icon.image_height() * kSettledHeight));
      });
      bool first = true;
      each_icon_of(f, g, [&](Sprite& icon, bool) {
        if (!first) return;
        first = false;
        const double bottom = icon.get_box_edge(BoxEdge::bottom);
        global_number(f, global_value::scratch_state) = 1;
        global_number(f, global_value::scratch_index) = round_half_up(icon.exact_x);
        global_number(f, global_value::scratch_amount) = round_half_up(bottom - kTrailAbove);
        v(g, H::left) = icon.get_box_edge(BoxEdge::left);
        v(g, H::bottom) = bottom;
      });
    }
    if (v(g, H::in_zone) == 0) v(g, H::state) = as_number(BubbleState::closing);
  }
  each_icon_of(f, g, [](Sprite& icon, bool shadow) {
    if (shadow) icon.set_position(icon.exact_x + kShadowOffset, icon.exact_y + kShadowOffset);
  });
  if (in_state(g, BubbleState::closing)) {
    if (progress < kClosed) {
      progress = std::min(progress + kClosePerSecond * dt(), kClosed);
      const double k = kClosed - progress;
      each_icon_of(f, g, [&](Sprite& icon, bool shadow) {
        size_icon(icon, shadow, kClosingSize, kClosingSize, k, AlphaRule::exact);
      });
    }
    if (progress == kClosed) {
      progress = 0;
      v(g, H::state) = as_number(BubbleState::closed);
    }
  }
}

void show_prompts(GameFrame& f, FrameObject& g) {
  const double id = v(g, alt::Gadget::id);
  const int phase = trunc_i32(v(g, H::prompt_clock));
  const std::string family = device_family(f, FamilyRule::by_own_layout);
  for_each_instance(f, type_id::ButtonPrompt, [&](FrameObject& p) {
    if (v(p, P::role) != kHelpPrompt || v(p, P::index) != id) return;
    p.set_visible(true);
    gadget_steps::tint(p, gadget_steps::kPlainWhite);
    double y = v(g, H::bottom) - kPromptAbove;
    if (pressed(static_cast<Press>(trunc_i32(v(p, P::press_pattern))), phase)) {
      gadget_steps::tint(p, kPressedGrey);
      y += kPressDrop;
    }
    p.set_position(v(p, P::offset_x) + v(g, H::left), y);
    sprite_of(p).set_animation(family);
  });
}

}  // namespace

void create_help_balls(GameFrame& f) {
  if (!gadget_functions_on(f)) return;
  static const std::string kBalls = "Help Balls";
  double n = 0;
  for (int i = 0; i < kBallCount; ++i) {
    n += 1;
    Sprite* ball = make_icon(f, prompt_icon_group::help_ball, kBallCount + 1 - n);
    ball->set_visible(false);
    ball->set_animation(kBalls);
    ball->force_frame(trunc_i32(n));
  }
}

void help_bubble_group(GameFrame& f) {
  // The balls are made in a room's first pass, three each pass the room has not started, and
  // shared by all its bubbles.
  if (global_number(f, global_value::level_started) == 0) create_help_balls(f);
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return v(g, H::pieces_made) == 0; },
                                  [&](FrameObject& g) { make_pieces(f, g); });

  FrameObject& body = gadget_steps::movement_box(f);
  const bool free = v(body, alt::Mother::move1) != special_state::read_sign && v(body, alt::Mother::cutscene) != 1;
  if (free) {
    gadget_steps::each_gadget_where(
        f, [&](FrameObject& g) { return v(g, H::state) < as_number(BubbleState::closing) && in_zone(g, body); },
        [](FrameObject& g) { v(g, H::in_zone) = 1; });
  }
  gadget_steps::each_gadget_where(
      f, [](FrameObject& g) { return v(g, H::in_zone) == 1 && in_state(g, BubbleState::closed); },
      [](FrameObject& g) {
        v(g, H::state) = as_number(BubbleState::open);
        v(g, H::progress) = 0;
      });
  gadget_steps::each_gadget_where(f, [](FrameObject& g) { return v(g, H::state) >= as_number(BubbleState::open); },
                                  [&](FrameObject& g) { animate_bubble(f, g); });
  gadget_steps::each_gadget_where(
      f, [](FrameObject& g) { return v(g, H::state) >= as_number(BubbleState::open) && v(g, H::progress) == kOpen; },
      [&](FrameObject& g) { show_prompts(f, g); });
}

void help_ball_trail(GameFrame& f) {
  if (global_number(f, global_value::scratch_state) == 1) {
    const FrameObject& body = gadget_steps::movement_box(f);
    const double ax = global_number(f, global_value::scratch_index);
    const double ay = global_number(f, global_value::scratch_amount);
    const double hx = body.exact_x, hy = body.get_box_edge(BoxEdge::top);
    const double angle =
        std::atan2(hy - std::trunc(ay), std::trunc(hx) - std::trunc(ax)) * kDegreesPerRadian;
    const double d = std::hypot(hx - ax, hy - ay);
    for_each_selected(f.instances(type_id::PromptIcon), [&](FrameObject& ball) {
      ball.set_visible(true);
      const double k = v(ball, I::slot) * kTrailStep;
      place_at(ball, ax + d * k * cos_deg(angle), ay + d * k * sin_deg(angle));
      Sprite& s = sprite_of(ball);
      s.set_height(static_cast<float>(s.image_height() * kSettledHeight));
    });
  }
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) {
    for_each_selected(f.instances(type_id::PromptIcon), [](FrameObject& ball) { ball.set_visible(false); });
  }
}
