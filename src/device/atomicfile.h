// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelvan {

// Writes the data to a temporary file beside the target and renames it over
// the target only when every byte reached the disk. On failure the previous
// file is untouched, the temporary file is removed, and *error (if given)
// says why.
//
// The temporary is named ".<target>.zelvan-save-XXXXXX": hidden, and marked
// with a word no operator writes. Temporaries of the same target that carry
// this mark and are older than a few seconds were left by saves that never
// finished (a crash mid-write) and are removed first, so crashes cannot pile
// them up; no other file beside the target is ever touched.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// The name a temporary of `targetFileName` starts with, followed by six
// letters or digits.
QString atomicTemporaryPrefix(const QString& targetFileName);

}  // namespace zelvan
