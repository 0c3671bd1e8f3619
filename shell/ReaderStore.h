#pragma once
// Reads of the article file magazine.mdb (table news). The guide articles are guide content
// (GuideContentStore::article).
// magazine.mdb is a second file: it gets a read-only connection of its own, never the process one.

#include <QList>
#include <QString>
#include <optional>

// One open read-only connection to magazine.mdb; closed when the object goes. Throws DbError.
class MagazineConnection
{
public:
    explicit MagazineConnection(const QString& file = defaultFile());
    ~MagazineConnection();
    MagazineConnection(const MagazineConnection&) = delete;
    MagazineConnection& operator=(const MagazineConnection&) = delete;

    QString name() const { return m_name; }
    // magazine.mdb in the program folder.
    static QString defaultFile();

private:
    QString m_name;
};

namespace ReaderStore {

// The search fields in the order of the search window's list; All ignores the keyword.
enum class NewsField { All, Title, Author, Magazine, Content };

struct NewsRow
{
    qint64 id = 0;
    QString title;
    QString author;
    QString magazine;
};

struct Article
{
    QString title;
    QString content;
};

// Articles, newest first; every article for All, else those whose field contains `keyword`.
QList<NewsRow> searchNews(const MagazineConnection& db, NewsField field, const QString& keyword);
// The article with that id, if any.
std::optional<Article> article(const MagazineConnection& db, qint64 id);

} // namespace ReaderStore
