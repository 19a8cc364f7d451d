#pragma once

#include "common/condition.h"
#include "masterdata/picturegoods.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <set>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace qv {

struct AppContext;

// "图片管理": one goods item's picture with "打开", "上传", the scale percentage, "压缩",
// "删除" and "退出".
class TfrmPic_M : public QDialog {
    Q_OBJECT
public:
    TfrmPic_M(const QString &picturePath, const QString &caption, QWidget *parent = nullptr);

    // Shows the picture when its file exists and remembers its size; otherwise shows none.
    void myLoadImg();
    void BitBtn1Click(); // "打开": a picture chosen, shown, not yet written
    void BitBtn2Click(); // "上传"
    void BitBtn3Click(); // "压缩"
    void BitBtn4Click(); // "删除"

    QSize loadedSize() const { return loaded_; }

    QLabel *Image1;
    QLineEdit *Edit1; // "压缩比例："
    QPushButton *openButton, *uploadButton, *scaleButton, *deleteButton, *exitButton;

private:
    QString picture_;
    QString opened_;
    QSize loaded_;
};

// One picture at its own size.
class TfrmPic_V : public QDialog {
    Q_OBJECT
public:
    TfrmPic_V(const QString &picturePath, const QString &caption, QWidget *parent = nullptr);
    QLabel *Image1;
    const QString picturePath;
};

// "图片列表": a wall of thumbnails, four a row; boxes are made for the rows in view only and
// thumbnails read as they come into view, so a wall of every goods item opens at once.
// Clicking a picture shows the goods' full picture.
class TfrmPic_List : public QDialog {
    Q_OBJECT
public:
    TfrmPic_List(AppContext &context, const Condition &filter, QWidget *parent = nullptr);

    int count() const { return int(goods_.size()); }
    // The box of the i-th goods item, made now if it is not there yet.
    QGroupBox *box(int i);
    // The boxes there are now (those in view and a few screens around).
    int boxesMade() const;
    // Opens the view of the i-th goods item's picture (a click on its picture box).
    void showPicture(int i);

    // Where the i-th box lies on the wall.
    static QRect boxGeometry(int i);

    QScrollArea *scrollArea;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillVisible();

    AppContext &ctx_;
    std::vector<WallGoods> goods_;
    std::vector<QGroupBox *> boxes_; // by goods, null while not made
    std::set<int> made_;
    QWidget *wall_;
};

// For the windows that list goods (the goods list, the stock query): one goods item's picture
// in the view, and the wall of a filter or of given goods.
void showGoodsPicture(AppContext &context, int goodsId, QWidget *parent);
void manageGoodsPicture(AppContext &context, int goodsId, QWidget *parent);
void showPictureWall(AppContext &context, const Condition &filter, QWidget *parent);
void showPictureWallOf(AppContext &context, const QList<int> &goodsIds, QWidget *parent);

} // namespace qv
