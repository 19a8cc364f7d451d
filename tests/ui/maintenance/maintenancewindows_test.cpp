/*
 * Drives the maintenance dialogs (backup, restore, clearing and background picture) through their
 * buttons against a fixture book. Each test checks the messages the fixture records, which windows
 * stay visible and what reaches the disk. FileDialogRecorder records each picker's title and
 * filter and replies from its answers list; with nothing queued the pick comes back empty, which
 * the tests treat as cancelled. Question replies come from f.messages.answer or the queued
 * f.messages.answers, and f.messages.quits counts requests to end the program. Byte comparisons of
 * the book go through settledBytes so the write-ahead log is folded in first.
 */
#include "../masterdata/masterdatafixture.h"
#include "filedialogrecorder.h"
#include "maintenance/backup.h"
#include "maintenance/backgroundfile.h"
#include "maintenance/restore.h"
#include "maintenance/tfrmbackup.h"
#include "maintenance/tfrmbimage.h"
#include "maintenance/tfrmclean.h"
#include "maintenance/clearing.h"
#include "app/tfrmmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qv;
using test::MasterFixture;

namespace {

QByteArray bytesOf(const QString &path)
{
    // A file that cannot be opened yields an empty array, so a missing file and an empty one
    // compare equal here.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray settledBytes(Database &db)
{
    // A TRUNCATE checkpoint copies the log's pages into the main file and empties the log. Without
    // it, two snapshots could match while a change still sat only in the log.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return bytesOf(db.path());
}

QStringList dataFolder(MasterFixture &f)
{
    // AppPath is joined to "Data" with no separator, so it must already end in one. Hidden files
    // are listed too, so a stray temporary copy would also show up.
    return QDir(f.ctx.app.AppPath + QStringLiteral("Data")).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(BackupWindow, FolderDialogFillsThePathAndTheBackupIsWritten)
{
    MasterFixture f;
    test::FileDialogRecorder dialogs;
    QTemporaryDir out;
    TfrmBackup w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "数据备份");

    // Nothing chosen yet: the path is empty, and "备份" says so and stays open.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(dialogs.titles, QStringList({"选择备份路径："}));
    EXPECT_EQ(w.Edit1->text(), "");
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList({"路径不能为空！"}));
    EXPECT_TRUE(w.isVisible());

    // The answer ends in '/', yet the expected path has a single slash before the date-named .edb
    // file.
    dialogs.answers = {out.path() + u'/'};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    const QString dest = out.path() + QStringLiteral("/2024-03-15.edb");
    EXPECT_EQ(w.Edit1->text(), dest);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The message shows native separators, so the comparison converts dest the same way.
    EXPECT_EQ(f.messages.last(), "数据备份成功！\n备份文件：" + QDir::toNativeSeparators(dest)) << "the message names the file";
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFile::exists(dest));
}

TEST(BackupWindow, AFailedBackupSaysSoAndCloses)
{
    MasterFixture f;
    QTemporaryDir out;
    TfrmBackup w(f.ctx);
    w.show();
    // The sub-folder does not exist inside the temporary directory, so writing fails. Unlike the
    // empty path, a failure still closes the window, after exactly one message.
    w.Edit1->setText(out.path() + QStringLiteral("/没有这个文件夹/2024-03-15.edb"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.last().startsWith(QStringLiteral("数据备份失败！"))) << f.messages.last().toStdString();
    EXPECT_FALSE(w.isVisible());
}

// The path typed is the open book itself: refused, said, and what is saved afterwards stays.
TEST(BackupWindow, ThePathOfTheOpenBookIsRefused)
{
    MasterFixture f;
    TfrmBackup w(f.ctx);
    w.show();
    w.Edit1->setText(f.db().path());
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.last(), QStringLiteral("数据备份失败！\n%1 就是正在使用的数据库文件，不能用作备份文件，请选择其他文件夹。")
                                     .arg(QDir::toNativeSeparators(f.db().path())));
    // After the refusal the open book still accepts a write, and a separate read-only open sees
    // the committed value.
    f.db().exec(QStringLiteral("UPDATE SDept SET theName = '备份之后'"));
    Database reopened = Database::openExisting(f.db().path(), Database::Access::ReadOnly);
    EXPECT_EQ(reopened.scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "备份之后");
}

