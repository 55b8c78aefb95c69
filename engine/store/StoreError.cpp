/*
 * Composes the full message for each kind of store error; the constructor that takes a message is
 * private, so new errors come from these two functions and kind and wording stay matched.
 */
#include "engine/store/StoreError.h"

namespace engine {

// `problem` follows a colon and gets a full stop added, so pass a bare clause such as "it is empty
// (0 bytes)".
StoreError StoreError::damaged(const std::filesystem::path& file, const std::string& problem) {
  return StoreError(Kind::Damaged, file,
                    "The settings store " + file.string() + " is damaged: " + problem +
                        ". The file was left untouched. To keep it aside and start anew, run "
                        "again with --reset-damaged-store.");
}

StoreError StoreError::unreadable(const std::filesystem::path& file, const std::string& problem) {
  return StoreError(Kind::Unreadable, file,
                    "The settings store " + file.string() +
                        " cannot be opened for reading and writing: " + problem +
                        ". The file was left untouched. Fix the permissions of the file and its "
                        "directory, or choose another data directory with --data-dir.");
}

}  // namespace engine
