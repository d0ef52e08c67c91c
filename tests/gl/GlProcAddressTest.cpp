// SPDX-License-Identifier: Zlib
// The view gives GL function addresses as a loader asks for them: for its
// own context, GL 1.1's and later ones alike, and none without a context.
#define GL_GLEXT_PROTOTYPES

#include <string>

#include "GlFixture.h"

#include <GL/glext.h>  // after GL's own header

namespace {

using GetString = const GLubyte*(APIENTRY*)(GLenum);

using GlProcAddressTest = GlTest;

class TPlainView : public TSferon {
 public:
  explicit TPlainView(TComponent* owner) : TSferon(owner) {}
  HGLRC Context() const { return FRenderContext; }

 protected:
  void DrawScene() override {}
};

TEST_F(GlProcAddressTest, TheAddressesAreTheViewsContextsFunctions) {
  TPlainView* view = harness().Create<TPlainView>(64, 64);
  TPlainView* other = harness().Create<TPlainView>(64, 64);
  other->Render();  // the other view's context is current now
  const auto getString = reinterpret_cast<GetString>(view->GetGlProcAddress("glGetString"));
  ASSERT_NE(getString, nullptr) << "GL 1.1's own functions too";
  EXPECT_EQ(wglGetCurrentContext(), view->Context()) << "the view's context is made current";
  const char* version = reinterpret_cast<const char*>(getString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  const auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(view->GetGlProcAddress("glCreateShader"));
  ASSERT_NE(createShader, nullptr);
  const GLuint shader = createShader(GL_VERTEX_SHADER);
  EXPECT_NE(shader, 0u);
  EXPECT_TRUE(glIsShader(shader));
  glDeleteShader(shader);
  EXPECT_EQ(view->GetGlProcAddress(nullptr), nullptr);
}

TEST_F(GlProcAddressTest, AViewWithoutAContextHasNone) {
  backend_->Fail(FaultInjectingBackend::Step::kCreateContext);
  TPlainView* view = harness().Create<TPlainView>(64, 64);
  EXPECT_EQ(view->GetGlProcAddress("glGetString"), nullptr);
  EXPECT_EQ(view->GetGlProcAddress("glCreateShader"), nullptr);
}

}  // namespace