TEST(RestoreWindow, EmptyPathAndNoToTheQuestionCopyNothing)
{
    MasterFixture f;
    test::FileDialogRecorder dialogs;
    QTemporaryDir out;
    const QString backup = out.path() + QStringLiteral("/b.edb");
    // The backup is taken before the name change, so restoring it would bring the old name back.
    // The byte and folder snapshots are taken after the change, so any restore or stray copy would
    // show.
    ASSERT_TRUE(backupBook(f.db(), backup).ok());
    f.db().exec(QStringLiteral("UPDATE SDept SET theName = '现在的店'"));
    const QByteArray before = settledBytes(f.db());
    const QStringList folder = dataFolder(f);

    TfrmRecover w(f.ctx);
    w.show();
    // With no answer queued, the open dialog is cancelled, but its title and filter are still
    // recorded.
    QTest::mouseClick(w.Button1, Qt::LeftButton); // cancelled
    EXPECT_EQ(dialogs.titles, QStringList({"打开数据备份文件"}));
    EXPECT_EQ(dialogs.filters, QStringList({"EDB文件 (*.edb)"}));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList({"请选择备份文件"}));

    dialogs.answers = {backup};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.Edit1->text(), backup);
    // Earlier messages are dropped so that shown[0] is the restore question, and answering No must
    // leave everything as it was.
    f.messages.shown.clear();
    f.messages.answer = false;
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].kind, "ask");
    EXPECT_EQ(f.messages.shown[0].text, "确认要恢复数据吗?");
    EXPECT_EQ(f.messages.shown[0].caption, "恢复数据");
    // The question defaults to No, so a stray Enter would not restore.
    EXPECT_TRUE(f.messages.askedDefaultNo.last());
    // Book bytes, the Data folder listing and restored() all show that a declined question copies
    // nothing.
    EXPECT_EQ(settledBytes(f.db()), before);
    EXPECT_EQ(dataFolder(f), folder);
    EXPECT_FALSE(w.restored());
}

TEST(RestoreWindow, AWrongFileIsRefusedAndAGoodOneRestoredWithTheWindowLeftOpen)
{
    MasterFixture f;
    QTemporaryDir out;
    const QString backup = out.path() + QStringLiteral("/b.edb");
    ASSERT_TRUE(backupBook(f.db(), backup).ok());
    f.db().exec(QStringLiteral("UPDATE SDept SET theName = '现在的店'"));
    // Has the .edb extension but holds plain text, so the extension alone must not let it through.
    const QString text = out.path() + QStringLiteral("/notes.edb");
    {
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("not a book");
    }
    const QByteArray before = settledBytes(f.db());

    TfrmRecover w(f.ctx);
    w.show();
    w.Edit1->setText(text);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.shown.last().kind, "warn");
    EXPECT_TRUE(f.messages.last().startsWith(QStringLiteral("数据恢复失败！")));
    EXPECT_TRUE(f.messages.last().contains(text));
    // A refused file leaves the open book byte-for-byte unchanged.
    EXPECT_EQ(settledBytes(f.db()), before);

    // A valid backup restores, and the window stays open with restored() true. The table and the
    // session's StoreName both show the name stored in the backup, not the one set afterwards.
    w.Edit1->setText(backup);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "数据恢复成功！");
    EXPECT_TRUE(w.restored());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "Qorvan商贸");
    EXPECT_EQ(f.ctx.session.options.StoreName, "Qorvan商贸");
}

// Every ticked box is warned about and asked in order; the confirmed ones are emptied
// together, and the program ends with the message.
TEST(ClearingWindow, AsksEachTickedBoxThenEmptiesTheConfirmedOnesAndEnds)
{
    MasterFixture f;
    // One goods item with stock 5, so both the goods box and the stock box have rows to empty.
    const int goods = f.addGoods(QStringLiteral("LS01"), QStringLiteral("螺丝"), QStringLiteral("LS"));
    f.addStock(QStringLiteral("商品仓库"), goods, "5");
    TfrmClean w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "数据清空");
    // Indexes 10 and 11 are the stock and goods-information boxes, as the expected messages show.
    ASSERT_EQ(w.boxes.size(), 13);
    w.boxes[10]->setChecked(true); // 商品库存: No
    w.boxes[11]->setChecked(true); // 商品信息: Yes
    // Answers are used in asking order: No for the stock question, Yes for the goods question.
    f.messages.answers = {false, true};
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // Each ticked box gets a warning and then a question, in box order. The success message comes
    // last, once.
    EXPECT_EQ(f.messages.texts(),
              QStringList({"您正在清空 全部 商品库存 数据，请谨慎操作！", "确认要清空吗？该清空将不可恢复！",
                           "您正在清空 全部 商品信息 数据，请谨慎操作！", "确认要清空吗？该清空将不可恢复！",
                           "数据清空成功，请重新打开软件！"}));
    // shown[1] is the first question; every question carries the same caption.
    EXPECT_EQ(f.messages.shown[1].caption, "清空");
    EXPECT_EQ(f.messages.quits, 1);
    // Only the confirmed box is emptied: SShop loses its row while UKC keeps its stock row.
    EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) FROM SShop")), 0);
    EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) FROM UKC")), 1);
}

