// The HUD group: creates the HUD's persistent pieces when a Level visit or a room starts, keeps
// every kind of piece at its place relative to the view anchor or the protagonist, and runs the
// sub-groups of each HUD feature in a fixed order.

#include "game/cutscenes/cutscene_keys.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// Where the top-left HUD starts when a Level starts, and where it shows: offsets from the view
// anchor ("toplefthudx", "toplefthudy" shown, "toplefthudy2" hidden above the view).
constexpr double kTopLeftHudX = 90;
constexpr double kTopLeftHudShownY = 54;
constexpr double kTopLeftHudHiddenY = -82;

// The cutscene bars are centred on the 1280-pixel screen.
constexpr double kBarCentreX = 640;

// The skip prompt sits at the bottom right, slid in by its value 13 from 150 pixels outside.
constexpr double kSkipPromptOutside = 150;
constexpr double kSkipPromptAboveBottom = 24;

// The dialogue choice cursor stands 40 pixels left of the question's text, one 26-pixel row per
// answer below its first line.
constexpr double kChoiceCursorLeft = 40;
constexpr double kChoiceCursorTop = 24;
constexpr double kChoiceRowHeight = 26;
constexpr double kQuestionBox = -1;  // MenuElement value 29 of a question box

// The character cursor: one 144-pixel column per character from 568 across, at the absolute
// height 580, with a spinning mark over it.
constexpr double kCharacterCursorLeft = 568;
constexpr double kCharacterColumn = 144;
constexpr double kCharacterCursorY = 580;
constexpr double kCharacterCursorEase = 10;
constexpr double kCharacterMarkFrame = 5;
constexpr double kCharacterMarkSpin = 400;  // degrees per second

// The HUD's plain pieces, parked off screen until their groups place them.
constexpr double kParked = -200;
struct PlainPiece {
  double kind;
  int layer;
  const char* animation;
  int frame;
  bool transparent;
  Color colour;
  double width;  // 0 keeps the image width
};
constexpr PlainPiece kPlainPieces[] = {
    {hud_piece_kind::menu_sprite_5, level_layer::hud, "Menu", 3, true, kWhite, 0},
    {hud_piece_kind::menu_sprite_6, level_layer::hud, "Menu", 4, false, {254, 235, 14, 255}, 0},
    {hud_piece_kind::prompt_arrow, level_layer::collisions, "Arrow", 0, true, kWhite, 0},
    {hud_piece_kind::follow_marker, level_layer::collisions, "Menu", 22, true, kWhite, 0},
    {hud_piece_kind::air_meter, level_layer::collisions, "Menu", 4, false, {0, 243, 255, 255}, 44},
    {hud_piece_kind::menu_sprite_54, level_layer::hud, "Menu", 33, true, kWhite, 0},
    {hud_piece_kind::menu_sprite_55, level_layer::hud, "Menu", 4, true, kWhite, 0},
};

// A piece destroyed this pass is gone at its end: it does not stand for the one the HUD keeps.
bool live_piece_of_kind(GameFrame& f, double kind) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all,
                     [kind](FrameObject& o) { return hud::is_kind(o, kind) && !o.is_destroyed(); }) > 0;
}

// The seven plain pieces. Each is made only while none of its kind is alive, so a Level start
// that lasts several updates (a room change behind the transition page) makes one set.
void create_hud_pieces(GameFrame& f) {
  if (global_number(f, global_value::level_started) != 0) return;
  for (const PlainPiece& p : kPlainPieces) {
    if (live_piece_of_kind(f, p.kind)) continue;
    Sprite& piece = hud::create_piece(f, kParked, kParked, p.layer, p.kind);
    if (p.frame > 0) {
      hud::show_frame(piece, p.animation, p.frame);
    } else {
      piece.set_animation(p.animation);
    }
    piece.color = p.colour;
    if (p.transparent) piece.color.a = 0;
    if (p.width > 0) hud::set_width(piece, p.width);
  }
}

void insert_top_left_hud_keys(Hashtable& scene) {
  if (scene.has_cached(HT_SLOT(), "toplefthudy")) return;
  scene.set_double_if_absent_cached(HT_SLOT(), "toplefthudy", kTopLeftHudShownY);
  scene.set_double_if_absent_cached(HT_SLOT(), "toplefthudy2", kTopLeftHudHiddenY);
  if (scene.has_cached(HT_SLOT(), "toplefthudx")) return;
  scene.set_double_if_absent_cached(HT_SLOT(), "toplefthudx", kTopLeftHudX);
  scene.set_double_if_absent_cached(HT_SLOT(), "toplefthudshake", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "toplefthudhop", 0);
}

// Pieces owned by a menu element (kind 18, value 10 the element's slot) go with their element.
void clean_orphan_hud_pieces(GameFrame& f, InstanceList& pieces) {
  hud::each(pieces, [&](FrameObject& piece) {
    const double owner = value(piece, alt::HudPiece::PanelArrow::owner);
    if (count_where(f, type_id::MenuElement, SelectionStart::keep,
                    [owner](FrameObject& e) { return value(e, alt::MenuElement::element_id) == owner; }) > 0) {
      value(piece, alt::HudPiece::PanelArrow::owned) = 1;
    }
  });
  hud::each(pieces, [](FrameObject& piece) {
    if (value(piece, alt::HudPiece::PanelArrow::owned) == 0) piece.destroy();
  });
}

