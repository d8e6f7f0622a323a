// Reader of INI-style key-value files: Quillbox.ini and PureBasic's Purebasic.prefs.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

class KeyValueFile {
 public:
  // Reads the file, of any size, piece by piece; false when it cannot be opened or read to its
  // end (nothing is kept then).
  bool Open(const std::string& path);
  // Takes the file's bytes directly (what Open does with the pieces it reads).
  void Load(const std::string& bytes);

  // Makes the first group of that name (any letter case) current; false when there is none,
  // and every key read afterwards gives its default.
  bool SelectGroup(const std::string& group);
  // atoi rules; a present key with a non-numeric value reads 0.
  int ReadNumber(const std::string& key, int defaultValue) const;
  // Trailing blanks and tabs removed; UTF-8 files give ANSI text.
  std::string ReadString(const std::string& key, const std::string& defaultValue) const;
  // Whether the current group holds the key.
  bool HasKey(const std::string& key) const;
  // The keys of the current group in file order, as spelled there (empty when no group is current).
  std::vector<std::string> KeysOfGroup() const;

 private:
  struct Line {
    std::string key;    // key lines: the key; group lines: the group name
    std::string value;
    bool isGroup = false;
  };
  const Line* FindKey(const std::string& key) const;
  std::string NameAsInFile(const std::string& name) const;
  void Clear();
  // The next piece of the file; the last line may stay pending until the next piece or Finish.
  void Feed(const char* bytes, size_t size);
  void Finish();
  void ParseLine(const std::string& text);

  // Only the first occurrence of each group is ever looked up, so only its lines are kept.
  std::vector<Line> lines_;
  std::set<std::string> groupsSeen_;  // names in lower case
  bool keeping_ = false;              // inside a group's first occurrence
  std::string pending_;               // bytes of a line not yet ended
  bool markChecked_ = false;
  bool utf8_ = false;
  int groupStart_ = -1;  // index of the first line after the current group's header; -1 = none
};
