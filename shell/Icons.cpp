#include "shell/Icons.h"

#include <array>
#include <iterator>

// Outside any namespace: the registration function that the resource compiler generates lives there.
static void RegisterIcons() {
    Q_INIT_RESOURCE(Icons);
}

QString IconPath(const QString& fileName) {
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/icons/") + fileName;
}

// Every picture is read once: the tree of a large design shows thousands of them.
QIcon NodeIcon(int image) {
    static const char* const kFiles[] = {
        nullptr,   "machine.png", "variable.png", "worldin.png", "worldout.png", "state.png",  "design.png",
        "run.png", "branch.png",  "onenter.png",  "onexit.png",  "options.png",  "browse.png", "textual.png",
    };
    static std::array<QIcon, std::size(kFiles)> icons;
    if (image < 0 || image >= static_cast<int>(std::size(kFiles)) || !kFiles[image])
        return {};
    QIcon& icon = icons[static_cast<std::size_t>(image)];
    if (icon.isNull())
        icon = QIcon(IconPath(QLatin1String(kFiles[image])));
    return icon;
}
