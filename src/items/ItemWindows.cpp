#include "items/ItemWindows.h"

#include "items/FrmHitungUlang.h"
#include "shell/WindowRegistry.h"

void registerItemWindows()
{
    using WindowRegistry::Kind;
    WindowRegistry::add(42, Kind::Modal, [](QWidget *main) { return new TFrHitungUlang(main); });
}
