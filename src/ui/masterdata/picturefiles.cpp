#include "masterdata/picturefiles.h"

#include "masterdata/picturegoods.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace qv {

namespace {

// Writes `image` as a JPEG of quality 100 to `target` through a file beside it, so that a
// failed write never leaves half a picture.
bool saveJpeg(const QImage &image, const QString &target)
{
    const QString temp = target + QStringLiteral("_temp.jpg");
    QFile::remove(temp);
    if (!image.save(temp, "JPEG", 100))
        return false;
    QFile::remove(target);
    return QFile::rename(temp, target);
}

Refusal failed(const QString &what, const QString &why)
{
    return Refusal{what + QStringLiteral(" 失败：") + why, QString()};
}

} // namespace

QSize pictureSize(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    QImageReader reader(path);
    return reader.size();
}

bool myImage_YS(const QString &picturePath, int width, int height)
{
    if (!QFileInfo::exists(picturePath))
        return false;
    const QImage picture(picturePath);
    if (picture.isNull())
        return false;
    const QString temp = picturePath + QStringLiteral("_temp.jpg");
    // Stretched, like the picture boxes that show it: the aspect ratio is not kept.
    if (!picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(temp, "JPEG", 100))
        return false;
    // A thumbnail already there stays (the upload removes the old one first).
    const bool copied = QFile::copy(temp, thumbnailPath(picturePath));
    QFile::remove(temp);
    return copied;
}

Done uploadPicture(const QString &source, const QString &picturePath)
{
    const QString what = QStringLiteral("图片上传");
    QImageReader reader(source);
    if (!QFileInfo(source).isFile() || !reader.canRead())
        return failed(what, QStringLiteral("“%1”不是可以读取的图片。").arg(QFileInfo(source).fileName()));
    const QString folder = QFileInfo(picturePath).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(what, QStringLiteral("无法建立文件夹“%1”。").arg(folder));
    // The new picture and thumbnail are made beside the old ones first; only when both are
    // there do they replace them.
    const QString newPicture = picturePath + QStringLiteral("_new.jpg");
    QFile::remove(newPicture);
    QFile::remove(thumbnailPath(newPicture));
    if (!QFile::copy(source, newPicture))
        return failed(what, QStringLiteral("无法复制“%1”。").arg(QFileInfo(source).fileName()));
    if (!myImage_YS(newPicture)) {
        QFile::remove(newPicture);
        return failed(what, QStringLiteral("无法生成缩略图。"));
    }
    QFile::remove(picturePath);
    QFile::remove(thumbnailPath(picturePath));
    if (!QFile::rename(newPicture, picturePath) || !QFile::rename(thumbnailPath(newPicture), thumbnailPath(picturePath)))
        return failed(what, QStringLiteral("无法写入“%1”。").arg(QFileInfo(picturePath).fileName()));
    return {};
}

Result<bool> scalePicture(const QString &picturePath, const QString &percentText, QSize loaded)
{
    if (!loaded.isValid() || percentText.isEmpty())
        return false;
    const QString what = QStringLiteral("图片压缩");
    bool ok = false;
    const qint64 percent = percentText.toLongLong(&ok);
    if (!ok || percent <= 0)
        return Refusal{QStringLiteral("压缩比例 必须大于 0，请重新录入！"), QStringLiteral("percent")};
    const qint64 width = percent * loaded.width() / 100;
    const qint64 height = percent * loaded.height() / 100;
    if (width < 1 || height < 1)
        return Refusal{QStringLiteral("压缩后的图片不足 1 个像素，请重新录入！"), QStringLiteral("percent")};
    // What an image of that size would take in memory; beyond it no reader could show it.
    if (width > 32767 || height > 32767 || width * height > 100'000'000)
        return Refusal{QStringLiteral("压缩后的图片太大，请重新录入！"), QStringLiteral("percent")};
    const QImage picture(picturePath);
    if (picture.isNull())
        return failed(what, QStringLiteral("图片文件不存在或无法读取。"));
    if (!saveJpeg(picture.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), picturePath))
        return failed(what, QStringLiteral("无法写入“%1”。").arg(QFileInfo(picturePath).fileName()));
    return true;
}

bool deletePicture(const QString &picturePath)
{
    if (!QFileInfo::exists(picturePath))
        return false;
    QFile::remove(picturePath);
    QFile::remove(thumbnailPath(picturePath));
    return true;
}

} // namespace qv
