/*
 * Declares the Qt message service; the parent widget given at construction, possibly null, is the
 * parent of its message boxes and its input dialog.
 */
#pragma once

#include "common/messaggi.h"

class QWidget;

// Message boxes shown with Qt's dialogs.
class ServizioMessaggiQt final : public ServizioMessaggi {
  public:
    explicit ServizioMessaggiQt(QWidget* genitore = nullptr) : m_genitore(genitore) {}

    void avvisa(const QString& titolo, const QString& testo, Icona icona) override;
    Risposta chiedi(const QString& titolo, const QString& testo, Icona icona, Risposta predefinita) override;
    Risposta chiediTreVie(const QString& titolo, const QString& testo, Icona icona) override;
    std::optional<QString> chiediTesto(const QString& titolo, const QString& testo, bool nascosto) override;
    void notifica(const QString& testo) override;

  private:
    // Not owned: the class has no destructor and does not delete it.
    QWidget* m_genitore;
};
