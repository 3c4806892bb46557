/*
 * Serves every dialog request through dialogs(), which returns the object installed with
 * setDialogs or else a QtDialogs built on the first call. QtDialogs shows modal Qt dialogs and
 * turns a cancel into an empty string, std::nullopt or false. ScriptedDialogs shows nothing. Each
 * request is appended to shown, and answers come in order from its queues, with a fallback once a
 * queue is empty.
 */
#include "widgets/uidialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zelvan::ui {

namespace {
// setDialogs only stores this pointer and never deletes it, so an installed object must outlive
// its installation.
Dialogs* g_current = nullptr;

template <typename T>
T takeFront(std::deque<T>& q, const T& fallback) {
  // Example: a queue {true} with fallback false gives true, then false for every later call.
  if (q.empty()) return fallback;
  const T v = q.front();
  q.pop_front();
  return v;
}
}  // namespace

Dialogs& dialogs() {
  static QtDialogs real;
  return g_current ? *g_current : real;
}

Dialogs* setDialogs(Dialogs* d) {
  // The previous object is returned so a caller can put it back; nullptr restores the Qt dialogs.
  Dialogs* prev = g_current;
  g_current = d;
  return prev;
}

void QtDialogs::message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  switch (kind) {
    case MessageKind::Warning: QMessageBox::warning(parent, title, text); break;
    case MessageKind::Error: QMessageBox::critical(parent, title, text); break;
    case MessageKind::Confirmation:
      // A confirmation message has only an Ok button, and its answer is not used.
      QMessageBox::question(parent, title, text, QMessageBox::StandardButtons(QMessageBox::Ok));
      break;
    case MessageKind::Information: QMessageBox::information(parent, title, text); break;
  }
}

bool QtDialogs::confirm(QWidget* parent, const QString& title, const QString& text) {
  return ask(parent, MessageKind::Confirmation, AnswerButtons::OkCancel, title, text);
}

bool QtDialogs::ask(QWidget* parent, MessageKind kind, AnswerButtons buttons, const QString& title,
                    const QString& text) {
  const bool yesNo = buttons == AnswerButtons::YesNo;
  const QMessageBox::StandardButton accept = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
  const QMessageBox::StandardButton refuse = yesNo ? QMessageBox::No : QMessageBox::Cancel;
  // Confirmation and any other kind keep the question icon.
  QMessageBox::Icon icon = QMessageBox::Question;
  if (kind == MessageKind::Warning) icon = QMessageBox::Warning;
  else if (kind == MessageKind::Error) icon = QMessageBox::Critical;
  else if (kind == MessageKind::Information) icon = QMessageBox::Information;
  QMessageBox box(icon, title, text, accept | refuse, parent);
  // The refusing button is the default, so Enter alone answers No or Cancel.
  box.setDefaultButton(refuse);
  // Only the accepting button gives true; any other way of closing the box gives false.
  return box.exec() == accept;
}

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                            const QString& defaultSuffix) {
  QFileDialog dlg(parent, title, dir, filter);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(defaultSuffix);
  // A cancelled dialog, or one with no selected file, gives an empty string; only the first
  // selected file is returned.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

std::optional<QString> QtDialogs::inputText(QWidget* parent, const QString& title, const QString& prompt,
                                            const QString& initial) {
  bool ok = false;
  const QString s = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
  // std::nullopt means a cancelled dialog, so an accepted empty text stays distinct from it.
  if (!ok) return std::nullopt;
  return s;
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial) {
  const QColor c = QColorDialog::getColor(initial, parent);
  // QColorDialog gives an invalid colour when cancelled, which becomes std::nullopt.
  if (!c.isValid()) return std::nullopt;
  return c;
}

QStringList ScriptedDialogs::messages() const {
  QStringList out;
  for (const auto& s : shown)
    if (s.what == QLatin1String("message") || s.what == QLatin1String("confirm")) out << s.text;
  return out;
}

void ScriptedDialogs::message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  // A message takes no answer from any queue.
  shown.push_back({QStringLiteral("message"), kind, title, text, AnswerButtons::OkCancel, parent});
}

bool ScriptedDialogs::confirm(QWidget* parent, const QString& title, const QString& text) {
  return ask(parent, MessageKind::Confirmation, AnswerButtons::OkCancel, title, text);
}

bool ScriptedDialogs::ask(QWidget* parent, MessageKind kind, AnswerButtons buttons, const QString& title,
                          const QString& text) {
  shown.push_back({QStringLiteral("confirm"), kind, title, text, buttons, parent});
  // Example: with confirmAnswers {false} and defaultConfirm true, the first question answers false
  // and every later one true.
  return takeFront(confirmAnswers, defaultConfirm);
}

QString ScriptedDialogs::openFile(QWidget* parent, const QString& title, const QString&, const QString& filter) {
  // The filter is recorded in the text slot and the directory is not recorded. openFile and
  // saveFile take their answers from the one fileAnswers queue, in call order.
  shown.push_back({QStringLiteral("openFile"), MessageKind::Information, title, filter, AnswerButtons::OkCancel, parent});
  return takeFront(fileAnswers, QString());
}

QString ScriptedDialogs::saveFile(QWidget* parent, const QString& title, const QString&, const QString& filter,
                                  const QString&) {
  shown.push_back({QStringLiteral("saveFile"), MessageKind::Information, title, filter, AnswerButtons::OkCancel, parent});
  return takeFront(fileAnswers, QString());
}

std::optional<QString> ScriptedDialogs::inputText(QWidget* parent, const QString& title, const QString& prompt,
                                                  const QString&) {
  shown.push_back({QStringLiteral("inputText"), MessageKind::Information, title, prompt, AnswerButtons::OkCancel, parent});
  // An empty queue answers std::nullopt, as a cancelled dialog would.
  return takeFront(textAnswers, std::optional<QString>());
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget* parent, const QColor&) {
  // No title or text is recorded and the initial colour is ignored; an empty queue answers
  // std::nullopt.
  shown.push_back({QStringLiteral("chooseColor"), MessageKind::Information, QString(), QString(), AnswerButtons::OkCancel, parent});
  return takeFront(colorAnswers, std::optional<QColor>());
}

}  // namespace zelvan::ui
