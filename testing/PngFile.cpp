#include "PngFile.h"

#include <png.h>

#include <cstring>

namespace sferon::testing {

namespace {

png_image Described(int width, int height) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB;
  return png;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty()) return Fail(error, path + ": empty image");
  if (image.rgb.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
    return Fail(error, path + ": fewer pixels than the image's size");
  png_image png = Described(image.width, image.height);
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr))
    return Fail(error, path + ": " + png.message);
  return true;
}

std::optional<Image> ReadPng(const std::string& path, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    Fail(error, path + ": " + png.message);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGB;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    Fail(error, path + ": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace sferon::testing
