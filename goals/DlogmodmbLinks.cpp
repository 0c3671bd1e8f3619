// The goal editor's knowledge and file tabs: linked knowledge notes and linked files.
#include "goals/Dlogmodmb.h"

void Dlogmodmb::buildLinkTabs() {}

void Dlogmodmb::Fill2Renwu() {}

void Dlogmodmb::FillFileList() {}
