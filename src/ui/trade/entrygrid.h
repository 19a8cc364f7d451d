#pragma once

#include <QStringList>
#include <QTableWidget>

namespace qv {

// Where each cell of a document line lives. Column 0 holds the row mark; the goods identity
// (and, on the sales grid, the hidden purchase price) lie beyond the visible columns.
struct LineColumns {
    QStringList titles;  // visible titles, "序号" first
    QList<int> widths;
    int code = 1, name = 2, model = 3, unit = 4;
    int price = 5;
    int discount = -1; // sales grid only
    int quantity = 6;
    int amount = 7;
    int remark = 8;
    int id = 9;
    int cost = -1;     // sales grid: the goods' purchase price, the cost when the warehouse has none

    int columnCount() const { return std::max(id, cost) + 1; }
    int lastCell() const { return columnCount() - 1; }
    bool hasDiscount() const { return discount >= 0; }

    static LineColumns salesGrid();
    static LineColumns nineColumnGrid();
};

// The line grid of the entry windows: 99 lines, typed into directly, by keys or through an
// input method. Each column kind takes only its own characters; the first text typed into a
// cell replaces its text, later text adds to it; Backspace takes the last character and
// Delete the whole text, except the code of a line, which Delete leaves alone.
class EntryGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int Lines = 99;

    explicit EntryGrid(const LineColumns &columns, QWidget *parent = nullptr);
    const LineColumns &columns() const { return cols_; }

    // Lines are numbered 1..99 as the row marks show them.
    QString cell(int line, int col) const;
    void setCell(int line, int col, const QString &text);
    int currentLine() const { return currentRow() + 1; }
    void setCurrent(int line, int col);
    // Where the cursor goes after a line was filled; the Enter that started the fill moves it
    // no further. Waiting on a quantity, the first text typed that is no quantity (a letter of
    // the next goods code) starts the next line instead.
    void placeCursor(int line, int col);
    bool hasGoods(int line) const { return !cell(line, cols_.id).isEmpty(); }
    QList<int> goodsIds() const;
    // Empties the cells of a line, row mark kept.
    void clearLine(int line);
    void clearAll();

    // The line rule run after every key: empty price/discount (or quantity) read as 0, an
    // emptied code removes the line, and the amount follows price, discount and quantity.
    void recomputeLine(int line);

signals:
    // Enter was pressed in a cell (before any move).
    void enterPressed();
    // A key was released or input-method text committed: the lines may have changed.
    void keyReleased();
    void searchRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool takesText(int col) const;
    bool accepts(int col, QChar c, bool lineHasGoods) const;
    // Puts typed or committed text into a cell, keeping only the characters the column takes.
    void typeText(int line, int col, const QString &text);
    void moveAfterEnter(int line, int col);

    LineColumns cols_;
    bool fresh_ = true;
    bool placed_ = false;
    bool awaitingQuantity_ = false; // the cursor waits on the quantity of a line just filled
};

} // namespace qv
