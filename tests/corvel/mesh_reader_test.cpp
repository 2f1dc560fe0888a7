// The counted OBJ subset: what a good file yields and how every kind of bad file is refused.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "corvel/mesh_reader.h"

namespace corvel {

namespace {

// The cases below show that a count is read from the text right after the header's first 'r':
// "vertex count 8" yields "tex". Each record is a keyword followed by its numbers, and a face
// corner takes the form vertex//normal with 1-based indices.
const char* const TRIANGLE = R"(# one face, number 3
v 0 0 0
v 1 0 0
v 0 1 0
# vn: number 2
vn 0 0 1
vn 0 0 -1
# faces: number 1
f 3//1 1//2 2//1
)";

TEST(MeshReader, ReadsCountsAndTurnsIndicesZeroBased) {
  MeshData mesh;
  std::string error;
  ASSERT_TRUE(parseMesh(TRIANGLE, "t.obj", mesh, error)) << error;
  ASSERT_EQ(3u, mesh.vertices.size());
  ASSERT_EQ(2u, mesh.normals.size());
  ASSERT_EQ(1u, mesh.faces.size());
  EXPECT_TRUE(mesh.vertices[1] == (Vector3{1, 0, 0}));
  EXPECT_TRUE(mesh.normals[1] == (Vector3{0, 0, -1}));
  const MeshFace& f = mesh.faces[0];
  // The face "3//1 1//2 2//1" becomes vertices 2, 0, 1 and normals 0, 1, 0: each index minus one.
  EXPECT_EQ(2, f.vertex[0]);
  EXPECT_EQ(0, f.vertex[1]);
  EXPECT_EQ(1, f.vertex[2]);
  EXPECT_EQ(0, f.normal[0]);
  EXPECT_EQ(1, f.normal[1]);
  EXPECT_EQ(0, f.normal[2]);
}

TEST(MeshReader, KeywordsAndSlashesAreTakenWhateverTheyAre) {
  MeshData mesh;
  std::string error;
  // The first token of each record is skipped whatever it is, and so are the two characters
  // between a vertex and a normal index. So "g 1##1 1::1 1..1" reads as a face.
  ASSERT_TRUE(parseMesh("number 1 x 1 2 3 number 1 ab 0 0 1 number 1 g 1##1 1::1 1..1", "t.obj", mesh, error)) << error;
  EXPECT_TRUE(mesh.vertices[0] == (Vector3{1, 2, 3}));
  EXPECT_EQ(0, mesh.faces[0].vertex[2]);
}

// An empty block's following count is read at once: no second header is looked for.
TEST(MeshReader, EmptyBlocksReadTheNextCountDirectly) {
  MeshData mesh;
  std::string error;
  // The vertex count is 0, the next 0 is the normal count read at once, and the last 0 is the face
  // count.
  ASSERT_TRUE(parseMesh("number 0 0 0", "t.obj", mesh, error)) << error;
  EXPECT_TRUE(mesh.vertices.empty() && mesh.normals.empty() && mesh.faces.empty());

  ASSERT_TRUE(parseMesh("number 0\n1\nvn 0 0 1\nfaces, number 0\n", "t.obj", mesh, error)) << error;
  EXPECT_EQ(1u, mesh.normals.size());

  // A header after an empty block is not skipped, so its text is taken for the count.
  EXPECT_FALSE(parseMesh("number 0\n# vn: number 0\n", "t.obj", mesh, error));
  EXPECT_NE(std::string::npos, error.find("t.obj:2: the normal count is not a whole number")) << error;
}

TEST(MeshReader, ReadsTheDataFilesOfTheScene) {
  for (const char* name : {"cube.obj", "plane2.obj"}) {
    MeshData mesh;
    std::string error;
    // DATA_DIR comes from the build. Both files hold 8 vertices, 6 normals and 12 triangles.
    ASSERT_TRUE(readMeshFile(std::string(DATA_DIR) + "/" + name, mesh, error)) << error;
    EXPECT_EQ(8u, mesh.vertices.size()) << name;
    EXPECT_EQ(6u, mesh.normals.size()) << name;
    EXPECT_EQ(12u, mesh.faces.size()) << name;
  }
}

TEST(MeshReader, FileThatCannotBeOpenedSaysSoOnStandardError) {
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/missing.obj", "/nonexistent/missing.obj: cannot open the mesh file (No such file or directory)"},
      {DATA_DIR, std::string(DATA_DIR) + ": cannot open the mesh file (it is a folder)"},
  };
  for (const auto& [fileName, message] : cases) {
    MeshData mesh;
    std::string error;
    ::testing::internal::CaptureStderr();
    // Opening failures are reported twice: a fixed line on standard error, and the file name with
    // the system's reason in error. A folder gets its own reason.
    const bool read = readMeshFile(fileName, mesh, error);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read);
    EXPECT_EQ(" opening failed!\n", stderrText);
    EXPECT_EQ(message, error);
  }
}

struct BadMesh {
  const char* name;
  const char* text;
  const char* message;  // the whole "file:line: what" the reader must give, or its start
};

