/*
 * The goods list window. ListWindow runs the query from goodsListDef and the filter boxes, and
 * this class adds the barcode button and a context menu. The menu actions read the current row's
 * ID column. 修改, 拼音码修改 and 修改销售折扣 require mayModify, and 删除 requires mayDelete. The actions that
 * change goods reload the list with Ref, either directly or through a callback given to the dialog
 * they open. The picture items go to the functions of picturewindows.h.
 */
#include "masterdata/tfrmshop_m.h"

#include "masterdata/goods.h"
#include "masterdata/picturewindows.h"
#include "masterdata/tfrmshop_in.h"
#include "masterdata/tfrmshop_py.h"
#include "masterdata/tfrmszk.h"
#include "reports/tfrmslist.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/printseam.h"
#include "widgets/rowsetview.h"

#include <QPushButton>

namespace qv {

TfrmShop_M::TfrmShop_M(AppContext &context, QWidget *parent)
    : ListWindow(context, goodsListDef(context.session.options), parent)
{
    categoryFilter = choiceFilter(QStringLiteral("theType"));
    nameFilter = textFilter(QStringLiteral("theName"));
    numberFilter = textFilter(QStringLiteral("theNum"));
    modelFilter = textFilter(QStringLiteral("theStand"));
    unitFilter = textFilter(QStringLiteral("theUnit"));
    remarkFilter = textFilter(QStringLiteral("Remark"));
    hidePurchasePriceBox = hideSwitchBox();

    // Labels for every goods of the list's condition; like "Excel", the button comes alive with
    // the first query. The menu item prints the current goods only.
    barcodeButton = addButton(QStringLiteral("条码"));
    barcodeButton->setEnabled(false);
    // printLabels receives Lab_where, the same condition the 图片列表 item passes to the picture wall.
    connect(this, &ListWindow::queried, barcodeButton, [this] { barcodeButton->setEnabled(true); });
    connect(barcodeButton, &QPushButton::clicked, this, [this] { printing().printLabels(this, Lab_where); });
    // With no current row this item does nothing. Otherwise the condition " AND (ID = ?)" is bound
    // to the row's ID, so labels print for that one goods item only.
    onMenuItem(QStringLiteral("条码 &C"), [this] {
        if (currentRow() >= 0)
            printing().printLabels(this, Condition().add(QStringLiteral(" AND (ID = ?)"),
                                                         {currentValue(QStringLiteral("ID")).toInt()}));
    });

    onMenuItem(QStringLiteral("启用 &Q"), [this] { setState(true); });
    onMenuItem(QStringLiteral("停用 &T"), [this] { setState(false); });
    onMenuItem(QStringLiteral("修改 &M"), [this] { modify(); });
    onMenuItem(QStringLiteral("拼音码修改 &P"), [this] { editPinyin(); });
    // Needs modify rights and a current row. TfrmSZK gets Goods mode, the ID, the displayed theZK
    // text, and Ref as its callback.
    onMenuItem(QStringLiteral("修改销售折扣 &Z"), [this] {
        if (!ListWindow::context().session.mayModify() || currentRow() < 0)
            return;
        TfrmSZK w(ListWindow::context(), TfrmSZK::Mode::Goods, currentValue(QStringLiteral("ID")).toInt(),
                  currentText(QStringLiteral("theZK")), [this] { Ref(); }, this);
        w.exec();
    });
    onMenuItem(QStringLiteral("查看流动记录 &L"), [this] { showMovements(); });
    onMenuItem(QStringLiteral("删除 &D"), [this] { deleteSelected(); });
    // 图片管理 and 查看图片 take the current row's ID. 图片列表 takes Lab_where, so the wall shows the goods
    // of the last query's condition.
    onMenuItem(QStringLiteral("图片管理 &I"), [this] {
        manageGoodsPicture(ListWindow::context(), currentValue(QStringLiteral("ID")).toInt(), this);
    });
    onMenuItem(QStringLiteral("查看图片 &K"), [this] {
        showGoodsPicture(ListWindow::context(), currentValue(QStringLiteral("ID")).toInt(), this);
    });
    onMenuItem(QStringLiteral("图片列表 &B"), [this] { showPictureWall(ListWindow::context(), Lab_where, this); });
}

void TfrmShop_M::setState(bool enabled)
{
    // The state is written at once with no confirmation, then Ref reloads the list so it shows the
    // new state.
    setGoodsState(*context().db, currentValue(QStringLiteral("ID")).toInt(), enabled);
    Ref();
}

void TfrmShop_M::modify()
{
    AppContext &ctx = context();
    if (!ctx.session.mayModify())
        return;
    const int id = currentValue(QStringLiteral("ID")).toInt();
    // If the goods item no longer loads (empty optional), no dialog opens.
    const std::optional<GoodsFields> fields = loadGoods(*ctx.db, id);
    if (!fields)
        return;
    TfrmShop_In w(ctx, this);
    // TfrmShop_In runs this callback only after a saved edit, because setEditing turns continuous
    // entry off.
    w.setEditing(id, *fields, [this] { Ref(); });
    w.exec();
}

void TfrmShop_M::editPinyin()
{
    AppContext &ctx = context();
    if (!ctx.session.mayModify())
        return;
    // The dialog's read-only fields are taken from the row's displayed texts, not reloaded from
    // the database.
    GoodsFields shown;
    shown.number = currentText(QStringLiteral("theNum"));
    shown.category = currentText(QStringLiteral("theType"));
    shown.name = currentText(QStringLiteral("theName"));
    shown.model = currentText(QStringLiteral("theStand"));
    shown.unit = currentText(QStringLiteral("theUnit"));
    shown.purchasePrice = currentText(QStringLiteral("theJH"));
    shown.salesPrice = currentText(QStringLiteral("theXS"));
    shown.remark = currentText(QStringLiteral("Remark"));
    TfrmShop_PY w(ctx, currentValue(QStringLiteral("ID")).toInt(), shown, currentText(QStringLiteral("thePY")),
                  [this] { Ref(); }, this);
    w.exec();
}

void TfrmShop_M::showMovements()
{
    if (currentRow() < 0)
        return;
    TfrmSList w(context(), currentValue(QStringLiteral("ID")).toInt(), QString(), this);
    w.exec();
}

void TfrmShop_M::deleteSelected()
{
    AppContext &ctx = context();
    if (!ctx.session.mayDelete())
        return;
    const int id = currentValue(QStringLiteral("ID")).toInt();
    // The stock warning does not stop anything: the confirmation still follows, and a yes deletes
    // the goods anyway.
    if (goodsHasStock(*ctx.db, id))
        messages().warn(this, GoodsStockWarning, AppTitle);
    if (!confirmDelete())
        return;
    // Ref runs only when deleteGoods reports ok. Otherwise the list stays as it is and nothing is
    // shown here.
    if (deleteGoods(*ctx.db, ctx.session, id).ok())
        Ref();
}

} // namespace qv
