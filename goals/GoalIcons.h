#pragma once
// The small pictures of the goal windows, drawn once: the role star, the goal state marks and the
// progress panel's close box.

class QIcon;
class QPixmap;

namespace GoalIcons {
const QIcon& star();
const QIcon& tick();     // done
const QIcon& cross();    // given up, and any other state where a list says so
const QIcon& triangle(); // open
const QPixmap& closeBox();
// The state mark of a goal list row: 0 triangle, 1 tick, 2 cross; null for other values.
QIcon stateIcon(int zhuangtai);
} // namespace GoalIcons
