#pragma once
// Runs a test action in a forked child, so that limits it sets on itself (file
// size, user) end with it.

#include <functional>
#include <string>

namespace solvendix::testing {

// The text `action` returns in the child; empty when the child died without one.
std::string textFromChild(const std::function<std::string()>& action);

// In a child: files written beyond `bytes` fail with EFBIG (a full disk, as the
// program meets it) instead of ending the process.
void limitFileSize(unsigned long bytes);

}  // namespace solvendix::testing
