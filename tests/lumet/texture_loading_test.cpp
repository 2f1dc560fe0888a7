/*
 * Writes pictures into a temporary directory with stb_image_write and reads them back with
 * loadPicture into RGBA records: four bytes a texel, bottom row first, sides scaled to powers of
 * two, and pure black made transparent when the colour key is on. Other tests cover
 * pictureTextureSize, how texture names are turned into paths and extensions, and how the
 * extension picks the TGA route or the picture route. A last test checks that loadTexture adds a
 * new record to the global textures list on every call, even for a repeated or missing file. The
 * fixture gives each test its own directory.
 */
#include "lumet/assets/texture_loading.h"

#include <gtest/gtest.h>

#include <vector>

#include "asset_test_helpers.h"
#include "lumet/assets/picture_loader.h"

#include <stb/stb_image_write.h>

using namespace raytrace;
using namespace lumet;

namespace {

using Rgb = std::array<int, 3>;

// A picture of the given size whose pixel (x, y), y counted from the top, has colour(x, y).
template <typename Colour>
std::vector<uint8_t> picture(int width, int height, Colour colour) {
  // Pixels go top row first, three bytes each, which matches the stride of width × 3 passed to
  // stbi_write_png (12 for width 4, 900 for width 300).
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      rgb.insert(rgb.end(), {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])});
    }
  }
  return rgb;
}

Rgb texel(const Texture& t, int x, int row) {
  // A record stores four bytes a texel in rows of width texels, with row 0 at the bottom of the
  // picture.
  const size_t at = (static_cast<size_t>(row) * t.width + x) * 4;
  return {t.pixels[at], t.pixels[at + 1], t.pixels[at + 2]};
}
int alpha(const Texture& t, int x, int row) {
  return t.pixels[(static_cast<size_t>(row) * t.width + x) * 4 + 3];
}

class TextureLoadingTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // The colour key is on and large textures are allowed; unkeyedSettings differs only by turning
  // the key off.
  rayTextureLoader loadTextureSettings() const {
    rayTextureLoader settings;
    settings.colorKeyEnabled = true;
    settings.allowLargeTextures = true;
    return settings;
  }
  rayTextureLoader unkeyedSettings() const {
    rayTextureLoader settings = loadTextureSettings();
    settings.colorKeyEnabled = false;
    return settings;
  }
  testsupport::TempDir dir;
  assettest::SceneReset scene;
};

TEST(PictureTextureSize, IsThePowerOfTwoNearestInLogarithm) {
  // The boundary between two powers lies at their geometric mean: 64 and 128 meet near 90.5, so 90
  // gives 64 and 91 gives 128; 4 and 8 meet near 5.66, so 5 gives 4 and 6 gives 8; 300 gives 256
  // and 400 gives 512; 0 gives 1.
  const std::pair<int, int> cases[] = {{300, 256}, {400, 512}, {48, 64}, {200, 256}, {1, 1},
                                       {2, 2},     {3, 4},     {5, 4},   {6, 8},     {64, 64},
                                       {90, 64},   {91, 128},  {0, 1}};
  for (const auto& [pixels, size] : cases) {
    EXPECT_EQ(pictureTextureSize(pixels), size) << pixels << " pixels";
  }
}

