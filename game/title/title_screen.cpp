// The title screen's scene: the protagonist card left by the intro zooms away, a large cog spins in
// ratchet bursts beside two small gears, a tinted background with a scrolling cog pattern, panels
// that slide in, the side button prompts and, once the challenge is unlocked, the record panel. On
// a return from play the scene is not built: the death screen plays instead.

#include <algorithm>
#include <cmath>

#include "game/common/save_slot_summaries.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using alt::TitleWidget::current_opacity_or_piece;
using alt::TitleWidget::offset_or_jolt;
using alt::TitleWidget::opacity_or_row;
using alt::TitleWidget::role;

// Widget roles of the scene.
constexpr double kCogPiece = 1;
constexpr double kLowerPanel = 2;
constexpr double kRightPanel = 6;
// The two gears must keep neighbouring numbers, because intro_state_group selects them as a range
// from this one to the next.
constexpr double kGearA = 7;
constexpr double kGearB = 8;
constexpr double kCornerMark = -457457;
constexpr double kRecordPanel = title::kRecordPanel;
constexpr double kIntroBackdrop = 1100;
constexpr double kSidePrompt = 2;

// "menu" on a return from play: no menu family uses it, so the menu waits for the death screen.
constexpr double kMenuWaitsForDeathScreen = 66;

// The protagonist card plays 12 frames per second and zooms away from frame 9 on.
constexpr double kCardFramesPerSecond = 12;
constexpr double kCardZoomFrom = 9;
constexpr double kCardShrinkPerSecond = 3800;
constexpr double kCardCentreX = 320;
constexpr double kCardCentreY = 160;

// The cog: eight pieces 45 degrees apart that grow in at 1600 pixels per second.
constexpr int kCogPieces = 8;
constexpr double kCogPieceAngle = 45;
constexpr double kCogGrowPerSecond = 1600;
constexpr double kGearGrowPerSecond = 800;
// A burst speeds the cog up towards 150 degrees per second, then kicks back at -3.
constexpr double kBurstBias = 100;
// The gain depends on the speed itself, so the burst gets steeper as it goes. From rest it takes
// about 0.3 seconds to reach kTopSpeed.
constexpr double kBurstRate = 3;
constexpr double kTopSpeed = 150;
constexpr double kKickBackSpeed = -3;
// The "cog" counter is set to this after a burst and counts up; the next burst begins when it is
// back at 0.
constexpr double kPauseTicks = -50;
// Brings the kick back from -3 to rest in half a second.
constexpr double kKickBackRecovery = 6;
constexpr double kJoltTicks = 2.5;

// The cog pattern scrolls 60 pixels per second and fades in to 20 percent.
constexpr double kPatternScrollPerSecond = 60;
constexpr double kPatternMaxOpacity = 20;
constexpr double kPatternFadePerSecond = 40;
// Presumably tied to no other constant here; the scroll offset is kept below this value by
// subtracting it.
constexpr double kPatternWrap = 512;

// Panels slide at 3000 pixels per second; the lower ones start 874 pixels left of their rest.
constexpr double kPanelSpeed = 3000;
constexpr double kLowerPanelRestX = -16;
constexpr double kLowerPanelStartOffset = 874;
constexpr double kRightPanelInset = 24;
constexpr double kPanelOpaque = 100;

// Ids for the record panel's three text boxes.
constexpr double kRecordBoxes[] = {-600, -601, -602};
constexpr int kSidePrompts = 4;
constexpr int kExtraPrompts = 2;

constexpr Color kTint{171, 47, 0, 255};
constexpr Color kCogColour{124, 35, 0, 255};
constexpr Color kGearColour{225, 225, 225, 255};

constexpr double kSlideSoundFrequency = 0.8;
constexpr double kClankSoundFrequency = 0.6;
constexpr double kPanelSoundVolume = -6;
constexpr int kTitleSong = 3;

// Leaves alpha alone, so a fade already in progress is not disturbed.
void set_colour(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}

// Height follows the width at the image's proportions.
void fit_height(Sprite& s) {
  // An image without width would mean a division by zero, so the height then stays unchanged.
  const int w = s.image_width();
  if (w != 0) s.set_height(static_cast<float>(s.image_height() * s.get_width() / w));
}

// Growth ends at twice the image's width. A width still below zero after the step is raised to 0,
// so a gear that starts mirrored does not pass through the negative widths.
void grow_width(Sprite& s, double rate) {
  const double twice = 2.0 * s.image_width();
  s.set_width(static_cast<float>(std::min(twice, std::max(0.0, s.get_width() + dt() * rate))));
  fit_height(s);
}

