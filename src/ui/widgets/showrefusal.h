#pragma once

#include "widgets/messages.h"

#include <QString>
#include <initializer_list>
#include <utility>

class QWidget;

namespace qv {

struct Refusal;

// Controls that stand for a refusal's field names where the control's object name is not
// the field name (an entry window's "grid", "amount", ...).
using RefusalFields = std::initializer_list<std::pair<QString, QWidget *>>;

// The one way a window shows a refusal: the message in the program's message box, then the
// focus on its field: the control `fields` names for it, else the control inside `window`
// whose object name is the field ("theName", "theJH", ...). A refusal that names no field the
// window shows leaves the focus alone; a silent refusal (a right held as "否") shows nothing.
void showRefusal(QWidget *window, const Refusal &refusal, RefusalFields fields = {},
                 const QString &caption = AppTitle);

} // namespace qv
