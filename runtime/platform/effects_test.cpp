// Effects and shader binding on the recording backend: which shader, blend state, constants and
// samplers an effect sets, from real assembled bytecode.

#include "runtime/platform/effects_test_support.h"
#include "runtime/platform/effects.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "runtime/platform/recording_renderer.h"
#include "runtime/platform/render_target.h"
#include "tools/content/shader_writer.h"

namespace effects_test {


using Inputs = std::vector<ShaderInput>;
constexpr ShaderInput::Kind kFloat = ShaderInput::Kind::Float4;
constexpr ShaderInput::Kind kSampler = ShaderInput::Kind::Sampler2D;

// A pixel shader that declares the given inputs; what it computes does not matter here.
std::vector<uint8_t> shader_with(const Inputs& inputs) {
  // The shader body only writes c0. The tests depend on the declared inputs, because each name and
  // register listed here decides where an upload or a texture bind must show up in the record. A
  // failed assembly is reported with the assembler's message, and the empty bytecode is still
  // returned.
  std::string error;
  std::vector<uint8_t> ps = assemble_shader("ps_2_0\nmov oC0, c0\n", inputs, &error);
  EXPECT_FALSE(ps.empty()) << error;
  return ps;
}

// Each test runs against a small shader pack held in pixel_, a recorder in place of a real
// renderer, and a 1280 by 720 target. Tests act through apply_effect and then read what the
// recorder kept.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The map is searched when a shader is requested, not when this source is installed, so a test
    // may add an entry after SetUp as long as that shader has not been loaded yet. An index
    // without an entry answers false.
    rec_.set_shader_source([this](int index, std::vector<uint8_t>& vs, std::vector<uint8_t>& ps) {
      auto it = pixel_.find(index);
      if (it == pixel_.end()) return false;
      vs = passthrough_vertex_shader();
      ps = it->second;
      return true;
    });
    pixel_[kDefaultShaderPackIndex] = shader_with({{"texture", kSampler, 0}});
    // Shader 61 (effects 6 and 7) lacks "iA": its upload is skipped.
    pixel_[61] = shader_with({{"texture", kSampler, 0}, {"fCoeff", kFloat, 3},
                              {"iR", kFloat, 4}, {"iG", kFloat, 5}, {"iB", kFloat, 6}});
    // Shader 12 (effect 30) reads the texel size and an image named "pattern".
    pixel_[12] = shader_with({{"texture", kSampler, 0}, {"pattern", kSampler, 1},
                              {"texture_size", kFloat, 0}, {"x", kFloat, 1}, {"y", kFloat, 2},
                              {"width", kFloat, 3}, {"height", kFloat, 4}, {"alpha", kFloat, 5}});
    // Shader 55 (effect 84) reads the background.
    pixel_[55] = shader_with({{"texture", kSampler, 0}, {"background_texture", kSampler, 2},
                              {"backtex_offset", kFloat, 7}, {"magnification", kFloat, 8},
                              {"background_offset", kFloat, 9}});
    game_target_.create(1280, 720);
    init_renderer();
    game_target_.push();
    // Drops the commands that set-up itself caused, so a test's counts start from nothing.
    rec_.clear_record();
  }
  // Undoes SetUp while rec_ and scope_ still exist, since members are destroyed only after
  // TearDown. The target is popped before it is released, and the shaders are unloaded so that the
  // next test loads its own bytecode.
  void TearDown() override {
    game_target_.pop();
    game_target_.release();
    unload_all_shaders();
  }

  // Maps each constant register to its last recorded upload, as a later write to a register
  // replaces the earlier one. The pointers lead into the recorder's commands, not into the map, so
  // they outlive the returned map but must not be used after clear_record().
  std::map<int, const float*> constants() const {
    std::map<int, const float*> out;
    for (const RecordedCommand& c : rec_.commands()) {
      if (c.kind == RecordKind::PixelConstant) out[c.reg] = c.constant;
    }
    return out;
  }

  // Declaration order matters: scope_ refers to rec_, so rec_ has to be built before it and
  // destroyed after it.
  std::map<int, std::vector<uint8_t>> pixel_;
  RecordingRenderer rec_;
  ScopedRenderer scope_{rec_};
  RenderTarget game_target_;
};

