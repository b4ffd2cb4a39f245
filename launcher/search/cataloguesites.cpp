#include "cataloguesites.h"

#include "catalogue/accesskeys.h"
#include "catalogue/cataloguetree.h"
#include "common/textfold.h"

#include <QStringList>

namespace quillfare {
namespace {

void collect(std::span<const TCatalogueNode> nodes, QStringList &path,
             std::vector<CatalogueSite> &sites)
{
    for (const TCatalogueNode &node : nodes) {
        const QString caption = captionPlainText(node.captionView().toString());
        if (node.isSubmenu()) {
            path.append(caption);
            collect(node.childNodes(), path, sites);
            path.removeLast();
        } else if (node.kind == TCatalogueNode::Kind::Entry && !node.isInert()) {
            const QString target = node.targetView().toString();
            sites.push_back({caption, path.join(QStringLiteral(" \u203a ")), target,
                             common::foldText(caption), common::foldText(target)});
        }
    }
}

} // namespace

const std::vector<CatalogueSite> &catalogueSites()
{
    static const std::vector<CatalogueSite> sites = [] {
        std::vector<CatalogueSite> all;
        QStringList path;
        collect(catalogueRoots(), path, all);
        // The two fixed sites below the catalogue.
        const auto fixed = [&all](const QString &caption, const QString &above,
                                  const char16_t *target) {
            const QString address = QString::fromUtf16(target);
            all.push_back(
                {caption, above, address, common::foldText(caption), common::foldText(address)});
        };
        fixed(QStringLiteral("Acerca"), QStringLiteral("Información"), aboutPageTarget);
        fixed(QStringLiteral("Descubre Internet"), QString(), webPortalTarget);
        return all;
    }();
    return sites;
}

} // namespace quillfare
