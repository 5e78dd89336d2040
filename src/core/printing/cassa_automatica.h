#pragma once

#include <QObject>
#include <QString>

class QTimer;

// The reply of the automatic cash machine: RESPONSE.TXT in the data folder,
// read every 3 seconds. Its first five lines are handed on each time they change.
class RispostaCassaAutomatica final : public QObject {
    Q_OBJECT
  public:
    explicit RispostaCassaAutomatica(const QString& cartellaDati, QObject* genitore = nullptr);
    void avvia();
    // Reads the file now; true when there was a new reply.
    bool leggi();

    // The first five lines of a reply, joined by line breaks; empty when the file cannot be read.
    static QString primeCinqueRighe(const QString& percorso);

  signals:
    void risposta(const QString& testo);

  private:
    QString m_percorso;
    QString m_ultima;
    QTimer* m_timer;
};
