#pragma once
// "Assistente - Devolução Mercadoria": records a prepared return of goods on
// the returned order and walks the user through the follow-up documents its
// kind calls for; it also holds the order record of the new order that a
// return generates (numbering, defaults, save checks).
#include <functional>
#include <string>

#include "foundation/C_Form.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TStoredProc;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TButton;
class TLabel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl
class TNumEdit;
class TF_DevolucaoMercadoria;
class TF_DevolucaoMercadoriaAssistente;

namespace U_DevolucaoMercadoriaAssistente {

// What the collection-instruction screen is opened with.
struct TInstrucaoDevolucao {
    std::string SQLTitulos;   // the return screen's open-titles statement
    double SequencialPedido = 0;
    rtl::Variant CodigoInstrucao;  // null when the kind gives none
    std::string DescricaoInstrucao;
    // The return's totals row, composition and grouped-order indicator.
    double Empresa = 0;
    double TotalGeral = 0, TotalDesconto = 0, TotalDesconto2 = 0, TotalValorIcmsSt = 0, DescontoSobrepreco = 0;
    std::string Composicao;
    int Agrupado = 0;
};
// What the payable-title screens are opened with.
struct TTituloPagarDevolucao {
    double Empresa = 0;
    double Fornecedor = 0;
    double Valor = 0;
};

// The receivable and payable screens are another subsystem's: these hooks
// open them. Until one is set its step does nothing and stays available;
// the payable title's is the payables browse's insertion of a return.
using TAbreInstrucaoTitulo = void (*)(TF_DevolucaoMercadoriaAssistente& Owner, const TInstrucaoDevolucao& Dados);
using TAbreTituloPagar = double (*)(TF_DevolucaoMercadoriaAssistente& Owner, const TTituloPagarDevolucao& Dados);
using TAbreTituloReceber = void (*)(TF_DevolucaoMercadoriaAssistente& Owner);
extern TAbreInstrucaoTitulo AbreInstrucaoTitulo;
extern TAbreTituloPagar AbreTituloPagar;     // the title's key, 0 when none was saved
extern TAbreTituloReceber AbreTituloReceber;

}  // namespace U_DevolucaoMercadoriaAssistente

class TF_DevolucaoMercadoriaAssistente : public TF_Single_Form {
    VCL_CLASS(TF_DevolucaoMercadoriaAssistente, TF_Single_Form)
public:
    explicit TF_DevolucaoMercadoriaAssistente(rtl::TComponent* AOwner);

    vcl::TPageControl* Notebook1 = nullptr;
    vcl::TTabSheet* Paginas[12] = {};
    // Per page: "< &Voltar", the forward or concluding button, "&Cancelar".
    vcl::TButton* btVoltar[12] = {};
    vcl::TButton* btAvancar[12] = {};
    vcl::TButton* btCancelar[12] = {};
    vcl::TButton* btAtualizaPedido = nullptr;  // page 0
    vcl::TButton* btInstrucao1 = nullptr;
    vcl::TButton* B_BaixaTitulo = nullptr;       // page 1: "&Baixa Título"
    vcl::TButton* btInstrucao5 = nullptr;
    vcl::TButton* btInstrucao9 = nullptr;
    vcl::TButton* btTituloPagar9 = nullptr;
    vcl::TButton* btGerarPedido = nullptr;       // page 4
    vcl::TButton* btTituloReceber = nullptr;     // page 7
    vcl::TButton* btExportacao = nullptr;        // page 8
    vcl::TButton* btExportacaoManual = nullptr;  // page 8
    vcl::TButton* btMotivo = nullptr;            // page 6: the reasons register
    TNumEdit* CurrencyEdit1 = nullptr;           // reason
    vcl::TLabel* Label16 = nullptr;
    TNumEdit* CurrencyEdit2 = nullptr;           // abatement order
    vcl::TRadioGroup* cxRadioGroup1 = nullptr;   // page 11

