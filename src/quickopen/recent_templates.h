// The templates shown most recently, newest first, for the palette's empty field.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class RecentTemplates {
 public:
  static constexpr size_t DefaultCapacity = 50;
  explicit RecentTemplates(size_t capacity = DefaultCapacity) : capacity_(capacity) {}

  // A template just shown goes to the front; shown before, it moves there from its old place.
  // The oldest one drops out past the capacity. An empty path is no template and is passed over.
  void Push(const std::string& path);
  const std::vector<std::string>& NewestFirst() const { return paths_; }
  // A new archive shows none of the old one's templates.
  void Clear() { paths_.clear(); }

 private:
  size_t capacity_;
  std::vector<std::string> paths_;
};
