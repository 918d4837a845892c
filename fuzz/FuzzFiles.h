#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstddef>
#include <cstdint>

// Files of the fuzz targets: every target hands its input to the product as a file, written
// in a folder of its own process (under /dev/shm when there is one, so that the many writes
// stay in memory).
namespace SumalsFuzz {

// Qt's messages of the code under test are dropped: the product warns about every file it
// refuses, and a fuzz target hands it little else. A fatal message still ends the process.
void silenceMessages();

// The process's folder, made on first use and removed when the process ends normally; TMPDIR
// points into it, so that the temporary files the product makes land there too.
QString workFolder();

// Writes the input to `path` and gives the path back; aborts when it cannot, since no input
// could be tried then.
QString writeInput(const QString& path, const std::uint8_t* data, std::size_t size);

// The folder a seed maker writes its seeds into: its one argument, made when missing. Ends
// the program with its usage otherwise.
QDir seedFolder(int argc, char** argv);

} // namespace SumalsFuzz
