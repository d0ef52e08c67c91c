// SPDX-License-Identifier: Zlib
// Comparing pictures with their references: what passes within the
// tolerance, what the message of a mismatch says, what it leaves on disk,
// the deliberate update of a reference, and reference files of every
// layout, broken ones and ones that claim sizes no test could hold.
#include "ImageCompare.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PngFile.h"

namespace {

namespace fs = std::filesystem;
using sferon::testing::Compare;
using sferon::testing::CompareWithReference;
using sferon::testing::DiffImage;
using sferon::testing::Image;
using sferon::testing::ReadPng;
using sferon::testing::ReadPngSize;
using sferon::testing::Rect;
using sferon::testing::Rgb;
using sferon::testing::Tolerance;

// A grey picture with `changed` pixels (from the left of row 3 on) made
// brighter by `by`.
Image Picture(int changed = 0, int by = 0) {
  Image image(20, 10, Rgb{100, 100, 100});
  for (int i = 0; i < changed; ++i)
    image.setPixel(i % 20, 3 + i / 20, Rgb{100, static_cast<uint8_t>(100 + by), 100});
  return image;
}

TEST(ImageCompareTest, ToleranceAllowsSmallChangesAndAFewPixels) {
  const struct {
    const char* name;
    int changed, by;
    Tolerance tolerance;
    bool matches;
    size_t differing;
  } cases[] = {
      {"the same", 0, 0, {0, 0}, true, 0},
      {"a channel within the tolerance", 100, 8, {8, 0}, true, 0},
      {"a channel beyond it", 1, 9, {8, 0}, false, 1},
      {"as many pixels as allowed", 5, 50, {8, 5}, true, 5},
      {"one more", 6, 50, {8, 5}, false, 6},
  };
  for (const auto& c : cases) {
    const auto result = Compare(Picture(c.changed, c.by), Picture(), c.tolerance);
    EXPECT_EQ(result.matches, c.matches) << c.name;
    EXPECT_EQ(static_cast<bool>(result), c.matches) << c.name;
    EXPECT_EQ(result.differing, c.differing) << c.name;
    EXPECT_EQ(result.message.empty(), c.matches) << c.name << ": " << result.message;
  }
}

// "Must differ": the same table read the other way, and sizes and empty
// pictures, which a reference comparison never meets in this form.
TEST(ImageCompareTest, ADifferenceHoldsWhereAComparisonWouldFail) {
  const struct {
    const char* name;
    Image after, before;
    Tolerance tolerance;
    bool differs;
    const char* says;
  } cases[] = {
      {"the same", Picture(), Picture(), {0, 0}, false, "alike: 0 pixels differ"},
      {"within the channel tolerance", Picture(100, 8), Picture(), {8, 0}, false, "alike: 0 pixels"},
      {"as many pixels as allowed", Picture(5, 50), Picture(), {8, 5}, false, "more than 5 must"},
      {"one more", Picture(6, 50), Picture(), {8, 5}, true, ""},
      {"another size", Image(10, 10, Rgb{100, 100, 100}), Picture(), {}, true, ""},
      {"no new picture", Image(), Picture(), {}, false, "the new one is empty"},
      {"no earlier one", Picture(), Image(), {}, false, "the earlier one is empty"},
  };
  for (const auto& c : cases) {
    const auto result = sferon::testing::CompareDiffering(c.after, c.before, c.tolerance);
    EXPECT_EQ(static_cast<bool>(result), c.differs) << c.name;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << c.name << ": " << result.message;
    EXPECT_EQ(result.message.empty(), c.differs) << c.name << ": " << result.message;
  }
}

TEST(ImageCompareTest, AMismatchSaysHowManyDifferAndWhere) {
  Image actual = Picture();
  actual.setPixel(4, 2, Rgb{0, 0, 0});
  actual.setPixel(9, 7, Rgb{255, 255, 255});
  const auto result = Compare(actual, Picture(), {16, 1});
  EXPECT_FALSE(result);
  EXPECT_EQ(result.box, (Rect{4, 2, 6, 6}));
  EXPECT_EQ(result.message, "2 of 200 pixels differ by more than 16 in a channel (1 may), within 6x6+4+2");
  EXPECT_EQ(Compare(Image(3, 2), Picture(), {255, 1000}).message,
            "the picture is 3x2, the expected one 20x10");

  const Image diff = DiffImage(actual, Picture(), 16);
  EXPECT_EQ(diff.pixel(4, 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(diff.pixel(9, 7), (Rgb{255, 0, 0}));
  EXPECT_EQ(diff.pixel(0, 0), (Rgb{33, 33, 33})) << "the rest, dimmed";
}

// A folder of the test's own for the files it writes.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("sferon-reference-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "out");
    unsetenv("SFERON_UPDATE_REFERENCE");
  }
  void TearDown() override {
    unsetenv("SFERON_UPDATE_REFERENCE");
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

class CompareWithReferenceTest : public FolderTest {};
class PngFileTest : public FolderTest {};

TEST_F(CompareWithReferenceTest, AMismatchLeavesTheFrameAndTheDiffAndNamesThem) {
  ASSERT_TRUE(sferon::testing::WritePng(Path("view.png"), Picture()));
  const std::string out = Path("out");
  EXPECT_TRUE(CompareWithReference(Picture(), Path("view.png"), {}, out));
  EXPECT_FALSE(fs::exists(out + "/view.actual.png")) << "nothing written for a match";

  const auto result = CompareWithReference(Picture(30, 60), Path("view.png"), {8, 3}, out);
  EXPECT_FALSE(result);
  for (const std::string& written : {out + "/view.actual.png", out + "/view.diff.png"}) {
    EXPECT_TRUE(fs::exists(written)) << written;
    EXPECT_NE(result.message.find(written), std::string::npos) << result.message;
  }
  EXPECT_EQ(result.message.rfind(Path("view.png") + ": 30 of 200 pixels differ", 0), 0u) << result.message;
  const auto back = sferon::testing::ReadPng(out + "/view.actual.png");
  ASSERT_TRUE(back);
  EXPECT_TRUE(Compare(*back, Picture(30, 60), {}));

  const auto missing = CompareWithReference(Picture(), Path("none.png"), {}, out);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.message.find("there is no reference picture"), std::string::npos) << missing.message;
  EXPECT_TRUE(fs::exists(out + "/none.actual.png"));
}

// ------------------------------------------------- files made byte by byte

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

std::string Chunk(const char* type, const std::string& data) {
  std::string chunk;
  Put32(chunk, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  chunk += body;
  Put32(chunk, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  return chunk;
}

// A PNG whose header says width x height (8-bit RGB) but whose data is a
// few zero bytes: what a cut or hand-made file looks like to a reader.
std::string ClaimingPng(uint32_t width, uint32_t height) {
  std::string ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
  const Bytef zeros[4] = {};
  Bytef packed[64];
  uLongf size = sizeof packed;
  compress(packed, &size, zeros, sizeof zeros);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) +
         Chunk("IDAT", std::string(reinterpret_cast<char*>(packed), size)) + Chunk("IEND", "");
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two pixels in one of libpng's own layouts, as another program would save
// a reference.
void WriteLayout(const std::string& path, uint32_t format, const void* pixels, const void* colormap = nullptr,
                 uint32_t colormapEntries = 0) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = 2;
  png.height = 1;
  png.format = format;
  png.colormap_entries = colormapEntries;
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, pixels, 0, colormap)) << png.message;
}

// Every layout a reference may come in reads as 8-bit RGB; every broken or
// impossible file is refused with a reason, before it costs the memory its
// header claims.
TEST_F(PngFileTest, ReadsEveryLayoutAndRefusesWhatCannotBeAPicture) {
  const uint8_t grey[] = {0, 200};
  const uint8_t greyAlpha[] = {120, 255, 120, 0};
  const uint8_t rgba[] = {200, 100, 50, 255, 200, 100, 50, 0};
  const uint16_t deep[] = {65535, 0, 65535, 0, 65535, 0};
  const uint8_t indices[] = {1, 0};
  const uint8_t palette[] = {10, 20, 30, 250, 128, 5};
  const std::string good = Path("good.png");
  ASSERT_TRUE(sferon::testing::WritePng(good, Picture(5, 60)));
  const std::string goodBytes = ReadFile(good);

  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::vector<Rgb> row;  // read back; empty: refused
    const char* saying;    // part of the reason it is refused
  } cases[] = {
      {"grey", [&](auto& p) { WriteLayout(p, PNG_FORMAT_GRAY, grey); }, {{0, 0, 0}, {200, 200, 200}}, ""},
      {"grey with alpha, onto black",
       [&](auto& p) { WriteLayout(p, PNG_FORMAT_GA, greyAlpha); },
       {{120, 120, 120}, {0, 0, 0}},
       ""},
      {"colour with alpha, onto black",
       [&](auto& p) { WriteLayout(p, PNG_FORMAT_RGBA, rgba); },
       {{200, 100, 50}, {0, 0, 0}},
       ""},
      {"16 bits a channel",
       [&](auto& p) { WriteLayout(p, PNG_FORMAT_LINEAR_RGB, deep); },
       {{255, 0, 255}, {0, 255, 0}},
       ""},
      {"palette",
       [&](auto& p) { WriteLayout(p, PNG_FORMAT_RGB_COLORMAP, indices, palette, 2); },
       {{250, 128, 5}, {10, 20, 30}},
       ""},
      {"not a PNG", [](auto& p) { WriteFile(p, "not a picture\n"); }, {}, "Not a PNG file"},
      {"empty file", [](auto& p) { WriteFile(p, ""); }, {}, ""},
      {"cut in half", [&](auto& p) { WriteFile(p, goodBytes.substr(0, goodBytes.size() / 2)); }, {}, ""},
      {"a byte of its pixels changed",
       [&](auto& p) {
         std::string bytes = goodBytes;
         bytes[bytes.size() - 20] ^= 0x55;  // inside the last IDAT, before IEND
         WriteFile(p, bytes);
       },
       {},
       "IDAT"},
      {"no pixels wide", [](auto& p) { WriteFile(p, ClaimingPng(0, 10)); }, {}, "IHDR"},
      {"no pixels high", [](auto& p) { WriteFile(p, ClaimingPng(10, 0)); }, {}, "IHDR"},
      {"4000x4000 in a few bytes",
       [](auto& p) { WriteFile(p, ClaimingPng(4000, 4000)); },
       {},
       "too short to hold the 4000x4000 pixels"},
      {"30000x30000", [](auto& p) { WriteFile(p, ClaimingPng(30000, 30000)); }, {}, "more pixels"},
      {"1000000x1000000", [](auto& p) { WriteFile(p, ClaimingPng(1000000, 1000000)); }, {}, "more pixels"},
      {"wider than libpng reads", [](auto& p) { WriteFile(p, ClaimingPng(1000001, 1)); }, {}, "IHDR"},
  };
  for (const auto& c : cases) {
    const std::string path = Path("case.png");
    c.make(path);
    std::string error;
    std::optional<Image> read;
    EXPECT_NO_THROW(read = ReadPng(path, &error)) << c.name;
    if (c.row.empty()) {
      EXPECT_FALSE(read) << c.name;
      EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find(c.saying), std::string::npos) << c.name << ": " << error;
      continue;
    }
    ASSERT_TRUE(read) << c.name << ": " << error;
    ASSERT_EQ(read->width, 2) << c.name;
    ASSERT_EQ(read->height, 1) << c.name;
    EXPECT_EQ(read->pixel(0, 0), c.row[0]) << c.name;
    EXPECT_EQ(read->pixel(1, 0), c.row[1]) << c.name;
  }
}

