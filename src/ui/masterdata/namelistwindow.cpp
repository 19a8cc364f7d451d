/*
 * Builds the window shared by the short name lists on top of GridDialog: a name and remark entry
 * block, pop-up actions to enable, disable or delete the selected row, and saving of the typed
 * entry, all steered by the NameListKind descriptor. Every change that succeeds ends in Ref, which
 * reloads the list and empties the entry block through clearEntry.
 */
#include "masterdata/namelistwindow.h"

#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

NameListWindow::NameListWindow(AppContext &context, const NameListKind &kind, QWidget *parent)
    : GridDialog(context, kind.list, kind.group, parent), kind_(kind)
{
    nameEdit = new QLineEdit(entryBlock);
    nameEdit->setObjectName(QStringLiteral("theName"));
    nameEdit->setMaxLength(20);
    remarkEdit = new QLineEdit(entryBlock);
    remarkEdit->setObjectName(QStringLiteral("Remark"));
    remarkEdit->setMaxLength(50);
    auto *g = new QGridLayout(entryBlock);
    g->addWidget(new QLabel(kind.nameLabel, entryBlock), 0, 0);
    g->addWidget(nameEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("备        注："), entryBlock), 1, 0);
    g->addWidget(remarkEdit, 1, 1);
    resize(540, 400);

    Database &db = *context.db;
    // GridDialog skips these actions on an empty list, so currentId refers to a real row here.
    onMenuItem(QStringLiteral("启用 &Q"), [this, &db] {
        setNameListState(db, kind_, currentId(), true);
        Ref();
    });
    onMenuItem(QStringLiteral("停用 &T"), [this, &db] {
        setNameListState(db, kind_, currentId(), false);
        Ref();
    });
    onMenuItem(QStringLiteral("删除 &D"), [this] { deleteEntry(); });

    connect(newButton, &QPushButton::clicked, this, [this] { newEntry(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The first load runs through guarded, like the save.
    guarded(this, [this] { Ref(); });
    nameEdit->setFocus();
}

void NameListWindow::clearEntry()
{
    nameEdit->clear();
    remarkEdit->clear();
}

void NameListWindow::newEntry()
{
    clearEntry();
    nameEdit->setFocus();
}

void NameListWindow::BitBtn1Click()
{
    guarded(this, [this] {
        // The name and remark go to the table the descriptor names; only success or refusal of the
        // result is used.
        const Result<int> outcome = saveNameListEntry(*context().db, kind_, nameEdit->text(), remarkEdit->text());
        if (!outcome) {
            showRefusal(this, outcome.refusal());
            return;
        }
        inform(this, kind_.saved);
        Ref();
        nameEdit->setFocus();
    });
}

void NameListWindow::deleteEntry()
{
    AppContext &ctx = context();
    // A session that may not delete gets no message at all.
    if (!ctx.session.mayDelete())
        return;
    const int id = currentId();
    // A warehouse that still holds stock is refused before any question.
    if (const Done guard = nameListDeleteGuard(*ctx.db, kind_, id); !guard) {
        showRefusal(this, guard.refusal());
        return;
    }
    if (!confirmDelete())
        return;
    const Result<int> outcome = deleteNameListEntry(*ctx.db, ctx.session, kind_, id);
    // An outcome that is neither refused nor ok leaves the list as it is.
    if (outcome.refused())
        showRefusal(this, outcome.refusal());
    else if (outcome.ok())
        Ref();
}

} // namespace qv
