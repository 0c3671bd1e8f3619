// A busy shop beside a running program: posts one sale every `interval` ms for `seconds` seconds into
// the program folder's file through the stock program's own store, as quorvel_stock's 销售填单 does.
// Used to measure how long the other program's event loop stalls while it follows the commits.
//   quorvel_busyshop <program folder> <seconds> [interval ms, default 2000]
#include "platform/Db.h"
#include "stock/TradeStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvel_busyshop <program folder> <seconds> [interval ms]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int seconds = QString::fromLocal8Bit(argv[2]).toInt();
    const int interval = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 2000;
    try {
        Db::open(QDir(folder).filePath(QStringLiteral("mylive.jxq")));
        Sale sale;
        {
            QSqlQuery goods = Db::exec(QStringLiteral("select splb, spmc from spkc order by id limit 1"));
            if (!Db::next(goods))
                throw DbError(QStringLiteral("no goods"));
            sale.splb = Db::text(goods.value(0));
            sale.spmc = Db::text(goods.value(1));
            // A statement left open holds its read: the next sale would wait on any commit since.
            goods.finish();
        }
        sale.srzh = Db::text(Db::scalar(QStringLiteral("select zhname from zhanghao order by id limit 1")));
        sale.xssl = 1;
        sale.xsjg = 1.25;
        sale.kehu = QStringLiteral("散客");
        QElapsedTimer clock;
        clock.start();
        int posted = 0;
        while (clock.elapsed() < qint64(seconds) * 1000) {
            sale.xsrq = QDate::currentDate();
            if (TradeStore::addSale(sale) != TradeSave::Done)
                throw DbError(QStringLiteral("the sale was refused"));
            ++posted;
            QThread::msleep(interval);
        }
        std::printf("%d sales posted\n", posted);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
