/*
 * Keeps distinct paths by erasing an exact match before the insert at the front, then cutting the
 * tail.
 */
#include "quickopen/recent_templates.h"

#include <algorithm>

void RecentTemplates::Push(const std::string& path) {
  if (path.empty() || capacity_ == 0) return;
  auto old = std::find(paths_.begin(), paths_.end(), path);
  if (old != paths_.end()) paths_.erase(old);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > capacity_) paths_.resize(capacity_);
}
