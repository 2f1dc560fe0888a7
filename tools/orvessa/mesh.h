// The fish as the OBJ file will hold it: positions, texture coordinates, and faces gathered
// in sections, one section per "g" statement of the file. Normals are not stored here; the
// OBJ writer derives one per vertex from the faces around it.
#pragma once

#include "vec3.h"

#include <string>
#include <vector>

// Which indices a face writes for each corner; the four face forms of the OBJ format.
enum class FaceForm {
  Vertex,                // f v v v
  VertexTexture,         // f v/vt v/vt v/vt
  VertexNormal,          // f v//vn v//vn v//vn
  VertexTextureNormal,   // f v/vt/vn v/vt/vn v/vt/vn
};

bool formHasTexture(FaceForm form);
bool formHasNormal(FaceForm form);

// 0-based indices into the mesh's arrays; the writer adds 1. texCoord is -1 when the face's
// form has no texture coordinates.
struct Corner {
  int vertex = -1;
  int texCoord = -1;
};

struct Face {
  std::vector<Corner> corners;  // counter-clockwise seen from outside
  FaceForm form = FaceForm::Vertex;
};

struct TexCoord {
  double u = 0.0;
  double v = 0.0;
};

// One "g" statement and the faces after it. The same group name may appear in two sections;
// the file then names the group twice.
struct Section {
  std::string group;
  std::string material;
  std::string comment;  // one line, written as "# ..." before the group statement
  std::string smoothing;  // argument of the "s" statement: "1", "2", "off"
  std::vector<Face> faces;
};

class Mesh {
 public:
  int addVertex(Vec3 position);
  int addTexCoord(double u, double v);

  // Starts a new section; later faces go into it.
  void beginSection(const std::string& group, const std::string& material,
                    const std::string& smoothing, const std::string& comment);

  // Adds a face whose corners are taken in the given order or reversed, whichever makes its
  // normal point along `outward`: the model's renderer derives its smooth normals from the
  // corner order, so a face wound the wrong way would be shaded as if lit from behind.
  void addFace(std::vector<Corner> corners, FaceForm form, Vec3 outward);

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<TexCoord>& texCoords() const { return texCoords_; }
  const std::vector<Section>& sections() const { return sections_; }

  // Sum of the corner counts less two per face: the triangles of the fan split.
  int triangleCount() const;

  // Newell's normal of a polygon: twice its area times its unit normal, exact for planar
  // polygons and the least-squares plane for warped quads.
  Vec3 areaNormal(const std::vector<Corner>& corners) const;

 private:
  std::vector<Vec3> vertices_;
  std::vector<TexCoord> texCoords_;
  std::vector<Section> sections_;
};
