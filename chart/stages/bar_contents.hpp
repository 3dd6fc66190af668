// Bar contents: records filed per bar and per (channel, rhythm), and turned back into records.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// (channel identifier, rhythm): ordered by channel text (code points), then rhythm.
using EntryKey = std::pair<Text, std::int32_t>;
using BarEntries = std::map<EntryKey, ObjList>;
using BarContents = std::map<Text, BarEntries>;
using Entry = std::pair<EntryKey, ObjList>;
using Bar = std::pair<Text, BarEntries>;

// Appends a record's objects at the end of its entry: fed in reading order, every entry holds its
// lines' objects in file order.
void fileRecord(BarContents& contents, const MainDataField& record);

// Files the records, in list order, the newer record's objects in front of those stored before.
BarContents convMDFiledsToBarContents_(const std::vector<MainDataField>& records, BarContents contents);

// One record per entry of every bar, put in front of the given records.
std::vector<MainDataField> convBarContentsToMDFields(const std::vector<Bar>& bars,
                                                     std::vector<MainDataField> records);
std::vector<MainDataField> barEntriesToMDFields_(const Text& bar, const std::vector<Entry>& entries,
                                                 std::vector<MainDataField> records);

}  // namespace bms
