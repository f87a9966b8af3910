// A word typed right before a sign or a digit ends there, in every
// interface: its last letter takes the form that ends a word, and no
// tatweel nobody typed joins it to what follows, in the note, on the
// desktop's clipboard or in the file saved, UTF-8 or Windows 1256 (whose
// conversions would write a kashida after a letter left joined).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "codepagejudge.h"
#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/notesfile.h"
#include "editortestsupport.h"
#include "foundation/glyphtable.h"
#include "platform/keys.h"
#include "support/ground/interfacelanguage.h"
#include "support/ground/persiantyping.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"

namespace wordbeforesign {
namespace {

using edit::test::EditorTest;
using foundation::Language;
using testing_support::ScratchFolder;

constexpr std::string_view kTatweel = "\u0640";
const char* const kLanguageNames[] = {"fa", "ar", "en"};

}  // namespace

TEST_F(EditorTest, AWordTypedBeforeASignOrADigitEndsThere) {
  ScratchFolder dir;
  const std::optional<std::uint8_t> tatweel = glyph::StorageByteOf(0x0640);
  ASSERT_TRUE(tatweel) << "the storage text has a tatweel glyph";
  // What the file's first line holds, the word typed before it. (The
  // Windows 1256 import gives ” no glyph: on a line of nothing else it
  // goes with the line end, and the copy writes it before its line feed as
  // the save writes it before its CR LF.)
  const char* const signs[] = {".", "،", "؛", "؟", "!", ":", ")", "(", "»", "«", "”", "\"", "'", "-", "1", "۱"};
  // Words whose last letter has a form that joins the next and one that
  // ends the word.
  const char* const words[] = {"کتب", "سنگ", "بچه"};
  const std::string second = "سطر دوم";
  const struct {
    const char* name;
    int type;
    bool codePage;
  } files[] = {{"UTF-8", edit::kPlainFileType, false}, {"Windows 1256", 4100, true}};
  for (const auto& f : files)
    for (const Language language : {Language::Persian, Language::Arabic, Language::English}) {
      const ground::InterfaceLanguage ui(language);
      for (const char* sign : signs)
        for (const char* word : words) {
          SCOPED_TRACE(std::string(f.name) + ", " + kLanguageNames[static_cast<int>(language)] + ": " + word +
                       " before " + sign);
          const std::string lines = std::string(sign) + (f.codePage ? "\r\n" : "\n") + second;
          const std::string file = f.codePage ? edit::test::WriteCp1256(lines) : lines;
          if (f.codePage && edit::test::ReadCp1256(file) != lines) continue;  // no such character in the code page
          const std::string path = dir.Write("sign.txt", file);
          Show({});
          Editor()->SetLanguageFarsi();
          ASSERT_EQ(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(f.type, edit::ConvWay::Import), false), 1);
          Press(platform::VK_HOME, false, true);
          ASSERT_NO_FATAL_FAILURE(ground::TypePersian(word));
          platform::PumpUntilIdle();
          // The note: the word as it stands alone, its last letter ended.
          const std::string glyphs = conv::Storage(word);
          EXPECT_EQ(testing_support::Hex(Text().substr(0, glyphs.size())), testing_support::Hex(glyphs));
          EXPECT_EQ(Text().find(static_cast<char>(*tatweel)), std::string::npos) << testing_support::Hex(Text());
          // The copy.
          const std::string typed = std::string(word) + sign;
          Editor()->SelectAll();
          ASSERT_EQ(Editor()->Copy(), 1);
          const std::string copied = ground::HeadlessClipboard().GetText().value_or("");
          EXPECT_EQ(copied.find(kTatweel), std::string::npos) << copied;
          EXPECT_EQ(copied, typed + "\n" + second);
          // Ctrl+S.
          ASSERT_EQ(Editor()->SaveFile(path.c_str(), edit::NotesConvCode(f.type, edit::ConvWay::Export), false,
                                       KxEditor::FileForm::AsRead, edit::Unkept::Refused),
                    1);
          const std::string saved = ScratchFolder::Read(path);
          if (f.codePage) {
            EXPECT_EQ(saved.find('\xDC'), std::string::npos) << testing_support::Hex(saved);
            EXPECT_EQ(saved, edit::test::WriteCp1256(typed + "\r\n" + second)) << edit::test::ReadCp1256(saved);
          } else {
            EXPECT_EQ(saved.find(kTatweel), std::string::npos) << saved;
            EXPECT_EQ(saved, typed + "\n" + second);
          }
        }
    }
}

}  // namespace wordbeforesign
