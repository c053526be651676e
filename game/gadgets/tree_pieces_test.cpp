/*
 * Places pieces with a chosen look and start frame, runs the tree piece step on them and checks
 * the burst, the growth and the sway. The start frame decides whether a piece bursts, and look "5"
 * decides whether it sounds and sways. Pieces start with a strong sway, so the tests can tell
 * calming down from being calm at once.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"

namespace tree_pieces_test {

using gadget_test::Stage;
namespace P = alt::GadgetPiece;

struct TreeStage : Stage {
  Sprite* piece(const char* look, int frame, double x = 400) {
    Sprite* p = level.place(type_id::GadgetPiece, x, 300);
    p->set_animation(look);
    p->force_frame(frame);
    v(p, P::sway_amplitude) = 30;
    v(p, P::sway_speed) = 600;
    return p;
  }
  void pass() { level.call(tree_piece_group); }
  size_t effects() { return made(type_id::Effects).size(); }
  double shake() { return level.value(level.first(type_id::Scroll), alt::Scroll::shake); }
};

TEST(TreePieces, NewPiecesAtTheirFirstFrameBurstOnceAtTheFirstOfThem) {
  TreeStage s;
  // Cleared first, so that the value read later comes from this burst alone.
  s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake) = 0;
  // Placed first but at frame 2, so it is handled without bursting and the burst belongs to the
  // second piece.
  Sprite* later = s.piece("1", 2, 100);
  Sprite* first = s.piece("2", 1, 400);
  s.piece("3", 1, 900);
  s.pass();
  EXPECT_EQ(s.v(later, P::handled), 1);
  EXPECT_GE(s.shake(), 5);
  EXPECT_LE(s.shake(), 10);
  ASSERT_EQ(s.level.sounds().size(), 2u);
  // The channel call counts from 1: the goop on its 39th channel, the hum on its 38th.
  for (const level_test::PlayedSound& played : s.level.sounds()) {
    if (played.sound == sound_id::energy_end) EXPECT_EQ(played.channel, 38);
    else if (played.sound == sound_id::pillar_hum) EXPECT_EQ(played.channel, 37);
    else ADD_FAILURE() << "sound " << played.sound;
  }
  const std::vector<Sprite*> made = s.made(type_id::Effects);
  ASSERT_EQ(made.size(), 2u + 1u + 7u + 1u) << "two blobs, a puff, seven bits and the blast";
  EXPECT_EQ(made[0]->exact_x, first->exact_x + 32);
  s.pass();
  EXPECT_EQ(s.level.sounds().size(), 2u) << "handled once";
}

TEST(TreePieces, GoopBurstsSilentlyAndNeverSwaysWhileTreesGrowAndCalmDown) {
  TreeStage s;
  Sprite* goop = s.piece("5", 1);
  // Frame 3 keeps the tree out of the burst; otherwise, not being goop, it would bring the sounds.
  Sprite* tree = s.piece("1", 3);
  // Ten seconds at 60 updates a second: the amplitude needs about 2.3 to fall from 30 to 2, the
  // speed 6.25 to fall from 600 to 100.
  for (int i = 0; i < 600; ++i) s.pass();
  EXPECT_TRUE(s.level.sounds().empty());
  EXPECT_GT(s.effects(), 0u) << "the burst without its sounds";
  EXPECT_EQ(goop->get_angle(), 0);
  EXPECT_NEAR(s.v(tree, P::grow_scale), 1, 1e-3);
  EXPECT_NEAR(tree->get_width(), 2.0 * tree->image_width(), 0.5);
  EXPECT_LE(s.v(tree, P::sway_amplitude), 2);
  EXPECT_EQ(s.v(tree, P::sway_speed), 100);
  EXPECT_EQ(s.v(tree, P::width_factor), 1);
}

TEST(TreePieces, AnInstantPieceShowsAtFullSizeWithoutABurst) {
  TreeStage s;
  Sprite* p = s.piece("2", 1);
  s.v(p, P::instant) = 1;
  // Mirrors the piece, hence the negative width expected below.
  s.v(p, P::width_factor) = -1;
  s.pass();
  EXPECT_EQ(s.effects(), 0u);
  EXPECT_EQ(s.v(p, P::grow_scale), 1);
  EXPECT_EQ(p->get_width(), -2.0 * p->image_width());
  EXPECT_EQ(s.v(p, P::sway_amplitude), 1.5);
}

}  // namespace
