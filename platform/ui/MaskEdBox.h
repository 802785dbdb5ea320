#pragma once
// The masked field of date and period boxes ("##/##/####", "##/####"): the literals of
// the mask stand in the box, "_" marks each position nothing was typed in, typing
// fills the positions in order and steps over the literals.
//
// Two texts: maskedText() is the box's Text (literals and prompts,
// "12/03/24__"), clipText() what was typed, without literals or prompts ("120324").
// setText() takes either form: "12032024" and "12/03/2024" both show "12/03/2024";
// characters that fit no position are passed over ("2024/01" in "##/####" shows
// "20/2401").
#include <QLineEdit>
#include <vector>

class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget* parent = nullptr);
    explicit MaskEdBox(const QString& mask, QWidget* parent = nullptr);

    // Mask characters: "#" and "9" a digit, "?" a letter, "A" and "a" a letter or
    // digit, "&" and "C" any character, "\" makes the next one a literal; the others
    // are literals. An empty mask makes a plain box.
    QString mask() const { return mask_; }
    void setMask(const QString& mask);

    QString maskedText() const { return displayText(); }
    QString clipText() const;
    // maxLength() is the mask's length.

    // Selects the whole box from its first position over its maximum length, as the
    // focus routine does for a masked box.
    void selectWhole() { setSelection(0, maxLength()); }

private:
    QString mask_;
    std::vector<bool> placeholders_;  // per shown position: typed (true) or literal
};
