#include "shell/Icons.h"

// Outside any namespace: the registration function that the resource compiler generates lives there.
static void RegisterIcons() {
    Q_INIT_RESOURCE(Icons);
}

QString IconPath(const QString& fileName) {
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/icons/") + fileName;
}
