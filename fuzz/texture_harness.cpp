// lumet's two texture routes: its own TGA reader and the picture route.

#include "harness_support.h"
#include "lumet/assets/picture_loader.h"
#include "lumet/assets/texture_loading.h"
#include "raytrace/scene.h"
#include "raytrace/trace.h"

using namespace raytrace;
using namespace lumet;

namespace fuzzing {

namespace {

bool isPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// What the sampler relies on in a texture with pixels: exactly width · height texels.
void checkTexels(const Texture& texture) {
  const uint64_t texels = static_cast<uint64_t>(texture.width) * static_cast<uint64_t>(texture.height);
  if (texture.pixels.size() != texels * static_cast<uint64_t>(texture.bytesPerTexel())) {
    broken("a loaded texture's pixels differ from its width and height");
  }
}

// Loads the texture as the model conversion does, into the texture list, and samples it at
// its corners, its middle and outside 0 to 1.
Outcome loadAndSample(const std::string& textureFile) {
  int index = -1;
  const std::string printed = captureStdout([&] { index = loadTexture(textureFile); });
  const Texture& texture = *textures[static_cast<size_t>(index)];
  Outcome outcome;
  if (texture.hasPixels()) {
    checkTexels(texture);
    for (const TexCoord uv : {TexCoord{0, 0}, TexCoord{1, 1}, TexCoord{0.5f, 0.5f},
                              TexCoord{-1.25f, 3.5f}, TexCoord{0.999999f, 0}}) {
      sampleTexture(uv, index);
    }
  } else {
    outcome.refused = true;
    outcome.message = withoutFolder(printed);
  }
  resetSceneForTests();
  return outcome;
}

}  // namespace

Outcome tgaReader(const std::string& bytes) {
  writeBytes("textures/fuzz.tga", bytes);
  return loadAndSample("textures\\fuzz.tga");
}

Outcome pictureRoute(const std::string& bytes) {
  writeBytes("textures/fuzz.img", bytes);
  const Outcome outcome = loadAndSample("textures\\fuzz.img");
  if (outcome.refused) return outcome;
  // The program's settings allow large textures; the other setting halves wide ones.
  rayTextureLoader small;
  small.allowLargeTextures = false;
  Texture record;
  loadTextureFile("textures\\fuzz.img", small, record);
  if (record.hasPixels()) {
    checkTexels(record);
    if (!isPowerOfTwo(record.width) || !isPowerOfTwo(record.height)) {
      broken("a picture-route texture's sides are not powers of two");
    }
  }
  return outcome;
}

}  // namespace fuzzing
