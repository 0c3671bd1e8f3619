// The walk's windows of shell/: the picture guide.

#include "Walk.h"

#include "shell/FrmAD.h"
#include "ui/Windows.h"

namespace Walk {

namespace {

// Each at its place in the walk (Entry::place).
const Registered registered{
    {45, "软件图文使用教程", -1, [](Ids&) {},
     [](const Ids&) {
         auto* w = Windows::get<FrmAD>();
         w->show();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.held = [w] { return heldId(w->ListView1); };
         Box topic;
         topic.name = "图文";
         topic.read = [w] { return QString::number(w->shownTopic()); };
         topic.expect = [](qint64 held, const Row&) { return QString::number(held); };
         // Letting go of a topic leaves its picture on screen: there is nothing to act on.
         topic.idle = [](const QString&) { return true; };
         v.boxes = {topic};
         k.views = {v};
         return k;
     }},
};

} // namespace
} // namespace Walk
