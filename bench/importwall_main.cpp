// The goods import and the thumbnail wall, a program of its own since the wall needs the
// widgets (run offscreen). Each case makes its own store in a temporary folder:
//   qorvan_import_bench [--rows=N] [--store=DIR] [benchmark options]
//  - BM_readWorkbook: reading an .xlsx of N goods rows (13 columns, default 20000);
//  - BM_readWorkbookSavedBy/0..2: the same rows saved by LibreOffice as .xlsx, .ods and .xls
//    (skipped where LibreOffice is not installed);
//  - BM_importGoods: reading it and importing it with opening stock into an empty store;
//  - BM_openPictureWall: the wall over all N goods of that store, up to its first paint,
//    with thumbnails for the goods in view; with --store (a store made by qorvan_genstore,
//    only read) over all goods of that store instead, the pictures kept in a folder of ours.
#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "masterdata/imports.h"
#include "masterdata/picturefiles.h"
#include "masterdata/picturewindows.h"
#include "widgets/appcontext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstring>
#include <memory>

using namespace qv;

namespace {

int rowCount = 20000;
QString storeDir;
QTemporaryDir *work = nullptr;

QString workbookPath() { return work->filePath(QStringLiteral("goods.xlsx")); }

// Goods rows as a shop's own sheet has them: a quarter without a number, 40 categories,
// prices with cents, every text column filled.
void writeWorkbook()
{
    lxw_workbook *wb = workbook_new(workbookPath().toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    const char *headings[] = {"商品编码", "商品分类", "商品名称", "规格型号", "参数一", "参数二", "参数三",
                              "单位",     "采购单价", "销售单价", "库存数量", "供应商", "备注"};
    for (int c = 0; c < 13; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), headings[c], nullptr);
    const char *names[] = {"螺丝", "螺母", "垫圈", "铆钉", "轴承", "扳手", "钳子", "电钻"};
    for (int r = 1; r <= rowCount; ++r) {
        const auto row = lxw_row_t(r);
        const std::string number = "SP" + std::to_string(100000 + r);
        if (r % 4 != 0)
            worksheet_write_string(ws, row, 0, number.c_str(), nullptr);
        worksheet_write_string(ws, row, 1, ("分类" + std::to_string(r % 40)).c_str(), nullptr);
        worksheet_write_string(ws, row, 2, (std::string(names[r % 8]) + " 型号" + std::to_string(r)).c_str(), nullptr);
        worksheet_write_string(ws, row, 3, ("M" + std::to_string(r % 30)).c_str(), nullptr);
        worksheet_write_string(ws, row, 4, "批号", nullptr);
        worksheet_write_string(ws, row, 5, "2024-01-01", nullptr);
        worksheet_write_string(ws, row, 6, "2026-01-01", nullptr);
        worksheet_write_string(ws, row, 7, "个", nullptr);
        worksheet_write_number(ws, row, 8, 1 + (r % 500) / 100.0, nullptr);
        worksheet_write_number(ws, row, 9, 2 + (r % 700) / 100.0, nullptr);
        worksheet_write_number(ws, row, 10, r % 90, nullptr);
        worksheet_write_string(ws, row, 11, ("供应商" + std::to_string(r % 60)).c_str(), nullptr);
        worksheet_write_string(ws, row, 12, "期初导入", nullptr);
    }
    workbook_close(wb);
}

// An empty store, made once and copied for each run.
QString templateStore()
{
    static const QString dir = [] {
        const QString d = work->filePath(QStringLiteral("template"));
        if (const QString failed = initDataFolder(d); !failed.isEmpty())
            qFatal("%s", qPrintable(failed));
        return d + u'/';
    }();
    return dir;
}

struct FreshStore {
    explicit FreshStore(const QString &name)
    {
        root = work->filePath(name) + u'/';
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("Data"));
        QDir().mkpath(root + QStringLiteral("Image"));
        QFile::copy(templateStore() + QStringLiteral("Data/db.edb"), root + QStringLiteral("Data/db.edb"));
        db = std::make_unique<Database>(Database::openExisting(root + QStringLiteral("Data/db.edb")));
        session = *login(*db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15));
        session.options = FindDept(*db);
    }
    QString root;
    std::unique_ptr<Database> db;
    Session session;
};