TEST_F(PngFileTest, TheSizeComesFromTheHeaderAlone) {
  WriteFile(Path("huge.png"), ClaimingPng(1000000, 1000000));
  const auto size = ReadPngSize(Path("huge.png"));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 1000000);
  EXPECT_EQ(size->height, 1000000);
  std::string error;
  EXPECT_FALSE(ReadPngSize(Path("none.png"), &error));
  EXPECT_NE(error.find(Path("none.png")), std::string::npos) << error;
}

// A reference of another size never matches, so it is not decoded: not the
// 2.7 GB of a 69-byte file that says 30000x30000, nor what one of a million
// a side would throw.
TEST_F(CompareWithReferenceTest, AReferenceOfAnotherSizeIsAMismatchThatNamesBothSizes) {
  const struct { uint32_t width, height; } claims[] = {{30000, 30000}, {1000000, 1000000}, {200, 1}, {10, 5}};
  const std::string out = Path("out");
  for (const auto& claim : claims) {
    const std::string size = std::to_string(claim.width) + "x" + std::to_string(claim.height);
    WriteFile(Path("claim.png"), ClaimingPng(claim.width, claim.height));
    sferon::testing::Comparison result;
    EXPECT_NO_THROW(result = CompareWithReference(Picture(), Path("claim.png"), {}, out)) << size;
    EXPECT_FALSE(result) << size;
    EXPECT_NE(result.message.find("the picture is 20x10, the expected one " + size), std::string::npos)
        << result.message;
    EXPECT_TRUE(fs::exists(out + "/claim.actual.png")) << size;
    EXPECT_FALSE(fs::exists(out + "/claim.diff.png")) << "no diff between two sizes";
  }
}

