#pragma once
// The content of one CT-e XML file as the import reads it: the file's bytes decoded
// by the encoding the file declares (UTF-8 when it declares none) and checked to be
// well-formed XML before any of it is read, so a malformed or wrongly encoded file
// gets a message and nothing of it is used.
//
// The CT-e blocks are then found by searching this text for the literal tags of the
// published layout ("<infCte" ... "</infCte>"). The text keeps its markup as written:
// an escaped "&lt;infCte" inside a text is never taken for a tag, and each value taken
// between two tags is decoded afterwards (entities and character references).
#include "platform/Notice.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

class CteFileContent {
public:
    // The decoded, well-formed content; nothing, with the reason as the notice's one
    // box (the import writes its text to the log), when the bytes are not text of their
    // declared encoding, not well-formed XML, or carry a document type declaration (a
    // CT-e has none, and its entities would be expanded by no one). Several documents written one after the other (each CT-e with its
    // own declaration, as when files are joined) are taken when each is well-formed,
    // nothing but blanks and comments lie between them and all name one encoding.
    // The bytes are let go once decoded, so that a caller who hands them over does not
    // hold them beside the text while it is checked.
    static Outcome<std::optional<CteFileContent>> fromBytes(QByteArray bytes);

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }

private:
    explicit CteFileContent(QString text) : text_(std::move(text)) {}
    QString text_;
};

// One CT-e block: the position (from 0) of its "<infCte" and of its "</infCte>".
struct CteBlock {
    qsizetype start = -1;
    qsizetype end = -1;
    bool isValid() const { return start >= 0 && end > start; }
};

// The first block whose "<infCte" lies at or after `from`, ending at the first
// "</infCte>" after it; an invalid block when there is none.
CteBlock FindCteBlock(const CteFileContent& content, qsizetype from = 0);

// The text a value was written as, decoded: the predefined entities and character
// references resolved, CDATA taken as it is, line ends as "\n". Nothing when the text
// is not well-formed on its own (a stray "&" or a tag cut in two).
std::optional<QString> DecodeXmlText(QStringView raw);
