#pragma once

namespace qv {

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
    XSSK,         // the receipts settled on a sales issue
    CGFK,         // the payments settled on a purchase receipt
    PrintDB,      // transfer
    PrintBS,      // loss
    PrintBY,      // surplus
    PrintCZ,      // assembly
    None,         // a kind without a form of its own
};

} // namespace qv
