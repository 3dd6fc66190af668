// Filing records into bar contents and turning bar contents back into records.
#include "bar_contents.hpp"

#include "accumulate.hpp"

namespace bms {

namespace {

// Keeps the order of both lists: the new objects go after those already in the entry.
void appendObjs(ObjList& to, const ObjList& from) { to.insert(to.end(), from.begin(), from.end()); }

template <typename Entries>
void makeRecords(std::vector<MainDataField>& made, const Text& bar, const Entries& entries) {
  // One record per entry, in the entries' iteration order: key order for a BarEntries map, list
  // order for a vector.
  for (const auto& [key, objs] : entries) made.emplace_back(bar, key.first, key.second, objs);
}

}  // namespace

void fileRecord(BarContents& contents, const MainDataField& record) {
  // operator[] creates the bar and the (channel, rhythm) entry when absent, so the first record
  // for a key starts from an empty list.
  appendObjs(contents[record.getBar()][EntryKey(record.getKId(), record.getRhythm())], record.getObjs());
}

BarContents convMDFiledsToBarContents_(const std::vector<MainDataField>& records, BarContents contents) {
  // The newest record's objects come first, then older ones, then what was stored before.
  BarContents result;
  // Filing from the last record back to the first puts newer objects ahead of older ones under
  // each key: records A then B for one key give B's objects, then A's.
  for (auto it = records.rbegin(); it != records.rend(); ++it) fileRecord(result, *it);
  for (auto& [bar, entries] : contents) {
    BarEntries& into = result[bar];
    // Objects from the given contents go after everything filed from the records.
    for (auto& [key, objs] : entries) appendObjs(into[key], objs);
  }
  return result;
}

std::vector<MainDataField> convBarContentsToMDFields(const std::vector<Bar>& bars,
                                                     std::vector<MainDataField> records) {
  std::vector<MainDataField> made;
  for (const auto& [bar, entries] : bars) makeRecords(made, bar, entries);
  // made is in bar order; inFrontOf reverses it, so the last bar's last entry comes first,
  // followed by the given records.
  return inFrontOf(std::move(made), std::move(records));
}

std::vector<MainDataField> barEntriesToMDFields_(const Text& bar, const std::vector<Entry>& entries,
                                                 std::vector<MainDataField> records) {
  std::vector<MainDataField> made;
  makeRecords(made, bar, entries);
  return inFrontOf(std::move(made), std::move(records));
}

}  // namespace bms
