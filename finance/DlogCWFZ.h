#pragma once
// The fill-in template picker: the templates of one kind, filtered by category; a double-click
// hands the chosen one to the window that opened the picker (`chosen`) and closes the picker.

#include "finance/TemplateStore.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
namespace Ui {
struct IdChoice;
}

class DlogCWFZ : public QDialog
{
    Q_OBJECT
public:
    explicit DlogCWFZ(QWidget* parent = nullptr);

    int shouzhiMode = 0; // 0 income, 1 expense; set before FillSRLB

    void FillSRLB();           // category filter of the kind, then every template of it
    void Combo1_Click();       // lists the chosen category's templates
    void ListView1_DblClick(); // hand on the template and close
    void Command1_Click();     // "删除" the selected template, without a question

    QGroupBox* Frame1;
    QComboBox* Combo1;
    QTreeWidget* ListView1;
    QPushButton* Command1;

signals:
    void chosen(const FillTemplate& t);

private:
    QList<Ui::IdChoice> filterEntries() const; // 全部类别, then the categories of the kind, by id
    void fillTemplates();                      // the templates of the category chosen, nothing highlighted
    void followChanges();
};
