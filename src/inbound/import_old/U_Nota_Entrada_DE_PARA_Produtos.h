#pragma once
// "Importação de XML": the oldest XML import, for an authorised NF-e of
// layout 2.00 or a CT-e of layout 1.04. It reads the document's header,
// supplier, transport data, payable titles and (CT-e) transported
// documents; the first entry category accepted reads the items and maps
// them onto the firm's own material, CFOP and tax situations, which the
// user may then correct in the grid. "&Grava" checks the mapping and
// posts the invoice with its items, delivered orders and payable titles in
// one transaction.
//
// One class, built by topic: the form and the load (this unit's .cpp), the
// mapping grid (_Mapeamento), the entry category (_Categoria), the purchase
// orders and payable titles (_Titulos), the posting (_Gravacao).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "inbound/xmlimport/ParteFrete.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TRxMemoryData;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace rpt {
class TppDBPipeline;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TBitBtn;
class TGroupBox;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TTabSheet;
class TcxCustomEdit;
class TcxCustomGridTableView;
class TcxDateEdit;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl
namespace xmldom {
class TXMLDocumentComponent;
}
namespace procNFe_v200 {
class IXMLTNfeProc;
class IXMLICMS;
class IXMLIPI;
class IXMLPIS;
class IXMLCOFINS;
}  // namespace procNFe_v200
namespace procCTe_v104 {
class IXMLCteProc;
class IXMLImp;
}  // namespace procCTe_v104
class TNumEdit;

