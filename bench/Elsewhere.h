#pragma once
// Another program's connection to the run's database. What it commits reaches the program under test
// only as the other program's commits do: through the program's own look at the file
// (OtherWrites::check). When it goes it takes back what it wrote, so the operations after it meet the
// rows as generated.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Elsewhere
{
public:
    Elsewhere();
    ~Elsewhere();
    Elsewhere(const Elsewhere&) = delete;
    Elsewhere& operator=(const Elsewhere&) = delete;

    // Runs `work` in one transaction and commits it.
    void commit(const std::function<void()>& work);
    // Runs one statement; after an insert, returns the id of the row it added.
    qint64 exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // `column` of row `id` of `table` goes back to what it holds now when this connection goes.
    void keep(const QString& table, const QString& column, qint64 id);

private:
    void takeBack();

    struct Kept
    {
        QString table;
        QString column;
        qint64 id;
        QVariant value;
    };
    QString m_name;
    QList<QPair<QString, qint64>> m_lastIds; // each table's last row when this connection opened
    QList<Kept> m_kept;
};
