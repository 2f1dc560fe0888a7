#include "lumet/assets/obj_face.h"

#include <cstring>

namespace lumet {

namespace {

enum class FaceForm {
  VertexNormal,          // "%d//%d"
  VertexTextureNormal,   // "%d/%d/%d"
  VertexTexture,         // "%d/%d"
  Vertex,                // "%d"
};

// The number of values of a vertex in each form.
int valueCount(FaceForm form) {
  switch (form) {
    case FaceForm::VertexTextureNormal: return 3;
    case FaceForm::VertexNormal:
    case FaceForm::VertexTexture: return 2;
    case FaceForm::Vertex: break;
  }
  return 1;
}

// Reads one vertex in the given form like the scanf conversion of that form: white space is
// skipped first and the reading stops at the first mismatch. Returns how many values
// converted; complete is true when all did and the vertex ends where a token ends.
int readVertex(TextScanner& scanner, FaceForm form, FaceVertex& out, bool& complete) {
  int converted = 0;
  complete = false;
  out.hasTexCoord = form == FaceForm::VertexTexture || form == FaceForm::VertexTextureNormal;
  out.hasNormal = form == FaceForm::VertexNormal || form == FaceForm::VertexTextureNormal;
  if (!scanner.readInt(out.vertex)) return 0;
  ++converted;
  switch (form) {
    case FaceForm::Vertex:
      break;
    case FaceForm::VertexNormal:
      if (!scanner.readLiteral('/') || !scanner.readLiteral('/') || !scanner.readInt(out.normal)) {
        return converted;
      }
      ++converted;
      break;
    case FaceForm::VertexTexture:
    case FaceForm::VertexTextureNormal:
      if (!scanner.readLiteral('/') || !scanner.readInt(out.texCoord)) return converted;
      ++converted;
      if (form == FaceForm::VertexTexture) break;
      if (!scanner.readLiteral('/') || !scanner.readInt(out.normal)) return converted;
      ++converted;
      break;
  }
  complete = converted == valueCount(form) && scanner.atTokenEnd();
  return converted;
}

// Reads the whole first vertex token in one form; false unless the token is exactly that form.
bool parseFirstVertex(const std::string& token, FaceForm form, FaceVertex& out) {
  TextScanner tokenScanner(token, "");
  bool complete = false;
  FaceVertex parsed;
  readVertex(tokenScanner, form, parsed, complete);
  if (complete) out = parsed;
  return complete;
}

// The form of the face's first vertex token, as the first of these that fits: a token with
// "//" is v//n; then v/t/n, v/t and v.
bool decideForm(const std::string& token, FaceForm& form, FaceVertex& first) {
  if (std::strstr(token.c_str(), "//") != nullptr) {
    form = FaceForm::VertexNormal;
    return parseFirstVertex(token, form, first);
  }
  for (FaceForm candidate :
       {FaceForm::VertexTextureNormal, FaceForm::VertexTexture, FaceForm::Vertex}) {
    if (parseFirstVertex(token, candidate, first)) {
      form = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

bool readFace(TextScanner& scanner, std::vector<FaceVertex>& face) {
  face.clear();
  const int faceLine = scanner.line();
  std::string token;
  if (!scanner.readToken(token)) {
    scanner.fail(faceLine, "a face needs at least 3 vertices, this one has 0.\n");
    return false;
  }
  FaceForm form = FaceForm::Vertex;
  FaceVertex first;
  if (!decideForm(token, form, first)) {
    scanner.fail(scanner.line(), "face vertex \"%s\" is not of the form v, v/t, v//n or v/t/n.\n",
                 token.c_str());
    return false;
  }
  first.line = scanner.line();
  face.push_back(first);
  for (;;) {
    const TextScanner::Mark before = scanner.mark();
    FaceVertex next;
    bool complete = false;
    if (readVertex(scanner, form, next, complete) == 0) {
      // Not a vertex: the next statement's keyword (or the end of the text) ends the face.
      scanner.restore(before);
      break;
    }
    if (!complete) {
      scanner.restore(before);
      std::string text;
      scanner.readToken(text);
      scanner.fail(scanner.line(),
                   "face vertex \"%s\" does not have the form of the face's first vertex \"%s\".\n",
                   text.c_str(), token.c_str());
      return false;
    }
    next.line = scanner.line();
    face.push_back(next);
  }
  if (face.size() < 3) {
    scanner.fail(face.back().line, "a face needs at least 3 vertices, this one has %zu.\n",
                 face.size());
    return false;
  }
  return true;
}

}  // namespace lumet
