#include "masterdatafixture.h"

#include "masterdata/picturefiles.h"
#include "masterdata/picturewindows.h"
#include "masterdata/tfrmshop_m.h"
#include "widgets/filedialogs.h"
#include "widgets/seam.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

using namespace qv;

namespace {

class ChosenFile final : public InstalledSeam<FileDialogs, &setFileDialogs> {
public:
    QString chooseFolder(QWidget *, const QString &) override { return QString(); }
    QString openFile(QWidget *, const QString &, const QString &) override { return path; }
    QString path;
};

QString writeJpeg(const QString &path, int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "JPEG", 90));
    return path;
}

QSize sizeOf(const QString &path) { return QImage(path).size(); }

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Upload: a byte copy and a 200 x 200 thumbnail; scaling by 50 halves the picture and leaves
// the thumbnail as it was; delete removes both and the window shows nothing.
TEST(GoodsPictures, UploadScaleAndDelete)
{
    test::MasterFixture f;
    const int id = f.addGoods("LS01", "螺丝", "LS");
    const QString picture = goodsPicturePath(f.ctx.app, id);
    EXPECT_EQ(picture, f.ctx.app.AppPath + QStringLiteral("Image/%1.jpg").arg(id));
    ChosenFile chosen;
    chosen.path = writeJpeg(f.store.dir.filePath("photo.jpg"), 1000, 500);

    TfrmPic_M w(picture, goodsPictureCaption(f.db(), id));
    EXPECT_EQ(w.windowTitle(), "LS01 螺丝");
    EXPECT_EQ(w.Edit1->text(), "100");
    QTest::mouseClick(w.uploadButton, Qt::LeftButton); // nothing opened yet
    QTest::mouseClick(w.deleteButton, Qt::LeftButton); // no picture yet
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(picture));

    QTest::mouseClick(w.openButton, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(picture)); // opening writes nothing
    QTest::mouseClick(w.uploadButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList{"图片上传 成功！"});
    EXPECT_EQ(bytesOf(picture), bytesOf(chosen.path));
    EXPECT_EQ(sizeOf(thumbnailPath(picture)), QSize(200, 200));
    EXPECT_EQ(w.loadedSize(), QSize(1000, 500));

    const QByteArray thumbnail = bytesOf(thumbnailPath(picture));
    w.Edit1->setText("50");
    QTest::mouseClick(w.scaleButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "图片压缩 成功！");
    EXPECT_EQ(sizeOf(picture), QSize(500, 250));
    EXPECT_EQ(w.loadedSize(), QSize(500, 250));
    EXPECT_EQ(bytesOf(thumbnailPath(picture)), thumbnail);

    w.Edit1->setText("0");
    QTest::mouseClick(w.scaleButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "压缩比例 必须大于 0，请重新录入！");
    EXPECT_EQ(sizeOf(picture), QSize(500, 250));

    QTest::mouseClick(w.deleteButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "图片删除 成功！");
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_FALSE(QFile::exists(thumbnailPath(picture)));
    EXPECT_FALSE(w.loadedSize().isValid());
    EXPECT_TRUE(w.Image1->pixmap().isNull());
}

// A file that is no picture, or a copy that cannot be made, says so and keeps the old picture
// and thumbnail; a missing Image folder is made.
TEST(GoodsPictures, FailedUploadsKeepTheOldPicture)
{
    test::MasterFixture f;
    const QString picture = goodsPicturePath(f.ctx.app, 7);
    ASSERT_TRUE(QDir(f.ctx.app.AppPath + "Image").removeRecursively());
    const QString first = writeJpeg(f.store.dir.filePath("first.jpg"), 300, 300);
    EXPECT_TRUE(uploadPicture(first, picture).ok());
    const QByteArray thumbnail = bytesOf(thumbnailPath(picture));

    QFile text(f.store.dir.filePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const Done refused = uploadPicture(text.fileName(), picture);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().message, "图片上传 失败：“notes.jpg”不是可以读取的图片。");
    EXPECT_EQ(bytesOf(picture), bytesOf(first));
    EXPECT_EQ(bytesOf(thumbnailPath(picture)), thumbnail);

    // A folder that cannot be made: a file stands where it would be.
    const QString blocked = f.store.dir.filePath("Data/db.edb/Image/7.jpg");
    const Done noFolder = uploadPicture(first, blocked);
    ASSERT_FALSE(noFolder.ok());
    EXPECT_TRUE(noFolder.refusal().message.startsWith("图片上传 失败：无法建立文件夹")) << noFolder.refusal().message.toStdString();

    // The window says the same and shows the picture it still has.
    ChosenFile chosen;
    chosen.path = text.fileName();
    TfrmPic_M w(picture, "7");
    QTest::mouseClick(w.openButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "“notes.jpg”不是可以读取的图片。");
    QTest::mouseClick(w.uploadButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts().size(), 1);
    EXPECT_EQ(w.loadedSize(), QSize(300, 300));
}

