// Reading a chart file as text, piece by piece.
#include "text_input.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "file_failure.hpp"

namespace app {
namespace {

constexpr char32_t kCr = U'\r';
constexpr char32_t kLf = U'\n';

}  // namespace

TextInput::TextInput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks)
    : path_(path), encoding_(encoding), opened_(openTextFile(path, AccessMode::reading, locks)) {}

std::u32string_view TextInput::read() {
  while (!ended_) {
    if (undecodable_) failUndecodable();
    if (bytesBegin_ < bytesEnd_) {
      const enc::Progress step =
          encoding_.decode(std::span<const std::uint8_t>(bytes_).subspan(bytesBegin_, bytesEnd_ - bytesBegin_),
                           std::span<char32_t>(chars_).subspan(1));
      bytesBegin_ += step.read;
      if (step.stop == enc::Stop::invalid) undecodable_ = true;
      if (step.written > 0) {
        const std::u32string_view text = translateLineEnds(step.written);
        if (!text.empty()) return text;
        continue;  // a lone CR, held back
      }
      if (undecodable_) continue;
    }
    // Only the leading bytes of a cut-off character (if any) are left: keep them and read more.
    const std::size_t kept = bytesEnd_ - bytesBegin_;
    std::memmove(bytes_.data(), bytes_.data() + bytesBegin_, kept);
    bytesBegin_ = 0;
    bytesEnd_ = kept;
    const platform::ReadResult got = platform::readSome(opened_.file, std::span<std::uint8_t>(bytes_).subspan(kept));
    if (got.error != 0) {
      close();
      throw systemFailure(path_, kGetContents, got.error);
    }
    bytesEnd_ += got.count;
    if (got.count > 0) continue;
    if (kept > 0) failUndecodable();  // the file ends inside a character
    close();
    ended_ = true;
    if (heldCr_) {
      heldCr_ = false;
      chars_[0] = kCr;
      return {chars_.data(), 1};
    }
  }
  return {};
}

std::u32string_view TextInput::translateLineEnds(std::size_t count) {
  char32_t* const decoded = chars_.data() + 1;
  const char32_t* in = decoded;
  const char32_t* const end = decoded + count;
  char32_t* begin = decoded;
  if (heldCr_) {
    heldCr_ = false;
    // Followed by LF, the pair is that LF; otherwise the CR stays a character of the text.
    if (*in != kLf) *--begin = kCr;
  }
  char32_t* out = decoded;
  // Text without CR stays in place; behind the first pair, it moves forward by one per pair.
  while (in != end) {
    const char32_t* const cr = std::find(in, end, kCr);
    if (out != in) std::copy(in, cr, out);
    out += cr - in;
    in = cr;
    if (in == end) break;
    if (in + 1 == end) {
      heldCr_ = true;  // only the next character can tell whether this is a pair
      ++in;
      break;
    }
    *out++ = in[1] == kLf ? kLf : kCr;
    in += in[1] == kLf ? 2 : 1;
  }
  return {begin, static_cast<std::size_t>(out - begin)};
}

void TextInput::close() {
  opened_.file.close();  // nothing is lost when closing a file that was only read
  opened_.lock.release();
}

void TextInput::failUndecodable() {
  close();
  throw FileFailure(path_, kGetContents, U"invalid argument", U"invalid byte sequence");
}

}  // namespace app
