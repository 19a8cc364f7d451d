#include "trade/entrygrid.h"

#include "common/money.h"
#include "trade/entrylines.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace qv {

LineColumns LineColumns::salesGrid()
{
    LineColumns c;
    c.titles = {QStringLiteral("序号"), QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("规格型号"),
                QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("折扣"), QStringLiteral("数量"),
                QStringLiteral("金额"), QStringLiteral("备注")};
    c.widths = {30, 100, 160, 80, 60, 60, 40, 60, 80, 90};
    c.discount = 6;
    c.quantity = 7;
    c.amount = 8;
    c.remark = 9;
    c.id = 10;
    c.cost = 11;
    return c;
}

LineColumns LineColumns::nineColumnGrid()
{
    LineColumns c;
    c.titles = {QStringLiteral("序号"), QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("规格型号"),
                QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额"),
                QStringLiteral("备注")};
    c.widths = {30, 100, 160, 80, 60, 80, 60, 100, 90};
    return c;
}

EntryGrid::EntryGrid(const LineColumns &columns, QWidget *parent) : QTableWidget(parent), cols_(columns)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setRowCount(Lines);
    setColumnCount(cols_.columnCount());
    setHorizontalHeaderLabels(cols_.titles);
    for (int c = 0; c < cols_.columnCount(); ++c) {
        if (c < cols_.widths.size())
            setColumnWidth(c, cols_.widths[c]);
        else
            setColumnHidden(c, true);
    }
    // The row mark must show its number whatever the screen font.
    setColumnWidth(0, std::max(columnWidth(0), fontMetrics().horizontalAdvance(QStringLiteral("@ 99")) + 10));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setTextElideMode(Qt::ElideNone);
    setToolTip(QStringLiteral("亲，鼠标右键 有惊喜哟！"));
    setAttribute(Qt::WA_InputMethodEnabled);
    clearAll();
    setCurrent(1, cols_.code);
}

QString EntryGrid::cell(int line, int col) const
{
    const QTableWidgetItem *i = item(line - 1, col);
    return i ? i->text() : QString();
}

void EntryGrid::setCell(int line, int col, const QString &text)
{
    QTableWidgetItem *i = item(line - 1, col);
    if (!i) {
        i = new QTableWidgetItem;
        if (col == 0)
            i->setBackground(palette().button());
        if (col == cols_.price || col == cols_.discount || col == cols_.quantity || col == cols_.amount)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(line - 1, col, i);
    }
    i->setText(text);
    // A number is never shown cut short, nor a goods name while it stays readable: the column
    // widens for it (the laid-out width stays the least).
    const bool number = col == cols_.price || col == cols_.discount || col == cols_.quantity || col == cols_.amount;
    if ((number || col == cols_.name) && !text.isEmpty() && col < cols_.widths.size()) {
        const int wanted = fontMetrics().horizontalAdvance(text) + 12;
        if (wanted > columnWidth(col))
            setColumnWidth(col, number ? wanted : std::min(wanted, 320));
    }
}

void EntryGrid::setCurrent(int line, int col)
{
    setCurrentCell(std::clamp(line, 1, Lines) - 1, col);
}

void EntryGrid::placeCursor(int line, int col)
{
    setCurrent(line, col);
    fresh_ = true;
    placed_ = true;
    awaitingQuantity_ = col == cols_.quantity;
}

QList<int> EntryGrid::goodsIds() const
{
    QList<int> ids;
    for (int line = 1; line <= Lines; ++line)
        if (hasGoods(line))
            ids << cell(line, cols_.id).toInt();
    return ids;
}

void EntryGrid::clearLine(int line)
{
    for (int c = cols_.code; c <= cols_.lastCell(); ++c)
        setCell(line, c, QString());
}

void EntryGrid::clearAll()
{
    for (int line = 1; line <= Lines; ++line) {
        setCell(line, 0, QStringLiteral("@ %1").arg(line));
        clearLine(line);
    }
}

void EntryGrid::recomputeLine(int line)
{
    if (cell(line, cols_.price).isEmpty())
        setCell(line, cols_.price, QStringLiteral("0"));
    if (cols_.hasDiscount()) {
        if (cell(line, cols_.discount).isEmpty())
            setCell(line, cols_.discount, QStringLiteral("0"));
    } else if (cell(line, cols_.quantity).isEmpty()) {
        setCell(line, cols_.quantity, QStringLiteral("0"));
    }
    if (cell(line, cols_.code).isEmpty()) {
        for (int c = cols_.name; c <= cols_.lastCell(); ++c)
            setCell(line, c, QString());
        return;
    }
    if (!hasGoods(line))
        return;
    // Text that is not (yet) a number ("1.2.3") has no amount: the line shows none, as the
    // totals count none for it, and the save names the cell. An amount past the range shows
    // nothing either rather than a wrong number.
    const QString price = cell(line, cols_.price);
    const QString quantity = cell(line, cols_.quantity);
    int discount = 100;
    bool discountOk = true;
    if (cols_.hasDiscount())
        discount = cell(line, cols_.discount).toInt(&discountOk);
    const std::optional<Money> amount =
        discountOk ? lineAmount(price, quantity, discount) : std::optional<Money>();
    setCell(line, cols_.amount, amount ? amount->toString() : QString());
}

