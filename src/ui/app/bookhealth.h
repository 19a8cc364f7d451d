#pragma once

class QWidget;

namespace qv {

struct AppContext;

// Right after login, a quick engine check of the book runs on a thread of its own (the start
// does not wait for it); a book damaged inside is said over `window` before the damage
// surfaces as engine errors in whichever window touches it. A sound book says nothing.
void checkBookInBackground(AppContext &context, QWidget *window);

} // namespace qv
