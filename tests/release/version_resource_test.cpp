// The version resource that Explorer's file properties show for Quillbox.exe, carrying the
// version of the build.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillbox_version.h"
#include "support/build_paths.h"

namespace {

// Loads a file's version resource into memory once and answers lookups in it, which the test
// compares with the version macros of the build. The constructor fills data_, and the lookups pass
// that buffer to VerQueryValueA; Text first calls StringBlock to learn under which language the
// strings are stored. When the resource can't be read, data_ stays empty and lookups give null or
// an empty string.
class VersionResource {
 public:
  explicit VersionResource(const std::string& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    // A failed read empties the buffer again, so that Present() doesn't take its zeroed bytes for
    // a resource.
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool Present() const { return !data_.empty(); }

  // The result points into data_, so it must not be used after this object is gone.
  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueA(data_.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // The language and code page of the first translation, as the "040904E4" of the string block.
  std::string StringBlock() const {
    void* value = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueA(data_.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
      return "";
    const WORD* pair = static_cast<const WORD*>(value);
    // Eight hex digits and the terminator: language 0x0409 with code page 0x04E4 gives "040904E4".
    char block[9];
    wsprintfA(block, "%04X%04X", pair[0], pair[1]);
    return block;
  }

  std::string Text(const std::string& key) const {
    std::string query = "\\StringFileInfo\\" + StringBlock() + "\\" + key;
    void* value = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueA(data_.data(), query.c_str(), &value, &length) || length == 0) return "";
    return static_cast<const char*>(value);
  }

 private:
  mutable std::vector<BYTE> data_;
};

TEST(VersionResource, CarriesTheBuildsVersionAndNames) {
  VersionResource resource(BinFolder() + "Quillbox.exe");
  ASSERT_TRUE(resource.Present());

  const VS_FIXEDFILEINFO* fixed = resource.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, so version 1.2.3 gives 0x00010002 for high and 0x00030000
  // for low, the fourth number being 0.
  const DWORD high = MAKELONG(QB_VERSION_MINOR, QB_VERSION_MAJOR), low = MAKELONG(0, QB_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  // Only the flag bits that the mask declares valid count, and none of them may be set.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);

  struct Entry {
    const char* key;
    std::string expected;
  };
  const Entry entries[] = {
      {"FileVersion", QB_VERSION_TEXT},
      {"ProductVersion", QB_VERSION_TEXT},
      {"ProductName", "Quillbox"},
      {"FileDescription", "Quillbox, a code-template browser for PureBasic"},
      {"LegalCopyright", "Copyright (c) the Quillbox authors"},
      {"OriginalFilename", "Quillbox.exe"},
  };
  for (const Entry& entry : entries) EXPECT_EQ(resource.Text(entry.key), entry.expected) << entry.key;
}

}  // namespace
