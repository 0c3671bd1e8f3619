/*
 * Sets up texts, window rules and message caption before opening the database, so later windows
 * find them in place; a failed opening ends the process with 1.
 */
#include "platform/QtChinese.h"
#include "platform/Seams.h"
#include "stock/StockStartup.h"
#include "stock/StockUi.h"
#include "ui/OtherWrites.h"
#include "ui/WindowRules.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvel_stock"));
    installQtChinese();
    Ui::installWindowRules();
    MessageBox::setCaption(StockUi::caption());
    if (!StockStartup::openDatabase())
        return 1;
    StockStartup::showFrame();
    OtherWrites::watch(); // what quorvel_time writes meanwhile
    return app.exec();
}
