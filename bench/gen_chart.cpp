// Writes large synthetic charts for the benchmarks: a header with #WAV lines, the marker, and a main
// part of untouched channels and key-lane lines, with CR LF line ends; or charts built to stress one path.
//
//   gen_chart [--size BYTES] [--no-keys] [--seed N] OUT
//       A chart of about BYTES bytes (default 100 MiB). Bars 000..999 share the size, each written as
//       one run of many lines: BGM (01), BPM (03), BGA (04, 07), extended BPM (08), long notes (51..59)
//       and, unless --no-keys, the key lanes 11..15, 18, 19 and the scratch lane 16 with rhythms 4, 8,
//       16, 32 and 48 (then about three lines in four are key-lane lines).
//   gen_chart --pathological BARS OUT
//       BARS bars each with a line of rhythm 997 and one of rhythm 991 (988,027 slots once merged).
//   gen_chart --small COUNT BYTES DIR
//       COUNT charts of about BYTES bytes each, DIR/chart_NNNN.bms.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// xorshift64*: fast, and the same chart for the same seed on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>((next() >> 32) % n); }
  bool chance(std::uint32_t percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

constexpr char kBase36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kMarker = "*---------------------- MAIN DATA FIELD";
constexpr std::string_view kEol = "\r\n";

class Writer {
 public:
  explicit Writer(const char* path) : file_(std::fopen(path, "wb")) {
    if (!file_) fail(path);
    out_.reserve(kFlush + (std::size_t{1} << 16));
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() {
    flush();
    if (std::fclose(file_) != 0) fail("close");
  }

  std::string& text() { return out_; }
  std::uint64_t written() const { return written_ + out_.size(); }
  void line(std::string_view s) {
    out_ += s;
    out_ += kEol;
    if (out_.size() >= kFlush) flush();
  }
  void endLine() {
    out_ += kEol;
    if (out_.size() >= kFlush) flush();
  }

 private:
  static constexpr std::size_t kFlush = 1 << 20;
  [[noreturn]] static void fail(const char* what) {
    std::perror(what);
    std::exit(1);
  }
  void flush() {
    if (!out_.empty() && std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size()) fail("write");
    written_ += out_.size();
    out_.clear();
  }

  std::FILE* file_;
  std::string out_;
  std::uint64_t written_ = 0;
};

void appendBar(std::string& s, unsigned bar) {
  s += static_cast<char>('0' + bar / 100 % 10);
  s += static_cast<char>('0' + bar / 10 % 10);
  s += static_cast<char>('0' + bar % 10);
}

void appendId(std::string& s, unsigned id) {
  s += kBase36[id / 36 % 36];
  s += kBase36[id % 36];
}

// "#BBBCC:" and RHYTHM objects, about `percent` of them set, drawn from ids 1 .. idCount-1.
void mainDataLine(Writer& w, Random& rnd, unsigned bar, std::string_view channel, unsigned rhythm,
                  unsigned percent, unsigned idCount) {
  std::string& s = w.text();
  s += '#';
  appendBar(s, bar);
  s += channel;
  s += ':';
  for (unsigned k = 0; k < rhythm; ++k) {
    if (rnd.chance(percent))
      appendId(s, 1 + rnd.below(idCount - 1));
    else
      s += "00";
  }
  w.endLine();
}

void header(Writer& w, unsigned wavCount) {
  w.line("");
  w.line("*---------------------- HEADER FIELD");
  w.line("");
  w.line("#PLAYER 1");
  w.line("#GENRE BENCHMARK");
  // Non-ASCII text, as charts carry: it makes the UTF-8 run decode more than ASCII.
  w.line("#TITLE \xE3\x83\x99\xE3\x83\xB3\xE3\x83\x81\xE3\x83\x9E\xE3\x83\xBC\xE3\x82\xAF [ANOTHER]");
  w.line("#ARTIST \xE5\x90\x88\xE6\x88\x90\xE9\x9F\xB3 feat. generator");
  w.line("#BPM 150");
  w.line("#PLAYLEVEL 12");
  w.line("#RANK 2");
  w.line("#TOTAL 400");
  w.line("#STAGEFILE title.png");
  w.line("");
  for (unsigned id = 1; id < wavCount; ++id) {
    std::string& s = w.text();
    s += "#WAV";
    appendId(s, id);
    s += " sample_";
    appendId(s, id);
    s += ".ogg";
    w.endLine();
  }
  w.line("#BMP01 back.bmp");
  w.line("");
  w.line("");
  w.line(kMarker);
}

constexpr std::string_view kKeyLanes[] = {"11", "12", "13", "14", "15", "16", "18", "19"};
constexpr unsigned kKeyRhythms[] = {4, 8, 16, 32, 48};
constexpr std::string_view kLongNoteLanes[] = {"51", "52", "53", "54", "55", "56", "58", "59"};

// One run of lines of bar `bar`, untouched channels and (with keys) key-lane lines.
void barGroup(Writer& w, Random& rnd, unsigned bar, bool keys, unsigned wavCount) {
  mainDataLine(w, rnd, bar, "01", 16, 30, wavCount);
  if (rnd.chance(20)) {
    std::string& s = w.text();
    s += '#';
    appendBar(s, bar);
    s += "03:00";
    appendId(s, 100 + rnd.below(100));
    s += "0000";
    w.endLine();
  }
  if (rnd.chance(20)) mainDataLine(w, rnd, bar, "04", 4, 50, 4);
  if (rnd.chance(10)) mainDataLine(w, rnd, bar, "08", 8, 25, 8);
  if (keys) {
    for (int k = 0; k < 4; ++k)
      mainDataLine(w, rnd, bar, kKeyLanes[rnd.below(8)], kKeyRhythms[rnd.below(5)], 40, wavCount);
  } else {
    mainDataLine(w, rnd, bar, "01", 32, 25, wavCount);
    mainDataLine(w, rnd, bar, kLongNoteLanes[rnd.below(8)], kKeyRhythms[rnd.below(5)], 30, wavCount);
    mainDataLine(w, rnd, bar, "07", 8, 30, 8);
  }
  if (rnd.chance(15)) mainDataLine(w, rnd, bar, kLongNoteLanes[rnd.below(8)], 16, 10, wavCount);
}

void largeChart(const char* path, std::uint64_t size, bool keys, std::uint64_t seed) {
  Writer w(path);
  Random rnd(seed);
  constexpr unsigned kWavs = 36 * 36 - 1;
  header(w, kWavs);
  constexpr unsigned kBars = 1000;
  const std::uint64_t start = w.written();
  for (unsigned bar = 0; bar < kBars; ++bar) {
    const std::uint64_t until = start + (size > start ? size - start : 0) * (bar + 1) / kBars;
    if (bar == 0 || w.written() < until) w.line("");
    while (w.written() < until) barGroup(w, rnd, bar, keys, kWavs);
  }
}

void pathologicalChart(const char* path, unsigned bars) {
  Writer w(path);
  Random rnd(1);
  header(w, 64);
  for (unsigned bar = 0; bar < bars; ++bar) {
    mainDataLine(w, rnd, bar, "01", 16, 30, 64);
    mainDataLine(w, rnd, bar, "11", 997, 60, 64);
    mainDataLine(w, rnd, bar, "12", 991, 60, 64);
  }
}

void smallCharts(unsigned count, std::uint64_t size, const char* dir) {
  for (unsigned k = 0; k < count; ++k) {
    char path[4096];
    std::snprintf(path, sizeof path, "%s/chart_%04u.bms", dir, k);
    Writer w(path);
    Random rnd(k + 7);
    constexpr unsigned kWavs = 200;
    header(w, kWavs);
    for (unsigned bar = 0; w.written() < size; ++bar) barGroup(w, rnd, bar % 1000, true, kWavs);
  }
}

[[noreturn]] void usage() {
  std::fputs("usage: gen_chart [--size BYTES] [--no-keys] [--seed N] OUT\n"
             "       gen_chart --pathological BARS OUT\n"
             "       gen_chart --small COUNT BYTES DIR\n",
             stderr);
  std::exit(2);
}

std::uint64_t number(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') usage();
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t size = 100ull << 20;
  std::uint64_t seed = 1;
  bool keys = true;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    const int left = argc - k - 1;
    if (arg == "--size" && left >= 1) {
      size = number(argv[++k]);
    } else if (arg == "--seed" && left >= 1) {
      seed = number(argv[++k]);
    } else if (arg == "--no-keys") {
      keys = false;
    } else if (arg == "--pathological" && left == 2) {
      pathologicalChart(argv[k + 2], static_cast<unsigned>(number(argv[k + 1])));
      return 0;
    } else if (arg == "--small" && left == 3) {
      smallCharts(static_cast<unsigned>(number(argv[k + 1])), number(argv[k + 2]), argv[k + 3]);
      return 0;
    } else if (left == 0 && !arg.starts_with("--")) {
      largeChart(argv[k], size, keys, seed);
      return 0;
    } else {
      usage();
    }
  }
  usage();
}
