#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// The spreadsheet library prints numbers with 16 significant digits, so an amount such as
// 9.95 lands in the file as 9.949999999999999. Every number our sheets hold is an amount with
// at most four decimals or a whole number (counts, dates), so rounding each stored number to
// four decimals gives back exactly the amount that was meant.

// One stored number put right: "9.949999999999999" -> "9.95"; others are kept as they are.
std::string exactNumberText(std::string_view stored);

// Rewrites the numbers of every worksheet of the .xlsx at `path`, streaming (a sheet of a
// hundred thousand rows is never held in memory). `keepGoing`, asked as the rewrite goes on,
// may stop it. Unless Done, the file is as it was.
enum class Rewrite { Done, Failed, Stopped };
Rewrite writeExactNumbers(const QString &path, const std::function<bool()> &keepGoing = {});

} // namespace qv
