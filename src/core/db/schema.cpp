#include "db/schema.h"

#include "db/database.h"

namespace qv {

namespace {

// Compact column notation: "name" is text, "name:kind" with kinds
//   id, t<width>, m (money), m=<default units>, i (integer), i=<default>, b (yes/no), t=<literal>.
ColumnDef parseColumn(const QString &model)
{
    const int colon = model.indexOf(u':');
    ColumnDef c;
    c.name = colon < 0 ? model : model.left(colon);
    const QString k = colon < 0 ? QString() : model.mid(colon + 1);
    if (k.isEmpty()) {
        c.kind = ColumnKind::Text;
    } else if (k == u"id") {
        c.kind = ColumnKind::AutoNumber;
    } else if (k.startsWith(u'm')) {
        c.kind = ColumnKind::Money;
        const qint64 units = k.startsWith(u"m=") ? k.mid(2).toLongLong() : 0;
        c.defaultValue = QString::number(units * 10000);
    } else if (k.startsWith(u'i')) {
        c.kind = ColumnKind::Integer;
        c.defaultValue = k.startsWith(u"i=") ? k.mid(2) : QStringLiteral("0");
    } else if (k == u"b") {
        c.kind = ColumnKind::YesNo;
        c.defaultValue = QStringLiteral("0");
    } else if (k.startsWith(u"t=")) {
        c.kind = ColumnKind::Text;
        c.defaultValue = u'\'' + k.mid(2) + u'\'';
    } else if (k.startsWith(u't')) {
        c.kind = ColumnKind::Text;
        c.width = k.mid(1).toInt();
    }
    return c;
}

TableDef table(const QString &name, const QStringList &cols)
{
    TableDef t{name, {}};
    t.columns.push_back(parseColumn(QStringLiteral("ID:id")));
    for (const QString &c : cols)
        t.columns.push_back(parseColumn(c));
    return t;
}

QStringList tradeHeader(const QString &outstanding, bool prestore)
{
    QStringList c{"theDate:t10", "theNum:t15", "UID:i", "MName:t50", "theDel:t2", "theHJ:m", "theSJ:m",
                  outstanding + ":m", "AName:t20", "WName:t20", "UName:t20", "IName:t20", "Remark:t100",
                  "theCount:m", "theDX:t50", "myDate:t10"};
    if (prestore)
        c << "theYC:t=否";
    return c;
}

const QStringList lineColumns{"theNum:t15", "SID:i", "thePrice:m", "theCount:m", "theSum:m", "Remark:t100", "theBH:i"};

QStringList withExtra(QStringList base, const QStringList &extra)
{
    base << extra;
    return base;
}

// Where each running balance the book check recomputes started: a partner's opening
// receivable ("应收") and payable ("应付"), a warehouse's opening stock of a goods ("库存"), and,
// after data clearing, what the movement record and money log still hold of documents that
// are gone ("单据库存", "单据资金"). theOpen is the balance less what the rows then in the book
// account for; theBook the balance as it stood when recorded. One row per kind and key; the
// key columns a kind does not use hold 0 or empty text.
TableDef baselineTable()
{
    return table("QBaseline", {"theKind:t10", "UID:i", "WName:t=", "SID:i", "theNum:t=", "theOpen:m", "theBook:m",
                               "theDate:t19", "Remark:t50"});
}

const char *const baselineIndex =
    "CREATE UNIQUE INDEX QBaseline_Key ON QBaseline(theKind, UID, WName, SID, theNum)";

const char *const entryIndex = "CREATE UNIQUE INDEX QEntry_Row ON QEntry(theTable, RID)";

// The tables whose rows move a partner's balance, and those of them whose documents may be
// held (pre-saved) and count as entered when they are posted.
const char *const enteredTables[] = {"UJH", "UCG_O", "UXS", "UXS_O", "USK", "UFK",
                                     "UJH_FK", "UXS_O_FK", "UXS_SK", "UCG_O_SK"};
const char *const heldTables[] = {"UJH", "UXS"};

// Every insert takes the next entry; a removed row (data clearing) takes its entry along.
// On a server the same rules are one function each, run by a trigger per table that names the
// table as the book writes it (the server folds unquoted names to lower case).
QStringList serverEntryTriggers()
{
    QStringList out{QStringLiteral(
        "CREATE OR REPLACE FUNCTION qv_entry() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF TG_OP = 'DELETE' THEN DELETE FROM QEntry WHERE theTable = TG_ARGV[0] AND RID = OLD.ID; RETURN NULL; END IF; "
        "IF TG_OP = 'UPDATE' THEN IF NOT (OLD.theYC = '是' AND NEW.theYC = '否') THEN RETURN NULL; END IF; END IF; "
        "DELETE FROM QEntry WHERE theTable = TG_ARGV[0] AND RID = NEW.ID; "
        "INSERT INTO QEntry (theTable, RID) VALUES (TG_ARGV[0], NEW.ID); RETURN NULL; END $$")};
    for (const char *name : enteredTables)
        out << QStringLiteral("CREATE OR REPLACE TRIGGER QEntry_%1_InOut AFTER INSERT OR DELETE ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION qv_entry('%1')")
                   .arg(QString::fromLatin1(name));
    for (const char *name : heldTables)
        out << QStringLiteral("CREATE OR REPLACE TRIGGER QEntry_%1_Posted AFTER UPDATE OF theYC ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION qv_entry('%1')")
                   .arg(QString::fromLatin1(name));
    return out;
}

QStringList entryTriggers(const Database &db)
{
    if (db.onServer())
        return serverEntryTriggers();
    QStringList out;
    for (const char *name : enteredTables) {
        const QString t = QString::fromLatin1(name);
        out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS QEntry_%1_In AFTER INSERT ON %1 BEGIN "
                              "INSERT OR REPLACE INTO QEntry (theTable, RID) VALUES ('%1', NEW.ID); END")
                   .arg(t)
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS QEntry_%1_Out AFTER DELETE ON %1 BEGIN "
                              "DELETE FROM QEntry WHERE theTable = '%1' AND RID = OLD.ID; END")
                   .arg(t);
    }
    for (const char *name : heldTables)
        out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS QEntry_%1_Posted AFTER UPDATE OF theYC ON %1 "
                              "WHEN OLD.theYC = '是' AND NEW.theYC = '否' BEGIN "
                              "INSERT OR REPLACE INTO QEntry (theTable, RID) VALUES ('%1', NEW.ID); END")
                   .arg(QString::fromLatin1(name));
    return out;
}