// The x and y are relative to the title's anchor, not to the world's origin.
Sprite* anchored_widget(GameFrame& f, double x, double y, double widget_role, int frame) {
  const FrameObject& a = title::anchor(f);
  Sprite* w = title::make_sprite(f, type_id::TitleWidget, a.x + x, a.y + y, start_layer::layer_1);
  value(*w, role) = widget_role;
  title::show_frame(*w, frame);
  return w;
}

// Cog piece number `piece` (from 0).
void title_cog_piece(GameFrame& f, double piece) {
  Sprite* w = anchored_widget(f, 320, title::view_height(f), kCogPiece, 8);
  // The piece number becomes its fixed angle in cog_spin: piece 3 stands at 135 degrees. The zero
  // width lets the piece grow in.
  value(*w, opacity_or_row) = piece;
  set_colour(*w, kCogColour);
  w->set_width(0);
}

Sprite* small_gear(GameFrame& f, double x, double y, double gear_role, int frame) {
  Sprite* w = anchored_widget(f, x, y, gear_role, frame);
  // The negative width marks a gear that has not begun to grow. small_gears hides it in that state
  // and then starts its growth.
  w->set_width(static_cast<float>(-w->get_width()));
  w->set_height(0);
  return w;
}

void challenge_textboxes(GameFrame& f) {
  for (double field : kRecordBoxes) {
    // The boxes start left of the view, at x -100.
    FrameObject* box = create_object_of_type(type_id::Textbox, -100, 196);
    f.create_object(box, start_layer::top);
    value(*box, alt::Textbox::box_id) = field;
    value(*box, alt::Textbox::text_id) = 0;
    value(*box, alt::Textbox::numbered) = 1;
    value(*box, alt::Textbox::digit_font) = 2;
    value(*box, alt::Textbox::spacing) = 2;
    value(*box, alt::Textbox::below_ten) = 1;
  }
}

void title_side_prompts(GameFrame& f) {
  double n = 0;
  for (int i = 0; i < kSidePrompts; ++i) {
    Sprite* prompt = title::make_sprite(f, type_id::ButtonPrompt, -50, 0, start_layer::layer_5);
    value(*prompt, alt::ButtonPrompt::role) = kSidePrompt;
    value(*prompt, alt::ButtonPrompt::index) = n;
    value(*prompt, alt::ButtonPrompt::row) = n;
    prompt->set_visible(false);
    // The first two prompts show the "Extra" pictures in rows 0 and 1. The last two keep their
    // index, 2 and 3, but share those rows, so index and row must not be mixed up.
    if (n < kExtraPrompts) {
      prompt->set_animation("Extra");
      title::show_frame(*prompt, trunc_i32(n) + 1);
    } else {
      value(*prompt, alt::ButtonPrompt::row) = n - kExtraPrompts;
    }
    n += 1;
  }
}

void portrait_card_advance(GameFrame& f) {
  using alt::PortraitCard::fade;
  using alt::PortraitCard::frame_counter;
  const double dt = ::dt();
  // Counts in animation frames, so the zoom starts after 0.75 seconds.
  for_each_instance(f, type_id::PortraitCard, [&](FrameObject* o) { value(*o, frame_counter) += dt * kCardFramesPerSecond; });
  for_each_where(
      f, type_id::PortraitCard, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, frame_counter) >= kCardZoomFrom; },
      [&](FrameObject& o) {
        Sprite& card = sprite_of(o);
        // The field holds the card's width during the zoom, and 0 means that it has not been
        // filled yet. Starting from the current width avoids a jump; a card 640 wide is then gone
        // in about 0.17 seconds.
        if (value(o, fade) == 0) value(o, fade) = card.get_width();
        value(o, fade) -= dt * kCardShrinkPerSecond;
        card.set_width(static_cast<float>(value(o, fade)));
        fit_height(card);
        const int iw = card.image_width();
        const int ih = card.image_height();
        if (iw != 0 && ih != 0) {
          const double sx = card.get_width() / iw;
          const double sy = card.get_height() / ih;
          // Keeps the card's centre still while it shrinks. At scale 2 it stands at 0, 0 with full
          // alpha; at scale 1 it stands at 320, 160 with 50 percent.
          card.set_position((2 - sx) * kCardCentreX, (2 - sy) * kCardCentreY);
          title::set_alpha_percent(card, sx * 0.5 * 100);
        }
        if (value(o, fade) <= 0) o.destroy();
      });
  for_each_instance(f, type_id::PortraitCard, [](FrameObject* o) {
    // Rounded up because frames count from 1: a counter of 0.2 shows frame 1.
    title::show_frame(sprite_of(*o), trunc_i32(std::ceil(value(*o, frame_counter))));
  });
}

