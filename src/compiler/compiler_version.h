// Runs the compiler once with /VERSION; the version decides PrefsFolder and TempFolder.
#pragma once
#include <string>

// How long the compiler may take to complete the first line of its answer to /VERSION before
// it is ended (start-up must not hang on a broken installation); what it wrote until then counts.
constexpr unsigned VersionCheckTimeoutMs = 5000;

// Sets Env.PrefsFolder and Env.TempFolder; returns the version text.
std::string CheckCompilerVersion(const std::string& compilerPath);
// The version text cut from the compiler's output: its first line (up to a NUL or CR).
std::string VersionTextFromOutput(const std::string& bytes);
// Whether the output holds its whole first line, so that nothing later can change the version.
bool FirstLineComplete(const std::string& output);
// Byte-wise comparison of the version text with "4.02": true when it is greater.
bool IsNewerThan402(const std::string& versionText);
// Where PureBasic after 4.02 keeps Purebasic.prefs: the user's application-data folder + "\Purebasic\".
std::string PureBasicPrefsFolder();
// Sets Env.PrefsFolder and Env.TempFolder for a version text (the decision after the check).
void SetFoldersForVersion(const std::string& versionText, const std::string& compilerPath);
