// SPDX-License-Identifier: Zlib
// Each failing step of the surface set-up shows its own message, in order,
// and the form is still made and opens.
#include "GlFixture.h"

namespace {

const std::string kNoFormat = u8"Nie udało się ustalić formatu pikseli";
const std::string kNoContext = u8"Nie udało się pobrać uchwytu kontekstu grafiki";
const std::string kNoCurrent = u8"Inicjacja grafiki OpenGL nie powiodła się";

using Step = FaultInjectingBackend::Step;

struct FailureCase {
  const char* name;
  std::vector<Step> failing;
  std::vector<std::string> messages;
  std::vector<Step> workingAgain = {};  // told to work after `failing`
};

class SetupFailureTest : public GlTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SetupFailureTest, ShowsEachMessageAndGoesOn) {
  const FailureCase& c = GetParam();
  for (Step step : c.failing) backend_->Fail(step);
  for (Step step : c.workingAgain) backend_->Fail(step, false);
  TestForm1* form = MakeForm();

  std::vector<std::string> shown;
  for (const auto& box : backend_->boxes) {
    shown.push_back(box.text);
    EXPECT_EQ(box.title, "sferon-tests") << "titled with the program's name";
    EXPECT_EQ(box.style & MB_TYPEMASK, MB_OK);
  }
  EXPECT_EQ(shown, c.messages);

  form->Show();
  EXPECT_TRUE(form->Visible);
  form->Render();  // harmless without a surface
  form->Perform(WM_PAINT, 0, 0);
  const std::string caption = form->Caption.operator AnsiString().str();
  EXPECT_EQ(caption.rfind("Sferon, OpenGL ", 0), 0u) << caption;
  if (!c.messages.empty()) {
    EXPECT_EQ(caption, "Sferon, OpenGL ") << "no version without a context";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SetupFailureTest,
    ::testing::Values(
        FailureCase{"none", {}, {}},
        FailureCase{"pixel_format", {Step::kChoosePixelFormat}, {kNoFormat, kNoContext, kNoCurrent}},
        FailureCase{"set_pixel_format", {Step::kSetPixelFormat}, {kNoFormat, kNoContext, kNoCurrent}},
        FailureCase{"context", {Step::kCreateContext}, {kNoContext, kNoCurrent}},
        FailureCase{"make_current", {Step::kMakeCurrent}, {kNoCurrent}},
        // Working again, and told so once more; a step that never failed stays working.
        FailureCase{"context_working_again",
                    {Step::kCreateContext},
                    {},
                    {Step::kCreateContext, Step::kCreateContext, Step::kMakeCurrent}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
