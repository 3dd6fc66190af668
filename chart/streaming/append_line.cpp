// Appending main-data lines for the streaming converter: the slots laid down as "00" and overwritten,
// into a buffer of code points or of ASCII bytes.
#include "append_line.hpp"

#include <algorithm>
#include <map>

namespace bms {

namespace {

bool inSlots(const SlotObj& o, std::int32_t rhythm) { return o.slot >= 0 && o.slot < rhythm; }

void appendObjectSlots(Text& out, std::int32_t rhythm, std::span<const SlotObj> objs) {
  if (rhythm <= 0) return;
  const bool allPairs = std::all_of(objs.begin(), objs.end(),
                                    [&](const SlotObj& o) { return !inSlots(o, rhythm) || o.obj.size() == 2; });
  if (allPairs) {
    // Every slot is two characters wide: lay down "00" everywhere and overwrite in list order, so
    // that of two objects at one slot the later wins. Linear in the slots plus the objects.
    const std::size_t base = out.size();
    out.append(2 * static_cast<std::size_t>(rhythm), U'0');
    for (const SlotObj& o : objs) {
      if (!inSlots(o, rhythm)) continue;
      out[base + 2 * static_cast<std::size_t>(o.slot)] = o.obj.first();
      out[base + 2 * static_cast<std::size_t>(o.slot) + 1] = o.obj.second();
    }
    return;
  }
  std::map<std::int32_t, ObjId> slots;
  for (const SlotObj& o : objs)
    if (inSlots(o, rhythm)) slots.insert_or_assign(o.slot, o.obj);
  std::int32_t next = 0;
  for (const auto& [slot, obj] : slots) {
    out.append(2 * static_cast<std::size_t>(slot - next), U'0');
    out += obj.text();
    next = slot + 1;
  }
  out.append(2 * static_cast<std::size_t>(rhythm - next), U'0');
}

bool isAscii(char32_t c) { return c < 0x80; }
bool isAscii(TextView text) { return std::all_of(text.begin(), text.end(), [](char32_t c) { return isAscii(c); }); }

}  // namespace

void appendMainDataLine(Text& out, TextView bar, TextView kId, std::int32_t rhythm, std::span<const SlotObj> objs) {
  out += U'#';
  out += bar;
  out += kId;
  out += U':';
  appendObjectSlots(out, rhythm, objs);
}

bool appendAsciiMainDataLine(std::string& out, TextView bar, TextView kId, std::int32_t rhythm,
                             std::span<const SlotObj> objs) {
  if (!isAscii(bar) || !isAscii(kId)) return false;
  // Only objects that are written count; every one of them must be two ASCII characters, and then
  // the slots are laid down as in appendObjectSlots.
  for (const SlotObj& o : objs)
    if (rhythm > 0 && inSlots(o, rhythm) && (o.obj.size() != 2 || !isAscii(o.obj.first()) || !isAscii(o.obj.second())))
      return false;
  out += '#';
  for (const char32_t c : bar) out += static_cast<char>(c);
  for (const char32_t c : kId) out += static_cast<char>(c);
  out += ':';
  if (rhythm <= 0) return true;
  const std::size_t base = out.size();
  out.append(2 * static_cast<std::size_t>(rhythm), '0');
  for (const SlotObj& o : objs) {
    if (!inSlots(o, rhythm)) continue;
    out[base + 2 * static_cast<std::size_t>(o.slot)] = static_cast<char>(o.obj.first());
    out[base + 2 * static_cast<std::size_t>(o.slot) + 1] = static_cast<char>(o.obj.second());
  }
  return true;
}

}  // namespace bms
