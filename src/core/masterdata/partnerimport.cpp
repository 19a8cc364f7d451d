/*
 * Imports partners from a workbook sheet in two passes. The first pass reads every row, skipping
 * those with a blank name. It cuts each column to its maximum length and requires the type to be
 * one of the SUType names, and the first bad cell or unknown type refuses the whole import before
 * anything is written. The second pass runs in a single transaction. It inserts each row whose
 * name and contact match no live partner, with its pinyin and a baseline, and counts it as
 * created. Cancelling through the progress callback returns ImportCancelled before the commit.
 */
#include "masterdata/imports.h"

#include "db/database.h"
#include "db/insertedid.h"
#include "maintenance/baseline.h"
#include "text/texttopy.h"

#include <QSet>

namespace qv {

namespace {

using namespace importing;

// These values index both the sheet columns and PartnerRow::text, so their order has to match
// partnerImportColumns().
enum PartnerColumn { Type, Name, Contact, Phone, Address, Remark };

struct PartnerRow {
    // One cut text per PartnerColumn.
    QString text[6];
};

} // namespace

Result<PartnerImport> importPartners(Database &db, const Session &, const WorkbookSheet &sheet,
                                     const ImportProgress &progress)
{
    if (const Done named = checkImportSheet(sheet); !named)
        return named.refusal();
    const auto &columns = partnerImportColumns();
    const Result<Columns> found = findColumns(sheet, columns);
    if (!found)
        return found.refusal();

    // Checked whole first: a type the pickers do not know would hide the partner from them.
    const QStringList typeList = db.texts(QStringLiteral("SELECT theName FROM SUType"));
    // Types are compared exactly as cut from the cell, so a stray blank makes the type unknown.
    const QSet<QString> types(typeList.begin(), typeList.end());
    PartnerImport result;
    std::vector<PartnerRow> rows;
    for (const SheetRow &r : sheet.rows) {
        PartnerRow p;
        // The name is read first so that blank-name rows are skipped, and reported by sheet row,
        // before their other cells are checked.
        const Result<QString> name = textCell(sheet, r, found->index[Name], columns[Name].heading);
        if (!name)
            return name.refusal();
        if (name->trimmed().isEmpty()) {
            result.emptyNameRows << r.sheetRow;
            continue;
        }
        for (int c = 0; c < int(columns.size()); ++c) {
            const Result<QString> text = textCell(sheet, r, found->index[c], columns[c].heading);
            if (!text)
                return text.refusal();
            p.text[c] = cut(*text, columns[c].maxLength);
        }
        if (!types.contains(p.text[Type]))
            return rowRefusal(sheet, r.sheetRow, columns[Type].heading,
                              QStringLiteral("的值“%1”不是单位类型（%2）").arg(p.text[Type], typeList.join(u'、')));
        rows.push_back(std::move(p));
    }

    Transaction tx(db);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const PartnerRow &p = rows[i];
        // A live partner of that name and contact is there already.
        QSqlQuery &same = db.cached(QStringLiteral("SELECT 1 FROM SUnits WHERE theName = ? AND thePro = ? AND theDel = '否'"));
        db.run(same, {p.text[Name], p.text[Contact]});
        const bool exists = same.next();
        same.finish();
        if (!exists) {
            QSqlQuery &insert = db.cached(QStringLiteral(
                "INSERT INTO SUnits (theName, thePro, thePho, theAdd, Remark, thePY, theState, theDel, theType) "
                "VALUES (?, ?, ?, ?, ?, ?, '启用', '否', ?)"));
            db.run(insert, {p.text[Name], p.text[Contact], p.text[Phone], p.text[Address], p.text[Remark],
                            TextToPY(p.text[Name]), p.text[Type]});
            // The new id is read before the statement is finished, and the baseline is recorded
            // against that id.
            const int id = insertedId(db, QStringLiteral("SUnits"));
            insert.finish();
            // Zero balances, recorded as the partner's opening for the book check.
            recordPartnerBaseline(db, id);
            ++result.created;
        }
        // Progress is reported after each row. Returning here skips tx.commit().
        if (!goOn(progress, i + 1, total))
            return Refusal{ImportCancelled, QString()};
    }
    tx.commit();
    return result;
}

} // namespace qv
