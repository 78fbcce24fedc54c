#pragma once
// "Detalhes da Devolução": what a return of goods did to the order behind a
// receivable title: its collection instructions, the returned items and the
// agent's commission account. Read-only.
#include "foundation/C_Consult_Form.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TButton;
class TDBGrid;
class TDBText;
class TMenuItem;
class TPageControl;
class TTabSheet;
}  // namespace vcl

namespace U_AprovacaoTituloPagarDetalhe {
// The receivable-title screens are another subsystem's: this hook shows the
// title read-only through the title browse (set at load with the receivable
// screens; unset, "&Título Receber" does nothing).
using TAbreTituloReceber = void (*)(double SequencialTituloReceber, bool Historico);
extern TAbreTituloReceber AbreTituloReceber;
}  // namespace U_AprovacaoTituloPagarDetalhe

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    VCL_CLASS(TF_AprovacaoTituloPagarDetalhe, TF_Consult_Form)
public:
    explicit TF_AprovacaoTituloPagarDetalhe(rtl::TComponent* AOwner);

    bool titulo_historico = false;
    // The title shown: the approval screen's current row, or the calling
    // history screen's title.
    double sequencial_titulo_receber = 0;

    db::TQuery* Q_Detalhes = nullptr;
    db::TQuery* Q_Instrucao = nullptr;
    db::TQuery* Q_Comissao = nullptr;
    db::TQuery* Q_ContaCorrente = nullptr;
    db::TDataSource* DS_Detalhes = nullptr;
    db::TDataSource* DS_Instrucao = nullptr;
    db::TDataSource* DS_Comissao = nullptr;
    db::TDataSource* DS_ContaCorrente = nullptr;
    vcl::TDBText* txtPedido = nullptr;   // "Pedido"
    vcl::TDBText* txtNota = nullptr;     // "Nota Fiscal"
    vcl::TDBText* txtTitulo = nullptr;   // "Título"
    vcl::TDBText* txtAgente = nullptr;   // "Agente"
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* tsInstrucoes = nullptr;
    vcl::TTabSheet* tsItensDevolvidos = nullptr;
    vcl::TTabSheet* tsContaCorrente = nullptr;
    vcl::TDBGrid* grdInstrucao = nullptr;
    vcl::TDBGrid* grdComissao = nullptr;
    vcl::TDBGrid* grdContaCorrente = nullptr;
    vcl::TDBText* txtValorPedido = nullptr;     // "Total Valor Base"
    vcl::TDBText* txtValorComissao = nullptr;   // "Comissão"
    vcl::TDBText* txtExtornoComissao = nullptr; // "Extorno Comissão"
    vcl::TButton* btTituloReceber = nullptr;    // "&Título Receber"
    vcl::TMenuItem* TituloReceber1 = nullptr;   // "Título Receber"
    vcl::TButton* btPedido = nullptr;           // "&Pedido"

    void FormShow(rtl::TObject* Sender);
    void btTituloReceberClick(rtl::TObject* Sender);
    void btPedidoClick(rtl::TObject* Sender);
};

extern TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe;
