// Quillbox's text: what a person reads is UTF-8 in std::string everywhere. It becomes UTF-16
// only where it meets Win32 (Wide, Utf8Of), and the code page of another program only where
// bytes leave for it or come from it (ToCodePage, FromCodePage).
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

// UTF-16 for a W call; a sequence that is not UTF-8 becomes U+FFFD.
std::wstring Wide(const std::string& utf8);
std::string Utf8Of(const wchar_t* text, size_t length);
inline std::string Utf8Of(const std::wstring& text) { return Utf8Of(text.data(), text.size()); }
// Bytes of code page `from` (CP_ACP, CP_OEMCP, ...) as UTF-8.
std::string FromCodePage(const std::string& bytes, UINT from);
// The same, false (and `out` empty) when the bytes are no text in that code page: a lead byte of a
// double-byte code page without its trail byte, say.
bool FromCodePageExactly(const std::string& bytes, UINT from, std::string& out);
// The text in code page `to`. False when a character has no exact counterpart there (no
// look-alike is taken: a full-width solidus must never become a real separator); `out` then
// holds the text with the code page's default character in its place.
bool ToCodePage(const std::string& utf8, UINT to, std::string& out);
// The same characters in code page `to`, "" when one of them has no exact counterpart there.
std::string ExactlyInCodePage(const std::string& utf8, UINT to);
// Names as a search compares them: in composed form (NFC), since macOS writes names decomposed
// ("e" + U+0301 for é) and typed text is composed (where Windows has no normalization, before
// Vista, the text stays as it is); with fold, letters become small letters by the system's
// Unicode case mapping (which no language setting changes: capital I is always i).
std::string ComparableName(const std::string& utf8, bool fold);

// The system's code pages as the code view needs them. Double-byte systems (932, 936, 949, 950)
// need their own code page in the editing component, the others a character set for code page 0.
bool IsDoubleByteCodePage(UINT codePage);
// The GDI character set of a code page (ANSI_CHARSET for 1252, RUSSIAN_CHARSET for 1251, ...);
// ANSI_CHARSET when the system knows none.
int CharacterSetOfCodePage(UINT codePage);
