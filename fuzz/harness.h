#pragma once

// The fuzz harness: each function feeds one input through a reader the way the programs use
// it, in the current directory, and reports what happened. The fuzz targets call them with
// libFuzzer's bytes; the regression tests replay kept inputs through them in the normal build.
//
// A refused input is an expected outcome: the readers return their refusal, whose message the
// harness returns. Anything the harness finds wrong beyond that,
// such as an accepted model whose triangles name vertices it does not have, aborts with a
// line on standard error, so that the fuzzer keeps the input.

#include <string>

namespace fuzzing {

struct Outcome {
  bool refused = false;  // the reader refused the input
  std::string message;   // what it said when it refused, with the work folder's path cut out
};

// corvel: the bytes as the mesh file "fuzz-mesh.obj", read into a movable body and into an
// immovable one, as the scene reads its cube and its plane.
Outcome meshBody(const std::string& bytes);

// lumet: the bytes up to the first NUL as the model "models/fuzz.obj", the rest as the material
// library "models/fuzz.mtl" (present only when the input holds a NUL), read with glmReadOBJ.
Outcome objReader(const std::string& bytes);

// lumet: the bytes as the material library "models/fuzz.mtl" of an empty model, then every
// material looked up by its name.
Outcome mtlReader(const std::string& bytes);

// lumet: the bytes as the texture "textures/fuzz.tga", loaded and sampled as the renderer does.
Outcome tgaReader(const std::string& bytes);

// lumet: the bytes as the texture "textures/fuzz.img" through the picture route (decoding and
// scaling to a power of two), loaded and sampled.
Outcome pictureRoute(const std::string& bytes);

// lumet: as objReader, then the whole preparation of a model (unitizeModel, scaleModel,
// computeFacetNormals, glmVertexNormals, glmDraw) and ray searches of its box tree. Two small
// textures, "fuzz.tga" and "fuzz.png", lie in "textures/" for the library to name.
Outcome modelPath(const std::string& bytes);

// A fresh temporary folder made the current directory for the life of the object, holding
// the folders "models" and "textures". Removed with everything in it at the end.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace fuzzing
