#include "app/program.h"

#include "app/appsetup.h"
#include "app/commandline.h"
#include "app/store.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "app/toolicons.h"
#include "db/schema.h"
#include "maintenance/autobackup.h"
#include "maintenance/partfiles.h"
#include "printing/reportprinting.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace qv {

static QString lockPath(const QString &dir)
{
    return (dir.isEmpty() ? QDir::tempPath() : dir) + QStringLiteral("/qvmrz.lock");
}

Program::Program(const QStringList &arguments, const QString &programDir, const QString &lockDir)
    : args_(arguments), programDir_(programDir), lock_(lockPath(lockDir))
{
    // A lock left by a crashed run is taken over; a live one never goes stale.
    lock_.setStaleLockTime(0);
}

Program::~Program()
{
    usePrintContext(nullptr);
    login_.reset();
    main_.reset();
    db_.reset();
    bookLock_.reset();
}

void Program::refuseSecondStart()
{
    messages().warn(nullptr, QStringLiteral("Qorvan进销存软件 已经打开了！"), QStringLiteral("警告"));
    exitCode_ = 1;
}

bool Program::makeUserBook(const QString &book)
{
    const QString refusal = initDataFolder(ctx_.app.AppPath);
    if (!refusal.isEmpty()) {
        messages().error(nullptr, refusal);
        exitCode_ = 1;
        return false;
    }
    const QString where = QDir::toNativeSeparators(book);
    std::fprintf(stderr, "%s\n", QStringLiteral("已新建账本 %1").arg(where).toLocal8Bit().constData());
    messages().inform(nullptr,
                      QStringLiteral("已在您的数据文件夹中新建账本：\n%1\n\n以后每次启动都使用这个账本；"
                                     "要用其他文件夹，请以 --home 目录 启动。")
                          .arg(where),
                      AppTitle);
    return true;
}

bool Program::start()
{
    if (!lock_.tryLock(0)) {
        refuseSecondStart();
        return false;
    }
    QGuiApplication::setWindowIcon(appIcon());
    const DataHome home = resolveDataHome(args_, programDir_);
    ctx_.app.AppPath = home.path;
    const ServerAddress server = resolveServerAddress(parseCommandLine(args_).server, home.path);
    if (!(server.isSet() ? openServerBook(server) : openFileBook(home)))
        return false;
    ctx_.db = db_.get();
    usePrintContext(&ctx_);
    guarded(nullptr, [this] {
        upgradeBook(*ctx_.db);
        // Hidden copies left by backups and restores killed half-way.
        if (!ctx_.db->onServer())
            removeStaleParts(QFileInfo(ctx_.app.databasePath()).absolutePath());
        if (const AutoBackupSettings autoBackup = loadAutoBackup(*ctx_.db); !autoBackup.folder.isEmpty())
            removeStaleParts(autoBackup.folder);
    });
    main_ = std::make_unique<TfrmMain>(ctx_);
    // The store options are the first thing read from the database.
    guarded(nullptr, [this] { ctx_.session.options = FindDept(*ctx_.db); });
    login_ = std::make_unique<TfrmLogin>(ctx_, *main_);
    login_->show();
    return true;
}

bool Program::openServerBook(ServerAddress server)
{
    // Several PCs share a server book: the single-instance rule stays one per PC.
    for (;;) {
        try {
            db_ = std::make_unique<Database>(Database::openServer(server));
            return true;
        } catch (const DbError &e) {
            // A server that wants a password none of PostgreSQL's own places gave: asked once.
            if (e.cause() == DbError::Cause::LoginRefused && server.password.isEmpty()) {
                bool ok = false;
                const QString typed = QInputDialog::getText(
                    nullptr, AppTitle,
                    QStringLiteral("%1\n请输入数据库服务器的密码：").arg(e.message()), QLineEdit::Password, QString(), &ok);
                if (ok && !typed.isEmpty()) {
                    server.password = typed;
                    continue;
                }
            }
            messages().error(nullptr, e.message());
            exitCode_ = 1;
            return false;
        }
    }
}

bool Program::openFileBook(const DataHome &home)
{
    const QString book = ctx_.app.databasePath();
    // An installed program starts its user's own book on first start; a folder named by
    // --home or QORVAN_HOME never gets one by accident.
    if (home.userFolder && !QFileInfo::exists(book) && !makeUserBook(book))
        return false;
    if (QFileInfo::exists(book)) {
        bookLock_ = std::make_unique<QLockFile>(QFileInfo(book).absolutePath() + QStringLiteral("/qvmrz.lock"));
        bookLock_->setStaleLockTime(0);
        // Only a lock held by another program refuses; a folder that takes no lock file is
        // named by the opening below.
        if (!bookLock_->tryLock(0) && bookLock_->error() == QLockFile::LockFailedError) {
            refuseSecondStart();
            return false;
        }
    }
    try {
        db_ = std::make_unique<Database>(Database::openExisting(ctx_.app.databasePath()));
    } catch (const DbError &e) {
        messages().error(nullptr, e.message() + QStringLiteral("\n\n新建数据库请运行：qorvan init 目录"));
        exitCode_ = 1;
        return false;
    }
    return true;
}

void Program::finish()
{
    // Only a run that logged in has a book worth keeping (and a business date).
    if (!ctx_.db || !ctx_.loggedIn)
        return;
    guarded(nullptr, [this] {
        const Done done = runAutoBackup(*ctx_.db, loadAutoBackup(*ctx_.db), QDateTime::currentDateTime());
        if (!done)
            messages().warn(nullptr, QStringLiteral("自动备份失败！\n") + done.refusal().message, AppTitle);
    });
}

bool installChineseTexts(QTranslator &translator)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (!translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

void installChineseFonts()
{
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"));
    QFont::insertSubstitution(QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC"));
}

} // namespace qv
