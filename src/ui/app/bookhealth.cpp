#include "app/bookhealth.h"

#include "maintenance/bookfile.h"
#include "widgets/appcontext.h"
#include "widgets/messages.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QWidget>
#include <memory>

namespace qv {

void checkBookInBackground(AppContext &context, QWidget *window)
{
    // A server keeps its own storage sound; there is no file here to look into.
    if (!context.db || context.db->onServer())
        return;
    const QString path = context.db->path();
    auto promise = std::make_shared<QPromise<QString>>();
    auto *watcher = new QFutureWatcher<QString>(window);
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, window, [watcher, window] {
        const QString damage = watcher->future().resultCount() > 0 ? watcher->result() : QString();
        watcher->deleteLater();
        if (!damage.isEmpty())
            messages().warn(window, damage, AppTitle);
    });
    watcher->setFuture(promise->future());
    // The application waits for the global pool's work before it ends.
    QThreadPool::globalInstance()->start([promise, path] {
        promise->start();
        promise->addResult(bookDamage(path));
        promise->finish();
    });
}

} // namespace qv
