#include "output/ReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Field.h"

namespace zirpo::internal {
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

}  // namespace
}  // namespace zirpo::internal
