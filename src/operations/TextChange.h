#pragma once

#include <QString>

// One record's text before and after a change, as a preview shows it.
struct TTextChange {
    int RecNo = 0;
    QString Before;
    QString After;
};