void BM_readWorkbook(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        const Result<WorkbookSheet> sheet = readWorkbook(workbookPath());
        if (!sheet)
            state.SkipWithError(qPrintable(sheet.refusal().message));
        rows = sheet.ok() ? int(sheet->rows.size()) : 0;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_readWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

// The workbook saved by LibreOffice in the kind given, once; empty when it cannot be made.
QString savedByLibreOffice(const char *kind)
{
    const QString out = work->filePath(QStringLiteral("lo"));
    const QString path = out + QStringLiteral("/goods.") + QLatin1String(kind);
    if (QFile::exists(path))
        return path;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") + work->filePath(QStringLiteral("profile")),
                                              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                              QLatin1String(kind), QStringLiteral("--outdir"), out, workbookPath()});
    soffice.waitForFinished(600000);
    return QFile::exists(path) ? path : QString();
}

void BM_readWorkbookSavedBy(benchmark::State &state)
{
    const char *kinds[] = {"xlsx", "ods", "xls"};
    const QString path = savedByLibreOffice(kinds[state.range(0)]);
    if (path.isEmpty()) {
        state.SkipWithError("LibreOffice could not save the workbook");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        const Result<WorkbookSheet> sheet = readWorkbook(path);
        if (!sheet)
            state.SkipWithError(qPrintable(sheet.refusal().message));
        rows = sheet.ok() ? int(sheet->rows.size()) : 0;
    }
    state.SetLabel(kinds[state.range(0)]);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_readWorkbookSavedBy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_importGoods(benchmark::State &state)
{
    int created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshStore s(QStringLiteral("import"));
        state.ResumeTiming();
        const Result<WorkbookSheet> sheet = readWorkbook(workbookPath());
        const Result<int> r = importGoods(*s.db, s.session, *sheet, true, QStringLiteral("商品仓库"));
        if (!r)
            state.SkipWithError(qPrintable(r.refusal().message));
        created = r.valueOr(0);
    }
    state.counters["goods"] = created;
}
BENCHMARK(BM_importGoods)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_openPictureWall(benchmark::State &state)
{
    FreshStore s(QStringLiteral("wall"));
    if (storeDir.isEmpty()) {
        const Result<WorkbookSheet> sheet = readWorkbook(workbookPath());
        (void)importGoods(*s.db, s.session, *sheet, false, QString());
    } else {
        s.db = std::make_unique<Database>(
            Database::openExisting(storeDir + QStringLiteral("/Data/db.edb"), Database::Access::ReadOnly));
    }
    // Thumbnails for the first screens of goods.
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString source = work->filePath(QStringLiteral("photo.jpg"));
    photo.save(source, "JPEG", 90);
    AppContext ctx;
    ctx.db = s.db.get();
    ctx.app.AppPath = s.root;
    ctx.session = s.session;
    ctx.loggedIn = true;
    for (const QVariant &id : s.db->texts(QStringLiteral("SELECT ID FROM SShop ORDER BY ID LIMIT 24")))
        (void)uploadPicture(source, goodsPicturePath(ctx.app, id.toInt()));
    int boxes = 0, goods = 0;
    for (auto _ : state) {
        TfrmPic_List wall(ctx, Condition());
        wall.show();
        QCoreApplication::processEvents();
        boxes = wall.boxesMade();
        goods = wall.count();
    }
    state.counters["goods"] = goods;
    state.counters["boxes"] = boxes;
}
BENCHMARK(BM_openPictureWall)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            rowCount = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--store=", 8) == 0)
            storeDir = QString::fromLocal8Bit(argv[i] + 8);
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    QTemporaryDir dir;
    work = &dir;
    writeWorkbook();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
