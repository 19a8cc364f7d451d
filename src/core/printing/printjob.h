#pragma once

#include "documents/printroutine.h"

#include <QString>

namespace qv {

struct StoreOptions;
enum class DocKind;

// One print a user action asks for, made after its transaction has committed.
struct PrintJob {
    PrintRoutine routine;
    QString number; // the document's theNum

    bool operator==(const PrintJob &) const = default;
};

// The sales forms print with the goods parameters when the store asks for them; every other
// routine is itself.
PrintRoutine withStoreForm(PrintRoutine routine, const StoreOptions &options);

// What a posted trade document prints on saving: the till receipt when it was asked for,
// the form with goods parameters when the store prints them, else the kind's form.
PrintJob printAfterSave(DocKind kind, const StoreOptions &options, const QString &number, bool tillReceipt);

} // namespace qv
