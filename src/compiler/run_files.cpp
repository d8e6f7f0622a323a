/*
 * Picks the files that go beside a template and turns a run's results into status text and line
 * numbers. The choice works on names and sizes alone: included entries come first, then the
 * archive is walked in its own order for files below the template's folder, and both pass the same
 * filter and limits. Names are compared by a normalized key, while the result keeps their letter
 * case.
 */
#include "compiler/run_files.h"

#include <cctype>
#include <map>
#include <set>

#include "archive/extraction.h"
#include "archive/template_names.h"
#include "platform/path_text.h"
#include "platform/text.h"

namespace {

// The name as Windows compares file names for the working folder: '\' between folders, ASCII
// letters in one case.
std::string FileKey(const std::string& name) {
  std::string key = ReplaceChar(name, '/', '\\');
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string WithThousands(uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets one with 6 and one
    // with 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace

RunFiles ChooseRunFiles(const std::string& templateName, const std::vector<std::string>& included,
                        const std::vector<ArchiveFile>& archive, const RunLimits& limits) {
  const std::string folder = FolderPart(FileKey(templateName));
  // The sizes of the included entries; the folder's own files bring theirs along.
  std::map<std::string, uint64_t> sizes;
  for (const std::string& name : included) sizes.emplace(FileKey(name), 0);
  for (const ArchiveFile& file : archive) {
    auto size = sizes.find(FileKey(file.Name));
    // Of several entries with one key, the first size other than 0 stays.
    if (size != sizes.end() && size->second == 0) size->second = file.Size;
  }
  std::set<std::string> taken = {FileKey(templateName)};
  RunFiles chosen;
  uint64_t bytes = 0;
  // False once the limits are reached: nothing more goes.
  auto take = [&](const std::string& name, uint64_t length) {
    const std::string key = FileKey(name);
    if (key.empty() || key.back() == '\\' || IsMacMetadataName(key) || !IsContainedName(key) || taken.count(key))
      return true;
    // bytes never exceeds MaxBytes, so the subtraction cannot wrap, while bytes + length could.
    // With a limit of 100 and 90 taken, a file of 20 is over the 10 left and ends the choice, even
    // if a smaller one follows.
    if (chosen.Names.size() >= limits.MaxFiles || length > limits.MaxBytes - bytes) {
      chosen.LimitReached = true;
      return false;
    }
    bytes += length;
    taken.insert(key);
    chosen.Names.push_back(ReplaceChar(name, '/', '\\'));
    return true;
  };
  for (const std::string& name : included)
    if (!take(name, sizes[FileKey(name)])) return chosen;
  chosen.Included = chosen.Names.size();
  for (const ArchiveFile& file : archive)
    if (FileKey(file.Name).compare(0, folder.size(), folder) == 0 && !take(file.Name, file.Size)) break;
  return chosen;
}

std::string CompilingText(const std::string& templateName, const RunFiles& files, const RunLimits& limits) {
  std::string text = "Compiling '" + ReplaceChar(templateName, '\\', '/') + "'";
  if (files.Included > 0)
    text += " with " + WithThousands(files.Included) + (files.Included == 1 ? " included file" : " included files");
  if (files.LimitReached)
    text += " (files of its folder left out beyond " + WithThousands(limits.MaxFiles) + " files or " +
            WithThousands(limits.MaxBytes / (1024 * 1024)) + " MB)";
  return text;
}

int TemplateErrorLine(const std::string& errorLine) {
  const std::string start = "Error: Line ";
  if (errorLine.compare(0, start.size(), start) != 0) return 0;
  size_t at = start.size();
  long line = 0;
  // The bound lets line grow to 999999999 at most, which fits a 32-bit long; a further digit then
  // fails the " - " test and gives 0.
  while (at < errorLine.size() && std::isdigit(static_cast<unsigned char>(errorLine[at])) && line < 100000000)
    line = line * 10 + (errorLine[at++] - '0');
  if (at == start.size() || errorLine.compare(at, 3, " - ") != 0) return 0;
  return static_cast<int>(line);
}

std::string WithoutFolder(std::string errorLine, const std::string& folder) {
  // An empty text is found at every position, so the loop below would never end.
  if (folder.empty()) return errorLine;
  for (size_t at = errorLine.find(folder); at != std::string::npos; at = errorLine.find(folder, at))
    errorLine.erase(at, folder.size());
  return errorLine;
}
