// The main form as the program builds it from its own stored form "TFORM1".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/Unit1.h"
#include "app/tests/stored_form_layout.h"
#include "vcl/core/application.h"
#include "vcl/core/component_reader.h"
#include "vcl/core/component_writer.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/files.h"
#include "vcl/core/form_stream.h"
#include "vcl/core/graphics.h"
#include "vcl/core/resources.h"

namespace {

using namespace vcl;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Copies the form's linked-in bytes into a new vector, so a test may alter or cut its own copy
// without touching the resource. Nearly every test here starts from these bytes, either reading
// them as they are, changing a byte or a property first, or passing on only a part.
std::vector<std::uint8_t> stored_form() {
  const auto data = FindResourceData("TFORM1");
  return {data.begin(), data.end()};
}

// The form is made empty and without an owner, then filled from the stream. When reading raises,
// the unique_ptr destroys the half-read form as the error passes to the caller, which the
// malformed streams below depend on.
std::unique_ptr<TForm1> read_form(const std::vector<std::uint8_t>& stream) {
  auto form = std::make_unique<TForm1>();
  ReadComponent(*form, stream);
  return form;
}

// The only test that goes through Application and sets the global Form1; the others build forms of
// their own, so they need neither.
TEST(Form1, CreateFormBuildsTheMainFormFromItsResource) {
  Application->Initialize();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Form1->Owner(), Application);
  EXPECT_EQ(Form1->Name, "Form1");
}

