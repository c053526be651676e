// Three HUD features that serve cutscenes: the bars that slide in at the top and bottom of the
// screen while a cutscene holds the protagonist; the skip prompt, shown by a first press of the
// pause control during a skippable cutscene, whose second press skips it through the transition
// page; and the text stop, which closes every open text box at once.

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/scene_columns.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The bars: 1280 x 64 pixels, the lower one flipped; each slides 48 pixels in, over 0.3 s.
constexpr double kBarParkedY = -128;
constexpr int kBarFrame = 34;
constexpr double kBarWidth = 1280;
constexpr double kBarHeight = 64;
constexpr double kUpperBar = 0;
constexpr double kLowerBar = 1;
constexpr double kUpperBarOut = -64;    // the upper bar's y when out, from the anchor
constexpr double kLowerBarOut = 784;    // the lower bar's y when out: 720 + its height
constexpr double kBarTravel = 48;
constexpr double kBarSpeed = 160;       // pixels per second
constexpr double kBarsHeldOut = 1;      // a bar's value 12: keeps both bars out

// The skip prompt's states (value 12) and its timing.
enum class SkipState { live = 0, skipping = 1, done = 2 };
constexpr double kPromptHidden = 0;
constexpr double kPromptShown = 1;
constexpr double kPromptLife = 300;     // 1/60 s shown before it hides again unconfirmed
constexpr double kPromptSlide = 150;    // pixels it slides in from the right edge
constexpr double kPromptEase = 10;
// A fresh press is a hold time strictly between 0 and the consumed mark, which taking it writes;
// a skip request writes 520 so that the press cannot count again while the transition runs.
constexpr double kPressTakenBySkip = 520;
constexpr double kPromptSoundPitch = 1.5;
constexpr double kPromptSoundDb = -6;
constexpr double kSkipSoundPitch = 0.75;
constexpr double kSkipSoundDb = -3;

// What a skip removes: the cutscene's own effects and randoms.
constexpr double kMadeInCutscene = 1;

// The text stop closes text boxes for this many 1/60 s.
constexpr double kTextStopLength = 6;
// A closed box's follow-up is dropped and its advance marked.
constexpr double kClosedAdvance = -10;

// A bar destroyed this pass is gone at its end: it does not stand for the bar the HUD keeps.
void create_letterbox_bar(GameFrame& f, double which) {
  const bool exists = count_where(f, type_id::HudPiece, SelectionStart::select_all, [which](FrameObject& o) {
                        return hud::is_kind(o, hud_piece_kind::letterbox_bar) &&
                               value(o, alt::HudPiece::LetterboxBar::lower) == which && !o.is_destroyed();
                      }) > 0;
  if (exists) return;
  Sprite& bar = hud::create_piece(f, 0, kBarParkedY, level_layer::top, hud_piece_kind::letterbox_bar);
  hud::show_frame(bar, "Menu", kBarFrame);
  hud::set_width(bar, kBarWidth);
  hud::set_height(bar, which == kLowerBar ? -kBarHeight : kBarHeight);
  value(bar, alt::HudPiece::LetterboxBar::lower) = which;
}

// Destroys everything a skipped cutscene leaves: its effects and randoms.
void perform_cutscene_skip(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) {
        const double kind = value(o, alt::Effects::type);
        return kind == effect_kind::cutscene_only || kind == effect_kind::alert_mark || kind == effect_kind::speech_bubble_pointer;
      },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::Effects::cutscenemade) == 1 && value(o, alt::Effects::dontdestroy) == 0; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::Randoms, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::Randoms::cutscenemade) == kMadeInCutscene; },
      [](FrameObject& o) { o.destroy(); });
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (tavik.animation_is("Walk")) {
    tavik.set_animation("Running");
    tavik.restart_animation();
  }
}

void close_text_box(GameFrame& f, FrameObject& element) {
  const double id = value(element, alt::MenuElement::element_id);
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [id](FrameObject& o) {
        return value(o, alt::Effects::type) == effect_kind::speech_bubble_pointer && value(o, alt::Effects::variable) == id;
      },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::TextBoxPiece, SelectionStart::keep,
      [id](FrameObject& o) { return value(o, alt::TextBoxPiece::owner_id) == id; }, [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::MenuPanel, SelectionStart::keep,
      [id](FrameObject& o) { return value(o, alt::MenuPanel::owner_id) == id; }, [](FrameObject& o) { o.destroy(); });
  element.destroy();
  value(element, alt::MenuElement::next_text_id) = 0;
  value(element, alt::MenuElement::advance) = kClosedAdvance;
}

}  // namespace

void create_letterbox_bars(GameFrame& f) {
  create_letterbox_bar(f, kUpperBar);
  create_letterbox_bar(f, kLowerBar);
}

void update_letterbox_bars(GameFrame& f, InstanceList& bars) {
  const double ay = hud::anchor(f).exact_y;
  const bool cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning;
  const double step = kBarSpeed * dt();
  hud::each(bars, [&](FrameObject& o) {
    const double travel = value(o, alt::HudPiece::LetterboxBar::travel);
    if (value(o, alt::HudPiece::LetterboxBar::lower) == kUpperBar) o.set_y(ay + kUpperBarOut + travel);
    if (value(o, alt::HudPiece::LetterboxBar::lower) == kLowerBar) o.set_y(ay + kLowerBarOut - travel);
  });
  if (!cutscene) {
    hud::each(bars, [&](FrameObject& o) {
      double& travel = value(o, alt::HudPiece::LetterboxBar::travel);
      if (travel > 0) travel -= step;
      if (travel < 0) travel = 0;
    });
  }
  double& slide_in = global_number(f, global_value::scratch_counter);
  slide_in = cutscene ? 1 : 0;
  hud::each(bars, [&](FrameObject& o) {
    if (value(o, alt::HudPiece::LetterboxBar::held_out) == kBarsHeldOut) slide_in = 0;
  });
  if (slide_in != 1) return;
  const bool starting = global_number(f, global_value::level_started) == 0;
  hud::each(bars, [&](FrameObject& o) {
    double& travel = value(o, alt::HudPiece::LetterboxBar::travel);
    if (travel < kBarTravel) {
      travel += step;
      if (starting) {
        travel = kBarTravel;
        o.move_to_front();
      }
    }
    if (travel > kBarTravel) travel = kBarTravel;
  });
}

void run_skip_prompt_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  InstanceList& prompts = f.instances(type_id::HudPiece);
  using namespace alt::HudPiece::SkipPrompt;
  auto state_is = [](FrameObject& o, SkipState s) { return value(o, skip_state) == static_cast<double>(s); };

  double& pressed = global_number(f, global_value::scratch_index);
  double& hold = value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_pause);
  pressed = 0;
  if (hold > 0 && hold < hold_mark::consumed) {
    pressed = 1;
    hold = hold_mark::consumed;
  }

  // The first press shows the prompt and is used up.
  if (pressed == 1) {
    with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, shown) == kPromptHidden; },
              [&](InstanceList& hidden) {
                hud::each(hidden, [](FrameObject& o) { value(o, shown) = kPromptShown; });
                pressed = 0;
                play_sound_call(f, sound_id::menu_open, kPromptSoundPitch, 0, kPromptSoundDb, {type_id::HudPiece});
              });
  }

  hud::each(prompts, [&](FrameObject& o) {
    if (value(o, time_shown) < kPromptLife && value(o, shown) == kPromptShown) {
      double& d = value(o, slide_distance);
      d += (kPromptSlide - d) * dt() * kPromptEase;
    }
  });
  hud::each(prompts, [&](FrameObject& o) {
    if (value(o, shown) != kPromptHidden) return;
    value(o, width) = hud::width_of(o) + global_number(f, global_value::screen_width);
    double& d = value(o, slide_distance);
    if (d > 0) d -= d * dt() * kPromptEase;
  });

  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != hud::kCutsceneRunning) {
    hud::each(prompts, [](FrameObject& o) { o.destroy(); });
  }
  hud::each(prompts, [&](FrameObject& o) {
    if (!state_is(o, SkipState::skipping)) return;
    set_state(value(o, skip_state), SkipState::done);
    o.destroy();
  });

  // A confirmed skip, back from the transition page: the rest of the cutscene goes.
  if (scene->has_cached(HT_SLOT(), "skippo")) {
    hud::each(prompts, [](FrameObject& o) { set_state(value(o, skip_state), SkipState::skipping); });
    global_number(f, global_value::slow_motion_timer) = 0;
    // The clock jumps past every line to the script's landing (scene_columns.h).
    set(f, CutsceneKey::cutscene_skip, scene_skip::kSkippedThrough);
    set(f, CutsceneKey::cutscene, scene_skip::kLanding);
    insert(f, CutsceneKey::stoptext, 1);
    scene->remove("skippo");
    set(f, CutsceneKey::stoptext, 1);
    hold = hold_mark::consumed;
    perform_cutscene_skip(f);
  }

  hud::each(prompts, [&](FrameObject& o) {
    if (value(o, shown) != kPromptShown || !state_is(o, SkipState::live)) return;
    value(o, time_shown) += frame_units();
    if (pressed == 1) {
      value(o, time_shown) = 0;
      hold = kPressTakenBySkip;
    }
  });

  // A second press while the prompt shows: skip through the transition page.
  if (pressed == 1) {
    with_kept(f, type_id::HudPiece, SelectionStart::keep,
              [&](FrameObject& o) { return state_is(o, SkipState::live) && value(o, shown) == kPromptShown; },
              [&](InstanceList& confirmed) {
                // The prompt's slide stops while the transition page stands: a prompt caught in
                // its slide would show cut by the view's edge until the page is done, so it ends
                // its slide at the right edge it hangs from.
                const double edge = first_of(f, type_id::ViewAnchor)->exact_x + global_number(f, global_value::view_width);
                hud::each(confirmed, [edge](FrameObject& o) {
                  value(o, slide_distance) = kPromptSlide;
                  o.set_position(edge, o.exact_y);
                });
                scene->set_double_if_absent_cached(HT_SLOT(), "skippo", 1);
                insert(f, CutsceneKey::skippo2, 1);
                scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
                scene->set_double_if_absent_cached(HT_SLOT(), "transitype", 0);
                play_sound_call(f, sound_id::menu_close, kSkipSoundPitch, 0, kSkipSoundDb, {type_id::HudPiece});
              });
  }

  hud::each(prompts, [](FrameObject& o) {
    if (value(o, shown) == kPromptShown && value(o, time_shown) >= kPromptLife) {
      value(o, shown) = kPromptHidden;
      value(o, time_shown) = 0;
    }
  });
}

void run_text_stop_group(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) >= 0; },
      [&](FrameObject& o) { close_text_box(f, o); });
  hud::for_each_piece(f, hud_piece_kind::choice_cursor, [](FrameObject& o) { o.destroy(); });
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && get(f, CutsceneKey::stoptext) >= kTextStopLength) remove(f, CutsceneKey::stoptext);
}
