#include "shell/MenuPopup.h"

#include <QAction>
#include <QMenu>

#include "res/Strings.h"
#include "shell/ModalScope.h"
#include "shell/QtText.h"

void CMenuPopup::AddItem(unsigned command, unsigned stringId, bool enabled, bool checked) {
    entries_.push_back({command, stringId, enabled, checked});
}

void CMenuPopup::AddSeparator() {
    if (!entries_.empty() && !entries_.back().IsSeparator())
        entries_.push_back({});
}

unsigned CMenuPopup::Track(QWidget* owner, const QPoint& position) const {
    QMenu menu(owner);
    for (const MenuEntry& entry : entries_) {
        if (entry.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(kv::ToQString(LoadText(entry.stringId)));
        action->setData(entry.command);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
    }
    const QAction* chosen = nullptr;
    {
        const ModalScope scope;
        chosen = menu.exec(position);
    }
    return chosen ? chosen->data().toUInt() : 0;
}