std::vector<TableDef> buildSchema()
{
    std::vector<TableDef> s;
    // System tables
    s.push_back(table("SDept", {"theName:t50", "thePhone:t100", "theAdd:t100", "theGG:t100", "theZH:t100",
                                "theSW:t100", "theT1:t100", "theT2:t100", "theGS:t100", "theTX:b", "theKC:m",
                                "theJH:b", "theXS:b", "theJH1:b", "theXS1:b", "theCB:t12", "theFKC:b",
                                "theKCMin:m", "theKCMax:m", "theCS1:t10", "theCS2:t10", "theCS3:t10", "theCS:b"}));
    s.push_back(table("SUser", {"theName:t20", "thePass:t12", "theState:t2", "Remark:t50", "theCK:t20",
                                "theZH:t20", "theJSR:t20", "theSFKR:t20", "theM:t2", "theD:t2", "theE:t2"}));
    s.push_back(table("SMenu", {"MNum:t3", "MName:t50"}));
    s.push_back(table("SLevel", {"UID:i", "MNum:t3"}));
    s.push_back(table("SDJ", {"theName:t20"}));
    // Master data
    s.push_back(table("SShop", {"theNum:t20", "theType:t20", "theName:t100", "theStand:t50", "theUnit:t10",
                                "theJH:m", "theXS:m", "theCB:m", "theZK:i=100", "theKCMin:m", "theKCMax:m=1000",
                                "Remark:t100", "thePY:t255", "theState:t2", "theDel:t2", "theDate:t10",
                                "theCD:t20", "thePH:t20", "MName:t50", "theCS1:t20", "theCS2:t20", "theCS3:t20"}));
    s.push_back(table("SType", {"theName:t20", "Remark:t50", "theState:t2", "theZK:i=100"}));
    s.push_back(table("SUnits", {"theName:t50", "thePro:t20", "thePho:t50", "theAdd:t100", "Remark:t100",
                                 "thePY:t255", "theState:t2", "theDel:t2", "theType:t10", "theYS:m", "theYF:m"}));
    s.push_back(table("SUType", {"theName:t10"}));
    for (const char *t : {"SWare", "SAccount", "SStaff"})
        s.push_back(table(t, {"theName:t20", "Remark:t50", "theState:t2"}));
    // Trade documents, their lines and settlement rows
    s.push_back(table("UJH", tradeHeader("theYF", true)));
    s.push_back(table("UCG_O", tradeHeader("theYS", false)));
    s.push_back(table("UXS", tradeHeader("theYS", true)));
    s.push_back(table("UXS_O", tradeHeader("theYF", false)));
    s.push_back(table("UJH_List", lineColumns));
    s.push_back(table("UCG_O_List", lineColumns));
    s.push_back(table("UXS_List", withExtra(lineColumns, {"theZK:i=100", "theJJ:m"})));
    s.push_back(table("UXS_O_List", lineColumns));
    const QStringList pay{"theNum:t15", "FKDate:t10", "theMoney:m", "AName:t20", "theFKR:t20", "Remark:t50"};
    const QStringList receive{"theNum:t15", "SKDate:t10", "theMoney:m", "AName:t20", "theSKR:t20", "Remark:t50"};
    s.push_back(table("UJH_FK", pay));
    s.push_back(table("UXS_O_FK", pay));
    s.push_back(table("UXS_SK", receive));
    s.push_back(table("UCG_O_SK", receive));
    // Money documents
    const QStringList money{"theDate:t10", "theNum:t15", "UID:i", "MName:t50", "theDel:t2"};
    const QStringList moneyTail{"AName:t20", "UName:t20", "IName:t20", "Remark:t100", "theDX:t50", "myDate:t10"};
    s.push_back(table("USK", withExtra(withExtra(money, {"theSK:m"}), moneyTail)));
    s.push_back(table("UFK", withExtra(withExtra(money, {"theFK:m"}), moneyTail)));
    // Stock documents
    s.push_back(table("UDB", {"theDate:t10", "theNum:t15", "theDel:t2", "DName:t20", "WName:t20", "UName:t20",
                              "IName:t20", "Remark:t100", "theSum:m", "theDX:t50", "myDate:t10", "theCount:m"}));
    for (const char *t : {"UBS", "UBY"})
        s.push_back(table(t, {"theDate:t10", "theNum:t15", "theDel:t2", "WName:t20", "UName:t20", "IName:t20",
                              "Remark:t100", "theSum:m", "theDX:t50", "myDate:t10", "theCount:m"}));
    s.push_back(table("UCZ", {"theDate:t10", "theNum:t15", "theDel:t2", "DName:t20", "WName:t20", "UName:t20",
                              "IName:t20", "Remark:t100", "myDate:t10"}));
    for (const char *t : {"UDB_List", "UBS_List", "UBY_List", "UCZ_O_List", "UCZ_I_List"})
        s.push_back(table(t, lineColumns));
    // Balances, ledgers, scratch
    s.push_back(table("UKC", {"WName:t20", "SID:i", "theCount:m", "theCB:m"}));
    s.push_back(table("SList", {"theDate:t10", "UName:t20", "theType:t12", "theNum:t15", "WName:t20", "SID:i",
                                "ICount:m", "OCount:m", "SPrice:m", "WCount:m"}));
    s.push_back(table("UList", {"theDate:t10", "theType:t12", "theNum:t15", "theIn:m", "theOut:m", "MName:t20",
                                "UName:t20", "IName:t20"}));
    QStringList bb{"theDate:t10"};
    for (const auto &[prefix, money, counter] : std::initializer_list<std::tuple<const char *, int, int>>{
             {"CG", 4, 5}, {"CT", 4, 5}, {"FK", 1, 2}, {"XS", 4, 5}, {"XT", 4, 5}, {"SK", 1, 2}, {"BS", 2, 3}, {"BY", 2, 3}}) {
        for (int i = 1; i <= money; ++i)
            bb << QStringLiteral("%1%2:m").arg(prefix).arg(i);
        bb << QStringLiteral("%1%2:i").arg(prefix).arg(counter);
    }
    s.push_back(table("UBB", bb));
    // Ours alone, beside the standard tables: where each running balance started.
    s.push_back(baselineTable());
    // Stock counts: the sheet of one warehouse (optionally one category) as counted, and the
    // loss and surplus documents its differences became.
    s.push_back(table("QStockCount", {"theDate:t10", "myDate:t10", "WName:t20", "theType:t20", "UName:t20",
                                      "IName:t20", "Remark:t100", "BSNum:t15", "BYNum:t15"}));
    s.push_back(table("QStockCountLine", {"CID:i", "SID:i", "theBook:m", "theCount:m", "thePrice:m", "theBH:i"}));
    // The order in which the rows that move a partner's balance were entered, across their
    // tables (a day's sale and return, receipts, settlements): one row per such row, in
    // entry order, kept by the triggers below.
    s.push_back(table("QEntry", {"theTable:t10", "RID:i"}));
    return s;
}

