// Replays the inputs kept from fuzzing (fuzz/regressions/<target>/) through the same harness
// the fuzz targets run, and checks what the readers now say about each. The harness aborts on
// anything it finds wrong beyond a refusal, so a returning case has passed those checks too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "lumet/assets/texture_loading.h"

using namespace lumet;

namespace {

namespace fs = std::filesystem;

using Harness = std::function<fuzzing::Outcome(const std::string&)>;

const std::map<std::string, Harness>& harnesses() {
  static const std::map<std::string, Harness> table = {
      {"corvel_mesh", fuzzing::meshBody},     {"obj_reader", fuzzing::objReader},
      {"mtl_reader", fuzzing::mtlReader},     {"tga_reader", fuzzing::tgaReader},
      {"picture_route", fuzzing::pictureRoute}, {"model_path", fuzzing::modelPath}};
  return table;
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Finding {
  const char* target;   // fuzz target, and folder under fuzz/regressions
  const char* file;     // the kept input
  const char* fault;    // what it did before the mend
  bool refused;         // whether the reader now refuses it
  const char* message;  // what the reader now says (the whole message)
};
void PrintTo(const Finding& f, std::ostream* os) { *os << f.target << "/" << f.file; }

const Finding FINDINGS[] = {
    {"picture_route", "jpeg_huffman_257_codes.jpg",
     "a Huffman table of more than 256 codes wrote past the decoder's size table", true,
     "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "jpeg_huffman_overfull.jpg",
     "a Huffman table of more than 256 codes wrote past the decoder's size table", true,
     "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "pnm_16_bit_grey.pgm",
     "a 16-bit grey PNM read past its pixels while widened to RGBA; PNM is no texture format", true,
     "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "bmp_claims_10000_by_10000.bmp",
     "a header of a few bytes made the decoder allocate 400 MB", true,
     "Error: Picture too large: textures/fuzz.img is 10000 by 10000 pixels; at most 4096 a side "
     "and 4194304 in all.\n"},
    {"obj_reader", "library_names_a_device.obj",
     "a material library reached through \"..\" to /dev/zero was read until memory ran out", true,
     "_glmReadMTL() failed: can't open material file \"models/"
     "../../../../../../../../../../../../../../../../../../../../../../../../../../../../../../"
     "dev/zero\".\n"},
    {"picture_route", "png_data_chunk_claims_687_mb.png",
     "an image-data chunk's length field made the decoder allocate 687 MB before reading it",
     true, "Error: File not found: textures/fuzz.img\n"},
    // The decoder reads only the data the picture needs: the 1 pixel is read, nothing more.
    {"picture_route", "png_1_pixel_inflating_to_10_mb.png",
     "the data of a 1 by 1 picture inflated to 10 MB, a thousand times the file", false, ""},
    {"picture_route", "bmp_63748_by_3_pixels.bmp",
     "scaling a picture 63748 pixels wide took minutes: the scaler's work grows with the "
     "product of the old and the new width", true,
     "Error: Picture too large: textures/fuzz.img is 63748 by 3 pixels; at most 4096 a side "
     "and 4194304 in all.\n"},
    {"picture_route", "bmp_info_header_claims_1_2_gb.bmp",
     "GdkPixbuf's BMP loader allocated the 1.2 GB that the info header's length claimed", true,
     "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "wmf_max_record_claims_512_mb.wmf",
     "the WMF decoder allocated the 512 MB that the header's largest record claimed", true,
     "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "bmp_claims_4_billion_colours.bmp",
     "GdkPixbuf's BMP loader allocated the 16 GB colour table that the colours-used count claimed",
     true, "Error: File not found: textures/fuzz.img\n"},
    {"picture_route", "gif_0_pixels_wide.gif",
     "a decoded GIF 0 pixels wide was scaled by 1 / 0, a NaN converted to int", true,
     "Error: File not found: textures/fuzz.img\n"},
};

class KeptFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(KeptFinding, GivesItsMessageNow) {
  const Finding& f = GetParam();
  SCOPED_TRACE(f.fault);
  const std::string bytes = readBytes(fs::path(FUZZ_DIR) / "regressions" / f.target / f.file);
  ASSERT_FALSE(bytes.empty()) << "missing input " << f.file;
  fuzzing::WorkFolder folder;
  const fuzzing::Outcome outcome = harnesses().at(f.target)(bytes);
  EXPECT_EQ(outcome.refused, f.refused);
  EXPECT_EQ(outcome.message, f.message);
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFinding, ::testing::ValuesIn(FINDINGS),
                         [](const ::testing::TestParamInfo<Finding>& info) {
                           std::string name = std::string(info.param.target) + "_" + info.param.file;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Inputs near 1 MB that once took minutes: every group or material name was searched for
// from the head of its list, so the time grew with the square of the file. Made here rather
// than kept as files.
struct LargeInput {
  const char* name;
  const char* fault;
  std::function<std::string()> make;
};
void PrintTo(const LargeInput& c, std::ostream* os) { *os << c.name; }

constexpr int MEGABYTE = 1 << 20;

std::string repeatUpTo(const std::string& head, const std::function<std::string(int)>& line,
                       int bytes) {
  std::string text = head;
  for (int i = 0; text.size() < static_cast<size_t>(bytes); ++i) text += line(i);
  return text;
}

const LargeInput LARGE_INPUTS[] = {
    {"many_groups", "each \"g\" searched every group made before it",
     [] {
       return repeatUpTo("v 0 0 0\nv 1 0 0\nv 0 1 0\n",
                         [](int i) { return "g g" + std::to_string(i) + "\nf 1 2 3\n"; },
                         MEGABYTE - 1);
     }},
    {"many_materials", "each \"usemtl\" searched every material of the library",
     [] {
       const std::string library =
           repeatUpTo("", [](int i) { return "newmtl m" + std::to_string(i) + "\n"; }, MEGABYTE / 2);
       return repeatUpTo("mtllib fuzz.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                         [](int i) { return "usemtl m" + std::to_string(i * 7 % 50000) + "\n"; },
                         MEGABYTE / 2) +
              '\0' + library;
     }},
};

class LargeModel : public ::testing::TestWithParam<LargeInput> {};

TEST_P(LargeModel, IsReadAndPrepared) {
  SCOPED_TRACE(GetParam().fault);
  fuzzing::WorkFolder folder;
  const fuzzing::Outcome outcome = fuzzing::modelPath(GetParam().make());
  EXPECT_FALSE(outcome.refused) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(OneMegabyte, LargeModel, ::testing::ValuesIn(LARGE_INPUTS),
                         [](const ::testing::TestParamInfo<LargeInput>& info) {
                           return std::string(info.param.name);
                         });

// Every textured group loads its texture anew, so a model of many small groups could hold its
// texture thousands of times over: past the texture memory limit the loads are refused.
TEST(TextureMemory, LoadsPastTheLimitAreRefusedWithAMessage) {
  fuzzing::WorkFolder folder;
  std::string model = "mtllib fuzz.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n";
  for (int group = 0; group < 4; ++group) {
    model += "g g" + std::to_string(group) + "\nusemtl wood\nf 1/1 2/2 3/3\n";
  }
  setTextureMemoryLimit(24);  // two of the harness's 2 by 2 TGA textures, 12 bytes each
  ::testing::internal::CaptureStdout();
  const fuzzing::Outcome outcome = fuzzing::modelPath(model + '\0' + "newmtl wood\nmap_Kd fuzz.tga\n");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  setTextureMemoryLimit(TEXTURE_MEMORY_LIMIT);
  EXPECT_FALSE(outcome.refused) << outcome.message;
  const std::string refusal = "Error: Texture memory exhausted: " + folder.path() +
                              "/textures/fuzz.tga not loaded (24 bytes held).\n";
  size_t refusals = 0;
  for (size_t at = printed.find(refusal); at != std::string::npos; at = printed.find(refusal, at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 2u) << printed;
}

// Every kept input has its case above, so none is kept without its message checked.
TEST(KeptFindings, EveryInputHasACase) {
  std::set<std::string> listed;
  for (const Finding& f : FINDINGS) listed.insert(std::string(f.target) + "/" + f.file);
  for (const auto& target : fs::directory_iterator(fs::path(FUZZ_DIR) / "regressions")) {
    for (const auto& input : fs::directory_iterator(target.path())) {
      const std::string name = target.path().filename().string() + "/" + input.path().filename().string();
      EXPECT_TRUE(listed.count(name)) << name << " has no case in FINDINGS";
    }
  }
}

// The seed inputs are well-formed files: every reader accepts every one of its seeds.
TEST(SeedCorpora, EverySeedIsAccepted) {
  for (const auto& [target, harness] : harnesses()) {
    for (const auto& seed : fs::directory_iterator(fs::path(FUZZ_DIR) / "corpus" / target)) {
      SCOPED_TRACE(target + "/" + seed.path().filename().string());
      fuzzing::WorkFolder folder;
      const fuzzing::Outcome outcome = harness(readBytes(seed.path()));
      EXPECT_FALSE(outcome.refused) << outcome.message;
    }
  }
}

}  // namespace
