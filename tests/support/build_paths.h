// Where the build put Quillbox, its stand-ins and the stand-in installation, as Windows paths.
#pragma once
#include <string>

// A Linux path of the build seen from Wine (drive Z: is the root), with '\' separators.
std::string WindowsPathOf(const std::string& linuxPath);
// Folder of every built program and DLL, ending with '\'.
std::string BinFolder();
// The stand-in PureBasic installation folder, ending with '\'.
std::string StandInInstallation();
// The stand-in installation's files copied into another folder (ending with '\\', created as
// needed), for installations at paths of a test's choosing. Returns the folder.
std::string CopyStandInInstallation(const std::string& folder);