// An empty frame (no GL behind it) cannot be compared or written as a
// reference; pointing at SFERON_UPDATE_REFERENCE would send the user the
// wrong way.
TEST_F(CompareWithReferenceTest, NoPictureFailsWithoutWritingOrSuggestingAnUpdate) {
  ASSERT_TRUE(sferon::testing::WritePng(Path("view.png"), Picture()));
  for (const char* update : {"0", "1"}) {
    setenv("SFERON_UPDATE_REFERENCE", update, 1);
    for (const std::string name : {"view.png", "missing.png"}) {
      const auto result = CompareWithReference(Image(), Path(name), {}, Path("out"));
      EXPECT_FALSE(result) << name << " " << update;
      EXPECT_NE(result.message.find("there is no picture"), std::string::npos) << result.message;
      EXPECT_EQ(result.message.find("SFERON_UPDATE_REFERENCE"), std::string::npos) << result.message;
    }
    EXPECT_FALSE(fs::exists(Path("missing.png")));
    EXPECT_TRUE(fs::is_empty(Path("out"))) << "nothing to look at was written";
  }
}

TEST_F(CompareWithReferenceTest, UpdatingMakesTheReferenceFolderAndNamesEachFileWritten) {
  setenv("SFERON_UPDATE_REFERENCE", "1", 1);
  const std::string first = Path("new/deeper/first.png"), second = Path("new/deeper/second.png");
  ::testing::internal::CaptureStderr();
  const auto a = CompareWithReference(Picture(), first, {});
  const auto b = CompareWithReference(Picture(3, 50), second, {});
  const auto kept = CompareWithReference(Picture(), first, {});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(a) << a.message;
  EXPECT_TRUE(b) << b.message;
  EXPECT_TRUE(kept) << kept.message;
  EXPECT_EQ(said, "wrote " + first + "\nwrote " + second + "\n") << "one line a file, none for a match";
  unsetenv("SFERON_UPDATE_REFERENCE");
  EXPECT_TRUE(CompareWithReference(Picture(3, 50), second, {})) << "the folder holds the frame";
}

TEST_F(CompareWithReferenceTest, UpdatingWritesOnlyTheReferencesThatNoLongerMatch) {
  setenv("SFERON_UPDATE_REFERENCE", "1", 1);
  ASSERT_TRUE(sferon::testing::WritePng(Path("kept.png"), Picture(2, 5)));
  const auto kept = fs::last_write_time(Path("kept.png"));
  EXPECT_TRUE(CompareWithReference(Picture(), Path("kept.png"), {8, 0}));
  EXPECT_EQ(fs::last_write_time(Path("kept.png")), kept) << "a reference that matches stays as it is";

  for (const std::string name : {"new.png", "kept.png"}) {
    const auto result = CompareWithReference(Picture(40, 90), Path(name), {8, 0});
    EXPECT_TRUE(result) << name;
    EXPECT_NE(result.message.find("written anew"), std::string::npos) << result.message;
    unsetenv("SFERON_UPDATE_REFERENCE");
    EXPECT_TRUE(CompareWithReference(Picture(40, 90), Path(name), {})) << name << " now holds the frame";
    setenv("SFERON_UPDATE_REFERENCE", "1", 1);
  }
}

}  // namespace
