#pragma once
// gui::CPackageManager, least form: owns the GUI packages. The start-up makes the default
// package, the one GUI documents fall back to; loading packages from "gui_" packs comes
// with the GUI data binding subsystem.
namespace gui {

class CPackage;

class CPackageManager {
 public:
  // Makes the default package once; later calls answer the same one. Never null.
  static CPackage* CreateDefaultPackage();
  // The default package; null before CreateDefaultPackage or after DestroyDefaultPackage.
  static CPackage* GetDefaultPackage();
  // Deletes the default package; nothing when none exists.
  static void DestroyDefaultPackage();
};

}  // namespace gui
