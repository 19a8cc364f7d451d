#include "widgets/printseam.h"

namespace qv {

namespace {

// Until the program installs its printing (and in tests that install none), prints go nowhere.
class NoPrinting final : public Printing {
public:
    void print(QWidget *, const PrintJob &) override {}
};

NoPrinting none;
Printing *program = &none;   // the program's own printing
Printing *replaced = nullptr; // what a test put in its place

} // namespace

Printing &printing() { return replaced ? *replaced : *program; }

Printing *setPrinting(Printing *replacement)
{
    Printing *old = replaced ? replaced : program;
    replaced = replacement == program ? nullptr : replacement;
    return old;
}

void setProgramPrinting(Printing *own) { program = own ? own : &none; }

} // namespace qv