class MeshReaderRefuses : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshReaderRefuses, WithFileLineAndReason) {
  MeshData mesh;
  std::string error;
  EXPECT_FALSE(parseMesh(GetParam().text, "bad.obj", mesh, error));
  // rfind(message, 0) is 0 only when error starts with message, so a listed prefix is enough.
  EXPECT_EQ(0u, error.rfind(GetParam().message, 0)) << "actual message: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshReaderRefuses,
    ::testing::Values(
        BadMesh{"EmptyFile", "", "bad.obj:1: the file ends before the vertex count"},
        BadMesh{"NoHeaderLetter", "v 0 0 0\nv 1 1 1\n", "bad.obj:3: the file ends before the vertex count"},
        BadMesh{"CountMissing", "number\n", "bad.obj:2: the file ends where the vertex count should stand"},
        BadMesh{"CountNotANumber", "vertex count 8\n", "bad.obj:1: the vertex count is not a whole number in range: \"tex\""},
        BadMesh{"CountTooLarge", "number 99999999999\n", "bad.obj:1: the vertex count is not a whole number in range"},
        BadMesh{"NegativeCount", "number -2\nv 0 0 0\n", "bad.obj:1: the vertex count is negative: -2"},
        BadMesh{"NegativeFaceCount", "number 1 v 0 0 0 number 1 vn 0 0 1\nnumber -1", "bad.obj:2: the face count is negative"},
        BadMesh{"VerticesCutShort", "number 2\nv 0 0 0\nv 1 1", "bad.obj:3: the file ends inside vertex 2 of 2"},
        BadMesh{"HugeCountShortFile", "number 2147483647\nv 0 0 0\n", "bad.obj:3: the file ends inside vertex 2 of 2147483647"},
        BadMesh{"CoordinateNotANumber", "number 1\nv 0 zero 0\n", "bad.obj:2: vertex 1: expected a number, found \"zero\""},
        BadMesh{"NoNormalHeader", "number 1\nv 0 0 0\n", "bad.obj:3: the file ends before the normal count"},
        BadMesh{"NoFaceHeader", "number 1\nv 0 0 0\nnumber 1\nvn 0 0 1\n", "bad.obj:5: the file ends before the face count"},
        BadMesh{"FaceCutShort", "number 1 v 0 0 0 number 1 vn 0 0 1 number 1\nf 1//1 1//1", "bad.obj:2: the file ends inside face 1 of 1"},
        BadMesh{"TextureIndices", "number 1 v 0 0 0 number 1 vn 0 0 1 number 1\nf 1/1/1 1/1/1 1/1/1",
                "bad.obj:2: face 1: expected a whole-number index"},
        BadMesh{"VertexIndexZero", "number 1 v 0 0 0 number 1 vn 0 0 1 number 1\nf 0//1 1//1 1//1",
                "bad.obj:2: face 1: vertex index 0 is outside its array (valid are 1..1)"},
        BadMesh{"VertexIndexPastEnd", "number 1 v 0 0 0 number 1 vn 0 0 1 number 1\nf 1//1 1//1 2//1",
                "bad.obj:2: face 1: vertex index 2 is outside its array (valid are 1..1)"},
        BadMesh{"NegativeNormalIndex", "number 1 v 0 0 0 number 1 vn 0 0 1 number 1\nf 1//-3 1//1 1//1",
                "bad.obj:2: face 1: normal index -3 is outside its array"},
        BadMesh{"NormalIndexWithoutNormals", "number 1 v 0 0 0 number 0 1\nf 1//1 1//1 1//1",
                "bad.obj:2: face 1: normal index 1 is outside its array (there are none)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::string cubeText() {
  std::ifstream file(std::string(DATA_DIR) + "/cube.obj");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every cut of a good file is either refused with a message about that file or, once nothing
// but the final line end is missing, read whole: never a loop, a crash or a partial mesh.
TEST(MeshReaderRobustness, EveryTruncationIsRefusedUntilTheFileIsWhole) {
  const std::string text = cubeText();
  // whole is the length up to the last character that is not a space or line end. Any longer
  // prefix differs only by trailing blanks and must read, while any shorter one must be refused.
  const size_t whole = text.find_last_not_of(" \n") + 1;
  for (size_t length = 0; length < text.size(); ++length) {
    MeshData mesh;
    std::string error;
    const bool read = parseMesh(text.substr(0, length), "cube.obj", mesh, error);
    // ASSERT stops at the first wrong cut instead of reporting hundreds of later ones.
    ASSERT_EQ(length >= whole, read) << "cut after " << length << " bytes: " << error;
    if (read) {
      EXPECT_EQ(12u, mesh.faces.size());
    } else {
      ASSERT_EQ(0u, error.rfind("cube.obj:", 0)) << error;
    }
  }
}

// Every byte replaced in turn by characters that break numbers, counts and indices: whatever
// is read, every face index stays inside its array.
TEST(MeshReaderRobustness, ChangedBytesNeverYieldIndicesOutsideTheArrays) {
  const std::string text = cubeText();
  for (size_t at = 0; at < text.size(); ++at) {
    // These replacements change digits and signs, turn numbers into words and shift line ends,
    // hitting counts, coordinates and indices in turn.
    for (char replacement : {'9', '-', 'r', 'x', '\n'}) {
      std::string changed = text;
      changed[at] = replacement;
      MeshData mesh;
      std::string error;
      if (!parseMesh(changed, "cube.obj", mesh, error)) {
        // A refused file still has to name cube.obj at the start of its message.
        ASSERT_EQ(0u, error.rfind("cube.obj:", 0)) << error;
        continue;
      }
      // Whatever an altered file yields, each stored index must be 0-based and below its array's
      // size.
      for (const MeshFace& face : mesh.faces) {
        for (int corner = 0; corner < 3; ++corner) {
          ASSERT_GE(face.vertex[corner], 0);
          ASSERT_LT(face.vertex[corner], static_cast<int>(mesh.vertices.size()));
          ASSERT_GE(face.normal[corner], 0);
          ASSERT_LT(face.normal[corner], static_cast<int>(mesh.normals.size()));
        }
      }
    }
  }
}

}  // namespace

}  // namespace corvel
