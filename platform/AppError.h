#pragma once
// The error every routine of the program raises: a number in the conventions the
// screens handle (no row, locked record, refused delete, capacity, conversion, ...),
// the text and where it came from. Screens catch it and branch on the number.
#include <QString>
#include <exception>
#include <string>

namespace ErrNo {
constexpr int OutOfMemory = 7;        // a result grid cannot take more rows
constexpr int TypeMismatch = 13;      // a text that does not read as a date or number
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int PrinterError = 482;     // the printer refused the job
constexpr int NoCurrentRecord = 3021; // moving in an empty result
constexpr int OdbcCallFailed = 3146;
constexpr int DeleteRefused = 3156;   // the server refused a delete (a constraint)
constexpr int RecordLocked = 3158;    // busy or locked database or row
constexpr int ItemNotFound = 3265;    // a column asked for by a name the result lacks
constexpr int TextNotCarried = 3421;  // a statement holding a character the driver cannot carry
constexpr int PrintCancelled = 32755;
}  // namespace ErrNo

class AppError : public std::exception {
public:
    AppError(int number, QString description, QString source = QString(), QString sqlState = QString())
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          sqlState_(std::move(sqlState)), what_(description_.toStdString()) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const QString& sqlState() const { return sqlState_; }
    const char* what() const noexcept override { return what_.c_str(); }

    bool isLock() const { return number_ == ErrNo::RecordLocked; }
    bool isDeleteRefused() const { return number_ == ErrNo::DeleteRefused || number_ == ErrNo::OdbcCallFailed; }
    // The session refused to send a statement: nothing reached the database, so the
    // session and its transaction are as they were and the program goes on.
    bool isTextRefused() const { return number_ == ErrNo::TextNotCarried; }

private:
    int number_;
    QString description_;
    QString source_;
    QString sqlState_;
    std::string what_;
};

// The conversion error of a value that does not read as a date or a number.
inline AppError ConversionError(const QString& value)
{
    Q_UNUSED(value);
    return AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral(QX_TITLE));
}
