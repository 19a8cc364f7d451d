#pragma once

#include "common/money.h"
#include "common/result.h"

namespace qv {

// A number typed into a field, with the refusal its window shows: "{name} 必须是数字，请重新录入！"
// for text that is no number, "{name} 超出范围，请重新录入！" for one no money column can hold.
// Empty text reads as zero where the field is optional.
inline Result<Money> readNumberField(const QString &text, const QString &fieldName, const QString &field,
                                     bool emptyIsZero = true)
{
    Money m;
    switch (Money::read(text, m)) {
    case Money::Reading::Number:
        return m;
    case Money::Reading::Empty:
        if (emptyIsZero)
            return Money();
        break;
    case Money::Reading::OutOfRange:
        return Refusal{outOfRange(fieldName), field};
    case Money::Reading::NotANumber:
        break;
    }
    return Refusal{notANumber(fieldName), field};
}

} // namespace qv