// On the server every whole number is 64 bits wide, as SQLite's INTEGER is, and the row number
// is an identity column that also takes a number given explicitly.
QString columnSql(const ColumnDef &c, bool server)
{
    const QString integer = server ? QStringLiteral(" BIGINT") : QStringLiteral(" INTEGER");
    switch (c.kind) {
    case ColumnKind::AutoNumber:
        return c.name + (server ? QStringLiteral(" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    case ColumnKind::Text: {
        // The file never held text to its declared width (the password's hash is longer than
        // its column, a file book may hold longer names): a server column takes any length too.
        QString s = c.name + (c.width > 0 && !server ? QStringLiteral(" VARCHAR(%1)").arg(c.width) : QStringLiteral(" TEXT"));
        if (!c.defaultValue.isEmpty())
            s += QStringLiteral(" DEFAULT ") + c.defaultValue;
        return s;
    }
    case ColumnKind::Money:
        return c.name + integer + QStringLiteral(" NOT NULL DEFAULT ") + c.defaultValue;
    case ColumnKind::Integer:
        return c.name + integer + QStringLiteral(" DEFAULT ") + c.defaultValue;
    case ColumnKind::YesNo:
        return c.name + integer + QStringLiteral(" NOT NULL DEFAULT 0");
    }
    return c.name;
}

// Lookups the program makes all the time: document numbers and their lines, business dates,
// goods and partner references, and the one stock row per warehouse and goods.
const char *const indexStatements[] = {
    "CREATE UNIQUE INDEX UKC_Pair ON UKC(WName, SID)",
    "CREATE INDEX UKC_SID ON UKC(SID)",
    "CREATE INDEX SShop_Date ON SShop(theDate)",
    "CREATE INDEX SShop_Num ON SShop(theNum)",
    "CREATE INDEX SShop_Name ON SShop(theName)",
    // The goods list by category, and the look before a category is deleted.
    "CREATE INDEX SShop_Type ON SShop(theType)",
    "CREATE INDEX SUnits_Name ON SUnits(theName)",
    "CREATE INDEX SLevel_UID ON SLevel(UID, MNum)",
    "CREATE INDEX SUser_Name ON SUser(theName)",
    // A goods item's movements in one warehouse, and their sums per warehouse and goods (the
    // book check) read from the index alone.
    "CREATE INDEX SList_SID ON SList(SID, WName, ICount, OCount)",
    "CREATE INDEX SList_Date ON SList(theDate)",
    "CREATE INDEX UList_Date ON UList(theDate)",
    // Last purchase and sales price of a goods item from one partner: without these the
    // header of each line is looked up through all of the partner's documents.
    "CREATE INDEX UJH_NumUID ON UJH(theNum, UID)",
    "CREATE INDEX UXS_NumUID ON UXS(theNum, UID)",
    // The price history of a goods item (its last sales price to a customer, the purchase
    // prices the cost methods read) walks the goods' lines oldest or newest first and needs
    // only each line's number and price: held in the index, no line row is read.
    "CREATE INDEX UJH_List_SIDHistory ON UJH_List(SID, ID, theNum, thePrice)",
    "CREATE INDEX UXS_List_SIDHistory ON UXS_List(SID, ID, theNum, thePrice)",
    // ...and the receipt of each line is checked for warehouse and deletion from the index.
    "CREATE INDEX UJH_NumWare ON UJH(theNum, WName, theDel)",
};

const char *const documentTables[] = {"UJH", "UCG_O", "UXS", "UXS_O", "USK", "UFK", "UDB", "UBS", "UBY", "UCZ"};
const char *const lineTables[] = {"UJH_List", "UCG_O_List", "UXS_List", "UXS_O_List", "UDB_List",
                                  "UBS_List", "UBY_List", "UCZ_O_List", "UCZ_I_List",
                                  "UJH_FK", "UXS_O_FK", "UXS_SK", "UCG_O_SK"};

} // namespace

