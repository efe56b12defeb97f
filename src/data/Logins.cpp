#include "data/Logins.h"

#include <algorithm>

namespace Logins {
namespace {
bool g_waiting = true;
}

int waitMsAfter(int failures)
{
    if (!g_waiting || failures <= 0) { return 0; }
    return 1000 << std::min(failures - 1, 3);
}

void setWaiting(bool on)
{
    g_waiting = on;
}

}
