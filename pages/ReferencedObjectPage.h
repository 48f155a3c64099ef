// The common part of the variable page and the world object page.
#pragma once

#include "model/Variable.h"
#include "shell/ObjectPage.h"

// A page of a variable or a world object. Besides name and comment it shows the methods that the
// object supports and the dotted path of every design object that refers to it; both texts are made
// when the page is filled and are never written back.
class CReferencedObjectPage : public CNamedObjectPage<CVariable> {
    Q_OBJECT

public:
    using CNamedObjectPage::CNamedObjectPage;

    // The title; the methods box at the left edge, reaching down to the bottom edge; the references
    // box beside it, reaching to the right and bottom edges.
    void LayoutControls() override;

protected:
    void LoadFields() override;
    void ExchangeMethodsAndReferences(CDataExchange& dx);

private:
    Text methods_;
    Text references_;
};
