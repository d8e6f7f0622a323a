#include "shell/startup.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "archive/catalogue.h"
#include "codeview/code_view.h"
#include "codeview/host_editor.h"
#include "compiler/compile_run.h"
#include "compiler/compiler_version.h"
#include "platform/anchoring.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_state.h"
#include "settings/settings.h"
#include "shell/archive_tree.h"
#include "shell/environment.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

// The copy beside the program when it has at least one byte, else the installation's
// (which is not checked here: LibrariesReady checks whichever was chosen).
std::string LibraryPath(const std::string& fileName, const std::string& installationPath) {
  std::string local = Env.ProgramFolder + fileName;
  return IsNonEmptyFile(local) ? local : installationPath;
}

void EndRoutine() {
  ReleaseAnchoring();
  if (main_window::Handle && IsWindow(main_window::Handle)) DestroyWindow(main_window::Handle);
  main_window::Handle = nullptr;
}

// An archive named on the command line ("Open with", a drop on the program) comes before the last
// one; when it cannot be opened, the last one is opened all the same and the status bar says why
// the named one was not.
void OpenStartArchive(MainWindow& window, const std::string& named) {
  std::string failure;
  if (!named.empty()) {
    std::string path = FullPathOf(named);
    if (OpenArchiveAt(window, path, LoadWait::Whole)) return;
    failure = window.statusBar.PartText(0);
  }
  if (Settings.Option_ReloadLastArchive != 0 && !Settings.LastArchive.empty()) {
    Env.CurrentArchive = Settings.LastArchive;
    // Where the user left off: the template last shown, back in its place.
    if (LoadArchive(window, Env.CurrentArchive)) window.RestoreStoredTemplate();
  }
  if (!failure.empty()) window.statusBar.SetPartText(0, failure);
}

}  // namespace

void DeriveEnvironment(const std::string& programFolder) {
  Env.PureBasicFolder = FindPureBasicFolder();
  Env.ProgramFolder = programFolder;
  Settings.ArchiveDefaultPath = Env.PureBasicFolder;
  Env.PrefsFolder = PureBasicPrefsFolder();
  Env.TempFolder = SystemTempFolder();
  Env.CompilerPath = Env.PureBasicFolder + "Compilers\\PBCompiler.exe";
  Env.ScintillaPath = LibraryPath("Scintilla.dll", Env.PureBasicFolder + "Compilers\\Scintilla.dll");
  Env.HighlighterPath = LibraryPath("SyntaxHilighting.dll",
                                    Env.PureBasicFolder + "Library SDK\\Syntax Highlighting\\SyntaxHilighting.dll");
  Env.LibrariesReady = IsNonEmptyFile(Env.ScintillaPath) && IsNonEmptyFile(Env.HighlighterPath);
}

// At close, how long a compile the user cancelled may still take before its working files
// are left where they are (the window is gone by then).
constexpr unsigned CancelledCompileCloseWaitMs = 10000;

int RunQuillbox(const std::string& arguments) { return RunQuillboxFrom(ProgramFileFolder(), arguments); }

int RunQuillboxFrom(const std::string& programFolder, const std::string& arguments) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitialize(nullptr);
  ResetProgramState();

  DeriveEnvironment(programFolder);
  CheckCompilerVersion(Env.CompilerPath);
  InitCodeViewLibraries();
  if (!Env.LibrariesReady) {
    ShowMessageBox("FATAL ERROR", "Initialization failed !", MB_ICONERROR);
    EndRoutine();
    CoUninitialize();
    return 0;
  }

  LoadSettings();
  BuildMainWindow();

  Env.HostWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(HostWindowFromArguments(arguments)));
  MainWindow& window = main_window::CurrentOrNone();
  window.ShowHostButtons(Env.HostWindow != nullptr);
  if (Env.HostWindow) AnnounceToHost();

  ApplyColoringOptions(window.codeView);

  OpenStartArchive(window, ArchiveFromArguments(arguments));

  RunMainLoop();

  SaveSettings();
  if (Env.HostWindow) NotifyHostClosing();
  FinishCancelledCompile(CancelledCompileCloseWaitMs);
  EndRoutine();
  CoUninitialize();
  return 0;
}
