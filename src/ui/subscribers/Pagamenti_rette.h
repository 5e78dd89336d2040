#pragma once

#include "common/PulsanteDiRiga.h"
#include "subscribers/abbonati.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class ServizioRicevute;
struct Programma;
template <typename Riga>
class ModelloTabella;

// Where the invoices plug in: each is handed the chosen payments and says
// whether the invoice was saved. The paper one's payments are marked as
// invoiced afterwards; the electronic one marks them itself, in the
// transaction that writes it.
// Unset: the button says the function is not available yet.
struct FatturazioneRette {
    std::function<bool(const std::vector<qint64>& idPagamenti)> cartacea;
    std::function<bool(const std::vector<abbonati::RigaFattura>& righe)> elettronica;
};

// "Pagamento Quote": the payments of one subscription vehicle, their
// receipts and invoices; the fee is taken and taken back here too.
class Pagamenti_rette final : public QDialog {
    Q_OBJECT
  public:
    Pagamenti_rette(Programma& programma, ServizioRicevute& ricevute, qint64 idMezzo,
                    FatturazioneRette fatturazione = {}, QWidget* genitore = nullptr);

    struct Riga {
        abbonati::Pagamento pagamento;
        bool scelta = false;
        bool segnoStampata = false;  // the "*" shown; a reprint clears it on screen only
    };
    const std::vector<Riga>& righe() const;

    void ricarica();
    void scegli(int riga);  // the double click
    void confermaPagamento();
    void annullaPagamento();
    void eliminaRiga(int riga);
    void stampaRicevuta();
    void stampaLista();
    void fatturaCartacea();
    void fatturaElettronica();

  private:
    void mostraCancella();
    void stampa(const std::vector<Riga>& righe);
    std::vector<Riga> scelte() const;
    void nonDisponibile(const QString& quale);

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    qint64 m_idMezzo;
    FatturazioneRette m_fatturazione;
    std::optional<abbonati::Mezzo> m_mezzo;
    QString m_cliente;
    QLabel* m_titolo;
    QLabel* m_scadenza;
    QLabel* m_ritardo;
    QTableView* m_griglia;
    ModelloTabella<Riga>* m_modello;
    std::optional<PulsanteDiRiga> m_cancella;  // on m_griglia, once it is made
    QCheckBox* m_stampaRicevuta;
    QCheckBox* m_scorporo;
};
