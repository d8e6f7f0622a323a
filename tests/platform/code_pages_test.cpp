// Quillbox's one text form, UTF-8, and its ways in and out: UTF-16 for the system, the code
// pages of other programs, UTF-8 validity, letter case, and files named in any script.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/list_rows.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "support/e2e_driver.h"
#include "support/test_folder.h"

namespace {

const std::string Zh = "\xE4\xB8\xAD\xE6\x96\x87";          // 中文
const std::string Ru = "\xD0\x9C\xD0\xB8\xD1\x80";          // Мир
const std::string El = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";  // Αθήνα
const std::string Emoji = "\xF0\x9F\x98\x80";                // 😀, two UTF-16 units

}  // namespace

TEST(TextForms, Utf16AtTheSystemAndBack) {
  for (const std::string& text : {std::string(), std::string("plain"), std::string("caf\xC3\xA9"), Zh, Ru, El, Emoji}) {
    std::wstring wide = Wide(text);
    EXPECT_EQ(Utf8Of(wide), text);
  }
  EXPECT_EQ(Wide(Zh), std::wstring(L"\x4E2D\x6587"));
  EXPECT_EQ(Wide(Emoji).size(), 2u);
  EXPECT_EQ(Wide("a\xFF" "b"), std::wstring(L"a\xFFFD" L"b")) << "what is not UTF-8 shows as a replacement";
}

TEST(TextForms, OtherProgramsCodePages) {
  struct Case {
    std::string utf8;
    UINT codePage;
    bool exact;
    std::string bytes;
  } cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC", 1252, true, "caf\xE9 \x80"},
      {Ru, 1251, true, "\xCC\xE8\xF0"},
      {Ru, 866, true, "\x8C\xA8\xE0"},
      {"\xC3\xA9", 850, true, "\x82"},
      {Zh, 936, true, "\xD6\xD0\xCE\xC4"},
      {Ru, 1252, false, ""},
      {Zh, 1251, false, ""},
      // No look-alikes: a full-width solidus must not become a separator.
      {"a\xEF\xBC\x8F" "b", 1252, false, ""},
      {"a\xFF" "b", 1252, false, ""},
      {"", 1252, true, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(ToCodePage(c.utf8, c.codePage, out), c.exact) << c.utf8 << " in " << c.codePage;
    EXPECT_EQ(ExactlyInCodePage(c.utf8, c.codePage), c.bytes) << c.utf8 << " in " << c.codePage;
    if (c.exact) {
      EXPECT_EQ(FromCodePage(c.bytes, c.codePage), c.utf8) << c.codePage;
    }
  }
}

TEST(TextForms, Utf8Validity) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"caf\xC3\xA9", true},
      {Zh + Ru + El + Emoji, true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"caf\xE9", false},           // code page 1252
      {"\x82", false},              // a continuation byte alone
      {"\xC3", false},              // cut off
      {"\xE4\xB8", false},
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},
      {"\xF0\x80\x80\xAF", false},
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},
      {"\xC3\x28", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes.data(), c.bytes.size()), c.valid) << c.bytes;
  EXPECT_EQ(CharacterCount(Zh), 2u);
  EXPECT_EQ(CharacterCount("caf\xC3\xA9"), 4u);
  EXPECT_EQ(CharacterCount(Emoji), 1u);
}

TEST(TextForms, ComparableNamesComposedAndFoldedByTheUnicodeMapping) {
  struct Case {
    std::string in, out;
  } cases[] = {
      // Decomposed as macOS writes names: Café, ÉTÉ with combining acute accents
      {"Cafe\xCC\x81", "caf\xC3\xA9"},
      {"E\xCC\x81TE\xCC\x81", "\xC3\xA9t\xC3\xA9"},
      {"\xE3\x81\x8B\xE3\x82\x99", "\xE3\x81\x8C"},  // か + combining dakuten: が
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},                     // ÉTÉ
      {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},       // МИР
      {"\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", "\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},  // ΑΘΉΝΑ
      {"I", "i"},
      {Zh, Zh},
      {"\xC3\x97", "\xC3\x97"},  // × is no letter
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComparableName(c.in, true), c.out) << c.in;
  // Without folding, only the form changes.
  EXPECT_EQ(ComparableName("Cafe\xCC\x81", false), "Caf\xC3\xA9");
  EXPECT_EQ(ComparableName("MiXed", false), "MiXed");
}