TEST_F(TextureLoadingTest, PngKeepsItsTexelsBottomRowFirstWithTheColourKey) {
  // 4 by 4 needs no scaling, so every texel is exact. Rows from the top: red, green, blue,
  // and a row of black with one grey pixel.
  const Rgb rows[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  const auto rgb = picture(4, 4, [&](int x, int y) {
    return y == 3 && x == 2 ? Rgb{7, 7, 7} : rows[y];
  });
  // A stride of 12 is 4 pixels of 3 bytes; stbi_write_png returns 0 when it fails.
  ASSERT_NE(stbi_write_png(path("p.png").c_str(), 4, 4, 3, rgb.data(), 12), 0);
  Texture record;
  // std::nullopt means the load succeeded.
  ASSERT_EQ(loadPicture(path("p.png"), loadTextureSettings(), record), std::nullopt);
  EXPECT_EQ(record.width, 4);
  EXPECT_EQ(record.height, 4);
  EXPECT_EQ(record.format, FORMAT_RGBA);
  EXPECT_EQ(record.bitsPerPixel, 32);
  ASSERT_EQ(record.pixels.size(), 4u * 4u * 4u);
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 4; ++x) {
      const bool grey = row == 0 && x == 2;
      // Record row 0 is the picture's bottom row, so record row r holds picture row 3 - r.
      const Rgb expected = grey ? Rgb{7, 7, 7} : rows[3 - row];
      EXPECT_EQ(texel(record, x, row), expected) << x << "," << row;
      // Pure black is the colour key: transparent; every other colour opaque.
      EXPECT_EQ(alpha(record, x, row), row == 0 && !grey ? 0 : 255) << x << "," << row;
    }
  }
  // Without the colour key every texel is opaque.
  Texture unkeyed;
  ASSERT_EQ(loadPicture(path("p.png"), unkeyedSettings(), unkeyed), std::nullopt);
  // Only record row 0 holds black texels, so only that row needs checking.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(alpha(unkeyed, x, 0), 255);
}

TEST_F(TextureLoadingTest, PicturesAreScaledToPowerOfTwoSidesUpright) {
  // Top half white, bottom half blue: after scaling, row 0 (the bottom) is still blue.
  const auto halves = [](int height) {
    // halves(height) gives a colour function: white where y < height / 2, blue below.
    return [height](int, int y) { return y < height / 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 255}; };
  };
  // By the size rule both 300 and 200 become 256, so the record is 256 by 256; the 48 by 48 JPG
  // becomes 64 by 64.
  const auto png = picture(300, 200, halves(200));
  ASSERT_NE(stbi_write_png(path("wide.png").c_str(), 300, 200, 3, png.data(), 900), 0);
  const auto jpg = picture(48, 48, halves(48));
  ASSERT_NE(stbi_write_jpg(path("small.jpg").c_str(), 48, 48, 3, jpg.data(), 95), 0);
  struct Case {
    const char* file;
    int width, height;
  };
  for (const Case& c : {Case{"wide.png", 256, 256}, Case{"small.jpg", 64, 64}}) {
    SCOPED_TRACE(c.file);
    Texture record;
    ASSERT_EQ(loadPicture(path(c.file), loadTextureSettings(), record), std::nullopt);
    EXPECT_EQ(record.width, c.width);
    EXPECT_EQ(record.height, c.height);
    EXPECT_EQ(record.pixels.size(), static_cast<size_t>(c.width) * c.height * 4);
    // The middle column of the bottom row and of the top row, well away from where the halves
    // meet.
    const Rgb bottom = texel(record, c.width / 2, 0);
    const Rgb top = texel(record, c.width / 2, c.height - 1);
    // Scaling and JPEG compression blur the colours, so the checks use thresholds, not exact
    // values.
    EXPECT_LT(bottom[0], 30);
    EXPECT_GT(bottom[2], 225);
    EXPECT_GT(top[0], 225);
    EXPECT_GT(top[2], 225);
  }
}

TEST_F(TextureLoadingTest, UndecodableFileIsReportedAndLeavesTheRecordEmpty) {
  assettest::writeText(dir.path(), "bad.png", "not a picture");
  Texture record;
  const std::optional<ReadError> error = loadPicture(path("bad.png"), loadTextureSettings(), record);
  ASSERT_TRUE(error);
  // A file that cannot be decoded gets the same "File not found" message as a missing file, naming
  // the path as given.
  EXPECT_EQ(error->message, "Error: File not found: " + path("bad.png") + "\n");
  EXPECT_EQ(error->stream, MessageStream::Output);
  EXPECT_EQ(error->file, path("bad.png"));
  EXPECT_FALSE(record.hasPixels());
  EXPECT_EQ(record.width, 0);
}

