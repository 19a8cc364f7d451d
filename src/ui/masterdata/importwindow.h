#pragma once

#include "masterdata/workbookreader.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace qv {

struct AppContext;
class SheetModel;

// The two import windows, one window over two kinds: TfrmShop_D ("商品导入", with the
// warehouse block and "保存库存") and TfrmUnits_D ("往来单位导入"). "打开" reads a workbook into
// the preview grid; "导入" takes its rows in and closes the window.
class ImportWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Goods, Partners };
    ImportWindow(AppContext &context, Kind kind, QWidget *parent = nullptr);
    ~ImportWindow() override;

    // "打开" with a chosen path (the button asks the file chooser for one).
    void openWorkbook(const QString &path);
    void BitBtn1Click(); // "打开"
    void BitBtn2Click(); // "导入"

    const WorkbookSheet &sheet() const { return sheet_; }

    QLabel *Label1;
    QGroupBox *GroupBox1; // "EXCEL数据  共有 {n} 条数据"
    QTableView *grid;
    QComboBox *wareBox = nullptr;      // goods only
    QCheckBox *saveStockBox = nullptr; // "保存库存", goods only
    QPushButton *openButton, *importButton, *exitButton;

private:
    void importGoodsRows();
    void importPartnerRows();

    AppContext &ctx_;
    Kind kind_;
    WorkbookSheet sheet_;
    SheetModel *model_;
};

// The two members by their window names.
std::unique_ptr<ImportWindow> TfrmShop_D(AppContext &context, QWidget *parent);
std::unique_ptr<ImportWindow> TfrmUnits_D(AppContext &context, QWidget *parent);

} // namespace qv
