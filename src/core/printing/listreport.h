#pragma once

#include "export/exportlist.h"
#include "printing/reportrenderer.h"

namespace qv {

// A list printed the way it is exported: its title, then the layout's headings (with the serial
// number first) repeated on every page, one ruled row per listed row, and the "合计" row after
// the last one. The columns share the page's width in the proportions of the layout's widths;
// numbers stand right, amounts with two decimals and thousands separators.
struct ListReport {
    ReportTemplate layout;
    ReportData data;
};

ListReport listReport(const ExportJob &job, const QString &printTime);

} // namespace qv
