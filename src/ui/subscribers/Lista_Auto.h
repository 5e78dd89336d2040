#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
struct Programma;

// "Lista ....": the brands already stored, or the models of one brand, to
// copy into the vehicle window.
class Lista_Auto final : public QDialog {
    Q_OBJECT
  public:
    Lista_Auto(const QStringList& voci, QWidget* genitore = nullptr);
    QString scelta() const { return m_scelta; }

    // The chosen brand (with an empty `marca`) or model of `marca`; empty when
    // closed, or when there is nothing to choose ("Archivio Vuoto!").
    static QString scegli(Programma& programma, const QString& marca, bool modelli, QWidget* genitore);

  private:
    void conferma();
    QListWidget* m_lista;
    QString m_scelta;
};
