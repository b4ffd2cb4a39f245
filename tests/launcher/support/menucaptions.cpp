#include "menucaptions.h"

#include "catalogue/cataloguemenu.h"

#include <QAction>
#include <QMenu>

QStringList designCaptions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-")
                                              : quillfare::CatalogueMenu::designCaption(action));
    return captions;
}
