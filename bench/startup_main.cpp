// What a person waits for when the program starts, over a store made by qorvan_genstore, opened
// as the program opens it (run offscreen):
//   qorvan_startup_bench [--store=DIR] [benchmark options]   (DIR defaults to build/bench-store)
//  - BM_startToLoginWindow: lock, connection, store options, the login window shown;
//  - BM_loginToMainWindow: the login pressed until the main window is shown. The quick check of
//    the book that the login starts runs on a thread of its own and is not waited for here;
//  - BM_quickCheckAfterLogin: that check, from the login until its answer is in.
#include "app/program.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace qv;

namespace {

QString storeDir = QStringLiteral("build/bench-store");

QStringList arguments() { return {QStringLiteral("qorvan"), QStringLiteral("--home"), storeDir}; }

void logIn(Program &p)
{
    TfrmLogin *login = p.loginWindow();
    login->userBox()->setCurrentIndex(login->userBox()->findText(QStringLiteral("系统管理员")));
    login->passwordEdit()->clear();
    login->loginButton()->click();
}

void BM_startToLoginWindow(benchmark::State &state)
{
    QTemporaryDir lockDir;
    for (auto _ : state) {
        auto p = std::make_unique<Program>(arguments(), QStringLiteral("/nowhere"), lockDir.path());
        if (!p->start() || !p->loginWindow()->isVisible()) {
            state.SkipWithError("the program did not start");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_startToLoginWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_loginToMainWindow(benchmark::State &state)
{
    QTemporaryDir lockDir;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Program>(arguments(), QStringLiteral("/nowhere"), lockDir.path());
        if (!p->start()) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.ResumeTiming();
        logIn(*p);
        QApplication::processEvents();
        if (!p->mainWindow()->isVisible()) {
            state.SkipWithError("the login failed");
            break;
        }
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_loginToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_quickCheckAfterLogin(benchmark::State &state)
{
    QTemporaryDir lockDir;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Program>(arguments(), QStringLiteral("/nowhere"), lockDir.path());
        if (!p->start()) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.ResumeTiming();
        logIn(*p);
        QThreadPool::globalInstance()->waitForDone();
        state.PauseTiming();
        QApplication::processEvents();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_quickCheckAfterLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installChineseFonts();
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--store=", 8) == 0)
            storeDir = QString::fromLocal8Bit(argv[i] + 8);
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
