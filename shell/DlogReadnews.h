#pragma once
// Shows one article of magazine.mdb. Loads its article once: showing it again only brings it forward.

#include <QWidget>

class QTextEdit;

class DlogReadnews : public QWidget
{
    Q_OBJECT
public:
    explicit DlogReadnews(QWidget* parent = nullptr);

    // Shows the default instance; a new one loads article `id`, an open one keeps its article.
    static DlogReadnews* showArticle(qint64 id);
    // Reads the article into the window.
    void loadArticle(qint64 id);
    // The article text as shown: "<BR>" becomes a line break, "/news" gets the site's address.
    static QString displayText(const QString& content, const QString& siteAddress);

    QTextEdit* RichTextBox1;
};
