#include "png_pictures.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Owns libpng's two structures and carries the error text across the long jump. The destructor
// also copes with a decode that stopped before either was created, as both pointers start null.
struct ReadState {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  char Message[200] = "";
  ~ReadState() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// libpng requires that an error handler does not return. The text is copied into the state, cut to
// 199 characters if longer, before the jump to the setjmp in DecodeRgba.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  std::snprintf(state->Message, sizeof state->Message, "%s", message);
  png_longjmp(png, 1);
}

// Replaces libpng's default, which prints warnings on standard error; decoding goes on.
void OnPngWarning(png_structp, png_const_charp) {}

bool Fail(std::string& problem, const std::string& why) {
  problem = why;
  return false;
}

// Opens a regular file, without waiting on a FIFO, and checks that it starts
// as a PNG does.
File OpenPng(const std::string& path, std::string& problem) {
  std::string why;
  File file(OpenForReading(path.c_str(), &why));
  if (!file) {
    problem = errno == EISDIR || errno == ENODEV ? std::string("cannot be read (it is not a regular file)")
                                                 : "cannot be read (" + why + ")";
    return nullptr;
  }
  png_byte signature[8];
  const size_t got = std::fread(signature, 1, sizeof signature, file.get());
  // A file shorter than the signature counts as no PNG, unless the short read came from a read
  // error.
  if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
    problem = std::ferror(file.get()) ? std::string("cannot be read (") + std::strerror(errno) + ")"
                                      : std::string("is not a PNG picture");
    return nullptr;
  }
  // libpng is not told that the signature was consumed, so it must find it at the start again.
  std::rewind(file.get());
  return file;
}

// Transparent parts show the black behind them.
uint8_t OverBlack(uint8_t value, uint8_t alpha) { return static_cast<uint8_t>((value * alpha + 127) / 255); }

// Decodes the file into 8-bit RGBA rows. Samples are taken as sRGB unless
// the file says otherwise, as paint programs show them; 16-bit samples are
// rounded to 8 bits. Returns false with the problem when the file is not a
// 64x64 picture or cannot be decoded.
bool DecodeRgba(std::FILE* file, ReadState& state, std::vector<uint8_t>& rgba, std::string& problem) {
  state.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (state.Png == nullptr || (state.Info = png_create_info_struct(state.Png)) == nullptr)
    return Fail(problem, "cannot be decoded (out of memory)");
  std::vector<png_bytep> rows(PictureSide);
  for (int y = 0; y < PictureSide; ++y) rows[static_cast<size_t>(y)] = &rgba[static_cast<size_t>(y * PictureSide * 4)];
  if (setjmp(png_jmpbuf(state.Png)))
    return Fail(problem, std::string("is truncated or damaged (") + state.Message + ")");
  png_init_io(state.Png, file);
  png_read_info(state.Png, state.Info);
  const png_uint_32 width = png_get_image_width(state.Png, state.Info);
  const png_uint_32 height = png_get_image_height(state.Png, state.Info);
  if (width != PictureSide || height != PictureSide)
    return Fail(problem,
                "is " + std::to_string(width) + "x" + std::to_string(height) + " pixels; a texture page is 64x64");
  png_set_gamma(state.Png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
  png_set_expand(state.Png);
  png_set_scale_16(state.Png);
  png_set_gray_to_rgb(state.Png);
  png_set_add_alpha(state.Png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(state.Png);
  png_read_update_info(state.Png, state.Info);
  if (png_get_rowbytes(state.Png, state.Info) != PictureSide * 4)
    return Fail(problem, "cannot be decoded (an unexpected sample layout)");
  png_read_image(state.Png, rows.data());
  png_read_end(state.Png, nullptr);
  return true;
}

}  // namespace

bool ReadPicture(const std::string& path, Picture& picture, std::string& problem) {
  const File file = OpenPng(path, problem);
  if (!file) return false;
  ReadState state;
  std::vector<uint8_t> rgba(PictureTexels * 4);
  if (!DecodeRgba(file.get(), state, rgba, problem)) return false;
  for (int y = 0; y < PictureSide; ++y)
    for (int x = 0; x < PictureSide; ++x) {
      const uint8_t* p = &rgba[static_cast<size_t>(4 * (y * PictureSide + x))];
      picture[static_cast<size_t>(TexelIndex(x, y))] = {
          Intensity6(OverBlack(p[0], p[3])), Intensity6(OverBlack(p[1], p[3])), Intensity6(OverBlack(p[2], p[3]))};
    }
  return true;
}