// Nine goods make rows of 4, 4 and 1, the ninth box at (16, 488); a picture put into the
// folder by hand without a thumbnail gives an empty box and the full picture in the view.
TEST(GoodsPictures, WallPlacesBoxesFourARowAndShowsThumbnails)
{
    test::MasterFixture f;
    std::vector<int> ids;
    for (int i = 1; i <= 9; ++i)
        ids.push_back(f.addGoods(QStringLiteral("N%1").arg(i), QStringLiteral("商品%1").arg(i), "SP"));
    f.db().exec("UPDATE SShop SET theDel = '是' WHERE ID = ?", {f.addGoods("DEL", "已删除", "YSC")});
    EXPECT_TRUE(uploadPicture(writeJpeg(f.store.dir.filePath("a.jpg"), 400, 100), goodsPicturePath(f.ctx.app, ids[0])).ok());
    writeJpeg(goodsPicturePath(f.ctx.app, ids[8]), 640, 480, Qt::blue); // by hand, no thumbnail

    TfrmPic_List wall(f.ctx, Condition());
    EXPECT_EQ(wall.windowTitle(), "图片列表");
    ASSERT_EQ(wall.count(), 9);
    QGroupBox *ninth = wall.box(8);
    EXPECT_EQ(ninth->geometry(), QRect(16, 488, 216, 234));
    EXPECT_EQ(ninth->title(), "商品9");
    EXPECT_EQ(wall.box(4)->geometry().topLeft(), QPoint(16, 248));
    EXPECT_EQ(wall.box(3)->geometry().topLeft(), QPoint(688, 8));
    auto *ninthPicture = ninth->findChild<QLabel *>();
    ASSERT_NE(ninthPicture, nullptr);
    EXPECT_EQ(ninthPicture->geometry(), QRect(8, 16, 200, 200));
    EXPECT_TRUE(ninthPicture->pixmap().isNull());
    EXPECT_EQ(wall.box(0)->findChild<QLabel *>()->pixmap().size(), QSize(200, 200));

    QString caption, shown;
    QSize size;
    test::onModal([&](QDialog *d) {
        auto *view = qobject_cast<TfrmPic_V *>(d);
        ASSERT_NE(view, nullptr);
        caption = view->windowTitle();
        shown = view->picturePath;
        size = view->Image1->pixmap().size();
        d->reject();
    });
    QTest::mouseClick(ninthPicture, Qt::LeftButton);
    EXPECT_EQ(caption, "N9 商品9");
    EXPECT_EQ(shown, goodsPicturePath(f.ctx.app, ids[8]));
    EXPECT_EQ(size, QSize(640, 480));

    // A wall over given goods (the stock query's rows), and one over none.
    TfrmPic_List some(f.ctx, goodsIdFilter({ids[2], ids[5]}));
    ASSERT_EQ(some.count(), 2);
    EXPECT_EQ(some.box(1)->title(), "商品6");
    TfrmPic_List none(f.ctx, goodsIdFilter({}));
    EXPECT_EQ(none.count(), 0);
}

// The goods list opens the three picture windows for the selected goods, the wall over its
// current filter.
TEST(GoodsPictures, GoodsListItemsOpenThePictureWindows)
{
    test::MasterFixture f;
    f.addGoods("LS01", "螺丝", "LS");
    f.addGoods("LM01", "螺母", "LM");
    f.addGoods("DQ01", "垫圈", "DQ");
    TfrmShop_M list(f.ctx);
    list.nameFilter->setText("螺");
    list.runQuery();
    ASSERT_EQ(list.rows().size(), 2);
    const QStringList opened = test::modalsOpenedBy([&] {
        for (const char *item : {"图片管理 &I", "查看图片 &K", "图片列表 &B"})
            for (QAction *a : list.menu->actions())
                if (a->text() == item)
                    a->trigger();
    });
    EXPECT_EQ(opened, (QStringList{"TfrmPic_M", "TfrmPic_V", "TfrmPic_List"}));
    int wallCount = -1;
    test::onModal([&](QDialog *d) {
        wallCount = qobject_cast<TfrmPic_List *>(d)->count();
        d->reject();
    });
    for (QAction *a : list.menu->actions())
        if (a->text() == "图片列表 &B")
            a->trigger();
    EXPECT_EQ(wallCount, 2);
}

// Boxes are made for the rows in view, and for the others as they scroll into view.
TEST(GoodsPictures, WallMakesBoxesAsTheyScrollIntoView)
{
    test::MasterFixture f;
    for (int i = 1; i <= 200; ++i)
        f.addGoods(QStringLiteral("N%1").arg(i), QStringLiteral("商品%1").arg(i), "SP");
    TfrmPic_List wall(f.ctx, Condition());
    wall.resize(952, 760);
    wall.show();
    QCoreApplication::processEvents();
    const int first = wall.boxesMade();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 20);
    QScrollBar *bar = wall.scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_LE(wall.boxesMade(), 4 * first);
    EXPECT_EQ(wall.findChildren<QGroupBox *>().size(), wall.boxesMade());
    const QList<QGroupBox *> boxes = wall.findChildren<QGroupBox *>();
    EXPECT_TRUE(std::ranges::any_of(boxes, [](QGroupBox *b) { return b->title() == "商品200"; }));
    // The first rows, far out of view now, were let go.
    EXPECT_FALSE(std::ranges::any_of(boxes, [](QGroupBox *b) { return b->title() == "商品1"; }));
}
