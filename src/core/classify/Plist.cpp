/*
 * Reads the top dictionary of a property list, in XML or binary form, keeping only string values
 * under their keys. plistTexts picks the reader from the "bplist" prefix. plistTextsOfFile first
 * checks for a regular file no larger than kMaxFile. The binary reader checks each offset and
 * count against the data's size before reading. Anything malformed gives nullopt, while a
 * non-string value is skipped.
 */
#include "core/classify/Plist.h"

#include <QFile>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace nookly {

namespace {

// Property lists worth reading here are a few kilobytes.
constexpr qint64 kMaxFile = 4 * 1024 * 1024;

// Expects plist, then dict, then alternating key and value elements; any other element where a key
// belongs refuses the whole list.
std::optional<PlistTexts> fromXml(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != u"dict")
        return std::nullopt;
    PlistTexts texts;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"key")
            return std::nullopt;
        const QString key = xml.readElementText();
        if (!xml.readNextStartElement())
            return std::nullopt;
        if (xml.name() == u"string")
            texts.insert(key, xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement also stops at a parse error, so truncated XML is refused here and not
    // returned in part.
    if (xml.hasError())
        return std::nullopt;
    return texts;
}

// The binary form: objects, then a table of their offsets, then a 32-byte trailer.
class BinaryPlist {
public:
    explicit BinaryPlist(const QByteArray& data) : d_(data) {}

    std::optional<PlistTexts> topDictionary()
    {
        // Needs at least the 8-byte header and the 32-byte trailer.
        if (d_.size() < 8 + 32 || !d_.startsWith("bplist0"))
            return std::nullopt;
        const qsizetype t = d_.size() - 32;
        // Trailer: byte 6 is the offset width, byte 7 the reference width, then three 8-byte
        // numbers for object count, top object and offset table start.
        offsetSize_ = quint8(d_[t + 6]);
        refSize_ = quint8(d_[t + 7]);
        const auto count = number(t + 8, 8);
        const auto top = number(t + 16, 8);
        const auto table = number(t + 24, 8);
        if (!count || !top || !table || offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return std::nullopt;
        objects_ = *count;
        table_ = *table;
        // The offset table must lie between header and trailer with room for one offset per
        // object; the division avoids overflow. Example: t=100, table_=60, offsetSize_=2 leaves
        // room for 20 objects.
        if (objects_ == 0 || *top >= objects_ || table_ < 8 || table_ > quint64(t)
            || (quint64(t) - table_) / offsetSize_ < objects_)
            return std::nullopt;

        const auto at = objectStart(*top);
        // A high nibble of 0xD marks a dictionary.
        if (!at || quint8(d_[qsizetype(*at)]) >> 4 != 0xD)
            return std::nullopt;
        const auto body = counted(*at);
        if (!body)
            return std::nullopt;
        const auto [start, entries] = *body;
        // entries is bounded by objects_, so the length product cannot overflow. Keys come first:
        // entry i's key is at start+i*refSize_, its value at start+(entries+i)*refSize_.
        if (entries > objects_ || !fits(start, entries * 2 * refSize_))
            return std::nullopt;
        PlistTexts texts;
        for (quint64 i = 0; i < entries; ++i) {
            const auto keyRef = number(qsizetype(start + i * refSize_), refSize_);
            const auto valueRef = number(qsizetype(start + (entries + i) * refSize_), refSize_);
            if (!keyRef || !valueRef)
                return std::nullopt;
            const auto key = text(*keyRef);
            if (!key)
                return std::nullopt; // keys are texts in every valid list
            if (const auto value = text(*valueRef))
                texts.insert(*key, *value);
        }
        return texts;
    }

private:
    bool fits(quint64 start, quint64 length) const
    {
        // A subtraction, so start + length cannot overflow.
        return start <= quint64(d_.size()) && length <= quint64(d_.size()) - start;
    }

    // A big-endian unsigned number of `size` bytes.
    std::optional<quint64> number(qsizetype at, int size) const
    {
        if (at < 0 || !fits(quint64(at), quint64(size)))
            return std::nullopt;
        quint64 v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | quint8(d_[at + i]);
        return v;
    }

    std::optional<quint64> objectStart(quint64 ref) const
    {
        if (ref >= objects_)
            return std::nullopt;
        const auto at = number(qsizetype(table_ + ref * offsetSize_), offsetSize_);
        // An object must start after the header and before the offset table.
        if (!at || *at < 8 || *at >= table_)
            return std::nullopt;
        return at;
    }

    // Where the body of the object at `at` starts, and its count of elements.
    std::optional<std::pair<quint64, quint64>> counted(quint64 at) const
    {
        // The low nibble holds counts up to 14; 0xF says an integer object follows.
        const quint8 info = quint8(d_[qsizetype(at)]) & 0xF;
        if (info != 0xF)
            return std::pair{at + 1, quint64(info)};
        // A longer count follows as an integer object of 1, 2, 4 or 8 bytes.
        if (!fits(at + 1, 1))
            return std::nullopt;
        const quint8 marker = quint8(d_[qsizetype(at + 1)]);
        if (marker >> 4 != 0x1 || (marker & 0xF) > 3)
            return std::nullopt;
        // Example: marker 0x12 gives a 4-byte count.
        const int size = 1 << (marker & 0xF);
        const auto n = number(qsizetype(at + 2), size);
        if (!n)
            return std::nullopt;
        return std::pair{at + 2 + size, *n};
    }

    // The object `ref` when it is a text (ASCII, UTF-16 or UTF-8 string).
    std::optional<QString> text(quint64 ref) const
    {
        const auto at = objectStart(ref);
        if (!at)
            return std::nullopt;
        const int type = quint8(d_[qsizetype(*at)]) >> 4;
        if (type != 0x5 && type != 0x6 && type != 0x7)
            return std::nullopt;
        const auto body = counted(*at);
        if (!body)
            return std::nullopt;
        const auto [start, length] = *body;
        // UTF-16 counts two-byte units; bounding length by the data size first keeps the doubling
        // from overflowing.
        const quint64 bytes = type == 0x6 ? length * 2 : length;
        if (length > quint64(d_.size()) || !fits(start, bytes))
            return std::nullopt;
        const char* p = d_.constData() + start;
        if (type == 0x5)
            return QString::fromLatin1(p, qsizetype(bytes));
        if (type == 0x7)
            return QString::fromUtf8(p, qsizetype(bytes));
        QString s(qsizetype(length), Qt::Uninitialized);
        for (quint64 i = 0; i < length; ++i)
            s[qsizetype(i)] = QChar(char16_t((quint8(p[2 * i]) << 8) | quint8(p[2 * i + 1])));
        return s;
    }

    // Refers to the caller's data, so the reader must not outlive it.
    const QByteArray& d_;
    int offsetSize_ = 0;
    int refSize_ = 0;
    quint64 objects_ = 0;
    quint64 table_ = 0;
};

} // namespace

std::optional<PlistTexts> plistTexts(const QByteArray& data)
{
    if (data.startsWith("bplist"))
        return BinaryPlist(data).topDictionary();
    return fromXml(data);
}

std::optional<PlistTexts> plistTextsOfFile(const QString& path)
{
    // Only a regular file: a pipe planted under that name would block the reader.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A larger file is refused outright rather than read in part.
    if (f.size() > kMaxFile)
        return std::nullopt;
    return plistTexts(f.read(kMaxFile));
}

} // namespace nookly
