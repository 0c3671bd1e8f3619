// Times what a user waits for on a generated program folder of one size:
//   quorvel_bench --tasks=100000 [--data=<cache folder>] [--iterations=7] [benchmark flags]
// It prints Google Benchmark's report, then one "ROW<tab>operation<tab>size<tab>median ms<tab>
// statements<tab>slowest ms" line per operation and the peak memory, which scripts/bench gathers into
// one table. The slowest repetition shows a cost paid only the first time, which the median hides.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "platform/ChangeBoard.h"
#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Seams.h"
#include "shell/Wiring.h"
#include "support/Doubles.h"
#include "support/SecretStoreDouble.h"
#include "support/TrayDouble.h"
#include "ui/AppState.h"
#include "ui/WindowRules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

struct Operation
{
    QString name;
    std::function<Bench::Step()> make;
    std::vector<double> ms;
    std::vector<double> statements;
};

std::vector<Operation>& operations()
{
    static std::vector<Operation> all;
    return all;
}

QString g_folder;
std::vector<std::function<void()>> g_finish;

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir())
            copyFolder(info.filePath(), target);
        else
            QFile::copy(info.filePath(), target);
    }
}

// A quiet session: no box waits for a click, nothing plays or opens, the clock stands still.
void installDoubles()
{
    MessageBox::install(std::make_unique<RecordingMessageBox>());
    Clock::install(std::make_unique<FixedClock>(QDateTime(BenchData::today(), QTime(9, 0))));
    Desktop::install(std::make_unique<RecordingDesktop>());
    Sound::install(std::make_unique<RecordingSound>());
    FileDialogs::install(std::make_unique<QueuedFileDialogs>());
    SecretStore::install(std::make_unique<MemorySecretStore>());
    Tray::install(std::make_unique<TrayDouble>());
}

// Operations of files sorted before ops_shell.cpp run before its login: they find the program's
// database open all the same (without the single-copy lock, which the login operations take).
void openProgramDatabase()
{
    if (Db::isOpen())
        return;
    Wiring::bindAll();
    resetAppState(g_folder);
    DeliveredFiles::openDatabase(g_folder);
}

void runOperation(benchmark::State& state, Operation* op)
{
    openProgramDatabase();
    const Bench::Step step = op->make();
    for (auto _ : state) {
        state.PauseTiming();
        if (step.prepare)
            step.prepare();
        QApplication::processEvents();
        state.ResumeTiming();
        const quint64 before = Db::statementCount();
        QElapsedTimer timer;
        timer.start();
        step.work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        op->ms.push_back(ms);
        op->statements.push_back(double(Db::statementCount() - before));
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Takes our own flags out of argv, leaving Google Benchmark's.
QString option(int& argc, char** argv, const char* name, const QString& fallback)
{
    const QByteArray prefix = QByteArray("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith(prefix)) {
            const QString value = QString::fromLocal8Bit(argv[i] + prefix.size());
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            return value;
        }
    }
    return fallback;
}

} // namespace

namespace Bench {

bool add(const char* name, std::function<Step()> make)
{
    operations().push_back({QString::fromUtf8(name), std::move(make), {}, {}});
    return true;
}

bool onFinish(std::function<void()> work)
{
    g_finish.push_back(std::move(work));
    return true;
}

QString folder()
{
    return g_folder;
}

} // namespace Bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int tasks = option(argc, argv, "tasks", QStringLiteral("10000")).toInt();
    const int iterations = option(argc, argv, "iterations", QStringLiteral("7")).toInt();
    const QString cache = option(argc, argv, "data", QDir::current().filePath(QStringLiteral("bench-data")));
    QApplication app(argc, argv);
    Ui::installWindowRules(); // as both programs run
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    try {
        copyFolder(BenchData::folder(cache, tasks), dir.path());
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    g_folder = dir.path();
    ProgramFolder::setPath(g_folder);
    installDoubles();

    const QString size = BenchData::sizeName(tasks);
    for (Operation& op : operations()) {
        benchmark::RegisterBenchmark((op.name + QLatin1Char('/') + size).toUtf8().constData(), runOperation,
                                     &op)
            ->Iterations(std::max(1, iterations))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Operation& op : operations()) {
        if (op.ms.empty())
            continue;
        std::printf("ROW\t%s\t%s\t%.2f\t%.0f\t%.2f\n", op.name.toUtf8().constData(),
                    size.toUtf8().constData(), median(op.ms), median(op.statements),
                    *std::max_element(op.ms.begin(), op.ms.end()));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("ROW\tpeak memory (MiB)\t%s\t%.1f\t\n", size.toUtf8().constData(), usage.ru_maxrss / 1024.0);
    for (const auto& finish : g_finish)
        finish();
    Windows::closeAll();
    Db::close();
    // The copy goes with the temporary folder; its change board would stay in shared memory.
    ChangeBoard::discard(QDir(g_folder).filePath(QStringLiteral("mylive.jxq")));
    return 0;
}
