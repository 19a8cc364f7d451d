#pragma once

#include "documents/dockinds.h"

namespace qv {

// The entry windows of the trade documents, as the program names them.
inline const DocKindDef &TfrmXS_In() { return docKind(DocKind::Sales); }
inline const DocKindDef &TfrmJH_In() { return docKind(DocKind::Purchase); }
inline const DocKindDef &TfrmCG_O_In() { return docKind(DocKind::PurchaseReturn); }
inline const DocKindDef &TfrmXS_O_In() { return docKind(DocKind::SalesReturn); }

} // namespace qv
