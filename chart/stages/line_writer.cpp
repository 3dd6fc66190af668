// Writing records back as main-data lines.
#include "line_writer.hpp"

#include <map>

namespace bms {

Text renderObjectSlots(std::int32_t rhythm, const ObjList& objs) {
  std::map<std::int32_t, ObjId> slots;
  for (const SlotObj& o : objs) slots.insert_or_assign(o.slot, o.obj);
  Text text;
  for (std::int32_t slot = 0; slot < rhythm; ++slot) {
    const auto found = slots.find(slot);
    text += found == slots.end() ? Text(U"00") : found->second.text();
  }
  return text;
}

Text convMainDataFieldsToBmsData_(const std::vector<MainDataField>& records, Text tail) {
  // Each record's line goes in front of the text built so far, so the last record's line comes first.
  Text text;
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    text += U"#" + it->getBar() + it->getKId() + U":" + renderObjectSlots(it->getRhythm(), it->getObjs()) + U"\n";
  return text + tail;
}

}  // namespace bms
