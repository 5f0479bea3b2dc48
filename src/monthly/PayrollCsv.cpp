#include "PayrollCsv.h"

#include "core/Encoding.h"

#include <QStringDecoder>
#include <csv.h>

namespace ostrapel {

namespace {

struct Collector {
    QList<QByteArray> fields;
    QList<QList<QByteArray>> rows;
    QList<int> lines;
    int line = 1;
};

void onField(void* data, size_t length, void* context) {
    auto* c = static_cast<Collector*>(context);
    c->fields.append(data ? QByteArray(static_cast<const char*>(data), qsizetype(length)) : QByteArray());
}

void onRow(int, void* context) {
    auto* c = static_cast<Collector*>(context);
    c->rows.append(std::move(c->fields));
    c->lines.append(c->line);
    c->fields.clear();
}

// Only the blank is trimmed around unquoted fields: a tab may be the separator.
int isBlank(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

} // namespace

QChar PayrollCsv::detectSeparator(const QByteArray& bytes) {
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        semicolons += c == ';';
        commas += c == ',';
        tabs += c == '\t';
    }
    if (tabs > semicolons && tabs > commas) return u'\t';
    if (commas > semicolons) return u',';
    return u';';
}

PayrollTable PayrollCsv::parse(const QByteArray& raw) {
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString probe = utf8.decode(bytes); // decodes only when made a QString
    const bool isUtf8 = !utf8.hasError();
    const auto decode = [&](const QByteArray& b) { return isUtf8 ? QString::fromUtf8(b) : decodeCp1252(b); };

    PayrollTable table;
    table.separator = detectSeparator(bytes);
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator.toLatin1()));
    csv_set_space_func(&parser, isBlank);
    Collector collector;
    // Fed a line at a time, so each row knows the line it ends on.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        csv_parse(&parser, bytes.constData() + start, size_t(end - start), onField, onRow, &collector);
        start = end;
        ++collector.line;
    }
    --collector.line;
    csv_fini(&parser, onField, onRow, &collector);
    csv_free(&parser);

    bool headerRead = false;
    for (qsizetype r = 0; r < collector.rows.size(); ++r) {
        QStringList cells;
        bool blank = true;
        for (const QByteArray& f : collector.rows[r]) {
            cells << decode(f).trimmed();
            blank = blank && cells.last().isEmpty();
        }
        if (blank) continue;
        if (!headerRead) {
            table.header = cells;
            headerRead = true;
        } else {
            table.rows.append(cells);
            table.lines.append(collector.lines[r]);
        }
    }
    return table;
}

} // namespace ostrapel
