/*
 * Turns a Mesh into OBJ text built up in one string. buildNormals first decides which vertices
 * need a normal and numbers the distinct "vn" lines. writeObj then emits the header, positions,
 * texture coordinates, normals and sections, with cornerText looking up each corner's normal in
 * that table. Numbers go through formatFixed with a fixed number of decimals per kind, and indices
 * change from the mesh's 0-based to OBJ's 1-based numbering only as they are written.
 */
#include "obj_writer.h"

#include "number_format.h"

#include <map>

namespace {

constexpr int kPositionDecimals = 4;  // 0.1 thousandth of a model unit (the fish is 3 long)
constexpr int kTexCoordDecimals = 4;  // finer than a texel of the 512-texel textures
constexpr int kNormalDecimals = 3;    // direction to within about 0.06 degrees

// Normal index (0-based) per vertex, -1 for vertices that no face with normals uses;
// identical normals share one "vn" line.
struct NormalTable {
  std::vector<int> indexOfVertex;
  std::vector<std::string> lines;
};

std::string tripleText(Vec3 v, int decimals) {
  return formatFixed(v.x, decimals) + " " + formatFixed(v.y, decimals) + " " +
         formatFixed(v.z, decimals);
}

NormalTable buildNormals(const Mesh& mesh) {
  const std::size_t count = mesh.vertices().size();
  // Area normals are summed over every face, including faces that write no normals. A vertex's
  // direction is therefore weighted by the area of all faces touching it, while wanted decides
  // only whether it gets a line.
  std::vector<Vec3> sums(count);
  std::vector<bool> wanted(count, false);
  for (const Section& section : mesh.sections()) {
    for (const Face& face : section.faces) {
      const Vec3 normal = mesh.areaNormal(face.corners);
      for (const Corner& corner : face.corners) {
        sums[corner.vertex] = sums[corner.vertex] + normal;
        if (formHasNormal(face.form)) wanted[corner.vertex] = true;
      }
    }
  }
  NormalTable table;
  table.indexOfVertex.assign(count, -1);
  std::map<std::string, int> indexOfLine;
  // Vertices are visited in index order, so the vn lines are numbered in the order of the first
  // vertex that prints each line.
  for (std::size_t i = 0; i < count; ++i) {
    if (!wanted[i]) continue;
    // Duplicates are found on the printed text. Two vertices whose normals agree to three decimals
    // share one line even if their vectors differ slightly.
    const std::string line = "vn " + tripleText(normalized(sums[i]), kNormalDecimals);
    // When the line is already present, emplace keeps the earlier index, and it->second points at
    // that existing line.
    auto [it, inserted] = indexOfLine.emplace(line, static_cast<int>(table.lines.size()));
    if (inserted) table.lines.push_back(line);
    table.indexOfVertex[i] = it->second;
  }
  return table;
}

std::string cornerText(const Corner& corner, FaceForm form, const NormalTable& normals) {
  const std::string v = std::to_string(corner.vertex + 1);
  // vt is formed for every form. For forms without texture coordinates, texCoord is -1, so this is
  // "0" and goes unused.
  const std::string vt = std::to_string(corner.texCoord + 1);
  switch (form) {
    case FaceForm::Vertex:
      return v;
    case FaceForm::VertexTexture:
      return v + "/" + vt;
    case FaceForm::VertexNormal:
      // The lookup is never -1 here, because this face's own form marked every one of its corners
      // as wanted.
      return v + "//" + std::to_string(normals.indexOfVertex[corner.vertex] + 1);
    case FaceForm::VertexTextureNormal:
      return v + "/" + vt + "/" + std::to_string(normals.indexOfVertex[corner.vertex] + 1);
  }
  // Reached only if form holds a value outside the four enumerators.
  return v;
}

void appendSection(std::string& out, const Section& section, const NormalTable& normals) {
  out += "# " + section.comment + "\n";
  out += "g " + section.group + "\n";
  out += "usemtl " + section.material + "\n";
  out += "s " + section.smoothing + "\n";
  for (const Face& face : section.faces) {
    out += "f";
    for (const Corner& corner : face.corners) out += " " + cornerText(corner, face.form, normals);
    out += "\n";
  }
}

}  // namespace

std::string writeObj(const Mesh& mesh, const ObjHeader& header) {
  const NormalTable normals = buildNormals(mesh);
  std::string out;
  for (const std::string& comment : header.comments) out += "# " + comment + "\n";
  out += "mtllib " + header.materialLibrary + "\n";
  out += "o " + header.objectName + "\n";

  // The counts in these comment lines are taken from the arrays just before they are written, so
  // they always match.
  out += "# " + std::to_string(mesh.vertices().size()) + " vertices\n";
  for (const Vec3& v : mesh.vertices()) out += "v " + tripleText(v, kPositionDecimals) + "\n";

  out += "# " + std::to_string(mesh.texCoords().size()) +
         " texture coordinates: u from the root of a part to its end, v across it\n";
  for (const TexCoord& t : mesh.texCoords())
    out += "vt " + formatFixed(t.u, kTexCoordDecimals) + " " +
           formatFixed(t.v, kTexCoordDecimals) + "\n";

  out += "# " + std::to_string(normals.lines.size()) + " normals\n";
  for (const std::string& line : normals.lines) out += line + "\n";

  // Sections that share a group name are written separately, each with its own g, usemtl and s
  // lines.
  for (const Section& section : mesh.sections()) appendSection(out, section, normals);
  return out;
}
