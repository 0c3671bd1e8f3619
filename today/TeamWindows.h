#pragma once
// The three windows of the team platform. The platform does not exist: the windows are empty and
// only close.

#include <QDialog>
#include <QWidget>

class FrmTeam : public QWidget
{
    Q_OBJECT
public:
    explicit FrmTeam(QWidget* parent = nullptr);
};

class DlogNetLogin : public QDialog
{
    Q_OBJECT
public:
    explicit DlogNetLogin(QWidget* parent = nullptr);
};

class DlogNetDownRenwu : public QWidget
{
    Q_OBJECT
public:
    explicit DlogNetDownRenwu(QWidget* parent = nullptr);
};
