#pragma once

#include <QFont>
#include <QString>

namespace qv {

// The fonts paper and PDF get for the faces the layouts name. "宋体" and "黑体" print with
// AR PL UMing CN and WenQuanYi Micro Hei: with these, the text of a PDF copies, searches and
// archives exactly (document numbers, amounts, every character), which the screen's fonts do
// not give under this toolkit.
QString printFontFamily(const QString &face);
QFont printFont(const QString &face, double points, bool bold = false);

} // namespace qv
