// Creates the delivered files of a program folder where they are missing.
#include "platform/Db.h"
#include "platform/DeliveredFiles.h"

#include <QCoreApplication>
#include <cstdio>

// Exits with 2 for a wrong argument count, 1 when a DbError stops the installation, and 0 once
// install returns, even if it created nothing. Created names go to stdout, errors to stderr.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel_mkdata <program folder>\n");
        return 2;
    }
    try {
        const QStringList created = DeliveredFiles::install(QString::fromLocal8Bit(argv[1]));
        for (const QString& name : created)
            std::printf("created %s\n", qPrintable(name));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
