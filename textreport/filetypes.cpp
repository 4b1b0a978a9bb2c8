#include "textreport/filetypes.h"

FileTypeSet FileTypes;

void declareFileTypes()
{
    if (!FileTypes.all.isEmpty())
        return;
    FileType &text = FileTypes.Text;
    text.name = QStringLiteral("text");
    text.extensions = {};
    text.macType = QStringLiteral("TEXT");
    text.macCreator = QStringLiteral("R*ch"); // BBEdit, so a Mac opens reports there
    text.mimeType = QString();
    text.imported = true;
    text.conformsTo = {};
    FileTypes.all.append(text);
}
