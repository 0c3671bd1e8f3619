#pragma once
// Adding a contact: relation name (required), name, sex, numbers, addresses and relation category.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Dlogaddrj : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogaddrj(QWidget* parent = nullptr);

    void Command1_Click(); // 添加: saves and closes

    QLineEdit* Text7;
    QLineEdit* Text2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QComboBox* Combo1;
    QPushButton* Command1;

signals:
    void added(); // a contact was saved
};
