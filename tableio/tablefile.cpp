#include "tableio/tablefile.h"

#include "tableio/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace TableText
{
namespace
{

FileText refused(const QString &path, const char *reason, const QString &detail = QString())
{
    FileText result;
    const QString message = tr(reason);
    const QString name = QDir::toNativeSeparators(path);
    result.error = detail.isEmpty() ? message.arg(name) : message.arg(name, detail);
    return result;
}

// UTF-16 without a byte order mark, as some programs write it: the zero high bytes of its
// Latin letters, digits and separators fall on every second byte, odd ones for little
// endian, even ones for big endian. Text in no other encoding has zero bytes.
std::optional<QStringConverter::Encoding> utf16ByZeros(const QByteArray &bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    if (oddZeros > evenZeros)
        return QStringConverter::Utf16LE;
    if (evenZeros > oddZeros)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// What a reader refuses in words of its own: a file that is no plain file, one too large.
struct FileRules {
    qint64 largest = 0;
    const char *notPlain = nullptr;
    const char *tooLarge = nullptr;
};

FileText readTextFile(const QString &path, const FileRules &rules)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(path, "The file \"%1\" could not be read: it does not exist.");
    if (!info.isFile())
        return refused(path, rules.notPlain);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, "The file \"%1\" could not be read: %2.", file.errorString());
    // One byte more than allowed tells a file that is too large, however its size reads.
    const QByteArray bytes = file.read(rules.largest + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(path, "The file \"%1\" could not be read: %2.", file.errorString());
    if (bytes.size() > rules.largest)
        return refused(path, rules.tooLarge);

    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding && bytes.contains('\0')) {
        encoding = utf16ByZeros(bytes);
        if (!encoding)
            return refused(path, "The file \"%1\" is not a text file: it holds zero bytes.");
    }
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    FileText result;
    result.text = decoder.decode(bytes);
    if (decoder.hasError())
        return refused(path, "The file \"%1\" is not UTF-8 text, nor has it a byte order mark "
                             "naming its encoding.");
    if (result.text.contains(QChar(0)))
        return refused(path, "The file \"%1\" is not a text file: it holds zero bytes.");
    result.ok = true;
    return result;
}

} // namespace

bool isTableFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") ||
           suffix == QLatin1String("txt");
}

FileText readTableFile(const QString &path)
{
    return readTextFile(path, {kLargestTableFile,
                               "\"%1\" is not a plain file; only a table file can be dropped.",
                               "The file \"%1\" is larger than 64 KB, too large for a table."});
}

FileText readExportedFile(const QString &path)
{
    return readTextFile(
        path, {kLargestExportedFile,
               "\"%1\" is not a plain file; only a file of exported data sets can be opened.",
               "The file \"%1\" is larger than 1 MB, too large to open in the window, which holds "
               "at most 100 data sets. The command-line program veldran-batch reads files of any "
               "size."});
}

} // namespace TableText
