// Header marking (title and artist lines) and long-note end objects ("#LNOBJ " declarations).
#pragma once

#include <vector>

#include "literals.hpp"
#include "main_data_field.hpp"

namespace bms {

// The accumulator followed by the given lines, each title line with "_MOXTER ver" appended and
// each artist line with " / modified to MXTR_Tool".
std::vector<Text> convMoxterHeader_(const std::vector<Text>& lines, std::vector<Text> acc);

// The declaration test: the line begins with "#LNOBJ ".
bool isLnObjDeclaration(TextView line);

// The identifier of each line (the text after "#LNOBJ ") put in front of the accumulator, in line order.
std::vector<Text> getLNOBJID(const std::vector<Text>& lines, std::vector<Text> acc);

// Each record without the objects whose text equals a declared identifier, put in front of the
// accumulator in order.
std::vector<MainDataField> remDefLnObj_(const std::vector<Text>& identifiers,
                                        const std::vector<MainDataField>& records,
                                        std::vector<MainDataField> acc);

}  // namespace bms
