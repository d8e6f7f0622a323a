// Quillbox.exe's manifest as Windows reads it (an activation context made from the resource),
// and the common controls that a running Quillbox.exe really has loaded.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "quillbox_version.h"
#include "shell/main_window_controls.h"
#include "support/build_paths.h"
#include "support/e2e_driver.h"

namespace {

std::string QuillboxExe() { return BinFolder() + "Quillbox.exe"; }

struct Assembly {
  std::wstring identity;   // "name,key=\"value\",..."
  std::wstring directory;  // its folder under WinSxS ("" for the program's own)
};

// The activation context the loader makes from RT_MANIFEST 1 of an executable.
class ManifestContext {
 public:
  explicit ManifestContext(const std::string& exePath) {
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exePath.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    context_ = CreateActCtxA(&request);
  }
  ~ManifestContext() {
    if (Valid()) ReleaseActCtx(context_);
  }
  ManifestContext(const ManifestContext&) = delete;
  ManifestContext& operator=(const ManifestContext&) = delete;
  bool Valid() const { return context_ != INVALID_HANDLE_VALUE; }

  // The raw answer of QueryActCtxW for one information class.
  std::vector<BYTE> Query(ULONG infoClass, DWORD index = 0) const {
    SIZE_T needed = 0;
    QueryActCtxW(0, context_, &index, infoClass, nullptr, 0, &needed);
    if (needed == 0) return {};
    std::vector<BYTE> buffer(needed);
    if (!QueryActCtxW(0, context_, &index, infoClass, buffer.data(), needed, &needed)) return {};
    return buffer;
  }

