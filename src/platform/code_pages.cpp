/*
 * Converts text between UTF-8, UTF-16 and the system's code pages, and brings names into a form
 * that can be compared. Conversions between two byte encodings go by way of UTF-16: FromCodePage
 * widens and hands on to Utf8Of, ToCodePage starts from Wide. The conversion routines call Win32
 * twice, first for the size and then to fill a string of that size. Failure shows as an empty
 * string or false, while the normalizing part falls back to the text it was given.
 */
#include "platform/code_pages.h"

#include "platform/text.h"

namespace {

// Text this long never reaches a conversion (the callers hold names, paths and search words).
bool FitsInt(size_t length) { return length < 0x7FFFFFFF / 4; }

}  // namespace

std::wstring Wide(const std::string& utf8) {
  // FitsInt keeps the length below 536870911, so the casts to int cannot overflow. An empty text
  // has to leave here because MultiByteToWideChar treats a length of 0 as an error.
  if (utf8.empty() || !FitsInt(utf8.size())) return std::wstring();
  int length = static_cast<int>(utf8.size());
  // With an explicit length the count includes no terminator, and zeros inside the text are
  // converted like other characters: the bytes C3 A9 give 1 unit, U+00E9.
  int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], wideLength);
  return wide;
}

std::string Utf8Of(const wchar_t* text, size_t length) {
  if (!text || length == 0 || !FitsInt(length)) return std::string();
  // The last two arguments must be null for CP_UTF8; the call fails otherwise.
  int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &utf8[0], n, nullptr, nullptr);
  return utf8;
}

std::string FromCodePage(const std::string& bytes, UINT from) {
  if (bytes.empty() || !FitsInt(bytes.size())) return std::string();
  // UTF-8 is handed back as it came, without a check that it is well formed; FromCodePageExactly
  // does check it.
  if (from == CP_UTF8) return bytes;
  int length = static_cast<int>(bytes.size());
  int wideLength = MultiByteToWideChar(from, 0, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::string();
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, 0, bytes.data(), length, &wide[0], wideLength);
  return Utf8Of(wide);
}

// The strict flag makes the sizing call return 0 for invalid bytes, so false comes before anything
// is written. bytes and out must be different strings, since out is cleared before bytes is read.
bool FromCodePageExactly(const std::string& bytes, UINT from, std::string& out) {
  out.clear();
  if (bytes.empty()) return true;
  if (!FitsInt(bytes.size())) return false;
  int length = static_cast<int>(bytes.size());
  int wideLength = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return false;
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(), length, &wide[0], wideLength);
  out = Utf8Of(wide);
  return true;
}

bool ToCodePage(const std::string& utf8, UINT to, std::string& out) {
  out.clear();
  if (utf8.empty()) return true;
  // UTF-8 needs its own branch: WideCharToMultiByte refuses a used-default flag such as lost for
  // CP_UTF8.
  if (to == CP_UTF8) {
    out = utf8;
    return true;
  }
  std::wstring wide = Wide(utf8);
  if (wide.empty()) return false;
  int wideLength = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  // Without WC_NO_BEST_FIT_CHARS, U+0101 would turn into a plain "a" in 1252 and lost would stay
  // FALSE. Both calls need the same flags, or the size could differ from what is written.
  int n = WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  out.assign(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &out[0], n, nullptr, &lost);
  // A sequence that was not UTF-8 arrived as U+FFFD, which the ANSI and OEM code pages lack.
  return !lost;
}

std::string ExactlyInCodePage(const std::string& utf8, UINT to) {
  std::string out;
  return ToCodePage(utf8, to, out) ? out : std::string();
}

namespace {

using NormalizeStringFunction = int(WINAPI*)(int form, const wchar_t* source, int sourceLength, wchar_t* target,
                                             int targetLength);

// NormalizeString lives in kernel32 from Windows 8 on and in the system's normaliz.dll from
// Vista on; it is looked up, so that Quillbox still starts where neither has it.
NormalizeStringFunction Normalizer() {
  // The search runs once, on the first call, and its result is kept even when it is null. The
  // library stays loaded because the kept address points into it.
  static const NormalizeStringFunction found = [] {
    FARPROC address = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "NormalizeString");
    if (!address) {
      wchar_t system[MAX_PATH] = {};
      UINT n = GetSystemDirectoryW(system, MAX_PATH);
      // The 16 spare places cover the 13 characters of "\normaliz.dll" and a terminator.
      if (n > 0 && n < MAX_PATH - 16) {
        HMODULE library = LoadLibraryW((std::wstring(system, n) + L"\\normaliz.dll").c_str());
        if (library) address = GetProcAddress(library, "NormalizeString");
      }
    }
    return reinterpret_cast<NormalizeStringFunction>(reinterpret_cast<void*>(address));
  }();
  return found;
}

constexpr int NormalizationComposed = 1;  // NormalizationC

std::wstring Composed(const std::wstring& text) {
  NormalizeStringFunction normalize = Normalizer();
  if (!normalize || text.empty() || !FitsInt(text.size())) return text;
  const int length = static_cast<int>(text.size());
  // Composition never lengthens a text by much; the call says how much room it needs when short.
  std::wstring out(text.size() + 16, L'\0');
  // The room doubles after each attempt that was too short: a text of 4 units gets 20, then 40,
  // then 80, and after that comes back uncomposed.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int n = normalize(NormalizationComposed, text.data(), length, &out[0], static_cast<int>(out.size()));
    if (n > 0) {
      out.resize(static_cast<size_t>(n));
      return out;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return text;  // not valid UTF-16, say
    out.assign(out.size() * 2, L'\0');
  }
  return text;
}

}  // namespace

// ASCII is already in composed form and takes the short way. Otherwise composing comes before
// folding: "E" + U+0301 becomes U+00C9, then U+00E9, returned as C3 A9. Both names of a comparison
// need the same fold.
std::string ComparableName(const std::string& utf8, bool fold) {
  if (!HasNonAsciiByte(utf8.data(), utf8.size())) return fold ? LowerAscii(utf8) : utf8;
  std::wstring wide = Composed(Wide(utf8));
  if (wide.empty()) return utf8;
  if (fold) CharLowerBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  return Utf8Of(wide);
}

bool IsDoubleByteCodePage(UINT codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

int CharacterSetOfCodePage(UINT codePage) {
  CHARSETINFO info = {};
  // With TCI_SRCCODEPAGE the first argument is the code page number itself in the guise of a
  // pointer, not an address.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(codePage)), &info, TCI_SRCCODEPAGE))
    return ANSI_CHARSET;
  return static_cast<int>(info.ciCharset);
}
