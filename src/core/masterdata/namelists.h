#pragma once

#include "common/result.h"
#include "db/rowstate.h"
#include "lists/listdef.h"

#include <QString>

namespace qv {

class Database;
struct Session;

// The three short name lists documents pick from by name: warehouses (TfrmWare), handlers
// (TfrmStaff) and settlement accounts (TfrmAccount). One window and these functions serve
// all three; each member is a descriptor holding its table and every text its window shows.
struct NameListKind {
    QString windowClass; // "TfrmWare"
    QString table;       // "SWare"
    StateTable stateTable;
    QString caption;   // window caption "仓库设置"
    QString menuItem;  // main-menu item "仓库设置 &S"
    QString group;     // group box of the entry block "仓库信息"
    QString nameLabel; // "仓库名称："
    QString heading;   // the name column of the list "仓库名称"
    QString emptyName; // "仓库名称 不能为空，请重新录入！"
    QString nameTaken; // "仓库名称 已存在，请重新录入！"
    QString saved;     // "恭喜！恭喜！ 仓库信息 保存成功！"
    // Rows elsewhere that name an entry and forbid its delete: a statement taking the name as
    // its one bound value, and the message when it finds a row. Empty when nothing guards.
    QString deleteGuardSql;
    QString deleteGuardMessage;
    // The list: {heading}, 备注, 状态 and the hidden ID, in the order the rows were added.
    ListDef list;
};

// True when a row of the name list (SWare, SStaff, SAccount) carries the name. The drop-downs
// offer only such names; other callers (imports, a stale window) must not write a name that
// leads nowhere. Read inside the caller's transaction.
bool isListedName(Database &db, const QString &table, const QString &name);

const NameListKind &wareList();
const NameListKind &staffList();
const NameListKind &accountList();

// "保存": adds an entry, enabled. Checks: name not empty; no entry of that name, enabled or
// not. Existing entries are never edited. Done carries the new ID; the window then shows
// kind.saved.
Result<int> saveNameListEntry(Database &db, const NameListKind &kind, const QString &name, const QString &remark);

// "启用 &Q" / "停用 &T"; disabled entries leave the drop-downs (DBComWare, DBComStaff,
// DBComAccount) and keep everything that names them.
void setNameListState(Database &db, const NameListKind &kind, int id, bool enabled);

// The guard of "删除", asked before the delete question: the refusal when something still
// names the entry (a warehouse with any stock row, even of quantity 0), else nothing.
Done nameListDeleteGuard(Database &db, const NameListKind &kind, int id);
// "删除": removes the row, guard checked again. Needs CanDelete.
Result<int> deleteNameListEntry(Database &db, const Session &session, const NameListKind &kind, int id);

} // namespace qv
