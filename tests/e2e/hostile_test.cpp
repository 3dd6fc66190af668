// Inputs built to hurt: huge lines, huge bars, resolutions at the 32-bit limit, every byte value,
// a full disk, a pipe and a device. Each one runs between two good charts, so that a failure is
// seen to keep the earlier output and to open no later argument, and no input is ever changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

const std::string kMarker = "*---------------------- MAIN DATA FIELD";
const std::string kUndecodable = "x.bms: hGetContents: invalid argument (invalid byte sequence)";

// A file's bytes given as pieces one after another, so that a 50 MB line is never copied to
// be written or compared.
using Pieces = std::vector<std::string_view>;

void writePieces(const fs::path& file, const Pieces& pieces) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string_view piece : pieces) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file;
}

// Whether the file holds exactly the pieces; says where it differs without printing megabytes.
::testing::AssertionResult holds(const fs::path& file, const Pieces& pieces) {
  std::ifstream in(file, std::ios::binary);
  std::string buffer(1 << 20, '\0');
  std::size_t offset = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const std::size_t size = std::min(piece.size(), buffer.size());
      in.read(buffer.data(), static_cast<std::streamsize>(size));
      const std::size_t got = static_cast<std::size_t>(in.gcount());
      const auto [at, unused] = std::mismatch(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got),
                                              piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(size));
      const std::size_t same = static_cast<std::size_t>(at - buffer.begin());
      if (same < size)
        return ::testing::AssertionFailure() << file.filename() << (same < got ? " differs" : " ends") << " at byte "
                                             << offset + same;
      offset += size;
      piece.remove_prefix(size);
    }
  }
  if (in.peek() != std::ifstream::traits_type::eof())
    return ::testing::AssertionFailure() << file.filename() << " goes on past byte " << offset;
  return ::testing::AssertionSuccess();
}

std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class HostileTest : public E2eTest {
 protected:
  // Runs the argument between a.bms and c.bms. a's output must be its conversion whatever comes
  // next; c's is written only when the run gets past the argument, and otherwise keeps "old".
  RunResult runBetweenGoodCharts(const std::string& argument, const RunOptions& options = {}) {
    return runBetween(argument, nullptr, options);
  }
  // The same for an argument that names a file holding these bytes, which it must keep.
  RunResult runBetweenGoodCharts(const std::string& argument, const Pieces& input, const RunOptions& options = {}) {
    writePieces(work() / argument, input);
    return runBetween(argument, &input, options);
  }

  // Whether the output of x.bms holds exactly the pieces.
  ::testing::AssertionResult outputHolds(const Pieces& pieces) const { return holds(work() / "sara_x.bme", pieces); }

  void expectSuccess(const RunResult& result) {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
  }
  void expectFailure(const RunResult& result, std::string_view message) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, reportLine(message));
  }

 private:
  RunResult runBetween(const std::string& argument, const Pieces* input, const RunOptions& options) {
    const std::string before = utf8WithCrLf(kSmallChart);
    const std::string after = "#TITLE c\n";
    put("a.bms", before);
    put("c.bms", after);
    put("sara_c.bme", "old");
    RunResult result = run({"a.bms", argument, "c.bms"}, options);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(get("sara_a.bme"), convertedUtf8(kSmallChart));
    EXPECT_EQ(get("sara_c.bme"), result.status == 0 ? "#TITLE c_MOXTER ver\r\n" : "old");
    EXPECT_EQ(get("a.bms"), before);
    EXPECT_EQ(get("c.bms"), after);
    if (input != nullptr) {
      EXPECT_TRUE(holds(work() / argument, *input)) << "the input changed";
    }
    return result;
  }
};

