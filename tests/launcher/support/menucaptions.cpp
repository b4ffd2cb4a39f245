#include "menucaptions.h"

#include "catalogue/cataloguemenu.h"

#include <QAction>
#include <QMenu>

namespace {

template <typename Caption> QStringList captions(const QMenu *menu, Caption caption)
{
    QStringList all;
    for (const QAction *action : menu->actions())
        all.append(action->isSeparator() ? QStringLiteral("-") : caption(action));
    return all;
}

} // namespace

QStringList designCaptions(const QMenu *menu)
{
    return captions(menu, &quillfare::CatalogueMenu::designCaption);
}

QStringList currentCaptions(const QMenu *menu)
{
    return captions(menu, [](const QAction *action) { return action->text(); });
}
