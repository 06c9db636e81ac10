/*
 * Switches the menus among a node's direct children; menus nested deeper keep their state.
 */
#include "ui/MenuTouch.h"

#include "menu/Menu.h"

void MenuTouch::toggleMenuTouchFrom(eng::Node* node, bool enabled) {
    if (!node) return;
    for (eng::Node* child : node->getChildren())
        if (eng::Menu* menu = dynamic_cast<eng::Menu*>(child)) menu->setEnabled(enabled);
}
