// Writes the fuzzers' seed files, each made by the code the application
// uses to write that kind of file, into <corpus dir>/<fuzzer>/:
//   fuzz_make_seeds fuzz/corpus
// The fuzzers whose first byte chooses how the rest is cut (the script
// reader, the command parser) get that byte in front of the written bytes.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkDatagram>
#include <QString>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/customization_file.h"
#include "app/recent_list.h"
#include "app/settings_files.h"
#include "device/atomicfile.h"
#include "device/catalogue.h"
#include "device/wire_log.h"
#include "device/zelvan_d.h"
#include "tools/debug_settings.h"

using namespace zelvan;
using namespace zelvan::app;

namespace {

QString g_root;

void fail(const QString& what) {
  std::fprintf(stderr, "fuzz_make_seeds: %s\n", qPrintable(what));
  std::exit(1);
}

QString seedPath(const char* fuzzer, const char* name) {
  const QString dir = QDir(g_root).filePath(QLatin1String(fuzzer));
  if (!QDir().mkpath(dir)) fail(QStringLiteral("cannot create ") + dir);
  return QDir(dir).filePath(QLatin1String(name));
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + path);
  return f.readAll();
}

void copyTo(const char* fuzzer, const char* name, const QByteArray& bytes) {
  if (!zelvan::writeFileAtomically(seedPath(fuzzer, name), bytes)) fail(QStringLiteral("cannot write a seed"));
}

// ------------------------------------------------------------ customization

CustomizationState defaultCustomization() {
  CustomizationState s;  // COM1, RS-232
  s.remoteIp = QStringLiteral("192.168.0.100");
  s.remotePort = 10500;
  s.localPort = 10000;
  for (int i = 0; i < kInputCount; ++i) s.inputNames[size_t(i)] = defaultInputName(i + 1);
  for (int i = 0; i < kMemoryLabelCount; ++i) s.memoryLabels[size_t(i)] = defaultMemoryLabel(i);
  for (int n = 1; n <= kAudioCount; ++n) s.audioNames[size_t(n - 1)] = defaultAudioName(n);
  s.outputNames = {defaultOutputName(1), defaultOutputName(2)};
  return s;
}

void customizationSeeds() {
  const CustomizationState plain = defaultCustomization();
  if (!writeLinesAtomically(seedPath("customization", "default.usr"), customizationLines(plain)))
    fail(QStringLiteral("customization"));

  CustomizationState udp = plain;
  udp.port = QStringLiteral("COM12");
  udp.ipEnable = 1;
  udp.remoteIp = QStringLiteral("10.1.2.3");
  udp.remotePort = 4001;
  udp.localPort = 4002;
  udp.inputNames[0] = QStringLiteral("Caméra nord");
  udp.memoryLabels[3] = QStringLiteral("Logo = fin");
  udp.effects.setButtonEffect(103);
  udp.effects.slot(2).EFFDUR = 45;
  udp.effects.slot(104).openDisabled = QStringLiteral("True");
  udp.outputNames = {QStringLiteral("Salle"), QStringLiteral("Régie")};
  if (!writeLinesAtomically(seedPath("customization", "udp_edited.usr"), customizationLines(udp)))
    fail(QStringLiteral("customization"));

  // An empty first audio and output name: the reader restores the defaults.
  CustomizationState tcp = plain;
  tcp.ipEnable = 2;
  tcp.audioNames.fill(QString());
  tcp.outputNames = {QString(), QStringLiteral("Output B")};
  if (!writeLinesAtomically(seedPath("customization", "tcp_audio_defaults.usr"), customizationLines(tcp)))
    fail(QStringLiteral("customization"));
}

// --------------------------------------------------------------------- logo

void logoSeeds(const QString& scratch) {
  namespace logo = logo_settings;
  const QString created = QDir(scratch).filePath(QStringLiteral("logo-created"));
  const QString learned = QDir(scratch).filePath(QStringLiteral("logo-learned"));
  const QString repaired = QDir(scratch).filePath(QStringLiteral("logo-repaired"));
  for (const QString& d : {created, learned, repaired}) QDir().mkpath(d);
  (void)logo::readOrCreate(created, true);
  copyTo("logo", "created.ini", readAll(QDir(created).filePath(logo::kFileName)));
  const auto tempo = logo::learnedTempo(5400, 1920, 1080);
  if (!tempo || !logo::saveLearned(created, learned, *tempo, false)) fail(QStringLiteral("logo"));
  copyTo("logo", "learned.ini", readAll(QDir(learned).filePath(logo::kFileName)));
  (void)logo::verify(IniLines::fromBytes("Tempo=0\r\n"), repaired);
  copyTo("logo", "repaired.ini", readAll(QDir(repaired).filePath(logo::kFileName)));
}

