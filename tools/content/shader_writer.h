#pragma once
// Shader bytecode for packs: Direct3D 9 assembly turned into real vs/ps bytecode by MojoShader's
// assembler, with a constant table ("CTAB") naming the inputs the way the game's shaders do (one
// prefix character before each name). Tests and demo content use these instead of hand-typed
// tokens.

#include <cstdint>
#include <string>
#include <vector>

struct ShaderInput {
  enum class Kind { Sampler2D, Float4 };
  std::string name;  // as the game looks it up; the prefix is added when written
  Kind kind = Kind::Float4;
  int register_index = 0;
};

// The prefix character that stored constant names carry.
inline constexpr char kShaderNamePrefix = '$';

// Assembles one shader. Empty on failure, with the assembler's messages in `error`.
std::vector<uint8_t> assemble_shader(const std::string& source,
                                     const std::vector<ShaderInput>& inputs,
                                     std::string* error = nullptr);

// The vertex shader of every demo entry: position, colour and two texture coordinates passed on.
std::vector<uint8_t> passthrough_vertex_shader();
// Texture times vertex colour, the drawn texture named "texture" in sampler 0.
std::vector<uint8_t> modulate_pixel_shader();

// A complete pack shader entry (sizes and bytecode) for the demo content: every pack index gets
// the pass-through vertex shader and the modulating pixel shader, so every effect draws plainly.
std::vector<uint8_t> demo_shader_entry(int pack_index);
