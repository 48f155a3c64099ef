// What the main window asks of the page that it shows in its page area.
#pragma once

#include <QWidget>

// A page edits one model object through copies of its fields. The model changes only when the page
// writes those copies back: when it is detached before it goes, and when the main window needs the
// model to be complete before it asks whether to save.
class CPropertyPage : public QWidget {
public:
    using QWidget::QWidget;

    // Writes the page's fields into the object and lets the object go.
    virtual void ApplyChanges() = 0;
    // Writes the page's fields into the object and stays attached.
    virtual void CommitChanges() = 0;
};
