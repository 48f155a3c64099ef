// Pages attached to one model object, and the common kind of them that edits its name and comment.
#pragma once

#include "shell/DataExchange.h"
#include "shell/PropertyPage.h"

// A page for objects of one class, attached with SetObject and a callback of the page's kind.
template <class Object, class Callback>
class CObjectPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    // Writes back to the object attached before, then shows the new object's fields; a null object
    // leaves the page detached with the fields it showed.
    void SetObject(Object* object, Callback callback) {
        if (IsAttached())
            ApplyChanges();
        m_pObject = object;
        if (m_pObject)
            LoadFields();
        m_pfnCallback = callback;
        UpdateData(false);
    }
    Object* GetObject() const { return m_pObject; }
    bool IsAttached() const override { return m_pObject != nullptr; }

protected:
    // Copies the object's fields into the page's members.
    virtual void LoadFields() = 0;
    void Detach() override {
        m_pObject = nullptr;
        m_pfnCallback = nullptr;
    }

    Object* m_pObject = nullptr;
    Callback m_pfnCallback = nullptr;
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
        m_strName = this->m_pObject->GetName();
        m_strComment = this->m_pObject->GetComment();
    }
    void WriteFields(bool) override {
        this->m_pObject->SetName(m_strName);
        this->m_pObject->SetComment(m_strComment);
    }
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, IDC_NAME, m_strName);
        DDX_Text(dx, IDC_COMMENT, m_strComment);
    }
    void OnNameOrCommentChanged() override {
        if (!this->m_pfnCallback)
            return;
        this->UpdateData(true);
        this->m_pfnCallback(this->parentWidget(), &m_strName, &m_strComment);
    }

    Text m_strName;
    Text m_strComment;
};