const std::vector<TableDef> &schemaTables()
{
    static const std::vector<TableDef> tables = buildSchema();
    return tables;
}

const TableDef *findTable(const QString &name)
{
    for (const TableDef &t : schemaTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

static void createTable(Database &db, const TableDef &t)
{
    QStringList cols;
    for (const ColumnDef &c : t.columns)
        cols << columnSql(c, db.onServer());
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))));
}

bool hasTable(Database &db, const QString &name)
{
    if (db.onServer())
        return db.exists(QStringLiteral("SELECT 1 FROM information_schema.tables "
                                        "WHERE table_schema = current_schema() AND table_name = lower(?)"),
                         {name});
    return db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name});
}

// Every index of the book, each a "CREATE [UNIQUE] INDEX name ON ..." statement.
static QStringList allIndexes()
{
    QStringList out;
    for (const char *sql : indexStatements)
        out << QString::fromUtf8(sql);
    out << QString::fromUtf8(baselineIndex) << QString::fromUtf8(entryIndex);
    for (const char *t : documentTables) {
        out << QStringLiteral("CREATE INDEX %1_Num ON %1(theNum)").arg(QString::fromUtf8(t));
        out << QStringLiteral("CREATE INDEX %1_Date ON %1(theDate)").arg(QString::fromUtf8(t));
        out << QStringLiteral("CREATE INDEX %1_MyDate ON %1(myDate)").arg(QString::fromUtf8(t));
    }
    for (const char *t : lineTables)
        out << QStringLiteral("CREATE INDEX %1_Num ON %1(theNum)").arg(QString::fromUtf8(t));
    // The purchase and sales lines have their goods index in the price-history indexes above.
    for (const char *t : {"UCG_O_List", "UXS_O_List"})
        out << QStringLiteral("CREATE INDEX %1_SID ON %1(SID)").arg(QString::fromUtf8(t));
    for (const char *t : {"UJH", "UCG_O", "UXS", "UXS_O"})
        out << QStringLiteral("CREATE INDEX %1_UID ON %1(UID)").arg(QString::fromUtf8(t));
    return out;
}