void title_panels_slide_in(GameFrame& f, InstanceList& panels) {
  const double rest = title::anchor(f).exact_x + kLowerPanelRestX;
  const double step = dt() * kPanelSpeed;
  // Narrows the selection to panels still left of their rest. Once none are left the function ends
  // here, so the sounds and the song request below are not reached again.
  if (keep_selected(panels, [&](FrameObject& o) { return o.exact_x < rest; }) == 0) return;
  for_each_selected(panels, [&](FrameObject& o) { o.set_x(o.exact_x + step); });
  // The panels' arrival: those past their rest stop there; the first pass of the slide clanks and
  // asks for the title song.
  for_each_selected(panels, [&](FrameObject& o) {
    if (o.exact_x > rest) o.set_x(rest);
  });
  if (!f.state<title::SceneMemos>().panels_arrived.starts_run(f.frame_counter)) return;
  // These calls happen while the caller works on a narrowed TitleWidget selection, which is why
  // that type is named in the saved lists.
  play_sound_start_call(f, sound_id::bounce, kSlideSoundFrequency, 0, kPanelSoundVolume, {type_id::TitleWidget});
  play_sound_start_call(f, sound_id::clank, kClankSoundFrequency, 0, kPanelSoundVolume, {type_id::TitleWidget});
  change_music_start_call(f, kTitleSong, 1, 0, 0, {type_id::TitleWidget});
}

// Comes in from the right. The step is taken first and the second test then puts an overshoot back
// on the rest position.
void title_right_panel_slide(GameFrame& f, InstanceList& panels) {
  const double rest = title::anchor(f).exact_x + title::view_width(f) - kRightPanelInset;
  const double step = dt() * kPanelSpeed;
  for_each_selected(panels, [&](FrameObject& o) {
    if (o.exact_x > rest) o.set_x(o.exact_x - step);
    if (o.exact_x < rest) o.set_x(rest);
  });
}

// One subtraction is enough, since cog_spin keeps the speed below 150 degrees per second and a
// single pass adds far less than a turn.
void cog_angle_wrap(InstanceList& parts) {
  for_each_selected(parts, [](FrameObject& o) {
    if (value(o, current_opacity_or_piece) >= kFullTurn) value(o, current_opacity_or_piece) -= kFullTurn;
  });
}

// Works in two phases chosen by the "cog" counter: from 0 up the cog speeds up, below 0 it kicks
// back and rests. The three state values are read at the start and written back at the end, where
// small_gears picks them up.
void cog_spin(GameFrame& f, InstanceList& pieces) {
  const double dt = ::dt();
  double speed = get(f, TitleKey::cog_speed);
  double shake = get(f, TitleKey::cog_shake);
  double sign = get(f, TitleKey::cog_shake2);
  if (get(f, TitleKey::cog) >= 0) {
    // From rest with a pass of 1/60 second the speed becomes 5, then 10.25. The added bias is what
    // gets a standing cog moving at all.
    speed += (speed + kBurstBias) * kBurstRate * dt;
    shake = 0;
    sign = 1;
    if (speed < 0) speed = 0;
    // Reaching top speed ends the burst. The speed is now negative, so the kick back below already
    // starts in this same pass.
    if (speed >= kTopSpeed) {
      set(f, TitleKey::cog, kPauseTicks);
      speed = kKickBackSpeed;
    }
  }
  if (speed < 0) {
    speed += dt * kKickBackRecovery;
    shake += frame_units();
    if (shake >= kJoltTicks) {
      // The step is subtracted, not cleared to 0, so the remainder counts towards the next jolt
      // and the rhythm does not drift with the frame rate.
      shake -= kJoltTicks;
      // The sign flips after each jolt and the speed shrinks towards 0, so the pieces shake to and
      // fro with less and less swing.
      const double jolt = sign * speed;
      for_each_selected(pieces, [&](FrameObject& o) { value(o, offset_or_jolt) = jolt; });
      sign = -sign;
    }
    // Stops the recovery at rest; a small positive speed left over would otherwise turn the cog
    // during its pause.
    if (speed > 0) speed = 0;
  }
  if (speed > 0) {
    for_each_selected(pieces, [&](FrameObject& o) { value(o, current_opacity_or_piece) += speed * dt; });
    cog_angle_wrap(pieces);
  }
  // Fixed place, turn so far and jolt are added up anew on each pass: piece 3 turned by 30 with a
  // jolt of -2 stands at 163 degrees.
  for_each_selected(pieces, [](FrameObject& o) {
    sprite_of(o).set_angle(static_cast<float>(value(o, opacity_or_row) * kCogPieceAngle +
                                              value(o, current_opacity_or_piece) + value(o, offset_or_jolt)));
  });
  set(f, TitleKey::cog_speed, speed);
  set(f, TitleKey::cog_shake, shake);
  set(f, TitleKey::cog_shake2, sign);
}

