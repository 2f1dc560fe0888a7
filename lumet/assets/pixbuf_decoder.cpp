#include "lumet/assets/pixbuf_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "lumet/assets/picture_limits.h"

namespace lumet {

namespace {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using LoaderHandle = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

constexpr int RGBA_CHANNELS = 4;
constexpr int BITS_PER_SAMPLE = 8;

// What the loader's "size-prepared" signal learnt: emitted once the header is read and before
// any pixel memory is allocated, it is where a picture over the limits is stopped. Asking the
// loader for a size of 0 by 0 makes it give up (as GdkPixbuf's own size query does).
struct SizeGate {
  int drawWidth = 0;   // metafiles: the size to draw at; 0 for raster pictures
  int drawHeight = 0;
  int claimedWidth = 0;
  int claimedHeight = 0;
  bool tooLarge = false;
};

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  SizeGate& gate = *static_cast<SizeGate*>(data);
  if (gate.drawWidth > 0) {
    gdk_pixbuf_loader_set_size(loader, gate.drawWidth, gate.drawHeight);
    return;
  }
  gate.claimedWidth = width;
  gate.claimedHeight = height;
  if (!fitsPictureLimits(width, height)) {
    gate.tooLarge = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

// Copies a decoded pixbuf into RGBA texels, top row first; false for a layout GdkPixbuf's
// loaders do not deliver (not 8-bit RGB with 3 or 4 channels, or no pixels).
bool copyPixels(const GdkPixbuf* pixbuf, DecodedPicture& picture) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != BITS_PER_SAMPLE || (channels != 3 && channels != 4) ||
      width < 1 || height < 1 || !fitsPictureLimits(width, height)) {
    return false;
  }
  const std::size_t rowstride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RGBA_CHANNELS);
  uint8_t* out = picture.rgba.data();
  for (int y = 0; y < height; ++y) {
    const guint8* in = pixels + static_cast<std::size_t>(y) * rowstride;
    for (int x = 0; x < width; ++x, in += channels, out += RGBA_CHANNELS) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = channels == 4 ? in[3] : 255;
    }
  }
  return true;
}

}  // namespace

DecodedPicture decodeWithPixbuf(const std::vector<uint8_t>& bytes, const char* format,
                                int drawWidth, int drawHeight) {
  GError* error = nullptr;
  LoaderHandle loader(gdk_pixbuf_loader_new_with_type(format, &error));
  if (!loader) {
    g_clear_error(&error);
    return DecodedPicture::undecodable();
  }
  SizeGate gate{drawWidth, drawHeight};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(onSizePrepared), &gate);
  const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &error);
  g_clear_error(&error);
  // Closing is needed even after a failed write: it releases what the loader holds.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
  g_clear_error(&error);
  if (gate.tooLarge) return DecodedPicture::tooLarge(gate.claimedWidth, gate.claimedHeight);
  const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  DecodedPicture picture;
  if (!written || !closed || pixbuf == nullptr || !copyPixels(pixbuf, picture)) {
    return DecodedPicture::undecodable();
  }
  picture.outcome = DecodedPicture::Outcome::Decoded;
  return picture;
}

}  // namespace lumet
