/*
 * Looks up partners from what was typed and hands one to the target. With no match it calls the
 * quick-add, if one is set. One match is taken at once. Several open a picker, and a row chosen
 * there is taken.
 */
#include "widgets/entrytargets.h"

#include "widgets/appcontext.h"
#include "widgets/pickerdialog.h"

namespace qv {

void findPartner(AppContext &context, QWidget *parent, PartnerTarget &target, const QuickAdd &quickAdd,
                 const QString &excludedType, const PartnerChoice &typed)
{
    RowSet rows = searchPartners(*context.db, excludedType, typed.name, typed.contact, typed.phone, typed.address);
    // Builds a choice from row i's ID, name, contact, phone and address columns.
    const auto choice = [](const RowSet &r, int i) {
        return PartnerChoice{r.value(i, QStringLiteral("ID")).toInt(), r.text(i, QStringLiteral("单位名称")),
                             r.text(i, QStringLiteral("联系人")), r.text(i, QStringLiteral("联系电话")),
                             r.text(i, QStringLiteral("地址"))};
    };
    if (rows.size() == 0) {
        if (quickAdd.partner)
            quickAdd.partner(context, parent, target, typed);
        return;
    }
    if (rows.size() == 1) {
        target.takePartner(choice(rows, 0));
        return;
    }
    // The rows move into the picker, so the chosen row is read back through picker.rows().
    PickerDialog picker(QStringLiteral("TfrmFindUnits"), QStringLiteral("往来单位查找 上下键选择 回车键确认"),
                        target.callerCode(), std::move(rows), QSize(740, 250), false, parent);
    picker.setColumnWidth(QStringLiteral("单位名称"), 200);
    picker.setColumnWidth(QStringLiteral("联系人"), 100);
    picker.setColumnWidth(QStringLiteral("联系电话"), 120);
    picker.setColumnWidth(QStringLiteral("地址"), 160);
    picker.setColumnWidth(QStringLiteral("备注"), 100);
    picker.hideColumn(QStringLiteral("ID"));
    // Esc, or closing without a choice, leaves the target untouched.
    if (picker.exec() == QDialog::Accepted && picker.chosenRow() >= 0)
        target.takePartner(choice(picker.rows(), picker.chosenRow()));
}

} // namespace qv
