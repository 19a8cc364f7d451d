#pragma once

#include "common/condition.h"
#include "common/result.h"
#include "documents/printroutine.h"
#include "printing/reportrenderer.h"

#include <QString>

namespace qv {

class Database;

// One print routine: its template and the statements that feed it. The header statement takes
// the document number as its one bound value, and so does the lines statement.
struct PrintRoutineDef {
    PrintRoutine routine;
    QString templateName; // the built-in template, "cg"
    int kind = 0;         // SDJ.ID of the document title
    QString headerSql;
    QString linesSql;     // empty: the template has no lines
    bool straightToPrinter = false; // printed without preview ("print all")
    // The header's amount that the capital words (theDX) spell out beside its figures.
    QString wordsOf = QStringLiteral("theHJ");
    // What the form is called in the name a PDF of it is proposed under (printFileName).
    QString fileTitle{};
    // A second goods grid ("lines2"): the goods in of an assembly, after the goods out.
    QString secondLinesSql{};
};

// The routine's row; nullptr for the till receipt and None, which have no template.
const PrintRoutineDef *printRoutineDef(PrintRoutine routine);

// The name a PDF of one document's form is proposed under: its number and the form's own
// name ("XS240315-0001 销售收款单"), so that the forms of one document never share a file.
QString printFileName(PrintRoutine routine, const QString &number);

// What a print is told when its number matches no document.
QString missingDocumentMessage(const QString &number);

// Reads what one document's print shows: the store row ("store"), the document title
// ("title"), the header ("header") and the lines ("lines"). A number that matches no header is
// refused with missingDocumentMessage: an empty form would look like a printed document.
// The capital words are those of the amount printed beside them, whatever words the document
// was saved with: a document saved while the words rounded half a fen to the even fen reprints
// with words that agree with its figures (the stored words are left as they are).
Result<ReportData> documentPrintData(Database &db, PrintRoutine routine, const QString &number,
                                     const QString &printTime);

// The goods of a label run: every goods not deleted that the goods list's filter holds, in the
// list's order (" AND (ID = ?)" for one goods).
ReportData labelPrintData(Database &db, const Condition &filter, const QString &printTime);

// The print date and time as the forms show it.
QString printTimeNow();

} // namespace qv
