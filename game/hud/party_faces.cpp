// The party faces: while companions travel with the protagonist, their faces stand in a row at the
// top right of the screen, followed by the protagonist's own face, with a frame piece under the
// rightmost one. They drop in from above the view, hide above it during cutscenes, on the
// transition page and while certain menu pieces show, and are rebuilt when the party changes.

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/move_states.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// Faces are 46 pixels apart from 32 pixels inside the right edge, and ease to 6 pixels below the
// view's top; they start and hide above it.
constexpr double kFaceSpacing = 46;
constexpr double kRightMargin = 32;
// Subtracted from a face's current width to give the step between neighbours while sliding, so a
// 52 pixel wide face gives 46, the same as kFaceSpacing.
constexpr double kFaceOverlap = 6;
constexpr double kShownY = -6;
constexpr double kStartY = -128;
constexpr double kHiddenAbove = -30;
constexpr double kEase = 10;
constexpr double kRiseSpeed = 320;
constexpr double kFrameBelowFaces = 6;
constexpr double kFrameFromRight = 26;
constexpr int kFrameFrame = 23;
constexpr int kProtagonistFace = 1;

// A pause code of 0 picks "Faces" and a positive one "Faces2"; a negative code leaves the
// animation as it was.
void set_party_face_animation(GameFrame& f, InstanceList& faces) {
  const double pause = global_number(f, global_value::pause_menu_code);
  hud::each(faces, [pause](FrameObject& o) {
    if (pause == 0) hud::show_frame(o, "Faces", value(o, alt::HudPiece::PartyFace::face));
    if (pause > 0) hud::show_frame(o, "Faces2", value(o, alt::HudPiece::PartyFace::face));
  });
}

// Returns the y for the frame piece: 6 pixels below the first face.
double slide_party_faces(GameFrame& f, InstanceList& faces, bool hidden_by_piece) {
  FrameObject& a = hud::anchor(f);
  const double vw = global_number(f, global_value::view_width);
  const double pause = global_number(f, global_value::pause_menu_code);
  const bool cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning;
  hud::each(faces, [&](FrameObject& o) {
    double& x = value(o, alt::HudPiece::PartyFace::offset_x);
    // Position 1 is the rightmost slot. With a view 640 wide and a face 52 wide, its target is 640
    // - 46 - 32 = 562, measured from the anchor so that the row follows the view.
    const double target = vw - value(o, alt::HudPiece::PartyFace::position) * (hud::width_of(o) - kFaceOverlap) - kRightMargin;
    // Covers a fraction dt * 10 of the remaining distance, about 16% at dt 0.016, so the approach
    // slows as it nears the target.
    x += (target - x) * dt() * kEase;
    o.set_position(a.exact_x + x, a.exact_y + value(o, alt::HudPiece::PartyFace::offset_y));
  });
  // Read after the faces are placed and before their vertical offsets change below, so the frame
  // piece lines up with where the faces stand in this run.
  const double frame_y = first_selected(faces)->get_box_edge(BoxEdge::bottom) + kFrameBelowFaces;

  // Stops at 30 pixels plus the face's own height above the view: a face 52 high rests at -82. A
  // new face still at -128 is brought to that limit too.
  auto rise = [&](FrameObject& o) {
    double& y = value(o, alt::HudPiece::PartyFace::offset_y);
    y -= kRiseSpeed * dt();
    const double limit = kHiddenAbove - hud::height_of(o);
    if (y < limit) y = limit;
  };
  hud::each(faces, [&](FrameObject& o) {
    if (!hidden_by_piece && pause != pause_page::room_change && !cutscene) {
      double& y = value(o, alt::HudPiece::PartyFace::offset_y);
      y += (kShownY - y) * dt() * kEase;
    }
    // The three causes add up: with two of them active the face rises at 640 pixels per second,
    // still held by the limit.
    if (cutscene) rise(o);
    if (pause == pause_page::room_change) rise(o);
    if (hidden_by_piece) rise(o);
  });
  return frame_y;
}

