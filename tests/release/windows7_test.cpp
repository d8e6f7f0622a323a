// Windows 7 starts Quillbox.exe: the loader refuses a program that asks for a newer subsystem
// or operating-system version than its own (6.1) in the PE header, or that imports a function
// its DLLs do not have.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "support/build_paths.h"
#include "support/test_folder.h"

namespace {

constexpr int Windows7 = 0x0601;

int VersionOf(WORD major, WORD minor) { return major << 8 | minor; }

// Quillbox.exe's bytes and PE headers.
struct Image {
  std::string bytes;
  IMAGE_DOS_HEADER dos;
  IMAGE_NT_HEADERS32 nt;
};

// Reads Quillbox.exe; ASSERTs that its headers are there.
void ReadQuillboxExe(Image& image) {
  image.bytes = ReadFileBytes(BinFolder() + "Quillbox.exe");
  ASSERT_GE(image.bytes.size(), sizeof(IMAGE_DOS_HEADER));
  memcpy(&image.dos, image.bytes.data(), sizeof image.dos);
  ASSERT_EQ(image.dos.e_magic, IMAGE_DOS_SIGNATURE);
  ASSERT_GE(image.bytes.size(), static_cast<size_t>(image.dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS32));
  memcpy(&image.nt, image.bytes.data() + image.dos.e_lfanew, sizeof image.nt);
  ASSERT_EQ(image.nt.Signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
  ASSERT_EQ(image.nt.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
}

// The file offset of an address in the loaded image, through the section it lies in (0: none).
size_t FileOffsetOf(const Image& image, DWORD rva) {
  size_t sections = static_cast<size_t>(image.dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                    image.nt.FileHeader.SizeOfOptionalHeader;
  for (WORD i = 0; i < image.nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section;
    if (sections + (i + 1) * sizeof section > image.bytes.size()) return 0;
    memcpy(&section, image.bytes.data() + sections + i * sizeof section, sizeof section);
    if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
      return section.PointerToRawData + (rva - section.VirtualAddress);
  }
  return 0;
}

// "dll!function" for every function imported by name, the DLL names in lower case.
std::set<std::string> ImportedFunctions(const Image& image) {
  const std::string& bytes = image.bytes;
  auto text = [&bytes](size_t at) {
    size_t end = at < bytes.size() ? bytes.find('\0', at) : std::string::npos;
    return end == std::string::npos ? std::string() : bytes.substr(at, end - at);
  };
  std::set<std::string> names;
  const IMAGE_DATA_DIRECTORY& imports = image.nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  size_t at = FileOffsetOf(image, imports.VirtualAddress);
  for (IMAGE_IMPORT_DESCRIPTOR entry; at && at + sizeof entry <= bytes.size(); at += sizeof entry) {
    memcpy(&entry, bytes.data() + at, sizeof entry);
    if (entry.Name == 0) break;
    std::string dll = text(FileOffsetOf(image, entry.Name));
    for (char& c : dll) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    DWORD thunks = entry.OriginalFirstThunk ? entry.OriginalFirstThunk : entry.FirstThunk;
    for (size_t thunk = FileOffsetOf(image, thunks); thunk && thunk + 4 <= bytes.size(); thunk += 4) {
      DWORD value;
      memcpy(&value, bytes.data() + thunk, sizeof value);
      if (value == 0) break;
      if (value & IMAGE_ORDINAL_FLAG32) continue;
      size_t hint = FileOffsetOf(image, value);
      if (hint) names.insert(dll + "!" + text(hint + 2));
    }
  }
  return names;
}

TEST(Windows7, HeaderAsksForNoNewerWindows) {
  Image exe;
  ReadQuillboxExe(exe);
  if (HasFatalFailure()) return;
  const IMAGE_OPTIONAL_HEADER32& header = exe.nt.OptionalHeader;
  EXPECT_EQ(header.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_LE(VersionOf(header.MajorSubsystemVersion, header.MinorSubsystemVersion), Windows7);
  EXPECT_LE(VersionOf(header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion), Windows7);
}

// The display-scale calls of Windows 8.1 and 10 are looked up at run time, never imported.
TEST(Windows7, ImportsNoDisplayScaleCallsOfLaterWindows) {
  Image exe;
  ReadQuillboxExe(exe);
  if (HasFatalFailure()) return;
  std::set<std::string> imported = ImportedFunctions(exe);
  ASSERT_TRUE(imported.count("user32.dll!GetClientRect")) << "the import table was not read";
  for (const char* later : {"user32.dll!GetDpiForWindow", "user32.dll!GetDpiForSystem",
                            "user32.dll!AdjustWindowRectExForDpi", "user32.dll!GetSystemMetricsForDpi",
                            "user32.dll!SystemParametersInfoForDpi", "user32.dll!SetThreadDpiAwarenessContext",
                            "user32.dll!SetProcessDpiAwarenessContext", "user32.dll!EnableNonClientDpiScaling"})
    EXPECT_EQ(imported.count(later), 0u) << later;
  for (const std::string& function : imported) EXPECT_NE(function.rfind("shcore.dll!", 0), 0u) << function;
}

// Nothing but Windows' own DLLs: the MinGW runtime, libssp of the run-time checks included, is
// linked in, so Quillbox.exe runs without any DLL beside it.
TEST(Windows7, ImportsNoMinGWRuntimeDll) {
  Image exe;
  ReadQuillboxExe(exe);
  if (HasFatalFailure()) return;
  std::set<std::string> imported = ImportedFunctions(exe);
  ASSERT_TRUE(imported.count("kernel32.dll!GetModuleHandleW")) << "the import table was not read";
  for (const std::string& function : imported) EXPECT_NE(function.rfind("lib", 0), 0u) << function;
}

}  // namespace