    db::TQuery* Q_Pedido = nullptr;
    db::TDataSource* DS_Pedido = nullptr;
    db::TUpdateSQL* UPD_Pedido = nullptr;
    db::TQuery* I_OcorrenciaPedido = nullptr;
    db::TStoredProc* StoredProc1 = nullptr;
    db::TQuery* Q_ValidaPedido = nullptr;
    db::TQuery* Q_PedidoAgrupado = nullptr;
    db::TQuery* Q_Verifica_Categoria = nullptr;

    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    bool titulo_devolucao = false;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    std::string tipo_devolucao;

    // The return screen whose state the wizard works on.
    TF_DevolucaoMercadoria* Devolucao() const;

    void FormShow(rtl::TObject* Sender);
    void btAvancar6Click(rtl::TObject* Sender);
    void btCancelar6Click(rtl::TObject* Sender);
    void CancelarClick(rtl::TObject* Sender);
    void btAvancar10Click(rtl::TObject* Sender);
    void btVoltar10Click(rtl::TObject* Sender);
    void btVoltar0Click(rtl::TObject* Sender);
    void btAvancar0Click(rtl::TObject* Sender);
    void btAtualizaPedidoClick(rtl::TObject* Sender);
    void btAvancar1Click(rtl::TObject* Sender);
    void VoltarInstrucaoClick(rtl::TObject* Sender);  // pages 1, 5 and 9
    void InstrucaoClick(rtl::TObject* Sender);        // pages 1, 5 and 9
    void ConcluirClick(rtl::TObject* Sender);         // pages 5, 7 and 9
    void btGerarPedidoClick(rtl::TObject* Sender);
    void btAvancar4Click(rtl::TObject* Sender);
    void btVoltar4Click(rtl::TObject* Sender);
    void btExportacaoClick(rtl::TObject* Sender);
    void btExportacaoManualClick(rtl::TObject* Sender);
    void btAvancar8Click(rtl::TObject* Sender);
    void btVoltar8Click(rtl::TObject* Sender);
    void btAvancar11Click(rtl::TObject* Sender);
    void btVoltar11Click(rtl::TObject* Sender);
    void btTituloReceberClick(rtl::TObject* Sender);
    // The settlement screen in return mode on the return's customer.
    void B_BaixaTituloClick(rtl::TObject* Sender);
    void btVoltar7Click(rtl::TObject* Sender);
    void btTituloPagar9Click(rtl::TObject* Sender);
    void btMotivoClick(rtl::TObject* Sender);
    void CurrencyEdit1Exit(rtl::TObject* Sender);
    void CurrencyEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void CurrencyEdit2Exit(rtl::TObject* Sender);
    void CurrencyEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    // The order record (new-order numbering and defaults, the save checks).
    void Q_PedidoAfterInsert(db::TDataSet& DataSet);
    void Q_PedidoBeforePost(db::TDataSet& DataSet);
    void Q_PedidoAfterOpen(db::TDataSet& DataSet);
    void AbrePedido(double SequencialPedido);

    // Steps.
    void AtualizaPedidoDevolvido();  // errors swallowed into the page state
    void GravaDevolucao();           // the return and its products on the order
    void PassoInstrucao();
    void PassoTituloPagar(int PaginaOrigem);
    double PedidoAgrupado() const;   // the distribution's order, else the returned one
    U_DevolucaoMercadoriaAssistente::TInstrucaoDevolucao DadosInstrucao() const;

private:
    int v_controla_numeracao_pedido = 0;
    void Conclui();
    void VaiPara(int Pagina);
    void EntraPagina0();
    int Tipo() const;
    int Extensao() const;
    bool QuebraPeso() const;
    void ValidaMotivo();
    // Runs a step that may settle or create the return customer's
    // receivable titles in a transaction of its own; true when it kept any.
    bool PassoRecebiveis(const std::function<void()>& Passo);
    void CriaPedido();
    void CriaPaginas();
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