TEST(ClearingWindow, NothingTickedStillEndsAndAFailureKeepsTheProgramRunning)
{
    {
        MasterFixture f;
        TfrmClean w(f.ctx);
        // Nothing ticked means nothing is asked, yet the window still reports success and asks the
        // program to quit.
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(f.messages.texts(), QStringList({"数据清空成功，请重新打开软件！"}));
        EXPECT_EQ(f.messages.quits, 1);
    }
    MasterFixture f;
    f.addGoods(QStringLiteral("LS01"), QStringLiteral("螺丝"), QStringLiteral("LS"));
    // Deleting from SType now aborts, so clearing the goods box, which also deletes from SType,
    // fails.
    f.db().exec(QStringLiteral("CREATE TRIGGER KeepTypes BEFORE DELETE ON SType BEGIN SELECT RAISE(ABORT, '不许删'); END"));
    f.addCategory(QStringLiteral("五金"), 100);
    TfrmClean w(f.ctx);
    w.boxes[11]->setChecked(true);
    f.messages.answer = true;
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The failure shows an error and does not quit. SShop still holds its row, so the goods are
    // not emptied either.
    EXPECT_EQ(f.messages.shown.last().kind, "error");
    EXPECT_EQ(f.messages.quits, 0);
    EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) FROM SShop")), 1);
    f.db().exec(QStringLiteral("DROP TRIGGER KeepTypes"));
}

TEST(BackgroundWindow, ReplacesOnlyWithAReadablePictureAndClears)
{
    MasterFixture f;
    test::FileDialogRecorder dialogs;
    QTemporaryDir pics;
    // A red picture is placed first so that both a refusal and a replacement can be checked
    // byte-for-byte against it.
    const QString bj = backgroundPath(f.ctx.app.AppPath);
    QImage old(8, 8, QImage::Format_RGB32);
    old.fill(Qt::red);
    ASSERT_TRUE(old.save(bj, "JPG"));
    const QByteArray oldBytes = bytesOf(bj);
    const QString fake = pics.path() + QStringLiteral("/fake.jpg");
    {
        QFile t(fake);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // Named .jpg but not an image, so the extension alone must not pass.
        t.write("JFIF? no");
    }
    const QString good = pics.path() + QStringLiteral("/shop.jpg");
    QImage shop(40, 30, QImage::Format_RGB32);
    shop.fill(Qt::blue);
    ASSERT_TRUE(shop.save(good, "JPG"));

    TfrmBImage w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "更换背景");
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton); // empty path: nothing at all
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_TRUE(w.isVisible());

    dialogs.answers = {fake};
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // The filter passed to the picker is recorded even though the answer is the fake file.
    EXPECT_EQ(dialogs.filters, QStringList({"*.jpg (*.jpg)"}));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The unreadable picture is refused with a message naming its path. The window stays open and
    // the old picture's bytes are untouched.
    EXPECT_TRUE(f.messages.last().contains(fake));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(bytesOf(bj), oldBytes);

    w.Edit1->setText(good);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "背景图保存成功！请退出软件后重新登录！");
    EXPECT_FALSE(w.isVisible());
    // The accepted picture is stored with exactly the source's bytes, and the window closes.
    EXPECT_EQ(bytesOf(bj), bytesOf(good));

    TfrmBImage clear(f.ctx);
    clear.show();
    f.messages.answer = false;
    // Button3 asks first; answering No keeps both the window and the picture.
    QTest::mouseClick(clear.Button3, Qt::LeftButton);
    EXPECT_EQ(f.messages.shown.last().text, "确认要清除背景图吗？该清除将不可恢复！");
    EXPECT_EQ(f.messages.shown.last().caption, "清除");
    EXPECT_TRUE(clear.isVisible());
    EXPECT_TRUE(QFile::exists(bj));
    f.messages.answer = true;
    QTest::mouseClick(clear.Button3, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "背景图清除成功！请退出软件后重新登录！");
    EXPECT_FALSE(QFile::exists(bj));
    // Clearing again, with no picture left, still succeeds.
    EXPECT_TRUE(removeBackground(f.ctx.app.AppPath).ok());
    // Only the picture itself ever lands in the program's folder.
    EXPECT_TRUE(QDir(f.ctx.app.AppPath).entryList({QStringLiteral(".bj*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// After a restore from the menu no window goes on showing the replaced book, not even the
// stock alert's list, which menu clicks otherwise leave open.
TEST(RestoreWindow, FromTheMenuClosesEveryListWindowAfterARestore)
{
    MasterFixture f;
    QTemporaryDir out;
    const QString backup = out.path() + QStringLiteral("/b.edb");
    ASSERT_TRUE(backupBook(f.db(), backup).ok());
    // The main window gets one plain child so there is something that a restore must close.
    TfrmMain main(f.ctx, WindowDispatch::standard());
    main.showChild(new QWidget, false);
    ASSERT_EQ(main.openChildren().size(), 1);
    f.messages.answer = true;
    // Runs when the restore dialog opens modally. It restores and then rejects the dialog, so the
    // children still closing shows that the menu acts on the restore having happened, not on the
    // dialog's result.
    test::onModal([&](QDialog *d) {
        auto *w = qobject_cast<TfrmRecover *>(d);
        ASSERT_NE(w, nullptr);
        w->Edit1->setText(backup);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        d->reject();
    });
    main.menuClick(QStringLiteral("N53"));
    EXPECT_EQ(f.messages.last(), "数据恢复成功！");
    // Lets deferred window closes run before openChildren is checked.
    QApplication::processEvents();
    EXPECT_TRUE(main.openChildren().isEmpty());
}
