// SPDX-License-Identifier: Zlib
// Form resources: what they set, and that nothing unknown passes in silence.
#include "NullFixture.h"

namespace {

class ReaderForm : public TForm {
 public:
  ReaderForm(TComponent* owner, const sferon::FormClass& cls) : TForm(owner, cls) {}
  void Key(TObject*, WORD& key, TShiftState) { lastKey = key; }
  void Tick(TObject*) { ++ticks; }
  WORD lastKey = 0;
  int ticks = 0;
};

sferon::FormClass ClassWith(std::string_view resource) {
  return sferon::FormClass("TReaderForm", nullptr, resource)
      .Method("Key", &ReaderForm::Key)
      .Method("Tick", &ReaderForm::Tick);
}

using FormReaderTest = NullTest;

TEST_F(FormReaderTest, ResourceSetsPropertiesAndBindsHandlersAndComponents) {
  const auto cls = ClassWith(R"(object Viewer: TReaderForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Zaj'#281'cie'
  KeyPreview = True
  OnKeyDown = Key
  object Clock: TTimer
    Interval = 25
    OnTimer = Tick
    Left = 8
    Top = 8
  end
end
)");
  auto* form = new ReaderForm(Application, cls);
  EXPECT_EQ(form->GetName().str(), "Viewer");
  EXPECT_EQ(form->Left, 10);
  EXPECT_EQ(form->Top, 20);
  EXPECT_EQ(form->Width, 300);
  EXPECT_EQ(form->Height, 200);
  EXPECT_EQ(form->Caption.operator AnsiString().str(),
            "Zaj\xEA"
            "cie");
  EXPECT_TRUE(form->KeyPreview);
  form->GetHandle();
  EXPECT_EQ(backend_->windows.begin()->second.title, u8"Zajęcie") << "UTF-8 only at the window system";
  ASSERT_TRUE(form->OnKeyDown);
  form->Perform(WM_KEYDOWN, 'Q', 0);
  EXPECT_EQ(form->lastKey, 'Q');
  auto* clock = dynamic_cast<TTimer*>(form->FindComponent("Clock"));
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->GetOwner(), form);
  EXPECT_EQ(clock->Interval, 25u);
  EXPECT_TRUE(clock->Enabled);
  EXPECT_TRUE(clock->Running());
  clock->Timer();
  EXPECT_EQ(form->ticks, 1);
}

// Values unlike the defaults, so that a property written to the wrong
// field, or not at all, shows.
TEST_F(FormReaderTest, EachPropertyReachesItsOwnField) {
  const auto cls = ClassWith(R"(object F: TReaderForm
  ClientWidth = 333
  ClientHeight = 222
  Color = $FF0000
  Font.Charset = EASTEUROPE_CHARSET
  Font.Color = clRed
  Font.Height = -17
  Font.Name = 'Tahoma'
  Font.Style = [fsBold, fsStrikeOut]
  OldCreateOrder = True
  PixelsPerInch = 120
  TextHeight = 16
  object Clock: TTimer
    Enabled = False
    Interval = 4294967295
  end
end
)");
  auto* form = new ReaderForm(Application, cls);
  EXPECT_EQ(form->ClientWidth, 333);
  EXPECT_EQ(form->ClientHeight, 222);
  EXPECT_EQ(form->Color, clBlue);
  EXPECT_EQ(form->Font.Charset, 238);
  EXPECT_EQ(form->Font.Color, clRed);
  EXPECT_EQ(form->Font.Height, -17);
  EXPECT_STREQ(form->Font.Name, "Tahoma");
  EXPECT_EQ(form->Font.Style, 1u | 8u);
  EXPECT_TRUE(form->OldCreateOrder);
  EXPECT_EQ(form->PixelsPerInch, 120);
  EXPECT_EQ(form->TextHeight, 16);
  auto* clock = dynamic_cast<TTimer*>(form->FindComponent("Clock"));
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(clock->Enabled);
  EXPECT_EQ(clock->Interval, 4294967295u);
}

TEST_F(FormReaderTest, AnythingUnknownIsAnErrorThatSaysWhat) {
  struct Case {
    const char* resource;
    const char* message;
  } cases[] = {
      {"object F: TReaderForm\n  Colour = clBtnFace\nend\n",
       "Error reading F.Colour: Property Colour does not exist"},
      {"object F: TReaderForm\n  object T: TButton\n  end\nend\n", "Class TButton not found"},
      {"object F: TReaderForm\n  OnKeyDown = Missing\nend\n",
       "Error reading F.OnKeyDown: Method Missing not found in TReaderForm"},
      {"object F: TReaderForm\n  OnKeyDown = Tick\nend\n",
       "Error reading F.OnKeyDown: Invalid property value"},
      {"object F: TReaderForm\n  object T: TTimer\n    OnTimer = Key\n  end\nend\n",
       "Error reading T.OnTimer: Invalid property value"},
      {"object F: TReaderForm\n  object T: TTimer\n    Shape = 1\n  end\nend\n",
       "Error reading T.Shape: Property Shape does not exist"},
      {"object F: TReaderForm\n  Left = 'far'\nend\n", "Error reading F.Left: Invalid property value"},
      {"object F: TReaderForm\n  Color = clPlaid\nend\n", "Error reading F.Color: Invalid property value"},
      {"object F: TReaderForm\n  Left = 99999999999\nend\n", "Error reading F.Left: Invalid property value"},
      {"object F: TReaderForm\n  KeyPreview = 1\nend\n",
       "Error reading F.KeyPreview: Invalid property value"},
      {"object F: TReaderForm\n  Font.Charset = KLINGON_CHARSET\nend\n",
       "Error reading F.Font.Charset: Invalid property value"},
      {"object F: TReaderForm\n  Font.Style = [fsBlinking]\nend\n",
       "Error reading F.Font.Style: Invalid property value"},
      {"object F: TReaderForm\n  Font.Name = 'A name longer than the sixty-three bytes that a font keeps for "
       "its name'\nend\n",
       "Error reading F.Font.Name: Invalid property value"},
      {"object F: TReaderForm\n  object T: TTimer\n    Interval = -1\n  end\nend\n",
       "Error reading T.Interval: Invalid property value"},
      {"object F: TOtherForm\nend\n", "Resource of TReaderForm describes class TOtherForm"},
      {"object F: TReaderForm\n  Left = 1\n", "Error reading the form resource of TReaderForm: line"},
  };
  for (const Case& c : cases) {
    const auto cls = ClassWith(c.resource);
    try {
      new ReaderForm(Application, cls);
      ADD_FAILURE() << "accepted: " << c.resource;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message.str().rfind(c.message, 0), 0u) << e.Message.str();
    }
    EXPECT_EQ(Application->ComponentCount(), 0) << "a form that failed to load is gone, and what it owned";
  }
}

TEST_F(FormReaderTest, FormWithoutResourceKeepsItsDefaults) {
  auto* form = new TForm(Application);
  EXPECT_EQ(form->Width, 640);
  EXPECT_EQ(form->Height, 480);
  EXPECT_FALSE(form->KeyPreview);
  EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace
