#include "TestRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>

namespace TestRegistry {
std::map<std::string, Factory>& all()
{
    static std::map<std::string, Factory> tests;
    return tests;
}

bool add(const char* file, Factory factory)
{
    all()[QFileInfo(QString::fromUtf8(file)).baseName().toStdString()] = std::move(factory);
    return true;
}
} // namespace TestRegistry

// Usage: test_<folder> [tst_name [Qt Test arguments...]]
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const QString program = args.takeFirst();
    QString only;
    if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-')))
        only = args.takeFirst();
    args.prepend(program);
    int failures = 0;
    bool found = false;
    for (auto& [name, factory] : TestRegistry::all()) {
        if (!only.isEmpty() && QString::fromStdString(name) != only)
            continue;
        found = true;
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), args);
    }
    if (!found) {
        std::fprintf(stderr, "no test named %s\n", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
