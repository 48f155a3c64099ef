// Pages attached to one model object, and the common kind of them that edits its name and comment.
#pragma once

#include "shell/DataExchange.h"
#include "shell/PropertyPage.h"

// The callback of a page that tells the main window nothing.
using NoCallback = void (*)();

// A page for objects of one class, attached with SetObject and a callback of the page's kind.
template <class Object, class Callback = NoCallback>
class CObjectPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    // Writes back to the object attached before, then shows the new object's fields; a null object
    // leaves the page detached with the fields it showed.
    void SetObject(Object* object, Callback callback = nullptr) {
        if (IsAttached())
            ApplyChanges();
        object_ = object;
        if (object_)
            LoadFields();
        callback_ = callback;
        UpdateData(false);
    }
    Object* GetObject() const { return object_; }
    bool IsAttached() const override { return object_ != nullptr; }

protected:
    // Copies the object's fields into the page's members.
    virtual void LoadFields() = 0;
    void Detach() override {
        object_ = nullptr;
        callback_ = nullptr;
    }

    Object* object_ = nullptr;
    Callback callback_ = nullptr;
};

// A page that edits the name (1003) and the comment (1004) of its object, and tells the main window
// of every change of either while the user types; the object changes only when the page is left.
template <class Object>
class CNamedObjectPage : public CObjectPage<Object, NameChangedCallback> {
    using Base = CObjectPage<Object, NameChangedCallback>;

public:
    using Base::Base;

protected:
    void LoadFields() override {
        name_ = this->object_->GetName();
        comment_ = this->object_->GetComment();
    }
    void WriteFields(bool) override {
        this->object_->SetName(name_);
        this->object_->SetComment(comment_);
    }
    void DoDataExchange(CDataExchange& dx) override { ExchangeNameAndComment(dx); }
    void ExchangeNameAndComment(CDataExchange& dx) {
        DDX_Text(dx, IDC_NAME, name_);
        DDX_Text(dx, IDC_COMMENT, comment_);
    }
    // Reads only the two fields the main window is told of: another field that fails validation is
    // reported when the page is left, never at a keystroke in the name, which would take the focus
    // away from the name and send the next keystrokes into that field.
    void OnNameOrCommentChanged() override {
        if (!this->callback_)
            return;
        CDataExchange dx(this, true);
        ExchangeNameAndComment(dx);
        this->callback_(this->parentWidget(), &name_, &comment_);
    }

    Text name_;
    Text comment_;
};
