#pragma once

#include "common/money.h"

#include <QString>
#include <functional>

namespace qv {

struct RowSet;

// Display formats of report fields.
//   "%2.2n": two decimals with thousands separators ("1,234,567.00", "-0.50")
//   "%g":    the shortest form ("12.5", "3")
// Money columns without a format print in the shortest form too.
QString groupedTwoDecimals(Money value);
// The value of one field of a row, as a report prints it.
QString reportFieldText(const RowSet &set, int row, const QString &field, const QString &format);

// Replaces every "[dataset.field]" in `text` by what `value(dataset, field)` gives. The values
// are not read again: a typed "[" or quote in a value prints as typed. Other brackets stay.
QString expandFields(const QString &text, const std::function<QString(const QString &, const QString &)> &value);

} // namespace qv
