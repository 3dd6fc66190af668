// The conversion alone: a chart file is decoded whole, its CR LF pairs made "\n", and its lines fed to
// bms::ChartConverter with a sink that only counts, so that the time of each stage shows on its own.
//
//   convert_bench [--one-byte | --ascii] [--runs N] CHART
//
// Decodes as UTF-8 (or one byte per character with --one-byte) and prints the time of decoding,
// feeding the lines and finishing (merge and writing), the best of N runs (default 3), and the peak
// resident memory of the process. With --ascii the lines of ASCII are fed as their bytes, undecoded,
// through the program's line assembler (the others decoded as UTF-8).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Bmsparser.hpp"
#include "code_page.hpp"
#include "line_assembler.hpp"
#include "text_encoding.hpp"

namespace {

class CountingSink final : public bms::LineSink {
 public:
  void putLine(bms::TextView line) override {
    chars += line.size() + 1;
    ++lines;
  }
  void putAsciiLine(std::string_view line) override {
    chars += line.size() + 1;
    ++lines;
  }
  std::size_t chars = 0;
  std::size_t lines = 0;
};

// The bytes as the program hands them to its line assembler: runs of whole ASCII lines as they are,
// and each line with other characters decoded, its CR LF pair made "\n".
void feedAsciiLines(std::string_view bytes, const enc::TextEncoding& encoding, bms::ChartConverter& converter) {
  app::LineAssembler lines(converter);
  std::u32string wide;
  while (!bytes.empty()) {
    const auto ascii = std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (const std::size_t lastLf = bytes.substr(0, static_cast<std::size_t>(ascii - bytes.begin())).rfind('\n');
        lastLf != std::string_view::npos) {
      lines.take(app::AsciiLines{bytes.substr(0, lastLf + 1)});
      bytes.remove_prefix(lastLf + 1);
      continue;
    }
    const std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    wide.resize(line.size() + 1);
    const enc::Progress p = encoding.decode(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), wide);
    std::size_t size = p.written;
    if (lf != std::string_view::npos) wide[size++] = U'\n';
    if (size > 0) lines.take(app::DecodedChars{bms::TextView(wide.data(), size)});
  }
  lines.finish();
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool oneByte = false;
  bool ascii = false;
  int runs = 3;
  const char* path = nullptr;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--one-byte")
      oneByte = true;
    else if (arg == "--ascii")
      ascii = true;
    else if (arg == "--runs" && k + 1 < argc)
      runs = std::max(1, std::atoi(argv[++k]));
    else
      path = argv[k];
  }
  if (!path) {
    std::fputs("usage: convert_bench [--one-byte | --ascii] [--runs N] CHART\n", stderr);
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::perror(path);
    return 1;
  }

  const enc::TextEncoding& encoding =
      enc::encodingForCodePage(oneByte ? enc::kOneBytePerCharCodePage : enc::kUtf8CodePage);
  std::u32string text(bytes.size(), U'\0');
  auto start = std::chrono::steady_clock::now();
  const enc::Progress decoded =
      encoding.decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), text);
  const double decodeSeconds = since(start);
  if (decoded.stop != enc::Stop::done) {
    std::fputs("the chart does not decode\n", stderr);
    return 1;
  }
  text.resize(decoded.written);
  // CR LF pairs to "\n", as the text-file layer delivers them.
  std::size_t to = 0;
  for (std::size_t k = 0; k < text.size(); ++k)
    if (!(text[k] == U'\r' && k + 1 < text.size() && text[k + 1] == U'\n')) text[to++] = text[k];
  text.resize(to);

  double feedBest = 1e9;
  double finishBest = 1e9;
  CountingSink sink;
  for (int run = 0; run < runs; ++run) {
    sink = CountingSink();
    bms::ChartConverter converter(sink);
    start = std::chrono::steady_clock::now();
    if (ascii)
      feedAsciiLines(bytes, encoding, converter);
    else
      bms::forEachLine(text, [&](bms::TextView line) { converter.feedLine(line); });
    feedBest = std::min(feedBest, since(start));
    start = std::chrono::steady_clock::now();
    converter.finish();
    finishBest = std::min(finishBest, since(start));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double mb = static_cast<double>(bytes.size()) / 1e6;
  std::printf("input %.1f MB, %zu characters; output %zu characters in %zu lines\n", mb, text.size(),
              sink.chars, sink.lines);
  std::printf("decode  %8.1f ms  %7.0f MB/s\n", decodeSeconds * 1e3, mb / decodeSeconds);
  std::printf("feed    %8.1f ms  %7.0f MB/s\n", feedBest * 1e3, mb / feedBest);
  std::printf("finish  %8.1f ms\n", finishBest * 1e3);
  std::printf("peak resident memory %ld KiB (input bytes and text included)\n", usage.ru_maxrss);
  return 0;
}
