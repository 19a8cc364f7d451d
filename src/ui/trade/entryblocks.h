#pragma once

#include "documents/dockinds.h"

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;

namespace qv {

class EntryGrid;
struct LineColumns;

// The blocks an entry window is built from. A document kind chooses them (EntryForm::header,
// EntryForm::grids); each block owns its controls, named as the program has always named them, and
// knows nothing of the others. The window wires them together.

// Partner, contacts, date, warehouse and handler: the header of the trade documents.
class PartnerBlock : public QGroupBox {
public:
    PartnerBlock(const EntryForm &form, QWidget *parent);
    QLineEdit *Edit1;                 // partner name
    QLabel *Lab_Units;                // partner identity (hidden)
    QLineEdit *Edit7, *Edit8, *Edit9; // contact, telephone, address
    QDateEdit *DateTimePicker1;
    QComboBox *DBLookupComboBox2; // warehouse
    QComboBox *DBLookupComboBox3; // handler
};

// Date, one warehouse or a source and a target warehouse, and the handler: the header of the
// stock documents.
class WarehouseBlock : public QGroupBox {
public:
    WarehouseBlock(const EntryForm &form, bool twoWarehouses, QWidget *parent);
    QDateEdit *DateTimePicker1;
    QComboBox *source = nullptr;  // 调出仓库 (two warehouses only)
    QComboBox *DBLookupComboBox2; // the warehouse, or the target
    QComboBox *DBLookupComboBox3; // handler
};

// One line grid with its group caption and its context menu.
class LinesBlock : public QGroupBox {
public:
    LinesBlock(const QString &caption, const LineColumns &columns, QWidget *parent);
    EntryGrid *grid;
    QMenu *menu;
};

// Totals and remark, and for the trade documents the money moved now: received or paid,
// account and payee.
class TotalsBlock : public QGroupBox {
public:
    TotalsBlock(const EntryForm &form, bool withMoney, QWidget *parent);
    QLineEdit *Edit6; // total quantity
    QLineEdit *Edit2; // total amount
    QLineEdit *Edit5; // remark
    QLineEdit *Edit3 = nullptr; // received / paid now
    QLineEdit *Edit4 = nullptr; // left outstanding (hidden)
    QComboBox *DBLookupComboBox1 = nullptr; // account
    QComboBox *DBLookupComboBox4 = nullptr; // payee / payer
};

} // namespace qv
