// Runs the compiler once with /VERSION; the version decides PrefsFolder and TempFolder.
#pragma once
#include <string>

// Sets Env.PrefsFolder and Env.TempFolder; returns the version text.
std::string CheckCompilerVersion(const std::string& compilerPath);
// The version text cut from one read of the compiler's output.
std::string VersionTextFromOutput(const std::string& bytes);
// Byte-wise comparison of the version text with "4.02": true when it is greater.
bool IsNewerThan402(const std::string& versionText);