void create_party_face(GameFrame& f, double number, double face) {
  FrameObject& a = hud::anchor(f);
  const double x = trunc_i32(global_number(f, global_value::view_width) - number * kFaceSpacing - kRightMargin + a.exact_x);
  Sprite& piece = hud::create_piece(f, x, kStartY, level_layer::top, hud_piece_kind::party_face);
  value(piece, alt::HudPiece::PartyFace::offset_y) = kStartY;
  // Stored relative to the anchor, because slide_party_faces adds the anchor's position back on
  // each run.
  value(piece, alt::HudPiece::PartyFace::offset_x) = x - a.exact_x;
  hud::show_frame(piece, "Faces", face);
  value(piece, alt::HudPiece::PartyFace::position) = number;
  value(piece, alt::HudPiece::PartyFace::face) = face;
}

void create_party_faces(GameFrame& f, const std::string& party) {
  if (party.empty()) return;
  double number = 0;
  const int count = count_tokens_default(party);
  for (int i = 0; i < count; ++i) {
    // Tokens are counted from 1, so the number is raised before the lookup and also serves as the
    // face's slot.
    number += 1;
    create_party_face(f, number, string_to_int(get_token_default(party, trunc_i32(number))));
  }
  // The protagonist takes the slot after the last companion, the leftmost: with two tokens that is
  // slot 3.
  number += 1;
  create_party_face(f, number, kProtagonistFace);
  FrameObject& a = hud::anchor(f);
  const double x = trunc_i32(global_number(f, global_value::view_width) - number * kFaceSpacing - kRightMargin + a.exact_x);
  // Created at the protagonist's slot above the view; run_party_faces moves it to the right edge
  // once it finds faces.
  Sprite& frame = hud::create_piece(f, x, kStartY, level_layer::top, hud_piece_kind::party_frame);
  hud::show_frame(frame, "Menu", kFrameFrame);
}

}  // namespace

void run_party_faces(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const std::string& party = story->get_string_cached(HT_SLOT(), story_flag::party);
  // Seeds the remembered party on the first run, so that the comparison below sees no change then.
  story->set_string_if_absent_cached(HT_SLOT(), "party_check", party);

  double hidden_by_piece = 0;
  double built = 0;
  // An empty party, or one that converts to 0, counts as already built, so no faces are created
  // for it.
  if (party.empty() || string_to_int(party) == 0) built = 1;
  if (hud::any_of_kind(f, hud_piece_kind::boss_bar_frame)) hidden_by_piece = 1;

  double frame_y = 0;
  const bool faces = hud::with_pieces(f, hud_piece_kind::party_face, [&](InstanceList& list) {
                       set_party_face_animation(f, list);
                       // Existing faces block creation below, which keeps the row from being built
                       // twice.
                       built = 1;
                       frame_y = slide_party_faces(f, list, hidden_by_piece == 1);
                     }) > 0;

  FrameObject& a = hud::anchor(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (faces) {
    hud::for_each_piece(f, hud_piece_kind::party_frame, [&](FrameObject& o) {
      o.set_position(a.exact_x + global_number(f, global_value::view_width) - kFrameFromRight, frame_y);
      o.set_visible(true);
      if (value(mother, alt::Mother::cutscene) == hud::kCutsceneRunning) o.set_visible(false);
      if (value(mother, alt::Mother::move1) == special_state::dying) o.set_visible(false);
    });
  }

  if (built == 0 && value(a, alt::ViewAnchor::health) > 0) {
    create_party_faces(f, party);
  }

  // Removing the pieces is what triggers a rebuild: a later run that finds no faces creates them
  // from the new party.
  if (party != story->get_string_cached(HT_SLOT(), "party_check")) {
    for_each_where(
        f, type_id::HudPiece, SelectionStart::keep,
        [](FrameObject& o) {
          return hud::is_kind(o, hud_piece_kind::party_face) || hud::is_kind(o, hud_piece_kind::party_frame);
        },
        [](FrameObject& o) { o.destroy(); });
  }
  // Stored after the comparison; storing it earlier would hide the change and leave the old faces
  // standing.
  if (story->has_cached(HT_SLOT(), "party_check")) story->set_string_cached(HT_SLOT(), "party_check", party);
}
