#pragma once

#include "common/importo.h"
#include "fatturapa/documento_fattura.h"
#include "invoicing/cliente_fattura.h"
#include "subscribers/abbonati.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
struct Programma;
struct Soggiorno;

// "Fattura B2B Multilinea": composes an electronic invoice (FatturaPA 1.2,
// FPR12), writes it into the data folder's "Fatture Elettroniche", opens
// one again and hands it to the mail window.
class Fattura_Elettronica final : public QDialog {
    Q_OBJECT
  public:
    explicit Fattura_Elettronica(Programma& programma, QWidget* genitore = nullptr);

    // A line handed in by another window (the parking board, the subscription
    // payments); `lordo` when the price was split out of an amount VAT included.
    void aggiungiRiga(const QString& descrizione, Importo quantita, Importo prezzoUnitario, Importo aliquota,
                      std::optional<Importo> lordo = std::nullopt);
    // The payments the invoice covers: marked in the same transaction that writes it.
    void impostaPagamenti(std::vector<qint64> idPagamenti);
    void scegliCliente(const ClienteFattura& cliente);

    // "Salva Riga": the entry boxes into a new line; false (and a message) when one is wrong.
    bool salvaRiga();
    void eliminaRiga(int riga);
    // "Crea fattura": true when the file was written (the window then closes).
    bool creaFattura();
    // "Apri Fattura" with the file already chosen.
    bool apriFile(const QString& percorso);

    // What the fields hold, as the file would get it; nothing (and a message
    // naming the field) when a text cannot go into an invoice.
    std::optional<fatturapa::Fattura> documento();
    const fatturapa::Corpo& corpo() const { return m_corpo; }
    QString cartella() const;
    QString fileAperto() const { return m_fileAperto; }

    // Where "Invia Fattura " hands the opened file; unset: the mail window.
    std::function<void(const QString& percorso)> invia;

  private:
    QWidget* schedaTrasmissione();
    QWidget* schedaDocumento();
    QWidget* schedaTrasportoEPagamenti();
    void sceltaCliente();
    void caricaCedente();
    void caricaContatori();
    // The entry boxes' quantity, price and discount as a line with its total; nothing when one is not a number.
    std::optional<fatturapa::Linea> lineaBattuta() const;
    void aggiorna();
    void mostraRiepilogo();
    void modificaCella(int riga, int colonna);
    void menuRiga(const QPoint& dove);
    void apriFattura();
    void avvisa(const QString& testo, bool errore = true);

    Programma& m_programma;
    fatturapa::Corpo m_corpo;
    std::vector<qint64> m_pagamenti;
    QString m_numeroProposto;
    QString m_fileAperto;
    bool m_aggiornando = false;
    Importo m_esente;  // the lines outside VAT the stamp was last proposed for

    QTabWidget* m_schede;
    // transmission
    QLineEdit* m_paeseTrasmittente;
    QLineEdit* m_codiceTrasmittente;
    QLineEdit* m_progressivo;
    QLineEdit* m_formato;
    QLineEdit* m_codiceDestinatario;
    QCheckBox* m_altriIndirizzi;
    QLineEdit* m_pec;
    // seller
    QLineEdit* m_paeseCedente;
    QLineEdit* m_ivaCedente;
    QCheckBox* m_attivaCfCedente;
    QLineEdit* m_cfCedente;
    QLineEdit* m_denominazioneCedente;
    QComboBox* m_regime;
    QLineEdit* m_indirizzoCedente;
    QLineEdit* m_capCedente;
    QLineEdit* m_comuneCedente;
    QLineEdit* m_provinciaCedente;
    QLineEdit* m_nazioneCedente;
    // customer
    QLineEdit* m_paeseCliente;
    QLineEdit* m_ivaCliente;
    QLineEdit* m_cfCliente;
    QLineEdit* m_denominazioneCliente;
    QLineEdit* m_indirizzoCliente;
    QLineEdit* m_capCliente;
    QLineEdit* m_comuneCliente;
    QLineEdit* m_provinciaCliente;
    QLineEdit* m_nazioneCliente;
    QLabel* m_percorso;
    QPushButton* m_invia;
    // document
    QComboBox* m_tipo;
    QLineEdit* m_divisa;
    QDateEdit* m_data;
    QLineEdit* m_numero;
    QLineEdit* m_causale;
    QCheckBox* m_attivaCausale2;
    QLineEdit* m_causale2;
    QCheckBox* m_abilitaOrdine;
    QLineEdit* m_ordineRiga;
    QLineEdit* m_ordineId;
    QLineEdit* m_ordineNumItem;
    QLineEdit* m_contrattoRiga;
    QLineEdit* m_contrattoId;
    QDateEdit* m_contrattoData;
    QLineEdit* m_contrattoNumItem;
    QLineEdit* m_cup;
    QLineEdit* m_cig;
    // transport, lines, summary, payment
    QCheckBox* m_abilitaTrasporto;
    QComboBox* m_paeseVettore;
    QLineEdit* m_ivaVettore;
    QLineEdit* m_denominazioneVettore;
    QDateEdit* m_dataConsegna;
    QTimeEdit* m_oraConsegna;
    QLabel* m_numeroLinea;
    QPlainTextEdit* m_descrizione;
    QLineEdit* m_quantita;
    QLineEdit* m_unitario;
    QLineEdit* m_totale;
    QLineEdit* m_aliquota;
    QComboBox* m_natura;
    QComboBox* m_tipoSconto;
    QLineEdit* m_percentualeSconto;
    QLineEdit* m_importoSconto;
    QTableWidget* m_griglia;
    QLabel* m_somme;
    QComboBox* m_aliquote;
    QLineEdit* m_imponibile;
    QLineEdit* m_imposta;
    QComboBox* m_esigibilita;
    QCheckBox* m_bollo;
    QComboBox* m_condizioni;
    QComboBox* m_modalita;
    QDateEdit* m_scadenza;
    QLineEdit* m_importo;
    QLabel* m_etichettaIban;
    QLineEdit* m_iban;
};

// The invoice window opened modally with the chosen subscription payments, one
// line each; true when the invoice was written (its payments are then marked).
bool fatturaElettronicaDaRette(Programma& programma, const std::vector<abbonati::RigaFattura>& righe,
                               QWidget* genitore);
// With one line for a parking stay: the vehicle as the board shows it,
// quantity 1, the amount as unit price, VAT 22 per cent.
bool fatturaElettronicaDaSosta(Programma& programma, const Soggiorno& soggiorno, QWidget* genitore);