  // A windowsSettings value ("" when the manifest does not set it).
  std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) const {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, nameSpace, name, value, 64, &written)) return L"";
    return value;
  }

  // The assemblies in the context: the program's own first, then the assemblies it depends
  // on, as resolved on this machine.
  std::vector<Assembly> Assemblies() const {
    std::vector<Assembly> identities;
    std::vector<BYTE> detail = Query(ActivationContextDetailedInformation);
    if (detail.empty()) return identities;
    DWORD count = reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data())->ulAssemblyCount;
    for (DWORD i = 1; i <= count; ++i) {
      std::vector<BYTE> info = Query(AssemblyDetailedInformationInActivationContext, i);
      if (info.empty()) continue;
      auto assembly = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(info.data());
      if (!assembly->lpAssemblyEncodedAssemblyIdentity) continue;
      Assembly entry;
      entry.identity.assign(assembly->lpAssemblyEncodedAssemblyIdentity,
                            assembly->ulEncodedAssemblyIdentityLength / sizeof(wchar_t));
      if (assembly->lpAssemblyDirectoryName)
        entry.directory.assign(assembly->lpAssemblyDirectoryName,
                               assembly->ulAssemblyDirectoryNameLength / sizeof(wchar_t));
      identities.push_back(entry);
    }
    return identities;
  }

  // The supportedOS entries. Windows 10 1903 added a MaxVersionTested field to each element,
  // so the element size is taken from the size of the answer.
  std::set<std::string> SupportedOs() const {
    std::set<std::string> ids;
    std::vector<BYTE> info = Query(CompatibilityInformationInActivationContext);
    if (info.size() < sizeof(DWORD)) return ids;
    DWORD count = *reinterpret_cast<const DWORD*>(info.data());
    if (count == 0) return ids;
    size_t header = sizeof(DWORD), element = sizeof(COMPATIBILITY_CONTEXT_ELEMENT);
    if (info.size() >= 8 + count * 32) header = 8, element = 32;
    for (DWORD i = 0; i < count && header + (i + 1) * element <= info.size(); ++i) {
      auto entry = reinterpret_cast<const COMPATIBILITY_CONTEXT_ELEMENT*>(info.data() + header + i * element);
      if (entry->Type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
      wchar_t text[40] = {};
      StringFromGUID2(entry->Id, text, 40);
      char narrow[40] = {};
      WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
      ids.insert(narrow);
    }
    return ids;
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

// "name,key="value",..." -> the value of one key ("" when absent).
std::wstring IdentityValue(const std::wstring& identity, const std::wstring& key) {
  size_t at = identity.find(L"," + key + L"=\"");
  if (at == std::wstring::npos) return L"";
  at += key.size() + 3;
  size_t end = identity.find(L'"', at);
  return end == std::wstring::npos ? L"" : identity.substr(at, end - at);
}

std::wstring IdentityName(const std::wstring& identity) { return identity.substr(0, identity.find(L',')); }

// The common controls of version 6 that the manifest resolves to; an empty identity when none.
Assembly CommonControls6(const ManifestContext& manifest) {
  for (const Assembly& assembly : manifest.Assemblies())
    if (IdentityName(assembly.identity) == L"Microsoft.Windows.Common-Controls" &&
        IdentityValue(assembly.identity, L"version").rfind(L"6.", 0) == 0 &&
        IdentityValue(assembly.identity, L"publicKeyToken") == L"6595b64144ccf1df")
      return assembly;
  return {};
}

std::string Lower(std::string text) {
  CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

// Whether a loaded module's file lies in that assembly's folder under WinSxS. (Wine's copy of
// version 6 reports 5.81 from DllGetVersion and in its version resource, so the folder is what
// tells the two apart.)
bool IsInAssemblyFolder(const std::string& modulePath, const Assembly& assembly) {
  if (assembly.directory.empty()) return false;
  char folder[MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, assembly.directory.c_str(), -1, folder, sizeof folder, nullptr, nullptr);
  return Lower(modulePath).find("\\winsxs\\" + Lower(folder) + "\\") != std::string::npos;
}

TEST(Manifest, AsksForCommonControls6AsInvokerOnWindows7To11PerMonitorDpiAware) {
  ManifestContext manifest(QuillboxExe());
  ASSERT_TRUE(manifest.Valid()) << "no usable manifest in Quillbox.exe, error " << GetLastError();

  std::vector<Assembly> assemblies = manifest.Assemblies();
  ASSERT_FALSE(assemblies.empty());
  EXPECT_EQ(IdentityName(assemblies.front().identity), L"Quillbox");
  const std::string version = QB_VERSION_TEXT ".0";  // the build's version, as four numbers
  EXPECT_EQ(IdentityValue(assemblies.front().identity, L"version"), std::wstring(version.begin(), version.end()));
  EXPECT_FALSE(CommonControls6(manifest).identity.empty()) << "not among the " << assemblies.size() << " assemblies";

  std::vector<BYTE> level = manifest.Query(RunlevelInformationInActivationContext);
  ASSERT_GE(level.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
  auto runLevel = reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(level.data());
  EXPECT_EQ(runLevel->RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(runLevel->UiAccess, 0u);

  const std::set<std::string> windows7To11 = {
      "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
      "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
      "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
      "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
  };
  EXPECT_EQ(manifest.SupportedOs(), windows7To11);

  // Per-monitor aware (version 2) where Windows knows it, system aware on Windows before 10 1607.
  EXPECT_EQ(manifest.Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true");
  EXPECT_EQ(manifest.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2");
}

// --- the common controls loaded in a process ---

std::vector<std::string> ModulePathsNamed(DWORD processId, const char* name) {
  std::vector<std::string> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  MODULEENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szModule, name) == 0) found.push_back(entry.szExePath);
  CloseHandle(snapshot);
  return found;
}

TEST(Manifest, RunningQuillboxHasCommonControls6AndItsButtonsAreTheirs) {
  e2e::RegisterStandInInstallation();
  e2e::ProgramFolder folder;
  e2e::QuillboxProcess app;
  ASSERT_TRUE(app.Start(folder));

  ManifestContext manifest(QuillboxExe());
  Assembly controls6 = CommonControls6(manifest);
  ASSERT_FALSE(controls6.directory.empty());

  // Every comctl32 the process has loaded is the one of version 6: no version 5 besides it.
  std::vector<std::string> loaded = ModulePathsNamed(app.ProcessId(), "comctl32.dll");
  ASSERT_FALSE(loaded.empty());
  for (const std::string& path : loaded) EXPECT_TRUE(IsInAssemblyFolder(path, controls6)) << path;

  // Quillbox's buttons are the version 6 class (the themed one): only that one answers
  // BCM_GETIDEALSIZE.
  for (int number : {SearchButton, CaseSensitiveBox, OnlyInFilenameOption}) {
    HWND button = app.Control(number);
    ASSERT_NE(button, nullptr) << number;
    e2e::RemoteBuffer size(app.Process(), sizeof(SIZE));
    SIZE ideal = {};
    ASSERT_TRUE(size.Write(&ideal, sizeof ideal));
    EXPECT_TRUE(e2e::Send(button, BCM_GETIDEALSIZE, 0, size.Param())) << number;
    ASSERT_TRUE(size.Read(&ideal, sizeof ideal));
    EXPECT_GT(ideal.cx, 0) << number;
  }
  ASSERT_TRUE(app.Close());
}

// The in-process tests build the real windows; they carry the same manifest, so they see the
// controls a user sees.
TEST(Manifest, TestProgramsRunWithCommonControls6) {
  ManifestContext manifest(QuillboxExe());
  Assembly controls6 = CommonControls6(manifest);
  HMODULE controls = LoadLibraryA("comctl32.dll");  // this program's manifest decides which one
  ASSERT_NE(controls, nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(controls, path, sizeof path);
  EXPECT_TRUE(IsInAssemblyFolder(path, controls6)) << path;
  FreeLibrary(controls);
}

}  // namespace
