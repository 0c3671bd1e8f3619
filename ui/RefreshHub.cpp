/*
 * Hands every caller the same hub, built on first call.
 */
#include "ui/RefreshHub.h"

RefreshHub& RefreshHub::instance()
{
    static RefreshHub hub;
    return hub;
}
