#pragma once
// The fields of one goods, shared by the add and the modify dialog: name, category, average cost,
// quantity and note, with the add dialog's checks and the messages of a refused save.

#include <QDialog>
#include <optional>

#include "stock/GoodsStore.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class GoodsForm : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* Text1;  // name
    QComboBox* Combo1; // category
    QLineEdit* Text2;  // average cost
    QLineEdit* Text3;  // quantity
    QLineEdit* Text4;  // note
    QPushButton* Command1;

protected:
    GoodsForm(const char* name, const QString& title, const QString& saveCaption);
    // The goods as typed, or nullopt after the message of the first failing check.
    std::optional<Goods> checked();
    // The goods as the boxes show them, unchecked (numbers that do not parse read as 0); the
    // category as its box names it (typed, or the name of the entry picked).
    Goods shown() const;
    // The category picked, by id; 0 for a name typed (the store finds the category it names).
    qint64 categoryId() const;
    // Shows the message of a refused save; true when it was done.
    bool report(GoodsSave result);
    // Why the cost box holds no cost the goods may take; empty when it holds one.
    QString costRefusal() const;

    // The average cost as the modify dialog loaded it into Text2 (null in the add dialog).
    QString m_storedCost;
};