TEST_F(EffectsTest, AdditiveVariantUploadsTheSameParametersAndBlendsAdditively) {
  TestSubject object;
  // 2.9 and -2.9 tell truncation from rounding down: the expected results are 2 and -2, where a
  // floor would give -3 for the second.
  object.values = {{201, 0.5}, {307, 2.9}, {257, -2.9}, {637, 7}, {407, 1}};
  apply_effect(6, &object, 10, 10);
  const std::vector<RecordedCommand> plain = rec_.of_kind(RecordKind::PixelConstant);
  EXPECT_EQ(rec_.blend_state(), BlendState{});
  rec_.clear_record();
  apply_effect(7, &object, 10, 10);
  const std::vector<RecordedCommand> additive = rec_.of_kind(RecordKind::PixelConstant);
  ASSERT_EQ(plain.size(), 4u);  // "iA" is not in the shader: nothing uploaded for it
  ASSERT_EQ(additive.size(), plain.size());
  // Uploads are compared pairwise in recorded order, so the two effects must agree on the sequence
  // as well as on registers and values.
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].reg, additive[i].reg);
    EXPECT_EQ(plain[i].constant[0], additive[i].constant[0]);
  }
  EXPECT_EQ(plain[0].reg, 3);
  EXPECT_EQ(plain[0].constant[0], 0.5f);
  EXPECT_EQ(plain[1].constant[0], 2.0f);   // int: truncated
  EXPECT_EQ(plain[2].constant[0], -2.0f);
  const BlendState& b = rec_.blend_state();
  EXPECT_EQ(b.dest, BlendFactor::One);
  EXPECT_EQ(b.src_alpha, BlendFactor::Zero);
  EXPECT_EQ(effect_blend_state(), 1);

  // The next draw without an effect restores the default, with alpha fading the destination.
  rec_.set_current_effect(0);
  bind_texture(0);
  EXPECT_EQ(rec_.blend_state().dest, BlendFactor::InvSrcAlpha);
  EXPECT_EQ(rec_.blend_state().dest_alpha, BlendFactor::InvSrcAlpha);
  EXPECT_EQ(rec_.current_shader(), &default_shader());
}

TEST_F(EffectsTest, EffectsOutsideTheTableBindNothingButUndoTheBlend) {
  TestSubject object;
  for (int effect : {28, 0, -1, 94}) {
    SCOPED_TRACE(effect);
    // Every round starts again from a subtracting effect; otherwise the blending restored by the
    // previous round would already satisfy the checks below.
    apply_effect(87, nullptr, 0, 0);  // subtract: operations change too
    EXPECT_EQ(rec_.blend_state().op, BlendOp::RevSubtract);
    // Without this, the commands of effect 87 would count against the check that no shader was
    // bound.
    rec_.clear_record();
    apply_effect(effect, &object, 10, 10);
    EXPECT_TRUE(rec_.of_kind(RecordKind::Shader).empty());
    EXPECT_EQ(rec_.blend_state().op, BlendOp::Add);
    EXPECT_EQ(rec_.blend_state().src, BlendFactor::SrcAlpha);
    EXPECT_EQ(effect_blend_state(), 0);
  }
}

TEST_F(EffectsTest, ObjectFreeEffectIgnoresTheObject) {
  TestSubject object;
  object.values[1] = 5;
  apply_effect(20, &object, 10, 10);
  EXPECT_TRUE(rec_.of_kind(RecordKind::PixelConstant).empty());
  EXPECT_TRUE(rec_.of_kind(RecordKind::Copy).empty());
  EXPECT_EQ(rec_.current_shader(), shader_by_pack_index(38));
  EXPECT_EQ(rec_.blend_state().src, BlendFactor::DestColor);
  EXPECT_EQ(rec_.blend_state().op, BlendOp::RevSubtract);
}

