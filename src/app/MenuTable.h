#pragma once
// The five menus of the main window: captions with their access keys, shortcuts and order.

#include <QKeySequence>
#include <QString>
#include <vector>

#include "play/Commands.h"

namespace xq {

struct MenuItem {
    std::optional<Cmd> cmd;  // none for a separator
    QString name;            // objectName: the command's name, or the separator's
    QString caption;
    QKeySequence shortcut;
};

struct Menu {
    QString name;
    QString caption;
    std::vector<MenuItem> items;
};

const std::vector<Menu>& MainMenus();

}  // namespace xq
