#pragma once
// What the other program writes into the shared file, announced through the refresh hub as if a
// window of this program had written it: lists refill, boxes the user left alone follow. The
// program says which hub signals cover what the other one wrote, by the tables it changed. Only this
// process's connection and the file's change board are asked (Db::changesElsewhere), never the files
// themselves.

#include "platform/Db.h"

#include <functional>

namespace OtherWrites {

// The hub signals for what the other program wrote; the last one set holds.
void setAnnouncement(std::function<void(const Db::Changes&)> announce);

// The kinds of data the hub's signals stand for, by the tables their windows read.
bool touchesMoney(const Db::Changes& changes);    // accounts, money records, their kinds, budgets
bool touchesContacts(const Db::Changes& changes); // contacts, their categories and notes
bool touchesStock(const Db::Changes& changes);    // goods, their categories, purchases, sales, losses
bool touchesTasks(const Db::Changes& changes);    // tasks and their repeats
bool touchesTaskCategories(const Db::Changes& changes);
bool touchesPlans(const Db::Changes& changes); // mission, roles, goals, long-term goals
bool touchesNotes(const Db::Changes& changes); // notes, their categories, their links to goals
bool touchesJournal(const Db::Changes& changes); // the morning journal's guides and answers

// Asks the connection now: when another program committed since the last look, announces it and is
// true. A modal dialog's own loop (exec()) looks as the main loop does, for the dialog and the
// windows behind it, so code opening one holds no rows across its exec(). While a message box, a
// question, a menu or any other nested loop waits it does not: the code that opened it may still hold
// rows of the lists a refill frees; the change waits for the next look once it closes. A look never
// runs inside another.
bool check();

// Looks whenever a window of this program becomes active, and every second while it runs.
void watch();

} // namespace OtherWrites