TEST_F(HostileTest, A50MegabyteLineComesOutWhole) {
  // Made once; each case writes it between bytes of its own.
  const std::string body(50'000'000, '0');
  struct Case {
    std::string_view name;
    std::string before, after;  // around the body, in the input
    std::string outBefore, outAfter;
  };
  const Case cases[] = {
      {"a title line without a line end", "#TITLE ", "", "#TITLE ", "_MOXTER ver\r\n"},
      // A bar of 25,000,002 slots: its two notes move to the scratch lane, and every empty slot is
      // written out again.
      {"a key-lane line", kMarker + "\r\n#00111:01", "02\r\n", kMarker + "\r\n#00116:01", "02\r\n"},
      // A CR inside the object text: no main-data line, so kept as it stands.
      {"a key-lane line that does not fit", kMarker + "\n#00111:", "\rZ\n", kMarker + "\r\n#00111:", "\rZ\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSuccess(runBetweenGoodCharts("x.bms", Pieces{c.before, body, c.after}));
    EXPECT_TRUE(outputHolds({c.outBefore, body, c.outAfter}));
  }
}

TEST_F(HostileTest, AFileOfOnlyCrsIsOneLineOfThem) {
  struct Case {
    std::string_view name;
    std::string input, output;
  };
  const std::string crs = std::string(8096, '\r');  // one whole read
  const Case cases[] = {
      {"one CR", "\r", "\r\r\n"},
      {"three", "\r\r\r", "\r\r\r\r\n"},
      // The last CR of a read is held back until the next read shows what follows it.
      {"a read of them", crs, crs + "\r\n"},
      {"a read of them and an LF", crs + "\n", crs + "\n"},  // the pair that the reads cut is one line end
      {"several reads", crs + crs + "\r\r", crs + crs + "\r\r\r\n"},
      {"behind a decoded character", "\xC3\xA9" + crs, "\xC3\xA9" + crs + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSuccess(runBetweenGoodCharts("x.bms", Pieces{c.input}));
    EXPECT_TRUE(outputHolds({c.output}));
  }
}

// A chart of one bar, 001, of this many key-lane and scratch-lane lines: mixed rhythms (all
// dividing 192, so that the bar stays small), empty slots, declared long-note ends.
std::u32string oneBarChart(int lines) {
  std::mt19937 random(8);  // raw outputs are the same on every standard library
  const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  const std::u32string channels[] = {U"11", U"12", U"13", U"14", U"15", U"18", U"19", U"16"};
  const std::uint32_t rhythms[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 192};
  const std::u32string objects[] = {U"00", U"00", U"00", U"01", U"0A", U"ZZ", U"z9"};
  std::u32string text = U"#TITLE One bar\n#LNOBJ ZZ\n*---------------------- MAIN DATA FIELD\n";
  for (int line = 0; line < lines; ++line) {
    text += U"#001" + channels[pick(8)] + U":";
    for (std::uint32_t slot = 0, slots = rhythms[pick(14)]; slot < slots; ++slot) text += objects[pick(7)];
    text += U'\n';
  }
  return text;
}

TEST_F(HostileTest, AHundredThousandKeyLaneLinesInOneBar) {
  const std::u32string chart = oneBarChart(100'000);
  const std::string input = utf8WithCrLf(chart);
  expectSuccess(runBetweenGoodCharts("x.bms", Pieces{input}));
  EXPECT_TRUE(outputHolds({convertedUtf8(chart)}));
}

TEST_F(HostileTest, ResolutionsAtThe32BitLimit) {
  // Two coprime rhythms, whose product is the bar's resolution. A merged line is written at its
  // full resolution, two characters a slot, so a bar just below the limit that placed a note would
  // write 4 GB: here its lines hold empty slots only, which count in the resolution but leave
  // nothing to merge, and bar 002 shows the conversion going on behind it.
  const auto chart = [](std::size_t rhythm11, std::size_t rhythm12) {
    return "#TITLE t\n" + kMarker + "\n#00111:" + std::string(2 * rhythm11, '0') + "\n#00112:" +
           std::string(2 * rhythm12, '0') + "\n#00211:01\n";
  };
  // 42966 × 49981 = 2147483646.
  const std::string below = chart(42966, 49981);
  expectSuccess(runBetweenGoodCharts("x.bms", Pieces{below}));
  EXPECT_EQ(get("sara_x.bme"), "#TITLE t_MOXTER ver\r\n" + kMarker + "\r\n#00216:01\r\n");

  // 26650 × 80581 = 2147483650: the least product of two coprime rhythms below 100000 past the
  // limit.
  const std::string above = chart(26650, 80581);
  expectFailure(runBetweenGoodCharts("x.bms", Pieces{above}),
                "bar 001: resolution 2147483650 exceeds 2147483647 slots");
  EXPECT_EQ(get("sara_x.bme"), "") << "the header lines were still in the block being filled";
}

// Every byte value under each run encoding; one test each, as each may need a locale built.
struct ByteCase {
  std::string_view name;
  RunEncoding encoding;
  std::string undecodable;  // the bytes that have no character on their own
};

// A failure names the case, not the bytes of the struct.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

std::string highBytes() {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

class EveryByteTest : public HostileTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(EveryByteTest, DecodesOrFailsAtTheFirstUndecodableByte) {
  const ByteCase& c = GetParam();
  // A first line that fills a block, and a second that passes it on: a failure after them keeps
  // exactly the first.
  const std::string firstLine = "#BPM " + std::string(2040, '1') + "\r\n";
  const std::string front = firstLine + "#BPM 2\r\n";
  // The bytes in order, in a title line that byte 0A ends; the CR of byte 0D stays, as byte 0E
  // follows it.
  const auto byteValues = [](std::string_view leftOut) {
    std::string bytes;
    for (int byte = 0x00; byte <= 0xFF; ++byte)
      if (leftOut.find(static_cast<char>(byte)) == std::string_view::npos) bytes += static_cast<char>(byte);
    return bytes;
  };
  const RunOptions options = inEncoding(c.encoding);
  const std::string bytes = byteValues(c.undecodable);
  const std::size_t lf = bytes.find('\n');
  expectSuccess(runBetweenGoodCharts("x.bms", Pieces{front, "#TITLE ", bytes, "\r\n"}, options));
  EXPECT_EQ(get("sara_x.bme"),
            front + "#TITLE " + bytes.substr(0, lf) + "_MOXTER ver\r\n" + bytes.substr(lf + 1) + "\r\n");
  if (c.undecodable.empty()) return;
  const std::string every = byteValues("");
  expectFailure(runBetweenGoodCharts("x.bms", Pieces{front, "#TITLE ", every, "\r\n"}, options), kUndecodable);
  EXPECT_EQ(get("sara_x.bme"), firstLine);
}

INSTANTIATE_TEST_SUITE_P(RunEncodings, EveryByteTest,
                         ::testing::Values(ByteCase{"Utf8", RunEncoding::utf8, highBytes()},
                                           ByteCase{"OneBytePerCharacter", RunEncoding::oneBytePerChar, ""},
                                           ByteCase{"CodePage1252", RunEncoding::cp1252, "\x81\x8D\x8F\x90\x9D"},
                                           ByteCase{"CodePage1251", RunEncoding::cp1251, "\x98"},
                                           ByteCase{"CodePage437", RunEncoding::cp437, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small tmpfs, mounted for the test, as the disk of the output: sara_x.bme is a link to a file
// on it.
class FullDiskTest : public HostileTest {
 protected:
  void SetUp() override {
    if (!runningAsRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  void TearDown() override { unmount(); }

  // Mounts a disk of this many bytes, of which a file of its own takes `taken`; false where the
  // system refuses the mount (a container without the right to mount, say).
  bool mount(std::size_t bytes, std::size_t taken) {
    fs::create_directory(disk_);
    const std::string command =
        "mount -t tmpfs -o size=" + std::to_string(bytes) + " tmpfs '" + disk_.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    mounted_ = true;
    scratch::writeBytes(disk_ / "taken", std::string(taken, 't'));
    fs::create_symlink(disk_ / "out", work() / "sara_x.bme");
    return true;
  }
  void unmount() {
    if (!mounted_) return;
    EXPECT_EQ(std::system(("umount '" + disk_.string() + "'").c_str()), 0);
    mounted_ = false;
    fs::remove_all(work() / "sara_x.bme");
  }
  ::testing::AssertionResult outHolds(std::string_view bytes) const { return holds(disk_ / "out", {bytes}); }

 private:
  fs::path disk_ = work().parent_path() / "disk";
  bool mounted_ = false;
};

TEST_F(FullDiskTest, TheWriteThatMeetsAFullDiskIsReportedAndTheOutputKeepsWhatFit) {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kBuffer = 8096;
  struct Case {
    std::string_view name;
    std::size_t disk, taken;  // bytes
    std::size_t lines;        // of 100 bytes each in the output
    std::string message;
    std::size_t kept;  // bytes of the output
  };
  const std::string noSpace = "resource exhausted (" + expected().errorText(ENOSPC) + ")";
  const Case cases[] = {
      // 253 pages are 128 buffers exactly: the next buffer finds no room at all.
      {"while writing", 253 * kPage, 0, 12'000, "sara_x.bme: commitBuffer: " + noSpace, 128 * kBuffer},
      // The whole text fits the buffer, which at the close fits the one free page in part.
      {"at the close", 4 * kPage, 3 * kPage, 60, "sara_x.bme: hClose: " + expected().shortWriteOnFullDisk, kPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!mount(c.disk, c.taken)) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string line = "#BPM " + std::string(93, '1');
    const std::string input = repeated(line + "\n", c.lines);
    expectFailure(runBetweenGoodCharts("x.bms", Pieces{input}), c.message);
    EXPECT_TRUE(outHolds(std::string_view(repeated(line + "\r\n", c.lines)).substr(0, c.kept)));
    unmount();
  }
}

TEST_F(HostileTest, APipeIsReadAsItIsFed) {
  const std::u32string chart = oneBarChart(10'000);
  const std::string bytes = utf8WithCrLf(chart);
  ASSERT_GT(bytes.size(), 4 * 65536u) << "more than a pipe holds, so the writer waits for the reads";
  const std::string fifo = (work() / "x.bms").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // The test holds a read end of its own, so that the writer is in place before the program opens
  // the pipe (a Windows build under Wine opens it without waiting for one, and would read its end).
  // Neither end is inherited: the program must see the end of the text when the feeder closes.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // Should the program stop reading, the writer meets EPIPE once the read ends are closed.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  std::thread feeder([&] {
    // Pieces of odd sizes, so that CR LF pairs and UTF-8 characters are cut between reads.
    for (std::size_t at = 0, size = 1; at < bytes.size(); at += size, size = size % 5000 + 997) {
      const std::string_view piece = std::string_view(bytes).substr(at, size);
      if (write(writer, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) break;
    }
    close(writer);
  });
  const RunResult result = runBetweenGoodCharts("x.bms");
  close(reader);
  feeder.join();
  sigaction(SIGPIPE, &previous, nullptr);
  expectSuccess(result);
  EXPECT_TRUE(outputHolds({convertedUtf8(chart)}));
}

TEST_F(HostileTest, TheNullDeviceIsAnEmptyChart) {
  fs::create_symlink("/dev/null", work() / "x.bms");
  expectSuccess(runBetweenGoodCharts("x.bms"));
  EXPECT_EQ(get("sara_x.bme"), "");
}

}  // namespace
}  // namespace e2e
