/*
 * Prepares the application object, translations, window rules and message caption before
 * Startup::begin(), which may already show a message, then opens the login window and runs the
 * event loop.
 */
#include "platform/QtChinese.h"
#include "platform/Seams.h"
#include "platform/SingleInstance.h"
#include "shell/Startup.h"
#include "ui/OtherWrites.h"
#include "ui/WindowRules.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvel_time"));
    installQtChinese();
    Ui::installWindowRules();
    MessageBox::setCaption(QStringLiteral("Quorvel时间管理软件"));
    // Held in a local of main so that it outlives the event loop.
    const std::unique_ptr<SingleInstance> lock = Startup::begin();
    if (!lock)
        return 0;
    Startup::showFirstWindow();
    OtherWrites::watch(); // what quorvel_stock writes meanwhile
    return app.exec();
}
