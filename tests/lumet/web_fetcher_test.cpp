/*
 * Runs fetchAddress against a local TestWebServer. A body must download whole, and each failure
 * must return false, empty the output and end within a few seconds under quickLimits. The failures
 * are a 404, silence, an endless body, a redirect loop, a redirect to a file address, a closed
 * port and a non-web scheme. The last test goes through texture loading: a "textures\" name
 * holding an address must fetch and decode the PNG. A missing address must print one not-found
 * line and leave a texture without pixels.
 */
#include "lumet/assets/web_fetcher.h"

#include <gtest/gtest.h>

#include <chrono>

#include "asset_test_helpers.h"
#include "lumet/assets/picture_loader.h"
#include "lumet/assets/texture_loading.h"
#include "quadrant_pictures.h"
#include "test_web_server.h"

using namespace raytrace;
using namespace lumet;

namespace {

using Clock = std::chrono::steady_clock;

// Short limits, so that the failures that wait (a silent server, an endless body) end soon.
lumet::FetchLimits quickLimits() {
  lumet::FetchLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 1000;
  // One second each for connecting and for the whole fetch bounds the silent server, and 1 MiB
  // caps the endless body.
  limits.maxBytes = 1 << 20;
  return limits;
}

const std::string BODY = "a body of a few bytes";

class WebFetcherTest : public ::testing::Test {
 protected:
  // Each test gets a fresh server; /body.txt is the one path given content here.
  testsupport::TestWebServer server{{{"/body.txt", BODY}}};
};

TEST_F(WebFetcherTest, DownloadsABody) {
  ASSERT_TRUE(server.running());
  std::vector<uint8_t> body;
  ASSERT_TRUE(lumet::fetchAddress(server.address("/body.txt"), body, quickLimits()));
  EXPECT_EQ(std::string(body.begin(), body.end()), BODY);
}

struct FailingAddress {
  const char* name;
  const char* path;  // on the test server
  const char* what;
};
void PrintTo(const FailingAddress& c, std::ostream* os) { *os << c.name; }

class FailingFetch : public WebFetcherTest, public ::testing::WithParamInterface<FailingAddress> {};

TEST_P(FailingFetch, FailsWithinTheTimeLimitAndLeavesNoBody) {
  ASSERT_TRUE(server.running());
  // Starts non-empty, so the check below shows failure clears the output rather than merely
  // leaving it alone.
  std::vector<uint8_t> body{1, 2, 3};
  const auto start = Clock::now();
  EXPECT_FALSE(lumet::fetchAddress(server.address(GetParam().path), body, quickLimits()))
      << GetParam().what;
  // Five seconds is well above the one-second limits yet far short of a hang.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(body.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WebFetcher, FailingFetch,
    ::testing::Values(FailingAddress{"notFound", "/missing.png", "a 404"},
                      FailingAddress{"silent", "/silent", "a server that never answers"},
                      FailingAddress{"endless", "/endless", "a body that never ends"},
                      FailingAddress{"redirectLoop", "/loop", "a redirect loop"},
                      FailingAddress{"redirectToFile", "/to-file", "a redirect to a file:// address"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebFetcher, OnlyHttpAndHttpsAddresses) {
  std::vector<uint8_t> body;
  // Both are refused by scheme. isWebAddress judges the name's start, so textures/http.png is no
  // address although it contains http.
  EXPECT_FALSE(lumet::fetchAddress("file:///etc/hostname", body, quickLimits()));
  EXPECT_FALSE(lumet::fetchAddress("ftp://127.0.0.1/x.png", body, quickLimits()));
  EXPECT_TRUE(lumet::isWebAddress("https://host/x.png"));
  EXPECT_FALSE(lumet::isWebAddress("textures/http.png"));
}

TEST(WebFetcher, NoServerFailsAtOnce) {
  // A port that was free a moment ago: nothing listens there.
  std::string address;
  {
    // The server is destroyed at the closing brace, freeing its port while address keeps the URL.
    testsupport::TestWebServer gone({});
    address = gone.address("/x.png");
  }
  std::vector<uint8_t> body;
  EXPECT_FALSE(lumet::fetchAddress(address, body, quickLimits()));
}

// A material's map naming an address gets the "textures\" prefix like any other name; the
// address starts at "http".
TEST(TextureAtAnAddress, LoadsThroughTheMaterialPrefixOrIsReportedOnce) {
  testsupport::TempDir dir;
  assettest::SceneReset scene;
  ASSERT_TRUE(testpictures::writeQuadrantPicture(dir / "quads.png", 4));
  const std::vector<uint8_t> png = testsupport::readFile(dir / "quads.png");
  testsupport::TestWebServer server({{"/quads.png", std::string(png.begin(), png.end())}});
  ASSERT_TRUE(server.running());
  const std::string good = server.address("/quads.png");
  // For an address, fullTexturePath drops the prefix instead of joining it to a folder.
  EXPECT_EQ(fullTexturePath("textures\\" + good), good);
  const int index = loadTexture("textures\\" + good);
  // loadTexture returns an index into the global textures table even when loading fails, as the
  // missing case below relies on.
  const Texture& texture = *textures[static_cast<size_t>(index)];
  ASSERT_EQ(texture.width, 4);
  // Row 0 is the picture's bottom row: blue on the left.
  EXPECT_EQ(std::vector<uint8_t>(texture.pixels.begin(), texture.pixels.begin() + 3),
            (std::vector<uint8_t>{0, 0, 255}));

  const std::string missing = server.address("/missing.png");
  ::testing::internal::CaptureStdout();
  const int failed = loadTexture("textures\\" + missing);
  // The whole captured output must be this single line, so the failure is reported once for the
  // one load.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error: File not found: " + missing + "\n");
  EXPECT_FALSE(textures[static_cast<size_t>(failed)]->hasPixels());
}

}  // namespace
