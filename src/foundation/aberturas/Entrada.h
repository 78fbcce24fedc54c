#pragma once
// The inbound screens the inbound-invoice workspace creates and opens: the
// inbound invoice detail, the XML import dialog and the manifest history;
// and the inbound item screen the detail creates and opens.
// The rooms that own them register their openers.
#include <string>

namespace db {
class TDataSet;
class TQuery;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TControl;
class TCustomPageControl;
class TCustomTabSheet;
class TDBEdit;
class TForm;
class TWinControl;
}  // namespace vcl

class INotaEntradaDetalheItem;

// What the workspace and its header record rules read and call of the
// inbound invoice detail. The members point into the detail form; a
// control the form lacks is nullptr.
struct TNotaEntradaDetalheMembros {
    // The tax service's answer on the typed key ("CANCELADA", "NÃO LOCALIZADA").
    std::string* ErroChaveAcessoSefaz = nullptr;
    int* vNFE_Produtor_Rural = nullptr;
    int* plano_contas_unificado = nullptr;
    int* contrato_despesa = nullptr;
    bool* valida_ordem_compra_animais = nullptr;
    db::TQuery* qryOrdCompAnimais = nullptr;
    db::TQuery* Q_ContaContabil = nullptr;
    db::TQuery* Q_NumeroNFe = nullptr;
    vcl::TControl* b_conferir_nota = nullptr;  // "&Reabrir Nota" while the header is closed
    vcl::TWinControl* DBEdit_ChaveAcessoNFe = nullptr;
    vcl::TWinControl* DBEdit3 = nullptr;               // series
    vcl::TWinControl* DBEdtModeloDocumento = nullptr;  // model
    vcl::TDBEdit* DBEdit1 = nullptr;                   // the party, labelled by Label1
    vcl::TControl* Label1 = nullptr;
    vcl::TWinControl* DBEdit5 = nullptr;  // company
    vcl::TControl* b_empresa = nullptr;
    vcl::TWinControl* DBEdit28 = nullptr;  // category
    vcl::TControl* b_categoria = nullptr;
    vcl::TWinControl* DBDateEdit1 = nullptr;    // entry date
    vcl::TWinControl* dbDataEmissao = nullptr;  // issue date
    vcl::TCustomPageControl* PageControl1 = nullptr;
    vcl::TCustomTabSheet* TabSheetItens = nullptr;
    vcl::TControl* imgChaveValidaSefaz = nullptr;
    // The invoice an XML posting has just inserted.
    double* SequenceNotaEntradaImportacao = nullptr;
    // The invoice's items (bound by SEQUENCIAL_NOTA_ENTRADA), the category's
    // demand for an occurrence report, and the item screen it opens.
    db::TQuery* Q_Item_Entrada = nullptr;
    int* solicita_boletim_ocorrencia = nullptr;
    INotaEntradaDetalheItem** TelaItem = nullptr;
};

class INotaEntradaDetalhe {
public:
    virtual vcl::TForm* Form() = 0;
    virtual TNotaEntradaDetalheMembros& Membros() = 0;
    // The edit base's entry points over the workspace's header query.
    virtual void NovoRegistro(db::TQuery* MTable) = 0;
    virtual void AlteraRegistro(db::TQuery* MTable) = 0;
    virtual void ExcluiRegistro(db::TQuery* MTable) = 0;
    // 1 binds the party edits to the customer, anything else to the supplier.
    virtual void HabilitaFornecedorOuCliente(int Devolucao) = 0;
    virtual void verifica_conta_contabil(double codigo_empenho) = 0;
    virtual bool validar_emissao_compra() = 0;
    // The situation letter of the header's own NF-e, "D" without one.
    virtual std::string retornaSituacaoNfe(double sequencial_nota) = 0;
    // The closing of the invoice the XML import has just posted, MTable
    // positioned on it; a refusal or error comes back as an exception.
    virtual void FechaNotaImportada(db::TQuery* MTable) = 0;

protected:
    ~INotaEntradaDetalhe() = default;
};

// What the inbound invoice detail reads and sets of the inbound item
// screen; the members point into the item form.
struct TNotaEntradaDetalheItemMembros {
    bool* ClickAdiciona = nullptr;        // a batch row is being added by its button
    int* controle_patrimonial = nullptr;  // the category's asset control
    vcl::TWinControl* DBEdit1 = nullptr;  // material
    vcl::TWinControl* DBEdit11 = nullptr;  // warehouse
    vcl::TControl* b_almoxarifado = nullptr;
    vcl::TControl* b_fornecedor = nullptr;  // material lookup
};

