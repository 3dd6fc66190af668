// The run's shared state.
#include "run_context.hpp"

namespace app {

RunContext::RunContext(CodePageSource codePage) : codePage_(codePage) {}

const enc::TextEncoding& RunContext::encoding() {
  if (encoding_ == nullptr) encoding_ = &enc::encodingForCodePage(codePage_());
  return *encoding_;
}

}  // namespace app