// Must run after cog_spin in the same pass, because it follows the speed, shake counter and sign
// stored there, all at half strength.
void small_gears(GameFrame& f, InstanceList& gears) {
  const double speed = get(f, TitleKey::cog_speed);
  for_each_selected(gears, [](FrameObject& o) {
    if (sprite_of(o).get_width() < 0) o.set_visible(false);
  });
  for_each_selected(gears, [](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (s.get_width() < 2.0 * s.image_width()) grow_width(s, kGearGrowPerSecond);
  });
  // The jolt reads the shake counter after the cog has taken its step off it, so the gears only
  // jolt on a pass that found it at 5 or more.
  if (speed < 0 && get(f, TitleKey::cog_shake) >= kJoltTicks) {
    const double jolt = get(f, TitleKey::cog_shake2) * speed * 0.5;
    for_each_selected(gears, [&](FrameObject& o) { value(o, offset_or_jolt) = jolt; });
  }
  if (speed > 0) {
    for_each_selected(gears, [&](FrameObject& o) { value(o, current_opacity_or_piece) += speed * dt() * 0.5; });
    cog_angle_wrap(gears);
  }
  for_each_selected(gears, [](FrameObject& o) {
    double angle = value(o, opacity_or_row) * kCogPieceAngle + value(o, current_opacity_or_piece) + value(o, offset_or_jolt);
    // Turns this gear the opposite way from the other one.
    if (value(o, role) == kGearA) angle = -angle;
    sprite_of(o).set_angle(static_cast<float>(angle));
  });
}

bool intro_running(GameFrame& f) { return has(f, TitleKey::intro); }

}  // namespace

// Called once per title visit, guarded by "menuuu" in intro_state_group. Most parts start outside
// the view or at no size, and the group's later passes bring them in.
void title_scene_build(GameFrame& f) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, role) == kIntroBackdrop; }, [](FrameObject& o) { o.destroy(); });
  const FrameObject& a = title::anchor(f);
  const double vw = title::view_width(f);
  const double vh = title::view_height(f);

  Sprite* tint = title::make_sprite(f, type_id::Effects, a.x, a.y, start_layer::layer_1);
  value(*tint, alt::Effects::type) = effect_kind::tinted_background;
  title::show_frame(*tint, 23);
  tint->set_width(static_cast<float>(vw));
  tint->set_height(static_cast<float>(vh));
  set_colour(*tint, kTint);

  FrameObject* pattern_object = create_object_of_type(type_id::CogBackdrop, a.x, a.y);
  f.create_object(pattern_object, start_layer::layer_1);
  TiledBackdrop& pattern = static_cast<TiledBackdrop&>(*pattern_object);
  pattern.set_width(trunc_i32(vw));
  pattern.set_height(trunc_i32(vh));
  pattern.set_scale(2, 2);
  pattern.color.a = 0;
  // The counter starts at -20 and rises by 40 per second, so it needs half a second to reach 0 and
  // another half to reach its full 20.
  value(pattern, alt::CogBackdrop::opacity) = -kPatternMaxOpacity;

  for (int i = 0; i < kCogPieces; ++i) title_cog_piece(f, i);
  Sprite* gear = small_gear(f, 920, 340, kGearB, 13);
  set_colour(*gear, kGearColour);
  small_gear(f, 1080, 250, kGearA, 12);
  // Starts 890 pixels left of the anchor and has 874 to cover, about 0.3 seconds at the panels'
  // speed. The second lower panel below shares the role and the start, so both slide as one.
  anchored_widget(f, kLowerPanelRestX - kLowerPanelStartOffset, vh, kLowerPanel, 9);
  Sprite* right = anchored_widget(f, vw - kRightPanelInset, 0, kRightPanel, 11);
  // Pushed two of its own widths to the right of its rest, from where title_right_panel_slide
  // brings it in.
  right->set_x(right->exact_x + 2 * right->get_width());
  value(*right, alt::TitleWidget::opacity) = kPanelOpaque;
  anchored_widget(f, kLowerPanelRestX - kLowerPanelStartOffset, vh, kLowerPanel, 15);
  anchored_widget(f, 1280 - 32, 24, kCornerMark, 42);

  if (settings_table(f).has_cached(HT_SLOT(), "challenge")) {
    Sprite* panel = title::make_sprite(f, type_id::TitleWidget, 0, 0, start_layer::top);
    value(*panel, role) = kRecordPanel;
    title::show_frame(*panel, 43);
    challenge_textboxes(f);
  }
  title_side_prompts(f);
}