void place_choice_cursors(GameFrame& f) {
  hud::with_pieces(f, hud_piece_kind::choice_cursor, [&](InstanceList& cursors) {
    with_kept(f, type_id::MenuElement, SelectionStart::keep,
              [](FrameObject& e) { return value(e, alt::MenuElement::question) == kQuestionBox; },
              [&](InstanceList& questions) {
                const double row = global_number(f, global_value::dialogue_choice_cursor);
                int n = 0;
                hud::each(cursors, [&](FrameObject& cursor) {
                  FrameObject& question = *questions.paired(n++);
                  cursor.set_position(question.exact_x - kChoiceCursorLeft,
                                      question.exact_y + kChoiceCursorTop + kChoiceRowHeight * row);
                });
              });
  });
}

void place_character_cursors(GameFrame& f) {
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  const double character = value(*first_of(f, type_id::Mother), alt::Mother::character);
  const double ax = hud::anchor(f).exact_x;
  hud::with_pieces(f, hud_piece_kind::character_cursor, [&](InstanceList& cursors) {
    hud::each(cursors, [&](FrameObject& o) {
      const double target = ax + kCharacterCursorLeft + kCharacterColumn * character;
      o.set_position(o.exact_x + (target - o.exact_x) * dt() * kCharacterCursorEase, kCharacterCursorY);
      sprite_of(o).force_frame(trunc_i32(character) + 1);
    });
    global_number(f, global_value::scratch_hit) = first_selected(cursors)->exact_x;
  });
  hud::for_each_piece(f, hud_piece_kind::character_cursor_mark, [&](FrameObject& o) {
    o.set_position(global_number(f, global_value::scratch_hit), kCharacterCursorY);
    sprite_of(o).force_frame(trunc_i32(kCharacterMarkFrame));
    o.set_angle(static_cast<float>(sprite_of(o).get_angle() + kCharacterMarkSpin * dt()));
  });
}

}  // namespace

void run_hud_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  double& started = global_number(f, global_value::level_started);
  FrameObject& a = hud::anchor(f);
  const double vw = global_number(f, global_value::view_width);
  const double vh = global_number(f, global_value::view_height);
  const bool boss_rush = story->has_cached(HT_SLOT(), story_flag::bossrush);

  if (started == 0) create_letterbox_bars(f);
  hud::with_pieces(f, hud_piece_kind::letterbox_bar, [&](InstanceList& bars) {
    hud::each(bars, [&](FrameObject& o) { o.set_x(a.exact_x + kBarCentreX); });
    update_letterbox_bars(f, bars);
  });

  if (started == 0) {
    create_top_left_hud(f);
    create_key_icons(f);
  }
  create_hud_pieces(f);

  insert_top_left_hud_keys(*scene);
  if (scene->has_cached(HT_SLOT(), "toplefthudy")) run_top_left_hud_group(f);
  if (story->has_cached(HT_SLOT(), "stackslots")) run_stack_slots_group(f);

  if (!boss_rush) {
    hud::with_pieces(f, hud_piece_kind::panel_arrow, [&](InstanceList& pieces) {
      hud::each(pieces, [](FrameObject& o) { value(o, alt::HudPiece::PanelArrow::owned) = 0; });
      clean_orphan_hud_pieces(f, pieces);
    });
  }
  // The prompt keeps to the view's corner while the transition page stands too: a confirmed skip
  // opens the page, and the view drops its shake as the page opens.
  const double page = global_number(f, global_value::pause_menu_code);
  if ((page == pause_page::none || page == pause_page::room_change) && !boss_rush) {
    const bool unpaused = page == pause_page::none;
    hud::with_pieces(f, hud_piece_kind::skip_prompt, [&](InstanceList& prompts) {
      hud::each(prompts, [&](FrameObject& o) {
        o.set_position(a.exact_x + vw + kSkipPromptOutside - value(o, alt::HudPiece::SkipPrompt::slide_distance),
                       a.exact_y + vh - kSkipPromptAboveBottom);
      });
      if (unpaused) run_skip_prompt_group(f);
    });
  }
  if (has(f, CutsceneKey::stoptext)) {
    add(f, CutsceneKey::stoptext, frame_units());
    run_text_stop_group(f);
  }
  place_choice_cursors(f);

  run_party_faces(f);
  run_notice_bar_and_area_banner(f);
  run_checkpoint_and_kill_rate(f);
  place_character_cursors(f);
  run_partner_pointer_steps(f);

  if (scene->has_cached(HT_SLOT(), "moontime") && started == 0) scene->remove("moontime4");
  if (scene->has_cached(HT_SLOT(), "moontime") && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    run_moon_timer(f);
  }

  run_overhead_gauge_steps(f);
}
