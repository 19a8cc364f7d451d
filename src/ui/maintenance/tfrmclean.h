#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;

namespace qv {

struct AppContext;

// "数据清空": empties the tables of the ticked groups, each confirmed on its own, then ends
// the program.
class TfrmClean : public QDialog {
    Q_OBJECT
public:
    explicit TfrmClean(AppContext &context, QWidget *parent = nullptr);

    QList<QCheckBox *> boxes; // in the order of clearingBoxes()
    QPushButton *BitBtn1, *BitBtn2;

    // "清空"
    void BitBtn1Click();

private:
    AppContext &ctx_;
};

} // namespace qv
