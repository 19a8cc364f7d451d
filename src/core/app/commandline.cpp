/*
 * Turns the program's arguments into a CommandLine and supplies the matching usage and version
 * text. parseCommandLine reads an optional verb at the first argument, then walks the rest,
 * splitting options from positional arguments. Last, it checks the positional count and the
 * combinations the verb allows. Only the first refusal is kept, so the message names the earliest
 * problem in the line. usageText composes each verb's help from its own text plus a shared note on
 * how the data folder is chosen.
 */
#include "app/commandline.h"

#include "app/session.h"

namespace qv {

namespace {

// Pairs each command word with its Verb; the table drives both parsing and verbWord, so a verb
// listed here is recognised and named in messages.
struct VerbName {
    const char *word;
    Verb verb;
};
constexpr VerbName verbNames[] = {{"init", Verb::Init},       {"check", Verb::Check},
                                   {"backup", Verb::Backup},   {"restore", Verb::Restore},
                                   {"migrate", Verb::Migrate}};

// Options QApplication takes for itself; they only make sense when windows open.
bool isQtOptionWithValue(const QString &name)
{
    // Matched against the option name before any '=', so both "-style NAME" and "-style=NAME" are
    // recognised.
    static const QStringList names{"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                   "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-style",
                                   "-stylesheet", "-session", "-display", "-geometry"};
    return names.contains(name);
}
bool isQtFlag(const QString &name)
{
    return name == QLatin1String("-reverse") || name == QLatin1String("-widgetcount");
}

// Gives the command word for messages; Run has no entry and yields an empty string.
QString verbWord(Verb verb)
{
    for (const VerbName &v : verbNames)
        if (v.verb == verb)
            return QString::fromLatin1(v.word);
    return QString();
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine cl;
    // Index 0 is the program itself. A verb counts only as the first argument: in "qorvan --home x
    // init", init is positional, and Run allows none, so the line is refused naming init.
    int i = 1;
    if (i < arguments.size()) {
        for (const VerbName &v : verbNames)
            if (arguments[i] == QLatin1String(v.word)) {
                cl.verb = v.verb;
                ++i;
                break;
            }
    }
    // The prefix names the verb in every refusal, e.g. "qorvan backup：" before the message.
    const QString prefix = cl.verb == Verb::Run ? QStringLiteral("qorvan")
                                                : QStringLiteral("qorvan ") + verbWord(cl.verb);
    // Keeps only the first problem; later calls leave error untouched.
    auto refuse = [&](const QString &what) {
        if (cl.error.isEmpty())
            cl.error = prefix + QStringLiteral("：") + what;
    };
    QStringList positional;
    bool optionsEnded = false;
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // After "--", text not starting with '-' and a lone "-" are both positional.
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl.help = true;
        } else if (a == QLatin1String("--version")) {
            cl.version = true;
        } else if (a == QLatin1String("--home")) {
            // When the value is empty it is not consumed, so the loop meets it next as a
            // positional argument.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                refuse(QStringLiteral("选项 --home 后面缺少目录"));
            else
                cl.home = arguments[++i];
        } else if (a.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=", so "--home=/srv/a" gives "/srv/a".
            cl.home = a.mid(7);
            if (cl.home.isEmpty())
                refuse(QStringLiteral("选项 --home 后面缺少目录"));
        } else if (a == QLatin1String("--server")) {
            // The server address is refused when blank after trimming, while --home is refused
            // only when empty.
            if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty())
                refuse(QStringLiteral("选项 --server 后面缺少数据库服务器地址"));
            else
                cl.server = arguments[++i];
        } else if (a.startsWith(QLatin1String("--server="))) {
            // 9 is the length of "--server=".
            cl.server = a.mid(9);
            if (cl.server.trimmed().isEmpty())
                refuse(QStringLiteral("选项 --server 后面缺少数据库服务器地址"));
        } else if (cl.verb == Verb::Run && isQtOptionWithValue(a.section(u'=', 0, 0))) {
            // Without '=' the value is the next argument and is skipped; at the end of the line
            // there is none, so the line is refused.
            if (!a.contains(u'=')) {
                if (i + 1 >= arguments.size())
                    refuse(QStringLiteral("选项 %1 后面缺少取值").arg(a));
                ++i;
            }
        } else if (cl.verb == Verb::Run && isQtFlag(a)) {
            // taken by the windows
        } else {
            refuse(QStringLiteral("未知的选项 %1").arg(a));
        }
    }

    // Positional arguments each verb takes: none for Run and Check, one for the others.
    int allowed = 0;
    switch (cl.verb) {
    case Verb::Run:
    case Verb::Check:
        break;
    case Verb::Init:
        allowed = 1;
        break;
    case Verb::Backup:
        allowed = 1;
        // With --help or --version the missing argument is not refused, so "qorvan backup --help"
        // still shows the usage.
        if (positional.isEmpty() && !cl.help && !cl.version)
            refuse(QStringLiteral("缺少目标文件或文件夹"));
        break;
    case Verb::Restore:
        allowed = 1;
        if (positional.isEmpty() && !cl.help && !cl.version)
            refuse(QStringLiteral("缺少备份文件"));
        break;
    case Verb::Migrate:
        allowed = 1;
        if (positional.isEmpty() && !cl.help && !cl.version)
            refuse(QStringLiteral("缺少要迁移的数据库文件"));
        break;
    }
    // The first surplus argument is named: for "init a b", b.
    if (positional.size() > allowed)
        refuse(QStringLiteral("多余的参数 %1").arg(positional[allowed]));
    // Only the first positional is kept; with none, target stays empty.
    if (!positional.isEmpty())
        cl.target = positional.first();
    // A book on a server is laid into its database, not into a folder.
    if (cl.verb == Verb::Init && !cl.target.isEmpty() && !cl.server.isEmpty())
        refuse(QStringLiteral("使用 --server 时不能再给目录 %1").arg(cl.target));
    // "init DIR --home OTHER" names two folders for one book.
    if (cl.verb == Verb::Init && !cl.target.isEmpty() && !cl.home.isEmpty() && cl.target != cl.home)
        refuse(QStringLiteral("目录 %1 与 --home %2 不一致").arg(cl.target, cl.home));
    return cl;
}

