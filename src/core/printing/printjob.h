#pragma once

#include <QString>

namespace qv {

struct StoreOptions;
enum class DocKind;

// The print routines of the documents, named as the program has always named them: the
// A4 forms (each one template), the form without preview used by "print all", and the
// till receipt.
enum class PrintRoutine {
    PrintIn_CG,   // purchase receipt
    PrintIn_CT,   // purchase return
    PrintIn_FK,   // payment
    PrintOut_XS,  // sales issue
    PrintOut_XS1, // sales issue, straight to the printer
    PrintOut_XSP, // sales issue with the goods parameters
    PrintOut_XT,  // sales return
    PrintOut_SK,  // receipt
    myPos_XS,     // the till receipt of a sales issue
    PrintDB,      // transfer
    PrintBS,      // loss
    PrintBY,      // surplus
    None,         // a kind without a form of its own
};

// One print a user action asks for, made after its transaction has committed.
struct PrintJob {
    PrintRoutine routine;
    QString number; // the document's theNum

    bool operator==(const PrintJob &) const = default;
};

// What a posted trade document prints on saving: the till receipt when it was asked for,
// the form with goods parameters when the store prints them, else the kind's form.
PrintJob printAfterSave(DocKind kind, const StoreOptions &options, const QString &number, bool tillReceipt);

} // namespace qv
