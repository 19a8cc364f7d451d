#pragma once

#include "app/appsetup.h"
#include "db/serverbook.h"
#include "widgets/appcontext.h"

#include <QLockFile>
#include <QStringList>
#include <memory>

class QTranslator;

namespace qv {

class TfrmLogin;
class TfrmMain;

// One run of the program: single-instance lock, data folder, connection, store options,
// the hidden main window and the login window, in that order.
class Program {
public:
    // lockDir holds the single-instance lock "qvmrz" (the temporary folder by default).
    Program(const QStringList &arguments, const QString &programDir, const QString &lockDir = QString());
    ~Program();

    // Runs the start-up steps up to showing the login window. False means the program must end
    // now (its message has been shown); exitCode() tells with what status.
    bool start();
    int exitCode() const { return exitCode_; }
    // After the last window: the automatic backup, when the store has it switched on.
    void finish();

    AppContext &context() { return ctx_; }
    TfrmMain *mainWindow() const { return main_.get(); }
    TfrmLogin *loginWindow() const { return login_.get(); }

private:
    void refuseSecondStart();
    // Lays out the user's data folder with a new book and says where it is.
    bool makeUserBook(const QString &book);
    // Opens the book in the data folder (refusing a second program on it), or the book on a
    // database server, asking for its password when PostgreSQL's own places have none.
    bool openFileBook(const DataHome &home);
    bool openServerBook(ServerAddress server);

    QStringList args_;
    QString programDir_;
    QLockFile lock_;
    // The same lock beside the database: a second program on the same book from another
    // user's session (another temporary folder) is refused too.
    std::unique_ptr<QLockFile> bookLock_;
    AppContext ctx_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<TfrmMain> main_;
    std::unique_ptr<TfrmLogin> login_;
    int exitCode_ = 0;
};

// Sets the fonts the windows and prints name ("宋体", "黑体") to the Noto CJK families.
void installChineseFonts();

// Qt's own texts speak Chinese whatever the machine's language: the program's locale is zh_CN,
// Qt's Chinese translations (qt6-translations-l10n) go into `translator`, which is installed and
// must outlive the windows, and file dialogs are Qt's own, since the desktop's would follow the
// desktop's language. False when the translations are not there.
bool installChineseTexts(QTranslator &translator);

} // namespace qv
