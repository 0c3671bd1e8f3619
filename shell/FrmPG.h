#pragma once
// Shows the guide article of a growth challenge: the maxims that carry the challenge's title.
// Loads once: showing it again only brings it forward.

#include <QWidget>

class QTextEdit;

class FrmPG : public QWidget
{
    Q_OBJECT
public:
    explicit FrmPG(QWidget* parent = nullptr);

    static const char* const NotFound;

    // Shows the default instance; a new one loads challenge `xiangdaoId`, an open one keeps its article.
    static FrmPG* showGuide(qint64 xiangdaoId);
    void loadGuide(qint64 xiangdaoId);

    QTextEdit* RichTextBox1;
};
