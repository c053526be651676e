#include "runtime/scene/shader_parameters.h"

ShaderParameters* ShaderParametersPool::pop() {
  if (free_.empty()) {
    if (grow_ == 0) grow_ = kFirstRefill;
    chunks_.push_back(std::make_unique<ShaderParameters[]>(static_cast<size_t>(grow_)));
    ShaderParameters* chunk = chunks_.back().get();
    total_ += grow_;
    // Room for every block ever made, so pushes of freed blocks never reallocate.
    free_.reserve(static_cast<size_t>(total_));
    for (int i = 0; i < grow_; ++i) free_.push_back(chunk + i);
    grow_ *= 2;
  }
  ShaderParameters* block = free_.back();
  free_.pop_back();
  return block;
}

void ShaderParametersPool::push(ShaderParameters* block) { free_.push_back(block); }

ShaderParametersPool& shader_parameters_pool() {
  // Function-local: objects may be built before main and destroyed after it.
  static ShaderParametersPool* const pool = new ShaderParametersPool();
  return *pool;
}

ShaderParameters* create_shader_parameters() {
  ShaderParameters* block = shader_parameters_pool().pop();
  block->clear_keys();
  return block;
}

void free_shader_parameters(ShaderParameters* block) {
  if (block != nullptr) shader_parameters_pool().push(block);
}
