#include "edge/OutputFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

TEST(ReplacingFile, TextAppendedInPiecesReplacesTheTargetWhole) {
  test::TempDir dir("replacing");
  const std::string target = (dir / "report.out").string();
  test::writeFile(target, "earlier");

  ReplacingFile file;
  ASSERT_TRUE(file.open(target));
  file.append("first line\n");
  file.append("second line\n");
  EXPECT_EQ(test::readFile(target), "earlier");  // nothing in place before the commit
  ASSERT_TRUE(file.finish());
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(test::readFile(target), "first line\nsecond line\n");

  // Text that arrives after the file was finished would be lost: the file
  // is not put in place and the earlier one stays.
  ReplacingFile late;
  ASSERT_TRUE(late.open(target));
  ASSERT_TRUE(late.write("complete\n"));
  late.append("too late\n");
  EXPECT_FALSE(late.commit());
  EXPECT_EQ(test::readFile(target), "first line\nsecond line\n");
}

}  // namespace
}  // namespace zirpo::internal
