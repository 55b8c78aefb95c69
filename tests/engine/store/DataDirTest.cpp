/*
 * Checks how the default data directory follows from XDG_DATA_HOME and HOME, and that with both
 * unset a runtime_error mentioning --data-dir comes out. The environment belongs to the whole
 * process, so each case sets both variables through scoped guards, which put the earlier state
 * back when they go out of scope.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/store/DataDir.h"

namespace {

// Sets or unsets a variable for the test's lifetime.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string because the setenv or unsetenv below may invalidate the pointer getenv
    // returned. old_ stays empty for a variable that was unset, so the destructor unsets it again.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string expected;
};

TEST(DefaultDataDir, FollowsXdgDataHomeWhenAbsoluteElseHome) {
  const DirCase cases[] = {
      {"/xdg/data", "/home/ana", "/xdg/data/route62"},
      {"relative/data", "/home/ana", "/home/ana/.local/share/route62"},
      {"", "/home/ana", "/home/ana/.local/share/route62"},
      {std::nullopt, "/home/ana", "/home/ana/.local/share/route62"},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(engine::defaultDataDir(), c.expected);
  }
}

TEST(DefaultDataDir, WithoutXdgDataHomeOrHomeAsksForADirectory) {
  EnvVar xdg("XDG_DATA_HOME", std::nullopt);
  EnvVar home("HOME", std::nullopt);
  try {
    engine::defaultDataDir();
    FAIL() << "no directory to use, yet one was given";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos);
  }
}

}  // namespace