// The headers of each document table per business date, kept by the engine itself as rows come
// and go (whoever writes them): the next number of the day is one lookup instead of a count of
// a busy day's documents. A row without a business date counts nowhere, as in a count.
const char *const serverDayCountTable =
    "CREATE TABLE QDayCount (theTable TEXT NOT NULL, theDate TEXT NOT NULL, theCount BIGINT NOT NULL, "
    "PRIMARY KEY (theTable, theDate))";

// The count of each day's documents kept on a server: one function, a trigger per table.
static QStringList serverDayCountTriggers()
{
    QStringList out{QStringLiteral(
        "CREATE OR REPLACE FUNCTION qv_daycount() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF TG_OP IN ('DELETE', 'UPDATE') AND OLD.theDate IS NOT NULL THEN "
        "UPDATE QDayCount SET theCount = theCount - 1 WHERE theTable = TG_ARGV[0] AND theDate = OLD.theDate; END IF; "
        "IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.theDate IS NOT NULL THEN "
        "INSERT INTO QDayCount (theTable, theDate, theCount) VALUES (TG_ARGV[0], NEW.theDate, 1) "
        "ON CONFLICT (theTable, theDate) DO UPDATE SET theCount = QDayCount.theCount + 1; END IF; "
        "RETURN NULL; END $$")};
    for (const char *t : documentTables) {
        const QString table = QString::fromUtf8(t);
        out << QStringLiteral("CREATE TRIGGER %1_DayCountInOut AFTER INSERT OR DELETE ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION qv_daycount('%1')")
                   .arg(table)
            << QStringLiteral("CREATE TRIGGER %1_DayCountMove AFTER UPDATE OF theDate ON %1 FOR EACH ROW "
                              "WHEN (OLD.theDate IS DISTINCT FROM NEW.theDate) EXECUTE FUNCTION qv_daycount('%1')")
                   .arg(table);
    }
    return out;
}

