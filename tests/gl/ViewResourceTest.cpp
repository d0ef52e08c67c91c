// SPDX-License-Identifier: Zlib
// A view of one's own with a form resource: the view's published
// background colour can be given there, with the form's own properties.
#include "GlFixture.h"

namespace {

class TTintedView : public TSferon {
 public:
  static const sferon::FormClass& Class() {
    static const sferon::FormClass cls("TTintedView", &TSferon::Class(), R"(object TintedView: TTintedView
  Left = 50
  Top = 60
  Width = 320
  Height = 200
  Caption = 'Tinted'
  KolorTla = clRed
end
)");
    return cls;
  }
  explicit TTintedView(TComponent* owner) : TSferon(owner, Class()) {}
  using TSferon::FKolorTla;

 protected:
  void DrawScene() override {}
};

using ViewResourceTest = GlTest;

TEST_F(ViewResourceTest, PublishedBackgroundColourComesFromTheResource) {
  auto* view = new TTintedView(Application);
  EXPECT_EQ(view->FKolorTla, clRed);
  EXPECT_EQ(view->Width, 320);
  EXPECT_EQ(view->ClientHeight, 200);
  EXPECT_EQ(CaptionOf(view).rfind("Sferon, OpenGL ", 0), 0u)
      << "the view names its OpenGL after the resource";
  view->Render();
  const Frame f(*view);
  EXPECT_EQ(f.Count({255, 0, 0}, 1, 0, 0, 20, 20), 400);
}

TEST_F(ViewResourceTest, AColourThatIsNoColourIsAnError) {
  static const sferon::FormClass cls("TTintedView", &TSferon::Class(),
                                     "object V: TTintedView\n  KolorTla = 'red'\nend\n");
  struct Bad : TSferon {
    explicit Bad(TComponent* o) : TSferon(o, cls) {}
    void DrawScene() override {}
  };
  try {
    new Bad(Application);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message.str(), "Error reading V.KolorTla: Invalid property value");
  }
}

}  // namespace
