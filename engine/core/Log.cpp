/*
 * Writing a line can echo it to stderr, then stores it in a bounded deque and hands it to the copy
 * callback; the queries scan just the lines still held.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string text) {
  if (echo_ && level >= echoFrom_) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  lines_.push_back(LogLine{level, std::move(text)});
  if (copy_) copy_(lines_.back());
  // One line is added per call, so dropping the oldest one is enough to hold the deque at kKeep.
  if (lines_.size() > kKeep) lines_.pop_front();
}

size_t Log::count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const LogLine& l) { return l.text == text; }));
}

bool Log::mentions(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
