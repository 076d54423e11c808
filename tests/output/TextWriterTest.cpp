#include "output/ReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Field.h"
#include "output/OutputFile.h"
#include "support/TestSupport.h"

namespace zirpo {
namespace {

struct RecordingSink : TextSink {
  std::vector<std::string> chunks;
  void append(std::string_view text) override { chunks.emplace_back(text); }
};

TEST(TextWriter, StreamingHandsOnFullChunksAndLeavesTheRest) {
  // The same lines to a gathering writer and a streaming one: what the sink
  // received followed by what is left is the gathered text; every chunk but
  // the rest is at least a chunk long, so a sink sees few writes.
  ReportWriter gathering;
  ReportWriter streaming;
  RecordingSink sink;
  streaming.streamTo(&sink);
  streaming.reserve(1u << 20);
  for (int k = 0; k < 20000; ++k) {
    const Line line = Line().x(5).i(k, 8).f(k * 0.37, 12, 3).e(k * 1e-3, 11, 4);
    gathering.line(line);
    streaming.line(line);
  }
  ASSERT_GE(sink.chunks.size(), 3u);
  std::string streamed;
  for (const std::string& chunk : sink.chunks) {
    EXPECT_GE(chunk.size(), TextWriter::ChunkBytes);
    EXPECT_EQ(chunk.back(), '\n');  // whole lines only
    streamed += chunk;
  }
  EXPECT_LT(streaming.text().size(), TextWriter::ChunkBytes);
  EXPECT_EQ(streamed + streaming.text(), gathering.text());
}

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
}  // namespace zirpo
