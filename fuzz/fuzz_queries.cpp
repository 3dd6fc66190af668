// The reader and the queries on any text: no crash; the reader gives the same records from the text
// as from its lines; the TOTAL value is read or fails with its own message; the title is the rest of
// the first title line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bmsparser.hpp"
#include "fuzz_support.hpp"

namespace {

bool sameRecord(const bms::MainDataField& a, const bms::MainDataField& b) {
  return a.getBar() == b.getBar() && a.getKId() == b.getKId() && a.getRhythm() == b.getRhythm() &&
         a.getObjs() == b.getObjs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bms::Text chart = fuzz::looseText({data, size});
  const std::vector<bms::Text> lines = bms::splitLines(chart);

  const std::vector<bms::MainDataField> records = bms::getMainDataField(chart);
  const std::vector<bms::MainDataField> fromLines = bms::mainDataLines(lines);
  FUZZ_CHECK(records.size() == fromLines.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    FUZZ_CHECK(sameRecord(records[i], fromLines[i]));
    FUZZ_CHECK(records[i].getRhythm() >= 0);
    for (const bms::SlotObj& obj : records[i].getObjs())
      FUZZ_CHECK(obj.slot >= 0 && obj.slot <= records[i].getRhythm());
  }
  (void)bms::showMainDataFieldList(records);

  for (const std::int32_t count : bms::getCntObjKeys(chart)) FUZZ_CHECK(count >= 0);

  try {
    (void)bms::getTotalValue(chart);
  } catch (const bms::Failure& failure) {
    constexpr bms::TextView kStart = U"#TOTAL value is not an integer: \"";
    const bms::TextView message = failure.message();
    FUZZ_CHECK(message.starts_with(kStart) && message.size() > kStart.size() && message.back() == U'"');
  }

  const bms::Text title = bms::getMusicTitle(chart);
  const bms::Text firstTitleLine = bms::getMusicTitle_(lines, bms::kTitlePrefix);
  if (firstTitleLine.empty())
    FUZZ_CHECK(title.empty());
  else
    FUZZ_CHECK(firstTitleLine == bms::Text(bms::kTitlePrefix) + title);
  return 0;
}
