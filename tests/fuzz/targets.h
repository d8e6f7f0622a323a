// Feeding one input to Quillbox's own code, inside the process, the way the program meets it:
// an archive is loaded, every node shown, searched and extracted; a settings file and a prefs
// file are loaded, applied and saved; a template is shown, coloured, searched and uncommented.
#pragma once
#include <string>

namespace fuzz {

// The driver's folder, ending with '\': the archive, the settings files and the temp folder lie
// directly in it; extraction goes three levels down, so that a write that escapes its target
// lands in a folder the driver looks at.
struct Workspace {
  std::string folder;
  std::string Archive() const { return folder + "case.zip"; }
  std::string Target() const { return folder + "x\\y\\target\\"; }
  std::string Temp() const { return folder + "temp\\"; }
};

// The environment as start-up makes it, with the stand-in installation's libraries, settings
// and temp files in the workspace, message boxes passed over, and the main window.
void StartProgram(const Workspace& workspace);

// The main window is hidden at first, so that archives and settings are not slowed down by
// painting; templates are coloured as the view paints, so it is shown for them.
void ShowMainWindow(bool shown);

// Each returns "" when the input had a clear outcome, else what went wrong (a file written
// outside its folder, a success reported for a file that is not there, a setting lost).
std::string RunArchive(const Workspace& workspace, const std::string& bytes);
std::string RunSettings(const Workspace& workspace, const std::string& ini, const std::string& prefs,
                        bool rebuildWindow);
std::string RunText(const Workspace& workspace, const std::string& text);

}  // namespace fuzz
