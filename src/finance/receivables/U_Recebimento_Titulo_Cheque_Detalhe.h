#pragma once
// "Detalhe Recebimento Cheque": one pre-dated cheque of a settlement by
// cheque (the settlement screen's current cheque row). Bank, agency,
// account and cheque number are typed, or read from the cheque's CMC-7
// line by a reader: one on a serial port configured per company and
// workstation, or one that types the line into the bar-code field.
#include <cstdint>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Controls.h"

namespace cport {
class TComDataPacket;
class TComLed;
class TComPort;
}  // namespace cport
namespace db {
class TQuery;
}
namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TLabel;
class TSpeedButton;
}  // namespace vcl

// The CMC-7 line cut into its parts (after its markers are removed).
struct TCMC7 {
    std::string Banco, Agencia, Cheque, Conta, Linha;
};
// False for a line of other than 30 characters.
bool SeparaCMC7(const std::string& linha, TCMC7& partes);

// The reader's port from a station's settings row: what the row gives and
// the defaults (COM2, 2400 bauds, 7 data bits, no parity, one stop bit, no
// flow control, DTR and RTS off) where it gives nothing usable.
void ConfiguraPortaLeitor(cport::TComPort& porta, db::TQuery* linha);

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Recebimento_Titulo_Cheque_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit_Banco = nullptr;  // CODIGO_BANCO
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TDBEdit* DBEdit_NomeBanco = nullptr;  // BANCO
    vcl::TDBEdit* DBEdit_Agencia = nullptr;    // CODIGO_AGENCIA
    vcl::TDBEdit* DBEdit_Conta = nullptr;      // NUMERO_CONTA
    vcl::TDBEdit* DBEdit_Cheque = nullptr;     // NUMERO_CHEQUE
    vcl::TDBEdit* DBEdit_Valor = nullptr;      // VALOR
    vcl::TDBEdit* DBEdit_Portador = nullptr;   // PORTADOR
    vcl::TDBEdit* DBEdit_Especie = nullptr;    // CODIGO_ESPECIE
    vcl::TSpeedButton* b_especie = nullptr;
    vcl::TDBEdit* DBEdit_DescricaoEspecie = nullptr;
    vcl::TDBEdit* DBEdit_CodigoBarra = nullptr;  // CODIGO_BARRA
    vcl::TSpeedButton* b_codigo_barra = nullptr;  // "Código Barra"
    vcl::TDBDateEdit* DBEdit_VencimentoOriginal = nullptr;
    vcl::TDBDateEdit* DBEdit_Vencimento = nullptr;
    vcl::TDBEdit* DBEdit_Cliente = nullptr;  // CODIGO_CLIENTE
    vcl::TLabel* Label_Cliente = nullptr;    // the customer's name
    vcl::TLabel* Label_Empenho = nullptr;    // "Empenho" or "Conta Contábil"
    vcl::TDBEdit* DBEdit_Empenho = nullptr;  // CODIGO_EMPENHO
    vcl::TDBEdit* DBEdit_DescricaoEmpenho = nullptr;
    vcl::TDBEdit* DBEdit_Cobranca = nullptr;  // NUMERO_COBRANCA
    vcl::TSpeedButton* b_configurar = nullptr;  // "Configurar"
    cport::TComLed* ComLed1 = nullptr;
    cport::TComPort* ComPort1 = nullptr;
    cport::TComDataPacket* ComDataPacket1 = nullptr;
    db::TQuery* Q_ParametroPerifericos = nullptr;

    bool mostra_valor = false;
    int utiliza_leitor_cheque = 0;
    std::string Tipo_Leitor;

    void Novo() override;
    void Grava() override;
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    // False when the port could not be set up and opened (reported).
    bool ConfiguraLeitor();
    // One line from the reader (or typed by a reader into the field).
    void LeituraCheque(const std::string& texto);
    void BancoExit(rtl::TObject* Sender);
    void b_bancoClick(rtl::TObject* Sender);
    void EspecieExit(rtl::TObject* Sender);
    void b_especieClick(rtl::TObject* Sender);
    void VencimentoOriginalExit(rtl::TObject* Sender);
    void VencimentoExit(rtl::TObject* Sender);
    void CodigoBarraExit(rtl::TObject* Sender);
    void b_codigo_barraClick(rtl::TObject* Sender);
    void b_configurarClick(rtl::TObject* Sender);
    void CampoKeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState Shift);

private:
    bool Inserindo() const;
    void LeituraPorta(const std::string& texto);
};
extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;
