// The one failure type of the conversion: a message text that unwinds to the program entry.
#pragma once

#include <exception>
#include <string>

#include "text.hpp"

namespace bms {

class Failure : public std::exception {
 public:
  explicit Failure(Text message) : message_(std::move(message)), utf8_(toUtf8(message_)) {}

  const Text& message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  Text message_;
  std::string utf8_;
};

}  // namespace bms
