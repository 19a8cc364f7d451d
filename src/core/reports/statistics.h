#pragma once

#include "common/condition.h"
#include "db/rowset.h"
#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <QString>
#include <QStringList>

namespace qv {

class Database;

// The purchase and sales statistics (TfrmBB_CG, TfrmBB_CT, TfrmBB_XS, TfrmBB_XT): the goods
// lines of one kind of trade document, live documents only (held ones count), totalled by
// one grouping item. One computation and one window; this table holds what the members say
// differently.
struct StatisticsForm {
    DocKind kind;
    QString windowClass;    // "TfrmBB_CG"
    QString caption;        // "采购入库统计"
    QString header, lines;  // "UJH", "UJH_List"
    QString dateCaption;    // "采购日期"
    QString partnerCaption; // "供应商": the default grouping and the result column's name
    QString partnerBox;     // the partner's box in the condition block: "供  应  商"
    QString exportSuffix;   // "采购入库统计表"
};
const StatisticsForm &statisticsForm(DocKind kind);

// The grouping items the "统计的项" drop-down offers, the partner first.
QStringList statisticsGroupings(const StatisticsForm &form);

// What a grouping text means: the expression grouped by and the result column's name. A text
// that is no grouping item (typed in the drop-down) falls back to the partner.
struct StatisticsGrouping {
    QString expression;
    QString name;
    bool money = false; // the grouped value is an amount (the unit price)
};
StatisticsGrouping statisticsGrouping(const StatisticsForm &form, const QString &text);

// The condition block "统计条件" as list filters, in the order their clauses join, and the
// export layout for a grouping (its second column headed by the grouping's name).
ListDef statisticsListDef(const StatisticsForm &form);
ExportLayout statisticsExport(const StatisticsForm &form, const QString &groupingName);

// The three-column result: the grouping item (field "item"), 数量 ("qty") and 金额 ("amount").
RowSet statisticsRows(Database &db, const StatisticsForm &form, const StatisticsGrouping &grouping,
                      const Condition &where = {});

} // namespace qv