// What the screen reads of the one who opens it: the XML import dialog, or
// the workspace's automatic Multi CTe import on the dialog's behalf.
class IOrigemImportacaoXML {
public:
    // The company that receives the document (the dialog's codEmpresa).
    virtual double codEmpresa() = 0;
    // The kind chosen in the dialog's RGPTIPO: 0 "NFe", 1 "CTe".
    virtual int RGPTIPO() = 0;
    // The access key typed in the dialog's edt_ChaveAcesso.
    virtual std::string edt_ChaveAcesso() = 0;
    // The posting clears the key box once the invoice is stored.
    virtual void LimpaChaveAcesso() = 0;
    // The HTTP client the dialog talks to the document-manager server with.
    virtual net::TIdHTTP* IdHTTP1() = 0;
    // Where ExecutaWS leaves the document's recipient tax number.
    virtual void SetCNPJDestinatario(const std::string& Cnpj) = 0;

protected:
    ~IOrigemImportacaoXML() = default;
};

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_DetailGrid5 {
    VCL_CLASS(TF_Nota_Entrada_DE_PARA_Produtos, TF_DetailGrid5)
public:
    TF_Nota_Entrada_DE_PARA_Produtos(rtl::TComponent* AOwner, IOrigemImportacaoXML* Origem);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;

    // ---- the document ----------------------------------------------------------------
    xmldom::TXMLDocumentComponent* XMLDocument1 = nullptr;
    std::shared_ptr<procNFe_v200::IXMLTNfeProc> DocXML;
    std::shared_ptr<procCTe_v104::IXMLCteProc> DocXMLCTe;
    // "NFe" or "CTe", taken from the opener at show time.
    std::string TipoDocumento;

    // ---- properties (stored only) ----------------------------------------------------
    const std::string& ChaveNFe() const { return FChaveNFe; }
    void SetChaveNFe(const std::string& v) { FChaveNFe = v; }
    const rtl::Variant& SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const rtl::Variant& v) { FSeqCategoriaEntrada = v; }
    const std::string& UrlWebService() const { return FUrlWebService; }
    void SetUrlWebService(const std::string& v) { FUrlWebService = v; }
    const std::string& UsuarioInvoice() const { return FUsuarioInvoice; }
    void SetUsuarioInvoice(const std::string& v) { FUsuarioInvoice = v; }
    const std::string& SenhaInvoice() const { return FSenhaInvoice; }
    void SetSenhaInvoice(const std::string& v) { FSenhaInvoice = v; }

    // ---- the header as read (the XML's texts, dot decimals) ----------------------------
    std::string ChaveAcessoNFe;
    std::string DataEmissao;  // dd/mm/yyyy, "//" without dhEmi
    std::string NumeroNota, Serie, Especie;
    std::string DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico, ValorIPI, ValorFrete,
        SubstituicaoICMS;
    std::string PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora;
    std::string CNPJEmitente;

    // ---- the supplier ------------------------------------------------------------------
    // The supplier's code (KORVA_MAT.FORNECEDOR), 0 for an entity that is no
    // supplier; its entity apart.
    double codFornec = 0;
    double codigo_fornecedor = 0;  // set by the dialog; 0 when nobody set it
    double IdEntidade = 0;
    std::string UF;
    std::string NomeFornecedor;

    // ---- flags -------------------------------------------------------------------------
    bool Confere = false;  // the load has ended: the field checks speak
    double old_Categoria = 0;
    bool ordemCompraDireta = false;
    bool geraCustoMedio = false;

    // ---- one item's tax texts as the readers leave them -----------------------------------
    std::string CstICMS, CstIPI, CstPIS, CstCOFINS;
    std::string AliquotaICMS, AliquotaICMSST, AliquotaIPI, AliquotaPIS, AliquotaCOFINS;
    std::string BaseICMS, BaseICMSST, BaseIPI, BasePIS, BaseCOFINS;
    std::string ValorICMS, ValorICMSST, ValorIPIItem, ValorPIS, ValorCOFINS;

    // ---- header controls ---------------------------------------------------------------------
    vcl::TPanel* Panel_Dados = nullptr;
    vcl::TLabel* L_Documento = nullptr;
    vcl::TLabel* L_Remetente = nullptr;
    vcl::TLabel* L_Valor = nullptr;
    vcl::TcxDateEdit* edt_DataEmi = nullptr;
    vcl::TcxDateEdit* edt_Data = nullptr;
    TNumEdit* edt_CategoriaEntrada = nullptr;
    vcl::TSpeedButton* b_Pesquisa = nullptr;
    vcl::TLabel* lblCategoria = nullptr;
    vcl::TLabel* Label2 = nullptr;  // "Ordem Compra"
    vcl::TMemo* Memo_OrdemCompra = nullptr;
    vcl::TSpeedButton* B_OrdemCompra = nullptr;
    vcl::TSpeedButton* B_LimpaOC = nullptr;
    vcl::TBitBtn* btnPreview = nullptr;

    // ---- items, order items, titles, related documents ------------------------------------------
    vcl::TPageControl* pgcItens = nullptr;
    vcl::TTabSheet* tsItensNota = nullptr;
    vcl::TTabSheet* tsItensCompra = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBBandedTableView* cxGrid1DBBandedTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGrid* grdItensCompra = nullptr;
    vcl::TcxGridDBTableView* grdItensCompraDBTableView1 = nullptr;
    vcl::TcxGridLevel* grdItensCompraLevel1 = nullptr;
    vcl::TGroupBox* gbTitulos = nullptr;  // "Títulos a Pagar"
    vcl::TcxGrid* cxGrid2 = nullptr;
    vcl::TcxGridDBTableView* cxGrid2DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid2Level1 = nullptr;
    vcl::TcxGridDBColumn* cxGrid2DBTableView1Fornedeor = nullptr;
    vcl::TPanel* pTituloPagar = nullptr;
    vcl::TSpeedButton* sbInserirTitulo = nullptr;
    vcl::TSpeedButton* sbExcluirTitulo = nullptr;
    // The titles grid's pop-up menu is the base's PopupMenu2 (Adiciona1, Exclui1).
    vcl::TGroupBox* grpDocReferenciados = nullptr;  // "Documentos Referenciados"
    vcl::TcxGrid* cxGrid3 = nullptr;
    vcl::TcxGridDBTableView* cxGridDBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid3Level1 = nullptr;

    // ---- memory tables -----------------------------------------------------------------------------
    db::TRxMemoryData* RxMemoryData = nullptr;
    db::TRxMemoryData* RxMemoryDataAux = nullptr;
    db::TRxMemoryData* RxMTitulos = nullptr;
    db::TRxMemoryData* RxMemoryDocRelacionados = nullptr;
    db::TDataSource* DataSource = nullptr;
    db::TDataSource* Ds_Titulos = nullptr;
    db::TDataSource* DS_DocRelacionados = nullptr;
    db::TDataSource* DS_ItensCompra = nullptr;

    // ---- queries -------------------------------------------------------------------------------------
    db::TQuery* q_CategoriaEntrada = nullptr;
    db::TQuery* Q_Almoxarifado = nullptr;
    db::TQuery* Q_ParametrosMateriais = nullptr;
    db::TQuery* Q_BuscaNfe = nullptr;
    db::TQuery* Q_BuscaNFP = nullptr;
    db::TQuery* Q_insereDocReferenciado = nullptr;
    db::TQuery* Q_VerificaTransportadora = nullptr;
    db::TQuery* qryItensCompra = nullptr;
    db::TQuery* Q_Divergencia = nullptr;
    db::TQuery* Q_InsereNotaEntrada = nullptr;
    db::TQuery* Q_ModeloDocumento = nullptr;
    db::TQuery* q_buscaMaterialFornecedor = nullptr;
    db::TQuery* Q_AlteraMatFornec = nullptr;
    db::TQuery* Q_InsereMatFornec = nullptr;
    db::TQuery* Q_InsereConversao = nullptr;
    db::TQuery* Q_AtualizaConversao = nullptr;
    db::TQuery* Q_InsereItemNota = nullptr;
    db::TQuery* Q_RateioCusto = nullptr;
    db::TQuery* Q_InsereRateioCusto = nullptr;
    db::TQuery* Q_GeraTributacaoItem = nullptr;
    db::TQuery* Q_InsereOrdemCompra = nullptr;
    db::TQuery* Q_ParametroCobranca = nullptr;
    db::TQuery* Q_TituloPagar = nullptr;
    db::TDataSource* ds_Divergencia = nullptr;

    // ---- the divergence report -----------------------------------------------------------------------------
    rpt::TppReport* ppRDivergencia = nullptr;
    rpt::TppDBPipeline* ppDBPDivergencia = nullptr;
    rpt::TppImage* ppImage1 = nullptr;
    rpt::TppLabel* ppLabelUsuario = nullptr;

    // ---- the load ---------------------------------------------------------------------------------------------
    void ExecutaWS();
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void btnPreviewClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void ppRDivergenciaBeforePrint(rtl::TObject* Sender);
    void RxMemoryDataAfterOpen(db::TDataSet& DataSet);

    // ---- the mapping grid (_Mapeamento) ----------------------------------------------------------------------------
    std::string AbrePesquisaDePara(int Kind);
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column8PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column10PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column12PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1Column14PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBBandedTableView1EditKeyDown(vcl::TcxCustomGridTableView* Sender, vcl::TcxGridColumn* AItem,
                                              vcl::TcxCustomEdit* AEdit, vcl::Word& Key, vcl::TShiftState Shift);
    void RxMemoryDataProdutoParaChange(db::TField& Sender);
    void RxMemoryDataFatorConversaoChange(db::TField& Sender);
    void RxMemoryDataCfopParaValidate(db::TField& Sender);
    void RxMemoryDataIcmsParaValidate(db::TField& Sender);
    void RxMemoryDataIpiParaValidate(db::TField& Sender);
    void RxMemoryDataIpiParaChange(db::TField& Sender);
    void RxMemoryDataCofinsParaValidate(db::TField& Sender);
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
    void CarregaDadosMaterial();
    // DIRETA of the first of the memo's orders sets ordemCompraDireta.
    void verificaOrdemCompraDireta();

    // ---- the entry category (_Categoria) -----------------------------------------------------------------------------
    void edt_CategoriaEntradaExit(rtl::TObject* Sender);
    void edt_CategoriaEntradaKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_PesquisaClick(rtl::TObject* Sender);
    void buscaDeParaCategoria();
    static void LeIcmsNFe(const std::shared_ptr<procNFe_v200::IXMLICMS>& ICMS, std::string& CST,
                          std::string& Aliquota, std::string& AliquotaST, std::string& Base, std::string& BaseST,
                          std::string& Valor, std::string& ValorST);
    static void LeIcmsCTe(const std::shared_ptr<procCTe_v104::IXMLImp>& Imp, std::string& CST,
                          std::string& Aliquota, std::string& AliquotaST, std::string& Base, std::string& BaseST,
                          std::string& Valor, std::string& ValorST);
    static void LeIpiNFe(const std::shared_ptr<procNFe_v200::IXMLIPI>& IPI, std::string& CST, std::string& Aliquota,
                         std::string& Base, std::string& Valor);
    static void LePisCofinsNFe(const std::shared_ptr<procNFe_v200::IXMLPIS>& PIS, std::string& CST,
                               std::string& Aliquota, std::string& Base, std::string& Valor);
    static void LePisCofinsNFe(const std::shared_ptr<procNFe_v200::IXMLCOFINS>& COFINS, std::string& CST,
                               std::string& Aliquota, std::string& Base, std::string& Valor);

    // ---- purchase orders and payable titles (_Titulos) ------------------------------------------------------------------
    void B_OrdemCompraClick(rtl::TObject* Sender);
    void B_LimpaOCClick(rtl::TObject* Sender);
    void AtualizaItensCompra();
    void qryItensCompraAfterOpen(db::TDataSet& DataSet);
    void geraTitulosAutomaticos();
    void sbInserirTituloClick(rtl::TObject* Sender);
    void sbExcluirTituloClick(rtl::TObject* Sender);
    void Adiciona1Click(rtl::TObject* Sender);
    void Exclui1Click(rtl::TObject* Sender);
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void RxMTitulosfornecedorChange(db::TField& Sender);

    // ---- the posting (_Gravacao) ------------------------------------------------------------------------------------
    // "&Grava": the checks (each a box and a silent stop, nothing
    // written), then the invoice in one transaction, rolled back on any
    // failure and raised again.
    void B_GravaClick(rtl::TObject* Sender);
    // The checks before any write, in their order.
    void ConfereGravacao();
    // The invoice header; its SEQUENCIAL_NOTA_ENTRADA.
    double GravaCabecalho();
    // The issuer's codes of the mapped materials remembered or corrected.
    void GravaMaterialFornecedor();

    // ---- the posting's items (_Itens) -------------------------------------------------------------------------------
    // The mapped rows merged per own material into RxMemoryDataAux.
    void AgrupaItens();
    // The category's DE-PARA memories and the unit conversions of every row.
    void GravaMemorias();
    // The items of the invoice, their cost objects, then its tax generation.
    void GravaItens(double Nota);
    // Whether the material may be kept in the warehouse; the refusal shown.
    bool AlmoxarifadoPermitido(double codigo_almoxarifado, double codigo_material);
    // The unit exists, else its box and the silent stop.
    void validaUnidadeMedida(const std::string& unidade_medida);
    // The CT-e import parameter of the item just inserted (its columns and
    // values), once per loaded module.
    void gravaParametrosCte(const std::vector<std::pair<std::string, rtl::Variant>>& Item);
    // The cost objects of the current direct-application item from the
    // memo's orders.
    void GravaObjetosCusto(double Nota, double Almoxarifado);

    // ---- the posting's end (_Conclusao) ------------------------------------------------------------------------------
    // The memo's existing orders delivered by the invoice; their items
    // received unless the entry date is on or after the start of closing
    // the orders at the invoice's closing.
    void GravaOrdensCompra(double Nota);
    // The payable titles in due-date order, numbered NumeroNota-1, -2...,
    // each with its costs and, when proposed approved, its approval.
    void GravaTitulos(double Nota);
    // The documents a CT-e transports, on a category that relates
    // documents: the notes its keys name, the producer notes of its paper
    // notes, the rest as not found.
    void GravaDocumentosRelacionados(double SEQUENCIAL_NOTA_ENTRADA);
    // The document's whole text on the posted invoice, with its own commit.
    void GravaArquivoXML(double SEQUENCIAL_NOTA_ENTRADA);
    // The average unit cost of the posted invoice's items, each stored.
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);

