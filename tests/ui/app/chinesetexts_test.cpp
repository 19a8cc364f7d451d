// Qt's own buttons and dialogs speak Chinese on a machine set to another language.
#include "app/program.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace qv;

namespace {

QStringList buttonTexts(const QWidget &w)
{
    QStringList texts;
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        texts << b->text();
    return texts;
}

} // namespace

TEST(ChineseTexts, QtsOwnButtonsAndFileDialogsSpeakChineseOnAnEnglishMachine)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTranslator translator;
    ASSERT_TRUE(installChineseTexts(translator)) << "qtbase_zh_CN.qm of qt6-translations-l10n";
    EXPECT_EQ(QLocale().name(), "zh_CN");

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_TRUE(box.button(QDialogButtonBox::Yes)->text().startsWith("是")) << box.button(QDialogButtonBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QDialogButtonBox::No)->text().startsWith("否"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), "关闭");

    // The file dialogs are Qt's own (a desktop's would follow the desktop's language), and their
    // buttons are translated.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QFileDialog open(nullptr, "商品导入");
    const QStringList openTexts = buttonTexts(open);
    EXPECT_TRUE(openTexts.filter("打开").size() == 1) << openTexts.join('|').toStdString();
    EXPECT_TRUE(openTexts.filter("取消").size() == 1) << openTexts.join('|').toStdString();
    QFileDialog save(nullptr, "另存为");
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(buttonTexts(save).filter("保存").size() == 1) << buttonTexts(save).join('|').toStdString();

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    QLocale::setDefault(before);
}