class INotaEntradaDetalheItem {
public:
    virtual vcl::TForm* Form() = 0;
    virtual TNotaEntradaDetalheItemMembros& Membros() = 0;
    // The edit base's entry points over the detail's item query.
    virtual void NovoRegistro(db::TQuery* MTable) = 0;
    virtual void AlteraRegistro(db::TQuery* MTable) = 0;
    // The unit cost of MTable's current item, edited, without the screen.
    virtual void ValorUnitario(db::TQuery* MTable) = 0;
    // The CFOP's exit on MTable's current item, without the screen.
    virtual void SaidaCFOP(db::TQuery* MTable) = 0;
    // The invoice's discount as the sum of its items' discounts (without
    // item SequencialItemEntrada unless 0) plus DescontoItem, the invoice's
    // discount field locked while it is not 0; written when Grava.
    virtual void DescontoDosItens(double SequencialItemEntrada, double DescontoItem, bool Grava) = 0;
    // The item's presumed-credit PIS (3) or COFINS (4) rate, as a fraction.
    virtual double AliquotaPisCofins(db::TDataSet& QueryItem, int Imposto) = 0;
    // While the detail posts MTable's current item: its CIAP instalments
    // checked (false refuses the post, the reason shown); its assets created
    // (insert) or written back (edit); the aggregate asset resolved from its
    // typed code.
    virtual bool ParcelasCiapConferem(db::TQuery* MTable) = 0;
    virtual void GravaBensItem(db::TQuery* MTable) = 0;
    virtual void ResolveAgregado(db::TQuery* MTable) = 0;
    // MTable's current item brought in line with its three tax situations,
    // without the question and without recomputing any amount.
    virtual void VerificaSituacao(db::TQuery* MTable) = 0;
    // The batch still being typed stored through its own checks (a refusal
    // comes back as their abort), then the batches' total in the stock unit
    // compared with Item's QUANTIDADE_UND: true when they match.
    virtual bool LoteConfere(db::TDataSet& Item) = 0;

protected:
    ~INotaEntradaDetalheItem() = default;
};

// What the workspace hands the manifest history dialog of one access key.
struct THistoricoManifestoPedido {
    bool Sincronizar = false;  // "&Sincronizar" shown (from the list tab)
    std::string Chave;
    std::string sEspecie;
    double empresa = 0;
};

namespace Aberturas {

// The detail form TF_Nota_Entrada_Detalhe_Novo owned by AOwner, created into
// its global F_Nota_Entrada_Detalhe_Novo.
struct TF_Nota_Entrada_Detalhe_Novo {
    static constexpr const char* Nome = "TF_Nota_Entrada_Detalhe_Novo";
    using Fabrica = INotaEntradaDetalhe*(rtl::TComponent* AOwner);
};

// The XML import dialog TF_Dados_XML_Novo owned by AOwner, created into its
// global form variable.
struct TF_Dados_XML_Novo {
    static constexpr const char* Nome = "TF_Dados_XML_Novo";
    using Fabrica = vcl::TForm*(rtl::TComponent* AOwner);
};

// The import dialog's moverXML on the workspace's instance: the CT-e taken
// from a folder goes to the backup folder once its invoice is posted
// (nothing while no dialog exists).
// The import dialog's ImportaXML for a company: its XML store set up, then
// shown modally.
struct ImportaXML {
    static constexpr const char* Nome = "ImportaXML";
    using Fabrica = void(double CodigoEmpresa);
};

struct moverXML {
    static constexpr const char* Nome = "moverXML";
    using Fabrica = void();
};

// TF_HistoricoManifesto for one key: its history opened, shown modally and
// freed.
struct TF_HistoricoManifesto {
    static constexpr const char* Nome = "TF_HistoricoManifesto";
    using Fabrica = void(rtl::TComponent* AOwner, const THistoricoManifestoPedido& Pedido);
};

// The one inbound item screen TF_Nota_Entrada_Detalhe_Item_Novo, created
// without an owner into its global F_Nota_Entrada_Detalhe_Item_Novo; the
// detail that creates it frees it.
struct TF_Nota_Entrada_Detalhe_Item_Novo {
    static constexpr const char* Nome = "TF_Nota_Entrada_Detalhe_Item_Novo";
    using Fabrica = INotaEntradaDetalheItem*();
};

}  // namespace Aberturas
