// Root of the system's own exceptions: a text meant for the user, kept as a QString so that
// accented messages survive unchanged; what() gives it in UTF-8 for logs and tests.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <exception>

class ExceptionZef : public std::exception {
public:
    explicit ExceptionZef(QString message = {}) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    void setMessage(QString message) {
        message_ = std::move(message);
        utf8_ = message_.toUtf8();
    }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
