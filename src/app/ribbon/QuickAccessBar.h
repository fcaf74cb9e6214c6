#pragma once

#include <QToolBar>

class TActionRegistry;

// The quick-access toolbar "常用": a fixed row of small buttons for the most used commands.
class TQuickAccessBar : public QToolBar {
    Q_OBJECT

public:
    explicit TQuickAccessBar(const TActionRegistry &actions, QWidget *parent = nullptr);
};