const char *const dayCountTable =
    "CREATE TABLE QDayCount (theTable TEXT NOT NULL, theDate TEXT NOT NULL, theCount INTEGER NOT NULL, "
    "PRIMARY KEY (theTable, theDate)) WITHOUT ROWID";

static QStringList dayCountTriggers()
{
    QStringList out;
    for (const char *t : documentTables) {
        const QString table = QString::fromUtf8(t);
        const QString up = QStringLiteral("INSERT INTO QDayCount (theTable, theDate, theCount) VALUES ('%1', %2.theDate, 1) "
                                          "ON CONFLICT (theTable, theDate) DO UPDATE SET theCount = theCount + 1;")
                               .arg(table, QStringLiteral("NEW"));
        const QString down =
            QStringLiteral("UPDATE QDayCount SET theCount = theCount - 1 WHERE theTable = '%1' AND theDate = OLD.theDate;")
                .arg(table);
        out << QStringLiteral("CREATE TRIGGER %1_DayCountIn AFTER INSERT ON %1 WHEN NEW.theDate IS NOT NULL BEGIN %2 END")
                   .arg(table, up);
        out << QStringLiteral("CREATE TRIGGER %1_DayCountOut AFTER DELETE ON %1 WHEN OLD.theDate IS NOT NULL BEGIN %2 END")
                   .arg(table, down);
        out << QStringLiteral("CREATE TRIGGER %1_DayCountMove AFTER UPDATE OF theDate ON %1 "
                              "WHEN OLD.theDate IS NOT NEW.theDate BEGIN "
                              "UPDATE QDayCount SET theCount = theCount - 1 WHERE theTable = '%1' AND theDate = OLD.theDate; "
                              "INSERT INTO QDayCount (theTable, theDate, theCount) SELECT '%1', NEW.theDate, 1 "
                              "WHERE NEW.theDate IS NOT NULL ON CONFLICT (theTable, theDate) DO UPDATE SET "
                              "theCount = theCount + 1; END")
                   .arg(table);
    }
    return out;
}

static QString triggerName(const QString &statement) { return statement.section(u' ', 2, 2); }

// The day counts and the triggers that keep them, made (again) from the document tables' rows
// when the book lacks them or has others than today's.
static void ensureDayCounts(Database &db)
{
    if (db.onServer()) {
        // A server book is laid by this build: the count is made with the book, or filled once.
        if (hasTable(db, QStringLiteral("QDayCount")))
            return;
        Transaction tx(db);
        db.exec(QString::fromUtf8(serverDayCountTable));
        for (const char *t : documentTables)
            db.exec(QStringLiteral("INSERT INTO QDayCount (theTable, theDate, theCount) SELECT '%1', theDate, COUNT(*) "
                                   "FROM %1 WHERE theDate IS NOT NULL GROUP BY theDate")
                        .arg(QString::fromUtf8(t)));
        for (const QString &sql : serverDayCountTriggers())
            db.exec(sql);
        tx.commit();
        return;
    }
    bool current = hasTable(db, QStringLiteral("QDayCount"));
    const QStringList triggers = dayCountTriggers();
    for (const QString &sql : triggers) {
        if (!current)
            break;
        current = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                            {triggerName(sql)})
                      .toString() == sql;
    }
    if (current)
        return;
    Transaction tx(db);
    for (const QString &sql : triggers)
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(triggerName(sql)));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS QDayCount"));
    db.exec(QString::fromUtf8(dayCountTable));
    for (const char *t : documentTables)
        db.exec(QStringLiteral("INSERT INTO QDayCount (theTable, theDate, theCount) SELECT '%1', theDate, COUNT(*) "
                               "FROM %1 WHERE theDate IS NOT NULL GROUP BY theDate")
                    .arg(QString::fromUtf8(t)));
    for (const QString &sql : triggers)
        db.exec(sql);
    tx.commit();
}

