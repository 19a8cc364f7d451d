#pragma once

#include "common/result.h"

#include <QSize>
#include <QString>

namespace qv {

// What the picture windows do to the files (names in masterdata/picturegoods.h).

inline const QString PictureUploaded = QStringLiteral("图片上传 成功！");
inline const QString PictureScaled = QStringLiteral("图片压缩 成功！");
inline const QString PictureDeleted = QStringLiteral("图片删除 成功！");

// The size of the picture in `path`; invalid when there is no readable picture there.
QSize pictureSize(const QString &path);

// The thumbnail (myImage_YS): the picture stretched to width x height, saved as a JPEG of
// quality 100 beside it; an existing thumbnail is not overwritten. False when there is no
// picture or the thumbnail could not be written.
bool myImage_YS(const QString &picturePath, int width = 200, int height = 200);

// "上传": `source` copied byte for byte over the picture, with a new thumbnail. A source that
// is no readable picture is refused; so is a copy that fails, the old picture and thumbnail
// staying as they were. The folder is made when it is missing.
Done uploadPicture(const QString &source, const QString &picturePath);

// "压缩": the picture redrawn at percent % of `loaded` (its size when it was shown), as a JPEG
// of quality 100; the thumbnail stays. False when there is nothing to do (no picture shown,
// no percentage); 0 %, sizes no picture can have and a picture that is gone are refused.
Result<bool> scalePicture(const QString &picturePath, const QString &percentText, QSize loaded);

// "删除": picture and thumbnail removed; false when there was no picture.
bool deletePicture(const QString &picturePath);

} // namespace qv
