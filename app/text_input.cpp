// Reading a chart file as text, piece by piece.
#include "text_input.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "byte_scan.hpp"
#include "file_failure.hpp"

namespace app {
namespace {

constexpr char32_t kCr = U'\r';
constexpr char32_t kLf = U'\n';

}  // namespace

TextInput::TextInput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks)
    : path_(path),
      encoding_(encoding),
      asciiTransparent_(encoding.isAsciiTransparent()),
      opened_(openTextFile(path, AccessMode::reading, locks)),
      bytes_(new std::uint8_t[kReadSize + 1]) {}

std::optional<TextPiece> TextInput::readLines() {
  while (!ended_) {
    if (undecodable_) failUndecodable();
    if (bytesBegin_ < bytesEnd_) {
      // ASCII is passed on undecoded: the converter would only have to find it again, and the
      // output to encode it back.
      if (asciiTransparent_) {
        // The run is measured once per read, not once per piece taken from it.
        if (asciiEnd_ <= bytesBegin_) asciiEnd_ = bytesBegin_ + scan::asciiPrefix(bytes_.get() + bytesBegin_, bytesEnd_ - bytesBegin_);
        if (const std::size_t run = asciiEnd_ - bytesBegin_) {
          if (!heldCr_) {
            const std::string_view text(reinterpret_cast<const char*>(bytes_.get() + bytesBegin_), run);
            // The last line end of the run is found from behind, a line's length away at most.
            if (const std::size_t lf = text.rfind('\n'); lf != std::string_view::npos) {
              bytesBegin_ += lf + 1;
              return AsciiLines{text.substr(0, lf + 1)};
            }
            // A line that runs on behind the bytes read is completed first, unless it fills them all.
            if (asciiEnd_ == bytesEnd_ && run < kReadSize && readMore()) continue;
          }
          const std::string_view text = takeAscii(run);
          if (!text.empty()) return AsciiChars{text};
          continue;  // a lone CR, held back
        }
      }
      const enc::Progress step =
          encoding_.decode(std::span<const std::uint8_t>(bytes_.get() + bytesBegin_, bytesEnd_ - bytesBegin_),
                           std::span<char32_t>(chars_).subspan(1));
      bytesBegin_ += step.read;
      if (step.stop == enc::Stop::invalid) undecodable_ = true;
      if (step.written > 0) {
        const std::u32string_view text = translateLineEnds(step.written);
        if (!text.empty()) return DecodedChars{text};
        continue;  // a lone CR, held back
      }
      if (undecodable_) continue;
    }
    // Only the leading bytes of a cut-off character (if any) are left: keep them and read more.
    if (readMore()) continue;
    if (bytesEnd_ > bytesBegin_) failUndecodable();  // the file ends inside a character
    close();
    ended_ = true;
    if (heldCr_) {
      heldCr_ = false;
      chars_[0] = kCr;
      return DecodedChars{{chars_.data(), 1}};
    }
  }
  return std::nullopt;
}

// Moves the bytes still waiting to the front and reads behind them; false at the end of the file.
bool TextInput::readMore() {
  if (sawEnd_) return false;
  const std::size_t kept = bytesEnd_ - bytesBegin_;
  std::memmove(bytes_.get() + 1, bytes_.get() + bytesBegin_, kept);
  bytesBegin_ = 1;
  bytesEnd_ = 1 + kept;
  asciiEnd_ = 0;
  const platform::ReadResult got = platform::readSome(opened_.file, std::span<std::uint8_t>(bytes_.get() + bytesEnd_, kReadSize - kept));
  if (got.error != 0) {
    close();
    throw systemFailure(path_, kGetContents, got.error);
  }
  bytesEnd_ += got.count;
  sawEnd_ = got.count == 0;
  return !sawEnd_;
}

std::string_view TextInput::takeAscii(std::size_t count) {
  char* const run = reinterpret_cast<char*>(bytes_.get() + bytesBegin_);
  char* begin = run;
  if (heldCr_) {
    heldCr_ = false;
    // Followed by LF, the pair is that LF; otherwise the CR goes in front (into a byte already
    // taken, or the spare one in front of the buffer).
    if (*run != '\n') *--begin = '\r';
  }
  // Only the character in front of an LF can make a pair, so one scan, for LF, finds every line
  // end; the piece ends there, so that the line assembler needs no scan of its own.
  char* const lf = const_cast<char*>(scan::findByte(run, count, '\n'));
  if (lf == nullptr) {
    bytesBegin_ += count;
    if (run[count - 1] != '\r') return {begin, static_cast<std::size_t>(run + count - begin)};
    heldCr_ = true;  // only the next character can tell whether this is a pair
    return {begin, static_cast<std::size_t>(run + count - 1 - begin)};
  }
  bytesBegin_ += static_cast<std::size_t>(lf + 1 - run);
  if (lf > run && lf[-1] == '\r') {
    lf[-1] = '\n';  // the pair, written as its LF where the CR stood
    return {begin, static_cast<std::size_t>(lf - begin)};
  }
  return {begin, static_cast<std::size_t>(lf + 1 - begin)};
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
