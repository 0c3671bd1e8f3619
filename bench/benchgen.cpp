// Writes the cached program folders the benchmarks run on:
//   quorvel_benchgen <cache folder> <tasks>...
#include "bench/BenchData.h"

#include "platform/Db.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvel_benchgen <cache folder> <tasks>...\n");
        return 2;
    }
    try {
        for (int i = 2; i < argc; ++i)
            std::printf("%s\n",
                        qPrintable(BenchData::folder(QString::fromLocal8Bit(argv[1]), atoi(argv[i]))));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
