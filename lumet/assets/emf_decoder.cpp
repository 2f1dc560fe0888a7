#include "lumet/assets/emf_decoder.h"

#include <cairo.h>
#include <dlfcn.h>
#include <emf2svg.h>
#include <librsvg/rsvg.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace lumet {

namespace {

constexpr int RGBA_CHANNELS = 4;

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// libemf2svg's converter, opened on first use with its symbols kept to itself: the libuemf it
// brings defines a wmf_free of its own, which would otherwise stand in for libwmf's when the
// WMF loader calls it, and crash it. Null if the library cannot be opened.
using Emf2SvgFunction = int (*)(char*, std::size_t, char**, std::size_t*, generatorOptions*);
constexpr const char* EMF2SVG_LIBRARY = "libemf2svg.so.1";

Emf2SvgFunction emf2svgFunction() {
  static const Emf2SvgFunction function = []() -> Emf2SvgFunction {
    void* library = dlopen(EMF2SVG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Emf2SvgFunction>(dlsym(library, "emf2svg"));
  }();
  return function;
}

// The metafile as an SVG document of width by height; empty if libemf2svg refuses it.
std::string toSvg(const std::vector<uint8_t>& bytes, int width, int height) {
  // The converter takes its input as a writable buffer; it gets a copy of its own.
  std::vector<char> contents(bytes.begin(), bytes.end());
  char nameSpace[] = "svg";
  generatorOptions options{};
  options.nameSpace = nameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = width;
  options.imgHeight = height;
  const Emf2SvgFunction convert = emf2svgFunction();
  if (convert == nullptr) return {};
  char* svg = nullptr;
  std::size_t length = 0;
  const int converted = convert(contents.data(), contents.size(), &svg, &length, &options);
  std::unique_ptr<char, FreeDeleter> owned(svg);
  if (converted != 1 || svg == nullptr) return {};
  return std::string(svg, length);
}

// One premultiplied cairo texel (0xAARRGGBB in native order) as R, G, B, A.
void unpremultiply(uint32_t argb, uint8_t* out) {
  const uint32_t alpha = argb >> 24;
  const uint32_t channel[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
  for (int c = 0; c < 3; ++c) {
    out[c] = alpha == 0 ? 0 : static_cast<uint8_t>((channel[c] * 255 + alpha / 2) / alpha);
  }
  out[3] = static_cast<uint8_t>(alpha);
}

bool render(const std::string& svg, int width, int height, DecodedPicture& picture) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  g_clear_error(&error);
  if (!handle) return false;
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
  g_clear_error(&error);
  if (!drawn) return false;
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RGBA_CHANNELS);
  uint8_t* out = picture.rgba.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, out += RGBA_CHANNELS) {
      uint32_t argb;
      std::memcpy(&argb, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
      unpremultiply(argb, out);
    }
  }
  return true;
}

}  // namespace

DecodedPicture decodeEmf(const std::vector<uint8_t>& bytes, int width, int height) {
  const std::string svg = toSvg(bytes, width, height);
  DecodedPicture picture;
  if (svg.empty() || !render(svg, width, height, picture)) return DecodedPicture::undecodable();
  picture.outcome = DecodedPicture::Outcome::Decoded;
  return picture;
}

}  // namespace lumet
