#include "stock/StockStartup.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Indexes.h"
#include "platform/Seams.h"
#include "stock/MDIForm1.h"
#include "stock/StockUi.h"
#include "stock/TradeStore.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QFileInfo>

namespace StockStartup {

bool openDatabase()
{
    const QString file = ProgramFolder::file(QStringLiteral("mylive.jxq"));
    const QFileInfo info(file);
    if (!info.isFile() || info.size() == 0) {
        msgInfo(QStringLiteral("找不到数据库文件%1，请先运行时间管理软件或把数据库文件放到程序文件夹中！")
                    .arg(file));
        return false;
    }
    // The database cannot be read where its -wal and -shm files cannot be made beside it.
    if (!ProgramFolder::writable()) {
        msgInfo(ProgramFolder::notWritableText());
        return false;
    }
    // A file of the other program that lacks the goods table is not ours to write.
    if (!guarded([&] { Db::open(file, QStringLiteral("spkc")); }))
        return false;
    Indexes::atOpen();
    TradeStore::followAccountRenames();
    return true;
}

MDIForm1* showFrame()
{
    // quorvel_time writes accounts, money records and categories, contacts, and the account names
    // of purchases and sales.
    OtherWrites::setAnnouncement([](const Db::Changes& changes) {
        if (OtherWrites::touchesMoney(changes))
            emit hub().moneyChanged();
        if (OtherWrites::touchesContacts(changes))
            emit hub().contactsChanged();
        if (OtherWrites::touchesStock(changes))
            emit hub().stockChanged();
    });
    MDIForm1* frame = Windows::get<MDIForm1>();
    StockUi::showCentred(frame);
    return frame;
}

} // namespace StockStartup