QString usageText(Verb verb)
{
    // Appended to every verb's usage except migrate's.
    const QString homeNote =
        QStringLiteral("数据文件夹（存放 Data/db.edb、Image、Print）依次取：--home 目录，环境变量 QORVAN_HOME，\n"
                       "程序所在的文件夹（可写时，如构建目录），否则用户自己的数据文件夹\n"
                       "（$XDG_DATA_HOME/Qorvan进销存，通常为 ~/.local/share/Qorvan进销存）。\n");
    // Run leaves the switch and gets the whole program's usage, listing every verb.
    switch (verb) {
    case Verb::Init:
        return QStringLiteral("用法：qorvan init [目录] [--home 目录]\n"
                              "      qorvan init --server 地址\n"
                              "\n"
                              "在目录下新建数据库 Data/db.edb（含全部表和初始数据）及文件夹 Image、Print。\n"
                              "目录下已有数据库时不做任何改动。未给目录时用数据文件夹。\n"
                              "给出 --server 时在服务器上的空数据库中建立账本；数据库中已有数据表时不做任何改动。\n"
                              "退出状态：0 已创建，1 未创建，2 用法错误。\n"
                              "\n") +
               homeNote;
    case Verb::Check:
        return QStringLiteral("用法：qorvan check [--home 目录] [--server 地址]\n"
                              "\n"
                              "检查账本：库存与出入库记录、往来余额、单据与明细、金额精度。\n"
                              "每处问题输出一行，最后一行为合计。只读，程序打开时也可运行。\n"
                              "退出状态：0 无错误，1 有错误，2 未能检查或用法错误。\n"
                              "\n") +
               homeNote;
    case Verb::Backup:
        return QStringLiteral("用法：qorvan backup 目标文件或文件夹 [--home 目录] [--server 地址]\n"
                              "\n"
                              "把账本备份到目标文件；目标是文件夹时，备份文件以当天日期命名（yyyy-MM-dd.edb）。\n"
                              "服务器上的账本也备份成同样的 .edb 文件（取自同一时刻）。\n"
                              "只读，程序打开时也可运行。\n"
                              "退出状态：0 已备份，1 备份失败，2 用法错误。\n"
                              "\n") +
               homeNote;
    case Verb::Restore:
        return QStringLiteral("用法：qorvan restore 备份文件.edb [--home 目录] [--server 地址]\n"
                              "\n"
                              "用备份文件替换账本，不再询问。先检查备份文件是本软件完整无损的账本，否则不做任何改动。\n"
                              "单机版账本：替换前的账本保留为 Data/db.edb.before-restore；\n"
                              "程序正在使用账本时不做任何改动。\n"
                              "服务器上的账本：替换前的账本先备份为数据文件夹中的 Data/server.edb.before-restore，\n"
                              "然后在一个事务中替换全部数据表（全部或全不）。\n"
                              "退出状态：0 已恢复，1 未恢复，2 用法错误。\n"
                              "\n") +
               homeNote;
    case Verb::Migrate:
        return QStringLiteral("用法：qorvan migrate 数据库文件.edb --server 地址\n"
                              "\n"
                              "把单机版的整个账本搬到服务器上的空数据库中（一个事务，全部或全不），\n"
                              "然后检查两边的账本，并列出两边的数字（各表行数、库存数量和金额、应收、应付）。\n"
                              "数据库中已有数据表时不做任何改动。\n"
                              "退出状态：0 已迁移且两边一致，1 未迁移或两边不一致，2 用法错误。\n");
    case Verb::Run:
        break;
    }
    return QStringLiteral("用法：qorvan [--home 目录] [--server 地址]\n"
                          "      qorvan init [目录 | --server 地址]\n"
                          "      qorvan check [--home 目录] [--server 地址]\n"
                          "      qorvan backup 目标文件或文件夹 [--home 目录] [--server 地址]\n"
                          "      qorvan restore 备份文件.edb [--home 目录] [--server 地址]\n"
                          "      qorvan migrate 数据库文件.edb --server 地址\n"
                          "\n"
                          "不带命令时打开 Qorvan进销存软件 的窗口。\n"
                          "\n"
                          "命令（各命令均可加 --help）：\n"
                          "  init      新建数据库\n"
                          "  check     检查账本\n"
                          "  backup    备份账本\n"
                          "  restore   用备份文件恢复账本\n"
                          "  migrate   把单机版账本迁移到服务器\n"
                          "\n"
                          "选项：\n"
                          "  --home 目录    数据文件夹\n"
                          "  --server 地址  PostgreSQL 服务器上的账本，如 postgresql://用户@主机/qorvan\n"
                          "                 （也可用环境变量 QORVAN_SERVER 或数据文件夹中的 Data/server.conf）\n"
                          "  -h, --help     显示本说明\n"
                          "  --version      显示版本\n"
                          "\n") +
           homeNote;
}

QString versionText()
{
    // A default AppInfo carries the version and edition, so this text matches what AppInfo holds.
    const AppInfo app;
    return QStringLiteral("Qorvan进销存软件 %1 %2").arg(app.AppVersion, app.AppEdition);
}

} // namespace qv
