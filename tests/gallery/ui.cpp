// Gallery entries of ui/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"

#include "platform/Seams.h"
#include "ui/DlgFile.h"

GALLERY_ENTRY(DlgFile, "DlgFile", [] {
    auto* dialog = new DlgFile;
    dialog->FileExt = QStringLiteral(".txt");
    dialog->show();
    dialog->setFolder(ProgramFolder::path());
    return dialog;
})