TEST_F(EffectsTest, ImageParameterIsBoundAfterTheOthersWithItsSampling) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  const int pattern = create_texture(pixel, 1, 1);
  TestSubject object;
  object.values = {{6, 1}, {386, 2}, {275, 3}, {126, 4}, {725, 5}, {357, pattern}};
  // The texture is created before this point, so its own commands cannot be mistaken for the
  // effect's.
  rec_.clear_record();
  apply_effect(30, &object, 16, 8);
  const std::vector<RecordedCommand>& c = rec_.commands();
  ASSERT_FALSE(c.empty());
  // Texel size, the five parameters, then the image on the "pattern" sampler.
  int last_constant = -1;
  int image_bind = -1;
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i].kind == RecordKind::PixelConstant) last_constant = int(i);
    if (c[i].kind == RecordKind::Sampler && c[i].reg == 1 && c[i].slot == pattern) {
      // Keeps the first matching bind. If even that one comes after the last constant, no constant
      // was uploaded after the image was bound.
      if (image_bind < 0) image_bind = int(i);
    }
  }
  ASSERT_GE(image_bind, 0);
  EXPECT_GT(image_bind, last_constant);
  EXPECT_EQ(rec_.sampler_filter(1), TextureFilter::Point);
  EXPECT_EQ(rec_.sampler_address(1), TextureAddress::Clamp);
  const auto k = constants();
  EXPECT_EQ(k.at(0)[0], 1.0f / 16.0f);
  EXPECT_EQ(k.at(0)[1], 1.0f / 8.0f);
  EXPECT_EQ(k.at(5)[0], 5.0f);

  // A slot value outside the texture table binds nothing.
  for (double bad : {-1.0, double(kTextureTableSize), 1e12}) {
    rec_.clear_record();
    // The three values are one below the table, one past its end, and a number too large for a
    // 32-bit int, which has to be rejected before any conversion to int.
    object.values[357] = bad;
    apply_effect(30, &object, 16, 8);
    for (const RecordedCommand& cmd : rec_.of_kind(RecordKind::Sampler)) {
      EXPECT_NE(cmd.reg, 1) << bad;
    }
  }
}

TEST_F(EffectsTest, BackgroundShaderCapturesTheObjectBoxAndUploadsItsCoordinates) {
  TestSubject object;
  // The box is 100 wide, from -10 to 90, and 90 of that lies right of the target's left edge. The
  // expected offsets are -10/90, about -0.111, and 100/90, about 1.111.
  object.box = FrameBox{-10, 0, 90, 50};
  object.values[218] = 2;
  object.values[362] = 255;  // the drawing's flip flag: red 255 for a negative width
  apply_effect(84, &object, 100, 50);
  ASSERT_EQ(rec_.of_kind(RecordKind::Copy).size(), 1u);
  EXPECT_EQ(rec_.sampler_slot(2), rec_.capture_texture_slot());
  const auto k = constants();
  EXPECT_FLOAT_EQ(k.at(7)[0], -10.0f / 90.0f);
  EXPECT_FLOAT_EQ(k.at(7)[2], 100.0f / 90.0f);
  EXPECT_EQ(k.at(8)[0], 2.0f);
  // 255 has only its lowest byte set, so red arrives as 1 while green and alpha stay 0.
  EXPECT_EQ(k.at(9)[0], 1.0f);
  EXPECT_EQ(k.at(9)[1], 0.0f);
  EXPECT_EQ(k.at(9)[3], 0.0f);
}

