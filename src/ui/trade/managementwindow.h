#pragma once

#include "documents/dockinds.h"
#include "widgets/listwindow.h"

namespace qv {

struct ManagementForm;
class RowSetView;

// The management list of a trade document kind (TfrmXS_M, TfrmJH_M, TfrmCG_O_M, TfrmXS_O_M):
// the documents by the filters, the lines and money rows of the selected one below, and the
// pop-up items: print, view the partner, settle, modify a pre-saved one, delete with reversal.
class ManagementWindow : public ListWindow {
    Q_OBJECT
public:
    ManagementWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr);

    DocKind kind() const { return kind_; }
    // The lines and money rows of the selected document.
    void myList();

    RowSetView *linesGrid;
    RowSetView *moneyGrid;

protected:
    void afterLoad() override;

private:
    void print(const struct ManagementPrint &item);
    void viewPartner();
    void settle();
    void modify();
    void deleteSelected();
    bool live() const;

    DocKind kind_;
    const ManagementForm &form_;
};

} // namespace qv
