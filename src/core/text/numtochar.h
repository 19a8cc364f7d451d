#pragma once

#include "common/money.h"

#include <QString>

namespace qv {

// The amount in Chinese capital money words (壹拾贰元零肆分); 0 gives empty text.
// Half a fen rounds away from zero (四舍五入), as the figures printed beside the words do, so
// that words and figures of one amount always name the same fen. A negative amount reads "负"
// before its words, as financial documents write it. Amounts of 10^13 and more go on with
// 拾万亿, 佰万亿 (every amount Money can hold).
QString NumToChar(Money amount);

} // namespace qv