bool EntryGrid::takesText(int col) const
{
    return col == cols_.code || col == cols_.remark || col == cols_.price || col == cols_.quantity ||
           col == cols_.discount;
}

bool EntryGrid::accepts(int col, QChar c, bool lineHasGoods) const
{
    if (col == cols_.code)
        return !lineHasGoods;
    if (col == cols_.remark)
        return true;
    if (col == cols_.price || col == cols_.quantity)
        return c.isDigit() || c == u'.';
    if (col == cols_.discount)
        return c.isDigit();
    return false;
}

void EntryGrid::keyPressEvent(QKeyEvent *event)
{
    const int line = currentLine();
    const int col = currentColumn();
    const int key = event->key();
    if (line < 1 || col < 0) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        placed_ = false;
        emit enterPressed();
        // A search that filled the line has put the cursor where the next typing goes.
        if (!placed_)
            moveAfterEnter(line, col);
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!takesText(col))
            return;
        // The code of a line only shrinks a character at a time: Delete there would empty it
        // and so remove the line.
        if (key == Qt::Key_Delete && col == cols_.code && hasGoods(line))
            return;
        // Backspace takes the last character (so part of a code can go), Delete the whole text.
        awaitingQuantity_ = false;
        QString t = cell(line, col);
        if (key == Qt::Key_Delete)
            t.clear();
        else
            t.chop(1);
        setCell(line, col, t);
        fresh_ = false;
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeText(line, col, text);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EntryGrid::typeText(int line, int col, const QString &text)
{
    if (std::exchange(awaitingQuantity_, false) && col == cols_.quantity && line < Lines &&
        std::any_of(text.begin(), text.end(), [&](QChar c) { return c.isPrint() && !accepts(col, c, true); })) {
        // The next goods, typed straight after the last one: it goes to the next line.
        setCurrent(line + 1, cols_.code);
        typeText(line + 1, cols_.code, text);
        return;
    }
    if (!takesText(col))
        return;
    QString kept;
    for (const QChar c : text)
        if (c.isPrint() && accepts(col, c, hasGoods(line)))
            kept += c; // a filtered character is discarded
    if (kept.isEmpty())
        return;
    setCell(line, col, (fresh_ ? QString() : cell(line, col)) + kept);
    fresh_ = false;
}

void EntryGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Chinese comes from an input method as committed text, never as key presses. It goes
    // where a typed key would, and the line follows as after a key. What is still being
    // composed is the input method's own to show.
    event->accept();
    const int line = currentLine();
    const int col = currentColumn();
    if (event->commitString().isEmpty() || line < 1 || col < 0)
        return;
    typeText(line, col, event->commitString());
    recomputeLine(line);
    emit keyReleased();
}

QVariant EntryGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return true;
    return QTableWidget::inputMethodQuery(query);
}

void EntryGrid::moveAfterEnter(int line, int col)
{
    // Only a line with goods moves on.
    if (!hasGoods(line))
        return;
    if (col == cols_.code)
        setCurrent(line, cols_.price);
    else if (col == cols_.price)
        setCurrent(line, cols_.hasDiscount() ? cols_.discount : cols_.quantity);
    else if (cols_.hasDiscount() && col == cols_.discount)
        setCurrent(line, cols_.quantity);
    else if (col == cols_.quantity)
        // Down the quantities of lines already filled (after a pick of several), else on to
        // the next goods.
        setCurrent(line + 1, line < Lines && hasGoods(line + 1) ? cols_.quantity : cols_.code);
}

void EntryGrid::keyReleaseEvent(QKeyEvent *event)
{
    QTableWidget::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    recomputeLine(currentLine());
    emit keyReleased();
}

void EntryGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit searchRequested();
}

void EntryGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The row mark column is not a place to type.
    if (current.isValid() && current.column() == 0) {
        setCurrentCell(current.row(), cols_.code);
        return;
    }
    QTableWidget::currentChanged(current, previous);
    fresh_ = true;
    awaitingQuantity_ = false;
}

} // namespace qv
