/*
 * A test clock that returns a fixed instant until the test sets or advances it; nothing moves it
 * on its own.
 */
#pragma once

#include "common/orologio.h"

// A clock the test sets and moves on.
class OrologioDiProva final : public Orologio {
  public:
    explicit OrologioDiProva(QDateTime adesso = QDateTime(QDate(2026, 12, 13), QTime(9, 0)))
        : m_adesso(std::move(adesso)) {}
    QDateTime adesso() const override { return m_adesso; }
    void imposta(const QDateTime& quando) { m_adesso = quando; }
    // Negative seconds move the clock back.
    void avanza(qint64 secondi) { m_adesso = m_adesso.addSecs(secondi); }

  private:
    QDateTime m_adesso;
};
