// SPDX-License-Identifier: Zlib
// The README's example of a view with a form resource of its own, as it
// stands there (a test checks that the README still holds this text).
#include "NullFixture.h"
#include "view/Sferon.h"

namespace {

class TMyView : public TSferon {
 public:
  explicit TMyView(TComponent* Owner);
  static const sferon::FormClass& Class();
  void FormKeyDown(TObject*, WORD& Key, TShiftState) { lastKey = Key; }
  WORD lastKey = 0;

 protected:
  void DrawScene() override {}
};

// As the README shows it, in lines short enough for its page.
// clang-format off
static const char kMyViewResource[] = R"(object MyView: TMyView
  Left = 100
  Top = 80
  Width = 640
  Height = 400
  Caption = 'My view'
  OnKeyDown = FormKeyDown
end
)";

const sferon::FormClass& TMyView::Class() {
  static const sferon::FormClass cls =
      sferon::FormClass("TMyView", &TSferon::Class(), kMyViewResource)
          .Method("FormKeyDown", &TMyView::FormKeyDown);
  return cls;
}

TMyView::TMyView(TComponent* Owner) : TSferon(Owner, Class()) {}
// clang-format on

using ReadmeResourceTest = NullTest;

TEST_F(ReadmeResourceTest, TheViewTakesItsPlaceSizeAndKeyHandlerFromItsResource) {
  auto* view = new TMyView(Application);
  EXPECT_EQ(view->GetName().str(), "MyView");
  EXPECT_EQ(view->Left, 100);
  EXPECT_EQ(view->Top, 80);
  EXPECT_EQ(view->Width, 640);
  EXPECT_EQ(view->Height, 400);
  view->Perform(WM_KEYDOWN, 'Q', 0);
  EXPECT_EQ(view->lastKey, 'Q');
}

}  // namespace
