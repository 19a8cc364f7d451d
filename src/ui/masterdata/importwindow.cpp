/*
 * Builds the import dialog that previews one workbook sheet and hands its rows to the goods or
 * partner import. Opening a workbook clears the preview, reads the file under a wait cursor,
 * checks the sheet, then moves it into sheet_ and points the SheetModel at that member, so the
 * model only ever reads the window's own copy. "导入" runs the matching import inside guarded, with
 * a window-modal progress dialog whose "取消" stops it through the progress callback. Success
 * informs and accepts the dialog; a refusal is shown and the window stays open with its preview.
 */
#include "masterdata/importwindow.h"

#include "masterdata/imports.h"
#include "services/numbering.h"
#include "widgets/appcontext.h"
#include "widgets/filedialogs.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"
#include "widgets/showrefusal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qv {

// The preview: the sheet's headings and rows as read, all columns.
class SheetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The column count is the widest of the headings and every row, so a row longer than the
    // headings still shows in full: 6 headings and one row of 8 cells give 8 columns. The reset
    // brackets the pointer change so attached views ask again for counts and data.
    void show(const WorkbookSheet *sheet)
    {
        beginResetModel();
        sheet_ = sheet;
        columns_ = 0;
        if (sheet_) {
            columns_ = int(sheet_->headings.size());
            for (const SheetRow &r : sheet_->rows)
                columns_ = std::max(columns_, int(r.cells.size()));
        }
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: nothing under a valid parent, and no rows while no sheet is shown.
        return parent.isValid() || !sheet_ ? 0 : int(sheet_->rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !sheet_)
            return {};
        // Each cell goes through WorkbookSheet::cell, since a row may have fewer cells than
        // columns_.
        return WorkbookSheet::cell(sheet_->rows[size_t(index.row())], index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || !sheet_)
            return {};
        // Rows are labelled with their sheetRow rather than their position in the preview.
        if (orientation == Qt::Vertical)
            return sheet_->rows[size_t(section)].sheetRow;
        // Columns past the last heading get an empty heading.
        return section < sheet_->headings.size() ? sheet_->headings[section] : QString();
    }

private:
    const WorkbookSheet *sheet_ = nullptr;
    int columns_ = 0;
};

namespace {

// The label over the preview: where the rows must be, and the headings in the order the
// imports read them.
const QString SheetLabel = QStringLiteral("打开的EXCEL文件的底部一定是Sheet1，表格头部顺序为");
const QString GoodsHeadings =
    QStringLiteral("商品编码、商品分类、商品名称、规格型号、参数一、参数二、参数三、单位、采购单价、销售单价、库存数量、供应商、备注");
const QString PartnerHeadings = QStringLiteral("单位类型、单位名称、联系人、联系电话、地址、备注");

// Preview widths in pixels, one per heading in the order listed above: 13 for goods, 6 for
// partners.
const int GoodsWidths[] = {70, 70, 100, 70, 70, 70, 70, 50, 60, 60, 60, 70, 60};
const int PartnerWidths[] = {80, 140, 120, 120, 120, 100};

// Reports progress in a dialog with "取消"; answers whether to go on.
ImportProgress progressIn(QProgressDialog &dialog)
{
    // The callback holds the dialog by reference, which is sound because each import runs and
    // finishes inside the function that owns the dialog. The maximum is set on every call, so it
    // follows the total the import reports rather than the count given at construction.
    return [&dialog](int done, int total) {
        dialog.setMaximum(total);
        dialog.setValue(done);
        return !dialog.wasCanceled();
    };
}

} // namespace