private:
    IOrigemImportacaoXML* origem_;
    std::string FChaveNFe, FUrlWebService, FUsuarioInvoice, FSenhaInvoice;
    rtl::Variant FSeqCategoriaEntrada;
    int contadorTitulo_ = 1;  // Sequencial of the next title the show proposes

    bool EhCTe() const { return TipoDocumento == "CTe"; }
    // The category's DEVOLUCAO is not 0: the issuer is a customer.
    bool Devolucao() const;
    double codigoCliente_ = 0;  // the return issuer's customer code
    bool aplicacaoDireta_ = false;
    double nota_ = 0;  // the invoice the last posting committed
    // A posting's refusal: the box and the silent stop.
    [[noreturn]] static void Recusa(const std::string& Texto, const char* Titulo, vcl::TWinControl* Foco = nullptr);
    double Empresa() const;

    // The form's parts.
    void CriaTabelas();
    void CriaConsultas();
    void CriaComponentes();
    void CriaGradeItens();
    void CriaRelatorio();
    void LigaEventos();

    // The steps of the show.
    void LeCabecalho();
    bool LeFornecedor();
    void LeTransporte();
    void CarregaDocumentosRelacionados();

    // The mapping: a lookup's choice written into the row (posted when Grava).
    void PoeResultadoGrade(int Kind, const char* Campo, bool Grava);
    // Whether the supplier of the issuer's tax number is of the company's
    // state: the nature kind 'DE', else 'FE'.
    std::string TipoNatureza();
    void ConfereCodigo(const db::TField& Campo, const char* SQL, const char* Mensagem, const char* Titulo);

    // The category's DE-PARA of one code, empty when there is none.
    std::string DePara(const char* Tabela, const char* De, const char* Para, const std::string& Codigo);
    void MapeiaNFe();
    void MapeiaCTe();
    // The working texts of ICMS, ST and IPI that are not empty into the row;
    // of a CT-e's ICMS, stated for the whole service, the component's part.
    void PoeImpostos(const xmlimport_detail::ParteFrete& Parte = {});

    // The titles: the show's proposal, and one title of the supplier.
    void PropoeTitulos();
    void AbreRegrasTransportadora(const rtl::Variant& Categoria);
    void TitulosFatura(const std::string& RazaoSocial, int& Sequencial);
    void InsereTitulo(const rtl::Variant& Valor, const std::string& NumeroDuplicata, const rtl::Variant& Vencimento,
                      const std::string& RazaoSocial, int Sequencial, int Aprovado);
    void PermiteEditarTitulos(bool Permite);
};

extern TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos;

namespace U_Nota_Entrada_DE_PARA_Produtos {
// The screen over one document's text for the session's company, as the
// import dialog opens it: created, bound (the kind by the document's root,
// cteProc a CT-e), shown modally and released. A document the binding
// refuses raises before anything shows.
void AbreDocumento(const std::string& Texto);
// Once per loaded module: the first CT-e posting that stores an import
// parameter stops every later one from storing another.
inline bool ParametroCteGravado = false;
}  // namespace U_Nota_Entrada_DE_PARA_Produtos
