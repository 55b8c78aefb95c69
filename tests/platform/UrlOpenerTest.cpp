/*
 * Checks which addresses an opener hands on: http or https with a host, the scheme in either
 * letter case, and no spaces or line breaks.
 */
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyPlainWebAddressesAreHandedOn) {
  platform::RecordingUrlOpener opener;
  for (const char* ok : {"https://apps.store.example/details?id=a.b", "HTTP://x.example/"})
    EXPECT_TRUE(opener.open(ok)) << ok;
  for (const char* bad : {"", "-n", "file:///etc/passwd", "javascript:alert(1)", "https://",
                          "https://x.example/a b", "https://x.example/\n", "ftp://x.example/"})
    EXPECT_FALSE(opener.open(bad)) << bad;
  // Refused addresses aren't recorded.
  EXPECT_EQ(opener.opened().size(), 2u);
}

}  // namespace