// Kind chooses the object name, title, size, heading text and whether the warehouse block exists;
// for partners wareBox and saveStockBox stay null.
ImportWindow::ImportWindow(AppContext &context, Kind kind, QWidget *parent)
    : QDialog(parent), ctx_(context), kind_(kind)
{
    const bool goods = kind == Kind::Goods;
    setObjectName(goods ? QStringLiteral("TfrmShop_D") : QStringLiteral("TfrmUnits_D"));
    setWindowTitle(goods ? QStringLiteral("商品导入") : QStringLiteral("往来单位导入"));
    resize(goods ? 960 : 760, 560);

    Label1 = new QLabel(SheetLabel + (goods ? GoodsHeadings : PartnerHeadings), this);
    Label1->setWordWrap(true);
    GroupBox1 = new QGroupBox(QStringLiteral("EXCEL数据"), this);
    grid = new QTableView(GroupBox1);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(20);
    model_ = new SheetModel(this);
    grid->setModel(model_);
    (new QVBoxLayout(GroupBox1))->addWidget(grid);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(GroupBox1, 1);
    auto *bottom = new QHBoxLayout;
    if (goods) {
        auto *wareGroup = new QGroupBox(QStringLiteral("仓库名称"), this);
        auto *row = new QHBoxLayout(wareGroup);
        wareBox = new QComboBox(wareGroup);
        wareBox->setObjectName(QStringLiteral("WName"));
        wareBox->addItems(DBComWare(*ctx_.db));
        // No warehouse is preselected, so "保存库存" gets ticked only once the user actually picks
        // one.
        wareBox->setCurrentIndex(-1);
        wareBox->setMinimumWidth(140);
        saveStockBox = new QCheckBox(QStringLiteral("保存库存"), wareGroup);
        row->addWidget(wareBox);
        row->addWidget(saveStockBox);
        // Choosing a warehouse means booking the stock into it.
        connect(wareBox, &QComboBox::activated, saveStockBox, [this] { saveStockBox->setChecked(true); });
        bottom->addWidget(wareGroup);
    }
    bottom->addStretch(1);
    openButton = new QPushButton(QStringLiteral("打开"), this);
    importButton = new QPushButton(QStringLiteral("导入"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    // Import stays off until a workbook with at least one row has been opened.
    importButton->setEnabled(false);
    for (QPushButton *b : {openButton, importButton, exitButton}) {
        // Without auto-default, Enter in the combo box does not press "打开" or "导入".
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(openButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(importButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::BitBtn1Click()
{
    // An empty path means the chooser was cancelled; the current preview stays.
    const QString path = fileDialogs().openFile(this, QStringLiteral("打开"), WorkbookFileFilter);
    if (!path.isEmpty())
        openWorkbook(path);
}

void ImportWindow::openWorkbook(const QString &path)
{
    // A new workbook replaces the last one in any case: what was previewed is not imported by mistake.
    sheet_ = WorkbookSheet{};
    model_->show(nullptr);
    GroupBox1->setTitle(QStringLiteral("EXCEL数据"));
    // Both refusal paths below return before this is turned on again, so a failed open leaves
    // nothing to import.
    importButton->setEnabled(false);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    Result<WorkbookSheet> read = readWorkbook(path);
    // The cursor is restored before any refusal message, so the message never shows under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!read)
        return showRefusal(this, read.refusal());
    // A workbook that reads fine can still be refused by the sheet check; the preview then stays
    // empty.
    if (const Done sheetOk = checkImportSheet(*read); !sheetOk)
        return showRefusal(this, sheetOk.refusal());
    sheet_ = std::move(*read);
    model_->show(&sheet_);
    const int *widths = kind_ == Kind::Goods ? GoodsWidths : PartnerWidths;
    const int count = kind_ == Kind::Goods ? int(std::size(GoodsWidths)) : int(std::size(PartnerWidths));
    // Widths go only to columns that exist and have one: a goods sheet of 15 columns sets the
    // first 13 and leaves the last 2 at their default.
    for (int c = 0; c < std::min(count, model_->columnCount()); ++c)
        grid->setColumnWidth(c, widths[c]);
    const int n = int(sheet_.rows.size());
    GroupBox1->setTitle(importPreviewCaption(n));
    // A sheet that passes the check with no rows still shows its caption, but import stays off.
    importButton->setEnabled(n > 0);
}

void ImportWindow::BitBtn2Click()
{
    // Repeats the button's state so a direct call on an empty sheet does nothing.
    if (sheet_.rows.empty())
        return;
    if (kind_ == Kind::Goods)
        importGoodsRows();
    else
        importPartnerRows();
}

// Reads wareBox and saveStockBox, which exist only for goods; BitBtn2Click calls this only when
// kind_ is Goods.
void ImportWindow::importGoodsRows()
{
    QProgressDialog progress(QStringLiteral("正在导入商品……"), QStringLiteral("取消"), 0, int(sheet_.rows.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    // The progress dialog appears only if the import takes longer than half a second.
    progress.setMinimumDuration(500);
    // Starts as a refusal; it is read only after guarded reports that the body ran.
    Result<int> imported = Refusal{};
    const bool ran = guarded(this, [&] {
        imported = importGoods(*ctx_.db, ctx_.session, sheet_, saveStockBox->isChecked(), wareBox->currentText(),
                               progressIn(progress));
    });
    // Closes the progress dialog before any message box opens.
    progress.reset();
    if (!ran)
        return;
    if (!imported)
        return showRefusal(this, imported.refusal());
    inform(this, goodsImportedMessage(*imported));
    // Only a successful import closes the window; after a refusal the preview stays for another
    // try.
    accept();
}

void ImportWindow::importPartnerRows()
{
    QProgressDialog progress(QStringLiteral("正在导入往来单位……"), QStringLiteral("取消"), 0, int(sheet_.rows.size()),
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    Result<PartnerImport> imported = Refusal{};
    const bool ran = guarded(this, [&] {
        imported = importPartners(*ctx_.db, ctx_.session, sheet_, progressIn(progress));
    });
    progress.reset();
    if (!ran)
        return;
    if (!imported)
        return showRefusal(this, imported.refusal());
    inform(this, PartnersImported);
    // A second message appears only when some partners were skipped, i.e. when the text is not
    // empty.
    if (const QString skipped = skippedPartnersMessage(*imported); !skipped.isEmpty())
        inform(this, skipped);
    accept();
}

// Factories that name each kind by its window; the caller owns the window.
std::unique_ptr<ImportWindow> TfrmShop_D(AppContext &context, QWidget *parent)
{
    return std::make_unique<ImportWindow>(context, ImportWindow::Kind::Goods, parent);
}

std::unique_ptr<ImportWindow> TfrmUnits_D(AppContext &context, QWidget *parent)
{
    return std::make_unique<ImportWindow>(context, ImportWindow::Kind::Partners, parent);
}

} // namespace qv
