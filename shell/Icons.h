// The program's pictures, compiled in from res/icons.
#pragma once

#include <QString>

// The resource path of a picture by its file name ("app.png"); the pictures are registered at the
// first call, so that any caller may come first.
QString IconPath(const QString& fileName);
