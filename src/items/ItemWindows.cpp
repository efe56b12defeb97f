#include "items/ItemWindows.h"

#include "items/FrmHitungUlang.h"
#include "items/ItemKinds.h"
#include "shell/WindowRegistry.h"

void registerItemWindows()
{
    using WindowRegistry::Kind;
    registerItemListWindows();   // 13, 16, 17, 18; opening stock opens from a list's "&Set Qnt"
    WindowRegistry::add(42, Kind::Modal, [](QWidget *main) { return new TFrHitungUlang(main); });
}