// The operator writes "Option.ini"; these go through the settings writer.
void optionSeeds() {
  QStringList all{QStringLiteral("EmbeddedOnly=0")};
  for (int n = 1; n <= 16; ++n) all << QStringLiteral("COM%1=/dev/ttyUSB%2").arg(n).arg(n - 1);
  const bool ok = writeLinesAtomically(seedPath("option", "all_ports.ini"), all) &&
                  writeLinesAtomically(seedPath("option", "embedded_only.ini"), {QStringLiteral("EmbeddedOnly=1")}) &&
                  writeLinesAtomically(seedPath("option", "two_ports.ini"),
                                       {QStringLiteral("COM1=/dev/ttyACM0"), QStringLiteral("COM3=/dev/serial/by-id/x")});
  if (!ok) fail(QStringLiteral("option"));
}

// The recent customization files, as the application keeps them: one path,
// a full list with accented names, and a list where the oldest went out.
void recentSeeds() {
  namespace recent = recent_list;
  copyTo("recent_files", "one.txt", recent::bytes(recent::withFirst({}, QStringLiteral("/home/op/Zelvan_USR.ini"))));
  QStringList list;
  for (int i = 1; i <= recent::kMaxEntries; ++i)
    list = recent::withFirst(list, QStringLiteral("/home/régie/Spectacles/Soirée %1.usr").arg(i));
  copyTo("recent_files", "full.txt", recent::bytes(list));
  list = recent::withFirst(list, QStringLiteral("/media/clé USB/Tournée.usr"));
  list = recent::withFirst(list, list.last());
  copyTo("recent_files", "reordered.txt", recent::bytes(list));
}

// Picture strips: a few frames of the kind the application draws (32-bit
// BMP), a grid of frames, and an 8-bit one, made from plain pictures (the
// strip drawing needs the windows' libraries).
void stripSeeds() {
  auto save = [](const char* name, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer out(&bytes);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, format)) fail(QStringLiteral("strip"));
    copyTo("animation_strip", name, bytes);
  };
  QImage row(64 * 3, 64, QImage::Format_RGB32);
  row.fill(Qt::white);
  for (int i = 0; i < 3; ++i)
    for (int y = 8; y < 56; ++y)
      for (int x = 8 + i * 64; x < 8 + i * 64 + 16 * (i + 1); ++x) row.setPixel(x, y, qRgb(40 * i, 0, 200));
  save("row.bmp", row, "BMP");
  QImage grid(64 * 2, 64 * 2, QImage::Format_RGB32);
  grid.fill(qRgb(10, 120, 30));
  save("grid.bmp", grid, "BMP");
  save("row8.bmp", row.convertToFormat(QImage::Format_Indexed8), "BMP");
}

// ------------------------------------------------------- snapshots, scripts

QByteArray editedSnapshot() {
  TZelvan_d link;
  link.ProcessReceived(QByteArray("PCH3\r\nPEN1\r\nMTRX1\r\nCHN4\r\nOFTM4294967295\r\nPCH8\r\nPVIS1\r\n"));
  return link.SnapshotText();
}

void snapshotSeeds(const QString& scratch) {
  TZelvan_d fresh;
  const QString path = QDir(scratch).filePath(QStringLiteral("fresh.USR.Zelvan"));
  if (!fresh.setPropertyVarSaveMiniConfigToFile(path)) fail(QStringLiteral("snapshot"));
  copyTo("snapshot", "fresh.USR.Zelvan", readAll(path));
  TZelvan_d edited;
  edited.ProcessReceived(QByteArray("PCH3\r\nPEN1\r\nMTRX1\r\nCHN4\r\nOFTM4294967295\r\nPCH8\r\nPVIS1\r\n"));
  const QString editedPath = QDir(scratch).filePath(QStringLiteral("edited.USR.Zelvan"));
  if (!edited.setPropertyVarSaveMiniConfigToFile(editedPath)) fail(QStringLiteral("snapshot"));
  copyTo("snapshot", "edited.USR.Zelvan", readAll(editedPath));
}

// A wire transcript as --wire-log writes it: commands (one with its note),
// received lines, a line with bytes that are escaped, two transports.
void transcriptSeeds(const QString& scratch) {
  const QString path = QDir(scratch).filePath(QStringLiteral("wire.log"));
  zelvan::TWireLog log;
  if (!log.open(path, nullptr)) fail(QStringLiteral("transcript"));
  const QString tcp = QStringLiteral("tcp:127.0.0.1:10500");
  log.sent(tcp, "?");
  log.received(tcp, "DEV36");
  log.sent(tcp, "#\r\n");
  log.received(tcp, "CH2");
  log.received(tcp, std::string_view("\x01HP\\77\xff", 7));
  log.sent(QStringLiteral("none"), "1G", "not sent, link closed");
  log.received(QStringLiteral("serial:/dev/ttyUSB0"), "HP77");
  log.close();
  copyTo("transcript", "session.log", readAll(path));
}

