#include "shell/Icons.h"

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

QIcon NodeIcon(int image) {
    static const char* const kFiles[] = {
        nullptr,   "machine.png", "variable.png", "worldin.png", "worldout.png", "state.png",  "design.png",
        "run.png", "branch.png",  "onenter.png",  "onexit.png",  "options.png",  "browse.png", "textual.png",
    };
    if (image < 0 || image >= static_cast<int>(std::size(kFiles)) || !kFiles[image])
        return {};
    return QIcon(IconPath(QLatin1String(kFiles[image])));
}
