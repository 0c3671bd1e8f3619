#pragma once
// The small pictures of the home lists, the today bar and the challenge list.

#include <QIcon>

namespace TodayIcons {

// 1..4 quadrants, 5 done, 6 given up, 7..9 key task 1..3, 10 open, 11 done, 12 given up (today bar);
// an empty icon for anything else.
QIcon icon(int number);
// The challenge list: open or done.
QIcon challenge(bool done);

} // namespace TodayIcons
