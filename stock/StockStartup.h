#pragma once
// Start-up of quorvel_stock, apart from main() so tests can drive it: no login and no single-copy
// check; the database is the one quorvel_time uses, and this program never builds it.

class MDIForm1;

namespace StockStartup {
// Opens <program folder>/mylive.jxq. A missing or empty file, a folder that cannot be written, or a
// file that is not the program's database, is refused with a message (nothing is created); false then.
bool openDatabase();
// Shows the frame, centred on the screen, on the stock window.
MDIForm1* showFrame();
} // namespace StockStartup
