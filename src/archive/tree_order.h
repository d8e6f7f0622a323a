// The order of the tree's nodes: Explorer's, or the plain byte order of the names.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class TreeOrder { Explorer, Bytes };

// The Option_TreeOrder setting: 1 is the byte order, any other value Explorer's.
TreeOrder TreeOrderOfSetting(int value);

// One key per path ('\' separators, UTF-8), such that the keys' byte order (std::string_view's
// <) is Explorer's order of the paths: at every level folders before templates, names compared
// as StrCmpLogicalW compares them (letter case ignored, runs of digits by their value, digits
// before other characters), and names equal that way (case twins, "x9" and "x09") by their
// bytes, so that two folders never share a node and the order never depends on the input's.
// Each path is read once; the characters met are weighed by the system once each.
class ExplorerSortKeys {
 public:
  explicit ExplorerSortKeys(const std::vector<std::string_view>& paths);
  std::string_view operator[](size_t index) const {
    return std::string_view(keys_).substr(starts_[index], starts_[index + 1] - starts_[index]);
  }

 private:
  std::string keys_;            // every key, one after the other
  std::vector<size_t> starts_;  // where each key begins, and one past the last
};
