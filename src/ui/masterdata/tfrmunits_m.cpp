/*
 * The partner list window. ListWindow supplies the grid, the loading and the Ref reload from
 * partnerListDef. This class adds one text filter per column and a choice filter on the type. Its
 * context-menu actions act on the selected row's ID and reload the list afterwards.
 */
#include "masterdata/tfrmunits_m.h"

#include "widgets/appcontext.h"
#include "masterdata/partners.h"
#include "masterdata/tfrmunits_in.h"

namespace qv {

TfrmUnits_M::TfrmUnits_M(AppContext &context, QWidget *parent) : ListWindow(context, partnerListDef(), parent)
{
    nameFilter = textFilter(QStringLiteral("theName"));
    contactFilter = textFilter(QStringLiteral("thePro"));
    phoneFilter = textFilter(QStringLiteral("thePho"));
    addressFilter = textFilter(QStringLiteral("theAdd"));
    remarkFilter = textFilter(QStringLiteral("Remark"));
    typeFilter = choiceFilter(QStringLiteral("theType"));

    // Enabling and disabling write straight to the store and then reload; unlike modify and
    // delete, no permission check runs here.
    onMenuItem(QStringLiteral("启用 &Q"), [this] { setState(true); });
    onMenuItem(QStringLiteral("停用 &T"), [this] { setState(false); });
    onMenuItem(QStringLiteral("修改 &M"), [this] { modify(); });
    onMenuItem(QStringLiteral("删除 &D"), [this] { deleteSelected(); });
}

void TfrmUnits_M::setState(bool enabled)
{
    setPartnerState(*context().db, currentValue(QStringLiteral("ID")).toInt(), enabled);
    Ref();
}

void TfrmUnits_M::modify()
{
    AppContext &ctx = context();
    // Without the right to modify, the action does nothing and shows no message.
    if (!ctx.session.mayModify())
        return;
    // The form is filled from the grid's visible texts rather than from a fresh database read, so
    // it shows what the list showed at its last load.
    PartnerFields fields;
    fields.type = currentText(QStringLiteral("theType"));
    fields.name = currentText(QStringLiteral("theName"));
    fields.contact = currentText(QStringLiteral("thePro"));
    fields.phone = currentText(QStringLiteral("thePho"));
    fields.address = currentText(QStringLiteral("theAdd"));
    fields.remark = currentText(QStringLiteral("Remark"));
    fields.receivable = currentText(QStringLiteral("theYS"));
    fields.payable = currentText(QStringLiteral("theYF"));
    TfrmUnits_In w(ctx, this);
    // The list reloads only when the edit is saved; leaving the dialog with Exit keeps the list as
    // it is.
    w.setEditing(currentValue(QStringLiteral("ID")).toInt(), fields, [this] { Ref(); });
    w.exec();
}

void TfrmUnits_M::deleteSelected()
{
    AppContext &ctx = context();
    if (!ctx.session.mayDelete())
        return;
    const int id = currentValue(QStringLiteral("ID")).toInt();
    if (!confirmDelete())
        return;
    // The list reloads only when deletePartner reports ok; otherwise nothing further happens here.
    if (deletePartner(*ctx.db, ctx.session, id).ok())
        Ref();
}

} // namespace qv
