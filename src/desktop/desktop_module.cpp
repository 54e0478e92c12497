/*
 * Hands out the front end's entry points in one static table.
 */
#include "desktop/desktop_module.h"

extern "C" const desktop::DesktopModule* haulrush_module_desktop() {
    static const desktop::DesktopModule table{&desktop::displayAvailable, &desktop::run};
    return &table;
}
