#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/LineList.h"
#include "formats/LineStyle.h"
#include "formats/ReadLoss.h"
#include "formats/TextEncoding.h"

// The lines of a text file, plus the encoding it was last read in so that it is written back
// the same way, and what that reading could not keep.
class TTextLines : public TLineList {
public:
    // Keeps the remembered encoding, so a new file started after opening one is saved like it;
    // what the last reading lost no longer concerns the empty list.
    // The line breaks go back to those of a new file.
    void Clear()
    {
        TLineList::Clear();
        FReadLoss = TReadLoss();
        FLineStyle = TLineStyle();
    }

    // Drops the lines but keeps the encoding and what the last reading lost, for a reader or
    // writer done with the text.
    void ReleaseLines() { TLineList::Clear(); }

    const TTextEncoding &Encoding() const { return FEncoding; }
    void SetEncoding(const TTextEncoding &encoding) { FEncoding = encoding; }
    const TReadLoss &ReadLoss() const { return FReadLoss; }
    // The line breaks of the file last read, which a save writes again.
    const TLineStyle &LineStyle() const { return FLineStyle; }
    void SetLineStyle(const TLineStyle &style) { FLineStyle = style; }

    // Reads the file in the encoding it most likely is (see TextDecoding::Decode). A file that
    // is not text at all throws EFormatError; on any failure the lines, the encoding and the
    // loss stay as they were.
    void LoadFromFile(const QString &fileName);
    // The same, in the given encoding, which also says that the file is text: it is not refused.
    void LoadFromFile(const QString &fileName, const TTextEncoding &encoding);
    // Reads the file as LoadFromFile does (in `encoding` when given) and hands back its whole
    // text, one decoding, instead of keeping it as lines: the lines are left empty.
    QString LoadText(const QString &fileName, const TTextEncoding *encoding);
    // Reads the file as LoadFromFile does when it is UTF-8 that reads without loss, handing
    // its text to `take` piece by piece instead of keeping it: every piece but the last ends
    // with a line break, and the lines are left empty. False, with nothing else changed, for
    // a file that is not such UTF-8, after `take` may have had some of it.
    using TTakeText = std::function<void(QStringView piece)>;
    bool ReadInPieces(const QString &fileName, const TTakeText &take);
    // Replaces the file atomically; on failure the file on disk stays as it was.
    void SaveToFile(const QString &fileName) const;
    // Saves the lines that `produce` hands to its writer a list at a time, in this list's
    // encoding, as SaveToFile saves the same lines in one list (a line holding line breaks
    // becomes several), without ever holding them all. False, with the file on disk as it
    // was, when the encoding cannot hold the text; other failures throw as SaveToFile's do.
    bool SaveInPieces(const QString &fileName, const std::function<void(const TWriteLines &write)> &produce) const;

    void LoadFromBytes(const QByteArray &bytes);
    void LoadFromBytes(const QByteArray &bytes, const TTextEncoding &encoding);
    QByteArray ToBytes() const;

private:
    void Load(const QByteArray &bytes, const QString &fileName, const TTextEncoding *encoding);
    QString Decode(const QByteArray &bytes, const QString &fileName, const TTextEncoding *encoding);
    // The text without its byte order mark; throws EEncodingError naming the file when given.
    QByteArray Encode(const QString &fileName) const;

    TTextEncoding FEncoding;
    TReadLoss FReadLoss;
    TLineStyle FLineStyle;
};
