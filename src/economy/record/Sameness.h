// Sameness of the player record's collections, used by the login merge and the upload of
// differences to decide whether a collection changed.
//
// Dictionaries: same entry count and every key of `a` present in `b` with an equal value (order does
// not matter). Int lists: same length and every element of `a` found somewhere in `b` (order and
// multiplicity are not compared: [1,1,2] and [1,2,2] are the same).
#pragma once

#include "economy/record/UserInfo.h"

#include <vector>

namespace economy {

bool IsSame(const Dictionary_Ser<int, int>& a, const Dictionary_Ser<int, int>& b);
bool IsSame1(const Dictionary_Ser<int, bool>& a, const Dictionary_Ser<int, bool>& b);
bool IsSame2(const Dictionary_Ser<int, GroundOrder>& a, const Dictionary_Ser<int, GroundOrder>& b);
bool IsSame3(const Dictionary_Ser<int, GroundInfo>& a, const Dictionary_Ser<int, GroundInfo>& b);
bool IsSame5(const std::vector<int>& a, const std::vector<int>& b);

} // namespace economy