TEST(Form1, HasEveryStoredValue) {
  const auto form = read_form(stored_form());
  ASSERT_TRUE(form->Image1 && form->Button1 && form->Image2 && form->Memo1);
  const auto& layout = form_layout::stored_layout;
  const struct {
    TControl* control;
    form_layout::Bounds bounds;
    // -1 stands for no place in the tab order, as for the form and both pictures; the button comes
    // first with 0, then the text box with 1.
    int tab_order;
  } stored[] = {
      {form.get(), layout.Form1, -1},    {form->Image1, layout.Image1, -1},
      {form->Image2, layout.Image2, -1}, {form->Button1, layout.Button1, 0},
      {form->Memo1, layout.Memo1, 1},
  };
  for (const auto& s : stored) {
    EXPECT_EQ(s.control->Left, s.bounds.left) << s.control->Name;
    EXPECT_EQ(s.control->Top, s.bounds.top) << s.control->Name;
    EXPECT_EQ(s.control->Width, s.bounds.width) << s.control->Name;
    EXPECT_EQ(s.control->Height, s.bounds.height) << s.control->Name;
    EXPECT_EQ(s.control->TabOrder, s.tab_order) << s.control->Name;
    // The form is its own root here: read_form gives it no owner or parent, while each control has
    // the form as both.
    EXPECT_EQ(s.control->Owner(), s.control == form.get() ? nullptr : form.get());
    EXPECT_EQ(s.control->Parent, s.control == form.get() ? nullptr : form.get());
  }
  EXPECT_EQ(form->Caption, "Form1");
  EXPECT_EQ(form->Color, clBtnFace);
  EXPECT_EQ(form->Font.Name, "MS Sans Serif");
  EXPECT_EQ(form->Font.Height, -11);
  // A height of -11 pixels at 96 dots per inch is 11 * 72 / 96 = 8.25 points, which comes out as
  // 8.
  EXPECT_EQ(form->Font.Size(96), 8);
  EXPECT_EQ(form->Font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(form->Font.Color, clWindowText);
  EXPECT_EQ(form->Font.Style, 0);
  EXPECT_EQ(form->PixelsPerInch, 96);
  EXPECT_EQ(form->TextHeight, 13);
  EXPECT_EQ(form->Button1->Caption, "Start");
  EXPECT_EQ(form->Memo1->Lines.lines(), std::vector<std::string>{""});
  EXPECT_TRUE(form->Button1->ParentFont);
  EXPECT_TRUE(form->Memo1->ParentFont);
  // The components in the order they are stored, owned by the form.
  ASSERT_EQ(form->ComponentCount(), 4);
  EXPECT_EQ(form->Components(0), form->Image1);
  EXPECT_EQ(form->Components(3), form->Memo1);
}

TEST(Form1, PicturesAreTheBuiltInOnes) {
  const auto form = read_form(stored_form());
  // Saving the picture must give the source file back byte for byte, headers included, not merely
  // the same colours.
  EXPECT_EQ(form->Image1->Picture->Bitmap->SaveToBytes(), read_file(RESOURCES_DIR "/source.bmp"));
  TBitmap& chart = form->Image2->Picture.Bitmap;
  ASSERT_EQ(chart.Width(), 335);
  ASSERT_EQ(chart.Height(), 580);
  for (int x = 0; x < 335; ++x) {
    for (int y = 0; y < 580; ++y)
      ASSERT_EQ(chart.Canvas->Pixels[x][y], clWhite) << x << "," << y;
  }
}

TEST(Form1, ButtonClickRunsTheStartAction) {
  const auto form = read_form(stored_form());
  EXPECT_EQ(form->Button1->OnClick.method_name(), "Button1Click");
  // Runs the handler directly: the form is never shown, so the chart is checked in the bitmap
  // rather than on a screen.
  form->Button1->Click();
  // Every value's bar reaches the base row, and value 14 (the background) fills its column.
  for (int v = 0; v < 256; ++v)
    EXPECT_EQ(form->Image2->Picture->Bitmap->Canvas->Pixels[v][499], clBlack);
  // The base row is 499, so a bar reaching row 0 covers all 500 rows.
  EXPECT_EQ(form->Image2->Picture->Bitmap->Canvas->Pixels[14][0], clBlack);
  // Values 0 to 255 take columns 0 to 255, so column 256 is the first one the chart must leave
  // white.
  EXPECT_EQ(form->Image2->Picture->Bitmap->Canvas->Pixels[256][499], clWhite);
}

TEST(Form1, WritingTheFormAsReadGivesBackTheStoredBytes) {
  EXPECT_EQ(WriteComponent(*read_form(stored_form())), stored_form());
}

// Builds the stored form with one property changed, through the stored-object tree.
std::vector<std::uint8_t> patched_form(const std::function<void(StoredObject&)>& patch) {
  // The change is made in the parsed tree and the stream written anew from it, so a longer or
  // shorter name does not upset the bytes after it, and the reader meets just the one intended
  // error. The patches find objects and properties by their stored position: children 0 to 3 are
  // Image1, Image2, Button1 and Memo1.
  StoredObject form = parse_form_stream(stored_form());
  patch(form);
  return write_form_stream(form);
}

TEST(Form1, MalformedFormsRaiseClearErrors) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    const char* message;
  };
  std::vector<std::uint8_t> bad_signature = stored_form();
  // Changed in the raw bytes, not through the tree. The fourth byte is the wrong one, yet the
  // error names offset 0, where the signature starts.
  bad_signature[3] = '1';
  const Case cases[] = {
      {"signature", bad_signature, "offset 0: not a form stream"},
      {"unknown class",
       patched_form([](StoredObject& f) { f.children[3].class_name = "TListBox"; }),
       "object Memo1: TListBox: class not found"},
      {"unknown property",
       patched_form([](StoredObject& f) { f.children[2].properties[4].name = "Captoin"; }),
       "object Button1: TButton, property Captoin: TButton has no published property Captoin"},
      {"wrong value type", patched_form([](StoredObject& f) {
         // Text that would read as a number is still refused: the stored type has to match, and
         // nothing is converted.
         f.children[2].properties[0].value = string_value("16");
       }),
       "object Button1: TButton, property Left: expected an integer, found vaString"},
      {"unknown method", patched_form([](StoredObject& f) {
         f.children[2].properties[6].value = ident_value("Button2Click");
       }),
       "property OnClick: TForm1 has no published method Button2Click"},
      {"unknown colour",
       patched_form([](StoredObject& f) { f.properties[5].value = ident_value("clPlaid"); }),
       "object Form1: TForm1, property Color: \"clPlaid\" is not a colour"},
      {"picture of another class", patched_form([](StoredObject& f) {
         // Byte 0 of the picture data is the length of the class name, so byte 1 is its first
         // letter: TBitmap becomes XBitmap and the length still fits.
         f.children[0].properties[4].value.binary.own()[1] = 'X';
       }),
       "property Picture.Data: picture data holds a XBitmap; only TBitmap is supported"},
      {"duplicate name", patched_form([](StoredObject& f) { f.children[3].name = "Image1"; }),
       "a component named Image1 already exists"},
      {"another form", patched_form([](StoredObject& f) { f.class_name = "TForm2"; }),
       "the stream holds a TForm2, not a TForm1"},
      // The form's code relies on every published field, so none may be left empty.
      {"a component's name damaged",
       patched_form([](StoredObject& f) { f.children[0].name = "Imagf1"; }),
       "object Form1: TForm1: no component named Image1 for the published field TForm1.Image1"},
      {"only the button", patched_form([](StoredObject& f) { f.children = {f.children[2]}; }),
       "no component named Image1 for the published field TForm1.Image1"},
      {"no text box", patched_form([](StoredObject& f) { f.children.pop_back(); }),
       "no component named Memo1 for the published field TForm1.Memo1"},
      // Damaged bytes of names and strings are shown escaped.
      {"damaged class name",
       patched_form([](StoredObject& f) { f.children[2].class_name = "TBut\xF6ton"; }),
       "object Button1: TBut\\xF6ton: class not found"},
      {"damaged colour name", patched_form([](StoredObject& f) {
         // The literal is split because a hexadecimal escape takes in every hex digit that
         // follows, and F, a, c and e are all hex digits.
         f.properties[5].value = ident_value(
             "clBtn\x01"
             "Face");
       }),
       "property Color: \"clBtn\\x01Face\" is not a colour"},
  };
  for (const auto& c : cases) {
    // Only a part of the message is compared, so the text may carry more context around it, but
    // the error must be an EReadError.
    EXPECT_THAT([&] { read_form(c.stream); }, ThrowsMessage<EReadError>(HasSubstr(c.message)))
        << c.name;
  }
}

