/*
 * Builds three picture dialogs for goods pictures and the functions the lists call to open them.
 * TfrmPic_M shows the picture at one path, hands upload, scale and delete to the picture file
 * functions and reloads after each, so loaded_ holds the size of what is stored; "打开" only
 * previews a chosen file for a later upload. TfrmPic_V shows one picture in a scroll area.
 * TfrmPic_List places the filtered goods on a fixed-size wall, four to a row, makes boxes only for
 * rows in view and deletes those far away.
 */
#include "masterdata/picturewindows.h"

#include "masterdata/picturefiles.h"
#include "widgets/appcontext.h"
#include "widgets/filedialogs.h"
#include "widgets/messages.h"
#include "widgets/showrefusal.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

// A picture box that opens something when clicked.
class ClickablePicture : public QLabel {
public:
    ClickablePicture(std::function<void()> clicked, QWidget *parent) : QLabel(parent), clicked_(std::move(clicked)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only the left button opens anything.
        if (event->button() == Qt::LeftButton)
            clicked_();
    }

private:
    std::function<void()> clicked_;
};

// Boxes per row on the picture wall; each box takes a 224 by 240 cell.
constexpr int PerRow = 4;

} // namespace

// --- 图片管理 ---

TfrmPic_M::TfrmPic_M(const QString &picturePath, const QString &caption, QWidget *parent)
    : QDialog(parent), picture_(picturePath)
{
    setObjectName(QStringLiteral("TfrmPic_M"));
    // An empty caption falls back to "图片管理".
    setWindowTitle(caption.isEmpty() ? QStringLiteral("图片管理") : caption);
    resize(640, 520);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 200);
    // The picture is stretched to fill the label.
    Image1->setScaledContents(true);
    openButton = new QPushButton(QStringLiteral("打开"), this);
    uploadButton = new QPushButton(QStringLiteral("上传"), this);
    Edit1 = new QLineEdit(QStringLiteral("100"), this);
    Edit1->setObjectName(QStringLiteral("percent"));
    Edit1->setMaxLength(4);
    Edit1->setFixedWidth(48);
    // Digits only and at most four, so the percentage can be 0 to 9999; an empty field is allowed
    // and scaling then does nothing.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    scaleButton = new QPushButton(QStringLiteral("压缩"), this);
    deleteButton = new QPushButton(QStringLiteral("删除"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(openButton);
    bar->addWidget(uploadButton);
    bar->addWidget(new QLabel(QStringLiteral("压缩比例："), this));
    bar->addWidget(Edit1);
    bar->addWidget(new QLabel(QStringLiteral("%"), this));
    bar->addWidget(scaleButton);
    bar->addWidget(deleteButton);
    bar->addStretch(1);
    bar->addWidget(exitButton);
    for (QPushButton *b : {openButton, uploadButton, scaleButton, deleteButton, exitButton})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addLayout(bar);
    connect(openButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(uploadButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(scaleButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    myLoadImg();
}

void TfrmPic_M::myLoadImg()
{
    // A picture that is gone leaves the window empty rather than showing the last one.
    loaded_ = QSize();
    Image1->clear();
    // A missing or unreadable file gives a null pixmap, which leaves the box empty and loaded_
    // invalid.
    const QPixmap picture(picture_);
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    // This size is what scaling takes as 100 %.
    loaded_ = picture.size();
}

void TfrmPic_M::BitBtn1Click()
{
    const QString path = fileDialogs().openFile(this, QStringLiteral("打开"), QStringLiteral("*.jpg (*.jpg *.jpeg *.JPG *.JPEG)"));
    if (path.isEmpty())
        return;
    const QPixmap chosen(path);
    if (chosen.isNull()) {
        messages().warn(this, QStringLiteral("“%1”不是可以读取的图片。").arg(QFileInfo(path).fileName()), AppTitle);
        return;
    }
    // The chosen file is only shown here; loaded_ still describes the stored picture, so scaling
    // works on the stored one.
    opened_ = path;
    Image1->setPixmap(chosen);
}

void TfrmPic_M::BitBtn2Click()
{
    // Nothing to upload until a file has been opened.
    if (opened_.isEmpty())
        return;
    if (const Done uploaded = uploadPicture(opened_, picture_); !uploaded) {
        showRefusal(this, uploaded.refusal());
    } else {
        inform(this, PictureUploaded);
    }
    // Reloads even after a refusal, so the box shows the stored picture again instead of the
    // preview; opened_ is kept, so a second upload copies the same file.
    myLoadImg();
}

void TfrmPic_M::BitBtn3Click()
{
    // A plain false means nothing was shown or no percentage was typed, and no message follows.
    const Result<bool> scaled = scalePicture(picture_, Edit1->text(), loaded_);
    if (!scaled)
        return showRefusal(this, scaled.refusal());
    if (!*scaled)
        return;
    inform(this, PictureScaled);
    myLoadImg();
}

void TfrmPic_M::BitBtn4Click()
{
    // The message appears only when a picture existed; the reload then empties the box.
    if (deletePicture(picture_))
        inform(this, PictureDeleted);
    myLoadImg();
}

// --- 查看图片 ---

TfrmPic_V::TfrmPic_V(const QString &picturePath, const QString &caption, QWidget *parent)
    : QDialog(parent), picturePath(picturePath)
{
    setObjectName(QStringLiteral("TfrmPic_V"));
    setWindowTitle(caption);
    // Created without a parent; setWidget below hands it to the scroll area.
    Image1 = new QLabel;
    const QPixmap picture(picturePath);
    if (!picture.isNull())
        Image1->setPixmap(picture);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(Image1);
    scroll->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(this))->addWidget(scroll);
    // The window fits the picture up to 1200 by 900 plus 40 pixels of margin: a 1600 by 600
    // picture gives 1240 by 640.
    resize(picture.isNull() ? QSize(400, 300) : picture.size().boundedTo(QSize(1200, 900)) + QSize(40, 40));
}

// --- 图片列表 ---

QRect TfrmPic_List::boxGeometry(int i)
{
    // Box i sits in column i % 4 and row i / 4: box 5 is in column 1, row 1, at x 240, y 248, 216
    // by 234 pixels.
    return QRect((i % PerRow) * 224 + 16, (i / PerRow) * 240 + 8, 216, 234);
}

TfrmPic_List::TfrmPic_List(AppContext &context, const Condition &filter, QWidget *parent)
    : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmPic_List"));
    setWindowTitle(QStringLiteral("图片列表"));
    // The goods are read once; boxes_ runs parallel to them and stays null where no box is made.
    goods_ = pictureWallGoods(*ctx_.db, filter);
    boxes_.assign(goods_.size(), nullptr);
    wall_ = new QWidget;
    const int rows = (count() + PerRow - 1) / PerRow;
    // The height ends 8 pixels below the last row: with 5 goods, 2 rows, box 4 starts at y 248,
    // its bottom is 481, so the wall is 490 high; with no goods it is 0.
    wall_->setFixedSize(PerRow * 224 + 16, rows > 0 ? boxGeometry((rows - 1) * PerRow).bottom() + 1 + 8 : 0);
    scrollArea = new QScrollArea(this);
    scrollArea->setWidget(wall_);
    (new QVBoxLayout(this))->addWidget(scrollArea);
    // Wide enough for four boxes and tall enough for three rows, plus 40 pixels of margin.
    resize(PerRow * 224 + 16 + 40, 3 * 240 + 40);
    // Scrolling fills new rows; the viewport resize filter covers the first showing.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillVisible(); });
    scrollArea->viewport()->installEventFilter(this);
}

int TfrmPic_List::boxesMade() const { return int(made_.size()); }

// Makes box i on first use and returns the same box afterwards; made_ keeps the indices of boxes
// that exist.
QGroupBox *TfrmPic_List::box(int i)
{
    if (i < 0 || i >= count())
        return nullptr;
    if (boxes_[size_t(i)])
        return boxes_[size_t(i)];
    auto *group = new QGroupBox(goods_[size_t(i)].name, wall_);
    group->setGeometry(boxGeometry(i));
    // Clicking the thumbnail opens the full picture of that goods item.
    auto *picture = new ClickablePicture([this, i] { showPicture(i); }, group);
    picture->setGeometry(8, 16, 200, 200);
    picture->setAlignment(Qt::AlignCenter);
    // Goods without a thumbnail get an empty box.
    const QPixmap thumbnail(thumbnailPath(goodsPicturePath(ctx_.app, goods_[size_t(i)].id)));
    if (!thumbnail.isNull())
        picture->setPixmap(thumbnail);
    // Children added to a wall already on screen are hidden until shown.
    group->show();
    boxes_[size_t(i)] = group;
    made_.insert(i);
    return group;
}

void TfrmPic_List::fillVisible()
{
    if (goods_.empty())
        return;
    const int top = scrollArea->verticalScrollBar()->value();
    const int height = scrollArea->viewport()->height();
    // Row r starts at y r*240+8. With the scroll at 500 and a 700-high view, rows 2 to 5 are in
    // view, i.e. boxes 8 to 23.
    const int firstRow = std::max(0, (top - 8) / 240);
    const int lastRow = (top + height) / 240;
    const int first = firstRow * PerRow;
    const int end = std::min(count(), (lastRow + 1) * PerRow);
    for (int i = first; i < end; ++i)
        box(i);
    // Boxes a few screens away are let go, so scrolling through every goods item does not
    // keep every thumbnail in memory.
    const int keep = (end - first) * 3;
    // With 16 boxes in view, keep is 48, so boxes more than 48 places before or after the visible
    // range are deleted.
    for (auto it = made_.begin(); it != made_.end();) {
        if (*it < first - keep || *it >= end + keep) {
            // Deleting the box deletes its picture child too; the slot goes back to null so box()
            // makes it again when it scrolls back.
            delete boxes_[size_t(*it)];
            boxes_[size_t(*it)] = nullptr;
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TfrmPic_List::eventFilter(QObject *watched, QEvent *event)
{
    // The view's own size decides which rows are in view, once the layout has given it one.
    if (watched == scrollArea->viewport() && event->type() == QEvent::Resize)
        fillVisible();
    // The event still goes on to the viewport.
    return QDialog::eventFilter(watched, event);
}

void TfrmPic_List::showPicture(int i)
{
    // An index outside the goods does nothing.
    if (i < 0 || i >= count())
        return;
    const int id = goods_[size_t(i)].id;
    // The picture opens modally over the wall; exec returns when it is closed.
    TfrmPic_V view(goodsPicturePath(ctx_.app, id), goodsPictureCaption(*ctx_.db, id), this);
    view.exec();
}

// --- for the lists ---

void showGoodsPicture(AppContext &context, int goodsId, QWidget *parent)
{
    // Each of these opens a modal window and returns once it is closed.
    TfrmPic_V view(goodsPicturePath(context.app, goodsId), goodsPictureCaption(*context.db, goodsId), parent);
    view.exec();
}

void manageGoodsPicture(AppContext &context, int goodsId, QWidget *parent)
{
    TfrmPic_M manage(goodsPicturePath(context.app, goodsId), goodsPictureCaption(*context.db, goodsId), parent);
    manage.exec();
}

void showPictureWall(AppContext &context, const Condition &filter, QWidget *parent)
{
    TfrmPic_List wall(context, filter, parent);
    wall.exec();
}

void showPictureWallOf(AppContext &context, const QList<int> &goodsIds, QWidget *parent)
{
    // The goods IDs become a filter, so the wall shows only those goods.
    showPictureWall(context, goodsIdFilter(goodsIds), parent);
}

} // namespace qv
