// Decode throughput on a 100 MB chart-like UTF-8 buffer (ASCII with a Japanese header line now and
// then), read the way the text-file layer reads: pieces of 128 KiB, 2048 characters at a time.
// For comparison it times the C library's iconv on the same bytes; --write PATH saves the buffer so
// that the iconv command can be timed on it too (see decode_bench.sh).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Defined only when <iconv.h> is available; it switches on iconvTo and the two timings that use
// it, so the benchmark still builds without it.
#define SCRATCHIFY_BENCH_ICONV 1
#endif

#include "code_page.hpp"
#include "text_encoding.hpp"

namespace {

// 100 MiB is 104,857,600 bytes, and the chart is then cut back to the last line end at or below
// this size.
constexpr std::size_t kSize = 100u << 20;
constexpr std::size_t kPieceBytes = 128 * 1024;
// Each decode call writes at most this many characters, so one 128 KiB piece of ASCII takes 64
// calls.
constexpr std::size_t kChars = 2048;

// With `japanese`, one line in seven is a title in Japanese; without, every line is ASCII.
std::string makeChart(bool japanese) {
  const std::string_view lines[] = {
      "#00111:01000100010001000100010001000100\r\n",
      "#00116:0000000000AA00000000000000BB0000\r\n",
      "#00213:0100\r\n",
      "#WAV0A kick.wav\r\n",
      "#00302:0.75\r\n",
      "#00414:0000000000000000000000000000000000000000000000000000000000000001\r\n",
      "#TITLE \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x9B\xB2 \xE2\x99\xAA\r\n",
  };
  std::string text;
  text.reserve(kSize + 128);
  // Without `japanese`, the last entry (the title) drops out of the cycle, leaving the six ASCII
  // lines in turn.
  const std::size_t count = std::size(lines) - (japanese ? 0 : 1);
  // This stops at the first line that reaches kSize, so it overshoots by less than one line. Every
  // line is far under 128 bytes, so the reserve above avoids a reallocation.
  for (std::size_t k = 0; text.size() < kSize; ++k) text += lines[k % count];
  // Cutting at exactly kSize can split a line, and in the UTF-8 chart it can split a multi-byte
  // character.
  text.resize(kSize);
  // End on a whole character: cut back to the last line end.
  text.resize(text.rfind('\n') + 1);
  return text;
}

// Best of several runs, in seconds.
double bestTime(const std::function<std::size_t()>& run, std::size_t& result) {
  // This starts far above any real run, so the first timing always replaces it.
  double best = 1e9;
  for (int k = 0; k < 5; ++k) {
    const auto start = std::chrono::steady_clock::now();
    // Every run gets the same input, so the result of the last run stands for all five.
    result = run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

std::size_t decodeInPieces(const enc::TextEncoding& encoding, std::string_view input) {
  // This holds the undecoded tail of the last piece plus a whole new piece; the copy below fits
  // only while that tail is at most 8 bytes.
  std::vector<std::uint8_t> bytes(kPieceBytes + 8);
  std::vector<char32_t> chars(kChars);
  std::size_t pending = 0;
  std::size_t total = 0;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t piece = std::min(kPieceBytes, input.size() - at);
    std::memcpy(bytes.data() + pending, input.data() + at, piece);  // stands for the read
    at += piece;
    std::size_t used = 0;
    const std::size_t filled = pending + piece;
    // The loop decodes again while the output buffer filled up. Any other stop ends the piece, and
    // the bytes not read carry over to the next one.
    while (true) {
      const enc::Progress p =
          encoding.decode(std::span<const std::uint8_t>(bytes.data() + used, filled - used), chars);
      used += p.read;
      total += p.written;
      // A result of 0 marks invalid input in the report.
      if (p.stop == enc::Stop::invalid) return 0;
      if (p.stop != enc::Stop::destinationFull) break;
    }
    pending = filled - used;
    // The leftover bytes move to the front so that the next piece is copied right behind them and
    // decoded as one run.
    std::memmove(bytes.data(), bytes.data() + used, pending);
  }
  return total;
}

std::size_t decodeWhole(const enc::TextEncoding& encoding, std::string_view input) {
  // This holds one char32_t per input byte, which is enough even for pure ASCII. Being static, it
  // is allocated only on the first call, which best-of-five timing hides.
  static std::vector<char32_t> chars(kSize);
  const enc::Progress p = encoding.decode(
      std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), chars);
  // Anything short of a complete decode reports 0.
  return p.stop == enc::Stop::done ? p.written : 0;
}

#ifdef SCRATCHIFY_BENCH_ICONV
std::size_t iconvTo(const char* target, std::string_view input) {
  // UTF-32 output needs at most 4 bytes per input byte (an ASCII byte becomes 4), so a single
  // iconv call always has room.
  static std::vector<char> out(4 * kSize);
  iconv_t cd = iconv_open(target, "UTF-8");
  // iconv_open returns (iconv_t)-1 when the conversion is not supported; the timing then reports
  // 0.
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  // iconv takes its input as char**, but it does not write through it.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  // This counts output bytes rather than characters, so the UTF-32LE result is four times the
  // character count.
  return r == static_cast<std::size_t>(-1) ? 0 : out.size() - outLeft;
}
#endif

void report(const char* what, double seconds, std::size_t bytes, std::size_t result) {
  // The rate uses input bytes and decimal megabytes, so every row compares the same amount of
  // input.
  std::printf("%-44s %8.1f ms  %7.0f MB/s  (%zu)\n", what, seconds * 1e3, bytes / seconds / 1e6,
              result);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string chart = makeChart(true);
  // With --write PATH, the Japanese chart is saved and the program exits without timing anything.
  if (argc == 3 && std::string_view(argv[1]) == "--write") {
    std::ofstream out(argv[2], std::ios::binary);
    out.write(chart.data(), static_cast<std::streamsize>(chart.size()));
    // The exit status is 1 when opening or writing the file failed.
    return out ? 0 : 1;
  }
  const std::string ascii = makeChart(false);
  std::printf("input: %zu bytes of chart-like UTF-8, %zu bytes of ASCII\n", chart.size(),
              ascii.size());
  const enc::TextEncoding& utf8 = enc::encodingForCodePage(enc::kUtf8CodePage);
  const enc::TextEncoding& latin = enc::encodingForCodePage(enc::kOneBytePerCharCodePage);
  const enc::TextEncoding& cp1252 = enc::encodingForCodePage(1252);
  const auto time = [](const char* what, std::string_view input, auto run) {
    std::size_t result = 0;
    const double seconds = bestTime([&] { return run(input); }, result);
    report(what, seconds, input.size(), result);
  };
  time("UTF-8, 128 KiB pieces, 2048 chars", chart,
       [&](auto in) { return decodeInPieces(utf8, in); });
  time("UTF-8, one call", chart, [&](auto in) { return decodeWhole(utf8, in); });
  time("UTF-8, pieces, ASCII only", ascii, [&](auto in) { return decodeInPieces(utf8, in); });
  time("1252, pieces, ASCII only", ascii, [&](auto in) { return decodeInPieces(cp1252, in); });
  time("one byte per char, pieces", chart, [&](auto in) { return decodeInPieces(latin, in); });
#ifdef SCRATCHIFY_BENCH_ICONV
  time("C library iconv UTF-8 -> UTF-8, one call", chart,
       [](auto in) { return iconvTo("UTF-8", in); });
  time("C library iconv UTF-8 -> UTF-32LE, one call", chart,
       [](auto in) { return iconvTo("UTF-32LE", in); });
#endif
  return 0;
}
