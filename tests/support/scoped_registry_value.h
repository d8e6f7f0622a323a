// Sets a registry default value for the length of a test and puts back what was there before.
#pragma once
#include <windows.h>

#include <string>

class ScopedRegistryValue {
 public:
  // value nullptr: the key is removed for the test's length. The value is written as an ANSI
  // program writes it (bytes of the ANSI code page), or with utf16 from UTF-8 as a Unicode one.
  ScopedRegistryValue(HKEY root, const std::string& subKey, const char* value, bool utf16 = false);
  ~ScopedRegistryValue();
  ScopedRegistryValue(const ScopedRegistryValue&) = delete;
  ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

 private:
  HKEY root_;
  std::string subKey_;
  bool hadValue_ = false;
  std::string oldValue_;
};

// The open-command registry value that names a PureBasic installation folder.
std::string OpenCommandFor(const std::string& installationFolder);
extern const char* const PureBasicCommandKey;  // HKCU and HKLM key under Software\Classes
