// Writes benchmark models for lumet as models/orvessa.obj with a one-material library, in the
// current folder, so that lumet renders them in place of its own model:
//   bench_models sphere TRIANGLES   a bumpy sphere stretched to 3 : 1 : 1, untextured
//   bench_models fan                one face of 100,000 corners (a disc fanned into thin
//                                   triangles that all meet at its first corner), hidden
//                                   behind a square panel nearer to the camera

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int FAN_CORNERS = 100000;  // corners of the fanned face

FILE* openModel() {
  std::filesystem::create_directories("models");
  FILE* mtl = std::fopen("models/orvessa.mtl", "w");
  if (mtl == nullptr) return nullptr;
  std::fprintf(mtl, "newmtl grey\nKa 0.6 0.6 0.55\nKd 0.6 0.6 0.55\n");
  std::fclose(mtl);
  FILE* obj = std::fopen("models/orvessa.obj", "w");
  if (obj != nullptr) std::fprintf(obj, "mtllib orvessa.mtl\ng model\nusemtl grey\n");
  return obj;
}

// A latitude-longitude sphere of rings x segments quads (two triangles each), its radius
// rippled by a few waves, stretched along x.
void writeSphere(FILE* obj, long triangles) {
  const int segments = static_cast<int>(std::sqrt(static_cast<double>(triangles)));
  const int rings = static_cast<int>(triangles / (2L * segments));
  for (int r = 0; r <= rings; ++r) {
    const double theta = PI * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double phi = 2 * PI * s / segments;
      const double bump = 1 + 0.04 * std::sin(7 * theta) * std::cos(9 * phi) +
                          0.01 * std::sin(31 * theta + 3 * phi);
      std::fprintf(obj, "v %.7g %.7g %.7g\n", 3 * bump * std::sin(theta) * std::cos(phi),
                   bump * std::sin(theta) * std::sin(phi), bump * std::cos(theta));
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const int a = r * segments + s + 1, b = r * segments + (s + 1) % segments + 1;
      const int c = b + segments, d = a + segments;
      std::fprintf(obj, "f %d %d %d\nf %d %d %d\n", a, b, c, a, c, d);
    }
  }
}

void writeFan(FILE* obj) {
  for (int k = 0; k < FAN_CORNERS; ++k) {
    const double angle = 2 * PI * k / FAN_CORNERS;
    std::fprintf(obj, "v %.9g %.9g 0\n", 3 * std::cos(angle), std::sin(angle));
  }
  std::fprintf(obj, "v -3.5 -1.5 0.5\nv 3.5 -1.5 0.5\nv 3.5 1.5 0.5\nv -3.5 1.5 0.5\n");
  std::fprintf(obj, "f");
  for (int k = 1; k <= FAN_CORNERS; ++k) std::fprintf(obj, " %d", k);
  std::fprintf(obj, "\nf %d %d %d %d\n", FAN_CORNERS + 1, FAN_CORNERS + 2, FAN_CORNERS + 3,
               FAN_CORNERS + 4);
}

}  // namespace

int main(int argc, char** argv) {
  const bool sphere = argc == 3 && std::strcmp(argv[1], "sphere") == 0;
  const bool fan = argc == 2 && std::strcmp(argv[1], "fan") == 0;
  if (!sphere && !fan) {
    std::fprintf(stderr, "usage: bench_models sphere TRIANGLES | bench_models fan\n");
    return 2;
  }
  const long triangles = sphere ? std::strtol(argv[2], nullptr, 10) : 0;
  if (sphere && triangles < 8) {
    std::fprintf(stderr, "bench_models: TRIANGLES must be a number of at least 8\n");
    return 2;
  }
  FILE* obj = openModel();
  if (obj == nullptr) {
    std::perror("bench_models: models/orvessa.obj");
    return 1;
  }
  if (sphere) writeSphere(obj, triangles);
  if (fan) writeFan(obj);
  return std::fclose(obj) == 0 ? 0 : 1;
}
