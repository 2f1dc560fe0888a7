/*
 * Checks the OBJ reader: the fixture writes text to models/test.obj in a temporary directory and
 * reads it back. A face's vertices are grouped into the forms v, v/t, v//n or v/t/n. A face fans
 * into triangles, and relative indices count back from what was read before the face. Group and
 * material state comes from g, usemtl and mtllib. glmReadOBJ ends the process on a missing file or
 * an unknown token. readObjModel returns a ReadError for bad input. Its messages name the function
 * that refused, which is _glmFirstPass for syntax and counts and objSecondPass for indices, along
 * with the file, the line and the value.
 */
#include "lumet/assets/obj_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "asset_test_helpers.h"

using namespace raytrace;
using namespace lumet;

namespace {

using assettest::literal;

class ObjReaderTest : public ::testing::Test {
 protected:
  // Writes the OBJ text to models/test.obj (and any library beside it) and reads it.
  std::unique_ptr<ObjModel> read(const std::string& obj) { return glmReadOBJ(write(obj)); }
  // Returns the full path written, which glmReadOBJ and the error checks use.
  std::string write(const std::string& obj) {
    return assettest::writeText(dir.path(), "models/test.obj", obj);
  }
  // Libraries go beside the model, because mtllib names are resolved against the model's folder.
  void writeLibrary(const std::string& name, const std::string& mtl) {
    assettest::writeText(dir.path(), "models/" + name, mtl);
  }
  // Recomputed from the fixture's directory, so it matches the path that write returned.
  std::string path() const { return (dir / "models/test.obj").string(); }

  testsupport::TempDir dir;
};

// Nine of each element, so that every index below 10 is valid.
const std::string NINE_OF_EACH =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nv 2 0 0\nv 2 1 0\nv 3 0 0\nv 3 1 0\nv 4 0 0\n"
    "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nvt .5 0\nvt .5 1\nvt 0 .5\nvt 1 .5\nvt .5 .5\n"
    "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n";

using Corners = std::array<int, 3>;
// Expected vertex, texture and normal indices for one triangle's three corners.
struct ExpectedTriangle {
  Corners vertex, texCoord, normal;
};
struct FaceCase {
  const char* name;
  const char* face;
  std::vector<ExpectedTriangle> triangles;
};
// Makes gtest show a parameter by its case name rather than as a byte dump.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class FaceForms : public ObjReaderTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceForms, FillOnlyTheIndicesTheFormCarriesAndSplitIntoAFan) {
  const FaceCase& c = GetParam();
  // The face follows nine of each element, so -1 means element 9 and every index up to 9 is in
  // range.
  auto model = read(NINE_OF_EACH + c.face + "\n");
  ASSERT_EQ(model->triangleCount, c.triangles.size());
  for (size_t i = 0; i < c.triangles.size(); ++i) {
    const ObjTriangle& t = model->triangles[i];
    SCOPED_TRACE("triangle " + std::to_string(i));
    // The three index arrays are compared as whole corner triples, so a swapped corner fails.
    EXPECT_EQ(Corners({t.vertexIndex[0], t.vertexIndex[1], t.vertexIndex[2]}), c.triangles[i].vertex);
    EXPECT_EQ(Corners({t.texCoordIndex[0], t.texCoordIndex[1], t.texCoordIndex[2]}),
              c.triangles[i].texCoord);
    EXPECT_EQ(Corners({t.normalIndex[0], t.normalIndex[1], t.normalIndex[2]}), c.triangles[i].normal);
  }
}

