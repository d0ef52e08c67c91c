// Comparing pictures with their references: what passes within the
// tolerance, what the message of a mismatch says, what it leaves on disk,
// and the deliberate update of a reference.
#include "ImageCompare.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "PngFile.h"

namespace {

namespace fs = std::filesystem;
using sferon::testing::Compare;
using sferon::testing::CompareWithReference;
using sferon::testing::DiffImage;
using sferon::testing::Image;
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

class CompareWithReferenceTest : public ::testing::Test {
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