TEST_F(TextureLoadingTest, PathsResolveUnderTheCurrentDirectoryWithSlashes) {
  assettest::CurrentDirectory inside(dir.path());
  const std::string cwd = std::filesystem::current_path().string();
  // Backslashes become slashes and a relative name is put under the current directory; the http
  // name below comes back unchanged.
  EXPECT_EQ(fullTexturePath("textures\\wood.jpg"), cwd + "/textures/wood.jpg");
  EXPECT_EQ(fullTexturePath("a\\b\\c.tga"), cwd + "/a/b/c.tga");
  EXPECT_EQ(fullTexturePath("http://host/x.jpg"), "http://host/x.jpg");
  // The extension is the text after the last dot with its case kept; a name with no dot gives an
  // empty string.
  EXPECT_EQ(textureExtension("textures\\wood.JPG"), "JPG");
  EXPECT_EQ(textureExtension("textures\\a.b.tga"), "tga");
  EXPECT_EQ(textureExtension("textures\\plain"), "");
}

// Which route a missing file takes shows in what it returns: the TGA route nothing, the
// picture route its message naming the full path.
TEST_F(TextureLoadingTest, ExtensionChoosesTheRouteWithoutRegardToCase) {
  assettest::CurrentDirectory inside(dir.path());
  const std::string cwd = std::filesystem::current_path().string();
  // A .tga extension in any letter case takes the TGA route and returns no message; everything
  // else, including .tga.png, where only the last extension counts, takes the picture route.
  const std::pair<const char*, std::string> cases[] = {
      {"textures\\sky.TGA", ""},
      {"textures\\sky.tga", ""},
      {"textures\\sky.tGa", ""},
      {"textures\\Wood.JPG", "Error: File not found: " + cwd + "/textures/Wood.JPG\n"},
      {"textures\\noext", "Error: File not found: " + cwd + "/textures/noext\n"},
      {"textures\\x.tga.png", "Error: File not found: " + cwd + "/textures/x.tga.png\n"}};
  for (const auto& [name, printed] : cases) {
    SCOPED_TRACE(name);
    Texture record;
    const std::optional<ReadError> error = loadTextureFile(name, loadTextureSettings(), record);
    // When no error is returned, an empty string stands in for it so every case compares as text.
    EXPECT_EQ(error ? error->message : "", printed);
    EXPECT_FALSE(record.hasPixels());
  }
}

TEST_F(TextureLoadingTest, EveryLoadIsRegisteredWithoutACache) {
  assettest::CurrentDirectory inside(dir.path());
  // A 1 by 1 TGA: header, then one B, G, R pixel.
  const std::vector<uint8_t> tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0,
                                 10, 20, 30};
  // The name resolves under the current directory, so the file goes into a textures folder there.
  std::filesystem::create_directories(dir / "textures");
  testsupport::writeFile(dir / "textures/one.tga", tga);

  // The global list must start empty for the ids to count from 0.
  ASSERT_TRUE(textures.empty());
  // Two loads of the same file give two separate records, ids 0 and 1, and the missing file still
  // gets a record, id 2, with no pixels.
  const int first = loadTexture("textures\\one.tga");
  const int second = loadTexture("textures\\one.tga");
  const int missing = loadTexture("textures\\missing.tga");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(missing, 2);
  ASSERT_EQ(textures.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(textures[i]->id, i);
  EXPECT_NE(textures[0], textures[1]);
  // The TGA record holds three bytes for its one pixel, the file's three bytes in reverse order
  // and no alpha, unlike the four-byte texels of the picture route.
  EXPECT_EQ(textures[1]->pixels, (std::vector<uint8_t>{30, 20, 10}));
  EXPECT_FALSE(textures[2]->hasPixels());
}

}  // namespace