static QString indexName(const QString &statement)
{
    const QStringList words = statement.split(u' ');
    const qsizetype at = words.indexOf(QStringLiteral("INDEX"));
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

// A server sums 64-bit whole numbers into a decimal of any size; the book's sums are 64-bit
// whole numbers as the file's are (beyond the range the sum fails, as on the file). Found
// before the server's own because every connection searches the book's schema first.
const char *const serverWholeSum =
    "CREATE OR REPLACE AGGREGATE sum(bigint) (SFUNC = int8pl, STYPE = bigint, COMBINEFUNC = int8pl, "
    "PARALLEL = SAFE)";

// What an index is made of, however it is worded: unique or not, and its columns in order
// ("unique:wname,sid").
static QString indexShape(const QString &statement)
{
    const qsizetype open = statement.lastIndexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    QString columns = open >= 0 && close > open ? statement.mid(open + 1, close - open - 1) : QString();
    columns.remove(u' ');
    const bool unique = statement.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive);
    return (unique ? QStringLiteral("unique:") : QStringLiteral(":")) + columns.toLower();
}

void upgradeBook(Database &db)
{
    if (db.onServer())
        db.exec(QString::fromUtf8(serverWholeSum));
    ensureOwnTables(db);
    ensureDayCounts(db);
    // The order of entry is kept by triggers: a book that lacks one of them gets it (each is
    // made only where it is missing).
    {
        Transaction tx(db);
        for (const QString &sql : entryTriggers(db))
            db.exec(sql);
        tx.commit();
    }
    // Indexes only speed the program up; a book made by an earlier build gets today's, and one
    // whose definition changed is made again. Data rows are never touched.
    Transaction tx(db);
    if (db.onServer()) {
        // The server keeps its own wording of each index: compared by what it is made of.
        for (const QString &sql : allIndexes()) {
            const QVariant stored = db.scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = "
                                                             "current_schema() AND indexname = lower(?)"),
                                              {indexName(sql)});
            if (stored.isValid() && indexShape(stored.toString()) == indexShape(sql))
                continue;
            if (stored.isValid())
                db.exec(QStringLiteral("DROP INDEX %1").arg(indexName(sql)));
            db.exec(sql);
        }
        tx.commit();
        return;
    }
    for (const QString &sql : allIndexes()) {
        const QVariant stored = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                          {indexName(sql)});
        if (stored.isValid() && stored.toString() == sql)
            continue;
        if (stored.isValid())
            db.exec(QStringLiteral("DROP INDEX %1").arg(indexName(sql)));
        db.exec(sql);
    }
    tx.commit();
}

void ensureOwnTables(Database &db)
{
    const QStringList own{QStringLiteral("QBaseline"), QStringLiteral("QStockCount"), QStringLiteral("QStockCountLine"),
                          QStringLiteral("QEntry")};
    QStringList missing;
    for (const QString &name : own)
        if (!hasTable(db, name))
            missing << name;
    if (missing.isEmpty())
        return;
    Transaction tx(db);
    for (const QString &name : missing) {
        createTable(db, *findTable(name));
        if (name == QStringLiteral("QBaseline"))
            db.exec(QString::fromUtf8(baselineIndex));
        if (name == QStringLiteral("QEntry"))
            // Rows entered before have no entry: they keep the order they had.
            db.exec(QString::fromUtf8(entryIndex));
    }
    tx.commit();
}

