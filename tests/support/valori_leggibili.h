#pragma once

// How gtest prints Qt values and sums of money in a failure: as the text a
// person reads. Every test translation unit is compiled with this header
// included first (tests/CMakeLists.txt): a printer seen by some translation
// units and not by others would make gtest's printing differ between them.
// The printers are in the global namespace, where the types are, so that gtest
// finds them; std::optional and the containers of these types print through them.

#include "common/importo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <cstdio>
#include <ostream>

// Quoted, in UTF-8; the characters that would break the line or hide the
// quotes are escaped.
inline void PrintTo(const QString& testo, std::ostream* os) {
    *os << '"';
    for (const char c : testo.toStdString()) {
        switch (c) {
            case '"':
                *os << "\\\"";
                break;
            case '\\':
                *os << "\\\\";
                break;
            case '\n':
                *os << "\\n";
                break;
            case '\r':
                *os << "\\r";
                break;
            case '\t':
                *os << "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char codice[8];
                    std::snprintf(codice, sizeof codice, "\\x%02X", static_cast<unsigned>(c));
                    *os << codice;
                } else {
                    *os << c;
                }
        }
    }
    *os << '"';
}

inline void PrintTo(const QDate& data, std::ostream* os) {
    *os << (data.isValid() ? data.toString(Qt::ISODate).toStdString() : "(data non valida)");
}

inline void PrintTo(const QTime& ora, std::ostream* os) {
    if (!ora.isValid()) {
        *os << "(ora non valida)";
        return;
    }
    const QString formato = ora.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss");
    *os << ora.toString(formato).toStdString();
}

// Wall-clock times carry no zone; any other does, since equal-looking times in
// different zones are different instants.
inline void PrintTo(const QDateTime& quando, std::ostream* os) {
    if (!quando.isValid()) {
        *os << "(data e ora non valide)";
        return;
    }
    PrintTo(quando.date(), os);
    *os << ' ';
    PrintTo(quando.time(), os);
    switch (quando.timeSpec()) {
        case Qt::LocalTime:
            break;
        case Qt::UTC:
            *os << " UTC";
            break;
        case Qt::OffsetFromUTC: {
            const int scarto = quando.offsetFromUtc();
            const int minuti = (scarto < 0 ? -scarto : scarto) / 60;
            *os << " UTC" << (scarto < 0 ? '-' : '+')
                << QStringLiteral("%1:%2")
                       .arg(minuti / 60, 2, 10, QLatin1Char('0'))
                       .arg(minuti % 60, 2, 10, QLatin1Char('0'))
                       .toStdString();
            break;
        }
        case Qt::TimeZone:
            *os << ' ' << quando.timeZone().id().toStdString();
            break;
    }
}

// As the program shows it ("€ 1.234,50", "-€ 3,20"), with the ten-thousandths
// when there are any: two sums that differ below the cent would read the same.
inline void PrintTo(const Importo& importo, std::ostream* os) {
    const qint64 valore = importo.decimillesimi();
    const qint64 assoluto = valore < 0 ? -valore : valore;
    QString testo = Importo::daDecimi(assoluto - assoluto % 100).formatoValuta();
    if (assoluto % 100 != 0) testo += QStringLiteral("%1").arg(assoluto % 100, 2, 10, QLatin1Char('0'));
    if (valore < 0) testo.prepend(QLatin1Char('-'));
    *os << testo.toStdString();
}
