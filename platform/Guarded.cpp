/*
 * Turns an exception from a handler's work into one message box and a false result.
 */
#include "platform/Guarded.h"

#include "platform/Db.h"
#include "platform/Seams.h"

QString failureText(const QString& detail)
{
    return QStringLiteral("数据库操作没有完成，数据没有被修改。\n%1").arg(detail);
}

bool guarded(const std::function<void()>& work, QWidget* parent)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        // Caught before its base class, keeping the QString message undecoded.
        msgInfo(failureText(e.message()), parent);
    } catch (const std::exception& e) {
        msgInfo(failureText(QString::fromLocal8Bit(e.what())), parent);
    }
    return false;
}
