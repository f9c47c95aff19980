#pragma once
// The five menus of the main window: captions with their access keys, shortcuts and order.

#include <QKeySequence>
#include <QString>
#include <vector>

#include "play/Commands.h"

namespace xq {

struct MenuItem {
    std::optional<Cmd> cmd;  // none for a separator or a submenu
    QString name;            // objectName: the command's name, the separator's or the submenu's
    QString caption;
    QKeySequence shortcut;
    std::vector<MenuItem> submenu;  // the items of a submenu
};

struct Menu {
    QString name;
    QString caption;
    std::vector<MenuItem> items;
};

const std::vector<Menu>& MainMenus();

}  // namespace xq
