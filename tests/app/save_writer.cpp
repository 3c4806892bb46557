// Writes the customization file, the logo timing file and a snapshot into
// a directory again and again, round after round, until it is killed.
// Usage: save_writer DIR FIRST_ROUND. It prints "go" once it is about to
// write the first round, so the crash test can kill it at random moments
// inside the writes.
#include <QCoreApplication>
#include <cstdio>

#include "save_rounds.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString dir = QString::fromLocal8Bit(argv[1]);
  int round = QByteArray(argv[2]).toInt();
  TZelvan_d link;
  std::fputs("go\n", stdout);
  std::fflush(stdout);
  for (;; ++round)
    if (!save_rounds::writeRound(dir, link, round)) return 1;
}
