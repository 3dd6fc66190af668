// The fixture of the end-to-end tests: a fresh working directory per test, files in it as bytes,
// and the expected output of a chart text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Bmsparser.hpp"
#include "expectations.hpp"
#include "stage_by_stage.hpp"
#include "scratch_dir.hpp"
#include "target.hpp"

namespace e2e {

class E2eTest : public ::testing::Test {
 protected:
  E2eTest() : work_(root_.path() / "work") { fs::create_directory(work_); }

  const fs::path& work() const { return work_; }
  void put(std::string_view name, std::string_view bytes) const { scratch::writeBytes(work_ / name, bytes); }
  std::string get(std::string_view name) const { return scratch::readBytes(work_ / name); }
  bool has(std::string_view name) const { return fs::exists(fs::symlink_status(work_ / name)); }

  // The names in the working directory, sorted.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  RunResult run(const std::vector<std::string>& arguments, const RunOptions& options = {}) const {
    return e2e::run(work_, arguments, options);
  }

 private:
  scratch::ScratchDir root_;
  fs::path work_;
};

// The text as UTF-8 with CR LF line ends, as a UTF-8 run writes it.
inline std::string utf8WithCrLf(std::u32string_view text) {
  std::u32string withCr;
  for (char32_t c : text) {
    if (c == U'\n') withCr += U'\r';
    withCr += c;
  }
  return bms::toUtf8(withCr);
}

// What a UTF-8 run writes for an input of this text: its conversion by the stages one by one.
inline std::string convertedUtf8(std::u32string_view text) { return utf8WithCrLf(bms::test::stageByStage(text)); }

// A small chart: notes on key lanes and the scratch lane, a long-note end, plain header lines.
inline const std::u32string kSmallChart =
    U"#TITLE Small\n"
    U"#ARTIST Tester\n"
    U"#LNOBJ ZZ\n"
    U"#WAV01 kick.wav\n"
    U"*---------------------- MAIN DATA FIELD\n"
    U"#00111:01000000\n"
    U"#00112:0001ZZ00\n"
    U"#00116:01000000\n"
    U"#00201:0101\n"
    U"#00219:00000001\n";

}  // namespace e2e
