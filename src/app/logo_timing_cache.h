// The logo timing file as the store estimate uses it: read when a store
// needs it and kept while the file stays the same (same size, same
// modification time), so the size reports of a store, which come in pairs
// and repeat, do not read the file again each time.
#pragma once

#include <QString>
#include <optional>

#include "app/settings_files.h"

namespace zelvan::app {

class TLogoTimingCache {
 public:
  // The file of `dir`, written anew (Tempo 240) when it is missing.
  const IniLines& file(const QString& dir, bool embeddedRecordFrame);
  // TempsDoublerEDSEBLMODE2 of the file last read; empty when it could
  // not be written (as the missing key reads).
  QString doublerFlag() const {
    return file_ && size_ >= 0 ? file_->value(QStringLiteral("TempsDoublerEDSEBLMODE2")) : QString();
  }
  // The next use reads the file again (after the application wrote it).
  void invalidate() { file_.reset(); }
  // How many times the file was read or created.
  int reads() const { return reads_; }

 private:
  std::optional<IniLines> file_;
  QString path_;
  qint64 modified_ = -1;  // nanoseconds since the epoch
  qint64 size_ = -1;
  int reads_ = 0;
};

}  // namespace zelvan::app
