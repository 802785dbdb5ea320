#pragma once
// Where the printer put each letter of a PDF it wrote: the pages of the file, each
// with its paper size and its text as lines of letters with their positions, in
// points from the top left corner of the paper.
//
//     const QList<PdfPage> pages = ReadPdfText(file);
//     for (const PdfLine& line : pages[0].lines())
//         EXPECT_GE(line.left, 0) << line.text;
//
// It reads what Qt's PDF writer makes: compressed content streams, fonts with a
// ToUnicode map, one Tj per glyph placed by Td; cm, Tm and q/Q are followed, so text
// drawn under a scaling stands where the scaling puts it.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct PdfGlyph {
    QChar letter;
    double left = 0;   // the glyph's origin
    double right = 0;  // its origin plus its advance (six tenths of the size: the reports' fixed pitch)
    double baseline = 0;
    double size = 0;   // the font size as it stands on the paper
};

// The glyphs of one baseline, left to right; a glyph's letter at the column its
// position gives, blanks where nothing was drawn.
struct PdfLine {
    double baseline = 0;
    double left = 0;
    double right = 0;
    double size = 0;  // the largest font size on the line
    QString text;
    QList<PdfGlyph> glyphs;
    // Where the first glyph of `text`, drawn letter after letter, stands; -1 when the
    // line does not draw it.
    double leftOf(const QString& text) const;
};

struct PdfPage {
    QRectF paper;  // the media box, from (0, 0)
    QList<PdfGlyph> glyphs;
    // The lines of the page, top to bottom.
    QList<PdfLine> lines() const;
    // The first line whose text contains `text`; a default line when none does.
    PdfLine lineWith(const QString& text) const;
};

// The pages in their order; empty when the file cannot be read.
QList<PdfPage> ReadPdfText(const QString& fileName);

// The letters that stand off their page's paper, one line each ("page 1: "Q" from
// -12.0 to -7.2 on paper 595 x 842"); empty when every letter stands on it.
QStringList LettersOffPaper(const QList<PdfPage>& pages);