TEST(TextForms, SystemCodePagesForTheCodeView) {
  struct Case {
    UINT codePage;
    int characterSet;
    bool doubleByte;
  } cases[] = {{1252, ANSI_CHARSET, false},   {1251, RUSSIAN_CHARSET, false},     {1253, GREEK_CHARSET, false},
               {1250, EASTEUROPE_CHARSET, false}, {932, SHIFTJIS_CHARSET, true}, {936, GB2312_CHARSET, true},
               {949, HANGEUL_CHARSET, true}, {950, CHINESEBIG5_CHARSET, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterSetOfCodePage(c.codePage), c.characterSet) << c.codePage;
    EXPECT_EQ(IsDoubleByteCodePage(c.codePage), c.doubleByte) << c.codePage;
  }
}

// Files and folders named in scripts that no single ANSI code page holds together.
TEST(TextForms, FilesNamedInAnyScript) {
  TestFolder folder;
  const std::string deep = folder / (Ru + "\\" + Zh + " " + El + "\\");
  ASSERT_TRUE(MakeFolderPath(deep + "file.pb"));
  ASSERT_TRUE(WriteWholeFile(deep + Emoji + ".pb", "bytes"));
  EXPECT_EQ(FileSizeOf(deep + Emoji + ".pb"), 5);
  EXPECT_EQ(ReadFileBytes(deep + Emoji + ".pb"), "bytes");
  ASSERT_TRUE(MoveFileAt(deep + Emoji + ".pb", deep + Ru + ".pb"));
  EXPECT_FALSE(FileExists(deep + Emoji + ".pb"));
  EXPECT_TRUE(IsNonEmptyFile(deep + Ru + ".pb"));
  EXPECT_TRUE(SetFileAttributesAt(deep + Ru + ".pb", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(DeleteFileAt(deep + Ru + ".pb"));
  EXPECT_TRUE(SetFileAttributesAt(deep + Ru + ".pb", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileAt(deep + Ru + ".pb"));
  EXPECT_FALSE(FileExists(deep + Ru + ".pb"));
  // What follows the last separator is a file name, not a folder; doubled separators are one.
  EXPECT_TRUE(MakeFolderPath(folder / (El + "\\\\" + Zh + "\\name")));
  EXPECT_EQ(FileSizeOf(folder / El), -1);  // a folder, not a file
  EXPECT_TRUE(WriteWholeFile(folder / (El + "\\" + Zh + "\\x"), "x"));
  EXPECT_FALSE(FileExists(folder / (El + "\\" + Zh + "\\name")));
}

namespace {

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
  if (e2e::ClassOf(window) != "#32770") return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return Utf8Of(text, wcslen(text));
}

}  // namespace

// A message box quoting a path shows its characters, whatever the system's code page.
TEST(TextForms, MessageBoxesShowAnyScript) {
  const std::string text = "Could not create batch file C:\\" + Ru + "\\" + Zh + "\\QuillboxRun.bat";
  std::atomic<DWORD> thread{0};
  std::thread box([&] {
    thread = GetCurrentThreadId();
    ShowMessageBox("ERROR", text);
  });
  HWND dialog = nullptr;
  EXPECT_TRUE(e2e::WaitFor([&] {
    EnumThreadWindows(thread, FindMessageBox, reinterpret_cast<LPARAM>(&dialog));
    return dialog != nullptr;
  }));
  if (dialog) {
    EXPECT_EQ(TextOf(dialog), "ERROR");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 0xFFFF)), text);  // the box's text field
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
  box.join();
}

// A result row's tip (the template's whole path) as the list asks a Unicode window for it.
TEST(TextForms, RowTipsInAnyScript) {
  const std::string path = Ru + "\\" + Zh + ".pb";
  wchar_t buffer[64] = L"row text";
  NMLVGETINFOTIPW tip{};
  tip.hdr.code = LVN_GETINFOTIPW;
  tip.pszText = buffer;
  tip.cchTextMax = 64;
  SetInfoTipText(&tip.hdr, path);
  EXPECT_EQ(std::wstring(buffer), Wide(path));
  tip.cchTextMax = 3;  // cut to the room there is
  SetInfoTipText(&tip.hdr, path);
  EXPECT_EQ(std::wstring(buffer), Wide(path).substr(0, 2));
}
