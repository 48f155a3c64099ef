// The program's pictures, compiled in from res/icons.
#pragma once

#include <QIcon>
#include <QString>

// The resource path of a picture by its file name ("app.png"); the pictures are registered at the
// first call, so that any caller may come first.
QString IconPath(const QString& fileName);

// The picture of a kind of tree node (CKorvandelDlg::NodeImage); the pictures of the design objects
// are those of their Type, so lists of objects show the same pictures as the tree. An empty icon for
// a number without a picture.
QIcon NodeIcon(int image);
