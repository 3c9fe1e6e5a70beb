#pragma once

#include <QSize>
#include <vector>

#include "vadilanguage/core/ShownTexts.h"

class QWidget;

namespace VadiLanguage {

// Lays a window out as it shows at size, without putting it on a screen: each layout gives its
// widgets their places for the texts they have now, and the window keeps that size even where they
// would need more. Call it again once texts have changed.
void LayOutAtSize(QWidget& window, QSize size);

// Every text of the window that a path of the Qt bridge reaches (Window.object.property, the first
// object of its name), each measured by its widget in the widget's font, as the window shows it now:
// in the window's picture (below its title), and in a picture of each menu of its menu bar and of
// their submenus, named after the window and the menu (OrderWindow.menuFile). A text on a widget
// that is hidden (a tab page not shown among them) or has no size is not in a picture and says so.
// NeededWidth and NeededHeight are the least size the window's layout needs for these texts.
TWindowTexts ShownTexts(QWidget& window);

// The widgets of those pictures, in the order of TWindowTexts::Pictures.
std::vector<QWidget*> PictureWidgets(QWidget& window);

}  // namespace VadiLanguage
