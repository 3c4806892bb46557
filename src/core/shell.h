// IShell: what a feature may ask of the application's shell.
//
// A feature builds into the shell's pages and areas, talks to the device
// through the shell's link, and reaches the shell's other windows by their
// class. Whatever else a feature needs from the application (names,
// memory lists, the model table, ...) it declares as an interface of its
// own, which the shell implements and offers as a service. Another
// feature is reached by its class, through a typed interface that feature
// declares, once every feature is built (TFeature::connectPeers).
#pragma once

#include <QMetaObject>
#include <typeinfo>
#include <vector>

class QMainWindow;
class QTableWidget;
class QWidget;
class TZelvan_d;

namespace zelvan::core {

class TBlockRoles;
class TFeature;
class TModelItems;

// The sheets of the main window's page control that features build into.
enum class ShellPage {
  Input,
  Output,
  ImageMain,
  ImagePreview,
  Audio,
  Transition,
  Effects,
  OptionalMain,
  OptionalPreview,
  LogosMain,
  LogosPreview,
};

class IShell {
 public:
  virtual ~IShell() = default;

  // The device link.
  virtual TZelvan_d* link() const = 0;
  // The main window: the parent of the panels and the owner of the menu bar.
  virtual QMainWindow* mainWindow() const = 0;
  // A sheet of the main page control, wherever an operating mode has put it.
  virtual QWidget* page(ShellPage which) const = 0;
  // The input row's area above the page control, and the control area beside it.
  virtual QWidget* inputArea() const = 0;
  virtual QWidget* controlArea() const = 0;
  // The main window's status grid.
  virtual QTableWidget* statusGrid() const = 0;
  // The blocks the operating modes move, by role: features publish theirs
  // and declare the places of the blocks their windows host.
  virtual TBlockRoles& blockRoles() = 0;
  // The controls that follow the reported model, by kind: features declare
  // theirs and the model layout applies its rules to them.
  virtual TModelItems& modelItems() = 0;

  // One of the other windows the program entry created, by its class;
  // nullptr when the program runs without it.
  template <class T>
  T* window() const {
    return static_cast<T*>(windowOf(T::staticMetaObject));
  }
  // A service the shell offers: an interface a feature declares and the
  // shell implements; nullptr when the shell does not offer it.
  template <class T>
  T* service() const {
    return static_cast<T*>(serviceOf(typeid(T)));
  }
  // Another feature by its class; nullptr when it is not there.
  template <class T>
  T* feature() const {
    for (TFeature* f : features())
      if (T* t = dynamic_cast<T*>(f)) return t;
    return nullptr;
  }
  virtual std::vector<TFeature*> features() const = 0;

 protected:
  virtual QObject* windowOf(const QMetaObject& type) const = 0;
  virtual void* serviceOf(const std::type_info& type) const = 0;
};

}  // namespace zelvan::core