TEST_F(EffectsTest, ColourParametersUploadRedLowestAlphaHighest) {
  pixel_[13] = shader_with({{"texture", kSampler, 0}, {"color", kFloat, 1}});
  struct Case {
    double stored;
    float r, g, b, a;
  };
  // The first value is -16776961 as a signed number, yet its bytes must still unpack to red 1 and
  // alpha 1. In the second, 0x00FF00 fills only the second-lowest byte, which is green.
  const Case cases[] = {
      {double(int32_t(0xFF0000FFu)), 1, 0, 0, 1},  // opaque red, stored negative
      {double(0x00FF00), 0, 1, 0, 0},
      {0, 0, 0, 0, 0},  // absent reads as 0
  };
  for (const Case& c : cases) {
    TestSubject object;
    // A zero is left out of the map, so that case covers a parameter that was never set.
    if (c.stored != 0) object.values[85] = c.stored;
    rec_.clear_record();
    apply_effect(3, &object, 4, 4);
    const float* v = constants().at(1);
    EXPECT_EQ(v[0], c.r);
    EXPECT_EQ(v[1], c.g);
    EXPECT_EQ(v[2], c.b);
    EXPECT_EQ(v[3], c.a);
  }
}

TEST_F(EffectsTest, BindingTheSameShaderTwiceSetsItsProgramsOnce) {
  TestSubject object;
  apply_effect(6, &object, 4, 4);
  rec_.clear_record();
  apply_effect(6, &object, 4, 4);
  EXPECT_TRUE(rec_.of_kind(RecordKind::Shader).empty());
  // The record is not cleared again: the repeated effect added no shader command, so both commands
  // counted next belong to effect 41.
  apply_effect(41, &object, 4, 4);  // another shader: set once
  EXPECT_EQ(rec_.of_kind(RecordKind::Shader).size(), 2u);  // its load clears, its bind sets
}

TEST_F(EffectsTest, LayerWithAnEffectThatNeedsAnObjectDrawsWithoutItAndLogsOnce) {
  testing::internal::CaptureStdout();
  apply_effect(84, nullptr, 0, 0);
  apply_effect(84, nullptr, 0, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // The whole output is compared, so a second line from the repeated call would fail the test.
  EXPECT_EQ(out, "Effect needs an object, drawn without it: 84\n");
  EXPECT_EQ(rec_.current_shader(), &default_shader());
  EXPECT_TRUE(rec_.of_kind(RecordKind::Copy).empty());
  EXPECT_TRUE(rec_.of_kind(RecordKind::PixelConstant).empty());
  // Effects without object needs are fine on a layer.
  EXPECT_FALSE(effect_info(1).needs_object);
  EXPECT_TRUE(effect_info(84).needs_object);
  EXPECT_EQ(effect_info(28).shader_pack_index, -1);
}

// Uses no fixture, because it reads only the tables and draws nothing.
TEST(EffectTable, CountsOfTheTable) {
  std::set<int> shaders;
  int bound = 0;
  for (int e = 1; e <= kEffectCount; ++e) {
    const int shader = effect_info(e).shader_pack_index;
    if (shader < 0) continue;
    ++bound;
    // The set merges effects that share a shader, as 6 and 7 do with 61, which is why 92 binding
    // effects yield only 86 shaders.
    shaders.insert(shader);
  }
  EXPECT_EQ(bound, 92);  // all but 28
  EXPECT_EQ(shaders.size(), 86u);
  // These are shader pack indices, so the 28 here is unrelated to effect 28.
  for (int unused : {3, 9, 16, 28, 34, 40, 49, 63, 75}) EXPECT_EQ(shaders.count(unused), 0u);
  EXPECT_EQ(shader_by_pack_index(55)->flags, kShaderReadsBackground);
  EXPECT_EQ(shader_by_pack_index(12)->flags, kShaderReadsTexelSize);
  EXPECT_STREQ(shader_by_pack_index(12)->extra_image_name, "pattern");
  EXPECT_EQ(shader_by_pack_index(95), nullptr);
}

}  // namespace
