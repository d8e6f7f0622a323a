// Windows 7 starts Quillbox.exe: the loader refuses a program that asks for a newer subsystem
// or operating-system version than its own (6.1) in the PE header.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/build_paths.h"
#include "support/test_folder.h"

namespace {

constexpr int Windows7 = 0x0601;

int VersionOf(WORD major, WORD minor) { return major << 8 | minor; }

TEST(Windows7, HeaderAsksForNoNewerWindows) {
  const std::string image = ReadFileBytes(BinFolder() + "Quillbox.exe");
  ASSERT_GE(image.size(), sizeof(IMAGE_DOS_HEADER));
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, image.data(), sizeof dos);
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  ASSERT_GE(image.size(), static_cast<size_t>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS32));
  IMAGE_NT_HEADERS32 nt;
  memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
  ASSERT_EQ(nt.Signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
  ASSERT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);

  const IMAGE_OPTIONAL_HEADER32& header = nt.OptionalHeader;
  EXPECT_EQ(header.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_LE(VersionOf(header.MajorSubsystemVersion, header.MinorSubsystemVersion), Windows7);
  EXPECT_LE(VersionOf(header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion), Windows7);
}

}  // namespace
