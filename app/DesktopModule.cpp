/*
 * Finds the desktop module from the running binary's own location, loads it and calls the entry it
 * exports by name; the exit code of that entry is passed straight back.
 */
#include "app/DesktopModule.h"

#include <dlfcn.h>

#include <string>

namespace app {

std::filesystem::path desktopModulePath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // Two parents up drops the file name and then its folder: /opt/g/bin/route62 gives /opt/g, and
  // the module's relative folder is added to that.
  return exe.parent_path().parent_path() / ROUTE62_RELATIVE_DESKTOP_DIR / "libroute62-desktop.so";
}

int openDesktopFace(const std::filesystem::path& module, engine::Engine& engine,
                    const DesktopStart& start, std::ostream& err) {
  // Every symbol bound now: a module from another build fails here, not in the middle of a frame.
  void* handle = module.empty() ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // An empty path means the link to the binary could not be read; dlerror is asked only when
    // dlopen really ran.
    const char* why = module.empty() ? "the binary's own path is unknown" : dlerror();
    err << "route62: cannot load the desktop module " << module << " (" << why
        << "); run with --headless, or install the game's lib/route62 folder beside its bin\n";
    return kDesktopFailedExit;
  }
  auto* entry = reinterpret_cast<DesktopFaceEntry>(dlsym(handle, kDesktopFaceEntry));
  if (entry == nullptr) {
    err << "route62: the desktop module " << module << " has no " << kDesktopFaceEntry
        << ": it belongs to another build\n";
    return kDesktopFailedExit;
  }
  return entry(engine, start, err);
}

}  // namespace app
