#pragma once

#include "db/rowset.h"
#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <QString>

namespace qv {

class Database;

// The management lists of the four trade documents (TfrmXS_M, TfrmJH_M, TfrmCG_O_M,
// TfrmXS_O_M): one shape, and the words, columns and items in which the members differ.

// What a member's pop-up items are, in its order; the window binds each to its action.
namespace ManagementItem {
inline const QString ViewCustomer = QStringLiteral("查看客户信息 &V");
inline const QString ViewSupplier = QStringLiteral("查看供应商信息 &V");
inline const QString Receive = QStringLiteral("收款 &S");
inline const QString Pay = QStringLiteral("付款 &F");
inline const QString Modify = QStringLiteral("修改 &M");
inline const QString Delete = QStringLiteral("删除 &D");
} // namespace ManagementItem

// One print item of a list: its caption, the routine, and whether it prints only a posted
// document (a pre-saved one prints nothing) or every listed document.
struct ManagementPrint {
    QString caption;
    PrintRoutine routine;
    bool postedOnly = false;
    bool everyListed = false; // "打印全部…": every listed document, first to last
};

struct ManagementForm {
    DocKind kind;
    QString className; // "TfrmXS_M"
    QString caption;   // "销售出库管理"
    QString partnerItem; // view the partner: customer or supplier
    QString settleItem;  // "收款 &S" or "付款 &F"
    QString settleCaption; // "{number} 收款": the settlement window's caption
    QString dueZero;     // "单号 %1 应收金额 为零，不能收款！"
    bool canModify = false;
    std::vector<ManagementPrint> prints;
};

const ManagementForm &managementForm(DocKind kind);

// The upper list: filters in their order, newest first, the footer count and sums, the
// export layout and the pop-up items. The key fields a window reads from the selected row are
// theNum, UID, the header's ID (field "ID"), the due amount (theYS / theYF), theYC and theDel
// where the kind has them.
ListDef managementListDef(DocKind kind);

// The lower grids: the lines and the money rows of one document, as the list shows them.
ListDef managementLinesDef(DocKind kind);
ListDef managementMoneyDef(DocKind kind);
RowSet managementLines(Database &db, DocKind kind, const QString &number);
RowSet managementMoneyRows(Database &db, DocKind kind, const QString &number);

} // namespace qv
