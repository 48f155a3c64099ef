// A popup menu built entry by entry, with the separators kept where they separate something.
#pragma once

#include <vector>

class QPoint;
class QWidget;

struct MenuEntry {
    unsigned command = 0;  // 0 for a separator
    unsigned stringId = 0;
    bool enabled = true;
    bool checked = false;

    bool IsSeparator() const { return command == 0; }
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// The entries are plain data until the menu is shown, so that what a menu holds can be checked without
// showing it.
class CMenuPopup {
public:
    // An item with the text of the string id; greyed when not enabled.
    void AddItem(unsigned command, unsigned stringId, bool enabled = true, bool checked = false);
    // A separator, unless the menu is empty or its last entry is a separator already.
    void AddSeparator();

    const std::vector<MenuEntry>& Entries() const { return entries_; }

    // Shows the menu with its top-left corner at the point (global coordinates) and waits for the user:
    // the chosen command, 0 when the menu was dismissed.
    unsigned Track(QWidget* owner, const QPoint& position) const;

private:
    std::vector<MenuEntry> entries_;
};