void createSchema(Database &db, const std::vector<MenuRow> &menuRows)
{
    Transaction tx(db);
    if (db.onServer()) {
        // A server database has no header of its own: this row says the book is ours.
        db.exec(QStringLiteral("CREATE TABLE QBookInfo (ApplicationId BIGINT NOT NULL, SchemaVersion BIGINT NOT NULL)"));
        db.exec(QStringLiteral("INSERT INTO QBookInfo (ApplicationId, SchemaVersion) VALUES (?, ?)"),
                {ApplicationId, SchemaVersion});
    } else {
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    }
    if (db.onServer())
        db.exec(QString::fromUtf8(serverWholeSum));
    for (const TableDef &t : schemaTables())
        createTable(db, t);
    for (const QString &sql : allIndexes())
        db.exec(sql);
    ensureDayCounts(db);
    for (const QString &sql : entryTriggers(db))
        db.exec(sql);

    // Initial rows
    const char *const kinds[] = {"采购入库单", "采购退货单", "付款单", "销售出库单", "销售退货单",
                                 "收款单", "商品报损单", "商品报溢单", "商品调拨单", "商品拆装单"};
    int id = 0;
    for (const char *k : kinds)
        db.exec(QStringLiteral("INSERT INTO SDJ (ID, theName) VALUES (?, ?)"), {++id, QString::fromUtf8(k)});
    for (const char *k : {"两者皆是", "供应商", "客户"})
        db.exec(QStringLiteral("INSERT INTO SUType (theName) VALUES (?)"), {QString::fromUtf8(k)});
    const auto named = [&db](const char *tableName, const char *name) {
        db.exec(QStringLiteral("INSERT INTO %1 (theName, Remark, theState) VALUES (?, '', '启用')")
                    .arg(QString::fromUtf8(tableName)),
                {QString::fromUtf8(name)});
    };
    named("SAccount", "现金");
    named("SStaff", "掌柜");
    named("SStaff", "店小二");
    named("SWare", "商品仓库");
    db.exec(QStringLiteral(
                "INSERT INTO SDept (theName, thePhone, theAdd, theGG, theZH, theSW, theT1, theT2, theGS, "
                "theTX, theKC, theJH, theXS, theJH1, theXS1, theCB, theFKC, theKCMin, theKCMax, "
                "theCS1, theCS2, theCS3, theCS) "
                "VALUES (?, ?, ?, ?, '', '', '', '', '', 0, 0, 0, 0, 1, 1, '采购单价', 0, 0, ?, "
                "'产品批号', '生产日期', '有效期至', 0)"),
            {QStringLiteral("Qorvan商贸"), QStringLiteral("电话："), QStringLiteral("地址："),
             QStringLiteral("谢谢惠顾，欢迎再次光临！"), qlonglong(1000) * 10000});
    db.exec(QStringLiteral("INSERT INTO SUser (theName, thePass, theState, Remark, theCK, theZH, theJSR, theSFKR, "
                           "theM, theD, theE) VALUES ('系统管理员', '', '启用', '', '商品仓库', '现金', '店小二', "
                           "'掌柜', '是', '是', '是')"));
    for (const MenuRow &item : menuRows)
        db.exec(QStringLiteral("INSERT INTO SMenu (MNum, MName) VALUES (?, ?)"), {item.code, item.name});
    db.exec(QStringLiteral("INSERT INTO SLevel (UID, MNum) SELECT 1, MNum FROM SMenu ORDER BY MNum"));
    tx.commit();
}

} // namespace qv

namespace qv {

void recountDocumentDays(Database &db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM QDayCount"));
    for (const char *t : documentTables)
        db.exec(QStringLiteral("INSERT INTO QDayCount (theTable, theDate, theCount) SELECT '%1', theDate, COUNT(*) "
                               "FROM %1 WHERE theDate IS NOT NULL GROUP BY theDate")
                    .arg(QString::fromUtf8(t)));
    tx.commit();
}

} // namespace qv