// Runs on each pass of the title. The order inside counts: the return from play is settled first,
// then the scene is built if it still needs to be, and the moving parts follow, with the gears
// last.
void intro_state_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  for_each_instance(f, type_id::PortraitCard, [](FrameObject* o) { o->move_to_front(); });
  portrait_card_advance(f);
  const double restart = global_number(f, global_value::restart_request);
  if (restart < 1) global_number(f, global_value::restart_param) = 0;
  // A return from play: the death screen plays, then opens the menu's return page.
  if (!scene.has_cached(HT_SLOT(), "menuuu") && restart >= 1) {
    // Setting this key here is what keeps the scene from being built further down, since that step
    // runs only while the key is absent.
    scene.set_int_if_absent_cached(HT_SLOT(), "menuuu", 0);
    insert(f, TitleKey::udead, 0);
    scene.set_int_cached(HT_SLOT(), "menu", trunc_i32(kMenuWaitsForDeathScreen));
    settings_table(f).set_int_if_absent_cached(HT_SLOT(), "first_time", 0);
    // The group is called without parameters, so a count left over from an earlier call has to be
    // cleared.
    f.params.count = 0;
    load_save_slots_start(f);
    f.state<StartGroupFlags>().death_group_on = 1;
  }
  if (has(f, TitleKey::intro_skipped)) {
    // Counts down in frame units and removes itself at 0, so the key's presence tells that the
    // time is still running.
    add(f, TitleKey::intro_skipped, -(frame_units()));
    if (get(f, TitleKey::intro_skipped) <= 0) remove(f, TitleKey::intro_skipped);
  }
  // The normal entry, taken once: the save slots are loaded before the scene is built, and the key
  // then blocks a second build.
  if (!scene.has_cached(HT_SLOT(), "menuuu")) {
    f.params.count = 0;
    load_save_slots_start(f);
    scene.set_int_if_absent_cached(HT_SLOT(), "menuuu", 0);
    title_scene_build(f);
  }
  // The panels wait for the intro to end, while the pattern and the cog below already move during
  // it.
  if (!intro_running(f)) {
    with_kept(
        f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return value(o, role) == kLowerPanel; },
        [&](InstanceList& panels) { title_panels_slide_in(f, panels); });
    with_kept(
        f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return value(o, role) == kRightPanel; },
        [&](InstanceList& panels) { title_right_panel_slide(f, panels); });
  }
  const double dt = ::dt();
  for_each_instance(f, type_id::CogBackdrop, [&](FrameObject* o) {
    TiledBackdrop& pattern = static_cast<TiledBackdrop&>(*o);
    double& offset = value(pattern, alt::CogBackdrop::scroll_offset);
    double& opacity = value(pattern, alt::CogBackdrop::opacity);
    offset += dt * kPatternScrollPerSecond;
    pattern.set_offset(static_cast<float>(offset), 0);
    opacity = std::min(kPatternMaxOpacity, std::max(-kPatternMaxOpacity, opacity + dt * kPatternFadePerSecond));
    title::set_alpha_percent(pattern, opacity);
    // Subtracting the wrap length keeps the fraction, so 512.5 goes on from 0.5 and the scroll
    // speed stays even.
    if (offset >= kPatternWrap) offset -= kPatternWrap;
  });
  // Created once. The counter starts at 0, not below it, so the first burst begins without a
  // pause.
  if (!has(f, TitleKey::cog)) {
    insert(f, TitleKey::cog, 0);
    insert(f, TitleKey::cog_speed, 0);
    insert(f, TitleKey::cog_shake, 0);
    insert(f, TitleKey::cog_shake2, 1);
  }
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all, [](FrameObject& o) { return value(o, role) == kCogPiece; },
      [&](InstanceList& pieces) {
        // The counter has to move before cog_spin reads it, as its passing 0 is what starts the
        // next burst.
        add(f, TitleKey::cog, frame_units());
        for_each_selected(pieces, [](FrameObject& o) { grow_width(sprite_of(o), kCogGrowPerSecond); });
        cog_spin(f, pieces);
      });
  if (intro_running(f)) return;
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, role) >= kGearA && value(o, role) <= kGearB; },
      [&](InstanceList& gears) {
        // Shown first, so that small_gears alone decides in each pass whether a gear is still to
        // be hidden.
        for_each_selected(gears, [](FrameObject& o) { o.set_visible(true); });
        small_gears(f, gears);
      });
}
