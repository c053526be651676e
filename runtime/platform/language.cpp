#include "runtime/platform/language.h"

#include <array>
#include <cstdint>

#include "runtime/platform/images.h"

namespace {

constexpr int kVariantImages = 16;

// The base images that have language variants, in the order the copies below go.
constexpr std::array<int, kVariantImages> kBaseImages = {
    7859, 1358, 7410, 5581, 5358, 8926, 8073, 8072, 6050, 6928, 8637, 7878, 1066, 7000, 2598, 2979};

struct LanguageTable {
  const char* name;
  const char* dialogue_file;
  std::array<int, kVariantImages> sources;  // copied over kBaseImages[i], in order
};

// German has no variant of 5581 and shows its 5358 variant (8926) in place of 8926 as well; the
// self-copies are kept as the game makes them.
constexpr LanguageTable kLanguages[] = {
    {"German", "data\\diager",
     {8915, 8918, 8921, 5581, 8926, 8926, 8929, 8932, 8935, 8938, 8941, 8944, 8947, 8950, 8953,
      8956}},
    {"French", "data\\diafra",
     {8914, 8917, 8920, 8923, 8925, 8925, 8928, 8931, 8934, 8937, 8940, 8943, 8946, 8949, 8952,
      8955}},
    {"Spanish", "data\\diaspa",
     {8916, 8919, 8922, 8924, 8927, 8927, 8930, 8933, 8936, 8939, 8942, 8945, 8948, 8951, 8954,
      8957}},
};

// Action points of the records that restore the base images: they must outlive the copies,
// which share them.
std::array<std::array<ActionPoint, kMaxActionPoints>, kVariantImages> g_restored_points;

void copy_image(ImageStore& images, int source, int destination) {
  Image* from = images.load(source);
  Image* to = images.get(destination);
  if (!from || !to) return;
  to->copy_from(*from);
}

}  // namespace

LanguageState& language_state() {
  static LanguageState state;
  return state;
}

const std::string& dialogue_file_name() { return language_state().dialogue_file; }

void set_language(const std::string& language) { set_language(language, image_store()); }

void set_language(const std::string& language, ImageStore& images) {
  LanguageState& s = language_state();
  if (language == s.current) return;
  s.current = language;
  if (language.empty()) return;

  for (const LanguageTable& t : kLanguages) {
    if (language != t.name) continue;
    s.dialogue_file = t.dialogue_file;
    for (int i = 0; i < kVariantImages; ++i) copy_image(images, t.sources[i], kBaseImages[i]);
    return;
  }
  if (language == "Japanese") {
    s.dialogue_file = "data\\diajap";
    return;
  }
  if (language == "Default") {
    s.dialogue_file = "data\\dia";
    // Each base image comes back from its own pack entry, read into a record of its own.
    for (int i = 0; i < kVariantImages; ++i) {
      Image* base = images.get(kBaseImages[i]);
      if (!base) continue;
      Image fresh(&images, uint16_t(kBaseImages[i]), g_restored_points[i].data());
      fresh.load();
      base->copy_from(fresh);
    }
  }
}
