// Looking up a control by its object name, where the name is all the code
// has (an item of a menu another part builds). A name that finds nothing
// is a defect of the code that names it: it is reported on the
// "zelvan.controls" logging category, never passed over in silence.
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(zelvanControls)

namespace zelvan::ui {

// Reports a control that `root` was expected to hold under `name`.
void reportMissingControl(const QObject* root, const QString& name);

template <class T>
T* namedControl(const QObject* root, const QString& name) {
  T* control = root ? root->findChild<T*>(name) : nullptr;
  if (!control) reportMissingControl(root, name);
  return control;
}

}  // namespace zelvan::ui
