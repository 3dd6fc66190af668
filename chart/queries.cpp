// Chart queries (placeholder until they are built).
#include "queries.hpp"

#include "failure.hpp"

namespace bms {

std::array<std::int32_t, 8> getCntObjKeys(TextView) { return {}; }
std::int32_t getTotalValue(TextView) { throw Failure(U"not built yet"); }
Text getMusicTitle(TextView) { return {}; }

}  // namespace bms
