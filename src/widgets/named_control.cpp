/*
 * Defines the zelvan.controls logging category and logs, at critical level, each control name that
 * findChild did not find.
 */
#include "widgets/named_control.h"

Q_LOGGING_CATEGORY(zelvanControls, "zelvan.controls")

namespace zelvan::ui {

void reportMissingControl(const QObject* root, const QString& name) {
  // A null root is logged as "(nothing)" instead of an object name.
  qCCritical(zelvanControls) << "no control named" << name << "under"
                             << (root ? root->objectName() : QStringLiteral("(nothing)"));
}

}  // namespace zelvan::ui
