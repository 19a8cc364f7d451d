#pragma once

#include <QString>

namespace qv {

class Database;

// The tables whose rows are switched between "启用" and "停用": users, goods, categories,
// warehouses, accounts, handlers and partners.
enum class StateTable { SUser, SShop, SType, SWare, SAccount, SStaff, SUnits };
void myState(Database &db, StateTable table, const QString &state, int id);

} // namespace qv
