// Runs the compiler once with /VERSION; the version decides PrefsFolder and TempFolder.
#pragma once
#include <string>

// How long the compiler may take to answer /VERSION before it is ended and the
// version counts as unknown (start-up must not hang on a broken installation).
constexpr unsigned VersionCheckTimeoutMs = 5000;

// Sets Env.PrefsFolder and Env.TempFolder; returns the version text.
std::string CheckCompilerVersion(const std::string& compilerPath);
// The version text cut from one read of the compiler's output.
std::string VersionTextFromOutput(const std::string& bytes);
// Byte-wise comparison of the version text with "4.02": true when it is greater.
bool IsNewerThan402(const std::string& versionText);
// Where PureBasic after 4.02 keeps Purebasic.prefs: the user's application-data folder + "\Purebasic\".
std::string PureBasicPrefsFolder();
// Sets Env.PrefsFolder and Env.TempFolder for a version text (the decision after the check).
void SetFoldersForVersion(const std::string& versionText, const std::string& compilerPath);