// -1 marks an index that the face's form does not carry, for example texture and normal indices in
// a bare "f 1 2 3".
const Corners NONE{-1, -1, -1};
// An n-sided face fans from its first corner into n - 2 triangles (1,i,i+1): the quad gives
// (1,2,3) and (1,3,4), and the pentagon gives three. Relative -3 after nine elements is 9 - 3 + 1
// = 7, and -4 is 6. On the last line, the second "f" is not a vertex, so it ends the first face
// and starts a new one.
INSTANTIATE_TEST_SUITE_P(
    ObjReader, FaceForms,
    ::testing::Values(
        FaceCase{"bare", "f 1 2 3", {{{1, 2, 3}, NONE, NONE}}},
        FaceCase{"vertexTexture", "f 1/4 2/5 3/6", {{{1, 2, 3}, {4, 5, 6}, NONE}}},
        FaceCase{"vertexNormal", "f 1//7 2//8 3//9", {{{1, 2, 3}, NONE, {7, 8, 9}}}},
        FaceCase{"all", "f 1/4/7 2/5/8 3/6/9", {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
        FaceCase{"quad", "f 1 2 3 4", {{{1, 2, 3}, NONE, NONE}, {{1, 3, 4}, NONE, NONE}}},
        FaceCase{"pentagonFan",
                 "f 1/1 2/2 3/3 4/4 5/5",
                 {{{1, 2, 3}, {1, 2, 3}, NONE}, {{1, 3, 4}, {1, 3, 4}, NONE},
                  {{1, 4, 5}, {1, 4, 5}, NONE}}},
        FaceCase{"quadWithNormals",
                 "f 1//9 2//8 3//7 4//6",
                 {{{1, 2, 3}, NONE, {9, 8, 7}}, {{1, 3, 4}, NONE, {9, 7, 6}}}},
        // -1 is the last element read before the face: the ninth of each here.
        FaceCase{"relative", "f -3/-3/-1 -2/-2/-2 -1/-1/-3", {{{7, 8, 9}, {7, 8, 9}, {9, 8, 7}}}},
        FaceCase{"relativeQuadMixedWithAbsolute",
                 "f -4 2 -2 9",
                 {{{6, 2, 8}, NONE, NONE}, {{6, 8, 9}, NONE, NONE}}},
        FaceCase{"nextStatementOnTheSameLine",
                 "f 1 2 3 f 4 5 6",
                 {{{1, 2, 3}, NONE, NONE}, {{4, 5, 6}, NONE, NONE}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Exporters write each part's faces after its own vertices, with relative indices.
TEST_F(ObjReaderTest, RelativeIndicesCountBackFromWhatWasReadBeforeTheFace) {
  // The first face comes after 4 vertices, so -4 is vertex 1. The second comes after 7, so -3 is
  // vertex 5, not 4 as it would be if counted from the file's end of 7.
  auto model = read("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                    "f -4/-4 -3/-3 -2/-2 -1/-1\n"
                    "v 0 0 1\nv 1 0 1\nv 0 1 1\nf -3 -2 -1\n");
  ASSERT_EQ(model->triangleCount, 3u);
  const auto corners = [&](int t) {
    const ObjTriangle& tri = model->triangles[t];
    return Corners{tri.vertexIndex[0], tri.vertexIndex[1], tri.vertexIndex[2]};
  };
  EXPECT_EQ(corners(0), (Corners{1, 2, 3}));
  EXPECT_EQ(corners(1), (Corners{1, 3, 4}));
  EXPECT_EQ(corners(2), (Corners{5, 6, 7}));
  // The quad's second fan triangle carries texture indices 1, 3, 4 along with its vertices.
  const ObjTriangle& textured = model->triangles[1];
  EXPECT_EQ(Corners({textured.texCoordIndex[0], textured.texCoordIndex[1], textured.texCoordIndex[2]}),
            (Corners{1, 3, 4}));
}

TEST_F(ObjReaderTest, ReadsElementsIntoOneBasedArrays) {
  // This shows that "5e1" and ".25" parse as floats, that the third vt value is ignored, and that
  // "o" and "s" lines are accepted and leave no trace.
  auto model = read(
      "# a comment\no thing\ns 1\nv 1 2 3\nv -4.5 5e1 .25\nvt 0.5 0.5 0\nvt 0.25 0.75\n"
      "vn 0 1 0\nf 1/1/1 2/2/1 1/1/1\n");
  // The model keeps the path as it was passed in.
  EXPECT_EQ(model->path, path());
  ASSERT_EQ(model->vertexCount, 2u);
  ASSERT_EQ(model->vertices.size(), 3u);
  EXPECT_EQ(model->vertices[1].x, 1.0f);
  EXPECT_EQ(model->vertices[2].x, -4.5f);
  EXPECT_EQ(model->vertices[2].y, 50.0f);
  EXPECT_EQ(model->vertices[2].z, 0.25f);
  // The three-value texture coordinate counts once and keeps (0.5, 0.5).
  ASSERT_EQ(model->texCoordCount, 2u);
  EXPECT_EQ(model->texCoords[1].u, 0.5f);
  EXPECT_EQ(model->texCoords[1].v, 0.5f);
  EXPECT_EQ(model->texCoords[2].u, 0.25f);
  EXPECT_EQ(model->texCoords[2].v, 0.75f);
  ASSERT_EQ(model->normalCount, 1u);
  EXPECT_EQ(model->normals[1].y, 1.0f);
  // Facet normals and materials stay empty until computed or named by mtllib.
  EXPECT_EQ(model->facetNormalCount, 0u);
  EXPECT_TRUE(model->facetNormals.empty());
  EXPECT_EQ(model->materialCount, 0u);
  EXPECT_TRUE(model->materials.empty());
  EXPECT_TRUE(model->materialLibrary.empty());
}

TEST_F(ObjReaderTest, WithoutNormalOrTextureLinesThoseArraysAreAbsent) {
  // With no vt or vn lines, those arrays stay empty, not even holding the placeholder slot that
  // vertices get.
  auto model = read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  EXPECT_EQ(model->normalCount, 0u);
  EXPECT_TRUE(model->normals.empty());
  EXPECT_EQ(model->texCoordCount, 0u);
  EXPECT_TRUE(model->texCoords.empty());
  EXPECT_EQ(model->triangleCount, 1u);
}

std::vector<std::string> groupNames(const ObjModel& model) {
  std::vector<std::string> names;
  // Groups form a singly linked list from model.groups through next, and the names are returned in
  // list order.
  for (const ObjGroup* g = model.groups; g != nullptr; g = g->next) names.push_back(g->name);
  return names;
}

std::vector<uint32_t> groupTriangles(const ObjModel& model, const std::string& name) {
  // findGroup returns null for an unknown name, which gives an empty list here.
  const ObjGroup* group = findGroup(model, name);
  if (group == nullptr) return {};
  // The stored index array must be exactly triangleCount long. Only that prefix is returned.
  EXPECT_EQ(group->triangleIndices.size(), group->triangleCount);
  return std::vector<uint32_t>(group->triangleIndices.begin(),
                               group->triangleIndices.begin() + group->triangleCount);
}

TEST_F(ObjReaderTest, WithoutGroupStatementsEverythingIsInDefault) {
  // The quad fans into two triangles, so default holds triangles 0, 1 and 2.
  auto model = read(NINE_OF_EACH + "f 1 2 3\nf 1 2 3 4\n");
  EXPECT_EQ(model->groupCount, 1u);
  EXPECT_EQ(groupNames(*model), std::vector<std::string>{"default"});
  EXPECT_EQ(groupTriangles(*model, "default"), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(ObjReaderTest, GroupsRunNewestFirstAndARepeatedGroupCollectsItsFaces) {
  // Each new group is put at the head of the list. A repeated "g a" adds to the existing a rather
  // than making a fourth group. So a holds triangles 1 and 4, and b holds the quad's two
  // triangles, 2 and 3.
  auto model = read(NINE_OF_EACH +
                    "f 1 2 3\n"          // before any group: default
                    "g a\nf 1 2 3\n"
                    "g b\nf 1 2 3 4\n"
                    "g a\nf 4 5 6\n");
  EXPECT_EQ(model->groupCount, 3u);
  EXPECT_EQ(groupNames(*model), (std::vector<std::string>{"b", "a", "default"}));
  EXPECT_EQ(groupTriangles(*model, "default"), std::vector<uint32_t>{0});
  EXPECT_EQ(groupTriangles(*model, "a"), (std::vector<uint32_t>{1, 4}));
  EXPECT_EQ(groupTriangles(*model, "b"), (std::vector<uint32_t>{2, 3}));
  EXPECT_EQ(findGroup(*model, "A"), nullptr);  // names are case-sensitive
}

TEST_F(ObjReaderTest, GroupsTakeTheCurrentMaterialAndInheritIt) {
  writeLibrary("lib.mtl", "newmtl x\nKa 1 0 0\nnewmtl y\nKa 0 1 0\n");
  // Indices follow the library: default 0, x 1, y 2. A group without usemtl takes the material
  // current when it was made.
  auto model = read(NINE_OF_EACH +
                    "mtllib lib.mtl\n"
                    "g a\nusemtl y\nf 1 2 3\n"
                    "g b\nf 1 2 3\n"  // no usemtl: inherits y
                    "g c\nusemtl x\nf 1 2 3\n");
  EXPECT_EQ(model->materialLibrary, "lib.mtl");
  ASSERT_EQ(model->materialCount, 3u);
  EXPECT_EQ(findGroup(*model, "default")->materialIndex, 0u);
  EXPECT_EQ(findGroup(*model, "a")->materialIndex, 2u);
  EXPECT_EQ(findGroup(*model, "b")->materialIndex, 2u);
  EXPECT_EQ(findGroup(*model, "c")->materialIndex, 1u);
}

TEST_F(ObjReaderTest, UnknownMaterialIsReportedAndSelectsDefault) {
  writeLibrary("lib.mtl", "newmtl x\n");
  ::testing::internal::CaptureStdout();
  // The unknown name is reported on standard output with the message shown, including its double
  // space. It sets material 0, overriding the earlier x.
  auto model = read(NINE_OF_EACH + "mtllib lib.mtl\ng a\nusemtl x\nusemtl nope\nf 1 2 3\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "_glmFindMaterial():  can't find material \"nope\".\n");
  EXPECT_EQ(findGroup(*model, "a")->materialIndex, 0u);
}

TEST_F(ObjReaderTest, ACommentLongerThanABufferIsSkippedWhole) {
  // The tail of a long line must not be read as statements of its own.
  auto model = read(NINE_OF_EACH + "# " + std::string(200, '.') + " f 1 2 3 vp\nf 1 2 3\n");
  EXPECT_EQ(model->triangleCount, 1u);
}

TEST_F(ObjReaderTest, MissingFileEndsTheProgramOnStandardError) {
  // The process ends with status 1 and the message on standard error.
  const std::string missing = (dir / "models/none.obj").string();
  EXPECT_EXIT(
      {
        assettest::keepOnlyStderr();
        glmReadOBJ(missing);
      },
      ::testing::ExitedWithCode(1),
      literal("glmReadOBJ() failed: can't open data file \"" + missing + "\".\n"));
}

TEST_F(ObjReaderTest, UnknownVertexStatementEndsTheProgramOnStandardOutput) {
  // "vp" is refused by the first pass, which reports it on standard output, not standard error.
  write("v 0 0 0\nvp 0.5 0.5\n");
  EXPECT_EXIT(
      {
        assettest::keepOnlyStdout();
        glmReadOBJ(path());
      },
      ::testing::ExitedWithCode(1), literal("_glmFirstPass(): Unknown token \"vp\".\n"));
}

// Input the reader refuses: each returns a message for standard error naming the function,
// the file, the line and the offending value (glmReadOBJ prints it and ends with status 1).
struct BadInput {
  // The test name, the OBJ text, and the expected message after "<path> line ".
  const char* name;
  std::string obj;
  // The message starts with the line number, so std::stoi on it gives the expected error line.
  std::string message;  // after "<path> line "
  // The function name at the start of the message shows which pass refused the input.
  const char* function;
};
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class RefusedInput : public ObjReaderTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(RefusedInput, IsRefusedNamingFileLineAndValue) {
  const BadInput& c = GetParam();
  write(c.obj);
  // readObjModel reports instead of exiting, so a refusal can be checked in-process. Its value is
  // then null.
  const ReadResult<std::unique_ptr<ObjModel>> result = readObjModel(path());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.value, nullptr);
  EXPECT_EQ(result.error->message, std::string(c.function) + "(): " + path() + " line " + c.message);
  EXPECT_EQ(result.error->stream, MessageStream::Error);
  EXPECT_EQ(result.error->file, path());
  EXPECT_EQ(result.error->line, std::stoi(c.message));
}

const std::string TRIANGLE = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";  // lines 1-5
// 128 characters is one more than the 127 allowed. The message quotes only the first 32
// characters, followed by "...".
const std::string LONG_NAME(128, 'n');

INSTANTIATE_TEST_SUITE_P(
    ObjReader, RefusedInput,
    ::testing::Values(
        BadInput{"vertexZero", TRIANGLE + "f 0 1 2\n",
                 "6: vertex index 0 is out of range; the file has 3 vertices.\n", "objSecondPass"},
        BadInput{"vertexBeforeTheFirst", TRIANGLE + "f 1 2 -4\n",
                 "6: vertex index -4 is out of range; the file has 3 vertices.\n", "objSecondPass"},
        // Relative indices count back from what was read before the face, not from the end.
        BadInput{"vertexBeforeTheFirstReadSoFar", "v 0 0 0\nv 1 0 0\nf -1 -2 -3\nv 0 1 0\n",
                 "3: vertex index -3 is out of range; the file has 3 vertices.\n", "objSecondPass"},
        BadInput{"vertexBeyond", TRIANGLE + "f 1 2 3\nf 1\n2\n4\n",
                 "9: vertex index 4 is out of range; the file has 3 vertices.\n", "objSecondPass"},
        BadInput{"vertexHuge", TRIANGLE + "f 1 2 99999999999\n",
                 "6: vertex index 2147483647 is out of range; the file has 3 vertices.\n",
                 "objSecondPass"},
        BadInput{"texCoordZero", TRIANGLE + "f 1/1 2/0 3/1\n",
                 "6: texture coordinate index 0 is out of range; the file has 1 texture "
                 "coordinates.\n",
                 "objSecondPass"},
        BadInput{"texCoordBeyond", TRIANGLE + "f 1/1/1 2/1/1 3/2/1\n",
                 "6: texture coordinate index 2 is out of range; the file has 1 texture "
                 "coordinates.\n",
                 "objSecondPass"},
        BadInput{"normalNegative", TRIANGLE + "f 1//1 2//-3 3//1\n",
                 "6: normal index -3 is out of range; the file has 1 normals.\n", "objSecondPass"},
        BadInput{"normalWithoutNormals", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n",
                 "4: normal index 1 is out of range; the file has 0 normals.\n", "objSecondPass"},
        BadInput{"twoVertices", TRIANGLE + "f 1 2\ng next\n",
                 "6: a face needs at least 3 vertices, this one has 2.\n", "_glmFirstPass"},
        BadInput{"noVertexAtTheEnd", TRIANGLE + "f",
                 "6: a face needs at least 3 vertices, this one has 0.\n", "_glmFirstPass"},
        BadInput{"notAVertex", TRIANGLE + "f a b c\n",
                 "6: face vertex \"a\" is not of the form v, v/t, v//n or v/t/n.\n",
                 "_glmFirstPass"},
        BadInput{"mixedForms", TRIANGLE + "f 1/1 2/1 3\n",
                 "6: face vertex \"3\" does not have the form of the face's first vertex "
                 "\"1/1\".\n",
                 "_glmFirstPass"},
        BadInput{"trailingText", TRIANGLE + "f 1 2 3x\n",
                 "6: face vertex \"3x\" does not have the form of the face's first vertex "
                 "\"1\".\n",
                 "_glmFirstPass"},
        BadInput{"longGroupName", TRIANGLE + "g " + LONG_NAME + "\n",
                 "6: \"" + LONG_NAME.substr(0, 32) + "...\" is longer than 127 characters.\n",
                 "_glmFirstPass"},
        BadInput{"longToken", TRIANGLE + "x" + LONG_NAME + "\n",
                 "6: \"x" + LONG_NAME.substr(0, 31) + "...\" is longer than 127 characters.\n",
                 "_glmFirstPass"},
        // The first pass skips the second line (it starts with a number); the second pass
        // reads that number as the vertex's z and then meets a face the first never counted.
        BadInput{"passesDisagree", "v 0 0\n0 f 1 1 1\n",
                 "2: more triangles than the first pass counted.\n", "objSecondPass"},
        BadInput{"passesDisagreeOnVertices", "vt 0 0 v 1 2 3\n",
                 "1: more vertices than the first pass counted.\n", "objSecondPass"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
