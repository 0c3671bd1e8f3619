/*
 * Collects the test factories registered during static initialisation and runs them one after
 * another in one process, or just the one named first on the command line. With --other-program
 * the executable runs one SQL statement on a database file instead, and no test.
 */
#include "TestRegistry.h"
#include "ui/WindowRules.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

namespace TestRegistry {
std::map<std::string, Factory>& all()
{
    // Function-local, so the map exists as soon as a static initialiser in another source file
    // calls add().
    static std::map<std::string, Factory> tests;
    return tests;
}

bool add(const char* file, Factory factory)
{
    // tests/taskedit/tst_categorybox.cpp is stored as tst_categorybox; a second file with that
    // base name would replace the first.
    all()[QFileInfo(QString::fromUtf8(file)).baseName().toStdString()] = std::move(factory);
    return true;
}
} // namespace TestRegistry

namespace {
// Another program on the database: opens `file`, prints the first value `sql` gives, closes.
int otherProgram(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = app.arguments().value(2);
    const QString sql = app.arguments().value(3);
    int status = 1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) {
                std::printf("%s\n", q.value(0).toString().toUtf8().constData());
                status = 0;
            }
            q.finish();
            db.close();
        }
    }
    // The inner block has already destroyed the query and the connection handle, which Qt requires
    // before a connection is removed.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return status;
}
} // namespace

// Usage: test_<folder> [tst_name [Qt Test arguments...]]
//        test_<folder> --other-program FILE SQL (see otherProgram)
int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--other-program")
        return otherProgram(argc, argv);
    // Set before QApplication is built, which reads it to choose the platform; a non-empty value
    // from the caller is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Ui::installWindowRules();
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
    // Reduced to 0 or 1 because an exit status keeps just eight bits: 256 failures would read as
    // success.
    return failures == 0 ? 0 : 1;
}
