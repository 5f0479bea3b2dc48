#include "StatementFile.h"

#include "ZipArchive.h"

#include "core/Encoding.h"
#include "core/OstrapelError.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace ostrapel {

namespace {

// A statement is read, checked and imported from memory tens of megabytes
// large; in pages of 4 KB every pass over it cost as much in address
// translation as in work. Only a hint: without huge pages nothing changes.
void adviseHugePages(char* data, qsizetype size) {
    constexpr std::uintptr_t huge = 2 * 1024 * 1024;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

OstrapelError unreadable(const QString& path, const QFile& f) {
    return OstrapelError(
        QStringLiteral("Het bestand \"%1\" kan niet worden gelezen: %2").arg(path, f.errorString()));
}

OstrapelError tooLarge(const QString& path) {
    constexpr qint64 mb = 1024 * 1024;
    return OstrapelError(QStringLiteral("Het bestand \"%1\" is groter dan %2 MB en wordt niet gelezen.")
                             .arg(path)
                             .arg((ZipArchive::MaxEntrySize + mb - 1) / mb));
}

} // namespace

QByteArray statementText(QByteArray bytes) {
    const qsizetype eof = bytes.indexOf('\x1a');
    if (eof >= 0) bytes.truncate(eof);
    return bytes;
}

QByteArray readStatementBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw unreadable(path, f);
    // No statement is larger than an archive may unpack one: a larger file
    // is refused before any of it is read into memory.
    constexpr qint64 limit = ZipArchive::MaxEntrySize;
    const qint64 size = f.size();
    if (size > limit) throw tooLarge(path);
    // read into memory advised before its first touch, then whatever the file grew by
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0) adviseHugePages(bytes.data(), bytes.size());
    const qint64 read = size > 0 ? f.read(bytes.data(), size) : 0;
    if (read < 0 || f.error() != QFileDevice::NoError) throw unreadable(path, f);
    bytes.truncate(qsizetype(read));
    if (read == size) {
        // in blocks: a read of the whole limit at once would reserve all of it
        for (QByteArray more; bytes.size() <= limit; bytes += more) {
            more = f.read(std::min<qint64>(1 << 20, limit + 1 - bytes.size()));
            if (more.isEmpty()) break;
        }
    }
    if (f.error() != QFileDevice::NoError) throw unreadable(path, f);
    if (bytes.size() > limit) throw tooLarge(path);
    return statementText(std::move(bytes));
}

QStringList statementLines(QByteArrayView text) {
    const QString decoded = decodeCp1252(text);
    QStringList lines;
    forEachStatementLine(QStringView(decoded), [&](QStringView line) { lines << line.toString(); });
    return lines;
}

QStringList readStatementLines(const QString& path) {
    return statementLines(readStatementBytes(path));
}

std::vector<QByteArrayView> splitStatementLines(QByteArrayView text) {
    // forEachStatementLine's rules, with the library's search for the line ends
    std::vector<QByteArrayView> lines;
    // one allocation: grown step by step, the list touched twice its memory
    lines.reserve(size_t(std::count(text.begin(), text.end(), '\r')) + 1);
    const char* start = text.data();
    const char* const end = start + text.size();
    while (start < end) {
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', size_t(end - start)));
        lines.emplace_back(start, (cr ? cr : end) - start);
        if (!cr) break;
        start = cr + 1;
        if (start < end && *start == '\n') ++start;
    }
    return lines;
}

} // namespace ostrapel
