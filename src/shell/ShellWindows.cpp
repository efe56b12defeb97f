// The administration windows of the main menu.
#include "shell/FrmAturanPPN.h"
#include "shell/FrmBackup.h"
#include "shell/FrmLockPeriod.h"
#include "shell/FrmPersetujuan.h"
#include "shell/FrmRiwayat.h"
#include "shell/MyMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmSetupperiode.h"
#include "shell/frmSetupperusahaan.h"

// Binds the administration command numbers to their windows; a later add with the same number
// replaces the binding made here.
void registerShellWindows()
{
    using WindowRegistry::Kind;
    // Modal windows get the main window as their parent.
    WindowRegistry::add(1, Kind::Modal, [](QWidget *main) { return new TFrSetupMenu(main); });
    WindowRegistry::add(2, Kind::Modal, [](QWidget *main) { return new TfrSetUpPeriode(main); });
    WindowRegistry::add(5, Kind::Modal, [](QWidget *main) { return new TFrLockPeriod(main); });
    WindowRegistry::add(6, Kind::Modal, [](QWidget *main) { return new TfrSetUpPerusahaan(main); });
    WindowRegistry::add(7, Kind::Modal, [](QWidget *main) { return new TFrAturanPPN(main); });
    // Child factories ignore the main window, and the window is created without a parent.
    WindowRegistry::add(8, Kind::Child, [](QWidget *) { return new TFrPersetujuan; });
    // These two numbers come from constants of their own window classes.
    WindowRegistry::add(BackupCommand, Kind::Modal, [](QWidget *main) { return new TFrBackup(main); });
    WindowRegistry::add(TFrRiwayat::Command, Kind::Child, [](QWidget *) { return new TFrRiwayat; });
}
