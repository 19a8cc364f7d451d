#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace qv {

// The report windows' own words on the shared filter block: its title ("统计条件" in the
// statistics) and "至：" between the two dates of a period.
inline void setReportCaptions(QWidget *window, const QString &blockTitle = QString())
{
    if (!blockTitle.isEmpty())
        for (QGroupBox *box : window->findChildren<QGroupBox *>())
            if (box->title() == QStringLiteral("查询条件"))
                box->setTitle(blockTitle);
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("至"))
            label->setText(QStringLiteral("至："));
}

} // namespace qv