// The console sends files the application wrote: a snapshot (short lines:
// line mode) and a customization (cut by the reader's first byte choice).
void scriptSeeds() {
  copyTo("debug_script", "snapshot_lines.txt", QByteArray(1, char(0xC0)) + editedSnapshot());
  copyTo("debug_script", "snapshot_pieces_7.txt", QByteArray(1, char(6)) + editedSnapshot());
  copyTo("debug_script", "customization_pieces_64.txt",
         QByteArray(1, char(63)) + readAll(seedPath("customization", "udp_edited.usr")));
  // A first line of 1000 characters or more selects character mode.
  CustomizationState s = defaultCustomization();
  s.inputNames[0] = QString(1200, QLatin1Char('x'));
  QStringList lines = customizationLines(s);
  lines.move(6, 0);  // the long name first
  copyTo("debug_script", "long_first_line.txt", QByteArray(1, char(0xC0)) + linesToBytes(lines));
}

void debugSettingsSeeds() {
  using namespace zelvan::debugconsole;
  if (!saveButtonSettings(seedPath("debug_settings", "default.ini"), ButtonSettings())) fail(QStringLiteral("settings"));
  ButtonSettings edited;
  edited.captions[0] = QStringLiteral("Identité");
  edited.commands[0] = QStringLiteral("?");
  edited.captions[5] = QStringLiteral("Tout l'état");
  edited.commands[5] = QStringLiteral("#");
  edited.commands[25] = QStringLiteral("1PC 0PE 5H");
  if (!saveButtonSettings(seedPath("debug_settings", "edited.ini"), edited)) fail(QStringLiteral("settings"));
}

// ------------------------------------------------------------- the network

// What the link sends to a device on UDP: the connection, some register
// writes and a snapshot replay, each recorded as one seed.
void commandSeeds() {
  QUdpSocket device;
  if (!device.bind(QHostAddress::LocalHost, 0)) fail(QStringLiteral("udp"));
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const quint16 local = probe.localPort();
  probe.close();

  QByteArray heard;
  auto pump = [&](int ms) {
    QDeadlineTimer t(ms);
    while (!t.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      while (device.hasPendingDatagrams()) heard += device.receiveDatagram().data();
    }
  };
  auto take = [&] {
    pump(100);
    const QByteArray out = heard;
    heard.clear();
    return out;
  };

  TZelvan_d link;
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(device.localPort());
  link.setIpLocalPort(local);
  link.setConType(CON_UDP);
  pump(50);
  link.SupervisorTick();
  link.SupervisorTick();  // the identity query
  pump(100);
  device.writeDatagram("DEV27\r\n", QHostAddress::LocalHost, local);
  pump(100);
  link.SupervisorTick();  // connected
  link.SupervisorTick();  // the full-state request
  const QByteArray connect = take();
  if (!link.Connected() || !connect.contains('#')) fail(QStringLiteral("the link did not connect"));
  copyTo("command_parser", "connect.bin", QByteArray(1, char(1)) + connect);
  // A second seat starting up through the gateway: live, the link Ready.
  copyTo("gateway", "connect.bin", QByteArray("\x0c\x01") + connect);

  link.setPCHAN(3);
  link.setPENA(1);
  link.setMTRXMOD(1);
  link.setBCFRED(4294967295u);
  link.setTALLY1(12);
  link.QueryRegister(Reg::PRGBI);
  const QByteArray commands = take();
  copyTo("command_parser", "commands.bin", QByteArray(1, char(7)) + commands);
  // The same commands from a client in each mode (live, safe, read), cut at random.
  for (const char flags : {'\x0c', '\x0d', '\x0e'})
    copyTo("gateway", QStringLiteral("commands-%1.bin").arg(int(flags)).toLatin1().constData(),
           QByteArray(1, flags) + '\x07' + commands);

  // The replay sends a line each time the device reports the register the
  // previous line set.
  const QByteArray text = editedSnapshot();
  link.LoadSnapshotText(text);
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    qsizetype k = 0;
    while (k < line.size() && static_cast<unsigned char>(line[k]) <= ':') ++k;
    const int reg = lastRegisterWithCode(std::string_view(line.constData() + k, size_t(line.size() - k)));
    if (reg >= 0) link.StoreReceived(reg, uint32_t(line.left(k).toLongLong()));
  }
  const QByteArray replay = take();
  if (link.PropertyVarNroLigneMiniConfigOfFile() != 100) fail(QStringLiteral("the replay did not finish"));
  copyTo("command_parser", "snapshot_replay.bin", QByteArray(1, char(17)) + replay);
  link.setConType(CON_NONE);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) fail(QStringLiteral("usage: fuzz_make_seeds <corpus dir>"));
  g_root = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir scratch;
  if (!scratch.isValid()) fail(QStringLiteral("no temporary directory"));
  customizationSeeds();
  logoSeeds(scratch.path());
  optionSeeds();
  recentSeeds();
  stripSeeds();
  snapshotSeeds(scratch.path());
  transcriptSeeds(scratch.path());
  scriptSeeds();
  debugSettingsSeeds();
  commandSeeds();
  return 0;
}
