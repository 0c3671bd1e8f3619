/*
 * Creates the one shared hub on first use and returns it.
 */
#include "shell/RefreshHub.h"

RefreshHub& RefreshHub::instance()
{
    static RefreshHub hub;
    return hub;
}
