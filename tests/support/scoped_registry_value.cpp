/*
 * Replaces a key's default value while an object lives and writes the earlier one back on
 * destruction. The constructor reads before it writes; when nothing could be read, the destructor
 * removes the key.
 */
#include "support/scoped_registry_value.h"

#include "platform/code_pages.h"

const char* const PureBasicCommandKey = "Software\\Classes\\PureBasic.exe\\shell\\open\\command";

namespace {
bool ReadValue(HKEY root, const std::string& subKey, std::string& value) {
  HKEY key;
  if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[4096] = {};
  // One byte of the zeroed buffer is held back, so the text ends in a NUL even if the stored data
  // has none.
  DWORD size = sizeof buffer - 1;
  bool ok = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  if (ok) value = buffer;
  return ok;
}

void WriteValue(HKEY root, const std::string& subKey, const char* value, bool utf16 = false) {
  if (!value) {
    // Removes the key itself, not just its default value.
    RegDeleteKeyA(root, subKey.c_str());
    return;
  }
  HKEY key;
  if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) return;
  if (utf16) {
    std::wstring wide = Wide(value);
    // The size is in bytes and includes the terminator: "ab" takes 6.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  } else {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  }
  RegCloseKey(key);
}
}  // namespace

ScopedRegistryValue::ScopedRegistryValue(HKEY root, const std::string& subKey, const char* value, bool utf16)
    : root_(root), subKey_(subKey) {
  hadValue_ = ReadValue(root, subKey, oldValue_);
  WriteValue(root, subKey, value, utf16);
}

// The old value was read through the ANSI call, so it goes back the same way.
ScopedRegistryValue::~ScopedRegistryValue() { WriteValue(root_, subKey_, hadValue_ ? oldValue_.c_str() : nullptr); }

std::string OpenCommandFor(const std::string& installationFolder) {
  return "\"" + installationFolder + "PureBasic.exe\" \"%1\"";
}