TEST(Form1, AStreamCutAnywhereIsRefusedAndLeavesNothingBehind) {
  const std::vector<std::uint8_t> whole = stored_form();
  // Inside a picture's points every cut meets the same length check, so those are sampled;
  // every other offset is tried.
  const StoredObject parsed = parse_form_stream(whole);
  std::vector<std::pair<std::size_t, std::size_t>> pixel_ranges;
  for (const StoredObject& child : parsed.children) {
    for (const StoredProperty& p : child.properties) {
      if (p.name == "Picture.Data") {
        // Steps from the property's start to its binary data: 1 byte for the name's length, the 12
        // letters of Picture.Data, 1 byte for the value's type and 4 for the data's length, 18 in
        // all.
        const std::size_t data = p.offset + 1 + p.name.size() + 1 + 4;
        // Skips the class name with its length byte (1 + 7), a 4-byte size and the bitmap's 54
        // bytes of headers. The 64 bytes kept at either end of the points have every cut tried.
        pixel_ranges.emplace_back(data + 12 + 54 + 64, data + p.value.binary.size() - 64);
      }
    }
  }
  // Guards the sampling itself: were a picture not found, each of its points would be tried as a
  // cut.
  ASSERT_EQ(pixel_ranges.size(), 2u);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    for (const auto& [begin, end] : pixel_ranges) {
      // Moves on to the next multiple of 4099 past begin, so begin + 1 jumps to begin + 4099, and
      // begin + 4100 to begin + 8198. Stopping at end keeps the dense cuts after the points from
      // being jumped over, and keeps size below the whole length.
      if (size > begin && size < end && (size - begin) % 4099 != 0)
        size = std::min(end, size + 4099 - (size - begin) % 4099);
    }
    // A new form for each cut, so nothing left by one failure can hide in the next.
    TForm1 form;
    EXPECT_THROW(
        ReadComponent(form, std::vector<std::uint8_t>(
                                whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))),
        EReadError)
        << size;
    // Many cuts fall after some components have been read, so the reader has to remove those again
    // and clear the published fields that pointed to them.
    EXPECT_EQ(form.ComponentCount(), 0) << size;
    EXPECT_EQ(form.Image1, nullptr) << size;
  }
}

}  // namespace
